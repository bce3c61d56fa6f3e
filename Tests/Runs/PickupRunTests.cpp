#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CameraBehaviour.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/Dizodi.h"
#include "Game/RunFlow/FireWall.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Whole runs of the pickups from recorded input: a start boost the player chooses on the HUD's offer brings the fire
// wall, which burns out with the boost, while the run's opening boss chase comes and goes; a day's word whose prize
// is a mystery box wins the box in the run and hands it out before the results, and so does a box taken on the
// track.

namespace
{
namespace fs = std::filesystem;

const std::string kStartBoostInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/start-boost.input";
const std::string kMysteryBoxInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/mystery-box.input";
// Two boosts in stock: the player's tap on the offer as it opens fires one, and a second tap chains the other.
const char* const kStartBoostSeed = "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t2\n";
// A player past the tutorial and the hero's own word whose streak of days reaches its fifth prize, a mystery box,
// with today's word (12 January 2026) kept from the backend's last answer.
const char* const kMysteryBoxSeed =
    "i\tTutorialComplete\t1\ni\tUnlockedGrum\t1\ni\tLetterPickupDay\t11\n"
    "i\tDailyChallengeComplete\t1\ni\tDailyChallenge_CurrentIndex\t3\ni\tBoost_BoostStart\t0\n"
    "s\tActiveDailyChallenge\t{\"$classname\": \"KelnetClient.GrumRally2.DailyChallenge.DailyChallengeResponse\", "
    "\"DayOfYear\": 12, \"DailyWord\": \"RUN\"}\n";
// Three seconds into that day, the day's word run's track: its left lane's blocks at 81, 251 and 401 m each hold a
// letter.
const char* const kMysteryBoxDay = " --start-time 1768176003";
const std::string kTrackBoxInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/track-box.input";
// The start-boost player whose hero's word is spelt (no letters take the boxes' slots) and whose last box lies a
// full interval behind, so the run's first box slot, along the left lane, holds one.
const char* const kTrackBoxSeed = "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t2\ni\tLetterPickupProgress\t4\n"
                                  "s\tPickupData:MysteryBox\t{\"interval\":2000}\n";

// What the fire wall and the boss did over the run.
struct ChaseRunWatch
{
    std::vector<Game::eFireWallState> wallStates; // each state the wall entered, in order
    bool chaseBegun = false;
    bool chaseEnded = false;
    int32_t stockAfter = -1;
    int sideFrames = 0;  // of the side view's stretch under way
    int longestSide = 0; // frames of the longest stretch
    int sideStretches = 0;
};
ChaseRunWatch s_ChaseRunWatch;

void WatchChaseRun()
{
    Game::IRunState* game = Game::GetRunState();
    Game::FireWall* wall = Game::FireWall::get_Instance();
    Game::Dizodi* boss = Game::Dizodi::get_Instance();
    if (!game || !wall || !boss || game->State() != Game::GameControllerState::Endless)
        return;
    ChaseRunWatch& watch = s_ChaseRunWatch;
    if (watch.wallStates.empty() || watch.wallStates.back() != wall->m_State)
        watch.wallStates.push_back(wall->m_State);
    watch.chaseBegun = watch.chaseBegun || (boss->m_DoChase && boss->m_DizodiActive);
    watch.chaseEnded = watch.chaseEnded || (watch.chaseBegun && !boss->get_BossFollowPlayer() && !boss->m_DizodiActive);
    if (Game::User* user = Game::User::get_Instance())
        user->GetSetting(System::String::New("Boost_BoostStart"), watch.stockAfter);
    Game::CameraController* rig = Game::CameraController::get_Instance();
    Game::CameraBehaviour* view = rig ? rig->get_CurrentBehaviour() : nullptr;
    const bool side =
        OrrinEngine::Object::op_Implicit(view) &&
        Game::CameraController::BehaviourKey(view->get_gameObject()->get_name())->ToUtf8() == "FollowSide";
    watch.sideStretches += side && watch.sideFrames == 0;
    watch.sideFrames = side ? watch.sideFrames + 1 : 0;
    watch.longestSide = std::max(watch.longestSide, watch.sideFrames);
}

void StartWatchingChaseRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchChaseRun);
}

class PickupRunTest : public HeroRunTest
{
};

class MysteryBoxRunTest : public HeroRunTest
{
protected:
    // The run on one worker and on four: `first` (when given), its result line and then the box's page opening and
    // closing before the results, one state hash, and the prize among the stored preferences.
    void ExpectBoxHandedOut(const std::string& name, const char* seed, int frames, const std::string& input,
                            const std::string& more, const std::string& result, const char* first, const char* hash,
                            const std::vector<std::string>& stored)
    {
        for (const char* workers : {"1", "4"})
        {
            const std::string profile = name + workers + "-";
            Seed(profile, seed);
            const RunResult run =
                Play(frames, input, std::string("--null-gfx --state-hash --workers ") + workers + more, profile);
            ASSERT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(ResultOf(run.output), result);
            size_t at = 0;
            for (const std::string& line : {std::string(first), result + "\n",
                                            std::string("[UI]DisplayPanel MysteryBox = True"),
                                            std::string("[UI]DisplayPanel MysteryBox = False"),
                                            std::string("[UI]DisplayPanel Result = True")})
            {
                at = line.empty() ? at : run.output.find(line, at);
                ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
            }
            EXPECT_EQ(HashOf(run.output), hash) << workers << " workers";
            const std::string preferences = Stored(folder / (profile + "config/grum/Preferences.txt"));
            for (const std::string& line : stored)
                EXPECT_NE(preferences.find(line), std::string::npos) << line << "\n" << preferences;
        }
    }
};
} // namespace

// The offer's button spends both boosts of the stock, one tap each; the boost begins the fire wall ahead of
// the hero, which ramps up, burns and burns out once the boost has ended, while the run's opening chase brings the
// boss up and sends it away. The riding walls the boost flies over and the run passes each hold the side view for
// their length only: a trigger the boost stepped over left it on, the hero's lanes locked, for 10 s past the landing.
TEST(ChaseRunTest, AChosenStartBoostBringsTheFireWall)
{
    if (RanInChildProcess("GRUM_CHASE_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-chase-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << kStartBoostSeed;
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(folder, 900, &StartWatchingChaseRun, kStartBoostInput,
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const ChaseRunWatch& watch = s_ChaseRunWatch;
    using State = Game::eFireWallState;
    EXPECT_EQ(watch.wallStates, (std::vector<State>{State::Inactive, State::Start, State::Running, State::End,
                                                    State::Inactive}));
    EXPECT_TRUE(watch.chaseBegun);
    EXPECT_TRUE(watch.chaseEnded);
    EXPECT_EQ(watch.stockAfter, 0);
    EXPECT_GE(watch.sideStretches, 2);
    EXPECT_LT(watch.longestSide, 100) << "frames";
}

// The start boosts' run (both chosen on the offer) ends in its result line and the same state on one worker and
// on four.
TEST_F(PickupRunTest, TheStartBoostRunKeepsItsResult)
{
    for (const char* workers : {"1", "4"})
    {
        const std::string profile = std::string("boost-") + workers + "-";
        Seed(profile, kStartBoostSeed);
        const RunResult run = Play(1800, kStartBoostInput,
                                   std::string("--null-gfx --state-hash --workers ") + workers + kNoVideoAds, profile);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ResultOf(run.output), "[GameController] Result: score 1796, coins 203, distance 1593 m, death LaneBlock");
        EXPECT_EQ(HashOf(run.output), "f5f8c48a3d4ee23b36ae9195ca5f1949") << workers << " workers";
        EXPECT_NE(Stored(folder / (profile + "config/grum/Preferences.txt")).find("i\tBoost_BoostStart\t0\n"),
                  std::string::npos);
    }
}

// The third letter completes the day's word, whose prize is a mystery box won in the run; when the run ends the box's
// page opens before the results, the box is opened and its prize (a score boost) banked beside the run's 184 coins,
// and the results page follows. The same on one worker and on four.
TEST_F(MysteryBoxRunTest, AWordsBoxIsHandedOutAtTheResults)
{
    ExpectBoxHandedOut("box-", kMysteryBoxSeed, 2400, kMysteryBoxInput, kMysteryBoxDay,
                       "[GameController] Result: score 782, coins 184, distance 598 m, death LaneBlock",
                       "[Metrics] DailyWord_Complete", "ecc5c285f4950980f886c096a4d4df5a",
                       {"i\tBoost_ScoreBoost\t1\n", "i\tCurrency_Coins\t184\n",
                        "i\tDailyChallenge_CurrentIndex\t4\n"});
}

// A box taken on the track is counted by the run, and when the run ends its page opens before the results: the box is
// opened, its prize (217 coins, on this course) banked beside the run's 124, and the results page follows. The same on
// one worker and on four.
TEST_F(MysteryBoxRunTest, ATrackBoxIsHandedOutAtTheResults)
{
    ExpectBoxHandedOut("track-box-", kTrackBoxSeed, 1800, kTrackBoxInput, kNoVideoAds,
                       "[GameController] Result: score 1518, coins 124, distance 1394 m, death RollingBarrel",
                       "", "c400aa8edbd6bc4841b2ee5c2b939057",
                       {"i\tCurrency_Coins\t341\n"});
}
