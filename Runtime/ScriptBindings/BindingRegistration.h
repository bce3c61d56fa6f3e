#pragma once

#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// Registration entries of the binding units no other module owns; each registers every internal call of its
// classes under "OrrinEngine.Class::Member".
void RegisterObjectBindings();
void RegisterComponentBindings();
void RegisterTransformBindings();
void RegisterTransformHierarchyBindings();
