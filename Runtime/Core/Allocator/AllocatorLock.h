#pragma once

#include <atomic>
#include <cstdint>

// Its address is the thread's lock token; inline so that taking an uncontended lock makes no call.
extern constinit thread_local char t_AllocatorThreadToken;

// A small recursive lock for the allocators. It is constant-initialised, never allocates and needs no set-up,
// so allocators built before main (or inside static initialisers) can use it. Uncontended it is one
// compare-and-swap; waiters spin briefly and then sleep on the word.
class AllocatorLock
{
public:
    constexpr AllocatorLock() = default;
    AllocatorLock(const AllocatorLock&) = delete;
    AllocatorLock& operator=(const AllocatorLock&) = delete;

    void Lock()
    {
        const uintptr_t self = CurrentThreadToken();
        if (m_Owner.load(std::memory_order_relaxed) == self)
        {
            ++m_Depth;
            return;
        }
        uint32_t expected = 0;
        if (!m_State.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            LockSlow();
        m_Owner.store(self, std::memory_order_relaxed);
        m_Depth = 1;
    }

    void Unlock()
    {
        if (--m_Depth != 0)
            return;
        m_Owner.store(0, std::memory_order_relaxed);
        if (m_State.exchange(0, std::memory_order_release) == 2)
            m_State.notify_one();
    }

    bool IsHeldByCurrentThread() const { return m_Owner.load(std::memory_order_relaxed) == CurrentThreadToken(); }

    // A per-thread value that is unique among live threads.
    static uintptr_t CurrentThreadToken() { return reinterpret_cast<uintptr_t>(&t_AllocatorThreadToken); }

private:
    void LockSlow();

    // 0 free, 1 held, 2 held with sleepers.
    std::atomic<uint32_t> m_State{0};
    std::atomic<uintptr_t> m_Owner{0};
    uint32_t m_Depth = 0;
};

// Holds a lock for a scope; a null lock or a false condition means no locking.
class AllocatorLockScope
{
public:
    AllocatorLockScope(AllocatorLock& lock, bool enabled = true) : m_Lock(enabled ? &lock : nullptr)
    {
        if (m_Lock)
            m_Lock->Lock();
    }
    ~AllocatorLockScope()
    {
        if (m_Lock)
            m_Lock->Unlock();
    }
    AllocatorLockScope(const AllocatorLockScope&) = delete;
    AllocatorLockScope& operator=(const AllocatorLockScope&) = delete;

private:
    AllocatorLock* m_Lock;
};
