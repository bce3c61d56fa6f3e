#include "Game/CameraEffects/BentWorld_GlobalController.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_CLASS(Game::BentWorld_GlobalController, OrrinEngine::ScriptBehaviour, "", "BentWorld_GlobalController",
                    Game::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(enableFog);
    SCRIPT_FIELD(_BW_Fog_Color_GLOBAL);
    SCRIPT_FIELD(_BW_Fog_Density_GLOBAL);
    SCRIPT_FIELD(_BW_Fog_Start_GLOBAL);
    SCRIPT_FIELD(_BW_Fog_End_GLOBAL);
}
