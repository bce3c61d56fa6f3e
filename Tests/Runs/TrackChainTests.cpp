#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"

#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Runs/TrackSeams.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/Shared/ExtensionMethods.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Builder/TrackSet.h"
#include "Game/Track/Nodes/TrackConnectionPoint.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ResMan.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Runtime/Core/CallbackArray.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/ChildProcessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Twenty pieces built from the theme "Core" into node pools and chained output to input, as the track builder
// lays them: every seam closes, the lanes run on across it, and the chain is drawn from the run camera with no
// line across the track where pieces join.

namespace
{
namespace fs = std::filesystem;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

const char* const kTrackChainChild = "GRUM_TRACK_CHAIN_CHILD";

// Turns, climbs and drops beside the game's straights, so that the seams are tested turned and raised.
const char* const kTrackChainExtraPieces[] = {"TurnRight45", "TurnLeft45", "Climb30", "Descend30"};

// Turning and climbing soon after the start, so that the run camera sees the chain bend.
const char* const kTrackChain[] = {
    "Start",      "Spacer10",   "TurnLeft45", "Climb30",    "TurnRight45", "Straight20", "TurnRight45",
    "Descend30",  "TurnLeft45", "Spacer10",   "Straight30", "TurnLeft45",  "Straight20", "Climb30",
    "TurnRight45", "Straight60", "Spacer10",  "Descend30",  "Straight20",  "Straight60",
};

// The game's content with the test level in place of the first one and the extra pieces in Core.
void PrepareTrackChainContent(const fs::path& folder)
{
    const fs::path content = folder / "Content";
    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "track";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    fs::copy_file(fixtures / "TrackChain.scene", content / "Levels" / "TrackChain.scene");
    for (const char* piece : kTrackChainExtraPieces)
        fs::copy_file(fixtures / (std::string(piece) + ".trackpiece"),
                      content / "Resources" / "Core" / "Track" / (std::string(piece) + ".trackpiece"));
    std::ifstream in(content / "Build.manifest");
    std::stringstream text;
    text << in.rdbuf();
    std::string manifest = text.str();
    const std::string first = "  - Levels/FirstLevel.scene";
    const size_t at = manifest.find(first);
    ASSERT_NE(at, std::string::npos) << manifest;
    manifest.replace(at, first.size(), "  - Levels/TrackChain.scene");
    std::ofstream(content / "Build.manifest") << manifest;
}

// The larger component difference of the two quaternions of one rotation (q and -q are the same rotation).
float TrackChainRotationError(const Quaternion& a, const Quaternion& b)
{
    float same = 0.0f, opposite = 0.0f;
    const float pa[] = {a.x, a.y, a.z, a.w}, pb[] = {b.x, b.y, b.z, b.w};
    for (int i = 0; i < 4; ++i)
    {
        same = std::max(same, std::fabs(pa[i] - pb[i]));
        opposite = std::max(opposite, std::fabs(pa[i] + pb[i]));
    }
    return std::min(same, opposite);
}

// Runs once the level is in: the pools of the chain's pieces are warmed from Core, then the chain is laid.
void LayTrackChain()
{
    LogCapture log;
    auto* resMan = ScriptRuntime::New<Game::ResMan>();
    Game::ResMan::set_Instance(resMan);
    resMan->LoadThemeIndex(ScriptRuntime::Str("Core"), nullptr);
    ASSERT_TRUE(resMan->IsThemeLoaded(ScriptRuntime::Str("Core")));

    // The game's own track set loads, and every piece it lists is in Core (the theme gate last).
    auto* set = resMan->LoadObjectWithTheme<Game::TrackSet>(ScriptRuntime::Str("Core"),
                                                            ScriptRuntime::Str("TrackSets/Default.prefab"));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->entries->get_Count(), 7);
    for (int32_t i = 0; i < set->entries->get_Count(); ++i)
        EXPECT_NE(resMan->LoadObjectWithTheme<Game::TrackBase>(ScriptRuntime::Str("Core"),
                                                                set->entries->get_Item(i)->trackPrefabPath),
                  nullptr)
            << ScriptRuntime::ToUtf8(set->entries->get_Item(i)->trackPrefabPath);

    // A themed load takes the most specific theme's file: in the day's context the Blocks theme's LaneBlock (its
    // "Blocks") and the day theme's tunnel (with its gate back to the day's look), Core's where the context is Core
    // alone; no theme but Core holds the LaneBlock's collision, so that one comes from Core either way.
    resMan->LoadThemeIndex(ScriptRuntime::Str("Blocks"), nullptr);
    resMan->LoadThemeIndex(ScriptRuntime::Str("VegasDay"), nullptr);
    auto* dayContext = ScriptRuntime::New<Game::Context>(ScriptRuntime::Str("Core.Blocks.VegasDay"));
    auto* coreContext = ScriptRuntime::New<Game::Context>(ScriptRuntime::Str("Core"));
    struct ThemedCase
    {
        Game::Context* context;
        const char* path;
        const char* child;
        bool found;
    };
    const ThemedCase themedCases[] = {
        {dayContext, "Obstacles/LaneBlock.model.prefab", "Blocks", true},
        {coreContext, "Obstacles/LaneBlock.model.prefab", "Blocks", false},
        {dayContext, "Obstacles/LaneBlock.collision.prefab", "Blocks", false},
        {dayContext, "Obstacles/Tunnel.model.prefab", "Zone Gate", true},
        {coreContext, "Obstacles/Tunnel.model.prefab", "Zone Gate", false},
    };
    for (const ThemedCase& themed : themedCases)
    {
        SCOPED_TRACE(ScriptRuntime::ToUtf8(themed.context->ContextText()) + " " + themed.path);
        OrrinEngine::GameObject* loaded = nullptr;
        ASSERT_TRUE(resMan->TryLoadObjectWithContext<OrrinEngine::GameObject>(
            themed.context, ScriptRuntime::Str(themed.path), loaded));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->get_transform()->Find(ScriptRuntime::Str(themed.child)) != nullptr, themed.found);
    }

    std::map<std::string, int32_t> needed;
    for (const char* piece : kTrackChain)
        ++needed[piece];
    std::map<std::string, Game::TrackNodePool*> pools;
    auto* group = ScriptRuntime::New<OrrinEngine::GameObject>(ScriptRuntime::Str("Track Pools"));
    for (const auto& [piece, count] : needed)
    {
        auto* info = ScriptRuntime::New<Game::TrackPrefabInfo>();
        info->trackPrefabPath = ScriptRuntime::Str(("Track/" + piece + ".prefab").c_str());
        info->instances = count;
        auto* object = ScriptRuntime::New<OrrinEngine::GameObject>(ScriptRuntime::Str(("TrackPool: " + piece).c_str()));
        object->get_transform()->SetParent(group->get_transform().Get(), true);
        Game::TrackNodePool* pool = object->AddComponent<Game::TrackNodePool>().Get();
        pool->Initialise(nullptr, info);
        System::Collections::IEnumerator* warm = pool->WarmPools(Game::YieldTimer::get_NeverYield(), nullptr).GetEnumerator();
        while (warm->MoveNext())
        {
        }
        ASSERT_EQ(pool->get_count(), count) << piece;
        pools[piece] = pool;
    }

    std::vector<Game::TrackNode*> chain;
    for (const char* piece : kTrackChain)
    {
        Game::TrackNode* node = pools[piece]->TakeFromPool();
        ASSERT_NE(node, nullptr) << piece;
        node->get_gameObject()->SetActive(true);
        if (!chain.empty())
            chain.back()->ConnectChild(node, 0, 0);
        chain.push_back(node);
    }

    float worstPosition = 0.0f, worstRotation = 0.0f, worstLane = 0.0f;
    for (size_t i = 0; i < chain.size(); ++i)
    {
        Game::TrackBase* piece = chain[i]->trackInstance;
        SCOPED_TRACE(ScriptRuntime::ToUtf8(piece->get_name()));
        EXPECT_TRUE(piece->get_reference()->ValidateSetupForReference(true));
        if (i == 0)
            continue;
        Game::TrackBase* before = chain[i - 1]->trackInstance;
        Vector3 outPosition, inPosition;
        Quaternion outRotation, inRotation;
        before->GetConnectionPosRot(Game::TrackConnectionDirection::Output, 0, outPosition, outRotation);
        piece->GetConnectionPosRot(Game::TrackConnectionDirection::Input, 0, inPosition, inRotation);
        worstPosition = std::max(worstPosition, Vector3::Distance(outPosition, inPosition));
        worstRotation = std::max(worstRotation, TrackChainRotationError(outRotation, inRotation));
        Game::TrackConnectionPoint* output = before->outputConnections->get_Item(0);
        Game::TrackConnectionPoint* input = piece->inputConnections->get_Item(0);
        EXPECT_EQ(output->other, input);
        ASSERT_EQ(output->get_laneCount(), 3);
        ASSERT_EQ(input->get_laneCount(), 3);
        for (int32_t lane = 0; lane < 3; ++lane)
        {
            Game::IBendyBaked* ending = before->GetCachedSpline(output->GetLaneSpline(lane));
            Game::IBendyBaked* starting = piece->GetCachedSpline(input->GetLaneSpline(lane));
            ASSERT_TRUE(ending != nullptr && starting != nullptr);
            worstLane = std::max(worstLane, Vector3::Distance(ending->Interpolate(1.0f), starting->Interpolate(0.0f)));
        }
    }
    EXPECT_LT(worstPosition, 1e-4f);
    EXPECT_LT(worstRotation, 1e-5f);
    EXPECT_LT(worstLane, 1e-4f);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    Game::ResMan::DestroyInstance();
}

class TrackChainTest : public testing::TestWithParam<LevelRun>
{
};

TEST_P(TrackChainTest, SeamsCloseAndTheChainIsDrawn)
{
    const LevelRun& run = GetParam();
    // The engine starts once per process: each run happens in a child that runs this case alone.
    if (std::getenv(kTrackChainChild) == nullptr)
    {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        const RunResult child = RunSelfInChild(kTrackChainChild, "Chains/TrackChainTest." + name);
        EXPECT_EQ(child.status, 0) << child.output;
        return;
    }
    const fs::path dataBuilder = fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    if (!fs::exists(dataBuilder))
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-track-chain");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    PrepareTrackChainContent(folder);
    RunResult built = RunCommand(dataBuilder.string() + " --out '" + (folder / "Data").string() + "' --content '" +
                                 (folder / "Content").string() + "'");
    ASSERT_EQ(built.status, 0) << built.output;

    const LevelPlay play(folder, 2, run, fs::path(GRUM_TEST_FIXTURES) / "track" / "Phone.profile", "track-chain.png");
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&LayTrackChain));
    const int status = play.Run();
    loaded.Unregister(&LayTrackChain);
    ASSERT_EQ(status, 0);

    ImageRGBA8 picture;
    ASSERT_TRUE(ReadPngRGBA8(play.options.screenshot, picture));
    const ImageComparison result = CompareLevelPicture(picture, run);
    EXPECT_TRUE(result.matches) << result.message;
    // The board runs on across every join, turned and raised ones included.
    EXPECT_EQ(FindSeamAcrossTrack(picture), -1) << "a line across the track";
}

// On Metal two pixels on the pieces' edges fall to the other triangle (by up to 76): the two-device rule.
INSTANTIATE_TEST_SUITE_P(Chains, TrackChainTest,
                         testing::Values(LevelRun{3, "track-chain-gles3"}, LevelRun{2, "track-chain-gles2"},
                                         LevelRun{3, "track-chain-gles3", true, true}),
                         LevelRunName);
} // namespace
