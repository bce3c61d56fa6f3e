/*
 * Feeds one worker thread from a locked queue: AddOperation pushes and signals, Run pops and
 * executes.
 */
#include "Platform/Net/NetOperationQueue.h"

#include <utility>

NetOperationQueue::NetOperationQueue() : m_Thread([this] { Run(); })
{
}

NetOperationQueue::~NetOperationQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Stopping = true;
    }
    m_Added.notify_one();
    m_Thread.join();
}

void NetOperationQueue::AddOperation(Operation operation)
{
    if (!operation)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Operations.push_back(std::move(operation));
    }
    m_Added.notify_one();
}

void NetOperationQueue::Run()
{
    for (;;)
    {
        Operation operation;
        {
            std::unique_lock<std::mutex> lock(m_Lock);
            // The predicate covers a signal sent before this wait began.
            m_Added.wait(lock, [this] { return m_Stopping || !m_Operations.empty(); });
            // Tests for emptiness and not m_Stopping, so the remaining operations still run after
            // a stop.
            if (m_Operations.empty())
                return;
            operation = std::move(m_Operations.front());
            m_Operations.pop_front();
        }
        // Runs unlocked, so an operation may add others.
        operation();
    }
}
