#pragma once

#include <atomic>
#include <cstdint>

// A run of independent items stepped in small slices that the caller and a few jobs take from one shared
// cursor. No more threads join than can run at once (the workers and the caller, bounded by the processors this
// process may use), and none for less work than a wake costs: workers beyond the processors would only take
// turns with the caller, and a worker that holds half the run while the system has put it aside would keep the
// caller waiting. With slices, the caller waits at most for the slices already begun.
using JobSliceFunction = void (*)(void* userData, uint32_t begin, uint32_t end);

// Threads worth using for count items when each should get at least minimumPerThread: 1 means the caller alone.
uint32_t JobThreadsFor(uint32_t count, uint32_t minimumPerThread);

class JobSliceRun
{
public:
    JobSliceRun() = default;
    JobSliceRun(const JobSliceRun&) = delete;
    JobSliceRun& operator=(const JobSliceRun&) = delete;
    ~JobSliceRun() { Finish(); }

    // Hands the run to up to jobs job threads; they start on it at once. function sees [begin, end) ranges.
    void Start(JobSliceFunction function, void* userData, uint32_t count, uint32_t slice, uint32_t jobs);
    // Takes what is left on this thread and returns when every item has been stepped.
    void Finish();

    // Start with threads - 1 jobs (threads from JobThreadsFor), then Finish.
    static void Run(JobSliceFunction function, void* userData, uint32_t count, uint32_t minimumPerThread,
                    uint32_t slice);

private:
    static int32_t RunSlices(void* run);
    void TakeSlices();

    JobSliceFunction m_Function = nullptr;
    void* m_UserData = nullptr;
    uint32_t m_Count = 0;
    uint32_t m_Slice = 1;
    int m_Group = -1;
    bool m_Open = false;
    // On a line of its own: every thread of the run writes it.
    alignas(64) std::atomic<uint64_t> m_Next{0};
};
