#pragma once

#include "Platform/Host/HostGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GLContext;
class HostView;
class ShellEngine;
struct CVPixelBuffer;
struct CVTextureCache;
struct CVTextureCacheTexture;
struct ImageRGBA8;
struct ShellGraphicsDevice;
struct ShellRenderSurface;

// The parts of a display's rendering surface that every device has. Plain data: zero means "not made".
struct OrrinDisplaySurfaceBase
{
    ShellRenderSurface* engineColorBuffer; // what the engine renders the frame into
    ShellRenderSurface* engineDepthBuffer;
    ShellRenderSurface* systemColorBuffer; // the displayed buffer; null while the engine renders straight into it
    ShellRenderSurface* systemDepthBuffer; // its companion, without storage

    CVTextureCache* cvTextureCache; // only while the offscreen target comes from the texture cache
    CVTextureCacheTexture* cvTextureCacheTexture;
    CVPixelBuffer* cvPixelBuffer;

    uint32_t targetWidth;
    uint32_t targetHeight;
    uint32_t systemWidth;
    uint32_t systemHeight;

    int32_t msaaSamples; // below 2: no multisampling
    int32_t useCVTextureCache;
    int32_t use32BitColor; // 0: 16-bit 5-6-5
    int32_t use24BitDepth; // 0: 16-bit depth
    int32_t allowScreenshot;
    int32_t api; // the interface the record was made for (OrrinRenderingAPI)
};

// What a surface re-creation asks for.
struct RenderingSurfaceParams
{
    int32_t msaaSampleCount;
    int32_t renderW; // 0 or less: the screen's width
    int32_t renderH;
    bool use32BitColor;
    bool use24BitDepth;
    bool useCVTextureCache;
};

// Which parts a re-creation repeats, decided from the stored record, the wanted parameters and the screen.
struct SurfaceRecreation
{
    bool screenSizeChanged;
    bool recreateSystem; // the screen size or the colour depth changed
    bool recreateTarget;
    bool recreateDepth;
};
SurfaceRecreation DecideSurfaceRecreation(const OrrinDisplaySurfaceBase& stored, const RenderingSurfaceParams& params,
                                          HostSize screenSize, bool msaaSupported);

// A rectangle laid over what a display shows: pixels of the displayed buffer, origin top left, colour 0xRRGGBBAA.
struct SurfaceOverlayRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    uint32_t rgba = 0;
    bool operator==(const SurfaceOverlayRect&) const = default;
};

// The rendering surface of one display, one implementation per graphics device (OpenGL ES, Metal and the null
// device). Which one is chosen once, from the shell's device record, when the display's surface is made; what
// differs between the devices is asked of the surface. The device-wide steps are asked of the main display's.
class OrrinDisplaySurface : public OrrinDisplaySurfaceBase
{
public:
    static std::unique_ptr<OrrinDisplaySurface> Create(const ShellGraphicsDevice& device);
    virtual ~OrrinDisplaySurface() = default;
    OrrinDisplaySurface(const OrrinDisplaySurface&) = delete;
    OrrinDisplaySurface& operator=(const OrrinDisplaySurface&) = delete;

    // Device-wide. The capabilities that surfaces are made with, once the graphics device exists.
    virtual void InitCapabilities() {}
    // Before the player loop: the frame's render target; after it: the frame handed over to be shown.
    virtual void PrepareFrame() {}
    virtual void FinishFrame() {}
    // A presented frame is shown only once FinishFrame has committed it.
    virtual bool ShownAfterFinish() const { return false; }
    // With a render worker, the shell's steps of a frame on the device (taking the drawables before it, presenting
    // and committing after it) run on the worker, in order with what the engine sent of the frame.
    virtual bool FrameStepsOnWorker() const { return false; }
    // The capabilities scripts read, from the device.
    virtual void RecordGraphicsCaps(ShellEngine&) const {}
    // The engine's graphics start on the device, the frame at that size; false when there is nothing to start on.
    virtual bool StartEngineDevice(ShellEngine* engine, int width, int height) = 0;
    // The start-up line that names the device (empty: none), and its name in the run's summary.
    virtual std::string StartupLine() const = 0;
    virtual std::string SummaryName() const = 0;

    // The view's drawable or the display's own layer, and the device objects; once, before the first Recreate.
    virtual void Init(HostView* view) = 0;
    // Makes again what the parameters and the screen's size in pixels change.
    virtual void Recreate(const RenderingSurfaceParams& params, HostSize screenSize) = 0;
    // A Recreate has made what frames draw into.
    virtual bool IsMade() const = 0;
    // A frame drawn now has somewhere to show.
    virtual bool CanShowFrame() const = 0;
    virtual void StartFrame() {}
    virtual void EndFrame() {}
    // On the main thread before the present, which a render worker may run: what the engine draws into the
    // displayed buffer.
    virtual void DrawBeforePresent() {}
    virtual void Present() {}
    // The engine buffers become the engine's main back buffer.
    virtual void SetMainBackBuffer(ShellEngine& engine) const;
    // The OpenGL ES context and system framebuffer; null and 0 on the other devices.
    virtual GLContext* GetContext() const { return nullptr; }
    virtual unsigned GetSystemFramebuffer() const { return 0; }
    // A texture cache over this device (CVTextureCache.h): the main display's GL context here; null (with a
    // message) on a device without one.
    virtual CVTextureCache* CreateTextureCache() const;
    // What the display shows, rows top first; false with the reason when nothing can be read.
    virtual bool ReadShownPicture(ImageRGBA8& image, std::string* error) const = 0;

    // Painted over every frame the display shows, in order (the ad layer's own view); empty for nothing.
    void SetOverlay(std::vector<SurfaceOverlayRect> rects);
    const std::vector<SurfaceOverlayRect>& GetOverlay() const { return m_Overlay; }
    // Shows the overlay once more without a frame of the engine, which is paused under it; false when the device
    // draws nothing or there is no overlay.
    virtual bool PresentOverlay() { return false; }

protected:
    OrrinDisplaySurface() : OrrinDisplaySurfaceBase{} {}
    // The parameters' settings and sizes (the target at the screen's size unless one is asked for).
    void ApplyParams(const RenderingSurfaceParams& params, HostSize screenSize);

    std::vector<SurfaceOverlayRect> m_Overlay;
    // The displayed buffer holds the overlay as it is now, so a paused frame need not paint it again.
    bool m_OverlayShown = false;
};
