#include "Tests/Runs/GameRunHooks.h"
#include "Tests/Runs/HeroRunHooks.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/BoostPickupController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Nodes/TrackNodeLayerMgr.h"
#include "Game/Track/Objects/PlaceholderPickupData.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

// The first level's power-up slots offer every power-up within the first five minutes of a run, the rocket and the
// coin jump once the run is far enough: an invincible hero runs the streamed track, steering into the lane of a
// rocket or coin jump the chooser placed ahead of him, and flies or jumps with it.

namespace
{
namespace fs = std::filesystem;

struct TrackPowerUpsRunKind
{
    std::vector<float> slots; // run distances of the slots the chooser gave this kind
    float lastInterval = 0.0f;
    bool seen = false;
    int firstSlotFrame = -1; // frames of the endless run before its first slot
};

// The power-ups the track's slots offer.
const Game::ePickups kTrackPowerUpKinds[] = {Game::ePickups::Magnet,         Game::ePickups::DoubleJump,
                                             Game::ePickups::ScoreMultiplier, Game::ePickups::CoinMultiplier,
                                             Game::ePickups::Rocket,          Game::ePickups::CoinJump,
                                             Game::ePickups::Invincibility};

struct TrackPowerUpsRunWatch
{
    TrackPowerUpsRunKind rocket;
    TrackPowerUpsRunKind coinJump;
    TrackPowerUpsRunKind kinds[std::size(kTrackPowerUpKinds)];
    int endlessFrames = 0;
    float distance = 0.0f;
    // The rocket's flight.
    int rocketFrames = 0;
    float rocketMaxHeight = 0.0f;
    int rocketCoins = 0; // coins gained at the sky coins' height
    int coinsBefore = -1;
    bool rocketWingsuit = false;
    bool rocketEndDecided = false;
    bool landingPickupsUnderRocket = false;
    bool rocketEnded = false;
    bool landedAfterRocket = false;
    float distanceAtRocketEnd = 0.0f;
    // The coin jump.
    int coinJumpFrames = 0;
    float coinJumpStartHeight = -1.0f;
    float coinJumpMaxHeight = 0.0f;
};
TrackPowerUpsRunWatch s_TrackPowerUpsRunWatch;

// A placement sets the kind's interval to minus the slot's distance ahead of the hero; otherwise it only grows.
void TrackPowerUpsRunNotePlacements(TrackPowerUpsRunKind& kind, Game::ePickups type, float heroDistance)
{
    Game::PlaceholderPickupMgr* chooser = Game::PlaceholderPickupMgr::get_Instance();
    Game::PlaceholderPickupMgrPickup* pickup = chooser != nullptr ? chooser->FindPickup(type) : nullptr;
    if (pickup == nullptr)
        return;
    if (kind.seen && pickup->intervalDistance < kind.lastInterval - 0.5f)
    {
        kind.slots.push_back(heroDistance - pickup->intervalDistance);
        if (kind.firstSlotFrame < 0)
            kind.firstSlotFrame = s_TrackPowerUpsRunWatch.endlessFrames;
    }
    kind.lastInterval = pickup->intervalDistance;
    kind.seen = true;
}

// The nearest placed rocket or coin jump ahead of the hero: its sideways offset from him, or 0 for none.
float TrackPowerUpsRunTargetOffset(Game::GrumHero* hero)
{
    float nearest = 1e9f;
    float offset = 0.0f;
    for (Game::TrackNode* node : *GameRunHooks::Track()->builder->activeTracks)
        for (Game::TrackNodeLayerMgr* mgr : *node->layerMgrs)
        {
            if (mgr == nullptr || mgr->views == nullptr)
                continue;
            for (int32_t i = 0; i < mgr->views->get_Length(); ++i)
            {
                auto* view = ScriptRuntime::As<Game::PlaceholderPickupTrackView>(
                    reinterpret_cast<System::Object*>((*mgr->views)[i]));
                if (view == nullptr || view->modelToken == nullptr ||
                    view->state != Game::PlaceholderViewState::PickupChosen || view->data == nullptr)
                    continue;
                const std::string model = (*view->data->validPickupModels)[view->chosenPickupIdx]->ToUtf8();
                if (model != "Pickups/Rocket.model.prefab" && model != "Pickups/CoinJump.model.prefab")
                    continue;
                const OrrinEngine::Vector3 local =
                    hero->get_GrumTransformRoot()->InverseTransformPoint(view->_transform->get_position());
                if (local.z > 0.5f && local.z < 80.0f && local.z < nearest)
                {
                    nearest = local.z;
                    offset = local.x;
                }
            }
        }
    return offset;
}

void WatchTrackPowerUpsRun()
{
    Game::IRunState* game = Game::GetRunState();
    Game::GrumHero* hero = Game::GrumHero::Live();
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    Game::BoostPickupController* boost = Game::BoostPickupController::get_Instance();
    if (hero)
        hero->set_DebugInvincible(true);
    if (!game || !hero || !pickups || !boost || !GameRunHooks::Track())
        return;
    TrackPowerUpsRunWatch& watch = s_TrackPowerUpsRunWatch;
    watch.distance = std::max(watch.distance, hero->get_Distance());
    TrackPowerUpsRunNotePlacements(watch.rocket, Game::ePickups::Rocket, hero->get_Distance());
    TrackPowerUpsRunNotePlacements(watch.coinJump, Game::ePickups::CoinJump, hero->get_Distance());
    if (Game::GetRunState()->State() == Game::GameControllerState::Endless)
        ++watch.endlessFrames;
    for (size_t i = 0; i < std::size(kTrackPowerUpKinds); ++i)
        TrackPowerUpsRunNotePlacements(watch.kinds[i], kTrackPowerUpKinds[i], hero->get_Distance());

    const float offset = TrackPowerUpsRunTargetOffset(hero);
    if (std::fabs(offset) > 1.5f && HeroRunHooks::MaySwitchLane() && !HeroRunHooks::IsChangingLane())
        HeroRunHooks::ChangeLane(offset < 0.0f);

    if (pickups->IsPickupEnabled(Game::ePickups::Rocket))
    {
        ++watch.rocketFrames;
        watch.rocketMaxHeight = std::max(watch.rocketMaxHeight, hero->get_Height());
        if (hero->get_Height() >= hero->get_SkyCoinsHeight() - 0.5f && watch.coinsBefore >= 0)
            watch.rocketCoins += Game::GetRunState()->Result().m_Coins - watch.coinsBefore;
        watch.rocketWingsuit = watch.rocketWingsuit || hero->get_AnimationPrefix() == Game::eAnimationPrefix::Wingsuit;
        watch.rocketEndDecided = watch.rocketEndDecided || boost->get_isBoostEndDecided();
        watch.landingPickupsUnderRocket =
            watch.landingPickupsUnderRocket || boost->pickupState != Game::PickupState::Done;
    }
    else if (watch.rocketFrames > 0 && !watch.rocketEnded)
    {
        watch.rocketEnded = hero->get_BoostState() == Game::eBoostState::None;
        watch.distanceAtRocketEnd = hero->get_Distance();
    }
    else if (watch.rocketEnded && !watch.landedAfterRocket)
        watch.landedAfterRocket = hero->get_Height() < 0.1f &&
                                  hero->get_AnimationPrefix() != Game::eAnimationPrefix::Wingsuit;

    watch.coinsBefore = Game::GetRunState()->Result().m_Coins;

    if (HeroRunHooks::CoinJumping())
    {
        if (watch.coinJumpFrames++ == 0)
            watch.coinJumpStartHeight = hero->get_Height();
        watch.coinJumpMaxHeight = std::max(watch.coinJumpMaxHeight, hero->get_Height());
    }
}

void StartWatchingTrackPowerUpsRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchTrackPowerUpsRun);
}
} // namespace

// The run on the null device in a child of its own (the engine starts once per process).
TEST(TrackPowerUpsRunTest, RocketsAndCoinJumpsComeFromTheSlotsFarIntoARun)
{
    if (RanInChildProcess("GRUM_TRACK_POWER_UPS_RUN_CHILD"))
        return;
    const fs::path dataBuilder = fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    if (!fs::exists(dataBuilder))
        GTEST_SKIP() << "the data builder is not built";
    RunEntryCleanup cleanup;
    TempFolder temp("grum-track-power-ups-run");
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(temp.Path(), 15000, &StartWatchingTrackPowerUpsRun,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);

    const TrackPowerUpsRunWatch& watch = s_TrackPowerUpsRunWatch;
    std::string slots = "rockets at";
    for (float slot : watch.rocket.slots)
        slots += " " + std::to_string(slot);
    slots += "; coin jumps at";
    for (float slot : watch.coinJump.slots)
        slots += " " + std::to_string(slot);
    for (size_t i = 0; i < std::size(kTrackPowerUpKinds); ++i)
        slots += std::string("; ") + Game::PickupKindName(kTrackPowerUpKinds[i]) + " first at " +
                 std::to_string(watch.kinds[i].slots.empty() ? -1.0f : watch.kinds[i].slots.front()) + " m";
    SCOPED_TRACE(slots + " in a run of " + std::to_string(watch.distance) + " m");

    // The rules: no rocket before 500 m and never two within 400 m; no coin jump before 300 m, nor two within 300.
    ASSERT_FALSE(watch.rocket.slots.empty()) << "no rocket placed";
    ASSERT_FALSE(watch.coinJump.slots.empty()) << "no coin jump placed";
    EXPECT_GE(watch.rocket.slots.front(), 500.0f);
    EXPECT_GE(watch.coinJump.slots.front(), 300.0f);
    for (size_t i = 1; i < watch.rocket.slots.size(); ++i)
        EXPECT_GE(watch.rocket.slots[i] - watch.rocket.slots[i - 1], 400.0f);
    for (size_t i = 1; i < watch.coinJump.slots.size(); ++i)
        EXPECT_GE(watch.coinJump.slots[i] - watch.coinJump.slots[i - 1], 300.0f);

    // Every power-up the slots offer is placed in the run, all but invincibility (from 2300 m on, and the last
    // to win a slot) within its first five minutes.
    for (size_t i = 0; i < std::size(kTrackPowerUpKinds); ++i)
    {
        const int frame = watch.kinds[i].firstSlotFrame;
        EXPECT_GE(frame, 0) << Game::PickupKindName(kTrackPowerUpKinds[i]) << " never placed";
        if (kTrackPowerUpKinds[i] != Game::ePickups::Invincibility)
        {
            EXPECT_LE(frame, 5 * 60 * 30) << Game::PickupKindName(kTrackPowerUpKinds[i]);
        }
    }

    // Picked up, the rocket flies him in the wingsuit at the sky coins' height, where he collects them; its end is
    // stretched to a track node's end, no landing row is hung for it, and he comes down and runs on.
    EXPECT_GT(watch.rocketFrames, 150) << "the rocket was not picked up";
    EXPECT_FLOAT_EQ(watch.rocketMaxHeight, 16.0f);
    EXPECT_GT(watch.rocketCoins, 0);
    EXPECT_TRUE(watch.rocketWingsuit);
    EXPECT_TRUE(watch.rocketEndDecided);
    EXPECT_FALSE(watch.landingPickupsUnderRocket);
    EXPECT_TRUE(watch.rocketEnded);
    EXPECT_TRUE(watch.landedAfterRocket);
    EXPECT_GT(watch.distance, watch.distanceAtRocketEnd + 20.0f);

    // The coin jump lifts him its height over its time.
    EXPECT_GT(watch.coinJumpFrames, 150) << "the coin jump was not picked up";
    EXPECT_NEAR(watch.coinJumpMaxHeight - watch.coinJumpStartHeight, 22.0f, 1.5f);
}
