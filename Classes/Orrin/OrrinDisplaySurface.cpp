/*
 * Chooses the surface class for a device and keeps the settings that every kind of surface shares.
 * ApplyParams writes wanted parameters into the record, and DecideSurfaceRecreation compares new
 * ones with it. The decision must come first: once the parameters are stored, no difference is
 * left to find. The overlay is shared with the render worker and is changed only while the worker
 * has given up the device.
 */
#include "Classes/Orrin/OrrinDisplaySurface.h"

#include "Classes/Orrin/CVTextureCache.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/Orrin/OrrinDisplaySurfaceGLES.h"
#include "Classes/Orrin/OrrinDisplaySurfaceMTL.h"
#include "Classes/Orrin/OrrinDisplaySurfaceNull.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/ShellEngine.h"

#include <utility>

std::unique_ptr<OrrinDisplaySurface> OrrinDisplaySurface::Create(const ShellGraphicsDevice& device)
{
    std::unique_ptr<OrrinDisplaySurface> surface;
    // Metal is tested first, so the null device flag counts only for the other interfaces.
    if (device.api == apiMetal)
        surface = std::make_unique<OrrinDisplaySurfaceMTL>();
    else if (device.nullDevice)
        surface = std::make_unique<OrrinDisplaySurfaceNull>();
    else
        surface = std::make_unique<OrrinDisplaySurfaceGLES>();
    surface->api = device.api;
    return surface;
}

void OrrinDisplaySurface::SetOverlay(std::vector<SurfaceOverlayRect> rects)
{
    // An equal list leaves m_OverlayShown alone, so setting the same overlay again causes no
    // repaint.
    if (rects == m_Overlay)
        return;
    // A render worker may be painting the overlay of the frame before.
    OrrinGraphicsThreadScope graphics;
    m_Overlay = std::move(rects);
    m_OverlayShown = false;
}

CVTextureCache* OrrinDisplaySurface::CreateTextureCache() const
{
    return CreateCVTextureCacheForGL(OrrinMainDisplayGLESContext());
}

void OrrinDisplaySurface::SetMainBackBuffer(ShellEngine& engine) const
{
    engine.ShellSetMainBackBuffer(engineColorBuffer, engineDepthBuffer);
}

void OrrinDisplaySurface::ApplyParams(const RenderingSurfaceParams& params, HostSize screen)
{
    useCVTextureCache = params.useCVTextureCache;
    use32BitColor = params.use32BitColor;
    use24BitDepth = params.use24BitDepth;
    systemWidth = (uint32_t)screen.width;
    systemHeight = (uint32_t)screen.height;
    // Each side falls back separately to the system size, which must be stored first. On a
    // 1920x1080 screen, renderW 1280 with renderH 0 gives 1280x1080.
    targetWidth = params.renderW > 0 ? (uint32_t)params.renderW : systemWidth;
    targetHeight = params.renderH > 0 ? (uint32_t)params.renderH : systemHeight;
    msaaSamples = supportsMSAA ? params.msaaSampleCount : 0;
}

SurfaceRecreation DecideSurfaceRecreation(const OrrinDisplaySurfaceBase& s, const RenderingSurfaceParams& p,
                                          HostSize screenSize, bool msaaSupported)
{
    SurfaceRecreation r{};
    r.screenSizeChanged = (float)s.systemWidth != screenSize.width || (float)s.systemHeight != screenSize.height;
    // Without multisampling ApplyParams stores 0, so a request for 4 samples would otherwise look
    // like a change every time.
    bool samplesChanged = msaaSupported && p.msaaSampleCount != s.msaaSamples;
    // The fallback reads the stored system size, which is valid only because a changed screen
    // makes the whole test false.
    bool sizesUnchanged = s.targetWidth == (p.renderW > 0 ? (uint32_t)p.renderW : s.systemWidth) &&
                          s.targetHeight == (p.renderH > 0 ? (uint32_t)p.renderH : s.systemHeight) &&
                          !r.screenSizeChanged;
    if (sizesUnchanged)
    {
        // Sample count affects both parts, as they are drawn together; depth bits concern only the
        // depth buffer and the cache only the target.
        r.recreateDepth = samplesChanged || (int32_t)p.use24BitDepth != s.use24BitDepth;
        r.recreateTarget = samplesChanged || (int32_t)p.useCVTextureCache != s.useCVTextureCache;
    }
    else
    {
        // A stored 1920x1080 target asked to become 1280x720 on the same screen repeats target and
        // depth, but not the system surface.
        r.recreateDepth = r.recreateTarget = true;
    }
    // Buffers keep the colour format they were made with, so a new colour depth re-creates the colour
    // buffers; kept, a multisampled resolve into a target of the other format would fail every frame.
    bool colorChanged = (int32_t)p.use32BitColor != s.use32BitColor;
    r.recreateSystem = r.screenSizeChanged || colorChanged;
    r.recreateTarget = r.recreateTarget || colorChanged;
    return r;
}
