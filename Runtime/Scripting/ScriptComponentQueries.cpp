/*
 * Answers component lookups by script type or name and delivers messages by method name to script
 * behaviours. A type search turns the script class into a SearchKey once, then tests component
 * pairs against it on one object, down its children or up its parents. Results leave as a single
 * wrapper, as a new script array, or written straight into the fields of an existing script list.
 * Sending messages runs script code that can destroy objects, so that part keeps instance IDs and
 * looks objects up again after calls.
 */
#include "Runtime/Scripting/ScriptComponentQueries.h"

#include <cstring>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

namespace
{
constexpr size_t kReservedHits = 10;

// An engine class ID, or a script class when the ID is -1.
struct SearchKey
{
    int classID = -1;
    ScriptingClassPtr scriptClass = nullptr;
};

// Without a scripting manager no class maps to an engine ID, so the type is searched for as a
// script class.
SearchKey ClassifyType(ScriptingClassPtr klass)
{
    SearchKey key;
    ScriptingManager* manager = GetScriptingManagerPtr();
    key.classID = manager != nullptr ? manager->ClassIDForScriptingClass(klass) : -1;
    if (key.classID == -1)
        key.scriptClass = klass;
    return key;
}

ScriptingClassPtr BehaviourScriptClass(Orrin::Component* component)
{
    ScriptBehaviour* behaviour = static_cast<ScriptBehaviour*>(component);
    return behaviour != nullptr ? behaviour->GetScriptClass() : nullptr;
}

bool PairMatches(const Orrin::ComponentPair& pair, const SearchKey& key)
{
    if (key.classID != -1)
    {
        if (pair.classID == key.classID)
            return true;
        // Camera and Animation match by exact class ID only; components of a derived class are no
        // hits for these two.
        if (key.classID == kCameraClassID || key.classID == kAnimationClassID)
            return false;
        return ClassRegistry::IsDerivedFrom(pair.classID, key.classID);
    }
    // The class ID is tested first because BehaviourScriptClass casts without checking.
    if (pair.classID != kScriptBehaviourClassID)
        return false;
    ScriptingClassPtr klass = BehaviourScriptClass(pair.component.Get());
    return klass != nullptr && ScriptingIsSubclassOf(klass, key.scriptClass);
}

void SearchOne(Orrin::GameObject& gameObject, const SearchKey& key, bool includeInactive, ComponentResultList& out)
{
    if (!includeInactive && !gameObject.IsActiveInHierarchy())
        return;
    for (const Orrin::ComponentPair& pair : gameObject.GetComponentList())
    {
        if (!PairMatches(pair, key))
            continue;
        if (Orrin::Component* component = pair.component.Get())
        {
            // Reserving waits for the first hit, so a search that finds nothing reserves nothing,
            // and a reused list keeps the capacity it has.
            if (out.capacity() == 0)
                out.reserve(kReservedHits);
            out.push_back(component);
        }
    }
}

void SearchChildren(Orrin::GameObject& gameObject, const SearchKey& key, bool includeInactive, ComponentResultList& out)
{
    // An inactive game object's children are inactive in the hierarchy too.
    if (!includeInactive && !gameObject.IsActiveInHierarchy())
        return;
    SearchOne(gameObject, key, includeInactive, out);
    Transform* transform = gameObject.GetTransformComponent();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (Orrin::GameObject* childObject = child->GetGameObjectPtr())
                SearchChildren(*childObject, key, includeInactive, out);
}

// Unlike in SearchChildren, an inactive object does not end the walk, because its parent may still
// be active. With active A above inactive B above C, a search from C that excludes inactive
// objects returns only hits on A.
void SearchParents(Orrin::GameObject& gameObject, const SearchKey& key, bool includeInactive, ComponentResultList& out)
{
    for (Orrin::GameObject* current = &gameObject; current != nullptr;)
    {
        SearchOne(*current, key, includeInactive, out);
        Transform* transform = current->GetTransformComponent();
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        current = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    }
}

ScriptingClassPtr ComponentScriptClass()
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetScriptingClassForClassID(kComponentClassID) : nullptr;
}

ScriptingArrayPtr WrapHits(ScriptingClassPtr elementClass, const ComponentResultList& hits)
{
    ScriptingArrayPtr array = ScriptingArrayNew(elementClass, int32_t(sizeof(void*)), int32_t(hits.size()));
    for (size_t i = 0; i < hits.size(); ++i)
        ScriptingArraySetReference(array, int32_t(i), GetOrCreateScriptingWrapper(hits[i]));
    return array;
}

int32_t ListFieldOffset(ScriptingClassPtr klass, const char* name, int32_t fallbackOffset)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldByName(klass, name);
    return field != nullptr ? ScriptingFieldGetOffset(field) : fallbackOffset;
}

// The items, size and version fields of a list class, looked up by name once per class: layout code fills pooled
// lists thousands of times a frame.
struct ListFieldOffsets
{
    ScriptingClassPtr klass = nullptr;
    int32_t items = 0;
    int32_t size = 0;
    int32_t version = 0;
};

// The cache holds one class per thread, so alternating between two list classes repeats the
// lookups. The returned reference changes with the next call on the same thread for another class,
// so read the offsets before then.
const ListFieldOffsets& ListFieldsOf(ScriptingObjectPtr list)
{
    thread_local ListFieldOffsets cached;
    ScriptingClassPtr klass = ScriptingObjectGetClass(list);
    if (cached.klass != klass)
    {
        // The fallback offsets assume a header of one pointer, then the items pointer, then two
        // 4-byte integers: with 8-byte pointers they come to 8, 16 and 20.
        constexpr int32_t kHeader = int32_t(sizeof(void*));
        cached.items = ListFieldOffset(klass, "_items", kHeader);
        cached.size = ListFieldOffset(klass, "_size", kHeader + int32_t(sizeof(void*)));
        cached.version = ListFieldOffset(klass, "_version", kHeader + int32_t(sizeof(void*)) + 4);
        cached.klass = klass;
    }
    return cached;
}

// Gives direct access to memory inside the script object without a check, so T and the offset must
// match the field exactly. Writes through the reference change the list itself.
template <class T>
T& ListField(ScriptingObjectPtr list, int32_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(list) + offset);
}

ScriptBehaviour* AsLiveScriptBehaviour(Orrin::Component* component)
{
    return component != nullptr && component->GetClassID() == kScriptBehaviourClassID
               ? static_cast<ScriptBehaviour*>(component)
               : nullptr;
}
} // namespace

// Hits are appended, so a caller that reuses out must clear it first. searchParents matters only
// when recursive is set. The return value is the element class for a result array and no sign of
// success: the requested class for a typed result, otherwise the Component class, and possibly
// null.
ScriptingClassPtr GetComponentsByScriptType(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType,
                                            bool typedResult, bool recursive, bool includeInactive,
                                            bool searchParents, ComponentResultList& out)
{
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemType);
    ScriptingClassPtr elementClass = typedResult ? klass : ComponentScriptClass();
    if (klass == nullptr)
        return elementClass;
    const SearchKey key = ClassifyType(klass);
    if (!recursive)
        SearchOne(gameObject, key, includeInactive, out);
    else if (searchParents)
        SearchParents(gameObject, key, includeInactive, out);
    else
        SearchChildren(gameObject, key, includeInactive, out);
    return elementClass;
}

ScriptingArrayPtr GetComponentsArrayByScriptType(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType,
                                                 bool typedResult, bool recursive, bool includeInactive,
                                                 bool searchParents)
{
    ComponentResultList hits;
    ScriptingClassPtr elementClass = GetComponentsByScriptType(gameObject, systemType, typedResult, recursive,
                                                               includeInactive, searchParents, hits);
    // A typed search for a type without a class gives null here; the array is then an empty one of
    // Component elements.
    if (elementClass == nullptr)
        elementClass = ComponentScriptClass();
    return WrapHits(elementClass, hits);
}

void GetComponentsIntoList(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType,
                           ScriptingObjectPtr elementSystemType, bool recursive, bool includeInactive,
                           bool searchParents, ScriptingObjectPtr list)
{
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    // Reused: the search calls no script code, so nothing fills it again before it is copied out.
    thread_local ComponentResultList hits;
    hits.clear();
    GetComponentsByScriptType(gameObject, systemType, true, recursive, includeInactive, searchParents, hits);

    constexpr int32_t kHeader = int32_t(sizeof(void*));
    const ListFieldOffsets& fields = ListFieldsOf(list);
    ScriptingArrayPtr& items = ListField<ScriptingArrayPtr>(list, fields.items);
    int32_t& size = ListField<int32_t>(list, fields.size);
    int32_t& version = ListField<int32_t>(list, fields.version);
    // An array that is long enough is kept, which saves an allocation; a new one is sized to the
    // hits exactly. Assigning through the reference replaces the list's own array.
    if (items == nullptr || ScriptingArrayLength(items) < int32_t(hits.size()))
    {
        ScriptingClassPtr elementClass = ScriptingClassFromSystemType(elementSystemType);
        items = ScriptingArrayNew(elementClass ? elementClass : ComponentScriptClass(), kHeader, int32_t(hits.size()));
    }
    const int32_t length = ScriptingArrayLength(items);
    // Runs over the whole array and not just the hits, to clear leftovers: with length 8 and 3
    // hits, slots 0 to 2 get wrappers and 3 to 7 become null, so old components are not kept
    // reachable.
    for (int32_t i = 0; i < length; ++i)
        ScriptingArraySetReference(items, i, i < int32_t(hits.size()) ? GetOrCreateScriptingWrapper(hits[size_t(i)]) : nullptr);
    size = int32_t(hits.size());
    // The list was changed without going through its own methods, so the version is raised by hand
    // to let running enumerators notice.
    ++version;
}

// Stops at the first match in component order and ignores whether the object is active. A pair
// that yields no component is passed over, and out is null whenever the result is false.
bool FindComponentByScriptType(Orrin::GameObject& gameObject, ScriptingClassPtr klass, Orrin::Component*& out)
{
    out = nullptr;
    if (klass == nullptr)
        return false;
    const SearchKey key = ClassifyType(klass);
    for (const Orrin::ComponentPair& pair : gameObject.GetComponentList())
    {
        if (!PairMatches(pair, key))
            continue;
        if (Orrin::Component* component = pair.component.Get())
        {
            out = component;
            return true;
        }
    }
    return false;
}

ScriptingObjectPtr GetComponentByScriptTypeUnchecked(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType)
{
    Orrin::Component* component = nullptr;
    FindComponentByScriptType(gameObject, ScriptingClassFromSystemType(systemType), component);
    return GetOrCreateScriptingWrapper(component);
}

ScriptingObjectPtr GetComponentByScriptType(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType)
{
    if (systemType == nullptr)
        RaiseArgumentException("Type cannot be null.");
    return GetComponentByScriptTypeUnchecked(gameObject, systemType);
}

ScriptingObjectPtr GetComponentByName(Orrin::GameObject& gameObject, const char* name)
{
    const std::string text = name != nullptr ? name : "";
    const int classID = ClassRegistry::ClassIDForName(text);
    // An engine component name settles the lookup here: if the object has no such component,
    // scripts of that name are not tried.
    if (classID >= 0 && ClassRegistry::IsDerivedFrom(classID, kComponentClassID))
        return GetOrCreateScriptingWrapper(gameObject.FindComponentDerivedFrom(classID));

    ScriptingClassPtr scriptClass = nullptr;
    // Only when no script asset has the name are the behaviours on this object compared by full
    // class name. An asset that is found but has no class ends the lookup with null.
    if (ScriptAsset* script = FindScriptAssetByClassName(text.c_str()))
        scriptClass = script->GetScriptClass();
    else
    {
        if (text.empty())
            return nullptr;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            if (!ClassRegistry::IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), kScriptBehaviourClassID))
                continue;
            auto* behaviour = static_cast<ScriptBehaviour*>(gameObject.GetComponentAtIndex(i));
            if (behaviour != nullptr && behaviour->GetScriptFullClassName() == text)
                scriptClass = behaviour->GetScriptClass();
        }
    }
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!ClassRegistry::IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), kScriptBehaviourClassID))
            continue;
        ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(gameObject.GetComponentAtIndex(i));
        // The test is on the wrapper's class, so a behaviour of a derived class also answers to
        // the name of its base.
        if (wrapper != nullptr && ScriptingIsSubclassOf(ScriptingObjectGetClass(wrapper), scriptClass))
            return wrapper;
    }
    return nullptr;
}

// True means that at least one behaviour had the method, whatever the call itself did. Behaviours
// without a script instance are skipped.
bool SendMessageToGameObject(Orrin::GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    if (!gameObject.IsActiveInHierarchy())
        return false;
    // Taken before any handler runs, since the object can't be asked for its ID once a handler has
    // destroyed it.
    const int gameObjectID = gameObject.GetInstanceID();
    bool received = false;
    // The list may change under the handlers, so it is walked by index and checked after each call.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != kScriptBehaviourClassID)
            continue;
        ScriptBehaviour* behaviour = AsLiveScriptBehaviour(gameObject.GetComponentAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethodPtr method = behaviour->FindMethod(methodName);
        if (method.IsNull())
            continue;
        behaviour->InvokeMethodOrCoroutine(method, argument);
        received = true;
        // If the ID no longer leads to this object, a handler destroyed it and the loop must not
        // touch it again. Comparing addresses reads nothing from the object.
        if (FindLoadedObject(gameObjectID) != &gameObject)
            return true;
    }
    return received;
}

bool BroadcastMessageToHierarchy(Orrin::GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    // Nothing below an object that is inactive in its hierarchy is active either, so nothing there receives and
    // nothing runs that could change it: the walk ends here (pooled scenery waits inactive by the thousand).
    if (!gameObject.IsActiveInHierarchy())
        return false;
    const int gameObjectID = gameObject.GetInstanceID();
    bool received = SendMessageToGameObject(gameObject, methodName, argument);
    // The object's own handlers may have destroyed it, so its transform is fetched only after this
    // check.
    if (FindLoadedObject(gameObjectID) != &gameObject)
        return received;
    Transform* transform = gameObject.GetTransformComponent();
    if (transform == nullptr)
        return received;
    // Child IDs are collected before any child is called, since handlers can destroy or move
    // children during the walk. A child destroyed before its turn is no longer found by its ID,
    // and one added here by a sibling's handler is not reached.
    std::vector<int> children;
    children.reserve(size_t(transform->GetChildrenCount()));
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (Orrin::GameObject* childObject = child->GetGameObjectPtr())
                children.push_back(childObject->GetInstanceID());
    // The recursive call runs for each child found, whatever received already holds, as |= does
    // not short-circuit. The loop does not use gameObject, so a child's handler may destroy it.
    for (int id : children)
        if (auto* child = dynamic_pptr_cast<Orrin::GameObject>(FindLoadedObject(id)))
            received |= BroadcastMessageToHierarchy(*child, methodName, argument);
    return received;
}
