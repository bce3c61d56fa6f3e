/*
 * Checks how threads attach to the script runtime: a count per thread, a table of slots shared by
 * all threads, and a scope object that attaches and detaches by lifetime. The tests run real
 * worker threads, because the main thread is already attached and the scope leaves it alone. Where
 * slot counts are compared, a mutex and a condition variable hold the workers at known points, so
 * the numbers do not depend on scheduling. The last test is separate and covers the method filter
 * predicates.
 */
#include "Tests/Runtime/Scripting/ScriptingTestClasses.h"

#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingThreadAttach.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class ScriptingThreadAttachTest : public ScriptingTest
{
};

// Nested attachments of one thread count; only the last detach detaches it from the runtime.
TEST_F(ScriptingThreadAttachTest, CountedAttachAndDetach)
{
    std::thread worker([] {
        EXPECT_FALSE(ScriptingThreadDetachIfLast()); // never attached: nothing changes
        EXPECT_NE(ScriptingThreadAttachIfNeeded(GetScriptingDomain()), 0u);
        EXPECT_NE(ScriptingThreadAttachIfNeeded(GetScriptingDomain()), 0u);
        EXPECT_EQ(ScriptingThreadAttachCount(), 2);
        EXPECT_NE(ScriptingGetCurrentThread(), nullptr);
        // True means that one attachment was released, not that the thread has left the runtime:
        // the count goes from 2 to 1 here and the thread stays attached.
        EXPECT_TRUE(ScriptingThreadDetachIfLast());
        EXPECT_NE(ScriptingGetCurrentThread(), nullptr); // still attached
        EXPECT_TRUE(ScriptingThreadDetachIfLast());
        EXPECT_EQ(ScriptingGetCurrentThread(), nullptr);
        EXPECT_EQ(ScriptingThreadAttachCount(), 0);
        // Back at zero the thread behaves like one that was never attached, so a surplus detach is
        // refused rather than driving the count below zero.
        EXPECT_FALSE(ScriptingThreadDetachIfLast());
    });
    worker.join();
}

// More threads than the four slots the platform had all attach at once, each with its own slot.
TEST_F(ScriptingThreadAttachTest, NoSlotLimit)
{
    constexpr int kThreads = 7;
    std::mutex mutex;
    std::condition_variable changed;
    int attached = 0;
    bool release = false;
    // Atomic because the workers raise it before they take the mutex.
    std::atomic<int> withRuntimeThread{0};
    // The checks below are relative to this value, so slots already in use do not disturb them.
    const int32_t slotsBefore = ScriptingThreadAttachSlotCount();
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            // Declared before the lock and therefore destroyed after it, so the thread detaches
            // once the mutex is free again.
            ScriptingThreadAttachScope scope;
            if (ScriptingGetCurrentThread())
                ++withRuntimeThread;
            std::unique_lock<std::mutex> lock(mutex);
            ++attached;
            // One condition variable serves two waits, the main thread's for all attachments and
            // the workers' for the release, so waking a single waiter could pick the wrong one.
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return attached == kThreads; });
        // Read while every worker is still held inside its scope; after the release the slots
        // could go at any moment.
        EXPECT_EQ(ScriptingThreadAttachSlotCount(), slotsBefore + kThreads);
        release = true;
        changed.notify_all();
    }
    // The scopes end inside the threads, so only after the joins is the slot count sure to be back
    // at its start.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(withRuntimeThread.load(), kThreads);
    EXPECT_EQ(ScriptingThreadAttachSlotCount(), slotsBefore);
}

// A freed slot is reused, and a nested attach of a thread that holds a later slot only raises its count.
TEST_F(ScriptingThreadAttachTest, SlotsAreReused)
{
    std::mutex mutex;
    std::condition_variable changed;
    // Orders the two threads: at 1 the first has attached, at 2 the second has too, at 3 the first
    // has detached and left a gap ahead of the second's slot.
    int step = 0;
    auto waitFor = [&](int wanted) {
        std::unique_lock<std::mutex> lock(mutex);
        // Compares with >= because the step may already have moved past the wanted value before
        // this thread gets to wait.
        changed.wait(lock, [&] { return step >= wanted; });
    };
    auto advance = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        ++step;
        changed.notify_all();
    };
    std::thread a([&] {
        ScriptingThreadAttachIfNeeded(GetScriptingDomain());
        advance(); // 1
        waitFor(2);
        ScriptingThreadDetachIfLast();
        advance(); // 3
    });
    std::thread b([&] {
        waitFor(1);
        ScriptingThreadAttachIfNeeded(GetScriptingDomain());
        advance(); // 2
        waitFor(3);
        // The first thread's slot is free now. Taking the first free slot without looking for the
        // thread's own entry would list it twice, giving 2 slots instead of 1.
        ScriptingThreadAttachIfNeeded(GetScriptingDomain());
        EXPECT_EQ(ScriptingThreadAttachCount(), 2);
        EXPECT_EQ(ScriptingThreadAttachSlotCount(), 1);
        // Two attachments need two detaches; with only one the slot would stay taken and the final
        // check for 0 would fail.
        ScriptingThreadDetachIfLast();
        ScriptingThreadDetachIfLast();
    });
    a.join();
    b.join();
    EXPECT_EQ(ScriptingThreadAttachSlotCount(), 0);
}

// The main thread is never entered in the table by the scope.
TEST_F(ScriptingThreadAttachTest, MainThreadScopeDoesNothing)
{
    {
        ScriptingThreadAttachScope scope;
        EXPECT_EQ(ScriptingThreadAttachCount(), 0);
    }
    // Checked after the scope has ended, so its destructor must not have detached the main thread
    // either.
    EXPECT_NE(ScriptingGetCurrentThread(), nullptr);
}

// The method filter predicates.
TEST_F(ScriptingThreadAttachTest, MethodFilters)
{
    // Conditions add up: 0x1 turns down the static row and 0x2 the instance row, so 0x3 matches
    // neither kind.
    const struct
    {
        uint32_t flags;
        bool isInstance;
        int32_t parameters;
        bool matches;
    } cases[] = {
        {0x4, true, 1, false}, {0x4, false, 0, true}, {0x1, false, 0, false}, {0x1, true, 3, true},
        {0x2, true, 2, false}, {0x2, false, 2, true}, {0x3, true, 0, false}, {0x3, false, 0, false},
        {0x8, true, 5, true},  {0x8, false, 0, true}, {0x0, false, 9, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptingMethodMatchesFilter(c.flags, c.isInstance, c.parameters), c.matches)
            << c.flags << " " << c.isInstance << " " << c.parameters;
    // Agrees with the table, where 0x8 lets both of its rows through: a bit that excludes nothing
    // does not count as a filter.
    EXPECT_FALSE(HasScriptingMethodFilter(0x8));
    EXPECT_TRUE(HasScriptingMethodFilter(0x4));
    EXPECT_EQ(GetScriptingClassFromSystemType(nullptr), nullptr);
}
