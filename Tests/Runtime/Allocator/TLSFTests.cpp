/*
 * These tests drive the TLSF allocator over one vector of bytes. The fixture creates a pool in
 * that vector and records how many bytes are free before any allocation. Each test then allocates,
 * resizes or frees, and compares block addresses, block sizes and walked totals with what the pool
 * should hold. Where a test frees everything, the free total has to return to the recorded start.
 */
#include "Runtime/Allocator/TLSF.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{

class TLSFPool : public testing::Test
{
protected:
    // The starting total is measured, not computed, because the allocator keeps its own
    // bookkeeping in the same memory.
    void SetUp() override
    {
        memory.resize(64 * 1024 + 16);
        tlsf = tlsf_create(memory.data(), memory.size());
        ASSERT_NE(tlsf, nullptr);
        free0 = FreeBytes();
    }
    struct Walk
    {
        size_t freeBytes = 0;
        int freeBlocks = 0;
        int usedBlocks = 0;
    };
    // The callback captures nothing, so it can pass as a plain function pointer; the counters
    // reach it through the user argument.
    Walk Stats()
    {
        Walk w;
        tlsf_walk_pool(
            tlsf,
            [](void*, size_t size, int used, void* user) {
                Walk* s = static_cast<Walk*>(user);
                if (used)
                    ++s->usedBlocks;
                else
                {
                    ++s->freeBlocks;
                    s->freeBytes += size;
                }
            },
            &w);
        return w;
    }
    size_t FreeBytes() { return Stats().freeBytes; }
    std::vector<unsigned char> memory;
    tlsf_t tlsf = nullptr;
    size_t free0 = 0;
};
} // namespace

// Pool sizes outside the limits are refused with the size message.
TEST(TLSF, CreateRefusesBadSizes)
{
    std::string console;
    {
        LogCapture log;
        std::vector<unsigned char> small(64);
        EXPECT_EQ(tlsf_create(small.data(), small.size()), nullptr);
        EXPECT_EQ(tlsf_create(nullptr, 1 << 20), nullptr);
        console = log.Console();
    }
    EXPECT_EQ(console.find("tlsf_create: Pool size must be between "), 0u);
    EXPECT_NE(console.find(" bytes.\n"), std::string::npos);
    EXPECT_LT(tlsf_overhead(), 8 * 1024u);
}

// Blocks are aligned, sized at least as asked, and freeing everything coalesces back to one block.
TEST_F(TLSFPool, RandomAllocationsCoalesceBack)
{
    std::mt19937 rng(7);
    std::vector<void*> live;
    for (int round = 0; round < 2000; ++round)
    {
        // Two rounds in three allocate, so the live set grows by about 667 blocks of 450 bytes on
        // average. That is far more than 64 KiB, so the pool also runs full.
        if (live.empty() || rng() % 3 != 0)
        {
            const size_t size = rng() % 900;
            void* p = tlsf_malloc(tlsf, size);
            if (p == nullptr)
                continue;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
            EXPECT_GE(tlsf_block_size(p), size);
            live.push_back(p);
        }
        else
        {
            const size_t i = rng() % live.size();
            tlsf_free(tlsf, live[i]);
            // The last entry fills the gap, as the order of live blocks does not matter.
            live[i] = live.back();
            live.pop_back();
        }
    }
    EXPECT_EQ(tlsf_check(tlsf), 0);
    for (void* p : live)
        tlsf_free(tlsf, p);
    EXPECT_EQ(tlsf_check(tlsf), 0);
    Walk w = Stats();
    EXPECT_EQ(w.freeBlocks, 1);
    EXPECT_EQ(w.usedBlocks, 0);
    EXPECT_EQ(w.freeBytes, free0);
}

// A full pool answers null rather than overrunning its block.
TEST_F(TLSFPool, ExhaustionGivesNull)
{
    EXPECT_EQ(tlsf_malloc(tlsf, 1 << 20), nullptr);
    std::vector<void*> blocks;
    // At most 65 blocks of 1000 bytes fit in 65,552 bytes; expecting more than 50 leaves room for
    // overhead.
    while (void* p = tlsf_malloc(tlsf, 1000))
        blocks.push_back(p);
    EXPECT_GT(blocks.size(), 50u);
    for (void* p : blocks)
        EXPECT_LE(static_cast<unsigned char*>(p) + 1000, memory.data() + memory.size());
    EXPECT_EQ(tlsf_check(tlsf), 0);
}

// Growing into a free neighbour happens in place; otherwise the block moves with its data.
TEST_F(TLSFPool, ReallocInPlaceAndMoving)
{
    char* a = static_cast<char*>(tlsf_malloc(tlsf, 100));
    snprintf(a, 100, "kept");
    EXPECT_TRUE(tlsf_resize_in_place(tlsf, a, 2000));
    EXPECT_GE(tlsf_block_size(a), 2000u);
    EXPECT_TRUE(tlsf_resize_in_place(tlsf, a, 50));
    // This block lands right behind the shrunken one and takes away its room to grow.
    void* b = tlsf_malloc(tlsf, 100);
    EXPECT_FALSE(tlsf_resize_in_place(tlsf, a, 4000));
    char* moved = static_cast<char*>(tlsf_realloc(tlsf, a, 4000));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a);
    EXPECT_STREQ(moved, "kept");
    // A failed realloc leaves the old block valid and still owned by the caller, so it is freed
    // below.
    EXPECT_EQ(tlsf_realloc(tlsf, moved, 1 << 20), nullptr);
    EXPECT_STREQ(moved, "kept");
    tlsf_free(tlsf, moved);
    tlsf_free(tlsf, b);
    EXPECT_EQ(tlsf_check(tlsf), 0);
    EXPECT_EQ(FreeBytes(), free0);
}
