/*
 * Forwards each call to a platform mutex that the constructor sets up as recursive.
 */
#include "Runtime/Threads/Mutex.h"

Mutex::Mutex()
{
    m_Mutex.Init(true);
}

Mutex::~Mutex()
{
    m_Mutex.Destroy();
}

void Mutex::Lock()
{
    m_Mutex.Lock();
}

void Mutex::Unlock()
{
    m_Mutex.Unlock();
}

bool Mutex::TryLock()
{
    return m_Mutex.TryLock();
}

bool Mutex::IsLocked()
{
    if (!m_Mutex.TryLock())
        return true;
    // The successful try took the lock.
    m_Mutex.Unlock();
    return false;
}
