#pragma once

#include "Game/Screens/UIScreen.h"
#include "ScriptApi/Maths/Color.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The front end's panel "Missions": the three missions of the active set with their progress, what finishing
// the set earns (the next score multiplier, or a mystery box past the maximum) and a skip for coins, asked first.

namespace Game
{

class MissionsPage : public UIScreen
{
    SCRIPT_CLASS(MissionsPage)
public:
    MissionsPage() {}

    static void OpenMenu();
    static void HideMenu();
    // The buttons' forms of the two: a button calls a method of its target.
    void PageOpenMenu() { OpenMenu(); }
    void PageHideMenu() { HideMenu(); }
    void OnEnable();
    void SetupMenu();
    void SkipMissionOne() { SkipMission(0); }
    void SkipMissionTwo() { SkipMission(1); }
    void SkipMissionThree() { SkipMission(2); }
    // A finished mission is not offered; otherwise the price is asked about first.
    void SkipMission(int32_t index);
    // Also the retry once the need-more popup has sold the missing coins.
    void _confirmSkip();

    ScriptRuntime::ArrayOf<UiToolkit::UISprite*>* m_missionBars = nullptr;
    OrrinEngine::Color m_missionInProgressColour{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_missionCompleteColour{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t _skippingMissionIdx = -1;
};

}
