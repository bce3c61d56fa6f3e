/*
 * Answers questions about the device, its graphics hardware and the script memory by forwarding
 * each one to an engine function looked up by its script signature. Nothing is cached or computed
 * here: every call goes through to the engine, and results come back unchanged apart from two that
 * are cast to enums. SystemInfo and Profiler hold no state, so this code sets no order of calls.
 * The last line defines the script-side table of DeviceType, built from the same entry list as the
 * C++ enum.
 */
#include "ScriptApi/Services/SystemInfo.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

System::String* SystemInfo::get_operatingSystem()
{
    // The macro takes a C++ function type and a script signature, and the trailing parentheses
    // make the call. The two describe the same function, so a change to its return type or
    // parameters has to be made in both.
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.SystemInfo::get_operatingSystem()")();
}

System::String* SystemInfo::get_processorType()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.SystemInfo::get_processorType()")();
}

int32_t SystemInfo::get_processorCount()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.SystemInfo::get_processorCount()")();
}

int32_t SystemInfo::get_systemMemorySize()
{
    // A signed 32-bit figure, unlike the unsigned memory figures of Profiler below, so take care
    // when the two are mixed in one comparison: the signed side is converted to unsigned.
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.SystemInfo::get_systemMemorySize()")();
}

int32_t SystemInfo::get_graphicsMemorySize()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.SystemInfo::get_graphicsMemorySize()")();
}

System::String* SystemInfo::get_graphicsDeviceName()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.SystemInfo::get_graphicsDeviceName()")();
}

System::String* SystemInfo::get_graphicsDeviceVendor()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.SystemInfo::get_graphicsDeviceVendor()")();
}

int32_t SystemInfo::get_graphicsDeviceID()
{
    // The identifier arrives as a signed number, so one with its top bit set reads as negative.
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.SystemInfo::get_graphicsDeviceID()")();
}

System::String* SystemInfo::get_graphicsDeviceVersion()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.SystemInfo::get_graphicsDeviceVersion()")();
}

int32_t SystemInfo::get_graphicsShaderLevel()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.SystemInfo::get_graphicsShaderLevel()")();
}

bool SystemInfo::get_supportsShadows()
{
    // The yes or no answer comes straight from the engine; no shader level or other capability is
    // combined with it here. The same holds for the other bool queries of this class.
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.SystemInfo::get_supportsShadows()")();
}

bool SystemInfo::get_supportsRenderTextures()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.SystemInfo::get_supportsRenderTextures()")();
}

bool SystemInfo::get_supportsRenderToCubemap()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.SystemInfo::get_supportsRenderToCubemap()")();
}

bool SystemInfo::get_supportsImageEffects()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.SystemInfo::get_supportsImageEffects()")();
}

bool SystemInfo::get_supports3DTextures()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.SystemInfo::get_supports3DTextures()")();
}

bool SystemInfo::get_supportsComputeShaders()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.SystemInfo::get_supportsComputeShaders()")();
}

bool SystemInfo::get_supportsSparseTextures()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.SystemInfo::get_supportsSparseTextures()")();
}

int32_t SystemInfo::get_supportsStencil()
{
    // Returns a number where the neighbouring capability queries return bool, so the engine's
    // value reaches the caller intact instead of being reduced to 0 or 1.
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.SystemInfo::get_supportsStencil()")();
}

System::String* SystemInfo::get_deviceUniqueIdentifier()
{
    // The string pointer is passed on as received, without a null test, as in the other string
    // queries here.
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.SystemInfo::get_deviceUniqueIdentifier()")();
}

System::String* SystemInfo::get_deviceName()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.SystemInfo::get_deviceName()")();
}

System::String* SystemInfo::get_deviceModel()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.SystemInfo::get_deviceModel()")();
}

bool SystemInfo::get_supportsAccelerometer()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.SystemInfo::get_supportsAccelerometer()")();
}

bool SystemInfo::get_supportsGyroscope()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.SystemInfo::get_supportsGyroscope()")();
}

bool SystemInfo::get_supportsVibration()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.SystemInfo::get_supportsVibration()")();
}

int32_t SystemInfo::get_maxTextureSize()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.SystemInfo::get_maxTextureSize()")();
}

bool SystemInfo::SupportsRenderTextureFormat(int32_t format)
{
    using Fn = bool (*)(int32_t);
    // The script signature names the enum RenderTextureFormat while the C++ side passes a plain
    // int32_t, the enum's value. No range test is made before the call, so an unlisted format
    // reaches the engine as given.
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.SystemInfo::SupportsRenderTextureFormat("
                                    "OrrinEngine.RenderTextureFormat)")(format);
}

NPOTSupport SystemInfo::get_npotSupport()
{
    // The engine answers with an int32_t and the cast gives it its C++ type: 1 becomes Restricted.
    // The cast checks nothing, so a number outside 0 to 2 would be kept as a value without an
    // enumerator.
    return NPOTSupport(SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.SystemInfo::get_npotSupport()")());
}

DeviceType SystemInfo::get_deviceType()
{
    // Converted in the same unchecked way: 1 becomes Handheld and 3 becomes Desktop.
    return DeviceType(SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.SystemInfo::get_deviceType()")());
}

uint32_t Profiler::GetScriptHeapSize()
{
    // Unsigned 32-bit figures, as in the three queries below, so a result can't exceed 4294967295.
    // Subtracting a larger figure from a smaller one wraps round to a huge value instead of going
    // negative.
    return SCRIPT_INTERNAL_CALL(uint32_t (*)(), "OrrinEngine.Profiler::GetScriptHeapSize()")();
}

uint32_t Profiler::GetScriptUsedSize()
{
    return SCRIPT_INTERNAL_CALL(uint32_t (*)(), "OrrinEngine.Profiler::GetScriptUsedSize()")();
}

uint32_t Profiler::GetTotalAllocatedMemory()
{
    return SCRIPT_INTERNAL_CALL(uint32_t (*)(), "OrrinEngine.Profiler::GetTotalAllocatedMemory()")();
}

uint32_t Profiler::GetTotalReservedMemory()
{
    return SCRIPT_INTERNAL_CALL(uint32_t (*)(), "OrrinEngine.Profiler::GetTotalReservedMemory()")();
}

}

// Stands outside the namespace and therefore spells out OrrinEngine. It expands the header's
// ORRIN_ENUM_DeviceType list again, which keeps the script names and numbers equal to those of the
// C++ enum.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, DeviceType, "OrrinEngine", "DeviceType", OrrinEngine::GetScriptImage, ORRIN_ENUM_DeviceType)
