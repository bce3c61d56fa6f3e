#pragma once

#include <cstdint>

#include "ScriptApi/Maths/Color.h"

namespace System
{
class String;
}
namespace OrrinEngine
{
class ScriptBehaviour;
}
namespace UiToolkit
{
class UISprite;
}
namespace KelnetClient::Store::Core
{
class GetStoreFrontsResponse;
}

// What the run flow tells the screens above it, so the run flow never includes them. The screens install their
// front end as a face (Game/Shared/FaceSlot.h) that answers while their controller holds its slot; without one
// the null front end answers, which does nothing: that is how the run flow's own tests run.

namespace Game
{

class RunFrontEnd
{
public:
    // The installed front end, or the null one.
    static RunFrontEnd& Get();

    virtual void BeginGame() = 0;
    virtual void LoadingProgress(float progress) = 0;
    virtual void LoadingEnd() = 0;
    // Whether the main menu is on the screen.
    virtual bool IsMenuShown() = 0;
    // The in-run HUD page (null without a HUD), and bonus points of a worn power that it flies to the score
    // from the hero's place.
    virtual OrrinEngine::ScriptBehaviour* HUDEndlessPage() = 0;
    virtual void SpawnSubScore(OrrinEngine::ScriptBehaviour* hud, int32_t points) = 0;
    // The hero died: the cover to show (0 score, 1 generic, 2 trample, 3 obstacle) and its title.
    virtual void DisplayMagazine(int32_t state, System::String* title) = 0;
    // Leaving the pause page as its resume button does (nothing when it is not showing), and whether it shows.
    virtual void ResumeRun() = 0;
    virtual bool IsRunPaused() = 0;
    // A timed power-up's bar on the HUD: its "Progress" sprite (fill 1), whose fill the caller drives, or null
    // without a HUD. The caller hands it back once with PickupBarOut, which slides it out and pools it.
    virtual UiToolkit::UISprite* CreatePickupBar(int32_t pickup) = 0;
    virtual void PickupBarOut(UiToolkit::UISprite* progress) = 0;
    // A power-up ended: the HUD lays its remaining bars out again.
    virtual void UpdatePickupBars() = 0;
    // A coin witch was collected, by its object's name.
    virtual void AddCoinWitch(System::String* name) = 0;
    // The boards the player owns, as the front end shows them.
    virtual int32_t OwnedSkateboards() = 0;
    // The boost counts read again from the player's settings, after a prize or a purchase.
    virtual void UpdateValues() = 0;
    // The message popup with a title and a text, and an OK button.
    virtual void ShowMessage(System::String* title, System::String* text) = 0;
    // The mystery-box page over whatever shows, which comes back when the boxes are opened.
    virtual void OpenMysteryBoxes() = 0;
    // A store catalogue for the store screens, kept or fresh.
    virtual void InitStore(KelnetClient::Store::Core::GetStoreFrontsResponse* catalogue) = 0;
    // Shows or hides a panel of the front end by name.
    virtual void DisplayPanel(System::String* name, bool show) = 0;
    // Spends one of the player's boards; false when there is none. Without one the HUD says so.
    virtual bool UseSkateboard() = 0;
    virtual void ShowNoSkateboards() = 0;
    // The HUD's grind combo: its start, a new rail, the multiplier, a reset, its end (true when the run or the
    // board ended it, false when the manual time ran out).
    virtual void GrindComboStart() = 0;
    virtual void GrindNewRail() = 0;
    virtual void GrindComboMultiplier(int32_t combo) = 0;
    virtual void GrindReset() = 0;
    virtual void GrindComboEnd(bool ended) = 0;
    // The share of the manual balance time left, which the HUD's gauge shows, and the gauge shown or hidden.
    virtual void GrindManualProgress(float fraction) = 0;
    virtual void GrindManualEnabled(bool on) = 0;
    // The hero left the rail it ground.
    virtual void GrindEnd() = 0;
    // The distance banner, at the run's every 500 m.
    virtual void ShowDistance(float metres) = 0;
    // The screen fades over to the colour (over true) or back from it.
    virtual void FadeScreen(bool over, OrrinEngine::Color colour) = 0;
    // A managed label's text.
    virtual void SetLabel(System::String* name, System::String* text) = 0;
    // The back key during a run, and a return to the game from the background: the pause page, which pauses the
    // run (music, recording, time scale 0).
    virtual void PauseMenu() = 0;
    // The run's end on the front end: the smash-the-witch event stopped, the HUD's own end of the run, and the
    // gameplay recording stopped with no share offered.
    virtual void StopSmashTheWitch() = 0;
    virtual void HudEndGame() = 0;
    virtual void StopRecording() = 0;
    // The tutorial: a hint shown by its panel name, and its end (the HUD's full groups, the run's counters reset).
    virtual void TutorialDisplay(System::String* name) = 0;
    virtual void TutorialComplete() = 0;
    // The social-login button: hidden once the player is signed in.
    virtual void FacebookState(bool loggedIn) = 0;
    // The screen's place between 4:3 (0) and 16:9 (1) as the front end measured it on waking.
    virtual float AspectDelta() = 0;
    // The hero passed the gate of the named zone (a tunnel's look).
    virtual void ZoneEntered(System::String* zone) = 0;

protected:
    ~RunFrontEnd() = default;
};

// No front end: nothing shows, nothing is owned or paused, and the screen's place is measured from the screen
// itself. Tests derive from it to watch the calls they are about.
class NullRunFrontEnd : public RunFrontEnd
{
public:
    void BeginGame() override {}
    void LoadingProgress(float) override {}
    void LoadingEnd() override {}
    bool IsMenuShown() override { return true; }
    OrrinEngine::ScriptBehaviour* HUDEndlessPage() override { return nullptr; }
    void SpawnSubScore(OrrinEngine::ScriptBehaviour*, int32_t) override {}
    void DisplayMagazine(int32_t, System::String*) override {}
    void ResumeRun() override {}
    bool IsRunPaused() override { return false; }
    UiToolkit::UISprite* CreatePickupBar(int32_t) override { return nullptr; }
    void PickupBarOut(UiToolkit::UISprite*) override {}
    void UpdatePickupBars() override {}
    void AddCoinWitch(System::String*) override {}
    int32_t OwnedSkateboards() override { return 0; }
    void UpdateValues() override {}
    void ShowMessage(System::String*, System::String*) override {}
    void OpenMysteryBoxes() override {}
    void InitStore(KelnetClient::Store::Core::GetStoreFrontsResponse*) override {}
    void DisplayPanel(System::String*, bool) override {}
    bool UseSkateboard() override { return false; }
    void ShowNoSkateboards() override {}
    void GrindComboStart() override {}
    void GrindNewRail() override {}
    void GrindComboMultiplier(int32_t) override {}
    void GrindReset() override {}
    void GrindComboEnd(bool) override {}
    void GrindManualProgress(float) override {}
    void GrindManualEnabled(bool) override {}
    void GrindEnd() override {}
    void ShowDistance(float) override {}
    void FadeScreen(bool, OrrinEngine::Color) override {}
    void SetLabel(System::String*, System::String*) override {}
    void PauseMenu() override {}
    void StopSmashTheWitch() override {}
    void HudEndGame() override {}
    void StopRecording() override {}
    void TutorialDisplay(System::String*) override {}
    void TutorialComplete() override {}
    void FacebookState(bool) override {}
    float AspectDelta() override;
    void ZoneEntered(System::String*) override {}
};

}
