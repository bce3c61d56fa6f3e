/*
 * Wraps pthreads, the scheduler and the membarrier system call, with thread handles carried as
 * PlatformThreadID. The thread calls mostly pass on the pthread error code as their return value.
 * The processor and memory queries turn kernel answers into plain counts. The process-wide barrier
 * has to be enabled once before its fast form works.
 */
#include "Platform/System/PlatformThread.h"

#include <cerrno>
#include <cstring>
#include <linux/membarrier.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

static_assert(sizeof(pthread_t) <= sizeof(PlatformThreadID), "pthread_t does not fit PlatformThreadID");

static pthread_t ToNative(PlatformThreadID thread)
{
    return static_cast<pthread_t>(thread);
}

// Creates a thread with the given stack size, or with the system default when it is 0. A size the
// system does not accept is returned as an error and no thread starts.
int PlatformThreadCreate(PlatformThreadID* outThread, size_t stackSize, PlatformThreadEntry entry, void* argument)
{
    pthread_t thread;
    int result;
    if (stackSize != 0)
    {
        pthread_attr_t attr;
        result = pthread_attr_init(&attr);
        if (result != 0)
            return result;
        result = pthread_attr_setstacksize(&attr, stackSize);
        if (result == 0)
            result = pthread_create(&thread, &attr, entry, argument);
        pthread_attr_destroy(&attr);
    }
    else
    {
        result = pthread_create(&thread, nullptr, entry, argument);
    }
    // The new thread may already be running before this store, so its entry must not count on
    // finding its ID there.
    if (result == 0)
        *outThread = static_cast<PlatformThreadID>(thread);
    return result;
}

int PlatformThreadJoin(PlatformThreadID thread, void** outExitValue)
{
    return pthread_join(ToNative(thread), outExitValue);
}

int PlatformThreadDetach(PlatformThreadID thread)
{
    return pthread_detach(ToNative(thread));
}

void PlatformThreadExit(void* exitValue)
{
    // Does not return; the value goes to whoever joins the thread.
    pthread_exit(exitValue);
}

PlatformThreadID PlatformThreadSelf()
{
    return static_cast<PlatformThreadID>(pthread_self());
}

int PlatformThreadSystemId()
{
    return static_cast<int>(gettid());
}

bool PlatformThreadIsProcessInitial()
{
    // On Linux the first thread's ID equals the process ID.
    return gettid() == getpid();
}

bool PlatformThreadEqual(PlatformThreadID a, PlatformThreadID b)
{
    return pthread_equal(ToNative(a), ToNative(b)) != 0;
}

int PlatformThreadGetSchedule(PlatformThreadID thread, int* outPolicy, int* outPriority)
{
    sched_param param{};
    int policy = 0;
    int result = pthread_getschedparam(ToNative(thread), &policy, &param);
    if (result == 0)
    {
        *outPolicy = policy;
        *outPriority = param.sched_priority;
    }
    return result;
}

int PlatformThreadSetSchedule(PlatformThreadID thread, int policy, int priority)
{
    sched_param param{};
    param.sched_priority = priority;
    // The priority must lie in the policy's range, as given by PlatformThreadPriorityMin and
    // PlatformThreadPriorityMax.
    return pthread_setschedparam(ToNative(thread), policy, &param);
}

int PlatformThreadPriorityMin(int policy)
{
    return sched_get_priority_min(policy);
}

int PlatformThreadPriorityMax(int policy)
{
    return sched_get_priority_max(policy);
}

// Counts the processors the calling thread may run on, not those installed: a thread confined to
// two of 64 gets 2. The result is at least 1.
int PlatformProcessorCount()
{
    // The mask grows with the machine: a set too small for the kernel's is refused with EINVAL.
    for (int bits = 1024; bits <= (1 << 20); bits *= 2)
    {
        cpu_set_t* set = CPU_ALLOC(bits);
        if (set == nullptr)
            break;
        const size_t size = CPU_ALLOC_SIZE(bits);
        // Takes the set's size in bytes, 128 for 1024 bits.
        const int rc = sched_getaffinity(0, size, set);
        const int count = rc == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (rc == 0 && count >= 1)
            return count;
        // Only EINVAL is worth another try with a doubled set; other errors go to the count of
        // online processors below.
        if (rc != 0 && errno != EINVAL)
            break;
    }
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1 : static_cast<int>(count);
}

int PlatformPhysicalMemoryMB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // The product is formed in bytes first: 4194304 pages of 4096 bytes give 16384. The next line
    // caps what an int cannot hold.
    const long long megabytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return megabytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(megabytes);
}

void PlatformThreadYield()
{
    sched_yield();
}

namespace
{
long MembarrierCall(int command) { return syscall(__NR_membarrier, command, 0, 0); }
} // namespace

// Registers the process for the fast barrier. False means the kernel lacks it or refused the
// registration.
bool PlatformProcessMemoryBarrierEnable()
{
    // The query returns a bit mask of the supported commands, or a negative value when the call
    // itself is not available.
    const long supported = MembarrierCall(MEMBARRIER_CMD_QUERY);
    if (supported < 0 || (supported & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0)
        return false;
    return MembarrierCall(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
}

// Makes the running threads of this process pass a memory barrier, trying the cheapest way first.
// On false no barrier took place, so the caller must not rely on ordering.
bool PlatformProcessMemoryBarrier()
{
    if (MembarrierCall(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0)
        return true;
    // A forked child may have to register again; the global form needs no registration but is slow.
    if (MembarrierCall(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0 &&
        MembarrierCall(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0)
        return true;
    return MembarrierCall(MEMBARRIER_CMD_GLOBAL) == 0;
}
