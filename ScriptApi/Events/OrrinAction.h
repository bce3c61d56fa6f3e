#pragma once

#include <vector>

#include "Platform/ScriptRuntime/Corlib/Delegate.h"

// OrrinEngine.Events.OrrinAction and OrrinAction`1..`4: the multicast callback types of the serialized events.

namespace OrrinEngine::Events
{
// A delegate class of the engine's image over these argument classes: a plain class without arguments, an
// instance of the generic definition of that name otherwise.
ScriptRuntime::Class* DeclareEngineDelegateClass(const char* nameSpace, const char* name,
                                                 std::vector<ScriptRuntime::Class*> arguments,
                                                 void (*define)(ScriptRuntime::Class*));

template <class... A>
class OrrinAction : public ScriptRuntime::DelegateOf<void(A...)>
{
    using Base = ScriptRuntime::DelegateOf<void(A...)>;
    static_assert(sizeof...(A) <= 4, "an action takes up to four arguments");

public:
    using ScriptSelf = OrrinAction;
    template <class F>
    static OrrinAction* FromLambda(F function)
    {
        return Base::template FromLambda<OrrinAction>(function);
    }
    template <auto Fn>
    static OrrinAction* FromMember(System::Object* target)
    {
        return Base::template FromMember<Fn, OrrinAction>(target);
    }
    template <auto Fn>
    static OrrinAction* FromFunction()
    {
        return Base::template FromFunction<Fn, OrrinAction>();
    }
    static OrrinAction* Create(System::Object* target, const ScriptRuntime::MethodInfo* method)
    {
        return Base::template Create<OrrinAction>(target, method);
    }

    static ScriptRuntime::Class* GetScriptClass()
    {
        static ScriptRuntime::Class* const s_Class =
            DeclareEngineDelegateClass("OrrinEngine.Events", "OrrinAction", {ScriptRuntime::ClassOf<A>()...},
                                       &Base::template DefineInvoke<OrrinAction>);
        return s_Class;
    }
};
} // namespace OrrinEngine::Events
