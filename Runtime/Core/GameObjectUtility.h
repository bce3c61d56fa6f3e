#pragma once

#include <string>

class Object;
class Transform;
namespace Orrin
{
class GameObject;
class Component;
} // namespace Orrin

// The least of the asset subsystem's scene operations that this object model needs: adding components
// and immediate destruction with the engine's checks.

// The new component, or null with the reason logged (and stored in error when given).
Orrin::Component* AddComponentToGameObject(Orrin::GameObject* gameObject, int classID, std::string* error = nullptr);
// A game object with a transform, named, active unless asked otherwise.
Orrin::GameObject* CreateGameObjectWithTransform(const char* name, bool active = true);

// Destroys at once: a game object with its components and children, a component (never a transform)
// after taking it out of its game object, any other object alone. Refusals are logged and change nothing.
void DestroyObjectImmediately(Object* object, bool skipDependencyCheck = false);
