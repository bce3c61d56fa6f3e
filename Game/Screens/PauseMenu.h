#pragma once

#include "Game/Screens/UIScreen.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class UILabel;
class UIProgressBar;
}

// The pause page on the panel "Pause": the run stands still (time scale 0) while it shows the missions' progress
// and the time to the next daily reset; resume, restart and quit leave it, and the device back key pauses a run
// and, once paused, asks to quit.

namespace Game
{

class PauseMenu : public UIScreen
{
    SCRIPT_CLASS(PauseMenu)
public:
    // One mission as the page shows it: done = target - remain.
    struct MissionLine
    {
        int32_t target = 0;
        int32_t remain = 0;
        bool grindCombo = false;
        bool complete = false;
        System::String* text = nullptr;
    };

    PauseMenu() {}

    static void OpenMenu();
    static void HideMenu();
    static bool IsShowing();
    void OnEnable();
    void Update();

    void PauseMenuCallback();
    void PauseMenuBackCallback();
    void PauseMenuRestartCallback();
    void PauseMenuExitCallback();
    void PauseMenuSettingsCallback();
    // The bars of the mission manager's active missions, from its mission index and the hero's highest multiplier.
    void SetupPauseMenu();
    // The day's word's labels and groups as the letter pickups hold it.
    void ShowDailyWordState();
    // The bars of the page for these missions, their overall bar and the multiplier label; returns the overall
    // share done (each mission's share summed, over three).
    float FillMissionBars(const MissionLine* missions, int32_t count, int32_t missionIndex, int32_t maxMultiplier);

    // The daily countdown's text, hours to seconds in two digits each; nothing below zero.
    static System::String* CountdownText(System::DateTime target, System::DateTime now);
    // The next midnight after `now`, on the same clock.
    static System::DateTime NextMidnight(System::DateTime now);

    OrrinEngine::GameObject* m_dailyChallengeActive = nullptr;
    OrrinEngine::GameObject* m_dailyChallengeComplete = nullptr;
    OrrinEngine::Color m_missionInProgressColour{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_missionCompleteColour{1.0f, 1.0f, 1.0f, 1.0f};
    ScriptRuntime::ArrayOf<UiToolkit::UIProgressBar*>* m_missionBars = nullptr;
    UiToolkit::UILabel* m_dailyTimer = nullptr;
    System::DateTime _targetTime;
};

}
