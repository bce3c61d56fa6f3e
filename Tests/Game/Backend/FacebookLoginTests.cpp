#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/SocialNetworkClient.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/ScriptStrings.h"

#include <memory>
#include <string>
#include <vector>

// The social login against the local social network client and backend answers built here: logged in, cancelled
// and failing logins, a cancel that a late answer must not undo, and restores that call back once per link.

namespace FacebookLoginTestsLocal
{

using Game::FacebookLoginManager;
using OrrinEngine::PlayerPrefs;
using ScriptRuntime::New;
namespace SignIn = KelnetClient::Facebook::SignIn;
using Outcome = SocialNetworkConfig::LoginOutcome;

const char* const kFacebookConnected =
    "{\"$classname\": \"KelnetClient.Facebook.SignIn.ConnectFacebookResponse\", \"NewAccessToken\": \"tok\", "
    "\"DisplayName\": \"Ann\", \"ExistingIdentifier\": \"id-1\"}";

class FacebookLoginTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        // The manager alone: a network start-up in another test installs the identifier manager behind it.
        FacebookLoginManager::SetIdentitySwitch(nullptr, nullptr);
        m_Loop = std::make_unique<HostRunLoop>(m_Clock);
        SocialNetworkClient::Shared().Reset();
        SocialNetworkClient::Shared().GetConfig() = SocialNetworkConfig();
        SocialNetworkClient::Shared().SetRunLoop(m_Loop.get());
        KelnetClient::KelnetTransport::Install(&transport);
        client = std::make_unique<KelnetClient::AuthenticatedKelnetter>(std::vector<std::string>{"node-a:80"});
        transport.calls.back().done({"", {'1'}, {}});
        transport.calls.clear();
        manager = Add<FacebookLoginManager>("Facebook");
        Step();
        Settle();
        std::vector<std::string>* seen = &events;
        manager->add_FacebookLoginComplete(Game::FacebookLoginCompleteHandler::FromLambda(
            [seen](SignIn::ConnectFacebook* request) { seen->push_back("complete " + request->UserId->ToUtf8()); }));
        manager->add_FacebookLoginCancelled(
            Game::FacebookLoginCancelledHandler::FromLambda([seen]() { seen->push_back("cancelled"); }));
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        SocialNetworkClient::Shared().Reset();
        SocialNetworkClient::Shared().SetRunLoop(nullptr);
        client.reset();
        KelnetClient::KelnetTransport::Install(nullptr);
        m_Loop.reset();
    }
    void Settle() { m_Loop->RunUntil(m_Clock.Now() + 1.0); }
    std::string Answer(const std::string& response)
    {
        EXPECT_FALSE(transport.calls.empty()) << "nothing was sent";
        return transport.AnswerOldest(response);
    }
    std::string StoredId() { return PlayerPrefs::GetString(Str("FacebookUserId"), Str(""))->ToUtf8(); }

    HostVirtualClock m_Clock;
    std::unique_ptr<HostRunLoop> m_Loop;
    RecordingKelnetTransport transport;
    std::unique_ptr<KelnetClient::AuthenticatedKelnetter> client;
    FacebookLoginManager* manager = nullptr;
    std::vector<std::string> events;
};

// A client already logged in connects at once; the link is stored and counts only after the connection.
TEST_F(FacebookLoginTest, LoggedInClientConnectsAtOnce)
{
    SocialNetworkClient::Shared().GetConfig().login = Outcome::kLoggedIn;
    SocialNetworkClient::Shared().Login("", nullptr);
    Settle();
    EXPECT_FALSE(manager->IsLoggedIn());
    manager->Login(client.get());
    ASSERT_EQ(transport.calls.size(), 1u);
    const std::string sent = Answer(kFacebookConnected);
    EXPECT_NE(sent.find("\"UserId\": \"100001\""), std::string::npos) << sent;
    EXPECT_NE(sent.find("\"AccessToken\": \"local-access-token\""), std::string::npos) << sent;
    EXPECT_EQ(events, std::vector<std::string>{"complete 100001"});
    EXPECT_EQ(StoredId(), "100001");
    EXPECT_EQ(PlayerPrefs::GetString(Str("FacebookName"))->ToUtf8(), "Ann");
    EXPECT_TRUE(manager->IsLoggedIn());
}

// The player's own cancel and a refused login end without a link; a refused one keeps the stored id.
TEST_F(FacebookLoginTest, CancelledAndFailingLogins)
{
    manager->Login(client.get());
    EXPECT_EQ(SocialNetworkClient::Shared().LastPermissions(), FacebookLoginManager::kPermissions);
    Settle();
    EXPECT_EQ(events, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(StoredId(), "none");
    EXPECT_TRUE(transport.calls.empty());

    events.clear();
    PlayerPrefs::SetString(Str("FacebookUserId"), Str("42"));
    SocialNetworkClient::Shared().GetConfig().login = Outcome::kFailing;
    manager->Login(client.get());
    Settle();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(StoredId(), "42");
    EXPECT_TRUE(transport.calls.empty());
}

// Cancelling on the wait panel is final: the connection that arrives afterwards no longer completes the link.
TEST_F(FacebookLoginTest, CancelledLoginStaysCancelled)
{
    SocialNetworkClient::Shared().GetConfig().login = Outcome::kLoggedIn;
    manager->Login(client.get());
    Settle();
    ASSERT_EQ(transport.calls.size(), 1u);
    manager->CancelFacebookLogin();
    Answer(kFacebookConnected);
    EXPECT_EQ(events, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(StoredId(), "none");
    EXPECT_FALSE(manager->IsLoggedIn());
}

// Each connection-up restores the session, but one link calls the restore callback once, not once per restore.
TEST_F(FacebookLoginTest, RestoresCallBackOncePerLink)
{
    SocialNetworkClient::Shared().GetConfig().login = Outcome::kLoggedIn;
    SocialNetworkClient::Shared().Login("", nullptr);
    Settle();
    int restored = 0;
    auto* callback = System::Action<SignIn::ConnectFacebook*>::FromLambda([&restored](SignIn::ConnectFacebook*) { ++restored; });
    for (int i = 0; i < 3; ++i)
        manager->RestoreFacebookSession(client.get(), callback);
    ASSERT_EQ(transport.calls.size(), 3u);
    Answer(kFacebookConnected);
    EXPECT_EQ(restored, 1);
}

// A disconnection the backend answers with "requires login" counts as done.
TEST_F(FacebookLoginTest, DisconnectRequiringLoginCountsAsDone)
{
    int logouts = 0;
    FacebookLoginManager::SetIdentitySwitch(nullptr, [&logouts]() { ++logouts; });
    PlayerPrefs::SetString(Str("FacebookUserId"), Str("42"));
    bool done = false;
    manager->DisconnectFacebook(client.get(), System::Action<bool>::FromLambda([&done](bool value) { done = value; }));
    Answer("{\"$classname\": \"KelnetClient.Facebook.SignIn.FacebookRequiresLogin\", \"message\": \"login\"}");
    FacebookLoginManager::SetIdentitySwitch(nullptr, nullptr);
    EXPECT_TRUE(done);
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(StoredId(), "none");
    EXPECT_FALSE(SocialNetworkClient::Shared().IsLoggedIn());
}

}
