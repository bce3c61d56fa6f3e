#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}

// A diagnostic behaviour: at Start it adds the level `levelName` to the scene through
// Application.LoadLevelAdditive, and at the next frame's Update logs whether the level's `markerName` object
// has joined the scene, so a headless run shows a script's level load in place by the next frame.

namespace OrrinEngine
{

class LevelLoadLogger : public ScriptBehaviour
{
    SCRIPT_CLASS(LevelLoadLogger)
public:
    void Start();
    void Update();

    // Serialized: the level to add by its name in the build, and a game object of it to look for.
    System::String* levelName = nullptr;
    System::String* markerName = nullptr;

private:
    int32_t m_Updates = 0;
};

}
