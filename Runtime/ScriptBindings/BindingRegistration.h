#pragma once

#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// Registration entries of the binding units no other module owns; each registers every internal call of its
// classes under "OrrinEngine.Class::Member".
void RegisterObjectBindings();
// Also part of RegisterObjectBindings; alone for the data builder, which reads script data objects.
void RegisterScriptableObjectBindings();
void RegisterComponentBindings();

namespace Orrin
{
class GameObject;
}
// GameObject.CreatePrimitive asks the player's primitive maker, which gives each primitive its built-in mesh and
// default material; without one (a bindings test) a primitive carries only the components of registered classes.
using ScriptPrimitiveFactory = Orrin::GameObject* (*)(int type);
void SetScriptPrimitiveFactory(ScriptPrimitiveFactory factory);
void RegisterTransformBindings();
void RegisterTransformHierarchyBindings();
