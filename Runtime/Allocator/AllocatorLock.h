#pragma once

#include <atomic>
#include <cstdint>

// Its address is the thread's lock token; inline so that taking an uncontended lock makes no call. Aligned so
// that the low bits of a token are free for flags.
alignas(8) extern constinit thread_local char t_AllocatorThreadToken;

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

// A recursive lock biased to the first thread that takes it, its owner: the owner takes and releases it with
// plain stores and a compiler fence, no atomic read-modify-write. Any other thread takes the inner lock and
// then revokes the bias for the length of its hold: it raises a flag and has the platform put every running
// thread of the process through a full memory barrier, after which the owner has either seen the flag or is
// seen inside and is waited for. A revocation costs a system call, so after kMaxRevocations the bias is
// dropped for good and every thread takes the inner lock. Without the platform barrier there is no bias.
class AllocatorBiasedLock
{
public:
    static constexpr int kMaxRevocations = 256;

    constexpr AllocatorBiasedLock() = default;
    AllocatorBiasedLock(const AllocatorBiasedLock&) = delete;
    AllocatorBiasedLock& operator=(const AllocatorBiasedLock&) = delete;

    void Lock()
    {
        const uintptr_t self = AllocatorLock::CurrentThreadToken();
        const uintptr_t bias = m_Bias.load(std::memory_order_relaxed);
        // Only the owner finds its token here, so only the owner reads its depth.
        if ((bias & ~kRevoking) == self && m_OwnerDepth != 0) [[unlikely]]
        {
            // Also while a revoker waits: it waits for this hold to end.
            ++m_OwnerDepth;
            return;
        }
        if (bias == self) [[likely]]
        {
            m_OwnerInside.store(1, std::memory_order_relaxed);
            // A revoker's process-wide barrier orders the store before the load; the compiler must not swap them.
            std::atomic_signal_fence(std::memory_order_seq_cst);
            if (m_Bias.load(std::memory_order_acquire) == self) [[likely]]
            {
                m_OwnerDepth = 1;
                return;
            }
            m_OwnerInside.store(0, std::memory_order_release);
        }
        LockSlow(self);
    }

    // The owner's depth is non-zero only while the owner holds the lock its own way, which no other holder can
    // overlap, so any holder may read it here.
    void Unlock()
    {
        if (m_OwnerDepth != 0) [[likely]]
        {
            if (--m_OwnerDepth == 0) [[likely]]
                m_OwnerInside.store(0, std::memory_order_release);
            return;
        }
        UnlockSlow();
    }

    bool IsHeldByCurrentThread() const
    {
        const uintptr_t self = AllocatorLock::CurrentThreadToken();
        if (m_Holder.load(std::memory_order_relaxed) == self)
            return true;
        return (m_Bias.load(std::memory_order_relaxed) & ~kRevoking) == self && m_OwnerDepth != 0;
    }
    // The owner's token, or 0 when the lock has no bias (yet, or any more).
    uintptr_t GetBiasOwner() const;
    int GetRevocationCount() const { return m_Revocations.load(std::memory_order_relaxed); }

private:
    static constexpr uintptr_t kRevoking = 1;
    static constexpr uintptr_t kUnclaimed = 2;

    void LockSlow(uintptr_t self);
    void UnlockSlow();

    // The owner's token; with kRevoking while another thread holds the lock. 0: no bias.
    std::atomic<uintptr_t> m_Bias{kUnclaimed};
    std::atomic<uint32_t> m_OwnerInside{0};
    // Written by the owner only, while it holds the lock its own way.
    uint32_t m_OwnerDepth = 0;
    // The holder that took the inner lock, and its depth.
    std::atomic<uintptr_t> m_Holder{0};
    uint32_t m_Depth = 0;
    // Whether the current holder revoked the bias, and what to put back.
    bool m_HoldRevoked = false;
    uintptr_t m_RestoreBias = 0;
    std::atomic<int> m_Revocations{0};
    AllocatorLock m_Inner;
};

// Holds a lock for a scope; a false condition means no locking.
template <class Lock>
class AllocatorLockScope
{
public:
    AllocatorLockScope(Lock& lock, bool enabled = true) : m_Lock(enabled ? &lock : nullptr)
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
    Lock* m_Lock;
};
