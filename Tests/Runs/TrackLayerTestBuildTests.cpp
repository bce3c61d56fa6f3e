#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ResMan.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Every layer of the built Core theme builds on its own reference piece through the piece's authoring build, with
// the level's resource manager taking the models: a record whose spline the piece lacks, a model no theme holds or
// a view that cannot be made fails here, layer by layer, instead of as a hole in a run.

namespace
{
namespace fs = std::filesystem;

struct LayerBuilt
{
    std::string path;
    int32_t records = 0;
    int32_t views = 0;
    int32_t withModels = 0;
    int32_t viewsWithModels = 0;
};

struct TestBuildResult
{
    bool ran = false;
    std::vector<LayerBuilt> layers;
    std::vector<std::string> errors;
    std::vector<std::string> failures;
};
TestBuildResult s_TestBuild;

OrrinEngine::GameObject* TestBuildInstance(OrrinEngine::GameObject* prefab)
{
    return reinterpret_cast<OrrinEngine::GameObject*>(
        OrrinEngine::Object::Instantiate(reinterpret_cast<OrrinEngine::Object*>(prefab)));
}

// The layer built on a fresh copy of the piece built from its reference, as the piece's lane-item build does it.
void TestBuildOneLayer(Game::ResMan* resources, System::String* path, Game::TrackBase::TrackList* pieces)
{
    auto* prefab = resources->LoadObjectWithTheme<OrrinEngine::GameObject>(System::String::New("Core"), path);
    Game::TrackLayer* source =
        OrrinEngine::Object::op_Implicit(prefab) ? prefab->GetComponent<Game::TrackLayer>().Get() : nullptr;
    if (source == nullptr)
        return;
    Game::TrackBase* pieceSource = nullptr;
    for (Game::TrackBase* candidate : *pieces)
        if (source->IsTrackCompatible(candidate))
            pieceSource = candidate;
    if (pieceSource == nullptr)
    {
        // No piece of the theme was built from the layer's reference: a layer the track could never place.
        s_TestBuild.layers.push_back({ScriptRuntime::ToUtf8(path), 1, -1, 0, 0});
        return;
    }
    auto* piece = TestBuildInstance(pieceSource->get_gameObject().Get())->GetComponent<Game::TrackBase>().Get();
    Game::TrackLayer* layer = TestBuildInstance(prefab)->GetComponent<Game::TrackLayer>().Get();

    LayerBuilt built;
    built.path = ScriptRuntime::ToUtf8(path);
    Game::TrackObjectData::ForEachRecord(layer->get_trackObjects(), [&](Game::ITrackObjectData* record) {
        if (!record->get_gameObject()->get_activeSelf())
            return;
        built.records += 1;
        // Plain records show one model each; other kinds hold theirs their own way.
        Game::TrackObjectData* common = Game::TrackObjectData::Of(record);
        if (common != nullptr && !System::String::IsNullOrEmpty(common->get_modelPrefabPath()) &&
            Game::TrackObjectTrackViewFactory::get_Instance()->ViewTypeForData(record) ==
                ScriptRuntime::TypeObjectOf<Game::TrackObjectTrackView>())
            built.withModels += 1;
    });
    // A copy of a piece prefab builds its instance before it is used, as a track node does.
    piece->BuildInstance();
    auto* desc = ScriptRuntime::New<Game::LayerDesc>();
    desc->layer = layer;
    piece->laneItemLayers = ScriptRuntime::New<Game::TrackBase::LayerList>();
    piece->laneItemLayers->Add(desc);
    try
    {
        piece->BuildLaneItemLayers(ScriptRuntime::New<Game::Context>(System::String::New("Core")));
    }
    catch (const ScriptRuntime::ScriptException& failure)
    {
        s_TestBuild.failures.push_back(built.path + ": " + failure.what() + " at " +
                                       ScriptRuntime::ToUtf8(failure.GetException()->get_StackTrace()));
    }

    OrrinEngine::Transform* group = piece->get_laneItemLayersGroup();
    built.views = group->get_childCount();
    for (int32_t i = 0; i < group->get_childCount(); ++i)
    {
        auto* view = group->GetChild(i)->GetComponent<Game::TrackObjectTrackView>().Get();
        if (view != nullptr && reinterpret_cast<System::Object*>(view)->GetClass() ==
                                   ScriptRuntime::ClassOf<Game::TrackObjectTrackView>() &&
            view->modelToken != nullptr)
            built.viewsWithModels += 1;
    }
    s_TestBuild.layers.push_back(built);
    OrrinEngine::Object::Destroy(reinterpret_cast<OrrinEngine::Object*>(piece->get_gameObject().Get()));
    OrrinEngine::Object::Destroy(reinterpret_cast<OrrinEngine::Object*>(layer->get_gameObject().Get()));
}

void TestBuildOnceInTheMenu()
{
    Game::IRunState* game = Game::GetRunState();
    if (s_TestBuild.ran || game == nullptr || game->State() != Game::GameControllerState::MainMenu)
        return;
    s_TestBuild.ran = true;
    LogCapture log;
    Game::ResMan* resources = Game::ResMan::get_Instance();
    Game::ResMan::ThemeNameArray* files = nullptr;
    if (resources == nullptr || !resources->TryGetLoadedThemeFiles(System::String::New("Core"), files) || !files)
        return;
    System::String* core = System::String::New("Core");
    auto* pieces = ScriptRuntime::New<Game::TrackBase::TrackList>();
    for (System::String* path : *files)
        if (path->StartsWith(System::String::New("Track/")))
            if (auto* prefab = resources->LoadObjectWithTheme<OrrinEngine::GameObject>(core, path))
                if (Game::TrackBase* piece = prefab->GetComponent<Game::TrackBase>().Get())
                    pieces->Add(piece);
    for (System::String* path : *files)
        if (path->StartsWith(System::String::New("Layers/LaneItems/")) ||
            path->StartsWith(System::String::New("Layers/Decoration/")))
            TestBuildOneLayer(resources, path, pieces);
    s_TestBuild.errors = log.Errors();
}

void StartTestBuildHook()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &TestBuildOnceInTheMenu);
}
} // namespace

// The engine starts once per process, so the level plays in a child process of its own.
TEST(TrackLayerTestBuildTest, EveryCoreLayerBuildsOnItsPiece)
{
    if (RanInChildProcess("GRUM_TRACK_LAYER_BUILD_CHILD"))
        return;
    if (!fs::exists(fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder"))
        GTEST_SKIP() << "the data builder is not built";
    RunEntryCleanup cleanup;
    TempFolder temp("grum-track-layer-build");
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), 120, &StartTestBuildHook);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(s_TestBuild.ran) << "the menu never came up";
    EXPECT_EQ(s_TestBuild.errors, std::vector<std::string>());
    EXPECT_EQ(s_TestBuild.failures, std::vector<std::string>());
    // The lane items and the verges: over a dozen layers.
    EXPECT_GT(s_TestBuild.layers.size(), 12u);
    for (const LayerBuilt& layer : s_TestBuild.layers)
    {
        SCOPED_TRACE(layer.path);
        EXPECT_GT(layer.records, 0);
        // Each active record is placed at least once (a bent piece places a copy per fill).
        EXPECT_GE(layer.views, layer.records);
        EXPECT_GE(layer.viewsWithModels, layer.withModels);
        // Its two barriers and the left one's jump pad.
        if (layer.path.find("LowBarrier") != std::string::npos)
        {
            EXPECT_EQ(layer.viewsWithModels, 3);
        }
    }
}
