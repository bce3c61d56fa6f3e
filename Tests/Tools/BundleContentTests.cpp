#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Files/File.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Web/AssetBundleLoading.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/WebStream.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ClassBuildSteps.h"

namespace
{
// The fixture's bundles built, then read back as a download delivers them: through a web stream checking the
// CRC the build wrote, into a persistent manager over the data folder, against this build's class hashes.
class BundleContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        ContentBuildOptions options;
        // Appended rather than concatenated: gcc 12 warns of bounds on the temporary's copy.
        options.contentFolder = GRUM_TEST_FIXTURES;
        options.contentFolder += "/bundles";
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        const ContentBuildResult result = BuildContent(options);
        ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
        SetBaseDirectory(m_Data.Path());
        InitPersistentManager();
        m_Settings = CreateObjectFromCode<BuildSettings>();
        m_Settings->runtimeClassHashes = CollectRuntimeClassHashes();
        SetManagerInSlot(kBuildSettingsSlot, m_Settings);
    }
    void TearDown() override
    {
        SetManagerInSlot(kBuildSettingsSlot, nullptr);
        if (m_Settings != nullptr)
            DestroyObjectNow(m_Settings);
        DeletePersistentManager();
        ClearBaseDirectory();
    }

    WebStream* Download(const std::string& container, const std::string& crcFile)
    {
        const std::vector<uint8_t> bytes = ReadBytes(m_Data / container);
        const std::vector<uint8_t> crc = ReadBytes(m_Data / crcFile);
        EXPECT_FALSE(bytes.empty()) << container;
        auto* stream = new WebStream("", 0, uint32_t(std::strtoul(std::string(crc.begin(), crc.end()).c_str(), nullptr, 10)));
        stream->Retain();
        stream->AppendData(bytes.data(), bytes.size(), true);
        stream->WaitAndUpdate();
        EXPECT_FALSE(stream->HasError()) << stream->GetError();
        return stream;
    }

    TempFolder m_Data;
    BuildSettings* m_Settings = nullptr;
};
} // namespace

// Both packings of a built bundle load: its assets are listed under their lower-case paths with their preload
// ranges, the first is the main asset, and its text is what the source held.
TEST_F(BundleContentTest, BuiltBundlesLoadFromBothPackings)
{
    for (const char* container : {"Props.orrin3d", "Props.raw.orrin3d"})
    {
        WebStream* stream = Download(container, "Props.crc");
        AssetBundle* bundle = LoadAssetBundleFromStream(stream, container, true);
        ASSERT_NE(bundle, nullptr) << container;
        const AssetBundle::Range text = bundle->GetPathRange("Texts/Hello.txt");
        ASSERT_NE(text.first, text.second);
        // The prefab's two game objects with their transforms.
        EXPECT_EQ(bundle->GetPathRange("prefabs/thing.prefab").first->second.preloadSize, 4);
        auto* hello = dynamic_cast<TextAsset*>(bundle->GetMainAsset());
        ASSERT_NE(hello, nullptr);
        EXPECT_EQ(hello->GetScriptText(), "Hello from a bundle");
        EXPECT_FALSE(bundle->m_ClassCompatibility.empty());
        stream->Release();
        AssetBundle::Unload(*bundle, true);
    }
}

// The bundle built against other class hashes is refused by this build.
TEST_F(BundleContentTest, StaleBundleIsRefused)
{
    WebStream* stream = Download("Stale.orrin3d", "Stale.crc");
    LogCapture log;
    EXPECT_EQ(LoadAssetBundleFromStream(stream, "Stale", true), nullptr);
    EXPECT_TRUE(log.ContainsPart("contains run-time classes of incompatible version"));
    EXPECT_TRUE(log.ContainsPart("class serialization hash does not match"));
    stream->Release();
}

// A bundle whose first asset is a scene carries the level by the scene's name: its shared-assets file comes first
// with the level's preload data and then the bundle object, which lists the other assets and not the scene; the
// level's objects are in the second file.
TEST_F(BundleContentTest, LevelBundleCarriesTheSceneAsALevel)
{
    WebStream* stream = Download("Room.orrin3d", "Room.crc");
    const std::vector<FileStreamEntry>& entries = stream->GetFileStream()->GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "BuildPlayer-Room.sharedAssets");
    EXPECT_EQ(entries[1].name, "BuildPlayer-Room");
    AssetBundle* bundle = LoadAssetBundleFromStream(stream, "Room", true);
    ASSERT_NE(bundle, nullptr);
    PersistentManager& manager = *GetPersistentManager();
    EXPECT_EQ(manager.GetSerializedClassID("BuildPlayer-Room.sharedAssets", 1), PreloadData::kClassID);
    EXPECT_EQ(manager.GetSerializedClassID("BuildPlayer-Room.sharedAssets", 2), AssetBundle::kClassID);
    EXPECT_TRUE(manager.IsStreamLoaded("BuildPlayer-Room"));
    EXPECT_EQ(bundle->m_Container.size(), 1u);
    auto* text = dynamic_cast<TextAsset*>(bundle->GetMainAsset());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScriptText(), "Beside the room");
    stream->Release();
    AssetBundle::Unload(*bundle, true);
}
