#pragma once

#include "ScriptApi/Core/Behaviour.h"

// The endless track's developer tools for developer builds: the overlay's "Endless Overview" entry toggles the
// track's developer window, drawn at its place while it is shown, over the live controller the game made; and its
// "Alt Theme Runs" toggle turns on alternative-theme runs for one of the level's theme styles, with the alternative
// context, interval and run length authored here.

namespace Game
{

class Context;
class EndlessTrackController;
class ThemeStyle;

class EndlessTrackDebugHost : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(EndlessTrackDebugHost)
public:
    static constexpr int32_t kWindowID = 2;

    EndlessTrackDebugHost() {}

    void Awake();
    void Start();
    void OnDestroy();
    void OnGUI();
    void ToggleWindow();
    void DrawWindow(int32_t windowID);
    // The authored style of the level's controller and of its live copy runs its alternative theme, or stops.
    void SetAltThemeRuns(bool on);

    // The level's controller, whose live copy the game makes while it loads.
    EndlessTrackController* endlessTrack = nullptr;
    // The style that is given the alternative theme, found by its context.
    Context* altThemeStyle = nullptr;
    Context* altThemeContext = nullptr;
    float altThemeContextIntervalDistance = 0.0f;
    float altThemeContextLength = 0.0f;
    bool altThemeRuns = false;

private:
    ThemeStyle* FindAltThemeStyle(EndlessTrackController* controller);
};

}
