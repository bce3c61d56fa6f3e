#pragma once

#include <tuple>

#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "ScriptApi/Core/SerializationCallbackReceiver.h"
#include "ScriptApi/Events/InvokableCall.h"
#include "ScriptApi/Events/PersistentCall.h"

// OrrinEngine.Events.OrrinEventBase and the serialized events: a script object's field that callers raise with
// Invoke. The persistent calls stored in scene data run first, in their stored order, then the listeners code
// added, in the order they came.

namespace OrrinEngine::Events
{
class InvokableCallList;

class OrrinEventBase : public System::Object, public ISerializationCallbackReceiver
{
    SCRIPT_CLASS(OrrinEventBase)
public:
    OrrinEventBase();

    void OnBeforeSerialize() {}
    void OnAfterDeserialize();
    // Abstract in script: call through ScriptRuntime::CallVirtual.
    System::Reflection::MethodInfo* FindMethod_Impl(System::String* name, System::Object* targetObj);
    BaseInvokableCall* GetDelegate(System::Object* target, System::Reflection::MethodInfo* theFunction);

    System::Reflection::MethodInfo* FindMethod(PersistentCall* call);
    System::Reflection::MethodInfo* FindMethod(System::String* name, System::Object* listener,
                                               PersistentListenerMode mode, System::Type* argumentType);
    // The instance method of that name and parameters on the object's class or the nearest base that has one,
    // whose parameters are primitive exactly where the asked types are.
    static System::Reflection::MethodInfo* GetValidMethodInfo(System::Object* obj, System::String* functionName,
                                                              ScriptRuntime::ArrayOf<System::Type*>* argumentTypes);
    System::String* EventToString();

    InvokableCallList* m_Calls = nullptr;
    PersistentCallGroup* m_PersistentCalls = nullptr;
    System::String* m_TypeName = nullptr;
    bool m_CallsDirty = true;

protected:
    void AddCall(BaseInvokableCall* call);
    void RemoveListener(System::Object* targetObj, System::Reflection::MethodInfo* method);
    void Invoke(ScriptRuntime::ArrayOf<System::Object*>* parameters);
    // The parameter types of one generic argument list, made once per event class.
    template <class... T>
    static ScriptRuntime::ArrayOf<System::Type*>* TypesOf()
    {
        auto* types = ScriptRuntime::ArrayOf<System::Type*>::New(int32_t(sizeof...(T)));
        int32_t i = 0;
        ((types->Data()[i++] = ScriptRuntime::TypeObjectOf<std::remove_pointer_t<T>>()), ...);
        return types;
    }

private:
    void DirtyPersistentCalls();
    void RebuildPersistentCallsIfNeeded();
};

// Events with parameters; only the one-parameter event has listeners added by code and is raised.
template <class... T>
class OrrinEvent : public OrrinEventBase
{
    static_assert(sizeof...(T) >= 1 && sizeof...(T) <= 4, "events take up to four arguments");
    SCRIPT_GENERIC_CLASS_FLAGS(OrrinEvent, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable,
                               "OrrinEngine.Events", "OrrinEvent", OrrinEngine::GetScriptImage, OrrinEventBase)
public:
    using Callback = OrrinAction<T...>;
    using T0 = std::tuple_element_t<0, std::tuple<T...>>;

    OrrinEvent() : m_InvokeArray(ScriptRuntime::ArrayOf<System::Object*>::New(int32_t(sizeof...(T)))) {}

    void AddListener(Callback* call)
        requires(sizeof...(T) == 1)
    {
        AddCall(GetDelegate(call));
    }
    void RemoveListener(Callback* call)
        requires(sizeof...(T) == 1)
    {
        if (!call)
            ScriptRuntime::RaiseNullReferenceException();
        OrrinEventBase::RemoveListener(call->get_Target(), call->get_Method());
    }
    void Invoke(T0 arg0)
        requires(sizeof...(T) == 1)
    {
        if constexpr (std::is_pointer_v<T0>)
            m_InvokeArray->Data()[0] = reinterpret_cast<System::Object*>(arg0);
        else
            m_InvokeArray->Data()[0] = ScriptRuntime::Box(arg0);
        OrrinEventBase::Invoke(m_InvokeArray);
    }
    static BaseInvokableCall* GetDelegate(Callback* action)
        requires(sizeof...(T) == 1)
    {
        return ScriptRuntime::New<InvokableCall<T...>>(action);
    }

    System::Reflection::MethodInfo* FindMethod_Impl(System::String* name, System::Object* targetObj)
    {
        return GetValidMethodInfo(targetObj, name, TypesOf<T...>());
    }
    BaseInvokableCall* GetDelegate(System::Object* target, System::Reflection::MethodInfo* theFunction)
    {
        return ScriptRuntime::New<InvokableCall<T...>>(target, theFunction);
    }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<OrrinEvent>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Field<&OrrinEvent::m_InvokeArray>("m_InvokeArray", kFieldPrivate | kFieldNotSerialized);
        builder.template Override<&OrrinEvent::FindMethod_Impl>("FindMethod_Impl", kMethodFamily);
        builder.template Override<static_cast<BaseInvokableCall* (OrrinEvent::*)(System::Object*,
                                                                                 System::Reflection::MethodInfo*)>(
            &OrrinEvent::GetDelegate)>("GetDelegate", kMethodFamily);
        if constexpr (sizeof...(T) == 1)
        {
            builder.template Method<&OrrinEvent::AddListener>("AddListener");
            builder.template Method<static_cast<void (OrrinEvent::*)(Callback*)>(&OrrinEvent::RemoveListener)>(
                "RemoveListener");
            builder.template Method<&OrrinEvent::Invoke>("Invoke");
            builder.template Method<static_cast<BaseInvokableCall* (*)(Callback*)>(&OrrinEvent::GetDelegate)>(
                "GetDelegate", kMethodPrivate);
        }
    }

    ScriptRuntime::ArrayOf<System::Object*>* m_InvokeArray = nullptr;
};

// The event without parameters.
template <>
class OrrinEvent<> : public OrrinEventBase
{
    SCRIPT_CLASS(OrrinEvent)
public:
    using Callback = OrrinAction<>;

    OrrinEvent();

    void AddListener(Callback* call);
    void Invoke();
    static BaseInvokableCall* GetDelegate(Callback* action);
    System::Reflection::MethodInfo* FindMethod_Impl(System::String* name, System::Object* targetObj);
    BaseInvokableCall* GetDelegate(System::Object* target, System::Reflection::MethodInfo* theFunction);

    ScriptRuntime::ArrayOf<System::Object*>* m_InvokeArray = nullptr;
};
} // namespace OrrinEngine::Events
