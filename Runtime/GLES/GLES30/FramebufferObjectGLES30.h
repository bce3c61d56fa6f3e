#pragma once

#include <cstdint>

struct RenderSurfaceGLES20;
struct RenderTargetKey;

// The surfaces one framebuffer holds. Ordered by colour count, depth, cube face, mip level, then the colours in
// slot order (pointers compared as unsigned numbers), so that one combination maps to one framebuffer.
struct FramebufferAttachmentsGLES30
{
    int32_t colorCount = 1; // at most 4
    RenderSurfaceGLES20* colors[4] = {};
    RenderSurfaceGLES20* depth = nullptr;
    int32_t face = -1; // -1 when not a cube face
    // The level the colours are drawn into: render textures draw into their mip levels too.
    int32_t mipLevel = 0;

    static FramebufferAttachmentsGLES30 FromKey(const RenderTargetKey& key);
    bool operator<(const FramebufferAttachmentsGLES30& other) const;
    bool Contains(const RenderSurfaceGLES20* surface) const;
};

// A cached framebuffer: its GL name (0 for the window's own) and the surfaces it was built from.
struct FramebufferObjectGLES30
{
    unsigned name = 0;
    FramebufferAttachmentsGLES30 attachments;
};
