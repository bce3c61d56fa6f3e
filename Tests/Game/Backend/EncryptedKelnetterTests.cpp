#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EncryptedKelnetterTestsLocal
{

using KelnetClient::AuthenticatedKelnetter;
using KelnetClient::EncryptedKelnetter;
using KelnetClient::KelnetHeaders;
using KelnetClient::KelnetRandom;
using KelnetClient::KelnetRequest;
using KelnetClient::KelnetRequestArray;
using KelnetClient::KelnetTransport;

class KeptTransport : public KelnetTransport
{
public:
    void Request(std::vector<std::string>, std::string, bool, std::vector<uint8_t> body, KelnetHeaders headers,
                 Completion done) override
    {
        bodies.push_back(std::move(body));
        sent.push_back(std::move(headers));
        completions.push_back(std::move(done));
    }

    std::vector<std::vector<uint8_t>> bodies;
    std::vector<KelnetHeaders> sent;
    std::vector<AnsweringCompletion> completions;
};

class ScramblingTest : public KelnetTransportTest<KeptTransport>
{
};

TEST_F(ScramblingTest, SeedsThatAreRefused)
{
    KelnetRandom random;
    random.ReSeed("0123456789abcdef0123456789abcdef");
    struct Case
    {
        std::string key;
        std::string raised;
    } cases[] = {
        {std::string(32, '0'), "KelnetClient.SeedNotAcceptableException"},
        {std::string(31, '1'), "KelnetClient.SeedNotAcceptableException"},
        {std::string(33, '1'), "KelnetClient.SeedNotAcceptableException"},
        {std::string(31, '1') + "g", "System.FormatException"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(RaisedClass([&] { random.ReSeed(c.key); }), c.raised) << c.key;
        EXPECT_EQ(random.ExportSeedHash(), "0123456789abcdef0123456789abcdef") << c.key;
    }
    const int32_t three[3] = {1, 2, 3};
    EXPECT_EQ(RaisedClass([&] { random.ReSeed(three, 3); }), "KelnetClient.SeedNotAcceptableException");
    const int32_t lastOnly[4] = {0, 0, 0, 1};
    random.ReSeed(lastOnly, 4);
    EXPECT_EQ(random.ExportSeedHash(), "00000000000000000000000000000001");
}

TEST_F(ScramblingTest, KeyTextRoundTripsAndRightShiftsAreArithmetic)
{
    KelnetRandom random;
    random.ReSeed("FFFFFFFF0000000A7fffffff80000000");
    EXPECT_EQ(random.x, -1);
    EXPECT_EQ(random.w, INT32_MIN);
    EXPECT_EQ(random.ExportSeedHash(), "ffffffff0000000a7fffffff80000000");

    const int32_t signOnly[4] = {0, 0, 0, INT32_MIN};
    random.ReSeed(signOnly, 4);
    EXPECT_EQ(random.Next(), 2147479552);
    EXPECT_EQ(random.ExportSeedHash(), "0000000000000000800000007ffff000");
}

// Bytes 0 to 3 come from the first block, byte 4 from the first byte of the second; a second pass undoes it.
TEST_F(ScramblingTest, EncryptUsesOneBlockPerFourBytes)
{
    const std::string key = "0123456789abcdef00000001fedcba98";
    KelnetRandom stream;
    stream.ReSeed(key);
    const auto first = stream.NextAsBytes();
    const auto second = stream.NextAsBytes();

    std::vector<uint8_t> data = {1, 2, 3, 4, 5};
    EncryptedKelnetter::Encrypt(data, key);
    EXPECT_EQ(data, (std::vector<uint8_t>{uint8_t(1 ^ first[0]), uint8_t(2 ^ first[1]), uint8_t(3 ^ first[2]),
                                          uint8_t(4 ^ first[3]), uint8_t(5 ^ second[0])}));
    EncryptedKelnetter::Encrypt(data, key);
    EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3, 4, 5}));

    std::vector<uint8_t> empty;
    EXPECT_EQ(RaisedClass([&] { EncryptedKelnetter::Encrypt(empty, std::string(32, '0')); }),
              "KelnetClient.SeedNotAcceptableException");
}

// Every send steps the key, also with scrambling off; a scrambled body reads back with its header's key.
TEST_F(ScramblingTest, SendsCarryTheKeyTheirBodyUses)
{
    AuthenticatedKelnetter kelnet({"node:80"});
    transport.completions.back()({"", {'1'}, {}});
    auto* request = ScriptRuntime::New<KelnetClient::Leaderboards::Standard::GetLeaderboard>();
    const std::string plain = "{\"r\": [" + request->Serialise()->ToUtf8() + "]}";

    KelnetRandom expected = kelnet.ObfuscKeyGenerator;
    kelnet.Send(request);
    expected.Next();
    EXPECT_EQ(transport.sent.back(), (KelnetHeaders{{"errormode", "0"}}));
    EXPECT_EQ(std::string(transport.bodies.back().begin(), transport.bodies.back().end()), plain);

    kelnet.EncryptionEnabled = true;
    auto* session = ScriptRuntime::New<KelnetClient::KelnetSession>();
    session->SessionId = Str("id-1");
    session->SessionHandler = Str("eu");
    kelnet.set_Session(session);
    kelnet.Send(request);
    expected.Next();
    const std::string key = expected.ExportSeedHash();
    EXPECT_EQ(transport.sent.back(),
              (KelnetHeaders{{"errormode", "0"}, {"obfusc", key}, {"sessionid", "id-1"}, {"sessionhandler", "eu"}}));
    std::vector<uint8_t> body = transport.bodies.back();
    EncryptedKelnetter::Encrypt(body, key);
    EXPECT_EQ(std::string(body.begin(), body.end()), plain);
    kelnet.Send(request);
    EXPECT_NE(transport.sent.back().at("obfusc"), key);
}

TEST_F(ScramblingTest, AnswersAreUnscrambledByTheirOwnHeader)
{
    EncryptedKelnetter kelnet({"node:80"});
    transport.completions.back()({"", {'1'}, {}});
    auto* batch = KelnetRequestArray::New(1);
    batch->Data()[0] = ScriptRuntime::New<KelnetClient::Leaderboards::Standard::GetLeaderboard>();
    const std::string answer = "{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"}]}";
    const std::string key = "00000001000000020000000300000004";
    std::vector<uint8_t> scrambled(answer.begin(), answer.end());
    EncryptedKelnetter::Encrypt(scrambled, key);

    kelnet.Send(batch, nullptr);
    transport.completions.back()({"", scrambled, {{"OBFUSC", key}}});
    EXPECT_NE(batch->Data()[0]->kelnetResponse.Get(), nullptr);

    kelnet.EncryptionEnabled = true;
    kelnet.Send(batch, nullptr);
    transport.completions.back()({"", {answer.begin(), answer.end()}, {}});
    EXPECT_NE(batch->Data()[0]->kelnetResponse.Get(), nullptr);

    // A key that cannot seed the keystream fails the batch like any unreadable reply.
    kelnet.Send(batch, nullptr);
    LogCapture log;
    EXPECT_EQ(RaisedClass(
                  [&] {
                      transport.completions.back()({"", scrambled, {{"OBFUSC", std::string(32, '0')}}});
                  }),
              "");
    ASSERT_NE(batch->Data()[0]->kelnetError.Get(), nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(batch->Data()[0]->kelnetError->message).rfind("SeedNotAcceptableException", 0), 0u);
}

} // namespace EncryptedKelnetterTestsLocal
