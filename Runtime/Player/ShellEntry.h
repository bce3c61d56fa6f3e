#pragma once

#include <cstdint>
#include <string>

// The flat functions the application shell calls the engine through. Main thread only. Start-up failures
// print their message and end the process with status 1; a quit asked for by a script ends it with 0
// after clean-up.

// The run-time initialisation and the command line ("batchmode", "automated"). Always 1.
int ShellRuntimeInit(int argc, const char* const* argv);
// bundlePath/"Data" is the data folder.
void ShellInitEngineNoGraphics(const char* bundlePath);
// The same with the data folder named directly (the command line's --data).
void ShellInitEngineNoGraphicsWithDataFolder(const std::string& dataFolder, const std::string& bundlePath);
void ShellInitEngineGraphics();
void ShellLoadFirstLevel();
// The pause state when it is not 0 (nothing runs); otherwise one frame, then the quit check. 0 otherwise.
int ShellPlayerLoop();
// One frame without the pause and quit checks (the frame drawn while the application resigns active).
void ShellPlayerLoopNoQuitCheck();
void ShellCleanup();
void ShellSetFocus(int focus);
void ShellSetPaused(int paused);
bool ShellIsPaused();
// The frame's input: sensors, touch snapshot, emulated mouse, controllers; nothing while paused.
void ShellFrameInput();

// Settings the shell reads before and while it builds its surfaces.
bool ShellUse32BitDisplayBuffer();
bool ShellUse24BitDepthBuffer();
bool ShellUseOSAutorotation();
int ShellTargetResolutionSetting();
int ShellAccelerometerFrequency();
// The current quality level's anti-aliasing when quality settings exist, else the default; 0..4.
int ShellAntiAliasing(int defaultValue);
// Whether the player settings' rendering-interface ceiling permits the interface (-1 permits all).
bool ShellIsRenderingAPIAllowed(int api);

// Render surfaces over the shell's GL objects, made by the running GLES device: `api` 1 or 2 asks for the
// OpenGL ES 2 device, any other value for the OpenGL ES 3 one. While that device is not the one running they do
// nothing and make nothing (null). A previous handle is refreshed in place and returned; the shell keeps
// owning its GL objects, which destroying a surface leaves alone.
struct RenderSurfaceBase;
RenderSurfaceBase* ShellCreateRenderColorSurfaceGLES(int api, RenderSurfaceBase* previous, unsigned texture,
                                                     unsigned renderbuffer, int width, int height, bool use32Bit,
                                                     int samples, bool backBuffer);
RenderSurfaceBase* ShellCreateRenderDepthSurfaceGLES(int api, RenderSurfaceBase* previous, unsigned renderbuffer,
                                                     int width, int height, bool use24Bit, int samples,
                                                     bool backBuffer);
void ShellDestroyRenderColorSurfaceGLES(int api, RenderSurfaceBase* surface);
void ShellDestroyRenderDepthSurfaceGLES(int api, RenderSurfaceBase* surface);
// The shell's framebuffer that holds the pair.
void ShellSetBackBufferSurfacesGLES(int api, unsigned framebuffer, RenderSurfaceBase* color, RenderSurfaceBase* depth);
// The pair becomes the device's target at once (the shell draws into it next).
void ShellSetRenderTargetGLES(int api, RenderSurfaceBase* color, RenderSurfaceBase* depth);
// The main display's pair becomes the device's back buffer, and its size the screen's.
void ShellSetMainBackBuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// The pair becomes the GLES device's back buffer and the screen keeps its size (the displayed buffer for the
// present's copy, then the engine's buffers again). Where the device's context is current: a graphics task.
void ShellSetBackBufferGLES(int api, RenderSurfaceBase* color, RenderSurfaceBase* depth);
// The present's copy of a frame drawn at a lower resolution: the shell's image (a GL texture name or a Metal
// texture) of the rendering size drawn over the current back buffer, of the system size, with the engine's copy
// blit through the screen manager's lower-resolution blit texture. Main thread: a render worker is sent the calls.
void ShellBlitLowerResFrame(intptr_t nativeTexture, unsigned renderWidth, unsigned renderHeight, unsigned systemWidth,
                            unsigned systemHeight);
// For native code that drew with the graphics interface itself: the device's cached state is thrown away, its
// world, view and projection matrices kept.
void ShellResetGfxState();
// Whether the running device is the GLES device of `api` (as above).
bool ShellHasGLESDevice(int api);

// Render surfaces over the shell's Metal textures, made while the Metal device runs (null otherwise). A colour
// surface keeps its texture (and the texture a multisampled one resolves into), a depth surface its depth and
// stencil textures; the sample count is clamped to 1..4. An empty surface is a placeholder whose texture comes
// later. A previous handle is refreshed in place and returned.
class MetalTexture;
class MetalDrawable;
class MetalCommandBuffer;
bool ShellHasMetalDevice();
RenderSurfaceBase* ShellCreateRenderColorSurfaceMTL(RenderSurfaceBase* previous, MetalTexture* texture,
                                                    MetalTexture* resolve, int width, int height, int samples,
                                                    bool backBuffer);
RenderSurfaceBase* ShellCreateRenderDepthSurfaceMTL(RenderSurfaceBase* previous, MetalTexture* depth,
                                                    MetalTexture* stencil, int width, int height, int samples,
                                                    bool backBuffer);
RenderSurfaceBase* ShellCreateEmptyRenderSurfaceMTL(RenderSurfaceBase* previous, bool color, int width, int height,
                                                    int samples, bool backBuffer);
void ShellDestroyRenderSurfaceMTL(RenderSurfaceBase* surface);
// The pair becomes the back buffer and the target at once; the back buffer alone.
void ShellSetRenderTargetMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void ShellSetBackBufferMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// The main display's pair as the back buffer and its size as the screen's; false while no Metal device runs.
bool ShellSetMainBackBufferMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Starts the device's frame on the pair with this frame number.
void ShellStartFrameMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth, int frameNumber);
// The frame's command buffer (not owned); Take hands it over, the device forgets it (null when none).
MetalCommandBuffer* ShellCurrentCommandBufferMTL();
MetalCommandBuffer* ShellTakeCommandBufferMTL();
// The GPU finished the frame of that number (from the layer's completion thread).
void ShellFrameCompletedMTL(int frameNumber);
void ShellPresentDrawableMTL(MetalDrawable* drawable);
// Copies the offscreen target over the back buffer: at the same size on the device (where it runs), scaled through
// ShellBlitLowerResFrame (on the main thread).
void ShellBlitToBackBufferMTL(MetalTexture* target, unsigned renderWidth, unsigned renderHeight, unsigned systemWidth,
                              unsigned systemHeight);
// With threaded rendering the real device and its GL context live on the render worker. The surface entries
// above take the device for their call (the render target one runs on the worker instead); other GL work of
// the shell on the main thread goes between an acquire and a release, which nest. RunOnGraphicsThread runs
// the task where the context is current: on the worker after what the engine wrote so far, or at once.
bool ShellIsGraphicsThreaded();
void ShellAcquireGraphicsThread();
void ShellReleaseGraphicsThread();
void ShellRunOnGraphicsThread(void (*task)(void*), void* data);
// How long, in all, the main thread has waited for the render worker to finish a present (0 without one).
double ShellGraphicsThreadWaitSeconds();

// The screen manager, for the shell's view and surfaces. A resolution request is printed and asked for full
// screen at the default refresh rate.
void ShellRequestResolution(unsigned width, unsigned height);
// The requested rendering size; the surface's size where none was requested.
void ShellTargetResolution(int& width, int& height);
// The last surface size the view reported.
void ShellSurfaceSize(unsigned& width, unsigned& height);
// The view's surface in pixels and its content orientation (1 to 4).
void ShellUpdateSurfaceSize(unsigned width, unsigned height, int contentOrientation);
// After the shell made the main surface again, at this size.
void ShellScreenSurfaceRecreated(unsigned width, unsigned height);
// The view is about to turn: the device finishes what it has queued first.
void ShellOrientationWillChange();
// A secondary display's surfaces are about to go: after the driver has finished, every camera that targets
// either of them targets the device's back buffers again.
void ShellScreenDidDisconnect(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// 1 to 5 (5: auto-rotation).
int ShellRequestedOrientation();
// Whether auto-rotation may turn to the orientation of the mask bit (1, 2, 4, 8).
bool ShellAutorotationEnabled(int orientationFlag);
// Start-up: the orientations the player settings allow, and the request of their default orientation.
void ShellConfigureScreenOrientation();

// Input forwarded from the shell's controllers and keyboard.
void ShellSetJoystickPosition(int joystick, int axis, float value);
void ShellSetKeyState(int keyCode, bool down);
int ShellKeyNameToCode(const char* name);

// Hooks the shell and other subsystems install; a null hook leaves the step out.
// The platform input layer's per-frame step.
using ShellFrameInputHook = void (*)();
void SetShellFrameInputHook(ShellFrameInputHook hook);
// Run by ShellInitEngineGraphics between the device's creation and the rest of the graphics start-up.
using ShellGfxInitedHook = void (*)();
void SetShellGfxInitedHook(ShellGfxInitedHook hook);
// Run by ShellInitEngineGraphics after the player's graphics start-up, before the input layer starts: the shell's
// motion sensors.
using ShellSensorsStartHook = void (*)();
void SetShellSensorsStartHook(ShellSensorsStartHook hook);
// Run when a script's quit is served, after its frame and before the clean-up.
using ShellQuitHook = void (*)();
void SetShellQuitHook(ShellQuitHook hook);
// Where the process ends (std::exit by default); tests install their own, which may return.
using ShellExitFunction = void (*)(int status);
void SetShellExitFunction(ShellExitFunction exitFunction);

// A clock of fixed frames for runs without a display: each advance moves real time by one frame.
void ShellUseVirtualClock(double frameSeconds);
void ShellAdvanceVirtualClock();

struct ShellRunSummary
{
    int64_t frames;
    int64_t fixedSteps;
    int objectsLoaded;
    double timeSimulated;
};
ShellRunSummary ShellGetRunSummary();
