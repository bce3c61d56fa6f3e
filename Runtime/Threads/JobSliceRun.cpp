/*
 * Steps a counted range on several threads at once. Start resets the shared cursor and queues jobs
 * that all run the same loop, TakeSlices. Finish runs that loop on the calling thread too and then
 * waits for the group, so the run object and the user data must stay alive until it returns. With
 * no group open, the caller takes every slice itself.
 */
#include "Runtime/Threads/JobSliceRun.h"

#include "Runtime/Threads/JobScheduler.h"

uint32_t JobThreadsFor(uint32_t count, uint32_t minimumPerThread)
{
    const JobScheduler* scheduler = GetJobScheduler();
    const int workers = scheduler != nullptr ? scheduler->GetWorkerCount() : 0;
    uint32_t threads = workers > 0 ? uint32_t(workers) + 1 : 1;
    const int processors = scheduler != nullptr ? scheduler->GetProcessorCount() : 1;
    if (threads > uint32_t(processors > 1 ? processors : 1))
        threads = uint32_t(processors > 1 ? processors : 1);
    // Rounds down: 1000 items at a minimum of 300 give 3 threads; 200 items give 0, which the
    // return raises to 1.
    const uint32_t bySize = count / (minimumPerThread > 0 ? minimumPerThread : 1);
    if (threads > bySize)
        threads = bySize;
    return threads > 1 ? threads : 1;
}

void JobSliceRun::Start(JobSliceFunction function, void* userData, uint32_t count, uint32_t slice, uint32_t jobs)
{
    // Jobs of a run still open read the fields set below, so that run has to end first.
    Finish();
    m_Function = function;
    m_UserData = userData;
    m_Count = count;
    m_Slice = slice > 0 ? slice : 1;
    m_Next.store(0, std::memory_order_relaxed);
    m_Open = true;
    JobScheduler* scheduler = jobs > 0 && count > 0 ? GetJobScheduler() : nullptr;
    m_Group = scheduler != nullptr && scheduler->GetWorkerCount() > 0 ? scheduler->OpenGroup(int(jobs)) : -1;
    if (m_Group < 0)
        return;
    for (uint32_t j = 0; j < jobs; ++j)
        // A refused job leaves its share to the others and to Finish.
        if (!scheduler->AddJob(m_Group, &RunSlices, this))
            break;
}

void JobSliceRun::Finish()
{
    if (!m_Open)
        return;
    TakeSlices();
    if (m_Group >= 0)
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitGroup(m_Group);
    m_Group = -1;
    m_Open = false;
}

void JobSliceRun::Run(JobSliceFunction function, void* userData, uint32_t count, uint32_t minimumPerThread,
                      uint32_t slice)
{
    const uint32_t threads = JobThreadsFor(count, minimumPerThread);
    if (threads <= 1)
    {
        if (count > 0)
            function(userData, 0, count);
        return;
    }
    JobSliceRun run;
    run.Start(function, userData, count, slice, threads - 1);
    run.Finish();
}

int32_t JobSliceRun::RunSlices(void* run)
{
    static_cast<JobSliceRun*>(run)->TakeSlices();
    return 0;
}

void JobSliceRun::TakeSlices()
{
    for (;;)
    {
        // Each add hands its thread a range no other gets. With 10 items in slices of 4 the ranges
        // are 0-4, 4-8 and 8-10; the next add returns 12 and ends the loop.
        const uint64_t begin = m_Next.fetch_add(m_Slice, std::memory_order_relaxed);
        if (begin >= m_Count)
            return;
        const uint64_t end = begin + m_Slice < m_Count ? begin + m_Slice : m_Count;
        m_Function(m_UserData, uint32_t(begin), uint32_t(end));
    }
}
