#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Stands in for the front end until its screens exist: a tap in the main menu starts the intro and the run two
// seconds later, death shows the results two seconds later, and a tap on the results goes back to the menu. A tap
// while the game still loads is kept for the main menu, so a player who taps early is not ignored; the run then
// starts two seconds after that tap (or as soon as the menu is there), not two seconds after the menu.

namespace Game
{

class DevRunStarter : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DevRunStarter)
public:
    DevRunStarter() {}

    void Update();

    float introSeconds = 2.0f;
    float deathSeconds = 2.0f;
    bool tappedWhileLoading = false;
    float tapTime = 0.0f; // unscaled time of the tap that started the intro
};

}
