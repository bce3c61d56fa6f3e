#pragma once

#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/SemaphoreLock.h"

#include <cstdint>

class Thread;

using JobFunction = int32_t (*)(void* userData);

struct Job
{
    JobFunction function;
    void* userData;
    int32_t* result; // may be null; receives the function's return value
};

// Runs short independent jobs on worker threads, started with the first job. One thread opens a group sized
// for a batch, adds its jobs and waits for the group; the waiter runs still-queued jobs itself, so a batch
// finishes even when every worker is busy, and with no workers each job runs inside the AddJob call.
// Threads take a group's jobs in chunks, a share of those not yet taken, with one compare-and-swap and no lock;
// idle threads look for work a little while before they sleep. The first jobs of a group become visible to the
// workers as they are added, later ones in growing steps, and WaitGroup makes the rest visible.
class JobScheduler
{
public:
    // workerCount below 1 means no workers; firstProcessor negative gives every worker the hint -1.
    JobScheduler(int workerCount, int groupCount, int firstProcessor);
    // Workers finish the chunk they hold and stop; threads still in WaitGroup are woken and have left
    // before the groups are freed.
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // Claims a free group for up to maxJobs jobs; -1 when every group is in use.
    int OpenGroup(int maxJobs);
    // Refused (false) for an invalid group or past the count the group was opened with.
    bool AddJob(int groupId, JobFunction function, void* userData, int32_t* result = nullptr);
    // Returns when every job of the group has finished, and frees the group.
    void WaitGroup(int groupId);

    int GetWorkerCount() const { return m_WorkerCount; }
    int GetGroupCount() const { return m_GroupCount; }
    // The processors this process could use when the scheduler was made: no more threads than these run at once,
    // so no more workers than one less are woken.
    int GetProcessorCount() const { return m_ProcessorCount; }
    // Jobs the group's array has room for; it only grows.
    int GetGroupCapacity(int groupId) const;
    bool IsGroupFree(int groupId) const;

private:
    struct JobGroup;

    void StartWorkers();
    static int32_t WorkerLoop(void* userData);
    int TryOpenGroup(int maxJobs);
    // Makes the group's added jobs visible to other threads and wakes sleepers for them.
    void Publish(JobGroup& group);
    // Consecutive jobs of one group, handed to one thread by one compare-and-swap.
    struct TakenJobs
    {
        int32_t first = 0;
        int32_t count = 0;
    };
    // The worker's next jobs: from its current group when that still has some, else from the first group with
    // work, starting at the active group, which then becomes the current one (-1 when none has work).
    bool FetchNextJob(int& currentGroup, TakenJobs& taken);
    bool HasAvailableJobs() const;
    // Looks for work for a short while, counted among the spinning threads; false when none came.
    bool SpinForJobs();
    bool WithdrawSleeper();
    void WakeWorkers(int count);
    // A share of the group's untaken jobs (shares shrink as the group drains); false when there is none.
    bool TakeJob(JobGroup& group, TakenJobs& taken) const;
    // Runs the taken jobs, stores their results and counts them finished; the last to finish wakes the waiter.
    static void ExecuteJob(JobGroup& group, const TakenJobs& taken);
    bool IsValidGroup(int groupId) const { return groupId >= 0 && groupId < m_GroupCount; }

    JobGroup* m_Groups;
    int m_GroupCount;
    int m_WorkerCount;
    Thread* m_Workers;
    int m_FirstProcessor;
    bool m_WorkersStarted;
    bool m_Quit;
    bool m_WorkersStopped;
    SemaphoreLock m_Lock;
    Semaphore m_Wake;
    int32_t m_Sleeping;
    int32_t m_Looking; // workers spinning for work
    int32_t m_ActiveGroup;
    int32_t m_WaitersInside; // threads inside WaitGroup
    Semaphore m_WaitersLeft;
    int m_ProcessorCount;
};

// The number of workers the global scheduler uses: one less than the processors, at most 128.
int JobWorkerCountForProcessors(int processorCount);
// The global scheduler's worker count from now on (0 to 128; -1 restores one less than the processors).
// Read when the scheduler is created.
void SetJobWorkerCount(int count);
int GetJobWorkerCountSetting();

void CreateJobScheduler();
void DestroyJobScheduler();
// Null outside the lifetime of the global scheduler.
JobScheduler* GetJobScheduler();
