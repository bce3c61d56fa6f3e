#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/PickupPathTrackView.h"
#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

#include <vector>

#include <limits>
#include <string>

// A layer is the builder's catalogue of configurations: a wrong mask puts objects into the wrong configuration,
// a wrong range test keeps models out too late or takes them too early, a wrong budget starves the pools.

namespace TrackLayerTests
{
ScriptRuntime::Image* Image();

// A record kind that needs two pickup-path views of its own besides whatever view it has, as a kind whose
// objects carry riders would.
class RiderRecord : public Game::TrackObjectData
{
    SCRIPT_CLASS(RiderRecord)
public:
    RiderRecord() {}
    void RiderAddObjectTypeRequirements(ObjectCounts*& pObjectCounts, System::Object*)
    {
        System::Type* type = ScriptRuntime::TypeObjectOf<Game::PickupPathTrackView>();
        int32_t known = 0;
        pObjectCounts->TryGetValue(type, known);
        pObjectCounts->set_Item(type, known + 2);
    }
};

namespace
{
void PopulateImage()
{
    ScriptRuntime::ClassOf<RiderRecord>();
}
} // namespace

SCRIPT_DEFINE_IMAGE(Image, "TrackLayerTests.dll", PopulateImage)
} // namespace TrackLayerTests

SCRIPT_DEFINE_CLASS(TrackLayerTests::RiderRecord, Game::TrackObjectData, "", "RiderRecord", TrackLayerTests::Image)
{
    using Self = TrackLayerTests::RiderRecord;
    builder.Override<&Self::RiderAddObjectTypeRequirements>("AddObjectTypeRequirements");
}

namespace
{
using Game::LayerCategory;
using Game::RangeType;
using Game::TrackLayer;
using Game::TrackObjectData;

class TrackLayerTest : public GameSceneTest
{
protected:
    // A layer with configurations "A", "B", "C" and one record under its objects.
    TrackLayer* MakeLayer(int32_t recordMask)
    {
        TrackLayer* layer = Add<TrackLayer>("Layer");
        for (const char* name : {"A", "B", "C"})
            layer->AddConfiguration(System::String::New(name), -1);
        OrrinEngine::Transform* child = AddChild("Record", layer->get_trackObjects());
        m_Record = child->get_gameObject()->AddComponent<TrackObjectData>().Get();
        m_Record->_activeConfigs = recordMask;
        return layer;
    }

    std::string Names(TrackLayer* layer)
    {
        std::string names;
        for (int32_t i = 0; i < layer->get_configurationCount(); ++i)
            names += ScriptRuntime::ToUtf8(layer->GetConfiguration(i)->name);
        return names;
    }

    TrackObjectData* m_Record = nullptr;
};
}

// The window (back, front) is open: an edge exactly on a range end is outside, so ahead 10 misses a range
// starting at 10 and ahead 10.5 reaches it; Complete wants room on both sides.
TEST_F(TrackLayerTest, RangeTestIsStrictAtBothEnds)
{
    const struct
    {
        float start, end, scale, dist, ahead, behind;
        RangeType type;
        bool inRange;
    } cases[] = {
        {10, 20, 1, 0, 10, 0, RangeType::Partial, false},
        {10, 20, 1, 0, 10.5f, 0, RangeType::Partial, true},
        {10, 20, 1, 0, 20, 0, RangeType::Complete, false},
        {10, 20, 1, 0, 20.5f, 0, RangeType::Complete, true},
        {0, 5, 1, 0, 10, 0, RangeType::Complete, false},
        {0, 5, 1, 0, 10, 0.5f, RangeType::Complete, true},
        {10, 20, 2, 0, 20.5f, 0, RangeType::Partial, true},
        {10, 20, 2, 0, 20, 0, RangeType::Partial, false},
        {10, 20, 1, 25, 0, 5, RangeType::Partial, false},
        {10, 20, 1, 25, 0, 5.5f, RangeType::Partial, true},
        {0, 0, 1, 0, 1, 1, RangeType::Partial, true},
        {0, 0, 1, 0, 0, 1, RangeType::Partial, false},
        {0, 0, 1, -1, 1, 0, RangeType::Partial, false},
        {10, 20, 1, 0, 30, 1, RangeType(7), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrackLayer::IsInRange(c.start, c.end, c.scale, c.dist, c.ahead, c.behind, c.type), c.inRange)
            << c.start << ".." << c.end << " x" << c.scale << " at " << c.dist << " +" << c.ahead << " -" << c.behind;

    TrackLayer* layer = MakeLayer(1);
    m_Record->set_poolingRangeMin(10);
    m_Record->set_poolingRangeMax(20);
    EXPECT_FALSE(TrackLayer::IsInRange(m_Record, 1, 0, 10, 0, RangeType::Partial));
    EXPECT_TRUE(TrackLayer::IsInRange(m_Record, 1, 0, 10.5f, 0, RangeType::Partial));
    (void)layer;
}

// Budgets: the product of count and iterations is taken in 64 bits, and an empty cache map (no length) gives
// no budget instead of dividing by zero.
TEST_F(TrackLayerTest, CountScaling)
{
    const struct
    {
        int32_t raw, iterations;
        float length, distance;
        int32_t count;
    } cases[] = {
        {3, 2, 100, 50, 3},
        {0, 2, 100, 50, 0},
        {1, 1, 100, 100, 1},
        {1, 1, 100, 0, 0},
        {3, 2, 0, 50, 0},
        {3, 2, -1, 50, 0},
        {65536, 65536, 4294967296.0f, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrackLayer::ScaleCount(c.raw, c.iterations, c.length, c.distance), c.count)
            << c.raw << " x " << c.iterations << " / " << c.length << " * " << c.distance;
}

// Masks: swaps exchange two bits, removal moves bits k + 1 to 15 down and leaves 16 and above (and bit 30)
// alone.
TEST_F(TrackLayerTest, MaskArithmetic)
{
    EXPECT_EQ(TrackLayer::SwapBit(0b001, 0, 2), 0b100);
    EXPECT_EQ(TrackLayer::SwapBit(0b101, 0, 2), 0b101);
    EXPECT_EQ(TrackLayer::SwapBit(int32_t(0x80000000u), 31, 0), 1);
    EXPECT_EQ(TrackLayer::MaskWithoutConfiguration(0b1101, 1), 0b111);
    EXPECT_EQ(TrackLayer::MaskWithoutConfiguration(0b1101, 0), 0b110);
    EXPECT_EQ(TrackLayer::MaskWithoutConfiguration(0x18000, 15), 0x10000);
    EXPECT_EQ(TrackLayer::MaskWithoutConfiguration(0x07FFFFFF, 3), 0x07FF7FFF);
    EXPECT_EQ(TrackLayer::MaskWithoutConfiguration(0, 2) & (1 << 30), 0);
}

// Editing configurations carries the records' bits and the preview bit along, and a bad index changes nothing.
TEST_F(TrackLayerTest, ConfigurationEditingRenumbersRecords)
{
    TrackLayer* layer = MakeLayer(0b001);
    layer->visualisationConfigMask = 0b001;
    layer->SwapConfiguration(0, 2);
    EXPECT_EQ(Names(layer), "CBA");
    EXPECT_EQ(m_Record->get_activeConfigs(), 0b100);
    EXPECT_EQ(layer->visualisationConfigMask, 0b100);

    m_Record->_activeConfigs = 0b101;
    EXPECT_EQ(layer->AddConfiguration(System::String::New("N"), 0), 0);
    EXPECT_EQ(Names(layer), "NCBA");
    EXPECT_EQ(m_Record->get_activeConfigs(), 0b1010);
    EXPECT_EQ(layer->GetConfiguration(0)->maxSpeed, 100.0f);

    m_Record->_activeConfigs = 0b1101;
    layer->RemoveConfiguration(1);
    EXPECT_EQ(Names(layer), "NBA");
    EXPECT_EQ(m_Record->get_activeConfigs(), 0b111);

    EXPECT_NE(RaisedMessage([&] { layer->RemoveConfiguration(3); }), "(nothing raised)");
    EXPECT_NE(RaisedMessage([&] { layer->SwapConfiguration(0, 5); }), "(nothing raised)");
    EXPECT_EQ(Names(layer), "NBA");
    EXPECT_EQ(m_Record->get_activeConfigs(), 0b111);

    layer->ClearAllObjectsConfigFlags(0b011);
    EXPECT_EQ(m_Record->get_activeConfigs(), 0b100);
    layer->SetAllObjectsConfigFlags(0b1000);
    EXPECT_EQ(m_Record->get_activeConfigs(), 0b1100);
}

// The preview cycles through the configurations and wraps; with none it stays.
TEST_F(TrackLayerTest, PreviewCyclesAndFirstActive)
{
    TrackLayer* empty = Add<TrackLayer>("Empty");
    empty->visualisationConfigMask = 0b10;
    empty->CycleConfiguration();
    EXPECT_EQ(empty->visualisationConfigMask, 0b10);
    EXPECT_EQ(empty->GetFirstActiveConfigurationIdx(-1), -1);
    EXPECT_EQ(empty->GetFirstActiveConfiguration(), nullptr);

    TrackLayer* layer = MakeLayer(1);
    EXPECT_EQ(layer->GetFirstActiveConfigurationIdx(0b110), 1);
    EXPECT_EQ(layer->GetFirstActiveConfigurationIdx(0b1000), -1);
    layer->visualisationConfigMask = 0;
    layer->CycleConfiguration();
    EXPECT_EQ(layer->visualisationConfigMask, 0b001);
    layer->visualisationConfigMask = 0b100;
    layer->CycleConfiguration();
    EXPECT_EQ(layer->visualisationConfigMask, 0b001);
}

// One required category suffices, any excluded one refuses, the difficulty bounds are inclusive; speed ranges
// count ignored configurations too.
TEST_F(TrackLayerTest, RequirementsAndSpeeds)
{
    TrackLayer* layer = MakeLayer(1);
    layer->categoryFlags = LayerCategory::Trains;
    layer->difficultyRating = 3;
    EXPECT_TRUE(layer->MeetsLayerRequirements(3, 5, LayerCategory::Grind | LayerCategory::Trains, LayerCategory::None));
    EXPECT_TRUE(layer->MeetsLayerRequirements(1, 3, LayerCategory::None, LayerCategory::Grind));
    EXPECT_FALSE(layer->MeetsLayerRequirements(1, 5, LayerCategory::Grind, LayerCategory::None));
    EXPECT_FALSE(layer->MeetsLayerRequirements(1, 5, LayerCategory::None, LayerCategory::Grind | LayerCategory::Trains));
    EXPECT_FALSE(layer->MeetsLayerRequirements(3.5f, 5, LayerCategory::None, LayerCategory::None));
    EXPECT_TRUE(layer->HasCategories(LayerCategory::Trains));
    EXPECT_FALSE(layer->HasCategories(LayerCategory::Grind | LayerCategory::Trains));

    for (int32_t i = 0; i < 3; ++i)
    {
        layer->GetConfiguration(i)->minSpeed = 10;
        layer->GetConfiguration(i)->maxSpeed = 20;
        layer->GetConfiguration(i)->ignore = true;
    }
    EXPECT_TRUE(layer->HasConfigurationsForSpeed(20));
    EXPECT_FALSE(layer->HasConfigurationsForSpeed(20.5f));
    EXPECT_TRUE(layer->GetConfiguration(0)->IsSpeedInRange(10));
    EXPECT_FALSE(layer->GetConfiguration(0)->IsSpeedInRange(9.9f));
}

class TrackLayerCountsTest : public TrackLayerTest
{
protected:
    void SetUp() override
    {
        m_TestImage = TrackLayerTests::Image();
        TrackLayerTest::SetUp();
    }
};

// The view counts a layer asks of the node pools: one view per record of its kind, plus what each record says it
// needs of other kinds; the configurations' raw counts are merged by their maximum before the one scaling, so a
// kind a record asks for is not left out of the pools.
TEST_F(TrackLayerCountsTest, ObjectCountsTakeTheRecordsOwnRequirements)
{
    TrackLayer* layer = MakeLayer(0b011);
    OrrinEngine::Transform* child = AddChild("Rider", layer->get_trackObjects());
    child->get_gameObject()->AddComponent<TrackLayerTests::RiderRecord>().Get()->_activeConfigs = 0b010;
    System::Type* plain = ScriptRuntime::TypeObjectOf<Game::TrackObjectTrackView>();
    System::Type* riders = ScriptRuntime::TypeObjectOf<Game::PickupPathTrackView>();
    auto count = [](TrackObjectData::ObjectCounts* counts, System::Type* type) {
        int32_t value = -1;
        counts->TryGetValue(type, value);
        return value;
    };

    TrackObjectData::ObjectCounts* first = layer->ConstructObjectCounts(0b001, Game::DecorationLevel::Fast, nullptr);
    EXPECT_EQ(first->get_Count(), 1);
    EXPECT_EQ(count(first, plain), 1);
    TrackObjectData::ObjectCounts* second = layer->ConstructObjectCounts(0b010, Game::DecorationLevel::Fast, nullptr);
    EXPECT_EQ(count(second, plain), 1);
    EXPECT_EQ(count(second, riders), 2);

    // Two fills of a 100 m piece over 100 m: trunc(raw x 2 / 100 x 100 + 0.999).
    OrrinEngine::Transform* pieceObject = AddChild("Piece", nullptr);
    Game::TrackBase* piece = pieceObject->get_gameObject()->AddComponent<Game::TrackBase>().Get();
    auto* cache = ScriptRuntime::New<Game::TrackLayerCache>(System::String::New("Layer"), layer,
                                                            System::String::New("Piece"), piece, piece);
    cache->trackLength = 100.0f;
    cache->iterations = 2;
    auto* caches = ScriptRuntime::New<TrackLayer::CacheMap>();
    caches->Add(System::String::New("Piece"), cache);
    TrackObjectData::ObjectCounts* scaled = layer->ConstructObjectCounts(Game::DecorationLevel::Fast, caches, 100.0f);
    EXPECT_EQ(scaled->get_Count(), 2);
    EXPECT_EQ(count(scaled, plain), 2);
    EXPECT_EQ(count(scaled, riders), 4);
}

// A new record exists everywhere; a stored one with no quality bits shows at every level; mirroring twice
// restores the offset and the paths; equal model and collision paths are counted twice.
TEST_F(TrackLayerTest, RecordDefaultsMirrorAndRequirements)
{
    MakeLayer(TrackObjectData::kDefaultMask);
    EXPECT_EQ(m_Record->get_activeConfigs(), 0x07FFFFFF);
    EXPECT_EQ(int32_t(m_Record->get_activeQualityFlags()), 0x07FFFFFF);
    EXPECT_EQ(m_Record->get_chance(), 1.0f);
    m_Record->_activeQualities = Game::DecorationLevelFlags(0);
    m_Record->OnAfterDeserialize();
    EXPECT_EQ(int32_t(m_Record->get_activeQualityFlags()), 0x7FFFFFFF);

    m_Record->_modelPrefabPath = System::String::New("Obstacles/Barrier_L.model.prefab");
    m_Record->_collisionPrefabPath = System::String::New("Obstacles/Barrier_L.collision.prefab");
    m_Record->_splineOffsetPos = {1.5f, 2.0f};
    m_Record->_splineOffsetRot = {0.0f, 30.0f, 10.0f};
    m_Record->MirrorAboutSpline();
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_Record->_modelPrefabPath), "Obstacles/Barrier_R.model.prefab");
    EXPECT_EQ(m_Record->_splineOffsetPos.x, -1.5f);
    EXPECT_NEAR(m_Record->_splineOffsetRot.y, 330.0f, 1e-3f);
    m_Record->MirrorAboutSpline();
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_Record->_collisionPrefabPath), "Obstacles/Barrier_L.collision.prefab");
    EXPECT_EQ(m_Record->_splineOffsetPos.x, 1.5f);
    EXPECT_NEAR(m_Record->_splineOffsetRot.y, 30.0f, 1e-3f);
    EXPECT_NEAR(m_Record->_splineOffsetRot.z, 10.0f, 1e-3f);

    auto* counts = ScriptRuntime::New<TrackObjectData::AssetCounts>();
    m_Record->_collisionPrefabPath = m_Record->_modelPrefabPath;
    m_Record->AddAssetPoolRequirements(counts, nullptr, 100);
    m_Record->_modelPrefabPath = nullptr;
    m_Record->AddAssetPoolRequirements(counts, nullptr, 100);
    EXPECT_EQ(counts->get_Count(), 1);
    EXPECT_EQ(counts->get_Item(m_Record->_collisionPrefabPath), 3);
}

// The layer, the builder and the factories hold records by their interface: it reaches the component's own
// members and each kind's overrides (a scatter row is always in range and stays after a boost).
TEST_F(TrackLayerTest, RecordsAnswerThroughTheirInterface)
{
    MakeLayer(0b001);
    Game::ITrackObjectData* record = m_Record;
    EXPECT_EQ(ScriptRuntime::ToUtf8(record->get_name()), "Record");
    EXPECT_EQ(record->get_gameObject().Get(), m_Record->get_gameObject().Get());
    EXPECT_EQ(record->get_transform().Get(), m_Record->get_transform().Get());
    EXPECT_EQ(TrackObjectData::Of(record), m_Record);
    record->set_activeConfigs(0b110);
    record->set_activeQualityFlags(Game::DecorationLevelFlags::Good);
    record->set_contiguousGroup(System::String::New("Row"));
    EXPECT_EQ(m_Record->_activeConfigs, 0b110);
    EXPECT_EQ(m_Record->_activeQualities, Game::DecorationLevelFlags::Good);
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_Record->_contiguousGroup), "Row");
    m_Record->_splineOffsetPos = {1.5f, 0.0f};
    record->MirrorAboutSpline();
    EXPECT_EQ(m_Record->_splineOffsetPos.x, -1.5f);
    m_Record->_modelPrefabPath = System::String::New("Obstacles/Barrier_L.model.prefab");
    auto* counts = ScriptRuntime::New<TrackObjectData::AssetCounts>();
    record->AddAssetPoolRequirements(counts, nullptr, 100);
    EXPECT_EQ(counts->get_Count(), 1);
    EXPECT_EQ(record->get_skyMode(), Game::eTrackObjectSkyMode::Floor);
    EXPECT_TRUE(record->get_destroyOnBoostEnd());

    Game::ITrackObjectData* scatter = AddChild("Row", nullptr)->get_gameObject()->AddComponent<Game::ScatterSplineData>().Get();
    EXPECT_EQ(scatter->get_poolingRangeMin(), -std::numeric_limits<float>::max());
    EXPECT_EQ(scatter->get_poolingRangeMax(), std::numeric_limits<float>::max());
    EXPECT_TRUE(scatter->get_visibleDuringBoost());
    EXPECT_FALSE(scatter->get_destroyOnBoostEnd());
}

// Only a record whose own object is active counts (an inactive parent does not hide it), it needs every bit of
// both masks, and records at equal distances keep their hierarchy order.
TEST_F(TrackLayerTest, OrderedRecordsFilterAndSortStably)
{
    TrackLayer* layer = MakeLayer(0b011);
    OrrinEngine::Transform* objects = layer->get_trackObjects();
    EXPECT_EQ(m_Record->get_transform()->get_parent(), objects);
    m_Record->get_transform()->set_localPosition({0, 0, 20});
    auto addRecord = [&](const char* name, float z, int32_t configs, OrrinEngine::Transform* parent) {
        OrrinEngine::Transform* child = AddChild(name, parent);
        child->set_localPosition({0, 0, z});
        TrackObjectData* record = child->get_gameObject()->AddComponent<TrackObjectData>().Get();
        record->_activeConfigs = configs;
        return record;
    };
    addRecord("Near", 5, 0b001, objects);
    addRecord("Tie", 20, 0b111, objects);
    addRecord("OtherConfig", 1, 0b100, objects);
    OrrinEngine::Transform* hidden = AddChild("Hidden Group", objects);
    hidden->get_gameObject()->SetActive(false);
    addRecord("UnderInactive", 10, 0b001, hidden);
    TrackObjectData* off = addRecord("Off", 2, 0b001, objects);
    off->get_gameObject()->SetActive(false);
    TrackObjectData* lowQuality = addRecord("LowQuality", 3, 0b001, objects);
    lowQuality->_activeQualities = Game::DecorationLevelFlags::Fastest;

    auto names = [&](ScriptRuntime::ArrayOf<Game::ITrackObjectData*>* records) {
        std::string joined;
        for (Game::ITrackObjectData* record : *records)
            joined += ScriptRuntime::ToUtf8(record->get_name()) + " ";
        return joined;
    };
    EXPECT_EQ(names(layer->FindOrderedTrackData(0b001, Game::DecorationLevel::Fast)), "Near UnderInactive Record Tie ");
    EXPECT_EQ(names(layer->FindOrderedTrackData(0b001, Game::DecorationLevel::Fastest)),
              "LowQuality Near UnderInactive Record Tie ");
    EXPECT_EQ(names(layer->FindOrderedTrackData(0b010, Game::DecorationLevel::Fast)), "Record Tie ");
}

// A scatter row is a record of its own kind beside the common ones: the layer finds it through the record
// interface, reaches its configuration mask, and picks it only at the quality levels its own mask holds (none
// for a new row); it reports no distance along the layer and keeps no contiguous group.
TEST_F(TrackLayerTest, ScatterRowsAreRecordsOfTheirOwnKind)
{
    TrackLayer* layer = MakeLayer(0b001);
    OrrinEngine::Transform* child = AddChild("Row", layer->get_trackObjects());
    child->set_localPosition({0, 0, 40});
    auto* row = child->get_gameObject()->AddComponent<Game::ScatterSplineData>().Get();
    row->_activeConfigs = 0b001;
    row->_layerSplineDist = 7.0f;
    auto* record = static_cast<Game::ITrackObjectData*>(row);
    EXPECT_EQ(TrackObjectData::Of(record), nullptr);
    EXPECT_EQ(record->get_layerSplineDist(), 0.0f);
    EXPECT_EQ(record->get_chance(), 0.0f);
    record->set_contiguousGroup(System::String::New("Row"));
    EXPECT_EQ(record->get_contiguousGroup(), nullptr);

    auto names = [&](Game::DecorationLevel level) {
        std::string joined;
        for (Game::ITrackObjectData* found : *layer->FindOrderedTrackData(0b001, level))
            joined += ScriptRuntime::ToUtf8(found->get_name()) + " ";
        return joined;
    };
    EXPECT_EQ(names(Game::DecorationLevel::Fast), "Record ");
    row->_activeQualityFlags = Game::DecorationLevelFlags(63);
    EXPECT_EQ(names(Game::DecorationLevel::Fast), "Record Row ");
    layer->SetAllObjectsConfigFlags(0b100);
    EXPECT_EQ(row->_activeConfigs, 0b101);
    layer->ClearAllObjectsConfigFlags(0b001);
    EXPECT_EQ(row->_activeConfigs, 0b100);
}

// A record in two mirrorable configurations gets one mirrored copy carrying both new bits; a record on a lane
// spline is reported and not copied; a configuration that is not mirrorable gets no twin.
TEST_F(TrackLayerTest, MirrorConfigsCopiesEachRecordOnce)
{
    InstallScriptBehaviourFieldSerialization();
    TrackLayer* layer = MakeLayer(0b011);
    layer->GetConfiguration(2)->mirrorable = false;
    m_Record->_modelPrefabPath = System::String::New("Obstacles/Block_L.model.prefab");
    m_Record->_splineOffsetPos = {3.0f, 0.0f};
    OrrinEngine::Transform* laneChild = AddChild("OnLane", layer->get_trackObjects());
    TrackObjectData* onLane = laneChild->get_gameObject()->AddComponent<TrackObjectData>().Get();
    onLane->_activeConfigs = 0b001;
    onLane->_splineName = System::String::New("Lane0");

    LogCapture log;
    EXPECT_EQ(layer->MirrorConfigs(), 2);
    EXPECT_EQ(Names(layer), "ABCA(Mirrored)B(Mirrored)");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "[TrackBuilder] Mirroring will probably not be about the track center if the object's "
                                "spline:Lane0 is not a central alignment spline. TrackObjectData: OnLane in layer:Layer"}));

    ScriptRuntime::ArrayOf<Game::ITrackObjectData*>* records = TrackObjectData::FindRecords(layer);
    ASSERT_EQ(records->get_Length(), 3);
    TrackObjectData* copy = TrackObjectData::Of((*records)[2]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(copy->get_name()), "Record");
    EXPECT_EQ(copy->get_activeConfigs(), 0b11000);
    EXPECT_EQ(ScriptRuntime::ToUtf8(copy->_modelPrefabPath), "Obstacles/Block_R.model.prefab");
    EXPECT_EQ(copy->_splineOffsetPos.x, -3.0f);
    EXPECT_EQ(m_Record->get_activeConfigs(), 0b011);
    EXPECT_EQ(onLane->get_activeConfigs(), 0b001);
}
