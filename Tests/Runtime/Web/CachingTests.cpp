#include "Runtime/Web/Caching.h"

#include <gtest/gtest.h>

#include "Platform/System/PlatformFile.h"
#include "Runtime/Files/File.h"
#include "Runtime/Files/FileUtilities.h"
#include "Tests/Runtime/Web/CacheTestSupport.h"

namespace
{
using CachingTest = CacheFolderTest;

std::string SHA1Hex(const std::string& text)
{
    return ComputeSHA1HexString(text.data(), text.size());
}
} // namespace

// A folder is keyed by the whole URL less its query: two hosts serving the same file name no longer share one,
// a query does not split one; a version other than 0 adds "@version".
TEST(CacheFolderNameTest, WholeURLWithoutQuery)
{
    EXPECT_EQ(SHA1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    const std::string a = "http://one.example/games/level.orrin3d";
    EXPECT_NE(GetCacheFolderName(a, 0), GetCacheFolderName("http://two.example/other/level.orrin3d", 0));
    EXPECT_EQ(GetCacheFolderName(a, 0), GetCacheFolderName(a + "?token=1", 0));
    EXPECT_EQ(GetCacheFolderName(a, 0), SHA1Hex(a));
    EXPECT_EQ(GetCacheFolderName(a + "?x", 3), SHA1Hex(a + "@3"));
    EXPECT_EQ(GetCacheFolderName(a, 0).size(), 40u);
}

// The bundle info file as written, and what a reader accepts of damaged ones.
TEST_F(CachingTest, BundleInfoFileTable)
{
    m_Base.Write("b/CAB-a", "");
    const std::string dir = m_Base / "b";
    EXPECT_EQ(WriteBundleInfoFile(dir, {"CAB-a", "CAB-b"}, 1234), 22);
    std::string text;
    ASSERT_TRUE(ReadFileToString(text, dir + "/__info"));
    EXPECT_EQ(text, "-1\n1234\n2\nCAB-a\nCAB-b\n");
    struct Case
    {
        const char* text;
        bool valid;
        int32_t time;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"-1\n10\n3\na\nb\nc\n", true, 10, {"a", "b", "c"}},
        {"-1\n10\n3\na\nb\n", false, 10, {"a", "b"}},
        {"-1\n10\n2000000000\na\n", false, 10, {"a"}},
        {"-1\n10\n2\na\nb\nc\n", true, 10, {"a", "b"}},
        {"-7\n\n11\n\n1\nonly\n", true, 11, {"only"}},
        {"0\n10\n1\na\n", false, 0, {}},
        {"-1\n10\n", false, 10, {}},
        {"-1\n", false, 0, {}},
        {"", false, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_Base.Write("b/__info", c.text);
        int32_t time = 0;
        std::vector<std::string> names;
        EXPECT_EQ(ReadBundleInfoFile(dir, &time, &names), c.valid);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(names, c.names);
    }
    EXPECT_FALSE(ReadBundleInfoFile(m_Base / "missing", nullptr, nullptr));
}

// The scan drops folders unused for more than 150 days, keeps younger ones and those without an info file,
// indexes them least recently used first, and writes the cache info file with the oldest use.
TEST_F(CachingTest, ScanExpiresOldFolders)
{
    auto bundle = [&](const std::string& name, int32_t daysAgo) {
        m_Base.Write("OrrinCache/Shared/" + name + "/CAB-x", std::string(100, 'x'));
        if (daysAgo >= 0)
            WriteBundleInfoFile(Shared() + "/" + name, {"CAB-x"}, kCacheTestNow - daysAgo * kCacheTestDay);
    };
    bundle("old", 151);
    bundle("recent", 149);
    bundle("fresh", 1);
    bundle("noinfo", -1);
    Caching& cache = GetCachingManager().GetCurrentCache();
    cache.WaitForIndex();
    EXPECT_TRUE(cache.IsIndexReady());
    EXPECT_FALSE(DirectoryExists(Shared() + "/old"));
    const std::vector<CacheEntry> entries = cache.GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, Shared() + "/noinfo");
    EXPECT_EQ(entries[0].lastUse, 0);
    EXPECT_EQ(entries[1].path, Shared() + "/recent");
    EXPECT_EQ(entries[2].path, Shared() + "/fresh");
    // Each kept folder's file, and the 22-byte info file of the two that have one.
    EXPECT_EQ(cache.GetUsedSize(), 100 + 2 * (100 + 22));
    std::string info;
    ASSERT_TRUE(ReadFileToString(info, Shared() + "/__info"));
    EXPECT_EQ(info, std::to_string(kCacheTestNow + 150 * kCacheTestDay) + "\n1\n0\n");
    // Touching moves an entry to the recent end; an unknown path changes nothing.
    cache.TouchEntry(Shared() + "/noinfo", kCacheTestNow + 5);
    cache.TouchEntry(Shared() + "/none", kCacheTestNow + 9);
    EXPECT_EQ(cache.GetEntries().back().path, Shared() + "/noinfo");
    EXPECT_EQ(cache.GetEntries().size(), 3u);
}

// Making room deletes least recently used folders first, spares one held locked, drops entries whose folder
// has gone, and answers false when what is left cannot free enough. The shared cache's limit needs nothing.
TEST_F(CachingTest, FreeSpaceEvictsLeastRecentlyUsed)
{
    Caching& cache = GetCachingManager().GetCurrentCache();
    cache.WaitForIndex();
    EXPECT_TRUE(cache.FreeSpace(UINT32_MAX));
    for (const char* name : {"a", "b", "c", "gone"})
        m_Base.Write(std::string("OrrinCache/Shared/") + name + "/CAB", "");
    cache.RegisterEntry(Shared() + "/gone", 50);
    cache.RegisterEntry(Shared() + "/a", 100);
    cache.RegisterEntry(Shared() + "/b", 100);
    cache.RegisterEntry(Shared() + "/c", 100);
    DeletePathRecursive(Shared() + "/gone");
    cache.SetMaximumSize(350);
    File held;
    ASSERT_TRUE(held.Open(Shared() + "/a/CAB", FileModeRead));
    ASSERT_TRUE(PlatformFileTryLockExclusive(held.GetPlatformStream()));
    EXPECT_TRUE(cache.FreeSpace(150));
    EXPECT_TRUE(DirectoryExists(Shared() + "/a"));
    EXPECT_FALSE(DirectoryExists(Shared() + "/b"));
    EXPECT_TRUE(DirectoryExists(Shared() + "/c"));
    EXPECT_EQ(cache.GetUsedSize(), 200);
    EXPECT_FALSE(cache.FreeSpace(300));
    EXPECT_TRUE(DirectoryExists(Shared() + "/a"));
    EXPECT_FALSE(DirectoryExists(Shared() + "/c"));
    held.Close();
}

// At start-up a temporary folder left without a held "__lock" goes; one a download holds stays.
TEST_F(CachingTest, StaleTemporaryFoldersAreCleaned)
{
    m_Base.Write("OrrinCache/Temp/stale/CAB", "x");
    m_Base.Write("OrrinCache/Temp/unheld/__lock", "");
    m_Base.Write("OrrinCache/Temp/held/__lock", "");
    File lock;
    ASSERT_TRUE(lock.Open(Root() + "/Temp/held/__lock", FileModeWrite));
    ASSERT_TRUE(PlatformFileTryLockExclusive(lock.GetPlatformStream()));
    GetCachingManager();
    EXPECT_EQ(FolderNames(Root() + "/Temp"), std::set<std::string>{"held"});
    lock.Close();
    const std::string temp = CreateCacheTempFolder();
    EXPECT_EQ(std::filesystem::path(temp).filename().string().size(), 32u);
}
