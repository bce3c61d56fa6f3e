#include "Tests/Runs/GameRunHooks.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/Developer/EndlessTrackDebugHost.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Endless/EndlessTrackData.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/ChildProcessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // A zone of the active style with alternative-theme runs: whether each piece took the alternative context, its
    // length, and the metres counted since the last run once the zone is queued.
    struct AltZone
    {
        const char* what;
        float distanceBefore;
        float interval;
        float length;
        std::vector<bool> alt;
        std::vector<float> lengths;
        float distanceAfter = -1.0f;
    };
    std::vector<AltZone> altZones;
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

void QueueAltThemeZones(Game::EndlessTrackController* controller)
{
    Game::ThemeStyle* style = controller->PeekThemeStyle();
    const bool enabled = style->enableAltTheme;
    Game::Context* context = style->altThemeContext;
    const float interval = style->altThemeContextIntervalDistance, length = style->altThemeContextLength;
    const float distance = controller->altThemeDistanceLast;
    auto* alt = ScriptRuntime::New<Game::Context>(System::String::New("Core.Night"));
    style->enableAltTheme = true;
    style->altThemeContext = alt;
    s_TrackZone.altZones = {
        {"a run due at entry", 500.0f, 100.0f, 40.0f, {}, {}},
        {"a run longer than the zone", 100.0f, 100.0f, 100000.0f, {}, {}},
        {"no interval and no run length", 0.0f, 0.0f, 0.0f, {}, {}},
        {"an interval the zone does not reach", 0.0f, 100000.0f, 60.0f, {}, {}},
    };
    for (TrackZoneResults::AltZone& zone : s_TrackZone.altZones)
    {
        style->altThemeContextIntervalDistance = zone.interval;
        style->altThemeContextLength = zone.length;
        controller->altThemeDistanceLast = zone.distanceBefore;
        controller->ClearQueue();
        int32_t count = 0;
        controller->EnqueueZoneTracks(count, TrackZoneDimensions({1, 1, 2}), -1.0f, true, LayerCategory::None);
        for (int32_t i = 0; i < controller->trackQueue->get_count(); ++i)
        {
            Game::TrackQueueItem* item = controller->trackQueue->get_Item(i);
            zone.alt.push_back(item->themeContext == alt);
            zone.lengths.push_back(item->approxLength);
        }
        zone.distanceAfter = controller->altThemeDistanceLast;
    }
    style->enableAltTheme = enabled;
    style->altThemeContext = context;
    style->altThemeContextIntervalDistance = interval;
    style->altThemeContextLength = length;
    controller->altThemeDistanceLast = distance;
}

void QueueTrackZones()
{
    Game::IRunState* game = Game::GetRunState();
    if (s_TrackZone.ran || !game || !GameRunHooks::Track() ||
        Game::GetRunState()->State() != Game::GameControllerState::MainMenu)
        return;
    s_TrackZone.ran = true;
    Game::EndlessTrackController* controller = GameRunHooks::Track();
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
    QueueAltThemeZones(controller);
    controller->ClearQueue();
    controller->SetTrackQueueState(Game::TrackQueueState::AddAutomatically);
}

void StartQueueingTrackZones()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &QueueTrackZones);
}

// The pieces a developer run's hero runs onto, by their theme context, with the distance he entered each at.
struct AltThemeRun
{
    bool switched = false;
    std::vector<std::pair<std::string, float>> pieces;
    int queuedAlt = 0;
};
AltThemeRun s_AltThemeRun;
const char kAltThemeContext[] = "Core.Blocks.VegasNight";
// Second 1 of 1 January 2026, whose track (seeded from the clock's second) lets a hero who never steers run through
// the first night stretch (200 to 270 m) and back onto the day's pieces; on second 0's he ends 18 m into it.
const long long kAltThemeRunStart = 1767225601;

void WatchAltThemeRun()
{
    Game::IRunState* game = Game::GetRunState();
    if (!game)
        return;
    // The overlay's "Alt Theme Runs" toggle, turned on before the level's track is made, as a developer build saved
    // with it on would have it.
    if (!s_AltThemeRun.switched)
        if (OrrinEngine::GameObject* tools = OrrinEngine::GameObject::Find(System::String::New("Endless Track Debug")))
        {
            s_AltThemeRun.switched = true;
            tools->GetComponent<Game::EndlessTrackDebugHost>()->SetAltThemeRuns(true);
        }
    Game::EndlessTrackController* controller = GameRunHooks::Track();
    Game::GrumHero* hero = Game::GrumHero::Live();
    if (!controller || !hero || Game::GetRunState()->State() != Game::GameControllerState::Endless)
        return;
    for (int32_t i = 0; i < controller->trackQueue->get_count(); ++i)
        if (Game::Context* context = controller->trackQueue->get_Item(i)->themeContext)
            s_AltThemeRun.queuedAlt += ScriptRuntime::ToUtf8(context->ContextText()) == kAltThemeContext ? 1 : 0;
    Game::TrackNode* node = controller->get_currentNode();
    if (node == nullptr || node->get_themeContext() == nullptr)
        return;
    const std::string context = ScriptRuntime::ToUtf8(node->get_themeContext()->ContextText());
    if (s_AltThemeRun.pieces.empty() || s_AltThemeRun.pieces.back().first != context)
        s_AltThemeRun.pieces.emplace_back(context, hero->get_DistanceUnscaled());
}

void StartWatchingAltThemeRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchAltThemeRun);
}

// A zone's alternative-theme runs: a run due at entry starts with the zone's first piece and ends with the first piece
// that brings it to its length; every later run waits out the interval's metres of pieces in the style's own theme.
// A run longer than the zone ends with it and starts the count again; a style with neither interval nor run length
// queues the zone in its own theme (its walk once never ended); an interval the zone does not reach carries its
// metres into the next zone.
void ExpectAltThemeZones()
{
    ASSERT_EQ(s_TrackZone.altZones.size(), 4u) << "the main menu never opened";
    auto metres = [](float length) { return std::round(length); };
    for (const TrackZoneResults::AltZone& zone : s_TrackZone.altZones)
    {
        SCOPED_TRACE(zone.what);
        ASSERT_GE(zone.alt.size(), 4u);
    }

    const TrackZoneResults::AltZone& due = s_TrackZone.altZones[0];
    EXPECT_TRUE(due.alt[0]);
    float stretch = 0.0f, gap = 0.0f;
    for (size_t i = 0; i < due.alt.size(); ++i)
        if (due.alt[i])
        {
            if (i > 0 && !due.alt[i - 1])
            {
                // A run starts once the pieces since the last one reach the interval, not a piece earlier.
                EXPECT_GE(gap, 100.0f) << i;
                EXPECT_LT(gap - metres(due.lengths[i - 1]), 100.0f) << i;
                stretch = 0.0f;
            }
            stretch += metres(due.lengths[i]);
            gap = 0.0f;
        }
        else
        {
            if (i > 0 && due.alt[i - 1])
            {
                EXPECT_GE(stretch, 40.0f) << i;
                EXPECT_LT(stretch - metres(due.lengths[i - 1]), 40.0f) << i;
            }
            gap += metres(due.lengths[i]);
        }
    EXPECT_FLOAT_EQ(due.distanceAfter, due.alt.back() ? 0.0f : gap);

    const TrackZoneResults::AltZone& longer = s_TrackZone.altZones[1];
    EXPECT_EQ(std::count(longer.alt.begin(), longer.alt.end(), true), long(longer.alt.size()));
    EXPECT_FLOAT_EQ(longer.distanceAfter, 0.0f);

    const TrackZoneResults::AltZone& none = s_TrackZone.altZones[2];
    EXPECT_EQ(std::count(none.alt.begin(), none.alt.end(), true), 0);
    EXPECT_FLOAT_EQ(none.distanceAfter, 0.0f);

    const TrackZoneResults::AltZone& far = s_TrackZone.altZones[3];
    EXPECT_EQ(std::count(far.alt.begin(), far.alt.end(), true), 0);
    float sum = 0.0f;
    for (float length : far.lengths)
        sum += metres(length);
    EXPECT_FLOAT_EQ(far.distanceAfter, sum);
}
} // namespace

// A zone's pieces each get a spacer and its set piece moves to the middle; with no weight only the set piece and
// its spacer are queued, and with spacers off none. A query stops once its length is reached, queues nothing for a
// length of 0, and cycles through its layers when it needs more pieces than there are layers. A style with
// alternative-theme runs retouches its zones' pieces (ExpectAltThemeZones).
TEST(TrackZoneTest, ZonesAndQueriesOfTheFirstLevel)
{
    if (RanInChildProcess("GRUM_TRACK_ZONE_CHILD"))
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

    ExpectAltThemeZones();
}

// A developer build's "Alt Theme Runs": the day's style, given the night theme's scenery over Core and the lane
// blocks as its alternative, queues stretches of it, and the hero runs from the day's pieces onto pieces built in
// that context (whose layer matrices and pools the loading made) and back onto the day's.
TEST(TrackZoneTest, AlternativeThemeRunsInADeveloperBuild)
{
    if (RanInChildProcess("GRUM_TRACK_ZONE_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-alt-theme-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t0\n";
    // The overlay keeps the log lines, so the tap on Play waits on time.
    std::ofstream(folder / "play.input") << "6.0 tap 187 493\n";
    const NullDeviceRun run = PlayGameBuiltByOnNullDevice(kDataBuilderCommand + " --developer", temp.Path(), 1500,
                                                          &StartWatchingAltThemeRun, (folder / "play.input").string(),
                                                          std::string(), kAltThemeRunStart, -1);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    std::string pieces;
    for (const auto& [context, distance] : s_AltThemeRun.pieces)
        pieces += " " + context + "@" + std::to_string(int(distance));
    EXPECT_GT(s_AltThemeRun.queuedAlt, 0) << pieces;
    ASSERT_GE(s_AltThemeRun.pieces.size(), 3u) << pieces;
    EXPECT_EQ(s_AltThemeRun.pieces[0].first, "Core.Blocks.VegasDay") << pieces;
    EXPECT_EQ(s_AltThemeRun.pieces[1].first, kAltThemeContext) << pieces;
    EXPECT_EQ(s_AltThemeRun.pieces[2].first, "Core.Blocks.VegasDay") << pieces;
}
