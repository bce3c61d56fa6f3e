#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Terrain/TerrainTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Hears "OnTerrainChanged" on its game object, noting the flags and whether the asset was still whole.
class TerrainChangeRecorder : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(TerrainChangeRecorder, Orrin::Component, 200)

    TerrainChangeRecorder(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode) {}

    static void AddHandlers()
    {
        AddMessageCallback(kClassID, kOnTerrainChanged,
                           &MessageHandlerWithPayload<TerrainChangeRecorder, &TerrainChangeRecorder::Heard>,
                           kMessageParameterInt);
    }
    void Heard(MessagePayload& payload)
    {
        flags.push_back(payload.intValue);
        if (watched != nullptr)
            heightsWhenHeard.push_back(int(watched->GetHeightmap().GetHeights().size()));
    }

    std::vector<int> flags;
    TerrainData* watched = nullptr;
    std::vector<int> heightsWhenHeard;
};
IMPLEMENT_OBJECT_CLASS(TerrainChangeRecorder)

class TerrainDataTest : public TerrainTest
{
protected:
    void AddMessageHandlers() override
    {
        TerrainTest::AddMessageHandlers();
        RegisterTestClasses<TerrainChangeRecorder>();
        TerrainChangeRecorder::AddHandlers();
    }

    TerrainData* Fresh()
    {
        auto* data = CreateObjectFromCode<TerrainData>(kMemTerrain);
        data->Reset();
        assets.push_back(data);
        return data;
    }
    static std::vector<uint8_t> Bytes(TerrainData& data)
    {
        std::vector<uint8_t> bytes;
        WriteObjectToBuffer(data, bytes, 0);
        return bytes;
    }
    TerrainChangeRecorder* Listener(const char* name)
    {
        Orrin::GameObject* go = Make(name);
        return Add<TerrainChangeRecorder>(go);
    }
};

// A fresh asset written and read back keeps every default the readers and renderers count on.
TEST_F(TerrainDataTest, FreshAssetReadsBackItsDefaults)
{
    TerrainData* source = Fresh();
    TerrainData* copy = Fresh();
    copy->GetSplatDatabase().SetAlphamapResolution(7);
    copy->GetDetailDatabase().SetPatchSamples(3);
    ReadObjectFromBuffer(*copy, Bytes(*source), 0);
    EXPECT_EQ(copy->GetSplatDatabase().GetAlphamapResolution(), 512);
    EXPECT_EQ(copy->GetSplatDatabase().GetBaseMapResolution(), 512);
    EXPECT_EQ(copy->GetDetailDatabase().GetPatchSamples(), 8);
    EXPECT_EQ(copy->GetDetailDatabase().GetPatchCount(), 0);
    const ColorRGBAf tint = copy->GetDetailDatabase().GetWavingGrassTint();
    EXPECT_FLOAT_EQ(tint.r, 0.7f);
    EXPECT_FLOAT_EQ(tint.g, 0.6f);
    EXPECT_FLOAT_EQ(tint.b, 0.5f);
    EXPECT_FLOAT_EQ(tint.a, 0.0f);
    EXPECT_FLOAT_EQ(copy->GetDetailDatabase().GetWavingGrassStrength(), 0.5f);
    EXPECT_FLOAT_EQ(copy->GetDetailDatabase().GetWavingGrassAmount(), 0.5f);
    EXPECT_FLOAT_EQ(copy->GetDetailDatabase().GetWavingGrassSpeed(), 0.5f);
    EXPECT_EQ(copy->GetHeightmap().GetScale(), Vector3f(1, 1, 1));
    EXPECT_TRUE(copy->GetHeightmap().IsEmpty());
    // An empty stored array leaves no storage behind.
    EXPECT_EQ(copy->GetTreeDatabase().GetInstances().capacity(), 0u);
    EXPECT_EQ(Bytes(*copy), Bytes(*source));
}

// The stored record sizes and the padding rules: what a data file written elsewhere must match byte for byte.
TEST_F(TerrainDataTest, StoredRecordsHaveTheirFixedSizesAndPadding)
{
    TerrainData* data = Fresh();
    const size_t empty = Bytes(*data).size();
    struct Case
    {
        const char* record;
        std::function<void()> add;
        size_t bytes;
    };
    const Case cases[] = {
        {"tree instance", [&] { data->GetTreeDatabase().GetInstances().push_back(TreeInstance()); }, 32},
        {"tree prototype", [&] { data->GetTreeDatabase().GetTreePrototypes().push_back(TreePrototype()); }, 12},
        {"splat prototype", [&] { data->GetSplatDatabase().GetSplatPrototypes().push_back(SplatPrototype()); }, 32},
        {"detail prototype", [&] { data->GetDetailDatabase().GetDetailPrototypes().push_back(DetailPrototype()); }, 84},
        // 24 bytes of bounds and two empty byte arrays of a count each.
        {"detail patch", [&] { data->GetDetailDatabase().GetPatches().push_back(DetailPatch()); }, 24 + 4 + 4},
        // A count, five bytes and three of padding.
        {"five layer indices", [&] { data->GetDetailDatabase().GetPatches().back().layerIndices.assign(5, 1); }, 8},
    };
    size_t before = empty;
    for (const Case& c : cases)
    {
        c.add();
        const size_t after = Bytes(*data).size();
        EXPECT_EQ(after - before, c.bytes) << c.record;
        before = after;
    }

    // An odd number of height samples is followed by two padding bytes, an even number by none.
    std::vector<uint8_t> odd;
    std::vector<uint8_t> even;
    {
        TerrainData* a = Fresh();
        a->GetHeightmap().SetHeights(17, 17, 0, std::vector<int16_t>(17 * 17, 5));
        odd = Bytes(*a);
        TerrainData* b = Fresh();
        std::vector<int16_t> samples(18 * 17, 5);
        ASSERT_TRUE(b->GetHeightmap().SetHeights(18, 17, 0, samples));
        even = Bytes(*b);
    }
    // Beyond the empty asset's counts: the samples, their padding, one error and one height range.
    EXPECT_EQ(odd.size() - empty, 289 * 2 + 2 + 4 + 2 * 4);
    EXPECT_EQ(even.size() - empty, 306 * 2 + 4 + 2 * 4);
}

// Read back, a tree instance keeps its stored fields and has no scratch distance; the type tree names the
// fields as data files do.
TEST_F(TerrainDataTest, ReadTreeHasNoScratchDistanceAndTypeTreeNamesFields)
{
    TerrainData* source = Fresh();
    source->GetTreeDatabase().GetTreePrototypes().push_back(TreePrototype());
    TreeInstance tree;
    tree.m_Position = Vector3f(0.25f, 0.5f, 0.75f);
    tree.m_WidthScale = 2;
    tree.m_HeightScale = 3;
    tree.m_Color = ColorRGBA32(1, 2, 3, 4);
    tree.m_TemporaryDistance = 99;
    source->GetTreeDatabase().GetInstances().push_back(tree);
    TerrainData* copy = Fresh();
    ReadObjectFromBuffer(*copy, Bytes(*source), 0);
    ASSERT_EQ(copy->GetTreeDatabase().GetInstances().size(), 1u);
    const TreeInstance& read = copy->GetTreeDatabase().GetInstances()[0];
    EXPECT_EQ(read.m_Position, tree.m_Position);
    EXPECT_EQ(read.m_Color.b, 3);
    EXPECT_EQ(read.m_TemporaryDistance, 0.0f);

    TypeTree tree2;
    BuildObjectTypeTree(*source, tree2, 0);
    for (const char* path : {"m_SplatDatabase.m_Splats", "m_DetailDatabase.m_TreeInstances",
                             "m_DetailDatabase.m_TreePrototypes", "m_DetailDatabase.WavingGrassTint",
                             "m_Heightmap.m_Heights", "m_Heightmap.m_Scale"})
        EXPECT_NE(FindTypeTreeChildByPath(tree2, path), nullptr) << path;
}

// Users are a set of game object IDs: once each, a null game object as ID 0, and destroyed ones skipped when the
// asset tells the others of a change.
TEST_F(TerrainDataTest, UsersAreOncePerGameObjectAndGoneOnesAreSkipped)
{
    TerrainData* data = Fresh();
    TerrainChangeRecorder* first = Listener("first");
    TerrainChangeRecorder* second = Listener("second");
    EXPECT_FALSE(data->HasUser(nullptr));
    EXPECT_TRUE(data->AddUser(first->GetGameObjectPtr()));
    EXPECT_FALSE(data->AddUser(first->GetGameObjectPtr()));
    EXPECT_TRUE(data->AddUser(second->GetGameObjectPtr()));
    EXPECT_EQ(data->GetUsers().size(), 2u);
    EXPECT_TRUE(data->AddUser(nullptr));
    EXPECT_TRUE(data->HasUser(nullptr));
    EXPECT_EQ(data->RemoveUser(nullptr), 1);
    EXPECT_EQ(data->RemoveUser(nullptr), 0);

    DestroyObjectImmediately(first->GetGameObjectPtr());
    data->NotifyUsers(kTerrainHeightmap);
    EXPECT_EQ(second->flags, std::vector<int>{kTerrainHeightmap});
    // Notification never drops users, gone or not.
    EXPECT_EQ(data->GetUsers().size(), 2u);
}

// Destroying the asset tells its users 256 first, while every part of it is still there.
TEST_F(TerrainDataTest, DestructionSendsWillBeDestroyedFirst)
{
    TerrainData* data = MakeFlatTerrainData();
    TerrainChangeRecorder* user = Listener("user");
    user->watched = data;
    data->AddUser(user->GetGameObjectPtr());
    assets.erase(std::find(assets.begin(), assets.end(), data));
    DestroyObjectImmediately(data);
    ASSERT_EQ(user->flags, std::vector<int>{kTerrainWillBeDestroyed});
    EXPECT_EQ(user->heightsWhenHeard, std::vector<int>{65 * 65});
}

// A heightmap whose sizes disagree is refused on reading with a message, so no patch ever reads past the samples:
// samples not width x height, sides too short for the levels, error and height tables of other levels.
TEST_F(TerrainDataTest, InconsistentHeightmapIsRefusedOnRead)
{
    std::vector<uint8_t> good;
    WriteObjectToBuffer(*MakeFlatTerrainData(1), good, 0);
    // The stored form ends with width, height and levels (4 bytes each) and the scale (12).
    const size_t widthAt = good.size() - 24;
    struct Case
    {
        const char* fault;
        size_t at;
        int32_t value;
        bool refused;
    };
    const Case cases[] = {
        {"as stored", widthAt, 33, false},
        {"width", widthAt, 32, true},
        {"height", widthAt + 4, 34, true},
        {"levels beyond the sides", widthAt + 8, 2, true},
        {"levels below the tables", widthAt + 8, 0, true},
        {"negative levels", widthAt + 8, -1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fault);
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[c.at], &c.value, 4);
        TerrainData* read = Fresh();
        LogCapture log;
        ReadObjectFromBuffer(*read, bytes, 0);
        const Heightmap& h = read->GetHeightmap();
        EXPECT_EQ(h.IsEmpty(), c.refused);
        EXPECT_TRUE(h.IsConsistent());
        EXPECT_EQ(log.ContainsPart("Terrain heightmap refused"), c.refused);
        // A refused map answers heights without reading samples, and draws nothing.
        EXPECT_NEAR(h.GetInterpolatedHeight(0.5f, 0.5f), c.refused ? 0.0f : 25.0f, 0.01f);
        TerrainRenderer renderer(read->GetInstanceID(), Vector3f(0, 0, 0), -1);
        EXPECT_EQ(renderer.GetNodes().empty(), c.refused);
    }
}

// Sizes stored without a single sample read as 0: the alphamaps the load makes were sized from them, and with the
// base map a damaged asset claiming half a billion samples a side took 400 MB.
TEST_F(TerrainDataTest, SizesWithoutSamplesReadAsZero)
{
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*Fresh(), bytes, 0);
    const int32_t claimed[] = {479665066, 508960123, 3};
    std::memcpy(&bytes[bytes.size() - 24], claimed, sizeof(claimed));
    TerrainData* read = Fresh();
    ReadObjectFromBuffer(*read, bytes, 0);
    EXPECT_TRUE(read->GetHeightmap().IsEmpty());
    EXPECT_EQ(read->GetHeightmap().GetWidth(), 0);
    EXPECT_EQ(read->GetHeightmap().GetHeight(), 0);
    // Nothing is drawn without heights, so the base map takes one texel whatever the stored resolution.
    read->GetSplatDatabase().SetBaseMapResolution(4096);
    read->GetSplatDatabase().RebuildBaseMap(false);
    ASSERT_NE(read->GetSplatDatabase().GetBaseMap(), nullptr);
    EXPECT_EQ(read->GetSplatDatabase().GetBaseMap()->GetDataWidth(), 1);
}
} // namespace
