#include "Runtime/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Heap = DynamicHeapAllocator<LowLevelAllocator>;
constexpr size_t kPool = 64 * 1024;

size_t PaddingOf(const void* p) { return (BaseAllocator::SizeWord(p) & 1) ? static_cast<const size_t*>(p)[-2] : 0; }
} // namespace

// Data is aligned as asked, the size word sits right before it, and padding is recorded when present.
TEST(DynamicHeapAllocator, HeaderAndAlignment)
{
    Heap heap(kPool, 0, true, "test");
    for (size_t align : {size_t(16), size_t(32), size_t(64), size_t(128)})
        for (size_t size : {size_t(0), size_t(1), size_t(100), size_t(5000)})
        {
            void* p = heap.Allocate(size, align);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u) << size << "/" << align;
            EXPECT_EQ(heap.SizeOfAllocation(p), size);
            EXPECT_LT(PaddingOf(p), align);
            EXPECT_TRUE(heap.Contains(p));
            heap.Deallocate(p);
            EXPECT_FALSE(heap.Contains(p));
        }
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

// Requests are rounded to a thirty-second of their power of two, TLSF's second-level step.
TEST(DynamicHeapAllocator, RequestRounding)
{
    struct Case
    {
        size_t size;
        size_t align;
        size_t rounded;
    };
    const Case cases[] = {{0, 16, 16}, {16, 16, 32}, {17, 16, 33}, {48, 16, 64}, {100, 16, 116}, {1000, 16, 1024}, {1000, 64, 1088}};
    for (const Case& c : cases)
        EXPECT_EQ(Heap::RoundedRequestSize(c.size, c.align), c.rounded) << c.size;
}

// Pools are made as needed and released as soon as their last block goes.
TEST(DynamicHeapAllocator, PoolsGrowAndAreReleasedWhenEmpty)
{
    Heap heap(kPool, 0, true, "test");
    std::vector<void*> blocks;
    while (heap.GetPoolCount() < 3)
        blocks.push_back(heap.Allocate(1000, 16));
    EXPECT_EQ(heap.GetReservedBytes(), 3 * kPool);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_TRUE(heap.CheckIntegrity());
    // The last block is alone in the newest pool: freeing it releases that pool at once.
    heap.Deallocate(blocks.back());
    blocks.pop_back();
    EXPECT_EQ(heap.GetPoolCount(), 2);
    EXPECT_EQ(heap.GetReservedBytes(), 2 * kPool);
    for (void* p : blocks)
        heap.Deallocate(p);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0);
}

// A request of a quarter pool or more that the front pool cannot serve gets its own block at once (no pool is
// made); a smaller one tries the other pools first, then a new pool.
TEST(DynamicHeapAllocator, LargeRequestsBypassPools)
{
    Heap heap(kPool, 0, true, "test");
    void* small = heap.Allocate(100, 16);
    std::vector<void*> quarters;
    while (heap.GetLargeAllocationCount() == 0)
        quarters.push_back(heap.Allocate(kPool / 4, 16));
    EXPECT_GE(quarters.size(), 2u);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    void* huge = heap.Allocate(kPool * 2, 16);
    memset(huge, 1, kPool * 2);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 2);
    const size_t reserved = heap.GetReservedBytes();
    heap.Deallocate(huge);
    EXPECT_EQ(heap.GetReservedBytes(), reserved - kPool * 2);
    for (void* p : quarters)
        heap.Deallocate(p);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);

    // Pool A fills and B is made; a hole freed in A is found once B cannot serve, before any third pool.
    std::vector<void*> blocks;
    while (heap.GetPoolCount() < 2)
        blocks.push_back(heap.Allocate(2000, 16));
    void* hole = blocks[0];
    blocks.erase(blocks.begin());
    heap.Deallocate(hole);
    void* p = nullptr;
    for (int guard = 0; guard < 1000 && p != hole && heap.GetPoolCount() == 2; ++guard)
    {
        p = heap.Allocate(2000, 16);
        blocks.push_back(p);
    }
    EXPECT_EQ(p, hole);
    EXPECT_EQ(heap.GetPoolCount(), 2);
    blocks.push_back(heap.Allocate(10000, 16));
    EXPECT_EQ(heap.GetPoolCount(), 3);
    for (void* b : blocks)
        heap.Deallocate(b);
    heap.Deallocate(small);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

// The split threshold sends small and large rounded sizes to separate pool lists.
TEST(DynamicHeapAllocator, SplitThresholdSeparatesPools)
{
    Heap heap(kPool, 256, false, "test");
    void* a = heap.Allocate(64, 16);
    void* b = heap.Allocate(1024, 16);
    EXPECT_EQ(heap.GetPoolCount(), 2);
    heap.Deallocate(a);
    heap.Deallocate(b);
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

// Reallocation grows in place where the pool allows and otherwise moves, keeping the data either way.
TEST(DynamicHeapAllocator, ReallocateKeepsData)
{
    Heap heap(kPool, 0, true, "test");
    char* p = static_cast<char*>(heap.Allocate(100, 16));
    strcpy(p, "payload");
    char* grown = static_cast<char*>(heap.Reallocate(p, 400, 16));
    EXPECT_EQ(grown, p);
    EXPECT_STREQ(grown, "payload");
    void* blocker = heap.Allocate(100, 16);
    char* aligned = static_cast<char*>(heap.Reallocate(grown, 50, 64));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
    EXPECT_STREQ(aligned, "payload");
    char* big = static_cast<char*>(heap.Reallocate(aligned, kPool, 16));
    EXPECT_STREQ(big, "payload");
    EXPECT_EQ(heap.SizeOfAllocation(big), kPool);
    char* back = static_cast<char*>(heap.Reallocate(big, 10, 16));
    EXPECT_STREQ(back, "payload");
    heap.Deallocate(back);
    heap.Deallocate(blocker);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0);
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_TRUE(heap.CheckIntegrity());
}

// Pointers the heap never handed out are reported and change nothing.
TEST(DynamicHeapAllocator, UnknownPointersAreReported)
{
    Heap heap(kPool, 0, true, "test");
    void* mine = heap.Allocate(64, 16);
    void* foreign = malloc(64);
    {
        LogCapture log;
        heap.Deallocate(foreign);
        heap.Deallocate(static_cast<char*>(mine) + 16);
        EXPECT_EQ(heap.Reallocate(foreign, 10, 16), nullptr);
        const std::string console = log.Console();
        size_t found = 0;
        for (size_t at = console.find("Could not find reallocpointer in LargeAllocationlist"); at != std::string::npos;
             at = console.find("Could not find reallocpointer", at + 1))
            ++found;
        EXPECT_EQ(found, 3u);
    }
    EXPECT_FALSE(heap.Contains(foreign));
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1);
    heap.Deallocate(mine);
    free(foreign);
}

// Histograms bucket blocks by floor(log2(size)), the last bucket taking everything larger.
TEST(DynamicHeapAllocator, BlockHistograms)
{
    Heap heap(kPool, 0, true, "test");
    void* a = heap.Allocate(100, 16);
    void* b = heap.Allocate(3000, 16);
    int used[4] = {9, 9, 9, 9};
    int free4[4] = {9, 9, 9, 9};
    heap.GetUsedBlockHistogram(used, 4);
    heap.GetFreeBlockHistogram(free4, 4);
    EXPECT_EQ(used[0] + used[1] + used[2], 0);
    EXPECT_EQ(used[3], 2);
    EXPECT_EQ(free4[3], 1);
    int wide[32] = {};
    heap.GetUsedBlockHistogram(wide, 32);
    EXPECT_EQ(wide[6] + wide[7], 1);
    EXPECT_EQ(wide[11] + wide[12], 1);
    heap.Deallocate(a);
    heap.Deallocate(b);
}

// A freed block is gone in every way that shows: not contained, not counted, refused when freed or resized
// again (TLSF never sees it twice), and the pool goes back to the system with its last live block.
TEST(DynamicHeapAllocator, FreedBlocksAreRefused)
{
    Heap heap(kPool, 0, true, "test");
    void* anchor = heap.Allocate(40, 16);
    void* a = heap.Allocate(100, 16);
    heap.Deallocate(a);
    EXPECT_FALSE(heap.Contains(a));
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1);
    EXPECT_EQ(heap.GetUsedBytes(), 40u);
    EXPECT_EQ(heap.GetUsedBytesWithOverhead(), 40u + Heap::kAllocationOverhead);
    {
        LogCapture log;
        heap.Deallocate(a);
        EXPECT_NE(log.Console().find("Could not find reallocpointer"), std::string::npos);
        EXPECT_EQ(heap.Reallocate(a, 10, 16), nullptr);
    }
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1);
    EXPECT_TRUE(heap.CheckIntegrity());
    void* again = heap.Allocate(100, 16);
    EXPECT_TRUE(heap.Contains(again));
    EXPECT_EQ(heap.SizeOfAllocation(again), 100u);
    heap.Deallocate(again);
    heap.Deallocate(anchor);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_EQ(heap.GetUsedBytesWithOverhead(), 0u);
}

// A freed small block serves the next request of its size class again, whatever the alignment asked; the freed
// blocks set aside go back to TLSF to merge when a request needs their room, before any new pool is made.
TEST(DynamicHeapAllocator, FreedBlocksServeTheirClassAndMergeWhenRoomIsNeeded)
{
    Heap heap(kPool, 0, true, "test");
    void* anchor = heap.Allocate(40, 16);
    void* a = heap.Allocate(100, 16);
    heap.Deallocate(a);
    void* b = heap.Allocate(90, 64);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 64, 0u);
    EXPECT_EQ(heap.SizeOfAllocation(b), 90u);
    EXPECT_TRUE(heap.CheckIntegrity());
    heap.Deallocate(b);

    // The pool filled with small blocks, every other one freed first: the first half of the freed bytes is set
    // aside, so what TLSF gets back lies in pieces between them.
    std::vector<void*> blocks;
    for (int i = 0; heap.GetPoolCount() < 2; ++i)
        blocks.push_back(heap.Allocate(16 + size_t(i % 30) * 8, 16));
    heap.Deallocate(blocks.back());
    blocks.pop_back();
    ASSERT_EQ(heap.GetPoolCount(), 1);
    for (size_t start : {1, 0})
        for (size_t i = start; i < blocks.size(); i += 2)
            heap.Deallocate(blocks[i]);
    void* wide = heap.Allocate(kPool / 5, 16);
    EXPECT_EQ(heap.GetPoolCount(), 1) << "the set-aside blocks were not merged for the wide request";
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_TRUE(heap.CheckIntegrity());
    heap.Deallocate(wide);
    heap.Deallocate(anchor);
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

// Threads allocating blocks that other threads free, through one locking heap: nothing is lost or written
// over, and the totals come back to zero with every pool released.
TEST(DynamicHeapAllocator, ThreadsFreeEachOthersBlocks)
{
    Heap heap(kPool, 0, true, "test");
    constexpr int kThreads = 4;
    constexpr int kRounds = 3000;
    std::vector<std::atomic<void*>> handoff(kThreads * 8);
    std::atomic<int> freedByOthers{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            uint32_t x = 977u * static_cast<uint32_t>(t + 1);
            for (int i = 0; i < kRounds; ++i)
            {
                x = x * 1103515245u + 12345u;
                const size_t size = 8 + (x >> 8) % 2000;
                unsigned char* p = static_cast<unsigned char*>(heap.Allocate(size, (x & 1) ? 16 : 64));
                ASSERT_NE(p, nullptr);
                ASSERT_EQ(heap.SizeOfAllocation(p), size);
                p[0] = static_cast<unsigned char>(size);
                p[size - 1] = static_cast<unsigned char>(size >> 3);
                // Hand the block to whoever comes by next and free what was there.
                void* old = handoff[(x >> 4) % handoff.size()].exchange(p);
                if (old != nullptr)
                {
                    unsigned char* q = static_cast<unsigned char*>(old);
                    const size_t qs = heap.SizeOfAllocation(q);
                    EXPECT_EQ(q[0], static_cast<unsigned char>(qs));
                    EXPECT_EQ(q[qs - 1], static_cast<unsigned char>(qs >> 3));
                    heap.Deallocate(q);
                    freedByOthers.fetch_add(1);
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_GT(freedByOthers.load(), kThreads * kRounds / 2);
    EXPECT_TRUE(heap.CheckIntegrity());
    for (std::atomic<void*>& slot : handoff)
        if (void* p = slot.load())
            heap.Deallocate(p);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0);
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_EQ(heap.GetUsedBytesWithOverhead(), 0u);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}
