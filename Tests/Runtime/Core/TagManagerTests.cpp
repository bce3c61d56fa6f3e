#include "Runtime/Core/TagManager.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/NamedObject.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

namespace
{
const char* const kDefaultLayerNames[8] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};

// The stored form of a tag manager, built by hand: tags, 32 layer names, sorting layers.
struct StoredTagManager
{
    std::vector<std::string> tags;
    std::vector<std::string> layers = std::vector<std::string>(kDefaultLayerNames, kDefaultLayerNames + 8);
    std::vector<SortingLayerEntry> sortingLayers = {SortingLayerEntry{"Default", 0, 0}};

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out;
        auto putInt = [&](uint32_t v) {
            uint8_t b[4];
            std::memcpy(b, &v, 4);
            out.insert(out.end(), b, b + 4);
        };
        auto putString = [&](const std::string& s) {
            putInt(uint32_t(s.size()));
            out.insert(out.end(), s.begin(), s.end());
            while (out.size() % 4 != 0)
                out.push_back(0);
        };
        putInt(uint32_t(tags.size()));
        for (const std::string& t : tags)
            putString(t);
        for (int i = 0; i < kLayerCount; ++i)
            putString(i < int(layers.size()) ? layers[i] : std::string());
        putInt(uint32_t(sortingLayers.size()));
        for (const SortingLayerEntry& e : sortingLayers)
        {
            putString(e.name);
            putInt(e.userID);
            putInt(e.uniqueID);
        }
        return out;
    }
};

class TagManagerTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The tables are process-wide; start from what a fresh process has.
        CleanupTagManagerTables();
        InitializeTagManagerTables();
        manager = CreateObjectFromCode<TagManager>();
        SetManagerInSlot(kTagManagerSlot, manager);
    }
    void TearDown() override
    {
        DestroyObjectNow(manager);
        CleanupTagManagerTables();
        SceneTest::TearDown();
    }

    void Read(const StoredTagManager& stored)
    {
        ReadBytes(stored.Bytes(), 0, [&](BinaryReadTransfer& t) { manager->ReadBinary(t); });
    }
    std::vector<uint8_t> Write()
    {
        return WriteBytes(0, [&](BinaryWriteTransfer& t) { manager->WriteBinary(t); });
    }

    TagManager* manager = nullptr;
};
} // namespace

// Nothing is registered until a tag manager has been read; reading registers the defaults.
TEST_F(TagManagerTest, DefaultsAfterReading)
{
    EXPECT_EQ(StringToTag("Untagged"), -1);
    EXPECT_EQ(NameToLayer("Default"), -1);
    Read(StoredTagManager{});
    struct TagCase
    {
        const char* name;
        int tag;
    };
    for (const TagCase& c : {TagCase{"Untagged", 0}, TagCase{"Respawn", 1}, TagCase{"Finish", 2},
                             TagCase{"EditorOnly", 3}, TagCase{"MainCamera", 5}, TagCase{"Player", 6},
                             TagCase{"GameController", 7}, TagCase{"Enemy", -1}})
    {
        EXPECT_EQ(StringToTag(c.name), c.tag) << c.name;
        if (c.tag >= 0)
        {
            EXPECT_EQ(TagToString(uint32_t(c.tag)), c.name);
        }
    }
    EXPECT_EQ(TagToString(4), "");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(LayerToName(i), kDefaultLayerNames[i]) << i;
    EXPECT_EQ(NameToLayer("Water"), 4);
    EXPECT_EQ(NameToLayer("Ignore Raycast"), 2);
}

// User tags are numbered from 20000 in stored order, empty entries included; writing reproduces the list
// and always ends it with an empty name.
TEST_F(TagManagerTest, UserTagsRoundTrip)
{
    StoredTagManager stored;
    stored.tags = {"Enemy", "Coin", ""};
    Read(stored);
    EXPECT_EQ(StringToTag("Enemy"), 20000);
    EXPECT_EQ(StringToTag("Coin"), 20001);
    EXPECT_EQ(StringToTag(""), 20002);
    EXPECT_EQ(TagToString(20001), "Coin");
    EXPECT_EQ(Write(), stored.Bytes());

    stored.tags = {"Enemy"};
    Read(stored);
    StoredTagManager expected = stored;
    expected.tags = {"Enemy", ""};
    EXPECT_EQ(Write(), expected.Bytes());
}

// A stored tag that repeats a default name keeps the default number for the name; the number still
// names it. Each duplicate is reported with the tag manager named.
TEST_F(TagManagerTest, DuplicateTagNameIsReported)
{
    StoredTagManager stored;
    stored.tags = {"Player"};
    LogCapture log;
    Read(stored);
    const std::optional<LogCapture::Entry> entry = log.Find("Default GameObject Tag: Player already registered");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->instanceID, manager->GetInstanceID());
    EXPECT_EQ(entry->mode, uint32_t(kLogPlain));
    EXPECT_EQ(StringToTag("Player"), 6);
    EXPECT_EQ(TagToString(20000), "Player");
}

// Built-in layer names are always the defaults; a user layer name seen twice keeps its first index and is
// reported, while both layers carry the name.
TEST_F(TagManagerTest, LayerNames)
{
    StoredTagManager stored;
    stored.layers[4] = "Lava";
    stored.layers.resize(kLayerCount);
    stored.layers[8] = "Ground";
    stored.layers[9] = "Ground";
    stored.layers[10] = "Sky";
    LogCapture log;
    Read(stored);
    EXPECT_EQ(LayerToName(4), "Water");
    EXPECT_EQ(NameToLayer("Lava"), -1);
    EXPECT_EQ(NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerToName(9), "Ground");
    EXPECT_EQ(NameToLayer("Sky"), 10);
    EXPECT_EQ(log.Count("Default GameObject BitMask: Ground already registered"), 1);
    // The first user layer without a name answers the empty name; the unnamed built-ins never do.
    EXPECT_EQ(NameToLayer(""), 11);

    for (int i = 8; i < kLayerCount; ++i)
        stored.layers[i] = "L" + std::to_string(i);
    Read(stored);
    EXPECT_EQ(NameToLayer(""), -1);
}

// Layer indices outside 0..31 are refused with the engine's error and answer the empty name.
TEST_F(TagManagerTest, LayerIndexOutOfRange)
{
    Read(StoredTagManager{});
    LogCapture log;
    for (int layer : {32, -1, 1000})
        EXPECT_EQ(LayerToName(layer), "") << layer;
    EXPECT_EQ(log.Count("Layer index out of bounds"), 3);
    EXPECT_EQ(LayerToName(31), "");
    EXPECT_EQ(log.Count("Layer index out of bounds"), 3);
}

// Sorting-layer values are positions relative to the default layer.
TEST_F(TagManagerTest, SortingLayers)
{
    StoredTagManager stored;
    stored.sortingLayers = {{"Back", 5, 17}, {"Default", 0, 0}, {"Front", 6, 23}};
    Read(stored);
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 1);
    EXPECT_EQ(manager->SortingLayerIndexForID(17), -1);
    EXPECT_EQ(manager->SortingLayerIndexForID(23), 1);
    EXPECT_EQ(manager->SortingLayerIndexForID(99), 0);
    EXPECT_EQ(manager->SortingLayerIndexForID(0), 0);
    EXPECT_EQ(manager->SortingLayerUserIDForIndex(-1), 5u);
    EXPECT_EQ(manager->SortingLayerUserIDForIndex(1), 6u);
    EXPECT_EQ(manager->SortingLayerUserIDForIndex(2), 0u);
    EXPECT_EQ(manager->SortingLayerUserIDForIndex(-2), 0u);
    // The written tag list always ends with an empty name.
    StoredTagManager expected = stored;
    expected.tags = {""};
    EXPECT_EQ(Write(), expected.Bytes());

    stored.sortingLayers = {{"Back", 5, 17}};
    Read(stored);
    ASSERT_EQ(manager->GetSortingLayers().size(), 2u);
    EXPECT_EQ(manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 0);
}

// The type tree of the tag manager: the string list, the 32 layer fields and the sorting layers.
TEST_F(TagManagerTest, TypeTreeFields)
{
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    manager->BuildTypeTree(builder);
    EXPECT_EQ(root.m_Type, "TagManager");
    ASSERT_EQ(root.m_Children.size(), 1u + kLayerCount + 1u);
    struct Row
    {
        const char* path;
        const char* type;
        uint32_t metaFlags;
    };
    const Row rows[] = {
        {"tags", "vector", 0x800 | 0x8000},
        {"tags.Array.data", "string", 0x800 | 0x8000},
        {"Builtin Layer 0", "string", 0x10 | 0x8000},
        {"Builtin Layer 7", "string", 0x10 | 0x8000},
        {"User Layer 8", "string", 0x8000},
        {"User Layer 31", "string", 0x8000},
        {"m_SortingLayers", "vector", 0x8000},
        {"m_SortingLayers.Array.data", "SortingLayerEntry", 0x8000},
        {"m_SortingLayers.Array.data.name", "string", 0x8000},
        {"m_SortingLayers.Array.data.userID", "unsigned int", 0},
        {"m_SortingLayers.Array.data.uniqueID", "unsigned int", 0x4000},
    };
    for (const Row& r : rows)
    {
        const TypeTree* node = root.FindChildByPath(r.path);
        ASSERT_NE(node, nullptr) << r.path;
        EXPECT_EQ(node->m_Type, r.type) << r.path;
        EXPECT_EQ(node->m_MetaFlag, r.metaFlags) << r.path;
    }
}

// A named asset keeps its name through its binary form; renaming to the same text changes nothing.
TEST_F(TagManagerTest, NamedObjectName)
{
    TestNamedAsset* asset = CreateObjectFromCode<TestNamedAsset>();
    EXPECT_STREQ(asset->GetName(), "");
    asset->SetName("Rock Texture");
    const char* before = asset->GetName();
    asset->SetName("Rock Texture");
    EXPECT_EQ(asset->GetName(), before);

    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { asset->WriteBinary(t); });
    ASSERT_EQ(bytes.size(), 4u + 12u);
    TestNamedAsset* copy = CreateObjectFromCode<TestNamedAsset>();
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    EXPECT_STREQ(copy->GetName(), "Rock Texture");

    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    asset->BuildTypeTree(builder);
    const TypeTree* name = root.FindChildByPath("m_Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->m_Type, "string");
    EXPECT_EQ(name->m_MetaFlag & 0xFFu, 1u);
    const TypeTree* array = root.FindChildByPath("m_Name.Array");
    ASSERT_NE(array, nullptr);
    EXPECT_NE(array->m_MetaFlag & kFollowedByAlignMetaFlag, 0u);
    DestroyObjectNow(copy);
    DestroyObjectNow(asset);
}
