/*
 * Carries out the script calls of Component and GameObject on native game objects. A call first
 * turns its script object into a native one, through SelfGameObject or ComponentGameObject, which
 * raise a script exception when that fails; the work is then done by helpers that both classes
 * share, and a native result goes back as its script wrapper. Tags travel as names in scripts and
 * as numbers in native code, with the conversion in one place. The primitive factory is the only
 * state kept here. RegisterComponentBindings installs the wrapper and component hooks before it
 * registers the calls.
 */
#include "Runtime/ScriptBindings/BindingRegistration.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/ComponentLookups.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptComponentAdding.h"
#include "Runtime/Scripting/ScriptComponentQueries.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Utilities/Logging.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
// One row of the table below; the row's position is the primitive type number that scripts pass.
struct PrimitiveKind
{
    const char* name;
    // Added only if this class is registered, so a primitive can end up without a collider.
    int colliderClassID;
};
// While this is null, primitives are built from the table below.
ScriptPrimitiveFactory s_PrimitiveFactory = nullptr;

// Sphere, capsule, cylinder, cube, plane and quad, as a bindings test without the player makes them.
constexpr PrimitiveKind kPrimitives[] = {{"Sphere", 135}, {"Capsule", 136}, {"Cylinder", 136},
                                         {"Cube", 65},    {"Plane", 64},    {"Quad", 64}};

// Builds a primitive of the given type, or returns null if there is no such type or the object
// could not be made. Without a factory, type 3 picks the row "Cube" and gets a mesh filter,
// collider 65 and a mesh renderer, as far as those classes are registered.
GameObject* CreatePrimitiveGameObject(int32_t type)
{
    // The factory gets the type unchecked; the range test below covers only the table.
    if (s_PrimitiveFactory != nullptr)
        return s_PrimitiveFactory(type);
    // The table has six rows, so 0 to 5 are valid and 6 already returns null.
    if (type < 0 || type >= int32_t(std::size(kPrimitives)))
        return nullptr;
    GameObject* gameObject = CreateGameObjectWithTransform(kPrimitives[type].name);
    if (gameObject == nullptr)
        return nullptr;
    // Adds the mesh filter, the collider and the renderer in this order, skipping a class that is
    // not registered rather than failing the whole primitive.
    for (int classID : {kMeshFilterClassID, kPrimitives[type].colliderClassID, kMeshRendererClassID})
        if (ClassRegistry::IsRegistered(classID))
            AddComponentToGameObject(gameObject, classID);
    // A box or mesh collider takes its size from the mesh, which is set after the collider was made.
    if (kPrimitives[type].colliderClassID != 135 && kPrimitives[type].colliderClassID != 136)
        if (Component* collider = gameObject->FindComponentOfExactClass(kPrimitives[type].colliderClassID))
            ResetAndAwakeComponent(*collider);
    return gameObject;
}

// How a shortcut looks for its component. An exact search misses subclasses; a derived search is
// needed where the ID names a base class, as with 56 for colliders, while the components on the
// object are of more specific classes such as 65.
enum ShortcutMatch
{
    kExactClass,
    kDerivedClass,
};

// The common body of the shortcut properties such as camera and renderer. The search result is
// handed on as it is, also when nothing was found.
ScriptingObjectPtr Shortcut(GameObject& gameObject, int classID, ShortcutMatch match)
{
    Component* component = match == kExactClass ? gameObject.FindComponentOfExactClass(classID)
                                                : gameObject.FindComponentDerivedFrom(classID);
    return GetOrCreateScriptingWrapper(component);
}

// Walks the component list because either of two classes can be the transform: a search for one
// exact class would miss an object that carries the other. The first match wins, and null is
// returned if there is none.
ScriptingObjectPtr TransformShortcut(GameObject& gameObject)
{
    for (const Orrin::ComponentPair& pair : gameObject.GetComponentList())
        if (pair.classID == kTransformClassID || pair.classID == kRectTransformClassID)
            return GetOrCreateScriptingWrapper(pair.component.Get());
    return nullptr;
}

// Never gives back a null object: a wrapper without a native game object raises instead, so
// callers use the reference without a check.
GameObject& SelfGameObject(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<GameObject>(self);
}

// Finds the game object that a component call works on. It can fail in two ways, and both raise:
// the wrapper has no native component, or the component has no game object. The dereference at the
// end relies on the raise not returning.
GameObject& ComponentGameObject(ScriptingObjectPtr self)
{
    Component* component = ScriptingObjectToNativeOrThrow<Component>(self);
    GameObject* gameObject = component->GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseOrrinException("The component is not attached to any game object!");
    return *gameObject;
}

// An empty name means that the object's tag number has no name; this raises rather than showing
// the script an empty tag.
ScriptingStringPtr TagOf(GameObject& gameObject)
{
    const std::string name = TagToString(gameObject.GetTag());
    if (name.empty())
        RaiseOrrinException("GameObject has undefined tag!");
    return ScriptingStringNew(name.c_str());
}

// A negative number from StringToTag marks an unknown name. Since that raises, callers get zero or
// more and can cast the result to unsigned.
int32_t StringToTagOrRaise(ScriptingStringPtr tagName)
{
    const std::string name = ScriptingStringToUTF8(tagName);
    const int32_t tag = StringToTag(name);
    if (tag < 0)
        RaiseOrrinException("Tag: %s is not defined!", name.c_str());
    return tag;
}

// The name is converted before the tag is set, so an undefined name raises and leaves the old tag
// in place.
void SetTagOf(GameObject& gameObject, ScriptingStringPtr tagName)
{
    gameObject.SetTag(uint32_t(StringToTagOrRaise(tagName)));
}

// A null name matches nothing; an undefined one raises, as setting it would.
bool CompareTagOf(GameObject& gameObject, ScriptingStringPtr tagName)
{
    // Compares numbers, not names. The object's own tag is not turned into text, so an unnamed one
    // does not raise here as it would in TagOf.
    return tagName != nullptr && gameObject.GetTag() == uint32_t(StringToTagOrRaise(tagName));
}

// The message options are accepted and have no effect: a message without a receiver is dropped silently.
void SendMessageTo(GameObject& gameObject, ScriptingStringPtr methodName, ScriptingObjectPtr value)
{
    // Held in a local so that the pointer from c_str stays valid for the whole call, during which
    // script code may run.
    const std::string name = ScriptingStringToUTF8(methodName);
    SendMessageToGameObject(gameObject, name.c_str(), value);
}

// OrrinEngine.Component

#define COMPONENT_SHORTCUT(Name, ClassID, Match)                            \
    ScriptingObjectPtr Component_get_##Name(ScriptingObjectPtr self)        \
    {                                                                       \
        return Shortcut(ComponentGameObject(self), ClassID, Match);         \
    }
// Each line defines one getter, Component_get_ plus the name, from a class ID and the kind of
// search. The GameObject getters further down use the same ID and search for the names they share,
// so component.camera and gameObject.camera find the same component; change both together.
COMPONENT_SHORTCUT(rigidbody, 54, kDerivedClass)
COMPONENT_SHORTCUT(rigidbody2D, 50, kExactClass)
COMPONENT_SHORTCUT(camera, 20, kExactClass)
COMPONENT_SHORTCUT(light, 108, kExactClass)
COMPONENT_SHORTCUT(animation, 111, kExactClass)
COMPONENT_SHORTCUT(renderer, 25, kDerivedClass)
COMPONENT_SHORTCUT(audio, 82, kDerivedClass)
COMPONENT_SHORTCUT(guiTexture, 131, kDerivedClass)
COMPONENT_SHORTCUT(collider, 56, kDerivedClass)
COMPONENT_SHORTCUT(collider2D, 53, kDerivedClass)
COMPONENT_SHORTCUT(particleSystem, 198, kDerivedClass)
#undef COMPONENT_SHORTCUT

ScriptingObjectPtr Component_InternalGetTransform(ScriptingObjectPtr self)
{
    return TransformShortcut(ComponentGameObject(self));
}

// Does not go through ComponentGameObject, so a component without a game object does not raise
// here as it does in the other Component calls.
ScriptingObjectPtr Component_InternalGetGameObject(ScriptingObjectPtr self)
{
    Component* component = ScriptingObjectToNativeOrThrow<Component>(self);
    return GetOrCreateScriptingWrapper(component->GetGameObjectPtr());
}

ScriptingObjectPtr Component_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    return GetComponentByScriptType(ComponentGameObject(self), type);
}

// The four flags are, in order, typed array, recursive, include inactive and search parents: the
// script gets an array of the requested type, from this game object only, with inactive components
// included.
ScriptingArrayPtr Component_GetComponentsWithCorrectReturnType(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    return GetComponentsArrayByScriptType(ComponentGameObject(self), type, true, false, true, false);
}

// Scripts cannot ask for a search of the parents through this call; the false before the list
// rules it out. The GameObject version takes it as a parameter.
void Component_GetComponentsForListInternal(ScriptingObjectPtr self, ScriptingObjectPtr searchType,
                                            ScriptingObjectPtr elementType, bool recursive, bool includeInactive,
                                            ScriptingObjectPtr list)
{
    GetComponentsIntoList(ComponentGameObject(self), searchType, elementType, recursive, includeInactive, false, list);
}

ScriptingStringPtr Component_get_tag(ScriptingObjectPtr self)
{
    return TagOf(ComponentGameObject(self));
}

// The tag belongs to the game object, so setting it through one component changes what its other
// components report as well.
void Component_set_tag(ScriptingObjectPtr self, ScriptingStringPtr tag)
{
    SetTagOf(ComponentGameObject(self), tag);
}

bool Component_CompareTag(ScriptingObjectPtr self, ScriptingStringPtr tag)
{
    return CompareTagOf(ComponentGameObject(self), tag);
}

void Component_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value, int32_t)
{
    SendMessageTo(ComponentGameObject(self), methodName, value);
}

// Goes to the whole hierarchy and not, like SendMessage, to the one game object. The unnamed last
// parameter holds the message options and is ignored here too.
void Component_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value,
                                int32_t)
{
    const std::string name = ScriptingStringToUTF8(methodName);
    BroadcastMessageToHierarchy(ComponentGameObject(self), name.c_str(), value);
}

// OrrinEngine.GameObject

#define GAMEOBJECT_SHORTCUT(Name, ClassID, Match)                           \
    ScriptingObjectPtr GameObject_get_##Name(ScriptingObjectPtr self)       \
    {                                                                       \
        return Shortcut(SelfGameObject(self), ClassID, Match);              \
    }
// The same pattern for calls made on the game object itself, which need no step from component to
// owner.
GAMEOBJECT_SHORTCUT(rigidbody, 54, kDerivedClass)
GAMEOBJECT_SHORTCUT(camera, 20, kExactClass)
GAMEOBJECT_SHORTCUT(light, 108, kExactClass)
GAMEOBJECT_SHORTCUT(animation, 111, kExactClass)
GAMEOBJECT_SHORTCUT(renderer, 25, kDerivedClass)
GAMEOBJECT_SHORTCUT(audio, 82, kDerivedClass)
#undef GAMEOBJECT_SHORTCUT

ScriptingObjectPtr GameObject_get_transform(ScriptingObjectPtr self)
{
    return TransformShortcut(SelfGameObject(self));
}

// An unknown type is not an exception: the null from CreatePrimitiveGameObject is passed on.
ScriptingObjectPtr GameObject_CreatePrimitive(int32_t type)
{
    return GetOrCreateScriptingWrapper(CreatePrimitiveGameObject(type));
}

ScriptingObjectPtr GameObject_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    return GetComponentByScriptType(SelfGameObject(self), type);
}

// Looks up by class name where GetComponent takes a script type. The game object is resolved
// first, so a call on a dead wrapper raises before the name is looked at.
ScriptingObjectPtr GameObject_GetComponentByName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    GameObject& gameObject = SelfGameObject(self);
    return GetComponentByName(gameObject, ScriptingStringToUTF8(name).c_str());
}

void GameObject_set_isStatic(ScriptingObjectPtr self, bool value)
{
    SelfGameObject(self).SetIsStatic(value);
}

void GameObject_GetComponentsForListInternal(ScriptingObjectPtr self, ScriptingObjectPtr searchType,
                                             ScriptingObjectPtr elementType, bool recursive, bool includeInactive,
                                             bool searchParents, ScriptingObjectPtr list)
{
    GetComponentsIntoList(SelfGameObject(self), searchType, elementType, recursive, includeInactive, searchParents,
                          list);
}

// Leaves all four flags to the script, whereas the Component call above fixes them.
ScriptingArrayPtr GameObject_GetComponentsInternal(ScriptingObjectPtr self, ScriptingObjectPtr type, bool typedArray,
                                                   bool recursive, bool includeInactive, bool searchParents)
{
    return GetComponentsArrayByScriptType(SelfGameObject(self), type, typedArray, recursive, includeInactive,
                                          searchParents);
}

// Layers are unsigned in native code and int in scripts, hence the cast here and the opposite one
// in the setter.
int32_t GameObject_get_layer(ScriptingObjectPtr self)
{
    return int32_t(SelfGameObject(self).GetLayer());
}

void GameObject_set_layer(ScriptingObjectPtr self, int32_t layer)
{
    SelfGameObject(self).SetLayer(uint32_t(layer));
}

void GameObject_SetActive(ScriptingObjectPtr self, bool value)
{
    SelfGameObject(self).SetActive(value);
}

// The object's own setting, as SetActive left it. It can be true while activeInHierarchy is false,
// because a parent is inactive.
bool GameObject_get_activeSelf(ScriptingObjectPtr self)
{
    return SelfGameObject(self).IsActive();
}

bool GameObject_get_activeInHierarchy(ScriptingObjectPtr self)
{
    return SelfGameObject(self).IsActiveInHierarchy();
}

ScriptingStringPtr GameObject_get_tag(ScriptingObjectPtr self)
{
    return TagOf(SelfGameObject(self));
}

void GameObject_set_tag(ScriptingObjectPtr self, ScriptingStringPtr tag)
{
    SetTagOf(SelfGameObject(self), tag);
}

bool GameObject_CompareTag(ScriptingObjectPtr self, ScriptingStringPtr tag)
{
    return CompareTagOf(SelfGameObject(self), tag);
}

// Active game objects with the tag, in ascending instance-ID order.
ScriptingArrayPtr GameObject_FindGameObjectsWithTag(ScriptingStringPtr tagName)
{
    // An undefined tag raises here, before the search; a defined tag that no object carries gives
    // an empty array.
    const uint32_t tag = uint32_t(StringToTagOrRaise(tagName));
    std::vector<GameObject*> found;
    // Tag 0 is the untagged one, and its objects are in a list of their own. That list is a ring
    // whose head is only a marker: the walk starts behind the head and ends on reaching it again,
    // so an empty ring is left at once. Nodes without an owner are skipped.
    if (tag != 0)
        CollectActiveGameObjectsWithTag(tag, found);
    else if (const Orrin::GameObjectListNode* head = Orrin::GetActiveGameObjectLists().untagged)
        for (const Orrin::GameObjectListNode* node = head->next; node != head; node = node->next)
            if (node->owner != nullptr)
                found.push_back(node->owner);
    // Makes the order independent of how the lists happen to be linked: objects found as 30, 4, 12
    // are returned as 4, 12, 30.
    std::sort(found.begin(), found.end(),
              [](const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    // The element class makes the result a GameObject array for the script, not an array of plain
    // objects.
    ScriptingClassPtr klass = FindScriptingClass("OrrinEngine.dll", "OrrinEngine", "GameObject");
    // Sized to the number of matches, so no match gives an array of length 0, not null.
    ScriptingArrayPtr result = ScriptingArrayNew(klass, sizeof(ScriptingObjectPtr), int32_t(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        ScriptingArraySetReference(result, int32_t(i), GetOrCreateScriptingWrapper(found[i]));
    return result;
}

void GameObject_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value, int32_t)
{
    SendMessageTo(SelfGameObject(self), methodName, value);
}

// A refused addition is a plain log line naming the game object, and null for the script.
ScriptingObjectPtr AddedComponentOrLog(GameObject& gameObject, Component* component, const std::string& error)
{
    // Logs only if the addition failed and a reason was given; a failure with an empty error text
    // stays silent. The instance ID ties the line to the game object.
    if (component == nullptr && !error.empty())
        LogMessage(error, 0, "", 0, kLogPlain, gameObject.GetInstanceID());
    return GetOrCreateScriptingWrapper(component);
}

// Adds by class name. The error text is filled in by the adding function and passed to
// AddedComponentOrLog, which does the reporting for both ways of adding.
ScriptingObjectPtr GameObject_AddComponent(ScriptingObjectPtr self, ScriptingStringPtr className)
{
    GameObject& gameObject = SelfGameObject(self);
    std::string error;
    Component* component = AddComponentByClassName(gameObject, ScriptingStringToUTF8(className), &error);
    return AddedComponentOrLog(gameObject, component, error);
}

// Differs from adding by name only in the lookup, so a refused type is reported in the same way.
ScriptingObjectPtr GameObject_Internal_AddComponentWithType(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    GameObject& gameObject = SelfGameObject(self);
    std::string error;
    Component* component = AddComponentByScriptType(gameObject, type, &error);
    return AddedComponentOrLog(gameObject, component, error);
}

// The script object already exists when this is called, so the new native object is attached to
// it; asking for a wrapper in the usual way would not tie the two together.
void GameObject_Internal_CreateGameObject(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    // Comes before the native object is made, so a null self does not leave behind a game object
    // without its script object.
    ScriptingNullCheck(self);
    // Only a null name gets the default; an empty string is kept as the name.
    const std::string text = name != nullptr ? ScriptingStringToUTF8(name) : std::string("New Game Object");
    // The new object gets a Transform from the start, which TransformShortcut then finds in its
    // component list.
    GameObject* gameObject = NewGameObjectWithComponents(text.c_str(), {"Transform"});
    // If the native object could not be made, nothing is attached and the constructor call ends
    // without an exception from here.
    if (gameObject != nullptr)
        AttachScriptingWrapper(self, gameObject);
}

// The path search yields a transform, so the result is taken from its game object. A path that
// leads nowhere gives null, not an exception.
ScriptingObjectPtr GameObject_Find(ScriptingStringPtr path)
{
    Transform* transform = GameObject::FindByPath(ScriptingStringToUTF8(path).c_str());
    return transform != nullptr ? GetOrCreateScriptingWrapper(transform->GetGameObjectPtr()) : nullptr;
}
} // namespace

// Replaces any earlier factory; passing null goes back to the primitives built from the table.
void SetScriptPrimitiveFactory(ScriptPrimitiveFactory factory)
{
    s_PrimitiveFactory = factory;
}

// The two hook installers come first, so the hooks are in place before any of these calls can be
// reached from a script.
void RegisterComponentBindings()
{
    InstallScriptingWrapperHooks();
    InstallScriptComponentHooks();
    REGISTER_BINDING("Component", "InternalGetTransform", Component_InternalGetTransform);
    REGISTER_BINDING("Component", "get_rigidbody", Component_get_rigidbody);
    REGISTER_BINDING("Component", "get_rigidbody2D", Component_get_rigidbody2D);
    REGISTER_BINDING("Component", "get_camera", Component_get_camera);
    REGISTER_BINDING("Component", "get_light", Component_get_light);
    REGISTER_BINDING("Component", "get_animation", Component_get_animation);
    REGISTER_BINDING("Component", "get_renderer", Component_get_renderer);
    REGISTER_BINDING("Component", "get_audio", Component_get_audio);
    REGISTER_BINDING("Component", "get_guiTexture", Component_get_guiTexture);
    REGISTER_BINDING("Component", "get_collider", Component_get_collider);
    REGISTER_BINDING("Component", "get_collider2D", Component_get_collider2D);
    REGISTER_BINDING("Component", "get_particleSystem", Component_get_particleSystem);
    REGISTER_BINDING("Component", "InternalGetGameObject", Component_InternalGetGameObject);
    REGISTER_BINDING("Component", "GetComponent", Component_GetComponent);
    REGISTER_BINDING("Component", "GetComponentsWithCorrectReturnType", Component_GetComponentsWithCorrectReturnType);
    REGISTER_BINDING("Component", "GetComponentsForListInternal", Component_GetComponentsForListInternal);
    REGISTER_BINDING("Component", "get_tag", Component_get_tag);
    REGISTER_BINDING("Component", "set_tag", Component_set_tag);
    REGISTER_BINDING("Component", "CompareTag", Component_CompareTag);
    REGISTER_BINDING("Component", "SendMessage", Component_SendMessage);
    REGISTER_BINDING("Component", "BroadcastMessage", Component_BroadcastMessage);

    // GameObject has fewer shortcuts than Component: there is none for rigidbody2D, guiTexture,
    // collider, collider2D or particleSystem. A new one needs both a GAMEOBJECT_SHORTCUT line and
    // a registration here.
    REGISTER_BINDING("GameObject", "CreatePrimitive", GameObject_CreatePrimitive);
    REGISTER_BINDING("GameObject", "GetComponent", GameObject_GetComponent);
    REGISTER_BINDING("GameObject", "GetComponentByName", GameObject_GetComponentByName);
    REGISTER_BINDING("GameObject", "set_isStatic", GameObject_set_isStatic);
    REGISTER_BINDING("GameObject", "GetComponentsForListInternal", GameObject_GetComponentsForListInternal);
    REGISTER_BINDING("GameObject", "GetComponentsInternal", GameObject_GetComponentsInternal);
    REGISTER_BINDING("GameObject", "get_transform", GameObject_get_transform);
    REGISTER_BINDING("GameObject", "get_rigidbody", GameObject_get_rigidbody);
    REGISTER_BINDING("GameObject", "get_camera", GameObject_get_camera);
    REGISTER_BINDING("GameObject", "get_light", GameObject_get_light);
    REGISTER_BINDING("GameObject", "get_animation", GameObject_get_animation);
    REGISTER_BINDING("GameObject", "get_renderer", GameObject_get_renderer);
    REGISTER_BINDING("GameObject", "get_audio", GameObject_get_audio);
    REGISTER_BINDING("GameObject", "get_layer", GameObject_get_layer);
    REGISTER_BINDING("GameObject", "set_layer", GameObject_set_layer);
    REGISTER_BINDING("GameObject", "SetActive", GameObject_SetActive);
    REGISTER_BINDING("GameObject", "get_activeSelf", GameObject_get_activeSelf);
    REGISTER_BINDING("GameObject", "get_activeInHierarchy", GameObject_get_activeInHierarchy);
    REGISTER_BINDING("GameObject", "get_tag", GameObject_get_tag);
    REGISTER_BINDING("GameObject", "set_tag", GameObject_set_tag);
    REGISTER_BINDING("GameObject", "CompareTag", GameObject_CompareTag);
    REGISTER_BINDING("GameObject", "FindGameObjectsWithTag", GameObject_FindGameObjectsWithTag);
    REGISTER_BINDING("GameObject", "SendMessage", GameObject_SendMessage);
    REGISTER_BINDING("GameObject", "AddComponent", GameObject_AddComponent);
    REGISTER_BINDING("GameObject", "Internal_AddComponentWithType", GameObject_Internal_AddComponentWithType);
    REGISTER_BINDING("GameObject", "Internal_CreateGameObject", GameObject_Internal_CreateGameObject);
    REGISTER_BINDING("GameObject", "Find", GameObject_Find);
}
