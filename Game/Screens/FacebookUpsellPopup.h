#pragma once

#include "Game/Screens/UIScreen.h"

// The panel "FacebookUpsell": an invitation to log in to the social network, which closes either way.

namespace Game
{

class FacebookUpsellPopup : public UIScreen
{
    SCRIPT_CLASS(FacebookUpsellPopup)
public:
    FacebookUpsellPopup() {}

    void Login();
    void ClosePopup();
};

}
