#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"

struct RenderSurfaceGLES30;
struct RenderBufferGLES30;

// The OpenGL ES 3 device's render surfaces and framebuffers. It keeps the shared layer's target switching and
// cache, and makes its surfaces as RenderSurfaceGLES30 objects: a framebuffer is built once per combination of
// attachments (kept even when GL finds it incomplete) and bound with its draw buffers and pending discards.
class FramebufferCacheGLES30 : public RenderSurfacesGLES20
{
public:
    explicit FramebufferCacheGLES30(GfxDeviceGLES20& device);
    ~FramebufferCacheGLES30() override;

    RenderSurfaceGLES20* CreateColorSurface(TextureID texture, int width, int height, int samples,
                                            TextureDimension dim, uint32_t flags, RenderTextureFormat format) override;
    RenderSurfaceGLES20* CreateDepthSurface(TextureID texture, int width, int height, uint32_t flags,
                                            int depthFormat, int samples, TextureDimension dim) override;
    void ForgetFramebuffers() override;
    void RecreateSurfaces() override;

    // A framebuffer of one-sample render buffers of the colour and depth formats (0 for none) and size, for
    // resolving into: the buffers are made on first use and kept, the framebuffer is cached like any other.
    unsigned GetTemporaryFramebuffer(unsigned colorFormat, unsigned depthFormat, int width, int height);
    size_t GetTemporaryBufferCount() const { return m_RenderBuffers.size(); }

    // The surface behind a record of this layer; null for the layer's own stand-ins of the back buffer.
    RenderSurfaceGLES30* AsGLES30(RenderSurfaceGLES20* surface) const;

    // The shell's own objects: a texture surface that wraps its texture when it gives one, else a render buffer
    // that wraps its render buffer. A record of the shell's given back keeps its texture id and is refreshed in
    // place while it wraps the same kind of object.
    RenderSurfaceGLES20* CreateBackBufferColorSurface(RenderSurfaceGLES20* surface, unsigned glTexture,
                                                      unsigned glRenderbuffer, int width, int height, bool use32Bit,
                                                      int samples, bool backBuffer) override;
    RenderSurfaceGLES20* CreateBackBufferDepthSurface(RenderSurfaceGLES20* surface, unsigned glTexture,
                                                      unsigned glRenderbuffer, int width, int height, bool use24Bit,
                                                      int samples, bool backBuffer) override;

protected:
    unsigned CreateFramebuffer(const RenderTargetKey& key) override;
    void AfterBind(const RenderTargetKey& key, unsigned name) override;
    void FreeSurface(RenderSurfaceGLES20* surface) override;
    void FreeShellRecord(RenderSurfaceGLES20* surface) override;

private:
    RenderSurfaceGLES20* NewTextureSurface(TextureID texture, int width, int height, TextureDimension dim,
                                           unsigned internalFormat, uint32_t flags);
    RenderSurfaceGLES20* NewRenderBuffer(int width, int height, int samples, TextureDimension dim,
                                         unsigned internalFormat);
    RenderSurfaceGLES20* Register(RenderSurfaceGLES20* surface);
    RenderBufferGLES30* TemporaryRenderBuffer(unsigned format, int width, int height, bool color);
    RenderSurfaceGLES20* CreateExternalSurface(RenderSurfaceGLES20* previous, unsigned internalFormat,
                                               unsigned glTexture, unsigned glRenderbuffer, int width, int height,
                                               int samples, bool backBuffer);

    std::map<std::tuple<unsigned, int, int>, std::unique_ptr<RenderBufferGLES30>> m_RenderBuffers;
};
