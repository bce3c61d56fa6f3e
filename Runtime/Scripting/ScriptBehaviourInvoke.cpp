/*
 * Calls script methods for behaviours and runs their delayed calls by name. A caller either has
 * exceptions logged here against the behaviour's instance ID or receives them through an out
 * parameter. A call with an argument first fits that argument to the parameter's type. Delayed
 * calls go to the delayed-call manager under one callback, InvokeCallback, with a private copy of
 * the method name as their data, and cancelling and querying find them again by that callback, the
 * behaviour and the text of the name.
 */
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptBehaviourCalls.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace SR = ScriptRuntime;

namespace
{
constexpr int kInvokeMode = kRunFixedFrameRate | kRunDynamicFrameRate;

void FreeNameCopy(void* name)
{
    std::free(name);
}

// Copies the text with its terminator, so "Fire" takes 5 bytes. The block comes from malloc and
// must be released through FreeNameCopy, which is handed to the manager along with it.
char* CopyName(ScriptingStringPtr name)
{
    std::string text = ScriptingStringToUTF8(name);
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// The first argument is the name stored with a scheduled call, the second the name looked for.
// They are compared as text because each scheduled call has its own copy and the pointers would
// not match.
bool NameEquals(void* userData, void* name)
{
    return std::strcmp(static_cast<const char*>(userData), static_cast<const char*>(name)) == 0;
}

// Relies on the enumerators from Boolean to R8 being contiguous in TypeKind.
bool IsPrimitiveKind(SR::TypeKind kind)
{
    return kind >= SR::TypeKind::Boolean && kind <= SR::TypeKind::R8;
}

// The runtime kind of a class as a parameter or argument sees it (enums count as their integer kind).
SR::TypeKind KindOf(ScriptingClassPtr klass)
{
    if (klass->IsEnum() && klass->elementClass)
        return klass->elementClass->kind;
    return klass->kind;
}

// The argument the table of conversions allows, or null when the pair is not in it.
void* ConvertArgument(ScriptingTypePtr parameter, ScriptingObjectPtr argument, ScriptingObjectPtr& keepAlive)
{
    ScriptingClassPtr p = parameter->klass;
    ScriptingClassPtr a = argument->GetClass();
    const SR::TypeKind k = KindOf(p);
    const SR::TypeKind d = KindOf(a);
    // A value type's argument is the address of the data inside its box. It stays null for a
    // reference type, which rules out the numeric conversions below.
    void* value = a->IsValueType() ? SR::UnboxAddress(argument, a) : nullptr;
    // KindOf has already reduced enums to their integer kind, so an enum and an integer of the
    // same kind pass for each other without conversion.
    if (IsPrimitiveKind(k) && k == d && value)
        return value;
    // The converted number needs storage that outlives this function, so it is boxed and the box
    // is handed back through keepAlive. An int 3 for a double parameter becomes a boxed 3.0, and
    // the address inside that box is returned.
    if (value && k == SR::TypeKind::R8 && (d == SR::TypeKind::R4 || d == SR::TypeKind::I4))
    {
        double v = d == SR::TypeKind::R4 ? double(*static_cast<float*>(value)) : double(*static_cast<int32_t*>(value));
        keepAlive = SR::Box(v);
        return SR::UnboxAddress(keepAlive, keepAlive->GetClass());
    }
    if (value && k == SR::TypeKind::R4 && (d == SR::TypeKind::R8 || d == SR::TypeKind::I4))
    {
        float v = d == SR::TypeKind::R8 ? float(*static_cast<double*>(value)) : float(*static_cast<int32_t*>(value));
        keepAlive = SR::Box(v);
        return SR::UnboxAddress(keepAlive, keepAlive->GetClass());
    }
    // The cast drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    if (value && k == SR::TypeKind::I4 && (d == SR::TypeKind::R8 || d == SR::TypeKind::R4))
    {
        int32_t v =
            d == SR::TypeKind::R8 ? int32_t(*static_cast<double*>(value)) : int32_t(*static_cast<float*>(value));
        keepAlive = SR::Box(v);
        return SR::UnboxAddress(keepAlive, keepAlive->GetClass());
    }
    if (k == SR::TypeKind::String && d == SR::TypeKind::String)
        return argument;
    if (k == SR::TypeKind::Object)
        return argument;
    // Structs are matched by exact class and passed by address.
    if (k == SR::TypeKind::ValueType && p == a)
        return value;
    if (!p->IsValueType() && !IsPrimitiveKind(k) && ScriptingIsSubclassOf(a, p))
        return argument;
    return nullptr;
}
} // namespace

bool InvokeScriptMethodNoArgs(ScriptingMethodPtr method, ScriptingObjectPtr instance, int32_t instanceID)
{
    ScriptingExceptionPtr exception = nullptr;
    ScriptingInvokeMethod(method, instance, nullptr, &exception, 0);
    if (exception == nullptr)
        return true;
    LogScriptException(exception, instanceID, "");
    return false;
}

void LogCurrentScriptException(const Object& object)
{
    LogScriptException(SR::CurrentExceptionAsScriptException(), object.GetInstanceID(), "");
}

ScriptingObjectPtr InvokeScriptMethodCapture(ScriptingMethodPtr method, ScriptingObjectPtr instance,
                                             ScriptingExceptionPtr* exception)
{
    return ScriptingInvokeMethod(method, instance, nullptr, exception, 0);
}

// A method without parameters is called even when an argument was given; the argument is dropped.
// One argument for one parameter is converted first. Any other combination logs an error and
// returns null, including a null argument for a one-parameter method. A null result with no
// exception can therefore mean that no call was made.
ScriptingObjectPtr CallScriptMethodChecked(ScriptBehaviour& behaviour, ScriptingMethodPtr method,
                                           ScriptingObjectPtr argument, ScriptingExceptionPtr* exception)
{
    *exception = nullptr;
    ScriptingObjectPtr instance = behaviour.GetInstance();
    // A static method is invoked without a target.
    ScriptingObjectPtr target = ScriptingMethodIsInstance(method) ? instance : nullptr;
    const int n = ScriptingMethodGetParameterCount(method);
    if (n == 0)
        return ScriptingInvokeMethod(method, target, nullptr, exception, 0);
    const char* name = ScriptingMethodGetName(method);
    if (argument != nullptr && n == 1)
    {
        ScriptingObjectPtr converted = nullptr;
        void* slot = ConvertArgument(ScriptingMethodGetParameterType(method, 0), argument, converted);
        if (slot != nullptr)
        {
            void* arguments[1] = {slot};
            ScriptingObjectPtr result = ScriptingInvokeMethod(method, target, arguments, exception, 1);
            (void)converted;
            return result;
        }
        // The argument did not fit the conversion table, so the call is handed to a static script
        // helper that takes the instance, the method's name and the unconverted argument. Without
        // that helper the result is null and nothing is logged.
        ScriptingMethodPtr invokeMember = GetBehaviourScriptClasses().setupCoroutineInvokeMember;
        if (!invokeMember)
            return nullptr;
        void* arguments[3] = {instance, ScriptingStringNew(name), argument};
        return ScriptingInvokeMethod(invokeMember, nullptr, arguments, exception, 3);
    }
    const std::string head = FormatToString("Failed to call function %s of class %s\n", name,
                                            behaviour.GetScriptClassName().c_str());
    if (argument != nullptr)
        ErrorStringObject(head + FormatToString("Calling function %s with 1 parameter but the function requires %d.",
                                                name, n),
                          behaviour.GetInstanceID());
    else
        ErrorStringObject(head + FormatToString("Calling function %s with no parameters but the function requires %d.",
                                                name, n),
                          behaviour.GetInstanceID());
    return nullptr;
}

// The manager's callback for each delayed call. A behaviour that has no script instance when the
// call comes due is passed over.
void InvokeCallback(Object* object, void* name)
{
    auto* behaviour = static_cast<ScriptBehaviour*>(object);
    if (behaviour->GetInstance() != nullptr)
        behaviour->CallMethodByName(static_cast<const char*>(name));
}

void ScriptBehaviour::InvokeDelayed(ScriptingStringPtr name, float time, float repeatRate)
{
    // Zero is accepted. Any other rate must exceed 0.00001, so 0.000001 raises the exception, as
    // do negative values; writing the test as a negated comparison also catches NaN.
    if (repeatRate != 0.0f && !(repeatRate > 0.00001f))
    {
        RaiseOrrinException("Invoke repeat rate has to be larger than 0.00001F)");
        return;
    }
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
        return;
    // The name is copied only after the early returns, so none of them leaves a copy behind. The
    // manager receives the copy together with the function that frees it.
    manager->ScheduleCall(&InvokeCallback, this, time, CopyName(name), repeatRate, &FreeNameCopy, kInvokeMode);
}

void ScriptBehaviour::CancelInvoke(ScriptingStringPtr name)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
        return;
    std::string text = ScriptingStringToUTF8(name);
    manager->CancelCalls(this, &InvokeCallback, &NameEquals, const_cast<char*>(text.c_str()));
}

void ScriptBehaviour::CancelInvokeAll()
{
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelCalls(this, &InvokeCallback);
}

bool ScriptBehaviour::IsInvoking(const char* name) const
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
        return false;
    // A null name asks whether any delayed call of this behaviour is pending.
    if (name == nullptr)
        return manager->HasCall(const_cast<ScriptBehaviour*>(this), &InvokeCallback);
    // CancelCalls with a predicate that only looks keeps the manager's iteration private.
    struct Probe
    {
        const char* name;
        bool found;
    } probe{name, false};
    manager->CancelCalls(const_cast<ScriptBehaviour*>(this), &InvokeCallback,
                         [](void* userData, void* data) {
                             auto* p = static_cast<Probe*>(data);
                             if (std::strcmp(static_cast<const char*>(userData), p->name) == 0)
                                 p->found = true;
                             // Returning false for each call leaves it scheduled, so the query
                             // removes nothing.
                             return false;
                         },
                         &probe);
    return probe.found;
}
