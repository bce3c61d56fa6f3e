/*
 * Passes a skybox's material to and from the engine through two internal calls, and registers both
 * accessors for scripts.
 */
#include "ScriptApi/Rendering/Skybox.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Material.h"

namespace OrrinEngine
{

Material* Skybox::get_material()
{
    return SCRIPT_INTERNAL_CALL(Material* (*)(Skybox*), "OrrinEngine.Skybox::get_material()")(this);
}

void Skybox::set_material(Material* value)
{
    // The text signature lists just the material, while the function type also has the Skybox
    // first: an instance member's object is passed but not named.
    SCRIPT_INTERNAL_CALL(void (*)(Skybox*, Material*), "OrrinEngine.Skybox::set_material(OrrinEngine.Material)")(this,
                                                                                                               value);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::Skybox, OrrinEngine::Behaviour, "OrrinEngine", "Skybox", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Skybox;
    builder.Constructor<>();
    builder.Method<&Skybox::get_material>("get_material");
    builder.Method<&Skybox::set_material>("set_material");
}
