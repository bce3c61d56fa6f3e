/*
 * Repairs a game object's component list at load time and folds several transforms on one object
 * into one. CheckGameObjectConsistency starts from the list, CheckComponentConsistency from a
 * component whose owner does not list it, and both can meet on the same object. Some repairs empty
 * the list and rebuild it from the components. Components taken out while a ConsistencyRepairScope
 * is open are destroyed when the outermost scope closes, since a check may still be running on
 * them.
 */
#include "Runtime/Core/GameObjectConsistency.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Core/TransformLinks.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
SetAnchoredPositionHook s_AnchoredPositionHook = nullptr;

int ParentID(const Transform& transform)
{
    const Transform* parent = transform.GetParent();
    return parent != nullptr ? parent->GetInstanceID() : 0;
}

// Drops the entry but leaves the component with the owner it names.
void EraseEntryKeepingOwner(GameObject& gameObject, int index)
{
    // The owner is read first because RemoveComponentAtIndex clears it.
    Component* component = gameObject.GetComponentAtIndex(index);
    GameObject* owner = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    gameObject.RemoveComponentAtIndex(index);
    if (component != nullptr && owner != &gameObject)
        component->SetGameObjectInternal(owner);
}

// Rebuilds the list with the entry swapped to index 0: A, T, B with index 1 becomes T, A, B. All
// references are resolved before anything is removed, so the early return leaves the list
// untouched.
void SwapToFront(GameObject& gameObject, int index)
{
    std::vector<Component*> order;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        order.push_back(gameObject.GetComponentAtIndex(i));
        // Rebuilding the list needs every entry resolved; the repairs before guarantee it.
        if (order.back() == nullptr)
            return;
    }
    std::swap(order[0], order[size_t(index)]);
    while (gameObject.GetComponentCount() > 0)
        gameObject.RemoveComponentAtIndex(gameObject.GetComponentCount() - 1);
    for (Component* component : order)
        gameObject.AppendComponentUnchecked(component);
}

int s_RepairScopeDepth = 0;
std::vector<int> s_RemovedDuringRepairs;

// Entries pick components by their stored class ID (the transform, components of a class), so a damaged ID
// beside a component of another class would have it cast to the wrong class.
void CorrectStoredClassIDs(GameObject& gameObject)
{
    // Rebuilding corrects the IDs because AppendComponentUnchecked takes them from the components,
    // and the order stays the same. An unresolved entry stops the repair before the list is
    // touched.
    std::vector<Component*> order;
    bool mismatch = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        order.push_back(gameObject.GetComponentAtIndex(i));
        if (order.back() == nullptr)
            return;
        mismatch = mismatch || order.back()->GetClassIDOfInstance() != gameObject.GetComponentClassIDAtIndex(i);
    }
    if (!mismatch)
        return;
    ErrorStringObject("The component list names a class its component does not have. Fixing!",
                      gameObject.GetInstanceID());
    while (gameObject.GetComponentCount() > 0)
        gameObject.RemoveComponentAtIndex(gameObject.GetComponentCount() - 1);
    for (Component* component : order)
        gameObject.AppendComponentUnchecked(component);
}

// The entry must resolve, because the deferred path uses the component. That path queues the ID
// and not the pointer, which would go stale if the object were destroyed in the meantime.
void RemoveAndDestroy(GameObject& gameObject, int index)
{
    Component* component = gameObject.GetComponentAtIndex(index);
    gameObject.RemoveComponentAtIndex(index);
    if (s_RepairScopeDepth == 0)
    {
        DestroyObjectNow(component);
        return;
    }
    // Without an owner its check, if still running, repairs nothing more on the game object.
    component->SetGameObjectInternal(nullptr);
    s_RemovedDuringRepairs.push_back(component->GetInstanceID());
}
} // namespace

ConsistencyRepairScope::ConsistencyRepairScope()
{
    ++s_RepairScopeDepth;
}

ConsistencyRepairScope::~ConsistencyRepairScope()
{
    if (--s_RepairScopeDepth != 0)
        return;
    std::vector<int> removed;
    // The list is emptied before destroying starts, so removals caused by a destruction are
    // collected in a fresh vector and not in the one being walked.
    removed.swap(s_RemovedDuringRepairs);
    for (int instanceID : removed)
        DestroyObjectNow(FindLoadedObject(instanceID));
}

void SetAnchoredPositionHookForMerge(SetAnchoredPositionHook hook)
{
    s_AnchoredPositionHook = hook;
}

// The tolerance is fixed for small values and relative for large ones, with the change at a
// magnitude of 80: at 1 it is 0.00008, at 1000 it is 0.001.
bool Vector2ApproximatelyEqual(const Vector2f& a, const Vector2f& b)
{
    for (int i = 0; i < 2; ++i)
    {
        const float tolerance = std::max(0.000001f * std::max(std::fabs(a[i]), std::fabs(b[i])), 0.00008f);
        // Written as a negated less-than so that NaN in either vector compares as different.
        if (!(std::fabs(a[i] - b[i]) < tolerance))
            return false;
    }
    return true;
}

void CheckComponentConsistency(Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->IndexOfComponent(&component) != -1)
        return;
    ErrorStringObject(FormatToString("CheckConsistency: GameObject does not reference component %s. Fixing.",
                                     component.GetClassName()),
                      gameObject->GetInstanceID());
    // Attaching needs a component without an owner.
    component.SetGameObjectInternal(nullptr);
    gameObject->AttachComponent(&component);
    // The game object's own check may have added a transform before this one claimed it back; two transforms
    // would put the object in the hierarchy twice and destroy it twice.
    if (IsTransformClass(component.GetClassIDOfInstance()))
        KeepClaimingTransform(*gameObject, static_cast<Transform&>(component));
}

void KeepClaimingTransform(GameObject& gameObject, Transform& claiming)
{
    // The claiming transform stays: its own check is still running on it, and it holds the loaded links and
    // values, where another one is most likely the stand-in the game object's check made up.
    for (int i = 0; i < gameObject.GetComponentCount();)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr || component == &claiming || !IsTransformClass(component->GetClassIDOfInstance()))
        {
            ++i;
            continue;
        }
        MergeTransformInto(static_cast<Transform&>(*component), claiming, false);
        RemoveAndDestroy(gameObject, i);
    }
    const int index = gameObject.IndexOfComponent(&claiming);
    if (index > 0)
        SwapToFront(gameObject, index);
}

// Moves the source's place in the hierarchy and its children to the target, leaving the source
// with neither parent nor children. Position, rotation and scale are copied only with convert set.
void MergeTransformInto(Transform& source, Transform& target, bool convert)
{
    target.SetHasChanged(source.GetHasChanged());

    if (Transform* parent = source.GetParent())
    {
        SetTransformLinks(source, 0, GetTransformChildIDs(source));
        // A target with a parent keeps it, and the source just leaves its own. Otherwise the
        // target takes the source's slot among the siblings: 10, 20, 30 with source 20 and target
        // 99 becomes 10, 99, 30.
        if (target.GetParent() != nullptr)
            parent->RemoveChild(&source);
        else
        {
            std::vector<int> siblings = GetTransformChildIDs(*parent);
            std::replace(siblings.begin(), siblings.end(), source.GetInstanceID(), target.GetInstanceID());
            SetTransformLinks(*parent, ParentID(*parent), siblings);
            SetTransformLinks(target, parent->GetInstanceID(), GetTransformChildIDs(target));
        }
    }

    // The target's children stay first and the source's follow, without the target itself and
    // without repeats: a target with 5 and a source with 5, 6 give 5, 6.
    std::vector<int> targetChildren = GetTransformChildIDs(target);
    for (int i = 0; i < source.GetChildrenCount(); ++i)
    {
        Transform* child = source.GetChild(i);
        if (child == nullptr || child == &target ||
            std::find(targetChildren.begin(), targetChildren.end(), child->GetInstanceID()) != targetChildren.end())
            continue;
        SetTransformLinks(*child, target.GetInstanceID(), GetTransformChildIDs(*child));
        targetChildren.push_back(child->GetInstanceID());
    }
    SetTransformLinks(target, ParentID(target), targetChildren);
    SetTransformLinks(source, ParentID(source), {});

    if (convert)
    {
        const Vector3f position = source.GetLocalPosition();
        target.SetLocalPosition(position);
        // A RectTransform also gets x and y through the hook: position (3, 4, 5) passes (3, 4).
        // Without a hook this step is left out.
        if (target.GetClassIDOfInstance() == kRectTransformClassID && s_AnchoredPositionHook != nullptr)
            s_AnchoredPositionHook(target, Vector2f(position.x, position.y));
        target.SetLocalRotation(source.GetLocalRotation());
        target.SetLocalScale(source.GetLocalScale());
        target.RecalculateScaleKind();
    }
}

// Keeps one transform and puts it at index 0. Transforms of the same class are merged into the
// first. When classes differ, the later one wins, except that a RectTransform found first stays
// unless preferLater is set. The first such mix decides; after it, further transforms are merged
// into the kept one without copying values.
void EnsureUniqueTransform(GameObject& gameObject, bool preferLater, bool force)
{
    Transform* kept = nullptr;
    int keptIndex = -1;
    bool mixed = false;
    for (int i = 0; i < gameObject.GetComponentCount();)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        // The object's own class: a damaged list can store a transform's class ID beside another component.
        const int classID = component != nullptr ? component->GetClassIDOfInstance() : 0;
        if (component == nullptr || !IsTransformClass(classID))
        {
            ++i;
            continue;
        }
        Transform* transform = static_cast<Transform*>(component);
        if (kept == nullptr)
        {
            kept = transform;
            keptIndex = i++;
            continue;
        }
        // On a persistent object duplicates are left alone unless force is set, and the list order
        // with them.
        if (!force && gameObject.IsPersistent())
            return;
        if (classID == kept->GetClassIDOfInstance() || mixed)
        {
            MergeTransformInto(*transform, *kept, false);
            RemoveAndDestroy(gameObject, i);
            continue;
        }
        mixed = true;
        if (kept->GetClassIDOfInstance() == kRectTransformClassID && !preferLater)
        {
            MergeTransformInto(*transform, *kept, true);
            RemoveAndDestroy(gameObject, i);
            continue;
        }
        MergeTransformInto(*kept, *transform, true);
        // The kept entry stands before i, so its removal moves the new one down: with entries at 0
        // and 2, the new one ends at 1 and i already names the entry after it.
        RemoveAndDestroy(gameObject, keptIndex);
        kept = transform;
        keptIndex = i - 1;
    }

    if (kept == nullptr)
    {
        ErrorStringObject("Transform component could not be found on game object. Adding one!",
                          gameObject.GetInstanceID());
        if (AddComponentToGameObject(&gameObject, kTransformClassID) == nullptr)
            return;
        keptIndex = gameObject.GetComponentCount() - 1;
    }
    if (keptIndex != 0)
        SwapToFront(gameObject, keptIndex);
}

// The passes build on each other: the first drops entries whose object is neither loaded nor
// available, the second resolves the rest, the third removes what still failed and settles owners.
// The class ID and transform repairs come last because they need resolved entries to rebuild the
// list.
void CheckGameObjectConsistency(GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount();)
    {
        const GameObject::ComponentList& list = gameObject.GetComponentList();
        const int id = list[size_t(i)].component.GetInstanceID();
        if (FindLoadedObject(id) == nullptr && !IsObjectAvailable(id))
        {
            ErrorStringObject(FormatToString("Component %s could not be loaded when loading game object. Cleaning up!",
                                             ClassRegistry::GetClassName(list[size_t(i)].classID)),
                              gameObject.GetInstanceID());
            gameObject.RemoveComponentAtIndex(i);
            continue;
        }
        ++i;
    }

    // The results are dropped because the resolving is what counts. The count is read again on
    // each turn, since a component's own check can attach entries meanwhile.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        gameObject.GetComponentAtIndex(i);

    for (int i = 0; i < gameObject.GetComponentCount();)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr)
        {
            ErrorStringObject(std::string("Failed to load component (") +
                                  ClassRegistry::GetClassName(gameObject.GetComponentClassIDAtIndex(i)) +
                                  ")! Removing it!",
                              gameObject.GetInstanceID());
            gameObject.RemoveComponentAtIndex(i);
            continue;
        }
        // A component owned by this object stays. One that names another owner loses its entry
        // here and stays with that owner, and one without an owner is adopted.
        GameObject* owner = component->GetGameObjectPtr();
        if (owner == &gameObject)
        {
            ++i;
            continue;
        }
        if (owner != nullptr)
        {
            ErrorStringObject(std::string("Failed to load component (") + component->GetClassName() + ")! Removing it!",
                              gameObject.GetInstanceID());
            component->SetHideFlags(kHideAndDontSave);
            EraseEntryKeepingOwner(gameObject, i);
            continue;
        }
        component->SetGameObjectInternal(&gameObject);
        ErrorStringObject(std::string("Component (") + component->GetClassName() +
                              ") has a broken GameObject reference. Fixing!",
                          gameObject.GetInstanceID());
        ++i;
    }

    // Class IDs come before transforms, because lookups such as GetTransformComponent choose by
    // the stored ID.
    CorrectStoredClassIDs(gameObject);
    EnsureUniqueTransform(gameObject, false, false);
}
