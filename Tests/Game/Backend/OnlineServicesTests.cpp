/*
 * Runs the friend chase, achievement and leaderboard code against a recording transport in place
 * of a network. A request made through the client waits in the transport's call list until the
 * test completes it with hand-built JSON, so the state between asking and answering can be checked
 * too. Chaser callbacks are turned into text in one shared list, which is compared whole and
 * therefore fixes their order as well. The transport has to be installed before the client is
 * built, and the client linked to the controller and the monitor before a test asks for anything.
 */
#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Online/FriendChallengeChaser.h"
#include "Game/Backend/Online/FriendChaser.h"
#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/Backend/Online/LeaderboardHelper.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <memory>
#include <string>
#include <vector>

// The run's friend chase against answers built here, the platform achievements' percentages and the merged
// leaderboard fetch when one source fails.

namespace OnlineServicesTestsLocal
{

using Game::FriendChaser;
using ScriptRuntime::New;
namespace Chase = KelnetClient::GrumRally2::FriendChase;
namespace Boards = KelnetClient::GrumRally2::Leaderboard;

// Keeps the scores in the order given and derives the name from the score, so 300 becomes "F300"
// and can be recognised in the recorded events. An empty vector gives a valid answer with an empty
// list.
std::string FriendChaseAnswer(const std::vector<int>& scores)
{
    std::string list;
    for (int score : scores)
        list += std::string(list.empty() ? "" : ", ") +
                "{\"$classname\": \"KelnetClient.GrumRally2.FriendChase.FriendChaseScore\", \"Score\": " +
                std::to_string(score) + ", \"DisplayName\": \"F" + std::to_string(score) + "\", \"ImageUrl\": \"\"}";
    return "{\"$classname\": \"KelnetClient.GrumRally2.FriendChase.GetFriendChaseStreamResponse\", "
           "\"FriendChaseScores\": [" + list + "]}";
}

class OnlineServicesTest : public GameSceneTest
{
protected:
    // The order matters: building the client already sends a request, so the transport must be in
    // place by then.
    void SetUp() override
    {
        GameSceneTest::SetUp();
        KelnetClient::KelnetTransport::Install(&transport);
        client = std::make_unique<KelnetClient::AuthenticatedKelnetter>(std::vector<std::string>{"node-a:80"});
        // Completes the request left by the client's constructor; clearing the list afterwards
        // lets the tests count their own requests from zero.
        transport.calls.back().done({"", {'1'}, {}});
        transport.calls.clear();
        AddGameController("Game");
        GameControllerHooks::SetKelnetter(client.get());
        // The chase asks through the primary link's client, the leaderboards through the game controller's.
        Network::ConnectivityMonitor::Primary = Add<Network::ConnectivityMonitor>("Monitor")->LinkKelnetter(client.get());
    }
    // The monitor and the controller were given the raw client pointer, so the scene goes down
    // before the client is freed, and the transport is uninstalled last.
    void TearDown() override
    {
        Network::ConnectivityMonitor::Primary = nullptr;
        GameSceneTest::TearDown();
        client.reset();
        KelnetClient::KelnetTransport::Install(nullptr);
    }
    // Notes every event of the chaser as "show F300", "hide", "passed F300".
    void Listen(FriendChaser* chaser)
    {
        // The delegates hold a pointer to the fixture's list, so a chaser must not raise events
        // after the fixture is gone. Names are copied into the list as text.
        std::vector<std::string>* seen = &events;
        chaser->add_OnShouldShowFriendChase(Game::ShouldShowFriendChaseDelegate::FromLambda(
            [seen](Chase::FriendChaseScore* score) { seen->push_back("show " + score->DisplayName->ToUtf8()); }));
        chaser->add_OnShouldHideFriendChase(
            Game::ShouldHideFriendChaseDelegate::FromLambda([seen]() { seen->push_back("hide"); }));
        chaser->add_OnPassedFriend(Game::PassedFriendDelegate::FromLambda(
            [seen](Chase::FriendChaseScore* score) { seen->push_back("passed " + score->DisplayName->ToUtf8()); }));
    }
    // Completes the single outstanding request and returns the text that had been sent, so a
    // caller can check both directions. A different number of waiting requests fails the test.
    std::string Answer(const std::string& response)
    {
        EXPECT_EQ(transport.calls.size(), 1u);
        return transport.AnswerOldest(response);
    }

    // Declared before the client, so it is also destroyed after it.
    RecordingKelnetTransport transport;
    std::unique_ptr<KelnetClient::AuthenticatedKelnetter> client;
    std::vector<std::string> events;
};

// One request until it is answered; friends are passed at equal value, nearest first, shown only in range.
TEST_F(OnlineServicesTest, ChasesTheStreamNearestFirst)
{
    FriendChaser* chaser = New<FriendChaser>();
    Listen(chaser);
    chaser->UpdateProgress(0, 0, 0);
    // The first request is still unanswered here, so this update must not send a second one.
    chaser->UpdateProgress(5, 0, 0);
    ASSERT_EQ(transport.calls.size(), 1u);
    // The answer lists the farthest friend first, while the events below expect F100 before F300:
    // the chaser cannot rely on the order received.
    const std::string sent = Answer(FriendChaseAnswer({2000000000, 300, 100}));
    // The request carries the value of the update that sent it, 0, not the later 5.
    EXPECT_NE(sent.find("\"Score\": 0"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\"FriendBuffer\": 10"), std::string::npos) << sent;
    // Drops whatever was raised before the stream was in use, so the list below starts with the
    // update to 50.
    events.clear();
    chaser->UpdateProgress(50, 0, 0);
    // The nearest friend has 100, and 100 - 50 leaves 50.
    EXPECT_EQ(chaser->get_DisplayableScoreDifference(), 50);
    chaser->UpdateProgress(100, 0, 0);
    chaser->UpdateProgress(120, 0, 0);
    chaser->UpdateProgress(300, 0, 0);
    // 2000000000 is 999999999 or more ahead of 1000: out of range.
    chaser->UpdateProgress(1000, 0, 0);
    // At 1000 the last friend is still 1999999000 ahead, so no third "show" follows the final
    // "hide".
    EXPECT_EQ(events, (std::vector<std::string>{"show F100", "passed F100", "hide", "show F300", "passed F300", "hide"}));
    EXPECT_EQ(chaser->get_DisplayableFriendChase(), nullptr);
    EXPECT_TRUE(transport.calls.empty());
}

// An empty answer, or an error, ends the chase for the run: later calls do nothing and raise nothing.
TEST_F(OnlineServicesTest, EmptyOrFailedAnswerDisables)
{
    // The disabled flag belongs to the chaser, so both kinds of answer get a new one.
    for (const char* answer : {"empty", "error"})
    {
        FriendChaser* chaser = New<FriendChaser>();
        Listen(chaser);
        chaser->UpdateProgress(0, 0, 0);
        Answer(std::string(answer) == "empty" ? FriendChaseAnswer({})
                                              : "{\"$classname\": \"KelnetClient.KelnetError\", \"message\": \"x\"}");
        EXPECT_TRUE(chaser->m_FriendChaserDisabled) << answer;
        events.clear();
        chaser->UpdateProgress(10, 0, 0);
        EXPECT_TRUE(events.empty()) << answer;
        EXPECT_TRUE(transport.calls.empty()) << answer;
    }
}

// The challenger is chased first without asking; once beaten the stream is asked from the current value.
TEST_F(OnlineServicesTest, ChallengeChaserChasesTheChallengerFirst)
{
    auto* challenge = New<KelnetClient::GrumRally2::FriendChallenge::FriendChallenge>();
    challenge->Challenger = New<KelnetClient::UserAccount::Common::BasicSocialUserInformation>();
    challenge->Challenger->DisplayName = Str("Ann");
    challenge->LeaderboardType = Str("BestCoins");
    // The target to beat, counted in coins because of the board type above.
    challenge->Result = 300;
    auto* chaser = New<Game::FriendChallengeChaser>(challenge);
    Listen(chaser);
    chaser->UpdateProgress(0, 0, 0);
    // The first argument is far past 300 but the coins, the second, are at 10, so Ann is not
    // passed and no stream is requested.
    chaser->UpdateProgress(999, 10, 0);
    EXPECT_TRUE(transport.calls.empty());
    // Reaching exactly 300 counts as passing.
    chaser->UpdateProgress(0, 300, 0);
    chaser->UpdateProgress(0, 310, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show Ann", "passed Ann", "hide", "hide"}));
    const std::string sent = Answer(FriendChaseAnswer({500}));
    // The value sent is that of the update after the challenger was beaten, 310 rather than 300.
    EXPECT_NE(sent.find("\"Score\": 310"), std::string::npos) << sent;
}

// Percentages of a counted achievement; a count of 0 used to report an infinite share.
TEST_F(OnlineServicesTest, AchievementPercentages)
{
    // The share is reached / (count * scale): 25 of 50 is 50 percent, and with scale 2 it is 25 of
    // 100, so 25 percent. With a count of 0, reaching 3 reports 100 and -1 reports nothing.
    struct Case
    {
        int32_t count, scale, reached;
        bool reported;
        double percent;
    };
    for (const Case& c : {Case{50, 1, 25, true, 50.0}, Case{50, 2, 25, true, 25.0}, Case{0, 1, 3, true, 100.0},
                          Case{0, 1, -1, false, 0.0}})
    {
        auto* achievement = New<Game::FAchievement>();
        achievement->m_Count = c.count;
        achievement->m_CountScale = c.scale;
        // Starts at 0, which is also what the unreported case expects to find afterwards.
        double percent = 0.0;
        EXPECT_EQ(Game::KQAchievementManager::ProgressFor(achievement, c.reached, percent), c.reported) << c.count;
        EXPECT_EQ(percent, c.percent) << c.count << " " << c.scale;
    }
    auto* manager = Add<Game::KQAchievementManager>("Achievements");
    EXPECT_EQ(manager->GetName()->ToUtf8(), "Guest");
    LogCapture log;
    EXPECT_EQ(manager->GetLeaderboardId(Boards::LeaderboardType::BestCoins), nullptr);
    EXPECT_TRUE(log.Contains("[Achievement]Could not find leaderboard with friendly name 'BestCoins'."));
}

// Signed out of the platform, the backend's entries alone reach the generator, once; both failing give none.
TEST_F(OnlineServicesTest, MergedLeaderboardWithAFailingSource)
{
    int calls = 0;
    // Starts at -1 so that a delivered empty list, 0, differs from no delivery.
    int entries = -1;
    auto* generator = Game::LeaderboardContentGenerationDelegate::FromLambda(
        [&calls, &entries](ScriptRuntime::ArrayOf<KelnetClient::Leaderboards::Standard::LeaderboardEntry*>* list,
                           Boards::LeaderboardType) {
            ++calls;
            entries = list->get_Length();
        });
    Game::LeaderboardHelper::AggregateLeaderboardsForType(true, Boards::LeaderboardType::BestScore, generator, 20);
    // The generator must wait for the backend's answer, which is still outstanding.
    EXPECT_EQ(calls, 0);
    std::string list;
    for (int i = 0; i < 7; ++i)
        list += std::string(i ? ", " : "") +
                "{\"$classname\": \"KelnetClient.Leaderboards.Standard.LeaderboardEntry\", \"User\": null, \"Score\": " +
                std::to_string(i) + ", \"IsMe\": false}";
    const std::string sent = Answer("{\"$classname\": \"KelnetClient.Leaderboards.Standard.GetLeaderboardResponse\", "
                                    "\"Entries\": [" + list + "], \"PersonalPositionEstimate\": 0}");
    EXPECT_NE(sent.find("\"UserBuffer\": 5"), std::string::npos) << sent;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(entries, 7);

    LogCapture log;
    Game::LeaderboardHelper::AggregateLeaderboardsForType(false, Boards::LeaderboardType::BestScore, generator, 20);
    Answer("{\"$classname\": \"KelnetClient.KelnetError\", \"message\": \"down\"}");
    // The error still reaches the generator, with an empty list rather than null, so a caller
    // waiting for content is always called back here.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(entries, 0);
    EXPECT_TRUE(log.Contains("[Leaderboards]No entries in leaderboards..."));
}

}
