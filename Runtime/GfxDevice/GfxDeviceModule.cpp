#include "Runtime/GfxDevice/GfxDeviceModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TriangleStripifier.h"

namespace
{
void RegisterGfxDevice()
{
    InstallTriangleStripifier();
}

void CleanupGfxDevice()
{
    ShutdownGfxDevice();
}
} // namespace

const EngineModule& GetGfxDeviceModule()
{
    static const EngineModule module = {"GfxDevice", &RegisterGfxDevice, nullptr, nullptr, nullptr, &CleanupGfxDevice};
    return module;
}
