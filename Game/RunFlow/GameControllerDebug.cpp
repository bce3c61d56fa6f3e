/*
 * Steps a debug override through the starting modes and draws a small panel with the sleep timeout
 * and target frame rate. The override is a mode plus an enabled flag, which DebugStartToString
 * turns into a label. The panel's visibility sits in the shared debugProps object, made on the
 * first window toggle, flipped by each toggle and cleared by the Close button.
 */
#include "Game/RunFlow/GameController.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/MetaGame/RewardRecords.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Screen.h"

// The developer's aids of the game controller: the starting-mode override and its small window.

namespace Game
{

using ScriptRuntime::Literal;

namespace
{
// Must match the entries of StartingTracksMode, 0 to 10, and the names in kNames.
constexpr int32_t kStartingModeCount = 11;
// The overlay's "toggle debug start" entry.
constexpr int32_t kToggleDebugStartFunction = 14;
}

void GameController::ToggleDebugStart(bool init)
{
    if (init)
        return;
    if (!debugStartingModeEnabled)
        debugStartingModeEnabled = true;
    else
    {
        // From Tutorial (0), the enabling call leaves the mode at 0, ten more reach TestCriteria
        // (10), and the twelfth makes 11, which resets to 0 and switches off.
        debugStartingMode = StartingTracksMode(int32_t(debugStartingMode) + 1);
        if (int32_t(debugStartingMode) >= kStartingModeCount)
        {
            debugStartingMode = StartingTracksMode::Tutorial;
            debugStartingModeEnabled = false;
        }
    }
    // In the menu the starting track is made again for the new mode.
    if (m_GameState == State::MainMenu)
    {
        // SetState ignores the current state unless forced, so exit and entry run directly, exit
        // first.
        EndState(State::MainMenu, State::MainMenu);
        BeginState(State::MainMenu);
    }
    Vorrel::RemoveFunction(kToggleDebugStartFunction);
}

System::String* GameController::DebugStartToString()
{
    // Indexed by the enum's value, so the order must follow the enum.
    static constexpr const char* kNames[kStartingModeCount] = {
        "Tutorial",         "DefaultTracks",    "TestTracks", "Benchmark",   "TransitionCasino", "VegasNightTheme",
        "BridgeNightToDay", "BridgeDayToNight", "BridgeDay",  "BridgeNight", "TestCriteria"};
    const int32_t mode = int32_t(debugStartingMode);
    if (!debugStartingModeEnabled || mode < 0 || mode >= kStartingModeCount)
        return Literal<"Default">();
    return System::String::New(kNames[mode]);
}

void GameController::ToggleDebugWindow()
{
    if (!debugProps)
        debugProps = ScriptRuntime::New<DebugWin>();
    debugProps->show = !debugProps->show;
}

void GameController::DrawWindow(int32_t id)
{
    (void)id;
    const int32_t sleep = OrrinEngine::Screen::get_sleepTimeout();
    // Format takes objects, so the number is boxed; -2 prints as a plain number.
    OrrinEngine::GUILayout::Label(System::String::Format(
        Literal<"Sleep timer: {0}">(),
        sleep == -1 ? reinterpret_cast<System::Object*>(Literal<"Never">()) : ScriptRuntime::Box(sleep)));
    OrrinEngine::GUILayout::Label(System::String::Format(
        Literal<"Target FPS: {0}">(), ScriptRuntime::Box(OrrinEngine::Application::get_targetFrameRate())));
    OrrinEngine::GUILayout::Space(4.0f);
    if (OrrinEngine::GUILayout::Button(Literal<"Close">()))
        debugProps->show = false;
    OrrinEngine::GUI::DragWindow();
}

}
