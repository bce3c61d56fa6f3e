/*
 * Adds components to game objects in two phases. Planning walks the rule table recursively and
 * collects class IDs without creating anything; creation then goes through the collected list and
 * makes, attaches and wakes one component per entry. The functions that take names first resolve
 * each name to an engine class or a script class and end in the same two phases. A failure comes
 * back as null or 0 with text in an optional string, and only the function that takes a list of
 * names logs it. Script components take part through hooks, which may be absent.
 */
#include "Runtime/Core/ComponentAdding.h"

#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ComponentRuleTable.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectConsistency.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
// Returns 0 so that a planning step can set its message and refuse in one statement. The message
// replaces whatever the string held, and a null error just drops it.
int Refuse(std::string* error, const std::string& message)
{
    if (error != nullptr)
        *error = message;
    return 0;
}

// The first component of the game object deriving from one of the class's conflicts.
Component* FindConflict(const GameObject& gameObject, int classID)
{
    // The search follows the conflict list, which ascends by class ID, so with several conflicting
    // components the one matching the lowest listed ID is reported.
    for (int conflict : GetConflictingComponentClasses(classID))
        if (Component* component = gameObject.FindComponentDerivedFrom(conflict))
            return component;
    return nullptr;
}

// A planned class that derives from classID counts as well, the same test by which a component
// already on the game object meets a requirement.
bool IsPlanned(const ComponentAddList& plan, int classID)
{
    for (const ComponentToAdd& entry : plan)
        if (ClassRegistry::IsDerivedFrom(entry.classID, classID))
            return true;
    return false;
}

const char* ClassName(int classID)
{
    return ClassRegistry::GetClassName(classID);
}
} // namespace

// The count takes in derived classes, so a component of a derived class also blocks its base
// class, while the permission to repeat is looked up for the requested class alone. Conflicts are
// tested even for a class that may repeat.
bool CanAddComponent(const GameObject& gameObject, int classID)
{
    if (gameObject.CountComponentsDerivedFrom(classID) > 0 && !AllowsMultipleComponents(classID))
        return false;
    return FindConflict(gameObject, classID) == nullptr;
}

int CheckRequiredClassIsConcrete(const GameObject& gameObject, int classID, std::string* error)
{
    const ClassRecord* record = ClassRegistry::FindClass(classID);
    // An unregistered class passes here; CollectComponentsToAdd, which runs next on the same
    // class, refuses it with its own message.
    if (record == nullptr || !record->isAbstract)
        return 1;
    std::vector<int> concrete;
    ClassRegistry::ListDerivedClassIDs(classID, concrete, true);
    std::string names;
    // Two candidates named First and Second give the text "'First' or 'Second'", so the user is
    // offered a choice that the code cannot make for them.
    for (int derived : concrete)
    {
        if (!names.empty())
            names += " or ";
        names += FormatToString("'%s'", ClassName(derived));
    }
    return Refuse(error, FormatToString("Adding component failed. Add required component of type %s to the game "
                                        "object '%s' first.",
                                        names.c_str(), gameObject.GetName()));
}

// The two lists hold the same entries in different orders: plan is filled on the way down,
// creation on the way back up. By the rule rows FlareLayer needs Camera and Camera needs
// Transform, so on a game object with none of them plan becomes FlareLayer, Camera, Transform and
// creation becomes Transform, Camera, FlareLayer. After a refusal both lists may hold partial
// entries and must not be used.
int CollectComponentsToAdd(GameObject& gameObject, int classID, ScriptRuntime::Class* scriptClass,
                           ComponentAddList& creation, ComponentAddList& plan, std::string* error)
{
    const ClassRecord* record = ClassRegistry::FindClass(classID);
    if (record == nullptr || !ClassRegistry::IsDerivedFrom(classID, kComponentClassID))
        return Refuse(error, FormatToString("Can't add component because '%s' is not derived from Component.",
                                            ClassName(classID)));
    const char* name = record->name.c_str();
    const char* owner = gameObject.GetName();
    if (Component* existing = FindConflict(gameObject, classID))
        return Refuse(error, FormatToString("Can't add component '%s' to %s because it conflicts with the existing "
                                            "'%s' derived component!",
                                            name, owner, existing->GetClassName()));
    // FindConflict sees only components that already exist, so the planned classes need their own
    // conflict test. It checks the conflicts of the new class against the earlier entries, not the
    // reverse, and so relies on the rule table listing both directions.
    for (const ComponentToAdd& entry : plan)
        for (int conflict : GetConflictingComponentClasses(classID))
            if (ClassRegistry::IsDerivedFrom(entry.classID, conflict))
                return Refuse(error, FormatToString("Can't add component '%s' to %s because it conflicts with the "
                                                    "'%s' derived component!",
                                                    name, owner, ClassName(conflict)));
    // Conflicts with existing components have been refused above, so a false result here can only
    // mean a repeated component, which is what the message says.
    if (!CanAddComponent(gameObject, classID))
        return Refuse(error, FormatToString("Can't add component '%s' to %s because such a component is already "
                                            "added to the game object!",
                                            name, owner));
    // The refusal names no tool: only the data build that generated the prefab can change it.
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kNotEditable) != 0)
        return Refuse(error, FormatToString("Can't add component '%s' to %s because the game object is a generated "
                                            "prefab and can only be changed where it is generated.",
                                            name, owner));
    if (record->isAbstract)
        return Refuse(error, FormatToString("Cannot add component of type '%s' because it is abstract. Add component "
                                            "of type that is derived from '%s' instead.",
                                            name, name));

    // Planned before its requirements, so that requirements naming it back stop here.
    plan.push_back(ComponentToAdd{classID, scriptClass});
    // The list holds direct requirements only; the recursive call below follows the chain further.
    for (int required : GetRequiredComponentClasses(classID))
    {
        if (gameObject.FindComponentDerivedFrom(required) != nullptr || IsPlanned(plan, required))
            continue;
        // An abstract requirement cannot be created, so the whole request is refused with a list
        // of classes to choose from. It has to come before the recursive call, whose own message
        // for an abstract class would not name them.
        if (!CheckRequiredClassIsConcrete(gameObject, required, error))
            return 0;
        if (!CollectComponentsToAdd(gameObject, required, nullptr, creation, plan, error))
            return 0;
    }
    // The hook receives both lists and can extend them for the script class. It runs before the
    // script component is appended, so whatever it adds to creation is made earlier.
    if (classID == kScriptBehaviourClassID)
        if (const ScriptComponentHooks* hooks = GetScriptComponentHooks())
            if (!hooks->collectScriptComponent(gameObject, scriptClass, creation, plan, error))
                return 0;
    creation.push_back(ComponentToAdd{classID, scriptClass});
    return 1;
}

// The order is creation, Reset, script, attach, PostReset, transform check, awakening. Script
// assignment and attaching can end with the component destroyed, so each is followed by a check
// that it still exists; in those two cases null comes back without a message.
Component* CreateAndAttachComponent(GameObject& gameObject, int classID, ScriptRuntime::Class* scriptClass,
                                    std::string* error)
{
    // Planning refuses a second Transform too, but this function can also be called directly. Only
    // the exact class is tested here.
    if (classID == kTransformClassID && gameObject.FindComponentOfExactClass(kTransformClassID) != nullptr)
    {
        Refuse(error, FormatToString("Can't add a %s component because one is already added.",
                                     ClassName(kTransformClassID)));
        return nullptr;
    }
    Object* object = Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectRegistered);
    Component* component = dynamic_pptr_cast<Component>(object);
    // Null covers both a failed creation and an object that is not a component. The destroy call
    // therefore takes the uncast pointer.
    if (component == nullptr)
    {
        DestroyObjectNow(object);
        Refuse(error, FormatToString("Can't add component because the component '%s' can't be produced.",
                                     ClassName(classID)));
        return nullptr;
    }
    component->Reset();
    // The script comes before attaching, so that the awakening of an attach to an active game object
    // reaches the script instance.
    const ScriptComponentHooks* hooks = GetScriptComponentHooks();
    if (classID == kScriptBehaviourClassID && scriptClass != nullptr && hooks != nullptr)
    {
        // The ID is read before the call because the component may be gone afterwards and could
        // then not be asked for it. The check only compares pointers and does not touch the
        // component.
        const int instanceID = component->GetInstanceID();
        hooks->assignScript(*component, scriptClass);
        if (Object::IDToPointer(instanceID) != component)
            return nullptr;
    }
    const int instanceID = component->GetInstanceID();
    gameObject.AttachComponent(component);
    if (Object::IDToPointer(instanceID) != component)
        return nullptr;
    // A game object that refuses the component (it is being destroyed) must not leave it orphaned.
    if (component->GetGameObjectPtr() != &gameObject)
    {
        DestroyObjectNow(component);
        Refuse(error, "Can't add component to a game object that is being destroyed.");
        return nullptr;
    }
    component->PostReset();
    // Both transform classes go through this step while the component is still waiting for its
    // awakening.
    if (classID == kTransformClassID || classID == kRectTransformClassID)
        EnsureUniqueTransform(gameObject, classID == kTransformClassID, true);
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

Component* AddComponentAndDependencies(GameObject* gameObject, int classID, ScriptRuntime::Class* scriptClass,
                                       std::string* error)
{
    if (gameObject == nullptr)
    {
        Refuse(error, "Can't add component because the game object does not exist.");
        return nullptr;
    }
    if (gameObject->IsDestroying())
    {
        Refuse(error, "Can't add component to a game object that is being destroyed.");
        return nullptr;
    }
    // Both lists live for one request, so a refusal leaves nothing behind on the game object.
    ComponentAddList creation;
    ComponentAddList plan;
    if (!CollectComponentsToAdd(*gameObject, classID, scriptClass, creation, plan, error))
        return nullptr;
    // A failed entry does not stop the others, and what was made stays.
    Component* last = nullptr;
    for (const ComponentToAdd& entry : creation)
    {
        // Each entry writes to its own string because Refuse overwrites its target; appending
        // afterwards keeps the messages of several failed entries together.
        std::string entryError;
        last = CreateAndAttachComponent(*gameObject, entry.classID, entry.scriptClass, &entryError);
        if (!entryError.empty() && error != nullptr)
            *error += entryError;
    }
    // The requested class is the last entry of creation, so this is its component, or null if that
    // one failed, whatever happened to the requirements before it.
    return last;
}

Component* AddComponentByClassName(GameObject& gameObject, const std::string& className, std::string* error)
{
    constexpr const char kPrefix[] = "OrrinEngine.";
    std::string name = className;
    // Searching backwards from position 0 matches only at the very start. The array size counts
    // the terminating zero, so 13 - 1 = 12 characters go and "OrrinEngine.Camera" becomes
    // "Camera".
    if (name.rfind(kPrefix, 0) == 0)
        name.erase(0, sizeof(kPrefix) - 1);
    const int classID = ClassRegistry::ClassIDForName(name);
    // Engine components win over script classes of the same name. An engine class that is not a
    // component does not stop the search, and a script class may still match.
    if (classID >= 0 && ClassRegistry::IsDerivedFrom(classID, kComponentClassID))
        return AddComponentAndDependencies(&gameObject, classID, nullptr, error);
    if (const ScriptComponentHooks* hooks = GetScriptComponentHooks())
        if (ScriptRuntime::Class* scriptClass = hooks->findScriptClassByName(name.c_str()))
            return AddComponentAndDependencies(&gameObject, kScriptBehaviourClassID, scriptClass, error);
    // The class ID tells the two failures apart: negative means the name is unknown to the
    // registry, otherwise the class exists but is no component.
    const char* format = classID < 0 ? "Can't add component because class '%s' doesn't exist!"
                                     : "Can't add component because '%s' is not derived from Component.";
    Refuse(error, FormatToString(format, name.c_str()));
    return nullptr;
}

// A name that fails is logged against the game object's instance ID and the loop goes on with the
// next one.
void AddComponentsByNames(GameObject& gameObject, std::initializer_list<const char*> classNames)
{
    std::string error;
    for (const char* name : classNames)
    {
        if (name == nullptr)
            return;
        if (AddComponentByClassName(gameObject, name, &error) == nullptr)
            ErrorStringObject(error, gameObject.GetInstanceID());
    }
}

// The game object is named, awake and, if asked for, active before the first component is
// attached. With activate false the components are attached without that activation. A component
// that fails does not undo the game object, which is returned all the same.
GameObject* NewGameObjectWithFlagsAndComponents(const char* name, bool activate, int hideFlags,
                                                std::initializer_list<const char*> classNames)
{
    GameObject* gameObject = CreateObjectFromCode<GameObject>();
    if (gameObject == nullptr)
        return nullptr;
    gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (activate)
        gameObject->Activate();
    AddComponentsByNames(*gameObject, classNames);
    return gameObject;
}

GameObject* NewGameObjectWithComponents(const char* name, std::initializer_list<const char*> classNames)
{
    return NewGameObjectWithFlagsAndComponents(name, true, 0, classNames);
}
