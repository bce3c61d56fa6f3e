/*
 * Ties a native gradient to the life of a script object: the constructor calls Init and the
 * finaliser calls Cleanup, each handing the object itself to the engine. The definitions at the
 * end register the key structs and the class.
 */
#include "ScriptApi/Maths/Gradient.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

Gradient::Gradient()
{
    Init();
}

void Gradient::Init()
{
    SCRIPT_INTERNAL_CALL(void (*)(Gradient*), "OrrinEngine.Gradient::Init()")(this);
}

void Gradient::Cleanup()
{
    SCRIPT_INTERNAL_CALL(void (*)(Gradient*), "OrrinEngine.Gradient::Cleanup()")(this);
}

void Gradient::FinalizeOverride()
{
    // The base finaliser does nothing, so there is nothing to run after the clean-up whatever it did.
    Cleanup();
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, GradientColorKey, "OrrinEngine", "GradientColorKey", OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::GradientColorKey::color>("color");
    builder.Field<&OrrinEngine::GradientColorKey::time>("time");
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, GradientAlphaKey, "OrrinEngine", "GradientAlphaKey", OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::GradientAlphaKey::alpha>("alpha");
    builder.Field<&OrrinEngine::GradientAlphaKey::time>("time");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Gradient, System::Object, "OrrinEngine", "Gradient", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Gradient;
    // Public in C++ but private to scripts.
    builder.Field<&Gradient::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    // The collector finds the finaliser under the name Finalize; without this entry, collecting a
    // gradient would not reach Cleanup.
    builder.Override<&Gradient::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}
