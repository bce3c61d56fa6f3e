#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
bool Aligned(const void* p, size_t a) { return (reinterpret_cast<uintptr_t>(p) & (a - 1)) == 0; }

// A manager of its own, started up on the test's thread as engine start-up does on the main thread.
class StartedManager : public testing::Test
{
protected:
    void SetUp() override
    {
        m = std::make_unique<AllocationManager>();
        m->SetupThreadTempAllocator(0);
    }
    void TearDown() override
    {
        if (m->IsActive())
            m->ThreadCleanup();
    }
    void* Alloc(size_t size, MemLabelId label, size_t align = 16, uint32_t options = 0)
    {
        return m->Allocate(size, align, label, options, "test", 1);
    }
    std::unique_ptr<AllocationManager> m;
};
} // namespace

// Before start-up one fallback allocator serves every label, whatever it is.
TEST(AllocationManager, BeforeStartupEveryLabelIsServedByTheFallback)
{
    AllocationManager m;
    EXPECT_FALSE(m.IsActive());
    for (MemLabelId label : {kMemDefault, kMemNewDelete, kMemTempAlloc, kMemBaseObject, kMemTexture})
    {
        void* p = m.Allocate(40, 16, label, 0, "", 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(m.FindAllocatorContaining(p), m.GetFallbackAllocator()) << label;
        m.Deallocate(p, label);
    }
    EXPECT_EQ(m.GetFallbackAllocator()->GetNumberOfAllocations(), 0);
}

// Labels must reach the allocator that start-up gives them.
TEST_F(StartedManager, LabelsRouteToTheirAllocators)
{
    struct Case
    {
        MemLabelId label;
        const char* allocator;
    };
    const Case cases[] = {
        {kMemDefault, "ALLOC_DEFAULT"},      {kMemManager, "ALLOC_DEFAULT"},     {kMemTempOverflow, "ALLOC_DEFAULT"},
        {kMemNewDelete, "IOS new_delete"},   {kMemBaseObject, "ALLOC_GAMEOBJECT"}, {kMemDynamicGeometry, "ALLOC_GFX"},
        {kMemVertexData, "ALLOC_GFX"},       {kMemImmediateGeometry, "ALLOC_GFX"}, {kMemGeometry, "ALLOC_GFX"},
        {kMemBatchedGeometry, "ALLOC_GFX"},  {kMemTexture, "ALLOC_GFX"},         {kMemShader, "ALLOC_DEFAULT"},
        {kMemProfiler, "ALLOC_PROFILER"},    {kMemMemoryProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfilerString, "ALLOC_PROFILER"}, {kMemStaticString, "ALLOC_FALLBACK"},
        {kMemTempAlloc, "ALLOC_TEMP_THREAD"}, {kMemThreadLocalStorage, "ALLOC_DEFAULT"},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(m->GetAllocator(c.label), nullptr) << c.label;
        EXPECT_STREQ(m->GetAllocator(c.label)->GetName(), c.allocator) << c.label;
        void* p = Alloc(24, c.label);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(m->FindAllocatorContaining(p)->GetName(), c.allocator) << c.label;
        m->Deallocate(p, c.label);
    }
    EXPECT_EQ(m->GetAllocator(kMemLabelCount), nullptr);
    EXPECT_EQ(m->GetAllocator(-1), nullptr);
    const char* listed[] = {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"};
    ASSERT_EQ(m->GetAllocatorCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(m->GetListedAllocator(i)->GetName(), listed[i]);
}

// Every pointer handed out is 16-byte aligned at least, and larger alignments are kept.
TEST_F(StartedManager, AlignmentIsRoundedUpToSixteen)
{
    struct Case
    {
        size_t requested;
        size_t guaranteed;
    };
    const Case cases[] = {{0, 16}, {1, 16}, {4, 16}, {8, 16}, {16, 16}, {24, 32}, {32, 32}, {48, 64}, {64, 64}, {4096, 4096}};
    for (MemLabelId label : {kMemDefault, kMemNewDelete, kMemTempAlloc, kMemStaticString})
        for (const Case& c : cases)
        {
            void* p = Alloc(13, label, c.requested);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(Aligned(p, c.guaranteed)) << "label " << label << " align " << c.requested;
            m->Deallocate(p, label);
        }
    EXPECT_EQ(RoundAllocationAlignment(4), 16u);
    EXPECT_EQ(RoundAllocationAlignment(32), 32u);
    EXPECT_EQ(RoundAllocationAlignment(33), 64u);
}

// Temp memory lives on the calling thread's stack block; a thread without one falls back to label 0.
TEST_F(StartedManager, TempLabelUsesTheThreadStackOrFallsBackToDefault)
{
    StackAllocator* stack = m->GetThreadStackAllocator();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->GetBlockSize(), AllocationManager::kMainThreadTempSize);
    void* p = Alloc(100, kMemTempAlloc);
    EXPECT_TRUE(stack->InBlock(p));
    m->Deallocate(p, kMemTempAlloc);
    EXPECT_TRUE(stack->IsEmpty());

    const int defaultCount = m->GetListedAllocator(0)->GetNumberOfAllocations();
    std::thread([&] {
        EXPECT_EQ(m->GetThreadStackAllocator(), nullptr);
        void* q = Alloc(100, kMemTempAlloc);
        ASSERT_NE(q, nullptr);
        EXPECT_STREQ(m->FindAllocatorContaining(q)->GetName(), "ALLOC_DEFAULT");
        m->Deallocate(q, kMemTempAlloc);
        EXPECT_EQ(m->GetListedAllocator(0)->GetNumberOfAllocations(), defaultCount);
    }).join();
}

// Every engine thread gets a private 64 KiB stack; they never hand out each other's memory.
TEST_F(StartedManager, ThreadsEachGetTheirOwnTempAllocator)
{
    constexpr int kThreads = 4;
    std::latch allocated(kThreads + 1), checked(1);
    std::vector<StackAllocator*> stacks(kThreads);
    std::vector<void*> blocks(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            m->SetupThreadTempAllocator(0);
            stacks[i] = m->GetThreadStackAllocator();
            blocks[i] = Alloc(256, kMemTempAlloc);
            allocated.count_down();
            checked.wait();
            // Another thread's temp pointer is not this thread's to free.
            EXPECT_FALSE(m->GetTempAllocator()->TryDeallocate(blocks[(i + 1) % kThreads]));
            m->Deallocate(blocks[i], kMemTempAlloc);
            m->ThreadCleanup();
        });
    allocated.arrive_and_wait();
    EXPECT_EQ(m->GetTempAllocator()->GetLiveThreadCount(), kThreads + 1);
    for (int i = 0; i < kThreads; ++i)
    {
        ASSERT_NE(stacks[i], nullptr);
        EXPECT_EQ(stacks[i]->GetBlockSize(), AllocationManager::kWorkerThreadTempSize);
        EXPECT_TRUE(stacks[i]->InBlock(blocks[i]));
        for (int j = 0; j < kThreads; ++j)
            if (j != i)
            {
                EXPECT_NE(stacks[i], stacks[j]);
            }
    }
    // Stack memory of every live thread counts; the fallback allocator does not.
    EXPECT_GE(m->GetTotalAllocatedMemory(), size_t(kThreads * 256));
    checked.count_down();
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(m->GetTempAllocator()->GetLiveThreadCount(), 1);
    EXPECT_TRUE(m->IsActive());
}

// A thread that ends without its cleanup call must still give its stack allocator back.
TEST_F(StartedManager, ThreadExitReleasesAForgottenTempAllocator)
{
    std::thread([&] {
        m->SetupThreadTempAllocator(0);
        EXPECT_NE(m->GetThreadStackAllocator(), nullptr);
    }).join();
    EXPECT_EQ(m->GetTempAllocator()->GetLiveThreadCount(), 1);
}

// Freeing under the wrong label still reaches the owner; memory from before start-up is found too.
TEST(AllocationManager, FreesFindTheOwnerWhateverTheLabel)
{
    AllocationManager m;
    void* early = m.Allocate(64, 16, kMemTexture, 0, "", 0);
    m.SetupThreadTempAllocator(0);
    // The thread's stack allocator object is the one label 6 allocation that stays.
    const int baseline[] = {1, 0, 0, 0, 0};
    void* gfx = m.Allocate(64, 16, kMemTexture, 0, "", 0);
    void* nd = m.Allocate(64, 16, kMemNewDelete, 0, "", 0);
    void* temp = m.Allocate(64, 16, kMemTempAlloc, 0, "", 0);
    LogCapture log;
    m.Deallocate(early, kMemBaseObject);
    m.Deallocate(gfx, kMemDefault);
    m.Deallocate(nd, kMemTempAlloc);
    m.Deallocate(temp, kMemDefault);
    EXPECT_EQ(log.Console(), "");
    EXPECT_EQ(m.GetFallbackAllocator()->GetNumberOfAllocations(), 0);
    for (int i = 0; i < m.GetAllocatorCount(); ++i)
        EXPECT_EQ(m.GetListedAllocator(i)->GetNumberOfAllocations(), baseline[i]) << m.GetListedAllocator(i)->GetName();
    EXPECT_TRUE(m.GetThreadStackAllocator()->IsEmpty());
    m.ThreadCleanup();
}

// A pointer no allocator owns is system-heap memory: freed with the system free under any label, silently. A
// reallocation of one has no owner to size the copy from, so it is refused and the block stays the caller's.
TEST_F(StartedManager, ForeignPointersGoToTheSystemFree)
{
    for (MemLabelId label : {kMemDefault, kMemNewDelete, kMemTempAlloc})
    {
        void* foreign = malloc(64);
        LogCapture log;
        m->Deallocate(foreign, label);
        EXPECT_EQ(log.Console(), "") << label;
    }
    void* foreign = malloc(64);
    memset(foreign, 0x5a, 64);
    {
        LogCapture log;
        EXPECT_EQ(m->Reallocate(foreign, 128, 16, kMemDefault, 0, "", 0), nullptr);
        EXPECT_NE(log.Console().find("no allocator owns"), std::string::npos);
    }
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(static_cast<unsigned char*>(foreign)[i], 0x5a);
    free(foreign);
}

// Reallocation keeps the data, and moves it when the pointer belongs to another allocator than the label's.
TEST_F(StartedManager, ReallocateAcrossAllocatorsMovesTheData)
{
    struct Case
    {
        MemLabelId from;
        MemLabelId to;
        size_t oldSize;
        size_t newSize;
    };
    int baseline[AllocationManager::kMaxAllocators] = {};
    for (int i = 0; i < m->GetAllocatorCount(); ++i)
        baseline[i] = m->GetListedAllocator(i)->GetNumberOfAllocations();
    const Case cases[] = {
        {kMemDefault, kMemDefault, 40, 4000},  {kMemDefault, kMemTexture, 40, 4000},   {kMemTexture, kMemDefault, 400, 20},
        {kMemNewDelete, kMemDefault, 40, 300}, {kMemDefault, kMemNewDelete, 40, 300},  {kMemTempAlloc, kMemTempAlloc, 40, 100},
        {kMemTempAlloc, kMemDefault, 40, 100}, {kMemDefault, kMemTempAlloc, 40, 100},  {kMemStaticString, kMemDefault, 40, 100},
    };
    for (const Case& c : cases)
    {
        unsigned char* p = static_cast<unsigned char*>(Alloc(c.oldSize, c.from));
        for (size_t i = 0; i < c.oldSize; ++i)
            p[i] = static_cast<unsigned char>(i * 7);
        unsigned char* q = static_cast<unsigned char*>(m->Reallocate(p, c.newSize, 16, c.to, 0, "", 0));
        ASSERT_NE(q, nullptr);
        const size_t keep = c.oldSize < c.newSize ? c.oldSize : c.newSize;
        for (size_t i = 0; i < keep; ++i)
            ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7)) << c.from << "->" << c.to << " at " << i;
        m->Deallocate(q, c.to);
    }
    for (int i = 0; i < m->GetAllocatorCount(); ++i)
        EXPECT_EQ(m->GetListedAllocator(i)->GetNumberOfAllocations(), baseline[i]) << m->GetListedAllocator(i)->GetName();
    EXPECT_EQ(m->GetFallbackAllocator()->GetNumberOfAllocations(), 0);
    EXPECT_TRUE(m->GetThreadStackAllocator()->IsEmpty());
    void* fresh = m->Reallocate(nullptr, 10, 16, kMemDefault, 0, "", 0);
    EXPECT_TRUE(m->GetListedAllocator(0)->Contains(fresh));
    m->Deallocate(fresh, kMemDefault);
}

// Out of memory: a silent null with option bit 0, else the four-part report and null.
TEST_F(StartedManager, OutOfMemoryReportsUnlessAskedNotTo)
{
    const size_t huge = size_t(1) << 60;
    {
        LogCapture log;
        EXPECT_EQ(Alloc(huge, kMemTexture, 16, kAllocateOptionReturnNullIfOutOfMemory), nullptr);
        EXPECT_EQ(log.Console(), "");
    }
    struct Case
    {
        MemLabelId label;
        const char* name;
    };
    for (const Case& c : {Case{kMemTexture, "Texture"}, Case{kMemLabelCount, "Custom"}, Case{200, "Custom"}})
    {
        LogCapture log;
        EXPECT_EQ(m->Allocate(huge, 16, c.label, 0, "Here.cpp", 77), nullptr);
        const std::string text = log.Console();
        EXPECT_NE(text.find("Could not allocate memory: System out of memory!\n"), std::string::npos);
        EXPECT_NE(text.find("Trying to allocate: " + std::to_string(huge) + "B with 16 alignment. MemoryLabel: " +
                            c.name + "\n"),
                  std::string::npos);
        EXPECT_NE(text.find("Allocation happend at: Line:77 in Here.cpp\n"), std::string::npos);
        EXPECT_NE(text.find("Memory overview\n\n"), std::string::npos);
        EXPECT_NE(text.find("\n[ ALLOC_GFX ] used: "), std::string::npos);
        EXPECT_NE(text.find("(Filename:  Line: 920)"), std::string::npos);
    }
}

// After the main thread's final cleanup, allocation still works and frees of dead allocators' memory are quiet.
TEST(AllocationManager, AfterShutdownTheFallbackServesAndOldFreesAreIgnored)
{
    AllocationManager m;
    m.SetupThreadTempAllocator(0);
    void* old = m.Allocate(64, 16, kMemDefault, 0, "", 0);
    m.ThreadCleanup();
    EXPECT_FALSE(m.IsActive());
    EXPECT_EQ(m.GetAllocatorCount(), 0);
    EXPECT_EQ(m.GetAllocator(kMemTexture), m.GetFallbackAllocator());
    LogCapture log;
    void* p = m.Allocate(64, 16, kMemTempAlloc, 0, "", 0);
    EXPECT_EQ(m.FindAllocatorContaining(p), m.GetFallbackAllocator());
    m.Deallocate(p, kMemTempAlloc);
    m.Deallocate(old, kMemDefault);
    EXPECT_EQ(log.Console(), "");
    // The destroyed allocator left the block behind; give it back so leak checkers stay quiet.
    free(static_cast<char*>(old) - 2 * LowLevelAllocator::kHeaderSize);
}

// Resizing a thread's temp block moves it, so it is refused while temp memory lives on it.
TEST_F(StartedManager, TempBlockResizeIsRefusedWhileInUse)
{
    void* p = Alloc(10, kMemTempAlloc);
    {
        LogCapture log;
        EXPECT_FALSE(m->SetThreadTempAllocatorSize(256 * 1024));
        EXPECT_NE(log.Console().find("Cannot resize"), std::string::npos);
    }
    m->Deallocate(p, kMemTempAlloc);
    EXPECT_TRUE(m->SetThreadTempAllocatorSize(256 * 1024));
    EXPECT_EQ(m->GetThreadStackAllocator()->GetBlockSize(), 256u * 1024);
    EXPECT_EQ(m->GetTotalReservedMemory() >= 256u * 1024, true);
}
