#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Track/Objects/TrackObstacleEffects.h"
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
// from a stream that repeats stand alike.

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
};
PipeRunWatch s_PipeRun;

template <class T>
ScriptRuntime::ArrayOf<T*>* PipeRunAll()
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<T>()));
}

void WatchThePipe()
{
    if (Game::GrumHero* hero = Game::GrumHero::Live())
        hero->set_DebugInvincible(true);
    Game::GameFlow* game = Game::GameFlow::Live();
    if (game == nullptr || game->get_state() != Game::GameControllerState::Endless)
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
// keep to their heights.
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
}
