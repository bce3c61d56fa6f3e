#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/RuntimeShader.h"

// The client's side of what the real device makes: the engine keeps the record's address as its handle, and
// the worker fills in the real object when it executes the creating command, so creation never waits.

struct ClientBlendStateRecord : DeviceBlendState
{
    const DeviceBlendState* real = nullptr;
};
struct ClientDepthStateRecord : DeviceDepthState
{
    const DeviceDepthState* real = nullptr;
};
struct ClientStencilStateRecord : DeviceStencilState
{
    const DeviceStencilState* real = nullptr;
};
struct ClientRasterStateRecord : DeviceRasterState
{
    const DeviceRasterState* real = nullptr;
};

// A pass's texture combiners: the real device's, and the client's copy of the stage descriptions the handle
// points at (the caller's may not outlive the record).
struct ClientCombinersRecord : TextureCombinersHandle
{
    TextureCombinersHandle* real = nullptr;
    std::vector<Tintora::TextureBinding> stages;
};

// A render surface's handle on the client. An empty real surface stands for the real device's back buffer.
struct ClientSurfaceRecord
{
    int32_t textureID = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t samples = 1;
    int32_t reserved0 = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t backBufferColor = 0;
    uint8_t backBuffer = 0;
    int32_t reserved3 = 0;
    RenderSurfaceHandle real = nullptr;
    int32_t depthFormat = 0;
    // 0 contents need not be kept, 1 cleared, 2 drawn into, 3 bound with contents and then unbound.
    int32_t loadState = 0;
};

inline ClientSurfaceRecord* ClientSurface(RenderSurfaceHandle handle)
{
    return reinterpret_cast<ClientSurfaceRecord*>(handle);
}
inline RenderSurfaceHandle ClientSurfaceHandle(ClientSurfaceRecord* record)
{
    return reinterpret_cast<RenderSurfaceHandle>(record);
}

// One word that receives a real device object (a vertex buffer, a device buffer). Atomic: the worker fills it
// while the client may ask a vertex buffer for its memory size.
struct ClientHandleCell
{
    std::atomic<void*> real{nullptr};
};

struct ClientBufferRecord
{
    intptr_t real = 0;
    int32_t value = 0;
};

// The buffer commands carry at most this many entries in a list; longer ones are refused.
constexpr int kMaxClientBufferEntries = 16;

// The size of the device information block a client without a real device asks the reader for.
constexpr int kGfxDeviceInfoSize = 288;
