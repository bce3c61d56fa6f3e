#pragma once

#include <cstddef>
#include <cstdint>

class GfxDevice;

// How the shell asks for its device: the rendering interface it chose (a GfxRenderingAPI value, 0 for none), and
// whether to draw nothing at all (runs and tests without a GL driver).
struct GfxDeviceSetupOptions
{
    int (*selectedRenderingAPI)() = nullptr;
    bool nullDevice = false;
};
void SetGfxDeviceSetupOptions(const GfxDeviceSetupOptions& options);
const GfxDeviceSetupOptions& GetGfxDeviceSetupOptions();
// The shell's choice; 0 when it made none.
int GetSelectedRenderingAPI();

// Creation flags.
enum GfxDeviceCreationFlags : uint8_t
{
    kGfxCreateThreaded = 1,
    kGfxCreateForwarded = 2,
    kGfxCreateDirect = 4,
    kGfxCreateClientWithoutWorker = 8,
    kGfxCreateWorkerVariant = 16,
};

// The device type of a rendering interface: 2 -> 8, 3 -> 11, 4 -> 16, anything else 4 (none).
int GetGfxDeviceTypeForRenderingAPI(int api);
// Threaded when there is more than one processor and the session is interactive; always direct.
uint8_t ComputeGfxDeviceCreationFlags(int processorCount, bool interactiveSession);

// The devices of each type register their factory when their module starts.
using GfxDeviceFactory = GfxDevice* (*)();
void RegisterGfxDeviceFactory(int deviceType, GfxDeviceFactory factory);

// Creates the device the shell chose (or the null device when asked for) and publishes it; true when one
// exists afterwards.
bool InitializeGfxDevice();
// commandBufferSize 0 means 8 MiB; size and options matter only for a threaded client, which is not built here.
GfxDevice* CreateGfxDevice(int deviceType, uint8_t flags, size_t commandBufferSize, const void* clientOptions);
GfxDevice* CreateRealGfxDevice(int deviceType);
// Destroys the published device (engine clean-up, tests).
void ShutdownGfxDevice();
