#include "Runtime/Serialize/FileCacherRead.h"

#include <gtest/gtest.h>

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// A file of `size` bytes whose byte i is i mod 251.
std::string WritePatternFile(const TempFolder& folder, size_t size)
{
    std::string content(size, '\0');
    for (size_t i = 0; i < size; ++i)
        content[i] = char(i % 251);
    return folder.Write("data", content);
}

// Once unlocked, at most the maximum stay resident, and the least recently locked unlocked block goes first;
// locked blocks are never evicted, so the cache may grow past the maximum while they are held.
TEST(FileCacherRead, EvictsTheLeastRecentlyLockedUnlockedBlock)
{
    TempFolder folder;
    FileCacherRead cache(WritePatternFile(folder, 4 * 1024), 1024, 2);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    cache.LockCacheBlock(0, &begin, &end);
    cache.LockCacheBlock(1, &begin, &end);
    cache.UnlockCacheBlock(0);
    cache.UnlockCacheBlock(1);
    cache.LockCacheBlock(2, &begin, &end);
    EXPECT_FALSE(cache.IsBlockCached(0));
    EXPECT_TRUE(cache.IsBlockCached(1));
    EXPECT_EQ(begin[0], uint8_t(2048 % 251));
    cache.UnlockCacheBlock(2);

    cache.LockCacheBlock(1, &begin, &end);
    cache.LockCacheBlock(2, &begin, &end);
    cache.LockCacheBlock(3, &begin, &end);
    EXPECT_EQ(cache.GetCachedBlockCount(), 3);
    cache.UnlockCacheBlock(3);
    // Block 1 is the least recently locked, but only unlocked blocks can go: 3 is the one.
    EXPECT_EQ(cache.GetCachedBlockCount(), 2);
    EXPECT_FALSE(cache.IsBlockCached(3));
    cache.UnlockCacheBlock(1);
    cache.UnlockCacheBlock(2);
    EXPECT_EQ(cache.GetCachedBlockCount(), 2);
}

// The last block holds only the bytes the file has; a block past the end is empty, not negative.
TEST(FileCacherRead, LastBlockIsShort)
{
    TempFolder folder;
    FileCacherRead cache(WritePatternFile(folder, 10000), 7168, 2);
    EXPECT_EQ(cache.GetFileLength(), 10000);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    cache.LockCacheBlock(1, &begin, &end);
    EXPECT_EQ(end - begin, 2832);
    EXPECT_EQ(begin[0], uint8_t(7168 % 251));
    cache.UnlockCacheBlock(1);
    cache.LockCacheBlock(5, &begin, &end);
    EXPECT_EQ(end, begin);
    cache.UnlockCacheBlock(5);
}

// A direct read past the end of the file reports it and delivers zeros for the missing bytes, never stale
// memory; reads inside the file bypass the cached blocks.
TEST(FileCacherRead, DirectReadPastTheEndZeroFills)
{
    TempFolder folder;
    FileCacherRead cache(WritePatternFile(folder, 100), 64, 2);
    std::vector<uint8_t> out(40, 0xEE);
    {
        LogCapture log;
        cache.DirectRead(out.data(), 80, 40);
        EXPECT_TRUE(log.ContainsPart("m_FileSize - position < size"));
    }
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(out[i], uint8_t((80 + i) % 251));
    for (size_t i = 20; i < 40; ++i)
        EXPECT_EQ(out[i], 0);
    std::fill(out.begin(), out.end(), 0xEE);
    LogCapture log;
    cache.DirectRead(out.data(), 0xFFFFFFF0, 40);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 40);
    EXPECT_EQ(cache.GetCachedBlockCount(), 0);
}

// A file that cannot be opened is reported and reads as empty.
TEST(FileCacherRead, MissingFile)
{
    TempFolder folder;
    LogCapture log;
    FileCacherRead cache(folder / "missing", 7168, 2);
    EXPECT_TRUE(log.ContainsPart("Could not open file " + (folder / "missing") + " for read"));
    EXPECT_EQ(cache.GetFileLength(), 0);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    cache.LockCacheBlock(0, &begin, &end);
    EXPECT_EQ(end, begin);
    cache.UnlockCacheBlock(0);
}
} // namespace
