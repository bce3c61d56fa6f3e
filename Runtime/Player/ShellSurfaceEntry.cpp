/*
 * Wraps the shell's GL objects in render surfaces and hands them to the running GLES device, with
 * or without a render worker. The entries that make, destroy or register surfaces first take the
 * real device through a scoped owner, then look up its surface layer by api, and then call either
 * the OpenGL ES 3 functions or the OpenGL ES 2 layer's methods. Binding the render target differs:
 * with a worker it is queued as a task. Acquires and releases by the shell are matched through a
 * per-thread stack, so a pair belongs on one thread.
 */
#include "Runtime/Player/ShellEntry.h"

#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GLES/GLES30/ExternalSurfacesGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/Graphics/ScreenManager.h"

#include <memory>
#include <vector>

namespace
{
bool WantsGLES30(int api)
{
    return api != 1 && api != 2;
}

// The surface layer of the GLES device the shell expects (the OpenGL ES 3 device's derives from the OpenGL ES
// 2 device's); null when another device draws.
RenderSurfacesGLES20* ShellSurfacesOf(int api)
{
    // This asks for the real device rather than a worker's client, because the cast at the end
    // needs the GLES device object itself.
    GfxDevice* device = IsGfxDeviceCreated() ? &GetRealGfxDevice() : nullptr;
    if (device == nullptr)
        return nullptr;
    const int wanted = WantsGLES30(api) ? kGfxRendererOpenGLES30 : kGfxRendererOpenGLES20;
    if (device->GetRenderer() != wanted)
        return nullptr;
    // Only the renderer check above makes this cast valid.
    return &static_cast<GfxDeviceGLES20*>(device)->GetRenderSurfaces();
}

RenderSurfaceGLES20* ShellRecord(RenderSurfaceBase* handle)
{
    return SurfaceFromHandle(handle);
}

// For each open acquire of this thread, whether it took the device.
thread_local std::vector<bool> t_GraphicsTaken;

// The threaded device's client, when that is the device the engine draws with.
GfxDeviceClient* ShellThreadedClient()
{
    auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevicePtr());
    // A client that is not running threaded counts as no client, so the callers then work on the
    // device directly.
    return client != nullptr && client->IsThreadedClient() ? client : nullptr;
}

// The calling thread owns the real device (and its context) for the scope of a surface entry; a thread that
// owns it already (the worker running a task of the shell, or the main thread inside an acquire) keeps it.
class ShellSurfaceOwnership
{
public:
    // A null m_Client records that nothing was taken, so the destructor releases only what this
    // object acquired. Nested scopes depend on this: the inner one finds the thread already an
    // owner and leaves the release to the outer one.
    ShellSurfaceOwnership() : m_Client(IsRealGfxDeviceThreadOwner() ? nullptr : ShellThreadedClient())
    {
        if (m_Client != nullptr)
            m_Client->AcquireThreadOwnership();
    }
    ~ShellSurfaceOwnership()
    {
        if (m_Client != nullptr)
            m_Client->ReleaseThreadOwnership();
    }
    // A copy would release the same ownership a second time.
    ShellSurfaceOwnership(const ShellSurfaceOwnership&) = delete;
    ShellSurfaceOwnership& operator=(const ShellSurfaceOwnership&) = delete;

private:
    GfxDeviceClient* m_Client;
};

// Carries the arguments to the worker, which may read them after the entry has returned. The
// surfaces are held as plain pointers, so they must still exist when the task runs.
struct ShellRenderTargetTask
{
    int api;
    RenderSurfaceBase* color;
    RenderSurfaceBase* depth;
};

void ApplyShellRenderTarget(int api, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api);
    // With both surfaces null the current target stays; a pair with only one of them null is still
    // bound.
    if (surfaces == nullptr || (color == nullptr && depth == nullptr))
        return;
    RenderSurfaceGLES20* colors[1] = {ShellRecord(color)};
    surfaces->SetRenderTargets(1, colors, ShellRecord(depth), 0, -1);
    surfaces->Apply();
}

void RunShellRenderTargetTask(void* data)
{
    // Takes over the object allocated in ShellSetRenderTargetGLES and deletes it after the run, so
    // one task object may be queued only once.
    std::unique_ptr<ShellRenderTargetTask> task(static_cast<ShellRenderTargetTask*>(data));
    ApplyShellRenderTarget(task->api, task->color, task->depth);
}

// Either kind goes the same way on both GLES devices; the shell keeps its GL objects.
void DestroyShellSurface(int api, RenderSurfaceBase* surface)
{
    ShellSurfaceOwnership owner;
    RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api);
    if (surfaces != nullptr && WantsGLES30(api))
        DestroyExternalSurfaceGLES30(surface);
    else if (surfaces != nullptr)
        surfaces->FreeBackBufferSurface(ShellRecord(surface));
}
} // namespace

bool ShellHasGLESDevice(int api)
{
    // Only checks which device runs, so it takes no ownership.
    return ShellSurfacesOf(api) != nullptr;
}

RenderSurfaceBase* ShellCreateRenderColorSurfaceGLES(int api, RenderSurfaceBase* previous, unsigned texture,
                                                     unsigned renderbuffer, int width, int height, bool use32Bit,
                                                     int samples, bool backBuffer)
{
    // Declared first so that it is destroyed last: the device is given back only after the surface
    // has been made and the return value computed.
    ShellSurfaceOwnership owner;
    RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api);
    if (surfaces == nullptr)
        return nullptr;
    if (WantsGLES30(api))
        return CreateExternalColorSurfaceGLES30(previous, texture, renderbuffer, width, height, use32Bit, samples,
                                                backBuffer);
    return HandleFromSurface(surfaces->CreateBackBufferColorSurface(ShellRecord(previous), texture, renderbuffer,
                                                                    width, height, use32Bit, samples, backBuffer));
}

RenderSurfaceBase* ShellCreateRenderDepthSurfaceGLES(int api, RenderSurfaceBase* previous, unsigned renderbuffer,
                                                     int width, int height, bool use24Bit, int samples,
                                                     bool backBuffer)
{
    ShellSurfaceOwnership owner;
    RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api);
    if (surfaces == nullptr)
        return nullptr;
    // The 0 stands where the colour entry passes its texture: a depth surface made here has only a
    // renderbuffer.
    if (WantsGLES30(api))
        return CreateExternalDepthSurfaceGLES30(previous, 0, renderbuffer, width, height, use24Bit, samples,
                                                backBuffer);
    return HandleFromSurface(surfaces->CreateBackBufferDepthSurface(ShellRecord(previous), 0, renderbuffer, width,
                                                                    height, use24Bit, samples, backBuffer));
}

void ShellDestroyRenderColorSurfaceGLES(int api, RenderSurfaceBase* surface)
{
    DestroyShellSurface(api, surface);
}

void ShellDestroyRenderDepthSurfaceGLES(int api, RenderSurfaceBase* surface)
{
    DestroyShellSurface(api, surface);
}

void ShellSetBackBufferSurfacesGLES(int api, unsigned framebuffer, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    ShellSurfaceOwnership owner;
    RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api);
    if (surfaces != nullptr && WantsGLES30(api))
        CreateExternalFramebufferGLES30(color, depth, framebuffer);
    else if (surfaces != nullptr)
        surfaces->RegisterFramebuffer(ShellRecord(color), ShellRecord(depth), framebuffer);
}

void ShellSetRenderTargetGLES(int api, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // Every frame: the worker binds it after what the engine wrote so far, without waiting for it.
    GfxDeviceClient* client = ShellThreadedClient();
    // Inside an acquire this thread holds the device, so the target is bound directly, in order
    // with the shell's own GL calls.
    if (client != nullptr && !IsRealGfxDeviceThreadOwner())
    {
        client->RunOnRenderThread(&RunShellRenderTargetTask, new ShellRenderTargetTask{api, color, depth});
        return;
    }
    ApplyShellRenderTarget(api, color, depth);
}

void ShellSetBackBufferGLES(int api, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    ShellSurfaceOwnership owner;
    RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api);
    if (surfaces != nullptr && WantsGLES30(api))
        SetBackBufferGLES30(color, depth, true);
    else if (surfaces != nullptr)
        surfaces->ActivateBackBufferSurfaces(ShellRecord(color), ShellRecord(depth));
}

void ShellSetMainBackBuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // Held for the whole function; the scope inside ShellSetBackBufferGLES then finds the thread
    // already an owner and does nothing.
    ShellSurfaceOwnership owner;
    // Metal is tried first. It answers false only when no Metal device runs, and only then is the
    // GLES path taken.
    if (ShellSetMainBackBufferMTL(color, depth))
        return;
    const int api = GetGfxDeviceChoice().api;
    if (ShellSurfacesOf(api) == nullptr)
        return;
    ShellSetBackBufferGLES(api, color, depth);
    // The size comes from the colour surface, and from the depth surface only when no colour was
    // passed. With both null the client and the screen keep their sizes.
    const RenderSurfaceGLES20* sized = color != nullptr ? ShellRecord(color) : ShellRecord(depth);
    if (sized == nullptr)
        return;
    // The client answers size queries itself, so it has to be told along with the real device.
    if (GfxDeviceClient* client = ShellThreadedClient())
        client->SetBackBufferSize(sized->width, sized->height);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetScreenSize(float(sized->width), float(sized->height));
}

bool ShellIsGraphicsThreaded()
{
    return ShellThreadedClient() != nullptr;
}

void ShellAcquireGraphicsThread()
{
    // The worker, running a task of the shell, has the device already: asking the stream for it would wait on
    // itself.
    GfxDeviceClient* client = ShellThreadedClient();
    const bool take = client != nullptr && !IsRealGfxDeviceThreadOwner();
    // An entry is pushed even when nothing was taken, so that each release pops the record of its
    // own acquire. Two nested acquires on the main thread with a worker push true, then false; the
    // releases pop false and do nothing, then pop true and give the device back.
    t_GraphicsTaken.push_back(take);
    if (take)
        client->AcquireThreadOwnership();
}

void ShellReleaseGraphicsThread()
{
    // A release without an open acquire on this thread is ignored.
    if (t_GraphicsTaken.empty())
        return;
    const bool taken = t_GraphicsTaken.back();
    // Popped before the client is looked up, so the stack stays balanced even when there is no
    // client any more.
    t_GraphicsTaken.pop_back();
    if (GfxDeviceClient* client = ShellThreadedClient(); client != nullptr && taken)
        client->ReleaseThreadOwnership();
}

void ShellRunOnGraphicsThread(void (*task)(void*), void* data)
{
    GfxDeviceClient* client = ShellThreadedClient();
    // Sent to the worker, the task may run after this call has returned, so data must stay valid
    // until then. On the direct path it has finished by the time the call returns.
    if (client != nullptr && !IsRealGfxDeviceThreadOwner())
        client->RunOnRenderThread(task, data);
    else
        task(data);
}

double ShellGraphicsThreadWaitSeconds()
{
    GfxDeviceClient* client = ShellThreadedClient();
    // The ticks are scaled as nanoseconds: 2500000 ticks give 0.0025 seconds.
    return client != nullptr ? double(client->GetPresentWaitTicks()) * 1e-9 : 0.0;
}
