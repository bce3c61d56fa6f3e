/*
 * Takes procedural materials from a request to uploaded textures, with linking and evaluation on
 * one worker thread and uploading in the caller of Integrate. A material stays in m_Linking until
 * the worker has tried to give it a kit handle. Its job then enters m_Queued, directly or by way
 * of m_PendingInputs, is m_CurrentJob while the kit computes, and ends in m_Finished for upload.
 * Each list has its own mutex. Requests only fill the lists; the worker sleeps on a semaphore
 * until WakeWorker, which Integrate calls, signals it.
 */
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"

#include <algorithm>
#include <cstring>

#include "Platform/ProceduralTextures/ProcKit.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/ProceduralMaterial/ProceduralLinking.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterial/ProceduralTexture.h"
#include "Runtime/Threads/ThreadSleep.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
ProceduralMaterialQueue* s_Queue = nullptr;

// At most this many finished jobs after the first are integrated per call.
constexpr int kIntegrationBudget = 40;

// Handed to the kit as a void pointer. It lives on EvaluateJob's stack, so it is valid only during
// the compute call.
struct OutputCollector
{
    ProceduralMaterialJob* job;
    const std::vector<ProceduralTexture*>* textures;
};

// Copies one computed output into the job, for the texture whose linked UID it carries.
void CollectKitOutput(void* userData, uint32_t outputUID, const ProcKitImage& image)
{
    auto& collector = *static_cast<OutputCollector*>(userData);
    for (ProceduralTexture* texture : *collector.textures)
    {
        // A texture that already has an image is passed over, so when two textures carry the same
        // linked UID, a second output with that UID goes to the second texture.
        if (texture == nullptr || texture->GetLinkedUID() != outputUID || collector.job->outputs.count(texture) != 0)
            continue;
        auto* pixels = static_cast<uint8_t*>(LabeledMalloc(image.byteCount, 32, kMemProceduralKit,
                                                           kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
        // Without memory this output is left out of the job, and Integrate uploads nothing for its
        // texture.
        if (pixels == nullptr)
            return;
        std::memcpy(pixels, image.pixels, image.byteCount);
        // The job owns the copy from here on; FreeJob frees whatever pixels are still set.
        collector.job->outputs[texture] = {pixels, image.byteCount, image.width, image.height, image.mipCount};
        return;
    }
}

bool IsDoNothingLoading(int32_t behavior)
{
    return behavior == ProceduralMaterial::kLoadingDoNothing || behavior == ProceduralMaterial::kLoadingDoNothingAndCache;
}
} // namespace

ProceduralMaterialQueue* GetProceduralMaterialQueue()
{
    return s_Queue;
}

void CreateProceduralMaterialQueue()
{
    if (s_Queue == nullptr)
        s_Queue = new ProceduralMaterialQueue();
}

void DestroyProceduralMaterialQueue()
{
    delete s_Queue;
    s_Queue = nullptr;
}

ProceduralMaterialQueue::ProceduralMaterialQueue()
{
    if (ProcKitEngineContextInit(&m_KitEngineContext) != 0)
        ErrorString("Failed to initialize the procedural texture kit");
}

ProceduralMaterialQueue::~ProceduralMaterialQueue()
{
    // The flag is set before the signal, so a worker blocked in Wait wakes up, sees it and leaves
    // its loop. After the join no worker touches the lists or the kit context, so both can be
    // released without locks.
    m_Quit = true;
    m_WorkerSemaphore.Signal();
    m_Worker.Join(true);
    for (JobList* list : {&m_PendingInputs, &m_Queued, &m_Finished})
    {
        for (ProceduralMaterialJob* job : *list)
            FreeJob(job);
        list->clear();
    }
    ProcKitEngineContextRelease(m_KitEngineContext);
}

void ProceduralMaterialQueue::FreeJob(ProceduralMaterialJob* job)
{
    // The job is not unlinked here: callers take it off its list or clear the list themselves.
    for (auto& [texture, image] : job->outputs)
        if (image.pixels != nullptr)
            LabeledFree(image.pixels, kMemProceduralKit);
    delete job;
}

ProceduralMaterialJob* ProceduralMaterialQueue::FindJob(JobList& list, const ProceduralMaterial& material)
{
    // The caller holds the list's mutex.
    for (ProceduralMaterialJob* job : list)
        if (job->material == &material)
            return job;
    return nullptr;
}

bool ProceduralMaterialQueue::IsIdle() const
{
    return m_Linking.empty() && m_PendingInputs.empty() && m_Queued.empty() && m_Finished.empty() &&
           m_CurrentJob == nullptr;
}

bool ProceduralMaterialQueue::IsStampDone()
{
    // The places are checked in the order work passes through them, so a job that moves on during
    // the check is met again further along. Materials with another stamp do not hold up the wait.
    const int32_t stamp = m_GenerationStamp;
    {
        Mutex::AutoLock lock(m_LinkingMutex);
        for (ProceduralMaterial* material : m_Linking)
            if (material->GetGenerationStamp() == stamp)
                return false;
    }
    auto listDone = [stamp](Mutex& mutex, const JobList& list) {
        Mutex::AutoLock lock(mutex);
        return std::none_of(list.begin(), list.end(),
                            [stamp](const ProceduralMaterialJob* job) { return job->material->GetGenerationStamp() == stamp; });
    };
    if (!listDone(m_PendingInputsMutex, m_PendingInputs) || !listDone(m_QueuedMutex, m_Queued))
        return false;
    {
        Mutex::AutoLock lock(m_CurrentJobMutex);
        if (m_CurrentJob != nullptr && m_CurrentJob->material->GetGenerationStamp() == stamp)
            return false;
    }
    return listDone(m_FinishedMutex, m_Finished);
}

void ProceduralMaterialQueue::WaitUntilDone(QueueProgress* progress)
{
    // Keeps Integrate from advancing animated materials, which would queue new work during the
    // wait and could keep it from ending.
    m_Waiting = true;
    size_t n = GetLinkingCount();
    if (progress != nullptr)
        progress->total += float(n);
    while (!IsStampDone())
    {
        // Finished jobs count as not done, so they must be integrated for the loop to end. On
        // another thread this only sleeps and relies on the main thread calling Integrate.
        if (CurrentThreadIsMainThread())
            Integrate(0);
        if (progress != nullptr)
        {
            const size_t m = GetLinkingCount();
            // Progress follows the linking list alone. If it shrinks from 5 materials to 3 with a
            // total of 5, done grows by 2 and the output is 2 * weight / 5. The cap holds when
            // more materials were added later than were counted in total.
            progress->done = std::min(progress->done + (float(n) - float(m)), progress->total);
            if (progress->output != nullptr)
                *progress->output = progress->total == 0.0f ? 1.0f : progress->done * progress->weight / progress->total;
            n = m;
        }
        ThreadSleep(0.001);
    }
    m_Waiting = false;
}

namespace
{
std::atomic<bool> s_SettleEachFrame{false};
}

void ProceduralMaterialQueue::SetSettleEachFrame(bool settle)
{
    s_SettleEachFrame = settle;
}

bool ProceduralMaterialQueue::SettlesEachFrame()
{
    return s_SettleEachFrame;
}

void ProceduralMaterialQueue::SettleRequestedWork()
{
    // Waits for linking and evaluation but leaves finished jobs for Integrate. While the worker is
    // paused nothing would progress, so the loop ends at once.
    WakeWorker();
    while (!m_Paused)
    {
        bool busy = false;
        {
            Mutex::AutoLock lock(m_LinkingMutex);
            busy = !m_Linking.empty();
        }
        if (!busy)
        {
            // A job passes from the queue to m_CurrentJob under both mutexes, so holding both here
            // means it cannot be missed in between. Linking is checked before this because it
            // feeds the queue.
            Mutex::AutoLock current(m_CurrentJobMutex);
            Mutex::AutoLock queued(m_QueuedMutex);
            busy = m_CurrentJob != nullptr || !m_Queued.empty();
        }
        if (!busy)
            return;
        ThreadSleep(0.0005);
    }
}

void ProceduralMaterialQueue::WakeWorker()
{
    // The exchange lets one signal through until the worker resets the flag, so repeated calls do
    // not pile up counts on the semaphore.
    int32_t expected = 0;
    if (!IsIdle() && m_WakePending.compare_exchange_strong(expected, 1))
    {
        // The worker starts with the first work: most runs generate no procedural texture and pay nothing for it.
        std::call_once(m_WorkerStarted, [this] {
            m_Worker.SetName("ProceduralMaterialWorker");
            m_Worker.Start(&ProceduralMaterialQueue::WorkerEntry, this);
        });
        m_WorkerSemaphore.Signal();
    }
}

void ProceduralMaterialQueue::Integrate(int cancel)
{
    WakeWorker();
    {
        // Values that no generation request has claimed since the last call are dropped. This
        // comes before the animation step, whose new time values would otherwise be lost.
        Mutex::AutoLock lock(m_PendingInputsMutex);
        while (!m_PendingInputs.empty())
        {
            FreeJob(m_PendingInputs.back());
            m_PendingInputs.pop_back();
        }
    }
    // Animation is skipped while a thread waits for the queue to drain and for a nonzero cancel.
    if (!m_Waiting && cancel == 0)
    {
        Mutex::AutoLock lock(m_AnimatedMutex);
        const TimeManager* time = GetTimeManager();
        const float now = time != nullptr ? float(time->GetCurTime()) : 0.0f;
        for (ProceduralMaterial* material : m_Animated)
            material->AdvanceTime(now);
    }
    // The budget is tested after the upload, so counting from 40 down to 0 allows 41 jobs in one
    // call; the rest stay for the next.
    for (int budget = kIntegrationBudget;; --budget)
    {
        ProceduralMaterialJob* job = nullptr;
        {
            Mutex::AutoLock lock(m_FinishedMutex);
            if (m_Finished.empty())
                break;
            // Taken off under the lock but uploaded outside it, so the worker can add finished
            // jobs meanwhile.
            job = m_Finished.front();
            m_Finished.pop_front();
        }
        for (auto& [texture, image] : job->outputs)
            texture->UploadGeneratedImage(image);
        FreeJob(job);
        if (budget == 0)
            break;
    }
    // Only the value 1 discards queued jobs. A job already being evaluated is not affected.
    if (cancel == 1)
    {
        Mutex::AutoLock lock(m_QueuedMutex);
        for (ProceduralMaterialJob* job : m_Queued)
            FreeJob(job);
        m_Queued.clear();
    }
}

void ProceduralMaterialQueue::SubmitInputValue(ProceduralMaterial& material, const std::string& name,
                                               const ProcKitValue& value)
{
    if (material.IsBroken())
        return;
    // With no handle there is nothing to evaluate yet, so the value is stored at once and goes to
    // the kit after linking.
    if (!material.HasKitHandle())
    {
        material.ApplyInputValue(name, value);
        return;
    }
    {
        Mutex::AutoLock lock(m_QueuedMutex);
        if (ProceduralMaterialJob* job = FindJob(m_Queued, material))
        {
            // Jobs keep one value per name, so submitting 0.2 and then 0.7 before the evaluation
            // leaves only 0.7.
            job->inputs[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_PendingInputsMutex);
        if (ProceduralMaterialJob* job = FindJob(m_PendingInputs, material))
        {
            job->inputs[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_LinkingMutex);
        if (std::find(m_Linking.begin(), m_Linking.end(), &material) != m_Linking.end())
        {
            // The material has its handle but its generation is not queued yet; a value stored now
            // is picked up by that generation.
            material.ApplyInputValue(name, value);
            return;
        }
    }
    // The new job waits in the pending list and computes nothing until RequestGeneration moves it
    // to the queue. A value sent while an earlier job is being evaluated comes here too.
    auto* job = new ProceduralMaterialJob();
    job->material = &material;
    job->inputs[name] = value;
    Mutex::AutoLock lock(m_PendingInputsMutex);
    m_PendingInputs.push_back(job);
}

void ProceduralMaterialQueue::RequestGeneration(ProceduralMaterial& material)
{
    if (material.IsBroken())
        return;
    if (!material.HasKitHandle())
    {
        // Linking alone would not generate a do-nothing material, so the request is remembered in
        // this flag and LinkPendingMaterials acts on it.
        if (IsPlaying() && IsDoNothingLoading(material.GetLoadingBehavior()))
            material.SetFlags(material.GetFlags() | ProceduralMaterial::kEvaluateOnPlay);
        RequestLinking(material);
        return;
    }
    {
        Mutex::AutoLock lock(m_QueuedMutex);
        // One queued job is enough: SubmitInputValue adds later values to it.
        if (FindJob(m_Queued, material) != nullptr)
            return;
    }
    {
        Mutex::AutoLock pending(m_PendingInputsMutex);
        if (ProceduralMaterialJob* job = FindJob(m_PendingInputs, material))
        {
            // Pending is locked before queued, and the job is in the queue before it leaves the
            // pending list, so IsStampDone finds it in one or the other.
            Mutex::AutoLock queued(m_QueuedMutex);
            m_Queued.push_back(job);
            m_PendingInputs.remove(job);
            return;
        }
    }
    // A job without values still has a use: the outputs are computed again from the inputs stored
    // in the material.
    auto* job = new ProceduralMaterialJob();
    job->material = &material;
    Mutex::AutoLock lock(m_QueuedMutex);
    m_Queued.push_back(job);
}

void ProceduralMaterialQueue::RequestLinking(ProceduralMaterial& material)
{
    if (material.IsBroken() || material.HasKitHandle())
        return;
    {
        Mutex::AutoLock lock(m_PendingInputsMutex);
        if (ProceduralMaterialJob* job = FindJob(m_PendingInputs, material))
        {
            // The values move into the material before linking, so they are neither lost with the
            // job nor missing from the first evaluation.
            for (const auto& [name, value] : job->inputs)
                material.ApplyInputValue(name, value);
            m_PendingInputs.remove(job);
            FreeJob(job);
        }
    }
    Mutex::AutoLock lock(m_LinkingMutex);
    // A material is listed once, however often linking is requested.
    if (std::find(m_Linking.begin(), m_Linking.end(), &material) == m_Linking.end())
        m_Linking.push_back(&material);
}

void ProceduralMaterialQueue::AddAnimated(ProceduralMaterial& material)
{
    if ((material.GetFlags() & ProceduralMaterial::kAnimated) != 0 &&
        std::find(m_Animated.begin(), m_Animated.end(), &material) == m_Animated.end())
        m_Animated.push_back(&material);
}

void ProceduralMaterialQueue::DetachMaterial(ProceduralMaterial& material)
{
    // Makes a second call harmless, for example when a texture of the material was detached before
    // the material is destroyed.
    if ((material.GetFlags() & ProceduralMaterial::kDetached) != 0)
        return;
    if ((material.GetFlags() & ProceduralMaterial::kAnimated) != 0)
    {
        Mutex::AutoLock lock(m_AnimatedMutex);
        m_Animated.erase(std::remove(m_Animated.begin(), m_Animated.end(), &material), m_Animated.end());
    }
    {
        Mutex::AutoLock animated(m_AnimatedMutex);
        // LinkPendingMaterials holds this mutex for its whole batch, so taking it waits until no
        // batch still has a pointer to this material.
        Mutex::AutoLock sync(m_LinkingSyncMutex);
        Mutex::AutoLock linking(m_LinkingMutex);
        m_Linking.erase(std::remove(m_Linking.begin(), m_Linking.end(), &material), m_Linking.end());
    }
    auto freeJobsOf = [&material](Mutex& mutex, JobList& list) {
        Mutex::AutoLock lock(mutex);
        for (auto it = list.begin(); it != list.end();)
            if ((*it)->material == &material)
            {
                FreeJob(*it);
                it = list.erase(it);
            }
            else
                ++it;
    };
    // The queue is emptied first, so the worker cannot start another job of this material during
    // the wait below.
    freeJobsOf(m_QueuedMutex, m_Queued);
    // Materials that share linked data share the kit handle the worker may be using.
    m_CurrentJobMutex.Lock();
    while (m_CurrentJob != nullptr && m_CurrentJob->material->GetLinkedSubstance() == material.GetLinkedSubstance())
    {
        // The mutex is let go while sleeping; otherwise the worker could not clear m_CurrentJob
        // and the wait would not end.
        m_CurrentJobMutex.Unlock();
        ThreadSleep(0.001);
        m_CurrentJobMutex.Lock();
    }
    m_CurrentJobMutex.Unlock();
    // Done after the wait, because a job of this material that was being evaluated has been put on
    // the finished list by then.
    freeJobsOf(m_FinishedMutex, m_Finished);
    // The pending list is dropped each frame, but not before this material's memory goes.
    freeJobsOf(m_PendingInputsMutex, m_PendingInputs);
    {
        Mutex::AutoLock lock(m_PreparingMaterialMutex);
        if (m_PreparingMaterial == &material)
            m_PreparingMaterial = nullptr;
    }
    material.SetFlags(material.GetFlags() | ProceduralMaterial::kDetached);
}

void ProceduralMaterialQueue::DetachTexture(ProceduralTexture& texture)
{
    // The whole owner is detached, since job outputs are keyed by texture pointer and the owner's
    // jobs may refer to this texture.
    if (ProceduralMaterial* owner = texture.GetOwner())
        DetachMaterial(*owner);
}

size_t ProceduralMaterialQueue::GetPendingCount()
{
    Mutex::AutoLock lock(m_PendingInputsMutex);
    return m_PendingInputs.size();
}

size_t ProceduralMaterialQueue::GetQueuedCount()
{
    Mutex::AutoLock lock(m_QueuedMutex);
    return m_Queued.size();
}

size_t ProceduralMaterialQueue::GetFinishedCount()
{
    Mutex::AutoLock lock(m_FinishedMutex);
    return m_Finished.size();
}

size_t ProceduralMaterialQueue::GetLinkingCount()
{
    Mutex::AutoLock lock(m_LinkingMutex);
    return m_Linking.size();
}

const ProceduralMaterialJob* ProceduralMaterialQueue::FindQueuedJob(const ProceduralMaterial& material)
{
    Mutex::AutoLock lock(m_QueuedMutex);
    // The mutex is released on return, so the pointer is good only until the job is taken or
    // freed.
    return FindJob(m_Queued, material);
}

const ProceduralMaterialJob* ProceduralMaterialQueue::FindPendingJob(const ProceduralMaterial& material)
{
    Mutex::AutoLock lock(m_PendingInputsMutex);
    return FindJob(m_PendingInputs, material);
}

void ProceduralMaterialQueue::PauseWorker(bool paused)
{
    // Takes effect between two steps of the worker; a batch or job under way is finished. Resuming
    // sends no signal, so work goes on after the next WakeWorker.
    m_Paused = paused;
}

void ProceduralMaterialQueue::AppendFinishedJob(ProceduralMaterialJob* job)
{
    // The queue owns the job from here on and frees it after integration.
    Mutex::AutoLock lock(m_FinishedMutex);
    m_Finished.push_back(job);
}

int32_t ProceduralMaterialQueue::WorkerEntry(void* queue)
{
    static_cast<ProceduralMaterialQueue*>(queue)->WorkerLoop();
    return 0;
}

void ProceduralMaterialQueue::WorkerLoop()
{
    while (!m_Quit)
    {
        m_WorkerSemaphore.Wait();
        // Reset before looking for work, so a request made while the worker is busy can signal
        // again and is not slept through.
        m_WakePending = 0;
        // Linking has precedence: a job is evaluated only when the linking list was found empty.
        while (!m_Quit && !m_Paused && (LinkPendingMaterials() || EvaluateNextJob()))
        {
        }
    }
}

// Links every material of the linking list in one batch, then queues generation for those that want it.
bool ProceduralMaterialQueue::LinkPendingMaterials()
{
    std::vector<ProceduralMaterial*> batch;
    {
        Mutex::AutoLock sync(m_LinkingSyncMutex);
        {
            Mutex::AutoLock lock(m_LinkingMutex);
            // A copy, so that other threads can add materials during the long packing. Those wait
            // for the next batch, as only members of this one are removed below.
            batch = m_Linking;
        }
        if (batch.empty())
            return false;
        {
            Mutex::AutoLock lock(m_PreparingMaterialMutex);
            m_PreparingMaterial = batch.front();
        }
        {
            Mutex::AutoLock input(GetProceduralInputMutex());
            PackProcedurals(batch);
        }
        Mutex::AutoLock lock(m_PreparingMaterialMutex);
        m_PreparingMaterial = nullptr;
        // Still under the sync mutex: a material detached meanwhile has not gone yet.
        for (ProceduralMaterial* material : batch)
        {
            const uint32_t flags = material->GetFlags();
            // A material that failed to link gets no generation, but it still leaves the list
            // below and is not tried again by itself.
            if (!material->HasKitHandle() || (flags & ProceduralMaterial::kDetached) != 0)
                continue;
            if (!IsDoNothingLoading(material->GetLoadingBehavior()) || (flags & ProceduralMaterial::kEvaluateOnPlay) != 0)
            {
                // The flag serves for one generation and is cleared before the request. The
                // material has a handle here, so RequestGeneration queues a job and does not go
                // back to linking.
                material->SetFlags(flags & ~uint32_t(ProceduralMaterial::kEvaluateOnPlay));
                RequestGeneration(*material);
            }
        }
        // Only once their generation is queued: a waiter that saw them in neither list would return too early.
        Mutex::AutoLock linking(m_LinkingMutex);
        for (ProceduralMaterial* material : batch)
            m_Linking.erase(std::remove(m_Linking.begin(), m_Linking.end(), material), m_Linking.end());
    }
    return true;
}

bool ProceduralMaterialQueue::EvaluateNextJob()
{
    ProceduralMaterialJob* job = nullptr;
    {
        // Taken and published under both mutexes, so a detach never misses it.
        Mutex::AutoLock current(m_CurrentJobMutex);
        // Locked in the same order as in SettleRequestedWork, current job before queue; reversing
        // one of them could deadlock.
        Mutex::AutoLock queued(m_QueuedMutex);
        if (m_Queued.empty())
            return false;
        job = m_Queued.front();
        m_Queued.pop_front();
        m_CurrentJob = job;
    }
    EvaluateJob(*job);
    {
        Mutex::AutoLock lock(m_FinishedMutex);
        m_Finished.push_back(job);
    }
    Mutex::AutoLock current(m_CurrentJobMutex);
    m_CurrentJob = nullptr;
    return true;
}

// The job's values and the inputs flagged for sending go into the kit handle, then every output is computed.
void ProceduralMaterialQueue::EvaluateJob(ProceduralMaterialJob& job)
{
    // Held through the compute, so the handle cannot be released nor an input changed halfway.
    // Callers of SubmitInputValue wait that long.
    Mutex::AutoLock input(GetProceduralInputMutex());
    ProceduralMaterial& material = *job.material;
    for (const auto& [name, value] : job.inputs)
        material.ApplyInputValue(name, value);
    // Fetched after the values are applied, because a new output size or random seed can make
    // ApplyInputValue replace the handle.
    ProcKitHandle* handle = material.GetProcKitHandle();
    // The job then has no outputs but still goes through the finished list, where Integrate frees
    // it.
    if (material.IsBroken() || handle == nullptr)
        return;
    for (ProcKitInput& in : material.GetInputs())
    {
        // An input that is skipped for its index or component count keeps its flags, while one
        // without flags has its current value in the handle already.
        if ((in.flags & (ProcKitInput::kChanged | ProcKitInput::kResend)) == 0 ||
            in.internalIndex == ProcKitInput::kIndexNotFound || ProcKitComponentCount(in.internalType) <= 0)
            continue;
        ProcKitHandleSetInputValue(handle, in.internalIndex, in.value.scalar);
        in.flags &= ~uint32_t(ProcKitInput::kChanged | ProcKitInput::kResend);
    }
    OutputCollector collector = {&job, &material.GetResolvedTextures()};
    // The kit hands each output to CollectKitOutput, which fills job.outputs for Integrate to
    // upload.
    ProcKitHandleCompute(handle, &CollectKitOutput, &collector);
}
