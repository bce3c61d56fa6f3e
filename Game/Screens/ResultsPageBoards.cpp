/*
 * Switches the two boards between their signed-in and signed-out forms and runs the sign-in from
 * the page. ResultFacebookCallback starts the login through UI; a good answer leads to
 * ResubmitRun, which sends the run's scores, and the first score's answer calls
 * ResultInitCallbackUI to lay the page out again. The scores are read from UI's run result when
 * they are sent, not from fields of the page.
 */
#include "Game/Screens/ResultsPage.h"

#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"

// The results page's boards and its sign-in: the friends' and top-run lists come from the leaderboard base.

namespace Game
{

namespace
{
using KelnetClient::KelnetRequest;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

void ResultsShow(OrrinEngine::GameObject* area, bool shown)
{
    if (OrrinEngine::Object::op_Implicit(area))
        area->SetActive(shown);
}
}

// Being logged in is not enough: with the link down this answers false, and the signed-out forms
// show.
bool ResultsPage::SignedIn()
{
    Network::KelnetterLink* link = Network::ConnectivityMonitor::Primary;
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    return link && link->get_CurrentlyOnline() && login && login->IsLoggedIn();
}

// Each board's two forms get opposite values in one pass, so the form left from an earlier visit
// goes dark. Signed out, no board data is asked for.
void ResultsPage::ShowBoards(bool signedIn)
{
    ResultsShow(m_HighScoresSignedOut.Get(), !signedIn);
    ResultsShow(m_HighScoresSignedIn.Get(), signedIn);
    ResultsShow(m_TopRunSignedOut.Get(), !signedIn);
    ResultsShow(m_TopRunSignedIn.Get(), signedIn);
    if (signedIn)
        SetupLeaderboardData();
}

void ResultsPage::ResultFacebookCallback()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    // The login answers after this method has returned. The Ref keeps the page reachable for the
    // lambda, but the scene may have destroyed the page by then, so the lambda tests it with
    // op_Implicit.
    Ref<ResultsPage> self = this;
    ui->MainMenuFacebookCallback(
        System::Action<KelnetClient::Facebook::SignIn::ConnectFacebook*>::FromLambda(
            [self](KelnetClient::Facebook::SignIn::ConnectFacebook* request) {
                if (!request || request->kelnetError.Get() || !OrrinEngine::Object::op_Implicit(self.Get()))
                    return;
                self->ResubmitRun(System::Action<KelnetRequest*>::FromLambda(
                    [self](KelnetRequest*) { self->ResultInitCallbackUI(); }));
            }),
        nullptr);
}

void ResultsPage::ResubmitRun(System::Action<KelnetRequest*>* redraw)
{
    UI* ui = get_UiInstance();
    KelnetClient::AuthenticatedKelnetter* client = GetGameClient();
    if (!ui || !client)
        return;
    if (ChallengeManager* challenges = ChallengeManager::get_Instance())
        challenges->ResubmitLeaderboardEntries();
    auto* requests = ScriptRuntime::New<System::Collections::Generic::List<KelnetRequest*>>();
    // Sent without CheckBests: the run's figures were compared when it was banked, so a second
    // comparison would find nothing new to beat.
    const std::pair<const char*, int32_t> runs[] = {{"BestScore", UI::get_RunResult().m_Score},
                                                    {"BestDistance", UI::get_RunResult().m_Distance},
                                                    {"BestCoins", UI::get_RunResult().m_Coins}};
    for (const auto& [key, value] : runs)
    {
        auto* submission = ScriptRuntime::New<KelnetClient::GrumRally2::LeaderboardOverride::SubmitScore>();
        submission->Score = value;
        submission->LeaderboardKey = System::String::New(key);
        requests->Add(submission);
    }
    // Index 0 is the BestScore entry. With the callback on that one request, the batch of three
    // redraws the page once, not three times.
    requests->get_Item(0)->set_kelnetRequestCompleteCallback(redraw);
    KelnetClient::BasicKelnetter::Options options;
    options.errorMode = KelnetClient::BasicKelnetter::ErrorMode::REPORT_ERROR;
    client->Send(requests->ToArray(), &options);
}

}
