/*
 * Stands in for a drawing device in render-target tests: it renders nothing and notes what it is
 * asked to do. A surface handle is the address of a Surface record, so a test can turn a handle
 * back into the size, format and flags it was made with. Creation adds records to an owned list,
 * while binding, resolving, grabbing and discarding update members that the test reads afterwards.
 * The published device and the graphics capabilities are global state, so keep one instance alive
 * at a time.
 */
#pragma once

#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"

// A null device with render surfaces: every surface it makes is a record of what it was made with, and it keeps
// the bound targets, resolves, grabs and discards. The capabilities are those of a device with every render-texture
// feature (limit 1024); a test takes features away. Published as the device while alive.
class RenderTargetTestDevice : public NullGfxDevice
{
public:
    // Filled by position in the two Create functions, so a field that is added or moved here must
    // be matched in both brace lists.
    struct Surface
    {
        TextureID texture;
        // For a depth surface, format holds the depth format and depth is 1.
        int width = 0, height = 0, samples = 1, depth = 1, dimension = 0, format = 0;
        uint32_t flags = 0;
        bool color = false;
        bool backBuffer = false;
    };
    struct Grab
    {
        RenderSurfaceHandle color;
        int x, y, width, height;
    };

    RenderTargetTestDevice()
    {
        ResetCaps();
        m_BackColor.color = true;
        m_BackColor.backBuffer = m_BackDepth.backBuffer = true;
        m_BackColor.width = m_BackDepth.width = 320;
        m_BackColor.height = m_BackDepth.height = 240;
        SetBackBufferColorSurface(Handle(&m_BackColor));
        SetBackBufferDepthSurface(Handle(&m_BackDepth));
        // The back buffer counts as bound from the start, so the current target size reads 320 by
        // 240 before SetRenderTargets is first called.
        m_Colors[0] = Handle(&m_BackColor);
        m_Depth = Handle(&m_BackDepth);
        SetGfxDevice(this);
    }
    ~RenderTargetTestDevice() override
    {
        // Withdraws the pointer before the object is gone, and resets the global capabilities so
        // the granted features do not reach the next test.
        SetGfxDevice(nullptr);
        ResetGraphicsCaps();
    }

    // The capabilities of the constructor again, and nothing refused.
    void ResetCaps()
    {
        ResetGraphicsCaps();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.hasRenderTextureMips = true;
        caps.npotRenderTextures = kNPOTFull;
        caps.maxRenderTextureSize = 1024;
        caps.hasMultiSample = true;
        caps.hasDepthTextures = caps.hasShadowSamplers = true;
        for (bool& supported : caps.supportsRenderTextureFormat)
            supported = true;
        // Clears the refusal switches but not the records: resolves, grabs, discards and the
        // destroyed count carry on.
        refuseColor = refuseSingleSampleColor = false;
    }

    // The cast is unchecked, so the handle must come from this device and its surface must still
    // be alive.
    static Surface* Record(RenderSurfaceHandle handle) { return reinterpret_cast<Surface*>(handle); }
    static RenderSurfaceHandle Handle(Surface* surface) { return reinterpret_cast<RenderSurfaceHandle>(surface); }

    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                 TextureDimension dim, RenderTextureFormat format,
                                                 uint32_t flags) override
    {
        // A refusal adds no record. With refuseSingleSampleColor set, a request for 4 samples
        // succeeds and one for 1 sample returns null.
        if (refuseColor || (refuseSingleSampleColor && samples == 1))
            return nullptr;
        return Make({texture, width, height, samples, depth, dim, format, flags, true, false});
    }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 TextureDimension dim, int depthFormat, uint32_t flags) override
    {
        return Make({texture, width, height, samples, 1, dim, depthFormat, flags, false, false});
    }
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override
    {
        // Empties the slot instead of erasing it, which keeps the creation order of the rest. A
        // null handle or a back buffer frees nothing, yet still raises the count.
        for (auto& owned : m_Surfaces)
            if (Handle(owned.get()) == surface)
                owned.reset();
        ++destroyed;
        surface = nullptr;
    }
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override
    {
        NullGfxDevice::SetRenderTargets(count, colors, depth, mipLevel, face);
        // Remembers colour slot 0 whatever the count is, so colors must point to at least one
        // handle.
        m_Colors[0] = colors[0];
        m_Depth = depth;
        boundMip = mipLevel;
    }
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override { return index == 0 ? m_Colors[0] : nullptr; }
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return m_Depth; }
    bool GetRenderSurfaceInfo(RenderSurfaceHandle surface, int& width, int& height, bool& backBuffer) const override
    {
        // On a null handle the output arguments are left untouched.
        if (surface == nullptr)
            return false;
        width = Record(surface)->width;
        height = Record(surface)->height;
        backBuffer = Record(surface)->backBuffer;
        return true;
    }
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override
    {
        resolves.push_back({source, destination});
    }
    void DiscardContents(RenderSurfaceHandle surface) override { discarded.push_back(surface); }
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width,
                               int height) override
    {
        grabs.push_back({color, x, y, width, height});
    }
    // Reads through the bound colour handle, which must be non-null and refer to a live surface.
    int GetCurrentTargetWidth() const override { return Record(m_Colors[0])->width; }
    int GetCurrentTargetHeight() const override { return Record(m_Colors[0])->height; }

    // The surfaces alive now, in creation order.
    std::vector<Surface*> Alive() const
    {
        std::vector<Surface*> alive;
        for (const auto& owned : m_Surfaces)
            if (owned)
                alive.push_back(owned.get());
        return alive;
    }

    bool refuseColor = false;
    // Refuses a multisampled texture's resolve surface while its multisampled surface is made.
    bool refuseSingleSampleColor = false;
    int destroyed = 0;
    int boundMip = 0;
    std::vector<std::pair<RenderSurfaceHandle, RenderSurfaceHandle>> resolves;
    std::vector<RenderSurfaceHandle> discarded;
    std::vector<Grab> grabs;

private:
    RenderSurfaceHandle Make(const Surface& surface)
    {
        // Each record has its own allocation, so growth of the vector does not move it and handles
        // given out earlier stay valid.
        m_Surfaces.push_back(std::make_unique<Surface>(surface));
        return Handle(m_Surfaces.back().get());
    }

    // The back buffers are members outside m_Surfaces, so Alive does not list them.
    Surface m_BackColor;
    Surface m_BackDepth;
    RenderSurfaceHandle m_Colors[1] = {};
    RenderSurfaceHandle m_Depth = nullptr;
    std::vector<std::unique_ptr<Surface>> m_Surfaces;
};
