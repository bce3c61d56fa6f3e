/*
 * Implements script delegates: a delegate is either one target and method, or an invocation list
 * of such single delegates with its own count. Combining and removing never change a delegate in
 * place; they answer an operand, null or a new object, though several delegates may share one list
 * and each sees only its first entries. Every route to a new single delegate from a type or method
 * record ends in the `CreateDelegate` that takes a class, which checks the target and settles
 * virtual methods before binding. The rest supplies closure objects and method records for native
 * lambdas, declares delegate classes on demand and registers the script-visible members.
 */
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

#include "Platform/ScriptRuntime/CollectorAllocator.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Image.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

using namespace ScriptRuntime;

namespace System
{

namespace
{
// Scanned: while a combination is built, the list may be all that holds a delegate.
using DelegateList = ScannedVector<Delegate*>;

// The single delegates that make up a delegate, in call order.
DelegateList Flatten(Delegate* value)
{
    // A null delegate gives an empty list, so callers can loop over the result without a check.
    DelegateList entries;
    if (!value)
        return entries;
    const int32_t count = value->GetInvocationCount();
    for (int32_t i = 0; i < count; ++i)
        entries.push_back(value->GetInvocationEntry(i));
    return entries;
}

// Compares by identity: two distinct target objects differ here even if their own Equals would
// call them equal. Both arguments must be single delegates, because for a multicast one this would
// look at its last entry alone.
bool SameSingle(Delegate* a, Delegate* b)
{
    return a->get_Target() == b->get_Target() && a->GetMethodRecord() == b->GetMethodRecord();
}

// The entries of source without those in [skipFrom, skipTo), filled into a new list once: one entry is answered
// as it is, none as null.
Delegate* Without(Class* klass, Delegate* source, int32_t skipFrom, int32_t skipTo)
{
    const int32_t count = source->GetInvocationCount() - (skipTo - skipFrom);
    // Maps an index in the result to one in the source by jumping over the gap. With entries A, B,
    // C and the range [1, 2) skipped, index 0 stays 0 (A) and index 1 becomes 2 (C).
    auto entry = [&](int32_t i) { return source->GetInvocationEntry(i >= skipFrom ? i + skipTo - skipFrom : i); };
    if (count <= 0)
        return nullptr;
    if (count == 1)
        return entry(0);
    // The source's list may be shared with other delegates, so the remaining entries go into a
    // list of their own instead of being shifted down in place.
    auto* result = reinterpret_cast<Delegate*>(AllocateObject(klass));
    auto* list = ArrayOf<Delegate*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        list->Data()[i] = entry(i);
    // A multicast delegate answers Target and Method with its last entry, as the core library does.
    Delegate* last = list->Data()[count - 1];
    result->Bind(last->get_Target(), last->GetMethodRecord(), list);
    return result;
}
}

Reflection::MethodInfo* Delegate::get_Method()
{
    return Reflection::MethodInfo::FromRecord(m_Method);
}

// The list can be longer than the delegate's share of it, through spare slots or entries that a
// later combination appended, so the count comes from the field and not from the list's length.
int32_t Delegate::GetInvocationCount()
{
    return m_InvocationList ? m_InvocationCount : 1;
}

// A single delegate is its own only entry and ignores the index. For a multicast one the index
// must stay below `GetInvocationCount`; slots past that may be null or belong to another delegate.
Delegate* Delegate::GetInvocationEntry(int32_t index)
{
    return m_InvocationList ? (*m_InvocationList)[index] : this;
}

// Answers a fresh array of exactly the delegate's entries. Handing out the internal list would
// expose its spare slots and let a caller's writes change every delegate that shares it.
ArrayOf<Delegate*>* Delegate::GetInvocationList()
{
    DelegateList entries = Flatten(this);
    auto* list = ArrayOf<Delegate*>::New(int32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        list->Data()[i] = entries[i];
    return list;
}

Delegate* Delegate::Combine(Delegate* a, Delegate* b)
{
    // Combining with null answers the other operand itself, without allocating, so null serves as
    // the empty delegate; two nulls give null.
    if (!a)
        return b;
    if (!b)
        return a;
    // The classes must be identical; a common base is not enough, since the result takes a's class
    // and all its entries are called through that one signature.
    if (a->GetClass() != b->GetClass())
        RaiseArgumentException("Delegates must be of the same type.");
    const int32_t countA = a->GetInvocationCount();
    const int32_t countB = b->GetInvocationCount();
    const int32_t count = countA + countB;
    // An event gains its handlers one by one: b's entries go into the free slots after a's own when a's list has
    // room, so a long event does not copy its list for each new handler. The first slot is claimed atomically,
    // so two combinations of one delegate never both append to its list.
    ArrayOf<Delegate*>* list = a->m_InvocationList;
    // A free slot is recognised by being null, which is the value the exchange expects. If a was
    // already combined once in place, its next slot is taken and this combination copies instead.
    Delegate* unclaimed = nullptr;
    // The length test must come first: it keeps the exchange from touching a slot past the end of
    // the list. Success also stores b's first entry, and whoever claims that slot owns the free
    // ones after it.
    const bool append = list != nullptr && list->get_Length() >= count &&
                        __atomic_compare_exchange_n(list->Data() + countA, &unclaimed, b->GetInvocationEntry(0), false,
                                                    __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
    // For handlers added one at a time: a count of 2 gets exactly 2 slots, 3 gets a new list of 3
    // + 1 = 4, 4 then fills the last slot in place, and 5 copies into a list of 5 + 2 = 7.
    if (!append)
    {
        // Room to grow, once a list is more than a pair: the result's next combination appends in place.
        list = ArrayOf<Delegate*>::New(count <= 2 ? count : count + count / 2);
        for (int32_t i = 0; i < countA; ++i)
            list->Data()[i] = a->GetInvocationEntry(i);
        list->Data()[countA] = b->GetInvocationEntry(0);
    }
    // Starts at 1 because b's first entry is already stored on both paths. These writes do not
    // disturb a, whose own count ends before them.
    for (int32_t i = 1; i < countB; ++i)
        list->Data()[countA + i] = b->GetInvocationEntry(i);
    auto* result = reinterpret_cast<Delegate*>(AllocateObject(a->GetClass()));
    // A multicast delegate answers Target and Method with its last entry, as the core library does.
    Delegate* last = list->Data()[count - 1];
    // The count is passed explicitly because the list may have spare slots, unlike the exactly
    // filled one in `Without`.
    result->Bind(last->get_Target(), last->GetMethodRecord(), list, count);
    return result;
}

// Takes out the last run of entries that matches all of value's in order, and answers source
// unchanged if there is none. Removing [A, B] from [A, B, A, B] matches at 2 and leaves [A, B];
// removing [A, C] from [A, B, C] removes nothing, because the entries are not adjacent.
Delegate* Delegate::Remove(Delegate* source, Delegate* value)
{
    if (!source)
        return nullptr;
    if (!value)
        return source;
    const int32_t count = source->GetInvocationCount();
    const int32_t removed = value->GetInvocationCount();
    if (removed > count)
        return source;
    // The decrement happens in the test, so start runs from count - removed down to 0. With 4
    // entries and 2 to remove it tries 2, 1, 0, and start + i never passes the end.
    for (int32_t start = count - removed + 1; start-- > 0;)
    {
        bool match = true;
        for (int32_t i = 0; i < removed && match; ++i)
            match = SameSingle(source->GetInvocationEntry(start + i), value->GetInvocationEntry(i));
        // If the match covers the whole source, `Without` answers null, so removing the last
        // handler leaves a null delegate.
        if (match)
            return Without(source->GetClass(), source, start, start + removed);
    }
    return source;
}

bool Delegate::op_Equality(Delegate* a, Delegate* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return a->DelegateEquals(b);
}

bool Delegate::DelegateEquals(Object* other)
{
    // Another kind of object, or null, compares as unequal here instead of raising.
    Delegate* delegate = ScriptRuntime::As<Delegate>(other);
    if (!delegate || delegate->GetClass() != GetClass())
        return false;
    DelegateList mine = Flatten(this);
    DelegateList theirs = Flatten(delegate);
    if (mine.size() != theirs.size())
        return false;
    for (size_t i = 0; i < mine.size(); ++i)
        if (!SameSingle(mine[i], theirs[i]))
            return false;
    return true;
}

// Mixes the addresses of the method record and the target. A multicast delegate carries those of
// its last entry, so lists that end alike share a hash; equal delegates always agree, as
// `DelegateEquals` compares that last entry too.
int32_t Delegate::DelegateGetHashCode()
{
    return int32_t(reinterpret_cast<uintptr_t>(m_Method) >> 4) ^
           (m_Target ? int32_t(reinterpret_cast<uintptr_t>(m_Target) >> 4) : 0);
}

Object* Delegate::DynamicInvoke(ArrayOf<Object*>* arguments)
{
    Object* result = nullptr;
    // Each entry runs in call order with the same arguments, and the last one's result is the
    // answer. An exception from one entry is thrown on at once, so the entries after it do not
    // run.
    for (Delegate* entry : Flatten(this))
    {
        Exception* exception = nullptr;
        const int32_t count = arguments ? arguments->get_Length() : 0;
        result = InvokeBoxed(entry->m_Method, entry->m_Target, arguments ? arguments->Data() : nullptr, count, &exception);
        if (exception)
            Throw(exception);
    }
    return result;
}

Delegate* Delegate::CreateDelegate(Class* delegateClass, Object* target, const ScriptRuntime::MethodInfo* method)
{
    if (!delegateClass || !IsSubclassOf(delegateClass, Delegate::GetScriptClass()))
        RaiseArgumentException("The class is not a delegate class.");
    if (!method)
        RaiseArgumentNullException("method");
    // Only the number of parameters is compared here; `FindBindable` compares their classes before
    // it gets this far. A class without an Invoke skips the check.
    const ScriptRuntime::MethodInfo* invoke = FindMethod(delegateClass, "Invoke", -1, kFindInstanceOnly);
    if (invoke && invoke->parameterCount != method->parameterCount)
        RaiseArgumentException("The method's parameters do not match the delegate's.");
    // A static method is bound without a target, whatever the caller passed.
    if (method->IsStatic())
        target = nullptr;
    else
    {
        if (!target)
            RaiseArgumentException("Delegate to an instance method cannot have null 'this'.");
        if (!IsSubclassOf(target->GetClass(), method->declaringClass))
            RaiseArgumentException("The target does not have the delegate's method.");
        // The override is looked up once, at binding time: a delegate made from a base method's
        // record calls the implementation of the target's own class. This must precede the body
        // check, since an abstract method may have no pointer while its override does.
        if (method->IsVirtual())
            if (const ScriptRuntime::MethodInfo* implementation =
                    GetVirtualMethod(target->GetClass(), const_cast<ScriptRuntime::MethodInfo*>(method)))
                method = implementation;
    }
    if (!method->methodPointer)
        RaiseArgumentException("The delegate's method has no body.");
    auto* delegate = reinterpret_cast<Delegate*>(AllocateObject(delegateClass));
    delegate->Bind(target, method, nullptr);
    return delegate;
}

namespace
{
// Marked noreturn so that `FindBindable` can end with this call and no return value.
[[noreturn]] void RaiseCannotBind()
{
    RaiseArgumentException("Cannot bind to the target method because its signature or security transparency is not "
                           "compatible with that of the delegate type.");
}

Class* DelegateClassOf(Type* type)
{
    if (!type)
        RaiseArgumentNullException("type");
    Class* klass = type->GetRuntimeClass();
    // MulticastDelegate itself is refused along with unrelated classes; only classes derived from
    // it can be bound.
    if (!IsSubclassOf(klass, MulticastDelegate::GetScriptClass()) || klass == MulticastDelegate::GetScriptClass())
        RaiseArgumentException("Type must derive from Delegate.\nParameter name: type");
    return klass;
}

// The method of the class (or a base) of that name whose parameters are the delegate's Invoke's.
const ScriptRuntime::MethodInfo* FindBindable(Class* klass, String* name, Class* delegateClass, bool wantStatic)
{
    if (!name)
        RaiseArgumentNullException("method");
    const ScriptRuntime::MethodInfo* invoke = FindMethod(delegateClass, "Invoke", -1, kFindInstanceOnly);
    const std::string text = name->ToUtf8();
    // Searches from the class towards its bases, so the most derived match wins. Within a class
    // the first fitting method is taken, and overloads that do not fit are passed over.
    for (Class* c = klass; c; c = c->parent)
    {
        // Done for each class on the way up, before its method list is read.
        c->EnsureReady();
        for (const ScriptRuntime::MethodInfo* method : c->methods)
        {
            if (method->IsStatic() != wantStatic || text != method->name || !method->methodPointer ||
                (invoke && method->parameterCount != invoke->parameterCount))
                continue;
            bool fits = true;
            for (int32_t i = 0; invoke && i < method->parameterCount && fits; ++i)
                fits = method->GetParameterType(i)->klass == invoke->GetParameterType(i)->klass;
            if (fits)
                return method;
        }
    }
    // A missing name and a name with the wrong parameters end in the same exception.
    RaiseCannotBind();
}
}

Delegate* Delegate::CreateDelegate(Type* type, Object* target, String* method)
{
    Class* delegateClass = DelegateClassOf(type);
    // Checked before the call below, which reads the target's class.
    if (!target)
        RaiseArgumentNullException("target");
    return CreateDelegate(delegateClass, target, FindBindable(target->GetClass(), method, delegateClass, false));
}

Delegate* Delegate::CreateDelegate(Type* type, Type* target, String* method)
{
    Class* delegateClass = DelegateClassOf(type);
    if (!target)
        RaiseArgumentNullException("target");
    // Passes true for static methods only, because a type supplies no object to bind; an instance
    // method of that name is skipped and the search goes on.
    return CreateDelegate(delegateClass, nullptr, FindBindable(target->GetRuntimeClass(), method, delegateClass, true));
}

Delegate* Delegate::CreateDelegate(Type* type, Reflection::MethodInfo* method)
{
    Class* delegateClass = DelegateClassOf(type);
    if (!method)
        RaiseArgumentNullException("method");
    // This overload has no object to give, so instance methods are refused before the shared path.
    if (!method->GetRecord()->IsStatic())
        RaiseArgumentException("Delegate to an instance method cannot have null 'this'.");
    return CreateDelegate(delegateClass, nullptr, method->GetRecord());
}

Delegate* Delegate::CreateDelegate(Type* type, Object* firstArgument, Reflection::MethodInfo* method)
{
    Class* delegateClass = DelegateClassOf(type);
    if (!method)
        RaiseArgumentNullException("method");
    return CreateDelegate(delegateClass, firstArgument, method->GetRecord());
}

}

namespace ScriptRuntime
{

namespace
{
// The class that all closure objects share. It has no members of its own: what a lambda captures
// lies behind the object header, as raw payload.
class Closure : public System::Object
{
    SCRIPT_CLASS(Closure)
};
}

Class* GetClosureClass()
{
    return Closure::GetScriptClass();
}

// Allocates one block, the object header followed by payloadBytes for the captures. Only the class
// pointer at the start is written here; the payload is left to the caller.
System::Object* AllocateClosure(size_t payloadBytes)
{
    Class* klass = Closure::GetScriptClass();
    klass->EnsureReady();
    void* memory = AllocateMemory(size_t(kObjectHeaderSize) + payloadBytes, false);
    *static_cast<Class**>(memory) = klass;
    return static_cast<System::Object*>(memory);
}

// Builds a method record for a lambda in permanent memory, so delegates can keep a plain pointer
// to it. Its declaring class is the closure class, the same one that `AllocateClosure` gives its
// objects.
MethodInfo* NewClosureMethod(Invoker invoker, void* methodPointer, int32_t parameterCount)
{
    MethodInfo* method = NewPermanent<MethodInfo>();
    method->name = "<Lambda>";
    method->declaringClass = Closure::GetScriptClass();
    method->parameterCount = parameterCount;
    if (parameterCount > 0)
    {
        // The allocation is raw memory, so each entry is constructed in place. The entries keep
        // their default contents: a lambda's record states how many parameters there are, not
        // their types.
        auto* parameters = static_cast<ParameterInfo*>(AllocatePermanent(sizeof(ParameterInfo) * size_t(parameterCount)));
        for (int32_t i = 0; i < parameterCount; ++i)
            new (&parameters[i]) ParameterInfo();
        method->parameters = parameters;
    }
    method->invoker = invoker;
    method->methodPointer = methodPointer;
    return method;
}

Class* GetDelegateInstanceClass(const char* definitionName, Class* const* arguments, int32_t argumentCount,
                                void (*define)(Class*))
{
    ClassDeclaration declaration;
    declaration.nameSpace = "System";
    declaration.name = definitionName;
    // The non-generic Action is found by name; generic instances are not.
    declaration.image = argumentCount == 0 ? &GetCorlibImage : nullptr;
    declaration.parent = System::MulticastDelegate::GetScriptClass();
    declaration.flags = kTypePublic | kTypeSealed | kTypeSerializable;
    declaration.traits = kClassDelegate | kClassGenericInstance;
    declaration.instanceSize = int32_t(sizeof(System::MulticastDelegate));
    declaration.define = define;
    Class* klass = DeclareClass(declaration);
    // Set after the declaration because generic instances are declared without an image, to keep
    // them out of the lookup by name; they still report the core library as theirs.
    klass->image = GetCorlibImage();
    for (int32_t i = 0; i < argumentCount; ++i)
        klass->genericArguments.push_back(arguments[i]);
    // Without arguments, as for the plain Action, no generic definition is attached.
    if (argumentCount > 0)
        klass->genericDefinition =
            GetGenericDefinition("System", definitionName, System::MulticastDelegate::GetScriptClass());
    return klass;
}

}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Delegate, System::Object, "System", "Delegate", ScriptRuntime::GetCorlibImage)
{
    using System::Delegate;
    builder.Field<&Delegate::m_Target>("m_target", kFieldPrivate);
    // Not serialized, as the address of a method record means nothing outside the running process.
    builder.Field<&Delegate::m_Method>("method_ptr", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Delegate::m_InvocationList>("delegates", kFieldPrivate);
    // Equals and GetHashCode are overridden as a pair; changing what one compares means changing
    // the other, or equal delegates could land in different hash buckets.
    builder.Override<&Delegate::DelegateEquals>("Equals");
    builder.Override<&Delegate::DelegateGetHashCode>("GetHashCode");
    builder.Method<&Delegate::get_Target>("get_Target");
    builder.Method<&Delegate::get_Method>("get_Method");
    builder.Method<&Delegate::Combine>("Combine");
    builder.Method<&Delegate::Remove>("Remove");
    builder.Method<&Delegate::op_Equality>("op_Equality");
    builder.Method<&Delegate::op_Inequality>("op_Inequality");
    builder.Method<&Delegate::DynamicInvoke>("DynamicInvoke");
    builder.Method<&Delegate::GetInvocationList>("GetInvocationList");
    // The casts pick one overload each. The overload that takes a class and a method record is not
    // registered, so scripts reach it only through these four.
    builder.Method<static_cast<Delegate* (*)(System::Type*, System::Object*, System::String*)>(
        &Delegate::CreateDelegate)>("CreateDelegate");
    builder.Method<static_cast<Delegate* (*)(System::Type*, System::Type*, System::String*)>(
        &Delegate::CreateDelegate)>("CreateDelegate");
    builder.Method<static_cast<Delegate* (*)(System::Type*, System::Reflection::MethodInfo*)>(
        &Delegate::CreateDelegate)>("CreateDelegate");
    builder.Method<static_cast<Delegate* (*)(System::Type*, System::Object*, System::Reflection::MethodInfo*)>(
        &Delegate::CreateDelegate)>("CreateDelegate");
}

// Adds no members; it exists as the parent of the classes from `GetDelegateInstanceClass` and as
// the base that `DelegateClassOf` requires.
SCRIPT_DEFINE_ABSTRACT_CLASS(System::MulticastDelegate, System::Delegate, "System", "MulticastDelegate",
                             ScriptRuntime::GetCorlibImage)
{
}

SCRIPT_DEFINE_CLASS(ScriptRuntime::Closure, System::Object, "ScriptRuntime", "Closure", ScriptRuntime::GetCorlibImage)
{
}
