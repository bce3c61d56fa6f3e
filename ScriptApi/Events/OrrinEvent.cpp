#include "ScriptApi/Events/OrrinEvent.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Events/InvokableCallList.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"

namespace OrrinEngine::Events
{
namespace
{
System::String* AssemblyQualifiedNameOf(System::Object* object)
{
    System::Type* type = object->GetType();
    return System::String::Concat(type->get_FullName(), ScriptRuntime::Str(", "), type->get_Assembly()->get_FullName());
}
} // namespace

OrrinEventBase::OrrinEventBase()
    : m_Calls(ScriptRuntime::New<InvokableCallList>()), m_PersistentCalls(ScriptRuntime::New<PersistentCallGroup>()),
      m_TypeName(AssemblyQualifiedNameOf(this))
{
}

void OrrinEventBase::OnAfterDeserialize()
{
    DirtyPersistentCalls();
    m_TypeName = AssemblyQualifiedNameOf(this);
}

System::Reflection::MethodInfo* OrrinEventBase::FindMethod_Impl(System::String*, System::Object*)
{
    ScriptRuntime::RaiseInvalidOperationException("OrrinEventBase.FindMethod_Impl is abstract");
}

BaseInvokableCall* OrrinEventBase::GetDelegate(System::Object*, System::Reflection::MethodInfo*)
{
    ScriptRuntime::RaiseInvalidOperationException("OrrinEventBase.GetDelegate is abstract");
}

void OrrinEventBase::DirtyPersistentCalls()
{
    m_Calls->ClearPersistent();
    m_CallsDirty = true;
}

void OrrinEventBase::RebuildPersistentCallsIfNeeded()
{
    if (!m_CallsDirty)
        return;
    // A build that fails leaves no half-built list behind: the next raise starts again from empty.
    m_Calls->ClearPersistent();
    try
    {
        m_PersistentCalls->Initialize(m_Calls, this);
    }
    catch (...)
    {
        m_Calls->ClearPersistent();
        throw;
    }
    m_CallsDirty = false;
}

void OrrinEventBase::AddCall(BaseInvokableCall* call)
{
    m_Calls->AddListener(call);
}

void OrrinEventBase::RemoveListener(System::Object* targetObj, System::Reflection::MethodInfo* method)
{
    m_Calls->RemoveListener(targetObj, method);
}

void OrrinEventBase::Invoke(ScriptRuntime::ArrayOf<System::Object*>* parameters)
{
    RebuildPersistentCallsIfNeeded();
    m_Calls->Invoke(parameters);
}

System::Reflection::MethodInfo* OrrinEventBase::FindMethod(PersistentCall* call)
{
    if (!call->m_Arguments)
        ScriptRuntime::RaiseNullReferenceException();
    return FindMethod(call->m_MethodName, reinterpret_cast<System::Object*>(call->m_Target), call->m_Mode,
                      call->m_Arguments->ObjectArgumentType());
}

System::Reflection::MethodInfo* OrrinEventBase::FindMethod(System::String* name, System::Object* listener,
                                                           PersistentListenerMode mode, System::Type* argumentType)
{
    using ScriptRuntime::TypeObjectOf;
    System::Type* single = nullptr;
    switch (mode)
    {
    case PersistentListenerMode::EventDefined:
        return ScriptRuntime::CallVirtual<&OrrinEventBase::FindMethod_Impl>(this, name, listener);
    case PersistentListenerMode::Void:
        return GetValidMethodInfo(listener, name, ScriptRuntime::ArrayOf<System::Type*>::New(0));
    case PersistentListenerMode::Object:
        single = argumentType ? argumentType : TypeObjectOf<OrrinEngine::Object>();
        break;
    case PersistentListenerMode::Int:
        single = TypeObjectOf<int32_t>();
        break;
    case PersistentListenerMode::Float:
        single = TypeObjectOf<float>();
        break;
    case PersistentListenerMode::String:
        single = TypeObjectOf<System::String>();
        break;
    case PersistentListenerMode::Bool:
        single = TypeObjectOf<bool>();
        break;
    default:
        return nullptr;
    }
    auto* types = ScriptRuntime::ArrayOf<System::Type*>::New(1);
    types->Data()[0] = single;
    return GetValidMethodInfo(listener, name, types);
}

System::Reflection::MethodInfo* OrrinEventBase::GetValidMethodInfo(System::Object* obj, System::String* functionName,
                                                                   ScriptRuntime::ArrayOf<System::Type*>* argumentTypes)
{
    using System::Reflection::BindingFlags;
    const auto flags = BindingFlags(int32_t(BindingFlags::Instance) | int32_t(BindingFlags::Public) |
                                    int32_t(BindingFlags::NonPublic));
    System::Type* root = ScriptRuntime::TypeObjectOf<System::Object>();
    for (System::Type* type = ScriptRuntime::Detail::NullChecked(obj)->GetType(); type && type != root;
         type = type->get_BaseType())
    {
        System::Reflection::MethodInfo* method = type->GetMethod(functionName, flags, nullptr, argumentTypes, nullptr);
        if (!method)
            continue;
        ScriptRuntime::ArrayOf<System::Reflection::ParameterInfo*>* parameters = method->GetParameters();
        bool sameKinds = true;
        for (int32_t i = 0; i < parameters->get_Length() && sameKinds; ++i)
            sameKinds = argumentTypes->Data()[i]->get_IsPrimitive() ==
                        parameters->Data()[i]->get_ParameterType()->get_IsPrimitive();
        if (sameKinds)
            return method;
    }
    return nullptr;
}

System::String* OrrinEventBase::EventToString()
{
    return System::String::Concat(ObjectToString(), ScriptRuntime::Str(" "), GetType()->get_FullName());
}

OrrinEvent<>::OrrinEvent() : m_InvokeArray(ScriptRuntime::ArrayOf<System::Object*>::New(0)) {}

void OrrinEvent<>::AddListener(Callback* call)
{
    AddCall(GetDelegate(call));
}

void OrrinEvent<>::Invoke()
{
    OrrinEventBase::Invoke(m_InvokeArray);
}

BaseInvokableCall* OrrinEvent<>::GetDelegate(Callback* action)
{
    return ScriptRuntime::New<InvokableCall<>>(action);
}

System::Reflection::MethodInfo* OrrinEvent<>::FindMethod_Impl(System::String* name, System::Object* targetObj)
{
    return GetValidMethodInfo(targetObj, name, ScriptRuntime::ArrayOf<System::Type*>::New(0));
}

BaseInvokableCall* OrrinEvent<>::GetDelegate(System::Object* target, System::Reflection::MethodInfo* theFunction)
{
    return ScriptRuntime::New<InvokableCall<>>(target, theFunction);
}
} // namespace OrrinEngine::Events

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::Events::OrrinEventBase, System::Object, "OrrinEngine.Events", "OrrinEventBase",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    using Base = OrrinEngine::Events::OrrinEventBase;
    builder.Implements<OrrinEngine::ISerializationCallbackReceiver>();
    builder.Field<&Base::m_Calls>("m_Calls", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Base::m_PersistentCalls>("m_PersistentCalls", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Base::m_TypeName>("m_TypeName", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Base::m_CallsDirty>("m_CallsDirty", kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Base::EventToString>("ToString");
    builder.Virtual<&Base::OnBeforeSerialize>("OnBeforeSerialize");
    builder.Virtual<&Base::OnAfterDeserialize>("OnAfterDeserialize");
    builder.Virtual<&Base::FindMethod_Impl>("FindMethod_Impl", kMethodFamily);
    builder.Virtual<static_cast<OrrinEngine::Events::BaseInvokableCall* (Base::*)(System::Object*,
                                                                                System::Reflection::MethodInfo*)>(
        &Base::GetDelegate)>("GetDelegate", kMethodFamily);
    builder.Method<static_cast<System::Reflection::MethodInfo* (Base::*)(OrrinEngine::Events::PersistentCall*)>(
        &Base::FindMethod)>("FindMethod", kMethodFamily);
    builder.Method<&Base::GetValidMethodInfo>("GetValidMethodInfo");
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::Events::OrrinEvent<>, OrrinEngine::Events::OrrinEventBase, "OrrinEngine.Events",
                          "OrrinEvent", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    using Event = OrrinEngine::Events::OrrinEvent<>;
    builder.Field<&Event::m_InvokeArray>("m_InvokeArray", kFieldPrivate | kFieldNotSerialized);
    builder.Method<&Event::AddListener>("AddListener");
    builder.Method<&Event::Invoke>("Invoke");
    builder.Method<static_cast<OrrinEngine::Events::BaseInvokableCall* (*)(Event::Callback*)>(&Event::GetDelegate)>(
        "GetDelegate", kMethodPrivate);
    builder.Override<&Event::FindMethod_Impl>("FindMethod_Impl", kMethodFamily);
    builder.Override<static_cast<OrrinEngine::Events::BaseInvokableCall* (Event::*)(System::Object*,
                                                                                  System::Reflection::MethodInfo*)>(
        &Event::GetDelegate)>("GetDelegate", kMethodFamily);
}
