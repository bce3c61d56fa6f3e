/*
 * Connects the Metal renderer to the engine: registering the module installs factories for the
 * device and its GPU programs and a setter for the placeholder texture, and cleanup removes them
 * again. The shell has to hand over its device and rendering size first, because they are read
 * when the engine calls the device factory. The two callbacks are only stored here for other code
 * to fetch.
 */
#include "Runtime/Metal/MetalModule.h"

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Metal/GpuProgramMetal.h"

namespace
{
MetalRef<MetalDevice> g_ShellDevice;
int g_ShellWidth = 0;
int g_ShellHeight = 0;
MetalFrameStartFunction g_FrameStart = nullptr;
MetalWindowRectFunction g_WindowRect = nullptr;

GfxDevice* CreateMetalModuleDevice()
{
    return CreateGfxDeviceMetal(g_ShellDevice.Get(), g_ShellWidth, g_ShellHeight);
}

// The program's values and textures come from the shader source's bind lines, so the output is left as it is.
GpuProgram* CreateMetalModuleProgram(const std::string& text, GpuProgramParameters&)
{
    return CreateGpuProgramMetal(text);
}

// On the device itself: with a render worker the client hands the device over for the call.
bool SetMetalModulePlaceholderTexture(TextureID texture)
{
    GfxDevice* device = GetGfxDevicePtr();
    // This check has to come before the cast below, since another renderer's device is no
    // GfxDeviceMetal. False tells the caller that nothing was set.
    if (device == nullptr || GetRealGfxDevice().GetRenderer() != kGfxRendererMetal)
        return false;
    device->AcquireThreadOwnership();
    static_cast<GfxDeviceMetal&>(GetRealGfxDevice()).SetPlaceholderTexture(texture);
    device->ReleaseThreadOwnership();
    return true;
}

void RegisterMetal()
{
    RegisterGfxDeviceFactory(kGfxRendererMetal, &CreateMetalModuleDevice);
    SetMetalProgramFactory(&CreateMetalModuleProgram);
    SetPlaceholderTextureFunction(&SetMetalModulePlaceholderTexture);
}

// Clears the three hooks RegisterMetal set; the shell's device, size and callbacks stay.
void CleanupMetal()
{
    RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
    SetMetalProgramFactory(nullptr);
    SetPlaceholderTextureFunction(nullptr);
}
} // namespace

// Takes effect at the next device creation; a device the engine already has is not told of a new
// size.
void SetShellMetalDevice(MetalDevice* device, int width, int height)
{
    g_ShellDevice = MetalRef<MetalDevice>(device);
    g_ShellWidth = width;
    g_ShellHeight = height;
}

MetalDevice* GetShellMetalDevice()
{
    return g_ShellDevice.Get();
}

void SetMetalFrameStartFunction(MetalFrameStartFunction function)
{
    g_FrameStart = function;
}

MetalFrameStartFunction GetMetalFrameStartFunction()
{
    return g_FrameStart;
}

void SetMetalWindowRectFunction(MetalWindowRectFunction function)
{
    g_WindowRect = function;
}

MetalWindowRectFunction GetMetalWindowRectFunction()
{
    return g_WindowRect;
}

const EngineModule& GetMetalModule()
{
    static const EngineModule module = {"Metal", &RegisterMetal, nullptr, nullptr, nullptr, &CleanupMetal};
    return module;
}
