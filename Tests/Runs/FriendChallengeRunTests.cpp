#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Support/LocalBackendProcess.h"

#include <fstream>
#include <regex>
#include <string>
#include <vector>

// A friend's challenge from the stand-in in the friends' list, whose glove takes nothing up.
// A run's friend chase: the HUD's badge shows the friend about to be passed, from the stand-in's stream.

namespace
{
const std::string kFriendChallengeInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/friend-challenge.input";
// The frame of the friends' list with Ann's challenge, just before the glove is tapped.
constexpr int kFriendChallengeListFrame = 205;
// The friends' best scores the chase run passes, and its frame with Bob's badge, early in the boost that the start
// boost's video, watched to its end, gave.
constexpr int kFriendChaseAnn = 15;
constexpr int kFriendChaseBob = 60;
constexpr int kFriendChaseFrame = 210;
const std::string kRunsFolderOfChase = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/";
}

// Neither plays the results' replay: the frames the run's recording keeps go undrawn.
class FriendChallengeRunTest : public HeroRunTest
{
protected:
    FriendChallengeRunTest() { undrawnRecording = true; }
    void SetUp() override { SetUpOnTheBuildsData(); }
};

class FriendChaseRunTest : public HeroRunTest
{
protected:
    FriendChaseRunTest() { undrawnRecording = true; }
    void SetUp() override { SetUpOnTheBuildsData(); }
};

class FriendChallengeMetalRunTest : public HeroRunTest
{
protected:
    FriendChallengeMetalRunTest() { undrawnRecording = true; }
    void SetUp() override { SetUpOnTheBuildsData(); }
};

namespace
{
// Ann's waiting challenge: run further than 20 m.
const char* const kFriendChallengeAnn =
    "[{\"$classname\": \"KelnetClient.GrumRally2.FriendChallenge.FriendChallenge\", \"ChallengeId\": 7,"
    " \"Challenger\": {\"$classname\": \"KelnetClient.UserAccount.Common.BasicSocialUserInformation\","
    " \"Identifier\": \"f-ann\", \"DisplayName\": \"Ann\"},"
    " \"LeaderboardType\": \"BestDistance\", \"Result\": 20, \"State\": \"Waiting\"}]\n";

// The members asked and the friends answered of each friend chase stream the stand-in heard, in order.
std::vector<std::pair<int, int>> FriendChaseAsks(const std::string& lines)
{
    std::vector<std::pair<int, int>> asks;
    const std::regex ask("GetFriendChaseStream \\S+ \\{\"Score\":(\\d+),\"FriendBuffer\":10\\} (\\d+)");
    for (std::sregex_iterator at(lines.begin(), lines.end(), ask), end; at != end; ++at)
        asks.emplace_back(std::stoi((*at)[1].str()), std::stoi((*at)[2].str()));
    return asks;
}

// The stand-in with Ann's waiting challenge, and the options of a player logged in to the social network with Ann
// as his friend, online against it.
struct AnnsChallengeStandIn
{
    explicit AnnsChallengeStandIn(const char* name) : state{name}, backend(Written(state)) {}

    std::string Online(const std::string& social) const
    {
        std::ofstream(social) << "login = loggedIn\nstartLoggedIn = yes\nfriends = f-ann:Ann\n";
        return "--social '" + social + "' --backend " + backend.Node();
    }
    static const std::string& Written(const TempFolder& state)
    {
        std::ofstream(state / "time") << "1767225600000\n";
        std::ofstream(state / "friend-challenges.json") << kFriendChallengeAnn;
        return state.Path();
    }

    TempFolder state;
    LocalBackendProcess backend;
};
}

// Ann challenged the player to run further than 20 m: the friends' list shows her tile (a reference picture), and
// nothing is sent before the glove on it is tapped.
TEST_F(FriendChallengeRunTest, TheFriendsListShowsTheWaitingChallenge)
{
    const AnnsChallengeStandIn standIn("friend-challenge-list");
    ASSERT_NE(standIn.backend.Port(), 0);
    Seed("friend-list-", "i\tTutorialComplete\t1\n");
    ExpectFrames({{kFriendChallengeListFrame, "screen-friend-challenge-waiting-gles3"}}, kFriendChallengeInput,
                 "--gles 3 " + standIn.Online(folder / "friend-social.txt"), "friend-list-");
    EXPECT_EQ(Stored(standIn.state / "challenge-lines"), "");
}

// The glove on Ann's tile asks for the challenge manager and takes nothing up: the friends' list stays, no run
// starts, nothing is sent and Ann's challenge is still waiting.
TEST_F(FriendChallengeRunTest, TheGloveTakesNothingUp)
{
    const AnnsChallengeStandIn standIn("friend-challenge-glove");
    ASSERT_NE(standIn.backend.Port(), 0);
    Seed("friend-", "i\tTutorialComplete\t1\n");
    // The same input as the list's picture, whose glove tap comes 3 s after the main menu; 400 frames go past it.
    const RunResult run =
        Play(400, kFriendChallengeInput, "--null-gfx " + standIn.Online(folder / "friend-social.txt"), "friend-");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[UI]DisplayPanel FriendChallenges = False"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[GameController] StartEndless"), std::string::npos) << run.output;
    EXPECT_EQ(Stored(standIn.state / "challenge-lines"), "");
    EXPECT_NE(Stored(standIn.state / "friend-challenges.json").find("\"State\": \"Waiting\""), std::string::npos)
        << Stored(standIn.state / "friend-challenges.json");
}

// The friends' list on Metal, against the OpenGL ES 3 picture by the two-device rule: Ann's waiting challenge.
TEST_F(FriendChallengeMetalRunTest, ChallengeScreensOnMetal)
{
    const AnnsChallengeStandIn standIn("friend-challenge-metal");
    ASSERT_NE(standIn.backend.Port(), 0);
    Seed("friend-metal-", "i\tTutorialComplete\t1\n");
    ExpectMetalPictures({{kFriendChallengeListFrame, "screen-friend-challenge-waiting-gles3"}},
                        kFriendChallengeInput, "friend-metal-", standIn.Online(folder / "friend-social.txt"));
}

// A run of a player whose friends Ann and Bob scored just ahead of nothing: the HUD asks the stand-in for the
// friends ahead of 0 (ten at most), shows the nearest one's badge with how far ahead the friend still is (a reference
// picture: Bob, after Ann was passed), passes both, then asks again from its score and, with nobody ahead, ends
// the chase. With no boost in stock the player's tap on the offer asks for the start boost's video, which he watches
// to its end: the video's metrics event, then the boost.
TEST_F(FriendChaseRunTest, TheHudChasesTheFriendsJustAhead)
{
    TempFolder state{"friend-chase-run"};
    const auto entry = [](const std::string& id, const std::string& name, int score) {
        return "{\"$classname\": \"KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry\", \"User\": "
               "{\"$classname\": \"KelnetClient.UserAccount.Common.BasicSocialUserInformation\", \"Identifier\": \"" +
               id + "\", \"DisplayName\": \"" + name + "\"}, \"Score\": " + std::to_string(score) +
               ", \"IsMe\": false, \"MedalType\": \"\"}";
    };
    state.Write("friend-scores.json", "[" + entry("f-ann", "Ann", kFriendChaseAnn) + ", " +
                                          entry("f-bob", "Bob", kFriendChaseBob) + "]\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const std::string online = "--backend " + backend.Node();
    Seed("chase-", "i\tTutorialComplete\t1\n" + kNoStartBoost);
    const RunResult run = ExpectFrames({{kFriendChaseFrame, "friend-chase-gles3"}},
                                       kRunsFolderOfChase + "start-video.input",
                                       "--gles 3 " + online, "chase-");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(FriendChaseAsks(Stored(state / "chase-lines")), (std::vector<std::pair<int, int>>{{0, 2}}))
        << Stored(state / "chase-lines");
    // Played to its end, the run passes Bob too and asks from its score, where nobody is ahead.
    const RunResult whole = Play(900, kRunsFolderOfChase + "start-video.input", "--null-gfx " + online, "chase-");
    ASSERT_EQ(whole.status, 0) << whole.output;
    const std::vector<std::pair<int, int>> asks = FriendChaseAsks(Stored(state / "chase-lines"));
    ASSERT_EQ(asks.size(), 3u) << Stored(state / "chase-lines");
    EXPECT_EQ(asks[1], std::make_pair(0, 2));
    EXPECT_GE(asks[2].first, kFriendChaseBob);
    EXPECT_EQ(asks[2].second, 0);
    const size_t video = whole.output.find("[Metrics] BoostStart_Video");
    ASSERT_NE(video, std::string::npos) << whole.output;
    EXPECT_NE(whole.output.find("[StartBoost] StartBoost Total Distance", video), std::string::npos) << whole.output;
    EXPECT_EQ(run.output.find("[FriendChaser]"), std::string::npos) << run.output;
    EXPECT_EQ(whole.output.find("[FriendChaser]"), std::string::npos) << whole.output;
}
