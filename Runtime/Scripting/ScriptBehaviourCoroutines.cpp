/*
 * Starts and stops a behaviour's coroutines. Each running one is a native Coroutine record around
 * a script enumerator, linked into m_Coroutines and resumed by ContinueCoroutine calls waiting in
 * the delayed-call manager. A start by name finds the method, calls it, and hands the enumerator
 * it returns to StartCoroutine, where a start from an enumerator arrives directly. A stop works on
 * both places: it first cancels the waiting continuations, then takes the record off the list, so
 * no queued call is left to resume a stopped record.
 */
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptBehaviourCalls.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

#include <cstring>

namespace
{
// A behaviour without a game object, such as a scriptable object, counts as inactive, so the two
// script-facing starts refuse it.
bool IsActiveGameObject(const ScriptBehaviour& behaviour)
{
    Orrin::GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

// A record started from a bare enumerator carries no method and so never matches a name.
bool RecordHasMethodNamed(void* record, void* name)
{
    ScriptingMethodPtr method = static_cast<Coroutine*>(record)->method;
    return method && std::strcmp(ScriptingMethodGetName(method), static_cast<const char*>(name)) == 0;
}

bool RecordHasEnumerator(void* record, void* enumerator)
{
    return static_cast<Coroutine*>(record)->enumerator == static_cast<ScriptingObjectPtr>(enumerator);
}

bool RecordIs(void* record, void* coroutine)
{
    return record == coroutine;
}

// Limits the cancelling to this behaviour's ContinueCoroutine entries. The test receives each
// entry's user data, which the tests above cast to a Coroutine record, together with the data
// given here.
void CancelContinuations(ScriptBehaviour& behaviour, DelayedCallManager::ShouldCancelCallback test, void* data)
{
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelCalls(&behaviour, &ContinueCoroutine, test, data);
}
} // namespace

Coroutine* ScriptBehaviour::StartCoroutine(ScriptingObjectPtr enumerator, ScriptingMethodPtr method)
{
    ProcessPendingCoroutineCleanups();
    const BehaviourScriptClasses& classes = GetBehaviourScriptClasses();
    // Both methods are resolved against the enumerator's own class once and kept in the record.
    // Without either of them it cannot be stepped, and no record is made.
    ScriptingMethodPtr moveNext = ScriptingObjectGetVirtualMethod(enumerator, classes.moveNext);
    ScriptingMethodPtr current = ScriptingObjectGetVirtualMethod(enumerator, classes.getCurrent);
    if (!moveNext || !current)
    {
        std::string message = method
                                  ? FormatToString("Coroutine '%s' couldn't be started!", ScriptingMethodGetName(method))
                                  : std::string("Coroutine couldn't be started!");
        LogMessage(message, 0, __FILE__, __LINE__, kLogPlain, GetInstanceID());
        return nullptr;
    }
    auto* coroutine = new Coroutine();
    coroutine->enumerator = enumerator;
    coroutine->enumeratorHandle = ScriptingGCHandleNew(enumerator);
    coroutine->method = method;
    coroutine->moveNext = moveNext;
    coroutine->current = current;
    coroutine->owner = this;
    // This reference belongs to the function itself. It keeps the record readable after Run, even
    // if the coroutine finishes or is stopped during its first step.
    coroutine->refCount = 1;
    // Linked before it runs: the first step is script code that may stop this very coroutine, and
    // the stop functions search the list.
    AppendCoroutine(*this, coroutine);
    Coroutine::Run(coroutine);
    // Read before Release, which may free the record. A count of 1 means only the local reference
    // is left, so the caller gets null; with 2, something else still holds the record and the
    // pointer stays valid after the release.
    const int count = coroutine->refCount;
    Coroutine::Release(coroutine);
    return count >= 2 ? coroutine : nullptr;
}

ScriptingObjectPtr ScriptBehaviour::StartCoroutineFromEnumeratorManaged(ScriptingObjectPtr enumerator)
{
    if (!IsActiveGameObject(*this))
    {
        ErrorStringObject(FormatToString("Coroutine couldn't be started because the the game object '%s' is inactive!",
                                         GetName()),
                          GetInstanceID());
        return nullptr;
    }
    return CreateCoroutineHandle(StartCoroutine(enumerator, kScriptingNoMethod));
}

ScriptingObjectPtr ScriptBehaviour::StartCoroutineManaged(const char* name, ScriptingObjectPtr argument)
{
    return CreateCoroutineHandle(StartCoroutineByName(name, argument));
}

Coroutine* ScriptBehaviour::StartCoroutineByName(const char* name, ScriptingObjectPtr argument)
{
    if (!IsActiveGameObject(*this))
    {
        ErrorStringObject(FormatToString("Coroutine '%s' couldn't be started because the the game object '%s' is "
                                         "inactive!",
                                         name, GetName()),
                          GetInstanceID());
        return nullptr;
    }
    ScriptingMethodPtr method = FindMethod(name);
    if (!method)
    {
        ErrorStringObject(FormatToString("Coroutine '%s' couldn't be started!", name), GetInstanceID());
        return nullptr;
    }
    return InvokeMethodOrCoroutine(method, argument);
}

Coroutine* ScriptBehaviour::InvokeMethodOrCoroutine(ScriptingMethodPtr method, ScriptingObjectPtr argument)
{
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = CallScriptMethodChecked(*this, method, argument, &exception);
    if (exception != nullptr)
    {
        LogScriptException(exception, GetInstanceID(), "");
        return nullptr;
    }
    // The method has already run and may have destroyed the behaviour, so a coroutine starts only
    // while the instance is still attached.
    if (result == nullptr || !IsInstanceAttached(GetInstance()))
        return nullptr;
    return TryStartCoroutineFromResult(method, result);
}

Coroutine* ScriptBehaviour::TryStartCoroutineFromResult(ScriptingMethodPtr method, ScriptingObjectPtr result)
{
    // The declared return type decides, not the object returned: a method that returns something
    // else has simply been called, and its result is dropped.
    if (!ScriptingMethodReturnsEnumerator(method))
        return nullptr;
    return StartCoroutine(result, method);
}

void ScriptBehaviour::StopCoroutineByName(const char* name)
{
    // The casts only satisfy the void* parameter; the test reads the name and never writes it.
    CancelContinuations(*this, &RecordHasMethodNamed, const_cast<char*>(name));
    for (Coroutine* c = m_Coroutines.first; c != nullptr; c = c->next)
        if (RecordHasMethodNamed(c, const_cast<char*>(name)))
        {
            // One record is removed per call, the first match in list order. Returning at once
            // also means that c->next is not read from a record already unlinked.
            Coroutine::RemoveFromBehaviour(c);
            return;
        }
}

void ScriptBehaviour::StopCoroutineByEnumerator(ScriptingObjectPtr enumerator)
{
    if (enumerator == nullptr)
        return;
    CancelContinuations(*this, &RecordHasEnumerator, enumerator);
    for (Coroutine* c = m_Coroutines.first; c != nullptr; c = c->next)
        if (c->enumerator == enumerator)
        {
            Coroutine::RemoveFromBehaviour(c);
            return;
        }
}

void ScriptBehaviour::StopCoroutineByHandle(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return;
    CancelContinuations(*this, &RecordIs, coroutine);
    // A record that finished is no longer ours to remove (and may be a kept, done record).
    if (coroutine->owner == this)
        Coroutine::RemoveFromBehaviour(coroutine);
}

void ScriptBehaviour::StopAllCoroutines()
{
    if (m_Coroutines.empty())
        return;
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
    {
        // With a poll callback installed, a coroutine may be waiting under that callback instead
        // of ContinueCoroutine, so entries of both kinds are cancelled.
        if (CoroutineWWWPoll poll = GetCoroutineWWWPoll())
            manager->CancelCallsOfEither(this, &ContinueCoroutine, poll);
        else
            manager->CancelCalls(this, &ContinueCoroutine);
    }
    // Takes the head afresh each time instead of following next pointers, since every removal
    // changes the list. The loop ends because RemoveFromBehaviour unlinks the record it is given.
    while (!m_Coroutines.empty())
        Coroutine::RemoveFromBehaviour(m_Coroutines.first);
}
