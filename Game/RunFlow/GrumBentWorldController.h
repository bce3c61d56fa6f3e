#pragma once

#include "Game/CameraEffects/BentWorld_GlobalController.h"

// The game's bent-world controller: a second fog band that the world shaders read beside the controller's own.

namespace Game
{

class GrumBentWorldController : public BentWorld_GlobalController
{
    SCRIPT_CLASS(GrumBentWorldController)
public:
    GrumBentWorldController() {}

    // Replaces the base controller's Start.
    void Start() { UpdateVars(); }
    // Pushes the second fog band to its shader globals, changed or not.
    void UpdateVars();

    OrrinEngine::Color _Fog_2_Color_GLOBAL;
    float _Fog_2_Density_GLOBAL = 0;
    float _Fog_2_Start_GLOBAL = 0;
    float _Fog_2_End_GLOBAL = 0;
};

}
