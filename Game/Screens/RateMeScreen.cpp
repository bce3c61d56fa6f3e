/*
 * Drives the rating prompt: static OpenMenu shows the panel through the shared UI, and each of the
 * three answers closes it through HideMenu before doing anything else. The answers then differ in
 * what follows: a store page, a lasting mark that the user is done, or nothing but the metrics
 * event that each of them logs.
 */
#include "Game/Screens/RateMeScreen.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/AccountExtensions.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Application.h"

namespace Game
{

using ScriptRuntime::Literal;

RateMeScreen::RateMeScreen()
    : m_RatingAppleAppStoreURL(Literal<"">()), m_RatingGooglePlayURL(Literal<"">()),
      m_RatingAmazonAppStoreURL(Literal<"">()), m_RatingWindowsPhoneAppStoreURL(Literal<"">()),
      m_RatingWindowsAppStoreURL(Literal<"">())
{
}

void RateMeScreen::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"RateThisApp">(), true);
}

// Uses the page's own UI reference, unlike the static OpenMenu, which has no page to ask; without
// a UI the call does nothing.
void RateMeScreen::HideMenu()
{
    if (UI* ui = get_UiInstance())
        ui->DisplayPanel(Literal<"RateThisApp">(), false);
}

void RateMeScreen::RateYesCallback()
{
    HideMenu();
    MetricsManager::LogEvent(Literal<"Rate_Yes">(), false);
    OrrinEngine::Application::OpenURL(m_RatingAppleAppStoreURL);
}

void RateMeScreen::RateNoCallback()
{
    HideMenu();
    // Of the three answers only this one records the user as having rated, although no store page
    // was opened.
    RateThisApp::UserHasRated();
    MetricsManager::LogEvent(Literal<"Rate_No">(), false);
}

void RateMeScreen::RateLaterCallback()
{
    HideMenu();
    MetricsManager::LogEvent(Literal<"Rate_Later">(), false);
}

}

SCRIPT_DEFINE_CLASS(Game::RateMeScreen, Game::UIScreen, "", "RateMeScreen", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::RateMeScreen;
    SCRIPT_FIELD(m_RatingAppleAppStoreURL);
    SCRIPT_FIELD(m_RatingGooglePlayURL);
    SCRIPT_FIELD(m_RatingAmazonAppStoreURL);
    SCRIPT_FIELD(m_RatingWindowsPhoneAppStoreURL);
    SCRIPT_FIELD(m_RatingWindowsAppStoreURL);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(RateYesCallback);
    SCRIPT_METHOD(RateNoCallback);
    SCRIPT_METHOD(RateLaterCallback);
}
