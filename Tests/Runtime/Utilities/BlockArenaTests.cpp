#include "Runtime/Utilities/BlockArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// Allocation bumps through one block with the requested alignment.
TEST(BlockArena, AlignmentAndBumping)
{
    BlockArena arena(8192, kMemTerrain);
    char* a = static_cast<char*>(arena.Allocate(220, 4));
    char* b = static_cast<char*>(arena.Allocate(220, 4));
    EXPECT_EQ(b, a + 220);
    char* c = static_cast<char*>(arena.Allocate(1, 16));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % 16, 0u);
    char* d = static_cast<char*>(arena.Allocate(8, 64));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(d) % 64, 0u);
    EXPECT_EQ(arena.GetBlockCount(), 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
}

// A request larger than the block size gets a block of just its size, so the next one opens another block;
// the room left in a block that could not serve a request is never used again.
TEST(BlockArena, OversizedRequestsAndAbandonedRoom)
{
    BlockArena arena(1024, kMemTerrain);
    char* first = static_cast<char*>(arena.Allocate(1000, 4));
    char* big = static_cast<char*>(arena.Allocate(5000, 4));
    memset(big, 7, 5000);
    EXPECT_EQ(arena.GetBlockCount(), 2u);
    char* small = static_cast<char*>(arena.Allocate(8, 4));
    EXPECT_EQ(arena.GetBlockCount(), 3u);
    EXPECT_FALSE(small >= first && small < first + 1024);
    EXPECT_NE(arena.Allocate(1, 1), nullptr);
}

// Reset(false) keeps only the first block, emptied; Reset(true) frees everything.
TEST(BlockArena, ResetKeepsOrFreesTheFirstBlock)
{
    BlockArena arena(1024, kMemTerrain);
    void* start = arena.Allocate(300, 16);
    for (int i = 0; i < 10; ++i)
        arena.Allocate(300, 16);
    EXPECT_GT(arena.GetBlockCount(), 1u);
    arena.Reset(false);
    EXPECT_EQ(arena.GetBlockCount(), 1u);
    EXPECT_EQ(arena.Allocate(300, 16), start);
    arena.Reset(true);
    EXPECT_EQ(arena.GetBlockCount(), 0u);
    arena.Reset(true);
    EXPECT_NE(arena.Allocate(10, 8), nullptr);
}
