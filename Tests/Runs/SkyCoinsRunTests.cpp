#include "Tests/Runs/GameRunHooks.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Nodes/TrackNodeLayerMgr.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/JumpPathTrackView.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

// A rocket in the first level's run: the straights' boost layer carries sky coins on every straight, and they are
// lent views only while the rocket shows them over its stretch, where it lifts the hero to collect them.

namespace
{
namespace fs = std::filesystem;

struct SkyCoinsRunWatch
{
    bool rocketGiven = false;
    int rocketFrames = 0;
    int skyLayersBefore = 0; // frames before the rocket with a live straight carrying sky records
    int skyViewsBefore = 0;
    int maxSkyViews = 0;
    float distance = 0.0f;
    float maxHeight = 0.0f;
    int coinsAtHeight = -1;
    int skyCoins = 0;
    int skyArcCoins = 0;    // most coins the 60 m straights' sky hops held at once
    float skyArcTop = 0.0f; // the highest of them
    int witchesShown = 0;   // most witches live at once
    int witchesTaken = 0;   // witches gone from the live ones just after he reached them
    std::vector<int32_t> witchesAtHand;
};
SkyCoinsRunWatch s_SkyCoinsRunWatch;

struct SkyCoinsRunCount
{
    int layers = 0; // layer managers holding sky records
    int views = 0;  // views lent to sky records
    int arcCoins = 0; // coins placed on the sky hops' arcs
    float arcTop = 0.0f;
};

void SkyCoinsRunCountArc(Game::ITrackObjectTrackView* view, SkyCoinsRunCount& count)
{
    auto* arc = ScriptRuntime::As<Game::JumpPathTrackView>(reinterpret_cast<System::Object*>(view));
    if (arc == nullptr || arc->parentTrack == nullptr || arc->data->get_jumpType() != Game::eJumpType::SkyJump)
        return;
    for (int32_t i = 0; i < arc->modelTokens->get_Length(); ++i)
        if (Game::AssetToken* token = (*arc->modelTokens)[i])
        {
            ++count.arcCoins;
            count.arcTop = std::max(count.arcTop, token->assetTransform->get_position().y);
        }
}

SkyCoinsRunCount SkyCoinsRunCountSky()
{
    SkyCoinsRunCount count;
    for (Game::TrackNode* node : *GameRunHooks::Track()->builder->activeTracks)
        for (Game::TrackNodeLayerMgr* mgr : *node->layerMgrs)
        {
            if (mgr == nullptr || mgr->views == nullptr || mgr->records == nullptr)
                continue;
            bool sky = false;
            for (Game::ITrackObjectData* record : *mgr->records)
                sky = sky || (record != nullptr && record->get_skyMode() != Game::eTrackObjectSkyMode::Floor);
            count.layers += sky;
            for (int32_t view = 0; view < mgr->views->get_Length(); ++view)
            {
                Game::ITrackObjectData* data = (*mgr->views)[view] != nullptr ? mgr->GetDataForViewId(view) : nullptr;
                if (data != nullptr && data->get_skyMode() != Game::eTrackObjectSkyMode::Floor)
                {
                    ++count.views;
                    SkyCoinsRunCountArc((*mgr->views)[view], count);
                }
            }
        }
    return count;
}

// A witch in his lane just ahead of him one frame and no longer live the next was taken: the pickup manager puts a
// taken pickup away, and a piece's views go only once it lies behind him.
void SkyCoinsRunWatchWitches(Game::GrumHero* hero, SkyCoinsRunWatch& watch)
{
    auto* witches = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::GameObject*>*>(
        OrrinEngine::GameObject::FindGameObjectsWithTag(System::String::New("Pickup_CoinWitch")));
    std::vector<int32_t> live, atHand;
    for (int32_t i = 0; witches != nullptr && i < witches->get_Length(); ++i)
        if (OrrinEngine::GameObject* witch = (*witches)[i])
        {
            live.push_back(witch->GetInstanceID());
            const OrrinEngine::Vector3 local =
                hero->get_GrumTransformRoot()->InverseTransformPoint(witch->get_transform()->get_position());
            if (std::fabs(local.x) < 1.5f && local.z > -1.0f && local.z < 4.0f)
                atHand.push_back(witch->GetInstanceID());
        }
    watch.witchesShown = std::max(watch.witchesShown, int(live.size()));
    for (int32_t id : watch.witchesAtHand)
        watch.witchesTaken += std::find(live.begin(), live.end(), id) == live.end();
    watch.witchesAtHand = atHand;
}

// A run meets its first rocket far out: this one is given the level's rocket where a straight with sky coins
// comes up, as picking one up would give it.
void SkyCoinsRunGiveRocket(Game::PickupManager* pickups)
{
    pickups->OnPickup(nullptr, System::String::New(Game::PickupManager::kPickup_Rocket), false);
}

void WatchSkyCoinsRun()
{
    Game::IRunState* game = Game::GetRunState();
    Game::GrumHero* hero = Game::GrumHero::Live();
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    if (hero)
        hero->set_DebugInvincible(true);
    SkyCoinsRunWatch& watch = s_SkyCoinsRunWatch;
    if (!game || !hero || !pickups || !GameRunHooks::Track() ||
        (!watch.rocketGiven && hero->get_State() != Game::eGrumState::Running))
        return;
    watch.distance = hero->get_Distance();
    const SkyCoinsRunCount sky = SkyCoinsRunCountSky();
    if (!watch.rocketGiven)
    {
        watch.skyViewsBefore = std::max(watch.skyViewsBefore, sky.views);
        // The rocket starts its stretch a little ahead of the hero: given as a straight comes into the live
        // pieces, its stretch reaches that straight.
        if (sky.layers > 0 && ++watch.skyLayersBefore > 1)
        {
            watch.rocketGiven = true;
            SkyCoinsRunGiveRocket(pickups);
        }
        return;
    }
    if (!pickups->IsPickupEnabled(Game::ePickups::Rocket))
        return;
    ++watch.rocketFrames;
    watch.maxHeight = std::max(watch.maxHeight, hero->get_Height());
    // Floor coins lie out of reach up there: what he gains at the sky coins' height is theirs.
    if (hero->get_Height() >= hero->get_SkyCoinsHeight() - 0.5f)
    {
        if (watch.coinsAtHeight < 0)
            watch.coinsAtHeight = Game::GetRunState()->Result().m_Coins;
        watch.skyCoins = Game::GetRunState()->Result().m_Coins - watch.coinsAtHeight;
    }
    watch.maxSkyViews = std::max(watch.maxSkyViews, sky.views);
    watch.skyArcCoins = std::max(watch.skyArcCoins, sky.arcCoins);
    watch.skyArcTop = std::max(watch.skyArcTop, sky.arcTop);
    SkyCoinsRunWatchWitches(hero, watch);
}

void StartWatchingSkyCoinsRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchSkyCoinsRun);
}
} // namespace

// The run on the null device in a child of its own (the engine starts once per process): a straight comes up with
// its sky records and no views; under the rocket the sky coins of the straights its stretch covers are shown: their
// rows, the longer straights' rings and bags and the 60 m straights' hop and witch (eighteen records at most at once
// here).
TEST(SkyCoinsRunTest, ARocketShowsTheStraightsSkyCoins)
{
    if (RanInChildProcess("GRUM_SKY_COINS_RUN_CHILD"))
        return;
    const fs::path dataBuilder = fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    if (!fs::exists(dataBuilder))
        GTEST_SKIP() << "the data builder is not built";
    RunEntryCleanup cleanup;
    TempFolder temp("grum-sky-coins-run");
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), 1800, &StartWatchingSkyCoinsRun,
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);

    const SkyCoinsRunWatch& watch = s_SkyCoinsRunWatch;
    ASSERT_TRUE(watch.rocketGiven) << "no straight with sky coins in " << watch.distance << " m";
    EXPECT_GT(watch.rocketFrames, 60);
    EXPECT_EQ(watch.skyViewsBefore, 0) << "sky coins show only under a rocket";
    EXPECT_EQ(watch.maxSkyViews, 18);
    EXPECT_FLOAT_EQ(watch.maxHeight, 16.0f) << "the rocket lifts the hero to the sky coins";
    EXPECT_GT(watch.skyCoins, 0) << "no sky coin collected";
    // The 60 m straights' hop: the high part of the arc the hero would jump in flight, over the middle row (0.75
    // over his flight) by up to the hop's 2 m.
    EXPECT_GT(watch.skyArcCoins, 0) << "no sky hop shown";
    EXPECT_GT(watch.skyArcTop, 16.75f + 1.5f);
    EXPECT_LE(watch.skyArcTop, 16.75f + 2.0f + 1e-3f);
    // The witch after the middle row, taken on the way.
    EXPECT_GT(watch.witchesShown, 0);
    EXPECT_GT(watch.witchesTaken, 0) << "no witch taken";
}
