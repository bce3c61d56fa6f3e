#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"

// The one scene component that owns the bent-world shader globals. So far it holds the fog settings that the
// camera rig blends; pushing them to the shaders, the bend and the lighting set come with the rest of the camera
// effects.

namespace Game
{

class BentWorld_GlobalController : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(BentWorld_GlobalController)
public:
    BentWorld_GlobalController() {}

    bool enableFog = false;
    OrrinEngine::Color _BW_Fog_Color_GLOBAL = OrrinEngine::Color(1, 1, 1, 1);
    float _BW_Fog_Density_GLOBAL = 1.0f;
    float _BW_Fog_Start_GLOBAL = 0.0f;
    float _BW_Fog_End_GLOBAL = 100.0f;
};

}
