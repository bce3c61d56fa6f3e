#pragma once

class GLContext;

// How the OpenGL ES devices reach the GL context of the shell's main display. The shell installs the hooks
// while it runs; without them (tests that make a device on a context of their own) there is no display to set
// up, the context current at the device's creation stands in for the display's, and the window stays as it is.
struct GLESContextHooks
{
    // Sets up rendering on the main display and gives its rendering size in pixels.
    void (*initMainDisplayRendering)(int& width, int& height) = nullptr;
    // The context of the main display's surface; null while that surface has none. The shell owns it.
    GLContext* (*getMainDisplaySurfaceContext)() = nullptr;
    // The cameras' window rectangle from (0, 0).
    void (*setWindowRect)(float width, float height) = nullptr;
};
void SetGLESContextHooks(const GLESContextHooks& hooks);

// The first step of making either OpenGL ES device: the display set up, its surface context kept (asked twice
// when the first answer is none) and made current, the window rectangle told.
void InitGLESDeviceContext();
// Always true: contexts here are not lost to the system.
bool IsGLESContextReady();
// Writes false and succeeds.
bool CheckGLESContextLost(bool& lost);
// The kept surface context current on the calling thread (fetched first when none is kept); no context when
// there is still none.
void MakeGLESSurfaceContextCurrent();
// Handing the device between threads: the taker makes the surface context current, the giver leaves none.
void AcquireGLESContext();
void ReleaseGLESContext();
void OnGLES3DeviceDestroyed();
