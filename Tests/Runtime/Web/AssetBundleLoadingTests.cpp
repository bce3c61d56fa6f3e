#include "Runtime/Web/AssetBundleLoading.h"

#include <gtest/gtest.h>

#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/WebStream.h"
#include "Tests/Runtime/Serialize/Persistent/PersistentTestSupport.h"
#include "Tests/Runtime/Web/BundleTestSupport.h"
#include "Tests/Runtime/Web/WebFileTestSupport.h"

namespace
{
// A finished stream of the files, as a download leaves it.
WebStream* DecodedStream(const std::vector<WebFileWriterFile>& files)
{
    const std::vector<uint8_t> container = WriteWebFile(files, WebFileOptions(true));
    auto* stream = new WebStream("", 0, 0);
    stream->Retain();
    stream->AppendData(container.data(), container.size(), true);
    stream->WaitAndUpdate();
    EXPECT_FALSE(stream->HasError()) << stream->GetError();
    return stream;
}

class AssetBundleLoadingTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterTestClasses<AssetBundle>();
    }
};
} // namespace

// A downloaded bundle's files are read in place from the stream's memory: the bundle stored in the first file
// is the one answered, asked again it is the same object, its assets load, and unloading closes the files and
// lets the stream go with the last holder.
TEST_F(AssetBundleLoadingTest, BundleFromAFinishedStream)
{
    WebStream* stream = DecodedStream({{"CAB-test", BundleFileBytes(1, 7)}});
    AssetBundle* bundle = LoadAssetBundleFromStream(stream, "http://host/test.orrin3d", true);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(LoadAssetBundleFromStream(stream, "http://host/test.orrin3d", true), bundle);
    EXPECT_EQ(stream->GetAssetBundleInstanceID(), bundle->GetInstanceID());
    auto* sample = dynamic_cast<SampleObject*>(ResolveObjectPPtr(bundle->GetPathRange("Sample").first->second.asset.GetInstanceID()));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->m_Count, 7);
    EXPECT_TRUE(PM().IsStreamLoaded("CAB-test"));
    stream->Release();
    AssetBundle::Unload(*bundle, true);
    EXPECT_FALSE(PM().IsStreamLoaded("CAB-test"));
}

// Containers refused with their reason, nothing of them left registered: files not named like a bundle's, a
// file named like one of the game's own (even while that is not loaded), a second copy of a loaded bundle, and
// a bundle that marks itself built for another run time (which is unloaded again).
TEST_F(AssetBundleLoadingTest, RefusedContainers)
{
    const std::vector<uint8_t> good = BundleFileBytes(1, 1);
    WebStream* first = DecodedStream({{"CAB-test", good}});
    AssetBundle* loaded = LoadAssetBundleFromStream(first, "first", true);
    ASSERT_NE(loaded, nullptr);
    struct Case
    {
        const char* what;
        std::vector<WebFileWriterFile> files;
        std::string error;
    };
    const Case cases[] = {
        {"a level file alone", {{"level0", good}}, "The orrin3d file is not a valid asset bundle."},
        {"no files", {}, "The orrin3d file is not a valid asset bundle."},
        {"the game's own data", {{"CAB-other", good}, {"mainData", good}},
         "The asset bundle 'second' can't be loaded because its file 'mainData' is named like a file of the "
         "game's own data"},
        {"a shared-assets name", {{"BuildPlayer-x", good}, {"sharedassets3.assets", good}},
         "The asset bundle 'second' can't be loaded because its file 'sharedassets3.assets' is named like a file of "
         "the game's own data"},
        {"a bundle loaded already", {{"CAB-test", good}},
         "The asset bundle 'second' can't be loaded because another asset bundle with the same files are already "
         "loaded"},
        {"built for another run time", {{"CAB-stale", BundleFileBytes(0, 2)}},
         "The asset bundle 'second' could not be loaded because it is not compatible with this newer version of "
         "the Orrin runtime. Rebuild the AssetBundle to fix this error."},
    };
    for (const Case& c : cases)
    {
        WebStream* stream = DecodedStream(c.files);
        LogCapture log;
        EXPECT_EQ(LoadAssetBundleFromStream(stream, "second", true), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.error)) << c.what;
        for (const WebFileWriterFile& file : c.files)
            if (file.name != "CAB-test")
            {
                EXPECT_FALSE(PM().IsStreamLoaded(file.name)) << c.what << ": " << file.name;
            }
        stream->Release();
    }
    EXPECT_TRUE(PM().IsStreamLoaded("CAB-test"));
    first->Release();
    AssetBundle::Unload(*loaded, true);
}

// Accepted file names: a bundle's first file, or a player build's second.
TEST(AssetBundleFileNamesTest, AcceptedForms)
{
    EXPECT_TRUE(IsAssetBundleFileList({"CAB-0a1b2c"}));
    EXPECT_TRUE(IsAssetBundleFileList({"CustomAssetBundle-1"}));
    EXPECT_TRUE(IsAssetBundleFileList({"BuildPlayer-Level1"}));
    EXPECT_TRUE(IsAssetBundleFileList({"data", "BuildPlayer-Level1"}));
    EXPECT_FALSE(IsAssetBundleFileList({"level0"}));
    EXPECT_FALSE(IsAssetBundleFileList({"data", "CAB-1"}));
    EXPECT_FALSE(IsAssetBundleFileList({}));
}
