#include "Runtime/Core/GameObjectUtility.h"

#include <algorithm>
#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectConsistency.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
constexpr int kRectTransformClassID = 224;

// Objects whose immediate destruction is running; a second request for one of them is refused.
std::vector<const Object*> s_BeingDestroyed;

struct DestructionScope
{
    explicit DestructionScope(const Object* object) { s_BeingDestroyed.push_back(object); }
    ~DestructionScope() { s_BeingDestroyed.pop_back(); }
};

bool IsBeingDestroyed(const Object* object)
{
    return std::find(s_BeingDestroyed.begin(), s_BeingDestroyed.end(), object) != s_BeingDestroyed.end();
}

void LogRefusal(const std::string& message, const Object* object)
{
    LogMessage(message, 0, "", 0, kLogError, object != nullptr ? object->GetInstanceID() : 0);
}

const char* kDestroyedTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";

void CollectHierarchy(GameObject& root, std::vector<GameObject*>& out)
{
    out.push_back(&root);
    Transform* transform = root.GetTransformComponent();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        if (child != nullptr && child->GetGameObjectPtr() != nullptr)
            CollectHierarchy(*child->GetGameObjectPtr(), out);
    }
}

// Children were destroyed before and have left the transform's child list.
void DestroyGameObjectAndComponents(GameObject& gameObject)
{
    if (Transform* transform = gameObject.GetTransformComponent())
        transform->RemoveFromParent(Transform::kLocalPositionStays);
    while (gameObject.GetComponentCount() > 0)
    {
        int last = gameObject.GetComponentCount() - 1;
        Component* component = gameObject.GetComponentAtIndex(last);
        gameObject.RemoveComponentAtIndex(last);
        DestroyObjectNow(component);
    }
    DestroyObjectNow(&gameObject);
}

void DestroyGameObjectHierarchy(GameObject& root)
{
    DestructionScope scope(&root);
    root.Deactivate(kWillDestroyGameObjectDeactivate);
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(root, hierarchy);
    for (GameObject* gameObject : hierarchy)
        gameObject->WillDestroyGameObject();
    if (Transform* transform = root.GetTransformComponent())
        transform->RemoveFromParent(Transform::kWorldPositionStays);
    for (auto it = hierarchy.rbegin(); it != hierarchy.rend(); ++it)
        DestroyGameObjectAndComponents(**it);
}

void DestroyComponent(Component& component)
{
    GameObject* owner = component.GetGameObjectPtr();
    if (owner != nullptr && owner->IsDestroying())
    {
        LogRefusal(kDestroyedTwice, &component);
        return;
    }
    if (GetDisallowDestroyImmediate())
    {
        LogRefusal("Destroying components immediately is not permitted during physics trigger/contact, animation "
                   "event callbacks or OnValidate. You must use Destroy instead.",
                   &component);
        return;
    }
    if (owner != nullptr && owner->IsActivating())
    {
        LogRefusal("Cannot destroy Component while GameObject is being activated or deactivated.", &component);
        return;
    }
    if (owner != nullptr && component.IsDerivedFrom(Transform::kClassID))
    {
        const char* format = component.IsDerivedFrom(kRectTransformClassID)
                                 ? "Can't destroy RectTransform component of '%s'. If you want to destroy the game "
                                   "object, please call 'Destroy' on the game object instead. Destroying the "
                                   "RectTransform component is not allowed."
                                 : "Can't destroy Transform component of '%s'. If you want to destroy the game "
                                   "object, please call 'Destroy' on the game object instead. Destroying the "
                                   "transform component is not allowed.";
        LogRefusal(FormatToString(format, owner->GetName()), &component);
        return;
    }

    DestructionScope scope(&component);
    if (owner != nullptr)
    {
        if (owner->IsActiveInHierarchy())
            component.Deactivate(kNormalDeactivate);
        int index = owner->IndexOfComponent(&component);
        if (index < 0)
            LogRefusal("Component Removing internal failure", &component);
        else
            owner->RemoveComponentAtIndex(index);
    }
    DestroyObjectNow(&component);
}
} // namespace

Component* AddComponentToGameObject(GameObject* gameObject, int classID, std::string* error)
{
    auto fail = [&](const std::string& message) -> Component* {
        if (error != nullptr)
            *error = message;
        LogRefusal(message, gameObject);
        return nullptr;
    };
    if (gameObject == nullptr)
        return fail("Can't add component because the game object does not exist.");
    if (gameObject->IsDestroying())
        return fail("Can't add component to a game object that is being destroyed.");

    const ClassRecord* record = ClassRegistry::FindClass(classID);
    const char* className = record != nullptr ? record->name.c_str() : "";
    if (record == nullptr || record->isAbstract || !ClassRegistry::IsDerivedFrom(classID, Component::kClassID))
        return fail(FormatToString("Can't add component because the component '%s' can't be produced.", className));
    // A transform of the other kind is converted by the unique-transform rule below; one of the same
    // class is a second transform.
    bool isTransform = ClassRegistry::IsDerivedFrom(classID, Transform::kClassID);
    if (isTransform && gameObject->FindComponentOfExactClass(classID) != nullptr)
        return fail(FormatToString("Can't add a %s component because one is already added.", className));

    Object* object = Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectRegistered);
    if (object == nullptr)
        return fail(FormatToString("Can't add component because the component '%s' can't be produced.", className));
    Component* component = static_cast<Component*>(object);
    component->Reset();
    gameObject->AttachComponent(component);
    if (component->GetGameObjectPtr() != gameObject)
    {
        DestroyObjectNow(component);
        return nullptr;
    }
    if (isTransform)
        EnsureUniqueTransform(*gameObject, classID == Transform::kClassID, true);
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

GameObject* CreateGameObjectWithTransform(const char* name, bool active)
{
    GameObject* gameObject = CreateObjectFromCode<GameObject>();
    if (gameObject == nullptr)
        return nullptr;
    gameObject->Reset();
    gameObject->SetName(name);
    AddComponentToGameObject(gameObject, Transform::kClassID);
    if (active)
        gameObject->Activate();
    return gameObject;
}

void DestroyObjectImmediately(Object* object, bool skipDependencyCheck)
{
    (void)skipDependencyCheck;
    if (object == nullptr)
        return;
    if (IsBeingDestroyed(object))
    {
        LogRefusal(kDestroyedTwice, object);
        return;
    }
    if (Component* component = dynamic_pptr_cast<Component>(object))
    {
        DestroyComponent(*component);
        return;
    }
    GameObject* gameObject = dynamic_pptr_cast<GameObject>(object);
    if (gameObject == nullptr)
    {
        DestructionScope scope(object);
        DestroyObjectNow(object);
        return;
    }
    if (gameObject->IsDestroying())
    {
        LogRefusal(kDestroyedTwice, gameObject);
        return;
    }
    if (GetDisallowDestroyImmediate())
    {
        LogRefusal("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
                   "event callbacks or OnValidate. You must use Destroy instead.",
                   gameObject);
        return;
    }
    Transform* transform = gameObject->GetTransformComponent();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentObject = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    if (gameObject->IsActivating() || (parentObject != nullptr && parentObject->IsActivating()))
    {
        LogRefusal("Cannot destroy GameObject while it is being activated or deactivated.", gameObject);
        return;
    }
    DestroyGameObjectHierarchy(*gameObject);
}
