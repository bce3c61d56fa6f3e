/*
 * Declares static queries about the machine and about script memory, with the enums that two of
 * them return. DeviceType is generated from an entry list so that its script table can reuse the
 * same names and numbers, while NPOTSupport is written out by hand. Both classes consist of static
 * functions only and need no instance.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// Device and graphics capabilities (read-only) and the memory figures of the profiler.

namespace OrrinEngine
{

// One list for two uses: ENTRY is replaced by SCRIPT_ENUM_VALUE to form the enum below, and the
// source file passes the whole list to the enum table. Add or renumber a device type here and both
// follow.
#define ORRIN_ENUM_DeviceType(ENTRY) \
    ENTRY(Unknown, 0) \
    ENTRY(Handheld, 1) \
    ENTRY(Console, 2) \
    ENTRY(Desktop, 3)
enum class DeviceType : int32_t
{
    ORRIN_ENUM_DeviceType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DeviceType);

// The numbers are what the engine returns as an int32_t before get_npotSupport casts it, so they
// can't be renumbered on this side alone.
enum class NPOTSupport : int32_t
{
    None = 0,
    Restricted = 1,
    Full = 2,
};

class SystemInfo
{
public:
    static System::String* get_operatingSystem();
    static System::String* get_processorType();
    static int32_t get_processorCount();
    static int32_t get_systemMemorySize();
    static int32_t get_graphicsMemorySize();
    static System::String* get_graphicsDeviceName();
    static System::String* get_graphicsDeviceVendor();
    static int32_t get_graphicsDeviceID();
    static System::String* get_graphicsDeviceVersion();
    static int32_t get_graphicsShaderLevel();
    static bool get_supportsShadows();
    static bool get_supportsRenderTextures();
    static bool get_supportsRenderToCubemap();
    static bool get_supportsImageEffects();
    static bool get_supports3DTextures();
    static bool get_supportsComputeShaders();
    static bool get_supportsSparseTextures();
    // An int32_t, not a bool like the other supports queries.
    static int32_t get_supportsStencil();
    // Formats 0 to 20; another value raises ArgumentException.
    static bool SupportsRenderTextureFormat(int32_t format);
    static NPOTSupport get_npotSupport();
    static System::String* get_deviceUniqueIdentifier();
    static System::String* get_deviceName();
    static System::String* get_deviceModel();
    static bool get_supportsAccelerometer();
    static bool get_supportsGyroscope();
    static bool get_supportsVibration();
    static DeviceType get_deviceType();
    static int32_t get_maxTextureSize();
};

class Profiler
{
public:
    static uint32_t GetScriptHeapSize();
    static uint32_t GetScriptUsedSize();
    static uint32_t GetTotalAllocatedMemory();
    static uint32_t GetTotalReservedMemory();
};

}
