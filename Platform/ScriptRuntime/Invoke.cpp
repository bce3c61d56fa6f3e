/*
 * Calls script methods by their MethodInfo, after checking the target and the arguments.
 * ResolveTarget picks the implementation for the target's class, the arguments are checked against
 * that implementation, and Call runs its invoker inside a shadow-stack frame. Invoke and
 * InvokeBoxed catch what is thrown on the way and hand it back through the exception slot, while
 * InvokeOrThrow lets it pass to the caller. Invoke and InvokeOrThrow take raw argument pointers;
 * InvokeBoxed takes objects and builds those pointers itself.
 */
#include "Platform/ScriptRuntime/Invoke.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

#include <atomic>
#include <cstring>
#include <string>

namespace ScriptRuntime
{

namespace
{
// The raising helpers are cold and never inlined, which keeps message building out of the inline
// checks on the normal call path.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseTarget(const char* message)
{
    Throw(New<System::Reflection::TargetException>(System::String::New(message)));
}

// The index counts from zero, and a null `given` is reported as type 'null'.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseArgumentMismatch(const MethodInfo* method, int32_t index, Class* given, Class* wanted)
{
    std::string message = std::string("Object of type '") + (given ? GetClassFullName(given) : "null") +
                          "' cannot be converted to type '" + (wanted ? GetClassFullName(wanted) : "?") +
                          "' (argument " + std::to_string(index) + " of " + method->name + ").";
    RaiseArgumentException(message.c_str());
}

[[noreturn, gnu::cold, gnu::noinline]] void RaiseAbstract(const MethodInfo* method)
{
    std::string message = std::string("Cannot invoke the abstract method '") + method->name + "'.";
    RaiseMissingMethodException(message.c_str());
}

[[noreturn, gnu::cold, gnu::noinline]] void RaiseParameterCount()
{
    Throw(New<System::Reflection::TargetParameterCountException>());
}

// The method that runs for the target: interface and virtual methods resolve on the target's class.
inline const MethodInfo* ResolveTarget(const MethodInfo* method, System::Object* target)
{
    if (!method)
        RaiseArgumentNullException("method");
    // A static method needs no target, so whatever was passed is not examined.
    if (method->IsStatic())
        return method;
    if (!target)
        RaiseTarget("Non-static method requires a target.");
    Class* klass = target->GetClass();
    Class* declaring = method->declaringClass;
    if (klass != declaring && !IsSubclassOf(klass, declaring))
    {
        // A boxed value calls the methods of its value type.
        if (!(declaring->IsValueType() && klass == declaring))
            RaiseTarget("Object does not match target type.");
    }
    if (method->IsVirtual())
    {
        // Without an override found for this class, the method that was asked for stays in place.
        const MethodInfo* implementation = GetVirtualMethod(klass, const_cast<MethodInfo*>(method));
        if (implementation)
            method = implementation;
    }
    // Tested after the virtual lookup, so an abstract method can be invoked through an object
    // whose class implements it; only one that still has no invoker is refused.
    if (!method->invoker)
        RaiseAbstract(method);
    return method;
}

// Plan bits: 31 says the plan is made, bit i that parameter i takes a reference whose class is checked;
// the others take a value's address, which must not be null.
constexpr uint32_t kPlanReady = 1u << 31;
// Bits 0 to 30 describe parameters, as bit 31 is the ready mark. CheckArguments works out later
// parameters directly from their types.
constexpr int32_t kPlanParameters = 31;

// Parameters (String, int, ref String) give 0x80000001: the ready bit and bit 0, since the int and
// the ref both take an address. Threads that race here compute and store the same value, so no
// lock is needed.
[[gnu::noinline]] uint32_t MakeArgumentPlan(const MethodInfo* method)
{
    uint32_t plan = kPlanReady;
    for (int32_t i = 0; i < method->parameterCount && i < kPlanParameters; ++i)
    {
        RuntimeType* type = method->GetParameterType(i);
        if (!type->byRef && !type->klass->IsValueType())
            plan |= 1u << i;
    }
    method->argumentPlan.store(plan, std::memory_order_release);
    return plan;
}

inline uint32_t ArgumentPlan(const MethodInfo* method)
{
    // The ready bit tells a finished plan with no reference parameters from one not made yet,
    // which would otherwise both read as zero.
    const uint32_t plan = method->argumentPlan.load(std::memory_order_acquire);
    return (plan & kPlanReady) ? plan : MakeArgumentPlan(method);
}

[[noreturn, gnu::cold, gnu::noinline]] void RaiseMissingValue(const MethodInfo* method, int32_t index)
{
    std::string message = std::string("Missing value for argument ") + std::to_string(index) + " of " + method->name +
                          " (type '" + GetClassFullName(method->GetParameterType(index)->klass) + "').";
    RaiseArgumentException(message.c_str());
}

// Checks raw argument pointers. A negative count means the caller does not state one and skips the
// comparison; the array must then still hold an entry for each parameter, or be null. Value
// arguments are tested only for null, because a bare address carries no class, so the caller must
// point at data of the right type.
inline void CheckArguments(const MethodInfo* method, void** arguments, int32_t argumentCount)
{
    const int32_t count = method->parameterCount;
    if (argumentCount >= 0 && argumentCount != count)
        RaiseParameterCount();
    if (count == 0)
        return;
    const uint32_t plan = ArgumentPlan(method);
    for (int32_t i = 0; i < count; ++i)
    {
        // A null array counts as all nulls: reference parameters accept that, value and
        // by-reference ones raise.
        void* argument = arguments ? arguments[i] : nullptr;
        const bool reference = i < kPlanParameters ? (plan >> i) & 1u : !method->GetParameterType(i)->byRef &&
                                                                             !method->GetParameterType(i)->klass->IsValueType();
        if (!reference)
        {
            if (!argument)
                RaiseMissingValue(method, i);
        }
        else if (argument)
        {
            Class* given = static_cast<System::Object*>(argument)->GetClass();
            // A relaxed load is enough, because GetParameterType has already run for this
            // parameter: either while making the plan, whose release store pairs with the acquire
            // load, or just above for index 31 and up.
            Class* wanted = method->parameters[i].type.load(std::memory_order_relaxed)->klass;
            if (given != wanted && !IsAssignableFrom(wanted, given))
                RaiseArgumentMismatch(method, i, given, wanted);
        }
    }
}

inline System::Object* Call(const MethodInfo* method, System::Object* target, void** arguments)
{
    // The record is declared before the frame that uses it, so it is destroyed after it. Both last
    // until the invoker returns or throws.
    FrameRecord record;
    InvocationFrame frame(record, method);
    return method->invoker(method, target, arguments);
}
}

System::Object* Invoke(const MethodInfo* method, System::Object* target, void** arguments, int32_t argumentCount,
                       System::Exception** exception)
{
    // Cleared first, so a slot left over from an earlier call cannot look like a failure of this
    // one.
    if (exception)
        *exception = nullptr;
    try
    {
        // Kept inside the try, so a bad target or argument is reported the same way as an
        // exception from the method itself.
        const MethodInfo* implementation = ResolveTarget(method, target);
        CheckArguments(implementation, arguments, argumentCount);
        return Call(implementation, target, arguments);
    }
    catch (...)
    {
        // Has to run inside the handler, where the caught exception is still the current one. Null
        // is returned as well, and a method may return null by itself, so callers tell a failure
        // by the exception slot.
        System::Exception* thrown = CurrentExceptionAsScriptException();
        if (exception)
            *exception = thrown;
        return nullptr;
    }
}

// Has no handler of its own: failed checks and exceptions from the method unwind into the caller.
System::Object* InvokeOrThrow(const MethodInfo* method, System::Object* target, void** arguments, int32_t argumentCount)
{
    const MethodInfo* implementation = ResolveTarget(method, target);
    CheckArguments(implementation, arguments, argumentCount);
    return Call(implementation, target, arguments);
}

// Turns each object into the pointer form the invoker takes, checking classes as it goes, so
// CheckArguments is not needed. The count must match exactly here; a negative one is refused.
System::Object* InvokeBoxed(const MethodInfo* method, System::Object* target, System::Object** arguments,
                            int32_t argumentCount, System::Exception** exception)
{
    if (exception)
        *exception = nullptr;
    try
    {
        const MethodInfo* implementation = ResolveTarget(method, target);
        if (argumentCount != implementation->parameterCount)
            Throw(New<System::Reflection::TargetParameterCountException>());
        void* pointers[16];
        // Must come before the loop, which writes one entry of the fixed array for each argument.
        if (argumentCount > 16)
            RaiseNotSupportedException("Methods with more than 16 parameters cannot be invoked by reflection.");
        for (int32_t i = 0; i < argumentCount; ++i)
        {
            RuntimeType* type = implementation->GetParameterType(i);
            System::Object* argument = arguments[i];
            if (type->klass->IsValueType())
            {
                // The pointer leads into the box itself, not to a copy, so what the method writes
                // through a by-reference value parameter shows up in the caller's boxed object. A
                // null from here covers both a missing argument and a box of another class.
                void* value = UnboxAddress(argument, type->klass);
                if (!value)
                    RaiseArgumentMismatch(implementation, i, argument ? argument->GetClass() : nullptr, type->klass);
                pointers[i] = value;
            }
            else if (type->byRef)
                pointers[i] = &arguments[i]; // the caller's slot receives the out value
            else
            {
                // Null is a valid value for a reference parameter, so only real objects have their
                // class checked.
                if (argument && !IsAssignableFrom(type->klass, argument->GetClass()))
                    RaiseArgumentMismatch(implementation, i, argument->GetClass(), type->klass);
                pointers[i] = argument;
            }
        }
        return Call(implementation, target, pointers);
    }
    catch (...)
    {
        System::Exception* thrown = CurrentExceptionAsScriptException();
        if (exception)
            *exception = thrown;
        return nullptr;
    }
}

// Finds the method that the object's class supplies for an interface method. The result has a
// non-null methodPointer, so the caller can call through it without testing again.
const MethodInfo* GetInterfaceImplementationOrThrow(System::Object* self, const MethodInfo* interfaceMethod)
{
    if (!self)
        RaiseNullReferenceException();
    const MethodInfo* implementation = GetVirtualMethod(self->GetClass(), const_cast<MethodInfo*>(interfaceMethod));
    if (!implementation || !implementation->methodPointer)
    {
        std::string message = std::string("The class '") + GetClassFullName(self->GetClass()) +
                              "' does not implement '" + GetClassFullName(interfaceMethod->declaringClass) + "." +
                              interfaceMethod->name + "'.";
        RaiseInvalidCastException(message.c_str());
    }
    return implementation;
}

// Matches by name and parameter count alone, so overloads that differ only in parameter types are
// not told apart.
const MethodInfo* GetInterfaceMethod(Class* interfaceClass, const char* name, int32_t parameterCount)
{
    return FindMethod(interfaceClass, name, parameterCount, kFindDeclaredOnly);
}

}
