#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// Engine work that finishes over several frames, shared by the engine, the preload queue and scripts through
// an atomic reference count. One completion callback (a waiting coroutine) runs once on the main thread.
class AsyncOperation : public CoroutineAsyncOperation
{
public:
    AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    void Retain() override;
    // The holder that brings the count to 0 deletes the operation.
    void Release() override;
    int GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_acquire); }

    bool HasCoroutineCallback() const override { return m_Callback != nullptr; }
    // The target is the behaviour's instance ID, 0 without one; all empty removes a pending callback silently.
    void SetCoroutineCallback(Callback callback, Object* behaviour, void* userData, Cleanup cleanup) override;
    // Main thread, once finished: the callback when its target still exists, then the cleanup; at most once.
    void RunCompletionCallbacks();
    // The operation was abandoned: only the cleanup runs.
    void CancelCompletionCallbacks();

    virtual float GetProgress() const = 0;
    virtual int GetPriority() const { return 0; }
    virtual void SetPriority(int) {}
    virtual bool GetAllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}

protected:
    ~AsyncOperation() override;

private:
    std::atomic<int32_t> m_ReferenceCount;
    Callback m_Callback;
    Cleanup m_Cleanup;
    void* m_UserData;
    int32_t m_CallbackTarget;
};

// An operation the preload queue runs: performed first, then finished on the main thread when it asks to.
class PreloadManagerOperation : public AsyncOperation
{
public:
    PreloadManagerOperation();

    bool IsDone() const override { return m_Done.load(std::memory_order_acquire); }
    float GetProgress() const override { return m_Progress.load(std::memory_order_acquire); }
    int GetPriority() const override { return m_Priority; }
    void SetPriority(int priority) override { m_Priority = priority; }

    virtual void Perform() = 0;
    virtual void FinishOnMainThread() {}
    virtual bool NeedsMainThreadFinish() const { return false; }
    virtual bool MustCompleteNextFrame() const { return false; }

protected:
    ~PreloadManagerOperation() override;
    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_release); }
    // Where a bulk read on the loading thread writes its progress.
    std::atomic<float>* GetProgressTarget() { return &m_Progress; }
    void MarkDone() { m_Done.store(true, std::memory_order_seq_cst); }

private:
    int32_t m_Priority;
    std::atomic<bool> m_Done;
    // Written by the loading thread while the main thread reads it.
    std::atomic<float> m_Progress;
};

// A new script AsyncOperation that takes over the creator's reference; null, with the reference released,
// when the script class is missing.
ScriptingObjectPtr NewScriptAsyncOperation(AsyncOperation* operation);
