#pragma once

#include <string>

#include "Runtime/Core/ObjectDestruction.h"

namespace Orrin
{
class GameObject;
class Component;
} // namespace Orrin

// Engine-side shortcuts over adding components (ComponentAdding.h) and immediate destruction
// (ObjectDestruction.h).

// The new component with the components it requires, or null with the reason logged as an error (and
// stored in error when given).
Orrin::Component* AddComponentToGameObject(Orrin::GameObject* gameObject, int classID, std::string* error = nullptr);
// A game object with a transform, named, active unless asked otherwise.
Orrin::GameObject* CreateGameObjectWithTransform(const char* name, bool active = true);
