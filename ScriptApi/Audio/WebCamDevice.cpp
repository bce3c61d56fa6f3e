/*
 * Registers the camera record with the script runtime. Both fields are private there, so the two
 * getters are the public way to the name and the facing bit.
 */
#include "ScriptApi/Audio/WebCamDevice.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/OrrinEngineImage.h"

SCRIPT_DEFINE_STRUCT(OrrinEngine, WebCamDevice, "OrrinEngine", "WebCamDevice", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::WebCamDevice;
    builder.Field<&WebCamDevice::m_Name>("m_Name", ScriptRuntime::kFieldPrivate);
    builder.Field<&WebCamDevice::m_Flags>("m_Flags", ScriptRuntime::kFieldPrivate);
    builder.Method<&WebCamDevice::get_name>("get_name");
    builder.Method<&WebCamDevice::get_isFrontFacing>("get_isFrontFacing");
}
