#pragma once

#include "Game/MetaGame/GrumAdverts.h"
#include "Game/Screens/UIScreen.h"

namespace OrrinEngine
{
class Transform;
}
namespace UiToolkit
{
class UIButton;
class UIGrid;
class UIProgressBar;
}

// The continue offer on the panel "SaveMe" after a crash: gems (2 for a run's first continue, doubling after
// each) or, once a run, a rewarded video, while a countdown runs; when it runs out the results follow.

namespace Game
{

class SaveMeScreen : public UIScreen
{
    SCRIPT_CLASS(SaveMeScreen)
public:
    SaveMeScreen() {}

    static void OpenMenu();
    // A new run: the price back to 2 and the video offered again.
    static void Reset();
    void UIResetGame() { m_WatchedSaveMeVideo = false; }
    void UIResetValues();
    void OnEnable();
    void Update();
    // Starts the countdown from the full duration.
    void ResetTime();
    void SaveMeSkip() { m_saveMeTimer -= 1.0f; }
    void SaveMe1Callback();
    void SaveMe2Callback();
    void WatchVideoSaveMeCallback(AdDisplayResult result);
    void ResumeGame();

    static constexpr int32_t kFirstPrice = 2;

    float m_SaveMeDuration = 4.0f;
    UiToolkit::UIProgressBar* m_SaveMeSlider = nullptr;
    UiToolkit::UIButton* m_WatchVideoButton = nullptr;
    UiToolkit::UIGrid* m_grid = nullptr;
    float m_saveMeTimer = 4.0f;
    bool m_saveMeActive = false;
    bool m_WatchedSaveMeVideo = false;
    int32_t SaveMeCount = kFirstPrice;
    OrrinEngine::Transform* m_WatchVideoButtonParent = nullptr;

private:
    void HideOffer();
};

}
