/*
 * Picks the graphics API at start-up and holds the device, layer, GL context and window that go
 * with it, plus the target frame rate. SelectRenderingAPIFromTable walks an ordered table,
 * normally from DefaultRenderingAPICandidates, whose probes create the Metal or OpenGL ES objects
 * in file-level globals. A probe does not record the choice: OrrinSelectedRenderingAPI reports 0
 * or an older value until SetOrrinGraphicsDevice is called. Set the window and the Metal request
 * before selecting, since gates and probes read them as they run.
 */
#include "Classes/OrrinRenderingAPI.h"

#include "Classes/OrrinAppController.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Classes/UI/OrrinView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLWindow.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalLayer.h"

#include <cstdio>
#include <memory>

namespace
{
ShellGraphicsDevice g_Device;
std::unique_ptr<GLContext> g_MainContext;
// Not owned here; null means there is no window, and Metal then loads without a layer.
GLWindow* g_Window = nullptr;
MetalRef<MetalDevice> g_MetalDevice;
MetalRef<MetalLayer> g_MetalLayer;
bool g_MetalRequested = false;
int g_TargetFrameRate = -1;
} // namespace

void SetOrrinGraphicsDevice(const ShellGraphicsDevice& device)
{
    g_Device = device;
}

const ShellGraphicsDevice& OrrinGraphicsDevice()
{
    return g_Device;
}

int OrrinSelectedRenderingAPI()
{
    return g_Device.api;
}

GLContext* MainGLContext()
{
    return g_MainContext.get();
}

// Makes the context non-current before destroying it, and drops the layer before its device. The
// window, the Metal request and the target rate survive the reset.
void ResetRenderingAPISelection()
{
    if (g_MainContext && GLContext::GetCurrent() == g_MainContext.get())
        GLContext::ClearCurrent();
    g_MainContext.reset();
    g_MetalLayer = MetalRef<MetalLayer>();
    g_MetalDevice = MetalRef<MetalDevice>();
    g_Device = ShellGraphicsDevice();
    OrrinRenderingView::InitializeForAPI(0);
}

void SetShellGLWindow(GLWindow* window)
{
    g_Window = window;
}

GLWindow* GetShellGLWindow()
{
    return g_Window;
}

void* MetalBundle()
{
    return nullptr;
}

MetalDevice* GetMetalDevice()
{
    return g_MetalDevice.Get();
}

MetalLayer* GetShellMetalLayer()
{
    return g_MetalLayer.Get();
}

void SetMetalRequested(bool requested)
{
    g_MetalRequested = requested;
}

bool MetalRequested()
{
    return g_MetalRequested;
}

bool LoadMetal()
{
    return LoadMetal(MetalDeviceOptions());
}

namespace
{
// The window goes back to OpenGL ES so the fallback has something to draw into.
bool FailMetal(const std::string& line)
{
    fprintf(stderr, "%s; using OpenGL ES\n", line.c_str());
    g_MetalLayer = MetalRef<MetalLayer>();
    g_MetalDevice = MetalRef<MetalDevice>();
    std::string error;
    // A failed reopen is only printed; the caller still gets false, so selection moves on to the
    // next row.
    if (g_Window != nullptr && g_Window->IsVulkan() && !g_Window->Reopen(false, &error))
        fprintf(stderr, "the window could not be made again for OpenGL ES: %s\n", error.c_str());
    return false;
}
} // namespace

bool LoadMetal(const MetalDeviceOptions& options)
{
    // Only a window made for Vulkan has a surface the layer can present to.
    if (g_Window != nullptr && !g_Window->IsVulkan())
        return FailMetal("Metal device not used: the window is not made for Vulkan");
    MetalDeviceOptions withSurface = options;
    if (g_Window != nullptr)
    {
        const std::vector<std::string> extensions = g_Window->GetVulkanInstanceExtensions();
        if (extensions.empty())
            return FailMetal("Metal device not used: the window names no Vulkan surface extensions");
        withSurface.surfaceExtensions.insert(withSurface.surfaceExtensions.end(), extensions.begin(), extensions.end());
    }
    // This text reaches the message only when no driver is available, as Create is then skipped.
    std::string error = "no Vulkan driver";
    if (MetalDevice::IsAvailable())
        g_MetalDevice = MetalRef<MetalDevice>::Adopt(MetalDevice::Create(withSurface, &error));
    if (!g_MetalDevice)
        return FailMetal("Metal device could not be created (" + error + ")");
    if (g_Window != nullptr)
    {
        // The lambda needs a local to capture, so a later SetShellGLWindow cannot change which
        // window it asks.
        GLWindow* window = g_Window;
        g_MetalLayer = MetalRef<MetalLayer>::Adopt(MetalLayer::CreateForWindow(
            g_MetalDevice.Get(), [window](void* instance) { return window->CreateVulkanSurface(instance); }, &error));
        if (!g_MetalLayer)
            return FailMetal("Metal device not used: it cannot present to the window (" + error + ")");
    }
    return true;
}

bool CreateEAGLContext(int version)
{
    std::string error;
    std::unique_ptr<GLContext> context =
        GLContext::Create(version == 2 ? kGLES2 : kGLES3, nullptr, g_Window, &error);
    if (!context)
    {
        fprintf(stderr, "OpenGL ES %d context could not be created: %s\n", version, error.c_str());
        return false;
    }
    // Replaced only on success, so a failed attempt leaves an earlier context in place.
    g_MainContext = std::move(context);
    return true;
}

std::vector<RenderingAPICandidate> DefaultRenderingAPICandidates(bool nullGraphics)
{
    // With nullGraphics the Metal gate is closed and the OpenGL ES probes succeed without creating
    // a context.
    return {
        {apiMetal, [=] { return OSVersionAtLeast80 && g_MetalRequested && !nullGraphics; }, [] { return LoadMetal(); }},
        {apiOpenGLES3, [] { return OSVersionAtLeast70; }, [=] { return nullGraphics || CreateEAGLContext(3); }},
        {apiOpenGLES2, [] { return true; }, [=] { return nullGraphics || CreateEAGLContext(2); }},
    };
}

int SelectRenderingAPIFromTable(const std::vector<RenderingAPICandidate>& table,
                                const std::function<bool(int)>& allowed)
{
    for (const RenderingAPICandidate& row : table)
        if (row.gate() && allowed(row.api) && row.probe())
            return row.api;
    return 0;
}

void SetTargetFrameRate(int rate)
{
    // Stored unclamped, and before the callback, so code it runs already reads the new rate.
    g_TargetFrameRate = rate;
    OrrinCallbackFramerateChange(rate);
}

int GetTargetFrameRate()
{
    return g_TargetFrameRate;
}

int ShellTargetFrameRate()
{
    int rate = g_TargetFrameRate;
    if (rate <= 0)
        return 30;
    return rate > 60 ? 60 : rate;
}

int StartupFrameInterval(int targetRate)
{
    int rate = targetRate <= 0 ? 30 : (targetRate > 60 ? 60 : targetRate);
    // Truncates: 25 gives 2 (from 2.4), 45 gives 1, and -1 counts as 30 and gives 2.
    return (int)(60.0f / (float)rate);
}

int FramerateChangeInterval(int rate)
{
    // Unlike StartupFrameInterval, a rate of 0 or -1 gives 1 here, not 2.
    if (rate < 1)
        return 1;
    int interval = (int)(60.0f / (float)rate);
    // Rates above 60 truncate to 0, such as 120 (0.5), and are raised to 1.
    return interval < 1 ? 1 : interval;
}
