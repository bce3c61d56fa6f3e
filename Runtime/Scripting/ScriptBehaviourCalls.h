#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class Object;
class ScriptBehaviour;

// Calls a method without arguments on the instance (null for a static method); a script exception is logged
// against the instance ID. True when nothing was thrown.
bool InvokeScriptMethodNoArgs(ScriptingMethodPtr method, ScriptingObjectPtr instance, int32_t instanceID);
// The same, handing back the result and the exception instead of logging it.
ScriptingObjectPtr InvokeScriptMethodCapture(ScriptingMethodPtr method, ScriptingObjectPtr instance,
                                             ScriptingExceptionPtr* exception);
// Logs the script exception in flight against the object's instance ID; for catch blocks.
[[gnu::cold, gnu::noinline]] void LogCurrentScriptException(const Object& object);

// The per-frame path's call of a method whose cache slot carries its typed entry (a parameterless void
// method), skipping the target and argument checks that the cache already did; the caller makes sure the
// instance is of the cache's own class. Inline, so the managers' direct calls and the behaviour's own entries
// pay one call into the script and no more; an exception is logged with its trace and the caller goes on.
inline void InvokeTypedEntry(ScriptingMethodPtr method, ScriptingObjectPtr instance, const Object& owner)
{
    try
    {
        ScriptRuntime::FrameRecord record;
        ScriptRuntime::InvocationFrame frame(record, method.method);
        reinterpret_cast<void (*)(ScriptingObjectPtr)>(method.spare)(instance);
    }
    catch (...)
    {
        LogCurrentScriptException(owner);
    }
}

// Calls the method on the behaviour's instance with no argument or the one given, converting the argument to
// the parameter's type where the engine can and through the script side's late binding otherwise. The
// exception goes to the out slot; a wrong argument count is logged and nothing is called.
ScriptingObjectPtr CallScriptMethodChecked(ScriptBehaviour& behaviour, ScriptingMethodPtr method,
                                           ScriptingObjectPtr argument, ScriptingExceptionPtr* exception);

// The callback of delayed calls by name: the user data is the method name (UTF-8, owned by the entry).
void InvokeCallback(class Object* behaviour, void* name);
