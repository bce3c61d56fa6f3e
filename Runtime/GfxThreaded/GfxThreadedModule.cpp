#include "Runtime/GfxThreaded/GfxThreadedModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
void RegisterGfxThreaded()
{
    SetGfxDeviceClientFactory(&CreateGfxDeviceClient);
}

// What the render worker executed, by command, goes with a run's diagnostics.
void CleanupGfxThreaded()
{
    auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevicePtr());
    const GfxDeviceWorker* worker = client != nullptr ? client->GetWorker() : nullptr;
    if (worker != nullptr && worker->IsThreaded())
        LogPrintfDiagnostic("GfxDevice: the render worker ran %s\n", worker->DescribeCommandCounts().c_str());
    SetGfxDeviceClientFactory(nullptr);
}
} // namespace

const EngineModule& GetGfxThreadedModule()
{
    static const EngineModule module = {"GfxThreaded", &RegisterGfxThreaded, nullptr, nullptr, nullptr,
                                        &CleanupGfxThreaded};
    return module;
}
