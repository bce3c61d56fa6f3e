#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Runs/HeelDustWatch.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/FollowManager.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Invincibility taken on the streamed track, played from recorded input: its first slot lies 2300 m down the track,
// past where most recorded runs end, so the run is also the long one through the floating origin's shifts. The
// invincible hero runs through a grind wall (an obstacle of the invincible table) that ends the same moves without it,
// and into standing trains (not in the table), each of which starts the recovery: the game holds still, the lane
// items ahead are cleared and the run goes on.

namespace
{
namespace fs = std::filesystem;

const std::string kInvincibleInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/invincible.input";
// The mystery-box run's player on its day (12 January 2026), whose saved intervals hold every other power-up of the
// track's slots back for the whole run, with invincibility upgraded three times (17.5 s: past both trains).
const std::string kInvincibleSeed =
    "i\tTutorialComplete\t1\ni\tUnlockedGrum\t1\ni\tLetterPickupDay\t11\n"
    "i\tDailyChallengeComplete\t1\ni\tDailyChallenge_CurrentIndex\t3\ni\tBoost_BoostStart\t0\n"
    "s\tActiveDailyChallenge\t{\"$classname\": \"KelnetClient.GrumRally2.DailyChallenge.DailyChallengeResponse\", "
    "\"DayOfYear\": 12, \"DailyWord\": \"RUN\"}\n"
    "s\tPickupData:Magnet\t{\"interval\":-5000}\n"
    "s\tPickupData:DoubleJump\t{\"interval\":-5000}\n"
    "s\tPickupData:ScoreMultiplier\t{\"interval\":-5000}\n"
    "s\tPickupData:CoinMultiplier\t{\"interval\":-5000}\n"
    "s\tPickupData:CoinJump\t{\"interval\":-5000}\n"
    "s\tPickupData:Rocket\t{\"interval\":-5000}\n"
    "i\tUpgrade_Invincibility\t3\n";
// The same player with invincibility held back too.
const std::string kNoInvincibilitySeed = kInvincibleSeed + "s\tPickupData:Invincibility\t{\"interval\":-5000}\n";
constexpr long long kInvincibleDay = 1768176000;
// Where the grind wall stops the hero who is not invincible.
constexpr float kGrindWallDistance = 2398.0f;

struct InvincibleRecovery
{
    float distance = 0.0f;     // the hero's distance when the game stopped
    bool struckTrain = false;  // a train's collider at the hero then
    int trainsAhead = 0;       // train colliders in his lane ahead then
    int trainsAheadAfter = -1; // and once the game runs again
};

// The run's 2.8 km pass the floating origin's shift every 50 m: through each the hero stays near the origin, the
// boss's trail ends at him, the camera stays behind him and his distance grows only by his running.
struct FloatingOriginWatch
{
    int frames = 0;
    int shifts = 0;            // frames on which the hero came back toward the origin
    float farthest = 0.0f;     // his largest distance from the origin along the run
    float trailGap = 0.0f;     // the largest gap along the run between him and the trail's newest sample
    float dustGap = 0.0f;      // the same gap to the heel dust that rides the trail
    HeelDustExtent dust;       // and its particles, none spread along a shift
    float cameraGap = 0.0f;    // the largest distance from him to the main camera
    float distanceStep = 0.0f; // the largest growth of his distance in one frame
    float lastZ = 0.0f;
    float lastDistance = -1.0f;
};

struct InvincibleRunWatch
{
    int frames = 0;               // frames with invincibility on
    bool ended = false;           // and off again after them
    float from = 0.0f, to = 0.0f; // the hero's distance when it began and when it ended
    bool damaged = false;         // the hero was damaged while it ran
    bool paused = false;
    std::vector<InvincibleRecovery> recoveries;
    FloatingOriginWatch origin;
    // A jump asked for while he stood on the ground between frames: no swipe asks between frames, so a track
    // trigger did (the left low barrier's pad). Each is counted once he has left the ground on it.
    bool padAsked = false;
    int padJumps = 0;
};
InvincibleRunWatch s_InvincibleRunWatch;

// The active train colliders about the hero's lane from `behind` to `ahead` metres ahead of him.
int TrainCollidersAround(Game::GrumHero* hero, float behind, float ahead, float across)
{
    auto* colliders = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Collider*>*>(
        OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<OrrinEngine::Collider>()));
    int count = 0;
    for (int32_t i = 0; colliders != nullptr && i < colliders->get_Length(); ++i)
    {
        OrrinEngine::Collider* collider = (*colliders)[i];
        OrrinEngine::GameObject* object = collider != nullptr ? collider->get_gameObject() : nullptr;
        if (object == nullptr || !collider->get_enabled() || !object->get_activeInHierarchy() ||
            object->get_tag()->ToUtf8() != "ObstacleTrain")
            continue;
        const OrrinEngine::Vector3 local =
            hero->get_GrumTransformRoot()->InverseTransformPoint(collider->get_bounds().get_center());
        if (local.z > behind && local.z < ahead && std::fabs(local.x) < across)
            ++count;
    }
    return count;
}

void WatchFloatingOrigin(Game::GrumHero* hero, FloatingOriginWatch& watch)
{
    Game::FollowManager* trail = Game::FollowManager::get_Instance();
    Game::CameraController* rig = Game::CameraController::get_Instance();
    if (!trail || !rig)
        return;
    const OrrinEngine::Vector3 at = hero->get_GrumTransformRoot()->get_position();
    if (watch.frames++ > 0 && at.z < watch.lastZ - 25.0f)
        ++watch.shifts;
    watch.lastZ = at.z;
    watch.farthest = std::max(watch.farthest, std::fabs(at.z));
    if (trail->m_FollowList != nullptr && trail->m_FollowList->get_Count() > 0)
        watch.trailGap = std::max(watch.trailGap, std::fabs(trail->m_FollowList->get_Item(0)->m_Position.z - at.z));
    if (OrrinEngine::GameObject* dust = OrrinEngine::GameObject::Find(System::String::New("Heel Dust")).Get();
        dust != nullptr && watch.frames > 1)
        watch.dustGap = std::max(watch.dustGap, std::fabs(dust->get_transform()->get_position().z - at.z));
    MeasureHeelDust(hero, watch.dust);
    const OrrinEngine::Vector3 camera = rig->mainCameraTransform->get_position();
    watch.cameraGap = std::max(watch.cameraGap, OrrinEngine::Vector3::Distance(camera, at));
    const float distance = hero->get_Distance();
    if (watch.lastDistance >= 0.0f)
        watch.distanceStep = std::max(watch.distanceStep, distance - watch.lastDistance);
    watch.lastDistance = distance;
}

void WatchInvincibleRun()
{
    Game::IRunState* game = Game::GetRunState();
    Game::GrumHero* hero = Game::GrumHero::Live();
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    if (!game || !hero || !pickups || game->State() != Game::GameControllerState::Endless)
        return;
    InvincibleRunWatch& watch = s_InvincibleRunWatch;
    const bool paused = OrrinEngine::Time::get_timeScale() == 0.0f;
    if (Game::GrumController* controller = Game::GrumController::get_Instance())
    {
        if (controller->m_BufferedJumping && controller->m_Height.m_OnGround)
            watch.padAsked = true;
        else if (watch.padAsked && !controller->m_Height.m_OnGround)
        {
            watch.padAsked = false;
            ++watch.padJumps;
        }
    }
    if (!paused)
        WatchFloatingOrigin(hero, watch.origin);
    if (pickups->get_Invincibility())
    {
        if (watch.frames++ == 0)
            watch.from = hero->get_Distance();
        watch.to = hero->get_Distance();
        watch.damaged = watch.damaged || hero->get_State() == Game::eGrumState::Damaged;
        if (paused && !watch.paused)
        {
            InvincibleRecovery recovery;
            recovery.distance = hero->get_Distance();
            // The struck carriage reaches from the hero's probes to its length ahead.
            recovery.struckTrain = TrainCollidersAround(hero, -2.0f, 10.0f, 2.5f) > 0;
            recovery.trainsAhead = TrainCollidersAround(hero, -2.0f, 30.0f, 2.5f);
            watch.recoveries.push_back(recovery);
        }
    }
    else if (watch.frames > 0)
        watch.ended = true;
    if (!paused && watch.paused && !watch.recoveries.empty())
        watch.recoveries.back().trainsAheadAfter = TrainCollidersAround(hero, -2.0f, 30.0f, 2.5f);
    watch.paused = paused;
}

void StartWatchingInvincibleRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchInvincibleRun);
}

class InvincibleRunReplayTest : public HeroRunTest
{
};
} // namespace

TEST(InvincibleRunTest, TheInvincibleHeroRunsThroughTheWallAndRecoversFromTrains)
{
    if (RanInChildProcess("GRUM_INVINCIBLE_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-invincible-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << kInvincibleSeed;
    const NullDeviceRun run =
        PlayBuiltGameOnNullDevice(folder, 5400, &StartWatchingInvincibleRun, kInvincibleInput, "", kInvincibleDay);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const InvincibleRunWatch& watch = s_InvincibleRunWatch;
    EXPECT_GT(watch.frames, 0) << "invincibility was never taken";
    EXPECT_TRUE(watch.ended);
    EXPECT_LT(watch.from, kGrindWallDistance);
    EXPECT_GT(watch.to, kGrindWallDistance);
    EXPECT_FALSE(watch.damaged);
    EXPECT_GE(watch.padJumps, 1) << "the jump pad never jumped him";
    // Each train stops the game; afterwards its carriages in the lane ahead are gone and the hero runs on.
    ASSERT_EQ(watch.recoveries.size(), 2u);
    for (const InvincibleRecovery& recovery : watch.recoveries)
    {
        SCOPED_TRACE(recovery.distance);
        EXPECT_GT(recovery.distance, kGrindWallDistance);
        EXPECT_TRUE(recovery.struckTrain);
        EXPECT_GT(recovery.trainsAhead, 0);
        EXPECT_EQ(recovery.trainsAheadAfter, 0);
    }
    EXPECT_GT(watch.to, watch.recoveries.back().distance + 5.0f);

    // A shift would show as a hero 50 m from his boss's trail, a camera left behind, a distance that jumps or his
    // heel dust spread over the 50 m.
    const FloatingOriginWatch& origin = watch.origin;
    EXPECT_GE(origin.shifts, 50);
    EXPECT_LT(origin.farthest, 52.0f) << "at most a frame's running past the relocation distance";
    EXPECT_LT(origin.trailGap, 3.0f);
    EXPECT_LT(origin.dustGap, 3.0f) << "the heel dust left his trail";
    EXPECT_GT(origin.dust.frames, 1000) << "no dust rose";
    EXPECT_LT(origin.dust.ahead, 1.0f) << "dust spread along a shift";
    EXPECT_LT(origin.cameraGap, 12.0f);
    EXPECT_LT(origin.distanceStep, 2.0f);
}

// The invincible run goes on past the wall and the trains to a grind wall after the power-up has run out, with the
// same state on one worker and on four; the same moves without invincibility end at the first wall.
TEST_F(InvincibleRunReplayTest, TheInvincibleRunKeepsItsResult)
{
    for (const char* workers : {"1", "4"})
    {
        const std::string profile = std::string("invincible-") + workers + "-";
        Seed(profile, kInvincibleSeed);
        const RunResult run = Play(6100, kInvincibleInput,
                                   std::string("--null-gfx --state-hash --workers ") + workers + " --start-time " +
                                       std::to_string(kInvincibleDay),
                                   profile);
        ASSERT_EQ(run.status, 0) << run.output;
        size_t at = 0;
        for (const char* line : {"[Metrics] DailyWord_Complete", "[UI]DisplayPanel Smokescreen = True",
                                 "[UI]DisplayPanel Smokescreen = False", "[UI]DisplayPanel Smokescreen = True",
                                 "[UI]DisplayPanel Smokescreen = False",
                                 "[GameController] Result: score 7089, coins 556, distance 2789 m, death LaneBlock\n",
                                 "[UI]DisplayPanel MysteryBox = False", "[UI]DisplayPanel Result = True"})
        {
            at = run.output.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
        }
        EXPECT_EQ(HashOf(run.output), "ec9f4fd683146acede32abd6d117e2cf") << workers << " workers";
    }
    Seed("vulnerable-", kNoInvincibilitySeed);
    const RunResult run = Play(5200, kInvincibleInput,
                               "--null-gfx --workers 1 --start-time " + std::to_string(kInvincibleDay), "vulnerable-");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ResultOf(run.output), "[GameController] Result: score 5393, coins 523, distance 2398 m, death LaneBlock");
}
