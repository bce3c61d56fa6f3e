#include "Game/Backend/KelnetClient/BulletinMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/SessionMessages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/Network/AnonymousIdentifierManager.h"
#include "Game/Backend/Network/NetworkInitialiser.h"
#include "Game/Backend/KelnetClient/KelnetWWWSpool.h"
#include "Platform/Net/NetSession.h"
#include "Platform/Host/PreferencesStore.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Tests/Game/Backend/EngineWebRequests.h"
#include "Tests/Game/Backend/SceneSpool.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LocalBackendProcess.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// The client against the stand-in service over real HTTP: scrambled sign-ins, identifiers handed out on a clash,
// the server list, a batch with a refused session in its middle, maintenance and a broken envelope.

namespace LocalBackendTestsLocal
{

using namespace KelnetClient;
namespace SignIn = KelnetClient::Session::Simple;

class LocalBackendTest : public EngineWebRequestTest
{
protected:
    void SetUp() override
    {
        EngineWebRequestTest::SetUp();
        ASSERT_TRUE(GetPreferencesStore().Open(prefs / "prefs"));
        GetPreferencesStore().DeleteAll();
        Network::AnonymousIdentifierManager::ForgetInMemoryIdentifier();
        spool.Wake();
    }
    void TearDown() override
    {
        Network::AnonymousIdentifierManager::SetRandomSource(nullptr);
        Network::AnonymousIdentifierManager::ForgetInMemoryIdentifier();
        GetPreferencesStore().DeleteAll();
        GetPreferencesStore().Open("");
        spool.Destroy();
        EngineWebRequestTest::TearDown();
    }

    void Pump()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (spool->get_Count() > 0 && std::chrono::steady_clock::now() < deadline)
        {
            spool->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::unique_ptr<AuthenticatedKelnetter> Client(LocalBackendProcess& backend, BasicKelnetter::Options options = {})
    {
        auto client = std::make_unique<AuthenticatedKelnetter>(std::vector<std::string>{backend.Node()}, options);
        client->EncryptionEnabled = true;
        return client;
    }

    // Sends the batch and pumps the queue until every transfer is done.
    void SendAndWait(BasicKelnetter& client, std::vector<KelnetRequest*> requests)
    {
        auto* batch = KelnetRequestArray::New(int32_t(requests.size()));
        for (size_t i = 0; i < requests.size(); ++i)
        {
            batch->Data()[i] = requests[i];
            requests[i]->set_kelnetRequestCompleteCallback(
                System::Action<KelnetRequest*>::FromLambda([this](KelnetRequest*) { ++completed; }));
        }
        client.Send(batch, nullptr);
        Pump();
    }

    static SignIn::SimpleSignInResponse* Answer(KelnetRequest* request)
    {
        return ScriptRuntime::As<SignIn::SimpleSignInResponse>(
            reinterpret_cast<System::Object*>(request->kelnetResponse.Get()));
    }

    TempFolder prefs{"local-backend-prefs"};
    TempFolder state{"local-backend-state"};
    SceneSpool spool;
    int completed = 0;
};

// A provisional identifier nobody holds is kept; one already taken is replaced by a new 40-character one; a
// confirmed identifier signs in as it is; each element is printed, and the answers come back scrambled.
TEST_F(LocalBackendTest, SignInKeepsOrReplacesTheIdentifier)
{
    const std::string taken(40, 't');
    state.Write("players", taken + "\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0) << kLocalBackendProgram;
    auto client = Client(backend);

    LogCapture log;
    auto* fresh = ScriptRuntime::New<SignIn::SimpleSignIn>(Str(std::string(40, 'f')));
    fresh->IsFirstUseOfIdentifier = true;
    auto* clash = ScriptRuntime::New<SignIn::SimpleSignIn>(Str(taken));
    clash->IsFirstUseOfIdentifier = true;
    auto* confirmed = ScriptRuntime::New<SignIn::SimpleSignIn>(Str(taken));
    SendAndWait(*client, {fresh, clash, confirmed});

    EXPECT_EQ(completed, 3);
    ASSERT_NE(Answer(fresh), nullptr);
    EXPECT_EQ(Answer(fresh)->NewIdentifier, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(Answer(fresh)->SessionId).size(), 32u);
    ASSERT_NE(Answer(clash), nullptr);
    const std::string replaced = ScriptRuntime::ToUtf8(Answer(clash)->NewIdentifier);
    EXPECT_EQ(replaced.size(), 40u);
    EXPECT_NE(replaced, taken);
    ASSERT_NE(Answer(confirmed), nullptr);
    EXPECT_EQ(Answer(confirmed)->NewIdentifier, nullptr);

    const std::vector<std::string> lines = backend.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "local-backend: KelnetClient.Session.Simple.SimpleSignIn"), 3);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(taken), std::string::npos) << line;
}

// Without a session only the sign-in and the server list are answered; with one, the batch is answered element by
// element, and a refused session in the middle leaves its neighbours answered.
TEST_F(LocalBackendTest, BatchWithARefusedSessionInTheMiddle)
{
    state.Write("servers", "127.0.0.1:1\n127.0.0.1:2\n");
    state.Write("time", "1700000000000\n");
    state.Write("catalogue-revision", "14 3\n");
    state.Write("session-errors", "KelnetClient.Bulletin.Core.GetActiveBulletins\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    auto client = Client(backend);
    LogCapture log;

    auto* list = ScriptRuntime::New<Plink::LoadBalancing::GetServerList>();
    auto* early = ScriptRuntime::New<Store::Cache::GetStoreDataVersion>();
    auto* signIn = ScriptRuntime::New<SignIn::SimpleSignIn>(Str(std::string(40, 'p')));
    SendAndWait(*client, {list, early, signIn});
    auto* servers = ScriptRuntime::As<Plink::LoadBalancing::GetServerListResponse>(
        reinterpret_cast<System::Object*>(list->kelnetResponse.Get()));
    ASSERT_NE(servers, nullptr);
    ASSERT_EQ(servers->serverList->get_Length(), 2);
    EXPECT_EQ(ScriptRuntime::ToUtf8((*servers->serverList)[1]), "127.0.0.1:2");
    EXPECT_EQ(servers->dateTime, 1700000000000);
    ASSERT_NE(early->kelnetError.Get(), nullptr);
    EXPECT_EQ(early->kelnetError->GetClass(), ScriptRuntime::ClassOf<SessionAuthenticationError>());
    ASSERT_NE(Answer(signIn), nullptr);
    client->set_Session(Answer(signIn));

    auto* score = ScriptRuntime::New<GrumRally2::LeaderboardOverride::SubmitScore>();
    score->LeaderboardKey = Str("BestScore");
    score->Score = 10000;
    auto* bulletins = ScriptRuntime::New<Bulletin::Core::GetActiveBulletins>();
    auto* version = ScriptRuntime::New<Store::Cache::GetStoreDataVersion>();
    completed = 0;
    SendAndWait(*client, {score, bulletins, version});
    EXPECT_EQ(completed, 3);
    ASSERT_NE(score->kelnetResponse.Get(), nullptr);
    EXPECT_EQ(score->kelnetResponse->GetClass(), ScriptRuntime::ClassOf<VoidResponse>());
    ASSERT_NE(bulletins->kelnetError.Get(), nullptr);
    EXPECT_EQ(bulletins->kelnetError->GetClass(), ScriptRuntime::ClassOf<SessionAuthenticationError>());
    auto* revision = ScriptRuntime::As<Store::Cache::GetStoreDataVersionResponse>(
        reinterpret_cast<System::Object*>(version->kelnetResponse.Get()));
    ASSERT_NE(revision, nullptr);
    EXPECT_EQ(revision->RevisionNumber, 14);
    EXPECT_EQ(revision->CriticalVersion, 3);
    std::ifstream scores(state / "scores");
    std::string line;
    std::getline(scores, line);
    EXPECT_EQ(line, std::string(40, 'p') + " BestScore 10000");

    // The forced error was taken off its list: the next request of that class is answered.
    SendAndWait(*client, {bulletins});
    ASSERT_NE(bulletins->kelnetResponse.Get(), nullptr);
}

// The developer's server bulletins come by document name from the one file that holds them; a name it does not
// hold, or a file that is no object of lists, is refused as an error the manager logs.
TEST_F(LocalBackendTest, DebugBulletinsByDocumentName)
{
    state.Write("debug-bulletins.json",
                "{\"DE_Football\": [{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventFootballBonus\","
                " \"Identifier\": \"football\", \"EventDay\": 3}], \"../players\": 7}\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    auto client = Client(backend);
    auto* signIn = ScriptRuntime::New<SignIn::SimpleSignIn>(Str(std::string(40, 'd')));
    SendAndWait(*client, {signIn});
    ASSERT_NE(Answer(signIn), nullptr);
    client->set_Session(Answer(signIn));

    std::vector<Bulletin::Core::GetDebugBulletins*> asks;
    for (const char* name : {"DE_Football", "DE_GrumDay", "../players"})
    {
        asks.push_back(ScriptRuntime::New<Bulletin::Core::GetDebugBulletins>());
        asks.back()->DebugDocumentName = Str(name);
    }
    SendAndWait(*client, {asks[0], asks[1], asks[2]});
    auto* answer = ScriptRuntime::As<Bulletin::Core::GetActiveBulletinsResponse>(
        reinterpret_cast<System::Object*>(asks[0]->kelnetResponse.Get()));
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->Bulletins->get_Length(), 1);
    auto* football = ScriptRuntime::As<GrumRally2::DailyEventBulletins::DailyEventFootballBonus>(
        reinterpret_cast<System::Object*>((*answer->Bulletins)[0]));
    ASSERT_NE(football, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(football->Identifier), "football");
    for (size_t i : {1u, 2u})
    {
        ASSERT_NE(asks[i]->kelnetError.Get(), nullptr) << i;
        EXPECT_EQ(ScriptRuntime::ToUtf8(asks[i]->kelnetError->message),
                  "No debug bulletin document '" + ScriptRuntime::ToUtf8(asks[i]->DebugDocumentName) + "'.");
    }

    state.Write("debug-bulletins.json", "[1, 2]\n");
    auto* again = ScriptRuntime::New<Bulletin::Core::GetDebugBulletins>();
    again->DebugDocumentName = Str("DE_Football");
    SendAndWait(*client, {again});
    EXPECT_NE(again->kelnetError.Get(), nullptr);
    const std::vector<std::string> lines = backend.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "local-backend: debug-bulletins.json is not a JSON object"), lines.end());
}

// Maintenance answers every element with its notice; an envelope the service cannot read is an HTTP failure.
TEST_F(LocalBackendTest, MaintenanceAndBrokenEnvelopes)
{
    state.Write("maintenance", "Back soon.");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    auto client = Client(backend, {BasicKelnetter::ErrorMode::THROW_ERROR, true});
    LogCapture log;

    auto* signIn = ScriptRuntime::New<SignIn::SimpleSignIn>(Str(std::string(40, 'm')));
    SendAndWait(*client, {signIn});
    auto* down = ScriptRuntime::As<DownForMaintenanceError>(reinterpret_cast<System::Object*>(signIn->kelnetError.Get()));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(down->message), "Back soon.");
    EXPECT_GT(down->utcBackOnlineAt, 0);

    std::filesystem::remove(state / "maintenance");
    client->set_Session(nullptr);
    client->EncryptionEnabled = false;
    // A scrambling key that is not one: the body cannot be read.
    class BadKeyClient : public AuthenticatedKelnetter
    {
    public:
        using AuthenticatedKelnetter::AuthenticatedKelnetter;
        void PopulateRequestHeaders(KelnetHeaders& headers, const Options& options) override
        {
            AuthenticatedKelnetter::PopulateRequestHeaders(headers, options);
            headers["obfusc"] = "not a key";
        }
    } broken({backend.Node()}, {BasicKelnetter::ErrorMode::THROW_ERROR, true});
    auto* refused = ScriptRuntime::New<SignIn::SimpleSignIn>(Str(std::string(40, 'b')));
    SendAndWait(broken, {refused});
    ASSERT_NE(refused->kelnetError.Get(), nullptr);
    EXPECT_EQ(refused->kelnetError->GetClass(), ScriptRuntime::ClassOf<KelnetNetworkAccessError>());
}

// A backend that drips its answer faster than the speed floor is cut off by the request's deadline, and the one
// retry the game makes is all it makes: a request once ran ten minutes twice over. The test gives the session a
// deadline of its own so as not to wait the game's.
TEST_F(LocalBackendTest, ADrippingAnswerEndsAtTheDeadlineWithOneRetry)
{
    EXPECT_LE(NetSession::kDefaultDeadlineSeconds * KelnetWWWSpool::RETRIES_PER_NODE, 60)
        << "a request with its retry is over within a minute";
    state.Write("drip", "20\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    auto client = Client(backend, {BasicKelnetter::ErrorMode::THROW_ERROR, true});
    LogCapture log;
    // The session is the program's: its deadline goes back whatever the test finds.
    struct Deadline
    {
        double kept = NetSession::Shared().GetDeadline();
        ~Deadline() { NetSession::Shared().SetDeadline(kept); }
    } restored;
    NetSession::Shared().SetDeadline(2);
    auto* signIn = ScriptRuntime::New<SignIn::SimpleSignIn>(Str(std::string(40, 'd')));
    SendAndWait(*client, {signIn});
    ASSERT_NE(signIn->kelnetError.Get(), nullptr);
    EXPECT_EQ(signIn->kelnetError->GetClass(), ScriptRuntime::ClassOf<KelnetNetworkAccessError>());
    EXPECT_EQ(log.Count("No more nodes to failover on. Passing error back to application. (The request did not "
                        "finish within its deadline of 2 s.)"),
              1);
    const std::vector<std::string> lines = backend.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "local-backend: KelnetClient.Session.Simple.SimpleSignIn"), 2)
        << "the first try and its one retry";
}

// The first read makes a 40-character provisional identifier; a sign-in without a replacement confirms it and
// becomes the session; a clash replaces it, confirmed at once; the identifier and the session never reach the
// log; a flag of another letter case is not provisional.
TEST_F(LocalBackendTest, SessionRefreshConfirmsOrReplacesTheIdentifier)
{
    using Network::AnonymousIdentifierManager;
    using OrrinEngine::PlayerPrefs;
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    auto client = Client(backend);
    LogCapture log;

    const std::string made = ScriptRuntime::ToUtf8(AnonymousIdentifierManager::get_AnonymousIdentifier());
    EXPECT_EQ(made.size(), 40u);
    EXPECT_TRUE(AnonymousIdentifierManager::get_AnonymousIdentifierIsProvisional());
    EXPECT_EQ(ScriptRuntime::ToUtf8(PlayerPrefs::GetString(Str("AnonymousIdentifierIsProvisional"))), "true");

    int finished = 0;
    Network::NetworkInitialiser::RefreshSession(
        client.get(), System::Action<KelnetRequest*>::FromLambda([counter = &finished](KelnetRequest*) { ++*counter; }));
    Pump();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(AnonymousIdentifierManager::get_AnonymousIdentifierIsProvisional());
    EXPECT_EQ(ScriptRuntime::ToUtf8(AnonymousIdentifierManager::get_AnonymousIdentifier()), made);
    ASSERT_NE(client->get_Session(), nullptr);
    const std::string sessionId = ScriptRuntime::ToUtf8(client->get_Session()->SessionId);

    // Another device took the identifier first: this one is told a new one.
    AnonymousIdentifierManager::GenerateNewAnonymousIdentifier();
    const std::string second = ScriptRuntime::ToUtf8(AnonymousIdentifierManager::get_AnonymousIdentifier());
    state.Write("players", second + "\n");
    Network::NetworkInitialiser::RefreshSession(
        client.get(), System::Action<KelnetRequest*>::FromLambda([counter = &finished](KelnetRequest*) { ++*counter; }));
    Pump();
    EXPECT_EQ(finished, 2);
    const std::string replaced = ScriptRuntime::ToUtf8(AnonymousIdentifierManager::get_AnonymousIdentifier());
    EXPECT_EQ(replaced.size(), 40u);
    EXPECT_NE(replaced, second);
    EXPECT_FALSE(AnonymousIdentifierManager::get_AnonymousIdentifierIsProvisional());
    EXPECT_NE(ScriptRuntime::ToUtf8(client->get_Session()->SessionId), sessionId);

    for (const std::string& line : log.Messages())
        for (const std::string& secret : {made, second, replaced, sessionId})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;

    PlayerPrefs::SetString(Str("AnonymousIdentifierIsProvisional"), Str("True"));
    EXPECT_FALSE(AnonymousIdentifierManager::get_AnonymousIdentifierIsProvisional());
}

// A device whose random source gives nothing keeps no identifier (all such devices would share the zeroed one),
// refuses its sign-in before anything is sent, and makes one at the next start once the source serves again.
TEST_F(LocalBackendTest, NoIdentifierIsStoredWithoutRandomBytes)
{
    using Network::AnonymousIdentifierManager;
    using OrrinEngine::PlayerPrefs;
    LogCapture log;
    AnonymousIdentifierManager::SetRandomSource([](void*, size_t) { return false; });
    EXPECT_EQ(ScriptRuntime::ToUtf8(AnonymousIdentifierManager::get_AnonymousIdentifier()), "");
    EXPECT_FALSE(PlayerPrefs::HasKey(Str("AnonymousIdentifier")));
    // No client: the refusal must come before anything is sent.
    KelnetRequest* refused = nullptr;
    Network::NetworkInitialiser::RefreshSession(
        nullptr, System::Action<KelnetRequest*>::FromLambda([&refused](KelnetRequest* request) { refused = request; }));
    ASSERT_NE(refused, nullptr) << "the refusal completes at once";
    ASSERT_NE(refused->kelnetError.Get(), nullptr);
    EXPECT_TRUE(log.Contains("[Network] There is no anonymous identifier to sign in with; the sign-in is refused."));

    AnonymousIdentifierManager::SetRandomSource(nullptr);
    AnonymousIdentifierManager::ForgetInMemoryIdentifier();
    const std::string made = ScriptRuntime::ToUtf8(AnonymousIdentifierManager::get_AnonymousIdentifier());
    EXPECT_EQ(made.size(), 40u);
    EXPECT_EQ(ScriptRuntime::ToUtf8(PlayerPrefs::GetString(Str("AnonymousIdentifier"))), made);
}

// The social login with the identifier already in place, or with none named, sends nothing, keeps the player's
// identifier and reports at once.
TEST_F(LocalBackendTest, SocialLoginWithTheSameIdentifierSendsNothing)
{
    using Network::AnonymousIdentifierManager;
    const std::string player = ScriptRuntime::ToUtf8(AnonymousIdentifierManager::get_AnonymousIdentifier());
    const struct
    {
        System::String* incoming;
        const char* logged;
    } cases[] = {
        {AnonymousIdentifierManager::get_AnonymousIdentifier(),
         "[AnonymousIdentifier] Incoming Identifier (from Social Login) is already in place, no session refresh "
         "required!"},
        {nullptr, "[AnonymousIdentifier] The social login named no identifier; the current one stays."},
        {Str(""), "[AnonymousIdentifier] The social login named no identifier; the current one stays."},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        int done = 0;
        AnonymousIdentifierManager::OnSocialNetworkLogin(c.incoming,
                                                         System::Action<>::FromLambda([counter = &done] { ++*counter; }));
        EXPECT_EQ(done, 1);
        EXPECT_EQ(spool->get_Count(), 0);
        ASSERT_FALSE(log.Messages().empty());
        EXPECT_EQ(log.Messages().back(), c.logged);
        EXPECT_EQ(ScriptRuntime::ToUtf8(AnonymousIdentifierManager::get_AnonymousIdentifier()), player);
    }
}

// A socket to the program with a request envelope of the given body sent on it; -1 when it cannot connect.
int SendEnvelope(const LocalBackendProcess& backend, const std::string& body)
{
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    if (client < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(backend.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string request = "POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        send(client, request.data(), request.size(), 0) != ssize_t(request.size()))
    {
        close(client);
        return -1;
    }
    return client;
}

// Waits (at most 20 s) for the program to print a line holding the text.
bool PrintsLine(const LocalBackendProcess& backend, const std::string& text)
{
    const auto printed = [&] {
        const std::vector<std::string> lines = backend.Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!printed() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return printed();
}

// SIGTERM stops the service while it holds a request unanswered: it once waited for the hold to run out first.
TEST(LocalBackendProgramTest, StopsOnSigtermWhileHoldingARequest)
{
    TempFolder state{"local-backend-state"};
    state.Write("hang", "600\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const int client = SendEnvelope(backend, "{}");
    ASSERT_GE(client, 0);
    ASSERT_TRUE(PrintsLine(backend, "local-backend: holding a request"));
    EXPECT_EQ(backend.Stop(SIGTERM, std::chrono::seconds(30)), 0);
    close(client);
}

// A class name a client sends is logged escaped: a line break or a terminal's escape in it once started a line
// of the client's choosing in the log.
TEST(LocalBackendProgramTest, LogsClassNamesEscaped)
{
    TempFolder state{"local-backend-state"};
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const int client = SendEnvelope(backend, R"({"r": [{"$classname": "A\nlocal-backend: forged\u001b[2J\u2028"}]})");
    ASSERT_GE(client, 0);
    ASSERT_TRUE(PrintsLine(backend, "local-backend: A"));
    close(client);
    const std::vector<std::string> lines = backend.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), R"(local-backend: A\nlocal-backend: forged\u001b[2J\u2028)"),
              lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "local-backend: forged"), lines.end());
}

} // namespace LocalBackendTestsLocal
