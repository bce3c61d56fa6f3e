#pragma once

#include "Game/Screens/UIScreen.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "ScriptApi/Maths/Color.h"

namespace OrrinEngine
{
class GameObject;
}

// The panel "DailyChallenge": the five days of the daily word with their rewards, which are done, today's state,
// and the time left until the server's next midnight.

namespace Game
{

class DailyChallengePage : public UIScreen
{
    SCRIPT_CLASS(DailyChallengePage)
public:
    static constexpr int32_t kDays = 5;

    DailyChallengePage() {}

    static void OpenMenu();
    static void HideMenu();
    void PageOpenMenu() { OpenMenu(); }
    void PageHideMenu() { HideMenu(); }
    void OnEnable();
    void SetupDailyChallengeMenu();
    // Stops at 00:00:00; the page refreshes only when it is enabled again.
    void Update();

    ScriptRuntime::Ref<OrrinEngine::GameObject> m_wordActive;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_wordComplete;
    OrrinEngine::Color m_currentDayColour{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_currentDayTextColour{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_futureDayColour{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_futureDayTextColour{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_completedDayColour{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_completedDayTextColour{1.0f, 1.0f, 1.0f, 1.0f};
    System::DateTime _targetTime;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_menuTimer;
};

}
