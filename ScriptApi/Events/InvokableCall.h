#pragma once

#include <type_traits>

#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Events/OrrinAction.h"
#include "ScriptApi/OrrinEngineImage.h"

// OrrinEngine.Events.BaseInvokableCall and its calls: what a serialized event holds for each listener. Every call
// is invoked with one array of boxed arguments, checks it against the parameter types it was made for, and runs
// its callback unless the callback's target is a null reference.

namespace OrrinEngine::Events
{
namespace InvokableCallChecks
{
[[noreturn]] void RaiseWrongSize(int32_t expected);
[[noreturn]] void RaiseWrongType(System::Object* argument, ScriptRuntime::Class* expected);
void CheckTargetAndFunction(System::Object* target, System::Reflection::MethodInfo* function);
} // namespace InvokableCallChecks

class BaseInvokableCall : public System::Object
{
    SCRIPT_CLASS(BaseInvokableCall)
public:
    BaseInvokableCall() {}
    // Refuses a null target, then a null method.
    BaseInvokableCall(System::Object* target, System::Reflection::MethodInfo* function)
    {
        InvokableCallChecks::CheckTargetAndFunction(target, function);
    }

    // Abstract in script: call through ScriptRuntime::CallVirtual.
    void Invoke(ScriptRuntime::ArrayOf<System::Object*>* args);
    bool Find(System::Object* targetObj, System::Reflection::MethodInfo* method);

    // A static method needs no target; an instance method one that is not a null reference (a destroyed engine
    // object still counts as a target).
    static bool AllowInvoke(System::Delegate* callback);
    template <class T>
    static void ThrowOnInvalidArg(System::Object* arg)
    {
        ScriptRuntime::Class* expected = ScriptRuntime::ClassOf<T>();
        if (arg && !ScriptRuntime::IsInstanceOf(arg, expected))
            InvokableCallChecks::RaiseWrongType(arg, expected);
    }
    // The argument as the parameter's C++ type: value types unboxed (null raises), references cast.
    template <class T>
    static T ArgumentAs(System::Object* arg)
    {
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<T>(arg);
        else
            return ScriptRuntime::Unbox<T>(arg);
    }
    // The callback's target and method are these very objects.
    static bool Matches(System::Delegate* callback, System::Object* targetObj, System::Reflection::MethodInfo* method);
};

template <class... T>
class InvokableCall : public BaseInvokableCall
{
    static_assert(sizeof...(T) >= 1 && sizeof...(T) <= 4, "calls take up to four arguments");
    SCRIPT_GENERIC_CLASS(InvokableCall, "OrrinEngine.Events", "InvokableCall", OrrinEngine::GetScriptImage,
                         BaseInvokableCall)
public:
    using Callback = OrrinAction<T...>;

    InvokableCall(System::Object* target, System::Reflection::MethodInfo* theFunction)
        : BaseInvokableCall(target, theFunction),
          Delegate(Callback::Create(target, theFunction->GetRecord()))
    {
    }
    explicit InvokableCall(Callback* action)
    {
        Delegate = reinterpret_cast<Callback*>(System::Delegate::Combine(Delegate, action));
    }

    void Invoke(ScriptRuntime::ArrayOf<System::Object*>* args)
    {
        if (!args)
            ScriptRuntime::RaiseNullReferenceException();
        if (args->get_Length() != int32_t(sizeof...(T)))
            InvokableCallChecks::RaiseWrongSize(int32_t(sizeof...(T)));
        CheckEach(args, std::index_sequence_for<T...>{});
        if (!AllowInvoke(Delegate))
            return;
        InvokeWith(args, std::index_sequence_for<T...>{});
    }
    bool Find(System::Object* targetObj, System::Reflection::MethodInfo* method)
    {
        return Matches(Delegate, targetObj, method);
    }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<InvokableCall>& builder)
    {
        builder.template Field<&InvokableCall::Delegate>("Delegate", ScriptRuntime::kFieldPrivate);
        builder.template Constructor<System::Object*, System::Reflection::MethodInfo*>();
        builder.template Constructor<Callback*>();
        builder.template Override<&InvokableCall::Invoke>("Invoke");
        builder.template Override<&InvokableCall::Find>("Find");
    }

    Callback* Delegate = nullptr;

private:
    template <size_t... I>
    static void CheckEach(ScriptRuntime::ArrayOf<System::Object*>* args, std::index_sequence<I...>)
    {
        (ThrowOnInvalidArg<std::remove_pointer_t<T>>(args->Data()[I]), ...);
    }
    template <size_t... I>
    void InvokeWith(ScriptRuntime::ArrayOf<System::Object*>* args, std::index_sequence<I...>)
    {
        Delegate->Invoke(ArgumentAs<T>(args->Data()[I])...);
    }
};

// The call of a listener without parameters: the arguments are not looked at.
template <>
class InvokableCall<> : public BaseInvokableCall
{
    SCRIPT_CLASS(InvokableCall)
public:
    using Callback = OrrinAction<>;

    InvokableCall(System::Object* target, System::Reflection::MethodInfo* theFunction);
    explicit InvokableCall(Callback* action);

    void Invoke(ScriptRuntime::ArrayOf<System::Object*>* args);
    bool Find(System::Object* targetObj, System::Reflection::MethodInfo* method);

    Callback* Delegate = nullptr;
};

// A one-parameter call that always passes the value it was made with.
template <class T>
class CachedInvokableCall : public InvokableCall<T>
{
    SCRIPT_GENERIC_CLASS(CachedInvokableCall, "OrrinEngine.Events", "CachedInvokableCall", OrrinEngine::GetScriptImage,
                         InvokableCall<T>)
public:
    CachedInvokableCall(System::Object* target, System::Reflection::MethodInfo* theFunction, T argument)
        : InvokableCall<T>(target, theFunction), m_Arg1(ScriptRuntime::ArrayOf<System::Object*>::New(1))
    {
        if constexpr (std::is_pointer_v<T>)
            m_Arg1->Data()[0] = reinterpret_cast<System::Object*>(argument);
        else
            m_Arg1->Data()[0] = ScriptRuntime::Box(argument);
    }

    void Invoke(ScriptRuntime::ArrayOf<System::Object*>*) { InvokableCall<T>::Invoke(m_Arg1); }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<CachedInvokableCall>& builder)
    {
        builder.template Field<&CachedInvokableCall::m_Arg1>("m_Arg1", ScriptRuntime::kFieldPrivate);
        builder.template Constructor<System::Object*, System::Reflection::MethodInfo*, T>();
        builder.template Override<&CachedInvokableCall::Invoke>("Invoke");
    }

    ScriptRuntime::ArrayOf<System::Object*>* m_Arg1 = nullptr;
};
} // namespace OrrinEngine::Events
