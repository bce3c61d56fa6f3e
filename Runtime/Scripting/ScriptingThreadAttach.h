#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

// Counted attachment of threads other than the main thread: nested attachments of one thread are cheap and
// the thread is detached only by its last detach. The table grows as needed, so every thread gets a slot.

using ScriptingPlatformThreadID = uint64_t;

// The calling thread's id after counting its attachment (attaching it on the first).
ScriptingPlatformThreadID ScriptingThreadAttachIfNeeded(ScriptingDomainPtr domain);
// False when the calling thread holds no slot; the last detach detaches it from the runtime.
bool ScriptingThreadDetachIfLast();
// The calling thread's count of attachments not yet detached (0 when it holds no slot).
int32_t ScriptingThreadAttachCount();
int32_t ScriptingThreadAttachSlotCount();

// Runs the wait with the calling thread outside the collector's stops (it must not touch script objects meanwhile):
// an attached thread that sleeps would otherwise be woken, and waited for, at every stop.
void ScriptingCallOutsideCollections(void (*call)(void*), void* argument);
template <class Wait>
auto ScriptingWaitOutsideCollections(Wait wait)
{
    decltype(wait()) result{};
    auto run = [&] { result = wait(); };
    ScriptingCallOutsideCollections([](void* r) { (*static_cast<decltype(run)*>(r))(); }, &run);
    return result;
}

// Attaches around one script call on a thread other than the main thread.
class ScriptingThreadAttachScope
{
public:
    ScriptingThreadAttachScope();
    ~ScriptingThreadAttachScope();
    ScriptingThreadAttachScope(const ScriptingThreadAttachScope&) = delete;
    ScriptingThreadAttachScope& operator=(const ScriptingThreadAttachScope&) = delete;

private:
    ScriptingPlatformThreadID m_Attached = 0;
};

// Method filter predicates of the method searches (flags of ScriptingClassFindMethod).
bool ScriptingMethodMatchesFilter(uint32_t flags, bool isInstance, int32_t parameterCount);
bool HasScriptingMethodFilter(uint32_t flags);

int32_t GetScriptingMethodParameterCount(ScriptingMethodPtr method);
ScriptingTypePtr GetScriptingMethodParameterType(ScriptingMethodPtr method, int32_t index);
ScriptingClassPtr GetScriptingObjectClass(ScriptingObjectPtr object);
// Null for null, without asking the runtime.
ScriptingClassPtr GetScriptingClassFromSystemType(ScriptingObjectPtr type);
