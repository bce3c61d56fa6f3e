#include "Platform/System/PlatformThread.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Support/LogCapture.h"

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
struct CountingJob
{
    std::atomic<int>* counter;
    int32_t value;
    ThreadID ranOn;
};

int32_t CountAndDouble(void* userData)
{
    CountingJob* job = static_cast<CountingJob*>(userData);
    job->ranOn = CurrentThreadID();
    job->counter->fetch_add(1);
    return job->value * 2;
}

// Occupies whichever thread takes it until released.
struct BlockingJob
{
    Semaphore started;
    Semaphore release;
};

int32_t Block(void* userData)
{
    BlockingJob* job = static_cast<BlockingJob*>(userData);
    job->started.Signal();
    job->release.Wait();
    return 99;
}

// Runs a batch of count jobs through one group and checks every result and, when no other thread may
// claim it at once, the group's release.
void RunBatch(JobScheduler& scheduler, int count, bool soleOwner = true)
{
    std::atomic<int> counter{0};
    std::vector<CountingJob> jobs(count);
    std::vector<int32_t> results(count, -1);
    int group = scheduler.OpenGroup(count);
    ASSERT_GE(group, 0);
    for (int i = 0; i < count; ++i)
    {
        jobs[i] = CountingJob{&counter, i, 0};
        ASSERT_TRUE(scheduler.AddJob(group, &CountAndDouble, &jobs[i], &results[i]));
    }
    scheduler.WaitGroup(group);
    EXPECT_EQ(counter.load(), count);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(results[i], 2 * i) << i;
    if (soleOwner)
    {
        EXPECT_TRUE(scheduler.IsGroupFree(group));
    }
}
}

// The global scheduler leaves one processor to the main thread and never has more than 128 workers.
TEST(JobScheduler, WorkerCountForProcessors)
{
    const int cases[][2] = {{1, 0}, {2, 1}, {8, 7}, {129, 128}, {200, 128}};
    for (const auto& c : cases)
        EXPECT_EQ(JobWorkerCountForProcessors(c[0]), c[1]) << c[0];

    EXPECT_EQ(GetJobScheduler(), nullptr);
    CreateJobScheduler();
    ASSERT_NE(GetJobScheduler(), nullptr);
    EXPECT_EQ(GetJobScheduler()->GetWorkerCount(), JobWorkerCountForProcessors(PlatformProcessorCount()));
    EXPECT_EQ(GetJobScheduler()->GetGroupCount(), 16);
    RunBatch(*GetJobScheduler(), 100);
    DestroyJobScheduler();
    EXPECT_EQ(GetJobScheduler(), nullptr);

    // The command line's count replaces the processors' until it is given back.
    SetJobWorkerCount(3);
    CreateJobScheduler();
    EXPECT_EQ(GetJobScheduler()->GetWorkerCount(), 3);
    DestroyJobScheduler();
    SetJobWorkerCount(-1);
    EXPECT_EQ(GetJobWorkerCountSetting(), -1);
}

// Workers start with the first job, so a process that never schedules one has no threads for them; a
// scheduler that never started any is destroyed without waiting for them.
TEST(JobScheduler, WorkersStartWithTheFirstJob)
{
    // Threads another test left behind may end meanwhile: only the threads that were not there before count.
    auto threads = [] {
        std::set<std::string> ids;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
            ids.insert(entry.path().filename().string());
        return ids;
    };
    const std::set<std::string> before = threads();
    auto added = [&before, &threads] {
        int count = 0;
        for (const std::string& id : threads())
            count += before.count(id) == 0 ? 1 : 0;
        return count;
    };
    {
        JobScheduler idle(4, 16, -1);
        EXPECT_EQ(added(), 0);
    }
    JobScheduler scheduler(4, 16, -1);
    EXPECT_EQ(added(), 0);
    RunBatch(scheduler, 10);
    EXPECT_EQ(added(), 4);
}

// Every job of a batch runs once and its result arrives before WaitGroup returns, for several worker counts
// and batches both smaller and larger than the reservation step; groups are reusable afterwards.
TEST(JobScheduler, BatchesCompleteWithResults)
{
    for (int workers : {0, 1, 3, 7})
    {
        JobScheduler scheduler(workers, 16, -1);
        for (int count : {0, 1, 10, 1000})
            RunBatch(scheduler, count);
    }
}

// Without workers a job runs inside AddJob, so its result is there before the wait.
TEST(JobScheduler, NoWorkersRunsJobsAtOnce)
{
    JobScheduler scheduler(0, 16, -1);
    std::atomic<int> counter{0};
    CountingJob job{&counter, 4, 0};
    int32_t result = 0;
    int group = scheduler.OpenGroup(1);
    ASSERT_TRUE(scheduler.AddJob(group, &CountAndDouble, &job, &result));
    EXPECT_EQ(result, 8);
    EXPECT_EQ(job.ranOn, CurrentThreadID());
    scheduler.WaitGroup(group);
    EXPECT_TRUE(scheduler.IsGroupFree(group));
}

// A group refuses jobs past the count it was opened with (which would write past its array) and any job
// once it has been waited for; the jobs it accepted still run.
TEST(JobScheduler, RefusesMoreJobsThanOpened)
{
    LogCapture log;
    JobScheduler scheduler(2, 16, -1);
    std::atomic<int> counter{0};
    std::vector<CountingJob> jobs(4, CountingJob{&counter, 1, 0});
    int group = scheduler.OpenGroup(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(scheduler.AddJob(group, &CountAndDouble, &jobs[i]));
    EXPECT_FALSE(scheduler.AddJob(group, &CountAndDouble, &jobs[3]));
    scheduler.WaitGroup(group);
    EXPECT_EQ(counter.load(), 3);
    EXPECT_FALSE(scheduler.AddJob(group, &CountAndDouble, &jobs[3]));
    EXPECT_EQ(counter.load(), 3);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains("JobScheduler: more jobs added than the job group was opened for"));
}

// The job array is reserved in steps of 256 and only grows.
TEST(JobScheduler, ReservesInStepsOf256)
{
    JobScheduler scheduler(1, 16, -1);
    const int cases[][2] = {{10, 256}, {300, 512}, {20, 512}, {0, 512}};
    for (const auto& c : cases)
    {
        int group = scheduler.OpenGroup(c[0]);
        ASSERT_EQ(group, 0);
        EXPECT_EQ(scheduler.GetGroupCapacity(group), c[1]) << c[0];
        scheduler.WaitGroup(group);
    }
}

// With every group open the next open fails, and the ids it could hand out are refused everywhere.
TEST(JobScheduler, TooManyGroupsAndInvalidIds)
{
    LogCapture log;
    JobScheduler scheduler(1, 16, -1);
    std::vector<int> groups;
    for (int i = 0; i < 16; ++i)
        groups.push_back(scheduler.OpenGroup(1));
    EXPECT_EQ(scheduler.OpenGroup(1), -1);
    EXPECT_TRUE(log.Contains("JobScheduler: too many job groups"));

    std::atomic<int> counter{0};
    CountingJob job{&counter, 1, 0};
    for (int id : {-1, 16})
    {
        EXPECT_FALSE(scheduler.AddJob(id, &CountAndDouble, &job));
        scheduler.WaitGroup(id);
    }
    EXPECT_EQ(counter.load(), 0);
    EXPECT_EQ(log.Errors().size(), 5u);
    EXPECT_TRUE(log.Contains("Invalid job group ID"));

    for (int group : groups)
        scheduler.WaitGroup(group);
    // Waiting again on a free group must not hang on its semaphore.
    scheduler.WaitGroup(groups[0]);
    EXPECT_EQ(log.Errors().size(), 6u);
    EXPECT_GE(scheduler.OpenGroup(1), 0);
}

// With the only worker busy elsewhere, the waiter runs its own queued jobs and does not wait for the worker.
TEST(JobScheduler, WaiterRunsQueuedJobsItself)
{
    JobScheduler scheduler(1, 16, -1);
    BlockingJob blocker;
    int32_t blockerResult = 0;
    int busyGroup = scheduler.OpenGroup(1);
    ASSERT_TRUE(scheduler.AddJob(busyGroup, &Block, &blocker, &blockerResult));
    blocker.started.Wait();

    std::atomic<int> counter{0};
    std::vector<CountingJob> jobs(50, CountingJob{&counter, 0, 0});
    int group = scheduler.OpenGroup(50);
    for (CountingJob& job : jobs)
        scheduler.AddJob(group, &CountAndDouble, &job);
    scheduler.WaitGroup(group);
    EXPECT_EQ(counter.load(), 50);
    for (const CountingJob& job : jobs)
        EXPECT_EQ(job.ranOn, CurrentThreadID());

    blocker.release.Signal();
    scheduler.WaitGroup(busyGroup);
    EXPECT_EQ(blockerResult, 99);
}

// Several threads each using their own groups at once do not disturb each other.
TEST(JobScheduler, ConcurrentOwners)
{
    JobScheduler scheduler(3, 16, -1);
    std::vector<std::thread> owners;
    for (int i = 0; i < 4; ++i)
        owners.emplace_back([&] {
            for (int round = 0; round < 20; ++round)
                RunBatch(scheduler, 300, false);
        });
    for (std::thread& owner : owners)
        owner.join();
}

// Destroying the scheduler while a thread sleeps in WaitGroup wakes that thread and lets it leave before the
// groups are freed; the job a worker held finishes and delivers its result.
TEST(JobScheduler, DestroyWithWaiter)
{
    JobScheduler* scheduler = new JobScheduler(1, 16, -1);
    BlockingJob blocker;
    int32_t result = 0;
    Semaphore queued;
    std::atomic<bool> waitReturned{false};

    std::thread owner([&] {
        int group = scheduler->OpenGroup(1);
        scheduler->AddJob(group, &Block, &blocker, &result);
        // Only the worker can have taken the job, since this thread is not yet waiting.
        blocker.started.Wait();
        queued.Signal();
        scheduler->WaitGroup(group);
        waitReturned = true;
    });
    queued.Wait();
    std::thread destroyer([&] { delete scheduler; });
    blocker.release.Signal();
    destroyer.join();
    owner.join();
    EXPECT_TRUE(waitReturned.load());
    EXPECT_EQ(result, 99);
}
