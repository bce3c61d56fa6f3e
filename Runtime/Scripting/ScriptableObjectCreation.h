#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// Script-defined objects (ScriptableObject subclasses) made from scripts: each is a native script behaviour
// without a game object, reset and awakened as made from code. Refusals are logged and give null.

ScriptingObjectPtr CreateScriptableObjectByName(const char* className);
ScriptingObjectPtr CreateScriptableObjectForClass(ScriptingObjectPtr systemType);
// Engine classes without a script asset (the built-in GUI skin) come this way.
ScriptingObjectPtr CreateScriptableObjectOfClass(ScriptingClassPtr klass);
// Behind the script-side constructor: an object made with `new` instead of CreateInstance gets its native
// side here, with a warning.
void CreateScriptableObjectFromManaged(ScriptingObjectPtr object);
