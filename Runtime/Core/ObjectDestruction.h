#pragma once

#include <string>

class Object;
namespace Orrin
{
class GameObject;
class Component;
} // namespace Orrin

// Immediate destruction of engine objects with the checks that keep a scene whole. Refusals are logged as
// errors naming the object and leave it as it was. Main thread only.

// A component is deactivated, given its destroy hook, taken off its game object and deleted; a game object
// goes with its whole hierarchy in one locked batch; an asset bundle is refused; anything else is deleted.
// A non-zero skipCheck skips the dependency check (engine code removing its own auxiliary components).
void DestroyObjectImmediately(Object* object, int skipCheck = 0);
// 1 with error emptied, or 0 with the reason (empty when the component is not on its game object's list).
int CanRemoveComponent(Orrin::Component& component, std::string& error);
// A script component's class name followed by " (Script)"; else the engine class name.
std::string GetComponentDisplayName(const Orrin::Component& component);
void DestroyGameObjectHierarchy(Orrin::GameObject& gameObject);
// Deletes, in one locked batch, the objects loaded under these IDs; IDs that name nothing are skipped. No
// destroy hooks run and nothing is detached from files: the caller made sure nothing references them.
void DestroyObjectsByInstanceID(const int* instanceIDs, int count);
