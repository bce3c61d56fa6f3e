#include "Runtime/Metal/MetalModule.h"

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Metal/GfxDeviceMetal.h"

namespace
{
MetalRef<MetalDevice> g_ShellDevice;
int g_ShellWidth = 0;
int g_ShellHeight = 0;
MetalFrameStartFunction g_FrameStart = nullptr;

GfxDevice* CreateMetalModuleDevice()
{
    return CreateGfxDeviceMetal(g_ShellDevice.Get(), g_ShellWidth, g_ShellHeight);
}

void RegisterMetal()
{
    RegisterGfxDeviceFactory(kGfxRendererMetal, &CreateMetalModuleDevice);
}

void CleanupMetal()
{
    RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
}
} // namespace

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

const EngineModule& GetMetalModule()
{
    static const EngineModule module = {"Metal", &RegisterMetal, nullptr, nullptr, nullptr, &CleanupMetal};
    return module;
}
