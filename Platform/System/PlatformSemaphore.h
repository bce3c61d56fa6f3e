#pragma once

#include "Platform/System/PlatformMutex.h"

// A counting semaphore that wakes its waiters in first-in-first-out order, which POSIX
// semaphores do not promise. Every call returns 0 or the platform error code.
class PlatformSemaphore
{
public:
    PlatformSemaphore() = default;
    PlatformSemaphore(const PlatformSemaphore&) = delete;
    PlatformSemaphore& operator=(const PlatformSemaphore&) = delete;

    // Count 0, no waiters.
    int Init();
    // Refused with EBUSY while a thread waits.
    int Destroy();

    // Hands the count to the longest waiting thread, or keeps it when nobody waits.
    int Post();
    int Wait();

    // Threads blocked in Wait right now.
    int WaiterCount();

    struct Waiter;

private:
    PlatformMutex m_Lock;
    Waiter* m_Head = nullptr;
    Waiter* m_Tail = nullptr;
    int m_Count = 0;
    int m_Waiters = 0;
};
