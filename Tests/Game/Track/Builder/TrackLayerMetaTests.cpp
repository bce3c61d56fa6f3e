#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

#include <string>
#include <vector>

// What the builder knows of one layer: a wrong order hands out a configuration twice or one that does not fit
// the speed, a wrong group makes a destroy pass miss part of a group.

namespace
{
using Game::SkippedReason;
using Game::TrackLayer;
using Game::TrackLayerMeta;

class TrackLayerMetaTest : public GameSceneTest
{
protected:
    // Configurations named by speed ranges; an ignored one is marked by a negative minimum.
    TrackLayer* MakeLayer(std::initializer_list<std::pair<float, float>> speeds)
    {
        TrackLayer* layer = Add<TrackLayer>("Layer");
        for (auto [minSpeed, maxSpeed] : speeds)
        {
            const int32_t i = layer->AddConfiguration(System::String::New("C"), -1);
            layer->GetConfiguration(i)->minSpeed = minSpeed < 0 ? 0 : minSpeed;
            layer->GetConfiguration(i)->maxSpeed = maxSpeed;
            layer->GetConfiguration(i)->ignore = minSpeed < 0;
        }
        return layer;
    }
    TrackLayerMeta* MakeMeta(TrackLayer* layer)
    {
        auto* meta = ScriptRuntime::New<TrackLayerMeta>();
        meta->Initialise(System::String::New("Layers/Test.prefab"), layer, Game::DecorationLevel::Good,
                         ScriptRuntime::New<System::Random>(7));
        return meta;
    }
};
}

// All ignored: nothing to hand out, and the speed form says why; -1 and out-of-range indexes get no cache.
TEST_F(TrackLayerMetaTest, NoEnabledConfigurationGivesMinusOne)
{
    TrackLayerMeta* meta = MakeMeta(MakeLayer({{-1, 10}, {-1, 20}}));
    EXPECT_EQ(meta->configOrder->get_Length(), 0);
    EXPECT_EQ(meta->DequeueConfigIdx(), -1);
    LogCapture log;
    EXPECT_EQ(meta->DequeueConfigIdx(5), -1);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[TrackBuilder] Expected layers to contain at least one "
                                                      "configuration. Layer: Layers/Test.prefab"}));
    EXPECT_NE(meta->GetConfigCache(1), nullptr);
    EXPECT_EQ(meta->GetConfigCache(-1), nullptr);
    EXPECT_EQ(meta->GetConfigCache(2), nullptr);
}

// The cycle follows the shuffled order, the speed form skipping what does not fit and reporting a speed
// nothing holds; a single configuration is handed out every time.
TEST_F(TrackLayerMetaTest, ConfigurationsCycleAndSkipBySpeed)
{
    TrackLayerMeta* single = MakeMeta(MakeLayer({{0, 10}}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(single->DequeueConfigIdx(5), 0);

    TrackLayerMeta* meta = MakeMeta(MakeLayer({{0, 10}, {10, 20}, {-1, 30}, {20, 30}}));
    ASSERT_EQ(meta->configOrder->get_Length(), 3);
    std::vector<int32_t> cycle;
    for (int i = 0; i < 6; ++i)
        cycle.push_back(meta->DequeueConfigIdx());
    EXPECT_EQ(std::vector<int32_t>(cycle.begin(), cycle.begin() + 3), std::vector<int32_t>(cycle.begin() + 3, cycle.end()));
    for (int i = 0; i < 6; ++i)
    {
        const int32_t index = meta->DequeueConfigIdx(10);
        EXPECT_TRUE(index == 0 || index == 1) << index;
    }
    EXPECT_EQ(meta->DequeueConfigIdx(25), 3);
    LogCapture log;
    EXPECT_EQ(meta->DequeueConfigIdx(40), -1);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[TrackBuilder] Expected layers to contain a configuration for "
                                                      "all speeds. Speed:40 Layer: Layers/Test.prefab"}));
}

// Reasons accumulate per path; a path never seen is Unknown.
TEST_F(TrackLayerMetaTest, RejectedReasonsAccumulate)
{
    TrackLayerMeta* meta = MakeMeta(MakeLayer({{0, 10}}));
    System::String* path = System::String::New("Track/Straight30.prefab");
    meta->AddRejectedTrack(path, SkippedReason::ValidTracksArentInTrackSet);
    meta->AddRejectedTrack(System::String::New("Track/Straight30.prefab"), SkippedReason::NoCompatibleTracks);
    Game::TrackLayerCache* cache = nullptr;
    SkippedReason reason = SkippedReason::Unknown;
    EXPECT_FALSE(meta->TryGetTrackLayerCache(path, cache, reason));
    EXPECT_EQ(int32_t(reason), 12);
    EXPECT_EQ(cache, nullptr);
    EXPECT_FALSE(meta->TryGetTrackLayerCache(System::String::New("Track/Other.prefab"), cache, reason));
    EXPECT_EQ(reason, SkippedReason::Unknown);
    EXPECT_FALSE(meta->HasCacheForTrack(path));
}

// One track must meet both tests: a track that has the required category but also an excluded one does not
// count, however another track answers the other test.
TEST_F(TrackLayerMetaTest, HasTracksAsksOneTrackForBoth)
{
    using Game::TrackCategory;
    TrackLayerMeta* meta = MakeMeta(MakeLayer({{0, 10}}));
    EXPECT_FALSE(meta->HasTracks(TrackCategory{}, TrackCategory{}));
    auto addTrack = [&](const char* path, TrackCategory categories) {
        auto* track = Add<Game::StaticTrack>(path);
        track->categories = categories;
        meta->AddTrack(System::String::New(path), track, track);
    };
    addTrack("Track/A.prefab", TrackCategory::Random);
    addTrack("Track/B.prefab", TrackCategory::Start | TrackCategory::RandomBridge);
    const struct
    {
        TrackCategory require, exclude;
        bool has;
    } cases[] = {{TrackCategory{}, TrackCategory{}, true},
                 {TrackCategory::Start, TrackCategory::RandomBridge, false},
                 {TrackCategory::Random, TrackCategory::RandomBridge, true},
                 {TrackCategory{}, TrackCategory::Random | TrackCategory::Start, false},
                 {TrackCategory::ManuallyAdded, TrackCategory{}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(meta->HasTracks(c.require, c.exclude), c.has) << int(c.require) << " excluding " << int(c.exclude);
}

// A group's indices are the ascending positions of its records in placement order; an empty name is no group.
TEST_F(TrackLayerMetaTest, ContiguousGroupsByPlacementIndex)
{
    TrackLayer* layer = MakeLayer({{0, 10}});
    const char* groups[] = {"", "wall", "", "gate", "wall", ""};
    for (int i = 0; i < 6; ++i)
    {
        OrrinEngine::Transform* child = AddChild(("Record " + std::to_string(i)).c_str(), layer->get_trackObjects());
        child->set_localPosition({0, 0, float(i + 1)});
        auto* record = child->get_gameObject()->AddComponent<Game::TrackObjectData>().Get();
        record->_contiguousGroup = System::String::New(groups[i]);
    }
    Game::ConfigCache* cache = MakeMeta(layer)->GetConfigCache(0);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->get_orderedTrackObjectData()->get_Length(), 6);
    ScriptRuntime::ArrayOf<int32_t>* wall = cache->GetDataIndexesForGroup(System::String::New("wall"));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(std::vector<int32_t>(wall->begin(), wall->end()), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(cache->GetDataIndexesForGroup(System::String::New("gate"))->get_Length(), 1);
    EXPECT_EQ(cache->GetDataIndexesForGroup(System::String::GetEmpty()), nullptr);
    EXPECT_EQ(cache->GetDataIndexesForGroup(System::String::New("none")), nullptr);
}

// Budgets are scaled per configuration and merged by their maximum; a layer with no caches gets zero budgets
// instead of a division by zero.
TEST_F(TrackLayerMetaTest, AssetCountsScaleAndMergeByMaximum)
{
    TrackLayer* layer = MakeLayer({{0, 10}, {-1, 20}});
    const struct
    {
        int32_t configs;
        const char* model;
        const char* collision;
    } records[] = {{0b01, "M", "C"}, {0b11, "M", ""}, {0b10, "M", "D"}};
    int z = 1;
    for (const auto& r : records)
    {
        OrrinEngine::Transform* child = AddChild("Record", layer->get_trackObjects());
        child->set_localPosition({0, 0, float(z++)});
        auto* record = child->get_gameObject()->AddComponent<Game::TrackObjectData>().Get();
        record->_activeConfigs = r.configs;
        record->_modelPrefabPath = System::String::New(r.model);
        record->_collisionPrefabPath = System::String::New(r.collision);
    }
    TrackLayerMeta* meta = MakeMeta(layer);
    meta->ConstructAssetCounts(Game::DecorationLevel::Good, 50);
    EXPECT_EQ(meta->assetCounts->get_Count(), 3);
    EXPECT_EQ(meta->assetCounts->get_Item(System::String::New("M")), 0);

    Game::TrackBase* piece = Add<Game::StaticTrack>("Piece");
    System::String* path = System::String::New("Track/Straight100.prefab");
    meta->AddTrack(path, piece, piece);
    Game::TrackLayerCache* cache = nullptr;
    SkippedReason reason = SkippedReason::Unknown;
    ASSERT_TRUE(meta->TryGetTrackLayerCache(path, cache, reason));
    EXPECT_EQ(int32_t(reason), 0);
    EXPECT_EQ(cache->iterations, 1);
    EXPECT_EQ(meta->maxLayerRepetition, 1);
    cache->trackLength = 100;
    cache->iterations = 2;
    meta->ConstructAssetCounts(Game::DecorationLevel::Good, 50);
    // Two "M" in either configuration: trunc(2 * 2 / 100 * 50 + 0.999) = 2; one "C" or "D": 1.
    EXPECT_EQ(meta->assetCounts->get_Item(System::String::New("M")), 2);
    EXPECT_EQ(meta->assetCounts->get_Item(System::String::New("C")), 1);
    EXPECT_EQ(meta->assetCounts->get_Item(System::String::New("D")), 1);
    meta->ResetCounts();
    EXPECT_EQ(meta->assetCounts->get_Count(), 0);
    EXPECT_NE(RaisedMessage([&] { meta->AddTrack(path, piece, piece); }), "(nothing raised)");
}
