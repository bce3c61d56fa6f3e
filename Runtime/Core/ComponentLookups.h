#pragma once

#include <cstdint>
#include <vector>

class Object;
namespace Orrin
{
class GameObject;
class Component;
} // namespace Orrin

// Queries over game objects and their components that the script API and the engine modules share. They
// change nothing, except ResetAndAwakeComponent.

// The active game objects with this tag, from the oldest activation (or tag change) to the newest. Tag 0 finds
// nothing: untagged game objects are listed apart.
void CollectActiveGameObjectsWithTag(uint32_t tag, std::vector<Orrin::GameObject*>& out);
// Every component derived from the class on the game object and below it, depth first in child order; each
// game object inactive in the hierarchy adds nothing unless inactive ones are included.
void CollectComponentsInChildren(Orrin::GameObject& gameObject, bool includeInactive, int classID,
                                 std::vector<Orrin::Component*>& out);
// Every component of exactly the class on the game object and below it, whatever their activity.
void CollectComponentsOfClassInHierarchy(Orrin::GameObject& gameObject, int classID,
                                         std::vector<Orrin::Component*>& out);
// The first component of exactly the class on the game object, then on each parent up to the root.
Orrin::Component* FindComponentInParents(Orrin::GameObject& gameObject, int classID);
// Reset, PostReset and AwakeFromLoad (mode 0): a component takes in inputs set after it was made.
void ResetAndAwakeComponent(Orrin::Component& component);
