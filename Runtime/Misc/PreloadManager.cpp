#include "Runtime/Misc/PreloadManager.h"

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Core/PlayerLoopHooks.h"

namespace
{
void PreloadUpdateStep()
{
    GetPreloadManager().UpdateFrame();
}
} // namespace

void PreloadManager::Enqueue(PreloadManagerOperation* operation)
{
    if (operation == nullptr)
        return;
    operation->Retain();
    m_Queue.push_back(operation);
    SetPlayerLoopService(kServicePreloadUpdate, &PreloadUpdateStep);
}

PreloadManagerOperation* PreloadManager::TakeNext()
{
    if (m_Queue.empty())
        return nullptr;
    size_t best = 0;
    for (size_t i = 1; i < m_Queue.size(); ++i)
        if (m_Queue[i]->GetPriority() > m_Queue[best]->GetPriority())
            best = i;
    PreloadManagerOperation* operation = m_Queue[best];
    m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(best));
    return operation;
}

void PreloadManager::Run(PreloadManagerOperation* operation)
{
    operation->Perform();
    if (operation->NeedsMainThreadFinish())
        operation->FinishOnMainThread();
    operation->RunCompletionCallbacks();
    operation->Release();
}

void PreloadManager::UpdateFrame()
{
    // Operations queued by the callbacks of this step wait for the next frame, as they would for the thread.
    size_t count = m_Queue.size();
    while (count-- > 0)
        if (PreloadManagerOperation* operation = TakeNext())
            Run(operation);
}

void PreloadManager::WaitForAllAsyncOperationsToComplete()
{
    while (PreloadManagerOperation* operation = TakeNext())
        Run(operation);
}

void PreloadManager::CancelAll()
{
    std::vector<PreloadManagerOperation*> queue;
    queue.swap(m_Queue);
    for (PreloadManagerOperation* operation : queue)
    {
        operation->CancelCompletionCallbacks();
        operation->Release();
    }
}

PreloadManager& GetPreloadManager()
{
    static PreloadManager manager;
    return manager;
}
