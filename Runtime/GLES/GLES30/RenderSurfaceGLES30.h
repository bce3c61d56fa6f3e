#pragma once

#include <cstdint>
#include <memory>

#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"

class GfxDeviceGLES20;

// An OpenGL ES 3 render surface. The handle callers hold is the record it derives from; the kind says which GL
// object stands behind it and the attach calls put it into the bound framebuffer.
struct RenderSurfaceGLES30 : RenderSurfaceGLES20
{
    enum Kind : uint32_t
    {
        kTexture2D = 0,
        kTextureCube = 1,
        kRenderBuffer = 2,
        kRenderBufferCube = 3,
        kDummy = 4,
    };

    RenderSurfaceGLES30(Kind kind, unsigned internalFormat) : kind(kind), internalFormat(internalFormat) {}
    virtual ~RenderSurfaceGLES30() = default;
    RenderSurfaceGLES30(const RenderSurfaceGLES30&) = delete;
    RenderSurfaceGLES30& operator=(const RenderSurfaceGLES30&) = delete;

    // Into the bound framebuffer, on colour slot `index` or as depth (with stencil when the format has it);
    // `face` picks a cube face (clamped to 0-5) and `mipLevel` the level of a texture.
    virtual void AttachColor(int index, int face, int mipLevel) = 0;
    virtual void AttachDepth(int face) = 0;
    // Makes the GL storage (again, after a context loss); wrapped objects of the shell have none of ours.
    virtual void Allocate() {}
    // The GL names died with the context: forgotten, not deleted.
    virtual void ForgetNames() { renderbuffer = 0; }

    bool HasStencil() const;

    Kind kind;
    unsigned internalFormat; // GL sized format; 0 for a dummy
    bool wraps = false;      // over a GL object of the shell's, which is never allocated or deleted here
};

// A 2D texture named through the device's texture-id map.
struct RenderTexture2DGLES30 : RenderSurfaceGLES30
{
    // Allocates level 0 unless it wraps an existing texture.
    RenderTexture2DGLES30(GfxDeviceGLES20& device, TextureID texture, int width, int height, unsigned internalFormat,
                          uint32_t flags, bool wrap);
    ~RenderTexture2DGLES30() override;
    void AttachColor(int index, int face, int mipLevel) override;
    void AttachDepth(int face) override;
    void Allocate() override;

    GfxDeviceGLES20& device;
};

// A cube texture: six faces of level 0, +X, -X, +Y, -Y, +Z, -Z.
struct RenderTextureCubeGLES30 : RenderSurfaceGLES30
{
    RenderTextureCubeGLES30(GfxDeviceGLES20& device, TextureID texture, int width, int height,
                            unsigned internalFormat, uint32_t flags);
    ~RenderTextureCubeGLES30() override;
    void AttachColor(int index, int face, int mipLevel) override;
    void AttachDepth(int face) override;
    void Allocate() override;

    GfxDeviceGLES20& device;
};

struct RenderBufferGLES30 : RenderSurfaceGLES30
{
    // A new render buffer of `samples` (one below 2), or one that wraps the shell's `existing` name.
    RenderBufferGLES30(int width, int height, int samples, unsigned internalFormat, bool wrap = false,
                       unsigned existing = 0);
    ~RenderBufferGLES30() override;
    void AttachColor(int index, int face, int mipLevel) override;
    void AttachDepth(int face) override;
    void Allocate() override;
};

// Six render buffers of one format, size and sample count; the attach calls forward to the face's.
struct RenderBufferCubeGLES30 : RenderSurfaceGLES30
{
    RenderBufferCubeGLES30(int width, int height, int samples, unsigned internalFormat);
    void AttachColor(int index, int face, int mipLevel) override;
    void AttachDepth(int face) override;
    void Allocate() override;
    void ForgetNames() override;

    std::unique_ptr<RenderBufferGLES30> faces[6];
};

// Stands for no buffer (a depth-only target's colour, a colour-only one's depth) and for the shell's back buffer.
struct DummyRenderSurfaceGLES30 : RenderSurfaceGLES30
{
    DummyRenderSurfaceGLES30() : RenderSurfaceGLES30(kDummy, 0) {}
    void AttachColor(int, int, int) override {}
    void AttachDepth(int) override {}
};
