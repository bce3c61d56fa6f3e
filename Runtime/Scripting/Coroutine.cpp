/*
 * Steps script enumerators and decides from each yielded value what will resume them.
 * Coroutine::Run calls moveNext, ProcessCurrent reads the yielded value, and HandleCoroutineYield
 * turns it into a delayed call, a link to another coroutine, a download wait or an operation
 * callback, which leads back to Run. Each wait takes one reference before it is set up, and
 * Coroutine::Release gives it back. A record is freed only when its count is zero and no script
 * handle claims it, a decision shared by Release and CleanupCoroutine. Handles finalized off the
 * main thread pass through a locked queue.
 */
#include "Runtime/Scripting/Coroutine.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptHandleOwnership.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Utilities/Logging.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace
{
constexpr int kResumeAfterUpdate = kRunDynamicFrameRate | kWaitForNextFrame;

// Counts records from AppendCoroutine to FreeRecord, so a finished coroutine that a script handle
// still holds is included.
int s_LiveRecords = 0;

// Guards s_PendingCleanups. The atomic flag beside it lets the main thread skip the lock when
// nothing is queued.
std::mutex s_PendingMutex;
std::vector<Coroutine*> s_PendingCleanups;
std::atomic<bool> s_HasPendingCleanups{false};
CoroutineWWWScheduler s_WWWScheduler = nullptr;
CoroutineWWWPoll s_WWWPoll = nullptr;

void** PtrFieldAddress(ScriptingObjectPtr object, ScriptingFieldPtr field)
{
    return reinterpret_cast<void**>(reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field));
}

void FreeRecord(Coroutine* coroutine)
{
    --s_LiveRecords;
    delete coroutine;
}

// The record keeps a reference for the pending call; Release is its cleanup.
void Schedule(Coroutine* coroutine, float delay, int mode)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
    {
        // With no manager the call will never come back, so the reference the caller took for it
        // is dropped at once. That can free the record, so callers must not touch it after
        // Schedule.
        Coroutine::Release(coroutine);
        return;
    }
    manager->ScheduleCall(&ContinueCoroutine, coroutine->owner, delay, coroutine, 0.0f, &ReleaseCoroutineCallback,
                          mode);
}

void LogAgainstOwner(const char* message, Coroutine* coroutine, uint32_t mode)
{
    LogMessage(message, 0, __FILE__, __LINE__, mode, coroutine->owner ? coroutine->owner->GetInstanceID() : 0);
}

// Call through the enumerator's own implementation of the interface method.
ScriptingObjectPtr CallEnumerator(Coroutine* coroutine, ScriptingMethodPtr method, ScriptingExceptionPtr* exception)
{
    return ScriptingInvokeMethod(method, coroutine->enumerator, nullptr, exception, 0);
}
} // namespace

void AppendCoroutine(ScriptBehaviour& owner, Coroutine* coroutine)
{
    // The record's owner must be this same behaviour, because UnlinkCoroutine finds the list
    // through coroutine->owner.
    CoroutineListHead& list = owner.GetCoroutines();
    coroutine->prev = list.last;
    coroutine->next = nullptr;
    if (list.last)
        list.last->next = coroutine;
    else
        list.first = coroutine;
    list.last = coroutine;
    coroutine->linked = true;
    ++s_LiveRecords;
}

void UnlinkCoroutine(Coroutine* coroutine)
{
    // Release unlinks again after RemoveFromBehaviour has unlinked the record and cleared its
    // owner, so the flag has to be tested before owner is read.
    if (!coroutine->linked)
        return;
    CoroutineListHead& list = coroutine->owner->GetCoroutines();
    if (coroutine->prev)
        coroutine->prev->next = coroutine->next;
    else
        list.first = coroutine->next;
    if (coroutine->next)
        coroutine->next->prev = coroutine->prev;
    else
        list.last = coroutine->prev;
    coroutine->prev = coroutine->next = nullptr;
    coroutine->linked = false;
}

void Coroutine::Run(Coroutine* coroutine)
{
    // Holds the record through the step, since script code run by moveNext may drop the other
    // references to it.
    ++coroutine->refCount;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = CallEnumerator(coroutine, coroutine->moveNext, &exception);
    if (exception)
        LogScriptException(exception, coroutine->owner ? coroutine->owner->GetInstanceID() : 0, "");
    const bool more =
        !exception && result && *static_cast<bool*>(ScriptRuntime::UnboxAddress(result, result->GetClass()));
    // The count is read before Release because Release may free the record. With one pending call
    // the count enters as 1 and is raised to 2; if the step leaves it at 2 the record outlives
    // this Release, but if it fell to 1 this was the last reference and the record must not be
    // touched again.
    const int noted = coroutine->refCount;
    Release(coroutine);
    if (noted == 1 || exception)
        return;
    if (!more)
    {
        if (Coroutine* waiter = coroutine->waiter)
        {
            // Both links are cleared before the waiter runs, because its next yield may set
            // waitingFor again. The Release below gives back the reference taken when the wait
            // began, whether or not the waiter still has an owner to run it.
            waiter->waitingFor = nullptr;
            coroutine->waiter = nullptr;
            if (waiter->owner)
                Run(waiter);
            Release(waiter);
        }
        return;
    }
    // A step that detached the coroutine from its behaviour leaves owner null, and then no further
    // wait is set up.
    if (coroutine->owner)
        ProcessCurrent(coroutine);
}

void Coroutine::ProcessCurrent(Coroutine* coroutine)
{
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr value = CallEnumerator(coroutine, coroutine->current, &exception);
    if (exception)
    {
        LogScriptException(exception, coroutine->owner ? coroutine->owner->GetInstanceID() : 0, "");
        // No new wait means no new reference, so the coroutine ends once the references it still
        // has are released.
        return;
    }
    if (value)
    {
        HandleCoroutineYield(coroutine, value);
        return;
    }
    // Counted before Schedule, which may release the record immediately.
    ++coroutine->refCount;
    Schedule(coroutine, 0.0f, kResumeAfterUpdate);
}

void HandleCoroutineYield(Coroutine* coroutine, ScriptingObjectPtr value)
{
    const BehaviourScriptClasses& classes = GetBehaviourScriptClasses();
    ScriptingClassPtr klass = value->GetClass();
    auto is = [klass](ScriptingClassPtr c) { return c && ScriptingIsSubclassOf(klass, c); };

    if (is(classes.waitForSeconds))
    {
        // If the field could not be found the wait counts as zero seconds.
        float seconds = classes.waitForSecondsSeconds
                            ? *reinterpret_cast<float*>(reinterpret_cast<char*>(value) +
                                                        ScriptingFieldGetOffset(classes.waitForSecondsSeconds))
                            : 0.0f;
        ++coroutine->refCount;
        Schedule(coroutine, seconds, kResumeAfterUpdate);
        return;
    }
    if (is(classes.waitForFixedUpdate))
    {
        ++coroutine->refCount;
        Schedule(coroutine, 0.0f, kRunFixedFrameRate);
        return;
    }
    if (is(classes.waitForEndOfFrame))
    {
        ++coroutine->refCount;
        Schedule(coroutine, -1.0f, kEndOfFrame);
        return;
    }
    if (is(classes.coroutine))
    {
        Coroutine* other = CoroutineFromHandle(value);
        // A finished coroutine will not wake anybody, so this one takes its next step immediately,
        // nested inside the current call, instead of on a later frame.
        if (other == nullptr || other->done)
        {
            ContinueCoroutine(coroutine->owner, coroutine);
            return;
        }
        // There is a single waiter slot. A second coroutine gets neither a link nor a reference
        // here.
        if (other->waiter)
        {
            LogAgainstOwner("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine "
                            "can wait for another coroutine!",
                            coroutine, kLogPlain);
            return;
        }
        ++coroutine->refCount;
        other->waiter = coroutine;
        coroutine->waitingFor = other;
        return;
    }
    if (is(classes.www) && classes.wwwPtrField && s_WWWScheduler)
    {
        // A null request falls through the remaining checks and ends in the next-frame resume at
        // the bottom.
        if (void* request = *PtrFieldAddress(value, classes.wwwPtrField))
        {
            ++coroutine->refCount;
            s_WWWScheduler(request, &ContinueCoroutine, coroutine->owner, coroutine, &ReleaseCoroutineCallback);
            return;
        }
    }
    if (is(classes.asyncOperation) && classes.asyncOperationPtrField)
    {
        auto* operation =
            static_cast<CoroutineAsyncOperation*>(*PtrFieldAddress(value, classes.asyncOperationPtrField));
        if (operation != nullptr)
        {
            if (!operation->IsDone() && !operation->HasCoroutineCallback())
            {
                ++coroutine->refCount;
                operation->SetCoroutineCallback(&ContinueCoroutine, coroutine->owner, coroutine,
                                                &ReleaseCoroutineCallback);
                // The record keeps its own reference on the operation, so that Release can still
                // clear the callback on a live object.
                operation->Retain();
                coroutine->asyncOperation = operation;
                return;
            }
            // Both a finished operation and one taken by another coroutine resume on the next
            // frame; only the second is reported.
            if (!operation->IsDone())
                ErrorString("This asynchronous operation is already being yielded from another coroutine. An "
                            "asynchronous operation can only be yielded once.");
        }
    }
    ++coroutine->refCount;
    Schedule(coroutine, 0.0f, kResumeAfterUpdate);
}

void SetCoroutineWWWScheduler(CoroutineWWWScheduler scheduler, CoroutineWWWPoll poll)
{
    s_WWWScheduler = scheduler;
    s_WWWPoll = poll;
}

CoroutineWWWPoll GetCoroutineWWWPoll()
{
    return s_WWWPoll;
}

void ContinueCoroutine(Object* behaviour, void* record)
{
    // This cannot free the record being continued: its wait still counts a reference, so a cleanup
    // would only clear its scriptHandle flag.
    ProcessPendingCoroutineCleanups();
    auto* coroutine = static_cast<Coroutine*>(record);
    // RemoveFromBehaviour clears owner, so a call that arrives for a detached coroutine stops
    // here. The reference is left alone, because dropping it belongs to the cleanup callback.
    if (coroutine->owner == nullptr || static_cast<Object*>(coroutine->owner) != behaviour)
    {
        ErrorString("Coroutine continue failure");
        return;
    }
    Coroutine::Run(coroutine);
}

void ReleaseCoroutineCallback(void* record)
{
    Coroutine::Release(static_cast<Coroutine*>(record));
}

void Coroutine::Release(Coroutine* coroutine)
{
    if (--coroutine->refCount > 0)
        return;
    // A script handle can outlive the coroutine, and this flag tells HandleCoroutineYield that
    // there is nothing left to wait for.
    coroutine->done = true;
    if (Coroutine* waiter = coroutine->waiter)
    {
        // The waiter is not stepped here. It only loses the reference its wait held, which may
        // tear it down in turn; on a normal finish Run has already taken the waiter out.
        coroutine->waiter = nullptr;
        Release(waiter);
    }
    if (Coroutine* waited = coroutine->waitingFor)
    {
        waited->waiter = nullptr;
        coroutine->waitingFor = nullptr;
    }
    UnlinkCoroutine(coroutine);
    if (CoroutineAsyncOperation* operation = coroutine->asyncOperation)
    {
        // The operation's callback carries this record as user data, so it is cleared before the
        // record can go away.
        coroutine->asyncOperation = nullptr;
        operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
    }
    if (coroutine->enumeratorHandle)
    {
        ScriptingGCHandleFree(coroutine->enumeratorHandle);
        coroutine->enumeratorHandle = 0;
    }
    coroutine->enumerator = nullptr;
    // With a script handle the record stays behind as a finished shell until CleanupCoroutine
    // frees it.
    if (!coroutine->scriptHandle)
        FreeRecord(coroutine);
}

void Coroutine::CleanupCoroutine(Coroutine* coroutine)
{
    if (!coroutine->scriptHandle)
        return;
    if (coroutine->refCount != 0)
    {
        // The coroutine is still in use, so clearing the flag hands the freeing over to the last
        // Release.
        coroutine->scriptHandle = false;
        return;
    }
    if (coroutine->IsInList())
    {
        // Release unlinks a record when its count reaches zero. One that is still linked is
        // reported and taken out, so the list does not keep a pointer to freed memory.
        ErrorString("coroutine->IsInList()");
        UnlinkCoroutine(coroutine);
    }
    FreeRecord(coroutine);
}

void Coroutine::RemoveFromBehaviour(Coroutine* coroutine)
{
    // Must come before owner is cleared, because unlinking needs the owner's list.
    UnlinkCoroutine(coroutine);
    coroutine->owner = nullptr;
    if (Coroutine* waited = coroutine->waitingFor)
    {
        // With the link cut the other coroutine will no longer release this one, so the reference
        // taken for the wait is given back here.
        waited->waiter = nullptr;
        coroutine->waitingFor = nullptr;
        Release(coroutine);
    }
    else if (coroutine->asyncOperation)
        Release(coroutine);
}

ScriptingObjectPtr CreateCoroutineHandle(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return nullptr;
    const BehaviourScriptClasses& classes = GetBehaviourScriptClasses();
    // The record is not marked in this case, so Release alone will free it.
    if (!classes.coroutine || !classes.coroutinePtrField)
        return nullptr;
    coroutine->scriptHandle = true;
    ScriptingObjectPtr handle = ScriptingObjectNew(classes.coroutine);
    *PtrFieldAddress(handle, classes.coroutinePtrField) = coroutine;
    MarkOwnedByScriptHandle(coroutine);
    return handle;
}

Coroutine* CoroutineFromHandle(ScriptingObjectPtr handle)
{
    const BehaviourScriptClasses& classes = GetBehaviourScriptClasses();
    // The class is checked before the slot is read, since the field's offset means nothing in an
    // object of another class.
    if (handle == nullptr || !classes.coroutinePtrField ||
        !ScriptingIsSubclassOf(handle->GetClass(), classes.coroutine))
        return nullptr;
    return static_cast<Coroutine*>(*PtrFieldAddress(handle, classes.coroutinePtrField));
}

void ReleaseCoroutineFromFinalizer(void* record)
{
    if (record == nullptr)
        return;
    if (ScriptingIsMainThread())
    {
        Coroutine::CleanupCoroutine(static_cast<Coroutine*>(record));
        return;
    }
    std::lock_guard<std::mutex> lock(s_PendingMutex);
    s_PendingCleanups.push_back(static_cast<Coroutine*>(record));
    s_HasPendingCleanups.store(true);
}

void ProcessPendingCoroutineCleanups()
{
    // The flag is cleared before the queue is taken. A record queued in between is either swapped
    // out below or leaves the flag set for the next call, so none is lost; at worst the next call
    // finds an empty queue.
    if (!s_HasPendingCleanups.exchange(false))
        return;
    std::vector<Coroutine*> pending;
    {
        // Swapping under the lock lets the cleanups run without holding it, so finalizing threads
        // are not kept waiting.
        std::lock_guard<std::mutex> lock(s_PendingMutex);
        pending.swap(s_PendingCleanups);
    }
    for (Coroutine* coroutine : pending)
        Coroutine::CleanupCoroutine(coroutine);
}

namespace
{
// The script Coroutine object's finaliser: the record is in its m_Ptr.
void Coroutine_ReleaseCoroutine(ScriptingObjectPtr self)
{
    const BehaviourScriptClasses& classes = GetBehaviourScriptClasses();
    if (self == nullptr || classes.coroutinePtrField == nullptr)
        return;
    void** slot = PtrFieldAddress(self, classes.coroutinePtrField);
    // The slot is emptied before the record is passed on, so a second call hands over null, which
    // is ignored, instead of cleaning up the same record twice.
    void* record = *slot;
    *slot = nullptr;
    ReleaseCoroutineFromFinalizer(record);
}
} // namespace

void RegisterCoroutineInternalCalls()
{
    RegisterInternalCall("OrrinEngine.Coroutine::ReleaseCoroutine",
                         reinterpret_cast<const void*>(&Coroutine_ReleaseCoroutine));
}

int GetLiveCoroutineRecordCount()
{
    return s_LiveRecords;
}
