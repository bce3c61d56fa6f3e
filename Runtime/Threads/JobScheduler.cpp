#include "Runtime/Threads/JobScheduler.h"

#include "Platform/System/PlatformThread.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/AtomicOps.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int kGlobalGroupCount = 16;
constexpr int kMaxWorkers = 128;
constexpr int32_t kJobReserveStep = 256;

JobScheduler* g_JobScheduler;
int g_WorkerCountSetting = -1;

void LogSchedulerError(const char* message, int line)
{
    LogMessage(message, 0, "", line, kLogError);
}
}

struct JobScheduler::JobGroup
{
    int32_t pending = -1;        // -1 free; 1 for the waiter, +1 per added job, -1 per finished job
    int32_t attachedWorkers = 0; // changed only under the scheduler's lock
    int32_t nextJob = 0;
    int32_t jobCount = 0;
    int32_t maxJobs = 0;         // the count the group was opened with; 0 while free
    int32_t waiterBlocked = 0;   // 1 while the waiter sleeps on done
    Job* jobs = nullptr;         // capacity only grows and stays allocated between uses
    int32_t length = 0;
    int32_t capacity = 0;
    Semaphore done;
};

JobScheduler::JobScheduler(int workerCount, int groupCount, int firstProcessor)
    : m_Groups(nullptr), m_GroupCount(groupCount < 0 ? 0 : groupCount), m_WorkerCount(workerCount),
      m_Workers(nullptr), m_FirstProcessor(firstProcessor), m_WorkersStarted(false), m_Quit(false),
      m_WorkersStopped(false), m_Sleeping(0), m_ActiveGroup(0), m_WaitersInside(0)
{
    m_Groups = new JobGroup[m_GroupCount];
    if (m_WorkerCount >= 1)
        m_Workers = new Thread[m_WorkerCount];
}

void JobScheduler::StartWorkers()
{
    // Threads start with the first job: a run that never schedules one pays nothing for them.
    if (AtomicLoad(&m_WorkersStarted))
        return;
    m_Lock.Lock();
    if (!m_WorkersStarted)
    {
        for (int i = 0; i < m_WorkerCount; ++i)
        {
            m_Workers[i].SetName("OrrinWorker");
            m_Workers[i].Start(&JobScheduler::WorkerLoop, this, 0, m_FirstProcessor < 0 ? -1 : m_FirstProcessor + i);
        }
        AtomicStore(&m_WorkersStarted, true);
    }
    m_Lock.Unlock();
}

JobScheduler::~JobScheduler()
{
    AtomicStore(&m_Quit, true);
    FullMemoryBarrier();
    if (AtomicLoad(&m_WorkersStarted))
    {
        for (int i = 0; i < m_WorkerCount; ++i)
            m_Wake.Signal();
        for (int i = 0; i < m_WorkerCount; ++i)
            m_Workers[i].Join(true);
    }
    delete[] m_Workers;
    m_Workers = nullptr;

    // No job can finish any more: wake every waiter that still sleeps, and let each one leave WaitGroup
    // before its group and semaphore go away.
    AtomicStore(&m_WorkersStopped, true);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        if (AtomicLoad(&m_Groups[i].waiterBlocked) != 0)
            m_Groups[i].done.Signal();
    }
    if (AtomicLoad(&m_WaitersInside) != 0)
        m_WaitersLeft.Wait();

    for (int i = 0; i < m_GroupCount; ++i)
        LabeledFree(m_Groups[i].jobs, kMemDynamicArray);
    delete[] m_Groups;
}

int JobScheduler::OpenGroup(int maxJobs)
{
    if (maxJobs < 0)
    {
        LogSchedulerError("JobScheduler: a job group cannot be opened for a negative job count", __LINE__);
        return -1;
    }
    int id = TryOpenGroup(maxJobs, false);
    if (id < 0)
        id = TryOpenGroup(maxJobs, true);
    if (id < 0)
        LogSchedulerError("JobScheduler: too many job groups", __LINE__);
    return id;
}

int JobScheduler::TryOpenGroup(int maxJobs, bool acceptAttachedWorkers)
{
    m_Lock.Lock();
    int id = -1;
    for (int i = 0; i < m_GroupCount; ++i)
    {
        JobGroup& group = m_Groups[i];
        if (AtomicLoad(&group.pending) == -1 && (acceptAttachedWorkers || group.attachedWorkers == 0))
        {
            id = i;
            break;
        }
    }
    if (id < 0)
    {
        m_Lock.Unlock();
        return -1;
    }

    JobGroup& group = m_Groups[id];
    AtomicStore(&group.pending, 1);
    // A worker attached to the group may still be reading its counters; let it detach first.
    while (group.attachedWorkers != 0)
    {
        m_Lock.Unlock();
        PlatformThreadYield();
        m_Lock.Lock();
    }
    AtomicStore(&group.jobCount, 0);
    AtomicStore(&group.nextJob, 0);
    m_Lock.Unlock();

    // With no jobs published nobody can attach, so the array may be grown outside the lock.
    int32_t reserve = (maxJobs + kJobReserveStep - 1) / kJobReserveStep * kJobReserveStep;
    if (group.capacity < reserve)
    {
        LabeledFree(group.jobs, kMemDynamicArray);
        group.capacity = 0;
        group.jobs = static_cast<Job*>(
            LabeledMalloc(sizeof(Job) * reserve, alignof(Job), kMemDynamicArray, 0, __FILE__, __LINE__));
        if (!group.jobs)
        {
            // The memory manager has reported it; hand the group back.
            AtomicStore(&group.pending, -1);
            return -1;
        }
        group.capacity = reserve;
    }
    group.length = maxJobs;
    group.maxJobs = maxJobs;
    return id;
}

bool JobScheduler::AddJob(int groupId, JobFunction function, void* userData, int32_t* result)
{
    if (m_WorkerCount < 1)
    {
        int32_t value = function(userData);
        if (result)
            *result = value;
        return true;
    }
    if (!IsValidGroup(groupId))
    {
        LogSchedulerError("Invalid job group ID", __LINE__);
        return false;
    }

    JobGroup& group = m_Groups[groupId];
    int32_t slot = AtomicLoad(&group.jobCount);
    // Past the opened count the slot would lie outside the array, which workers may be reading.
    if (slot >= group.maxJobs)
    {
        LogSchedulerError("JobScheduler: more jobs added than the job group was opened for", __LINE__);
        return false;
    }

    StartWorkers();
    AtomicIncrement(&group.pending);
    group.jobs[slot] = Job{function, userData, result};
    int32_t untaken = AtomicIncrement(&group.jobCount) - AtomicLoad(&group.nextJob);
    WakeWorkers(untaken);
    return true;
}

void JobScheduler::WaitGroup(int groupId)
{
    if (!IsValidGroup(groupId) || AtomicLoad(&m_Groups[groupId].pending) < 1)
    {
        LogSchedulerError("Invalid job group ID", __LINE__);
        return;
    }

    JobGroup& group = m_Groups[groupId];
    AtomicIncrement(&m_WaitersInside);
    if (AtomicDecrement(&group.pending) != 0)
    {
        m_Lock.Lock();
        AtomicStore(&m_ActiveGroup, groupId);
        m_Lock.Unlock();

        Job job;
        while (TakeJob(group, job))
            ExecuteJob(group, job);

        AtomicStore(&group.waiterBlocked, 1);
        // Once the workers are stopped the destructor no longer looks for blocked waiters.
        if (!AtomicLoad(&m_WorkersStopped))
            group.done.Wait();
        AtomicStore(&group.waiterBlocked, 0);
    }
    group.maxJobs = 0;
    AtomicDecrement(&group.pending);

    if (AtomicDecrement(&m_WaitersInside) == 0 && AtomicLoad(&m_Quit))
        m_WaitersLeft.Signal();
}

int JobScheduler::GetGroupCapacity(int groupId) const
{
    return IsValidGroup(groupId) ? m_Groups[groupId].capacity : 0;
}

bool JobScheduler::IsGroupFree(int groupId) const
{
    return IsValidGroup(groupId) && AtomicLoad(&m_Groups[groupId].pending) == -1;
}

void JobScheduler::WakeWorkers(int count)
{
    int woken = 0;
    while (woken < count && AtomicLoad(&m_Sleeping) >= 1)
    {
        if (AtomicDecrement(&m_Sleeping) < 0)
        {
            AtomicIncrement(&m_Sleeping);
            break;
        }
        m_Wake.Signal();
        ++woken;
    }
}

bool JobScheduler::TakeJob(JobGroup& group, Job& job)
{
    for (;;)
    {
        int32_t next = AtomicLoad(&group.nextJob);
        if (next >= AtomicLoad(&group.jobCount))
            return false;
        if (AtomicCompareExchange(&group.nextJob, next + 1, next))
        {
            job = group.jobs[next];
            return true;
        }
    }
}

void JobScheduler::ExecuteJob(JobGroup& group, const Job& job)
{
    int32_t value = job.function(job.userData);
    if (job.result)
    {
        FullMemoryBarrier();
        *job.result = value;
    }
    if (AtomicDecrement(&group.pending) == 0)
        group.done.Signal();
}

bool JobScheduler::FetchNextJob(int& currentGroup, Job& job)
{
    // A worker attached to the active group takes from it with one compare-and-swap and no lock.
    if (currentGroup >= 0 && currentGroup == AtomicLoad(&m_ActiveGroup) && TakeJob(m_Groups[currentGroup], job))
        return true;

    m_Lock.Lock();
    if (currentGroup >= 0)
        --m_Groups[currentGroup].attachedWorkers;
    int start = AtomicLoad(&m_ActiveGroup);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        int id = (start + i) % m_GroupCount;
        if (TakeJob(m_Groups[id], job))
        {
            ++m_Groups[id].attachedWorkers;
            AtomicStore(&m_ActiveGroup, id);
            currentGroup = id;
            m_Lock.Unlock();
            return true;
        }
    }
    currentGroup = -1;
    m_Lock.Unlock();
    return false;
}

int32_t JobScheduler::WorkerLoop(void* userData)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(userData);
    int currentGroup = -1;
    if (AtomicLoad(&scheduler->m_Quit))
        return 0;
    do
    {
        Job job;
        if (scheduler->FetchNextJob(currentGroup, job))
        {
            ExecuteJob(scheduler->m_Groups[currentGroup], job);
        }
        else
        {
            AtomicIncrement(&scheduler->m_Sleeping);
            scheduler->m_Wake.Wait();
        }
    } while (!AtomicLoad(&scheduler->m_Quit));
    return 0;
}

int JobWorkerCountForProcessors(int processorCount)
{
    int workers = processorCount - 1;
    return workers > kMaxWorkers ? kMaxWorkers : workers;
}

void SetJobWorkerCount(int count)
{
    g_WorkerCountSetting = count < 0 ? -1 : (count > kMaxWorkers ? kMaxWorkers : count);
}

int GetJobWorkerCountSetting()
{
    return g_WorkerCountSetting;
}

void CreateJobScheduler()
{
    if (g_JobScheduler)
        return;
    const int workers =
        g_WorkerCountSetting >= 0 ? g_WorkerCountSetting : JobWorkerCountForProcessors(PlatformProcessorCount());
    g_JobScheduler = new JobScheduler(workers, kGlobalGroupCount, -1);
}

void DestroyJobScheduler()
{
    delete g_JobScheduler;
    g_JobScheduler = nullptr;
}

JobScheduler* GetJobScheduler()
{
    return g_JobScheduler;
}
