#pragma once

#include "Game/Screens/UIScreen.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
class Transform;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}

// The page "MysteryBox" on which won boxes are opened one after another: the prize is drawn and credited as the
// box opens, grows into view while its amount counts up, and the next box (or the page after) follows a tap.

namespace Game
{

class MysteryBoxPrize;
class MysteryBoxPrizePopup;

class MysteryBoxRewardsPage : public UIScreen
{
    SCRIPT_CLASS(MysteryBoxRewardsPage)
public:
    using PanelList = System::Collections::Generic::List<UiToolkit::UIPanel*>;

    MysteryBoxRewardsPage() {}

    // From the results (true) the page leaves for the results; otherwise it hides what shows and brings that back.
    static void OpenMenu(bool keepPanels);
    static void HideMenu();
    void OnEnable();
    void Update();
    void MysteryBoxCallback();
    void MysteryBoxCollect();
    void MysteryBoxUpdate();
    void MysteryBoxTapToContinue();
    void MysteryBoxFadeToBlackComplete();
    void MysteryBoxExitCallback();
    void OpenPrizePanel();
    void OnPrizesPopupClosed(MysteryBoxPrizePopup* popup);
    // The tokens the cheapest unbought token item of the character still needs (0 or less when enough are held).
    static int32_t TokensUntilNextUnlock();
    // The amount shown while a prize of `target` reveals with `remain` of `duration` seconds left.
    static int32_t ShownAmount(int32_t target, float remain, float duration);
    // Over the run's cameras and under the front end's.
    static constexpr float kPrizeCameraDepth = 15.0f;
    // The prize pages' staging (the weekly hunt's too): the main camera off and the cutscene camera, stopped,
    // drawing the prize scene; and back to the main camera with the scene asleep.
    static void StageUnderCutsceneCamera(UI* ui);
    static void LeaveCutsceneCamera(UI* ui);
    // The little scene before the cutscene camera where prizes are handed over, and a child of it by name; null
    // without them.
    static OrrinEngine::GameObject* PrizeScene();
    static OrrinEngine::GameObject* PrizeSceneChild(const char* name);
    // A managed button of the page's flow controller shown or hidden.
    static void ShowButton(UIScreen* page, const char* name, bool show);

    float kMysteryBoxAnimDuration = 1.0f;
    OrrinEngine::AnimationCurve* mysteryBoxScaleAnimation = nullptr;
    PanelList* restorePanels = nullptr;
    int32_t mysteryBoxTarget = 0;
    System::String* mysteryBoxType = nullptr;
    float mysteryBoxAnimRemain = 0.0f;
    OrrinEngine::Transform* mysteryBoxPrize = nullptr;
    MysteryBoxPrize* mysteryBoxReward = nullptr;

private:
    void ShowPrizeLine(int32_t amount);
    void RevealEnded();
};

}
