#include "Runtime/Serialize/MemoryCacheWriter.h"

#include <gtest/gtest.h>

#include "Runtime/Serialize/CachedStreamReader.h"
#include "Runtime/Serialize/CachedStreamWriter.h"
#include "Runtime/Serialize/MemoryCacheReader.h"

namespace
{
// The array grows by whole blocks while written and is cut to the written size, capacity included.
TEST(MemoryCacheWriter, GrowsByBlocksAndIsCutToTheWrittenSize)
{
    std::vector<uint8_t> data;
    MemoryCacheWriter cache(data);
    CachedStreamWriter writer;
    writer.InitWrite(cache);
    EXPECT_EQ(data.size(), 256u);
    std::vector<uint8_t> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7);
    writer.Write(bytes.data(), uint32_t(bytes.size()));
    EXPECT_EQ(data.size(), 512u);
    ASSERT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(data.size(), 300u);
    EXPECT_EQ(data.capacity(), 300u);
    EXPECT_EQ(data, bytes);
    EXPECT_EQ(cache.GetLockCount(), 0);
}

// The reader over the same array gives the bytes back across block boundaries; blocks and direct reads
// past the array's end are empty or zeros.
TEST(MemoryCacheReader, ReadsTheArrayInBlocks)
{
    std::vector<uint8_t> data(600);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i % 253);
    MemoryCacheReader cache(data);
    CachedStreamReader reader;
    reader.InitRead(cache, 250, 350);
    std::vector<uint8_t> out(350);
    reader.Read(out.data(), uint32_t(out.size()));
    EXPECT_EQ(reader.EndRead(), 600u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + 250));
    EXPECT_EQ(cache.GetLockCount(), 0);

    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    cache.LockCacheBlock(2, &begin, &end);
    EXPECT_EQ(end - begin, 88);
    cache.LockCacheBlock(3, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    EXPECT_EQ(end, nullptr);
    std::vector<uint8_t> tail(8, 0xEE);
    cache.DirectRead(tail.data(), 596, 8);
    EXPECT_EQ(tail, (std::vector<uint8_t>{data[596], data[597], data[598], data[599], 0, 0, 0, 0}));
    EXPECT_EQ(cache.GetAddressOfMemory(), data.data());
}
} // namespace
