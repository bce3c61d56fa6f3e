#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/LaneWalkerTrackViewV2.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObstacleEffects.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// The set piece's pipe in an endless run past the tutorial, the hero invincible so that every zone's set piece
// comes: its fog caps must find the run's own camera and fade with it, and the rock spires beside its mouth must
// each stand at its own heading and height. A cap that never finds its viewer stays a flat haze; spires drawn
// from a stream that repeats stand alike. The same run passes the 60 m straight's verges, where a tyre rolls up
// the skateboard's half-pipe wall: its height beside its lane must be the hero's pipe profile at its sideways
// offset all the way, reaching the lip as he passes. Placed flat, it would stay on the floor at the lip.

namespace
{
namespace fs = std::filesystem;

struct PipeRunWatch
{
    bool capCopied = false;
    float clearestCap = 1.0f;
    float thickestCap = 0.0f;
    std::set<float> spireHeights;
    std::set<int> spireHeadings;
    // The pipe walkers: how far off the hero's profile one stood at worst, its lowest and highest point, and
    // its height and the lip's where it met the hero.
    int pipeWalkerFrames = 0;
    float pipeWalkerWorstOff = 0.0f;
    float pipeWalkerLowest = 1e9f;
    float pipeWalkerHighest = -1e9f;
    float pipeWalkerAtMeeting = -1.0f;
    float pipeLip = 0.0f;
};
PipeRunWatch s_PipeRun;

template <class T>
ScriptRuntime::ArrayOf<T*>* PipeRunAll()
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<T>()));
}

// The model's point beside the lane point it has walked to, in that point's frame, against the hero's profile.
void WatchThePipeWalkers()
{
    Game::IRunnerView* hero = Game::TrackLayer::GetGrumController();
    if (hero == nullptr)
        return;
    OrrinEngine::Vector3 lip;
    OrrinEngine::Quaternion unused;
    const float limit = hero->PipeTiltMax();
    hero->PipeCurve(limit, lip, unused);
    const float width = lip.x / limit;
    s_PipeRun.pipeLip = lip.y;
    for (Game::LaneWalkerTrackViewV2* walker : *PipeRunAll<Game::LaneWalkerTrackViewV2>())
    {
        if (walker->data == nullptr || !walker->data->get_usePipeBend() || walker->modelToken == nullptr ||
            !walker->modelToken->assetGameObject->get_activeInHierarchy())
            continue;
        OrrinEngine::Vector3 lane;
        OrrinEngine::Quaternion along;
        if (!Game::LaneWalkerLanePoint::Evaluate(walker->currentSpline, walker->currentSplineDistance, lane, along))
            continue;
        const OrrinEngine::Vector3 local =
            OrrinEngine::Quaternion::Inverse(along) * (walker->modelToken->assetTransform->get_position() - lane);
        OrrinEngine::Vector3 onPipe;
        hero->PipeCurve(local.x / width, onPipe, unused);
        ++s_PipeRun.pipeWalkerFrames;
        s_PipeRun.pipeWalkerWorstOff = std::max(s_PipeRun.pipeWalkerWorstOff, std::fabs(local.y - onPipe.y));
        s_PipeRun.pipeWalkerLowest = std::min(s_PipeRun.pipeWalkerLowest, local.y);
        s_PipeRun.pipeWalkerHighest = std::max(s_PipeRun.pipeWalkerHighest, local.y);
        if (std::fabs(walker->totalDistance - walker->data->startDistance) < 0.5f)
            s_PipeRun.pipeWalkerAtMeeting = std::max(s_PipeRun.pipeWalkerAtMeeting, local.y);
    }
}

void WatchThePipe()
{
    if (Game::GrumHero* hero = Game::GrumHero::Live())
        hero->set_DebugInvincible(true);
    Game::IRunState* game = Game::GetRunState();
    if (game == nullptr || game->State() != Game::GameControllerState::Endless)
        return;
    for (Game::PipeFogCapFader* cap : *PipeRunAll<Game::PipeFogCapFader>())
        if (OrrinEngine::Object::op_Implicit(cap->materialInstance))
        {
            s_PipeRun.capCopied = true;
            const float alpha = cap->materialInstance->get_color().a;
            s_PipeRun.clearestCap = std::min(s_PipeRun.clearestCap, alpha);
            s_PipeRun.thickestCap = std::max(s_PipeRun.thickestCap, alpha);
        }
    for (Game::MountainTallCentreStartRotation* spire : *PipeRunAll<Game::MountainTallCentreStartRotation>())
    {
        s_PipeRun.spireHeights.insert(spire->get_transform()->get_localScale().y);
        s_PipeRun.spireHeadings.insert(int(std::lround(spire->get_transform()->get_localRotation().get_eulerAngles().y)) % 360);
    }
    WatchThePipeWalkers();
}

void StartWatchingThePipe()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchThePipe);
}

bool RunPipeInChild()
{
    if (std::getenv("GRUM_PIPE_RUN_CHILD") != nullptr)
        return false;
    const RunResult child = RunSelfInChild("GRUM_PIPE_RUN_CHILD", "PipeRunTest.*");
    EXPECT_EQ(child.status, 0) << child.output;
    return true;
}
} // namespace

// Into the pipe and out: the caps are thick from afar and clear close by; the spires differ from one another and
// keep to their heights. The tyre keeps to the half-pipe's profile from the floor up to its lip.
TEST(PipeRunTest, CapsClearAsTheCameraNearsAndSpiresStandApart)
{
    if (RunPipeInChild())
        return;
    if (!fs::exists(fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder"))
        GTEST_SKIP() << "the data builder is not built";
    RunEntryCleanup cleanup;
    TempFolder temp("grum-pipe-run");
    const fs::path config = fs::path(temp.Path()) / "config" / "grum";
    fs::create_directories(config);
    std::ofstream(config / "Preferences.txt") << "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t0\n";
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(temp.Path(), 2400, &StartWatchingThePipe,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(s_PipeRun.capCopied);
    EXPECT_LT(s_PipeRun.clearestCap, 0.05f);
    EXPECT_GT(s_PipeRun.thickestCap, 0.8f);
    ASSERT_GE(s_PipeRun.spireHeights.size(), 2u);
    EXPECT_GE(s_PipeRun.spireHeadings.size(), 2u);
    EXPECT_GE(*s_PipeRun.spireHeights.begin(), 0.6f);
    EXPECT_LE(*s_PipeRun.spireHeights.rbegin(), 1.0f);
    ASSERT_GT(s_PipeRun.pipeWalkerFrames, 0);
    EXPECT_GT(s_PipeRun.pipeLip, 1.0f);
    EXPECT_LT(s_PipeRun.pipeWalkerWorstOff, 0.01f);
    EXPECT_NEAR(s_PipeRun.pipeWalkerLowest, 0.0f, 0.01f);
    EXPECT_NEAR(s_PipeRun.pipeWalkerHighest, s_PipeRun.pipeLip, 0.02f);
    EXPECT_NEAR(s_PipeRun.pipeWalkerAtMeeting, s_PipeRun.pipeLip, 0.05f);
}
