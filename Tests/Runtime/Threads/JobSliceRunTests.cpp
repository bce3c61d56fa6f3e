#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/JobSliceRun.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace
{
struct Items
{
    std::vector<std::atomic<int>> stepped;
    std::atomic<bool> outside{false};
    explicit Items(uint32_t count) : stepped(count) {}
};

void Step(void* userData, uint32_t begin, uint32_t end)
{
    Items& items = *static_cast<Items*>(userData);
    if (begin >= end || end > items.stepped.size())
        items.outside = true;
    for (uint32_t i = begin; i < end && i < items.stepped.size(); ++i)
        items.stepped[i].fetch_add(1);
}

void ExpectEachOnce(const Items& items)
{
    EXPECT_FALSE(items.outside.load());
    for (size_t i = 0; i < items.stepped.size(); ++i)
        ASSERT_EQ(items.stepped[i].load(), 1) << "item " << i;
}

class JobSliceRunTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DestroyJobScheduler();
        SetJobWorkerCount(-1);
    }
};
} // namespace

// A slice lost or taken twice between the caller and the jobs would leave an item unstepped or stepped twice,
// whatever the split; a run without a scheduler or workers runs on the caller alone.
TEST_F(JobSliceRunTest, EachItemSteppedOnceForAnySplit)
{
    struct Case
    {
        int workers;
        uint32_t count, slice, jobs;
    };
    const Case cases[] = {{-2, 100, 4, 3}, {0, 100, 4, 3}, {1, 1, 1, 1}, {1, 1000, 1, 1},
                          {4, 1000, 7, 4}, {4, 3, 16, 4},  {3, 0, 4, 2}, {2, 10000, 64, 2}};
    for (const Case& c : cases)
    {
        DestroyJobScheduler();
        if (c.workers >= -1)
        {
            SetJobWorkerCount(c.workers);
            CreateJobScheduler();
        }
        for (int round = 0; round < 20; ++round)
        {
            Items items(c.count);
            JobSliceRun run;
            run.Start(&Step, &items, c.count, c.slice, c.jobs);
            run.Finish();
            ExpectEachOnce(items);
        }
        Items items(c.count);
        JobSliceRun::Run(&Step, &items, c.count, 1, c.slice);
        ExpectEachOnce(items);
    }
}

// A run started for the workers and left for Finish (the particles' second set) is done by the caller when the
// workers never come to it, and a second Start first finishes the run before.
TEST_F(JobSliceRunTest, FinishCompletesAndStartFinishesTheLastRun)
{
    SetJobWorkerCount(2);
    CreateJobScheduler();
    Items first(500), second(500);
    JobSliceRun run;
    run.Start(&Step, &first, 500, 3, 2);
    run.Start(&Step, &second, 500, 3, 2);
    ExpectEachOnce(first);
    run.Finish();
    ExpectEachOnce(second);
    run.Finish();
    ExpectEachOnce(second);
}

// No more threads than the processors can run at once, and none for less than the minimum each: more would only
// take turns with the caller, or cost more to wake than they save.
TEST_F(JobSliceRunTest, ThreadsBoundByProcessorsAndWork)
{
    EXPECT_EQ(JobThreadsFor(1000, 1), 1u);
    cpu_set_t mask;
    ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &mask))
        {
            CPU_SET(cpu, &two);
            ++taken;
        }
    if (taken < 2)
        GTEST_SKIP() << "one processor";
    // Made on a thread of two processors, so the test program's threads keep their mask.
    std::thread pinned(
        [&]
        {
            if (sched_setaffinity(0, sizeof two, &two) != 0)
                return;
            SetJobWorkerCount(4);
            CreateJobScheduler();
        });
    pinned.join();
    ASSERT_NE(GetJobScheduler(), nullptr);
    EXPECT_EQ(GetJobScheduler()->GetWorkerCount(), 4);
    EXPECT_EQ(GetJobScheduler()->GetProcessorCount(), 2);
    EXPECT_EQ(JobThreadsFor(1000, 16), 2u);
    EXPECT_EQ(JobThreadsFor(31, 16), 1u);
    EXPECT_EQ(JobThreadsFor(32, 16), 2u);
    EXPECT_EQ(JobThreadsFor(0, 16), 1u);
    DestroyJobScheduler();
    SetJobWorkerCount(0);
    CreateJobScheduler();
    EXPECT_EQ(JobThreadsFor(1000, 16), 1u);
}
