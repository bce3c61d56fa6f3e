#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A serial queue of operations, run one after another in the order they were added, on a thread of the queue's
// own. Destroying the queue runs what was added before it and then ends its thread.
class NetOperationQueue
{
public:
    using Operation = std::function<void()>;

    NetOperationQueue();
    ~NetOperationQueue();
    NetOperationQueue(const NetOperationQueue&) = delete;
    NetOperationQueue& operator=(const NetOperationQueue&) = delete;

    void AddOperation(Operation operation);
    // True on the queue's own thread, inside one of its operations.
    bool IsCurrentQueue() const { return std::this_thread::get_id() == m_Thread.get_id(); }

private:
    void Run();

    std::mutex m_Lock;
    std::condition_variable m_Added;
    std::deque<Operation> m_Operations;
    bool m_Stopping = false;
    std::thread m_Thread;
};
