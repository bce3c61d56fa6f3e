#pragma once

#include "Runtime/Threads/Semaphore.h"

#include <cstdint>

// A lock for short sections that take no other lock: without contention it costs one atomic add
// and touches no semaphore. It is not recursive: a thread that locks it twice waits for itself.
class SemaphoreLock
{
public:
    void Lock();
    void Unlock();

private:
    int32_t m_Count = 0; // threads that hold or want the lock
    Semaphore m_Semaphore;
};
