/*
 * Decides which graphics device the program runs on, creates it and publishes it. Modules first
 * register factories by device type, and the player hands down its choice; InitializeGfxDevice
 * then turns choice and flags into a device through either a real device's factory or the threaded
 * client's. The choice and the installed hooks are plain globals without locking, so they have to
 * be in place before the calls that read them.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include <map>

#include "Platform/System/PlatformThread.h"
#include "Runtime/Core/ShellPlatformEntries.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDevicePresent.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
GfxDeviceChoice g_Choice;
ShellPresentFunction g_ShellPresent = nullptr;
GfxDeviceClientFactory g_ClientFactory = nullptr;
PlaceholderTextureFunction g_PlaceholderTexture = nullptr;

std::map<int, GfxDeviceFactory>& Factories()
{
    // Built on the first call, so a factory registered during another source's static
    // initialisation still finds a constructed map.
    static std::map<int, GfxDeviceFactory> s_Factories;
    return s_Factories;
}

const char* DeviceTypeName(int type)
{
    switch (type)
    {
    case kGfxRendererOpenGLES20:
        return "OpenGL ES 2.0";
    case kGfxRendererOpenGLES30:
        return "OpenGL ES 3.0";
    case kGfxRendererMetal:
        return "Metal";
    default:
        return "no";
    }
}
} // namespace

int GfxDeviceChoice::GetRenderer() const
{
    return nullDevice ? kGfxRendererNull : GetGfxDeviceTypeForRenderingAPI(api);
}

void SetGfxDeviceChoice(const GfxDeviceChoice& choice)
{
    g_Choice = choice;
}

const GfxDeviceChoice& GetGfxDeviceChoice()
{
    return g_Choice;
}

int GetGfxDeviceTypeForRenderingAPI(int api)
{
    switch (api)
    {
    case kRenderingAPIOpenGLES2:
        return kGfxRendererOpenGLES20;
    case kRenderingAPIOpenGLES3:
        return kGfxRendererOpenGLES30;
    case kRenderingAPIMetal:
        return kGfxRendererMetal;
    default:
        return kGfxRendererNull;
    }
}

uint8_t ComputeGfxDeviceCreationFlags(int processorCount, bool interactiveSession)
{
    uint8_t flags = kGfxCreateDirect;
    // Four processors in an interactive session give 4 | 1 = 5, otherwise the result is 4.
    // CreateGfxDevice tests the direct bit first, so 5 still makes the real device on the calling
    // thread's path.
    if (processorCount > 1 && interactiveSession)
        flags |= kGfxCreateThreaded;
    return flags;
}

void RegisterGfxDeviceFactory(int deviceType, GfxDeviceFactory factory)
{
    // A null factory removes the type's entry, so the table holds no null pointers and
    // CreateRealGfxDevice can call what it finds without a check.
    if (factory != nullptr)
        Factories()[deviceType] = factory;
    else
        Factories().erase(deviceType);
}

GfxDevice* CreateRealGfxDevice(int deviceType)
{
    if (deviceType != kGfxRendererOpenGLES20 && deviceType != kGfxRendererOpenGLES30 && deviceType != kGfxRendererMetal)
        return nullptr;
    auto it = Factories().find(deviceType);
    return it != Factories().end() ? it->second() : nullptr;
}

void SetGfxDeviceClientFactory(GfxDeviceClientFactory factory)
{
    g_ClientFactory = factory;
}

GfxDevice* CreateGfxDevice(int deviceType, uint8_t flags, size_t commandBufferSize, const void* externalBlock)
{
    // The direct bit wins over the threaded one; this path ignores the buffer size and the
    // external block and leaves the threading mode as it was.
    if (flags & kGfxCreateDirect)
        return CreateRealGfxDevice(deviceType);
    if (commandBufferSize == 0)
        commandBufferSize = 8 * 1024 * 1024;
    LogPrintf("GfxDevice: creating device client; threaded=%i\n", (flags & kGfxCreateThreaded) ? 1 : 0);
    if (g_ClientFactory == nullptr)
    {
        ErrorString("GfxDevice: this build has no threaded device client");
        // The mode is reset along with the failure, so nobody goes on expecting a render worker.
        SetGfxThreadingMode(0);
        return nullptr;
    }
    GfxDevice* device = g_ClientFactory(deviceType, flags, commandBufferSize, const_cast<void*>(externalBlock));
    // Threaded mode is set only once a client really exists and was asked to be threaded; a client
    // made without that flag, or a failed creation, gives 0.
    SetGfxThreadingMode(device != nullptr && (flags & kGfxCreateThreaded) ? 1 : 0);
    return device;
}

bool InitializeGfxDevice()
{
    // These flags always carry the direct bit. A threaded choice replaces them below instead of
    // adding to them, because a remaining direct bit would bypass the client factory.
    uint8_t flags = ComputeGfxDeviceCreationFlags(PlatformProcessorCount(), IsInteractiveSession());
    // Asked for: the client records and the worker drives the real device.
    if (g_Choice.threaded)
        flags = kGfxCreateThreaded;
    GfxDevice* device = nullptr;
    if (g_Choice.nullDevice && !g_Choice.threaded)
    {
        device = new NullGfxDevice;
    }
    else
    {
        // The interface the shell selected; without a shell, the one handed down with the choice.
        const int selected = ShellSelectedRenderingAPI();
        // The shell's selection overrides the stored interface: selected 3 with a stored 2 gives
        // device type 11, selected 0 falls back to the stored 2 and gives 8. A null device reaches
        // this line only when threaded, and its type then goes to the client factory.
        const int type = g_Choice.nullDevice ? kGfxRendererNull
                                             : GetGfxDeviceTypeForRenderingAPI(selected != 0 ? selected : g_Choice.api);
        // The fallback below applies only when no factory is registered for a real type. If a
        // registered factory returns null, or the type is the null renderer's, device stays null
        // and the function returns false.
        device = CreateGfxDevice(type, flags, 0, nullptr);
        // A build without the chosen device still runs, drawing nothing, and says so.
        if (device == nullptr && type != kGfxRendererNull && Factories().count(type) == 0)
        {
            LogPrintf("GfxDevice: this build has no %s device; using the null device\n", DeviceTypeName(type));
            device = new NullGfxDevice;
        }
    }
    SetGfxDevice(device);
    UpdateLightPrePassSupport(GetGraphicsCaps(), PlatformPhysicalMemoryMB());
    return device != nullptr;
}

void SetPlaceholderTextureFunction(PlaceholderTextureFunction function)
{
    g_PlaceholderTexture = function;
}

bool SetPlaceholderTexture(TextureID texture)
{
    return g_PlaceholderTexture != nullptr && g_PlaceholderTexture(texture);
}

void ShutdownGfxDevice()
{
    // Unpublished before it is deleted, so code that runs during destruction can't fetch a
    // half-destroyed device. Deleting null does nothing, so a shutdown without a device is
    // harmless.
    GfxDevice* device = GetGfxDevicePtr();
    SetGfxDevice(nullptr);
    delete device;
}

void SetShellPresentFunction(ShellPresentFunction function)
{
    g_ShellPresent = function;
}

void NotifyShellPresentWithStats()
{
    if (g_ShellPresent != nullptr)
        g_ShellPresent();
}
