#pragma once

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Behaviour.h"

// A behaviour that starts only once it has been handed a context that says it is set up, then runs its Ready
// step: the context goes in between the component's creation and its start.

namespace RevuRizad::Initialization
{

struct IInitializationContext
{
    SCRIPT_INTERFACE(IInitializationContext)
    bool IsContextSetupComplete();
};

// The errors of a context handed over wrongly or not at all.
[[noreturn]] void RaiseContextError(const char* message);
[[noreturn]] void RaiseReadyMissing();

template <class T>
class ContextInitializer : public OrrinEngine::ScriptBehaviour
{
    static_assert(std::is_base_of_v<IInitializationContext, T>, "the context implements IInitializationContext");
    SCRIPT_GENERIC_ABSTRACT_CLASS(ContextInitializer, "RevuRizad.Initialization", "ContextInitializer",
                                  Game::GetScriptImage, OrrinEngine::ScriptBehaviour)
public:
    ContextInitializer() {}

    void SetContext(T* context)
    {
        if (m_Context)
            RaiseContextError("Setting a context on the level initializer when we already have one.");
        if (!context)
            RaiseContextError("Cannot pass a null context to the LevelInitialiser");
        if (!reinterpret_cast<IInitializationContext*>(context)->IsContextSetupComplete())
            RaiseContextError("The context passed to this oject has not been setup correctly.");
        m_Context = context;
    }

    // Subclasses override it (builder.Override<&Sub::Ready>("Ready")).
    void Ready() { RaiseReadyMissing(); }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<ContextInitializer>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Field<&ContextInitializer::m_Context>("<Context>k__BackingField",
                                                               kFieldPrivate | kFieldNotSerialized);
        builder.template Method<&ContextInitializer::get_Context>("get_Context", kMethodFamily);
        builder.template Method<&ContextInitializer::set_Context>("set_Context", kMethodFamily);
        builder.template Method<&ContextInitializer::SetContext>("SetContext");
        builder.template Method<&ContextInitializer::Start>("Start", kMethodPrivate);
        builder.template Virtual<&ContextInitializer::Ready>("Ready", kMethodFamily);
    }

    T* get_Context() { return m_Context; }
    void set_Context(T* value) { m_Context = value; }
    void Start()
    {
        if (!m_Context)
            RaiseContextError("Created an ContextInitializer without passing a Context before Start.");
        ScriptRuntime::CallVirtual<&ContextInitializer::Ready>(this);
    }

    T* m_Context = nullptr;
};

} // namespace RevuRizad::Initialization
