#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"

#include <cstdint>

// The player's lifetime distances, kept in the settings of User.

namespace Game
{

class Stats : public System::Object
{
    SCRIPT_CLASS(Stats)
public:
    Stats() {}

    void LoadStats();
    // Saving before a load would wipe the stored values with zeros: it is reported, and still done.
    void SaveStats();

    int32_t loaded = 0;
    float endlessDistanceSinceTutorial = 0.0f;
    float vegasDayDistance = 0.0f;
};

}
