/*
 * Keeps the render surfaces of an OpenGL ES device and the framebuffer objects that join them into
 * render targets. A target is a RenderTargetKey of surface pointers, mip level and face, and a map
 * caches one GL framebuffer name per key. SetRenderTargets records what is wanted; Apply later
 * binds it, makes pending clears and refreshes mipmaps of the target being left. Surfaces made
 * here are owned through m_Surfaces, while those wrapping the shell's GL objects sit in
 * m_ShellSurfaces and lose just their record. The rest remembers the last full clear so a repeat
 * can be skipped, and resolves, grabs or reads back pixels.
 */
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GLES/GLES20/TexturesGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
using RenderbufferStorageMultisample = void(GL_APIENTRY*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using FramebufferTexture2DMultisample = void(GL_APIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint, GLsizei);
using ResolveMultisampleFramebuffer = void(GL_APIENTRY*)(void);

// Given as the bias in each SetTexture call below, where a texture is bound to be allocated,
// copied into or given mipmaps rather than sampled by a draw.
constexpr float kNoBias = std::numeric_limits<float>::infinity();

bool IsDepthFormat(int32_t format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

// Fills in the format and type pair for glTexImage2D. Half floats take their type from the
// capabilities because OpenGL ES 2 and 3 use different enum values for it. A format without a case
// leaves both at 0.
void ColorFormatOf(const RenderSurfaceGLES20& s, GLenum& format, GLenum& type)
{
    const GLenum half = GLenum(GetGraphicsCaps().halfFloatType);
    format = 0;
    type = 0;
    switch (s.format)
    {
    case kRTFormatARGB32:
        format = (s.flags & RenderSurfaceGLES20::kSRGB) ? GL_SRGB_ALPHA_EXT : GL_RGBA;
        type = GL_UNSIGNED_BYTE;
        break;
    case kRTFormatARGBHalf: format = GL_RGBA, type = half; break;
    case kRTFormatRGB565: format = GL_RGB, type = GL_UNSIGNED_SHORT_5_6_5; break;
    case kRTFormatARGB4444: format = GL_RGBA, type = GL_UNSIGNED_SHORT_4_4_4_4; break;
    case kRTFormatARGB1555: format = GL_RGBA, type = GL_UNSIGNED_SHORT_5_5_5_1; break;
    case kRTFormatARGBFloat: format = GL_RGBA, type = GL_FLOAT; break;
    case kRTFormatRGFloat: format = GL_RG_EXT, type = GL_FLOAT; break;
    case kRTFormatRGHalf: format = GL_RG_EXT, type = half; break;
    case kRTFormatRFloat: format = GL_RED_EXT, type = GL_FLOAT; break;
    case kRTFormatRHalf: format = GL_RED_EXT, type = half; break;
    case kRTFormatR8: format = GL_RED_EXT, type = GL_UNSIGNED_BYTE; break;
    default: break;
    }
}

// OpenGL ES 3 draws into half floats only through a sized internal format (its half-float type is the core
// one); the unsized form is an incomplete attachment there.
GLint ColorInternalFormatOf(GLenum format, GLenum type)
{
    constexpr GLenum kCoreHalfFloat = 0x140B;
    if (type != kCoreHalfFloat)
        return GLint(format);
    constexpr GLint kRGBA16F = 0x881A, kRG16F = 0x822F, kR16F = 0x822D;
    return format == GL_RGBA ? kRGBA16F : format == GL_RG_EXT ? kRG16F : format == GL_RED_EXT ? kR16F : GLint(format);
}

// Renderbuffers need a sized format, unlike the textures above. Two colour formats have one here
// and the others give 0.
GLenum RenderbufferColorFormat(int32_t format)
{
    return format == kRTFormatARGB32 ? GL_RGBA8_OES : format == kRTFormatRGB565 ? GL_RGB565 : 0;
}

void RenderbufferStorage(GLenum internalFormat, int samples, int width, int height)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const auto multisample =
        reinterpret_cast<RenderbufferStorageMultisample>(GetGLESEntryPoints().renderbufferStorageMultisample);
    // Samples are a request, not a promise: without the capability or the entry point the storage
    // falls back to one sample per pixel, although the surface record keeps its sample count.
    if (samples > 1 && caps.hasMultiSample && multisample != nullptr)
        multisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
}

// Works out a format from the channel sizes of the framebuffer bound at the moment, so the answer
// depends on the binding. Sizes 5, 6, 5, 0 give RGB565; a combination not listed, such as 8, 8, 8,
// 8, ends as ARGB32.
RenderTextureFormat FormatFromChannelBits()
{
    GLint r = 0, g = 0, b = 0, a = 0;
    glGetIntegerv(GL_RED_BITS, &r);
    glGetIntegerv(GL_GREEN_BITS, &g);
    glGetIntegerv(GL_BLUE_BITS, &b);
    glGetIntegerv(GL_ALPHA_BITS, &a);
    if (r == 4 && g == 4 && b == 4 && a == 4)
        return kRTFormatARGB4444;
    if (r == 5 && g == 5 && b == 5 && a == 1)
        return kRTFormatARGB1555;
    if (r == 5 && g == 6 && b == 5 && a == 0)
        return kRTFormatRGB565;
    return kRTFormatARGB32;
}

GLint CurrentFramebuffer()
{
    GLint name = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return name;
}

const char* FramebufferStatusName(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "incomplete attachment";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "missing attachment";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "incomplete dimensions";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "unsupported";
    default: return "unknown status";
    }
}

} // namespace

// Orders keys for the framebuffer map. Pointers go through std::less because a plain < between
// unrelated objects has no guaranteed order. All four colour slots are compared whatever the
// count, so unused slots must hold the same value in keys meant to be equal.
bool RenderTargetKey::operator<(const RenderTargetKey& o) const
{
    for (int i = 0; i < 4; ++i)
        if (colors[i] != o.colors[i])
            return std::less<const void*>()(colors[i], o.colors[i]);
    if (depth != o.depth)
        return std::less<const void*>()(depth, o.depth);
    if (count != o.count)
        return count < o.count;
    if (mipLevel != o.mipLevel)
        return mipLevel < o.mipLevel;
    return face < o.face;
}

// Built from operator< so that equality can't disagree with the map's idea of the same key. A
// field added to the key has to be added to the ordering alone.
bool RenderTargetKey::operator==(const RenderTargetKey& o) const
{
    return !(*this < o) && !(o < *this);
}

// Tells whether a key refers to a surface, which decides what must be dropped before that surface
// is freed. A null argument would match a key with an empty depth or colour slot, so callers check
// for null first.
bool RenderTargetKey::Contains(const RenderSurfaceGLES20* surface) const
{
    if (depth == surface)
        return true;
    for (int i = 0; i < std::min(count, 4); ++i)
        if (colors[i] == surface)
            return true;
    return false;
}

RenderSurfacesGLES20::RenderSurfacesGLES20(GfxDeviceGLES20& device, RenderSurfaceGLES20* backColor,
                                           RenderSurfaceGLES20* backDepth)
    : m_Device(device), m_BackColor(backColor != nullptr ? *backColor : m_OwnBackColor),
      m_BackDepth(backDepth != nullptr ? *backDepth : m_OwnBackDepth)
{
    m_PlaceholderColor.colorSurface = true;
    m_PlaceholderColor.backBuffer = m_PlaceholderDepth.backBuffer = true;
    m_BackColor = m_PlaceholderColor;
    m_BackDepth = m_PlaceholderDepth;
    // The back buffer's key is made from the addresses of its two records, so it stays the same
    // key when their contents are replaced later.
    m_Requested = m_Applied = BackBufferKey();
    // Framebuffer 0 is the starting guess. EnsureDefaultFramebuffer or SetBackBufferSurfaces
    // overwrites this entry, since on some platforms the shell draws to a framebuffer with another
    // name.
    m_Framebuffers[m_Requested] = 0;
}

RenderSurfacesGLES20::~RenderSurfacesGLES20()
{
    // Names that came from outside are skipped: 0, the default framebuffer, and those the shell
    // registered. Deleting one of them would destroy an object its owner may still use.
    for (const auto& [key, name] : m_Framebuffers)
        if (name != 0 && name != m_DefaultFramebuffer && m_ShellFramebuffers.count(name) == 0)
            glDeleteFramebuffers(1, &name);
    // The shell's GL objects stay; its records die with the device (the shell asks no device for them after).
    for (RenderSurfaceGLES20* surface : m_ShellSurfaces)
    {
        // The name is forgotten rather than deleted, so the device drops its link to the texture
        // while the texture object itself lives on.
        if (surface->textureID != 0)
            m_Device.ForgetTextureName(TextureID(surface->textureID));
        delete surface;
    }
    for (const auto& [surface, alive] : m_Surfaces)
    {
        if (surface->renderbuffer != 0)
            glDeleteRenderbuffers(1, &surface->renderbuffer);
        delete surface;
    }
}

RenderTargetKey RenderSurfacesGLES20::BackBufferKey()
{
    RenderTargetKey key;
    key.colors[0] = &m_BackColor;
    key.depth = &m_BackDepth;
    return key;
}

// Builds the key for a colour and depth pair from the shell, with a placeholder standing in for a
// missing half. RegisterFramebuffer and SetBackBufferSurfaces both go through here, which is what
// lets the second find the framebuffer stored by the first.
RenderTargetKey RenderSurfacesGLES20::ShellPairKey(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth)
{
    RenderTargetKey key;
    key.colors[0] = color != nullptr ? color : &m_PlaceholderColor;
    key.depth = depth != nullptr ? depth : &m_PlaceholderDepth;
    return key;
}

// Creates or refills the record for a GL object the shell owns. Refilling keeps the record's
// address, so framebuffer keys that point to it remain valid.
RenderSurfaceGLES20* RenderSurfacesGLES20::FillShellSurface(RenderSurfaceGLES20* s, unsigned glTexture,
                                                            unsigned glRenderbuffer, int width, int height,
                                                            int samples, bool backBuffer)
{
    // A record that is not one of the shell's (a stale or foreign handle) is not written into.
    if (s == nullptr || m_ShellSurfaces.count(s) == 0)
    {
        s = new RenderSurfaceGLES20;
        m_ShellSurfaces.insert(s);
    }
    // Read before the record is reset on the next line, which would wipe it. Keeping the ID means
    // that whoever holds it sees the new texture after a refill.
    const int32_t textureID = s->textureID != 0 ? s->textureID : m_Device.CreateTextureID().m_ID;
    *s = RenderSurfaceGLES20();
    s->textureID = textureID;
    // The ID exists even when the shell passes no texture. In that case any name adopted earlier
    // is dropped, so a lookup can't return a texture from the previous fill.
    if (glTexture != 0)
        m_Device.AdoptTextureName(TextureID(textureID), glTexture);
    else
        m_Device.ForgetTextureName(TextureID(textureID));
    // A surface is backed by one object, and the texture wins if both are given. CreateFramebuffer
    // relies on this when it picks how to attach the surface.
    s->renderbuffer = glTexture != 0 ? 0 : glRenderbuffer;
    s->width = width;
    s->height = height;
    s->samples = std::max(samples, 1);
    s->dimension = kTexDim2D;
    s->backBuffer = backBuffer;
    return s;
}

RenderSurfaceGLES20* RenderSurfacesGLES20::CreateBackBufferColorSurface(RenderSurfaceGLES20* surface,
                                                                        unsigned glTexture, unsigned glRenderbuffer,
                                                                        int width, int height, bool use32Bit,
                                                                        int samples, bool backBuffer)
{
    RenderSurfaceGLES20* s = FillShellSurface(surface, glTexture, glRenderbuffer, width, height, samples, backBuffer);
    s->colorSurface = true;
    s->format = use32Bit ? kRTFormatARGB32 : kRTFormatRGB565;
    return s;
}

RenderSurfaceGLES20* RenderSurfacesGLES20::CreateBackBufferDepthSurface(RenderSurfaceGLES20* surface,
                                                                        unsigned glTexture, unsigned glRenderbuffer,
                                                                        int width, int height, bool use24Bit,
                                                                        int samples, bool backBuffer)
{
    RenderSurfaceGLES20* s = FillShellSurface(surface, glTexture, glRenderbuffer, width, height, samples, backBuffer);
    // Depth surfaces hold a depth code in this field rather than a colour format: 0 is no depth, 1
    // is 16 bits and 2 is 24 bits. The colorSurface flag tells which reading applies.
    s->format = use24Bit ? 2 : 1;
    s->packedDepthStencil = use24Bit && GetGraphicsCaps().hasStencil;
    return s;
}

// Ties a framebuffer made by the shell to its pair of surfaces, so that GetFramebuffer returns it
// instead of building one. The name also goes into m_ShellFramebuffers, which keeps the destructor
// from deleting it.
void RenderSurfacesGLES20::RegisterFramebuffer(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth,
                                               unsigned framebuffer)
{
    auto [slot, added] = m_Framebuffers.try_emplace(ShellPairKey(color, depth), framebuffer);
    if (!added)
    {
        // The old name leaves the set before the new one goes in below. Registering the same name
        // twice therefore leaves it in the set.
        m_ShellFramebuffers.erase(slot->second);
        slot->second = framebuffer;
    }
    m_ShellFramebuffers.insert(framebuffer);
}

// Copies the shell's records into the back buffer's own, so the back buffer key keeps its
// addresses and later edits to the shell's records don't show until this is called again. A null
// half leaves that record as it was.
void RenderSurfacesGLES20::SetBackBufferSurfaces(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth)
{
    if (color != nullptr)
    {
        m_BackColor = *color;
        m_BackColor.colorSurface = m_BackColor.backBuffer = true;
        m_BackBufferFormat = RenderTextureFormat(color->format);
    }
    if (depth != nullptr)
    {
        m_BackDepth = *depth;
        m_BackDepth.colorSurface = false;
        m_BackDepth.backBuffer = true;
    }
    // Points the back buffer key at the pair's framebuffer. A registered one is simply found;
    // otherwise GetFramebuffer builds one, which also changes the GL binding.
    m_Framebuffers[BackBufferKey()] = GetFramebuffer(ShellPairKey(color, depth));
}

void RenderSurfacesGLES20::ActivateBackBufferSurfaces(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth)
{
    SetBackBufferSurfaces(color, depth);
    // What GL has bound now says nothing about the back buffer any more.
    m_DefaultKnown = true;
    // With the default marked as known, EnsureDefaultFramebuffer returns early and can't replace
    // this name with whatever happens to be bound. Nothing is bound here; the next Apply does that
    // and makes the clears flagged below.
    m_DefaultFramebuffer = m_Framebuffers[BackBufferKey()];
    m_BackColor.shouldClear = m_BackDepth.shouldClear = true;
    m_Requested = BackBufferKey();
    m_TargetsApplied = false;
}

void RenderSurfacesGLES20::FreeBackBufferSurface(RenderSurfaceGLES20* s)
{
    // Taking the record out of the set doubles as the ownership check. A handle that isn't the
    // shell's, or one already freed, stops here before it is dereferenced.
    if (s == nullptr || m_ShellSurfaces.erase(s) == 0)
        return;
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        if (!it->first.Contains(s))
        {
            ++it;
            continue;
        }
        // Only the bookkeeping goes: no GL delete is made for the framebuffer names dropped by
        // this loop.
        m_ShellFramebuffers.erase(it->second);
        it = m_Framebuffers.erase(it);
    }
    // Both the requested and the applied key may still point to the record. They move to the back
    // buffer before it is freed, and the cleared flag makes the next Apply bind again.
    if (m_Requested.Contains(s))
    {
        m_Requested = BackBufferKey();
        m_TargetsApplied = false;
    }
    if (m_Applied.Contains(s))
    {
        m_Applied = BackBufferKey();
        m_TargetsApplied = false;
    }
    if (s->textureID != 0)
        m_Device.ForgetTextureName(TextureID(s->textureID));
    FreeShellRecord(s);
}

bool RenderSurfacesGLES20::IsGLES3() const
{
    return m_Device.GetRenderer() == kGfxRendererOpenGLES30;
}

// Gives a colour surface its pixels, as a renderbuffer when it has no texture ID and otherwise as
// level 0 of its texture. Also run again by RecreateSurfaces, so it must depend on nothing but the
// record.
void RenderSurfacesGLES20::AllocateColorStorage(RenderSurfaceGLES20& s)
{
    // A depth format on a colour surface means a depth-only target. It gets no colour storage, and
    // CreateFramebuffer then leaves its draw buffer at GL_NONE.
    if (IsDepthFormat(s.format))
        return;
    if (s.textureID == 0)
    {
        glGenRenderbuffers(1, &s.renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, s.renderbuffer);
        RenderbufferStorage(RenderbufferColorFormat(s.format), s.samples, s.width, s.height);
        return;
    }
    const TextureDimension dim = s.dimension == kTexDimCUBE ? kTexDimCUBE : kTexDim2D;
    m_Device.SetTexture(kShaderFragment, 0, 0, TextureID(s.textureID), dim, kNoBias);
    GLenum format = 0, type = 0;
    ColorFormatOf(s, format, type);
    const GLint internalFormat = ColorInternalFormatOf(format, type);
    const GLenum target = dim == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    if (dim == kTexDimCUBE)
    {
        // A cube map is complete only when its six faces have the same size and format, so all are
        // allocated even if a single face is ever drawn into.
        for (int face = 0; face < 6; ++face)
            glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, internalFormat, s.width, s.height, 0,
                         format, type, nullptr);
    }
    else
    {
        // The default minification filter reads mipmaps, which would make a texture with just
        // level 0 incomplete. OpenGL ES 2 also requires clamping for sizes that aren't powers of
        // two, a common case for render targets.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, s.width, s.height, 0, format, type, nullptr);
    }
    // Run on undefined pixels for its side effect: it allocates the smaller levels, so that a key
    // with a mip level above 0 has an image to attach.
    if (s.flags & RenderSurfaceGLES20::kHasMips)
        glGenerateMipmap(target);
}

// Picks the best depth layout the device has and allocates it as a texture or a renderbuffer. Code
// 2 tries 24 bits with stencil, then plain 24 bits, then drops to 16; code 1 goes straight to 16.
void RenderSurfacesGLES20::AllocateDepthStorage(RenderSurfaceGLES20& s)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    GLenum sized = caps.hasNonLinearDepth ? GL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
    GLenum textureFormat = GL_DEPTH_COMPONENT, textureType = GL_UNSIGNED_SHORT;
    // Worked out afresh on each call, since CreateFramebuffer uses it to decide whether the same
    // object can also serve as stencil.
    s.packedDepthStencil = false;
    if (s.format == 2 && caps.hasStencil)
    {
        sized = GL_DEPTH24_STENCIL8_OES;
        textureFormat = GL_DEPTH_STENCIL_OES;
        textureType = GL_UNSIGNED_INT_24_8_OES;
        s.packedDepthStencil = true;
    }
    else if (s.format == 2 && caps.hasDepth24)
    {
        sized = GL_DEPTH_COMPONENT24_OES;
        textureType = GL_UNSIGNED_INT;
    }
    // The test is on the GL name and not on the ID. An ID without a name takes the renderbuffer
    // path below.
    const unsigned name = s.textureID != 0 ? m_Device.LookupTextureName(TextureID(s.textureID)) : 0;
    if (name != 0)
    {
        m_Device.SetTexture(kShaderFragment, 0, 0, TextureID(s.textureID), kTexDim2D, kNoBias);
        // The texture path passes the unsized format twice and lets the type choose the depth, as
        // the OpenGL ES 2 depth texture extensions require. The sized format picked above is for
        // renderbuffers.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(textureFormat), s.width, s.height, 0, textureFormat, textureType,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, sampling returns the result of testing the reference depth against
        // the stored one, and linear filtering blends those results instead of raw depths.
        if (s.flags & RenderSurfaceGLES20::kShadowCompare)
        {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, GL_COMPARE_REF_TO_TEXTURE_EXT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, GL_LEQUAL);
        }
        m_Device.SetTexture(kShaderFragment, 0, 0, TextureID(0), kTexDim2D, kNoBias);
        return;
    }
    // Code 0 asks for no depth at all. The record still exists but its renderbuffer stays 0, which
    // attaches nothing.
    if (s.format == 0)
        return;
    glGenRenderbuffers(1, &s.renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, s.renderbuffer);
    RenderbufferStorage(sized, s.samples, s.width, s.height);
}

// Makes a colour surface owned by this class, or returns null when the device can't render to the
// format or the shape. The caller gives it back through Destroy, which deletes the texture as
// well.
RenderSurfaceGLES20* RenderSurfacesGLES20::CreateColorSurface(TextureID texture, int width, int height, int samples,
                                                              TextureDimension dim, uint32_t flags,
                                                              RenderTextureFormat format)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The range is tested before the format is used as an index into the capability table, so the
    // order of these conditions matters.
    if (!caps.hasRenderToTexture || format < 0 || format >= kRTFormatCount || !caps.supportsRenderTextureFormat[format])
        return nullptr;
    // Only flat and cube targets can be attached; anything else would be allocated as the wrong kind.
    if (dim != kTexDim2D && dim != kTexDimCUBE)
        return nullptr;
    auto* s = new RenderSurfaceGLES20;
    s->colorSurface = true;
    s->width = width;
    s->height = height;
    s->format = format;
    s->dimension = dim;
    s->flags = flags;
    // Keeps the count between 1 and the device's limit. With a limit of 4, a request for 8 gives 4
    // and a request for 0 gives 1; a reported limit of 0 counts as 1.
    s->samples = std::max(1, std::min(samples, std::max(caps.maxSamples, 1)));
    s->textureID = texture.m_ID;
    // The name has to exist before AllocateColorStorage binds the texture and defines its image.
    if (s->textureID != 0)
        m_Device.GetOrCreateTextureName(texture);
    AllocateColorStorage(*s);
    m_Surfaces[s] = true;
    return s;
}

// The counterpart for depth. The dimension argument is ignored, because depth textures are
// allocated and attached as flat ones. The depth format is a code from 0 to 2, not a
// RenderTextureFormat.
RenderSurfaceGLES20* RenderSurfacesGLES20::CreateDepthSurface(TextureID texture, int width, int height,
                                                              uint32_t flags, int depthFormat, int samples,
                                                              TextureDimension)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture)
        return nullptr;
    auto* s = new RenderSurfaceGLES20;
    s->width = width;
    s->height = height;
    s->format = depthFormat;
    s->flags = flags;
    s->samples = std::max(1, std::min(samples, std::max(caps.maxSamples, 1)));
    s->textureID = texture.m_ID;
    // The texture's name is made now, as for colour surfaces: one made later by its sampler settings would be
    // attached without storage.
    if (texture.m_ID != 0)
        m_Device.GetOrCreateTextureName(texture);
    AllocateDepthStorage(*s);
    m_Surfaces[s] = true;
    return s;
}

// Frees a surface made by this class and clears the caller's pointer. The steps run from the
// outside in: framebuffers that use the surface, then the keys that point to it, then its GL
// objects and the record.
void RenderSurfacesGLES20::Destroy(RenderSurfaceGLES20*& surface)
{
    // GL may hand out a deleted framebuffer's name again. A clear remembered under that name would
    // then be taken for one of the new framebuffer.
    ForgetLastClear();
    RenderSurfaceGLES20* s = surface;
    surface = nullptr;
    // Erasing from m_Surfaces proves ownership, so back buffers, shell records and null are left
    // alone even though the caller's pointer has already been cleared.
    if (s == nullptr || s->backBuffer || m_Surfaces.erase(s) == 0)
        return;
    RemoveFramebuffersUsing(s);
    const bool requested = m_Requested.Contains(s), applied = m_Applied.Contains(s);
    if (requested)
    {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        m_Requested = BackBufferKey();
    }
    if (requested || applied)
    {
        m_Applied = BackBufferKey();
        BindKey(m_Applied);
        // True when the back buffer was also what was requested. If the surface was merely the
        // last one applied, another target is still waiting and Apply must bind it.
        m_TargetsApplied = m_Requested == m_Applied;
    }
    FreeSurface(s);
}

void RenderSurfacesGLES20::RemoveFramebuffersUsing(const RenderSurfaceGLES20* s)
{
    // A framebuffer bound now is left for the back buffer's before it is deleted.
    const GLint previous = CurrentFramebuffer();
    // One surface can be part of many keys, for instance one for each mip level or cube face drawn
    // into, so the walk goes on to the end of the map after a match.
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        if (!it->first.Contains(s))
        {
            ++it;
            continue;
        }
        const GLuint name = it->second;
        glBindFramebuffer(GL_FRAMEBUFFER, name);
        for (int i = 0; i < it->first.count; ++i)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous) == name ? m_DefaultFramebuffer : GLuint(previous));
        glDeleteFramebuffers(1, &name);
        it = m_Framebuffers.erase(it);
    }
}

void RenderSurfacesGLES20::FreeSurface(RenderSurfaceGLES20* s)
{
    // The surface owns the texture whose ID it was created with, so that ID must not be used after
    // this.
    if (s->textureID != 0)
        m_Device.DeleteTexture(TextureID(s->textureID));
    if (s->renderbuffer != 0)
        glDeleteRenderbuffers(1, &s->renderbuffer);
    delete s;
}

// Learns which framebuffer the shell had bound, once, until ForgetFramebuffers resets it. It has
// to run before this class binds a framebuffer of its own, or that one would be recorded as the
// default. SetRenderTargets and Apply call it first for that reason.
void RenderSurfacesGLES20::EnsureDefaultFramebuffer()
{
    if (m_DefaultKnown)
        return;
    m_DefaultKnown = true;
    m_DefaultFramebuffer = GLuint(CurrentFramebuffer());
    m_BackBufferFormat = FormatFromChannelBits();
    m_Framebuffers[BackBufferKey()] = m_DefaultFramebuffer;
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    // Translates GL's bit count into the depth code: 0 bits gives 0, 16 gives 1, and 24 or 32
    // gives 2.
    m_BackDepth.format = depthBits == 0 ? 0 : depthBits == 16 ? 1 : 2;
    // The shell sizes the viewport to its framebuffer before the first frame.
    if (m_BackColor.width == 0)
    {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The far edge of the viewport is taken as the size, offset included: an origin of 10 and
        // a width of 100 give 110. Sizes already set from the shell's surfaces are kept.
        m_BackColor.width = m_BackDepth.width = viewport[0] + viewport[2];
        m_BackColor.height = m_BackDepth.height = viewport[1] + viewport[3];
    }
}

unsigned RenderSurfacesGLES20::GetDefaultFramebuffer()
{
    EnsureDefaultFramebuffer();
    return m_DefaultFramebuffer;
}

// Records a new target without binding it, so several changes before a draw cost one bind in
// Apply. Returns true only when the request changed; false covers both a repeated target and a
// refused one.
bool RenderSurfacesGLES20::SetRenderTargets(int count, RenderSurfaceGLES20* const* colors,
                                            RenderSurfaceGLES20* depth, int mipLevel, int face)
{
    RenderTargetKey key;
    // A depth-only target passes no colours but still counts as one slot, left null. A count of 0
    // becomes 1 and a count of 6 becomes 4.
    key.count = std::clamp(count, 1, 4);
    bool anyColor = false;
    for (int i = 0; i < key.count; ++i)
    {
        key.colors[i] = colors != nullptr ? colors[i] : nullptr;
        anyColor = anyColor || key.colors[i] != nullptr;
    }
    // A target of no surface at all would be a framebuffer without attachments: keep the current one.
    if (!anyColor && depth == nullptr)
    {
        ErrorString("RenderTexture: a render target needs a colour or a depth surface; the target is unchanged");
        return false;
    }
    key.depth = depth;
    key.mipLevel = mipLevel;
    key.face = face;
    if (key == m_Requested)
        return false;
    m_Device.GetFrameStats().GetCounters().renderTargetChanges++;
    EnsureDefaultFramebuffer();
    // Must come before m_Requested changes. The discard acts on the framebuffer still bound for
    // the old target, and DiscardAttachments looks at m_Requested to choose the attachment names.
    HandlePendingDiscards();
    m_Requested = key;
    m_TargetsApplied = false;
    return true;
}

// Looks a key up and builds its framebuffer on first use. A hit leaves the GL binding alone, but a
// miss changes it, so callers that care save the binding first or bind afterwards.
unsigned RenderSurfacesGLES20::GetFramebuffer(const RenderTargetKey& key)
{
    auto found = m_Framebuffers.find(key);
    if (found != m_Framebuffers.end())
        return found->second;
    return CreateFramebuffer(key);
}

// Attaches the key's surfaces to a new framebuffer and caches it if GL accepts the result. It
// returns with the new framebuffer bound, or with the default one bound and 0 as the result when
// it is incomplete.
unsigned RenderSurfacesGLES20::CreateFramebuffer(const RenderTargetKey& key)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLESEntryPoints& gl = GetGLESEntryPoints();
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    ForgetLastClear();
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    GLenum drawBuffers[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    bool multisampled = false;
    for (int i = 0; i < key.count; ++i)
    {
        const RenderSurfaceGLES20* s = key.colors[i];
        if (s == nullptr)
            continue;
        const GLenum attachment = GLenum(GL_COLOR_ATTACHMENT0 + i);
        const unsigned texture = s->textureID != 0 ? m_Device.LookupTextureName(TextureID(s->textureID)) : 0;
        // Without a GL texture the renderbuffer is attached instead. Its name may be 0, which
        // attaches nothing, and the slot's draw buffer then stays GL_NONE.
        if (texture == 0 || IsDepthFormat(s->format))
        {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, s->renderbuffer);
            // Remembered for the depth attachment below, since the samples of colour and depth
            // have to match. With automatic resolve the flag isn't raised for renderbuffers.
            if (s->samples > 1 && !caps.hasMultiSampleAutoResolve)
                multisampled = true;
            if (s->renderbuffer != 0)
                drawBuffers[i] = attachment;
            continue;
        }
        drawBuffers[i] = attachment;
        const auto textureMultisample =
            reinterpret_cast<FramebufferTexture2DMultisample>(gl.framebufferTexture2DMultisample);
        if (s->dimension == kTexDimCUBE)
        {
            // Forces the face into the six GL knows: -1 becomes 0 and 9 becomes 5.
            const int face = key.face < 0 ? 0 : std::min(key.face, 5);
            glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), texture,
                                   key.mipLevel);
        }
        else if (s->samples > 1 && caps.hasMultisampleRenderToTexture && textureMultisample != nullptr)
        {
            // The texture itself holds one sample per pixel. GL renders with more and resolves
            // them into it, so no separate resolve is needed.
            textureMultisample(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, key.mipLevel, s->samples);
            multisampled = true;
        }
        else
            glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, key.mipLevel);
    }
    // Slots without a surface are GL_NONE, which makes GL drop the shader output written to them.
    // The setting is stored in the framebuffer, so it is made once here and not at each bind.
    if (caps.hasNVDrawBuffers && gl.drawBuffers != nullptr)
        gl.drawBuffers(key.count, drawBuffers);
    if (const RenderSurfaceGLES20* d = key.depth)
    {
        const unsigned texture = d->textureID != 0 ? m_Device.LookupTextureName(TextureID(d->textureID)) : 0;
        // A depth texture has a single sample and can't be paired with multisampled colour. In
        // that case the depth surface's renderbuffer is attached.
        if (texture != 0 && !multisampled)
        {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
            // The depth texture doubles as stencil only if it was allocated in the packed layout
            // and the device can attach such a texture. Otherwise 0 leaves the stencil attachment
            // empty.
            const bool stencil = caps.hasStencil && caps.hasStencilInDepthTexture && d->packedDepthStencil;
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, stencil ? texture : 0, 0);
        }
        else
        {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d->renderbuffer);
            const bool stencil = d->packedDepthStencil && caps.hasStencil;
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      stencil ? d->renderbuffer : 0);
        }
    }
    // Drawing into an incomplete framebuffer does nothing and reading from it fails: refuse it.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        ErrorString(FormatToString("RenderTexture: framebuffer incomplete (status 0x%04X, %s); drawing into the "
                                   "main framebuffer instead",
                                   unsigned(status), FramebufferStatusName(status)));
        glBindFramebuffer(GL_FRAMEBUFFER, m_DefaultFramebuffer);
        glDeleteFramebuffers(1, &name);
        // The failed key isn't cached, so the next request tries again. Apply tells this 0 from a
        // window framebuffer that is really named 0 by comparing the key with the back buffer's.
        return 0;
    }
    m_Framebuffers[key] = name;
    return name;
}

// Tells OpenGL ES 3 that the old contents of flagged surfaces aren't needed, which spares tiled
// GPUs from loading them. Each flag is lowered as it is read, so one discard request acts once.
void RenderSurfacesGLES20::InvalidateOnBind(const RenderTargetKey& key, unsigned name)
{
    // The window's own framebuffer names its buffers GL_COLOR, GL_DEPTH and GL_STENCIL.
    GLenum list[6] = {};
    GLsizei count = 0;
    for (int i = 0; i < std::min(key.count, 4); ++i)
    {
        RenderSurfaceGLES20* c = key.colors[i];
        if (c == nullptr || !c->shouldDiscard)
            continue;
        c->shouldDiscard = false;
        list[count++] = name == 0 ? GLenum(GL_COLOR_EXT) : GLenum(GL_COLOR_ATTACHMENT0 + i);
    }
    if (RenderSurfaceGLES20* d = key.depth; d != nullptr && d->shouldDiscard)
    {
        d->shouldDiscard = false;
        // A depth code of 0 has no buffer to name. The flag is lowered all the same, so it can't
        // linger.
        if (d->format != 0)
        {
            list[count++] = name == 0 ? GLenum(GL_DEPTH_EXT) : GLenum(GL_DEPTH_ATTACHMENT);
            list[count++] = name == 0 ? GLenum(GL_STENCIL_EXT) : GLenum(GL_STENCIL_ATTACHMENT);
        }
    }
    if (count == 0)
        return;
    // Invalidated contents are undefined, so an earlier clear no longer says what the buffers
    // hold.
    ForgetLastClear();
    glInvalidateFramebuffer(GL_FRAMEBUFFER, count, list);
}

// Binds the framebuffer for a key and sends the viewport and scissor the device has on record. It
// leaves m_Applied and m_TargetsApplied to its callers.
void RenderSurfacesGLES20::BindKey(const RenderTargetKey& key)
{
    const unsigned name = GetFramebuffer(key);
    if (name != m_LastClear.framebuffer)
        ForgetLastClear();
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    AfterBind(key, name);
    // Rectangles not set since the state was reset are left to the next SetViewport and SetScissorRect.
    const DeviceStateGLES20& s = m_Device.GetState();
    if (s.viewport[2] > 0 && s.viewport[3] > 0)
        glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    if (s.scissorRect[2] > 0 && s.scissorRect[3] > 0)
        glScissor(s.scissorRect[0], s.scissorRect[1], s.scissorRect[2], s.scissorRect[3]);
}

// Makes the requested target current in GL; work that depends on the binding, such as
// GrabIntoRenderTexture and ReadbackImage, calls it first. It returns at once if nothing changed
// since the last time.
void RenderSurfacesGLES20::Apply()
{
    if (m_TargetsApplied)
        return;
    // Raised before the work below, so a nested call made during the pending clear would return
    // instead of starting over.
    m_TargetsApplied = true;
    RenderSurfaceGLES20* previous = m_Applied.colors[0];
    EnsureDefaultFramebuffer();
    // A framebuffer that couldn't be built falls back to the back buffer. The key is compared too,
    // because 0 is a legitimate name for the back buffer itself.
    if (GetFramebuffer(m_Requested) == 0 && !(m_Requested == BackBufferKey()))
        m_Requested = BackBufferKey();
    m_Applied = m_Requested;
    BindKey(m_Applied);
    // Has to follow the bind, as the clear goes to whatever framebuffer is current.
    HandlePendingClears();
    if (m_Requested.colors[0] != nullptr)
        m_Requested.colors[0]->shouldClear = false;
    if (m_Requested.depth != nullptr)
        m_Requested.depth->shouldClear = false;
    const uint32_t regenerate = RenderSurfaceGLES20::kHasMips | RenderSurfaceGLES20::kRegenerateMips;
    // Drawing changed one level of the texture, so the chain is rebuilt when the surface stops
    // being the target. Both flags are needed, and only the first colour slot is looked at.
    // Setting the same surface again doesn't trigger it.
    if (previous != nullptr && previous != m_Applied.colors[0] && (previous->flags & regenerate) == regenerate &&
        previous->textureID != 0 && m_Surfaces.count(previous) != 0)
    {
        const TextureDimension dim = previous->dimension == kTexDimCUBE ? kTexDimCUBE : kTexDim2D;
        m_Device.SetTexture(kShaderFragment, 0, 0, TextureID(previous->textureID), dim, kNoBias);
        glGenerateMipmap(dim == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    }
}

bool RenderSurfacesGLES20::HasColorTarget() const
{
    const RenderSurfaceGLES20* c = m_Requested.colors[0];
    return c == nullptr || c->backBuffer || !IsDepthFormat(c->format);
}

bool RenderSurfacesGLES20::IsMultisampledTarget() const
{
    return m_Requested.colors[0] != nullptr && m_Requested.colors[0]->samples > 1;
}

// For the back buffer the answer is read from the framebuffer bound in GL, so it holds once Apply
// has bound that target. GetSurfaceColorFormat uses the stored format and doesn't depend on the
// binding.
RenderTextureFormat RenderSurfacesGLES20::GetCurrentColorFormat() const
{
    const RenderSurfaceGLES20* c = m_Requested.colors[0];
    if (c != nullptr && !c->backBuffer)
        return RenderTextureFormat(c->format);
    return FormatFromChannelBits();
}

RenderTextureFormat RenderSurfacesGLES20::GetSurfaceColorFormat(const RenderSurfaceGLES20* surface) const
{
    return surface == nullptr || surface->backBuffer ? m_BackBufferFormat : RenderTextureFormat(surface->format);
}

// Drops buffer contents through the OpenGL ES 2 discard extension and does nothing where it is
// missing. Stencil goes together with depth.
void RenderSurfacesGLES20::DiscardAttachments(bool color, bool depth, unsigned target)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLESEntryPoints& gl = GetGLESEntryPoints();
    if (!caps.hasDiscardFramebuffer || gl.discardFramebuffer == nullptr || !(color || depth))
        return;
    ForgetLastClear();
    // The order matters to the calls at the end: depth and stencil sit next to each other, so a
    // depth discard passes two entries starting at the second.
    GLenum list[3] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    const RenderSurfaceGLES20* c = m_Requested.colors[0];
    if (c != nullptr && c->backBuffer && CurrentFramebuffer() == 0)
    {
        list[0] = GL_COLOR_EXT;
        list[1] = GL_DEPTH_EXT;
        list[2] = GL_STENCIL_EXT;
    }
    if (color && depth)
        gl.discardFramebuffer(target, 3, list);
    else if (depth)
        gl.discardFramebuffer(target, 2, list + 1);
    else
        gl.discardFramebuffer(target, 1, list);
}

void RenderSurfacesGLES20::HandlePendingDiscards()
{
    // OpenGL ES 3 discards a surface when it is next bound (InvalidateOnBind), not when it stops being a target.
    if (IsGLES3())
        return;
    bool color = false, depth = false;
    // Swapping with a local false reads the flag and lowers it in one step. The request is used up
    // even if the device can't discard.
    if (RenderSurfaceGLES20* c = m_Applied.colors[0])
        std::swap(color, c->shouldDiscard);
    if (RenderSurfaceGLES20* d = m_Applied.depth)
        std::swap(depth, d->shouldDiscard);
    DiscardAttachments(color, depth, GL_FRAMEBUFFER);
}

// Makes the clears flagged by DiscardContents, DeferBackBufferDepthClear and the back buffer
// setters. The values are fixed: opaque black, depth 1 and stencil 0. Where the device doesn't ask
// for clears after a discard, the flags are lowered and nothing is drawn.
void RenderSurfacesGLES20::HandlePendingClears()
{
    bool color = false, depth = false;
    if (RenderSurfaceGLES20* c = m_Applied.colors[0])
        std::swap(color, c->shouldClear);
    if (RenderSurfaceGLES20* d = m_Applied.depth)
        std::swap(depth, d->shouldClear);
    if (!(color || depth) || !GetGraphicsCaps().clearAfterDiscard)
        return;
    const float black[4] = {0, 0, 0, 1};
    // Keeps DeferBackBufferDepthClear from accepting this very clear, which would flag it again
    // and put it off without end.
    m_MakingPendingClears = true;
    m_Device.Clear((color ? kGfxClearColor : 0) | (depth ? kGfxClearDepth | kGfxClearStencil : 0), black, 1.0f, 0);
    m_MakingPendingClears = false;
}

// Tells whether a clear with this scissor reaches the whole requested target; null means no
// scissor. For a 1280 x 720 target {0, 0, 1280, 720} covers it and so does {-10, 0, 1290, 720},
// but {1, 0, 1280, 720} misses the first column.
bool RenderSurfacesGLES20::CoversRequestedTarget(const int* scissor) const
{
    if (scissor == nullptr)
        return true;
    const RenderSurfaceGLES20* target = m_Requested.colors[0] != nullptr ? m_Requested.colors[0] : m_Requested.depth;
    return target != nullptr && scissor[0] <= 0 && scissor[1] <= 0 && scissor[0] + scissor[2] >= target->width &&
           scissor[1] + scissor[3] >= target->height;
}

// A clear of the whole target replaces a pending one, which would otherwise wipe it later in
// Apply. A partial clear leaves the flags up, as the rest of the target still needs the pending
// one.
void RenderSurfacesGLES20::DropPendingClears(bool color, bool depthAndStencil, const int* scissor)
{
    if (!CoversRequestedTarget(scissor))
        return;
    if (color && m_Requested.colors[0] != nullptr)
        m_Requested.colors[0]->shouldClear = false;
    if (depthAndStencil && m_Requested.depth != nullptr)
        m_Requested.depth->shouldClear = false;
}

// Returns which of the asked clears would change nothing, so the caller can leave them out. If the
// last clear set colour and depth and the new one differs only in colour, the result is the depth
// flag alone. This rests on ForgetLastClear being called whenever the contents change in some
// other way.
uint32_t RenderSurfacesGLES20::ClearedAlready(uint32_t flags, const float color[4], float depth, int stencil,
                                              const int* scissor) const
{
    const LastClear& last = m_LastClear;
    if (last.flags == 0 || !CoversRequestedTarget(scissor) || GLuint(CurrentFramebuffer()) != last.framebuffer)
        return 0;
    uint32_t same = 0;
    if ((flags & last.flags & kGfxClearColor) && std::equal(color, color + 4, last.color))
        same |= kGfxClearColor;
    if ((flags & last.flags & kGfxClearDepth) && depth == last.depth)
        same |= kGfxClearDepth;
    if ((flags & last.flags & kGfxClearStencil) && stencil == last.stencil)
        same |= kGfxClearStencil;
    return same;
}

// Remembers a clear for ClearedAlready. Flags add up on the same framebuffer, so a colour clear
// followed by a depth clear counts as both.
void RenderSurfacesGLES20::NoteClear(uint32_t flags, const float color[4], float depth, int stencil,
                                     const int* scissor)
{
    const GLuint framebuffer = GLuint(CurrentFramebuffer());
    if (!CoversRequestedTarget(scissor))
    {
        // A partial clear leaves two values in the buffer, which one remembered value can't
        // describe.
        ForgetLastClear();
        return;
    }
    LastClear& last = m_LastClear;
    if (last.framebuffer != framebuffer)
        last.flags = 0;
    last.framebuffer = framebuffer;
    last.flags |= flags;
    if (flags & kGfxClearColor)
        std::copy(color, color + 4, last.color);
    if (flags & kGfxClearDepth)
        last.depth = depth;
    if (flags & kGfxClearStencil)
        last.stencil = stencil;
}

// Returns true if the clear was put off and the caller must not make it. HandlePendingClears later
// uses depth 1 and stencil 0, so it fits a clear to those values alone; the function isn't given
// the values to check.
bool RenderSurfacesGLES20::DeferBackBufferDepthClear(const int* scissor)
{
    // Only the back buffer's: no one samples it, so a clear that never comes (nothing drawn into it before the
    // frame ends) changes nothing anyone sees.
    RenderSurfaceGLES20* depth = m_Requested.depth;
    if (m_MakingPendingClears || depth == nullptr || !depth->backBuffer || !GetGraphicsCaps().clearAfterDiscard ||
        !CoversRequestedTarget(scissor))
        return false;
    depth->shouldClear = true;
    m_TargetsApplied = false; // the next Apply makes it, with any other pending clear of the target
    return true;
}

void RenderSurfacesGLES20::DiscardContents(RenderSurfaceGLES20* s)
{
    if (s == nullptr)
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool active = s->colorSurface ? s == m_Requested.colors[0] : s == m_Requested.depth;
    // GL can discard only what is attached, so the discard is flagged just for a current target.
    // The clear flag is set regardless and waits until the surface is a target again.
    s->shouldDiscard = active && caps.hasDiscardFramebuffer;
    s->shouldClear = caps.clearAfterDiscard;
}

void RenderSurfacesGLES20::SetBackBufferClearFlags(bool clear)
{
    ForgetLastClear();
    m_BackColor.shouldClear = m_BackDepth.shouldClear = clear;
    m_Requested = BackBufferKey();
    m_TargetsApplied = false;
}

void RenderSurfacesGLES20::DiscardBackBufferDepth()
{
    // Checks the applied target and not the requested one, because the discard acts on the
    // framebuffer that is bound now.
    if (m_Applied.depth == &m_BackDepth)
        DiscardAttachments(false, true, GL_FRAMEBUFFER);
}

// Drops the GL names without deleting them, for when they no longer mean anything to the context.
// The shell's registered pairs go too and have to be registered again. The default framebuffer is
// looked up anew on next use.
void RenderSurfacesGLES20::ForgetFramebuffers()
{
    ForgetLastClear();
    m_Framebuffers.clear();
    m_DefaultKnown = false;
    m_TargetsApplied = false;
    for (auto& [surface, alive] : m_Surfaces)
        surface->renderbuffer = 0;
}

// Allocates storage again for each surface in m_Surfaces, with undefined contents. Call it after
// ForgetFramebuffers: new renderbuffer names overwrite the old ones, and cached framebuffers would
// still refer to the old storage.
void RenderSurfacesGLES20::RecreateSurfaces()
{
    ForgetLastClear();
    for (auto& [surface, alive] : m_Surfaces)
    {
        if (surface->textureID != 0)
            m_Device.GetOrCreateTextureName(TextureID(surface->textureID));
        if (surface->colorSurface)
            AllocateColorStorage(*surface);
        else
            AllocateDepthStorage(*surface);
    }
}

// Resolve, grab and readback.

void RenderSurfacesGLES20::ResolveMultisample(RenderSurfaceGLES20* destination)
{
    ForgetLastClear();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const auto resolve = reinterpret_cast<ResolveMultisampleFramebuffer>(GetGLESEntryPoints().resolveMultisampleFramebuffer);
    if (!caps.hasAppleMultisample || resolve == nullptr)
        return;
    // Depth isn't resolved, so a pending discard is made now, while the multisampled framebuffer
    // is still the bound one.
    if (m_Applied.depth != nullptr && m_Applied.depth->shouldDiscard)
    {
        DiscardAttachments(false, true, GL_FRAMEBUFFER);
        m_Applied.depth->shouldDiscard = false;
    }
    RenderTargetKey key;
    key.colors[0] = destination != nullptr ? destination : &m_PlaceholderColor;
    key.depth = &m_PlaceholderDepth;
    // Saved before GetFramebuffer, which may create the destination's framebuffer and leave that
    // bound instead.
    const GLint source = CurrentFramebuffer();
    const unsigned target = GetFramebuffer(key);
    glBindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, GLuint(source));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, target);
    resolve();
    DiscardAttachments(true, false, GL_FRAMEBUFFER);
    if (m_Applied.colors[0] != nullptr)
        m_Applied.colors[0]->shouldDiscard = false;
}

// Checks both surfaces and then resolves. The pixels come from the bound framebuffer and not
// through the source argument, so the source has to be the current target.
void RenderSurfacesGLES20::ResolveColorSurface(RenderSurfaceGLES20* source, RenderSurfaceGLES20* destination)
{
    ForgetLastClear();
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    const unsigned texture =
        destination->textureID != 0 ? m_Device.LookupTextureName(TextureID(destination->textureID)) : 0;
    if (texture == 0 || source->renderbuffer == 0)
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    ResolveMultisample(destination);
}

// GL can't read pixels from a multisampled framebuffer, so this resolves into a temporary surface
// and leaves its framebuffer bound for reading. Null means there is no temporary and the current
// binding stays in use. RestoreAfterTemporary must follow in both cases.
RenderSurfaceGLES20* RenderSurfacesGLES20::ResolveToTemporary()
{
    const RenderSurfaceGLES20* c = m_Requested.colors[0];
    if (c == nullptr || c->samples <= 1 || !GetGraphicsCaps().hasAppleMultisample)
        return nullptr;
    RenderSurfaceGLES20* temporary = CreateColorSurface(m_Device.CreateTextureID(), c->width, c->height, 1,
                                                        kTexDim2D, 0, RenderTextureFormat(c->format));
    if (temporary == nullptr)
        return nullptr;
    ResolveMultisample(temporary);
    RenderTargetKey key;
    key.colors[0] = temporary;
    key.depth = &m_PlaceholderDepth;
    glBindFramebuffer(GL_FRAMEBUFFER, GetFramebuffer(key));
    return temporary;
}

void RenderSurfacesGLES20::RestoreAfterTemporary(int savedFramebuffer, RenderSurfaceGLES20* temporary)
{
    // The saved framebuffer is bound before the temporary is destroyed, so the one about to be
    // deleted is no longer current.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFramebuffer));
    if (temporary != nullptr)
        Destroy(temporary);
}

// Copies a rectangle of the current target into the lower left corner of the destination's
// texture. The rectangle isn't clipped here, unlike in ReadbackImage.
void RenderSurfacesGLES20::GrabIntoRenderTexture(RenderSurfaceGLES20* destination, int x, int y, int width,
                                                 int height)
{
    ForgetLastClear();
    if (destination == nullptr || destination->backBuffer || destination->textureID == 0)
        return;
    Apply();
    const GLint saved = CurrentFramebuffer();
    RenderSurfaceGLES20* temporary = nullptr;
    const RenderSurfaceGLES20* source = m_Requested.colors[0];
    if (IsMultisampledTarget() && GetGraphicsCaps().hasAppleMultisample)
    {
        // When the whole target is wanted, it is resolved straight into the destination, which
        // saves the temporary surface and the copy.
        if (x == 0 && y == 0 && source->width == width && source->height == height)
        {
            ResolveMultisample(destination);
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved));
            return;
        }
        temporary = ResolveToTemporary();
    }
    m_Device.SetTexture(kShaderFragment, 0, 0, TextureID(destination->textureID), kTexDim2D, kNoBias);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    RestoreAfterTemporary(saved, temporary);
}

// Reads a rectangle of the current target into an image and converts it if needed. Returns false,
// with the image untouched, for a format not listed, an image without data or a rectangle that
// misses the target.
bool RenderSurfacesGLES20::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX,
                                         int destY)
{
    const TextureFormat format = image.GetFormat();
    int bytesPerPixel = 0;
    switch (format)
    {
    case TextureFormat::Alpha8: bytesPerPixel = 1; break;
    case TextureFormat::RGB24: bytesPerPixel = 3; break;
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32: bytesPerPixel = 4; break;
    case TextureFormat::RGB565: bytesPerPixel = 2; break;
    default: return false;
    }
    if (!image.HasData())
        return false;
    Apply();
    // What lies outside the surface or the image is not read: the rectangle is clipped to both.
    const RenderSurfaceGLES20* c = m_Requested.colors[0];
    int surfaceWidth = 0, surfaceHeight = 0;
    if (c != nullptr && !c->backBuffer)
    {
        surfaceWidth = c->width;
        surfaceHeight = c->height;
    }
    else
    {
        surfaceWidth = m_BackColor.width;
        surfaceHeight = m_BackColor.height;
    }
    // Example along x: x = -10, width 100, destX 0, a target 64 wide and an image 50 wide. Left
    // becomes 0 and right 64, the destination moves to 10, and right is then cut to 0 + (50 - 10)
    // = 40, so 40 columns are read.
    int left = std::max(x, 0), bottom = std::max(y, 0);
    int right = std::min(x + width, surfaceWidth), top = std::min(y + height, surfaceHeight);
    // Shift the destination with the clipped corner, then clip to the image as well.
    int dx = destX + (left - x), dy = destY + (bottom - y);
    // The offset is negative here, so subtracting it moves the corner inwards: destX = -5 with x =
    // 0 starts reading at column 5 and writing at column 0.
    if (dx < 0)
        left -= dx, dx = 0;
    if (dy < 0)
        bottom -= dy, dy = 0;
    right = std::min(right, left + (image.GetWidth() - dx));
    top = std::min(top, bottom + (image.GetHeight() - dy));
    if (right <= left || top <= bottom)
    {
        WarningString(FormatToString("Reading pixels out of bounds: the rectangle (%d, %d, %d x %d) lies outside the "
                                     "%d x %d target; nothing was read",
                                     x, y, width, height, surfaceWidth, surfaceHeight));
        return false;
    }
    if (right - left != width || top - bottom != height)
        WarningString(FormatToString("Reading pixels out of bounds: the rectangle (%d, %d, %d x %d) was clipped to "
                                     "(%d, %d, %d x %d)",
                                     x, y, width, height, left, bottom, right - left, top - bottom));
    const int w = right - left, h = top - bottom;
    const GLint saved = CurrentFramebuffer();
    RenderSurfaceGLES20* temporary = ResolveToTemporary();
    // Rows are packed without padding, both for the direct read and for the temporary buffer. The
    // default of 4 would pad 3-byte pixels and overrun the sizes computed here.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    uint8_t* destination = image.GetImageData() + ptrdiff_t(dy) * image.GetRowBytes() + ptrdiff_t(dx) * bytesPerPixel;
    GLint readFormat = 0, readType = 0;
    // GL's preferred read format belongs to the bound framebuffer, so it is asked for after
    // ResolveToTemporary may have changed the binding.
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    const GLTextureFormatRow& row = GetGLTextureFormatRow(format);
    // A direct read needs the image's own format and rows that follow each other without gaps,
    // since OpenGL ES 2 has no row length setting. An RGB24 image 100 wide qualifies with rows of
    // 300 bytes, but not with rows padded to 304.
    if (row.glFormat == readFormat && row.glType == readType && w == image.GetWidth() &&
        image.GetRowBytes() == w * bytesPerPixel)
        glReadPixels(left, bottom, w, h, GLenum(readFormat), GLenum(readType), destination);
    else
    {
        // The slow path reads RGBA bytes, a combination GL accepts for normalised colour buffers,
        // and lets BlitImage convert them. The sizes are widened first so the product isn't
        // computed in int.
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
        glReadPixels(left, bottom, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // Describes just the clipped rectangle inside the image, using the image's row stride, so
        // pixels around it are left alone.
        ImageReference target(w, h, image.GetRowBytes(), format, destination);
        target.BlitImage(ImageReference(w, h, w * 4, TextureFormat::RGBA32, rgba.data()));
    }
    RestoreAfterTemporary(saved, temporary);
    return true;
}
