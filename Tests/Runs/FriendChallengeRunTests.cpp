#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Support/LocalBackendProcess.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// A friend's challenge played against the stand-in: taken up from the friends' list, the run after it beats the
// friend's result, which the reward page shows and the stand-in settles; the next start finds it no longer waiting.

namespace
{
const std::string kFriendChallengeInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/friend-challenge.input";
// The frames of the friends' list with Ann's challenge, just before the glove is tapped, and of the reward page.
constexpr int kFriendChallengeListFrame = 205;
constexpr int kFriendChallengeRewardFrame = 1300;
}

class FriendChallengeRunTest : public HeroRunTest
{
};

// Ann challenged the player to run further than 20 m: the friends' list shows her tile (a reference picture). The
// glove on it starts the run, which the stand-in hears attempted; the run ends on the first lane block, well past
// 20 m, so it is won: the reward page offers one gem for beating Ann (a reference picture, with the share
// button of a logged-in player), and the run's distance goes to the stand-in, which marks Ann's challenge lost. A second start from the same profile finds nothing waiting: the glove's place is empty, no run
// starts and nothing more is sent.
TEST_F(FriendChallengeRunTest, AFriendsChallengeIsTakenUpWonAndSettled)
{
    TempFolder state{"friend-challenge-run"};
    std::ofstream(state / "time") << "1767225600000\n";
    std::ofstream(state / "friend-challenges.json")
        << "[{\"$classname\": \"KelnetClient.GrumRally2.FriendChallenge.FriendChallenge\", \"ChallengeId\": 7,"
           " \"Challenger\": {\"$classname\": \"KelnetClient.UserAccount.Common.BasicSocialUserInformation\","
           " \"Identifier\": \"f-ann\", \"DisplayName\": \"Ann\"},"
           " \"LeaderboardType\": \"BestDistance\", \"Result\": 20, \"State\": \"Waiting\"}]\n";
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const std::string social = folder / "friend-social.txt";
    std::ofstream(social) << "login = loggedIn\nstartLoggedIn = yes\nfriends = f-ann:Ann\n";
    const std::string online = "--social '" + social + "' --backend " + backend.Node();

    Seed("friend-", "i\tTutorialComplete\t1\n");
    Seed("friend-list-", "i\tTutorialComplete\t1\n");
    ExpectFrames({{kFriendChallengeListFrame, "screen-friend-challenge-waiting-gles3"}}, kFriendChallengeInput,
                 "--gles 3 " + online, "friend-list-");
    ASSERT_EQ(Stored(state / "challenge-lines"), "");

    const RunResult run = ExpectFrames({{kFriendChallengeRewardFrame, "screen-challenge-reward-gles3"}},
                                       kFriendChallengeInput, "--gles 3 " + online, "friend-");
    ASSERT_EQ(run.status, 0) << run.output;
    size_t at = 0;
    for (const char* line : {"[UI]DisplayPanel FriendChallenges = False", "[GameController] StartEndless",
                             "[GameController] Result: ", "Checks complete, total rewards calculated as available: 1\n",
                             "[UI]DisplayPanel Message = False", "[UI]DisplayPanel Reward = True"})
    {
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
    }
    const std::string steps = Stored(state / "challenge-lines");
    EXPECT_NE(steps.find("AttemptFriendChallenge "), std::string::npos) << steps;
    EXPECT_NE(steps.find("\"ChallengeId\":7"), std::string::npos) << steps;
    const size_t complete = steps.find("CompleteFriendChallenge ");
    ASSERT_NE(complete, std::string::npos) << steps;
    EXPECT_GT(complete, steps.find("AttemptFriendChallenge "));
    EXPECT_NE(Stored(state / "friend-challenges.json").find("\"State\":\"ChallengerLost\""), std::string::npos)
        << Stored(state / "friend-challenges.json");

    const RunResult again = Play(400, kFriendChallengeInput, "--null-gfx " + online, "friend-");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find("[GameController] StartEndless"), std::string::npos) << again.output;
    const std::string after = Stored(state / "challenge-lines");
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), std::count(steps.begin(), steps.end(), '\n')) << after;
}
