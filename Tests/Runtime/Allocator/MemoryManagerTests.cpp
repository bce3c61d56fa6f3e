#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Allocator/MemoryLabelIdentifiers.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace
{
bool IsAlignedTo(const void* p, size_t a) { return (reinterpret_cast<uintptr_t>(p) & (a - 1)) == 0; }

struct alignas(64) Wide
{
    char bytes[64];
};
} // namespace

// The replaced operators are the ones in use, and their memory is the manager's.
TEST(MemoryManager, GlobalNewAndDeleteGoThroughTheManager)
{
    if (!ORRIN_REPLACES_NEW_DELETE)
        GTEST_SKIP() << "this build keeps the sanitizer's operator new and delete";
    int* p = new int(5);
    EXPECT_NE(GetAllocationManager().FindAllocatorContaining(p), nullptr);
    EXPECT_TRUE(IsAlignedTo(p, 16));
    volatile uintptr_t address = reinterpret_cast<uintptr_t>(p);
    delete p;
    EXPECT_EQ(GetAllocationManager().FindAllocatorContaining(reinterpret_cast<void*>(address)), nullptr);

    Wide* w = new Wide[3];
    EXPECT_TRUE(IsAlignedTo(w, 64));
    delete[] w;
}

// new of 0 bytes must still give distinct, usable blocks.
TEST(MemoryManager, ZeroByteNewGivesDistinctBlocks)
{
    if (!ORRIN_REPLACES_NEW_DELETE)
        GTEST_SKIP() << "this build keeps the sanitizer's operator new and delete";
    // Opaque to the compiler, which would otherwise flag the writes into a zero-sized object.
    volatile size_t zero = 0;
    void* a = ::operator new(zero);
    void* b = ::operator new(zero);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    *static_cast<uint32_t*>(a) = 1;
    *static_cast<uint32_t*>(b) = 2;
    EXPECT_GE(GetAllocationManager().FindAllocatorContaining(a)->SizeOfAllocation(a), 4u);
    ::operator delete(a);
    ::operator delete(b);
    delete static_cast<int*>(nullptr);
}

// A throwing new that cannot be served throws instead of handing back null; the nothrow form gives null.
TEST(MemoryManager, FailedNewThrowsAndNothrowNewGivesNull)
{
    if (!ORRIN_REPLACES_NEW_DELETE)
        GTEST_SKIP() << "this build keeps the sanitizer's operator new and delete";
    const size_t huge = size_t(1) << 61;
    // Kept, so that the optimiser may not drop the allocation as unused.
    void* volatile kept = nullptr;
    EXPECT_THROW(kept = ::operator new(huge), std::bad_alloc);
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
}

// The entry points honour labels and alignment on the process-wide manager.
TEST(MemoryManager, EntryPointsAllocateReallocateAndFree)
{
    for (size_t align : {size_t(4), size_t(16), size_t(32), size_t(256)})
    {
        char* p = static_cast<char*>(LabeledMalloc(10, align, kMemString));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAlignedTo(p, align < 16 ? 16 : align));
        memcpy(p, "abcdefghi", 10);
        p = static_cast<char*>(LabeledRealloc(p, 5000, align, kMemString));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p, "abcdefghi");
        LabeledFree(p, kMemString);
    }
    void* t = ORRIN_MALLOC(kMemTempAlloc, 32);
    FreeTempMemory(t);
    void* v = LabeledMallocByValue(8, kMemUtility, 0, 16, "", 0);
    LabeledFreeByValue(v, kMemUtility, 0, 16);
    LabeledFree(nullptr, kMemDefault);
}

TEST(MemoryManager, LabelNames)
{
    EXPECT_STREQ(GetMemLabelName(kMemDefault), "Default");
    EXPECT_STREQ(GetMemLabelName(kMemNewDelete), "NewDelete");
    EXPECT_STREQ(GetMemLabelName(kMemBaseObject), "BaseObject");
    EXPECT_STREQ(GetMemLabelName(kMemTempAlloc), "TempAlloc");
    EXPECT_STREQ(GetMemLabelName(kMemThreadLocalStorage), "ThreadLocalStorage");
    EXPECT_STREQ(GetMemLabelName(kMemLabelCount), "Custom");
    EXPECT_STREQ(GetMemLabelName(-3), "Custom");
}

// Code that names a label by its word (the animation bindings, the script transfer cache, the free path) gets the
// label's own identifier once the manager exists; a later request leaves the words alone.
TEST(MemoryManager, LabelWordsHoldTheirIdentifiers)
{
    GetAllocationManager();
    for (MemLabelId label = 0; label < kMemLabelCount; ++label)
        ASSERT_EQ(g_MemLabelIdentifiers[label], label);
    GetAllocationManager();
    EXPECT_EQ(g_MemLabelIdentifiers[kMemAnimation], 18);
    EXPECT_EQ(g_MemLabelIdentifiers[kMemScripting], 37);
}

// Containers and objects made through the label helpers come back through them.
TEST(MemoryManager, LabelledObjectsAndContainers)
{
    struct Counted
    {
        explicit Counted(int& c) : count(c) { ++count; }
        ~Counted() { --count; }
        int& count;
    };
    int live = 0;
    Counted* a = OrrinNew<Counted>(kMemUtility, live);
    Counted* b = ORRIN_NEW(Counted, kMemUtility)(live);
    EXPECT_EQ(live, 2);
    OrrinDelete(a, kMemUtility);
    ORRIN_DELETE(b, kMemUtility);
    EXPECT_EQ(live, 0);

    std::vector<int, StlAllocator<int, kMemSTL>> v;
    for (int i = 0; i < 1000; ++i)
        v.push_back(i);
    EXPECT_EQ(v[999], 999);
    EXPECT_TRUE(IsAlignedTo(v.data(), 16));
}

// Many threads allocating and freeing through new and delete at once must not corrupt the heap.
TEST(MemoryManager, ConcurrentNewAndDeleteStayConsistent)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            std::vector<std::string*> live;
            for (int i = 0; i < 5000; ++i)
            {
                live.push_back(new std::string(static_cast<size_t>(16 + (i * 37 + t) % 900), 'x'));
                if (i % 3 == 0)
                {
                    delete live.front();
                    live.erase(live.begin());
                }
            }
            for (std::string* s : live)
            {
                EXPECT_EQ(s->find_first_not_of('x'), std::string::npos);
                delete s;
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_TRUE(GetAllocationManager().GetFallbackAllocator()->CheckIntegrity());
}

// The process-wide manager's own start-up and final shutdown, in a child process so that the rest of the
// suite keeps its manager untouched. Each failed step exits with its own code.
TEST(MemoryManagerDeathTest, ProcessManagerStartsServesAndShutsDown)
{
    EXPECT_EXIT(
        {
            AllocationManager& m = GetAllocationManager();
            m.SetupThreadTempAllocator(0);
            if (!m.IsActive() || m.GetAllocatorCount() != 5)
                _exit(2);
            StackAllocator* stack = m.GetThreadStackAllocator();
            if (stack == nullptr || stack->GetBlockSize() != AllocationManager::kMainThreadTempSize)
                _exit(3);
            void* temp = LabeledMalloc(100, 16, kMemTempAlloc);
            if (!stack->InBlock(temp))
                _exit(4);
            void* object = LabeledMalloc(4, 16, kMemNewDelete);
            if (m.FindAllocatorContaining(object) != m.GetAllocator(kMemNewDelete))
                _exit(5);
            volatile uintptr_t address = reinterpret_cast<uintptr_t>(object);
            FreeTempMemory(temp);
            LabeledFree(object, kMemNewDelete);
            if (!stack->IsEmpty() || m.FindAllocatorContaining(reinterpret_cast<void*>(address)) != nullptr)
                _exit(6);
            void* early = LabeledMalloc(24, 16, kMemNewDelete);
            auto* grown = static_cast<char*>(LabeledMalloc(8, 16, kMemDefault));
            memcpy(grown, "kept", 5);
            BaseAllocator* earlyOwner = m.FindAllocatorContaining(early);
            BaseAllocator* grownOwner = m.FindAllocatorContaining(grown);
            m.ThreadCleanup();
            if (m.IsActive() || m.GetThreadStackAllocator() != nullptr)
                _exit(7);
            void* late = LabeledMalloc(10, 16, kMemTempAlloc);
            if (m.FindAllocatorContaining(late) != m.GetFallbackAllocator())
                _exit(8);
            LabeledFree(late, kMemTempAlloc);
            // Blocks from before the shutdown go back to the allocators that made them, or move out of them.
            LabeledFree(early, kMemNewDelete);
            if (earlyOwner == nullptr || earlyOwner->Contains(early))
                _exit(9);
            auto* moved = static_cast<char*>(LabeledRealloc(grown, 4096, 16, kMemDefault, 0, __FILE__, __LINE__));
            if (moved == nullptr || strcmp(moved, "kept") != 0 || grownOwner->Contains(grown) ||
                m.FindAllocatorContaining(moved) != m.GetFallbackAllocator())
                _exit(10);
            LabeledFree(moved, kMemDefault);
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// Temp memory through the inlined paths of the entry points, on the main thread and a worker at once: the
// block, the pops (also of runs freed out of order) and the totals, which count every thread's stack.
TEST(MemoryManagerDeathTest, InlineTempPathsKeepEveryThreadsTotals)
{
    EXPECT_EXIT(
        {
            AllocationManager& m = GetAllocationManager();
            m.SetupThreadTempAllocator(0);
            StackAllocator* stack = m.GetThreadStackAllocator();
            if (stack == nullptr || t_TempStack != stack->GetRecord())
                _exit(2);
            const size_t before = m.GetTotalAllocatedMemory();
            void* a = LabeledMalloc(100, 16, kMemTempAlloc);
            void* b = LabeledMalloc(50, 16, kMemTempAlloc);
            void* c = LabeledMalloc(10, 64, kMemTempAlloc);
            if (!stack->InBlock(a) || !stack->InBlock(c) || reinterpret_cast<uintptr_t>(c) % 64 != 0 ||
                m.GetTotalAllocatedMemory() - before != 160 || stack->GetNumberOfAllocations() != 3)
                _exit(3);
            FreeTempMemory(b);
            FreeTempMemory(c);
            if (!stack->IsTop(a) || stack->GetUsedBytes() != 100)
                _exit(4);

            std::atomic<int> step{0};
            std::atomic<int> seen{0};
            std::thread worker([&] {
                m.SetupThreadTempAllocator(0);
                StackAllocator* own = m.GetThreadStackAllocator();
                if (own == nullptr || own == stack || own->GetBlockSize() != AllocationManager::kWorkerThreadTempSize)
                    _exit(5);
                step = 1;
                while (seen.load() != 1)
                    std::this_thread::yield();
                void* w = LabeledMalloc(1000, 16, kMemTempAlloc);
                if (!own->InBlock(w))
                    _exit(6);
                step = 2;
                while (seen.load() != 2)
                    std::this_thread::yield();
                LabeledFree(w, kMemTempAlloc);
                if (!own->IsEmpty())
                    _exit(7);
                step = 3;
                while (seen.load() != 3)
                    std::this_thread::yield();
                m.ThreadCleanup();
            });
            size_t totals[4] = {};
            for (int s = 1; s <= 3; ++s)
            {
                while (step.load() != s)
                    std::this_thread::yield();
                totals[s] = m.GetTotalAllocatedMemory();
                seen = s;
            }
            worker.join();
            if (totals[2] - totals[1] != 1000 || totals[3] != totals[1])
                _exit(8);
            FreeTempMemory(a);
            if (!stack->IsEmpty() || stack->GetUsedBytes() != 0)
                _exit(9);
            m.ThreadCleanup();
            if (t_TempStack != nullptr)
                _exit(10);
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}
