#include "Runtime/Allocator/AllocatorLock.h"

#include "Platform/System/PlatformThread.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORRIN_CPU_RELAX() _mm_pause()
#else
#define ORRIN_CPU_RELAX() ((void)0)
#endif

alignas(8) constinit thread_local char t_AllocatorThreadToken = 0;

void AllocatorLock::LockSlow()
{
    // Short critical sections: spinning a little usually wins over sleeping.
    for (int i = 0; i < 128; ++i)
    {
        ORRIN_CPU_RELAX();
        uint32_t expected = 0;
        if (m_State.load(std::memory_order_relaxed) == 0 &&
            m_State.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            return;
    }
    while (m_State.exchange(2, std::memory_order_acquire) != 0)
        m_State.wait(2, std::memory_order_relaxed);
}

namespace
{
// 0 unknown, 1 available, 2 not available. Enabling twice is harmless, so racing first users need no lock.
std::atomic<int> g_ProcessBarrierState{0};

bool ProcessBarrierAvailable()
{
    int state = g_ProcessBarrierState.load(std::memory_order_acquire);
    if (state == 0)
    {
        state = PlatformProcessMemoryBarrierEnable() ? 1 : 2;
        g_ProcessBarrierState.store(state, std::memory_order_release);
    }
    return state == 1;
}
} // namespace

uintptr_t AllocatorBiasedLock::GetBiasOwner() const
{
    const uintptr_t bias = m_Bias.load(std::memory_order_relaxed);
    return bias == kUnclaimed ? 0 : bias & ~kRevoking;
}

void AllocatorBiasedLock::LockSlow(uintptr_t self)
{
    if (m_Holder.load(std::memory_order_relaxed) == self)
    {
        ++m_Depth;
        return;
    }
    m_Inner.Lock();
    uintptr_t bias = m_Bias.load(std::memory_order_relaxed);
    if (bias == kUnclaimed)
    {
        // Claimed under the inner lock, so no owner can be inside yet.
        bias = ProcessBarrierAvailable() ? self : 0;
        m_Bias.store(bias, std::memory_order_release);
    }
    m_HoldRevoked = false;
    if (bias != 0 && bias != self)
    {
        m_Bias.store(bias | kRevoking, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        // Without the barrier the owner's entry could still be in flight unseen: exclusion is not certain.
        if (!PlatformProcessMemoryBarrier())
            __builtin_trap();
        for (int spins = 0; m_OwnerInside.load(std::memory_order_acquire) != 0; ++spins)
        {
            if (spins < 64)
                ORRIN_CPU_RELAX();
            else
                PlatformThreadYield();
        }
        const int revocations = m_Revocations.load(std::memory_order_relaxed) + 1;
        m_Revocations.store(revocations, std::memory_order_relaxed);
        m_HoldRevoked = true;
        m_RestoreBias = revocations < kMaxRevocations ? bias : 0;
    }
    m_Holder.store(self, std::memory_order_relaxed);
    m_Depth = 1;
}

void AllocatorBiasedLock::UnlockSlow()
{
    if (--m_Depth != 0)
        return;
    m_Holder.store(0, std::memory_order_relaxed);
    // Put back (or, past the revocation limit, dropped) before the next thread can take the inner lock.
    if (m_HoldRevoked)
        m_Bias.store(m_RestoreBias, std::memory_order_release);
    m_Inner.Unlock();
}
