#include "Runtime/Misc/ResourceBindings.h"

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/UnloadUnusedAssets.h"
#include "Runtime/Scripting/ScriptComponentQueries.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of OrrinEngine.Resources: assets by path from the resource manager's table, built-in resources
// by class and name, and unloading.

namespace
{
ScriptingObjectPtr Resources_Load(ScriptingStringPtr path, ScriptingObjectPtr systemTypeInstance)
{
    if (systemTypeInstance == nullptr)
        RaiseNullReferenceException("(null)");
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemTypeInstance);
    const ResourceManager* manager = GetResourceManager();
    if (manager == nullptr || klass == nullptr)
        return nullptr;
    const ResourceManager::Range range = manager->FindPathRange(ScriptingStringToUTF8(path));
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        const int instanceID = entry->second.GetInstanceID();
        Object* object = ResolveObjectPPtr(instanceID);
        if (object == nullptr)
            continue;
        manager->PreloadDependencies(instanceID);
        ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(object);
        if (wrapper == nullptr)
            continue;
        if (ScriptingIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
            return wrapper;
        if (auto* gameObject = dynamic_pptr_cast<Orrin::GameObject>(object))
            if (ScriptingObjectPtr component = GetComponentByScriptType(*gameObject, systemTypeInstance))
                return component;
    }
    return nullptr;
}

ScriptingArrayPtr Resources_FindObjectsOfTypeAll(ScriptingObjectPtr type)
{
    return FindAllObjectsOfType(type, 2);
}

ScriptingObjectPtr Resources_GetBuiltinResource(ScriptingObjectPtr type, ScriptingStringPtr path)
{
    if (type == nullptr)
        RaiseNullReferenceException("(null)");
    return GetBuiltinResourceForScript(type, ScriptingStringToUTF8(path));
}

// Only an object read from a data file can come back through its instance ID; it leaves memory but keeps its
// place in the file. Freeing a scene or run-time object here would lose it for good (and a game object
// without its components), so those stay.
void Resources_UnloadAsset(ScriptingObjectPtr assetToUnload)
{
    Object* object = ScriptingObjectToNative(assetToUnload, kObjectClassID);
    if (object == nullptr || !object->IsPersistent())
        return;
    DestroySingleObject(object);
}

ScriptingObjectPtr Resources_UnloadUnusedAssets()
{
    return NewScriptAsyncOperation(UnloadUnusedAssetsOperation::Create());
}
} // namespace

void RegisterResourceBindings()
{
    REGISTER_BINDING("Resources", "Load", Resources_Load);
    REGISTER_BINDING("Resources", "FindObjectsOfTypeAll", Resources_FindObjectsOfTypeAll);
    REGISTER_BINDING("Resources", "GetBuiltinResource", Resources_GetBuiltinResource);
    REGISTER_BINDING("Resources", "UnloadAsset", Resources_UnloadAsset);
    REGISTER_BINDING("Resources", "UnloadUnusedAssets", Resources_UnloadUnusedAssets);
}
