/*
 * Searches game objects by tag and components by class. The downward searches handle the game
 * object's own components first and then recurse through its transform's children; the upward
 * search follows parent transforms. The collecting functions append to the caller's vector and
 * never clear it, so several searches can share one. A separate helper puts a component through
 * its reset and awakening steps again.
 */
#include "Runtime/Core/ComponentLookups.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/Component.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
// Children are reached through transforms, so a game object without one has none. Missing children
// and transforms without a game object are skipped.
template <class Visit>
void VisitChildren(GameObject& gameObject, Visit visit)
{
    Transform* transform = gameObject.GetTransformComponent();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (GameObject* childObject = child->GetGameObjectPtr())
                visit(*childObject);
}
} // namespace

void CollectActiveGameObjectsWithTag(uint32_t tag, std::vector<GameObject*>& out)
{
    const Orrin::GameObjectListNode* head = Orrin::GetActiveGameObjectLists().tagged;
    if (head == nullptr)
        return;
    // The list is a ring whose head carries no game object: the walk starts behind the head and
    // ends on returning to it, so an empty ring gives no steps.
    for (const Orrin::GameObjectListNode* node = head->next; node != head; node = node->next)
        if (node->owner != nullptr && node->owner->GetTag() == tag)
            out.push_back(node->owner);
}

void CollectComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID,
                                 std::vector<Component*>& out)
{
    // The activity test guards only this game object's own components. The children are visited
    // either way and each one tests itself.
    if (includeInactive || gameObject.IsActiveInHierarchy())
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentAtIndex(i);
            if (component != nullptr && component->IsDerivedFrom(classID))
                out.push_back(component);
        }
    VisitChildren(gameObject, [&](GameObject& child) { CollectComponentsInChildren(child, includeInactive, classID, out); });
}

void CollectComponentsOfClassInHierarchy(GameObject& gameObject, int classID, std::vector<Component*>& out)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        // Compares the class ID itself, so unlike CollectComponentsInChildren a component of a
        // derived class does not match.
        if (component != nullptr && component->GetClassID() == classID)
            out.push_back(component);
    }
    VisitChildren(gameObject, [&](GameObject& child) { CollectComponentsOfClassInHierarchy(child, classID, out); });
}

Component* FindComponentInParents(GameObject& gameObject, int classID)
{
    // The walk begins at the game object's own transform, so a component there wins over one on a
    // parent.
    for (Transform* transform = gameObject.GetTransformComponent(); transform != nullptr;
         transform = transform->GetParent())
        if (GameObject* owner = transform->GetGameObjectPtr())
            if (Component* component = owner->FindComponentOfExactClass(classID))
                return component;
    return nullptr;
}

void ResetAndAwakeComponent(Component& component)
{
    component.Reset();
    component.PostReset();
    component.AwakeFromLoad(kDefaultAwakeFromLoad);
}
