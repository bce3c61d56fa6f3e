#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PreloadData.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
class BuildSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<BuildSettings, PreloadData>();
        m_Settings = CreateObjectFromCode<BuildSettings>();
    }
    void TearDown() override { DestroyObjectNow(m_Settings); }

    std::vector<uint8_t> Write(BuildSettings& settings)
    {
        return WriteBytes(0, [&](BinaryWriteTransfer& t) { settings.WriteBinary(t); });
    }

    BuildSettings* m_Settings = nullptr;
};
} // namespace

// Level 0 is read from "mainData" and level n from "level<n-1>"; a level is named by the last part of its path
// without the extension, found again whatever its case; a build without levels still has level 0.
TEST_F(BuildSettingsTest, LevelFilesAndNames)
{
    struct Case
    {
        std::vector<std::string> levels;
        int index;
        const char* fileName;
        const char* name;
    };
    const std::vector<std::string> menuAndRun = {"Assets/Scenes/Menu.scene", "Assets/Scenes/Run.scene"};
    for (const Case& c : {Case{menuAndRun, 0, "mainData", "Menu"}, Case{menuAndRun, 1, "level0", "Run"},
                          Case{menuAndRun, 2, "", ""}, Case{menuAndRun, -1, "", ""},
                          Case{{"a", "b", "Levels/Third"}, 2, "level1", "Third"},
                          Case{{"Levels/first.part.scene"}, 0, "mainData", "first.part"},
                          Case{{}, 0, "mainData", ""}})
    {
        SCOPED_TRACE(c.index);
        m_Settings->levels = c.levels;
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(m_Settings->GetLevelFileName(c.index), c.fileName);
        EXPECT_EQ(m_Settings->GetLevelName(c.index), c.name);
    }
    EXPECT_EQ(m_Settings->GetLevelCount(), 1);

    m_Settings->levels = menuAndRun;
    m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(m_Settings->GetLevelIndex("menu"), 0);
    EXPECT_EQ(m_Settings->GetLevelIndex("RUN"), 1);
    EXPECT_EQ(m_Settings->GetLevelIndex("Assets/Scenes/Run.scene"), -1);
    EXPECT_EQ(m_Settings->GetLevelIndex(""), -1);
}

// The hash of exactly the asked class, found in the table sorted by class ID; IDs between, before or after
// the stored ones, and any ID on an empty table, have none.
TEST_F(BuildSettingsTest, RuntimeClassHashLookup)
{
    EXPECT_EQ(m_Settings->GetRuntimeClassHash(1), 0u);
    m_Settings->runtimeClassHashes = {{1, 0x11u}, {4, 0x44u}, {141, 0xABCDu}};
    struct Case
    {
        int classID;
        uint32_t hash;
    };
    for (const Case& c : {Case{1, 0x11u}, Case{4, 0x44u}, Case{141, 0xABCDu}, Case{0, 0u}, Case{2, 0u},
                          Case{140, 0u}, Case{142, 0u}})
        EXPECT_EQ(m_Settings->GetRuntimeClassHash(c.classID), c.hash) << c.classID;
}

// Every field comes back from the bytes, the bytes kept in place included: a second write gives the same
// bytes. The fifteen flag bytes follow the level list, then the version, the kept text and the hash pairs.
TEST_F(BuildSettingsTest, BinaryRoundTrip)
{
    m_Settings->levels = {"Levels/One.scene"};
    m_Settings->hasShadows = false;
    m_Settings->usesOnMouseEvents = false;
    m_Settings->hasOculusPlugin = true;
    m_Settings->version = "10.0.0f1";
    m_Settings->runtimeClassHashes = {{4, 7u}, {141, 9u}};
    std::vector<uint8_t> bytes = Write(*m_Settings);
    const size_t flags = 4 + 4 + 16;
    ASSERT_GT(bytes.size(), flags + 15);
    EXPECT_EQ(bytes[flags + 0], 1);  // hasRenderTexture
    EXPECT_EQ(bytes[flags + 7], 0);  // hasShadows
    EXPECT_EQ(bytes[flags + 13], 0); // usesOnMouseEvents
    EXPECT_EQ(bytes[flags + 14], 1); // hasOculusPlugin
    // The bytes nobody interprets.
    bytes[flags + 1] = 0x5A;
    bytes[flags + 4] = 3;
    bytes[flags + 10] = 1;

    auto* copy = CreateObjectFromCode<BuildSettings>();
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    EXPECT_EQ(copy->levels, m_Settings->levels);
    EXPECT_FALSE(copy->hasShadows);
    EXPECT_TRUE(copy->hasSoftShadows);
    EXPECT_FALSE(copy->usesOnMouseEvents);
    EXPECT_TRUE(copy->hasOculusPlugin);
    EXPECT_EQ(copy->version, "10.0.0f1");
    EXPECT_EQ(copy->runtimeClassHashes, m_Settings->runtimeClassHashes);
    EXPECT_EQ(Write(*copy), bytes);
    DestroyObjectNow(copy);
}

// The preload list comes back in order; an empty one is a count of 0 after the name.
TEST_F(BuildSettingsTest, PreloadDataRoundTrip)
{
    for (const std::vector<int>& ids : {std::vector<int>{}, std::vector<int>{8, 4, 6}})
    {
        auto* data = CreateObjectFromCode<PreloadData>();
        for (int id : ids)
            data->m_Assets.push_back(PPtr<Object>::FromInstanceID(id));
        const std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { data->WriteBinary(t); });
        auto* copy = CreateObjectFromCode<PreloadData>();
        ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
        std::vector<int> read;
        for (const PPtr<Object>& asset : copy->m_Assets)
            read.push_back(asset.GetInstanceID());
        EXPECT_EQ(read, ids);
        if (ids.empty())
        {
            EXPECT_EQ(bytes, std::vector<uint8_t>(8, 0)); // an empty name, then no assets
        }
        DestroyObjectNow(copy);
        DestroyObjectNow(data);
    }
}
