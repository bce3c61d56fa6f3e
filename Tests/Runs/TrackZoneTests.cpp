#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/RunFlow/GameFlow.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Endless/EndlessTrackData.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/ChildProcessTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// What the controller queues for a zone and what the constructor queues for a query, on the first level's own
// layers once it has loaded: the lane items of the Core theme are LowBarrier, OverheadBar and RollingBarrel
// (category 1), Train (4), LaneBlock and GapWall (16), the set piece SetPieceRun (8) and the Spacer (65536);
// LaneBlock is the only one on a 30 m piece.

namespace
{
namespace fs = std::filesystem;
using Game::LayerCategory;

// A queue's lane items by the last word of their layer's name ("LaneBlock"), in order.
using ZoneLaneItems = std::vector<std::string>;

struct TrackZoneResults
{
    bool ran = false;
    ZoneLaneItems weighted;       // weights 1, 1, 2 over 100 m
    ZoneLaneItems unweighted;     // every weight 0
    ZoneLaneItems withoutSpacers; // weights 1, 1, 2, spacers off
    int weightedAdded = 0;
    struct Query
    {
        const char* what;
        float length;
        int count;
        LayerCategory require;
        const char* pathContains;
        ZoneLaneItems items;
        float total = 0.0f;
    };
    std::vector<Query> queries;
};
TrackZoneResults s_TrackZone;

ZoneLaneItems TrackZoneItems(Game::TrackQueue* queue)
{
    ZoneLaneItems items;
    for (int32_t i = 0; i < queue->get_count(); ++i)
    {
        std::string path = ScriptRuntime::ToUtf8(queue->get_Item(i)->laneitem);
        const size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
        items.push_back(path.substr(slash + 1, dot - slash - 1));
    }
    return items;
}

Game::ZoneDimensions* TrackZoneDimensions(std::vector<int32_t> weights)
{
    auto* dim = ScriptRuntime::New<Game::ZoneDimensions>();
    dim->approxZoneLength = 100.0f;
    dim->zoneDifficulties = ScriptRuntime::ArrayOf<Game::Difficulty*>::New(int32_t(weights.size()));
    for (size_t i = 0; i < weights.size(); ++i)
    {
        (*dim->zoneDifficulties)[int32_t(i)] = ScriptRuntime::New<Game::Difficulty>();
        (*dim->zoneDifficulties)[int32_t(i)]->weight = weights[i];
    }
    return dim;
}

void QueueTrackZones()
{
    Game::GameFlow* game = Game::GameFlow::Live();
    if (s_TrackZone.ran || !game || !game->GetCurrentTrackController() ||
        game->get_state() != Game::GameControllerState::MainMenu)
        return;
    s_TrackZone.ran = true;
    Game::EndlessTrackController* controller = game->GetCurrentTrackController();
    controller->SetTrackQueueState(Game::TrackQueueState::Manual);
    auto zone = [&](std::vector<int32_t> weights, int* added)
    {
        controller->ClearQueue();
        int32_t count = 0;
        controller->EnqueueZoneTracks(count, TrackZoneDimensions(weights), -1.0f, true, LayerCategory::None);
        if (added != nullptr)
            *added = count;
        return TrackZoneItems(controller->trackQueue);
    };
    s_TrackZone.weighted = zone({1, 1, 2}, &s_TrackZone.weightedAdded);
    s_TrackZone.unweighted = zone({0, 0}, nullptr);
    controller->disableSpacers = true;
    s_TrackZone.withoutSpacers = zone({1, 1, 2}, nullptr);
    controller->disableSpacers = false;

    Game::Context* theme = controller->PeekThemeStyle()->themeContext;
    const Game::LayerType both = Game::LayerType::LaneItems | Game::LayerType::BaseMeshes;
    s_TrackZone.queries = {
        {"50 m of 30 m pieces", 50.0f, -1, LayerCategory::None, "LaneBlock", {}},
        {"no length", 0.0f, -1, LayerCategory::None, "LaneBlock", {}},
        {"one piece, no length limit", -1.0f, 1, LayerCategory::None, "LaneBlock", {}},
        {"five pieces of three layers", -1.0f, 5, LayerCategory(16), nullptr, {}},
    };
    for (TrackZoneResults::Query& query : s_TrackZone.queries)
    {
        controller->ClearQueue();
        int32_t count = 0;
        query.total = controller->EnqueueTrack(
            count, theme, query.length, query.count, 0.0f, 1.0f, Game::TrackCategory::Random, Game::TrackCategory{},
            both, query.require, LayerCategory::None, LayerCategory::None, LayerCategory::None, LayerCategory::None,
            LayerCategory::None, query.pathContains ? System::String::New(query.pathContains) : nullptr);
        query.items = TrackZoneItems(controller->trackQueue);
    }
    controller->ClearQueue();
    controller->SetTrackQueueState(Game::TrackQueueState::AddAutomatically);
}

void StartQueueingTrackZones()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &QueueTrackZones);
}

bool RunTrackZonesInChild()
{
    if (std::getenv("GRUM_TRACK_ZONE_CHILD") != nullptr)
        return false;
    const RunResult child = RunSelfInChild("GRUM_TRACK_ZONE_CHILD", "TrackZoneTest.*");
    EXPECT_EQ(child.status, 0) << child.output;
    return true;
}
} // namespace

// A zone's pieces each get a spacer and its set piece moves to the middle; with no weight only the set piece and
// its spacer are queued, and with spacers off none. A query stops once its length is reached, queues nothing for a
// length of 0, and cycles through its layers when it needs more pieces than there are layers.
TEST(TrackZoneTest, ZonesAndQueriesOfTheFirstLevel)
{
    if (RunTrackZonesInChild())
        return;
    const fs::path dataBuilder = fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    if (!fs::exists(dataBuilder))
        GTEST_SKIP() << "the data builder is not built";
    RunEntryCleanup cleanup;
    TempFolder temp("grum-track-zone");
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), 900, &StartQueueingTrackZones);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const TrackZoneResults& zones = s_TrackZone;
    ASSERT_TRUE(zones.ran) << "the main menu never opened";

    const ZoneLaneItems& weighted = zones.weighted;
    ASSERT_GE(weighted.size(), 4u);
    ASSERT_EQ(weighted.size() % 2, 0u);
    EXPECT_EQ(zones.weightedAdded, int(weighted.size()));
    size_t spacers = 0, setPieces = 0;
    for (const std::string& item : weighted)
    {
        spacers += item == "Spacer" ? 1 : 0;
        setPieces += item == "SetPieceRun" ? 1 : 0;
    }
    EXPECT_EQ(spacers, weighted.size() / 2);
    EXPECT_EQ(setPieces, 1u);
    const size_t c = weighted.size();
    EXPECT_EQ(weighted[c - c / 2 - 1], "SetPieceRun");

    EXPECT_EQ(zones.unweighted, (ZoneLaneItems{"SetPieceRun", "Spacer"}));
    EXPECT_EQ(zones.withoutSpacers.size(), weighted.size() / 2);
    for (const std::string& item : zones.withoutSpacers)
        EXPECT_NE(item, "Spacer");

    struct Expected
    {
        size_t count;
        float total;
    };
    const Expected expected[] = {{2, 60.0f}, {0, 0.0f}, {1, 30.0f}, {5, -1.0f}};
    ASSERT_EQ(zones.queries.size(), 4u);
    for (size_t i = 0; i < zones.queries.size(); ++i)
    {
        const TrackZoneResults::Query& query = zones.queries[i];
        SCOPED_TRACE(query.what);
        EXPECT_EQ(query.items.size(), expected[i].count);
        if (expected[i].total >= 0.0f)
        {
            EXPECT_FLOAT_EQ(query.total, expected[i].total);
        }
    }
    const ZoneLaneItems& cycled = zones.queries[3].items;
    ASSERT_EQ(cycled.size(), 5u);
    // The lane block, the gap wall, the crates and the ride wall share the category.
    EXPECT_EQ(std::set<std::string>(cycled.begin(), cycled.begin() + 4).size(), 4u);
    for (size_t i = 4; i < cycled.size(); ++i)
        EXPECT_EQ(cycled[i], cycled[i % 4]) << i;
}
