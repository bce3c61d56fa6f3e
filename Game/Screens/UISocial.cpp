/*
 * Implements two parts of the UI class: the Facebook login and the friends' leaderboard page with
 * its three tabs. A login keeps its two handlers in one static holder; whichever fires
 * unsubscribes both before it reports the outcome and calls the caller's own handler. The tabs
 * share one helper that clears the rows and requests a board, and the entries come back through
 * FriendsTabGenerateLeaderboardContent to be drawn by the LeaderboardsScreen.
 */
#include "Game/Screens/UI.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/Backend/Online/LeaderboardHelper.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Screens/LeaderboardsScreen.h"
#include "Game/Screens/Message.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
using ConnectFacebook = KelnetClient::Facebook::SignIn::ConnectFacebook;

namespace
{
String* UISocialText(const char* key)
{
    return LocalisationManager::Localised(String::New(key));
}

// The handlers of the login under way, held where the collector sees them until the login ends; never destroyed,
// as the script heap outlives static destruction.
struct UISocialLogin
{
    ScriptRuntime::StrongRef<FacebookLoginCompleteHandler> complete;
    ScriptRuntime::StrongRef<FacebookLoginCancelledHandler> cancel;
};
UISocialLogin& UISocialPending()
{
    static UISocialLogin* pending = new UISocialLogin();
    return *pending;
}

// Ends the pending login, if there is one. With nothing held it changes nothing, so it can run
// before a new login as well as inside either handler.
void UISocialLetGo()
{
    UISocialLogin& pending = UISocialPending();
    if (FacebookLoginManager* login = FacebookLoginManager::get_Singleton())
    {
        if (pending.complete.Get())
            login->remove_FacebookLoginComplete(pending.complete.Get());
        if (pending.cancel.Get())
            login->remove_FacebookLoginCancelled(pending.cancel.Get());
    }
    // Dropped last, because the removals above still need the handlers that were subscribed.
    pending.complete.Reset();
    pending.cancel.Reset();
}

// Runs after a successful request while the UI is still alive. Without a live game it stops after
// the log line, so neither the push registration nor the message follows.
void UISocialLoggedIn(UI* ui)
{
    MetricsManager::LogEvent(Literal<"Facebook_LoggedIn">(), false);
    ui->FacebookState(true);
    Vorrel::Log(Literal<"[Facebook] ConnectFacebookRequest succeeded.">());
    GameFlow* game = GameFlow::Live();
    if (!game)
        return;
    ui->StartCoroutine(game->RegisterForPushNotifications(0.0f).GetEnumerator());
    // The first connection pays its reward and shows its own panel; a later one only says it is logged in.
    if (!game->FacebookConnected())
        Message::DisplaySimpleMessage(UISocialText("Facebook"), UISocialText("LoggedIn"), nullptr);
}
}

// Starts a login that answers through onComplete or onCancel, either of which may be null. When it
// is offline or has no login manager, it returns without calling either of them.
void UI::MainMenuFacebookCallback(FacebookLoginCompleteHandler* onComplete, FacebookLoginCancelledHandler* onCancel)
{
    Network::KelnetterLink* link = Network::ConnectivityMonitor::Primary;
    if (!link || !link->get_CurrentlyOnline())
    {
        Message::DisplaySimpleMessage(UISocialText("Error_Title"), UISocialText("Error_Connectivity"), nullptr);
        return;
    }
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    if (!login)
        return;
    MetricsManager::LogEvent(Literal<"Facebook_LogIn">(), false);
    // A login still pending is replaced: its handlers are unsubscribed here, so the earlier caller
    // hears nothing more.
    UISocialLetGo();
    // The handlers below capture these references by value, since the answer may come after this
    // method has returned.
    Ref<UI> self = this;
    Ref<FacebookLoginCompleteHandler> callerComplete = onComplete;
    Ref<FacebookLoginCancelledHandler> callerCancel = onCancel;
    UISocialLogin& pending = UISocialPending();
    // Lets go before anything else, so that a new login begun from the caller's handler is not
    // torn down by this one. A null request counts as a failure, just like one that carries an
    // error. The caller's handler runs after success and failure alike, and also when the UI has
    // died meanwhile, so it has to inspect the request itself.
    pending.complete.Reset(FacebookLoginCompleteHandler::FromLambda([self, callerComplete](ConnectFacebook* request) {
        UISocialLetGo();
        if (!request || request->kelnetError.Get())
        {
            Vorrel::Log(Literal<"[Facebook] ConnectFacebookRequest failed.">());
            Message::DisplaySimpleMessage(UISocialText("Error_Title"), UISocialText("Error_Facebook"), nullptr);
        }
        else if (OrrinEngine::Object::op_Implicit(self.Get()))
            UISocialLoggedIn(self.Get());
        if (callerComplete.Get())
            callerComplete->Invoke(request);
    }));
    // Cancelling shows no message; it only ends the pending login and tells the caller.
    pending.cancel.Reset(FacebookLoginCancelledHandler::FromLambda([callerCancel] {
        UISocialLetGo();
        if (callerCancel.Get())
            callerCancel->Invoke();
    }));
    // Subscribed before the login starts: a provider that answers at once answers inside Login.
    login->add_FacebookLoginComplete(pending.complete.Get());
    login->add_FacebookLoginCancelled(pending.cancel.Get());
    login->Login(static_cast<KelnetClient::BasicKelnetter*>(GetGameClient()));
}


namespace
{
// The pressed tab moves the marker to it, empties the friends' rows and asks for the category's merged board.
void FriendsTab(UI* ui, KelnetClient::GrumRally2::Leaderboard::LeaderboardType type)
{
    if (UiToolkit::UIButton* pressed = UiToolkit::UIButton::current;
        pressed && OrrinEngine::Object::op_Implicit(ui->m_LeaderboardSelect))
        ui->m_LeaderboardSelect->set_localPosition(pressed->get_transform()->get_localPosition());
    // The old rows go before the request, so that entries arriving at once are not destroyed along
    // with them.
    if (OrrinEngine::Object::op_Implicit(ui->m_FriendsGrid))
        Generic::DestroyChildren(ui->m_FriendsGrid->get_gameObject().Get());
    LeaderboardHelper::AggregateLeaderboardsForType(
        false, type,
        LeaderboardContentGenerationDelegate::FromMember<&UI::FriendsTabGenerateLeaderboardContent>(
            reinterpret_cast<System::Object*>(ui)),
        20);
}
}

void UI::FriendsPageCallback()
{
    DisplayPanel(Literal<"Leaderboards">(), true);
    DisplayPanel(Literal<"MainMenu">(), false);
    FriendsTabScore();
    // Has to follow FriendsTabScore, which may have moved the marker to the button that opened
    // this page, as that is the one being pressed.
    if (OrrinEngine::Object::op_Implicit(m_LeaderboardSelect))
        m_LeaderboardSelect->set_localPosition(OrrinEngine::Vector3(0.0f, 0.0f, 0.0f));
}

void UI::FriendsTabScore()
{
    FriendsTab(this, KelnetClient::GrumRally2::Leaderboard::LeaderboardType::BestScore);
}

void UI::FriendsTabDistance()
{
    FriendsTab(this, KelnetClient::GrumRally2::Leaderboard::LeaderboardType::BestDistance);
}

void UI::FriendsTabCoins()
{
    FriendsTab(this, KelnetClient::GrumRally2::Leaderboard::LeaderboardType::BestCoins);
}

// The tab emptied the friends' rows, so its category's merged board fills them again.
void UI::FriendsTabGenerateLeaderboardContent(
    ScriptRuntime::ArrayOf<KelnetClient::Leaderboards::Standard::LeaderboardEntry*>* entries,
    KelnetClient::GrumRally2::Leaderboard::LeaderboardType)
{
    // The board may arrive when the page no longer exists. Then, or with no entries, the rows
    // simply stay empty.
    LeaderboardsScreen* page = LeaderboardsScreen::get_Instance();
    if (entries && OrrinEngine::Object::op_Implicit(page))
        page->GenerateFriendsLeaderboardContent(entries);
}

}
