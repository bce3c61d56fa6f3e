/*
 * Lets nested pieces of code on one thread share a single attachment to the script runtime. A
 * table common to all threads holds a slot with a count for each thread attached through it: the
 * first attach call goes to the runtime, later ones only raise the count, and the detach call that
 * brings it to zero detaches. ScriptingThreadAttachScope pairs the two calls off the main thread.
 * The remaining functions are method-filter tests and small forwards.
 */
#include "Runtime/Scripting/ScriptingThreadAttach.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/System/PlatformThread.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"

#include <mutex>
#include <vector>

namespace
{
// A `thread` of 0 marks the slot as free, which the searches below rely on; outside the lock, a
// used slot has a count of at least 1.
struct Slot
{
    ScriptingPlatformThreadID thread = 0;
    ScriptingThreadPtr runtimeThread = nullptr;
    int32_t count = 0;
};

struct AttachTable
{
    std::recursive_mutex mutex;
    std::vector<Slot> slots;
};

AttachTable& Table()
{
    static AttachTable s_Table;
    return s_Table;
}

ScriptingPlatformThreadID CurrentThread()
{
    return static_cast<ScriptingPlatformThreadID>(PlatformThreadSelf());
}
}

ScriptingPlatformThreadID ScriptingThreadAttachIfNeeded(ScriptingDomainPtr domain)
{
    const ScriptingPlatformThreadID self = CurrentThread();
    AttachTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    for (Slot& slot : table.slots)
    {
        if (slot.thread == self)
        {
            ++slot.count;
            return self;
        }
    }
    // A free slot is looked for only once the thread is known to have none. Doing both in one pass
    // could pick a free slot ahead of the thread's own and give it two.
    Slot* free = nullptr;
    for (Slot& slot : table.slots)
    {
        if (slot.thread == 0)
        {
            free = &slot;
            break;
        }
    }
    if (!free)
    {
        table.slots.emplace_back();
        free = &table.slots.back();
    }
    free->thread = self;
    free->runtimeThread = ScriptingAttachCurrentThread(domain);
    free->count = 1;
    return self;
}

void ScriptingCallOutsideCollections(void (*call)(void*), void* argument)
{
    ScriptRuntime::CallOutsideCollections(call, argument);
}

bool ScriptingThreadDetachIfLast()
{
    const ScriptingPlatformThreadID self = CurrentThread();
    AttachTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    for (Slot& slot : table.slots)
    {
        if (slot.thread != self)
            continue;
        // After two attaches the count is 2: the first detach leaves 1 and keeps the thread
        // attached, the second reaches 0, detaches it and frees the slot for reuse. Both return
        // true; false means the thread has no slot.
        if (--slot.count == 0)
        {
            ScriptingThreadDetach(slot.runtimeThread);
            slot = Slot();
        }
        return true;
    }
    return false;
}

int32_t ScriptingThreadAttachCount()
{
    const ScriptingPlatformThreadID self = CurrentThread();
    AttachTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    for (const Slot& slot : table.slots)
        if (slot.thread == self)
            return slot.count;
    return 0;
}

int32_t ScriptingThreadAttachSlotCount()
{
    AttachTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    int32_t used = 0;
    for (const Slot& slot : table.slots)
        if (slot.thread != 0)
            ++used;
    return used;
}

ScriptingThreadAttachScope::ScriptingThreadAttachScope()
{
    if (!ScriptingIsMainThread())
        m_Attached = ScriptingThreadAttachIfNeeded(GetScriptingDomain());
}

ScriptingThreadAttachScope::~ScriptingThreadAttachScope()
{
    if (m_Attached != 0)
        ScriptingThreadDetachIfLast();
}

// A set flag can only reject, so flags narrow each other: with both the instance-only and the
// static-only flag no method matches, and with no flags every method does.
bool ScriptingMethodMatchesFilter(uint32_t flags, bool isInstance, int32_t parameterCount)
{
    if ((flags & kScriptingInstanceMethodsOnly) && !isInstance)
        return false;
    if ((flags & kScriptingStaticMethodsOnly) && isInstance)
        return false;
    if ((flags & kScriptingMethodsWithoutParameters) && parameterCount > 0)
        return false;
    return true;
}

bool HasScriptingMethodFilter(uint32_t flags)
{
    return (flags & (kScriptingInstanceMethodsOnly | kScriptingStaticMethodsOnly | kScriptingMethodsWithoutParameters)) != 0;
}

int32_t GetScriptingMethodParameterCount(ScriptingMethodPtr method)
{
    return ScriptingMethodGetParameterCount(method);
}

ScriptingTypePtr GetScriptingMethodParameterType(ScriptingMethodPtr method, int32_t index)
{
    return ScriptingMethodGetParameterType(method, index);
}

ScriptingClassPtr GetScriptingObjectClass(ScriptingObjectPtr object)
{
    return ScriptingObjectGetClass(object);
}

ScriptingClassPtr GetScriptingClassFromSystemType(ScriptingObjectPtr type)
{
    if (!type)
        return nullptr;
    return ScriptingClassFromSystemType(type);
}
