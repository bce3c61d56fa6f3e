#include "Runtime/Threads/SemaphoreLock.h"

#include "Runtime/Threads/AtomicOps.h"

void SemaphoreLock::Lock()
{
    // The unlocking thread's signal hands the lock straight to one waiter.
    if (AtomicIncrement(&m_Count) != 1)
        m_Semaphore.Wait();
}

void SemaphoreLock::Unlock()
{
    if (AtomicDecrement(&m_Count) != 0)
        m_Semaphore.Signal();
}
