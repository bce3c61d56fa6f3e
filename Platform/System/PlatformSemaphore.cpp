#include "Platform/System/PlatformSemaphore.h"

#include <cerrno>
#include <pthread.h>

// Each waiter sleeps on its own condition variable, so a post wakes exactly the oldest one.
struct PlatformSemaphore::Waiter
{
    pthread_cond_t cond;
    Waiter* next;
    bool granted;
};

int PlatformSemaphore::Init()
{
    m_Head = m_Tail = nullptr;
    m_Count = 0;
    m_Waiters = 0;
    return m_Lock.Init(false);
}

int PlatformSemaphore::Destroy()
{
    int result = m_Lock.Lock();
    if (result != 0)
        return result;
    bool busy = m_Waiters != 0;
    m_Lock.Unlock();
    if (busy)
        return EBUSY;
    return m_Lock.Destroy();
}

int PlatformSemaphore::Post()
{
    int result = m_Lock.Lock();
    if (result != 0)
        return result;
    if (m_Head)
    {
        Waiter* waiter = m_Head;
        m_Head = waiter->next;
        if (!m_Head)
            m_Tail = nullptr;
        waiter->granted = true;
        result = pthread_cond_signal(&waiter->cond);
    }
    else
    {
        ++m_Count;
    }
    int unlockResult = m_Lock.Unlock();
    return result != 0 ? result : unlockResult;
}

int PlatformSemaphore::Wait()
{
    int result = m_Lock.Lock();
    if (result != 0)
        return result;
    // A waiter already queued owns the next count, so a newcomer may not take it first.
    if (m_Count > 0 && !m_Head)
    {
        --m_Count;
        return m_Lock.Unlock();
    }

    Waiter waiter;
    waiter.next = nullptr;
    waiter.granted = false;
    result = pthread_cond_init(&waiter.cond, nullptr);
    if (result != 0)
    {
        m_Lock.Unlock();
        return result;
    }
    if (m_Tail)
        m_Tail->next = &waiter;
    else
        m_Head = &waiter;
    m_Tail = &waiter;
    ++m_Waiters;

    pthread_mutex_t* native = static_cast<pthread_mutex_t*>(m_Lock.NativeHandle());
    while (!waiter.granted && result == 0)
        result = pthread_cond_wait(&waiter.cond, native);
    if (!waiter.granted)
    {
        // Leave the queue so a later post is not handed to a waiter that is gone.
        Waiter** link = &m_Head;
        Waiter* previous = nullptr;
        while (*link && *link != &waiter)
        {
            previous = *link;
            link = &(*link)->next;
        }
        if (*link)
        {
            *link = waiter.next;
            if (m_Tail == &waiter)
                m_Tail = previous;
        }
    }
    --m_Waiters;
    pthread_cond_destroy(&waiter.cond);
    int unlockResult = m_Lock.Unlock();
    return result != 0 ? result : unlockResult;
}

int PlatformSemaphore::WaiterCount()
{
    if (m_Lock.Lock() != 0)
        return 0;
    int waiters = m_Waiters;
    m_Lock.Unlock();
    return waiters;
}
