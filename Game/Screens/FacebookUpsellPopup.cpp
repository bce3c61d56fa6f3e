#include "Game/Screens/FacebookUpsellPopup.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/GameImage.h"
#include "Game/RunFlow/GameController.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

void FacebookUpsellPopup::Login()
{
    // The login earns its rewards elsewhere; this popup only starts it.
    GameController* controller = GameController::get_Instance();
    if (FacebookLoginManager* login = FacebookLoginManager::get_Singleton(); login && controller && controller->kelnetter)
        login->Login(controller->kelnetter);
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
    using Self = Game::FacebookUpsellPopup;
    SCRIPT_METHOD(Login);
    SCRIPT_METHOD(ClosePopup);
}
