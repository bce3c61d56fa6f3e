#include "ScriptApi/Events/PersistentCall.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Events/InvokableCallList.h"
#include "ScriptApi/Events/OrrinEvent.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"

namespace OrrinEngine::Events
{
System::Type* ArgumentCache::ObjectArgumentType()
{
    if (!System::String::IsNullOrEmpty(m_ObjectArgumentAssemblyTypeName))
        if (System::Type* named = System::Type::GetType(m_ObjectArgumentAssemblyTypeName))
            return named;
    return ScriptRuntime::TypeObjectOf<OrrinEngine::Object>();
}

PersistentCall::PersistentCall() : m_Arguments(ScriptRuntime::New<ArgumentCache>()) {}

bool PersistentCall::IsValid()
{
    return OrrinEngine::Object::op_Implicit(m_Target) && !System::String::IsNullOrEmpty(m_MethodName);
}

BaseInvokableCall* PersistentCall::GetRuntimeCall(OrrinEventBase* theEvent)
{
    if (m_CallState == OrrinEventCallState::Off || !theEvent)
        return nullptr;
    System::Reflection::MethodInfo* method = theEvent->FindMethod(this);
    if (!method)
        return nullptr;
    auto* target = reinterpret_cast<System::Object*>(m_Target);
    if (!m_Arguments)
        ScriptRuntime::RaiseNullReferenceException();
    switch (m_Mode)
    {
    case PersistentListenerMode::EventDefined:
        return ScriptRuntime::CallVirtual<&OrrinEventBase::GetDelegate>(theEvent, target, method);
    case PersistentListenerMode::Void:
        return ScriptRuntime::New<InvokableCall<>>(target, method);
    case PersistentListenerMode::Object:
        return GetObjectCall(m_Target, method, m_Arguments);
    case PersistentListenerMode::Int:
        return ScriptRuntime::New<CachedInvokableCall<int32_t>>(target, method, m_Arguments->m_IntArgument);
    case PersistentListenerMode::Float:
        return ScriptRuntime::New<CachedInvokableCall<float>>(target, method, m_Arguments->m_FloatArgument);
    case PersistentListenerMode::String:
        return ScriptRuntime::New<CachedInvokableCall<System::String*>>(target, method, m_Arguments->m_StringArgument);
    case PersistentListenerMode::Bool:
        return ScriptRuntime::New<CachedInvokableCall<bool>>(target, method, m_Arguments->m_BoolArgument);
    }
    return nullptr;
}

// Every reference type shares one call: the stored object is passed when it fits the parameter, null otherwise.
BaseInvokableCall* PersistentCall::GetObjectCall(OrrinEngine::Object* target, System::Reflection::MethodInfo* method,
                                                 ArgumentCache* arguments)
{
    System::Type* parameterType = arguments->ObjectArgumentType();
    OrrinEngine::Object* argument = arguments->m_ObjectArgument;
    auto* asObject = reinterpret_cast<System::Object*>(argument);
    if (OrrinEngine::Object::op_Implicit(argument) && !parameterType->IsInstanceOfType(asObject))
        argument = nullptr;
    return ScriptRuntime::New<CachedInvokableCall<OrrinEngine::Object*>>(reinterpret_cast<System::Object*>(target),
                                                                          method, argument);
}

PersistentCallGroup::PersistentCallGroup()
    : m_Calls(ScriptRuntime::New<System::Collections::Generic::List<PersistentCall*>>())
{
}

void PersistentCallGroup::Initialize(InvokableCallList* invokableList, OrrinEventBase* orrinEventBase)
{
    if (!m_Calls)
        return;
    for (int32_t i = 0; i < m_Calls->get_Count(); ++i)
    {
        PersistentCall* call = m_Calls->get_Item(i);
        if (!call || !call->IsValid())
            continue;
        if (BaseInvokableCall* built = call->GetRuntimeCall(orrinEventBase))
            invokableList->AddPersistentInvokableCall(built);
    }
}
} // namespace OrrinEngine::Events

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::Events, PersistentListenerMode, "OrrinEngine.Events", "PersistentListenerMode",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_PersistentListenerMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::Events, OrrinEventCallState, "OrrinEngine.Events", "OrrinEventCallState",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_OrrinEventCallState)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::Events::ArgumentCache, System::Object, "OrrinEngine.Events", "ArgumentCache",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    using OrrinEngine::Events::ArgumentCache;
    builder.Field<&ArgumentCache::m_ObjectArgument>("m_ObjectArgument", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&ArgumentCache::m_ObjectArgumentAssemblyTypeName>("m_ObjectArgumentAssemblyTypeName", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&ArgumentCache::m_IntArgument>("m_IntArgument", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&ArgumentCache::m_FloatArgument>("m_FloatArgument", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&ArgumentCache::m_StringArgument>("m_StringArgument", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&ArgumentCache::m_BoolArgument>("m_BoolArgument", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    SCRIPT_METHOD(get_orrinObjectArgument);
    SCRIPT_METHOD(get_orrinObjectArgumentAssemblyTypeName);
    SCRIPT_METHOD(get_intArgument);
    SCRIPT_METHOD(get_floatArgument);
    SCRIPT_METHOD(get_stringArgument);
    SCRIPT_METHOD(get_boolArgument);
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::Events::PersistentCall, System::Object, "OrrinEngine.Events", "PersistentCall",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    using OrrinEngine::Events::PersistentCall;
    builder.Field<&PersistentCall::m_Target>("m_Target", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&PersistentCall::m_MethodName>("m_MethodName", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&PersistentCall::m_Mode>("m_Mode", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&PersistentCall::m_Arguments>("m_Arguments", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&PersistentCall::m_CallState>("m_CallState", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_METHOD(get_target);
    SCRIPT_METHOD(get_methodName);
    SCRIPT_METHOD(get_mode);
    SCRIPT_METHOD(get_arguments);
    SCRIPT_METHOD(IsValid);
    SCRIPT_METHOD(GetRuntimeCall);
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::Events::PersistentCallGroup, System::Object, "OrrinEngine.Events",
                          "PersistentCallGroup", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    using OrrinEngine::Events::PersistentCallGroup;
    builder.Field<&PersistentCallGroup::m_Calls>("m_Calls", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_METHOD(Initialize);
}
