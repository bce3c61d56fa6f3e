#include "Runtime/Allocator/AllocatorLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Counts updated without atomics under the lock: a lost update means two threads were inside together.
struct Guarded
{
    AllocatorBiasedLock lock;
    uint64_t plain = 0;
    uint64_t pairs[2] = {};
};

void Hammer(Guarded& g, int rounds)
{
    for (int i = 0; i < rounds; ++i)
    {
        AllocatorLockScope scope(g.lock);
        // Nested, as the heap's own calls may nest.
        AllocatorLockScope again(g.lock);
        ++g.plain;
        g.pairs[0] = g.pairs[0] + 1;
        g.pairs[1] = g.pairs[0];
    }
}
} // namespace

// The first thread becomes the owner; owner and revoking threads together never break exclusion, also past
// the revocation limit, when the bias is dropped and everyone takes the inner lock.
TEST(AllocatorBiasedLock, OwnerAndOthersExcludeEachOther)
{
    for (const int othersRounds : {20, 2000})
    {
        Guarded g;
        g.lock.Lock();
        EXPECT_TRUE(g.lock.IsHeldByCurrentThread());
        g.lock.Unlock();
        EXPECT_FALSE(g.lock.IsHeldByCurrentThread());
        const uintptr_t owner = g.lock.GetBiasOwner();
        if (owner != 0)
        {
            EXPECT_EQ(owner, AllocatorLock::CurrentThreadToken());
        }

        constexpr int kOwnerRounds = 200000;
        std::atomic<bool> go{false};
        std::vector<std::thread> others;
        for (int t = 0; t < 3; ++t)
            others.emplace_back([&] {
                while (!go.load())
                    std::this_thread::yield();
                Hammer(g, othersRounds);
                EXPECT_FALSE(g.lock.IsHeldByCurrentThread());
            });
        go = true;
        Hammer(g, kOwnerRounds);
        for (std::thread& t : others)
            t.join();
        EXPECT_EQ(g.plain, uint64_t(kOwnerRounds) + 3u * othersRounds);
        EXPECT_EQ(g.pairs[0], g.pairs[1]);
        if (owner != 0 && othersRounds * 3 >= AllocatorBiasedLock::kMaxRevocations)
        {
            EXPECT_EQ(g.lock.GetBiasOwner(), 0u);
            EXPECT_GE(g.lock.GetRevocationCount(), AllocatorBiasedLock::kMaxRevocations);
        }
        else if (owner != 0)
        {
            EXPECT_EQ(g.lock.GetBiasOwner(), owner);
        }
    }
}

// A thread other than the owner nests its holds too, and the owner can nest while another thread waits for it.
TEST(AllocatorBiasedLock, NestsForOwnerAndOthers)
{
    AllocatorBiasedLock lock;
    lock.Lock();
    lock.Lock();
    std::atomic<bool> entered{false};
    std::thread other([&] {
        lock.Lock();
        lock.Lock();
        EXPECT_TRUE(lock.IsHeldByCurrentThread());
        entered = true;
        lock.Unlock();
        lock.Unlock();
        EXPECT_FALSE(lock.IsHeldByCurrentThread());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered.load());
    // The other thread is (or soon will be) revoking and waiting for these holds to end.
    lock.Lock();
    lock.Unlock();
    lock.Unlock();
    EXPECT_FALSE(entered.load());
    lock.Unlock();
    other.join();
    EXPECT_TRUE(entered.load());
    lock.Lock();
    EXPECT_TRUE(lock.IsHeldByCurrentThread());
    lock.Unlock();
}
