#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

class Object;

// The internal calls of the physics script classes, registered when the script runtime starts.
void RegisterPhysicsInternalCalls();
// The script object of an engine object; null for null.
ScriptingObjectPtr PhysicsWrapperOf(Object* object);
