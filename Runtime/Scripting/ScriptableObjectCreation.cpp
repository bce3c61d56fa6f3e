/*
 * Gives script-defined objects their native side: an unattached behaviour that receives a script
 * asset or a class, then is reset and awakened. The script or class is set before that step so
 * that reset and awake find it in place. Paths that start from a name or a type fetch the script
 * wrapper last and return it, while the path for an object already constructed by script code ties
 * the behaviour to that object and returns nothing.
 */
#include "Runtime/Scripting/ScriptableObjectCreation.h"

#include <string>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Compared with the script asset's type; creation by name refuses a script of another type.
constexpr int kScriptableObjectScriptType = 1;

ScriptBehaviour* NewUnattachedBehaviour()
{
    return CreateObjectFromCode<ScriptBehaviour>(kMemBaseObject);
}
} // namespace

ScriptingObjectPtr CreateScriptableObjectByName(const char* className)
{
    // A null name is searched for and printed as an empty string, because the %s in the messages
    // needs a real pointer.
    const char* name = className != nullptr ? className : "";
    ScriptAsset* script = FindScriptAssetByClassName(name);
    if (script == nullptr)
    {
        ErrorString(FormatToString("Instance of %s couldn't be created because there is no script with that name.", name));
        return nullptr;
    }
    if (script->GetScriptType() != kScriptableObjectScriptType)
    {
        ErrorString(FormatToString("Instance of %s couldn't be created. The the script class needs to derive from "
                                   "ScriptableObject.",
                                   name));
        return nullptr;
    }
    // A script asset can exist while its class does not. This is tested before a native object is
    // made, so a refusal leaves nothing to undo.
    if (script->GetScriptClass() == nullptr)
    {
        ErrorString(FormatToString("Instance of %s couldn't be created. All script needs to successfully compile first!", name));
        return nullptr;
    }
    ScriptBehaviour* behaviour = NewUnattachedBehaviour();
    if (behaviour == nullptr)
        return nullptr;
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    ResetAndAwakeFromCreation(behaviour);
    return GetOrCreateScriptingWrapper(behaviour);
}

ScriptingObjectPtr CreateScriptableObjectForClass(ScriptingObjectPtr systemType)
{
    return CreateScriptableObjectOfClass(ScriptingClassFromSystemType(systemType));
}

ScriptingObjectPtr CreateScriptableObjectOfClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    ScriptBehaviour* behaviour = NewUnattachedBehaviour();
    if (behaviour == nullptr)
        return nullptr;
    // No script object exists yet, hence the null; CreateScriptableObjectFromManaged passes the
    // existing one here.
    behaviour->SetScriptFromClass(klass, nullptr);
    ResetAndAwakeFromCreation(behaviour);
    return GetOrCreateScriptingWrapper(behaviour);
}

void CreateScriptableObjectFromManaged(ScriptingObjectPtr object)
{
    // A non-zero instance ID marks an object that already has a native side, and a second
    // behaviour must not be made for it.
    if (object == nullptr || ScriptingObjectToInstanceID(object) != 0)
        return;
    ScriptingClassPtr klass = ScriptingObjectGetClass(object);
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    const char* name = ScriptingClassGetName(klass);
    // The dot appears only after a non-empty namespace: Game and Item print Game.Item, while an
    // empty namespace prints Item alone.
    WarningString(FormatToString("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead "
                                 "of new %s.",
                                 nameSpace, *nameSpace ? "." : "", name, name));
    ScriptBehaviour* behaviour = NewUnattachedBehaviour();
    if (behaviour == nullptr)
        return;
    behaviour->SetScriptFromClass(klass, object);
    ResetAndAwakeFromCreation(behaviour);
}
