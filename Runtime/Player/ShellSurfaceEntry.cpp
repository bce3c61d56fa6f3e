#include "Runtime/Player/ShellEntry.h"

#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/ScreenManager.h"

namespace
{
// Both GLES devices keep their surfaces in the OpenGL ES 2 device's layer; the interface value only says
// which of them the shell expects.
RenderSurfacesGLES20* ShellSurfacesOf(int api)
{
    GfxDevice* device = IsGfxDeviceCreated() ? &GetRealGfxDevice() : nullptr;
    if (device == nullptr)
        return nullptr;
    const int wanted = api == 1 || api == 2 ? kGfxRendererOpenGLES20 : kGfxRendererOpenGLES30;
    if (device->GetRenderer() != wanted)
        return nullptr;
    return &static_cast<GfxDeviceGLES20*>(device)->GetRenderSurfaces();
}

RenderSurfaceGLES20* ShellRecord(RenderSurfaceBase* handle)
{
    return SurfaceFromHandle(handle);
}
} // namespace

bool ShellHasGLESDevice(int api)
{
    return ShellSurfacesOf(api) != nullptr;
}

RenderSurfaceBase* ShellCreateRenderColorSurfaceGLES(int api, RenderSurfaceBase* previous, unsigned texture,
                                                     unsigned renderbuffer, int width, int height, bool use32Bit,
                                                     int samples, bool backBuffer)
{
    RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api);
    if (surfaces == nullptr)
        return nullptr;
    return HandleFromSurface(surfaces->CreateBackBufferColorSurface(ShellRecord(previous), texture, renderbuffer,
                                                                    width, height, use32Bit, samples, backBuffer));
}

RenderSurfaceBase* ShellCreateRenderDepthSurfaceGLES(int api, RenderSurfaceBase* previous, unsigned renderbuffer,
                                                     int width, int height, bool use24Bit, int samples,
                                                     bool backBuffer)
{
    RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api);
    if (surfaces == nullptr)
        return nullptr;
    return HandleFromSurface(surfaces->CreateBackBufferDepthSurface(ShellRecord(previous), 0, renderbuffer, width,
                                                                    height, use24Bit, samples, backBuffer));
}

void ShellDestroyRenderSurfaceGLES(int api, RenderSurfaceBase* surface)
{
    if (RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api))
        surfaces->FreeBackBufferSurface(ShellRecord(surface));
}

void ShellSetBackBufferSurfacesGLES(int api, unsigned framebuffer, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api))
        surfaces->RegisterFramebuffer(ShellRecord(color), ShellRecord(depth), framebuffer);
}

void ShellSetRenderTargetGLES(int api, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderSurfacesGLES20* surfaces = ShellSurfacesOf(api);
    if (surfaces == nullptr || (color == nullptr && depth == nullptr))
        return;
    RenderSurfaceGLES20* colors[1] = {ShellRecord(color)};
    surfaces->SetRenderTargets(1, colors, ShellRecord(depth), 0, -1);
    surfaces->Apply();
}

void ShellSetMainBackBuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderSurfacesGLES20* surfaces = ShellSurfacesOf(GetGfxDeviceChoice().api);
    if (surfaces == nullptr)
        return;
    surfaces->ActivateBackBufferSurfaces(ShellRecord(color), ShellRecord(depth));
    const RenderSurfaceGLES20* sized = color != nullptr ? ShellRecord(color) : ShellRecord(depth);
    if (sized != nullptr)
        if (ScreenManager* screen = GetScreenManagerPtr())
            screen->SetScreenSize(float(sized->width), float(sized->height));
}
