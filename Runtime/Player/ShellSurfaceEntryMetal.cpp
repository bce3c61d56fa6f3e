/*
 * Wraps the shell's Metal textures in render surface records and passes the steps of a frame to
 * the running Metal device. Handles are turned into records on the way in and back into handles on
 * the way out. Frame start, present and same-size copy work on the device's current frame, and the
 * latter two end the open render pass before they add to its command buffer. Without a Metal
 * device the entries do nothing or return null or false, except that destroying a surface still
 * frees its record.
 */
#include "Runtime/Player/ShellEntry.h"

#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Metal/GfxDeviceMetal.h"

namespace
{
GfxDeviceMetal* ShellMetalDevice()
{
    if (!IsGfxDeviceCreated())
        return nullptr;
    GfxDevice& device = GetRealGfxDevice();
    // The renderer test is what makes the cast valid; while another device draws, callers get null
    // and stop there.
    return device.GetRenderer() == kGfxRendererMetal ? static_cast<GfxDeviceMetal*>(&device) : nullptr;
}

MetalRenderSurface* ShellMetalRecord(RenderSurfaceBase* handle)
{
    return MetalSurfaceFromHandle(reinterpret_cast<RenderSurfaceHandle>(handle));
}

RenderSurfaceBase* ShellMetalHandle(MetalRenderSurface* surface)
{
    return reinterpret_cast<RenderSurfaceBase*>(HandleFromMetalSurface(surface));
}

// The record to fill: the previous one refreshed in place, or a new one.
MetalRenderSurface* ShellMetalSurface(RenderSurfaceBase* previous, bool color, int width, int height, int samples,
                                      bool backBuffer)
{
    // The record gets a default texture ID because its textures come from the shell; the colour
    // and depth entries store them afterwards.
    return InitRenderSurfaceMetal(ShellMetalRecord(previous), color, TextureID(), 0, width, height, samples,
                                  backBuffer);
}

} // namespace

bool ShellHasMetalDevice()
{
    return ShellMetalDevice() != nullptr;
}

RenderSurfaceBase* ShellCreateRenderColorSurfaceMTL(RenderSurfaceBase* previous, MetalTexture* texture,
                                                    MetalTexture* resolve, int width, int height, int samples,
                                                    bool backBuffer)
{
    if (ShellMetalDevice() == nullptr)
        return nullptr;
    MetalRenderSurface* surface = ShellMetalSurface(previous, true, width, height, samples, backBuffer);
    surface->texture = MetalRef<MetalTexture>(texture);
    // Both references are assigned even when no resolve texture is given, so a refreshed record
    // does not hold on to a texture from its earlier use.
    surface->second = MetalRef<MetalTexture>(resolve);
    return ShellMetalHandle(surface);
}

RenderSurfaceBase* ShellCreateRenderDepthSurfaceMTL(RenderSurfaceBase* previous, MetalTexture* depth,
                                                    MetalTexture* stencil, int width, int height, int samples,
                                                    bool backBuffer)
{
    if (ShellMetalDevice() == nullptr)
        return nullptr;
    MetalRenderSurface* surface = ShellMetalSurface(previous, false, width, height, samples, backBuffer);
    surface->texture = MetalRef<MetalTexture>(depth);
    // The same field holds the stencil texture here and the resolve texture in a colour surface,
    // so code reading it must know which kind of record it has.
    surface->second = MetalRef<MetalTexture>(stencil);
    return ShellMetalHandle(surface);
}

RenderSurfaceBase* ShellCreateEmptyRenderSurfaceMTL(RenderSurfaceBase* previous, bool color, int width, int height,
                                                    int samples, bool backBuffer)
{
    if (ShellMetalDevice() == nullptr)
        return nullptr;
    MetalRenderSurface* surface = ShellMetalSurface(previous, color, width, height, samples, backBuffer);
    // Assigned rather than combined, so kPlaceholder replaces any flags the record had.
    surface->flags = MetalRenderSurface::kPlaceholder;
    return ShellMetalHandle(surface);
}

void ShellDestroyRenderSurfaceMTL(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    if (GfxDeviceMetal* device = ShellMetalDevice())
    {
        // The handle is a local copy: the shell's own pointer is not cleared and must not be used
        // after this call.
        RenderSurfaceHandle handle = reinterpret_cast<RenderSurfaceHandle>(surface);
        device->DestroyRenderSurface(handle);
    }
    else
        FreeRenderSurfaceRecordMetal(ShellMetalRecord(surface));
}

void ShellSetRenderTargetMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDeviceMetal* device = ShellMetalDevice();
    if (device == nullptr || (color == nullptr && depth == nullptr))
        return;
    MetalSetBackBufferSurfaces(*device, ShellMetalRecord(color), ShellMetalRecord(depth));
    // The targets are the device's own back-buffer records, not the shell's pair, so the pair has
    // to be set as the back buffer first.
    RenderSurfaceHandle colors[1] = {HandleFromMetalSurface(&device->GetBackBufferColor())};
    device->SetRenderTargets(1, colors, HandleFromMetalSurface(&device->GetBackBufferDepth()), 0, 0);
}

void ShellSetBackBufferMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (GfxDeviceMetal* device = ShellMetalDevice())
        MetalSetBackBufferSurfaces(*device, ShellMetalRecord(color), ShellMetalRecord(depth));
}

bool ShellSetMainBackBufferMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDeviceMetal* device = ShellMetalDevice();
    // The false result sends ShellSetMainBackBuffer on to its GLES path.
    if (device == nullptr)
        return false;
    MetalSetBackBufferSurfaces(*device, ShellMetalRecord(color), ShellMetalRecord(depth));
    const MetalRenderSurface* sized = color != nullptr ? ShellMetalRecord(color) : ShellMetalRecord(depth);
    // Still true with both surfaces null: a Metal device runs, so the GLES path must not be tried,
    // and the recorded sizes stay as they were.
    if (sized == nullptr)
        return true;
    // A render worker's client answers the back buffer's size on the main thread.
    if (auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevicePtr()))
        client->SetBackBufferSize(sized->width, sized->height);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetScreenSize(float(sized->width), float(sized->height));
    return true;
}

void ShellStartFrameMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth, int frameNumber)
{
    if (GfxDeviceMetal* device = ShellMetalDevice())
        MetalBeginFrame(*device, ShellMetalRecord(color), ShellMetalRecord(depth), uint32_t(frameNumber));
}

MetalCommandBuffer* ShellCurrentCommandBufferMTL()
{
    GfxDeviceMetal* device = ShellMetalDevice();
    return device != nullptr ? MetalEnsureCommandBuffer(*device) : nullptr;
}

MetalCommandBuffer* ShellTakeCommandBufferMTL()
{
    GfxDeviceMetal* device = ShellMetalDevice();
    // Detach gives up the reference without releasing it; otherwise the temporary would drop it at
    // the end of this statement. The caller now has to release the buffer.
    return device != nullptr ? MetalTakeCommandBuffer(*device).Detach() : nullptr;
}

void ShellFrameCompletedMTL(int frameNumber)
{
    // The same conversion as in ShellStartFrameMTL, so a frame's two numbers compare equal even
    // when negative: -1 becomes 4294967295 in both.
    if (GfxDeviceMetal* device = ShellMetalDevice())
        MetalFrameCompleted(*device, uint32_t(frameNumber));
}

void ShellPresentDrawableMTL(MetalDrawable* drawable)
{
    GfxDeviceMetal* device = ShellMetalDevice();
    if (device == nullptr || drawable == nullptr)
        return;
    MetalEndRenderPass(*device);
    // This only records the present in the frame's command buffer, so it has to come before that
    // buffer is committed.
    MetalEnsureCommandBuffer(*device)->PresentDrawable(drawable);
}

void ShellBlitToBackBufferMTL(MetalTexture* target, unsigned renderWidth, unsigned renderHeight, unsigned systemWidth,
                              unsigned systemHeight)
{
    if (target == nullptr || renderWidth == 0 || renderHeight == 0)
        return;
    // A Metal blit encoder copies texels but cannot scale. A 1280x720 frame for a 1920x1080 system
    // is therefore drawn through the screen manager's texture, while equal sizes take the direct
    // copy below.
    if (renderWidth != systemWidth || renderHeight != systemHeight)
    {
        ShellBlitLowerResFrame(intptr_t(target), renderWidth, renderHeight, systemWidth, systemHeight);
        return;
    }
    GfxDeviceMetal* device = ShellMetalDevice();
    MetalTexture* destination = device != nullptr ? device->GetBackBufferColor().texture.Get() : nullptr;
    // The back buffer may have no texture yet, as with a placeholder surface, and then there is
    // nothing to copy into.
    if (destination == nullptr)
        return;
    // Metal allows one open encoder per command buffer, so the render pass must end before the
    // blit encoder is made.
    MetalEndRenderPass(*device);
    MetalBlitCommandEncoder* blit = MetalEnsureCommandBuffer(*device)->NewBlitCommandEncoder();
    if (blit == nullptr)
        return;
    // Copies the whole image from slice 0, level 0 to the same place in the back buffer. Metal
    // requires both textures to have the same sample count and compatible pixel formats.
    blit->CopyFromTexture(target, 0, 0, {0, 0, 0}, {renderWidth, renderHeight, 1}, destination, 0, 0, {0, 0, 0});
    // An encoder must be ended before it is released, and before another one is opened on the same
    // command buffer.
    blit->EndEncoding();
    blit->Release();
}
