#pragma once

#include <vector>

class PreloadManagerOperation;

// The queue that level loads and the unused-asset pass share, so they never overlap. There is no loading
// thread yet: the frame's preload step performs the operations queued before it, highest priority first and
// the earliest among equals, finishes them on the main thread and delivers their completion callbacks.
class PreloadManager
{
public:
    // Takes a reference; the first operation installs the frame's preload step.
    void Enqueue(PreloadManagerOperation* operation);
    // The frame's preload step: every operation queued when it starts, one after another.
    void UpdateFrame();
    // Runs until the queue is empty, operations queued meanwhile included.
    void WaitForAllAsyncOperationsToComplete();
    // Abandons the queue: each operation's cleanup runs, its completion callback does not.
    void CancelAll();
    bool IsEmpty() const { return m_Queue.empty(); }

private:
    PreloadManagerOperation* TakeNext();
    static void Run(PreloadManagerOperation* operation);

    std::vector<PreloadManagerOperation*> m_Queue;
};

PreloadManager& GetPreloadManager();
