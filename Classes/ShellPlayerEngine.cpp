/*
 * Runs the game's runtime for the shell, handing calls on to the runtime's global functions, with
 * hooks, casts and checks where the two sides differ. An exit the runtime asks for is recorded in
 * a file-level status; the start-up steps then return false and the player loop returns its quit
 * code, so the caller can unwind. The run summary and the state hash become available once the
 * first level has loaded. The status, the kept hash and the hooks belong to the process, so one
 * engine may live at a time.
 */
#include "Classes/ShellPlayerEngine.h"

#include "Classes/OrrinAppController.h"
#include "Classes/DeviceSettings.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/OrrinSensors.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/UI/OrrinViewController.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostClock.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/ShellEntry.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/ShellPlatformEntries.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/GLES/GLESContext.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Metal/MetalModule.h"
#include "Runtime/Player/StateHash.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Game/DebugOverlay/VorrelImage.h"
#include "Game/GameImage.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "UiToolkit/UiToolkitImage.h"

#include <GLES3/gl3.h>

#include <cstdio>

namespace
{
// -1 while no exit was asked for, otherwise the exit status. RecordExit returns to the runtime
// instead of ending the process, so the steps below test this after calling it.
int g_ExitStatus = -1;
// Filled by the quit hook that ShellKeepStateHashAtQuit installs; empty without it.
std::string g_QuitStateHash;

void KeepQuitStateHash()
{
    g_QuitStateHash = ComputeStateHash();
}

// The entries' process exit becomes a status the run entry returns, so the shell can unwind first.
void RecordExit(int status)
{
    // The first status wins: after an exit with 1, a later one with 0 leaves 1.
    if (g_ExitStatus < 0)
        g_ExitStatus = status;
}

void InitMainDisplayRenderingForGLES(int& width, int& height)
{
    // A display without a context leaves none current: the device then finds none and start-up fails.
    InitMainDisplayRendering(&width, &height);
}

// Used by the OpenGL ES hooks and the Metal module alike, so the cameras' window starts at 0, 0 on
// either device.
void SetCameraWindowSize(float width, float height)
{
    GetCameraRegistry().SetWindowRect(Rectf(0.0f, 0.0f, width, height));
}

// clock is the HostClock registered together with this function, which must stay alive until the
// destructor takes the registration off.
double ReadHostClock(void* clock)
{
    return static_cast<HostClock*>(clock)->Now();
}
} // namespace

// The status and hash are cleared because an earlier engine in the process may have left its own.
// The exit function goes in before any start-up step, so an exit in the first of them is recorded.
// clock is borrowed and may be null; the runtime then gets none from here.
ShellPlayerEngine::ShellPlayerEngine(const std::string& dataFolder, HostClock* clock)
    : m_DataFolder(dataFolder), m_Clock(clock)
{
    g_ExitStatus = -1;
    g_QuitStateHash.clear();
    SetShellExitFunction(&RecordExit);
    SetShellFrameInputHook(&OrrinFrameInputStep);
    ShellPlatformHooks platform;
    platform.selectedRenderingAPI = &OrrinSelectedRenderingAPI;
    platform.gyroscopeAvailable = &GyroscopeAvailable;
    platform.vendorIdentifier = &DeviceVendorIdentifier;
    SetShellPlatformHooks(platform);
}

// Takes the hooks off so that the runtime no longer calls into the shell through them. The quit
// hook is cleared whether or not it was installed.
ShellPlayerEngine::~ShellPlayerEngine()
{
    SetShellExitFunction(nullptr);
    SetShellFrameInputHook(nullptr);
    SetShellQuitHook(nullptr);
    SetGLESContextHooks(GLESContextHooks());
    SetShellPlatformHooks(ShellPlatformHooks());
    if (m_Clock)
        TimeManager::SetRealtimeClock(nullptr, nullptr);
}

int ShellPlayerEngine::RequestedExitStatus() const
{
    return g_ExitStatus;
}

// The leading :: here and in the methods below picks the runtime's function. The bare name would
// find the class's own method, which would call itself without end.
bool ShellPlayerEngine::ShellRuntimeInit(int argc, const char* const* argv)
{
    if (::ShellRuntimeInit(argc, argv) != 1)
        return false;
    // The script assemblies are defined on first use; define them before the runtime opens them by name.
    OrrinEngine::GetScriptImage();
    UiToolkit::GetScriptImage();
    Game::GetVorrelImage();
    Game::GetScriptImage();
    StartScriptingRuntime();
    // The address differs from run to run, so it goes with the diagnostics, not into the run's output.
    fprintf(stderr, "-> registered mono modules %p\n", (void*)&StartScriptingRuntime);
    if (m_Clock)
        TimeManager::SetRealtimeClock(&ReadHostClock, m_Clock);
    return g_ExitStatus < 0;
}

bool ShellPlayerEngine::ShellInitEngineNoGraphics(const std::string& bundlePath)
{
    // A change of the allowed orientations lets the window turn to the device's orientation if it now may.
    SetScreenRotationHook(&AttemptRotationToDeviceOrientation);
    if (m_DataFolder.empty())
        ::ShellInitEngineNoGraphics(bundlePath.c_str());
    else
        ::ShellInitEngineNoGraphicsWithDataFolder(m_DataFolder, bundlePath);
    return g_ExitStatus < 0;
}

bool ShellPlayerEngine::ShellInitEngineGraphics()
{
    // An OpenGL ES device sets up the main display itself as it is made, and is made on the display's surface
    // context; any other device is made once the display is ready. The shell's callback builds the surfaces once
    // the device exists, so they are the device's own.
    GLESContextHooks hooks;
    hooks.initMainDisplayRendering = &InitMainDisplayRenderingForGLES;
    hooks.getMainDisplaySurfaceContext = &OrrinMainDisplayGLESContext;
    hooks.setWindowRect = &SetCameraWindowSize;
    SetGLESContextHooks(hooks);
    const GfxDeviceChoice& choice = GetGfxDeviceChoice();
    const int renderer = choice.GetRenderer();
    const bool glesDevice = renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES30;
    // For an OpenGL ES renderer the condition ends at its first test and the hook set above does
    // the display later. For another the display is set up here, and its size is not asked for.
    if (!glesDevice && !InitMainDisplayRendering(nullptr, nullptr))
    {
        fprintf(stderr, "   %s\n", "gfx device intialization failed");
        return false;
    }
    SetShellGfxInitedHook(&OrrinCallbackGfxInited);
    // The sensors start with the graphics side; a failed start-up leaves them off.
    SetShellSensorsStartHook(&MotionSensorsStart);
    ::ShellInitEngineGraphics();
    SetShellGfxInitedHook(nullptr);
    SetShellSensorsStartHook(nullptr);
    return g_ExitStatus < 0;
}

bool ShellPlayerEngine::ShellLoadFirstLevel()
{
    ::ShellLoadFirstLevel();
    // Opens KeepSummary and ShellStateHash, which do nothing or give an empty text until a level
    // has loaded.
    m_LevelLoaded = g_ExitStatus < 0;
    return m_LevelLoaded;
}

// Gives the frame a defined picture when there is no device or the null device, since neither
// clears the buffer. GL calls need a current context, so without one nothing is done.
void ShellPlayerEngine::ClearRenderTarget()
{
    if (!GLContext::GetCurrent())
        return;
    // A drawing device starts each frame itself, clearing the back buffer unless the frame's first clear does.
    GfxDevice* device = GetGfxDevicePtr();
    if (device != nullptr && device->GetRenderer() != kGfxRendererNull)
        return;
    glClearColor(kStandInClearColor[0], kStandInClearColor[1], kStandInClearColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Plays one frame and returns the runtime's status, or kPlayerLoopQuit when an exit was recorded
// before or during it. The frame is presented when the status is 0 and the player was not paused
// as it began; a frame that quits is not.
int ShellPlayerEngine::ShellPlayerLoop()
{
    if (g_ExitStatus >= 0)
        return kPlayerLoopQuit;
    int pause = ::ShellIsPaused() ? 2 : 0;
    ClearRenderTarget();
    const int64_t presents = GetPlayerLoopTotals().presents;
    m_Profile.BeginFrame();
    int status = ::ShellPlayerLoop();
    if (g_ExitStatus >= 0)
        return kPlayerLoopQuit;
    if (status == 0 && pause == 0)
    {
        // The timings are those of a presented frame. With presents at 41 before and 41 after,
        // EndFrame is left out; with 42 after, the timings go into the profile.
        if (GetPlayerLoopTotals().presents != presents)
            m_Profile.EndFrame(GetPresentedFrameTimings());
        // Taken at each such frame because KeepSummary does nothing once an exit is recorded: a
        // game that quits is summed up as of its last completed frame.
        KeepSummary();
        OrrinCallbackPresent(nullptr);
    }
    return status;
}

// Runs and presents a frame without looking at the exit status or the pause, and leaves the
// profile and the summary alone.
void ShellPlayerEngine::ShellPlayerLoopNoQuitCheck()
{
    ClearRenderTarget();
    ::ShellPlayerLoopNoQuitCheck();
    OrrinCallbackPresent(nullptr);
}

void ShellPlayerEngine::ShellCleanup()
{
    // Has to come before the runtime is taken down, while it can still give the figures. After an
    // exit the text kept earlier stays.
    KeepSummary();
    ::ShellCleanup();
    SetScreenRotationHook(nullptr);
}

void ShellPlayerEngine::ShellSetFocus(bool focus)
{
    ::ShellSetFocus(focus ? 1 : 0);
}

void ShellPlayerEngine::ShellSetPaused(bool paused)
{
    ::ShellSetPaused(paused ? 1 : 0);
}

bool ShellPlayerEngine::ShellIsPaused()
{
    return ::ShellIsPaused();
}

void ShellPlayerEngine::ShellFrameInput()
{
    ::ShellFrameInput();
}

bool ShellPlayerEngine::ShellIsRenderingAPIAllowed(int api)
{
    return ::ShellIsRenderingAPIAllowed(api);
}

bool ShellPlayerEngine::ShellUse32BitDisplayBuffer()
{
    return ::ShellUse32BitDisplayBuffer();
}

bool ShellPlayerEngine::ShellUse24BitDepthBuffer()
{
    return ::ShellUse24BitDepthBuffer();
}

bool ShellPlayerEngine::ShellUseOSAutorotation()
{
    return ::ShellUseOSAutorotation();
}

int ShellPlayerEngine::ShellTargetResolutionSetting()
{
    return ::ShellTargetResolutionSetting();
}

int ShellPlayerEngine::ShellAntiAliasing(int defaultValue)
{
    return ::ShellAntiAliasing(defaultValue);
}

int ShellPlayerEngine::ShellRequestedOrientation()
{
    return ::ShellRequestedOrientation();
}

bool ShellPlayerEngine::ShellAutorotationEnabled(int orientationFlag)
{
    return ::ShellAutorotationEnabled(orientationFlag);
}

void ShellPlayerEngine::ShellRequestResolution(unsigned width, unsigned height)
{
    ::ShellRequestResolution(width, height);
}

void ShellPlayerEngine::ShellTargetResolution(int& width, int& height)
{
    ::ShellTargetResolution(width, height);
}

void ShellPlayerEngine::ShellUpdateSurfaceSize(unsigned width, unsigned height, int contentOrientation)
{
    ::ShellUpdateSurfaceSize(width, height, contentOrientation);
}

void ShellPlayerEngine::ShellSurfaceSize(unsigned& width, unsigned& height)
{
    ::ShellSurfaceSize(width, height);
}

void ShellPlayerEngine::ShellScreenSurfaceRecreated(unsigned width, unsigned height)
{
    ::ShellScreenSurfaceRecreated(width, height);
}

namespace
{
// The shell's handles and the runtime's surfaces are the same pointers under two type names. The
// cast changes no address and null stays null, but the handle has to be one that ShellSurface
// made.
RenderSurfaceBase* EngineSurface(ShellRenderSurface* surface)
{
    return reinterpret_cast<RenderSurfaceBase*>(surface);
}

ShellRenderSurface* ShellSurface(RenderSurfaceBase* surface)
{
    return reinterpret_cast<ShellRenderSurface*>(surface);
}
} // namespace

// The handle returned is the kind that the destroy, target and back-buffer methods below take.
// Width and height become int for the runtime, so they have to fit one.
ShellRenderSurface* ShellPlayerEngine::ShellCreateRenderColorSurfaceGLES(int api, ShellRenderSurface* previous,
                                                                         unsigned texture, unsigned renderbuffer,
                                                                         unsigned width, unsigned height,
                                                                         bool use32Bit, int samples, bool backBuffer)
{
    return ShellSurface(::ShellCreateRenderColorSurfaceGLES(api, EngineSurface(previous), texture, renderbuffer,
                                                            int(width), int(height), use32Bit, samples, backBuffer));
}

ShellRenderSurface* ShellPlayerEngine::ShellCreateRenderDepthSurfaceGLES(int api, ShellRenderSurface* previous,
                                                                         unsigned renderbuffer, unsigned width,
                                                                         unsigned height, bool use24Bit, int samples,
                                                                         bool backBuffer)
{
    return ShellSurface(::ShellCreateRenderDepthSurfaceGLES(api, EngineSurface(previous), renderbuffer, int(width),
                                                            int(height), use24Bit, samples, backBuffer));
}

void ShellPlayerEngine::ShellDestroyRenderColorSurfaceGLES(int api, ShellRenderSurface* surface)
{
    ::ShellDestroyRenderColorSurfaceGLES(api, EngineSurface(surface));
}

void ShellPlayerEngine::ShellDestroyRenderDepthSurfaceGLES(int api, ShellRenderSurface* surface)
{
    ::ShellDestroyRenderDepthSurfaceGLES(api, EngineSurface(surface));
}

void ShellPlayerEngine::ShellSetBackBufferSurfacesGLES(int api, unsigned framebuffer, ShellRenderSurface* color,
                                                       ShellRenderSurface* depth)
{
    ::ShellSetBackBufferSurfacesGLES(api, framebuffer, EngineSurface(color), EngineSurface(depth));
}

void ShellPlayerEngine::ShellSetRenderTargetGLES(int api, ShellRenderSurface* color, ShellRenderSurface* depth)
{
    ::ShellSetRenderTargetGLES(api, EngineSurface(color), EngineSurface(depth));
}

void ShellPlayerEngine::ShellSetBackBufferGLES(int api, ShellRenderSurface* color, ShellRenderSurface* depth)
{
    ::ShellSetBackBufferGLES(api, EngineSurface(color), EngineSurface(depth));
}

// With equal sizes the base class does the blit. If either side differs, as with 1280x720 shown at
// 1920x1080, the runtime's scaling blit does it, and texture 0, which is no texture in OpenGL, is
// then skipped.
void ShellPlayerEngine::ShellBlitToBackBufferGLES(unsigned targetTexture, unsigned renderWidth, unsigned renderHeight,
                                                  unsigned systemWidth, unsigned systemHeight)
{
    if (renderWidth == systemWidth && renderHeight == systemHeight)
        ShellEngine::ShellBlitToBackBufferGLES(targetTexture, renderWidth, renderHeight, systemWidth, systemHeight);
    else if (targetTexture != 0)
        ::ShellBlitLowerResFrame(intptr_t(targetTexture), renderWidth, renderHeight, systemWidth, systemHeight);
}

bool ShellPlayerEngine::ShellIsGraphicsThreaded()
{
    return ::ShellIsGraphicsThreaded();
}

void ShellPlayerEngine::ShellAcquireGraphicsThread()
{
    ::ShellAcquireGraphicsThread();
}

void ShellPlayerEngine::ShellReleaseGraphicsThread()
{
    ::ShellReleaseGraphicsThread();
}

void ShellPlayerEngine::ShellRunOnGraphicsThread(void (*task)(void*), void* data)
{
    ::ShellRunOnGraphicsThread(task, data);
}

double ShellPlayerEngine::ShellGraphicsThreadWaitSeconds()
{
    return ::ShellGraphicsThreadWaitSeconds();
}

void ShellPlayerEngine::ShellSetMainBackBuffer(ShellRenderSurface* color, ShellRenderSurface* depth)
{
    // The base class is told first. This method replaces its own, so without the call it would not
    // learn of the change.
    ShellEngine::ShellSetMainBackBuffer(color, depth);
    ::ShellSetMainBackBuffer(EngineSurface(color), EngineSurface(depth));
}

void ShellPlayerEngine::ShellOrientationWillChange()
{
    ::ShellOrientationWillChange();
}

void ShellPlayerEngine::ShellScreenDidDisconnect(ShellRenderSurface* color, ShellRenderSurface* depth)
{
    ::ShellScreenDidDisconnect(EngineSurface(color), EngineSurface(depth));
}

void ShellPlayerEngine::ShellResetGfxState()
{
    ::ShellResetGfxState();
}

// Gives the runtime the device with its size and the function for a frame's start. The window
// function is the one the OpenGL ES hooks carry, so both devices size the cameras' window alike.
void ShellPlayerEngine::ShellSetMetalDevice(MetalDevice* device, int width, int height, void (*frameStart)())
{
    SetShellMetalDevice(device, width, height);
    SetMetalFrameStartFunction(frameStart);
    SetMetalWindowRectFunction(&SetCameraWindowSize);
}

ShellRenderSurface* ShellPlayerEngine::ShellCreateRenderColorSurfaceMTL(ShellRenderSurface* previous,
                                                                        MetalTexture* texture, MetalTexture* resolve,
                                                                        unsigned width, unsigned height, int samples,
                                                                        bool backBuffer)
{
    return ShellSurface(::ShellCreateRenderColorSurfaceMTL(EngineSurface(previous), texture, resolve, int(width),
                                                           int(height), samples, backBuffer));
}

ShellRenderSurface* ShellPlayerEngine::ShellCreateRenderDepthSurfaceMTL(ShellRenderSurface* previous,
                                                                        MetalTexture* depth, MetalTexture* stencil,
                                                                        unsigned width, unsigned height, int samples,
                                                                        bool backBuffer)
{
    return ShellSurface(::ShellCreateRenderDepthSurfaceMTL(EngineSurface(previous), depth, stencil, int(width),
                                                           int(height), samples, backBuffer));
}

// color tells the runtime which kind of surface to make, as no texture is passed that could show
// it.
ShellRenderSurface* ShellPlayerEngine::ShellCreateEmptyRenderSurfaceMTL(ShellRenderSurface* previous, bool color,
                                                                        unsigned width, unsigned height, int samples,
                                                                        bool backBuffer)
{
    return ShellSurface(
        ::ShellCreateEmptyRenderSurfaceMTL(EngineSurface(previous), color, int(width), int(height), samples, backBuffer));
}

void ShellPlayerEngine::ShellDestroyRenderSurfaceMTL(ShellRenderSurface* surface)
{
    ::ShellDestroyRenderSurfaceMTL(EngineSurface(surface));
}

void ShellPlayerEngine::ShellSetRenderTargetMTL(ShellRenderSurface* color, ShellRenderSurface* depth)
{
    ::ShellSetRenderTargetMTL(EngineSurface(color), EngineSurface(depth));
}

void ShellPlayerEngine::ShellSetBackBufferMTL(ShellRenderSurface* color, ShellRenderSurface* depth)
{
    ::ShellSetBackBufferMTL(EngineSurface(color), EngineSurface(depth));
}

void ShellPlayerEngine::ShellStartFrameMTL(ShellRenderSurface* color, ShellRenderSurface* depth, int frame)
{
    ::ShellStartFrameMTL(EngineSurface(color), EngineSurface(depth), frame);
}

MetalCommandBuffer* ShellPlayerEngine::ShellTakeCommandBufferMTL()
{
    return ::ShellTakeCommandBufferMTL();
}

void ShellPlayerEngine::ShellFrameCompletedMTL(int frame)
{
    ::ShellFrameCompletedMTL(frame);
}

void ShellPlayerEngine::ShellPresentDrawableMTL(MetalDrawable* drawable)
{
    ::ShellPresentDrawableMTL(drawable);
}

void ShellPlayerEngine::ShellBlitToBackBufferMTL(MetalTexture* target, unsigned renderWidth, unsigned renderHeight,
                                                 unsigned systemWidth, unsigned systemHeight)
{
    ::ShellBlitToBackBufferMTL(target, renderWidth, renderHeight, systemWidth, systemHeight);
}

void ShellPlayerEngine::ShellSetKeyState(int keyCode, bool down)
{
    ::ShellSetKeyState(keyCode, down);
}

// Stores the figures as text while the runtime can still be asked. Before a level has loaded there
// are none to keep, and after an exit the earlier text stands. A text may read: 1500 fixed steps,
// 320 objects loaded, 30.000 s of game time simulated.
void ShellPlayerEngine::KeepSummary()
{
    if (!m_LevelLoaded || g_ExitStatus >= 0)
        return;
    // The :: names the runtime's struct; inside the class the bare name is the method that returns
    // m_Summary.
    const ::ShellRunSummary summary = ShellGetRunSummary();
    char text[160];
    snprintf(text, sizeof text, "%lld fixed steps, %d objects loaded, %.3f s of game time simulated",
             (long long)summary.fixedSteps, summary.objectsLoaded, summary.timeSimulated);
    m_Summary = text;
}

std::string ShellPlayerEngine::ShellRunSummary()
{
    return m_Summary;
}

std::string ShellPlayerEngine::ShellFrameProfile()
{
    return m_Profile.Report();
}

// Empty before a level has loaded. After an exit it gives the hash the quit hook kept, which is
// empty if that hook was not installed; otherwise the hash is computed now from the running state.
std::string ShellPlayerEngine::ShellStateHash()
{
    if (!m_LevelLoaded)
        return std::string();
    if (g_ExitStatus >= 0)
        return g_QuitStateHash;
    return ComputeStateHash();
}

// Mixes the given number of frames and returns the sink's stereo samples, or null when there is no
// audio system or offline sink, the sink is not stereo or the render fails or falls short. The
// samples belong to the sink and the next call clears them, so they have to be used or copied
// before it.
const float* ShellPlayerEngine::ShellMixAudio(uint32_t frames)
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager ? manager->GetAudioKitSystem() : nullptr;
    AudioKit::OfflineSink* sink = nullptr;
    if (!system || system->getOfflineSink(&sink) != AUDIOKIT_OK || !sink || sink->GetChannelCount() != 2)
        return nullptr;
    // Emptied first so that the count tested below is this request's: asked for 800 frames, the
    // sink has to hold exactly 800.
    sink->Clear();
    if (sink->Render(frames) != AUDIOKIT_OK || sink->GetFrameCount() != frames)
        return nullptr;
    return sink->GetSamples();
}

void ShellPlayerEngine::ShellSetAudioPlayObserver(void (*observer)(const char* clipName))
{
    SetAudioPlayObserver(observer);
}

// Has to be called before the game quits, since the hash is taken in the hook itself; the
// destructor takes the hook off.
void ShellPlayerEngine::ShellKeepStateHashAtQuit()
{
    SetShellQuitHook(&KeepQuitStateHash);
}

// Nothing in this class sets the flag back, so the caller passes false before a frame that has to
// be drawn.
void ShellPlayerEngine::ShellSetFrameDrawingDiscarded(bool discarded)
{
    SetFrameDrawingDiscarded(discarded);
}
