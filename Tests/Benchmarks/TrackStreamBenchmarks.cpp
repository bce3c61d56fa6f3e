// The endless track's per-frame update in the built first level, played headless on the null device: once the
// run has started (a tap in the main menu) and the hero has driven 2,000 frames (the pools have gone round), the cases
// run inside a frame of that level.
// - TrackUpdate: the controller's update of the node tree around the hero (the current node, two ahead and one
//   behind), beside PlainRangeLoop: the same work written as a plain loop over the same nodes (the pooling-range
//   tests of every record of every fill, and each live view's own per-frame update, which moves the walkers and
//   trains and shows the coins in range), with nothing taken or returned, as in the steady state the update is
//   measured in. The update should take at most 1.2 times the plain loop.
// - StreamFrames: 10,000 frames of the hero driving along his lane and the controller updating, streaming and
//   culling nodes; the bytes the collector hands out over them, per frame, should be 0.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Nodes/TrackNodeLayerMgr.h"
#include "Game/Track/Objects/LaneWalkerTrackViewV2.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptApi/Core/GameObject.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Support/TempFolder.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kWarmFrames = 2000;
constexpr int kMeasuredFrames = 10000;
constexpr float kFrameTime = 1.0f / 60.0f;

int s_RunFrames = 0;
bool s_Ran = false;

Game::EndlessTrackController* Controller()
{
    return Game::GameFlow::Live()->GetCurrentTrackController();
}

// Drives the hero one frame on and lets the controller stream, as a frame of the level does.
void StepTrackFrame()
{
    Game::GrumController* hero = Game::GrumController::get_Instance();
    Game::UpdateDriving(*hero, kFrameTime);
    Game::UpdatePositions(*hero);
    Controller()->Update();
}

void BM_TrackUpdate(benchmark::State& state)
{
    Game::EndlessTrackController* controller = Controller();
    Game::TrackNode* current = controller->builder->get_current();
    const float d = current->GetApproximateDistanceFromTravelInTrack(controller->CurrentTravel());
    for (auto _ : state)
        current->UpdateNodeTree(d, controller->objectRangeAhead, controller->objectRangeBehind,
                                controller->assetRangeAhead, controller->assetRangeBehind, Game::RangeType::Partial,
                                Game::LayerMgrFlags::All);
    state.counters["nodes"] = double(controller->builder->activeTracks->get_Count());
}

// The views' own per-frame update, called on the concrete kind the way a hand-written loop would.
void PlainViewUpdate(Game::ITrackObjectTrackView* view, float toHero, float ahead, float behind)
{
    auto* object = reinterpret_cast<System::Object*>(view);
    if (auto* plain = ScriptRuntime::As<Game::TrackObjectTrackView>(object))
        plain->UpdateAssetsInRangeV2(toHero, ahead, behind);
    else if (auto* walker = ScriptRuntime::As<Game::LaneWalkerTrackViewBaseV2>(object))
        walker->UpdateAssetsInRangeV2(toHero, ahead, behind);
    else
        view->UpdateAssetsInRangeV2(toHero, ahead, behind);
}

int PlainRangeTests(Game::TrackNode* node, float d, float ahead, float behind, float assetAhead, float assetBehind)
{
    int inRange = 0;
    const bool nodeInRange = d >= -ahead && d - node->approxLength <= behind;
    for (int32_t i = 0; nodeInRange && i < Game::TrackNode::kLayerIdMax; ++i)
    {
        Game::TrackNodeLayerMgr* mgr = (*node->layerMgrs)[i];
        if (mgr->layerMeta == nullptr || mgr->records == nullptr)
            continue;
        Game::TrackLayer* layer = mgr->layerMeta->layerPrefab;
        const float repeat = layer->get_isRefTrackDynamic() ? float(layer->get_dynamicLength()) : 1.0f;
        const int32_t n = mgr->records->get_Length();
        const float scale = mgr->layerTrackCache->scale;
        for (int32_t iteration = 0; iteration < mgr->layerTrackCache->iterations; ++iteration)
            for (int32_t k = 0; k < n; ++k)
            {
                Game::ITrackObjectData* data = (*mgr->records)[k];
                const float position = node->isDynamicTrack
                                           ? scale * (repeat * float(iteration) + data->get_layerSplineDist())
                                           : (*mgr->recordPositions)[k];
                const float toHero = d - position;
                if (!Game::TrackLayer::IsInRange(data, scale, toHero, ahead, behind, Game::RangeType::Partial))
                    continue;
                ++inRange;
                const int32_t viewId = iteration * n + k;
                Game::AssetToken* token = (*mgr->viewTokens)[viewId];
                if (token != nullptr && token->assetGameObject->get_activeSelf())
                    PlainViewUpdate((*mgr->views)[viewId], toHero, assetAhead, assetBehind);
            }
    }
    for (Game::TrackNode* child : *node->childNodes)
        if (OrrinEngine::Object::op_Implicit(child))
            inRange += PlainRangeTests(child, d - node->approxLength, ahead, behind, assetAhead, assetBehind);
    return inRange;
}

void BM_PlainRangeLoop(benchmark::State& state)
{
    Game::EndlessTrackController* controller = Controller();
    Game::TrackNode* current = controller->builder->get_current();
    float fromRoot = 0.0f;
    Game::TrackNode* root =
        current->FindRoot(current->GetApproximateDistanceFromTravelInTrack(controller->CurrentTravel()), fromRoot);
    const float assetAhead = std::min(controller->assetRangeAhead, controller->objectRangeAhead);
    const float assetBehind = std::min(controller->assetRangeBehind, controller->objectRangeBehind);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRangeTests(root, fromRoot, controller->objectRangeAhead,
                                                 controller->objectRangeBehind, assetAhead, assetBehind));
}

void BM_StreamFrames(benchmark::State& state)
{
    for (auto _ : state)
    {
        const size_t before = ScriptRuntime::GetTotalAllocatedBytes();
        int allocating = 0;
        for (int frame = 0; frame < kMeasuredFrames; ++frame)
        {
            const size_t at = ScriptRuntime::GetTotalAllocatedBytes();
            StepTrackFrame();
            allocating += ScriptRuntime::GetTotalAllocatedBytes() != at;
        }
        state.counters["bytes_per_frame"] =
            double(ScriptRuntime::GetTotalAllocatedBytes() - before) / double(kMeasuredFrames);
        state.counters["allocating_frames"] = double(allocating);
    }
}

BENCHMARK(BM_TrackUpdate);
BENCHMARK(BM_PlainRangeLoop);
BENCHMARK(BM_StreamFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void RunInsideTheLevel()
{
    if (s_Ran)
        return;
    Game::GameFlow* game = Game::GameFlow::Live();
    Game::GrumHero* hero = Game::GrumHero::Live();
    // The stream is measured, not the obstacles: the hero runs through them.
    if (hero)
        hero->set_DebugInvincible(true);
    if (!game || !hero || !game->GetCurrentTrackController() || hero->get_State() != Game::eGrumState::Running ||
        game->GetCurrentTrackController()->builder->get_current() == nullptr)
        return;
    if (++s_RunFrames < kWarmFrames)
        return;
    s_Ran = true;
    benchmark::RunSpecifiedBenchmarks();
}

void StartWatching()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &RunInsideTheLevel);
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TempFolder temp("grum-track-stream-bench");
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), kWarmFrames + 400, &StartWatching,
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    if (run.built.status != 0)
    {
        fprintf(stderr, "the data builder failed:\n%s\n", run.built.output.c_str());
        return 1;
    }
    const int status = run.status;
    benchmark::Shutdown();
    if (!s_Ran)
    {
        fprintf(stderr, "the track never streamed: the cases did not run\n");
        return 1;
    }
    return status;
}
