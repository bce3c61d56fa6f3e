#pragma once

#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// Registration entries of the binding units no other module owns; each registers every internal call of its
// classes under "OrrinEngine.Class::Member".
void RegisterObjectBindings();
// Also part of RegisterObjectBindings; alone for the data builder, which reads script data objects.
void RegisterScriptableObjectBindings();
void RegisterComponentBindings();
void RegisterTransformBindings();
void RegisterTransformHierarchyBindings();
