#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/SemaphoreLock.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Threads/ThreadSleep.h"
#include "Tests/Support/LogCapture.h"

#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct BodyData
{
    int32_t input = 0;
    bool sawMainThread = true;
    ThreadID id = 0;
};

int32_t DoubleInput(void* userData)
{
    BodyData* data = static_cast<BodyData*>(userData);
    data->sawMainThread = CurrentThreadIsMainThread();
    data->id = CurrentThreadID();
    return data->input * 2;
}

int32_t LoopUntilQuit(void* userData)
{
    Thread* self = static_cast<Thread*>(userData);
    int32_t polls = 0;
    while (!self->IsQuitSignaled())
        ++polls;
    return polls >= 0 ? 7 : 0;
}

int32_t WaitOnSemaphore(void* userData)
{
    static_cast<Semaphore*>(userData)->Wait();
    return 0;
}
}

// Start runs the body on another thread with its user data, Join collects its result, and the same
// object can be started again; the body does not see itself as the main thread.
TEST(Thread, StartJoinAndRestart)
{
    Thread thread;
    for (int32_t input : {21, 5})
    {
        BodyData data;
        data.input = input;
        thread.Start(&DoubleInput, &data);
        thread.Join(false);
        EXPECT_FALSE(thread.IsRunning());
        EXPECT_EQ(thread.GetResult(), input * 2);
        EXPECT_FALSE(data.sawMainThread);
        EXPECT_NE(data.id, CurrentThreadID());
    }
    EXPECT_TRUE(CurrentThreadIsMainThread());
    EXPECT_EQ(GetMainThreadID(), CurrentThreadID());
}

// The name is the engine's own (the self-join message); the system thread keeps the name it inherits.
TEST(Thread, NameStaysWithTheEngine)
{
    char creator[32] = {};
    pthread_getname_np(pthread_self(), creator, sizeof creator);
    Thread thread;
    thread.SetName("OrrinWorker");
    std::string seen;
    thread.Start(
        [](void* userData) -> int32_t {
            char buffer[32] = {};
            pthread_getname_np(pthread_self(), buffer, sizeof buffer);
            *static_cast<std::string*>(userData) = buffer;
            return 0;
        },
        &seen);
    thread.Join(false);
    EXPECT_EQ(seen, creator);
    EXPECT_STREQ(thread.GetName(), "OrrinWorker");
}

// A custom stack size and the processor hint reach the thread without breaking it; the hint is stored only.
TEST(Thread, StartWithStackSizeAndProcessorHint)
{
    Thread thread;
    BodyData data;
    data.input = 4;
    thread.Start(&DoubleInput, &data, 256 * 1024, 3);
    thread.Join(false);
    EXPECT_EQ(thread.GetResult(), 8);
    EXPECT_EQ(thread.GetProcessor(), 3);
}

// Join(true) must set the quit request, or a body that polls it would never return.
TEST(Thread, JoinWithQuitStopsPollingBody)
{
    Thread thread;
    thread.Start(&LoopUntilQuit, &thread);
    thread.Join(true);
    EXPECT_EQ(thread.GetResult(), 7);
    EXPECT_FALSE(thread.IsRunning());
}

// Joining a thread that never started must not call the platform with an empty handle.
TEST(Thread, JoinNeverStartedDoesNothing)
{
    LogCapture log;
    Thread thread;
    thread.Join(true);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
    EXPECT_TRUE(log.Errors().empty());
}

// A body that joins its own thread is reported, the platform's refusal is logged, and the call returns.
TEST(Thread, JoinItselfIsReported)
{
    struct SelfJoin
    {
        static int32_t Body(void* userData)
        {
            static_cast<Thread*>(userData)->Join(false);
            return 0;
        }
    };
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer's join bookkeeping does not survive a self-join";
#endif
    LogCapture log;
    // Never freed: the thread cannot be joined, so nothing orders its last writes before a delete.
    // The list itself is never destroyed either, so the leak checker still sees the threads at exit.
    static auto* keep = new std::vector<Thread*>();
    keep->push_back(new Thread);
    Thread& thread = *keep->back();
    static Semaphore finished;
    thread.SetName("Selfish");
    // The release hook is the last thing a thread runs, so waiting for it keeps the whole thread inside this
    // test: later tests install hooks of their own.
    SetThreadTempAllocatorHooks(nullptr, [] { finished.Signal(); });
    thread.Start(&SelfJoin::Body, &thread);
    finished.Wait();
    SetThreadTempAllocatorHooks(nullptr, nullptr);
    EXPECT_TRUE(log.Contains("***Thread 'Selfish' tried to join itself!***"));
    EXPECT_TRUE(log.Contains("Error joining threads: " + std::to_string(EDEADLK)));
}

// A priority asked for before Start is not stored, so the thread starts at its creation priority;
// one asked for while running is kept.
TEST(Thread, PriorityIsStoredOnlyWhileRunning)
{
    Thread thread;
    thread.SetPriority(ThreadPriority::High);
    EXPECT_EQ(thread.GetPriority(), ThreadPriority::Normal);

    Semaphore release;
    thread.Start(&WaitOnSemaphore, &release);
    thread.SetPriority(ThreadPriority::BelowNormal);
    EXPECT_EQ(thread.GetPriority(), ThreadPriority::BelowNormal);
    release.Signal();
    thread.Join(false);
}

// The mapping of the engine's levels onto a policy's range, including the truncating half step.
TEST(Thread, PriorityTargetTable)
{
    struct Case
    {
        ThreadPriority priority;
        int minimum, maximum, creation, expected;
    };
    const Case cases[] = {
        {ThreadPriority::BelowNormal, 15, 47, 31, 23}, {ThreadPriority::BelowNormal, 15, 47, 16, 15},
        {ThreadPriority::High, 15, 47, 31, 47},        {ThreadPriority::Normal, 15, 47, 31, 31},
        {ThreadPriority::Low, 15, 47, 31, 15},         {static_cast<ThreadPriority>(3), 15, 47, 31, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Thread::PriorityTarget(c.priority, c.minimum, c.maximum, c.creation), c.expected)
            << static_cast<int>(c.priority) << " from " << c.creation;
}

// Whole seconds and microsecond-resolution nanoseconds, from the single-precision value.
TEST(ThreadSleep, IntervalTable)
{
    struct Case
    {
        double seconds;
        int64_t wholeSeconds, nanoseconds;
    };
    const Case cases[] = {{0.2, 0, 200000000}, {1.5, 1, 500000000}, {0.0, 0, 0}, {3.0, 3, 0}};
    for (const Case& c : cases)
    {
        ThreadSleepInterval interval = ThreadSleepIntervalFor(c.seconds);
        EXPECT_EQ(interval.seconds, c.wholeSeconds) << c.seconds;
        EXPECT_EQ(interval.nanoseconds, c.nanoseconds) << c.seconds;
    }
    ThreadSleep(0.0);
}

namespace
{
int g_SetupSize = -1;
std::atomic<int> g_Setups{0};
std::atomic<int> g_Releases{0};
ThreadID g_ReleaseThread = 0;

void CountSetup(size_t size)
{
    g_SetupSize = static_cast<int>(size);
    ++g_Setups;
}
void CountRelease()
{
    g_ReleaseThread = CurrentThreadID();
    ++g_Releases;
}
int32_t SeesSetupDone(void*)
{
    return g_Setups.load() == 1 && g_Releases.load() == 0 ? 1 : 0;
}
}

// The temporary allocator hooks frame the body on the new thread itself.
TEST(Thread, TempAllocatorHooksFrameTheBody)
{
    g_Setups = 0;
    g_Releases = 0;
    SetThreadTempAllocatorHooks(&CountSetup, &CountRelease);
    Thread thread;
    thread.Start(&SeesSetupDone, nullptr);
    thread.Join(false);
    SetThreadTempAllocatorHooks(nullptr, nullptr);

    EXPECT_EQ(thread.GetResult(), 1);
    EXPECT_EQ(g_SetupSize, 0);
    EXPECT_EQ(g_Releases.load(), 1);
    EXPECT_NE(g_ReleaseThread, CurrentThreadID());
}

// The mutex is recursive, and IsLocked does not count the calling thread's own hold.
TEST(Mutex, RecursiveAndIsLocked)
{
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    EXPECT_FALSE(mutex.IsLocked());

    bool lockedElsewhere = false;
    bool triedElsewhere = true;
    std::thread other([&] {
        lockedElsewhere = mutex.IsLocked();
        triedElsewhere = mutex.TryLock();
    });
    other.join();
    EXPECT_TRUE(lockedElsewhere);
    EXPECT_FALSE(triedElsewhere);

    mutex.Unlock();
    mutex.Unlock();
    std::thread after([&] { lockedElsewhere = mutex.IsLocked(); });
    after.join();
    EXPECT_FALSE(lockedElsewhere);
}

// Signals given before the waits are kept, so no wait blocks.
TEST(Semaphore, CountsSignalsAhead)
{
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    semaphore.Wait();
    semaphore.Wait();
}

// Under contention the lock still admits one thread at a time: no increment of a plain counter is lost.
TEST(SemaphoreLock, ExcludesUnderContention)
{
    SemaphoreLock lock;
    int counter = 0;
    constexpr int kThreads = 4;
    constexpr int kRounds = 3000;
    std::thread threads[kThreads];
    for (std::thread& t : threads)
        t = std::thread([&] {
            for (int i = 0; i < kRounds; ++i)
            {
                lock.Lock();
                ++counter;
                lock.Unlock();
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter, kThreads * kRounds);
}
