#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

class PreloadManagerOperation;
class PreloadSemaphore;

// The queue that level loads and the unused-asset pass share, and its loading thread "OrrinPreload", which
// performs one operation at a time, highest priority first and the earliest among equals. Objects the thread
// reads are woken on the main thread in slices, one per frame; an operation that needs the main thread parks
// the thread until a step finishes it. Lock order: the perform lock before the queue lock; the queue lock is
// never held while an operation performs, callbacks run or anybody waits.
class PreloadManager
{
public:
    PreloadManager();
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Any thread. Takes the queue's reference and wakes the loading thread.
    void Enqueue(PreloadManagerOperation* operation);
    // Once per frame: a step, or a drain when a queued or current operation must complete by the next frame.
    void UpdateFrame();
    // One main-thread step: starts the thread when there is work, integrates within the priority's budget,
    // finishes the parked operation when it may activate (always with force) and delivers finished ones,
    // the one it finished included.
    // False when a semaphore call failed; the failure is logged and the step stops there.
    bool Step(bool force);
    // Steps until nothing is queued, nothing is current and the thread does not perform.
    void Drain();
    // True while the thread performs, or while an operation is queued or current.
    bool IsBusy();
    // Main thread: returns once the thread is not performing; until ResumeLoading it starts nothing new.
    void SuspendLoading();
    void ResumeLoading();
    // Finishes what the thread holds (whatever its activation), stops the thread, delivers the finished and
    // cancels the queued operations. The thread starts again with the next operation.
    void Shutdown();

    // The procedural-material module's part of a step: integrates the generation a load asked for while it is
    // not done, cancelling what is queued when the step is forced. Null: no such module.
    using LoadGenerationIntegrator = void (*)(bool force);
    static void SetLoadGenerationIntegrator(LoadGenerationIntegrator integrator);

    bool IsLoadingThreadRunning() const { return m_Thread.IsRunning(); }
    // The priority that chooses the integration budget (Normal: 10 ms a step).
    ThreadPriority GetLoadingThreadPriority() const { return m_Thread.GetPriority(); }

private:
    static int32_t LoadingThreadMain(void* userData);
    void RunLoadingThread();
    bool DeliverFinished();
    // Under the queue lock, with a non-empty queue.
    size_t PickNext() const;

    Thread m_Thread;
    std::unique_ptr<PreloadSemaphore> m_IntegrationDone;
    std::unique_ptr<PreloadSemaphore> m_Work;
    // Signalled by the thread when it parks or finishes an operation; a drain waits on it between steps.
    std::unique_ptr<PreloadSemaphore> m_ThreadProgress;
    Mutex m_QueueLock;
    Mutex m_PerformLock;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_Finished;
    PreloadManagerOperation* m_Current;
    // Published by the loading thread before it releases the perform lock and waits.
    std::atomic<PreloadManagerOperation*> m_Waiting;
    std::atomic<bool> m_Quit;
    // Read by the thread once it runs; the main thread stores it before the start.
    ScriptingDomainPtr m_ScriptDomain;
    bool m_ShuttingDown;
};

// Creates the manager on first use.
PreloadManager& GetPreloadManager();
// Null before the first use and after ReleasePreloadManager.
PreloadManager* GetPreloadManagerPtr();
// At quit: shuts the manager down when it exists.
void StopPreloadManager();
// At player cleanup: shuts it down and frees it.
void ReleasePreloadManager();
