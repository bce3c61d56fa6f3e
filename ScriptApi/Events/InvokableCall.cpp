#include "ScriptApi/Events/InvokableCall.h"

#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace OrrinEngine::Events
{
namespace InvokableCallChecks
{
void RaiseWrongSize(int32_t expected)
{
    const std::string message = "Passed argument 'args' is invalid size. Expected size is " + std::to_string(expected);
    ScriptRuntime::RaiseArgumentException(message.c_str());
}

void RaiseWrongType(System::Object* argument, ScriptRuntime::Class* expected)
{
    System::String* message = System::String::Format(
        ScriptRuntime::Str("Passed argument 'args[0]' is of the wrong type. Type:{0} Expected:{1}"),
        argument->GetType()->get_FullName(), System::Type::GetTypeFromClass(expected)->get_FullName());
    ScriptRuntime::Throw(ScriptRuntime::New<System::ArgumentException>(message));
}

void CheckTargetAndFunction(System::Object* target, System::Reflection::MethodInfo* function)
{
    if (!target)
        ScriptRuntime::RaiseArgumentNullException("target");
    if (!function)
        ScriptRuntime::RaiseArgumentNullException("function");
}
} // namespace InvokableCallChecks

void BaseInvokableCall::Invoke(ScriptRuntime::ArrayOf<System::Object*>*)
{
    ScriptRuntime::RaiseInvalidOperationException("BaseInvokableCall.Invoke is abstract");
}

bool BaseInvokableCall::Find(System::Object*, System::Reflection::MethodInfo*)
{
    ScriptRuntime::RaiseInvalidOperationException("BaseInvokableCall.Find is abstract");
}

bool BaseInvokableCall::AllowInvoke(System::Delegate* callback)
{
    if (!callback)
        ScriptRuntime::RaiseNullReferenceException();
    return callback->GetMethodRecord()->IsStatic() || callback->get_Target() != nullptr;
}

bool BaseInvokableCall::Matches(System::Delegate* callback, System::Object* targetObj,
                                System::Reflection::MethodInfo* method)
{
    // A call made from a null callback matches nothing, so removing listeners never trips over it.
    return callback && method && callback->get_Target() == targetObj &&
           callback->GetMethodRecord() == method->GetRecord();
}

InvokableCall<>::InvokableCall(System::Object* target, System::Reflection::MethodInfo* theFunction)
    : BaseInvokableCall(target, theFunction), Delegate(Callback::Create(target, theFunction->GetRecord()))
{
}

InvokableCall<>::InvokableCall(Callback* action)
{
    Delegate = reinterpret_cast<Callback*>(System::Delegate::Combine(Delegate, action));
}

void InvokableCall<>::Invoke(ScriptRuntime::ArrayOf<System::Object*>*)
{
    if (AllowInvoke(Delegate))
        Delegate->Invoke();
}

bool InvokableCall<>::Find(System::Object* targetObj, System::Reflection::MethodInfo* method)
{
    return Matches(Delegate, targetObj, method);
}
} // namespace OrrinEngine::Events

SCRIPT_DEFINE_ABSTRACT_CLASS(OrrinEngine::Events::BaseInvokableCall, System::Object, "OrrinEngine.Events",
                             "BaseInvokableCall", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Events::BaseInvokableCall;
    builder.Constructor<>(ScriptRuntime::kMethodFamily);
    builder.Constructor<System::Object*, System::Reflection::MethodInfo*>(ScriptRuntime::kMethodFamily);
    builder.Virtual<&BaseInvokableCall::Invoke>("Invoke");
    builder.Virtual<&BaseInvokableCall::Find>("Find");
    builder.Method<&BaseInvokableCall::AllowInvoke>("AllowInvoke", ScriptRuntime::kMethodFamily);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Events::InvokableCall<>, OrrinEngine::Events::BaseInvokableCall,
                    "OrrinEngine.Events", "InvokableCall", OrrinEngine::GetScriptImage)
{
    using Call = OrrinEngine::Events::InvokableCall<>;
    builder.Field<&Call::Delegate>("Delegate", ScriptRuntime::kFieldPrivate);
    builder.Constructor<System::Object*, System::Reflection::MethodInfo*>();
    builder.Constructor<Call::Callback*>();
    builder.Override<&Call::Invoke>("Invoke");
    builder.Override<&Call::Find>("Find");
}
