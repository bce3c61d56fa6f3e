/*
 * Forwards each call to a pthread mutex living in the object's own storage. Init must succeed
 * before the other calls.
 */
#include "Platform/System/PlatformMutex.h"

#include <pthread.h>

// The header fixes size and alignment without seeing the pthread type, so a platform where it does
// not fit must fail to build.
static_assert(sizeof(pthread_mutex_t) <= 48, "PlatformMutex storage too small");
static_assert(alignof(pthread_mutex_t) <= 16, "PlatformMutex storage misaligned");

static pthread_mutex_t* AsNative(unsigned char* storage)
{
    return reinterpret_cast<pthread_mutex_t*>(storage);
}

int PlatformMutex::Init(bool recursive)
{
    pthread_mutexattr_t attr;
    int result = pthread_mutexattr_init(&attr);
    if (result != 0)
        return result;
    // A recursive mutex counts repeated locks by its owner; a normal one deadlocks on them.
    result = pthread_mutexattr_settype(&attr, recursive ? PTHREAD_MUTEX_RECURSIVE : PTHREAD_MUTEX_NORMAL);
    if (result == 0)
        result = pthread_mutex_init(AsNative(m_Storage), &attr);
    // An initialised mutex no longer needs its attributes.
    pthread_mutexattr_destroy(&attr);
    return result;
}

int PlatformMutex::Destroy()
{
    return pthread_mutex_destroy(AsNative(m_Storage));
}

int PlatformMutex::Lock()
{
    return pthread_mutex_lock(AsNative(m_Storage));
}

int PlatformMutex::Unlock()
{
    return pthread_mutex_unlock(AsNative(m_Storage));
}

bool PlatformMutex::TryLock()
{
    return pthread_mutex_trylock(AsNative(m_Storage)) == 0;
}
