/*
 * Keeps a record for each combination of render surfaces, holding its GL framebuffer name, and
 * creates the surfaces those combinations are made of. The shared layer maps a RenderTargetKey to
 * a name; here the same key becomes a FramebufferAttachmentsGLES30 that finds or builds the record
 * in m_Records, and AfterBind makes that record current and sets its draw buffers. m_Current,
 * m_BackBufferRecord and g_ProcessBackBuffer point into m_Records, so whatever erases records must
 * reset them too. After a context loss ForgetFramebuffers comes first, then RecreateSurfaces.
 */
#include "Runtime/GLES/GLES30/FramebufferCacheGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <functional>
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
// A surface created with this bit is a dummy: it has a size and a format but nothing to attach.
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

// The shell's back buffer as the process knows it: written by the shell, read by BindBackBuffer. It points into
// the cache of the device that drew then, and is dropped with that record.
FramebufferObjectGLES30* g_ProcessBackBuffer = nullptr;

// With a limit of 4, a request for 8 gives 4 and one for 0 gives 1; a reported limit of 0 is
// treated as 1.
int ClampSamples(int samples)
{
    return std::max(1, std::min(samples, std::max(GetGraphicsCaps().maxSamples, 1)));
}
} // namespace

FramebufferAttachmentsGLES30 FramebufferAttachmentsGLES30::FromKey(const RenderTargetKey& key)
{
    FramebufferAttachmentsGLES30 a;
    // Later loops index four-element arrays up to colorCount, so a count of 6 is cut to 4 and a
    // negative one to 0.
    a.colorCount = std::clamp(key.count, 0, 4);
    std::copy(key.colors, key.colors + 4, a.colors);
    a.depth = key.depth;
    a.face = key.face;
    a.mipLevel = key.mipLevel;
    return a;
}

// Orders the keys of m_Records. Two keys are equivalent only when every field matches, including
// face and mip level, because another face or level needs its own framebuffer. Pointers are
// compared as integers, since the built-in < on unrelated pointers gives no dependable order.
bool FramebufferAttachmentsGLES30::operator<(const FramebufferAttachmentsGLES30& o) const
{
    const auto address = [](const RenderSurfaceGLES20* s) { return reinterpret_cast<uintptr_t>(s); };
    if (colorCount != o.colorCount)
        return colorCount < o.colorCount;
    if (depth != o.depth)
        return address(depth) < address(o.depth);
    if (face != o.face)
        return face < o.face;
    if (mipLevel != o.mipLevel)
        return mipLevel < o.mipLevel;
    for (int i = 0; i < 4; ++i)
        if (colors[i] != o.colors[i])
            return address(colors[i]) < address(o.colors[i]);
    return false;
}

// Null matches nothing; otherwise a null argument would select each record without a depth
// surface.
bool FramebufferAttachmentsGLES30::Contains(const RenderSurfaceGLES20* surface) const
{
    return surface != nullptr && (depth == surface || std::find(colors, colors + colorCount, surface) !=
                                                          colors + colorCount);
}

FramebufferCacheGLES30::FramebufferCacheGLES30(GfxDeviceGLES20& device)
    : RenderSurfacesGLES20(device, &backColor, &backDepth)
{
}

FramebufferCacheGLES30::~FramebufferCacheGLES30()
{
    ForgetCurrentRecord();
    for (auto& [attachments, record] : m_Records)
        if (g_ProcessBackBuffer == &record)
            g_ProcessBackBuffer = nullptr;
    // The shell's GL objects stay; its records die with the device.
    for (RenderSurfaceGLES20* surface : m_ShellSurfaces)
    {
        if (surface->textureID != 0)
            m_Device.ForgetTextureName(TextureID(surface->textureID));
        delete AsGLES30(surface);
    }
    m_ShellSurfaces.clear();
    // Shell surfaces are put in m_ShellSurfaces without passing through Register, so this loop and
    // the one above delete different objects.
    for (const auto& [surface, alive] : m_Surfaces)
        delete AsGLES30(surface);
    m_Surfaces.clear();
}

// The cache's own back-buffer pair is tested ahead of IsOwnRecord so that it can still be attached
// and examined. Null and the shared layer's other own records give null, which makes a delete of
// the result do nothing.
RenderSurfaceGLES30* FramebufferCacheGLES30::AsGLES30(RenderSurfaceGLES20* surface) const
{
    if (surface == &backColor || surface == &backDepth)
        return static_cast<RenderSurfaceGLES30*>(surface);
    return surface == nullptr || IsOwnRecord(surface) ? nullptr : static_cast<RenderSurfaceGLES30*>(surface);
}

// Membership in m_Surfaces is what counts, not the stored value: the listed surfaces are deleted
// with the cache, told to forget their names after a context loss and allocated again by
// RecreateSurfaces.
RenderSurfaceGLES20* FramebufferCacheGLES30::Register(RenderSurfaceGLES20* surface)
{
    m_Surfaces[surface] = true;
    return surface;
}

// Dimensions other than 2D and cube give null, which CreateColorSurface and CreateDepthSurface
// pass on to their callers.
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

// Picks one of three kinds of surface: a dummy, a texture or a render buffer. The result is null
// when the format or dimension cannot be drawn into, and it then leaves nothing registered.
RenderSurfaceGLES20* FramebufferCacheGLES30::CreateColorSurface(TextureID texture, int width, int height, int samples,
                                                                TextureDimension dim, uint32_t flags,
                                                                RenderTextureFormat format)
{
    RenderSurfaceGLES20* s = nullptr;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Tested before the capabilities, so a dummy can be had even without render-to-texture support
    // or with an unsupported format.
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
        // The sRGB flag overrides the requested format: the storage is GL_SRGB8_ALPHA8 whatever
        // `format` says, although s->format still records the request.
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

// Unlike the colour version, this refuses even a dummy when render-to-texture is missing. A depth
// format of 0 means no depth and also gives a dummy.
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
        // A texture is used directly only when single-sampled: with a texture and 4 samples the
        // surface is a render buffer, with 1 sample it is the texture itself.
        if (texture.m_ID == 0 || samples >= 2)
            s = NewRenderBuffer(width, height, samples, dim, internalFormat);
        else
            s = NewTextureSurface(texture, width, height, dim, internalFormat, flags);
    }
    if (s == nullptr)
        return nullptr;
    s->format = depthFormat;
    s->flags = flags;
    // The cast holds because the surface was made just above by one of this cache's own creators.
    s->packedDepthStencil = static_cast<RenderSurfaceGLES30*>(s)->HasStencil();
    return s;
}

// Drops the records that hold the surface and repairs the pointers into them. It makes no GL call,
// so the framebuffer objects themselves are not deleted here.
void FramebufferCacheGLES30::RemoveRecordsUsing(const RenderSurfaceGLES20* surface)
{
    for (auto it = m_Records.begin(); it != m_Records.end();)
    {
        if (!it->first.Contains(surface))
        {
            ++it;
            continue;
        }
        FramebufferObjectGLES30* record = &it->second;
        // Done before m_BackBufferRecord is cleared, because the fallback reads it. If the
        // back-buffer record also holds the surface, its own turn in the loop sets m_Current to
        // null, and GetAppliedRecord looks the record up again later.
        if (m_Current == record)
            m_Current = m_BackBufferRecord != record ? m_BackBufferRecord : nullptr;
        if (m_BackBufferRecord == record)
            m_BackBufferRecord = nullptr;
        if (g_ProcessBackBuffer == record)
            g_ProcessBackBuffer = nullptr;
        it = m_Records.erase(it);
    }
}

// The shared layer has deleted the GL framebuffers that held the surface and left the back buffer bound.
void FramebufferCacheGLES30::FreeSurface(RenderSurfaceGLES20* surface)
{
    // The records go before the surface is deleted: their keys hold its address, and a later
    // surface allocated at the same address would otherwise match an old framebuffer.
    RemoveRecordsUsing(surface);
    delete AsGLES30(surface);
}

void FramebufferCacheGLES30::FreeShellRecord(RenderSurfaceGLES20* surface)
{
    RemoveRecordsUsing(surface);
    delete AsGLES30(surface);
}

// Clears what names objects of the lost context while keeping the registered surfaces, which
// RecreateSurfaces can then allocate again. The temporary render buffers are destroyed outright,
// as TemporaryRenderBuffer makes new ones on demand.
void FramebufferCacheGLES30::ForgetFramebuffers()
{
    RenderSurfacesGLES20::ForgetFramebuffers();
    // The names died with the context: forgotten, not deleted.
    for (auto& [attachments, record] : m_Records)
        if (g_ProcessBackBuffer == &record)
            g_ProcessBackBuffer = nullptr;
    m_Records.clear();
    m_Current = m_BackBufferRecord = nullptr;
    for (const auto& [surface, alive] : m_Surfaces)
        AsGLES30(surface)->ForgetNames();
    // The names are forgotten before clear() destroys the buffers, so that their destructors find
    // no name of the lost context.
    for (const auto& [key, buffer] : m_RenderBuffers)
        buffer->ForgetNames();
    m_RenderBuffers.clear();
}

// Returns the one single-sampled buffer kept for this format and size, making it on first request.
// m_RenderBuffers owns it, so callers must not delete it, and the pointer holds until
// ForgetFramebuffers clears the map.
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

// A format of 0 leaves that slot empty. Repeated requests with the same formats and size find the
// same buffers, so they build an equal key and share one framebuffer.
unsigned FramebufferCacheGLES30::GetTemporaryFramebuffer(unsigned colorFormat, unsigned depthFormat, int width,
                                                         int height)
{
    RenderTargetKey key;
    key.colors[0] = colorFormat != 0 ? TemporaryRenderBuffer(colorFormat, width, height, true) : nullptr;
    key.depth = depthFormat != 0 ? TemporaryRenderBuffer(depthFormat, width, height, false) : nullptr;
    return GetFramebuffer(key);
}

// Gives the registered surfaces their storage again, under the same surface pointers. Framebuffers
// are not rebuilt here: their records were cleared and are made again when next asked for.
void FramebufferCacheGLES30::RecreateSurfaces()
{
    ForgetLastClear();
    for (const auto& [surface, alive] : m_Surfaces)
        AsGLES30(surface)->Allocate();
}

// Finds the record of these attachments or adds it. A negative existingName means there is no
// framebuffer yet and a new record has to build one; 0 is a real name, the window's framebuffer,
// which is why the tests are >= 0. For a record already present, a given name replaces the old one
// and nothing is attached again.
FramebufferObjectGLES30* FramebufferCacheGLES30::GetFramebuffer(const FramebufferAttachmentsGLES30& attachments,
                                                               long existingName)
{
    auto [slot, added] = m_Records.try_emplace(attachments);
    if (added)
        CreateFramebuffer(slot->second, attachments, existingName);
    else if (existingName >= 0)
        slot->second.name = unsigned(existingName);
    // Noted on each lookup and not just on creation, so m_BackBufferRecord is set again after
    // having been cleared.
    if (attachments.colors[0] == &backColor && attachments.depth == &backDepth)
        m_BackBufferRecord = &slot->second;
    return &slot->second;
}

// Fills a new record. With a name given it adopts that framebuffer without touching GL; otherwise
// it generates one, attaches the surfaces and checks the result.
void FramebufferCacheGLES30::CreateFramebuffer(FramebufferObjectGLES30& record,
                                               const FramebufferAttachmentsGLES30& attachments, long existingName)
{
    record.attachments = attachments;
    if (existingName >= 0)
    {
        record.name = unsigned(existingName);
        return;
    }
    GLint previous = 0;
    // Building needs the new framebuffer bound, so the caller's binding is saved here and put back
    // at the end; a lookup in the middle of drawing then leaves the target unchanged.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &record.name);
    glBindFramebuffer(GL_FRAMEBUFFER, record.name);
    ForgetLastClear();
    for (int i = 0; i < attachments.colorCount; ++i)
    {
        // A surface without storage (a dummy, or a colour of a format that names no colour) would make the
        // framebuffer incomplete: it stays unattached.
        RenderSurfaceGLES30* color = AsGLES30(attachments.colors[i]);
        if (color != nullptr && color->internalFormat != 0)
            color->AttachColor(i, attachments.face, attachments.mipLevel);
    }
    if (RenderSurfaceGLES30* depth = AsGLES30(attachments.depth))
        depth->AttachDepth(attachments.face);
    // Kept all the same: drawing into it is GL's business, and it is reported once, here.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ErrorString(FormatToString("Framebuffer is not complete: %s", IncompleteStatusName(status)));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

// The shared layer settles the name first and the record then takes it. If that lookup had to
// build the framebuffer through CreateFramebuffer, the record already exists with this name and is
// simply found again.
FramebufferObjectGLES30* FramebufferCacheGLES30::GetRecord(const RenderTargetKey& key)
{
    const unsigned name = RenderSurfacesGLES20::GetFramebuffer(key);
    return GetFramebuffer(FramebufferAttachmentsGLES30::FromKey(key), long(name));
}

FramebufferObjectGLES30* FramebufferCacheGLES30::GetSingleColorRecord(RenderSurfaceGLES20* color,
                                                                      RenderSurfaceGLES20* depth)
{
    RenderTargetKey key;
    key.colors[0] = color;
    key.depth = depth;
    return GetRecord(key);
}

// Apply comes first because it may bind a new target, and AfterBind then sets m_Current. The
// lookup by m_Applied covers the case where nothing was bound anew but the current record had been
// dropped.
FramebufferObjectGLES30* FramebufferCacheGLES30::GetAppliedRecord()
{
    Apply();
    if (m_Current == nullptr)
        m_Current = GetRecord(m_Applied);
    return m_Current;
}

// Builds through the record and enters the name in the shared map, so both maps give the same
// framebuffer for this key.
unsigned FramebufferCacheGLES30::CreateFramebuffer(const RenderTargetKey& key)
{
    const unsigned name = GetFramebuffer(FramebufferAttachmentsGLES30::FromKey(key))->name;
    m_Framebuffers[key] = name;
    return name;
}

void FramebufferCacheGLES30::AfterBind(const RenderTargetKey& key, unsigned name)
{
    // The back buffer's and the shell's framebuffers reach the shared map without being built here: their
    // records take the name they were bound by.
    m_Current = GetFramebuffer(FramebufferAttachmentsGLES30::FromKey(key), long(name));
    BindFramebuffer(*m_Current);
}

// Binds nothing itself: glDrawBuffers acts on the framebuffer that is bound, so the record's own
// must be bound already.
void FramebufferCacheGLES30::BindFramebuffer(const FramebufferObjectGLES30& record)
{
    // Draw buffers are framebuffer state: every slot that holds a surface is drawn into, in slot order. The
    // window's own framebuffer names its one colour buffer GL_BACK.
    const FramebufferAttachmentsGLES30& a = record.attachments;
    GLenum drawBuffers[4] = {};
    GLsizei count = 0;
    for (int i = 0; i < a.colorCount; ++i)
        if (a.colors[i] != nullptr)
            drawBuffers[count++] = GLenum(GL_COLOR_ATTACHMENT0 + i);
    // GL accepts GL_BACK only for framebuffer 0, and then as the single entry. With no colour
    // surface the count stays 0, which turns colour output off.
    if (record.name == 0 && count != 0)
    {
        drawBuffers[0] = GL_BACK;
        count = 1;
    }
    glDrawBuffers(count, drawBuffers);
    // The key is put together from the surfaces alone; face and mip level keep the defaults of
    // RenderTargetKey.
    RenderTargetKey key;
    key.count = a.colorCount;
    std::copy(a.colors, a.colors + 4, key.colors);
    key.depth = a.depth;
    InvalidateOnBind(key, record.name);
}

// Enters the shell's name in the shared map and in m_Records alike. Because a name is passed, a
// new record adopts it and no framebuffer is generated or attached.
void FramebufferCacheGLES30::RegisterExternalFramebuffer(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth,
                                                         unsigned framebuffer)
{
    RegisterFramebuffer(color, depth, framebuffer);
    GetFramebuffer(FramebufferAttachmentsGLES30::FromKey(ShellPairKey(color, depth)), long(framebuffer));
}

void FramebufferCacheGLES30::SetBackBuffer(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth, bool bind)
{
    // The pair's own record (built and attached when the shell registered no framebuffer for it) is the
    // process's; the stand-ins' record, bound by that name, is the device's.
    const RenderTargetKey pair = ShellPairKey(color, depth);
    // Looked up once and used for two records: if the pair's framebuffer is 5, both the pair's
    // record and the back-buffer record end up with name 5.
    const unsigned name = RenderSurfacesGLES20::GetFramebuffer(pair);
    g_ProcessBackBuffer = GetFramebuffer(FramebufferAttachmentsGLES30::FromKey(pair), long(name));
    if (bind)
        ActivateBackBufferSurfaces(color, depth);
    else
        SetBackBufferSurfaces(color, depth);
    // Passing the name keeps GetFramebuffer from building a second framebuffer for the back-buffer
    // key; an existing record is just renamed, so its address stays valid.
    GetFramebuffer(FramebufferAttachmentsGLES30::FromKey(BackBufferKey()), long(name));
}

// Binds the process's back buffer if the shell set one, else this device's own record, else the
// default framebuffer. It calls GL directly and leaves m_Current as it was.
void FramebufferCacheGLES30::BindBackBuffer()
{
    const FramebufferObjectGLES30* record = g_ProcessBackBuffer != nullptr ? g_ProcessBackBuffer : m_BackBufferRecord;
    const GLuint name = record != nullptr ? record->name : GetDefaultFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    // Framebuffer 0 has no colour attachments, so its draw buffer must be GL_BACK, while a
    // framebuffer object takes GL_COLOR_ATTACHMENT0.
    const GLenum drawBuffer = name == 0 ? GLenum(GL_BACK) : GLenum(GL_COLOR_ATTACHMENT0);
    glDrawBuffers(1, &drawBuffer);
}

// Wraps a texture or render buffer of the shell in a surface record, refreshing the previous
// record in place when possible so that the shell's handle stays the same. The surface has a new
// address when there was no previous one, when it was not a shell surface of this cache, or when
// the kind of object changed.
RenderSurfaceGLES20* FramebufferCacheGLES30::CreateExternalSurface(RenderSurfaceGLES20* previous,
                                                                   unsigned internalFormat, unsigned glTexture,
                                                                   unsigned glRenderbuffer, int width, int height,
                                                                   int samples, bool backBuffer)
{
    RenderSurfaceGLES30* s =
        previous != nullptr && m_ShellSurfaces.count(previous) != 0 ? AsGLES30(previous) : nullptr;
    // Read before the old record can be freed below, so the texture id carries over to its
    // replacement.
    const int32_t textureID = s != nullptr ? s->textureID : m_Device.CreateTextureID().m_ID;
    // The texture wins when both names are given; the render buffer is then ignored, and the
    // record stores 0 for it.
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
    // The texture id must lead to the shell's texture or to nothing: with a render buffer, any
    // name left under this id is dropped.
    if (glTexture != 0)
        m_Device.AdoptTextureName(TextureID(textureID), glTexture);
    else
        m_Device.ForgetTextureName(TextureID(textureID));
    s->textureID = textureID;
    s->renderbuffer = glTexture != 0 ? 0 : glRenderbuffer;
    // Set for new and reused records alike, so a shell that resized its buffer just calls again
    // with the new size. The sample count is raised to at least 1 but not cut to the device's
    // limit, unlike in NewRenderBuffer.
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
    // Has to agree with the internal format chosen above: GL_RGBA8 goes with kRTFormatARGB32 and
    // GL_RGB565 with kRTFormatRGB565.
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
    // Pairs with the internal format: 2 for GL_DEPTH24_STENCIL8, 1 for GL_DEPTH_COMPONENT16. It is
    // not 0, which CreateDepthSurface takes to mean no depth.
    s->format = use24Bit ? 2 : 1;
    return s;
}
