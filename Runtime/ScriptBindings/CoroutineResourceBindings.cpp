#include "Runtime/ScriptBindings/BindingRegistration.h"

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

namespace
{
constexpr int kObjectClassID = 0;

// OrrinEngine.AsyncOperation

// The finaliser's call: the handle's reference on the engine operation is dropped once.
void AsyncOperation_InternalDestroy(ScriptingObjectPtr self)
{
    ScriptingFieldPtr field = GetBehaviourScriptClasses().asyncOperationPtrField;
    if (self == nullptr || field == nullptr)
        RaiseNullReferenceException("GetRef");
    void** slot = reinterpret_cast<void**>(reinterpret_cast<char*>(self) + ScriptingFieldGetOffset(field));
    auto* operation = static_cast<CoroutineAsyncOperation*>(*slot);
    if (operation == nullptr)
        RaiseNullReferenceException("GetRef");
    *slot = nullptr;
    operation->Release();
}

// OrrinEngine.Resources

// The engine has no resource path table yet, so no path names an object; the argument checks still hold.
ScriptingObjectPtr Resources_Load(ScriptingStringPtr, ScriptingObjectPtr systemTypeInstance)
{
    if (systemTypeInstance == nullptr)
        RaiseNullReferenceException("(null)");
    return nullptr;
}

ScriptingArrayPtr Resources_FindObjectsOfTypeAll(ScriptingObjectPtr type)
{
    return FindAllObjectsOfType(type, 2);
}

// The built-in resource file is not indexed by class and name yet.
ScriptingObjectPtr Resources_GetBuiltinResource(ScriptingObjectPtr type, ScriptingStringPtr)
{
    if (type == nullptr)
        RaiseNullReferenceException("(null)");
    return nullptr;
}

// Only an object read from a data file can be read again through its instance ID; freeing a scene or
// run-time object here would lose it for good (and a game object without its components), so those stay.
void Resources_UnloadAsset(ScriptingObjectPtr assetToUnload)
{
    Object* object = ScriptingObjectToNative(assetToUnload, kObjectClassID);
    if (object == nullptr || !object->IsPersistent())
        return;
    UnloadObjectByInstanceID(object->GetInstanceID());
}

// There is no preload queue to run the unload on yet; scripts yielding the null result resume next frame.
ScriptingObjectPtr Resources_UnloadUnusedAssets()
{
    return nullptr;
}
} // namespace

void RegisterCoroutineResourceBindings()
{
    REGISTER_BINDING("AsyncOperation", "InternalDestroy", AsyncOperation_InternalDestroy);
    REGISTER_BINDING("Resources", "Load", Resources_Load);
    REGISTER_BINDING("Resources", "FindObjectsOfTypeAll", Resources_FindObjectsOfTypeAll);
    REGISTER_BINDING("Resources", "GetBuiltinResource", Resources_GetBuiltinResource);
    REGISTER_BINDING("Resources", "UnloadAsset", Resources_UnloadAsset);
    REGISTER_BINDING("Resources", "UnloadUnusedAssets", Resources_UnloadUnusedAssets);
}
