#include "Runtime/GLES/GLES30/FramebufferCacheGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GLES/GLES30/RenderSurfaceGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/FormatsGLES30.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr uint32_t kCreateNoBuffer = 0x40;

const char* IncompleteStatusName(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "UNSUPPORTED";
    default: return "unknown error";
    }
}

int ClampSamples(int samples)
{
    return std::max(1, std::min(samples, std::max(GetGraphicsCaps().maxSamples, 1)));
}
} // namespace

FramebufferCacheGLES30::FramebufferCacheGLES30(GfxDeviceGLES20& device) : RenderSurfacesGLES20(device)
{
}

FramebufferCacheGLES30::~FramebufferCacheGLES30()
{
    // The shell's GL objects stay; its records die with the device.
    for (RenderSurfaceGLES20* surface : m_ShellSurfaces)
    {
        if (surface->textureID != 0)
            m_Device.ForgetTextureName(TextureID(surface->textureID));
        delete AsGLES30(surface);
    }
    m_ShellSurfaces.clear();
    for (const auto& [surface, alive] : m_Surfaces)
        delete AsGLES30(surface);
    m_Surfaces.clear();
}

RenderSurfaceGLES30* FramebufferCacheGLES30::AsGLES30(RenderSurfaceGLES20* surface) const
{
    return surface == nullptr || IsOwnRecord(surface) ? nullptr : static_cast<RenderSurfaceGLES30*>(surface);
}

RenderSurfaceGLES20* FramebufferCacheGLES30::Register(RenderSurfaceGLES20* surface)
{
    m_Surfaces[surface] = true;
    return surface;
}

RenderSurfaceGLES20* FramebufferCacheGLES30::NewTextureSurface(TextureID texture, int width, int height,
                                                               TextureDimension dim, unsigned internalFormat,
                                                               uint32_t flags)
{
    if (dim == kTexDimCUBE)
        return Register(new RenderTextureCubeGLES30(m_Device, texture, width, height, internalFormat, flags));
    if (dim == kTexDim2D)
        return Register(new RenderTexture2DGLES30(m_Device, texture, width, height, internalFormat, flags, false));
    return nullptr;
}

RenderSurfaceGLES20* FramebufferCacheGLES30::NewRenderBuffer(int width, int height, int samples, TextureDimension dim,
                                                             unsigned internalFormat)
{
    samples = ClampSamples(samples);
    if (dim == kTexDimCUBE)
        return Register(new RenderBufferCubeGLES30(width, height, samples, internalFormat));
    if (dim == kTexDim2D)
        return Register(new RenderBufferGLES30(width, height, samples, internalFormat));
    return nullptr;
}

RenderSurfaceGLES20* FramebufferCacheGLES30::CreateColorSurface(TextureID texture, int width, int height, int samples,
                                                                TextureDimension dim, uint32_t flags,
                                                                RenderTextureFormat format)
{
    RenderSurfaceGLES20* s = nullptr;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (flags & kCreateNoBuffer)
    {
        s = Register(new DummyRenderSurfaceGLES30());
        s->width = width;
        s->height = height;
    }
    else if (!caps.hasRenderToTexture || format < 0 || format >= kRTFormatCount ||
             !caps.supportsRenderTextureFormat[format])
        return nullptr;
    else
    {
        const unsigned internalFormat = (flags & RenderSurfaceGLES20::kSRGB)
                                            ? unsigned(GL_SRGB8_ALPHA8)
                                            : GetColorSurfaceFormatGLES30(format, false);
        // Multisampled colour is drawn into a render buffer only, and resolved into the texture afterwards.
        if (texture.m_ID != 0 && samples < 2)
            s = NewTextureSurface(texture, width, height, dim, internalFormat, flags);
        else
            s = NewRenderBuffer(width, height, samples, dim, internalFormat);
    }
    if (s == nullptr)
        return nullptr;
    s->colorSurface = true;
    s->format = format; // a dummy keeps it too, so a depth-only target still writes no colour
    s->flags = flags;
    s->dimension = dim;
    return s;
}

RenderSurfaceGLES20* FramebufferCacheGLES30::CreateDepthSurface(TextureID texture, int width, int height,
                                                                uint32_t flags, int depthFormat, int samples,
                                                                TextureDimension dim)
{
    if (!GetGraphicsCaps().hasRenderToTexture)
        return nullptr;
    RenderSurfaceGLES20* s = nullptr;
    if (depthFormat == 0 || (flags & kCreateNoBuffer))
    {
        s = Register(new DummyRenderSurfaceGLES30());
        s->width = width;
        s->height = height;
    }
    else
    {
        const bool shadowMap = (flags & RenderSurfaceGLES20::kShadowCompare) != 0;
        const unsigned internalFormat = GetDepthSurfaceFormatGLES30(depthFormat, shadowMap);
        if (texture.m_ID == 0 || samples >= 2)
            s = NewRenderBuffer(width, height, samples, dim, internalFormat);
        else
            s = NewTextureSurface(texture, width, height, dim, internalFormat, flags);
    }
    if (s == nullptr)
        return nullptr;
    s->format = depthFormat;
    s->flags = flags;
    s->packedDepthStencil = static_cast<RenderSurfaceGLES30*>(s)->HasStencil();
    return s;
}

void FramebufferCacheGLES30::FreeSurface(RenderSurfaceGLES20* surface)
{
    delete AsGLES30(surface);
}

void FramebufferCacheGLES30::FreeShellRecord(RenderSurfaceGLES20* surface)
{
    delete AsGLES30(surface);
}

void FramebufferCacheGLES30::ForgetFramebuffers()
{
    RenderSurfacesGLES20::ForgetFramebuffers();
    for (const auto& [surface, alive] : m_Surfaces)
        AsGLES30(surface)->ForgetNames();
    for (const auto& [key, buffer] : m_RenderBuffers)
        buffer->ForgetNames();
    m_RenderBuffers.clear();
}

RenderBufferGLES30* FramebufferCacheGLES30::TemporaryRenderBuffer(unsigned format, int width, int height, bool color)
{
    std::unique_ptr<RenderBufferGLES30>& buffer = m_RenderBuffers[std::make_tuple(format, width, height)];
    if (buffer == nullptr)
    {
        buffer = std::make_unique<RenderBufferGLES30>(width, height, 1, format);
        buffer->colorSurface = color;
    }
    return buffer.get();
}

unsigned FramebufferCacheGLES30::GetTemporaryFramebuffer(unsigned colorFormat, unsigned depthFormat, int width,
                                                         int height)
{
    RenderTargetKey key;
    key.colors[0] = colorFormat != 0 ? TemporaryRenderBuffer(colorFormat, width, height, true) : nullptr;
    key.depth = depthFormat != 0 ? TemporaryRenderBuffer(depthFormat, width, height, false) : nullptr;
    return GetFramebuffer(key);
}

void FramebufferCacheGLES30::RecreateSurfaces()
{
    ForgetLastClear();
    for (const auto& [surface, alive] : m_Surfaces)
        AsGLES30(surface)->Allocate();
}

unsigned FramebufferCacheGLES30::CreateFramebuffer(const RenderTargetKey& key)
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    ForgetLastClear();
    for (int i = 0; i < std::min(key.count, 4); ++i)
    {
        // A surface without storage (a dummy, or a colour of a format that names no colour) would make the
        // framebuffer incomplete: it stays unattached.
        RenderSurfaceGLES30* color = AsGLES30(key.colors[i]);
        if (color != nullptr && color->internalFormat != 0)
            color->AttachColor(i, key.face, key.mipLevel);
    }
    if (RenderSurfaceGLES30* depth = AsGLES30(key.depth))
        depth->AttachDepth(key.face);
    // Kept all the same: drawing into it is GL's business, and it is reported once, here.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ErrorString(FormatToString("Framebuffer is not complete: %s", IncompleteStatusName(status)));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    m_Framebuffers[key] = name;
    return name;
}

void FramebufferCacheGLES30::AfterBind(const RenderTargetKey& key, unsigned name)
{
    // Draw buffers are framebuffer state: every slot that holds a surface is drawn into, in slot order. The
    // window's own framebuffer names its one colour buffer GL_BACK.
    GLenum drawBuffers[4] = {};
    GLsizei count = 0;
    for (int i = 0; i < std::min(key.count, 4); ++i)
        if (key.colors[i] != nullptr)
            drawBuffers[count++] = GLenum(GL_COLOR_ATTACHMENT0 + i);
    if (name == 0 && count != 0)
    {
        drawBuffers[0] = GL_BACK;
        count = 1;
    }
    glDrawBuffers(count, drawBuffers);
    InvalidateOnBind(key, name);
}

RenderSurfaceGLES20* FramebufferCacheGLES30::CreateExternalSurface(RenderSurfaceGLES20* previous,
                                                                   unsigned internalFormat, unsigned glTexture,
                                                                   unsigned glRenderbuffer, int width, int height,
                                                                   int samples, bool backBuffer)
{
    RenderSurfaceGLES30* s =
        previous != nullptr && m_ShellSurfaces.count(previous) != 0 ? AsGLES30(previous) : nullptr;
    const int32_t textureID = s != nullptr ? s->textureID : m_Device.CreateTextureID().m_ID;
    const auto kind = glTexture != 0 ? RenderSurfaceGLES30::kTexture2D : RenderSurfaceGLES30::kRenderBuffer;
    if (s != nullptr && s->kind != kind)
    {
        // The shell now gives the other kind of object: the old record goes with the framebuffers that held it.
        FreeBackBufferSurface(s);
        s = nullptr;
    }
    if (s == nullptr)
    {
        if (kind == RenderSurfaceGLES30::kTexture2D)
            s = new RenderTexture2DGLES30(m_Device, TextureID(textureID), width, height, internalFormat, 0, true);
        else
            s = new RenderBufferGLES30(width, height, samples, internalFormat, true, glRenderbuffer);
        m_ShellSurfaces.insert(s);
    }
    if (glTexture != 0)
        m_Device.AdoptTextureName(TextureID(textureID), glTexture);
    else
        m_Device.ForgetTextureName(TextureID(textureID));
    s->textureID = textureID;
    s->renderbuffer = glTexture != 0 ? 0 : glRenderbuffer;
    s->internalFormat = internalFormat;
    s->width = width;
    s->height = height;
    s->samples = std::max(samples, 1);
    s->dimension = kTexDim2D;
    s->backBuffer = backBuffer;
    s->packedDepthStencil = s->HasStencil();
    return s;
}

RenderSurfaceGLES20* FramebufferCacheGLES30::CreateBackBufferColorSurface(RenderSurfaceGLES20* surface,
                                                                          unsigned glTexture, unsigned glRenderbuffer,
                                                                          int width, int height, bool use32Bit,
                                                                          int samples, bool backBuffer)
{
    RenderSurfaceGLES20* s = CreateExternalSurface(surface, use32Bit ? GL_RGBA8 : GL_RGB565, glTexture,
                                                   glRenderbuffer, width, height, samples, backBuffer);
    s->colorSurface = true;
    s->format = use32Bit ? kRTFormatARGB32 : kRTFormatRGB565;
    return s;
}

RenderSurfaceGLES20* FramebufferCacheGLES30::CreateBackBufferDepthSurface(RenderSurfaceGLES20* surface,
                                                                          unsigned glTexture, unsigned glRenderbuffer,
                                                                          int width, int height, bool use24Bit,
                                                                          int samples, bool backBuffer)
{
    // A 16-bit buffer has no stencil to attach: it would make a framebuffer built here incomplete.
    RenderSurfaceGLES20* s =
        CreateExternalSurface(surface, use24Bit ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, glTexture,
                              glRenderbuffer, width, height, samples, backBuffer);
    s->colorSurface = false;
    s->format = use24Bit ? 2 : 1;
    return s;
}
