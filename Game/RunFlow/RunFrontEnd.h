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

// What the run flow tells the screens above it: the screens fill the slots when their controller wakes and
// empty them when it goes, so the run flow never includes them. A slot left empty does nothing, which is how
// the run flow's own tests run without a front end.

namespace Game
{

struct RunFrontEnd
{
    void (*beginGame)() = nullptr;
    void (*loadingProgress)(float progress) = nullptr;
    void (*loadingEnd)() = nullptr;
    // Points the hero scored by running; the front end applies the run's score multiplier.
    void (*addScore)(int32_t points) = nullptr;
    // The in-run HUD page (null without a HUD), and bonus points of a worn power that it flies to the score
    // from the hero's place.
    OrrinEngine::ScriptBehaviour* (*hudEndlessPage)() = nullptr;
    void (*spawnSubScore)(OrrinEngine::ScriptBehaviour* hud, int32_t points) = nullptr;
    // Coins of one pickup, after the pickup's own multiplier.
    void (*addCoins)(int32_t coins) = nullptr;
    // The hero died: the cover to show (0 score, 1 generic, 2 trample, 3 obstacle) and its title.
    void (*displayMagazine)(int32_t state, System::String* title) = nullptr;
    // Leaving the pause page as its resume button does (nothing when it is not showing), and whether it shows.
    void (*resumeRun)() = nullptr;
    bool (*isRunPaused)() = nullptr;
    // A timed power-up's bar on the HUD: its "Progress" sprite (fill 1), whose fill the caller drives, or null
    // without a HUD. The caller hands it back once with pickupBarOut, which slides it out and pools it.
    UiToolkit::UISprite* (*createPickupBar)(int32_t pickup) = nullptr;
    void (*pickupBarOut)(UiToolkit::UISprite* progress) = nullptr;
    // A power-up ended: the HUD lays its remaining bars out again.
    void (*updatePickupBars)() = nullptr;
    // A coin witch was collected, by its object's name.
    void (*addCoinWitch)(System::String* name) = nullptr;
    // The boards the player owns, as the front end shows them.
    int32_t (*ownedSkateboards)() = nullptr;
    // The boost counts read again from the player's settings, after a prize or a purchase.
    void (*updateValues)() = nullptr;
    // The message popup with a title and a text, and an OK button.
    void (*showMessage)(System::String* title, System::String* text) = nullptr;
    // The mystery-box page over whatever shows, which comes back when the boxes are opened.
    void (*openMysteryBoxes)() = nullptr;
    // A store catalogue for the store screens, kept or fresh.
    void (*initStore)(KelnetClient::Store::Core::GetStoreFrontsResponse* catalogue) = nullptr;
    // Shows or hides a panel of the front end by name.
    void (*displayPanel)(System::String* name, bool show) = nullptr;
    // Spends one of the player's boards; false when there is none. Without one the HUD says so.
    bool (*useSkateboard)() = nullptr;
    void (*showNoSkateboards)() = nullptr;
    // The HUD's grind combo: its start, a new rail, the multiplier, a reset, its end (true when the run or the
    // board ended it, false when the manual time ran out).
    void (*grindComboStart)() = nullptr;
    void (*grindNewRail)() = nullptr;
    void (*grindComboMultiplier)(int32_t combo) = nullptr;
    void (*grindReset)() = nullptr;
    void (*grindComboEnd)(bool ended) = nullptr;
    // The share of the manual balance time left, which the HUD's gauge shows, and the gauge shown or hidden.
    void (*grindManualProgress)(float fraction) = nullptr;
    void (*grindManualEnabled)(bool on) = nullptr;
    // The hero left the rail it ground.
    void (*grindEnd)() = nullptr;
    // The distance banner, at the run's every 500 m.
    void (*showDistance)(float metres) = nullptr;
    // The screen fades over to the colour (over true) or back from it.
    void (*fadeScreen)(bool over, OrrinEngine::Color colour) = nullptr;
    // A managed label's text.
    void (*setLabel)(System::String* name, System::String* text) = nullptr;
    // The back key during a run, and a return to the game from the background: the pause page, which pauses the
    // run (music, recording, time scale 0).
    void (*pauseMenu)() = nullptr;
    // The run's end on the front end: the smash-the-witch event stopped, the HUD's own end of the run, and the
    // gameplay recording stopped with no share offered.
    void (*stopSmashTheWitch)() = nullptr;
    void (*hudEndGame)() = nullptr;
    void (*stopRecording)() = nullptr;
    // The tutorial: a hint shown by its panel name, and its end (the HUD's full groups, the run's counters reset).
    void (*tutorialDisplay)(System::String* name) = nullptr;
    void (*tutorialComplete)() = nullptr;
    // The social-login button: hidden once the player is signed in.
    void (*facebookState)(bool loggedIn) = nullptr;
    // The screen's place between 4:3 (0) and 16:9 (1) as the front end measured it on waking.
    float (*aspectDelta)() = nullptr;
    // The hero passed the gate of the named zone (a tunnel's look).
    void (*zoneEntered)(System::String* zone) = nullptr;

    static RunFrontEnd& Get();
};

// The HUD's manual-grind gauge, when there is a HUD.
void RunFrontEndGrindManualProgress(float fraction);

}
