#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderSurfaceBase.h"

class GfxDeviceGLES20;
class ImageReference;

// A render texture's colour or depth buffer, or one of the screen's: the record behind a RenderSurfaceHandle.
struct RenderSurfaceGLES20 : RenderSurfaceBase
{
    enum Flags : uint32_t
    {
        kHasMips = 2,
        kSRGB = 4,
        kShadowCompare = 8,
        kRegenerateMips = 0x80,
    };
    uint32_t flags = 0;
    bool shouldDiscard = false;
    bool shouldClear = false;
    bool packedDepthStencil = false;
    unsigned renderbuffer = 0;
    int32_t format = 0; // RenderTextureFormat of colour, depth format (0 none, 1 16-bit, 2 24-bit + stencil) of depth
    int32_t dimension = kTexDim2D;
};

inline RenderSurfaceGLES20* SurfaceFromHandle(RenderSurfaceHandle handle)
{
    return static_cast<RenderSurfaceGLES20*>(handle);
}
inline RenderSurfaceHandle HandleFromSurface(RenderSurfaceGLES20* surface)
{
    return surface;
}

// The surfaces bound together: the key of the framebuffer cache.
struct RenderTargetKey
{
    RenderSurfaceGLES20* colors[4] = {};
    RenderSurfaceGLES20* depth = nullptr;
    int32_t count = 1;
    int32_t mipLevel = 0;
    int32_t face = -1;

    bool operator<(const RenderTargetKey& other) const;
    bool operator==(const RenderTargetKey& other) const;
    bool Contains(const RenderSurfaceGLES20* surface) const;
};

// Render surfaces, the framebuffer cache and the switching of targets, deferred until the next draw.
class RenderSurfacesGLES20
{
public:
    // `backColor` and `backDepth` stand for the back buffer when a device gives records of its own kind for them
    // (they must outlive this layer); by default the layer's own plain records do.
    explicit RenderSurfacesGLES20(GfxDeviceGLES20& device, RenderSurfaceGLES20* backColor = nullptr,
                                  RenderSurfaceGLES20* backDepth = nullptr);
    virtual ~RenderSurfacesGLES20();
    RenderSurfacesGLES20(const RenderSurfacesGLES20&) = delete;
    RenderSurfacesGLES20& operator=(const RenderSurfacesGLES20&) = delete;

    virtual RenderSurfaceGLES20* CreateColorSurface(TextureID texture, int width, int height, int samples,
                                                    TextureDimension dim, uint32_t flags, RenderTextureFormat format);
    virtual RenderSurfaceGLES20* CreateDepthSurface(TextureID texture, int width, int height, uint32_t flags,
                                                    int depthFormat, int samples, TextureDimension dim);
    // Releases and frees the surface and nulls the pointer; back-buffer surfaces are left alone.
    void Destroy(RenderSurfaceGLES20*& surface);

    // True when the targets changed; GL is only touched by Apply.
    bool SetRenderTargets(int count, RenderSurfaceGLES20* const* colors, RenderSurfaceGLES20* depth, int mipLevel,
                          int face);
    void Apply();
    RenderSurfaceGLES20* GetActiveColorSurface() const { return m_Requested.colors[0]; }
    RenderSurfaceGLES20* GetActiveDepthSurface() const { return m_Requested.depth; }
    bool HasColorTarget() const;
    bool IsMultisampledTarget() const;
    RenderTextureFormat GetCurrentColorFormat() const;
    RenderTextureFormat GetSurfaceColorFormat(const RenderSurfaceGLES20* surface) const;
    const RenderTargetKey& GetRequested() const { return m_Requested; }
    const RenderTargetKey& GetApplied() const { return m_Applied; }
    bool IsApplied() const { return m_TargetsApplied; }

    void DiscardContents(RenderSurfaceGLES20* surface);
    // A clear about to be made stands in for the pending clears it covers: unscissored (scissor null), or with
    // a scissor rectangle (x, y, width, height) over the whole requested target.
    void DropPendingClears(bool color, bool depthAndStencil, const int* scissor);
    // A clear of the back buffer's depth and stencil to 1 and 0 over the whole target (scissor as above) waits,
    // as the frame start's does, for the target's next use, so that a clear made before then stands in for it.
    // False when it cannot wait and is to be made now.
    bool DeferBackBufferDepthClear(const int* scissor);
    void SetBackBufferClearFlags(bool clear);
    // Of a clear about to be made on the applied target, the bits the last clear there already left as asked:
    // nothing drawn, copied or bound elsewhere since, both over the whole target (scissor as above).
    uint32_t ClearedAlready(uint32_t flags, const float color[4], float depth, int stencil, const int* scissor) const;
    // A clear was made on the applied target: remembered when it covers the whole target.
    void NoteClear(uint32_t flags, const float color[4], float depth, int stencil, const int* scissor);
    // Something may have written a target: the last clear no longer stands for what they hold.
    void ForgetLastClear() { m_LastClear.flags = 0; }
    void DiscardBackBufferDepth();
    // GL's framebuffer is the back buffer's (made current, or still current from the last Apply).
    bool IsBackBufferApplied() const { return m_Applied.depth == &m_BackDepth; }
    // After a context loss: every GL object is gone, so the cache is emptied without deleting any, and the
    // surfaces' storage is made again.
    virtual void ForgetFramebuffers();
    virtual void RecreateSurfaces();

    // The framebuffer of the key, made and cached when new; 0 (logged) when GL finds it incomplete.
    unsigned GetFramebuffer(const RenderTargetKey& key);
    unsigned GetDefaultFramebuffer();
    RenderSurfaceGLES20* GetBackBufferColor() { return &m_BackColor; }
    RenderSurfaceGLES20* GetBackBufferDepth() { return &m_BackDepth; }
    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }

    // The shell's own buffers. Records made here wrap GL objects the shell owns: they are never in the
    // surface list, their framebuffers are never deleted here, and freeing one frees only the record.
    virtual RenderSurfaceGLES20* CreateBackBufferColorSurface(RenderSurfaceGLES20* surface, unsigned glTexture,
                                                              unsigned glRenderbuffer, int width, int height,
                                                              bool use32Bit, int samples, bool backBuffer);
    virtual RenderSurfaceGLES20* CreateBackBufferDepthSurface(RenderSurfaceGLES20* surface, unsigned glTexture,
                                                              unsigned glRenderbuffer, int width, int height,
                                                              bool use24Bit, int samples, bool backBuffer);
    // The shell's framebuffer that holds the pair (a null member stands for none).
    void RegisterFramebuffer(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth, unsigned framebuffer);
    // The pair becomes what the device's back buffer means; Activate also makes it the target with clears.
    void SetBackBufferSurfaces(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth);
    void ActivateBackBufferSurfaces(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth);
    void FreeBackBufferSurface(RenderSurfaceGLES20* surface);

    // Resolve, grab and readback.
    void ResolveColorSurface(RenderSurfaceGLES20* source, RenderSurfaceGLES20* destination);
    void GrabIntoRenderTexture(RenderSurfaceGLES20* destination, int x, int y, int width, int height);
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY);

protected:
    // A new framebuffer of the key's surfaces, cached; 0 when it is refused.
    virtual unsigned CreateFramebuffer(const RenderTargetKey& key);
    // After the key's framebuffer (of that name) was bound as the target.
    virtual void AfterBind(const RenderTargetKey&, unsigned) {}
    // Deletes every cached framebuffer that holds the surface.
    void RemoveFramebuffersUsing(const RenderSurfaceGLES20* surface);
    // Releases a surface's GL objects and frees it; a record of the shell's frees only the record.
    virtual void FreeSurface(RenderSurfaceGLES20* surface);
    virtual void FreeShellRecord(RenderSurfaceGLES20* surface) { delete surface; }
    // The surfaces this layer holds as members (the back buffer's and the shell pair's stand-ins).
    bool IsOwnRecord(const RenderSurfaceGLES20* surface) const
    {
        return surface == &m_BackColor || surface == &m_BackDepth || surface == &m_PlaceholderColor ||
               surface == &m_PlaceholderDepth;
    }
    bool IsGLES3() const;
    void AllocateColorStorage(RenderSurfaceGLES20& surface);
    void AllocateDepthStorage(RenderSurfaceGLES20& surface);
    void EnsureDefaultFramebuffer();
    void BindKey(const RenderTargetKey& key);
    // The surfaces of the key whose contents were declared unneeded while they were not bound: discarded now.
    void InvalidateOnBind(const RenderTargetKey& key, unsigned name);
    void HandlePendingDiscards();
    void HandlePendingClears();
    bool CoversRequestedTarget(const int* scissor) const;
    void DiscardAttachments(bool color, bool depth, unsigned target);
    void ResolveMultisample(RenderSurfaceGLES20* destination);
    RenderSurfaceGLES20* ResolveToTemporary();
    void RestoreAfterTemporary(int savedFramebuffer, RenderSurfaceGLES20* temporary);
    RenderTargetKey BackBufferKey();
    RenderTargetKey ShellPairKey(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth);
    RenderSurfaceGLES20* FillShellSurface(RenderSurfaceGLES20* surface, unsigned glTexture, unsigned glRenderbuffer,
                                          int width, int height, int samples, bool backBuffer);

    GfxDeviceGLES20& m_Device;
    std::map<RenderTargetKey, unsigned> m_Framebuffers;
    RenderTargetKey m_Requested;
    RenderTargetKey m_Applied;
    bool m_TargetsApplied = false;
    // A clear stands for the contents only while nothing wrote a target since; one record, as attachments
    // (the back buffer's depth) can be shared between framebuffers.
    struct LastClear
    {
        unsigned framebuffer = 0;
        uint32_t flags = 0;
        float color[4] = {};
        float depth = 1.0f;
        int stencil = 0;
    };
    LastClear m_LastClear;
    bool m_MakingPendingClears = false; // the pending clears' own Clear call must be made, not deferred again
    RenderSurfaceGLES20 m_OwnBackColor;
    RenderSurfaceGLES20 m_OwnBackDepth;
    RenderSurfaceGLES20& m_BackColor;
    RenderSurfaceGLES20& m_BackDepth;
    RenderSurfaceGLES20 m_PlaceholderColor;
    RenderSurfaceGLES20 m_PlaceholderDepth;
    bool m_DefaultKnown = false;
    unsigned m_DefaultFramebuffer = 0;
    RenderTextureFormat m_BackBufferFormat = kRTFormatARGB32;
    // Every surface made here, so a context loss can make their storage again.
    std::map<RenderSurfaceGLES20*, bool> m_Surfaces;
    // Framebuffers and records the shell made: never deleted here.
    std::set<unsigned> m_ShellFramebuffers;
    std::set<RenderSurfaceGLES20*> m_ShellSurfaces;
};
