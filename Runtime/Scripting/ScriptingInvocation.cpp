/*
 * Carries calls from engine code into script methods. The Add functions fill parallel arrays at
 * position count; InvokeWithException then looks for a conversion error, checks the argument kinds
 * and lets Run call the runtime. An error found before the call is treated like an exception
 * thrown by the script: stored, logged if wanted, and returned through the slot with a null
 * result. Invoke and InvokeBool go through the same virtual InvokeWithException.
 */
#include "Runtime/Scripting/ScriptingInvocation.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"

#include <cstring>
#include <string>

namespace SR = ScriptRuntime;

namespace
{
const char* KindName(int32_t kind)
{
    // The names stand in the order of the ScriptingArgumentKind values, so 3 gives "string"; a new
    // kind needs a name here and a higher bound below.
    static const char* const kNames[] = {"bool", "int", "float", "string", "object", "struct", "array"};
    return kind >= 0 && kind <= 6 ? kNames[kind] : "unknown";
}

bool IsIntClass(ScriptingClassPtr klass)
{
    // An enum is judged by its underlying type, so one stored in 32 bits accepts an int argument
    // and one of another width does not.
    if (klass->IsEnum())
        klass = klass->elementClass;
    return klass->kind == SR::TypeKind::I4 || klass->kind == SR::TypeKind::U4;
}

// Checks each argument's kind against its parameter; a boxed object given for a value parameter passes its
// value. Returns the exception for the first mismatch, null when all fit.
ScriptingExceptionPtr CheckKinds(const SR::MethodInfo* method, ScriptingArguments& arguments)
{
    // Only positions present on both sides are compared: with three arguments and two parameters,
    // 0 and 1 are checked. A difference in count is no error here; that is the task of Check.
    const int32_t count = arguments.count < method->parameterCount ? arguments.count : method->parameterCount;
    for (int32_t i = 0; i < count; ++i)
    {
        SR::RuntimeType* type = method->GetParameterType(i);
        ScriptingClassPtr klass = type->klass;
        const int32_t kind = arguments.kinds[i];
        bool fits = false;
        switch (kind)
        {
        case kScriptingArgumentBoolean:
            fits = !type->byRef && klass->kind == SR::TypeKind::Boolean;
            break;
        case kScriptingArgumentInt:
            fits = !type->byRef && IsIntClass(klass);
            break;
        case kScriptingArgumentFloat:
            // A double parameter is refused, because the argument slot holds just the four bytes
            // of a float.
            fits = !type->byRef && klass->kind == SR::TypeKind::R4;
            break;
        case kScriptingArgumentStruct:
            // By-reference parameters are accepted too, as the data is handed over by address
            // either way. A bare pointer does not tell its type, so the caller must pass data laid
            // out as the parameter's struct.
            fits = klass->IsValueType() && arguments.arguments[i] != nullptr;
            break;
        case kScriptingArgumentString:
        case kScriptingArgumentObject:
        case kScriptingArgumentArray:
        {
            auto* object = static_cast<ScriptingObjectPtr>(arguments.arguments[i]);
            // A value parameter needs the address of the value inside the box, which replaces the
            // object pointer. A reference parameter takes null or an object of an assignable
            // class. By-reference parameters accept neither form.
            if (klass->IsValueType())
            {
                void* value = type->byRef ? nullptr : SR::UnboxAddress(object, klass);
                if (value)
                {
                    arguments.arguments[i] = value;
                    fits = true;
                }
            }
            else
                fits = !type->byRef && (!object || SR::IsAssignableFrom(klass, object->GetClass()));
            break;
        }
        default:
            break;
        }
        if (!fits)
        {
            std::string message = std::string("Argument ") + std::to_string(i) + " of " +
                                  SR::GetClassFullName(method->declaringClass) + "." + method->name +
                                  " must be of type '" + SR::GetClassFullName(klass) + (type->byRef ? "&" : "") +
                                  "', not a " + KindName(kind) + " value.";
            return SR::New<System::ArgumentException>(System::String::New(message));
        }
    }
    return nullptr;
}

// Gives the same outcome as a thrown exception does in Run: the error in the slot, if there is
// one, and a null result.
ScriptingObjectPtr Fail(ScriptingExceptionPtr error, ScriptingExceptionPtr* slot)
{
    if (slot)
        *slot = error;
    return nullptr;
}
}

ScriptingArguments::ScriptingArguments()
{
    // Clears count and conversionError along with the arrays; all members are plain data, so zero
    // bytes are a valid empty state.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

void ScriptingArguments::AddBoolean(bool value)
{
    values[count] = value ? 1u : 0u;
    // The stored address points into this same object. Once a bool, int or float has been added, a
    // copy of the object would still refer to the slots of the first one.
    arguments[count] = &values[count];
    kinds[count++] = kScriptingArgumentBoolean;
}

void ScriptingArguments::AddInt(int32_t value)
{
    std::memcpy(&values[count], &value, 4);
    arguments[count] = &values[count];
    kinds[count++] = kScriptingArgumentInt;
}

void ScriptingArguments::AddFloat(float value)
{
    std::memcpy(&values[count], &value, 4);
    arguments[count] = &values[count];
    kinds[count++] = kScriptingArgumentFloat;
}

void ScriptingArguments::AddString(const char* utf8)
{
    // A null text is passed on as a null string, not as an empty one.
    ScriptingStringPtr string = nullptr;
    if (utf8)
    {
        string = System::String::TryNew(utf8, std::strlen(utf8));
        // The error is kept for the invocation to report, and only the first one counts. The
        // failed argument still takes its position, so the ones after it do not shift.
        if (!string && !conversionError)
            conversionError = SR::New<System::ArgumentException>(
                System::String::New("A string argument is not valid UTF-8."));
    }
    arguments[count] = string;
    kinds[count++] = kScriptingArgumentString;
}

void ScriptingArguments::AddObject(ScriptingObjectPtr object)
{
    arguments[count] = object;
    kinds[count++] = kScriptingArgumentObject;
}

void ScriptingArguments::AddStruct(void* data)
{
    arguments[count] = data;
    kinds[count++] = kScriptingArgumentStruct;
}

void ScriptingArguments::AddArray(ScriptingArrayPtr array)
{
    arguments[count] = array;
    kinds[count++] = kScriptingArgumentArray;
}

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs() = default;

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs(ScriptingMethodPtr method) : method(method)
{
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Run(void** arguments, int32_t count, ScriptingExceptionPtr* exceptionSlot)
{
    // A local receives the exception, so a throw is noticed even when the caller passes no slot.
    ScriptingExceptionPtr thrown = nullptr;
    ScriptingObjectPtr result = ScriptingInvokeMethod(method, object, arguments, &thrown, count);
    if (exceptionSlot)
        *exceptionSlot = thrown;
    if (!thrown)
        return result;
    // Success does not reset this member; when an invocation is used again, the slot tells how the
    // latest call ended.
    exception = thrown;
    if (logException)
        LogScriptException(thrown, objectInstanceID, "");
    return nullptr;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::InvokeWithException(ScriptingExceptionPtr* exceptionSlot)
{
    if (exceptionSlot)
        *exceptionSlot = nullptr;
    void* none[ScriptingArguments::kMaxArguments] = {};
    return Run(none, 0, exceptionSlot);
}

bool ScriptingInvocationNoArgs::Check()
{
    return true;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Invoke()
{
    ScriptingExceptionPtr local = nullptr;
    // A virtual call, so a ScriptingInvocation gets its argument checks here as well. The local is
    // dropped, but the error remains in the exception member.
    return InvokeWithException(&local);
}

ScriptingInvocation::ScriptingInvocation() = default;

ScriptingInvocation::ScriptingInvocation(ScriptingMethodPtr method) : ScriptingInvocationNoArgs(method)
{
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass, const char* methodName)
    : ScriptingInvocationNoArgs(ScriptingClassFindMethod(klass, methodName, -1, 0))
{
}

ScriptingInvocation::ScriptingInvocation(const char* assembly, const char* nameSpace, const char* className,
                                         const char* methodName)
    : ScriptingInvocation(FindScriptingClass(assembly, nameSpace, className), methodName)
{
}

ScriptingInvocation ScriptingInvocation::ScriptingInvocationForName(ScriptingClassPtr klass, const char* methodName)
{
    return ScriptingInvocation(klass, methodName);
}

ScriptingInvocation ScriptingInvocation::ScriptingInvocationForClassMethod(const char* assembly, const char* nameSpace,
                                                                           const char* className, const char* methodName)
{
    return ScriptingInvocation(assembly, nameSpace, className, methodName);
}

ScriptingObjectPtr ScriptingInvocation::InvokeWithException(ScriptingExceptionPtr* exceptionSlot)
{
    return InvokeImpl(exceptionSlot);
}

ScriptingObjectPtr ScriptingInvocation::InvokeImpl(ScriptingExceptionPtr* exceptionSlot)
{
    if (exceptionSlot)
        *exceptionSlot = nullptr;
    // The conversion error has to come first: a text that failed to convert is stored as null,
    // which the kind check accepts for a reference parameter.
    ScriptingExceptionPtr error = arguments.conversionError;
    if (!error && method.method)
        error = CheckKinds(method.method, arguments);
    if (error)
    {
        exception = error;
        if (logException)
            LogScriptException(error, objectInstanceID, "");
        return Fail(error, exceptionSlot);
    }
    return Run(arguments.arguments, arguments.count, exceptionSlot);
}

ScriptingObjectPtr ScriptingInvocation::InvokeChecked()
{
    // A failed check gives null without logging or setting the exception member, so the caller
    // cannot tell it from a null result.
    return Check() ? Invoke() : nullptr;
}

bool ScriptingInvocation::InvokeBool()
{
    ScriptingExceptionPtr local = nullptr;
    return InvokeBool(&local);
}

bool ScriptingInvocation::InvokeBool(ScriptingExceptionPtr* exceptionSlot)
{
    ScriptingExceptionPtr local = nullptr;
    ScriptingObjectPtr result = InvokeWithException(&local);
    if (exceptionSlot)
        *exceptionSlot = local;
    // A void method or a null result counts as false, as does a result that yields no bool below.
    if (local || !result)
        return false;
    void* value = SR::UnboxAddress(result, SR::ClassOf<bool>());
    return value && *static_cast<bool*>(value);
}

bool ScriptingInvocation::Check()
{
    // The counts must be equal. Three arguments for a method with two parameters fail here until
    // AdjustArgumentCount has dropped the third.
    return ScriptingInvocationNoArgs::Check() && method.method &&
           ScriptingMethodGetParameterCount(method) == arguments.count;
}

void ScriptingInvocation::AdjustArgumentCount()
{
    const int32_t parameters = ScriptingMethodGetParameterCount(method);
    // Only ever shortens the list, from the end; arguments that are missing are not filled in.
    if (parameters < arguments.count)
        arguments.count = parameters;
}
