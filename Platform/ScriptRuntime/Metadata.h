#pragma once

#include "Platform/ScriptRuntime/AtomicWord.h"
#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

#include <cstddef>
#include <new>
#include <vector>

// The runtime's metadata records: classes, fields, methods, types and attributes. They are allocated once in
// collector memory that is scanned but never collected, so the script objects they cache (type objects,
// reflection objects) stay alive, and they live until the process ends.

namespace ScriptRuntime
{

// Element-type codes of ECMA-335.
enum class TypeKind : uint8_t
{
    End = 0x00,
    Void = 0x01,
    Boolean = 0x02,
    Char = 0x03,
    I1 = 0x04,
    U1 = 0x05,
    I2 = 0x06,
    U2 = 0x07,
    I4 = 0x08,
    U4 = 0x09,
    I8 = 0x0a,
    U8 = 0x0b,
    R4 = 0x0c,
    R8 = 0x0d,
    String = 0x0e,
    Ptr = 0x0f,
    ByRef = 0x10,
    ValueType = 0x11,
    Class = 0x12,
    Var = 0x13,
    Array = 0x14,
    GenericInst = 0x15,
    I = 0x18,
    U = 0x19,
    Object = 0x1c,
    SZArray = 0x1d,
};

// Type attribute flags (the ECMA-335 values the engine reads).
enum TypeAttributes : uint32_t
{
    kTypePublic = 0x1,
    kTypeInterface = 0x20,
    kTypeAbstract = 0x80,
    kTypeSealed = 0x100,
    kTypeSerializable = 0x2000,
};

// Field attribute flags.
enum FieldAttributes : uint16_t
{
    kFieldPrivate = 0x1,
    kFieldFamily = 0x4,
    kFieldPublic = 0x6,
    kFieldAccessMask = 0x7,
    kFieldStatic = 0x10,
    kFieldInitOnly = 0x20,
    kFieldLiteral = 0x40,
    kFieldNotSerialized = 0x80,
};

// Method attribute flags.
enum MethodAttributes : uint16_t
{
    kMethodPrivate = 0x1,
    kMethodFamily = 0x4,
    kMethodPublic = 0x6,
    kMethodStatic = 0x10,
    kMethodVirtual = 0x40,
    kMethodNewSlot = 0x100,
    kMethodAbstract = 0x400,
    kMethodSpecialName = 0x800,
    kMethodRTSpecialName = 0x1000,
};

// Runtime properties of a class that are not type attributes.
enum ClassTraitBits : uint32_t
{
    kClassValueType = 1u << 0,
    kClassEnum = 1u << 1,
    kClassArray = 1u << 2,
    kClassInterface = 1u << 3,
    kClassGenericDefinition = 1u << 4,
    kClassGenericInstance = 1u << 5,
    kClassPrimitive = 1u << 6,
    kClassDelegate = 1u << 7,
    kClassPointerFree = 1u << 8,   // instances hold no references: allocated atomic
    kClassHasReferences = 1u << 9, // values of a value type hold references
    kClassString = 1u << 10,
};


struct RuntimeType
{
    Class* klass = nullptr;
    TypeKind kind = TypeKind::End;
    bool byRef = false;
};

// An attribute on a class, field or method: its class and how to make an instance when asked.
struct AttributeInfo
{
    Class* attributeClass = nullptr;
    System::Object* (*create)(const void* state) = nullptr;
    const void* state = nullptr; // the constructor arguments
};

// Invokes a method with the runtime's argument convention: each argument pointer is the address of the value
// for value-type parameters and the object itself for reference-type parameters. Value-type results are boxed.
using Invoker = System::Object* (*)(const MethodInfo* method, System::Object* target, void** arguments);

// Parameter attribute flags (the ECMA-335 values).
enum ParameterAttributes : uint16_t
{
    kParameterIn = 0x1,
    kParameterOut = 0x2,
};

struct ParameterInfo
{
    const char* name = nullptr; // null when the registration named none
    uint16_t attributes = 0;
    RuntimeType* (*typeGetter)() = nullptr;
    mutable AtomicWord<RuntimeType*> type{nullptr};
    RuntimeType* GetType() const;
};

struct MethodInfo
{
    const char* name = nullptr;
    Class* declaringClass = nullptr;
    uint16_t flags = kMethodPublic;
    // A generic method definition has no body of its own; its instances (genericMethodDefinition set, the
    // argument classes in genericArguments) are the methods that run.
    bool genericDefinition = false;
    int32_t genericParameterCount = 0;
    MethodInfo* genericMethodDefinition = nullptr;
    std::vector<Class*> genericArguments;
    int32_t slot = -1; // virtual slot (interfaces: index among the interface's methods); -1 when not virtual
    int32_t parameterCount = 0;
    ParameterInfo* parameters = nullptr;
    RuntimeType* (*returnTypeGetter)() = nullptr;
    mutable AtomicWord<RuntimeType*> returnType{nullptr};
    Invoker invoker = nullptr;
    // Typed entry for direct calls: R (*)(System::Object* self, A...) for instance methods, R (*)(A...) else.
    void* methodPointer = nullptr;
    std::vector<AttributeInfo> attributes;
    mutable System::Reflection::MethodInfo* reflectionObject = nullptr;
    // How invocations check arguments, worked out on the first one (see Invoke.cpp).
    mutable AtomicWord<uint32_t> argumentPlan{0};

    bool IsStatic() const { return (flags & kMethodStatic) != 0; }
    bool IsVirtual() const { return slot >= 0; }
    RuntimeType* GetReturnType() const;
    RuntimeType* GetParameterType(int32_t index) const;
};

struct FieldInfo
{
    const char* name = nullptr;
    Class* parent = nullptr;
    uint16_t flags = kFieldPublic;
    int32_t offset = 0;          // from the object's start, header included; boxed layout for value types
    void* staticAddress = nullptr; // static fields
    const void* literalValue = nullptr;
    RuntimeType* (*typeGetter)() = nullptr;
    mutable AtomicWord<RuntimeType*> type{nullptr};
    std::vector<AttributeInfo> attributes;
    mutable System::Reflection::FieldInfo* reflectionObject = nullptr;

    bool IsStatic() const { return (flags & kFieldStatic) != 0; }
    RuntimeType* GetType() const;
};

struct InterfaceOffset
{
    Class* interfaceClass;
    int32_t offset; // first vtable slot of the interface's methods
};

class MethodLookupCache;

struct Class
{
    const char* name = nullptr;
    const char* nameSpace = "";
    Image* image = nullptr;
    Class* parent = nullptr;
    uint32_t flags = kTypePublic;
    uint32_t traits = 0;
    int32_t instanceSize = 0;  // bytes of an instance (boxed size for value types)
    int32_t valueSize = -1;    // bytes of a value of a value type; -1 for reference types
    int32_t elementSize = 0;   // bytes of one slot holding a value of this class (array stride)
    int32_t rank = 0;
    TypeKind kind = TypeKind::Class;
    Class* elementClass = nullptr; // arrays: the element class; enums: the underlying class
    Class* genericDefinition = nullptr;
    std::vector<Class*> genericArguments;
    RuntimeType type;
    RuntimeType byRefType;

    std::vector<FieldInfo*> fields;   // declared by this class, in declaration order
    std::vector<MethodInfo*> methods; // declared by this class, in declaration order
    std::vector<Class*> interfaces;   // declared by this class
    std::vector<AttributeInfo> attributes;

    // Filled when the class is made ready.
    std::vector<MethodInfo*> vtable;
    std::vector<InterfaceOffset> interfaceOffsets; // every interface of the class and its parents
    std::vector<int32_t> referenceOffsets;         // offsets of every reference inside an instance (or value)
    std::vector<Class*> supertypes;                // supertypes[depth] = this, supertypes[0] = the root
    MethodInfo* finalizer = nullptr;
    int32_t allocationGranules = 0;
    // Granules of an instance when it may come straight off the thread's free lists (instantiable, scanned, no
    // finaliser); 0 sends the allocation through the checked path.
    AtomicWord<int32_t> fastAllocationGranules{0};

    mutable System::Type* typeObject = nullptr;
    mutable AtomicWord<const char*> fullName{nullptr};
    AtomicWord<Class*> arrayClass{nullptr};
    MethodLookupCache* lookupCache = nullptr;

    void (*define)(Class*) = nullptr;
    AtomicWord<int> state{0};

    bool IsReady() const { return state.load(__ATOMIC_ACQUIRE) == 2; }
    // Runs the class's metadata definition once; every query of fields, methods or layout calls it first.
    void EnsureReady()
    {
        if (!IsReady())
            MakeReady();
    }
    void MakeReady();

    bool IsValueType() const { return (traits & kClassValueType) != 0; }
    bool IsEnum() const { return (traits & kClassEnum) != 0; }
    bool IsArray() const { return (traits & kClassArray) != 0; }
    bool IsInterface() const { return (traits & kClassInterface) != 0; }
    bool IsAbstract() const { return (flags & kTypeAbstract) != 0; }
    bool IsGenericDefinition() const { return (traits & kClassGenericDefinition) != 0; }
    bool IsDelegate() const { return (traits & kClassDelegate) != 0; }
    bool IsPointerFree() const { return (traits & kClassPointerFree) != 0; }
    bool HoldsReferences() const;
};

// True when `klass` is `other`, derives from it or implements the interface `other`.
bool IsSubclassOf(Class* klass, Class* other);
// True when a value of class `from` can be stored where `to` is expected (references, arrays of references).
bool IsAssignableFrom(Class* to, Class* from);

// The first declared method matching the filter (see FindMethod flags), walking the parents unless told not to.
enum FindMethodFlags : uint32_t
{
    kFindInstanceOnly = 0x1,
    kFindStaticOnly = 0x2,
    kFindNoParameters = 0x4,
    kFindDeclaredOnly = 0x8,
};
bool MethodMatchesFilter(const MethodInfo* method, uint32_t flags);
MethodInfo* FindMethod(Class* klass, const char* name, int32_t parameterCount, uint32_t flags);
// The same without the lookup cache: a walk of the declared methods.
MethodInfo* FindMethodUncached(Class* klass, const char* name, int32_t parameterCount, uint32_t flags);
FieldInfo* FindField(Class* klass, const char* name);
// The instance of a generic method definition for these argument classes, as the class registered it; null when
// `definition` is not a generic method definition, the count is not its parameter count or no such instance
// exists (instances are compiled ahead of time).
MethodInfo* MakeGenericMethod(MethodInfo* definition, Class* const* arguments, int32_t count);
// The implementation of `method` for objects of `klass`: the override of a virtual or interface method.
MethodInfo* GetVirtualMethod(Class* klass, MethodInfo* method);
bool HasAttribute(const std::vector<AttributeInfo>& attributes, Class* attributeClass);

// Byte ranges [begin, end) of an instance of a reference class that no registered field covers beyond the
// padding the fields' alignment explains: data members left out of the registration, which the serializer,
// reflection and liveness scans cannot see. A member hidden in what looks like padding is not found.
struct ByteRange
{
    int32_t begin;
    int32_t end;
};
std::vector<ByteRange> FindUnregisteredBytes(Class* klass);

// The array class of an element class (rank 1 is the vector form).
Class* GetArrayClass(Class* elementClass, int32_t rank = 1);
// Makes one-dimensional arrays of `elementClass` (and of its subclasses, for reference elements) implement the
// generic interface: casts and interface calls find its methods by name in `helperClass`, whose instance methods
// take the array as their instance.
void RegisterArrayInterface(Class* interfaceClass, Class* elementClass, Class* helperClass);
// "Namespace.Name" (nested classes are not used), and the script-side short name.
const char* GetClassFullName(Class* klass);

// Records live in scanned, uncollected collector memory, cut from shared chunks: never freed.
void* AllocatePermanent(size_t size);
// A scanned, uncollected block of its own, for a record that is freed again (FreeUncollectable).
void* AllocateUncollectable(size_t size);
void FreeUncollectable(void* memory, size_t size);
template <class T, class... A>
T* NewPermanent(A&&... arguments)
{
    return new (AllocatePermanent(sizeof(T))) T(static_cast<A&&>(arguments)...);
}
const char* PermanentString(const char* text);

}
