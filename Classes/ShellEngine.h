#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct NetReachabilityFlags;

struct HostInputEvent;
struct HostTouch;
class HostView;
class HostUserInfo;
struct ImageRGBA8;

// The engine's colour or depth surface over buffers the shell made; opaque to the shell.
struct ShellRenderSurface;
class MetalCommandBuffer;
class MetalDevice;
class MetalDrawable;
class MetalTexture;
class SocialHost;

// What the shell offers the engine's script services at launch. The engine keeps a copy; a null function
// leaves that service at the engine's default.
struct ShellEngineServices
{
    std::string dataPath;           // the bundle's data folder; empty when there is none
    std::string persistentDataPath; // the save-data folder; empty when it cannot be used
    std::string deviceUniqueIdentifier;
    std::string statisticsEndpoint; // the hardware report's https address and hash key, from the build's settings
    std::string statisticsHashKey;
    float screenDpi = 0;            // 0: unknown
    float screenHeight = 0;         // the main screen in points, for touch positions in pixels
    float screenScale = 1;
    bool isDebugBuild = false;
    void (*openURL)(const std::string& url) = nullptr;
    // Whether the internet is reachable; null asks the machine.
    bool (*hasNetworkRoute)() = nullptr;
    // The device's reachability flags; null leaves them to hasNetworkRoute.
    NetReachabilityFlags (*readReachability)() = nullptr;
    void (*applyTargetFrameRate)(int32_t rate) = nullptr;
    void (*requestResolution)(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) = nullptr;
    // Per display handle, null for the main display.
    void (*displaySize)(void* display, int32_t& width, int32_t& height) = nullptr;
    void (*displayBuffers)(void* display, void*& color, void*& depth) = nullptr;
    void (*displaySetRenderingResolution)(void* display, int32_t width, int32_t height) = nullptr;
    // Full-screen ads by an opaque handle; create answers null (with a message) where they are not available.
    void* (*interstitialCreate)(bool autoReload) = nullptr;
    void (*interstitialShow)(void* ad) = nullptr;
    void (*interstitialReload)(void* ad) = nullptr;
    bool (*interstitialIsLoaded)(void* ad) = nullptr;
    void (*interstitialDestroy)(void* ad) = nullptr;
    // The device's social gaming service; null where the device has none. The shell keeps it alive.
    SocialHost* socialHost = nullptr;
    // The connected game controllers and the description of one (at most `size` bytes with its zero).
    int32_t (*joystickCount)() = nullptr;
    void (*joystickName)(int32_t index, char* buffer, size_t size) = nullptr;
};

// The graphics device the shell chose, once, before the engine's graphics start: the rendering interface of its
// surfaces (an OrrinRenderingAPI value) and whether the null device draws instead (--null-gfx: the shell then
// makes no context and draws nothing), and whether a render worker drives the device (--gfx-thread).
struct ShellGraphicsDevice
{
    int api = 0;
    bool nullDevice = false;
    bool threaded = false;
};

// The engine's console print hook: formats one line; answers 1 when the line was taken.
using ShellConsolePrintHook = int (*)(int type, const char* format, va_list args);

// Every engine operation the shell calls, named after the engine's shell entry functions. The shell never
// reaches engine classes: the process runs with the adapter over the real entries, tests with a fake.
//
// Two changes from plain process exits, so that the shell can unwind its windows and contexts and the
// process entry decides the status: a failed start-up step returns false (the engine has printed its
// message; the process ends with status 1), and a frame after which a script's quit was served returns
// kPlayerLoopQuit (the engine has cleaned up; the process ends with status 0).
class ShellEngine
{
public:
    static constexpr int kPlayerLoopQuit = 3;

    virtual ~ShellEngine();

    // Life cycle.
    virtual bool ShellRuntimeInit(int argc, const char* const* argv) = 0;
    virtual bool ShellInitEngineNoGraphics(const std::string& bundlePath) = 0;
    virtual bool ShellInitEngineGraphics() = 0;
    // False when the first level could not be loaded (the engine has then asked for exit status 1).
    virtual bool ShellLoadFirstLevel() = 0;
    // 0 after a frame, the pause state (1 or 2) when none ran, kPlayerLoopQuit after a served quit.
    virtual int ShellPlayerLoop() = 0;
    virtual void ShellPlayerLoopNoQuitCheck() = 0;
    virtual void ShellCleanup() = 0;
    virtual void ShellSetFocus(bool focus) = 0;
    virtual void ShellSetPaused(bool paused) = 0;
    virtual bool ShellIsPaused() = 0;
    virtual void ShellFrameInput() {}

    // Player and quality settings; the defaults are the player settings' defaults.
    virtual bool ShellIsRenderingAPIAllowed(int api) { return MaxRenderingAPI() == -1 || MaxRenderingAPI() >= api; }
    virtual int MaxRenderingAPI() { return -1; } // "targetIOSGraphics"
    virtual bool ShellUse32BitDisplayBuffer() { return true; }
    virtual bool ShellUse24BitDepthBuffer() { return true; }
    virtual bool ShellUseOSAutorotation() { return true; }
    virtual int ShellTargetResolutionSetting() { return 0; }
    virtual int ShellAntiAliasing(int defaultValue) { return defaultValue; }
    virtual bool ShellIsGLExtensionSupported(const char* name);

    // The screen manager.
    virtual int ShellRequestedOrientation() { return m_RequestedOrientation; }
    virtual bool ShellAutorotationEnabled(int orientationFlag) { return (m_AutorotationFlags & orientationFlag) != 0; }
    virtual void ShellRequestResolution(unsigned width, unsigned height);
    // The requested rendering size; 0 by 0 when none was requested.
    virtual void ShellTargetResolution(int& width, int& height);
    virtual void ShellUpdateSurfaceSize(unsigned width, unsigned height, int contentOrientation);
    virtual void ShellSurfaceSize(unsigned& width, unsigned& height);
    // The main display's surface was made again, at this rendering size.
    virtual void ShellScreenSurfaceRecreated(unsigned /*width*/, unsigned /*height*/) {}
    virtual void ShellOrientationWillChange() {}

    // Render surfaces over the shell's GL objects. `api` 1 or 2 selects the OpenGL ES 2 device, others ES 3.
    // Creating with a previous handle refreshes it in place and returns it.
    virtual ShellRenderSurface* ShellCreateRenderColorSurfaceGLES(int api, ShellRenderSurface* previous,
                                                                  unsigned texture, unsigned renderbuffer,
                                                                  unsigned width, unsigned height,
                                                                  bool use32Bit, int samples, bool backBuffer);
    virtual ShellRenderSurface* ShellCreateRenderDepthSurfaceGLES(int api, ShellRenderSurface* previous,
                                                                  unsigned renderbuffer, unsigned width,
                                                                  unsigned height, bool use24Bit, int samples,
                                                                  bool backBuffer);
    // A null handle is ignored.
    virtual void ShellDestroyRenderColorSurfaceGLES(int api, ShellRenderSurface* surface);
    virtual void ShellDestroyRenderDepthSurfaceGLES(int api, ShellRenderSurface* surface);
    // Registers the pair with the framebuffer they are attached to.
    virtual void ShellSetBackBufferSurfacesGLES(int api, unsigned framebuffer, ShellRenderSurface* color,
                                                ShellRenderSurface* depth);
    virtual void ShellSetRenderTargetGLES(int api, ShellRenderSurface* color, ShellRenderSurface* depth);
    virtual void ShellSetMainBackBuffer(ShellRenderSurface* color, ShellRenderSurface* depth);
    // After native code drew with the graphics interface itself: the device's cached state is reset, its
    // matrices kept.
    virtual void ShellResetGfxState() {}
    // The pair becomes the device's back buffer, the screen keeping its size (the present's copy draws there).
    virtual void ShellSetBackBufferGLES(int /*api*/, ShellRenderSurface* /*color*/, ShellRenderSurface* /*depth*/) {}
    // Copies the offscreen target's texture over the current render target (the system buffer). At another size
    // the engine draws the copy, on the main thread (a render worker is sent it); at the same size it is copied
    // where the context is current.
    virtual void ShellBlitToBackBufferGLES(unsigned targetTexture, unsigned renderWidth,
                                           unsigned renderHeight, unsigned systemWidth, unsigned systemHeight);

    // The Metal device the shell's probe made, the rendering size its engine device starts with, and what the
    // device calls when it begins a new frame number. Before the engine's graphics start.
    virtual void ShellSetMetalDevice(MetalDevice* /*device*/, int /*width*/, int /*height*/,
                                     void (*/*frameStart*/)()) {}
    // Render surfaces over the shell's Metal textures, made by the running Metal device (null without one). A
    // previous handle is refreshed in place and returned; the textures are retained by the surface.
    virtual ShellRenderSurface* ShellCreateRenderColorSurfaceMTL(ShellRenderSurface* /*previous*/,
                                                                 MetalTexture* /*texture*/, MetalTexture* /*resolve*/,
                                                                 unsigned /*width*/, unsigned /*height*/,
                                                                 int /*samples*/, bool /*backBuffer*/)
    {
        return nullptr;
    }
    virtual ShellRenderSurface* ShellCreateRenderDepthSurfaceMTL(ShellRenderSurface* /*previous*/,
                                                                 MetalTexture* /*depth*/, MetalTexture* /*stencil*/,
                                                                 unsigned /*width*/, unsigned /*height*/,
                                                                 int /*samples*/, bool /*backBuffer*/)
    {
        return nullptr;
    }
    // A placeholder whose texture comes later (the drawable's).
    virtual ShellRenderSurface* ShellCreateEmptyRenderSurfaceMTL(ShellRenderSurface* /*previous*/, bool /*color*/,
                                                                 unsigned /*width*/, unsigned /*height*/,
                                                                 int /*samples*/, bool /*backBuffer*/)
    {
        return nullptr;
    }
    // A null handle is ignored.
    virtual void ShellDestroyRenderSurfaceMTL(ShellRenderSurface* /*surface*/) {}
    virtual void ShellSetRenderTargetMTL(ShellRenderSurface* /*color*/, ShellRenderSurface* /*depth*/) {}
    virtual void ShellSetBackBufferMTL(ShellRenderSurface* /*color*/, ShellRenderSurface* /*depth*/) {}
    // Starts the device's frame on the pair with this frame number.
    virtual void ShellStartFrameMTL(ShellRenderSurface* /*color*/, ShellRenderSurface* /*depth*/, int /*frame*/) {}
    // The frame's command buffer, handed over (the caller owns the reference; the device forgets it).
    virtual MetalCommandBuffer* ShellTakeCommandBufferMTL() { return nullptr; }
    // From the layer's completion thread: the GPU finished that frame.
    virtual void ShellFrameCompletedMTL(int /*frame*/) {}
    // The current command buffer presents the drawable.
    virtual void ShellPresentDrawableMTL(MetalDrawable* /*drawable*/) {}
    virtual void ShellBlitToBackBufferMTL(MetalTexture* /*target*/, unsigned /*renderWidth*/, unsigned /*renderHeight*/,
                                          unsigned /*systemWidth*/, unsigned /*systemHeight*/)
    {
    }
    // Threaded rendering: the device's GL context is current on the engine's render worker. The shell's own GL
    // work on the main thread goes between an acquire and a release (they nest; the release hands back the
    // context current then); a task runs where the context is, after what the engine has sent so far. Without
    // a render worker the acquire and release do nothing and the task runs at once.
    virtual bool ShellIsGraphicsThreaded() { return false; }
    virtual void ShellAcquireGraphicsThread() {}
    virtual void ShellReleaseGraphicsThread() {}
    virtual void ShellRunOnGraphicsThread(void (*task)(void*), void* data) { task(data); }
    // The main thread's waits for the render worker so far, in seconds.
    virtual double ShellGraphicsThreadWaitSeconds() { return 0.0; }
    // A screenshot scripts asked for: captured while the frame's final colour buffer is bound, before the
    // present, and written by the engine.
    virtual bool ShellIsScreenshotRequested() { return false; }
    virtual void ShellCaptureScreenshotIfRequested() {}

    // Displays, touches, notifications.
    virtual void ShellUpdateDisplayList() {}
    virtual void ShellScreenDidDisconnect(ShellRenderSurface* /*color*/, ShellRenderSurface* /*depth*/) {}
    virtual void ShellSetKeyState(int /*keyCode*/, bool /*down*/) {}
    // One accelerometer sample (units of gravity), already turned for the interface orientation; any thread.
    virtual void ShellSetAcceleration(float /*x*/, float /*y*/, float /*z*/, double /*timestamp*/) {}
    // This frame's device-motion readings, from the shell's motion poll: rotation rate, the device-motion
    // service's unbiased rate, user acceleration, gravity and attitude.
    virtual void ShellSetGyroRotationRate(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void ShellSetDeviceMotionRotationRate(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void ShellSetUserAcceleration(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void ShellSetGravity(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void ShellSetAttitude(float /*x*/, float /*y*/, float /*z*/, float /*w*/) {}
    virtual void ShellHandleTouches(const std::vector<HostTouch>& /*changed*/, const std::vector<HostTouch>& /*all*/) {}
    // The four phases alike pass the event's touches to the touch table.
    void ShellHandleTouchesBegan(const std::vector<HostTouch>& changed, const std::vector<HostTouch>& all)
    {
        ShellHandleTouches(changed, all);
    }
    void ShellHandleTouchesMoved(const std::vector<HostTouch>& changed, const std::vector<HostTouch>& all)
    {
        ShellHandleTouches(changed, all);
    }
    void ShellHandleTouchesEnded(const std::vector<HostTouch>& changed, const std::vector<HostTouch>& all)
    {
        ShellHandleTouches(changed, all);
    }
    void ShellHandleTouchesCancelled(const std::vector<HostTouch>& changed, const std::vector<HostTouch>& all)
    {
        ShellHandleTouches(changed, all);
    }
    // Touches on a view: mode 0 ignores them, 1 locates them in the main view; clearing forgets the view.
    virtual void ShellSetViewTouchProcessing(const HostView* /*view*/, int /*mode*/) {}
    virtual void ShellForgetView(const HostView* /*view*/) {}
    virtual void ShellDidReceiveLocalNotification(const HostUserInfo&) {}
    virtual void ShellDidReceiveRemoteNotification(const HostUserInfo&) {}
    virtual void ShellDidRegisterForRemoteNotifications(const std::vector<uint8_t>& /*token*/) {}
    virtual void ShellDidFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}

    // A line for the end-of-run summary (objects loaded, game time simulated); empty when the engine has none.
    virtual std::string ShellRunSummary() { return std::string(); }
    // The run's frame figures for the diagnostics (phase times, processor time, the collector's pauses), as
    // lines; empty when the engine keeps none.
    virtual std::string ShellFrameProfile() { return std::string(); }
    // Each played frame's figures and log lines go to the file (the shell's, open until the engine is gone, or
    // until this is called with null); nothing when the engine keeps no figures.
    virtual void ShellSetFrameLog(FILE* /*file*/) {}
    // A hash of the simulation state (objects, script fields, clocks) as hexadecimal text; empty when the
    // engine has no level loaded.
    virtual std::string ShellStateHash() { return std::string(); }
    // The run prints the state hash at its end: a served quit keeps the hash of the state it quit in, which
    // ShellStateHash gives after the clean-up.
    virtual void ShellKeepStateHashAtQuit() {}
    // Whether the frames from the next one on have their drawing discarded by the graphics device.
    virtual void ShellSetFrameDrawingDiscarded(bool /*discarded*/) {}
    // Headless sound capture (the offline output): mixes the next frames of sound and gives them interleaved in
    // stereo, valid until the next call; null when the engine has no offline mixer running.
    virtual const float* ShellMixAudio(uint32_t /*frames*/) { return nullptr; }
    // Told of every clip a sound source starts, by name; null stops telling.
    virtual void ShellSetAudioPlayObserver(void (*/*observer*/)(const char* clipName)) {}

    // Process set-up before the runtime starts: the console hook (null for the engine's own printing) and
    // the job scheduler's worker threads (-1: one less than the processors).
    virtual void ShellSetConsolePrintHook(ShellConsolePrintHook) {}
    virtual void ShellSetJobWorkerCount(int) {}
    // The shell's device choice, handed down once it is made.
    virtual void ShellSetGraphicsDevice(const ShellGraphicsDevice&) {}

    // Script services: installed at launch, dropped when the controller goes; the graphics capabilities are
    // read once the graphics device exists, from the current context of an OpenGL ES device or from what the
    // engine's device recorded when it was made (Metal has no context to ask); `stencil`: the main surface has one.
    virtual void ShellInstallServices(const ShellEngineServices&) {}
    virtual void ShellResetServices() {}
    virtual void ShellRecordGraphicsCaps(int /*renderingAPI*/, bool /*stencil*/) {}
    virtual void ShellRecordDeviceGraphicsCaps(bool /*stencil*/) {}

    // PNG files of the shell's pictures (screenshots, frames, splash images) through the engine's image coder.
    // A failure returns false with a text naming the file and the reason; the base has no coder.
    virtual bool ShellWritePng(const std::string& path, const ImageRGBA8& image, std::string* error);
    virtual bool ShellReadPng(const std::string& path, ImageRGBA8& image, std::string* error);

    // Host input for scripts: every event as it happens, then the start of each frame's input.
    virtual void ShellHandleInputEvent(const HostInputEvent&) {}
    virtual void ShellInputBeginFrame(double /*time*/) {}
    // Controllers: axis values and buttons by key name (0 for a name the engine does not know).
    virtual void ShellSetJoystickPosition(int /*joystick*/, int /*axis*/, float /*value*/) {}
    virtual int ShellKeyNameToCode(const char* /*name*/) { return 0; }
    // Ad views' events for scripts, delivered at the next frame: 1 banner clicked, 2 banner loaded,
    // 3 interstitial loaded.
    virtual void ShellQueueAdEvent(int /*event*/) {}
    void ShellAdBannerActionFinished() { ShellQueueAdEvent(1); }
    void ShellAdBannerLoaded() { ShellQueueAdEvent(2); }
    void ShellInterstitialLoaded() { ShellQueueAdEvent(3); }

    // What the screen-manager stand-in holds; the adapter over the real engine overrides the readers instead.
    void SetRequestedOrientation(int orientation) { m_RequestedOrientation = orientation; }
    void SetAutorotationFlags(int flags) { m_AutorotationFlags = flags; }

    // The stand-in's records of surfaces, which the GLES entries above make and the null device's surfaces use
    // without any engine entry (no device reads them). A previous record is refreshed in place and returned.
    static ShellRenderSurface* CreateStandInColorSurface(ShellRenderSurface* previous, unsigned texture,
                                                         unsigned renderbuffer, unsigned width, unsigned height,
                                                         bool use32Bit, int samples, bool backBuffer);
    static ShellRenderSurface* CreateStandInDepthSurface(ShellRenderSurface* previous, unsigned renderbuffer,
                                                         unsigned width, unsigned height, bool use24Bit, int samples,
                                                         bool backBuffer);
    // Frees a record the stand-in made; anything else (a device's surface) is left alone.
    static void FreeStandInSurface(ShellRenderSurface* surface);
    void DestroyStandInSurface(ShellRenderSurface* surface);

    // The engine the shell runs with; null until the process entry sets it.
    static ShellEngine* Get() { return s_Current; }
    static void Set(ShellEngine* engine) { s_Current = engine; }

protected:
    int m_RequestedOrientation = 1;
    int m_AutorotationFlags = 1 | 2 | 4 | 8;
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    unsigned m_SurfaceWidth = 0;
    unsigned m_SurfaceHeight = 0;
    int m_SurfaceOrientation = 1;
    ShellRenderSurface* m_BackColor = nullptr;
    ShellRenderSurface* m_BackDepth = nullptr;

private:
    static ShellEngine* s_Current;
};
