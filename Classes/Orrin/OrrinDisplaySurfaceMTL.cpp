/*
 * Keeps one display on the Metal device, passing itself to the helper functions that build its
 * textures and run its frames. Init takes the device, command queue and layer and must come first;
 * Recreate then applies the sizes and formats and makes what is absent or out of date. Without a
 * device both return early and the display stays unmade. The destructor gives back what Init took,
 * after the surfaces are gone.
 */
#include "Classes/Orrin/OrrinDisplaySurfaceMTL.h"

#include "Classes/Orrin/CVTextureCache.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/Orrin/MetalHelper.h"
#include "Classes/OrrinAppController.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/ShellEngine.h"
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalLayer.h"

OrrinDisplaySurfaceMTL::~OrrinDisplaySurfaceMTL()
{
    // The scope covers the whole teardown. The frame is ended before its surfaces are destroyed,
    // and the queue, device and layer go last, one reference each.
    OrrinGraphicsThreadScope graphics;
    ForgetLastFrameMTL();
    EndFrameRenderingMTL(this);
    DestroySystemSurfaceMTL(this);
    DestroyTargetSurfaceMTL(this);
    DestroyDepthBufferMTL(this);
    DestroyEngineBuffersMTL(this);
    if (commandQueue)
        commandQueue->Release();
    if (device)
        device->Release();
    if (layer)
        layer->Release();
}

void OrrinDisplaySurfaceMTL::InitCapabilities()
{
    InitRenderingMTL();
}

void OrrinDisplaySurfaceMTL::PrepareFrame()
{
    PrepareFrameRenderingMTL(this);
}

void OrrinDisplaySurfaceMTL::FinishFrame()
{
    TeardownRenderingMTL();
}

CVTextureCache* OrrinDisplaySurfaceMTL::CreateTextureCache() const
{
    return CreateCVTextureCacheForMetal(GetMetalDevice());
}

bool OrrinDisplaySurfaceMTL::FrameStepsOnWorker() const
{
    return OrrinGraphicsOnWorker();
}

void OrrinDisplaySurfaceMTL::RecordGraphicsCaps(ShellEngine& engine) const
{
    engine.ShellRecordDeviceGraphicsCaps(true);
}

bool OrrinDisplaySurfaceMTL::StartEngineDevice(ShellEngine* engine, int width, int height)
{
    // Having no engine to hand the device to still counts as success.
    if (engine)
        engine->ShellSetMetalDevice(device, width, height, &OrrinMetalFrameStart);
    return true;
}

std::string OrrinDisplaySurfaceMTL::StartupLine() const
{
    if (!device)
        return std::string();
    return "Graphics: Metal device on " + device->GetName() + " (" + device->GetDriverName() + ")";
}

std::string OrrinDisplaySurfaceMTL::SummaryName() const
{
    // Unlike StartupLine, which is empty without a device, this always gives a name: "Metal
    // (none)".
    return "Metal (" + (device ? device->GetName() : std::string("none")) + ")";
}

void OrrinDisplaySurfaceMTL::Init(HostView*)
{
    device = GetMetalDevice();
    if (!device)
        return;
    // The destructor releases the device once, so a reference is taken here to match.
    device->Retain();
    commandQueue = device->NewCommandQueue();
    // The window's layer when the shell has one; headless, drawables of the display's own.
    layer = GetShellMetalLayer();
    // The shell's layer is shared and needs a reference of its own; a headless one is created with
    // the reference the destructor releases.
    if (layer)
        layer->Retain();
    else
        layer = MetalLayer::CreateHeadless(device);
}

void OrrinDisplaySurfaceMTL::Recreate(const RenderingSurfaceParams& params, HostSize screenSize)
{
    if (!device)
        return; // nothing can be made without a device; frames skip this display
    // The decision is given this surface as it stands, so it must come before ApplyParams
    // overwrites the stored values.
    SurfaceRecreation r = DecideSurfaceRecreation(*this, params, screenSize, supportsMSAA);
    ApplyParams(params, screenSize);
    // A colorFormat of 0 means no system surface yet, so a first call also makes the target and
    // the engine's buffers, whatever the decision says.
    bool systemCreated = r.recreateSystem || colorFormat == 0;
    if (systemCreated)
        CreateSystemSurfaceMTL(this);
    if (r.recreateTarget || systemCreated)
        CreateTargetSurfaceMTL(this);
    if (r.recreateDepth || !depthRB)
        CreateDepthBufferMTL(this);
    // Buffers asked for before the graphics device existed were not made; they are made once it does.
    if (r.recreateTarget || systemCreated || r.recreateDepth || !engineColorBuffer || !engineDepthBuffer)
        CreateEngineBuffersMTL(this);
}

void OrrinDisplaySurfaceMTL::StartFrame()
{
    StartFrameRenderingMTL(this);
}

void OrrinDisplaySurfaceMTL::EndFrame()
{
    EndFrameRenderingMTL(this);
}

void OrrinDisplaySurfaceMTL::DrawBeforePresent()
{
    CopyLowerResTargetMTL(this);
}

void OrrinDisplaySurfaceMTL::Present()
{
    PreparePresentMTL(this);
    PresentMTL(this);
}

bool OrrinDisplaySurfaceMTL::ReadShownPicture(ImageRGBA8& image, std::string* error) const
{
    return ReadShownPictureMTL(this, image, error);
}
