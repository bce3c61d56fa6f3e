#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

// OrrinEngine.ISerializationCallbackReceiver: the script field serializer calls OnBeforeSerialize before it writes
// an object's fields and OnAfterDeserialize after it has read them, so the object can repair or rebuild state.

namespace OrrinEngine
{
struct ISerializationCallbackReceiver
{
    SCRIPT_INTERFACE(ISerializationCallbackReceiver)
    void OnBeforeSerialize();
    void OnAfterDeserialize();
};
} // namespace OrrinEngine
