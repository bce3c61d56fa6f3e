/*
 * Handles the contended path of the lock, and defines the thread-local byte whose address
 * identifies a thread.
 */
#include "Runtime/Core/Allocator/AllocatorLock.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORRIN_CPU_RELAX() _mm_pause()
#else
#define ORRIN_CPU_RELAX() ((void)0)
#endif

constinit thread_local char t_AllocatorThreadToken = 0;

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
    // Storing 2 even after a wake-up makes Unlock notify again, so other sleepers are not
    // forgotten.
    while (m_State.exchange(2, std::memory_order_acquire) != 0)
        m_State.wait(2, std::memory_order_relaxed);
}
