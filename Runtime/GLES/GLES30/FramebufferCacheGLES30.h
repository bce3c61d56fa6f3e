#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GLES/GLES30/FramebufferObjectGLES30.h"
#include "Runtime/GLES/GLES30/RenderSurfaceGLES30.h"

// The device's two stand-ins for the shell's back buffer, made before the layer that points at them.
struct BackBufferStandInsGLES30
{
    DummyRenderSurfaceGLES30 backColor;
    DummyRenderSurfaceGLES30 backDepth;
};

// The OpenGL ES 3 device's render surfaces and framebuffers. It keeps the shared layer's target switching and
// cache, and makes its surfaces as RenderSurfaceGLES30 objects: a framebuffer is built once per combination of
// attachments (kept even when GL finds it incomplete) and bound with its draw buffers and pending discards. Its
// records are what the shared layer's key-to-name map points into: one record per description.
class FramebufferCacheGLES30 : private BackBufferStandInsGLES30, public RenderSurfacesGLES20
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

    // The surface behind a record of this layer; null for the plain stand-ins of a shell pair's missing member.
    RenderSurfaceGLES30* AsGLES30(RenderSurfaceGLES20* surface) const;

    // The cached record of the description, made when new: with an existing GL name (not -1) it takes that name
    // and attaches nothing.
    using RenderSurfacesGLES20::GetFramebuffer;
    FramebufferObjectGLES30* GetFramebuffer(const FramebufferAttachmentsGLES30& attachments, long existingName = -1);
    // The record of a target key, through the shared layer's map so that the layer deletes its framebuffer.
    FramebufferObjectGLES30* GetRecord(const RenderTargetKey& key);
    // The record of one colour surface (and a depth one, or none).
    FramebufferObjectGLES30* GetSingleColorRecord(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth = nullptr);
    // The record of the bound target, for the device's copies and discards; null while a switch is pending.
    FramebufferObjectGLES30* GetAppliedRecord();
    bool IsBackBufferRecord(const FramebufferObjectGLES30* record) const { return record == m_BackBufferRecord; }
    size_t GetRecordCount() const { return m_Records.size(); }
    // The record bound as the target by the last bind; null after InvalidateState and before the first bind.
    FramebufferObjectGLES30* GetCurrentRecord() const { return m_Current; }
    void ForgetCurrentRecord() { m_Current = nullptr; }
    // The record that binding the device's back buffer binds (its stand-ins' description); null until known.
    FramebufferObjectGLES30* GetBackBufferRecord() const { return m_BackBufferRecord; }

    // The shell's framebuffer of the pair becomes the record of their description.
    void RegisterExternalFramebuffer(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth, unsigned framebuffer);
    // The shell's pair becomes the back buffer of this device and of the process (see BindBackBuffer); `bind`
    // also makes it the target, cleared before its first use.
    void SetBackBuffer(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth, bool bind);
    // Binds the process's back-buffer record, the one the shell set last, with its one colour buffer; the
    // device's own when the shell set none.
    void BindBackBuffer();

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
    // Fills a new record: with an existing name it only takes it, else it builds, attaches and checks one.
    void CreateFramebuffer(FramebufferObjectGLES30& record, const FramebufferAttachmentsGLES30& attachments,
                           long existingName);
    // After glBindFramebuffer of the record: its draw buffers, and the discards its surfaces owe.
    void BindFramebuffer(const FramebufferObjectGLES30& record);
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

    // Forgets the records that hold the surface (the shared layer deletes their GL framebuffers).
    void RemoveRecordsUsing(const RenderSurfaceGLES20* surface);

    std::map<std::tuple<unsigned, int, int>, std::unique_ptr<RenderBufferGLES30>> m_RenderBuffers;
    std::map<FramebufferAttachmentsGLES30, FramebufferObjectGLES30> m_Records;
    FramebufferObjectGLES30* m_Current = nullptr;
    FramebufferObjectGLES30* m_BackBufferRecord = nullptr;
};
