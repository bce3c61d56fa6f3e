#include "Runtime/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Allocator/TLSAllocator.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

namespace
{

StackAllocator* MakeStack(BaseAllocator* overflow)
{
    return OrrinNew<StackAllocator>(kMemManager, size_t(4096), overflow, "ALLOC_TEMP_THREAD");
}
} // namespace

// The wrapper only reaches the calling thread's allocator; other threads see none.
TEST(TLSAllocator, OperationsActOnTheCallingThreadsAllocator)
{
    DynamicHeapAllocator<LowLevelAllocator> overflow(64 * 1024, 0, true, "overflow");
    TLSAllocator<StackAllocator> tls("ALLOC_TEMP_THREAD");
    EXPECT_FALSE(tls.IsUsable());
    EXPECT_EQ(tls.Allocate(16, 16), nullptr);
    EXPECT_FALSE(tls.TryDeallocate(&overflow));

    ASSERT_TRUE(tls.ThreadInitializeInstance(MakeStack(&overflow)));
    EXPECT_TRUE(tls.IsUsable());
    void* p = tls.Allocate(100, 16);
    EXPECT_TRUE(tls.Contains(p));
    EXPECT_EQ(tls.GetUsedBytes(), 100u);
    EXPECT_EQ(tls.GetReservedBytes(), 4096u);
    std::thread([&] {
        EXPECT_FALSE(tls.IsUsable());
        EXPECT_FALSE(tls.Contains(p));
        EXPECT_FALSE(tls.TryDeallocate(p));
        EXPECT_EQ(tls.Reallocate(p, 200, 16), nullptr);
    }).join();
    // A second allocator for the same thread is refused; the first one stays.
    StackAllocator* extra = MakeStack(&overflow);
    EXPECT_FALSE(tls.ThreadInitializeInstance(extra));
    OrrinDelete(extra, kMemManager);
    EXPECT_TRUE(tls.TryDeallocate(p));
    EXPECT_EQ(tls.GetUsedBytes(), 0u);
    tls.ThreadCleanup();
    EXPECT_FALSE(tls.IsUsable());
    EXPECT_EQ(tls.GetLiveThreadCount(), 0);
}

// Only one wrapper is expected at a time; a second one still works but says so.
TEST(TLSAllocator, SecondInstanceLogsTheOneInstanceMessage)
{
    TLSAllocator<StackAllocator> first("first");
    LogCapture log;
    {
        TLSAllocator<StackAllocator> second("second");
        EXPECT_NE(log.Console().find("Only one instance of the TLS allocator is allowed because of TLS implementation"),
                  std::string::npos);
        EXPECT_GE(TLSAllocator<StackAllocator>::GetInstanceCount(), 2);
    }
}
