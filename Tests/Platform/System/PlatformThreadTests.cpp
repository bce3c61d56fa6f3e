#include "Platform/System/PlatformClock.h"
#include "Platform/System/PlatformThread.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace
{
void* ReturnArgument(void* argument)
{
    return argument;
}
}

// Creation with and without a stack size, and the exit value handed back by join.
TEST(PlatformThread, CreateAndJoin)
{
    for (size_t stackSize : {size_t(0), size_t(128 * 1024)})
    {
        PlatformThreadID thread = 0;
        int value = 42;
        ASSERT_EQ(PlatformThreadCreate(&thread, stackSize, &ReturnArgument, &value), 0);
        EXPECT_FALSE(PlatformThreadEqual(thread, PlatformThreadSelf()));
        void* exitValue = nullptr;
        ASSERT_EQ(PlatformThreadJoin(thread, &exitValue), 0);
        EXPECT_EQ(exitValue, &value);
    }
}

// The scheduling query of a thread lies inside its policy's range.
TEST(PlatformThread, ScheduleWithinPolicyRange)
{
    int policy = -1;
    int priority = -1;
    ASSERT_EQ(PlatformThreadGetSchedule(PlatformThreadSelf(), &policy, &priority), 0);
    EXPECT_LE(PlatformThreadPriorityMin(policy), priority);
    EXPECT_GE(PlatformThreadPriorityMax(policy), priority);
    EXPECT_EQ(PlatformThreadSetSchedule(PlatformThreadSelf(), policy, priority), 0);
    EXPECT_GE(PlatformProcessorCount(), 1);
}

// The count is of the processors the thread may run on, as `taskset` limits them, not of the machine's.
TEST(PlatformThread, ProcessorCountFollowsTheAffinityMask)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all))
            allowed.push_back(cpu);
    EXPECT_EQ(PlatformProcessorCount(), int(allowed.size()));
    for (size_t limit : {size_t(1), size_t(2)})
    {
        if (allowed.size() < limit)
            continue;
        // On a thread of its own, so the test program's threads keep their mask.
        int counted = 0;
        std::thread pinned([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (size_t i = 0; i < limit; ++i)
                CPU_SET(allowed[i], &some);
            if (sched_setaffinity(0, sizeof some, &some) == 0)
                counted = PlatformProcessorCount();
        });
        pinned.join();
        EXPECT_EQ(counted, int(limit));
    }
}

// The clock never runs backwards and a zero sleep returns at once.
TEST(PlatformClock, MonotonicAndZeroSleep)
{
    double first = GetTimeSinceStartup();
    EXPECT_EQ(PlatformSleep(0, 0), 0);
    EXPECT_GE(GetTimeSinceStartup(), first);
    EXPECT_GE(first, 0.0);
}

// Where the process-wide barrier can be enabled, it then works, also when called again and again.
TEST(PlatformThread, ProcessMemoryBarrier)
{
    if (!PlatformProcessMemoryBarrierEnable())
        GTEST_SKIP() << "no process-wide memory barrier on this kernel";
    EXPECT_TRUE(PlatformProcessMemoryBarrierEnable());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PlatformProcessMemoryBarrier());
}
