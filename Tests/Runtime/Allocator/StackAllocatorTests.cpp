#include "Runtime/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/StackAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
// A stack over a small block with a heap of its own for overflow.
class StackAllocatorTest : public testing::Test
{
protected:
    DynamicHeapAllocator<LowLevelAllocator> overflow{64 * 1024, 0, true, "overflow"};
    StackAllocator stack{1024, &overflow, "stack"};
};
} // namespace

// Freeing the top also reclaims the freed allocations right below it.
TEST_F(StackAllocatorTest, FreeingTheTopPopsFreedAllocationsBelow)
{
    void* a = stack.Allocate(100, 16);
    void* b = stack.Allocate(100, 16);
    void* c = stack.Allocate(100, 16);
    void* d = stack.Allocate(100, 16);
    EXPECT_LT(a, b);
    EXPECT_LT(c, d);
    stack.Deallocate(b);
    stack.Deallocate(c);
    EXPECT_TRUE(stack.IsTop(d));
    EXPECT_EQ(stack.GetNumberOfAllocations(), 2);
    stack.Deallocate(d);
    EXPECT_TRUE(stack.IsTop(a));
    EXPECT_EQ(stack.Allocate(100, 16), b);
    stack.Deallocate(b);
    stack.Deallocate(a);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.GetUsedBytes(), 0u);
}

// Allocations are aligned as asked, with the header rounded up to the alignment.
TEST_F(StackAllocatorTest, AlignmentTable)
{
    for (size_t align : {size_t(1), size_t(16), size_t(32), size_t(64)})
    {
        void* small = stack.Allocate(3, 16);
        void* p = stack.Allocate(10, align);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (align < 16 ? 16 : align), 0u);
        EXPECT_EQ(stack.SizeOfAllocation(p), 10u);
        stack.Deallocate(p);
        stack.Deallocate(small);
    }
    EXPECT_TRUE(stack.IsEmpty());
}

// What does not fit overflows to the overflow allocator, is owned through it and counted until freed.
TEST_F(StackAllocatorTest, OverflowIsServedAndCounted)
{
    void* inBlock = stack.Allocate(900, 16);
    void* over = stack.Allocate(500, 16);
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(stack.InBlock(over));
    EXPECT_TRUE(overflow.Contains(over));
    EXPECT_TRUE(stack.Contains(over));
    EXPECT_EQ(stack.GetOverflowBytes(), 500u);
    stack.Deallocate(over);
    EXPECT_EQ(stack.GetOverflowBytes(), 0u);
    EXPECT_EQ(stack.GetOverflowPeak(), 500u);
    EXPECT_FALSE(overflow.Contains(over));
    stack.Deallocate(inBlock);
    EXPECT_TRUE(stack.IsEmpty());
}

// The top grows in place while the block has room; a lower allocation that grows moves with its data.
TEST_F(StackAllocatorTest, ReallocateInPlaceOrMoves)
{
    char* low = static_cast<char*>(stack.Allocate(32, 16));
    strcpy(low, "low");
    char* top = static_cast<char*>(stack.Allocate(32, 16));
    strcpy(top, "top");
    EXPECT_EQ(stack.Reallocate(top, 400, 16), top);
    EXPECT_EQ(stack.SizeOfAllocation(top), 400u);
    char* movedLow = static_cast<char*>(stack.Reallocate(low, 100, 16));
    EXPECT_NE(movedLow, low);
    EXPECT_STREQ(movedLow, "low");
    EXPECT_EQ(stack.Reallocate(movedLow, 10, 16), movedLow);
    char* over = static_cast<char*>(stack.Reallocate(top, 2000, 16));
    EXPECT_FALSE(stack.InBlock(over));
    EXPECT_STREQ(over, "top");
    char* overGrown = static_cast<char*>(stack.Reallocate(over, 3000, 16));
    EXPECT_STREQ(overGrown, "top");
    EXPECT_EQ(stack.GetOverflowBytes(), 3000u);
    stack.Deallocate(overGrown);
    stack.Deallocate(movedLow);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(overflow.GetNumberOfAllocations(), 0);
}

// Stale and repeated frees must not corrupt the stack or its counters.
TEST_F(StackAllocatorTest, StaleFreesAreIgnored)
{
    void* a = stack.Allocate(64, 16);
    void* b = stack.Allocate(64, 16);
    stack.Deallocate(a);
    stack.Deallocate(a);
    stack.Deallocate(b);
    EXPECT_TRUE(stack.IsEmpty());
    stack.Deallocate(b);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 0);
    EXPECT_EQ(stack.GetUsedBytes(), 0u);
    int local = 0;
    stack.Deallocate(&local);
    EXPECT_FALSE(stack.Contains(&local));
}

// After a frame that overflowed, the block grows to hold the peak: powers of two up to 2 MiB, then whole MiB.
TEST(StackAllocator, FrameMaintenanceGrowsTheBlock)
{
    DynamicHeapAllocator<LowLevelAllocator> overflow(1 << 20, 0, true, "overflow");
    struct Case
    {
        size_t block;
        size_t overflowSize;
        size_t grown;
    };
    const Case cases[] = {{1024, 500, 2048}, {1024, 4000, 8192}, {1 << 20, 1 << 20, 2 << 20}, {2 << 20, 100, 3 << 20}};
    for (const Case& c : cases)
    {
        StackAllocator stack(c.block, &overflow, "stack");
        stack.FrameMaintenance(false);
        EXPECT_EQ(stack.GetBlockSize(), c.block);
        void* fill = stack.Allocate(c.block - 32, 16);
        void* over = stack.Allocate(c.overflowSize, 16);
        stack.FrameMaintenance(false);
        EXPECT_EQ(stack.GetBlockSize(), c.block);
        stack.Deallocate(over);
        stack.Deallocate(fill);
        stack.FrameMaintenance(false);
        EXPECT_EQ(stack.GetBlockSize(), c.grown) << c.block << "+" << c.overflowSize;
        EXPECT_EQ(stack.GetOverflowPeak(), 0u);
        EXPECT_EQ(stack.GetReservedBytes(), c.grown);
    }
}

// A block whose size is not a multiple of 16 is used up to its last whole 16 bytes and never past its end,
// by new allocations or by growing the top in place.
TEST(StackAllocator, RaggedBlockEndIsNeverPassed)
{
    DynamicHeapAllocator<LowLevelAllocator> overflow(64 * 1024, 0, true, "overflow");
    StackAllocator stack(1000, &overflow, "stack");
    char* a = static_cast<char*>(stack.Allocate(960, 16));
    ASSERT_TRUE(stack.InBlock(a));
    EXPECT_EQ(a + 976, static_cast<char*>(stack.GetRecord()->blockStart) + 992);
    EXPECT_EQ(stack.Reallocate(a, 976, 16), a);
    char* grown = static_cast<char*>(stack.Reallocate(a, 977, 16));
    EXPECT_FALSE(stack.InBlock(grown));
    EXPECT_TRUE(stack.IsEmpty());
    // Filled to the last whole 16 bytes, only an empty allocation still fits.
    char* b = static_cast<char*>(stack.Allocate(960, 16));
    char* c = static_cast<char*>(stack.Allocate(0, 16));
    EXPECT_EQ(c, b + 976);
    EXPECT_TRUE(stack.InBlock(c));
    void* d = stack.Allocate(1, 16);
    EXPECT_FALSE(stack.InBlock(d));
    stack.Deallocate(d);
    stack.Deallocate(c);
    stack.Deallocate(b);
    stack.Deallocate(grown);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.GetOverflowBytes(), 0u);
}

// Used bytes, peak and count stay exact through out-of-order frees, popped runs and in-place resizes, and
// the overhead follows from the count.
TEST_F(StackAllocatorTest, StatisticsStayExact)
{
    void* a = stack.Allocate(100, 16);
    void* b = stack.Allocate(50, 32);
    void* c = stack.Allocate(10, 16);
    EXPECT_EQ(stack.GetUsedBytes(), 160u);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 3);
    EXPECT_EQ(stack.GetUsedBytesWithOverhead(), 160u + 3 * StackAllocator::kHeaderOverhead);
    stack.Deallocate(b);
    EXPECT_EQ(stack.GetUsedBytes(), 110u);
    EXPECT_EQ(stack.Reallocate(c, 200, 16), c);
    EXPECT_EQ(stack.GetUsedBytes(), 300u);
    EXPECT_EQ(stack.GetPeakUsedBytes(), 300u);
    stack.Deallocate(c);
    EXPECT_TRUE(stack.IsTop(a));
    EXPECT_EQ(stack.GetUsedBytes(), 100u);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 1);
    stack.Deallocate(a);
    EXPECT_EQ(stack.GetUsedBytes(), 0u);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 0);
    EXPECT_EQ(stack.GetUsedBytesWithOverhead(), 0u);
    EXPECT_EQ(stack.GetPeakUsedBytes(), 300u);
    EXPECT_EQ(stack.GetReservedBytes(), 1024u);
}
