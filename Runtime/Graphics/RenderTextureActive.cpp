/*
 * Points the device at a render texture or the back buffer and keeps the dependent state in step:
 * viewport, projection inversion and the device's record of the active texture. SetActive turns a
 * texture into surface handles, and SetActiveSurfaces does the binding, resolving the outgoing
 * multisampled texture first. That active texture is held by the device, so the order of resolve,
 * bind and record matters. The remaining functions set sRGB writing, copy pixels from the current
 * target and adjust texel size for flipped targets.
 */
#include "Runtime/Graphics/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/DeviceRect.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Image/TextureFormat.h"

// Binding render textures or the back buffer as the device's render target, and what depends on the target.

namespace
{
enum ActiveTargetFlags : uint32_t
{
    kActiveKeepViewport = 1,
    kActiveForceResolve = 2,
};

bool IsRenderTextureSurface(GfxDevice& device, RenderSurfaceHandle surface, int& width, int& height)
{
    bool backBuffer = false;
    if (surface == nullptr || !device.GetRenderSurfaceInfo(surface, width, height, backBuffer))
        return false;
    return !backBuffer;
}

bool IsBackBufferSurface(GfxDevice& device, RenderSurfaceHandle surface)
{
    int width = 0, height = 0;
    bool backBuffer = false;
    return surface != nullptr && device.GetRenderSurfaceInfo(surface, width, height, backBuffer) && backBuffer;
}
} // namespace

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture* target = CreateIfNeeded(texture);
    RenderSurfaceHandle color, depth;
    if (target != nullptr)
    {
        color = target->m_ColorSurface;
        depth = target->m_DepthSurface;
        if (!target->m_MipMap)
            mipLevel = 0;
    }
    else
    {
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        mipLevel = 0;
    }
    return SetActiveSurfaces(1, &color, depth, target, mipLevel, cubeFace, flags);
}

bool RenderTexture::SetActiveSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    // Without render textures the caller's own array is overwritten with back buffer handles, so
    // colors must be writable and hold at least one entry.
    if (!IsEnabled())
    {
        colors[0] = device.GetBackBufferColorSurface();
        for (int i = 1; i < count; ++i)
            colors[i] = nullptr;
        depth = device.GetBackBufferDepthSurface();
    }
    int width = 1, height = 1;
    const bool renderTexture = IsRenderTextureSurface(device, colors[0], width, height);
    // The query may have filled in the back buffer's size, so 1 by 1 is put back for the mip clamp
    // below.
    if (!renderTexture)
        width = height = 1;
    mipLevel = std::clamp(mipLevel, 0, std::max(CalculateMipMapCount(width, height, 1) - 1, 0));

    RenderSurfaceHandle previousColor = device.GetActiveRenderColorSurface(0);
    RenderSurfaceHandle previousDepth = device.GetActiveRenderDepthSurface();
    // Must run before the active texture is replaced, since it is the outgoing one that gets
    // resolved. Only the first colour surface is compared, so a change of depth alone resolves
    // nothing unless flag 2 is set.
    if (colors[0] != previousColor || (flags & kActiveForceResolve) != 0)
    {
        RenderTexture* active = device.GetActiveRenderTexture();
        if (active != nullptr && active->m_AntiAliasing >= 2)
            active->ResolveAntiAliasing();
    }
    // The device takes no flags of its own here: the shell's devices give flags 4 and 8 no meaning.
    device.SetRenderTargets(count, colors, depth, mipLevel, cubeFace);
    // Rebinding the same render texture surfaces stops here, leaving the viewport, inversion and
    // recorded texture as they were. The back buffer goes on, so its viewport follows the current
    // window rectangle.
    if (colors[0] == previousColor && depth == previousDepth && colors[0] != nullptr &&
        !IsBackBufferSurface(device, previousColor))
        return false;

    device.SetActiveRenderTexture(texture);
    const bool invert = renderTexture && !device.UsesBottomLeftRenderTargets();
    if ((flags & kActiveKeepViewport) == 0)
    {
        // A 256 by 128 texture at mip 2 gets a viewport of 64 by 32.
        if (renderTexture)
            device.SetViewport(0, 0, width >> mipLevel, height >> mipLevel);
        else
        {
            // The window rectangle has a bottom-left origin; top-left devices take it flipped.
            const Rectf window = GetRenderTargetWindowRect();
            RectInt rect;
            rect.x = int(std::lround(window.x));
            rect.y = int(std::lround(window.y));
            rect.width = int(std::lround(window.width));
            rect.height = int(std::lround(window.height));
            FlipRectToDeviceOrigin(device, rect);
            device.SetViewport(rect.x, rect.y, rect.width, rect.height);
        }
    }
    device.SetInvertProjectionMatrix(invert);
    return true;
}

RenderTexture* RenderTexture::GetActive()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr ? device->GetActiveRenderTexture() : nullptr;
}

void RenderTexture::ApplySRGBWrite(RenderTexture* texture)
{
    const bool linear = GetActiveColorSpace() == 1;
    GetGfxDevice().SetSRGBWrite(texture == nullptr ? linear : linear && texture->m_SRGB);
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (!IsCreated())
        Create();
    // A multisampled texture receives the copy in its resolve surface. Null here, as after a
    // failed Create, means nothing is copied.
    RenderSurfaceHandle destination = m_AntiAliasing > 1 ? m_ResolveSurface : m_ColorSurface;
    if (destination == nullptr)
        return;
    // A negative origin is cut off the size: x of -10 with width 100 becomes x 0 with width 90.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GfxDevice& device = GetGfxDevice();
    device.GrabIntoRenderTexture(destination, m_DepthSurface, x, y, width, height);
    // A grab costs the GPU what a change of target does, and is counted as one.
    ++device.GetFrameStats().GetCounters().renderTargetChanges;
}

void SetTexelSizeYSign(Texture& texture, bool positive)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || device->UsesBottomLeftRenderTargets())
        return;
    const float y = texture.GetTexelSizeY();
    // Flips only a sign that disagrees with the request, so repeating a call changes nothing.
    if ((positive && y < 0.0f) || (!positive && y > 0.0f))
        texture.SetTexelSize(texture.GetTexelSizeX(), -y);
}
