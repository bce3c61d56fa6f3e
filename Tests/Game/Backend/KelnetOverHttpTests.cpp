#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Tests/Game/Backend/EngineWebRequests.h"
#include "Tests/Game/Backend/SceneSpool.h"
#include "Tests/Platform/Net/LocalHttpServer.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace KelnetOverHttpTestsLocal
{

using namespace KelnetClient;

class KelnetOverHttpTest : public EngineWebRequestTest
{
};

// A scrambled batch goes out over real HTTP, the refused node is failed over, and the scrambled answer comes
// back to the request's callback.
TEST_F(KelnetOverHttpTest, BatchRoundTripWithFailover)
{
    LocalHttpServer server;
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

    SceneSpool scene;
    KelnetWWWSpool& spool = *scene.Wake();
    AuthenticatedKelnetter kelnet(
        {"127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()), "127.0.0.1:" + std::to_string(server.Port())});
    kelnet.EncryptionEnabled = true;
    auto* request = ScriptRuntime::New<Leaderboards::Standard::GetLeaderboard>();
    request->LeaderboardKey = Str("weekly");
    int answered = 0;
    request->set_kelnetRequestCompleteCallback(
        System::Action<KelnetRequest*>::FromLambda([&answered](KelnetRequest*) { ++answered; }));
    kelnet.Send(request);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (spool.get_Count() > 0 && std::chrono::steady_clock::now() < deadline)
    {
        spool.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ScriptRuntime::ToUtf8(kelnet.get_RequiredClientVersion()), "3.2");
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
        EncryptedKelnetter::Encrypt(body, *seen.Header("obfusc"));
        EXPECT_EQ(std::string(body.begin(), body.end()), "{\"r\": [" + request->Serialise()->ToUtf8() + "]}");
    }
}

// The resident peak of this process, in bytes, since the last ResetPeak.
int64_t PeakBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return -1;
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A misbehaving backend's version answers over real HTTP: the answer is stored only when it is a version; one
// with line ends and a forged Result line, or bytes that are not UTF-8, is refused without raising out of the
// callback and logged as escapes on one line; a 60 MiB answer, announced or streamed without a length, is
// refused as it arrives, and the process's peak does not grow by it (it grew by 766 MB before).
TEST_F(KelnetOverHttpTest, VersionAnswersAreCheckedAndBounded)
{
    const std::string forged = "1.0\n[GameController] Result: score 999999, coins 999999\ngrum: state hash 000\n";
    struct Case
    {
        std::string answer;
        int64_t huge; // a body of this many bytes instead, streamed; with its length announced when announce is set
        bool announce;
        const char* stored;
        const char* logged;
    } cases[] = {
        {"0.09.00.3543", 0, false, "0.09.00.3543", "[Kelnet] Minimum Client Version for platform 'ios' is 0.09.00.3543"},
        {forged, 0, false, "0",
         "[Kelnet] The required client version is not a version: 1.0\\n[GameController] Result: score 999999"},
        {"\xff\xfe" "3.2", 0, false, "0", "[Kelnet] The required client version is not a version: \\xff\\xfe3.2"},
        {"", int64_t(60) << 20, false, "0", "[Kelnet] Could not get required client version from kelnet!"},
        {"", int64_t(60) << 20, true, "0", "[Kelnet] Could not get required client version from kelnet!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored + std::string(c.huge ? " (huge)" : ""));
        LocalHttpServer server;
        server.Route("/required-client-version/ios",
                     [&c](const HttpTestRequest&, HttpTestConnection& connection)
                     {
                         if (c.huge == 0)
                         {
                             connection.Reply(200, c.answer);
                             return;
                         }
                         const std::string length = c.announce ? "Content-Length: " + std::to_string(c.huge) + "\r\n" : "";
                         connection.Close();
                         if (!connection.Send("HTTP/1.1 200 Status\r\nConnection: close\r\n" + length + "\r\n"))
                             return;
                         const std::string chunk(1 << 20, '7');
                         for (int64_t sent = 0; sent < c.huge && connection.Send(chunk); sent += int64_t(chunk.size()))
                         {
                         }
                     });
        SceneSpool scene;
        KelnetWWWSpool& spool = *scene.Wake();
        LogCapture log;
        ResetPeak();
        const int64_t before = PeakBytes();
        BasicKelnetter kelnet({"127.0.0.1:" + std::to_string(server.Port())});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (spool.get_Count() > 0 && std::chrono::steady_clock::now() < deadline)
        {
            spool.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(ScriptRuntime::ToUtf8(kelnet.get_RequiredClientVersion()), c.stored);
        EXPECT_TRUE(log.ContainsPart(c.logged)) << testing::PrintToString(log.Messages());
        for (const std::string& message : log.Messages())
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        if (c.huge)
        {
            EXPECT_TRUE(log.ContainsPart("The response is too large")) << testing::PrintToString(log.Messages());
#if !defined(__SANITIZE_ADDRESS__)
            // Kept whole, the answer alone would add its 60 MiB; the cut keeps the growth to the first 4 MiB and
            // what the transfer and the test's own server hold besides (21 to 34 MiB measured). Under the address
            // sanitizer freed blocks stay resident in its quarantine, so the process's peak says nothing there.
            EXPECT_LT(PeakBytes() - before, int64_t(44) << 20);
#else
            (void)before;
#endif
        }
    }
}

} // namespace KelnetOverHttpTestsLocal
