/*
 * Ties a script event object to a native record through one pointer stored directly behind the
 * object header; creating writes that pointer, detaching sets it to null.
 */
#include "Runtime/Animation/AnimationEventScriptObject.h"

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"

ScriptingClassPtr AnimationEventScriptClass()
{
    return GetScriptingClassByName("AnimationEvent", true);
}

AnimationEvent*& AnimationEventSlot(ScriptingObjectPtr object)
{
    // This returns a reference, so callers both read and replace the pointer through it; the
    // object must not be null.
    return *reinterpret_cast<AnimationEvent**>(reinterpret_cast<char*>(object) + ScriptRuntime::kObjectHeaderSize);
}

ScriptingObjectPtr NewBorrowedAnimationEventObject(AnimationEvent* event)
{
    ScriptingClassPtr klass = AnimationEventScriptClass();
    if (klass == nullptr)
        return nullptr;
    ScriptingObjectPtr object = ScriptingObjectNew(klass);
    if (object != nullptr)
        AnimationEventSlot(object) = event;
    return object;
}

void DetachAnimationEventObject(ScriptingObjectPtr object)
{
    if (object != nullptr)
        AnimationEventSlot(object) = nullptr;
}
