#pragma once

#include "Game/Screens/UIScreen.h"

// The rating prompt on the panel "RateThisApp", which the message queue brings up on every sixth showing of the
// main menu: Yes opens the store page and keeps the prompt, No stops it for good, Later only closes it.

namespace Game
{

class RateMeScreen : public UIScreen
{
    SCRIPT_CLASS(RateMeScreen)
public:
    RateMeScreen();

    static void OpenMenu();
    void HideMenu();
    void OnEnable() { UIScreen::OnEnable(); }
    void OnDisable() {}
    void RateYesCallback();
    void RateNoCallback();
    void RateLaterCallback();

    System::String* m_RatingAppleAppStoreURL = nullptr;
    System::String* m_RatingGooglePlayURL = nullptr;
    System::String* m_RatingAmazonAppStoreURL = nullptr;
    System::String* m_RatingWindowsPhoneAppStoreURL = nullptr;
    System::String* m_RatingWindowsAppStoreURL = nullptr;
};

}
