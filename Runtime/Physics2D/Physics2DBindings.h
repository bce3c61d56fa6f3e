#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

class Object;

// The internal calls of OrrinEngine.Physics2D, Rigidbody2D, Collider2D and BoxCollider2D, registered when the
// script runtime starts.
void RegisterPhysics2DInternalCalls();
// The script object of an engine object; null for null.
ScriptingObjectPtr Physics2DWrapperOf(Object* object);
