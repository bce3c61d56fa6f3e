#pragma once

#include <cstddef>
#include <cstdint>

class GfxDevice;
struct TextureID;

// The device the shell chose, made once and handed down before the device is created: the rendering interface of
// its surfaces (a GfxRenderingAPI value, 0 for none) and whether the null device draws in that device's place
// (runs and tests without a GL driver).
struct GfxDeviceChoice
{
    int api = 0;
    bool nullDevice = false;
    // The device client records on the calling thread and a render worker drives the real device.
    bool threaded = false;
    // The device type that is made: the null device's, or the interface's.
    int GetRenderer() const;
};
void SetGfxDeviceChoice(const GfxDeviceChoice& choice);
const GfxDeviceChoice& GetGfxDeviceChoice();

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
// The threaded device's module registers the factory of its client, used when the flags do not ask for the
// real device directly.
using GfxDeviceClientFactory = GfxDevice* (*)(int deviceType, uint8_t flags, size_t commandBufferSize,
                                              void* externalBlock);
void SetGfxDeviceClientFactory(GfxDeviceClientFactory factory);

// A device whose textures cannot be left without a picture (Metal) shows a placeholder under a texture that has
// none yet, a camera's before its first frame; its module fills the slot. False when no such device is current.
using PlaceholderTextureFunction = bool (*)(TextureID texture);
void SetPlaceholderTextureFunction(PlaceholderTextureFunction function);
bool SetPlaceholderTexture(TextureID texture);

// Creates the device of the shell's choice and publishes it; true when one exists afterwards.
bool InitializeGfxDevice();
// commandBufferSize 0 means 8 MiB; size and the external block matter only for a threaded client (the factory
// its module registers; without it the client path makes nothing).
GfxDevice* CreateGfxDevice(int deviceType, uint8_t flags, size_t commandBufferSize, const void* clientOptions);
GfxDevice* CreateRealGfxDevice(int deviceType);
// Destroys the published device (engine clean-up, tests).
void ShutdownGfxDevice();
