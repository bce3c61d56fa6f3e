#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptBehaviour;

// Calls a method without arguments on the instance (null for a static method); a script exception is logged
// against the instance ID. True when nothing was thrown.
bool InvokeScriptMethodNoArgs(ScriptingMethodPtr method, ScriptingObjectPtr instance, int32_t instanceID);
// The per-frame path: a method whose cache slot carries its typed entry (a parameterless void method) is called
// through it, skipping the target and argument checks that the cache already did; the caller makes sure the
// instance is of the cache's own class. Other methods take the checked path.
bool InvokeScriptMethodDirect(ScriptingMethodPtr method, ScriptingObjectPtr instance, int32_t instanceID);
// The same, handing back the result and the exception instead of logging it.
ScriptingObjectPtr InvokeScriptMethodCapture(ScriptingMethodPtr method, ScriptingObjectPtr instance,
                                             ScriptingExceptionPtr* exception);

// Calls the method on the behaviour's instance with no argument or the one given, converting the argument to
// the parameter's type where the engine can and through the script side's late binding otherwise. The
// exception goes to the out slot; a wrong argument count is logged and nothing is called.
ScriptingObjectPtr CallScriptMethodChecked(ScriptBehaviour& behaviour, ScriptingMethodPtr method,
                                           ScriptingObjectPtr argument, ScriptingExceptionPtr* exception);

// The callback of delayed calls by name: the user data is the method name (UTF-8, owned by the entry).
void InvokeCallback(class Object* behaviour, void* name);
