/*
 * Builds and queries the records that describe script classes. DeclareClass fills a record and
 * links it to its parent; MakeReady later runs the class's define callback, lays out its virtual
 * table and interface ranges and collects its reference offsets, after its parent and interfaces
 * are ready. Casts, method lookup, virtual dispatch and array classes then work from those tables.
 * Readying runs under one recursive mutex, and finished results are published through atomics so
 * that the common reads take no lock.
 */
#include "Platform/ScriptRuntime/Metadata.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/CollectorPrivate.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/System/PlatformSanitizer.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#if PLATFORM_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#define SCRIPT_RUNTIME_LEAK_ROOTS 1
#endif

namespace ScriptRuntime
{

namespace
{
// Metadata comes in many small records that live for the whole process: they are cut from large uncollectable
// chunks, so the collector scans few roots and the leak checker is shown few regions.
constexpr size_t kPermanentChunkBytes = 256 * 1024;
// The scanned chunks are read whole at every collection, the part not yet handed out included: small ones keep
// that part small.
constexpr size_t kScannedChunkBytes = 16 * 1024;
constexpr size_t kPermanentOwnBlockBytes = 4 * 1024;
constexpr size_t kPermanentAlign = alignof(std::max_align_t);

std::mutex s_PermanentMutex;
char* s_PermanentCursor = nullptr;
size_t s_PermanentLeft = 0;

// Class, method, field and parameter records are most of the metadata (several MiB), and every collection would
// read them word by word: they lead only to other records, names, engine memory and the C heap, and the script
// objects they cache (type and reflection objects) are held by handles of their own. So they come from chunks
// the collector neither frees nor scans.
char* s_RecordCursor = nullptr;
size_t s_RecordLeft = 0;

// Cuts records off the front of the current chunk. Sizes are rounded up to kPermanentAlign: with
// 16-byte alignment 40 becomes 48, and 0 becomes 16, so each call returns a distinct address. When
// a request does not fit, the rest of the chunk is abandoned and a new one started.
void* AllocateRecordMemory(size_t size)
{
    Detail::EnsureCollector();
    size = (std::max<size_t>(size, 1) + kPermanentAlign - 1) & ~(kPermanentAlign - 1);
    std::lock_guard<std::mutex> lock(s_PermanentMutex);
    if (size > s_RecordLeft)
    {
        // A request above the chunk size gets a chunk of exactly its own size, which it uses up,
        // so the next request starts another.
        const size_t bytes = std::max(size, kPermanentChunkBytes);
        void* chunk = GC_MALLOC_ATOMIC_UNCOLLECTABLE(bytes);
        if (!chunk)
            throw std::bad_alloc();
        // The collector returns atomic memory uncleared, while callers get zeroed memory from
        // here.
        std::memset(chunk, 0, bytes);
#ifdef SCRIPT_RUNTIME_LEAK_ROOTS
        __lsan_register_root_region(chunk, bytes); // the records own C heap (their vectors)
#endif
        s_RecordCursor = static_cast<char*>(chunk);
        s_RecordLeft = bytes;
    }
    void* memory = s_RecordCursor;
    s_RecordCursor += size;
    s_RecordLeft -= size;
    return memory;
}

template <class T>
T* NewRecord()
{
    return new (AllocateRecordMemory(sizeof(T))) T();
}
} // namespace

// The block is scanned by the collector but not freed by it, so it can keep script objects alive.
// It lives until FreeUncollectable is called with the same size.
void* AllocateUncollectable(size_t size)
{
    Detail::EnsureCollector();
    void* memory = GC_MALLOC_UNCOLLECTABLE(size);
    if (!memory)
        throw std::bad_alloc();
#ifdef SCRIPT_RUNTIME_LEAK_ROOTS
    // The leak checker does not scan the collector's heap, so the containers that records there own would all
    // look leaked: each block is shown to it as a root while it lives.
    __lsan_register_root_region(memory, size);
#endif
    return memory;
}

void FreeUncollectable(void* memory, size_t size)
{
    if (!memory)
        return;
#ifdef SCRIPT_RUNTIME_LEAK_ROOTS
    // The region must be named with the address and size it was registered with, and before the
    // block goes back to the collector, or the leak checker would go on reading memory that has
    // another use.
    __lsan_unregister_root_region(memory, size);
#else
    (void)size;
#endif
    GC_FREE(memory);
}

// Unlike record memory, this memory is scanned, so it may hold pointers to script objects.
// Requests that round up to 4096 bytes or more get a block of their own; smaller ones are cut from
// a shared 16 KiB chunk, so one large request cannot waste most of a chunk. Nothing allocated here
// is given back singly.
void* AllocatePermanent(size_t size)
{
    Detail::EnsureCollector();
    size = (std::max<size_t>(size, 1) + kPermanentAlign - 1) & ~(kPermanentAlign - 1);
    if (size >= kPermanentOwnBlockBytes)
        return AllocateUncollectable(size);
    std::lock_guard<std::mutex> lock(s_PermanentMutex);
    if (size > s_PermanentLeft)
    {
        s_PermanentCursor = static_cast<char*>(AllocateUncollectable(kScannedChunkBytes));
        s_PermanentLeft = kScannedChunkBytes;
    }
    void* memory = s_PermanentCursor;
    s_PermanentCursor += size;
    s_PermanentLeft -= size;
    return memory;
}

// The copy is never freed, so its pointer may be kept in records and read without a lock. It is
// atomic memory because text holds no pointers to scan; the extra byte copies the terminator.
const char* PermanentString(const char* text)
{
    Detail::EnsureCollector();
    size_t length = std::strlen(text);
    char* copy = static_cast<char*>(GC_MALLOC_ATOMIC_UNCOLLECTABLE(length + 1));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, text, length + 1);
    return copy;
}

// The type is embedded in the class record, so a class gives the same pointer each time, and it
// stays valid as long as the record.
RuntimeType* GetClassType(Class* klass)
{
    return klass ? &klass->type : nullptr;
}

RuntimeType* GetClassByRefType(Class* klass)
{
    return klass ? &klass->byRefType : nullptr;
}

// Resolves the type on first use, which lets a parameter be registered before its class can be
// asked for. No lock is taken, so two threads may both run the getter and both store its result. A
// null result is not remembered: the next call runs the getter again.
RuntimeType* ParameterInfo::GetType() const
{
    RuntimeType* resolved = type.load(std::memory_order_acquire);
    if (!resolved && typeGetter)
    {
        resolved = typeGetter();
        type.store(resolved, std::memory_order_release);
    }
    return resolved;
}

RuntimeType* FieldInfo::GetType() const
{
    RuntimeType* resolved = type.load(std::memory_order_acquire);
    if (!resolved && typeGetter)
    {
        resolved = typeGetter();
        type.store(resolved, std::memory_order_release);
    }
    return resolved;
}

// Resolved lazily like a parameter's type. A method with neither a type nor a getter gives null,
// and SameType takes two nulls as equal, so two such methods agree in their result.
RuntimeType* MethodInfo::GetReturnType() const
{
    RuntimeType* resolved = returnType.load(std::memory_order_acquire);
    if (!resolved && returnTypeGetter)
    {
        resolved = returnTypeGetter();
        returnType.store(resolved, std::memory_order_release);
    }
    return resolved;
}

RuntimeType* MethodInfo::GetParameterType(int32_t index) const
{
    if (index < 0 || index >= parameterCount)
        return nullptr;
    return parameters[index].GetType();
}

// Creates the record and appends it to the class's methods. The name is kept as a pointer, so the
// text must outlive the record. The order of registration matters: FindMethodUncached returns the
// first match within a class, and FindGenericDefinition expects a definition to come before its
// instances. The parameters are only default-constructed; the caller fills them in.
MethodInfo* NewMethodRecord(Class* declaringClass, const char* name, uint16_t flags, int32_t parameterCount)
{
    MethodInfo* method = NewRecord<MethodInfo>();
    method->name = name;
    method->declaringClass = declaringClass;
    method->flags = flags;
    method->parameterCount = parameterCount;
    if (parameterCount > 0)
    {
        auto* parameters = static_cast<ParameterInfo*>(AllocateRecordMemory(sizeof(ParameterInfo) * size_t(parameterCount)));
        for (int32_t i = 0; i < parameterCount; ++i)
            new (&parameters[i]) ParameterInfo();
        method->parameters = parameters;
    }
    declaringClass->methods.push_back(method);
    return method;
}

System::Object* InvokeOpenGenericMethod(const MethodInfo* method, System::Object*, void**)
{
    std::string message = std::string("Late bound operations cannot be performed on the generic method definition '") +
                          method->name + "'; invoke one of its instances.";
    RaiseInvalidOperationException(message.c_str());
}

// Searches backwards, so of several fitting definitions the one registered last wins. Name, number
// of type parameters, number of parameters and staticness must agree. Without a match
// MetadataError ends the process, which is why no return follows.
MethodInfo* FindGenericDefinition(Class* klass, const MethodInfo* instance)
{
    for (auto it = klass->methods.rbegin(); it != klass->methods.rend(); ++it)
    {
        MethodInfo* method = *it;
        if (method->genericDefinition && method->genericParameterCount == int32_t(instance->genericArguments.size()) &&
            method->parameterCount == instance->parameterCount && std::strcmp(method->name, instance->name) == 0 &&
            method->IsStatic() == instance->IsStatic())
            return method;
    }
    MetadataError(klass, instance->name, "a generic method instance has no matching definition before it");
}

// Creates nothing: it picks an instance already registered in the declaring class. If a definition
// has instances for int and string, asking for float returns null, as do a method that is no
// definition and a wrong argument count. Type arguments are compared by class pointer, in order.
MethodInfo* MakeGenericMethod(MethodInfo* definition, Class* const* arguments, int32_t count)
{
    if (!definition || !definition->genericDefinition || count != definition->genericParameterCount ||
        (count > 0 && !arguments))
        return nullptr;
    for (MethodInfo* method : definition->declaringClass->methods)
    {
        if (method->genericMethodDefinition != definition)
            continue;
        bool same = true;
        for (int32_t i = 0; i < count && same; ++i)
            same = method->genericArguments[size_t(i)] == arguments[i];
        if (same)
            return method;
    }
    return nullptr;
}

// The caller still has to set the offset and the type. BuildReferenceOffsets ends the process on
// an instance field whose type does not resolve to a class.
FieldInfo* NewFieldRecord(Class* parent, const char* name, uint16_t flags)
{
    FieldInfo* field = NewRecord<FieldInfo>();
    field->name = name;
    field->parent = parent;
    field->flags = flags;
    parent->fields.push_back(field);
    return field;
}

// Looks only at the class's own list as it stands, without readying the class or visiting parents,
// so it can be asked while the class is being defined. A negative count accepts any number of
// parameters.
bool DeclaresMethod(Class* klass, const char* name, int32_t parameterCount)
{
    for (const MethodInfo* method : klass->methods)
        if (std::strcmp(method->name, name) == 0 && (parameterCount < 0 || method->parameterCount == parameterCount))
            return true;
    return false;
}

// Does not return: the problem is reported and the process aborted. Callers rely on this and carry
// on as if the checked condition held.
void MetadataError(Class* klass, const char* member, const char* problem)
{
    std::string text = std::string("Script metadata error in class '") + (klass ? GetClassFullName(klass) : "?") +
                       "', member '" + (member ? member : "") + "': " + problem;
    ReportError(text.c_str());
    std::abort();
}

// Records the class without running its define callback; methods, fields and interfaces come with
// MakeReady. The parent must already be declared, since its ancestor list is copied here. Names
// are kept as pointers, so they must outlive the class.
Class* DeclareClass(const ClassDeclaration& declaration)
{
    Class* klass = NewRecord<Class>();
    klass->name = declaration.name;
    klass->nameSpace = declaration.nameSpace ? declaration.nameSpace : "";
    klass->image = declaration.image ? declaration.image() : nullptr;
    klass->parent = declaration.parent;
    klass->flags = declaration.flags;
    klass->traits = declaration.traits;
    klass->instanceSize = declaration.instanceSize;
    klass->valueSize = declaration.valueSize;
    klass->elementSize = declaration.elementSize;
    klass->kind = declaration.kind;
    klass->elementClass = declaration.elementClass;
    klass->define = declaration.define;
    klass->type = RuntimeType{klass, declaration.kind, false};
    klass->byRefType = RuntimeType{klass, declaration.kind, true};
    // The list runs from the root down to the class itself, so an ancestor sits at the same index
    // in the lists of all its descendants. IsSubclassOf depends on this.
    if (klass->parent)
        klass->supertypes = klass->parent->supertypes;
    klass->supertypes.push_back(klass);
    if (klass->image)
        klass->image->AddClass(klass);
    return klass;
}

// Built on first request and then kept. Two threads may both build it; the later store wins, and
// the other copy stays valid because permanent strings are not freed. An empty namespace gives the
// bare name without a dot.
const char* GetClassFullName(Class* klass)
{
    const char* name = klass->fullName.load(std::memory_order_acquire);
    if (!name)
    {
        std::string text = klass->nameSpace && *klass->nameSpace ? std::string(klass->nameSpace) + "." + klass->name
                                                                   : std::string(klass->name);
        name = PermanentString(text.c_str());
        klass->fullName.store(name, std::memory_order_release);
    }
    return name;
}

// BuildReferenceOffsets sets this trait while the class is made ready, so asking earlier can give
// a false that later turns true.
bool Class::HoldsReferences() const
{
    return (traits & kClassHasReferences) != 0;
}

namespace
{

// Recursive because readying a class readies its parent, its interfaces and the classes of its
// value fields on the same thread, inside the same lock.
std::recursive_mutex& ReadyMutex()
{
    static std::recursive_mutex s_Mutex;
    return s_Mutex;
}

// Comparing class and by-ref flag as well as pointers lets separate RuntimeType records for the
// same type match. A null matches only another null.
bool SameType(const RuntimeType* a, const RuntimeType* b)
{
    return a == b || (a && b && a->klass == b->klass && a->byRef == b->byRef);
}

// Name, parameter types and return type: what an override must repeat, since dispatch calls it through the
// typed entry of the method it replaces.
bool SameSignature(const MethodInfo* a, const MethodInfo* b)
{
    if (a->parameterCount != b->parameterCount || std::strcmp(a->name, b->name) != 0)
        return false;
    for (int32_t i = 0; i < a->parameterCount; ++i)
        if (!SameType(a->GetParameterType(i), b->GetParameterType(i)))
            return false;
    return SameType(a->GetReturnType(), b->GetReturnType());
}

bool SameSignatureName(const MethodInfo* a, const MethodInfo* b)
{
    return a->parameterCount == b->parameterCount && std::strcmp(a->name, b->name) == 0;
}

// Whether a call through the interface method may run the method: the same parameter types and a result of the
// same type or, for references, of a class the interface's result type accepts. A class still being made ready
// cannot be asked about its interfaces yet and is taken on trust.
bool FitsInterfaceMethod(const MethodInfo* method, const MethodInfo* interfaceMethod)
{
    // Both methods must have the same number of parameters; FindImplementation compares the counts
    // before it picks a candidate.
    for (int32_t i = 0; i < method->parameterCount; ++i)
        if (!SameType(method->GetParameterType(i), interfaceMethod->GetParameterType(i)))
            return false;
    RuntimeType* given = method->GetReturnType();
    RuntimeType* wanted = interfaceMethod->GetReturnType();
    if (SameType(given, wanted))
        return true;
    // Interface dispatch casts the method pointer and converts nothing on return, so a by-ref or
    // value-type result has to match exactly. An int cannot stand in for an object here, since no
    // step would box it.
    if (!given || !wanted || given->byRef || wanted->byRef || given->klass->IsValueType() ||
        wanted->klass->IsValueType())
        return false;
    given->klass->EnsureReady();
    return !given->klass->IsReady() || IsAssignableFrom(wanted->klass, given->klass);
}

// The method that implements an interface method: an explicit implementation, named after the interface
// ("System.Collections.IList.get_Item"), else the most derived instance method of that name and arity. The
// explicit one wins because a public method of the same name may have another signature (List<int>.get_Item
// returns an int where IList.get_Item returns an object).
MethodInfo* FindImplementation(Class* klass, const MethodInfo* interfaceMethod)
{
    const std::string explicitName =
        std::string(GetClassFullName(interfaceMethod->declaringClass)) + "." + interfaceMethod->name;
    // The whole parent chain is searched for the explicit name first, so an explicit
    // implementation inherited from a base class wins even over a public method that the class
    // itself declares.
    for (Class* c = klass; c; c = c->parent)
        for (MethodInfo* method : c->methods)
            if (!method->IsStatic() && method->parameterCount == interfaceMethod->parameterCount &&
                explicitName == method->name)
                return method;
    // An overload whose parameters fit wins over an earlier one of the same name and arity; failing both, the
    // name-and-arity match is returned so the caller can refuse it with a message.
    MethodInfo* sameName = nullptr;
    for (Class* c = klass; c; c = c->parent)
    {
        for (MethodInfo* method : c->methods)
        {
            if (method->IsStatic() || !SameSignatureName(method, interfaceMethod))
                continue;
            // For a virtual method the table entry is taken instead of the declaration, so that a
            // match found in a base class yields the override in force for this class.
            MethodInfo* found = method->IsVirtual() && method->slot >= 0 && size_t(method->slot) < klass->vtable.size()
                                    ? klass->vtable[size_t(method->slot)]
                                    : method;
            if (found && FitsInterfaceMethod(found, interfaceMethod))
                return found;
            if (!sameName)
                sameName = found;
        }
    }
    return sameName;
}

// Adds the interface and all it inherits, depth first. An interface already in the list is
// skipped, so one reached by two routes gets a single range, and the list keeps a stable order. It
// is readied before its own list is read, since its definition may fill that list.
void CollectInterfaces(Class* interfaceClass, std::vector<Class*>& out)
{
    for (Class* existing : out)
        if (existing == interfaceClass)
            return;
    out.push_back(interfaceClass);
    interfaceClass->EnsureReady();
    for (Class* inherited : interfaceClass->interfaces)
        CollectInterfaces(inherited, out);
}

// Works in a fixed order: the parent's table is copied, the class's own virtual methods replace or
// extend it, and then the interface ranges are filled. The ranges come last because
// FindImplementation reads the finished class slots.
void BuildVirtualTable(Class* klass)
{
    if (klass->IsInterface())
    {
        // Interface methods are numbered from 0 within their interface. In a class the entry is
        // the interface's offset plus this number: with offset 7, method 2 is found at index 9.
        int32_t slot = 0;
        for (MethodInfo* method : klass->methods)
            if (method->flags & kMethodVirtual)
                method->slot = slot++;
        return;
    }
    if (klass->parent)
    {
        // Inherited methods keep their index, which lets a call take the slot from the base
        // method's record and use it in any derived class's table.
        klass->vtable = klass->parent->vtable;
        klass->interfaceOffsets = klass->parent->interfaceOffsets;
    }
    for (MethodInfo* method : klass->methods)
    {
        if (!(method->flags & kMethodVirtual) || method->IsStatic())
            continue;
        int32_t found = -1;
        if (!(method->flags & kMethodNewSlot))
        {
            // Searched from the end, so when a new-slot method hides an older one of the same
            // signature, an override replaces the newer of the two and calls through the older
            // still reach the older method.
            for (int32_t s = int32_t(klass->vtable.size()) - 1; s >= 0; --s)
            {
                MethodInfo* candidate = klass->vtable[size_t(s)];
                // Only class slots, not the copies that interface ranges hold.
                if (candidate && candidate->slot == s && SameSignature(candidate, method))
                {
                    found = s;
                    break;
                }
            }
            if (found < 0)
                MetadataError(klass, method->name,
                              "an override has no virtual method of the same signature to replace");
        }
        if (found >= 0)
        {
            MethodInfo* replaced = klass->vtable[size_t(found)];
            method->slot = found;
            // The replaced method may also stand in interface ranges copied from the parent.
            // Ranges of interfaces this class does not declare again are not refilled below, so
            // without this loop a call through such an interface would still run the parent's
            // method.
            for (MethodInfo*& entry : klass->vtable)
                if (entry == replaced)
                    entry = method;
        }
        else
        {
            method->slot = int32_t(klass->vtable.size());
            klass->vtable.push_back(method);
        }
    }
    std::vector<Class*> interfaces;
    for (Class* declared : klass->interfaces)
        CollectInterfaces(declared, interfaces);
    for (Class* interfaceClass : interfaces)
    {
        int32_t offset = -1;
        // An interface the parent already implements keeps its range, and its entries are looked
        // up afresh for this class. Otherwise a range is appended: with 6 entries in the table and
        // an interface of 3 methods, the offset is 6 and the table grows to 9.
        for (InterfaceOffset& existing : klass->interfaceOffsets)
            if (existing.interfaceClass == interfaceClass)
                offset = existing.offset;
        if (offset < 0)
        {
            offset = int32_t(klass->vtable.size());
            klass->interfaceOffsets.push_back({interfaceClass, offset});
            klass->vtable.resize(klass->vtable.size() + interfaceClass->methods.size(), nullptr);
        }
        for (MethodInfo* interfaceMethod : interfaceClass->methods)
        {
            MethodInfo* implementation = FindImplementation(klass, interfaceMethod);
            // An abstract class may leave the entry null; for any other class a gap ends the
            // process here instead of surfacing at the first call.
            if (!implementation && !klass->IsAbstract())
                MetadataError(klass, interfaceMethod->name, "an interface method has no implementation");
            if (implementation && !FitsInterfaceMethod(implementation, interfaceMethod))
            {
                const std::string problem = std::string("the implementation's signature differs from ") +
                                            GetClassFullName(interfaceClass) + "." + interfaceMethod->name +
                                            "; register an explicit implementation under that name";
                MetadataError(klass, interfaceMethod->name, problem.c_str());
            }
            klass->vtable[size_t(offset + interfaceMethod->slot)] = implementation;
        }
    }
    Class* objectClass = System::Object::GetScriptClass();
    // Object's own finalizer does not count, so a class that inherits just that one has none
    // recorded and stays eligible for the fast allocation sizes set in MakeReady.
    if (klass != objectClass && klass->vtable.size() > size_t(kSlotFinalize))
    {
        MethodInfo* finalizer = klass->vtable[kSlotFinalize];
        if (finalizer && finalizer->declaringClass != objectClass)
            klass->finalizer = finalizer;
    }
}

// Lists where references lie in an instance, inherited ones first. Reference classes count from
// the object's start. Value classes count from the value without its header, so one list serves
// boxed values, fields and array elements: with a 16-byte header, a field at offset 24 is stored
// as 8.
void BuildReferenceOffsets(Class* klass)
{
    if (klass->IsInterface() || klass->IsArray())
        return;
    const bool valueType = klass->IsValueType();
    const int32_t base = valueType ? kObjectHeaderSize : 0;
    if (!valueType && klass->parent)
        klass->referenceOffsets = klass->parent->referenceOffsets;
    for (FieldInfo* field : klass->fields)
    {
        if (field->IsStatic())
            continue;
        RuntimeType* type = field->GetType();
        if (!type || !type->klass)
            MetadataError(klass, field->name, "the field's type is not a script type");
        Class* fieldClass = type->klass;
        if (!fieldClass->IsValueType())
            klass->referenceOffsets.push_back(field->offset - base);
        else
        {
            // A value field contributes the references inside it, so its own list must be finished
            // first. A struct with a reference at 8, held in a reference class at offset 32, adds
            // 40.
            fieldClass->EnsureReady();
            for (int32_t inner : fieldClass->referenceOffsets)
                klass->referenceOffsets.push_back(field->offset - base + inner);
        }
    }
    if (!klass->referenceOffsets.empty())
        klass->traits |= kClassHasReferences;
    else if (valueType)
        klass->traits |= kClassPointerFree; // boxed values without references are not scanned
}

}

// State goes from 0 (declared) through 1 (in progress) to 2 (ready). It becomes 1 before any other
// class is touched, so a cycle of classes that need each other ends instead of recursing. The
// parent is readied first because its tables are copied, and define runs before the tables are
// built because it supplies what they are built from. A thread that waited at the lock finds 2 and
// returns.
void Class::MakeReady()
{
    std::lock_guard<std::recursive_mutex> lock(ReadyMutex());
    // 1: this thread is inside the class's own definition; it sees the class as it is so far.
    if (state.load(std::memory_order_relaxed) != 0)
        return;
    state.store(1, std::memory_order_relaxed);
    if (parent)
        parent->EnsureReady();
    if (define)
        define(this);
    for (Class* interfaceClass : interfaces)
        interfaceClass->EnsureReady();
    BuildVirtualTable(this);
    BuildReferenceOffsets(this);
    // Exactly the instance, without the byte the collector adds to keep one-past-the-end pointers inside: those
    // come from walking element storage (arrays, strings, buffers, which keep it), while an instance's fields
    // are reached from its start. A 32-byte object thus takes 32 bytes, not 48.
    allocationGranules = int32_t((size_t(instanceSize) + GC_GRANULE_BYTES - 1) / GC_GRANULE_BYTES);
    // Classes that fail this test get no fast size: arrays and strings vary in length, and the
    // others cannot be instantiated.
    const bool instantiable = !IsInterface() && !IsAbstract() && !IsArray() && !(traits & kClassString) &&
                              !IsGenericDefinition() && instanceSize > 0;
    // Larger pointer-free instances are allocated atomic (see Heap.cpp), so they cannot share the scanned lists.
    const bool scanned = !IsPointerFree() || allocationGranules <= 2;
    // The release store makes the tables written above visible to a thread that reads 2 with
    // acquire.
    state.store(2, std::memory_order_release);
    // Published last: an allocation that sees it needs no readiness check.
    if (instantiable && scanned && !finalizer && allocationGranules > 0 && allocationGranules < GC_TINY_FREELISTS)
        fastAllocationGranules.store(allocationGranules, std::memory_order_release);
}

namespace
{
// Generic interfaces of arrays. Array classes are made when first asked for, often before the interface's C++
// instance exists, so they are matched here, on the paths where the class's own tables found nothing.
struct ArrayInterface
{
    Class* interfaceClass;
    Class* elementClass;
    // Declares the methods that stand in for the interface's when the object is an array;
    // GetVirtualMethod finds them there by name and parameter count.
    Class* helperClass;
};

struct ArrayInterfaceTable
{
    std::mutex mutex;
    std::vector<ArrayInterface> entries;
};

ArrayInterfaceTable& ArrayInterfaces()
{
    static ArrayInterfaceTable* const s_Table = new ArrayInterfaceTable; // used by readying at exit too
    return *s_Table;
}

// Returns the helper class if a one-dimensional array can be seen as the interface, else null. The
// element class must be the same or, among reference types, derive from the registered one: a
// string array fits an interface registered for Object, while an int array does not, because its
// elements are not references.
Class* ArrayInterfaceHelper(Class* arrayClass, Class* interfaceClass)
{
    if (!arrayClass->IsArray() || arrayClass->rank != 1 || !interfaceClass->IsInterface())
        return nullptr;
    interfaceClass->EnsureReady(); // registers the interface's entry
    ArrayInterface found{};
    {
        ArrayInterfaceTable& table = ArrayInterfaces();
        std::lock_guard<std::mutex> lock(table.mutex);
        for (const ArrayInterface& entry : table.entries)
            if (entry.interfaceClass == interfaceClass)
                found = entry;
    }
    if (!found.interfaceClass)
        return nullptr;
    // Outside the lock: the element check may ask about arrays again (arrays of arrays).
    Class* element = arrayClass->elementClass;
    if (found.elementClass == element ||
        (!element->IsValueType() && !found.elementClass->IsValueType() && IsSubclassOf(element, found.elementClass)))
        return found.helperClass;
    return nullptr;
}
}

// The first registration of an interface stays; repeating it changes nothing.
void RegisterArrayInterface(Class* interfaceClass, Class* elementClass, Class* helperClass)
{
    ArrayInterfaceTable& table = ArrayInterfaces();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (const ArrayInterface& entry : table.entries)
        if (entry.interfaceClass == interfaceClass)
            return;
    table.entries.push_back({interfaceClass, elementClass, helperClass});
}

// A class counts as a subclass of itself, and null on either side gives false. Interface questions
// ready the class first because they need its tables; class questions use the ancestor list, which
// is complete from declaration on.
bool IsSubclassOf(Class* klass, Class* other)
{
    if (!klass || !other)
        return false;
    if (klass == other)
        return true;
    if (other->IsInterface())
    {
        klass->EnsureReady();
        if (klass->IsInterface())
        {
            // An interface has no offset table of its own, since BuildVirtualTable returns early
            // for it, so its inherited interfaces are gathered on the spot.
            std::vector<Class*> all;
            CollectInterfaces(klass, all);
            for (Class* c : all)
                if (c == other)
                    return true;
            return false;
        }
        for (const InterfaceOffset& entry : klass->interfaceOffsets)
            if (entry.interfaceClass == other)
                return true;
        return ArrayInterfaceHelper(klass, other) != nullptr;
    }
    // Constant-time test: if Object, Shape and Circle form a chain, Shape's list has 2 entries,
    // and entry 1 of Circle's list is Shape, so the answer is yes. In the other direction Shape's
    // list is shorter than Circle's 3 entries and the answer is no, without reading past its end.
    size_t depth = other->supertypes.size();
    return klass->supertypes.size() >= depth && klass->supertypes[depth - 1] == other;
}

// Adds array covariance to IsSubclassOf and recurses for nested arrays: string[][] goes to
// object[][] by way of string[] to object[], then string to object. An int[] does not go to
// object[], since elements that are values cannot be read as references. Ranks must agree.
bool IsAssignableFrom(Class* to, Class* from)
{
    if (!to || !from)
        return false;
    if (IsSubclassOf(from, to))
        return true;
    // Arrays of references are covariant.
    if (to->IsArray() && from->IsArray() && to->rank == from->rank && !to->elementClass->IsValueType() &&
        !from->elementClass->IsValueType())
        return IsAssignableFrom(to->elementClass, from->elementClass);
    return false;
}

// The flags narrow the search together, and 0 accepts every method. Asking for instance-only and
// static-only at once accepts none.
bool MethodMatchesFilter(const MethodInfo* method, uint32_t flags)
{
    if ((flags & kFindInstanceOnly) && method->IsStatic())
        return false;
    if ((flags & kFindStaticOnly) && !method->IsStatic())
        return false;
    if ((flags & kFindNoParameters) && method->parameterCount > 0)
        return false;
    return true;
}

// Goes from the class up through its parents, so a derived declaration hides a base one, and
// returns the first match in order of registration. Generic definitions are skipped, since they
// cannot be called directly. A negative count accepts any number of parameters. Interfaces the
// class implements are not searched.
MethodInfo* FindMethodUncached(Class* klass, const char* name, int32_t parameterCount, uint32_t flags)
{
    if (!name)
        return nullptr;
    for (Class* c = klass; c; c = c->parent)
    {
        c->EnsureReady();
        for (MethodInfo* method : c->methods)
        {
            if (std::strcmp(method->name, name) == 0 && (parameterCount < 0 || method->parameterCount == parameterCount) &&
                !method->genericDefinition && MethodMatchesFilter(method, flags))
                return method;
        }
        if (flags & kFindDeclaredOnly)
            break;
    }
    return nullptr;
}

// Name lookups per class: readers never lock; a miss is filled under the class's lock. Tables that grew are
// kept, since a reader may still be probing one.
class MethodLookupCache
{
public:
    // Callers mostly pass the same literal again: a slot chosen by the text's address remembers the last answer
    // for it, checked against the text itself (an address may hold another text by now), so a hit needs neither
    // the text's length nor a hash.
    MethodInfo* const* Recent(const char* name, int32_t parameterCount, uint32_t flags) const
    {
        // The address of the stored result is returned, not the result, so that a remembered "no
        // such method" differs from having no answer. Two names can share a slot, so count, flags
        // and text are all checked.
        const Entry* entry = m_Recent[RecentSlot(name, parameterCount)].load(std::memory_order_acquire);
        if (entry && entry->filter == Filter(parameterCount, flags) && SameText(entry->name, name))
            return &entry->result;
        return nullptr;
    }

    // Probes the table without a lock and stops at an empty slot, which exists because Insert
    // keeps the table at most half full. Null results are stored too, so a method registered after
    // its name was looked up stays unfound for that count and those flags.
    MethodInfo* Find(Class* klass, const char* name, int32_t parameterCount, uint32_t flags)
    {
        std::atomic<Entry*>& recent = m_Recent[RecentSlot(name, parameterCount)];
        const size_t length = std::strlen(name);
        const uint64_t hash = Hash(name, length, parameterCount, flags);
        if (Table* table = m_Table.load(std::memory_order_acquire))
        {
            for (uint32_t i = uint32_t(hash) & table->mask;; i = (i + 1) & table->mask)
            {
                Entry* entry = table->slots[i].load(std::memory_order_acquire);
                if (!entry)
                    break;
                if (entry->hash == hash && entry->length == length && entry->parameterCount == parameterCount &&
                    entry->flags == flags && SameName(entry->name, name, length))
                {
                    recent.store(entry, std::memory_order_release);
                    return entry->result;
                }
            }
        }
        // The search runs outside the cache's lock. Two threads may both do it, and Insert then
        // gives both the same entry.
        MethodInfo* result = FindMethodUncached(klass, name, parameterCount, flags);
        recent.store(Insert(hash, name, length, parameterCount, flags, result), std::memory_order_release);
        return result;
    }

private:
    struct Entry
    {
        uint64_t hash;
        size_t length;
        int32_t parameterCount;
        uint32_t flags;
        uint64_t filter; // parameter count and flags in one word, for the recent-slot check
        const char* name;
        MethodInfo* result;
    };

    // No two pairs share a word: count -1 with flags 1 gives 0xFFFFFFFF00000001, and count 2 with
    // flags 1 gives 0x0000000200000001.
    static uint64_t Filter(int32_t parameterCount, uint32_t flags)
    {
        return (uint64_t(uint32_t(parameterCount)) << 32) | flags;
    }

    struct Table
    {
        // The capacity minus one. Capacities start at 16 and double, so masking an index equals
        // taking it modulo the capacity.
        uint32_t mask;
        std::atomic<Entry*>* slots;
        // The table this one replaced: readers on other threads may still be in it, so it is kept.
        Table* replaced = nullptr;
    };

    static uint64_t Hash(const char* name, size_t length, int32_t parameterCount, uint32_t flags)
    {
        // Eight bytes at a time; names are short.
        uint64_t hash = 0x9E3779B97F4A7C15ull ^ (uint64_t(uint32_t(parameterCount)) << 32) ^ flags ^ length;
        size_t i = 0;
        for (; i + 8 <= length; i += 8)
        {
            uint64_t word;
            std::memcpy(&word, name + i, 8);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        // Gathers the last bytes, seven at most, with the first in the lowest position: "ab" gives
        // 0x6261. Loading a full word here would read past the end of the name.
        uint64_t tail = 0;
        for (size_t shift = 0; i < length; ++i, shift += 8)
            tail |= uint64_t(static_cast<unsigned char>(name[i])) << shift;
        hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
        return hash ^ (hash >> 29);
    }

    static constexpr uint32_t kRecentSlots = 8;

    // The parameter count takes part so that one literal asked with different counts does not
    // evict itself: address 0x1000 gives slot 1 for one parameter and slot 2 for two.
    static uint32_t RecentSlot(const char* name, int32_t parameterCount)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(name);
        return uint32_t((address >> 3) ^ (address >> 9) ^ uint32_t(parameterCount)) & (kRecentSlots - 1);
    }

    // Byte by byte up to the first difference or the common terminator, so nothing past the caller's terminator
    // is read.
    static bool SameText(const char* stored, const char* name)
    {
        for (size_t i = 0;; ++i)
        {
            const char c = stored[i];
            if (c != name[i])
                return false;
            if (c == '\0')
                return true;
        }
    }

    // Names are short: an inline comparison beats a library call.
    static bool SameName(const char* a, const char* b, size_t length)
    {
        // Both texts must have at least `length` bytes; callers compare the lengths first. The
        // memcpy loads allow names at any alignment.
        size_t i = 0;
        for (; i + 8 <= length; i += 8)
        {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y)
                return false;
        }
        for (; i < length; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    // Relaxed stores are enough because no other thread sees the table until Insert publishes it.
    // The capacity must be a power of two for the mask to work.
    static Table* NewTable(uint32_t capacity)
    {
        Table* table = new Table;
        table->mask = capacity - 1;
        table->slots = new std::atomic<Entry*>[capacity];
        for (uint32_t i = 0; i < capacity; ++i)
            table->slots[i].store(nullptr, std::memory_order_relaxed);
        return table;
    }

    // The caller ensures that the entry is not in the table yet and that a slot is free; otherwise
    // the loop would not end. The release store lets readers without a lock see the entry's fields
    // once they see its pointer.
    static void Place(Table* table, Entry* entry)
    {
        for (uint32_t i = uint32_t(entry->hash) & table->mask;; i = (i + 1) & table->mask)
        {
            if (!table->slots[i].load(std::memory_order_relaxed))
            {
                table->slots[i].store(entry, std::memory_order_release);
                return;
            }
        }
    }

    // The entry of the lookup, existing or new; entries live as long as the class.
    Entry* Insert(uint64_t hash, const char* name, size_t length, int32_t parameterCount, uint32_t flags,
                  MethodInfo* result)
    {
        // The table is probed again under the lock, because another thread may have added the same
        // lookup since Find missed it. Its entry is then returned and this call's result dropped.
        std::lock_guard<std::mutex> lock(m_Mutex);
        Table* table = m_Table.load(std::memory_order_relaxed);
        if (table)
        {
            for (uint32_t i = uint32_t(hash) & table->mask;; i = (i + 1) & table->mask)
            {
                Entry* entry = table->slots[i].load(std::memory_order_relaxed);
                if (!entry)
                    break;
                if (entry->hash == hash && entry->length == length && entry->parameterCount == parameterCount &&
                    entry->flags == flags && SameName(entry->name, name, length))
                    return entry;
            }
        }
        // Grows before the table would be more than half full: with 16 slots the eighth entry
        // still fits (16 is not above 16), and the ninth moves everything to 32 slots.
        if (!table || (m_Count + 1) * 2 > table->mask + 1)
        {
            Table* grown = NewTable(table ? (table->mask + 1) * 2 : 16);
            if (table)
                for (uint32_t i = 0; i <= table->mask; ++i)
                    if (Entry* entry = table->slots[i].load(std::memory_order_relaxed))
                        Place(grown, entry);
            grown->replaced = table;
            // Published once the old entries are in place. A reader still probing the old table
            // can at worst miss a newer entry, and then finds it in Insert.
            m_Table.store(grown, std::memory_order_release);
            table = grown;
        }
        // The name is copied because the caller's text may be gone or changed by the next lookup.
        Entry* entry = new Entry{hash, length, parameterCount, flags, Filter(parameterCount, flags),
                                 PermanentString(name), result};
        Place(table, entry);
        ++m_Count;
        return entry;
    }

    std::atomic<Table*> m_Table{nullptr};
    std::atomic<Entry*> m_Recent[kRecentSlots] = {};
    std::mutex m_Mutex;
    uint32_t m_Count = 0;
};

namespace
{
// Serves lookups the recent slots could not answer and creates the cache on first need. While the
// class is still being defined nothing is cached, since a "not found" could be overtaken by a
// method registered a moment later.
[[gnu::noinline]] MethodInfo* FindMethodMiss(Class* klass, const char* name, int32_t parameterCount, uint32_t flags)
{
    if (!klass || !name)
        return nullptr;
    klass->EnsureReady();
    if (!klass->IsReady())
        return FindMethodUncached(klass, name, parameterCount, flags); // asked from inside its own definition
    MethodLookupCache* cache = __atomic_load_n(&klass->lookupCache, __ATOMIC_ACQUIRE);
    if (!cache)
    {
        std::lock_guard<std::recursive_mutex> lock(ReadyMutex());
        // Checked again under the lock, so that threads arriving together end up sharing one
        // cache.
        cache = klass->lookupCache;
        if (!cache)
        {
            cache = new MethodLookupCache;
            __atomic_store_n(&klass->lookupCache, cache, __ATOMIC_RELEASE);
        }
    }
    return cache->Find(klass, name, parameterCount, flags);
}
}

MethodInfo* FindMethod(Class* klass, const char* name, int32_t parameterCount, uint32_t flags)
{
    // A class gets its cache only once it is ready, so a cache that exists needs no readiness check.
    if (__builtin_expect(klass && name, 1))
        if (MethodLookupCache* cache = __atomic_load_n(&klass->lookupCache, __ATOMIC_ACQUIRE))
            if (MethodInfo* const* result = cache->Recent(name, parameterCount, flags))
                return *result;
    return FindMethodMiss(klass, name, parameterCount, flags);
}

// Only the class's own fields are searched; to find an inherited field the caller has to go
// through the parents itself.
FieldInfo* FindField(Class* klass, const char* name)
{
    if (!klass || !name)
        return nullptr;
    klass->EnsureReady();
    for (FieldInfo* field : klass->fields)
        if (std::strcmp(field->name, name) == 0)
            return field;
    return nullptr;
}

// Gives the method that a call on an object of the class would run. A non-virtual method is
// returned as it is, without checking that it belongs to the class. The result is null if the
// class does not derive from the declaring class or implement the interface, and can be null where
// an abstract class left an interface entry open.
MethodInfo* GetVirtualMethod(Class* klass, MethodInfo* method)
{
    if (!klass || !method)
        return nullptr;
    if (!method->IsVirtual())
        return method;
    klass->EnsureReady();
    Class* declaring = method->declaringClass;
    if (declaring->IsInterface())
    {
        for (const InterfaceOffset& entry : klass->interfaceOffsets)
            if (entry.interfaceClass == declaring)
                return klass->vtable[size_t(entry.offset + method->slot)];
        // The helper's methods are not in the array class's table, so they are found by name and
        // parameter count. The search stays within the helper itself, so methods of its parents do
        // not stand in.
        if (Class* helper = ArrayInterfaceHelper(klass, declaring))
            return FindMethod(helper, method->name, method->parameterCount, kFindInstanceOnly | kFindDeclaredOnly);
        return nullptr;
    }
    if (!IsSubclassOf(klass, declaring) || size_t(method->slot) >= klass->vtable.size())
        return nullptr;
    return klass->vtable[size_t(method->slot)];
}

// An attribute derived from the requested class matches as well.
bool HasAttribute(const std::vector<AttributeInfo>& attributes, Class* attributeClass)
{
    for (const AttributeInfo& attribute : attributes)
        if (IsSubclassOf(attribute.attributeClass, attributeClass))
            return true;
    return false;
}

namespace
{
// References align like pointers, enums like their underlying type, and structs like their most
// demanding instance field: a struct of a byte and an int gives 4.
int32_t AlignmentOfValue(Class* klass)
{
    if (!klass->IsValueType())
        return int32_t(sizeof(void*));
    if (klass->IsEnum())
        return AlignmentOfValue(klass->elementClass);
    klass->EnsureReady();
    int32_t alignment = 0;
    for (FieldInfo* field : klass->fields)
        if (!field->IsStatic())
            alignment = std::max(alignment, AlignmentOfValue(field->GetType()->klass));
    // Primitives have no fields: their size is their alignment.
    return alignment > 0 ? alignment : std::max(1, std::min(klass->valueSize, int32_t(sizeof(void*))));
}

// Works for any positive alignment, not just powers of two: 13 with alignment 8 gives 16, and 16
// stays 16.
int32_t RoundUp(int32_t value, int32_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}
}

// Finds bytes of an instance that no registered field accounts for, beyond what alignment
// explains. With a 16-byte header, an int at 16 and a reference at 32, the int ends at 20 and the
// reference could have started at 24, so the range 20 to 32 is reported. For value types,
// interfaces, arrays and strings the result is empty because they are not examined.
std::vector<ByteRange> FindUnregisteredBytes(Class* klass)
{
    std::vector<ByteRange> ranges;
    if (!klass || klass->IsValueType() || klass->IsInterface() || klass->IsArray() || (klass->traits & kClassString))
        return ranges;
    klass->EnsureReady();
    std::vector<FieldInfo*> fields;
    for (Class* c = klass; c; c = c->parent)
        for (FieldInfo* field : c->fields)
            if (!field->IsStatic())
                fields.push_back(field);
    // Registration need not follow the memory layout, and the scan below needs ascending offsets.
    std::sort(fields.begin(), fields.end(), [](FieldInfo* a, FieldInfo* b) { return a->offset < b->offset; });
    int32_t covered = kObjectHeaderSize;
    int32_t objectAlignment = int32_t(sizeof(void*));
    for (FieldInfo* field : fields)
    {
        Class* fieldClass = field->GetType()->klass;
        const int32_t size = fieldClass->IsValueType() ? fieldClass->valueSize : int32_t(sizeof(void*));
        const int32_t alignment = AlignmentOfValue(fieldClass);
        objectAlignment = std::max(objectAlignment, alignment);
        if (field->offset > RoundUp(covered, alignment))
            ranges.push_back({covered, field->offset});
        // Taking the maximum keeps a short field that overlaps a longer one from moving the
        // covered end back.
        covered = std::max(covered, field->offset + size);
    }
    // The tail is judged by the strictest alignment seen, because the size of an instance is
    // padded to it.
    if (klass->instanceSize > RoundUp(covered, objectAlignment))
        ranges.push_back({covered, klass->instanceSize});
    return ranges;
}

// Returns the one class for this element and rank, created on first request, so array classes can
// be compared by pointer. Ranks outside 1 to 32 and a null element give null. Rank 1 is answered
// from the element's record without a lock; other ranks go through the map.
Class* GetArrayClass(Class* elementClass, int32_t rank)
{
    if (!elementClass || rank < 1 || rank > 32)
        return nullptr;
    if (rank == 1)
    {
        if (Class* cached = elementClass->arrayClass.load(std::memory_order_acquire))
            return cached;
    }
    static std::mutex s_Mutex;
    static std::map<std::pair<Class*, int32_t>, Class*> s_Ranked;
    // HoldsReferences, used below to choose the traits, has its final answer only once the element
    // class is ready.
    elementClass->EnsureReady();
    Class* arrayBase = System::Array::GetScriptClass();
    arrayBase->EnsureReady();
    std::lock_guard<std::mutex> lock(s_Mutex);
    auto found = s_Ranked.find({elementClass, rank});
    if (found != s_Ranked.end())
        return found->second;
    // One comma fewer than the rank: Int32 with rank 1 becomes "Int32[]", and with rank 3
    // "Int32[,,]".
    std::string name = std::string(elementClass->name) + "[" + std::string(size_t(rank - 1), ',') + "]";
    ClassDeclaration declaration;
    declaration.nameSpace = elementClass->nameSpace;
    declaration.name = PermanentString(name.c_str());
    declaration.parent = arrayBase;
    declaration.flags = kTypePublic | kTypeSealed | kTypeSerializable;
    declaration.traits = kClassArray;
    // Arrays of plain values have nothing for the collector to follow; arrays of references, or of
    // structs that contain some, must stay unmarked or their elements could be freed while in use.
    if (elementClass->IsValueType() && !elementClass->HoldsReferences())
        declaration.traits |= kClassPointerFree;
    declaration.instanceSize = kArrayHeaderSize;
    declaration.kind = rank == 1 ? TypeKind::SZArray : TypeKind::Array;
    declaration.elementClass = elementClass;
    Class* arrayClass = DeclareClass(declaration);
    // Set after DeclareClass, with the image left out of the declaration, so the array class knows
    // its element's image without being added to that image's classes.
    arrayClass->image = elementClass->image;
    arrayClass->rank = rank;
    arrayClass->EnsureReady();
    s_Ranked[{elementClass, rank}] = arrayClass;
    // Stored after the class is ready, so a thread that takes the shortcut above gets a finished
    // class.
    if (rank == 1)
        elementClass->arrayClass.store(arrayClass, std::memory_order_release);
    return arrayClass;
}

}
