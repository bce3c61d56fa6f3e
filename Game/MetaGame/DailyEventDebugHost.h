#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Shows the daily-event manager's developer window for developer builds: the overlay's "Daily Events" entry
// toggles it, and it is drawn at its place while it is shown and the manager is in the scene.

namespace Game
{

class DailyEventDebugHost : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DailyEventDebugHost)
public:
    DailyEventDebugHost() {}

    void Start();
    void OnDestroy();
    void OnGUI();
    void ToggleWindow();
    void DrawWindow(int32_t windowID);
};

}
