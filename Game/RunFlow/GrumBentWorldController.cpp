/*
 * Copies the second fog band's four fields into shader globals and registers the class with the
 * script runtime. Start calls UpdateVars once; a field changed later needs another call to reach
 * the shaders.
 */
#include "Game/RunFlow/GrumBentWorldController.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Rendering/Shader.h"

namespace Game
{

void GrumBentWorldController::UpdateVars()
{
    using OrrinEngine::Shader;
    // These names must match the shaders' own letter for letter, since the string is the only link
    // between them.
    Shader::SetGlobalColor(ScriptRuntime::Literal<"QDV_FOG2_COLOR">(), _Fog_2_Color_GLOBAL);
    Shader::SetGlobalFloat(ScriptRuntime::Literal<"QDV_FOG2_DENSITY">(), _Fog_2_Density_GLOBAL);
    Shader::SetGlobalFloat(ScriptRuntime::Literal<"QDV_FOG2_START">(), _Fog_2_Start_GLOBAL);
    Shader::SetGlobalFloat(ScriptRuntime::Literal<"QDV_FOG2_END">(), _Fog_2_End_GLOBAL);
}

}

SCRIPT_DEFINE_CLASS(Game::GrumBentWorldController, Game::BentWorld_GlobalController, "", "GrumBentWorldController",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(_Fog_2_Color_GLOBAL);
    SCRIPT_FIELD(_Fog_2_Density_GLOBAL);
    SCRIPT_FIELD(_Fog_2_Start_GLOBAL);
    SCRIPT_FIELD(_Fog_2_End_GLOBAL);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(UpdateVars);
}
