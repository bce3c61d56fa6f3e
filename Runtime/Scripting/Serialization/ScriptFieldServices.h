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

class BinaryReadTransfer;
class BinaryWriteTransfer;
class PPtrRemapTransfer;
class TypeTreeBuilder;

// The native GUIStyle behind a script GUIStyle's "m_Ptr" belongs to the GUI module, above the serializer: the
// module installs how a temporary native style is made, copied and moved by each transfer kind. Until it does,
// GUIStyle fields are not transferred.
struct ScriptGUIStyleExchange
{
    // A style with the defaults of a new one.
    void* (*create)() = nullptr;
    void (*destroy)(void* style) = nullptr;
    void (*copy)(void* destination, const void* source) = nullptr;
    void (*writeBinary)(void* style, BinaryWriteTransfer& transfer) = nullptr;
    void (*readBinary)(void* style, BinaryReadTransfer& transfer) = nullptr;
    void (*remapReferences)(void* style, PPtrRemapTransfer& transfer) = nullptr;
    // Adds the style's fields as children of the builder's current node.
    void (*buildTypeTree)(void* style, TypeTreeBuilder& transfer) = nullptr;
    // The fewest bytes a stored style takes (an empty name): what bounds a stored count of styles.
    uint32_t minimumStoredBytes = 1;
};

struct ScriptFieldServices
{
    // The script wrapper of the engine object with that instance ID (0 and unknown IDs: null); the transfer
    // flags tell whether the call comes from the loading thread.
    ScriptingObjectPtr (*instanceIDToScriptingObject)(int32_t instanceID, ScriptingClassPtr klass,
                                                      uint32_t transferFlags) = nullptr;
    // The instance ID of the script asset of a class, 0 when none: the context of the depth message.
    int32_t (*scriptAssetInstanceIDForClass)(ScriptingClassPtr klass) = nullptr;
    // Static, installed once at start-up.
    const ScriptGUIStyleExchange* guiStyle = nullptr;
};

void SetScriptFieldCommonClasses(const ScriptFieldCommonClasses& classes);
const ScriptFieldCommonClasses& GetScriptFieldCommonClasses();
void SetScriptFieldServices(const ScriptFieldServices& services);
const ScriptFieldServices& GetScriptFieldServices();

// InstanceIDToScriptingObject through the installed service.
ScriptingObjectPtr ScriptFieldInstanceIDToObject(int32_t instanceID, ScriptingClassPtr klass, uint32_t transferFlags);
