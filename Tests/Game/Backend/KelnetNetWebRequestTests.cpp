/*
 * Sends one leaderboard request through the whole client path, from AuthenticatedKelnetter by way
 * of the spool and a real HTTP session to a local server, and back to the request's callback. The
 * test drives the spool by calling Update until it is empty. Afterwards the bodies that the server
 * recorded are unscrambled and compared with the request's own text.
 */
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetNetWebRequest.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Tests/Platform/Net/LocalHttpServer.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/ScriptStrings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace KelnetNetTestsLocal
{

using namespace KelnetClient;

class KelnetOverHttpTest : public BindingTest
{
};

// A scrambled batch goes out over real HTTP, the refused node is failed over, and the scrambled answer comes
// back to the request's callback.
TEST_F(KelnetOverHttpTest, BatchRoundTripWithFailover)
{
    LocalHttpServer server;
    // The answer has a key of its own, named in its Obfusc header, so the client has to undo the
    // scramble with that key and not with the one it sent.
    const std::string answerKey = "0000000a0000000b0000000c0000000d";
    server.Route("/required-client-version/ios",
                 [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(200, "3.2"); });
    server.Route("/api",
                 [&](const HttpTestRequest&, HttpTestConnection& c)
                 {
                     const std::string answer = "{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"}]}";
                     std::vector<uint8_t> bytes(answer.begin(), answer.end());
                     EncryptedKelnetter::Encrypt(bytes, answerKey);
                     c.Reply(200, std::string(bytes.begin(), bytes.end()), {"Obfusc: " + answerKey});
                 });

    NetSession session;
    KelnetWWWSpool spool(KelnetNetWebRequest::Starter(session));
    // The client sends a request while it is being constructed, so the spool is woken first.
    spool.Awake();
    AuthenticatedKelnetter kelnet(
        {"127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()), "127.0.0.1:" + std::to_string(server.Port())});
    kelnet.EncryptionEnabled = true;
    auto* request = ScriptRuntime::New<Leaderboards::Standard::GetLeaderboard>();
    request->LeaderboardKey = Str("weekly");
    int answered = 0;
    request->set_kelnetRequestCompleteCallback(
        System::Action<KelnetRequest*>::FromLambda([&answered](KelnetRequest*) { ++answered; }));
    kelnet.Send(request);

    // The deadline turns a lost answer into failed checks below instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (spool.get_Count() > 0 && std::chrono::steady_clock::now() < deadline)
    {
        spool.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ScriptRuntime::ToUtf8(kelnet.get_RequiredClientVersion()), "3.2");
    // Exactly one: the refused attempt must not have reported completion as well.
    EXPECT_EQ(answered, 1);
    ASSERT_NE(request->kelnetResponse.Get(), nullptr);
    EXPECT_EQ(request->kelnetResponse->GetClass(), ScriptRuntime::ClassOf<VoidResponse>());

    for (const HttpTestRequest& seen : server.Requests())
    {
        if (seen.path != "/api")
            continue;
        ASSERT_NE(seen.Header("obfusc"), nullptr);
        ASSERT_NE(seen.Header("errormode"), nullptr);
        std::vector<uint8_t> body(seen.body.begin(), seen.body.end());
        // Running Encrypt again with the same key restores the text, so the key from the request's
        // header is enough to read the body.
        EncryptedKelnetter::Encrypt(body, *seen.Header("obfusc"));
        EXPECT_EQ(std::string(body.begin(), body.end()), "{\"r\": [" + request->Serialise()->ToUtf8() + "]}");
    }
}

} // namespace KelnetNetTestsLocal
