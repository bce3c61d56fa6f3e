#include "Runtime/Threads/JobScheduler.h"

#include "Platform/System/PlatformClock.h"
#include "Platform/System/PlatformThread.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/AtomicOps.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Logging.h"

#include <atomic>

namespace
{
constexpr int kGlobalGroupCount = 16;
constexpr int kMaxWorkers = 128;
constexpr int32_t kJobReserveStep = 256;
// An open group's pending count before its waiter arrives: more than any group can hold, so finishing jobs
// never bring it to 0 early.
constexpr int64_t kWaiterBias = int64_t(1) << 40;
// How long an idle thread keeps looking for work before it sleeps: groups come in bursts within a frame, and a
// sleeping worker costs a system call to wake and tens of microseconds to start.
constexpr double kSpinSeconds = 50e-6;
// The owner publishes its first jobs one by one, so workers start on them at once, and later ones in steps that
// grow with the group: each publication is a write to a line that every looking thread reads, which costs the
// owner a wait for their copies, and a step leaves a chunk to take.
constexpr int32_t kMinPublishStep = 16;
constexpr int32_t kMaxPublishStep = 256;

enum WaiterState : int32_t
{
    kWaiterIdle,    // the waiter has not asked to be woken
    kWaiterBlocked, // the waiter sleeps on done, or is about to
    kWaiterDone,    // the last job has finished
};

JobScheduler* g_JobScheduler;
int g_WorkerCountSetting = -1;

void LogSchedulerError(const char* message, int line)
{
    LogMessage(message, 0, "", line, kLogError);
}

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Asks for a cache line with the intent to write it. The job array's lines were last read by the threads that
// ran the group's previous use, so each write would otherwise wait for their copies to be given up.
inline void PrefetchForWrite(const void* address)
{
#if defined(__x86_64__)
    asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address, 1);
#endif
}

// A group's visible and taken counters carry the generation of the group's use in their upper half, so a
// thread that read one use's counters cannot take from the next use with them.
inline uint32_t Generation(uint64_t counter) { return uint32_t(counter >> 32); }
inline int32_t Count(uint64_t counter) { return int32_t(uint32_t(counter)); }
}

// The owner's counter, the takers' counter and the finishing count sit on separate cache lines, so adding,
// taking and finishing jobs do not slow each other down.
struct JobScheduler::JobGroup
{
    // Written by the owner at each publication; read by every thread looking for work.
    alignas(64) std::atomic<uint64_t> visible{0}; // generation, jobs published
    Job* jobs = nullptr;                          // capacity only grows and stays allocated between uses

    alignas(64) std::atomic<uint64_t> taken{0}; // generation, jobs handed out

    // -1 free; kWaiterBias less the finished jobs while open; WaitGroup trades the bias for the added count, so
    // the count reaches 0 when the last job has finished after the waiter arrived.
    alignas(64) std::atomic<int64_t> pending{-1};
    std::atomic<int32_t> waiter{kWaiterIdle};
    Semaphore done;

    // The owner's alone.
    alignas(64) uint32_t generation = 0;
    int32_t added = 0;
    int32_t published = 0; // of the added jobs
    int32_t publishAt = 0; // the added count that publishes next
    int32_t maxJobs = 0;   // the count the group was opened with; 0 while free
    int32_t length = 0;
    int32_t capacity = 0;
};

JobScheduler::JobScheduler(int workerCount, int groupCount, int firstProcessor)
    : m_Groups(nullptr), m_GroupCount(groupCount < 0 ? 0 : groupCount), m_WorkerCount(workerCount),
      m_Workers(nullptr), m_FirstProcessor(firstProcessor), m_WorkersStarted(false), m_Quit(false),
      m_WorkersStopped(false), m_Sleeping(0), m_Looking(0), m_ActiveGroup(0), m_WaitersInside(0),
      m_ProcessorCount(PlatformProcessorCount())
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
        if (m_Groups[i].waiter.load() == kWaiterBlocked)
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
    int id = TryOpenGroup(maxJobs);
    if (id < 0)
        LogSchedulerError("JobScheduler: too many job groups", __LINE__);
    return id;
}

int JobScheduler::TryOpenGroup(int maxJobs)
{
    int id = -1;
    for (int i = 0; i < m_GroupCount && id < 0; ++i)
    {
        int64_t expected = -1;
        if (m_Groups[i].pending.compare_exchange_strong(expected, kWaiterBias))
            id = i;
    }
    if (id < 0)
        return -1;

    // The last use was drained before it was freed, so a thread still holding its counters finds nothing to
    // take; the new generation makes sure it cannot take with them either.
    JobGroup& group = m_Groups[id];
    const uint64_t base = uint64_t(++group.generation) << 32;
    group.taken.store(base, std::memory_order_relaxed);
    group.visible.store(base, std::memory_order_release);
    group.waiter.store(kWaiterIdle, std::memory_order_relaxed);
    group.added = 0;
    group.published = 0;
    group.publishAt = 1;

    // Nothing of this use is published yet, so no thread reads the array while it grows.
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
            group.pending.store(-1, std::memory_order_release);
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
    // Past the opened count the slot would lie outside the array, which other threads may be reading.
    if (group.added >= group.maxJobs)
    {
        LogSchedulerError("JobScheduler: more jobs added than the job group was opened for", __LINE__);
        return false;
    }

    StartWorkers();
    constexpr int32_t kPrefetchAhead = 48;
    if (group.added + kPrefetchAhead < group.maxJobs)
        PrefetchForWrite(&group.jobs[group.added + kPrefetchAhead]);
    group.jobs[group.added++] = Job{function, userData, result};
    if (group.added >= group.publishAt)
        Publish(group);
    return true;
}

void JobScheduler::Publish(JobGroup& group)
{
    const int32_t fresh = group.added - group.published;
    if (fresh == 0)
        return;
    group.published = group.added;
    int32_t step = group.added < kMinPublishStep ? kMinPublishStep : group.added;
    if (group.added < m_WorkerCount)
        step = 1;
    else if (step > kMaxPublishStep)
        step = kMaxPublishStep;
    group.publishAt = group.added + step;
    // Only the owner writes the counter, which publishes the job records with it. Sequentially consistent, as the
    // sleepers' count read next and a worker's look after counting itself asleep are: otherwise both could read
    // the old values, and the worker would sleep through the jobs.
    group.visible.store((uint64_t(group.generation) << 32) | uint32_t(group.added), std::memory_order_seq_cst);
    WakeWorkers(fresh);
}

void JobScheduler::WaitGroup(int groupId)
{
    if (!IsValidGroup(groupId) || m_Groups[groupId].pending.load(std::memory_order_acquire) < 1)
    {
        LogSchedulerError("Invalid job group ID", __LINE__);
        return;
    }

    JobGroup& group = m_Groups[groupId];
    Publish(group);
    AtomicIncrement(&m_WaitersInside);
    if (group.pending.fetch_add(group.added - kWaiterBias, std::memory_order_acq_rel) + group.added - kWaiterBias != 0)
    {
        if (AtomicLoad(&m_ActiveGroup) != groupId)
            AtomicStore(&m_ActiveGroup, groupId);

        TakenJobs taken;
        while (TakeJob(group, taken))
            ExecuteJob(group, taken);

        // The jobs still running are other threads' chunks; they usually end soon, so look before sleeping.
        const double deadline = GetTimeSinceStartup() + kSpinSeconds;
        for (int round = 1; group.waiter.load(std::memory_order_acquire) != kWaiterDone; ++round)
        {
            CpuRelax();
            if ((round & 63) == 0 && GetTimeSinceStartup() > deadline)
            {
                // Whichever of this thread and the last job's finisher comes second sees the other's state.
                // Once the workers are stopped the destructor no longer looks for blocked waiters.
                if (group.waiter.exchange(kWaiterBlocked) != kWaiterDone && !AtomicLoad(&m_WorkersStopped))
                    group.done.Wait();
                break;
            }
        }
    }
    // The finishers have let go of the group: each one's last touch came before the state it left.
    group.maxJobs = 0;
    group.pending.store(-1, std::memory_order_release);

    if (AtomicDecrement(&m_WaitersInside) == 0 && AtomicLoad(&m_Quit))
        m_WaitersLeft.Signal();
}

int JobScheduler::GetGroupCapacity(int groupId) const
{
    return IsValidGroup(groupId) ? m_Groups[groupId].capacity : 0;
}

bool JobScheduler::IsGroupFree(int groupId) const
{
    return IsValidGroup(groupId) && m_Groups[groupId].pending.load(std::memory_order_acquire) == -1;
}

void JobScheduler::WakeWorkers(int count)
{
    // A worker still looking for work takes the jobs without a wake, and a worker beyond the processors would
    // only take turns on them with the threads already running: neither is woken for.
    count -= AtomicLoad(&m_Looking);
    const int awakeLimit = m_ProcessorCount > 1 ? m_ProcessorCount - 1 : 1;
    int woken = 0;
    while (woken < count && AtomicLoad(&m_Sleeping) >= 1 && m_WorkerCount - AtomicLoad(&m_Sleeping) < awakeLimit)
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

bool JobScheduler::WithdrawSleeper()
{
    // A waker that already counted this thread off sends a signal, which this thread must then take.
    for (int32_t sleeping = AtomicLoad(&m_Sleeping); sleeping >= 1; sleeping = AtomicLoad(&m_Sleeping))
        if (AtomicCompareExchange(&m_Sleeping, sleeping - 1, sleeping))
            return true;
    return false;
}

bool JobScheduler::TakeJob(JobGroup& group, TakenJobs& taken) const
{
    uint64_t counter = group.taken.load(std::memory_order_relaxed);
    for (;;)
    {
        const uint64_t visible = group.visible.load(std::memory_order_acquire);
        if (Generation(visible) != Generation(counter))
            return false;
        const int32_t untaken = Count(visible) - Count(counter);
        if (untaken <= 0)
            return false;
        // A share for each thread that may take: chunks shrink as the group drains, so the last ones spread.
        const int32_t chunk = (untaken + m_WorkerCount) / (m_WorkerCount + 1);
        // Success means the counter was still of the generation whose published count was read.
        if (group.taken.compare_exchange_weak(counter, counter + uint64_t(chunk), std::memory_order_relaxed))
        {
            taken = TakenJobs{Count(counter), chunk};
            return true;
        }
    }
}

void JobScheduler::ExecuteJob(JobGroup& group, const TakenJobs& taken)
{
    for (int32_t i = taken.first; i < taken.first + taken.count; ++i)
    {
        const Job& job = group.jobs[i];
        int32_t value = job.function(job.userData);
        if (job.result)
            *job.result = value;
    }
    // The results are stored before the count falls, so whoever sees it reach 0 sees them.
    if (group.pending.fetch_sub(taken.count, std::memory_order_acq_rel) == taken.count &&
        group.waiter.exchange(kWaiterDone, std::memory_order_acq_rel) == kWaiterBlocked)
        group.done.Signal();
}

bool JobScheduler::FetchNextJob(int& currentGroup, TakenJobs& taken)
{
    if (currentGroup >= 0 && TakeJob(m_Groups[currentGroup], taken))
        return true;
    const int start = AtomicLoad(&m_ActiveGroup);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const int id = (start + i) % m_GroupCount;
        if (TakeJob(m_Groups[id], taken))
        {
            if (id != start)
                AtomicStore(&m_ActiveGroup, id);
            currentGroup = id;
            return true;
        }
    }
    currentGroup = -1;
    return false;
}

bool JobScheduler::HasAvailableJobs() const
{
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const uint64_t taken = m_Groups[i].taken.load(std::memory_order_relaxed);
        const uint64_t visible = m_Groups[i].visible.load(std::memory_order_seq_cst);
        if (Generation(visible) == Generation(taken) && Count(visible) > Count(taken))
            return true;
    }
    return false;
}

bool JobScheduler::SpinForJobs()
{
    bool found = false;
    const double deadline = GetTimeSinceStartup() + kSpinSeconds;
    for (int round = 1; !AtomicLoad(&m_Quit); ++round)
    {
        if (HasAvailableJobs())
        {
            found = true;
            break;
        }
        for (int i = 0; i < 8; ++i)
            CpuRelax();
        if ((round & 15) == 0 && GetTimeSinceStartup() > deadline)
            break;
    }
    return found;
}

int32_t JobScheduler::WorkerLoop(void* userData)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(userData);
    int currentGroup = -1;
    TakenJobs taken;
    while (!AtomicLoad(&scheduler->m_Quit))
    {
        if (scheduler->FetchNextJob(currentGroup, taken))
        {
            ExecuteJob(scheduler->m_Groups[currentGroup], taken);
            continue;
        }
        // Counted while it looks, so publishers leave it the jobs; it looks once more after it counts itself asleep.
        AtomicIncrement(&scheduler->m_Looking);
        const bool found = scheduler->SpinForJobs();
        AtomicDecrement(&scheduler->m_Looking);
        if (found)
            continue;
        AtomicIncrement(&scheduler->m_Sleeping);
        // A job published between the last look and the count above would find no sleeper to wake.
        if (scheduler->HasAvailableJobs() && scheduler->WithdrawSleeper())
            continue;
        scheduler->m_Wake.Wait();
    }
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
