#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

class Object;

// The internal calls of the physics script classes, registered when the script runtime starts.
void RegisterPhysicsInternalCalls();
// The script object of an engine object; null for null.
ScriptingObjectPtr PhysicsWrapperOf(Object* object);
// The address of a script object's field, found by name; the caller knows its type.
void* PhysicsScriptField(ScriptingObjectPtr object, const char* name);
template <class T>
T& PhysicsScriptFieldOf(ScriptingObjectPtr object, const char* name)
{
    return *static_cast<T*>(PhysicsScriptField(object, name));
}
