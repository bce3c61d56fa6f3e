/*
 * Creates the GL storage behind render targets and attaches it to whichever framebuffer is bound.
 * Textures go through the device's texture-id map, so their GL names are looked up at each attach,
 * while render buffers hold their own name. Constructors allocate at once unless the surface wraps
 * an existing object. After a context loss the same Allocate makes the storage again from the
 * recorded size, format and flags, once the dead names have been forgotten. The cube render buffer
 * is six ordinary ones and forwards its calls to them.
 */
#include "Runtime/GLES/GLES30/RenderSurfaceGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <limits>

#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles30/FormatsGLES30.h"

namespace
{
// Passed as the bias of each SetTexture call here, which binds only to allocate or unbind.
constexpr float kUnbiased = std::numeric_limits<float>::infinity();

bool IsDepthInternalFormat(unsigned format)
{
    switch (format)
    {
    case GL_DEPTH_COMPONENT16: case GL_DEPTH_COMPONENT24: case GL_DEPTH_COMPONENT32F: case GL_DEPTH24_STENCIL8:
    case GL_DEPTH32F_STENCIL8:
        return true;
    default:
        return false;
    }
}

GLenum CubeFace(int face)
{
    // GL numbers the six face targets consecutively from +X, so face 3 gives -Y. The clamp keeps a
    // bad index from naming a target that is no cube face.
    return GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp(face, 0, 5));
}

void FillSurface(RenderSurfaceGLES20& s, TextureID texture, int width, int height, int samples, uint32_t flags)
{
    s.textureID = texture.m_ID;
    s.width = width;
    s.height = height;
    // A count of 0 or less is recorded as 1, so readers of the record can rely on at least one
    // sample.
    s.samples = std::max(samples, 1);
    s.flags = flags;
}

void AttachTextureDepth(const RenderSurfaceGLES30& s, GLenum target, unsigned name)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, name, 0);
    // Without stencil in the format, 0 is attached on purpose: it detaches a stencil left in this
    // framebuffer by an earlier target, which might differ in size and make the framebuffer
    // incomplete.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, target, s.HasStencil() ? name : 0, 0);
}

// Level 0 of a 2D texture or of one cube face, with no data; depth textures filter linearly and compare when
// they are shadow maps, colour ones are nearest until their sampler settings say otherwise.
void AllocateTextureLevel(const RenderSurfaceGLES30& s, GLenum target, GLenum imageTarget)
{
    // A colour format that names no colour (Depth) keeps its texture name without storage.
    if (s.internalFormat == 0)
        return;
    // GL checks the pixel format and type against the sized internal format even when no data is
    // passed, so a matching pair is needed.
    const GLPixelFormatType pixel = GetPixelFormatForInternalFormat(s.internalFormat);
    glTexImage2D(imageTarget, 0, GLint(s.internalFormat), s.width, s.height, 0, pixel.format, pixel.type, nullptr);
    // Cube faces stop here, because the parameters below are set on GL_TEXTURE_2D. For a cube,
    // imageTarget is the face and target the whole map.
    if (target != GL_TEXTURE_2D)
        return;
    const GLint filter = IsDepthInternalFormat(s.internalFormat) ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void FinishTexture(GfxDeviceGLES20& device, const RenderSurfaceGLES30& s, GLenum target)
{
    if (s.flags & RenderSurfaceGLES20::kShadowCompare)
    {
        // With this mode a shadow sampler gets the result of comparing its reference with the
        // stored depth, passing when the reference is less or equal, instead of the depth itself.
        glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    if (IsDepthInternalFormat(s.internalFormat))
    {
        // Unit 0 is left without it, so a draw sampling unit 0 next does not read the target it draws into.
        device.SetTexture(kShaderFragment, 0, 0, TextureID(0), kTexDim2D, kUnbiased);
        // Depth textures leave before the mipmap step, which GL does not allow for depth formats.
        return;
    }
    // Level 0 has no contents yet; the call is made for the storage of the smaller levels, so that
    // they exist to be attached or sampled. For a cube all six faces must have been allocated
    // first.
    if (s.flags & RenderSurfaceGLES20::kHasMips)
        glGenerateMipmap(target);
}

void AllocateRenderbuffer(unsigned name, unsigned format, int samples, int width, int height)
{
    // The storage calls act on the bound render buffer, so this binding comes first and is left in
    // place afterwards.
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    if (samples < 2)
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    else
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
}
} // namespace

bool RenderSurfaceGLES30::HasStencil() const
{
    return internalFormat == GL_DEPTH24_STENCIL8 || internalFormat == GL_DEPTH32F_STENCIL8;
}

RenderTexture2DGLES30::RenderTexture2DGLES30(GfxDeviceGLES20& device, TextureID texture, int width, int height,
                                             unsigned internalFormat, uint32_t flags, bool wrap)
    : RenderSurfaceGLES30(kTexture2D, internalFormat), device(device)
{
    FillSurface(*this, texture, width, height, 1, flags);
    // Has to be set before the allocation decision and stay set, since a later Allocate checks it
    // again and must not replace the wrapped texture's storage.
    wraps = wrap;
    if (!wrap)
        Allocate();
}

RenderTexture2DGLES30::~RenderTexture2DGLES30()
{
    // A wrapped texture is the shell's: the map forgets its name without deleting it.
    if (textureID != 0)
        device.DeleteTexture(TextureID(textureID));
}

void RenderTexture2DGLES30::Allocate()
{
    if (wraps)
        return;
    // Makes sure the id has a GL name before SetTexture looks it up; after a context loss this is
    // where a new one comes from.
    device.GetOrCreateTextureName(TextureID(textureID));
    device.SetTexture(kShaderFragment, 0, 0, TextureID(textureID), kTexDim2D, kUnbiased);
    AllocateTextureLevel(*this, GL_TEXTURE_2D, GL_TEXTURE_2D);
    FinishTexture(device, *this, GL_TEXTURE_2D);
}

void RenderTexture2DGLES30::AttachColor(int index, int, int mipLevel)
{
    // Looked up each time rather than kept, because the name behind the id changes when the
    // texture is made again.
    const unsigned name = device.LookupTextureName(TextureID(textureID));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), GL_TEXTURE_2D, name, mipLevel);
}

void RenderTexture2DGLES30::AttachDepth(int)
{
    AttachTextureDepth(*this, GL_TEXTURE_2D, device.LookupTextureName(TextureID(textureID)));
}

RenderTextureCubeGLES30::RenderTextureCubeGLES30(GfxDeviceGLES20& device, TextureID texture, int width, int height,
                                                 unsigned internalFormat, uint32_t flags)
    : RenderSurfaceGLES30(kTextureCube, internalFormat), device(device)
{
    FillSurface(*this, texture, width, height, 1, flags);
    dimension = kTexDimCUBE;
    Allocate();
}

// Deleted like a 2D texture's: the render texture that asked for it leaves its textures to the device.
RenderTextureCubeGLES30::~RenderTextureCubeGLES30()
{
    device.DeleteTexture(TextureID(textureID));
}

void RenderTextureCubeGLES30::Allocate()
{
    device.GetOrCreateTextureName(TextureID(textureID));
    device.SetTexture(kShaderFragment, 0, 0, TextureID(textureID), kTexDimCUBE, kUnbiased);
    for (int face = 0; face < 6; ++face)
        AllocateTextureLevel(*this, GL_TEXTURE_CUBE_MAP, CubeFace(face));
    // Runs after the loop because mipmaps can be generated only from a cube whose six faces match.
    FinishTexture(device, *this, GL_TEXTURE_CUBE_MAP);
}

void RenderTextureCubeGLES30::AttachColor(int index, int face, int mipLevel)
{
    const unsigned name = device.LookupTextureName(TextureID(textureID));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), CubeFace(face), name, mipLevel);
}

void RenderTextureCubeGLES30::AttachDepth(int face)
{
    AttachTextureDepth(*this, CubeFace(face), device.LookupTextureName(TextureID(textureID)));
}

RenderBufferGLES30::RenderBufferGLES30(int width, int height, int samples, unsigned internalFormat, bool wrap,
                                       unsigned existing)
    : RenderSurfaceGLES30(kRenderBuffer, internalFormat)
{
    // Render buffers have no texture id, so the record gets an empty one and flags of 0: no mips
    // and no shadow compare.
    FillSurface(*this, TextureID(), width, height, samples, 0);
    renderbuffer = existing;
    wraps = wrap;
    if (!wraps)
        Allocate();
}

RenderBufferGLES30::~RenderBufferGLES30()
{
    // The shell deletes its own render buffers.
    if (renderbuffer != 0 && !wraps)
        glDeleteRenderbuffers(1, &renderbuffer);
}

void RenderBufferGLES30::Allocate()
{
    if (wraps)
        return;
    // Overwrites the stored name, so a live one must be deleted or, after a context loss,
    // forgotten before this is called again.
    glGenRenderbuffers(1, &renderbuffer);
    AllocateRenderbuffer(renderbuffer, internalFormat, samples, width, height);
}

void RenderBufferGLES30::AttachColor(int index, int, int)
{
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), GL_RENDERBUFFER, renderbuffer);
}

void RenderBufferGLES30::AttachDepth(int)
{
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    // As with textures, 0 clears a stencil attachment left over from an earlier target.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, HasStencil() ? renderbuffer : 0);
}

RenderBufferCubeGLES30::RenderBufferCubeGLES30(int width, int height, int samples, unsigned internalFormat)
    : RenderSurfaceGLES30(kRenderBufferCube, internalFormat)
{
    FillSurface(*this, TextureID(), width, height, samples, 0);
    dimension = kTexDimCUBE;
    // Each face allocates itself in its own constructor, so this one makes no Allocate call.
    for (auto& face : faces)
        face = std::make_unique<RenderBufferGLES30>(width, height, samples, internalFormat);
}

void RenderBufferCubeGLES30::Allocate()
{
    for (auto& face : faces)
        face->Allocate();
}

void RenderBufferCubeGLES30::ForgetNames()
{
    // The GL names live in the faces, so clearing only this record's own field would leave six
    // dead names behind.
    for (auto& face : faces)
        face->ForgetNames();
}

void RenderBufferCubeGLES30::AttachColor(int index, int face, int mipLevel)
{
    // Clamped because the index goes straight into the array of six; the face's own buffer ignores
    // the face and level passed on.
    faces[std::clamp(face, 0, 5)]->AttachColor(index, face, mipLevel);
}

void RenderBufferCubeGLES30::AttachDepth(int face)
{
    faces[std::clamp(face, 0, 5)]->AttachDepth(face);
}
