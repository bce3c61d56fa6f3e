#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Shared/PickupTypes.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

// Invincibility taken on the streamed track, played from recorded input: its first slot lies past the other recorded
// runs' last, and the invincible hero runs through a gap wall (an obstacle of the invincible table) that ends the
// same moves without it.

namespace
{
namespace fs = std::filesystem;

const std::string kInvincibleInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/invincible.input";
// The mystery-box run's player on its day (12 January 2026), whose saved intervals hold every other power-up of the
// track's slots back for the whole run.
const std::string kInvincibleSeed =
    "i\tTutorialComplete\t1\ni\tUnlockedGrum\t1\ni\tLetterPickupDay\t11\ni\tLetterPickupDate\t739626\n"
    "i\tDailyChallengeComplete\t1\ni\tDailyChallenge_CurrentIndex\t3\ni\tBoost_BoostStart\t0\n"
    "s\tActiveDailyChallenge\t{\"$classname\": \"KelnetClient.GrumRally2.DailyChallenge.DailyChallengeResponse\", "
    "\"DayOfYear\": 12, \"DailyWord\": \"RUN\"}\n"
    "s\tPickupData:Magnet\t{\"interval\":-5000}\n"
    "s\tPickupData:DoubleJump\t{\"interval\":-5000}\n"
    "s\tPickupData:ScoreMultiplier\t{\"interval\":-5000}\n"
    "s\tPickupData:CoinMultiplier\t{\"interval\":-5000}\n"
    "s\tPickupData:CoinJump\t{\"interval\":-5000}\n"
    "s\tPickupData:Rocket\t{\"interval\":-5000}\n";
// The same player with invincibility held back too.
const std::string kNoInvincibilitySeed = kInvincibleSeed + "s\tPickupData:Invincibility\t{\"interval\":-5000}\n";
constexpr long long kInvincibleDay = 1768176000;
// Where the gap wall stops the hero who is not invincible.
constexpr float kGapWallDistance = 2359.0f;

struct InvincibleRunWatch
{
    int frames = 0;            // frames with invincibility on
    bool ended = false;        // and off again after them
    float from = 0.0f, to = 0.0f; // the hero's distance when it began and when it ended
    bool damaged = false;      // the hero was damaged while it ran
};
InvincibleRunWatch s_InvincibleRunWatch;

void WatchInvincibleRun()
{
    Game::GameController* game = Game::GameController::get_Instance();
    Game::GrumController* hero = Game::GrumController::get_Instance();
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    if (!game || !hero || !pickups || game->get_state() != Game::GameControllerState::Endless)
        return;
    InvincibleRunWatch& watch = s_InvincibleRunWatch;
    if (pickups->get_Invincibility())
    {
        if (watch.frames++ == 0)
            watch.from = hero->get_Distance();
        watch.to = hero->get_Distance();
        watch.damaged = watch.damaged || hero->get_State() == Game::eGrumState::Damaged;
    }
    else if (watch.frames > 0)
        watch.ended = true;
}

void StartWatchingInvincibleRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchInvincibleRun);
}

class InvincibleRunReplayTest : public HeroRunTest
{
};
} // namespace

TEST(InvincibleRunTest, TheInvincibleHeroRunsThroughTheWall)
{
    if (RanInChildProcess("GRUM_INVINCIBLE_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-invincible-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << kInvincibleSeed;
    const NullDeviceRun run =
        PlayBuiltGameOnNullDevice(folder, 4100, &StartWatchingInvincibleRun, kInvincibleInput, "", kInvincibleDay);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const InvincibleRunWatch& watch = s_InvincibleRunWatch;
    EXPECT_GT(watch.frames, 0) << "invincibility was never taken";
    EXPECT_TRUE(watch.ended);
    EXPECT_LT(watch.from, kGapWallDistance);
    EXPECT_GT(watch.to, kGapWallDistance);
    EXPECT_FALSE(watch.damaged);
}

// The invincible run goes on past the wall to a lane block after the power-up has run out, with the same state on one
// worker and on four; the same moves without invincibility end at the wall.
TEST_F(InvincibleRunReplayTest, TheInvincibleRunKeepsItsResult)
{
    for (const char* workers : {"1", "4"})
    {
        const std::string profile = std::string("invincible-") + workers + "-";
        Seed(profile, kInvincibleSeed);
        const RunResult run = Play(4800, kInvincibleInput,
                                   std::string("--null-gfx --state-hash --workers ") + workers +
                                       " --start-time " + std::to_string(kInvincibleDay),
                                   profile);
        ASSERT_EQ(run.status, 0) << run.output;
        size_t at = 0;
        for (const char* line : {"[Metrics] DailyWord_Complete",
                                 "[GameController] Result: score 3291, coins 697, distance 2594 m, death LaneBlock\n",
                                 "[UI]DisplayPanel MysteryBox = False", "[UI]DisplayPanel Result = True"})
        {
            at = run.output.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
        }
        EXPECT_EQ(HashOf(run.output), "06c13ed36c45540fe1d781832d74a04c") << workers << " workers";
    }
    Seed("vulnerable-", kNoInvincibilitySeed);
    const RunResult run = Play(4800, kInvincibleInput,
                               "--null-gfx --workers 1 --start-time " + std::to_string(kInvincibleDay), "vulnerable-");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ResultOf(run.output), "[GameController] Result: score 2958, coins 599, distance 2359 m, death LaneBlock");
}
