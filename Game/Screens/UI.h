#pragma once

#include "Game/Shared/UIBase.h"

// The front end's and the HUD's controller, reached as UI::get_Instance(); its panels live under its parent
// object.

namespace Game
{

class UI : public UIBase<UI>
{
    SCRIPT_CLASS(UI)
public:
    UI() {}
};

}
