/*
 * Exercises the semaphore with real threads that block in Wait. Both tests poll the waiter count
 * before they post to or destroy a semaphore with sleepers, so the outcome does not hang on timed
 * sleeps. Every waiter is released and joined before Destroy is expected to succeed.
 */
#include "Platform/System/PlatformSemaphore.h"
#include "Platform/System/PlatformThread.h"

#include <cerrno>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
void WaitForWaiters(PlatformSemaphore& semaphore, int count)
{
    while (semaphore.WaiterCount() < count)
        PlatformThreadYield();
}
}

// Waiters are woken in the order they began to wait, one per post.
TEST(PlatformSemaphore, WakesFirstInFirstOut)
{
    PlatformSemaphore semaphore;
    ASSERT_EQ(semaphore.Init(), 0);
    constexpr int kWaiters = 5;

    std::mutex lock;
    std::condition_variable woke;
    std::vector<int> order;
    std::vector<std::thread> threads;
    for (int i = 0; i < kWaiters; ++i)
    {
        threads.emplace_back([&, i] {
            EXPECT_EQ(semaphore.Wait(), 0);
            std::lock_guard<std::mutex> guard(lock);
            order.push_back(i);
            woke.notify_all();
        });
        // Thread i must be queued before thread i + 1 starts, or the queue order would not match
        // the indices.
        WaitForWaiters(semaphore, i + 1);
    }
    for (int i = 0; i < kWaiters; ++i)
    {
        ASSERT_EQ(semaphore.Post(), 0);
        std::unique_lock<std::mutex> guard(lock);
        // Without this wait, two woken threads could race for the mutex and record themselves out
        // of order.
        woke.wait(guard, [&] { return static_cast<int>(order.size()) == i + 1; });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(semaphore.Destroy(), 0);
}

// Posts without waiters are counted; destroying under a sleeping waiter is refused instead of freeing its queue.
TEST(PlatformSemaphore, CountsPostsAndRefusesBusyDestroy)
{
    PlatformSemaphore semaphore;
    ASSERT_EQ(semaphore.Init(), 0);
    EXPECT_EQ(semaphore.Post(), 0);
    EXPECT_EQ(semaphore.Post(), 0);
    EXPECT_EQ(semaphore.Wait(), 0);
    EXPECT_EQ(semaphore.Wait(), 0);

    // Two posts and two waits left the count at 0, so this Wait blocks.
    std::thread waiter([&] { semaphore.Wait(); });
    WaitForWaiters(semaphore, 1);
    EXPECT_EQ(semaphore.Destroy(), EBUSY);
    semaphore.Post();
    waiter.join();
    EXPECT_EQ(semaphore.Destroy(), 0);
}
