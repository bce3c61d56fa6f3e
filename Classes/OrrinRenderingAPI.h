#pragma once

#include <functional>
#include <vector>

class GLContext;
class GLWindow;
struct ShellGraphicsDevice;

// Rendering interface values; 0 until one is chosen.
enum OrrinRenderingAPI
{
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};

// The shell's one record of its device choice, made by the controller's selection: the interface (0 until one is
// chosen) and whether the null device draws. The displays' surfaces are made from it (Classes/Orrin/
// OrrinDisplaySurface.h), and what differs between the devices is asked of them.
void SetOrrinGraphicsDevice(const ShellGraphicsDevice& device);
const ShellGraphicsDevice& OrrinGraphicsDevice();
// The chosen interface of that record: 2, 3 or 4, 0 until chosen.
int OrrinSelectedRenderingAPI();
// The context a successful OpenGL ES probe made; null otherwise. Owned by this module.
GLContext* MainGLContext();
// Drops the main context and the choice (end of the process, tests).
void ResetRenderingAPISelection();

// The window whose contexts and drawables the main screen uses; null headless.
void SetShellGLWindow(GLWindow* window);
GLWindow* GetShellGLWindow();

// The device the Metal probe made (the process keeps one reference); null before or without one. There is no
// framework bundle to keep here: the layer is linked in.
class MetalDevice;
void* MetalBundle();
MetalDevice* GetMetalDevice();
// The layer on the shell's window that the Metal probe made; null headless.
class MetalLayer;
MetalLayer* GetShellMetalLayer();

// Metal is tried only when asked for (--metal); OpenGL ES stays the default.
void SetMetalRequested(bool requested);
bool MetalRequested();
// Makes the Metal device, and with a window made for Vulkan the layer that presents to it; false (with a line
// saying why and that OpenGL ES is used) when either cannot be made, the window then made again for OpenGL ES.
bool LoadMetal();
struct MetalDeviceOptions;
bool LoadMetal(const MetalDeviceOptions& options);
// An OpenGL ES context of that version (2 or 3), kept as the main context; false when it cannot be made.
bool CreateEAGLContext(int version);

// One row of the interface choice: taken when its gate holds, the ceiling allows the value and the probe
// succeeds; the first row taken wins.
struct RenderingAPICandidate
{
    int api;
    std::function<bool()> gate;
    std::function<bool()> probe;
};

// Metal (system 8.0), OpenGL ES 3 (7.0), OpenGL ES 2, in that order. For the null device the OpenGL ES rows are
// taken without a probe.
std::vector<RenderingAPICandidate> DefaultRenderingAPICandidates(bool nullGraphics);
// Walks the table; returns the value taken, 0 when none was. Rows the ceiling refuses are not probed.
int SelectRenderingAPIFromTable(const std::vector<RenderingAPICandidate>& table,
                                const std::function<bool(int)>& allowed);

// The target frame rate scripts set; -1 at start.
void SetTargetFrameRate(int rate);
int GetTargetFrameRate();
// The rate the display link starts with: 30 for 0 or less, 60 above 60.
int ShellTargetFrameRate();
// Frame interval at start-up: integer part of 60 / ShellTargetFrameRate().
int StartupFrameInterval(int targetRate);
// Frame interval for a change at run time: 1 for rates below 1 and for quotients below 1.
int FramerateChangeInterval(int rate);
