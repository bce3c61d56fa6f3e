/*
 * Backs a login invitation with two script-callable handlers: one hands the login to the front end
 * with a callback that ignores the result, and both end by hiding the panel.
 */
#include "Game/Screens/FacebookUpsellPopup.h"

#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

void FacebookUpsellPopup::Login()
{
    // The login earns its rewards elsewhere (the flow controller's completion); this popup only starts it.
    if (UI* ui = UI::get_Instance())
        ui->MainMenuFacebookCallback(
            FacebookLoginCompleteHandler::FromLambda([](KelnetClient::Facebook::SignIn::ConnectFacebook*) {}), nullptr);
    // Closes at once, without waiting for the login's outcome, and also when no front end exists
    // to start it.
    ClosePopup();
}

void FacebookUpsellPopup::ClosePopup()
{
    DisplayPanel(ScriptRuntime::Literal<"FacebookUpsell">(), false);
}

}

SCRIPT_DEFINE_CLASS(Game::FacebookUpsellPopup, Game::UIScreen, "", "FacebookUpsellPopup", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_METHOD(Login);
    SCRIPT_METHOD(ClosePopup);
}
