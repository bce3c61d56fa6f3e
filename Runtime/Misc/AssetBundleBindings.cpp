/*
 * Connects the script classes for asset bundles and their create requests to native code. Bundle
 * calls convert the script object to its native bundle, while request calls read an operation
 * pointer out of a field of the script object. Objects go back to scripts as wrappers, and a
 * missing object raises a script exception instead of returning an error.
 */
#include "Runtime/Misc/AssetBundleBindings.h"

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleCreateOperation.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of OrrinEngine.AssetBundle and OrrinEngine.AssetBundleCreateRequest.

namespace
{
AssetBundle& RequireBundle(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<AssetBundle>(self);
}

ScriptingObjectPtr AssetBundle_GetMainAsset(ScriptingObjectPtr self)
{
    return GetOrCreateScriptingWrapper(RequireBundle(self).GetMainAsset());
}

ScriptingObjectPtr AssetBundle_Load(ScriptingObjectPtr self, ScriptingStringPtr name, ScriptingObjectPtr type)
{
    // Checked before the bundle is even looked up, since Load compares each candidate's class with
    // this type.
    if (type == nullptr)
        RaiseNullReferenceException("(null)");
    return RequireBundle(self).LoadForScript(ScriptingStringToUTF8(name), type);
}

void AssetBundle_Unload(ScriptingObjectPtr self, bool unloadAllLoadedObjects)
{
    AssetBundle::Unload(RequireBundle(self), unloadAllLoadedObjects);
}

// The native operation's address lies in the script object's own memory, at the field's offset. A
// null object, an unknown field and an empty pointer all raise the same exception.
AssetBundleCreateOperation* RequestOperation(ScriptingObjectPtr self)
{
    ScriptingFieldPtr field = GetBehaviourScriptClasses().asyncOperationPtrField;
    if (self == nullptr || field == nullptr)
        RaiseNullReferenceExceptionEmpty();
    // Read as the base pointer type and only then cast down, so that the compiler can adjust the
    // address if the two differ. The cast is unchecked: the field must hold an
    // AssetBundleCreateOperation.
    auto* operation =
        *reinterpret_cast<CoroutineAsyncOperation**>(reinterpret_cast<char*>(self) + ScriptingFieldGetOffset(field));
    if (operation == nullptr)
        RaiseNullReferenceExceptionEmpty();
    return static_cast<AssetBundleCreateOperation*>(operation);
}

ScriptingObjectPtr AssetBundleCreateRequest_GetAssetBundle(ScriptingObjectPtr self)
{
    return WrapperForInstanceID(RequestOperation(self)->GetAssetBundleInstanceID());
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(ScriptingObjectPtr self)
{
    RequestOperation(self)->DisableCompatibilityChecks();
}
} // namespace

// The strings must match the script-side declarations; a property getter is registered under its
// get_ name.
void RegisterAssetBundleBindings()
{
    REGISTER_BINDING("AssetBundle", "get_mainAsset", AssetBundle_GetMainAsset);
    REGISTER_BINDING("AssetBundle", "Load", AssetBundle_Load);
    REGISTER_BINDING("AssetBundle", "Unload", AssetBundle_Unload);
    REGISTER_BINDING("AssetBundleCreateRequest", "get_assetBundle", AssetBundleCreateRequest_GetAssetBundle);
    REGISTER_BINDING("AssetBundleCreateRequest", "DisableCompatibilityChecks",
                     AssetBundleCreateRequest_DisableCompatibilityChecks);
}
