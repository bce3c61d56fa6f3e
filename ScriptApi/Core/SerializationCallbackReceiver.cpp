/*
 * Lets native code call the two serialization callbacks on a script object that implements the
 * interface, with each C++ method dispatching by name to that object's own implementation.
 */
#include "ScriptApi/Core/SerializationCallbackReceiver.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{
void ISerializationCallbackReceiver::OnBeforeSerialize()
{
    SCRIPT_INTERFACE_CALL(void, "OnBeforeSerialize", 0);
}
void ISerializationCallbackReceiver::OnAfterDeserialize()
{
    SCRIPT_INTERFACE_CALL(void, "OnAfterDeserialize", 0);
}
} // namespace OrrinEngine

SCRIPT_DEFINE_INTERFACE(OrrinEngine::ISerializationCallbackReceiver, "OrrinEngine", "ISerializationCallbackReceiver",
                        OrrinEngine::GetScriptImage)
{
    // Both methods are abstract, and their names must match the strings used in the calls above.
    builder.AbstractMethod<void()>("OnBeforeSerialize");
    builder.AbstractMethod<void()>("OnAfterDeserialize");
}
