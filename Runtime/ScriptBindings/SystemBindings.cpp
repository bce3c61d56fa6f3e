/*
 * Answers script queries about the device, graphics, screen, displays, memory and layers, mostly
 * by forwarding to engine and host services. Graphics answers come from the capability record in
 * the script platform services, and several of them also depend on the build settings. Display
 * calls go through optional function pointers in those same services, so each one has to cope with
 * a missing handler. Scripts reach these functions only through the names that
 * RegisterSystemBindings ties to them, as everything else here is local to the file.
 */
#include <string>

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostSystemUtilities.h"
#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/SystemInformation.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/ShellPlatformEntries.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/TextEncoding.h"

// Native side of SystemInfo, Screen, Display, Profiler and LayerMask.

namespace
{

// Looked up on each call rather than kept, so a query follows whatever the services hold at that
// moment.
const ScriptGraphicsCaps& Caps()
{
    return GetScriptPlatformServices().graphics;
}

// Three things must agree: the device can render to textures, the feature is switched on, and the
// build allows it. The shadow, cubemap, image effect and format queries all start from this check,
// so they turn false together with it.
bool RenderTexturesAvailable()
{
    return Caps().hasRenderToTexture && Caps().renderTexturesEnabled && BuildAllowsRenderTextures();
}

// Passes the length along with the bytes, so the text does not depend on a terminating zero.
ScriptingStringPtr NewSystemString(const std::string& text)
{
    return ScriptingStringNewLength(text.data(), text.size());
}

ScriptingStringPtr SystemInfo_GetOperatingSystem()
{
    return NewSystemString(GetOperatingSystemString());
}

ScriptingStringPtr SystemInfo_GetProcessorType()
{
    return NewSystemString(GetProcessorTypeString());
}

int32_t SystemInfo_GetProcessorCount()
{
    return int32_t(GetProcessorCount());
}

// Reported in megabytes, because a byte count would pass the range of int32_t at 2 GB.
int32_t SystemInfo_GetSystemMemorySize()
{
    return int32_t(GetPhysicalMemoryMB());
}

// The graphics values here and below go out as the platform services filled them in, with no
// fallback or check.
int32_t SystemInfo_GetGraphicsMemorySize() { return Caps().memoryMegabytes; }
ScriptingStringPtr SystemInfo_GetGraphicsDeviceName() { return NewSystemString(Caps().deviceName); }
ScriptingStringPtr SystemInfo_GetGraphicsDeviceVendor() { return NewSystemString(Caps().deviceVendor); }
int32_t SystemInfo_GetGraphicsDeviceID() { return Caps().deviceID; }
ScriptingStringPtr SystemInfo_GetGraphicsDeviceVersion() { return NewSystemString(Caps().deviceVersion); }
int32_t SystemInfo_GetGraphicsShaderLevel() { return Caps().shaderLevel; }

// Every condition must hold, so a single missing capability turns shadows off. A shader level of
// 20 is enough while 19 is not, and any npotRenderTextures value above 0 will do.
bool SystemInfo_GetSupportsShadows()
{
    return RenderTexturesAvailable() && Caps().shaderLevel >= 20 && Caps().renderTextureFormats[1] &&
           Caps().hasRenderToCubemap && Caps().npotRenderTextures > 0 && BuildAllowsShadows(false);
}

bool SystemInfo_GetSupportsRenderTextures() { return RenderTexturesAvailable(); }
// Cubemap rendering and image effects each add one requirement to the common check, so neither can
// be reported while render textures are unavailable.
bool SystemInfo_GetSupportsRenderToCubemap() { return RenderTexturesAvailable() && Caps().hasRenderToCubemap; }
bool SystemInfo_GetSupportsImageEffects() { return RenderTexturesAvailable() && Caps().npotRenderTextures > 0; }
bool SystemInfo_GetSupports3DTextures() { return Caps().has3DTextures; }
bool SystemInfo_GetSupportsComputeShaders() { return Caps().hasComputeShaders; }
bool SystemInfo_GetSupportsSparseTextures() { return Caps().hasSparseTextures; }
// Returned as a number and not reduced to true or false, so scripts see the stored value itself.
int32_t SystemInfo_GetSupportsStencil() { return Caps().stencil; }

bool SystemInfo_SupportsRenderTextureFormat(int32_t format)
{
    // The cast turns a negative format into a huge number (-1 becomes 4294967295), so one
    // comparison rejects both ends and leaves 0 to 20. It has to come before the array access
    // below, which relies on the raise not returning. A valid format that the device lacks is no
    // error and answers false.
    if (uint32_t(format) >= 21u)
        RaiseArgumentException("Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat");
    return RenderTexturesAvailable() && Caps().renderTextureFormats[format];
}

// A separate field from npotRenderTextures, which the shadow and image effect queries use;
// changing one does not affect the other.
int32_t SystemInfo_GetNpotSupport() { return Caps().npotSupport; }
ScriptingStringPtr SystemInfo_GetDeviceUniqueIdentifier()
{
    return NewSystemString(GetDeviceUniqueIdentifier());
}
ScriptingStringPtr SystemInfo_GetDeviceName() { return NewSystemString(GetDeviceName()); }
ScriptingStringPtr SystemInfo_GetDeviceModel() { return NewSystemString(GetDeviceModel()); }
bool SystemInfo_GetSupportsAccelerometer() { return GetSupportsAccelerometer(); }
bool SystemInfo_GetSupportsGyroscope() { return ShellGyroscopeAvailable(); }

bool SystemInfo_GetSupportsVibration()
{
    return SupportsVibration();
}

int32_t SystemInfo_GetDeviceType() { return GetDeviceType(); }
int32_t SystemInfo_GetMaxTextureSize() { return Caps().maxTextureSize; }

// The script Resolution: width, height, refresh rate.
struct Resolution
{
    // Crosses to the script by value, so the order and the 32-bit size of these three fields (12
    // bytes together) must match the script's own struct. Reordering them would swap the numbers
    // without any error.
    int32_t width, height, refreshRate;
};

Resolution Screen_GetCurrentResolution()
{
    // Copied field by field, which keeps the script layout independent of how ScreenResolution is
    // laid out.
    const ScreenResolution current = GetScreenManager().GetCurrentResolution();
    return {current.width, current.height, current.refreshRate};
}

// Forwarded as a request without checking the numbers here, so the screen manager receives exactly
// what the script passed.
void Screen_SetResolution(int32_t width, int32_t height, bool fullScreen, int32_t preferredRefreshRate)
{
    GetScreenManager().RequestResolution(width, height, fullScreen, preferredRefreshRate);
}

int32_t Screen_GetWidth() { return GetScreenManager().GetWidth(); }
int32_t Screen_GetHeight() { return GetScreenManager().GetHeight(); }
float Screen_GetDpi() { return GetScreenManager().GetDPI(); }
bool Screen_GetFullScreen() { return GetScreenManager().IsFullScreen(); }
// Sets the requested mode, while the getter above asks for the current one, so reading the
// property right after writing it need not give the new value.
void Screen_SetFullScreen(bool value) { GetScreenManager().SetRequestedFullScreen(value); }
// Goes out as a plain number without translation, so the screen manager's codes must agree with
// the script's orientation values.
int32_t Screen_GetOrientation() { return GetScreenManager().GetScreenOrientation(); }
int32_t Screen_GetSleepTimeout() { return GetScreenManager().GetSleepTimeout(); }
void Screen_SetSleepTimeout(int32_t value) { GetScreenManager().SetSleepTimeout(value); }

void Display_GetSize(void* display, int32_t& width, int32_t& height)
{
    const ScriptDisplayService& service = GetScriptPlatformServices().displays;
    // A display the service does not know answers the main screen's size.
    width = GetScreenManager().GetWidth();
    // Both outputs are filled before the service is asked, so they hold a usable size even when
    // getSize is null.
    height = GetScreenManager().GetHeight();
    if (service.getSize)
        service.getSize(display, width, height);
}

// Laid out as the script value type RenderBuffer.
struct ScriptRenderBuffer
{
    int32_t m_RenderTextureInstanceID;
    // On a typical 64-bit target the pointer is aligned to 8 bytes, so it sits at offset 8 after
    // four bytes of padding and the struct takes 16 bytes. Native code writes straight into the
    // caller's copy, so a field added on one side only would shift the handle.
    void* m_BufferPtr;
};

// Only the buffer handles are written: the instance IDs stay as the caller had them.
void Display_GetRenderingBuffers(void* display, ScriptRenderBuffer& color, ScriptRenderBuffer& depth)
{
    const ScriptDisplayService& service = GetScriptPlatformServices().displays;
    // Cleared first, so that without a getBuffers handler the script gets null handles and not
    // whatever its structs held before.
    color.m_BufferPtr = nullptr;
    depth.m_BufferPtr = nullptr;
    if (service.getBuffers)
        service.getBuffers(display, color.m_BufferPtr, depth.m_BufferPtr);
}

// The display argument is ignored: whichever display the script names, the same shell call is
// made.
void Display_Activate(void*)
{
    ShellActivateDisplay();
}

void Display_SetRenderingResolution(void* display, int32_t width, int32_t height)
{
    const ScriptDisplayService& service = GetScriptPlatformServices().displays;
    // Without a handler the request is dropped silently, and since nothing is returned the script
    // cannot tell.
    if (service.setRenderingResolution)
        service.setRenderingResolution(display, width, height);
}

// Both script heap figures are the constant 0 and not measurements; only the two totals below ask
// the allocation manager.
int32_t Profiler_GetScriptHeapSize() { return 0; }
int32_t Profiler_GetScriptUsedSize() { return 0; }
// The script signature returns uint32_t, which ends just below 4 GB, so each total goes through
// ScriptMemoryFigure to become a 32-bit figure.
uint32_t Profiler_GetTotalAllocatedMemory() { return ScriptMemoryFigure(GetAllocationManager().GetTotalAllocatedMemory()); }
uint32_t Profiler_GetTotalReservedMemory() { return ScriptMemoryFigure(GetAllocationManager().GetTotalReservedMemory()); }

ScriptingStringPtr LayerMask_LayerToName(int32_t layer)
{
    return NewSystemString(LayerToName(layer));
}

// The lookup takes UTF-8, so the script string is converted first. The answer for an unknown name
// is whatever NameToLayer returns, passed on unchanged.
int32_t LayerMask_NameToLayer(ScriptingStringPtr name)
{
    return NameToLayer(ScriptingStringToUTF8(name));
}

}

// Ties each script method to its native function. The string names only the class and method, not
// the parameter types, so a changed native signature must be matched by hand in the script
// declaration. Renaming a script member likewise means changing its string here.
void RegisterSystemBindings()
{
    // C# compiles a property into get_ and set_ methods, which is why most of these names carry a
    // prefix that script authors do not write.
    RegisterInternalCall("OrrinEngine.SystemInfo::get_operatingSystem", &SystemInfo_GetOperatingSystem);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_processorType", &SystemInfo_GetProcessorType);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_processorCount", &SystemInfo_GetProcessorCount);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_systemMemorySize", &SystemInfo_GetSystemMemorySize);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_graphicsMemorySize", &SystemInfo_GetGraphicsMemorySize);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_graphicsDeviceName", &SystemInfo_GetGraphicsDeviceName);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_graphicsDeviceVendor", &SystemInfo_GetGraphicsDeviceVendor);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_graphicsDeviceID", &SystemInfo_GetGraphicsDeviceID);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_graphicsDeviceVersion", &SystemInfo_GetGraphicsDeviceVersion);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_graphicsShaderLevel", &SystemInfo_GetGraphicsShaderLevel);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supportsShadows", &SystemInfo_GetSupportsShadows);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supportsRenderTextures", &SystemInfo_GetSupportsRenderTextures);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supportsRenderToCubemap", &SystemInfo_GetSupportsRenderToCubemap);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supportsImageEffects", &SystemInfo_GetSupportsImageEffects);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supports3DTextures", &SystemInfo_GetSupports3DTextures);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supportsComputeShaders", &SystemInfo_GetSupportsComputeShaders);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supportsSparseTextures", &SystemInfo_GetSupportsSparseTextures);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supportsStencil", &SystemInfo_GetSupportsStencil);
    // Takes an argument, so it is registered as an ordinary method without the get_ prefix.
    RegisterInternalCall("OrrinEngine.SystemInfo::SupportsRenderTextureFormat", &SystemInfo_SupportsRenderTextureFormat);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_npotSupport", &SystemInfo_GetNpotSupport);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_deviceUniqueIdentifier", &SystemInfo_GetDeviceUniqueIdentifier);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_deviceName", &SystemInfo_GetDeviceName);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_deviceModel", &SystemInfo_GetDeviceModel);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supportsAccelerometer", &SystemInfo_GetSupportsAccelerometer);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supportsGyroscope", &SystemInfo_GetSupportsGyroscope);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_supportsVibration", &SystemInfo_GetSupportsVibration);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_deviceType", &SystemInfo_GetDeviceType);
    RegisterInternalCall("OrrinEngine.SystemInfo::get_maxTextureSize", &SystemInfo_GetMaxTextureSize);

    // Only fullScreen and sleepTimeout have a setter in this group; width and height are changed
    // together through SetResolution, and the orientation can only be read.
    RegisterInternalCall("OrrinEngine.Screen::get_currentResolution", &Screen_GetCurrentResolution);
    RegisterInternalCall("OrrinEngine.Screen::SetResolution", &Screen_SetResolution);
    RegisterInternalCall("OrrinEngine.Screen::get_width", &Screen_GetWidth);
    RegisterInternalCall("OrrinEngine.Screen::get_height", &Screen_GetHeight);
    RegisterInternalCall("OrrinEngine.Screen::get_dpi", &Screen_GetDpi);
    RegisterInternalCall("OrrinEngine.Screen::get_fullScreen", &Screen_GetFullScreen);
    RegisterInternalCall("OrrinEngine.Screen::set_fullScreen", &Screen_SetFullScreen);
    RegisterInternalCall("OrrinEngine.Screen::get_orientation", &Screen_GetOrientation);
    RegisterInternalCall("OrrinEngine.Screen::get_sleepTimeout", &Screen_GetSleepTimeout);
    RegisterInternalCall("OrrinEngine.Screen::set_sleepTimeout", &Screen_SetSleepTimeout);

    // Rendering size and system size share one function, so a script gets the same answer for
    // both, and a change to Display_GetSize affects both.
    RegisterInternalCall("OrrinEngine.Display::GetRenderingExtImpl", &Display_GetSize);
    RegisterInternalCall("OrrinEngine.Display::GetSystemExtImpl", &Display_GetSize);
    RegisterInternalCall("OrrinEngine.Display::GetRenderingBuffersImpl", &Display_GetRenderingBuffers);
    RegisterInternalCall("OrrinEngine.Display::ActivateDisplayImpl", &Display_Activate);
    RegisterInternalCall("OrrinEngine.Display::SetRenderingResolutionImpl", &Display_SetRenderingResolution);

    RegisterInternalCall("OrrinEngine.Profiler::GetScriptHeapSize", &Profiler_GetScriptHeapSize);
    RegisterInternalCall("OrrinEngine.Profiler::GetScriptUsedSize", &Profiler_GetScriptUsedSize);
    RegisterInternalCall("OrrinEngine.Profiler::GetTotalAllocatedMemory", &Profiler_GetTotalAllocatedMemory);
    RegisterInternalCall("OrrinEngine.Profiler::GetTotalReservedMemory", &Profiler_GetTotalReservedMemory);

    RegisterInternalCall("OrrinEngine.LayerMask::LayerToName", &LayerMask_LayerToName);
    RegisterInternalCall("OrrinEngine.LayerMask::NameToLayer", &LayerMask_NameToLayer);
}
