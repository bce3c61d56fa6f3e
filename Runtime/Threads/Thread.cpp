/*
 * Runs an entry function on a platform thread, with its state in an object that the owner and the
 * new thread share. Start fills in the fields and creates the thread; ThreadWrapper publishes the
 * handle there, calls the entry between the two allocator hooks and stores the result; Join waits
 * and clears the handle, after which Start can be used again. The object must therefore outlive
 * the thread. A quit request is just a flag that the entry has to poll. The main-thread queries
 * use a separately recorded ID.
 */
#include "Runtime/Threads/Thread.h"

#include "Runtime/Threads/AtomicOps.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdio>

namespace
{
PlatformThreadID g_MainThreadID;
ThreadTempAllocatorSetupHook g_TempAllocatorSetup;
ThreadTempAllocatorReleaseHook g_TempAllocatorRelease;

// Runs before ordinary static initialisers, so their code already sees the main thread.
__attribute__((constructor(101))) void RecordMainThreadAtImageLoad()
{
    g_MainThreadID = PlatformThreadSelf();
}

void LogThreadError(const char* message, int line)
{
    LogMessage(message, 0, "", line, kLogError);
}
}

ThreadID CurrentThreadID()
{
    return PlatformThreadSelf();
}

ThreadID GetMainThreadID()
{
    return g_MainThreadID;
}

void SetMainThreadID()
{
    g_MainThreadID = PlatformThreadSelf();
}

bool CurrentThreadIsMainThread()
{
    return PlatformThreadEqual(PlatformThreadSelf(), g_MainThreadID);
}

void SetThreadTempAllocatorHooks(ThreadTempAllocatorSetupHook setup, ThreadTempAllocatorReleaseHook release)
{
    // ThreadWrapper skips a null hook, so passing null turns that call off.
    __atomic_store_n(&g_TempAllocatorSetup, setup, __ATOMIC_SEQ_CST);
    __atomic_store_n(&g_TempAllocatorRelease, release, __ATOMIC_SEQ_CST);
}

Thread::Thread()
    : m_Thread(0), m_HasThread(false), m_CreationPriority(0), m_Processor(-1), m_UserData(nullptr),
      m_Entry(nullptr), m_Running(false), m_QuitSignaled(false), m_Priority(ThreadPriority::Normal),
      m_Name(nullptr), m_Result(0)
{
}

Thread::~Thread() = default;

void Thread::Start(EntryFunction entry, void* userData, size_t stackSize, int32_t processor)
{
    AtomicStore(&m_QuitSignaled, false);
    m_UserData = userData;
    m_Entry = entry;
    // Set before creation: a short entry can end and clear the flag before PlatformThreadCreate
    // returns, and a store after that would mark the thread as running again.
    AtomicStore(&m_Running, true);
    m_Processor = processor;
    m_CreationPriority = 0;

    PlatformThreadID thread = 0;
    int result = PlatformThreadCreate(&thread, stackSize, &Thread::ThreadWrapper, this);
    if (result != 0)
    {
        // Leave the object idle with no handle, so a later Join does not wait on a thread that never was.
        char message[64];
        snprintf(message, sizeof(message), "Error creating thread: %d", result);
        LogThreadError(message, __LINE__);
        AtomicStore(&m_Running, false);
        return;
    }
    PublishHandle(thread);

    int policy = 0;
    int priority = 0;
    // The priority the system chose becomes the meaning of Normal and the upper end for
    // BelowNormal; if the query fails, 0 stays in its place.
    if (PlatformThreadGetSchedule(thread, &policy, &priority) == 0)
        m_CreationPriority = priority;

    // A new thread already runs at what Normal maps to, so just a different stored choice needs a
    // platform call.
    if (m_Priority != ThreadPriority::Normal)
        UpdatePriority();
}

void* Thread::ThreadWrapper(void* argument)
{
    Thread* thread = static_cast<Thread*>(argument);
    // The creator may not have stored the handle yet; a body that asks about its own thread needs it.
    thread->PublishHandle(PlatformThreadSelf());
    if (ThreadTempAllocatorSetupHook setup = __atomic_load_n(&g_TempAllocatorSetup, __ATOMIC_SEQ_CST))
        setup(0);

    int32_t result = thread->m_Entry(thread->m_UserData);
    // Join discards the platform's exit value, so this field is how the result reaches the owner.
    thread->m_Result = result;

    AtomicStore(&thread->m_Running, false);
    FullMemoryBarrier();

    // This runs after m_Running was cleared: IsRunning can be false while the thread is still
    // releasing its allocator, and it takes a Join to know that it has ended.
    if (ThreadTempAllocatorReleaseHook release = __atomic_load_n(&g_TempAllocatorRelease, __ATOMIC_SEQ_CST))
        release();
    PlatformThreadExit(reinterpret_cast<void*>(static_cast<intptr_t>(result)));
}

void Thread::Join(bool signalQuit)
{
    // No request is stored once the body has ended; Start clears an old one before the next run.
    if (AtomicLoad(&m_Running) && signalQuit)
        AtomicStore(&m_QuitSignaled, true);

    // This flag, not a zero handle, tells whether there is a thread to join; a second Join finds
    // it false and skips the platform call.
    bool hasThread = AtomicLoad(&m_HasThread);
    PlatformThreadID handle = __atomic_load_n(&m_Thread, __ATOMIC_SEQ_CST);
    bool joiningItself = hasThread && PlatformThreadEqual(handle, PlatformThreadSelf());
    if (joiningItself)
    {
        char message[256];
        snprintf(message, sizeof(message), "***Thread '%s' tried to join itself!***", m_Name ? m_Name : "");
        LogThreadError(message, __LINE__);
    }

    if (hasThread)
    {
        int result = PlatformThreadJoin(handle, nullptr);
        if (result != 0)
        {
            char message[64];
            snprintf(message, sizeof(message), "Error joining threads: %d", result);
            LogThreadError(message, __LINE__);
        }
        // Nobody can join the thread once its handle is gone, so let the platform reclaim it when it ends.
        if (joiningItself)
            PlatformThreadDetach(handle);
        __atomic_store_n(&m_Thread, PlatformThreadID(0), __ATOMIC_SEQ_CST);
        AtomicStore(&m_HasThread, false);
    }
    AtomicStore(&m_Running, false);
}

void Thread::PublishHandle(PlatformThreadID handle)
{
    // Both the creator and the new thread store the same value.
    __atomic_store_n(&m_Thread, handle, __ATOMIC_SEQ_CST);
    AtomicStore(&m_HasThread, true);
}

void Thread::SetPriority(ThreadPriority priority)
{
    // On an idle thread the request is dropped, not remembered.
    if (!AtomicLoad(&m_Running) || priority == m_Priority)
        return;
    m_Priority = priority;
    UpdatePriority();
}

bool Thread::IsRunning() const
{
    return AtomicLoad(&m_Running);
}

bool Thread::IsQuitSignaled() const
{
    return AtomicLoad(&m_QuitSignaled);
}

bool Thread::IsCurrentThread() const
{
    return AtomicLoad(&m_HasThread) &&
           PlatformThreadEqual(__atomic_load_n(&m_Thread, __ATOMIC_SEQ_CST), PlatformThreadSelf());
}

int Thread::PriorityTarget(ThreadPriority priority, int minimum, int maximum, int creationPriority)
{
    switch (priority)
    {
    case ThreadPriority::High:
        return maximum;
    case ThreadPriority::Normal:
        return creationPriority;
    case ThreadPriority::BelowNormal:
        // Halfway down to the minimum, rounded by integer division: minimum 1 and creation
        // priority 50 give 1 + 49 / 2 = 25.
        return minimum + (creationPriority - minimum) / 2;
    default:
        return minimum;
    }
}

void Thread::UpdatePriority()
{
    if (!AtomicLoad(&m_HasThread))
        return;
    PlatformThreadID handle = __atomic_load_n(&m_Thread, __ATOMIC_SEQ_CST);
    int policy = 0;
    int current = 0;
    if (PlatformThreadGetSchedule(handle, &policy, &current) != 0)
        LogThreadError("pthread_getschedparam(m_Thread, &policy, &param)", __LINE__);

    int minimum = PlatformThreadPriorityMin(policy);
    int maximum = PlatformThreadPriorityMax(policy);
    int target = PriorityTarget(m_Priority, minimum, maximum, m_CreationPriority);
    // Under a policy whose range is a single value, such as 0 to 0, a thread created at that value
    // gets it as the target for every ThreadPriority, and the call ends here.
    if (target == current)
        return;
    if (PlatformThreadSetSchedule(handle, policy, target) != 0)
        LogThreadError("pthread_setschedparam(m_Thread, policy, &param)", __LINE__);
}
