#include "Runtime/GfxThreaded/GfxThreadedModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"
#include "Runtime/Shaders/PassDisplayLists.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Materials record their passes while the render worker runs on its own thread: a pass's calls then cost one
// call command and its patched values.
GfxDeviceClient* PassRecordingClient()
{
    auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevicePtr());
    if (client == nullptr || !client->IsThreadedClient() || !client->IsSerializing() || client->IsRecordingList() ||
        client->WritesValuesOnly() || client->GetWorker() == nullptr || !client->GetWorker()->IsThreaded())
        return nullptr;
    return client;
}

bool CanRecordPass()
{
    return PassRecordingClient() != nullptr;
}

void BeginPassRecording()
{
    if (GfxDeviceClient* client = PassRecordingClient())
        client->BeginRecording();
}

void* EndPassRecording()
{
    auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevicePtr());
    ThreadedDisplayList* list = nullptr;
    if (client != nullptr && client->IsRecordingList())
        client->EndRecording(&list);
    return list;
}

bool CallPassList(void* list)
{
    // A list of another client (the device was made again) points to records that are gone.
    auto* recorded = static_cast<ThreadedDisplayList*>(list);
    if (recorded->GetRecorder() != PassRecordingClient())
        return false;
    recorded->Call();
    return true;
}

void ReleasePassList(void* list)
{
    static_cast<ThreadedDisplayList*>(list)->Release();
}

const Orrin::PassDisplayListRecorder kPassRecorder = {&CanRecordPass, &BeginPassRecording, &EndPassRecording,
                                                      &CallPassList, &ReleasePassList};

void RegisterGfxThreaded()
{
    SetGfxDeviceClientFactory(&CreateGfxDeviceClient);
    Orrin::SetPassDisplayListRecorder(&kPassRecorder);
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
