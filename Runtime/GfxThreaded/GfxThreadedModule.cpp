#include "Runtime/GfxThreaded/GfxThreadedModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

namespace
{
void RegisterGfxThreaded()
{
    SetGfxDeviceClientFactory(&CreateGfxDeviceClient);
}

void CleanupGfxThreaded()
{
    SetGfxDeviceClientFactory(nullptr);
}
} // namespace

const EngineModule& GetGfxThreadedModule()
{
    static const EngineModule module = {"GfxThreaded", &RegisterGfxThreaded, nullptr, nullptr, nullptr,
                                        &CleanupGfxThreaded};
    return module;
}
