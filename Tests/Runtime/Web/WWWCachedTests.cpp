#include "Runtime/Web/WWWCached.h"

#include <gtest/gtest.h>

#include <atomic>

#include "Platform/Net/NetSession.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Web/AsyncCachedOrrinWebStream.h"
#include "Runtime/Web/WebStream.h"
#include "Tests/Platform/Net/LocalHttpServer.h"
#include "Tests/Runtime/Web/BundleTestSupport.h"
#include "Tests/Runtime/Web/CacheTestSupport.h"
#include "Tests/Runtime/Web/WebFileTestSupport.h"

namespace
{
// Bundles served by a local server, cached in a temporary folder.
class WWWCachedTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterTestClasses<AssetBundle>();
        SetWWWSession(&m_Session);
        GetCachingManager().GetCurrentCache().WaitForIndex();
        Serve("/a/game.orrin3d", WriteWebFile({{"CAB-cached", BundleFileBytes(1, 7, "CAB-cached")}},
                                              WebFileOptions(true)));
        // The same file name on another path: a folder of its own.
        Serve("/b/game.orrin3d", WriteWebFile({{"CAB-other", BundleFileBytes(1, 8, "CAB-other")}},
                                              WebFileOptions(false)));
        Serve("/stale.orrin3d", WriteWebFile({{"CAB-stale", BundleFileBytes(0, 1, "CAB-stale")}},
                                             WebFileOptions(true)));
        m_Server.Route("/missing.orrin3d", [this](const HttpTestRequest&, HttpTestConnection& c) {
            ++m_Requests;
            c.Reply(404, "no");
        });
    }
    void TearDown() override
    {
        if (PreloadManager* manager = GetPreloadManagerPtr())
            manager->Drain();
        SetWWWSession(nullptr);
        PersistentManagerTest::TearDown();
    }

    void Serve(const std::string& path, std::vector<uint8_t> container)
    {
        m_Server.Route(path, [this, container](const HttpTestRequest&, HttpTestConnection& c) {
            ++m_Requests;
            c.Reply(200, std::string(container.begin(), container.end()));
        });
    }
    // The bundle's sample asset, or -1.
    static int SampleCount(AssetBundle* bundle)
    {
        if (bundle == nullptr)
            return -1;
        auto* sample = dynamic_cast<SampleObject*>(
            ResolveObjectPPtr(bundle->GetPathRange("Sample").first->second.asset.GetInstanceID()));
        return sample != nullptr ? sample->m_Count : -1;
    }

    NetSession m_Session;
    LocalHttpServer m_Server;
    CacheTestFolder m_Cache;
    std::atomic<int> m_Requests{0};
};
} // namespace

// The first request downloads into the cache and loads from there; a second for the URL and version loads
// from the cache without a download; cancelling one before its bundle is taken unloads the bundle. The data
// accessors refuse all along.
TEST_F(WWWCachedTest, DownloadOnceThenFromTheCache)
{
    const std::string url = m_Server.Url("/a/game.orrin3d") + "?session=1";
    {
        LogCapture log;
        auto* request = new WWWCached(url.c_str(), 3, 0);
        EXPECT_EQ(request->GetProgress(), 0.0f);
        request->BlockUntilDone();
        EXPECT_EQ(request->GetError(), nullptr);
        EXPECT_TRUE(request->IsDownloadedIntoCache());
        EXPECT_EQ(request->GetProgress(), 1.0f);
        EXPECT_EQ(request->GetSize(), 0u);
        EXPECT_EQ(request->GetData(), nullptr);
        EXPECT_TRUE(log.Contains("WWWCached data can only be accessed using the assetBundle property!"));
        EXPECT_NE(log.Console().find("starting www download: " + url + "\n"), std::string::npos);
        EXPECT_NE(log.Console().find("loading from cache: " + url + "\n"), std::string::npos);
        AssetBundle* bundle = request->GetAssetBundle();
        EXPECT_EQ(SampleCount(bundle), 7);
        EXPECT_TRUE(DirectoryExists(m_Cache.BundleFolder(url, 3)));
        request->SetThreadPriority(1);
        EXPECT_EQ(request->GetThreadPriority(), 1);
        request->Release();
        AssetBundle::Unload(*bundle, true);
    }
    EXPECT_EQ(m_Requests, 1);
    for (bool cancel : {false, true})
    {
        LogCapture log;
        // Another query: the same folder.
        auto* request = new WWWCached((m_Server.Url("/a/game.orrin3d") + "?session=2").c_str(), 3, 0);
        if (cancel)
        {
            request->Cancel();
            EXPECT_TRUE(request->IsDone());
            EXPECT_EQ(request->GetError(), nullptr);
            EXPECT_EQ(request->GetAssetBundle(), nullptr);
            EXPECT_FALSE(PM().IsStreamLoaded("CAB-cached"));
        }
        else
        {
            request->BlockUntilDone();
            EXPECT_FALSE(request->IsDownloadedIntoCache());
            AssetBundle* bundle = request->GetAssetBundle();
            EXPECT_EQ(SampleCount(bundle), 7);
            AssetBundle::Unload(*bundle, true);
        }
        EXPECT_EQ(log.Console().find("starting www download"), std::string::npos);
        request->Release();
    }
    EXPECT_EQ(m_Requests, 1);
}

// Two hosts or paths ending in the same file name keep their own folders; a stored container is cached too.
TEST_F(WWWCachedTest, SameFileNameOnAnotherPath)
{
    for (const char* path : {"/a/game.orrin3d", "/b/game.orrin3d"})
    {
        auto* request = new WWWCached(m_Server.Url(path).c_str(), 0, 0);
        AssetBundle* bundle = request->GetAssetBundle();
        EXPECT_EQ(SampleCount(bundle), std::string(path) == "/a/game.orrin3d" ? 7 : 8) << path;
        ASSERT_NE(bundle, nullptr);
        AssetBundle::Unload(*bundle, true);
        request->Release();
        EXPECT_TRUE(DirectoryExists(m_Cache.BundleFolder(m_Server.Url(path), 0))) << path;
    }
}

// Failures end the request done, with the cause: a miss then a failing transfer keeps the transfer's error,
// a bundle built for another run time is refused (and its files let go), a wrong CRC removes the folder.
TEST_F(WWWCachedTest, FailuresKeepTheirCause)
{
    LogCapture log;
    auto* missing = new WWWCached(m_Server.Url("/missing.orrin3d").c_str(), 0, 0);
    missing->BlockUntilDone();
    ASSERT_NE(missing->GetError(), nullptr);
    EXPECT_NE(std::string(missing->GetError()).find("404"), std::string::npos) << missing->GetError();
    EXPECT_EQ(missing->GetAssetBundle(), nullptr);
    missing->Release();

    auto* stale = new WWWCached(m_Server.Url("/stale.orrin3d").c_str(), 0, 0);
    stale->BlockUntilDone();
    ASSERT_NE(stale->GetError(), nullptr);
    EXPECT_NE(std::string(stale->GetError()).find("not compatible with this newer version"), std::string::npos);
    EXPECT_EQ(stale->GetAssetBundle(), nullptr);
    EXPECT_FALSE(PM().IsStreamLoaded("CAB-stale"));
    stale->Release();

    // Cached first without a CRC, then asked for with a wrong one: the folder goes and the download (whose own
    // CRC check fails) reports it.
    const std::string url = m_Server.Url("/a/game.orrin3d");
    auto* first = new WWWCached(url.c_str(), 5, 0);
    AssetBundle* bundle = first->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    AssetBundle::Unload(*bundle, true);
    first->Release();
    AsyncCachedOrrinWebStream* load = AsyncCachedOrrinWebStream::Start(url, 5, 0x1234);
    GetPreloadManager().Drain();
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(load->GetAssetBundleInstanceID(), 0);
    EXPECT_EQ(load->GetError().rfind("CRC Mismatch. Provided 1234, calculated", 0), 0u) << load->GetError();
    EXPECT_FALSE(DirectoryExists(m_Cache.BundleFolder(url, 5)));
    load->Release();
}

// The cached load finds the bundle object second behind a preload table, and makes an empty one for a first file
// that stores none; either way the bundle keeps the cache version with its files.
TEST_F(WWWCachedTest, CachedLoadFindsOrMakesTheBundleObject)
{
    RegisterTestClasses<PreloadData>();
    {
        DataFileSet builder;
        builder.Create<PreloadData>("CAB-preloaded");
        auto* stored = builder.Create<AssetBundle>("CAB-preloaded");
        auto* sample = builder.Create<SampleObject>("CAB-preloaded");
        sample->m_Count = 9;
        AssetInfo info;
        info.asset = sample;
        stored->m_Container.emplace("sample", info);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(builder.WriteToMemory("CAB-preloaded", bytes));
        builder.DestroyObjects();
        Serve("/preloaded.orrin3d", WriteWebFile({{"CAB-preloaded", bytes}}, WebFileOptions(false)));
    }
    {
        DataFileSet builder;
        builder.Create<SampleObject>("CAB-bare")->m_Count = 2;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(builder.WriteToMemory("CAB-bare", bytes));
        builder.DestroyObjects();
        Serve("/bare.orrin3d", WriteWebFile({{"CAB-bare", bytes}}, WebFileOptions(false)));
    }
    for (const auto& [path, count] : {std::pair<std::string, int>{"/preloaded.orrin3d", 9}, {"/bare.orrin3d", -1}})
    {
        SCOPED_TRACE(path);
        auto* request = new WWWCached(m_Server.Url(path).c_str(), 4, 0);
        request->BlockUntilDone();
        EXPECT_EQ(request->GetError(), nullptr);
        AssetBundle* bundle = request->GetAssetBundle();
        ASSERT_NE(bundle, nullptr);
        EXPECT_NE(bundle->GetInstanceID(), 0);
        EXPECT_EQ(bundle->GetPathRange("Sample").first == bundle->GetPathRange("Sample").second ? -1
                                                                                                 : SampleCount(bundle),
                  count);
        ASSERT_NE(bundle->GetCachedFiles(), nullptr);
        EXPECT_EQ(bundle->GetCachedFiles()->version, 4);
        EXPECT_EQ(bundle->GetCachedFiles()->files, bundle->GetFiles());
        EXPECT_EQ(bundle->GetFiles().size(), 1u);
        AssetBundle::Unload(*bundle, true);
        request->Release();
    }
}
