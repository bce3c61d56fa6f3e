/*
 * Supplies the script-specific half of adding components, with one entry point for a script asset
 * and one for a script type. Both install the hook table and then call the core's
 * AddComponentAndDependencies, which reaches scripts through that table. The planning hook refuses
 * unusable or duplicate scripts and feeds required types back into CollectComponentsToAdd, so they
 * join the same plan. The checks and collectors return 1 to go on and 0 to refuse, with the reason
 * stored in the caller's error string.
 */
#include "Runtime/Scripting/ScriptComponentAdding.h"

#include <strings.h>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
constexpr const char kComponentEngineAssembly[] = "OrrinEngine.dll";

// Returns 0 so that a check can store its reason and fail in one return statement. A null error
// drops the text but not the refusal.
int Refuse(std::string* error, const std::string& message)
{
    if (error != nullptr)
        *error = message;
    return 0;
}

ScriptingClassPtr ScriptBehaviourClass()
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    return common.scriptBehaviour ? common.scriptBehaviour
                                  : FindScriptingClass(kComponentEngineAssembly, "OrrinEngine", "ScriptBehaviour");
}

// Null on either side is a plain no, so callers can pass the result of a failed lookup straight
// in.
bool IsSameOrSubclass(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return klass != nullptr && base != nullptr && (klass == base || ScriptingIsSubclassOf(klass, base));
}

// ScriptBehaviour itself is excluded, as only classes derived from it count as scripts.
// AddComponentByScriptType therefore sends the base class down its engine-class path.
bool IsBehaviourScriptClass(ScriptingClassPtr klass)
{
    ScriptingClassPtr behaviour = ScriptBehaviourClass();
    return klass != nullptr && klass != behaviour && IsSameOrSubclass(klass, behaviour);
}

// Has a side effect: a class without a script asset gets one created here. CollectScriptComponent
// uses the plain lookup instead, so its own kind check creates none.
ScriptAsset* ScriptAssetForClass(ScriptingClassPtr klass)
{
    ScriptAsset* script = FindScriptAssetForClass(klass);
    return script != nullptr ? script : CreateScriptAssetForClass(klass);
}

// The script class that stands for an engine class.
ScriptingClassPtr EngineScriptClass(int classID)
{
    if (ScriptingManager* manager = GetScriptingManagerPtr())
        if (ScriptingClassPtr klass = manager->GetScriptingClassForClassID(classID))
            return klass;
    const char* name = ClassRegistry::GetClassName(classID);
    return name[0] != '\0' ? FindScriptingClass(kComponentEngineAssembly, "OrrinEngine", name) : nullptr;
}

ScriptingClassPtr ScriptClassOfComponent(const Component& component)
{
    // Script behaviours share one engine class ID, so their class must come from the instance; for
    // other components the ID is enough.
    if (component.GetClassID() == kScriptBehaviourClassID)
        return static_cast<const ScriptBehaviour&>(component).GetScriptClass();
    return EngineScriptClass(component.GetClassID());
}

bool IsComponentOfScriptClass(const Component& component, ScriptingClassPtr klass)
{
    return IsSameOrSubclass(ScriptClassOfComponent(component), klass);
}

// The class itself or its nearest base marked as allowed once per game object.
ScriptingClassPtr GetDisallowingBaseClass(ScriptingClassPtr klass)
{
    ScriptingClassPtr helper = FindScriptingClass(kComponentEngineAssembly, "OrrinEngine", "AttributeHelperEngine");
    ScriptingMethodPtr method =
        helper ? ScriptingClassFindMethod(helper, "GetParentTypeDisallowingMultipleInclusion", 1) : kScriptingNoMethod;
    // Without the helper class or its one-argument method, no class counts as restricted and
    // duplicates are allowed.
    if (!method)
        return nullptr;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(ScriptingClassGetSystemType(klass));
    ScriptingObjectPtr type = invocation.Invoke();
    return type != nullptr ? ScriptingClassFromSystemType(type) : nullptr;
}

std::string ScriptName(ScriptAsset& script)
{
    const char* name = script.GetName();
    return name != nullptr && name[0] != '\0' ? name : script.GetScriptClassName();
}

// Expects a script whose kind is already known not to be kScriptTypeBehaviour. The order of the
// tests decides which reason wins: a missing class comes first, then editor placement, so an
// abstract editor script gets the editor message. Kinds not named here end in the text about
// deriving from ScriptBehaviour. Each format must take exactly one string, the name.
int RefuseByScriptKind(ScriptAsset& script, std::string* error)
{
    const std::string name = ScriptName(script);
    const char* format;
    switch (script.GetScriptType())
    {
    case kScriptTypeClassNotFound:
        format = "Can't add script behaviour %s. The scripts file name does not match the name of the class defined "
                 "in the script!";
        break;
    default:
        if (script.IsEditorScript())
            format = "Can't add script behaviour %s because it is an editor script. To attach a script it needs to "
                     "be outside the 'Editor' folder.";
        else if (script.GetScriptType() == kScriptTypeClassIsInterface)
            format = "Can't add script behaviour %s. The script can't be an interface!";
        else if (script.GetScriptType() == kScriptTypeClassIsAbstract)
            format = "Can't add script behaviour %s. The script class can't be abstract!";
        else if (script.GetScriptType() == kScriptTypeNotInitialized)
            format = "Script %s has not finished compilation yet. Please wait until compilation of the script has "
                     "finished and try again.";
        else if (script.GetScriptType() == kScriptTypeClassIsGeneric)
            format = "Can't add script behaviour %s. Generic ScriptBehaviours are not supported!";
        else
            format = "Can't add script behaviour %s. The script needs to derive from ScriptBehaviour!";
        break;
    }
    return Refuse(error, FormatToString(format, name.c_str()));
}

// Despite the name, 1 means that nothing stands in the way. The restriction covers the whole
// family of the marked base: if Base is marked and First and Second derive from it, an object
// holding First refuses Second. Only behaviours already on the object are compared, not those in
// the plan.
int FindDisallowedScriptComponent(GameObject& gameObject, ScriptingClassPtr klass, std::string* error)
{
    ScriptingClassPtr base = GetDisallowingBaseClass(klass);
    if (base == nullptr)
        return 1;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != kScriptBehaviourClassID)
            continue;
        Component* component = gameObject.GetComponentAtIndex(i);
        ScriptingClassPtr existing = component != nullptr ? ScriptClassOfComponent(*component) : nullptr;
        if (!IsSameOrSubclass(existing, base))
            continue;
        const char* added = ScriptingClassGetName(klass);
        const char* existingName = ScriptingClassGetName(existing);
        // When the existing component is of the marked class itself, naming it is enough;
        // otherwise the second message also names the base that links the two.
        if (existing == base)
            return Refuse(error, FormatToString("Can't add '%s' to %s because a '%s' is already added to the game "
                                                "object!",
                                                added, gameObject.GetName(), existingName));
        return Refuse(error, FormatToString("Can't add '%s' to %s because a '%s' is already added to the game "
                                            "object!\nA GameObject can only contain one '%s' component",
                                            added, gameObject.GetName(), existingName, ScriptingClassGetName(base)));
    }
    return 1;
}

// Looks at the plan as well as the object, so a type required by two classes is not planned twice.
// A match goes by script class or, when engineClassID is not -1, by engine class; a derived type
// satisfies a requirement for its base.
bool IsSatisfied(GameObject& gameObject, const ComponentAddList& plan, ScriptingClassPtr required, int engineClassID)
{
    for (const ComponentToAdd& entry : plan)
    {
        ScriptingClassPtr planned = entry.scriptClass ? entry.scriptClass : EngineScriptClass(entry.classID);
        if (IsSameOrSubclass(planned, required) ||
            (engineClassID >= 0 && ClassRegistry::IsDerivedFrom(entry.classID, engineClassID)))
            return true;
    }
    if (engineClassID >= 0 && gameObject.FindComponentDerivedFrom(engineClassID) != nullptr)
        return true;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentAtIndex(i))
            if (IsComponentOfScriptClass(*component, required))
                return true;
    return false;
}

// The engine class a required type names: an "OrrinEngine" type whose name is a registered component class.
int EngineClassOfRequiredType(ScriptingClassPtr klass)
{
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    // The namespace is compared without regard to case. A script in another namespace gets -1 even
    // if it is named like an engine class, so it is handled as a script requirement.
    if (nameSpace == nullptr || strcasecmp(nameSpace, "OrrinEngine") != 0)
        return -1;
    const int classID = ClassRegistry::ClassIDForNameCStr(ScriptingClassGetName(klass));
    return classID >= 0 && ClassRegistry::IsDerivedFrom(classID, kComponentClassID) ? classID : -1;
}

// Passes each unmet requirement to the core's collector with the same two lists, and IsSatisfied
// rereads the plan on each pass, so later requirements see what earlier ones planned. On a 0
// result the lists may already hold earlier requirements and are not a complete plan.
int CollectRequiredTypes(GameObject& gameObject, ScriptingClassPtr klass, ComponentAddList& creation,
                         ComponentAddList& plan, std::string* error)
{
    ScriptingArrayPtr required = GetRequiredComponentsForClass(klass);
    for (int32_t i = 0; i < ScriptingArrayLength(required); ++i)
    {
        ScriptingObjectPtr type = ScriptingArrayGetElement(required, i);
        ScriptingClassPtr requiredClass = type != nullptr ? ScriptingClassFromSystemType(type) : nullptr;
        if (requiredClass == nullptr)
            continue;
        const int engineClassID = EngineClassOfRequiredType(requiredClass);
        if (IsSatisfied(gameObject, plan, requiredClass, engineClassID))
            continue;
        // An engine class wins when there is one. Otherwise the type must be a script behaviour; a
        // type that is neither, or that gets no script asset, is skipped without failing the add.
        int classID = engineClassID;
        ScriptingClassPtr scriptClass = nullptr;
        if (classID < 0)
        {
            // Script classes get their script asset on first use, as when added by type.
            if (!IsBehaviourScriptClass(requiredClass) || ScriptAssetForClass(requiredClass) == nullptr)
                continue;
            classID = kScriptBehaviourClassID;
            scriptClass = requiredClass;
        }
        if (!CheckRequiredClassIsConcrete(gameObject, classID, error) ||
            !CollectComponentsToAdd(gameObject, classID, scriptClass, creation, plan, error))
            return 0;
    }
    return 1;
}

// Kind is checked first, then duplicates, then requirements, so a class that is itself refused
// brings no requirements into the lists. A null class passes with nothing to check, and a class
// that has no script asset yet skips the kind check.
int CollectScriptComponent(GameObject& gameObject, ScriptingClassPtr klass, ComponentAddList& creation,
                           ComponentAddList& plan, std::string* error)
{
    if (klass == nullptr)
        return 1;
    if (ScriptAsset* script = FindScriptAssetForClass(klass))
        if (script->GetScriptType() != kScriptTypeBehaviour)
            return RefuseByScriptKind(*script, error);
    if (!FindDisallowedScriptComponent(gameObject, klass, error))
        return 0;
    return CollectRequiredTypes(gameObject, klass, creation, plan, error);
}

ScriptingClassPtr FindScriptClassByName(const char* className)
{
    ScriptAsset* script = FindScriptAssetByClassName(className);
    return script != nullptr ? script->GetScriptClass() : nullptr;
}

// The component must be a ScriptBehaviour, as the cast is unchecked. A class with a script asset
// is set as a reference to that asset; otherwise the behaviour is set up from the class alone.
void AssignScript(Component& component, ScriptingClassPtr klass)
{
    auto& behaviour = static_cast<ScriptBehaviour&>(component);
    if (ScriptAsset* script = FindScriptAssetForClass(klass))
        behaviour.SetScript(PPtr<ScriptAsset>(script));
    else
        behaviour.SetScriptFromClass(klass);
}

ScriptingClassPtr ScriptClassOfBehaviour(const Component& component)
{
    return static_cast<const ScriptBehaviour&>(component).GetScriptClass();
}

std::string ScriptClassNameOfBehaviour(const Component& component)
{
    return static_cast<const ScriptBehaviour&>(component).GetScriptClassName();
}

bool IsBehaviourBeingDestroyed(const Component& component)
{
    return static_cast<const ScriptBehaviour&>(component).IsDestroying();
}

// Entries are matched to the struct's fields by position, so their order must follow
// ScriptComponentHooks. The table has static lifetime because SetScriptComponentHooks is given its
// address.
const ScriptComponentHooks kHooks = {
    &CollectScriptComponent, &FindScriptClassByName,       &AssignScript,
    &ScriptClassOfBehaviour, &ScriptClassNameOfBehaviour, &IsBehaviourBeingDestroyed,
};
} // namespace

void InstallScriptComponentHooks()
{
    SetScriptComponentHooks(&kHooks);
}

Component* AddScriptBehaviourToGameObject(GameObject& gameObject, ScriptAsset& script)
{
    InstallScriptComponentHooks();
    std::string error;
    Component* component;
    if (ScriptingClassPtr klass = script.GetScriptClass())
        component = AddComponentAndDependencies(&gameObject, kScriptBehaviourClassID, klass, &error);
    else
    {
        // Without a class there is nothing to plan; the behaviour still names its script.
        component = AddComponentAndDependencies(&gameObject, kScriptBehaviourClassID, nullptr, &error);
        if (component != nullptr)
            static_cast<ScriptBehaviour*>(component)->SetScript(PPtr<ScriptAsset>(&script));
    }
    // Logging depends on the text and not on a null component, so a message that comes with a
    // created component is shown too.
    if (!error.empty())
        ErrorStringObject(error, gameObject.GetInstanceID());
    return component;
}

Component* AddComponentByScriptType(GameObject& gameObject, ScriptingObjectPtr systemType, std::string* error)
{
    InstallScriptComponentHooks();
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemType);
    if (klass == nullptr)
        return nullptr;
    // Scripts must be sorted out first, because the path below looks the type up by its bare name:
    // a user script named like an engine class would otherwise add that engine class.
    if (IsBehaviourScriptClass(klass))
    {
        if (ScriptAssetForClass(klass) == nullptr)
            return nullptr;
        return AddComponentAndDependencies(&gameObject, kScriptBehaviourClassID, klass, error);
    }
    const char* name = ScriptingClassGetName(klass);
    const int classID = ClassRegistry::ClassIDForNameCStr(name);
    if (classID < 0 || !ClassRegistry::IsDerivedFrom(classID, kComponentClassID))
    {
        Refuse(error, classID < 0 ? FormatToString("Can't add component because class '%s' doesn't exist!", name)
                                  : FormatToString("Can't add component because '%s' is not derived from Component.",
                                                   name));
        return nullptr;
    }
    return AddComponentAndDependencies(&gameObject, classID, nullptr, error);
}
