/*
 * Destroys objects at once, or logs why it will not. DestroyObjectImmediately sorts its argument
 * into component, game object or other object, and each kind has its own refusals before anything
 * changes. A component is deactivated, told of its end, taken off its game object and deleted. A
 * game object goes with its hierarchy: deactivate, mark, detach from the parent, collect, then
 * delete the whole batch under the registry lock. Hooks can call back into this code at several
 * points, so the running destructions are kept in a shared stack and a component is looked up
 * again after each hook.
 */
#include "Runtime/Core/ObjectDestruction.h"

#include <algorithm>
#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ComponentRuleTable.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/HierarchyVersion.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/PersistentObjectStore.h"
#include "Runtime/Core/ScriptComponentHooks.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
// The deactivation of a component destroyed on its own.
constexpr DeactivateOperation kWillDestroySingleComponentDeactivate = DeactivateOperation(2);

const char* const kDestroyedTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char* const kGameObjectActivating = "Cannot destroy GameObject while it is being activated or deactivated.";

// Objects whose immediate destruction is running: the hooks they call (OnDisable, OnDestroy) may ask again
// before any flag of the object itself is set.
std::vector<const Object*> s_BeingDestroyed;

// Scopes nest as hooks destroy further objects, and they end in reverse order, so removing the
// last entry removes the scope's own. The destructor must not touch the object, which is usually
// deleted by then.
struct DestructionScope
{
    explicit DestructionScope(const Object* object) { s_BeingDestroyed.push_back(object); }
    ~DestructionScope() { s_BeingDestroyed.pop_back(); }
};

bool IsBeingDestroyed(const Object* object)
{
    // Compares addresses only and never reads through the stored pointers.
    return std::find(s_BeingDestroyed.begin(), s_BeingDestroyed.end(), object) != s_BeingDestroyed.end();
}

void LogRefusal(const std::string& message, const Object* context)
{
    LogMessage(message, 0, "", 0, kLogError, context != nullptr ? context->GetInstanceID() : 0);
}

using DestructionList = std::vector<Object*>;

ScriptRuntime::Class* ScriptClassOf(const Component& component)
{
    // Null both without script hooks and when the hook itself answers null; callers must test it
    // before comparing classes.
    const ScriptComponentHooks* hooks = GetScriptComponentHooks();
    return hooks != nullptr ? hooks->scriptClassOf(component) : nullptr;
}

// Entries may be null. The registry lock keeps other threads from looking up an object of the batch between
// its leaving the ID map and its deletion.
void DeleteObjectsNow(DestructionList& list)
{
    LockObjectRegistry();
    for (Object* object : list)
        if (object != nullptr)
            DestroyObjectUnlocked(object);
    UnlockObjectRegistry();
    // The pointers are dead after the loop, so none is left in the caller's list.
    list.clear();
}

void AddToDestructionList(Object& object, DestructionList& list)
{
    // Detached before the registry lock is taken: the persistent store locks first.
    if (object.IsPersistent())
        if (PersistentObjectStore* store = GetPersistentObjectStore())
            store->DetachObjectFromFile(object.GetInstanceID(), true);
    list.push_back(&object);
}

template <class Visit>
void ForEachChild(GameObject& gameObject, Visit visit)
{
    Transform* transform = gameObject.GetTransformComponent();
    if (transform == nullptr)
        return;
    // The children are gathered before the first visit because a visit may change the child list:
    // collecting detaches a child that is being activated. With children A, B and C, removing A
    // during an indexed walk would move B into its place and skip it.
    std::vector<GameObject*> children;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (GameObject* childObject = child->GetGameObjectPtr())
                children.push_back(childObject);
    for (GameObject* child : children)
        visit(*child);
}

// Parents before children; a game object being activated is skipped with everything below it.
void MarkHierarchyForDestruction(GameObject& gameObject, size_t& count)
{
    if (gameObject.IsActivating())
    {
        LogRefusal(kGameObjectActivating, &gameObject);
        return;
    }
    gameObject.WillDestroyGameObject();
    // A game object with three components adds 4. The sum only sizes the list reserved later, so
    // it need not match what is finally collected.
    count += size_t(gameObject.GetComponentCount()) + 1;
    ForEachChild(gameObject, [&](GameObject& child) { MarkHierarchyForDestruction(child, count); });
}

// Children first, then the components in list order, then the game object. A game object being activated
// survives as a root with its descendants.
void CollectHierarchyForDestruction(GameObject& gameObject, DestructionList& list)
{
    if (gameObject.IsActivating())
    {
        // Detached first, since its parent is about to be deleted and must not take the survivor
        // along or leave it linked to a dead transform.
        if (Transform* transform = gameObject.GetTransformComponent())
            transform->RemoveFromParent(Transform::kWorldPositionStays);
        LogRefusal(kGameObjectActivating, &gameObject);
        return;
    }
    // For a root R with components T and M and a child C with component U, the list becomes U, C,
    // T, M, R. Nothing is deleted during this walk, so the hierarchy can still be read throughout.
    ForEachChild(gameObject, [&](GameObject& child) { CollectHierarchyForDestruction(child, list); });
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentAtIndex(i))
            AddToDestructionList(*component, list);
    AddToDestructionList(gameObject, list);
}

// All the refusals come before the first hook, so a refused component is left as it was. A
// non-zero skipCheck leaves out only the CanRemoveComponent test; the other refusals still hold.
void DestroyComponentImmediately(Component& component, int skipCheck)
{
    if (IsBeingDestroyed(&component))
    {
        LogRefusal(kDestroyedTwice, nullptr);
        return;
    }
    // Script components have a second mark, kept behind the script hooks, which can be set when
    // the stack above does not list the component.
    if (component.GetClassID() == kScriptBehaviourClassID)
        if (const ScriptComponentHooks* hooks = GetScriptComponentHooks())
            if (hooks->isBeingDestroyed(component))
            {
                LogRefusal(kDestroyedTwice, nullptr);
                return;
            }
    GameObject* gameObject = component.GetGameObjectPtr();
    DestructionScope scope(&component);
    // Copied now because the component may be gone after a hook, when its ID could no longer be
    // read from it.
    const int instanceID = component.GetInstanceID();
    // Without a game object there is no list to leave, nothing to deactivate and no sibling that
    // could depend on it, so the checks below do not apply.
    if (gameObject == nullptr)
    {
        component.WillDestroyComponent();
        // The ID must still lead to this very object; if the hook has destroyed it, a second
        // deletion would free it twice.
        if (Object::IDToPointer(instanceID) == &component)
            DestroyObjectNow(&component);
        return;
    }
    if (GetDisallowDestroyImmediate())
    {
        LogRefusal("Destroying components immediately is not permitted during physics trigger/contact, animation "
                   "event callbacks or OnValidate. You must use Destroy instead.",
                   &component);
        return;
    }
    // The component will go with its game object; deleting it separately would upset the hierarchy
    // walk already running.
    if (gameObject->IsDestroying() || IsBeingDestroyed(gameObject))
    {
        LogRefusal(kDestroyedTwice, nullptr);
        return;
    }
    if (gameObject->IsActivating())
    {
        LogRefusal("Cannot destroy Component while GameObject is being activated or deactivated.", gameObject);
        return;
    }
    if (skipCheck == 0)
    {
        std::string error;
        if (!CanRemoveComponent(component, error))
        {
            LogRefusal(error, &component);
            return;
        }
    }
    // CanRemoveComponent refuses only the plain transform class, so the rect transform is caught
    // here, and outside the skipCheck test so that it cannot be skipped.
    if (component.GetClassID() == kRectTransformClassID)
    {
        LogRefusal(FormatToString("Can't destroy RectTransform component of '%s'. If you want to destroy the game "
                                  "object, please call 'Destroy' on the game object instead. Destroying the "
                                  "RectTransform component is not allowed.",
                                  gameObject->GetName()),
                   &component);
        return;
    }

    // The hooks below run script code that may destroy the component itself.
    if (gameObject->IsActiveInHierarchy())
    {
        component.Deactivate(kWillDestroySingleComponentDeactivate);
        // Only the address is compared, without reading the component. Null or another object
        // under the ID means the hook has already destroyed it, and nothing is left to do.
        if (Object::IDToPointer(instanceID) != &component)
            return;
    }
    component.WillDestroyComponent();
    // Tested again, because this hook can destroy the component just as the deactivation can.
    if (Object::IDToPointer(instanceID) != &component)
        return;
    // The hooks may have moved it; it leaves the game object that lists it now.
    GameObject* owner = component.GetGameObjectPtr();
    // The owner is read afresh instead of reusing gameObject. If no owner lists the component, the
    // failure is logged and it is still deleted below.
    const int index = owner != nullptr ? owner->IndexOfComponent(&component) : -1;
    if (index >= 0)
        owner->RemoveComponentAtIndex(index);
    else
        LogRefusal("Component Removing internal failure", nullptr);
    DestroyObjectNow(&component);
}

void DestroyGameObjectImmediately(GameObject& gameObject)
{
    if (GetDisallowDestroyImmediate())
    {
        LogRefusal("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
                   "event callbacks or OnValidate. You must use Destroy instead.",
                   &gameObject);
        return;
    }
    if (gameObject.IsDestroying() || IsBeingDestroyed(&gameObject))
    {
        LogRefusal(kDestroyedTwice, nullptr);
        return;
    }
    if (gameObject.IsActivating())
    {
        LogRefusal(kGameObjectActivating, &gameObject);
        return;
    }
    // A missing transform, parent or parent object means there is no parent to check.
    Transform* transform = gameObject.GetTransformComponent();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentObject = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    // Destroying the hierarchy takes the object out of its parent's child list, so a parent in the
    // middle of activation blocks it as well.
    if (parentObject != nullptr && parentObject->IsActivating())
    {
        LogRefusal(kGameObjectActivating, &gameObject);
        return;
    }
    DestroyGameObjectHierarchy(gameObject);
}
} // namespace

// A script component whose class is "Mover" gives "Mover (Script)". Other components, and scripts
// while no hooks are installed, give the engine class name.
std::string GetComponentDisplayName(const Component& component)
{
    if (component.GetClassID() == kScriptBehaviourClassID)
        if (const ScriptComponentHooks* hooks = GetScriptComponentHooks())
            return hooks->scriptClassName(component) + " (Script)";
    return component.GetClassName();
}

// Answers 1 when the component may go, else 0. The error text is for the user and stays empty when
// the component is simply not listed by a game object.
int CanRemoveComponent(Component& component, std::string& error)
{
    error.clear();
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->IndexOfComponent(&component) < 0)
        return 0;
    const int classID = component.GetClassID();
    if (classID == kTransformClassID)
    {
        error = FormatToString("Can't destroy Transform component of '%s'. If you want to destroy the game object, "
                               "please call 'Destroy' on the game object instead. Destroying the transform "
                               "component is not allowed.",
                               gameObject->GetName());
        return 0;
    }
    // Script components all share one class ID, so they are told apart by script class; for other
    // components this stays null.
    ScriptRuntime::Class* scriptClass = classID == kScriptBehaviourClassID ? ScriptClassOf(component) : nullptr;
    std::string dependents;
    int sameKind = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        const int otherClassID = gameObject->GetComponentClassIDAtIndex(i);
        // The binary search relies on the required classes being sorted in ascending order.
        const std::vector<int>& required = GetRequiredComponentClasses(otherClassID);
        if (std::binary_search(required.begin(), required.end(), classID))
        {
            if (!dependents.empty())
                dependents += ", ";
            // One name is added per component, so two dependents of the same class are both
            // listed.
            dependents += ClassRegistry::GetClassName(otherClassID);
        }
        if (otherClassID == kScriptBehaviourClassID)
        {
            Component* other = gameObject->GetComponentAtIndex(i);
            // The component meets itself in this loop and is counted, so sameKind is 1 when it is
            // the only one of its kind.
            if (scriptClass != nullptr && other != nullptr && ScriptClassOf(*other) == scriptClass)
                ++sameKind;
        }
        else if (otherClassID == classID)
            ++sameKind;
    }
    // A dependent is satisfied by any component of the required class. With two of them either may
    // go, as sameKind is 2; the last one is refused while something depends on it.
    if (!dependents.empty() && sameKind < 2)
    {
        error = FormatToString("Can't remove %s because %s depends on it", GetComponentDisplayName(component).c_str(),
                               dependents.c_str());
        return 0;
    }
    return 1;
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    // An inactive root leaves no parent and may not deactivate, so nothing else marks its going.
    BumpHierarchyVersion();
    // Set before the deactivation, so a hook that asks to destroy this game object again is
    // refused although it is not yet marked.
    DestructionScope scope(&gameObject);
    // Comes before the marking, so the deactivation still finds the hierarchy whole and attached
    // to its parent.
    gameObject.Deactivate(kWillDestroyGameObjectDeactivate);
    size_t count = 0;
    MarkHierarchyForDestruction(gameObject, count);
    // The root leaves its parent before the deletion, so the parent keeps no link to a deleted
    // child.
    if (Transform* transform = gameObject.GetTransformComponent())
        transform->RemoveFromParent(Transform::kWorldPositionStays);
    DestructionList list;
    list.reserve(count);
    // The activation test is repeated on this second walk, so an object skipped while marking is
    // detached and left out here, unless its activation has ended since.
    CollectHierarchyForDestruction(gameObject, list);
    DeleteObjectsNow(list);
}

// Deletes directly: no deactivation, no destroy hooks called from here, no refusals and no
// detaching from the persistent store, so the caller must have dealt with these. All IDs are
// looked up before the first deletion, so each must occur only once.
void DestroyObjectsByInstanceID(const int* instanceIDs, int count)
{
    DestructionList list;
    // A negative count reserves nothing and skips the loop; cast directly to size_t, -1 would ask
    // for an impossible size.
    list.reserve(size_t(std::max(count, 0)));
    // An ID that is not loaded leaves a null entry, which DeleteObjectsNow passes over.
    for (int i = 0; i < count; ++i)
        list.push_back(FindLoadedObject(instanceIDs[i]));
    DeleteObjectsNow(list);
}

// Null is ignored without a message. skipCheck matters for components only; game objects and other
// objects disregard it.
void DestroyObjectImmediately(Object* object, int skipCheck)
{
    if (object == nullptr)
        return;
    if (Component* component = dynamic_pptr_cast<Component>(object))
    {
        DestroyComponentImmediately(*component, skipCheck);
        return;
    }
    if (GameObject* gameObject = dynamic_pptr_cast<GameObject>(object))
    {
        DestroyGameObjectImmediately(*gameObject);
        return;
    }
    // Refused whatever skipCheck says, and for derived classes too.
    if (object->GetClassID() == kAssetBundleClassID || object->IsDerivedFrom(kAssetBundleClassID))
    {
        LogRefusal("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an "
                   "asset bundle.",
                   object);
        return;
    }
    if (IsBeingDestroyed(object))
    {
        LogRefusal(kDestroyedTwice, nullptr);
        return;
    }
    // Covers the deletion itself, so a request for the same object made while it runs is logged
    // and dropped.
    DestructionScope scope(object);
    DestroyObjectNow(object);
}
