#include <gtest/gtest.h>

#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Tests/Runtime/Serialize/Persistent/PersistentTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr char kBundleFile[] = "bundle.assets";

// A bundle file: the bundle at local ID 1, samples 2 to 4; "main" is sample 2 and needs 3 and 4 preloaded.
class AssetBundleTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterTestClasses<AssetBundle>();
        DataFileSet builder;
        auto* bundle = CreateObjectFromCode<AssetBundle>();
        builder.Add(kBundleFile, *bundle);
        SampleObject* samples[3];
        for (int i = 0; i < 3; ++i)
        {
            samples[i] = Sample(i + 2);
            builder.Add(kBundleFile, *samples[i]);
        }
        bundle->m_PreloadTable = {PPtr<Object>(samples[1]), PPtr<Object>(samples[2])};
        AssetInfo main;
        main.preloadIndex = 0;
        main.preloadSize = 2;
        main.asset = PPtr<Object>(samples[0]);
        bundle->m_MainAsset = main;
        bundle->m_Container.emplace("main", main);
        WriteFiles(builder);
        for (int i = 0; i < 4; ++i)
            m_IDs[i] = PM().LookupInstanceID(kBundleFile, i + 1);
    }
    void TearDown() override
    {
        // A bundle that a test loaded and kept would outlive it, holding on to instance IDs that the next
        // test's files are given again.
        std::vector<Object*> bundles;
        Object::CollectObjectsOfClass(AssetBundle::kClassID, &bundles, false);
        for (Object* bundle : bundles)
            DestroyObjectNow(bundle);
        PersistentManagerTest::TearDown();
    }
    AssetBundle* LoadBundle()
    {
        auto* bundle = static_cast<AssetBundle*>(ResolveObjectPPtr(m_IDs[0]));
        if (bundle != nullptr)
            bundle->SetFiles({kBundleFile});
        return bundle;
    }
    bool Loaded(int index) const { return FindLoadedObject(m_IDs[index]) != nullptr; }

    int m_IDs[4] = {};
};
} // namespace

// Writing and reading back keeps duplicate names in stream order, and the compatibility word comes from the
// stream even when it holds 0. A new bundle is never saved with a scene.
TEST_F(AssetBundleTest, RoundTripKeepsDuplicatesAndCompatibility)
{
    auto* source = CreateObjectFromCode<AssetBundle>();
    EXPECT_EQ(source->GetHideFlags(), kDontSave);
    EXPECT_EQ(source->m_RuntimeCompatibility, 1u);
    AssetInfo first;
    first.asset = PPtr<Object>::FromInstanceID(8);
    AssetInfo second;
    second.asset = PPtr<Object>::FromInstanceID(4);
    source->m_Container.emplace("shared", first);
    source->m_Container.emplace("shared", second);
    source->m_ClassCompatibility = {{28, 0xABCDu}};
    source->m_RuntimeCompatibility = 0;
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*source, bytes, 0);
    auto* read = CreateObjectFromCode<AssetBundle>();
    ReadObjectFromBuffer(*read, bytes, 0);
    const AssetBundle::Range range = read->GetPathRange("SHARED");
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(range.first->second.asset.GetInstanceID(), 8);
    EXPECT_EQ(std::next(range.first)->second.asset.GetInstanceID(), 4);
    EXPECT_EQ(read->m_ClassCompatibility, source->m_ClassCompatibility);
    EXPECT_EQ(read->m_RuntimeCompatibility, 0u);
    DestroyObjectNow(source);
    DestroyObjectNow(read);
}

// The main asset brings its preload range only while it is not loaded itself; ranges past the table are cut.
TEST_F(AssetBundleTest, MainAssetPreloadsOnlyWhenNotLoaded)
{
    AssetBundle* bundle = LoadBundle();
    ASSERT_NE(bundle, nullptr);
    Object* main = bundle->GetMainAsset();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetInstanceID(), m_IDs[1]);
    EXPECT_TRUE(Loaded(2));
    EXPECT_TRUE(Loaded(3));

    DestroySingleObject(FindLoadedObject(m_IDs[2]));
    DestroySingleObject(FindLoadedObject(m_IDs[3]));
    bundle->GetMainAsset();
    EXPECT_FALSE(Loaded(2));
    AssetInfo damaged;
    damaged.preloadIndex = -5;
    damaged.preloadSize = 100;
    bundle->PreloadRange(damaged);
    EXPECT_TRUE(Loaded(2));
    EXPECT_TRUE(Loaded(3));
}

// Unloading without the objects leaves what was loaded as objects of no file and destroys the bundle; with
// them, everything loaded from the file goes. A bundle with no files left is reported.
TEST_F(AssetBundleTest, UnloadWithAndWithoutObjects)
{
    struct Case
    {
        bool unloadAll;
        bool mainSurvives;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}})
    {
        SCOPED_TRACE(c.unloadAll);
        AssetBundle* bundle = LoadBundle();
        ASSERT_NE(bundle, nullptr);
        Object* main = bundle->GetMainAsset();
        ASSERT_NE(main, nullptr);
        const int mainID = main->GetInstanceID();
        AssetBundle::Unload(*bundle, c.unloadAll);
        EXPECT_EQ(FindLoadedObject(m_IDs[0]), nullptr);
        EXPECT_EQ(FindLoadedObject(mainID) != nullptr, c.mainSurvives);
        if (Object* survivor = FindLoadedObject(mainID))
        {
            EXPECT_FALSE(survivor->IsPersistent());
            DestroyObjectNow(survivor);
        }
        EXPECT_FALSE(PM().IsFileOpen(kBundleFile));
        // The file's objects are forgotten: the file reads afresh under new IDs.
        for (int i = 0; i < 4; ++i)
            m_IDs[i] = PM().LookupInstanceID(kBundleFile, i + 1);
    }

    auto* empty = CreateObjectFromCode<AssetBundle>();
    LogCapture log;
    AssetBundle::Unload(*empty, false);
    EXPECT_EQ(log.Count("Resource file has already been unloaded."), 1);
    EXPECT_EQ(FindLoadedObject(empty->GetInstanceID()), empty);
    DestroyObjectNow(empty);
}
