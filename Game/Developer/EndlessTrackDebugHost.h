#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Shows the endless track's developer window for developer builds: the overlay's "Endless Overview" entry
// toggles it, and it is drawn at its place while it is shown, over the live controller the game made.

namespace Game
{

class EndlessTrackDebugHost : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(EndlessTrackDebugHost)
public:
    static constexpr int32_t kWindowID = 2;

    EndlessTrackDebugHost() {}

    void Start();
    void OnDestroy();
    void OnGUI();
    void ToggleWindow();
    void DrawWindow(int32_t windowID);
};

}
