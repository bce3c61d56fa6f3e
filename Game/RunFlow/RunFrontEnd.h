#pragma once

#include <cstdint>

namespace System
{
class String;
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
    // Points the hero scored by running, already multiplied.
    void (*addScore)(int32_t points) = nullptr;
    // Bonus points of a worn power, flown to the score from the hero's place.
    void (*spawnSubScore)(int32_t points) = nullptr;
    // Coins of one pickup, after the pickup's own multiplier.
    void (*addCoins)(int32_t coins) = nullptr;
    // The hero died: the cover to show (0 score, 1 generic, 2 trample, 3 obstacle) and its title.
    void (*displayMagazine)(int32_t state, System::String* title) = nullptr;
    // Shows or hides a panel of the front end by name.
    void (*displayPanel)(System::String* name, bool show) = nullptr;
    // A managed label's text.
    void (*setLabel)(System::String* name, System::String* text) = nullptr;
    // The back key during a run, and a return to the game from the background: the pause menu.
    void (*pauseMenu)() = nullptr;

    static RunFrontEnd& Get();
};

}
