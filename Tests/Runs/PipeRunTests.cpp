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
// from a stream that repeats stand alike. The same run passes the 60 m straight's verges, where a tyre placed on the
// skateboard's half-pipe rolls down the verge: set on the pipe's wall and sunk through it along its lean, it must
// stand upright on the ground beside the board all the way. Placed flat, its tilt and depth would put it under the
// road in the middle lane; placed on the wall without the lean, it would hang in the air beside the outer lane,
// where it was drawn through the hero.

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
    // The pipe walkers: their lowest and highest point, the nearest they came to the track's middle, the
    // furthest out the hero's board reaches, and their worst lean off upright in degrees.
    int pipeWalkerFrames = 0;
    float pipeWalkerLowest = 1e9f;
    float pipeWalkerHighest = -1e9f;
    float pipeWalkerNearest = 1e9f;
    float pipeLip = 0.0f;
    float pipeWalkerWorstLean = 0.0f;
};
PipeRunWatch s_PipeRun;

template <class T>
ScriptRuntime::ArrayOf<T*>* PipeRunAll()
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<T>()));
}

// The model's point and lean beside the lane point it has walked to, in that point's frame.
void WatchThePipeWalkers()
{
    Game::IRunnerView* hero = Game::TrackLayer::GetGrumController();
    if (hero == nullptr)
        return;
    OrrinEngine::Vector3 lip;
    OrrinEngine::Quaternion unused;
    hero->PipeCurve(hero->PipeTiltMax(), lip, unused);
    s_PipeRun.pipeLip = lip.x;
    for (Game::LaneWalkerTrackViewV2* walker : *PipeRunAll<Game::LaneWalkerTrackViewV2>())
    {
        if (walker->data == nullptr || !walker->data->get_usePipeBend() || walker->modelToken == nullptr ||
            !walker->modelToken->assetGameObject->get_activeInHierarchy())
            continue;
        OrrinEngine::Vector3 lane;
        OrrinEngine::Quaternion along;
        if (!Game::LaneWalkerLanePoint::Evaluate(walker->currentSpline, walker->currentSplineDistance, lane, along))
            continue;
        OrrinEngine::Transform* model = walker->modelToken->assetTransform;
        const OrrinEngine::Vector3 local = OrrinEngine::Quaternion::Inverse(along) * (model->get_position() - lane);
        const OrrinEngine::Vector3 up = OrrinEngine::Quaternion::Inverse(along) * model->get_up();
        ++s_PipeRun.pipeWalkerFrames;
        s_PipeRun.pipeWalkerLowest = std::min(s_PipeRun.pipeWalkerLowest, local.y);
        s_PipeRun.pipeWalkerHighest = std::max(s_PipeRun.pipeWalkerHighest, local.y);
        s_PipeRun.pipeWalkerNearest = std::min(s_PipeRun.pipeWalkerNearest, std::fabs(local.x));
        s_PipeRun.pipeWalkerWorstLean = std::max(
            s_PipeRun.pipeWalkerWorstLean, OrrinEngine::Vector3::Angle(up, OrrinEngine::Vector3::get_up()));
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
// keep to their heights. The tyre rolls upright on the ground beside the board, beyond the lip of the pipe.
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
    EXPECT_NEAR(s_PipeRun.pipeWalkerLowest, 0.0f, 0.01f);
    EXPECT_NEAR(s_PipeRun.pipeWalkerHighest, 0.0f, 0.01f);
    // Out of his reach: beyond the board's edge (9 m across) and the furthest his board tilts him.
    EXPECT_GT(s_PipeRun.pipeWalkerNearest, std::max(4.5f, s_PipeRun.pipeLip));
    EXPECT_LT(s_PipeRun.pipeWalkerWorstLean, 1.0f);
}
