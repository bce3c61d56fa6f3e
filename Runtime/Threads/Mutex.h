#pragma once

#include "Platform/System/PlatformMutex.h"

// A recursive mutex: the owning thread may lock it again, and each Lock needs its Unlock.
class Mutex
{
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    // True when the lock was taken without waiting.
    bool TryLock();
    // True only when another thread holds it: the calling thread's own hold does not count.
    bool IsLocked();

    // Holds the mutex for the lifetime of a scope.
    class AutoLock
    {
    public:
        explicit AutoLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
        ~AutoLock() { m_Mutex.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        Mutex& m_Mutex;
    };

private:
    PlatformMutex m_Mutex;
};
