/*
 * Lets the shell pass its own GL objects to the OpenGL ES 3 device as render surface handles. Each
 * entry point asks RunningCache for that device's framebuffer cache, converts handles to surfaces,
 * forwards the call and converts any result back. Surfaces are created first, may then be paired
 * with a framebuffer, and are finally made the back buffer by SetBackBufferGLES30. No state is
 * kept here; the records live in the cache.
 */
#include "Runtime/GLES/GLES30/ExternalSurfacesGLES30.h"

#include "Runtime/GLES/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// The renderer check is what makes the downcast valid, since another device's surfaces need not be
// a FramebufferCacheGLES30. The cache is looked up on each call, so no pointer outlives a replaced
// device.
FramebufferCacheGLES30* RunningCache()
{
    if (!IsGfxDeviceCreated() || GetRealGfxDevice().GetRenderer() != kGfxRendererOpenGLES30)
        return nullptr;
    return static_cast<FramebufferCacheGLES30*>(&GetGLES30Device().GetRenderSurfaces());
}
} // namespace

RenderSurfaceHandle CreateExternalColorSurfaceGLES30(RenderSurfaceHandle existing, unsigned glTexture,
                                                     unsigned glRenderbuffer, int width, int height, bool use32Bit,
                                                     int samples, bool backBuffer)
{
    FramebufferCacheGLES30* cache = RunningCache();
    if (cache == nullptr)
        return nullptr;
    // The returned handle refers to a record in this device's cache, so it must not be used after
    // that device is gone.
    return HandleFromSurface(cache->CreateBackBufferColorSurface(SurfaceFromHandle(existing), glTexture,
                                                                 glRenderbuffer, width, height, use32Bit, samples,
                                                                 backBuffer));
}

RenderSurfaceHandle CreateExternalDepthSurfaceGLES30(RenderSurfaceHandle existing, unsigned glTexture,
                                                     unsigned glRenderbuffer, int width, int height, bool use24Bit,
                                                     int samples, bool backBuffer)
{
    FramebufferCacheGLES30* cache = RunningCache();
    if (cache == nullptr)
        return nullptr;
    return HandleFromSurface(cache->CreateBackBufferDepthSurface(SurfaceFromHandle(existing), glTexture,
                                                                 glRenderbuffer, width, height, use24Bit, samples,
                                                                 backBuffer));
}

void DestroyExternalSurfaceGLES30(RenderSurfaceHandle surface)
{
    if (FramebufferCacheGLES30* cache = RunningCache())
        cache->FreeBackBufferSurface(SurfaceFromHandle(surface));
}

void CreateExternalFramebufferGLES30(RenderSurfaceHandle color, RenderSurfaceHandle depth, unsigned framebuffer)
{
    // The framebuffer is filed under this exact pair, so SetBackBufferGLES30 has to be given the
    // same two handles to find it.
    if (FramebufferCacheGLES30* cache = RunningCache())
        cache->RegisterExternalFramebuffer(SurfaceFromHandle(color), SurfaceFromHandle(depth), framebuffer);
}

void SetBackBufferGLES30(RenderSurfaceHandle color, RenderSurfaceHandle depth, bool bind)
{
    if (FramebufferCacheGLES30* cache = RunningCache())
        cache->SetBackBuffer(SurfaceFromHandle(color), SurfaceFromHandle(depth), bind);
}
