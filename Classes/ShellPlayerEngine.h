/*
 * Lets the shell drive the engine through the ShellEngine interface: start, first level, frames,
 * surfaces, input and services go through one object. The members hold what belongs to a run, such
 * as the data folder, the clock, the level flag, the summary and the frame profile. The service,
 * input and notification calls keep nothing in the object; they pass their arguments on to engine
 * records reached through free functions, so two adapters alive together would write to the same
 * records. The methods that replace a ShellEngine method are marked override, so a signature
 * changed on one side alone stops the build.
 */
#pragma once

#include "Classes/FrameProfile.h"
#include "Classes/ShellEngine.h"

// A forward declaration is enough here because the class holds only a pointer to the clock; code
// that calls into it needs the full definition.
class HostClock;

// The shell's engine: the engine's shell entry functions, with the process exits they make turned into
// results (the entries end the process through an exit function that this adapter replaces while it
// lives). Until the graphics devices exist it also stands in for their frame start (the render target is
// cleared to kStandInClearColor) and their present (the shell's present callback after each frame).
class ShellPlayerEngine : public ShellEngine
{
public:
    // Red, green and blue only, so whoever clears with it must supply the alpha. Being constexpr
    // in the class, it can be read without an engine object.
    static constexpr float kStandInClearColor[3] = {0.2f, 0.4f, 0.6f};

    // `dataFolder` empty: the bundle's "Data". `clock` (may be null) drives the engine's real-time clock.
    ShellPlayerEngine(const std::string& dataFolder, HostClock* clock);
    ~ShellPlayerEngine() override;

    bool ShellRuntimeInit(int argc, const char* const* argv) override;
    bool ShellInitEngineNoGraphics(const std::string& bundlePath) override;
    bool ShellInitEngineGraphics() override;
    bool ShellLoadFirstLevel() override;
    int ShellPlayerLoop() override;
    void ShellPlayerLoopNoQuitCheck() override;
    void ShellCleanup() override;
    void ShellSetFocus(bool focus) override;
    void ShellSetPaused(bool paused) override;
    bool ShellIsPaused() override;
    void ShellFrameInput() override;

    bool ShellIsRenderingAPIAllowed(int api) override;
    bool ShellUse32BitDisplayBuffer() override;
    bool ShellUse24BitDepthBuffer() override;
    bool ShellUseOSAutorotation() override;
    int ShellTargetResolutionSetting() override;
    int ShellAntiAliasing(int defaultValue) override;

    // The engine's screen manager keeps the requests, the surface size and the orientations.
    int ShellRequestedOrientation() override;
    bool ShellAutorotationEnabled(int orientationFlag) override;
    void ShellRequestResolution(unsigned width, unsigned height) override;
    // Both sizes come back through the reference arguments and there is no result to test, so give
    // them defined values before the call.
    void ShellTargetResolution(int& width, int& height) override;
    void ShellUpdateSurfaceSize(unsigned width, unsigned height, int contentOrientation) override;
    void ShellSurfaceSize(unsigned& width, unsigned& height) override;
    void ShellScreenSurfaceRecreated(unsigned width, unsigned height) override;

    // The shell's surfaces belong to the running GLES device; with the null device the base records stand in.
    ShellRenderSurface* ShellCreateRenderColorSurfaceGLES(int api, ShellRenderSurface* previous, unsigned texture,
                                                          unsigned renderbuffer, unsigned width, unsigned height,
                                                          bool use32Bit, int samples, bool backBuffer) override;
    ShellRenderSurface* ShellCreateRenderDepthSurfaceGLES(int api, ShellRenderSurface* previous, unsigned renderbuffer,
                                                          unsigned width, unsigned height, bool use24Bit, int samples,
                                                          bool backBuffer) override;
    void ShellDestroyRenderColorSurfaceGLES(int api, ShellRenderSurface* surface) override;
    void ShellDestroyRenderDepthSurfaceGLES(int api, ShellRenderSurface* surface) override;
    void ShellSetBackBufferSurfacesGLES(int api, unsigned framebuffer, ShellRenderSurface* color,
                                        ShellRenderSurface* depth) override;
    void ShellSetRenderTargetGLES(int api, ShellRenderSurface* color, ShellRenderSurface* depth) override;
    void ShellSetBackBufferGLES(int api, ShellRenderSurface* color, ShellRenderSurface* depth) override;
    void ShellBlitToBackBufferGLES(unsigned targetTexture, unsigned renderWidth, unsigned renderHeight,
                                   unsigned systemWidth, unsigned systemHeight) override;
    bool ShellIsGraphicsThreaded() override;
    void ShellAcquireGraphicsThread() override;
    void ShellReleaseGraphicsThread() override;
    // The task is a plain function pointer, so a lambda with captures does not convert to it.
    // Whatever the task needs travels through `data`, which must stay valid until the task has
    // run.
    void ShellRunOnGraphicsThread(void (*task)(void*), void* data) override;
    double ShellGraphicsThreadWaitSeconds() override;
    void ShellSetMainBackBuffer(ShellRenderSurface* color, ShellRenderSurface* depth) override;
    void ShellResetGfxState() override;
    // `frameStart` takes no argument and cannot carry state, so the function behind it must find
    // what it needs through globals or statics.
    void ShellSetMetalDevice(MetalDevice* device, int width, int height, void (*frameStart)()) override;
    ShellRenderSurface* ShellCreateRenderColorSurfaceMTL(ShellRenderSurface* previous, MetalTexture* texture,
                                                         MetalTexture* resolve, unsigned width, unsigned height,
                                                         int samples, bool backBuffer) override;
    ShellRenderSurface* ShellCreateRenderDepthSurfaceMTL(ShellRenderSurface* previous, MetalTexture* depth,
                                                         MetalTexture* stencil, unsigned width, unsigned height,
                                                         int samples, bool backBuffer) override;
    ShellRenderSurface* ShellCreateEmptyRenderSurfaceMTL(ShellRenderSurface* previous, bool color, unsigned width,
                                                         unsigned height, int samples, bool backBuffer) override;
    void ShellDestroyRenderSurfaceMTL(ShellRenderSurface* surface) override;
    void ShellSetRenderTargetMTL(ShellRenderSurface* color, ShellRenderSurface* depth) override;
    void ShellSetBackBufferMTL(ShellRenderSurface* color, ShellRenderSurface* depth) override;
    void ShellStartFrameMTL(ShellRenderSurface* color, ShellRenderSurface* depth, int frame) override;
    MetalCommandBuffer* ShellTakeCommandBufferMTL() override;
    void ShellFrameCompletedMTL(int frame) override;
    void ShellPresentDrawableMTL(MetalDrawable* drawable) override;
    void ShellBlitToBackBufferMTL(MetalTexture* target, unsigned renderWidth, unsigned renderHeight,
                                  unsigned systemWidth, unsigned systemHeight) override;

    void ShellSetKeyState(int keyCode, bool down) override;
    std::string ShellRunSummary() override;
    std::string ShellFrameProfile() override;
    // The pointer goes straight to the profile and the engine object keeps no copy of it. Keep the
    // file open for as long as the profile may write to it.
    void ShellSetFrameLog(FILE* file) override { m_Profile.SetFrameLog(file); }
    std::string ShellStateHash() override;
    void ShellKeepStateHashAtQuit() override;
    void ShellSetFrameDrawingDiscarded(bool discarded) override;
    const float* ShellMixAudio(uint32_t frames) override;
    void ShellSetAudioPlayObserver(void (*observer)(const char* clipName)) override;

    // The script services and input (ShellPlayerServices.cpp).
    void ShellSetConsolePrintHook(ShellConsolePrintHook hook) override;
    // Hands the count to the job scheduler's own setter unchanged; no range check happens on the
    // way.
    void ShellSetJobWorkerCount(int count) override;
    void ShellSetGraphicsDevice(const ShellGraphicsDevice& device) override;
    // Starts by resetting the engine's service record, so a second install replaces the first
    // instead of adding to it. A caller must therefore offer the full set each time.
    void ShellInstallServices(const ShellEngineServices& services) override;
    // The counterpart of ShellInstallServices: it resets the record and takes back the social
    // host, keyboard view, download entries and camera capture. Something new installed there
    // needs its removal here.
    void ShellResetServices() override;
    // Asks the current OpenGL ES context, so it must run on a thread where that context is
    // current. Without one it returns and the recorded caps stay as they were.
    void ShellRecordGraphicsCaps(int renderingAPI, bool stencil) override;
    // Copies the caps the engine's device has already filled in, so call it after the device is
    // made. It writes the same record as ShellRecordGraphicsCaps, and the later of the two calls
    // wins.
    void ShellRecordDeviceGraphicsCaps(bool stencil) override;
    bool ShellIsScreenshotRequested() override;
    void ShellCaptureScreenshotIfRequested() override;
    bool ShellWritePng(const std::string& path, const ImageRGBA8& image, std::string* error) override;
    bool ShellReadPng(const std::string& path, ImageRGBA8& image, std::string* error) override;
    void ShellHandleInputEvent(const HostInputEvent& event) override;
    // `changed` holds the touches this report is about and `all` the full set; both are passed on
    // in that order. They have the same type, so swapping them would compile without a word.
    void ShellHandleTouches(const std::vector<HostTouch>& changed, const std::vector<HostTouch>& all) override;
    void ShellSetAcceleration(float x, float y, float z, double timestamp) override;
    void ShellSetGyroRotationRate(float x, float y, float z) override;
    void ShellSetDeviceMotionRotationRate(float x, float y, float z) override;
    void ShellSetUserAcceleration(float x, float y, float z) override;
    void ShellSetGravity(float x, float y, float z) override;
    void ShellSetAttitude(float x, float y, float z, float w) override;
    void ShellSetViewTouchProcessing(const HostView* view, int mode) override;
    // Clears the touch mode set for this view. The pointer itself identifies the view, so call it
    // before that address can be used for another one.
    void ShellForgetView(const HostView* view) override;
    void ShellInputBeginFrame(double time) override;
    void ShellSetJoystickPosition(int joystick, int axis, float value) override;
    int ShellKeyNameToCode(const char* name) override;
    // Takes the engine's queued event numbers for a clicked or loaded banner and a loaded
    // interstitial; other values are ignored without an error.
    void ShellQueueAdEvent(int event) override;
    void ShellUpdateDisplayList() override;
    void ShellOrientationWillChange() override;
    void ShellScreenDidDisconnect(ShellRenderSurface* color, ShellRenderSurface* depth) override;
    // What the application delegate hears of notifications goes to the engine's notification store.
    void ShellDidReceiveLocalNotification(const HostUserInfo& notification) override;
    void ShellDidReceiveRemoteNotification(const HostUserInfo& notification) override;
    void ShellDidRegisterForRemoteNotifications(const std::vector<uint8_t>& token) override;
    void ShellDidFailToRegisterForRemoteNotifications(const std::string& error) override;

    // The status the engine asked the process to end with; -1 while it has not.
    int RequestedExitStatus() const;

private:
    void ClearRenderTarget();
    void KeepSummary();

    std::string m_DataFolder;
    // May be null, as the constructor allows, so test it before use. It is a raw pointer: a clock
    // that is passed in has to outlive its use here.
    HostClock* m_Clock;
    // False until a level has been loaded, so code that depends on a level can tell a started
    // engine from a playable one.
    bool m_LevelLoaded = false;
    std::string m_Summary; // kept after each frame: the clean-up empties what it is read from
    // Held by value, which is why this header includes FrameProfile.h instead of declaring the
    // type. Its life is that of the engine object.
    FrameProfile m_Profile;
};
