#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

class Object;
class ScriptBehaviour;
class CoroutineAsyncOperation;

// The engine's record of one running coroutine: a script enumerator stepped by its owner behaviour, resumed
// by a delayed call, by the coroutine it waits for, or by an asynchronous operation. Main thread only.
struct Coroutine
{
    Coroutine* prev = nullptr;
    Coroutine* next = nullptr;
    bool linked = false;
    ScriptingObjectPtr enumerator = nullptr;
    ScriptingGCHandle enumeratorHandle = 0;
    ScriptingMethodPtr method;
    ScriptingMethodPtr moveNext;
    ScriptingMethodPtr current;
    ScriptBehaviour* owner = nullptr;
    int32_t refCount = 0;
    bool scriptHandle = false;
    bool done = false;
    Coroutine* waiter = nullptr;
    Coroutine* waitingFor = nullptr;
    CoroutineAsyncOperation* asyncOperation = nullptr;

    bool IsInList() const { return linked; }
    // Steps the enumerator once and arranges the next step from what it yielded.
    static void Run(Coroutine* coroutine);
    static void ProcessCurrent(Coroutine* coroutine);
    static void Release(Coroutine* coroutine);
    // The script Coroutine object that refers to the record is being finalized.
    static void CleanupCoroutine(Coroutine* coroutine);
    static void RemoveFromBehaviour(Coroutine* coroutine);
};

void AppendCoroutine(ScriptBehaviour& owner, Coroutine* coroutine);
void UnlinkCoroutine(Coroutine* coroutine);

// The callback of every continuation; Coroutine::Release is the matching cleanup.
void ContinueCoroutine(Object* behaviour, void* coroutine);
void ReleaseCoroutineCallback(void* coroutine);
void HandleCoroutineYield(Coroutine* coroutine, ScriptingObjectPtr value);
// The script Coroutine object for a record (null for null); marks the record as referenced from scripts.
ScriptingObjectPtr CreateCoroutineHandle(Coroutine* coroutine);
// The record a script Coroutine object carries, or null.
Coroutine* CoroutineFromHandle(ScriptingObjectPtr handle);

// Behind OrrinEngine.Coroutine::ReleaseCoroutine, which the script object's finalizer calls. The collector may
// finalize on any thread: off the main thread the record is queued and cleaned up by
// ProcessPendingCoroutineCleanups, so lists are only ever unlinked on the main thread.
void ReleaseCoroutineFromFinalizer(void* record);
// Registers OrrinEngine.Coroutine::ReleaseCoroutine, the finaliser's internal call.
void RegisterCoroutineInternalCalls();
// Main thread, once per frame (the end-of-frame pass does it).
void ProcessPendingCoroutineCleanups();
int GetLiveCoroutineRecordCount();

// How a coroutine waits for the download request behind a yielded OrrinEngine.WWW: installed by the download
// module, which lives above this one, with the delayed call of its per-frame poll (StopAllCoroutines cancels it).
// Without it the coroutine resumes on the next frame.
using CoroutineWWWScheduler = void (*)(void* request, void (*resume)(Object* behaviour, void* coroutine),
                                       Object* behaviour, void* coroutine, void (*cleanup)(void* coroutine));
using CoroutineWWWPoll = void (*)(Object* behaviour, void* wait);
void SetCoroutineWWWScheduler(CoroutineWWWScheduler scheduler, CoroutineWWWPoll poll);
CoroutineWWWPoll GetCoroutineWWWPoll();

// The least of an asynchronous operation that a coroutine needs to wait for it. Completion calls the
// coroutine callback once and then its cleanup.
class CoroutineAsyncOperation
{
public:
    using Callback = void (*)(Object* behaviour, void* userData);
    using Cleanup = void (*)(void* userData);

    virtual ~CoroutineAsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual void Retain() = 0;
    virtual void Release() = 0;
    virtual bool HasCoroutineCallback() const = 0;
    // Null callback clears it.
    virtual void SetCoroutineCallback(Callback callback, Object* behaviour, void* userData, Cleanup cleanup) = 0;
};
