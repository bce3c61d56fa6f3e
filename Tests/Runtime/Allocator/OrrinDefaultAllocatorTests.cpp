#include "Runtime/Allocator/AllocatorThreadCache.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/OrrinDefaultAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using DefaultAllocator = OrrinDefaultAllocator<LowLevelAllocator>;
}

// System blocks are 16-aligned and the size word takes 8 bytes, so the padding is 8 for 16-byte alignment and
// 8 or 24 for 32; the size word is always readable right before the data.
TEST(OrrinDefaultAllocator, PaddingAndHeader)
{
    DefaultAllocator a("test");
    struct Case
    {
        size_t align;
        std::vector<size_t> paddings;
    };
    const Case cases[] = {{16, {8}}, {32, {8, 24}}, {64, {8, 24, 40, 56}}};
    for (const Case& c : cases)
        for (size_t size : {size_t(0), size_t(1), size_t(31), size_t(4096)})
        {
            void* p = a.Allocate(size, c.align);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.align, 0u);
            EXPECT_EQ(a.SizeOfAllocation(p), size);
            const size_t padding = DefaultAllocator::PaddingOf(p);
            EXPECT_NE(std::find(c.paddings.begin(), c.paddings.end(), padding), c.paddings.end()) << padding;
            a.Deallocate(p);
        }
}

// Ownership is exact: live block starts only, not interior pointers, freed blocks or other heaps' memory.
TEST(OrrinDefaultAllocator, ContainsOnlyLiveBlocks)
{
    DefaultAllocator a("test");
    DefaultAllocator other("other");
    void* p = a.Allocate(64, 16);
    void* q = other.Allocate(64, 16);
    void* sys = malloc(64);
    EXPECT_TRUE(a.Contains(p));
    EXPECT_FALSE(a.Contains(static_cast<char*>(p) + 16));
    EXPECT_FALSE(a.Contains(q));
    EXPECT_FALSE(a.Contains(sys));
    EXPECT_FALSE(a.Contains(nullptr));
    a.Deallocate(p);
    EXPECT_FALSE(a.Contains(p));
    other.Deallocate(q);
    free(sys);
}

// Statistics follow live allocations and return to zero, bitmap tables included.
TEST(OrrinDefaultAllocator, StatisticsReturnToZero)
{
    DefaultAllocator a("test");
    std::vector<void*> blocks;
    for (int i = 0; i < 200; ++i)
        blocks.push_back(a.Allocate(100 + i, 16));
    EXPECT_EQ(a.GetNumberOfAllocations(), 200);
    EXPECT_EQ(a.GetUsedBytes(), size_t(200 * 100 + 199 * 200 / 2));
    EXPECT_GE(a.GetPeakUsedBytes(), a.GetUsedBytes());
    EXPECT_GT(a.GetUsedBytesWithOverhead(), a.GetUsedBytes());
    const size_t peak = a.GetPeakUsedBytes();
    for (void* p : blocks)
        a.Deallocate(p);
    EXPECT_EQ(a.GetNumberOfAllocations(), 0);
    EXPECT_EQ(a.GetUsedBytes(), 0u);
    // The thread's kept blocks stay reserved until it lets them go.
    a.ThreadCleanup();
    EXPECT_EQ(a.GetReservedBytes(), 0u);
    EXPECT_EQ(a.GetPeakUsedBytes(), peak);
}

// Counts are kept per thread and summed: blocks made on a thread that has ended and blocks freed on another
// thread than their own add up. A freed small block is handed out again to its thread.
TEST(OrrinDefaultAllocator, ThreadsCountAndKeepTheirBlocks)
{
    DefaultAllocator a("test");
    std::vector<void*> blocks;
    std::thread([&] {
        for (int i = 0; i < 100; ++i)
            blocks.push_back(a.Allocate(48, 16));
    }).join();
    EXPECT_EQ(a.GetNumberOfAllocations(), 100);
    EXPECT_EQ(a.GetUsedBytes(), 4800u);
    void* mine = a.Allocate(1000, 16);
    std::thread([&] { a.Deallocate(mine); }).join();
    for (void* p : blocks)
        a.Deallocate(p);
    EXPECT_EQ(a.GetNumberOfAllocations(), 0);
    EXPECT_EQ(a.GetUsedBytes(), 0u);
    if (ORRIN_ALLOCATOR_THREAD_CACHE)
    {
        void* again = a.Allocate(40, 16);
        EXPECT_EQ(again, blocks.back());
        EXPECT_EQ(a.SizeOfAllocation(again), 40u);
        a.Deallocate(again);
        EXPECT_GT(a.GetReservedBytes(), 0u);
    }
    a.ThreadCleanup();
    EXPECT_EQ(a.GetReservedBytes(), 0u);
}

// More allocators than the threads' records have slots for: the rest count for themselves and keep nothing.
TEST(OrrinDefaultAllocator, AllocatorsBeyondTheSlotsStillCount)
{
    std::vector<std::unique_ptr<DefaultAllocator>> allocators;
    for (int i = 0; i <= AllocatorThreadCache::kSlots; ++i)
        allocators.push_back(std::make_unique<DefaultAllocator>("test"));
    for (auto& a : allocators)
    {
        void* p = a->Allocate(32, 16);
        void* q = a->Allocate(5000, 16);
        EXPECT_EQ(a->GetNumberOfAllocations(), 2);
        EXPECT_EQ(a->GetUsedBytes(), 5032u);
        a->Deallocate(p);
        a->Deallocate(q);
        EXPECT_EQ(a->GetUsedBytes(), 0u);
        a->ThreadCleanup();
        EXPECT_EQ(a->GetReservedBytes(), 0u);
    }
}

// Reallocation keeps the bytes, also when the alignment changes the padding.
TEST(OrrinDefaultAllocator, ReallocateKeepsDataAcrossAlignments)
{
    DefaultAllocator a("test");
    const size_t aligns[] = {16, 64, 32, 16, 128, 16};
    unsigned char* p = static_cast<unsigned char*>(a.Allocate(300, 16));
    for (int i = 0; i < 300; ++i)
        p[i] = static_cast<unsigned char>(i);
    size_t size = 300;
    for (size_t align : aligns)
    {
        size = size == 300 ? 200000 : 300;
        p = static_cast<unsigned char*>(a.Reallocate(p, size, align));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u);
        EXPECT_TRUE(a.Contains(p));
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(p[i], static_cast<unsigned char>(i)) << align;
    }
    EXPECT_EQ(a.GetNumberOfAllocations(), 1);
    EXPECT_EQ(a.GetUsedBytes(), size);
    a.Deallocate(p);
    EXPECT_EQ(a.GetUsedBytes(), 0u);
}
