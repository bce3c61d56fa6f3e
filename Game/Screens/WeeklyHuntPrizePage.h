#pragma once

#include "Game/Screens/UIScreen.h"

namespace OrrinEngine
{
class Transform;
}

// The panel "WeeklyHuntReward", after a run that earned a week's prize: the hunt token stands in the mystery
// box's little scene, a tap collects the prize (credited at once), its model grows into view while the amount
// counts up over two seconds, and a last tap fades through black to the results page.

namespace Game
{

class WeeklyHuntData;

class WeeklyHuntPrizePage : public UIScreen
{
    SCRIPT_CLASS(WeeklyHuntPrizePage)
public:
    WeeklyHuntPrizePage() {}

    static constexpr float kWeeklyHuntAnimDuration = 2.0f;

    static void OpenMenu();
    static void HideMenu();
    void OnEnable();
    void WeeklyHuntCallback();
    void WeeklyHuntCollect();
    void Update() { WeeklyHuntUpdate(); }
    void WeeklyHuntUpdate();
    void WeeklyHuntTapToContinue();
    void WeeklyHuntFadeToBlackComplete();
    void WeeklyHuntExitCallback();

    int32_t weeklyHuntTarget = 0;
    System::String* weeklyHuntType = nullptr;
    float weeklyHuntAnimRemain = 0.0f;
    OrrinEngine::Transform* weeklyHuntPrize = nullptr;
    WeeklyHuntData* weeklyHuntReward = nullptr;

private:
    void ShowPrizeLine(int32_t amount);
};

}
