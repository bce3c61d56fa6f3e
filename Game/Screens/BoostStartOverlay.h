#pragma once

#include "Game/Screens/UIScreen.h"

// A panel whose content is all scene data.

namespace Game
{

class BoostStartOverlay : public UIScreen
{
    SCRIPT_CLASS(BoostStartOverlay)
public:
    BoostStartOverlay() {}
};

}
