#pragma once

#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

namespace Orrin
{
class GameObject;
class Component;
} // namespace Orrin

// Components by script type: the type is either an engine class's own script class (searched by class ID, with
// derived classes, except Camera and Animation which match exactly) or a script class (searched among the
// script behaviours, with derived script classes).

using ComponentResultList = std::vector<Orrin::Component*>;

// Fills the hits in search order (this game object, then its children depth first, or its parent chain) and
// returns the element class of a result array: the searched class when typed, else the Component script class.
ScriptingClassPtr GetComponentsByScriptType(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType,
                                            bool typedResult, bool recursive, bool includeInactive,
                                            bool searchParents, ComponentResultList& out);
ScriptingArrayPtr GetComponentsArrayByScriptType(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType,
                                                 bool typedResult, bool recursive, bool includeInactive,
                                                 bool searchParents);
// Fills a script List`1 (items, size and version); a null list raises System.ArgumentException.
void GetComponentsIntoList(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType,
                           ScriptingObjectPtr elementSystemType, bool recursive, bool includeInactive,
                           bool searchParents, ScriptingObjectPtr list);
// The first match on the game object itself (inactive included); a null type raises System.ArgumentException.
ScriptingObjectPtr GetComponentByScriptType(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType);
// The same without the check, for engine code.
ScriptingObjectPtr GetComponentByScriptTypeUnchecked(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType);
bool FindComponentByScriptType(Orrin::GameObject& gameObject, ScriptingClassPtr klass, Orrin::Component*& out);
// By an engine component class name, else a script class name; null when neither matches.
ScriptingObjectPtr GetComponentByName(Orrin::GameObject& gameObject, const char* name);

// Calls the script method of that name on every script behaviour of an active game object; true when a receiver
// was called. Stops as soon as a handler destroys the game object.
bool SendMessageToGameObject(Orrin::GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
// The same on the game object and its whole subtree; children are collected before sending, so handlers may
// change them.
bool BroadcastMessageToHierarchy(Orrin::GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
