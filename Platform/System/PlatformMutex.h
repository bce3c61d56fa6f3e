#pragma once

// A POSIX mutex kept in opaque inline storage so that callers do not pull in <pthread.h>.
// Init and Destroy return 0 or the platform error code; the caller decides how to report it.
class PlatformMutex
{
public:
    PlatformMutex() = default;
    PlatformMutex(const PlatformMutex&) = delete;
    PlatformMutex& operator=(const PlatformMutex&) = delete;

    int Init(bool recursive);
    int Destroy();

    int Lock();
    int Unlock();
    // True when the mutex was taken without waiting.
    bool TryLock();

    // The pthread_mutex_t, for condition variables of the platform layer.
    void* NativeHandle() { return m_Storage; }

private:
    alignas(16) unsigned char m_Storage[48] = {};
};
