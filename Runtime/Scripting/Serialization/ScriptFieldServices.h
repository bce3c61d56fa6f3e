#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// What the script field serializer needs from the script manager: the common classes it recognises by
// identity, and the two lookups that live with the object wrappers and script assets. The script manager
// installs them when it caches its common classes; until then no field is recognised as a common kind and
// every object reference reads as null.

struct ScriptFieldCommonClasses
{
    ScriptingClassPtr scriptBehaviour = nullptr;
    ScriptingClassPtr scriptableObject = nullptr;
    ScriptingClassPtr vector2 = nullptr;
    ScriptingClassPtr vector3 = nullptr;
    ScriptingClassPtr vector4 = nullptr;
    ScriptingClassPtr rect = nullptr;
    ScriptingClassPtr rectOffset = nullptr;
    ScriptingClassPtr quaternion = nullptr;
    ScriptingClassPtr matrix4x4 = nullptr;
    ScriptingClassPtr bounds = nullptr;
    ScriptingClassPtr color = nullptr;
    ScriptingClassPtr color32 = nullptr;
    ScriptingClassPtr layerMask = nullptr;
    ScriptingClassPtr engineObject = nullptr; // OrrinEngine.Object
    ScriptingClassPtr serializeField = nullptr;
    ScriptingClassPtr guiStyle = nullptr;
    ScriptingClassPtr animationCurve = nullptr;
    ScriptingClassPtr gradient = nullptr;
    ScriptingClassPtr serializationCallbackReceiver = nullptr;
    ScriptingMethodPtr onBeforeSerialize;
    ScriptingMethodPtr onAfterDeserialize;
    ScriptingClassPtr systemObject = nullptr;
    ScriptingClassPtr multicastDelegate = nullptr;
    ScriptingClassPtr serializePrivateVariables = nullptr;
};

struct ScriptFieldServices
{
    // The script wrapper of the engine object with that instance ID (0 and unknown IDs: null); the transfer
    // flags tell whether the call comes from the loading thread.
    ScriptingObjectPtr (*instanceIDToScriptingObject)(int32_t instanceID, ScriptingClassPtr klass,
                                                      uint32_t transferFlags) = nullptr;
    // The instance ID of the script asset of a class, 0 when none: the context of the depth message.
    int32_t (*scriptAssetInstanceIDForClass)(ScriptingClassPtr klass) = nullptr;
};

void SetScriptFieldCommonClasses(const ScriptFieldCommonClasses& classes);
const ScriptFieldCommonClasses& GetScriptFieldCommonClasses();
void SetScriptFieldServices(const ScriptFieldServices& services);
const ScriptFieldServices& GetScriptFieldServices();

// InstanceIDToScriptingObject through the installed service.
ScriptingObjectPtr ScriptFieldInstanceIDToObject(int32_t instanceID, ScriptingClassPtr klass, uint32_t transferFlags);
