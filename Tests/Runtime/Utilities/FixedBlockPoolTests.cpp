#include "Runtime/Utilities/FixedBlockPool.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Blocks hold a free-list pointer and stay pointer-aligned, so sizes are at least 8 and multiples of 8.
TEST(FixedBlockPool, BlockSizesComeFromPointerWidth)
{
    struct Case
    {
        int32_t requested;
        int32_t block;
        int32_t perBubble;
    };
    const Case cases[] = {{0, 8, 512}, {2, 8, 512}, {8, 8, 512}, {12, 16, 256}, {24, 24, 170}, {100, 104, 39}, {5000, 5000, 1}};
    for (const Case& c : cases)
    {
        FixedBlockPool pool("test", c.requested, 4096, kMemPoolAlloc);
        EXPECT_EQ(pool.GetBlockSize(), c.block) << c.requested;
        EXPECT_EQ(pool.GetBlocksPerBubble(), c.perBubble) << c.requested;
        void* a = pool.Allocate();
        void* b = pool.Allocate(0);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % sizeof(void*), 0u);
        memset(a, 0xee, static_cast<size_t>(pool.GetBlockSize()));
        pool.Deallocate(a);
        pool.Deallocate(b);
    }
}

// Blocks are reused last-in first-out, and a bubble is carved in address order leaving its tail unused.
TEST(FixedBlockPool, ReuseOrderAndBubbles)
{
    FixedBlockPool pool("test", 16, 4096 + 8, kMemPoolAlloc);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    EXPECT_EQ(static_cast<char*>(b), static_cast<char*>(a) + 16);
    pool.Deallocate(a);
    pool.Deallocate(b);
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.Allocate(), a);
    pool.Deallocate(nullptr);

    std::vector<char*> blocks{static_cast<char*>(a), static_cast<char*>(b)};
    while (blocks.size() < static_cast<size_t>(pool.GetBlocksPerBubble()))
        blocks.push_back(static_cast<char*>(pool.Allocate()));
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    EXPECT_EQ(blocks.back(), static_cast<char*>(a) + 16 * 255);
    char* next = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    EXPECT_TRUE(next < static_cast<char*>(a) || next >= static_cast<char*>(a) + 4096 + 8);
    char* second = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(second, next + 16);
}

// A request above the block size is an error, yet the caller gets usable memory rather than null.
TEST(FixedBlockPool, TooLargeRequestIsLoggedAndStillServed)
{
    FixedBlockPool pool("test", 12, 4096, kMemPoolAlloc);
    char* big = nullptr;
    {
        LogCapture log;
        big = static_cast<char*>(pool.Allocate(17));
        EXPECT_NE(log.Console().find("requested larger amount than block size! requested: 17, blocksize: 16"),
                  std::string::npos);
    }
    ASSERT_NE(big, nullptr);
    memset(big, 1, 17);
    void* normal = pool.Allocate();
    pool.Deallocate(big);
    // The big block went back to its allocator rather than onto the free list.
    EXPECT_NE(pool.Allocate(), big);
    pool.Deallocate(normal);
    // The pool frees a big block still held when it is destroyed.
    EXPECT_NE(pool.Allocate(1000), nullptr);
}

// Registered pools are destroyed by the registry's cleanup.
TEST(FixedBlockPool, RegistryDestroysRegisteredPools)
{
    InitializeBlockPoolRegistry();
    const size_t before = GetRegisteredBlockPoolCount();
    FixedBlockPool* pool = OrrinNew<FixedBlockPool>(kMemPoolAlloc, "mempoolalloc", 32, 32768, kMemPoolAlloc);
    RegisterBlockPool(pool);
    EXPECT_NE(pool->Allocate(), nullptr);
    EXPECT_EQ(GetRegisteredBlockPoolCount(), before + 1);
    CleanupBlockPoolRegistry();
    EXPECT_EQ(GetRegisteredBlockPoolCount(), 0u);
}
