#pragma once

#include "Game/Screens/UIScreen.h"
#include "ScriptApi/Maths/Color.h"

// The front end's panel "WeeklyHunt": the hunt's three weeks side by side with their prizes and progress, the
// time left in the current week on the game's clock, and a mark once the hunt is over.

namespace Game
{

class WeeklyHuntPage : public UIScreen
{
    SCRIPT_CLASS(WeeklyHuntPage)
public:
    WeeklyHuntPage() {}

    static constexpr int32_t kWeeks = 3;

    static void OpenMenu();
    static void HideMenu();
    // The buttons' forms of the two: a button calls a method of its target.
    void PageOpenMenu() { OpenMenu(); }
    void PageHideMenu() { HideMenu(); }
    void OnEnable();
    void OnDisable();
    void SetupMenu();
    void Update();
    // More than a day: "Days" with the whole days plus one; a day or less: hours, minutes and seconds.
    static System::String* FormatTimeLeft(int64_t ticks);

    OrrinEngine::Color currentWeek{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color completedWeek{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color otherWeek{1.0f, 1.0f, 1.0f, 1.0f};
    UiToolkit::UILabel* _timeRemainingLabel = nullptr;
    int32_t _week = 0;
};

}
