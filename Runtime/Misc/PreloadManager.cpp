#include "Runtime/Misc/PreloadManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <semaphore>
#include <system_error>

#include "Platform/Host/HostSystemUtilities.h"
#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingThreadAttach.h"
#include "Runtime/Serialize/Persistent/InstanceIDRemapper.h"
#include "Runtime/Serialize/Persistent/IntegrationWakeHook.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Threads/AtomicOps.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/ThreadSleep.h"

namespace
{
constexpr size_t kLoadingThreadStackSize = 0x80000;
constexpr size_t kLoadingThreadTempSize = 0x40000;
constexpr int kLoadingThreadProcessor = 1;
constexpr double kDrainSleep = 0.020;
constexpr double kSuspendSleep = 0.004;
constexpr double kShutdownSleep = 0.010;
// The two oldest supported device generations leave the loading thread processor time each step.
constexpr int32_t kSlowGenerationA = 3;
constexpr int32_t kSlowGenerationB = 8;
constexpr double kSlowGenerationStepSleep = 0.001;

PreloadManager* s_Manager = nullptr;
} // namespace

// A counting semaphore that reports a failed call instead of going on as if it had worked: a failed wait
// that returned at once would turn the loading thread's loop into a busy one.
class PreloadSemaphore
{
public:
    bool Signal()
    {
        try
        {
            m_Semaphore.release();
            return true;
        }
        catch (const std::system_error& error)
        {
            ReportSemaphoreError("post to", error.code().value(), __LINE__);
            return false;
        }
    }
    bool Wait()
    {
        try
        {
            m_Semaphore.acquire();
            return true;
        }
        catch (const std::system_error& error)
        {
            ReportSemaphoreError("wait on", error.code().value(), __LINE__);
            return false;
        }
    }
    // Waits at most the given time; a failure counts as a timeout.
    void WaitFor(double seconds)
    {
        try
        {
            (void)m_Semaphore.try_acquire_for(std::chrono::duration<double>(seconds));
        }
        catch (const std::system_error& error)
        {
            ReportSemaphoreError("wait on", error.code().value(), __LINE__);
        }
    }
    // Throws away the count, as a semaphore made anew would start from 0.
    void Reset()
    {
        while (m_Semaphore.try_acquire())
        {
        }
    }

private:
    std::counting_semaphore<> m_Semaphore{0};
};

PreloadManager::PreloadManager()
    : m_IntegrationDone(std::make_unique<PreloadSemaphore>()), m_Work(std::make_unique<PreloadSemaphore>()),
      m_ThreadProgress(std::make_unique<PreloadSemaphore>()),
      m_Current(nullptr), m_Waiting(nullptr), m_Quit(false), m_ScriptDomain(nullptr), m_ShuttingDown(false)
{
    m_Thread.SetName("OrrinPreload");
}

PreloadManager::~PreloadManager()
{
    Shutdown();
}

void PreloadManager::Enqueue(PreloadManagerOperation* operation)
{
    if (operation == nullptr)
        return;
    Mutex::AutoLock lock(m_QueueLock);
    operation->Retain();
    m_Queue.push_back(operation);
    // The thread is woken by the next step, not here: work queued during a frame then starts at the same point
    // of the frame loop in every run, not while the main thread is still making objects (the two would take
    // instance IDs in an order that changes from run to run).
}

size_t PreloadManager::PickNext() const
{
    size_t best = 0;
    for (size_t i = 1; i < m_Queue.size(); ++i)
        if (m_Queue[i]->GetPriority() > m_Queue[best]->GetPriority())
            best = i;
    return best;
}

int32_t PreloadManager::LoadingThreadMain(void* userData)
{
    static_cast<PreloadManager*>(userData)->RunLoadingThread();
    return 0;
}

void PreloadManager::RunLoadingThread()
{
    GetAllocationManager().SetThreadTempAllocatorSize(kLoadingThreadTempSize);
    InstanceIDRemapper::SetCurrentThreadIsLoader(true);
    const bool attached = m_ScriptDomain != nullptr;
    if (attached)
        ScriptingThreadAttachIfNeeded(m_ScriptDomain);
    m_ScriptDomain = nullptr;

    while (!m_Quit.load(std::memory_order_acquire))
    {
        m_QueueLock.Lock();
        if (m_Queue.empty())
        {
            // Operations are appended and signalled under the queue lock, so no wake-up is lost here.
            m_Work->Reset();
            m_QueueLock.Unlock();
            if (!ScriptingWaitOutsideCollections([this] { return m_Work->Wait(); }))
                break;
            continue;
        }
        const size_t next = PickNext();
        PreloadManagerOperation* operation = m_Queue[next];
        m_Current = operation;
        m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(next));
        m_QueueLock.Unlock();

        m_PerformLock.Lock();
        operation->Perform();
        if (operation->NeedsMainThreadFinish())
        {
            m_Waiting.store(operation, std::memory_order_seq_cst);
            m_PerformLock.Unlock();
            m_ThreadProgress->Signal();
            // The main thread that finishes it also moves it to the finished list, so the operation may be
            // gone once this wait returns.
            if (!ScriptingWaitOutsideCollections([this] { return m_IntegrationDone->Wait(); }))
            {
                // Taken back unless the main thread already took it; left current, the manager reads as busy
                // until shutdown releases it.
                PreloadManagerOperation* expected = operation;
                m_Waiting.compare_exchange_strong(expected, nullptr, std::memory_order_seq_cst);
                break;
            }
            continue;
        }
        m_QueueLock.Lock();
        m_Finished.push_back(operation);
        m_Current = nullptr;
        m_QueueLock.Unlock();
        m_PerformLock.Unlock();
        m_ThreadProgress->Signal();
    }
    if (attached)
        ScriptingThreadDetachIfLast();
}

namespace
{
std::atomic<PreloadManager::LoadGenerationIntegrator> s_LoadGenerationIntegrator{nullptr};
}

void PreloadManager::SetLoadGenerationIntegrator(LoadGenerationIntegrator integrator)
{
    s_LoadGenerationIntegrator.store(integrator, std::memory_order_release);
}

bool PreloadManager::Step(bool force)
{
    const int32_t generation = GetiPhoneGeneration();
    if (generation == kSlowGenerationA || generation == kSlowGenerationB)
        ThreadSleep(kSlowGenerationStepSleep);
    bool startThread = false;
    {
        Mutex::AutoLock lock(m_QueueLock);
        startThread = !m_Queue.empty() && !m_Thread.IsRunning() && !m_ShuttingDown;
        // Signalled under the queue lock, which the thread holds while it looks before it waits, so no wake-up
        // is lost; a failed signal loses no work either.
        if (!m_Queue.empty() && !startThread)
            m_Work->Signal();
    }
    if (startThread)
    {
        // A thread that ended is reaped before the next one starts.
        m_Thread.Join(false);
        m_ScriptDomain = GetScriptingDomain();
        m_Quit.store(false, std::memory_order_release);
        // A drain's sleep ends when the thread has read what the main thread must wake, not 20 ms later.
        SetIntegrationWakeHook(
            [](void* manager) { (void)static_cast<PreloadManager*>(manager)->m_ThreadProgress->Signal(); }, this);
        m_Thread.Start(&PreloadManager::LoadingThreadMain, this, kLoadingThreadStackSize, kLoadingThreadProcessor);
    }

    // The textures the thread has read so far reach the device before more of what it read is woken; the frame
    // uploads again after the step, and a level's finish before it wakes the level.
    if (PlayerLoopServiceFunction upload = GetPlayerLoopService(kServiceUploadThreadLoadedTextures))
        upload();
    if (LoadGenerationIntegrator integrate = s_LoadGenerationIntegrator.load(std::memory_order_acquire))
        integrate(force);
    if (PersistentManager* persistent = GetPersistentManager())
        persistent->IntegrateThreadedObjects(GetIntegrationBudgetForPriority(int(m_Thread.GetPriority())));

    PreloadManagerOperation* waiting = m_Waiting.load(std::memory_order_seq_cst);
    if (waiting != nullptr && (force || waiting->GetAllowSceneActivation()) &&
        m_Waiting.compare_exchange_strong(waiting, nullptr, std::memory_order_seq_cst))
    {
        waiting->FinishOnMainThread();
        // Delivered in this step, not whenever the thread wakes: the frame its waiters resume in does not
        // depend on the thread's timing.
        {
            Mutex::AutoLock lock(m_QueueLock);
            m_Finished.push_back(waiting);
            if (m_Current == waiting)
                m_Current = nullptr;
        }
        FullMemoryBarrier();
        if (!m_IntegrationDone->Signal())
            return false;
    }
    return DeliverFinished();
}

bool PreloadManager::DeliverFinished()
{
    std::vector<PreloadManagerOperation*> finished;
    {
        Mutex::AutoLock lock(m_QueueLock);
        finished.swap(m_Finished);
    }
    for (PreloadManagerOperation* operation : finished)
    {
        operation->RunCompletionCallbacks();
        operation->Release();
    }
    return true;
}

void PreloadManager::UpdateFrame()
{
    bool mustComplete = false;
    {
        Mutex::AutoLock lock(m_QueueLock);
        for (PreloadManagerOperation* operation : m_Queue)
            mustComplete = mustComplete || operation->MustCompleteNextFrame();
        if (m_Current != nullptr)
            mustComplete = mustComplete || m_Current->MustCompleteNextFrame();
    }
    if (mustComplete)
        Drain();
    else
        Step(false);
}

bool PreloadManager::IsBusy()
{
    if (!m_PerformLock.TryLock())
        return true;
    m_PerformLock.Unlock();
    Mutex::AutoLock lock(m_QueueLock);
    return m_Current != nullptr || !m_Queue.empty();
}

void PreloadManager::Drain()
{
    // Signals of earlier operations say nothing about this drain.
    m_ThreadProgress->Reset();
    while (IsBusy())
    {
        if (!Step(false))
            return;
        // While objects wait for integration the steps run back to back; otherwise the next step comes when
        // the thread parks or finishes an operation, at the latest after the sleep. A step that left the
        // manager idle ends the drain at once.
        PersistentManager* persistent = GetPersistentManager();
        if ((persistent == nullptr || !persistent->HasIntegrationToDo()) && IsBusy())
            m_ThreadProgress->WaitFor(kDrainSleep);
    }
}

void PreloadManager::SuspendLoading()
{
    while (!m_PerformLock.TryLock())
    {
        Step(false);
        ThreadSleep(kSuspendSleep);
    }
}

void PreloadManager::ResumeLoading()
{
    m_PerformLock.Unlock();
}

void PreloadManager::Shutdown()
{
    // The steps below must not start the thread again once it has seen the quit flag.
    m_ShuttingDown = true;
    m_Quit.store(true, std::memory_order_release);
    while (m_Thread.IsRunning())
    {
        Step(true);
        m_Work->Signal();
        // An idle thread needs nothing more of this one to see the quit flag: the join below waits for it.
        if (!IsBusy())
            break;
        ThreadSleep(kShutdownSleep);
    }
    m_Thread.Join(true);
    SetIntegrationWakeHook(nullptr, nullptr);
    DeliverFinished();

    std::vector<PreloadManagerOperation*> queued;
    {
        Mutex::AutoLock lock(m_QueueLock);
        queued.swap(m_Queue);
        // An operation the thread gave up on (its wait failed) is released with the queued ones.
        if (m_Current != nullptr)
            queued.push_back(m_Current);
        m_Current = nullptr;
        m_Finished.clear();
        m_ScriptDomain = nullptr;
    }
    m_Waiting.store(nullptr, std::memory_order_seq_cst);
    for (PreloadManagerOperation* operation : queued)
    {
        operation->CancelCompletionCallbacks();
        operation->Release();
    }
    m_Work->Reset();
    m_IntegrationDone->Reset();
    m_ThreadProgress->Reset();
    m_ShuttingDown = false;
}

PreloadManager& GetPreloadManager()
{
    if (s_Manager == nullptr)
        s_Manager = new PreloadManager();
    return *s_Manager;
}

PreloadManager* GetPreloadManagerPtr()
{
    return s_Manager;
}

void StopPreloadManager()
{
    if (s_Manager != nullptr)
        s_Manager->Shutdown();
}

void ReleasePreloadManager()
{
    delete s_Manager;
    s_Manager = nullptr;
}
