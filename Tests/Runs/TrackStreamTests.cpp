#include "Tests/Runs/GameRunHooks.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/ChildProcessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

// The first level streams its track through a run: a tap starts it, and pieces are added ahead and culled behind
// as the hero passes them, so the chain around him keeps its shape however far he runs.

namespace
{
namespace fs = std::filesystem;

struct TrackStreamWatch
{
    int framesWatched = 0;
    int minAhead = 1 << 30, maxAhead = -1;
    int minBehind = 1 << 30, maxBehind = -1;
    int unlinked = 0;   // active nodes outside the chain through the current node
    int notCurrent = 0; // frames where the builder's current node does not hold the hero's piece
    float distance = 0.0f;
    Game::TrackNode* startNode = nullptr;
};
TrackStreamWatch s_TrackStreamWatch;

void WatchTrackStream()
{
    Game::IRunState* game = Game::GetRunState();
    Game::GrumHero* hero = Game::GrumHero::Live();
    // Ten kilometres of track are the point here, not the obstacles on it: the hero runs through them.
    if (hero)
        hero->set_DebugInvincible(true);
    if (!game || !hero || !GameRunHooks::Track() || hero->get_State() != Game::eGrumState::Running)
        return;
    Game::TrackBuilder* builder = GameRunHooks::Track()->builder;
    Game::TrackNode* current = builder->get_current();
    // Until the hero leaves the start piece the controller has made no node current.
    if (current == nullptr)
        return;
    TrackStreamWatch& watch = s_TrackStreamWatch;
    int ahead = 0;
    for (Game::TrackNode* n = current->GetAnyChildNode(); n != nullptr; n = n->GetAnyChildNode())
        ++ahead;
    int behind = 0;
    for (Game::TrackNode* n = current->parentNode; n != nullptr; n = n->parentNode)
        ++behind;
    ++watch.framesWatched;
    watch.minAhead = std::min(watch.minAhead, ahead);
    watch.maxAhead = std::max(watch.maxAhead, ahead);
    // Nothing lies behind the start piece.
    if (watch.startNode == nullptr)
        watch.startNode = current;
    if (current != watch.startNode)
    {
        watch.minBehind = std::min(watch.minBehind, behind);
        watch.maxBehind = std::max(watch.maxBehind, behind);
    }
    if (builder->activeTracks->get_Count() != 1 + ahead + behind)
        ++watch.unlinked;
    if (current->trackInstance != hero->GetCurrentTrackBase())
        ++watch.notCurrent;
    watch.distance = hero->get_Distance();
}

void StartWatchingTrackStream()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchTrackStream);
}

bool RunTrackStreamInChild(const char* testName)
{
    if (std::getenv("GRUM_TRACK_STREAM_CHILD") != nullptr)
        return false;
    const RunResult child = RunSelfInChild("GRUM_TRACK_STREAM_CHILD", "TrackStreamTest." + std::string(testName));
    EXPECT_EQ(child.status, 0) << child.output;
    return true;
}
} // namespace

// Ten kilometres on the null device (the engine starts once per process, so the run has a child of its own):
// at every frame two nodes lie ahead of the hero's and one behind, every active node is on that chain, and the
// node the builder holds current is the one under the hero.
TEST(TrackStreamTest, TenKilometresKeepTwoAheadAndOneBehind)
{
    if (RunTrackStreamInChild("TenKilometresKeepTwoAheadAndOneBehind"))
        return;
    const fs::path dataBuilder = fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    if (!fs::exists(dataBuilder))
        GTEST_SKIP() << "the data builder is not built";
    RunEntryCleanup cleanup;
    TempFolder temp("grum-track-stream");
    // At 16 m/s rising to 30 over three minutes, ten kilometres take about 375 s of game time after the run starts
    // (a tap at 4 s, the intro 2 s): 11,250 of the headless run's frames of 1/30 s.
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(temp.Path(), 15000, &StartWatchingTrackStream,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);

    const TrackStreamWatch& watch = s_TrackStreamWatch;
    EXPECT_GT(watch.distance, 10000.0f);
    EXPECT_GT(watch.framesWatched, 11000);
    EXPECT_EQ(watch.minAhead, 2);
    EXPECT_EQ(watch.maxAhead, 2);
    EXPECT_EQ(watch.minBehind, 1);
    EXPECT_EQ(watch.maxBehind, 1);
    EXPECT_EQ(watch.unlinked, 0);
    EXPECT_EQ(watch.notCurrent, 0);
}
