#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Backend/KelnetClient/BulletinMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/SessionMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/IndicatorController.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Network/NetworkInitialiser.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Screens/UI.h"
#include "Game/Screens/UIConnectivityBridge.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScopedFace.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The online state of a linked client as the monitor polls it on a clock of the test's own, the interception of
// answered batches (transport failures, session errors held back and sent again after a new sign-in), and the
// offline indicator.

namespace ConnectivityTestsLocal
{

using namespace KelnetClient;
using Network::ConnectivityMonitor;
using Network::KelnetterLink;

float g_ConnectivityNow = 0.0f;

float ConnectivityClock()
{
    return g_ConnectivityNow;
}

class ConnectivityTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        seeds = Network::NetworkInitialiser::SeedAddresses();
        KelnetTransport::Install(&transport);
        g_ConnectivityNow = 0.5f;
        ConnectivityMonitor::s_RealTime = &ConnectivityClock;
        monitor = Add<ConnectivityMonitor>("Monitor");
        Step(1);
        transport.calls.clear();
    }
    void TearDown() override
    {
        ConnectivityMonitor::s_RealTime = nullptr;
        ConnectivityMonitor::Primary = nullptr;
        // Seeds left behind would make a later test's game start a real client that fails in its own time.
        Network::NetworkInitialiser::SetSeedAddresses(seeds);
        GameSceneTest::TearDown();
        client.reset();
        KelnetTransport::Install(nullptr);
    }

    // A client on two seeds whose version query has been answered, linked with the server list enabled.
    KelnetterLink* Linked()
    {
        client = std::make_unique<AuthenticatedKelnetter>(std::vector<std::string>{"seed-a:5000", "seed-b:5000"});
        transport.calls.back().done({"", {'1'}, {}});
        transport.calls.clear();
        return monitor->LinkKelnetter(client.get())->EnablePlink();
    }

    void Answer(size_t call, const std::string& body)
    {
        transport.calls.at(call).done({"", {body.begin(), body.end()}, {}});
    }
    void Unreachable(size_t call) { transport.calls.at(call).done({"could not connect", {}, {}}); }

    // A request whose completion records its name, and its error's message when it ends with one.
    static Bulletin::Core::GetDebugBulletins* Recorded(const char* name, std::vector<std::string>& ran)
    {
        auto* made = ScriptRuntime::New<Bulletin::Core::GetDebugBulletins>();
        made->DebugDocumentName = Str(name);
        made->set_kelnetRequestCompleteCallback(System::Action<KelnetRequest*>::FromLambda(
            [list = &ran](KelnetRequest* r)
            {
                list->push_back(ScriptRuntime::ToUtf8(ScriptRuntime::Cast<Bulletin::Core::GetDebugBulletins>(
                                    reinterpret_cast<System::Object*>(r))->DebugDocumentName) +
                                (r->kelnetError.Get() ? ": " + ScriptRuntime::ToUtf8(r->kelnetError->message) : ""));
            }));
        return made;
    }

    bool SentClass(size_t call, const std::string& name)
    {
        return transport.calls.at(call).body.find("\"$classname\": \"" + name + "\"") != std::string::npos;
    }

    RecordingKelnetTransport transport;
    std::unique_ptr<AuthenticatedKelnetter> client;
    std::vector<std::string> seeds;
    ConnectivityMonitor* monitor = nullptr;
};

const std::string kServerList = "{\"r\": [{\"$classname\": \"KelnetClient.Plink.LoadBalancing.GetServerListResponse\","
                                " \"serverList\": [\"SEED-B:5000\", \"node-c:5000\"], \"dateTime\": 1700000000000}]}";

// Offline before the first result; the first poll runs at once and stores 0.1 in the first second; the server
// list joins the seeds; the next poll waits until 30.1 s; two unreachable polls raise the down event once.
TEST_F(ConnectivityTest, PollsTheServerListAndTracksTheState)
{
    KelnetterLink* link = Linked();
    EXPECT_FALSE(link->get_CurrentlyOnline());
    int up = 0;
    int down = 0;
    link->add_OnConnectionUp([&](BasicKelnetter*) { ++up; });
    link->add_OnConnectionDown([&](BasicKelnetter*) { ++down; });

    LogCapture log;
    Step(1);
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_TRUE(SentClass(0, "KelnetClient.Plink.LoadBalancing.GetServerList"));
    EXPECT_EQ(link->LastPollTime, 0.1f);
    Answer(0, kServerList);
    EXPECT_TRUE(link->get_CurrentlyOnline());
    EXPECT_EQ(up, 1);
    EXPECT_EQ(client->get_endPointUrls(), (std::vector<std::string>{"seed-a:5000", "seed-b:5000", "node-c:5000"}));

    g_ConnectivityNow = 30.1f;
    Step(1);
    EXPECT_EQ(transport.calls.size(), 1u);
    g_ConnectivityNow = 30.2f;
    Step(1);
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(link->LastPollTime, 30.0f);
    Unreachable(1);
    EXPECT_FALSE(link->get_CurrentlyOnline());
    EXPECT_EQ(client->get_endPointUrls(), (std::vector<std::string>{"seed-a:5000", "seed-b:5000"}));
    g_ConnectivityNow = 61.0f;
    Step(1);
    ASSERT_EQ(transport.calls.size(), 3u);
    Unreachable(2);
    EXPECT_EQ(down, 1);
    const std::vector<std::string> lines = log.Messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Connectivity] Connection has gone down."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Connectivity] Connection is still down."), lines.end());
}

// A link without the server list is never sent one: each interval only warns.
TEST_F(ConnectivityTest, LinkWithoutServerListIsNotPolled)
{
    client = std::make_unique<AuthenticatedKelnetter>(std::vector<std::string>{"seed-a:5000"});
    transport.calls.clear();
    monitor->LinkKelnetter(client.get());
    LogCapture log;
    Step(1);
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{
                                  "[Connectivity] Non-plink clusters are not currently supported - skipping Kelnetter"}));
}

// A batch of three with a session error in the second: the first and third reach their callbacks at once, the
// second is sent again once the handler restored the session; a second error meanwhile does not call the
// handler again; a failed re-authentication drops the held requests and goes offline.
TEST_F(ConnectivityTest, SessionErrorsWaitForOneReauthentication)
{
    KelnetterLink* link = Linked();
    std::vector<std::function<void(bool)>> reauthentications;
    link->add_OnSessionRequiresReauthentication(
        [&](AuthenticatedKelnetter*, std::function<void(bool)> done) { reauthentications.push_back(done); });

    std::vector<std::string> ran;
    auto request = [&](const char* name)
    {
        auto* made = ScriptRuntime::New<Bulletin::Core::GetDebugBulletins>();
        made->DebugDocumentName = Str(name);
        made->set_kelnetRequestCompleteCallback(System::Action<KelnetRequest*>::FromLambda(
            [list = &ran](KelnetRequest* r)
            {
                list->push_back(ScriptRuntime::ToUtf8(ScriptRuntime::Cast<Bulletin::Core::GetDebugBulletins>(
                    reinterpret_cast<System::Object*>(r))->DebugDocumentName));
            }));
        return made;
    };
    auto* batch = KelnetRequestArray::New(3);
    batch->Data()[0] = request("first");
    batch->Data()[1] = request("second");
    batch->Data()[2] = request("third");
    auto* session = ScriptRuntime::New<KelnetSession>();
    session->SessionId = Str("old");
    client->set_Session(session);

    LogCapture log;
    client->Send(batch, nullptr);
    const std::string refused = "{\"$classname\": \"KelnetClient.SessionAuthenticationError\", \"message\": \"x\"}";
    Answer(0, "{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"}, " + refused +
                  ", {\"$classname\": \"KelnetClient.VoidResponse\"}]}");
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    ASSERT_EQ(reauthentications.size(), 1u);
    EXPECT_EQ(client->get_Session(), nullptr);

    auto* later = request("later");
    client->Send(later);
    Answer(1, "{\"r\": [" + refused + "]}");
    EXPECT_EQ(reauthentications.size(), 1u);

    // A handler that restores the session has stored a new one, as the start-up's does.
    client->set_Session(session);
    reauthentications[0](true);
    ASSERT_EQ(transport.calls.size(), 3u);
    EXPECT_NE(transport.calls[2].body.find("\"DebugDocumentName\": \"second\""), std::string::npos);
    EXPECT_NE(transport.calls[2].body.find("\"DebugDocumentName\": \"later\""), std::string::npos);
    Answer(2, "{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"}, {\"$classname\": \"KelnetClient.VoidResponse\"}]}");
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "second", "later"}));

    client->Send(request("dropped"));
    Answer(3, "{\"r\": [" + refused + "]}");
    ASSERT_EQ(reauthentications.size(), 2u);
    reauthentications[1](false);
    EXPECT_EQ(transport.calls.size(), 4u);
    EXPECT_FALSE(link->get_CurrentlyOnline());
    EXPECT_EQ(ran.size(), 4u);
}

// The start-up's handler signs in again. A sign-in that is itself refused for its session is held with the
// requests waiting for it and never answered: after the sign-in's timeout every held request fails once with an
// error that says so, and the link goes offline. The next re-authentication signs in and sends its request again.
TEST_F(ConnectivityTest, RequestsHeldForALostSignInFailOnce)
{
    KelnetterLink* link = Linked();
    link->add_OnSessionRequiresReauthentication(&Network::NetworkInitialiser::Reauthenticate);
    Step(1);
    Answer(0, kServerList);
    transport.calls.clear();
    std::vector<std::string> ran;
    auto request = [&](const char* name) { return Recorded(name, ran); };
    const std::string refused =
        "{\"r\": [{\"$classname\": \"KelnetClient.SessionAuthenticationError\", \"message\": \"x\"}]}";
    LogCapture log;
    client->Send(request("waiting"));
    Answer(0, refused);
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_TRUE(SentClass(1, "KelnetClient.Session.Simple.SimpleSignIn"));
    Answer(1, refused);
    g_ConnectivityNow += ConnectivityMonitor::kSignInTimeoutSeconds - 1.0f;
    Step(1);
    EXPECT_TRUE(ran.empty());
    g_ConnectivityNow += 2.0f;
    Step(1);
    Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{
                       "waiting: [Connectivity] The session could not be restored: its sign-in was not answered."}));
    EXPECT_FALSE(link->get_CurrentlyOnline());
    EXPECT_TRUE(log.ContainsPart("[Connectivity] The sign-in renewing the session was not answered in time"));

    ran.clear();
    transport.calls.clear();
    client->Send(request("again"));
    Answer(0, refused);
    ASSERT_EQ(transport.calls.size(), 2u);
    ASSERT_TRUE(SentClass(1, "KelnetClient.Session.Simple.SimpleSignIn"));
    Answer(1, "{\"r\": [{\"$classname\": \"KelnetClient.Session.Simple.SimpleSignInResponse\", \"SessionId\": \"new\"}]}");
    ASSERT_EQ(transport.calls.size(), 3u);
    EXPECT_NE(transport.calls[2].body.find("\"DebugDocumentName\": \"again\""), std::string::npos);
    Answer(2, "{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"}]}");
    EXPECT_EQ(ran, (std::vector<std::string>{"again"}));
}

// A backend whose sign-ins give no usable session (a null id, an empty one, every member null) once made the game
// sign in again at every refused request, 742 times in 100 s: each such sign-in fails, the next one waits 2 s and
// then 4 s after the one before started, and after the third the link stays offline for good, said in one line;
// the requests end once with the error, no poll brings the link back, and no session is stored.
TEST_F(ConnectivityTest, SignInsWithoutAUsableSessionEndInOfflinePlay)
{
    KelnetterLink* link = Linked();
    link->add_OnSessionRequiresReauthentication(&Network::NetworkInitialiser::Reauthenticate);
    Step(1);
    Answer(0, kServerList);
    ASSERT_TRUE(link->get_CurrentlyOnline());
    transport.calls.clear();
    std::vector<std::string> ran;
    auto send = [&](const char* name)
    {
        client->Send(Recorded(name, ran));
        Answer(transport.calls.size() - 1,
               "{\"r\": [{\"$classname\": \"KelnetClient.SessionAuthenticationError\", \"message\": \"x\"}]}");
    };
    auto signIns = [&]
    {
        return std::count_if(transport.calls.begin(), transport.calls.end(), [](const RecordingKelnetTransport::Call& call)
                             { return call.body.find("KelnetClient.Session.Simple.SimpleSignIn\"") != std::string::npos; });
    };
    const std::string answer = "{\"r\": [{\"$classname\": \"KelnetClient.Session.Simple.SimpleSignInResponse\", ";
    const std::string broken[] = {"\"SessionId\": null, \"SessionHandler\": \"local\"}]}",
                                  "\"SessionId\": \"\", \"SessionHandler\": \"local\"}]}",
                                  "\"SessionId\": null, \"SessionHandler\": null, \"NewIdentifier\": null}]}"};
    const float waits[] = {0.0f, ConnectivityMonitor::kSignInBackoffSeconds, 2 * ConnectivityMonitor::kSignInBackoffSeconds};
    LogCapture log;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        SCOPED_TRACE(attempt);
        send("refused");
        if (waits[attempt] > 0.0f)
        {
            EXPECT_EQ(signIns(), attempt);
            g_ConnectivityNow += waits[attempt] - 0.5f;
            Step(1);
            EXPECT_EQ(signIns(), attempt);
            g_ConnectivityNow += 0.5f;
            Step(1);
        }
        ASSERT_EQ(signIns(), attempt + 1);
        Answer(transport.calls.size() - 1, answer + broken[attempt]);
        EXPECT_EQ(client->get_Session(), nullptr);
        EXPECT_FALSE(link->get_CurrentlyOnline());
    }
    EXPECT_EQ(log.Count("[Network] The sign-in's answer holds no usable session"), 3);
    EXPECT_EQ(log.Count("sign-ins in a row gave no session the backend accepts: the game plays offline"), 1);
    const std::string offline = ": [Connectivity] The backend gives no usable session: the game plays offline.";
    EXPECT_EQ(ran, (std::vector<std::string>{"refused" + offline}));

    send("later");
    g_ConnectivityNow += 100.0f;
    Step(1);
    EXPECT_EQ(signIns(), 3);
    EXPECT_EQ(ran, (std::vector<std::string>{"refused" + offline, "later" + offline}));
    EXPECT_FALSE(SentClass(transport.calls.size() - 1, "KelnetClient.Plink.LoadBalancing.GetServerList"));
    EXPECT_FALSE(link->get_CurrentlyOnline());
}

// A batch lost in transport turns the link offline and asks for a poll at the next frame.
TEST_F(ConnectivityTest, TransportFailureForcesAPoll)
{
    KelnetterLink* link = Linked();
    Step(1);
    Answer(0, kServerList);
    LogCapture log;
    client->Send(ScriptRuntime::New<Bulletin::Core::GetActiveBulletins>());
    Unreachable(1);
    EXPECT_FALSE(link->get_CurrentlyOnline());
    EXPECT_EQ(link->LastPollTime, 0.0f);
    Step(1);
    EXPECT_EQ(transport.calls.size(), 3u);
}

// A poll's callback runs once with its answer; one answered after the monitor is gone (collected, another one
// live) touches neither the freed link nor the callback, and the client keeps its nodes.
TEST_F(ConnectivityTest, PollAnsweredAfterTheMonitorIsGoneIsDropped)
{
    ConnectivityMonitor::Primary = Linked();
    int called = 0;
    monitor->CheckForInternetConnectionInstantly([&](bool) { ++called; });
    ASSERT_EQ(transport.calls.size(), 1u);
    Answer(0, kServerList);
    EXPECT_EQ(called, 1);

    monitor->CheckForInternetConnectionInstantly([&](bool) { ++called; });
    ASSERT_EQ(transport.calls.size(), 2u);
    OrrinEngine::Object::DestroyImmediate(monitor->get_gameObject().Get());
    EXPECT_EQ(ConnectivityMonitor::Primary, nullptr);
    // The answer finds the component collected and another monitor live: it must reach neither.
    monitor = nullptr;
    ScriptRuntime::Collect();
    ScriptRuntime::RunPendingFinalizers();
    monitor = Add<ConnectivityMonitor>("Monitor again");
    const std::vector<std::string> nodes = client->get_endPointUrls();
    Answer(1, "{\"r\": [{\"$classname\": \"KelnetClient.Plink.LoadBalancing.GetServerListResponse\","
              " \"serverList\": [\"node-d:5000\"], \"dateTime\": 1700000000000}]}");
    EXPECT_EQ(called, 1);
    EXPECT_EQ(client->get_endPointUrls(), nodes);
}

// The game controller listens to the primary link: its offline indicator panel shows in the menus while the link is
// down, the connection coming up asks for the store's revision, and once the monitor and its links are gone
// the controller's zone changes touch nothing.
TEST_F(ConnectivityTest, GameControllerFollowsThePrimaryLink)
{
    KelnetterLink* link = Linked();
    ConnectivityMonitor::Primary = link;
    LogCapture log;
    auto* game = Add<Game::GameController>("Game");
    game->kelnetter = client.get();
    game->SubscribeToPrimaryLink();
    ASSERT_NE(game->OfflineIndicatorController, nullptr);
    std::vector<bool> shown;
    game->OfflineIndicatorController->add_OnDisplayStatusChange([&](bool show) { shown.push_back(show); });
    struct Panels : Game::NullRunFrontEnd
    {
        void DisplayPanel(System::String* name, bool show) override
        {
            shown.push_back(name->ToUtf8() + (show ? " on" : " off"));
        }
        std::vector<std::string> shown;
    } panels;
    auto installed = std::make_unique<ScopedFace<Game::RunFrontEnd>>(panels);
    game->SetIndicatorZone(true);
    transport.calls.clear();
    link->SetToOnlineMode();
    game->SetIndicatorZone(false);
    installed.reset();
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(panels.shown,
              (std::vector<std::string>{"OfflineIndicator on", "OfflineIndicator off", "OfflineIndicator off"}));
    ASSERT_FALSE(transport.calls.empty());
    EXPECT_TRUE(SentClass(0, "KelnetClient.Store.Cache.GetStoreDataVersion"));

    OrrinEngine::Object::DestroyImmediate(monitor->get_gameObject().Get());
    game->SetIndicatorZone(true);
    EXPECT_EQ(shown.size(), 3u);
    Game::GameController::s_Slot = nullptr;
}

// The indicator shows only inside its zones while the link is not online.
TEST_F(ConnectivityTest, IndicatorShowsOfflineOnlyInsideItsZones)
{
    KelnetterLink* link = Linked();
    Network::IndicatorController indicator(link);
    std::vector<bool> shown;
    indicator.add_OnDisplayStatusChange([&](bool show) { shown.push_back(show); });
    LogCapture log;
    indicator.set_IsInsideDisplayableZone(false);
    indicator.set_IsInsideDisplayableZone(true);
    link->SetToOnlineMode();
    link->SetToOfflineMode();
    indicator.set_IsInsideDisplayableZone(false);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));
}

// The start-up links a scrambling client on the seeds as Primary; its handler signs in again.
TEST_F(ConnectivityTest, StartUpLinksTheGameClient)
{
    LogCapture log;
    Network::NetworkInitialiser::SetSeedAddresses({"seed-a:5000", "seed-b:5000"});
    KelnetterLink* link = Network::NetworkInitialiser::InitialiseNetwork();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(ConnectivityMonitor::Primary, link);
    EXPECT_TRUE(link->get_SupportsPlink());
    EXPECT_EQ(link->InitialSeeds, (std::vector<std::string>{"seed-a:5000", "seed-b:5000"}));
    EXPECT_TRUE(link->HasReauthenticationHandler());
    transport.calls.clear();
    Step(1);
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_TRUE(transport.calls[0].headers.count("obfusc"));
    EXPECT_FALSE(transport.calls[0].headers.count("sessionid"));
}

// The bridge subscribes once the link exists and then sleeps; a change of the link's state reaches the
// online-only buttons, the front end's boxed collider (hit by its camera) and a flat one alike, and a name the
// front end does not manage is reported and skipped.
TEST_F(ConnectivityTest, OnlineOnlyButtonsFollowTheLink)
{
    OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
    OrrinEngine::GameObject* boxed = AddChild("ManagedButton Leaderboards", root)->get_gameObject().Get();
    boxed->AddComponent<UiToolkit::UIButton>();
    OrrinEngine::BoxCollider* box = boxed->AddComponent<OrrinEngine::BoxCollider>().Get();
    OrrinEngine::GameObject* flat = AddChild("ManagedButton Challenges", root)->get_gameObject().Get();
    flat->AddComponent<UiToolkit::UIButton>();
    OrrinEngine::BoxCollider2D* flatBox = flat->AddComponent<OrrinEngine::BoxCollider2D>().Get();
    AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>();
    auto* bridge = Add<Network::UIConnectivityBridge>("Bridge");
    bridge->OnlineOnlyButtons = ScriptRuntime::ArrayOf<System::String*>::New(3);
    (*bridge->OnlineOnlyButtons)[0] = Str("ManagedButton Leaderboards");
    (*bridge->OnlineOnlyButtons)[1] = Str("Friends");
    (*bridge->OnlineOnlyButtons)[2] = Str("ManagedButton Challenges");
    Step(1);
    EXPECT_TRUE(bridge->get_enabled());
    KelnetterLink* link = Linked();
    ConnectivityMonitor::Primary = link;
    Step(1);
    EXPECT_FALSE(bridge->get_enabled());
    LogCapture log;
    link->SetToOfflineMode();
    EXPECT_TRUE(log.ContainsPart("[Connectivity] Error while attempting to disable button. No such Managed button 'Friends'."));
    EXPECT_FALSE(box->get_enabled());
    EXPECT_FALSE(flatBox->get_enabled());
    EXPECT_TRUE(boxed->get_activeSelf());
    link->SetToOnlineMode();
    EXPECT_TRUE(log.ContainsPart("[Connectivity] Error while attempting to enable button. No such Managed button 'Friends'."));
    EXPECT_TRUE(box->get_enabled());
    EXPECT_TRUE(flatBox->get_enabled());
}

} // namespace ConnectivityTestsLocal
