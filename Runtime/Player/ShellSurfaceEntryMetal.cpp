#include "Runtime/Player/ShellEntry.h"

#include <algorithm>
#include <vector>

#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
GfxDeviceMetal* ShellMetalDevice()
{
    if (!IsGfxDeviceCreated())
        return nullptr;
    GfxDevice& device = GetRealGfxDevice();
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
    return InitRenderSurfaceMetal(ShellMetalRecord(previous), color, TextureID(), 0, width, height, samples,
                                  backBuffer);
}

// Bilinear scaling of 4-byte pixels, rows top first.
void ShellMetalScalePixels(const std::vector<uint8_t>& source, int sw, int sh, std::vector<uint8_t>& out, int dw,
                           int dh)
{
    out.assign(size_t(dw) * dh * 4, 0);
    for (int y = 0; y < dh; ++y)
    {
        const float fy = std::clamp((float(y) + 0.5f) * float(sh) / float(dh) - 0.5f, 0.0f, float(sh - 1));
        const int y0 = int(fy), y1 = std::min(y0 + 1, sh - 1);
        const float ty = fy - float(y0);
        for (int x = 0; x < dw; ++x)
        {
            const float fx = std::clamp((float(x) + 0.5f) * float(sw) / float(dw) - 0.5f, 0.0f, float(sw - 1));
            const int x0 = int(fx), x1 = std::min(x0 + 1, sw - 1);
            const float tx = fx - float(x0);
            for (int c = 0; c < 4; ++c)
            {
                auto at = [&](int px, int py) { return float(source[(size_t(py) * sw + px) * 4 + c]); };
                const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
                const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
                out[(size_t(y) * dw + x) * 4 + c] = uint8_t(top + (bottom - top) * ty + 0.5f);
            }
        }
    }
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
    surface->second = MetalRef<MetalTexture>(stencil);
    return ShellMetalHandle(surface);
}

RenderSurfaceBase* ShellCreateEmptyRenderSurfaceMTL(RenderSurfaceBase* previous, bool color, int width, int height,
                                                    int samples, bool backBuffer)
{
    if (ShellMetalDevice() == nullptr)
        return nullptr;
    MetalRenderSurface* surface = ShellMetalSurface(previous, color, width, height, samples, backBuffer);
    surface->flags = MetalRenderSurface::kPlaceholder;
    return ShellMetalHandle(surface);
}

void ShellDestroyRenderSurfaceMTL(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    if (GfxDeviceMetal* device = ShellMetalDevice())
    {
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
    if (device == nullptr)
        return false;
    MetalSetBackBufferSurfaces(*device, ShellMetalRecord(color), ShellMetalRecord(depth));
    const MetalRenderSurface* sized = color != nullptr ? ShellMetalRecord(color) : ShellMetalRecord(depth);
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
    return device != nullptr ? MetalTakeCommandBuffer(*device).Detach() : nullptr;
}

void ShellFrameCompletedMTL(int frameNumber)
{
    if (GfxDeviceMetal* device = ShellMetalDevice())
        MetalFrameCompleted(*device, uint32_t(frameNumber));
}

void ShellPresentDrawableMTL(MetalDrawable* drawable)
{
    GfxDeviceMetal* device = ShellMetalDevice();
    if (device == nullptr || drawable == nullptr)
        return;
    MetalEndRenderPass(*device);
    MetalEnsureCommandBuffer(*device)->PresentDrawable(drawable);
}

void ShellBlitToBackBufferMTL(MetalTexture* target, unsigned renderWidth, unsigned renderHeight, unsigned systemWidth,
                              unsigned systemHeight)
{
    GfxDeviceMetal* device = ShellMetalDevice();
    MetalTexture* destination = device != nullptr ? device->GetBackBufferColor().texture.Get() : nullptr;
    if (target == nullptr || destination == nullptr || renderWidth == 0 || renderHeight == 0)
        return;
    MetalEndRenderPass(*device);
    if (renderWidth == systemWidth && renderHeight == systemHeight)
    {
        MetalBlitCommandEncoder* blit = MetalEnsureCommandBuffer(*device)->NewBlitCommandEncoder();
        if (blit == nullptr)
            return;
        blit->CopyFromTexture(target, 0, 0, {0, 0, 0}, {renderWidth, renderHeight, 1}, destination, 0, 0, {0, 0, 0});
        blit->EndEncoding();
        blit->Release();
        return;
    }
    // Scaled: the frame's commands run, then the picture is scaled here and written over the displayed buffer.
    MetalRenderSurface source;
    source.color = true;
    source.texture = MetalRef<MetalTexture>(target);
    std::vector<uint8_t> pixels;
    TextureFormat format;
    if (!ReadPixelsMetal(*device, source, 0, 0, int(renderWidth), int(renderHeight), pixels, format))
        return;
    std::vector<uint8_t> scaled;
    ShellMetalScalePixels(pixels, int(renderWidth), int(renderHeight), scaled, int(systemWidth), int(systemHeight));
    std::string error;
    const MetalRegion region{{0, 0, 0}, {systemWidth, systemHeight, 1}};
    if (!destination->ReplaceRegion(region, 0, 0, scaled.data(), size_t(systemWidth) * 4, 0, &error))
        ErrorString("metal: the scaled copy into the displayed buffer failed: " + error);
}
