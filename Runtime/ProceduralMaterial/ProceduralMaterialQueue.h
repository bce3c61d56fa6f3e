#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/ProceduralMaterial/ProcKitInput.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

class ProceduralMaterial;
class ProceduralTexture;
struct ProcKitEngineContext;

// An image the worker generated for one texture: every level, top first, under the procedural-kit label.
struct GeneratedImage
{
    uint8_t* pixels = nullptr;
    // Bytes at pixels; an upload needing more is refused.
    uint32_t byteCount = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    // 0: the full chain.
    uint8_t mipCount = 0;
};

struct ProceduralMaterialJob
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, ProcKitValue> inputs;
    std::map<ProceduralTexture*, GeneratedImage> outputs;
};

// A waiter's progress record: output (may be null) receives done * weight / total.
struct QueueProgress
{
    // A level load's progress, read by other threads while the waiting thread writes it.
    std::atomic<float>* output = nullptr;
    float weight = 1.0f;
    float total = 0.0f;
    float done = 0.0f;
};

// The one process-wide hand-off between procedural materials and the evaluation worker. Input values wait in
// the pending list until a generation request moves them into a queued job; the worker links the materials of
// the linking list, evaluates queued jobs and appends them to the finished list, which the main thread
// integrates (uploads) once per frame. Each list has its own mutex.
class ProceduralMaterialQueue
{
public:
    // Starts the worker thread.
    ProceduralMaterialQueue();
    // Stops and joins the worker, then frees what is left.
    ~ProceduralMaterialQueue();
    ProceduralMaterialQueue(const ProceduralMaterialQueue&) = delete;
    ProceduralMaterialQueue& operator=(const ProceduralMaterialQueue&) = delete;

    // Unlocked reads: only decides whether to wake the worker.
    bool IsIdle() const;
    bool IsStampDone();
    void WaitUntilDone(QueueProgress* progress);
    // Waits until every material waiting to be linked and every requested generation has been evaluated (not for a
    // paused worker, nor for input values no generation has asked for yet).
    void SettleRequestedWork();
    // Headless runs settle the requested work before each frame's integration, so what a frame shows of a generated
    // texture depends on the frames, not on how fast the worker ran beside them.
    static void SetSettleEachFrame(bool settle);
    static bool SettlesEachFrame();
    void Integrate(int cancel);
    void SubmitInputValue(ProceduralMaterial& material, const std::string& name, const ProcKitValue& value);
    void RequestGeneration(ProceduralMaterial& material);
    void RequestLinking(ProceduralMaterial& material);
    // Main thread only.
    void AddAnimated(ProceduralMaterial& material);
    void DetachMaterial(ProceduralMaterial& material);
    void DetachTexture(ProceduralTexture& texture);

    ProcKitEngineContext* GetKitEngineContext() const { return m_KitEngineContext; }
    int32_t GetGenerationStamp() const { return m_GenerationStamp; }
    // A new stamp for the work that follows (a level load waits for the work of its stamp).
    void AdvanceGenerationStamp() { ++m_GenerationStamp; }

    // Inspection (tests, the debug overlay).
    size_t GetPendingCount();
    size_t GetQueuedCount();
    size_t GetFinishedCount();
    size_t GetLinkingCount();
    size_t GetAnimatedCount() const { return m_Animated.size(); }
    const ProceduralMaterialJob* FindQueuedJob(const ProceduralMaterial& material);
    const ProceduralMaterialJob* FindPendingJob(const ProceduralMaterial& material);
    // Holds the worker before it takes the next job (tests of the hand-off order).
    void PauseWorker(bool paused);
    // Appends a finished job as the worker would (tests of integration without evaluation).
    void AppendFinishedJob(ProceduralMaterialJob* job);

private:
    using JobList = std::list<ProceduralMaterialJob*>;

    void WakeWorker();
    static int32_t WorkerEntry(void* queue);
    void WorkerLoop();
    bool LinkPendingMaterials();
    bool EvaluateNextJob();
    void EvaluateJob(ProceduralMaterialJob& job);
    static ProceduralMaterialJob* FindJob(JobList& list, const ProceduralMaterial& material);
    static void FreeJob(ProceduralMaterialJob* job);

    ProcKitEngineContext* m_KitEngineContext = nullptr;
    int32_t m_GenerationStamp = 0;
    JobList m_PendingInputs;
    JobList m_Queued;
    JobList m_Finished;
    std::vector<ProceduralMaterial*> m_Linking;
    Mutex m_QueuedMutex;
    Mutex m_FinishedMutex;
    Mutex m_CurrentJobMutex;
    Mutex m_LinkingMutex;
    Mutex m_PendingInputsMutex;
    ProceduralMaterialJob* m_CurrentJob = nullptr;
    ProceduralMaterial* m_PreparingMaterial = nullptr;
    Mutex m_PreparingMaterialMutex;
    std::vector<ProceduralMaterial*> m_Animated;
    Mutex m_LinkingSyncMutex;
    Mutex m_AnimatedMutex;
    std::atomic<bool> m_Waiting{false};
    Semaphore m_WorkerSemaphore;
    std::atomic<int32_t> m_WakePending{0};
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_Paused{false};
    std::once_flag m_WorkerStarted;
    Thread m_Worker;
};

// The instance, or null before CreateProceduralMaterialQueue and after DestroyProceduralMaterialQueue.
ProceduralMaterialQueue* GetProceduralMaterialQueue();
void CreateProceduralMaterialQueue();
void DestroyProceduralMaterialQueue();
