/*
 * Implements the script-side game object as a layer over the engine. Many methods forward to an
 * internal call looked up by its full script signature, so the C++ function type and that string
 * have to describe the same parameters. Logic of its own lies in the searches along the transform
 * tree, which ask one object at a time and stop at the first live match, and in the upward
 * message, which records the ancestors before it runs any receiver. The table at the end exposes
 * the methods to scripts and has to keep pace with the header.
 */
#include "ScriptApi/Core/GameObject.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"


namespace OrrinEngine
{

namespace
{
// Shared by the three constructors: the engine makes its game object and binds it to the wrapper
// passed as `self`. The signature string lists the GameObject because it is an explicit argument
// here, whereas the strings of the instance calls below leave out the leading `this`.
void CreateEngineGameObject(GameObject* self, System::String* name)
{
    SCRIPT_INTERNAL_CALL(void (*)(GameObject*, System::String*),
                         "OrrinEngine.GameObject::Internal_CreateGameObject(OrrinEngine.GameObject,System.String)")(
        self, name);
}
}

GameObject::GameObject()
{
    // The null name is passed on as it is, so the engine decides what an unnamed object is called.
    CreateEngineGameObject(this, nullptr);
}

GameObject::GameObject(System::String* name)
{
    CreateEngineGameObject(this, name);
}

GameObject::GameObject(System::String* name, System::Array* components)
{
    // This has to come first, because AddComponent works on the engine object bound to this
    // wrapper.
    CreateEngineGameObject(this, name);
    // A null array gives the same result as the name-only constructor. So does an empty one, as
    // the loop then runs zero times.
    if (components == nullptr)
        return;
    // The type at index 0 is added before index 1 is looked at. The cast is unchecked, so each
    // element has to be a Type, and the components returned by AddComponent are dropped.
    for (int32_t i = 0; i < components->get_Length(); ++i)
        AddComponent(static_cast<System::Type*>(components->GetValue(i)));
}

GameObject* GameObject::CreatePrimitive(PrimitiveType type)
{
    // The enum crosses into the engine as its 32-bit value, for example 3 for Cube, although the
    // signature string names the enum type.
    return SCRIPT_INTERNAL_CALL(GameObject* (*)(int32_t),
                                "OrrinEngine.GameObject::CreatePrimitive(OrrinEngine.PrimitiveType)")(int32_t(type));
}

ScriptRuntime::Ref<GameObject> GameObject::Find(System::String* name)
{
    return SCRIPT_INTERNAL_CALL(GameObject* (*)(System::String*), "OrrinEngine.GameObject::Find(System.String)")(name);
}

System::Array* GameObject::FindGameObjectsWithTag(System::String* tag)
{
    // A null tag is answered here with an empty GameObject array, not with null, and the engine is
    // not asked. FindWithTag relies on this when it reads the length.
    if (tag == nullptr)
        return System::Array::New(ScriptRuntime::ClassOf<GameObject>(), 0);
    return SCRIPT_INTERNAL_CALL(System::Array* (*)(System::String*),
                                "OrrinEngine.GameObject::FindGameObjectsWithTag(System.String)")(tag);
}

ScriptRuntime::Ref<GameObject> GameObject::FindWithTag(System::String* tag)
{
    // Builds the whole list and keeps the first entry. Because the list is in ascending
    // instance-ID order, the lowest ID wins: matches with IDs 12, 40 and 75 give the object with
    // ID 12. A null tag leads to length 0 and so to a null result.
    System::Array* found = FindGameObjectsWithTag(tag);
    return found->get_Length() > 0 ? static_cast<GameObject*>(found->GetValue(0)) : nullptr;
}

// Generates one getter per component shortcut. The name is used twice, pasted into the method name
// and turned into text for the signature, so `camera` gives get_camera() and
// "OrrinEngine.GameObject::get_camera()".
#define GAMEOBJECT_SHORTCUT(Name)                                                                                  \
    Component* GameObject::get_##Name()                                                                            \
    {                                                                                                              \
        return SCRIPT_INTERNAL_CALL(Component* (*)(GameObject*), "OrrinEngine.GameObject::get_" #Name "()")(this); \
    }
// Each name used here needs a matching getter declared in GameObject.h, and it has to be spelled
// as the engine spells it, since it becomes part of the lookup string.
GAMEOBJECT_SHORTCUT(rigidbody)
GAMEOBJECT_SHORTCUT(camera)
GAMEOBJECT_SHORTCUT(light)
GAMEOBJECT_SHORTCUT(animation)
GAMEOBJECT_SHORTCUT(renderer)
GAMEOBJECT_SHORTCUT(audio)
#undef GAMEOBJECT_SHORTCUT

ScriptRuntime::Ref<Transform> GameObject::get_transform()
{
    // The engine call is typed as returning a Component, so the result is cast down without a
    // check. The cast needs the full Transform class, hence the include of Transform.h.
    return static_cast<Transform*>(
        SCRIPT_INTERNAL_CALL(Component* (*)(GameObject*), "OrrinEngine.GameObject::get_transform()")(this));
}

Component* GameObject::GetComponent(System::Type* type)
{
    return SCRIPT_INTERNAL_CALL(Component* (*)(GameObject*, System::Type*),
                                "OrrinEngine.GameObject::GetComponent(System.Type)")(this, type);
}

Component* GameObject::GetComponent(System::String* type)
{
    // The lookup by name has its own engine entry, GetComponentByName; the two forms share the
    // name GetComponent only on this side.
    return SCRIPT_INTERNAL_CALL(Component* (*)(GameObject*, System::String*),
                                "OrrinEngine.GameObject::GetComponentByName(System.String)")(this, type);
}

// Common path of the three array queries below and of SendMessageUpwards. The four flags are
// passed by position and are all bool, so a swapped pair still compiles and silently changes the
// search. The three queries pass true for isGenericTypeArray; SendMessageUpwards passes false and
// reads the elements as Component.
System::Array* GameObject::GetComponentsInternal(System::Type* type, bool isGenericTypeArray, bool recursive,
                                                 bool includeInactive, bool reverse)
{
    using Fn = System::Array* (*)(GameObject*, System::Type*, bool, bool, bool, bool);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.GameObject::GetComponentsInternal(System.Type,System.Boolean,"
                                    "System.Boolean,System.Boolean,System.Boolean)")(this, type, isGenericTypeArray,
                                                                                   recursive, includeInactive, reverse);
}

// Stops at the first live match, so a search that finds one near the top allocates nothing.
Component* GameObject::GetComponentInChildren(System::Type* type)
{
    // Only an object that is active in the hierarchy may supply the match. An inactive one does
    // not end the search: its children are still visited, and each makes this test for itself.
    if (get_activeInHierarchy())
    {
        // The object's own components are tried before those of its children. The result goes
        // through op_Implicit, not a plain pointer test, so that a wrapper whose engine object is
        // gone does not count as a match.
        Component* own = GetComponent(type);
        if (Object::op_Implicit(own))
            return own;
    }
    // The child count is read once before the loop, so the search relies on the hierarchy staying
    // as it is while it runs.
    Transform* transform = get_transform().Get();
    for (int32_t i = 0, count = transform->get_childCount(); i < count; ++i)
    {
        // The recursion makes the search depth-first. If a root has children Left and Right, and
        // Left has a child Leaf, the order is root, Left, Leaf, Right, so a match on Leaf is
        // returned before Right is looked at.
        Component* found = transform->GetChild(i)->get_gameObject().Get()->GetComponentInChildren(type);
        if (Object::op_Implicit(found))
            return found;
    }
    // Reached when neither this object nor its whole subtree had a match; in a recursive call it
    // sends the caller on to the next sibling.
    return nullptr;
}

Component* GameObject::GetComponentInParent(System::Type* type)
{
    // The walk starts at this object's own transform, so its own components take precedence over
    // those of an ancestor. It ends when the root's parent comes back as null.
    for (Transform* at = get_transform().Get(); at != nullptr; at = at->get_parent())
    {
        // An inactive object is passed over, but the `continue` still moves on to its parent,
        // which can be active even when the child is not.
        GameObject* gameObject = at->get_gameObject().Get();
        if (!gameObject->get_activeInHierarchy())
            continue;
        // A result that is null or no longer live does not stop the walk; the next ancestor is
        // asked instead.
        Component* found = gameObject->GetComponent(type);
        if (Object::op_Implicit(found))
            return found;
    }
    return nullptr;
}

System::Array* GameObject::GetComponents(System::Type* type)
{
    // Not recursive, so only this object is searched. includeInactive is true, so components are
    // returned even while the object is inactive, unlike in GetComponentInChildren and
    // GetComponentInParent.
    return GetComponentsInternal(type, true, false, true, false);
}

System::Array* GameObject::GetComponentsInChildren(System::Type* type, bool includeInactive)
{
    // The caller chooses whether inactive objects count, whereas GetComponentInChildren leaves
    // them out in every case.
    return GetComponentsInternal(type, true, true, includeInactive, false);
}

System::Array* GameObject::GetComponentsInParent(System::Type* type, bool includeInactive)
{
    // Differs from GetComponentsInChildren only in the last flag, which turns the recursive search
    // towards the root.
    return GetComponentsInternal(type, true, true, includeInactive, true);
}

// Fills the caller's list instead of returning an array. searchParents takes the last flag
// position, the same place that reverse has in GetComponentsInternal.
void GameObject::GetComponentsForList(System::Type* searchType, System::Type* elementType, bool recursive,
                                      bool includeInactive, bool searchParents, System::Object* results)
{
    using Fn = void (*)(GameObject*, System::Type*, System::Type*, bool, bool, bool, System::Object*);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.GameObject::GetComponentsForListInternal(System.Type,System.Type,"
                             "System.Boolean,System.Boolean,System.Boolean,System.Object)")(
        this, searchType, elementType, recursive, includeInactive, searchParents, results);
}

Component* GameObject::AddComponent(System::Type* componentType)
{
    // The form taking a Type uses the engine entry Internal_AddComponentWithType, while the form
    // taking a class name uses AddComponent(System.String). The array constructor and the
    // AddComponent template both come through here.
    return SCRIPT_INTERNAL_CALL(Component* (*)(GameObject*, System::Type*),
                                "OrrinEngine.GameObject::Internal_AddComponentWithType(System.Type)")(this,
                                                                                                     componentType);
}

Component* GameObject::AddComponent(System::String* className)
{
    return SCRIPT_INTERNAL_CALL(Component* (*)(GameObject*, System::String*),
                                "OrrinEngine.GameObject::AddComponent(System.String)")(this, className);
}

int32_t GameObject::get_layer()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(GameObject*), "OrrinEngine.GameObject::get_layer()")(this);
}

void GameObject::set_layer(int32_t value)
{
    SCRIPT_INTERNAL_CALL(void (*)(GameObject*, int32_t), "OrrinEngine.GameObject::set_layer(System.Int32)")(this, value);
}

void GameObject::SetActive(bool value)
{
    SCRIPT_INTERNAL_CALL(void (*)(GameObject*, bool), "OrrinEngine.GameObject::SetActive(System.Boolean)")(this, value);
}

bool GameObject::get_activeSelf()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(GameObject*), "OrrinEngine.GameObject::get_activeSelf()")(this);
}

bool GameObject::get_activeInHierarchy()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(GameObject*), "OrrinEngine.GameObject::get_activeInHierarchy()")(this);
}

void GameObject::set_isStatic(bool value)
{
    SCRIPT_INTERNAL_CALL(void (*)(GameObject*, bool), "OrrinEngine.GameObject::set_isStatic(System.Boolean)")(this,
                                                                                                            value);
}

System::String* GameObject::get_tag()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(GameObject*), "OrrinEngine.GameObject::get_tag()")(this);
}

void GameObject::set_tag(System::String* value)
{
    SCRIPT_INTERNAL_CALL(void (*)(GameObject*, System::String*), "OrrinEngine.GameObject::set_tag(System.String)")(
        this, value);
}

bool GameObject::CompareTag(System::String* tag)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(GameObject*, System::String*),
                                "OrrinEngine.GameObject::CompareTag(System.String)")(this, tag);
}

void GameObject::SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    using Fn = void (*)(GameObject*, System::String*, System::Object*, int32_t);
    // The shorter overloads in the header end up here with RequireReceiver, and SendMessageUpwards
    // calls this once per live object on the chain.
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.GameObject::SendMessage(System.String,System.Object,"
                             "OrrinEngine.SendMessageOptions)")(this, methodName, value, int32_t(options));
}

// Makes no engine call of its own: the message goes to Component::BroadcastMessage on the
// transform, with the options unchanged.
void GameObject::BroadcastMessage(System::String* methodName, System::Object* parameter, SendMessageOptions options)
{
    // Every game object has a transform; its component form carries the broadcast.
    if (Component* transform = get_transform())
        transform->BroadcastMessage(methodName, parameter, options);
}

void GameObject::SendMessageUpwards(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    // The parent chain is taken first: a receiver may re-parent or destroy objects on it. A destroyed owner's
    // wrapper is held by nothing else, so the owners go into a script array, which the collector sees.
    System::Array* chain =
        GetComponentsInternal(ScriptRuntime::TypeObjectOf<Component>(), false, true, true, true);
    // A null chain is treated as an empty one, so nothing is sent.
    const int32_t length = chain != nullptr ? chain->get_Length() : 0;
    // Sized for the worst case of one owner per component. Only the first `count` slots are
    // filled, and the later loop stops there.
    auto* owners = ScriptRuntime::ArrayOf<GameObject*>::New(length);
    int32_t count = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        // An object appears in the chain once for each of its components, so repeats are dropped
        // by comparing with the last owner stored. This relies on the components of one object
        // standing next to each other. With three components on this object and two on its parent,
        // the length is 5 and the count ends at 2, so each object gets the message once.
        GameObject* owner = static_cast<Component*>(chain->GetValue(i))->get_gameObject();
        if (count == 0 || (*owners)[count - 1]->GetInstanceID() != owner->GetInstanceID())
            (*owners)[count++] = owner;
    }
    // Each owner is tested right before its own send, because an earlier receiver may have
    // destroyed it. One that was merely re-parented still gets the message, as the list is already
    // fixed.
    for (int32_t i = 0; i < count; ++i)
        if (op_Implicit((*owners)[i]))
            (*owners)[i]->SendMessage(methodName, value, options);
}

void GameObject::SampleAnimation(AnimationClip* clip, float time)
{
    SCRIPT_INTERNAL_CALL(void (*)(GameObject*, AnimationClip*, float),
                         "OrrinEngine.GameObject::SampleAnimation(OrrinEngine.AnimationClip,System.Single)")(this, clip,
                                                                                                           time);
}

}

// Built from the same entry list as the C++ enum, so a value added to ORRIN_ENUM_PrimitiveType
// reaches both sides.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, PrimitiveType, "OrrinEngine", "PrimitiveType", OrrinEngine::GetScriptImage, ORRIN_ENUM_PrimitiveType)

SCRIPT_DEFINE_CLASS(OrrinEngine::GameObject, OrrinEngine::Object, "OrrinEngine", "GameObject", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GameObject;
    using OrrinEngine::Component;
    using OrrinEngine::SendMessageOptions;
    // The three constructors are told apart by their parameter types, which have to match the
    // declarations in the header.
    builder.Constructor<>();
    builder.Constructor<System::String*>();
    builder.Constructor<System::String*, System::Array*>();
    builder.Method<&GameObject::CreatePrimitive>("CreatePrimitive");
    builder.Method<&GameObject::Find>("Find");
    builder.Method<&GameObject::FindGameObjectsWithTag>("FindGameObjectsWithTag");
    builder.Method<&GameObject::FindWithTag>("FindWithTag");
    // An inline alias of FindWithTag, registered separately so that scripts can use either name.
    builder.Method<&GameObject::FindGameObjectWithTag>("FindGameObjectWithTag");
    builder.Method<&GameObject::get_transform>("get_transform");
    builder.Method<&GameObject::get_rigidbody>("get_rigidbody");
    builder.Method<&GameObject::get_camera>("get_camera");
    builder.Method<&GameObject::get_light>("get_light");
    builder.Method<&GameObject::get_animation>("get_animation");
    builder.Method<&GameObject::get_renderer>("get_renderer");
    builder.Method<&GameObject::get_audio>("get_audio");
    // The cast picks one member of the overload set; without it the address of GetComponent would
    // be ambiguous. The template form is not registered, as it exists only for C++ callers.
    builder.Method<static_cast<Component* (GameObject::*)(System::Type*)>(&GameObject::GetComponent)>("GetComponent");
    builder.Method<static_cast<Component* (GameObject::*)(System::String*)>(&GameObject::GetComponent)>("GetComponent");
    builder.Method<&GameObject::GetComponentInChildren>("GetComponentInChildren");
    builder.Method<&GameObject::GetComponentInParent>("GetComponentInParent");
    builder.Method<&GameObject::GetComponents>("GetComponents");
    builder.Method<&GameObject::GetComponentsInChildren>("GetComponentsInChildren");
    builder.Method<&GameObject::GetComponentsInParent>("GetComponentsInParent");
    // Private on the script side. `results` is passed as a plain object, so the type system does
    // not check that it is a list of the element type.
    builder.Method<&GameObject::GetComponentsForList>("GetComponentsForList", ScriptRuntime::kMethodPrivate);
    builder.Method<static_cast<Component* (GameObject::*)(System::Type*)>(&GameObject::AddComponent)>("AddComponent");
    builder.Method<static_cast<Component* (GameObject::*)(System::String*)>(&GameObject::AddComponent)>("AddComponent");
    builder.Method<&GameObject::get_layer>("get_layer");
    builder.Method<&GameObject::set_layer>("set_layer");
    builder.Method<&GameObject::SetActive>("SetActive");
    builder.Method<&GameObject::get_activeSelf>("get_activeSelf");
    builder.Method<&GameObject::get_activeInHierarchy>("get_activeInHierarchy");
    builder.Method<&GameObject::set_isStatic>("set_isStatic");
    builder.Method<&GameObject::get_tag>("get_tag");
    builder.Method<&GameObject::set_tag>("set_tag");
    builder.Method<&GameObject::CompareTag>("CompareTag");
    builder.Method<&GameObject::get_gameObject>("get_gameObject");
    // Each parameter count is registered on its own, since the shorter forms are separate C++
    // overloads and not default arguments. The same holds for the other two message methods.
    builder.Method<static_cast<void (GameObject::*)(System::String*, System::Object*, SendMessageOptions)>(
        &GameObject::SendMessage)>("SendMessage");
    builder.Method<static_cast<void (GameObject::*)(System::String*, System::Object*)>(&GameObject::SendMessage)>(
        "SendMessage");
    builder.Method<static_cast<void (GameObject::*)(System::String*)>(&GameObject::SendMessage)>("SendMessage");
    builder.Method<static_cast<void (GameObject::*)(System::String*, System::Object*, SendMessageOptions)>(
        &GameObject::BroadcastMessage)>("BroadcastMessage");
    builder.Method<static_cast<void (GameObject::*)(System::String*, System::Object*)>(&GameObject::BroadcastMessage)>(
        "BroadcastMessage");
    builder.Method<static_cast<void (GameObject::*)(System::String*)>(&GameObject::BroadcastMessage)>(
        "BroadcastMessage");
    builder.Method<static_cast<void (GameObject::*)(System::String*, System::Object*, SendMessageOptions)>(
        &GameObject::SendMessageUpwards)>("SendMessageUpwards");
    builder.Method<static_cast<void (GameObject::*)(System::String*, System::Object*)>(
        &GameObject::SendMessageUpwards)>("SendMessageUpwards");
    builder.Method<static_cast<void (GameObject::*)(System::String*)>(&GameObject::SendMessageUpwards)>(
        "SendMessageUpwards");
    builder.Method<&GameObject::SampleAnimation>("SampleAnimation");
}
