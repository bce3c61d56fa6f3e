/*
 * Builds the OpenGL ES 3 device and fills in the capability table it runs on. The factory first
 * checks that a context is current and that its version string names OpenGL ES 3 or later; only
 * then does it run the detection and construct the device. Detection loads entry points,
 * identifies the renderer, runs the detection shared with OpenGL ES 2, and then writes the OpenGL
 * ES 3 values over the result, so its order matters.
 */
#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "Runtime/GLES/GLESCaps.h"
#include "Runtime/GLES/GLESContext.h"
#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/GLES/ShaderBinaryCache.h"
#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// "OpenGL ES 3.x ..." or later.
bool IsOpenGLES3Context()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    constexpr char kPrefix[] = "OpenGL ES ";
    // An OpenGL ES 1 string such as "OpenGL ES-CM 1.1" fails here, because the prefix ends in a
    // space.
    if (version == nullptr || std::strncmp(version, kPrefix, sizeof kPrefix - 1) != 0)
        return false;
    // The character right after the prefix is the major version: '3' in "OpenGL ES 3.2".
    const char major = version[sizeof kPrefix - 1];
    return major >= '3' && major <= '9';
}

int GLES30Integer(GLenum name)
{
    // Stays 0 if GL rejects the name, since a failed query writes nothing.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
} // namespace

// The OpenGL ES 3 column of the detection: what is core in OpenGL ES 3 is set, not probed; fields it does not name
// keep the values they have.
void InitGLES3Caps(GraphicsCaps& caps)
{
    ResetGLExtensionCache();
    GLESEntryPoints& table = GetGLESEntryPoints();
    LoadGLESEntryPoints(table);
    LoadGLES3CoreEntryPoints(table);
    caps.hasMultiSample = true;
    DetectGLRendererAndVendor(caps);
    caps.maxVertexAttribs = std::min(caps.maxVertexAttribs, 11);
    caps.halfFloatType = GL_HALF_FLOAT;
    caps.hasProgramBinary = InitShaderBinaryCache();
    caps.hasUniformBuffers = true;
    caps.useHighpFragments = true;

    DetectGLESSharedCaps(caps);
    // Assigned after the shared detection so that these values stand, whatever it wrote.
    caps.maxMRTs = std::min(GLES30Integer(GL_MAX_COLOR_ATTACHMENTS), 4);
    caps.hasMipLevelBias = caps.hasMipMaxLevel = true;
    caps.hasBlendMinMax = true;
    caps.hasRenderTextureMips = false;
    caps.has3DTextures = true;
    caps.npotSupport = caps.npotRenderTextures = kNPOTFull;
    caps.hasSRGB = false;
    caps.hasStencil = caps.hasTwoSidedStencil = caps.hasStencilInDepthTexture = true;
    caps.hasDepthTextures = caps.hasDepthStencilTextures = true;
    caps.hasShadowSamplers = true;
    caps.hasVertexHalfFloat = true;
    // Half-float textures filter linearly in core OpenGL ES 3; left clear, every half-float target would be
    // sampled point-filtered.
    caps.hasHalfFloatLinearFilter = true;
    caps.shadowOptionFlag = false;

    // ETC2 and EAC are core formats; ETC1 data is valid ETC2.
    bool* formats = caps.supportsTextureFormat;
    formats[34] = true;
    for (int f = 41; f <= 47; ++f)
        formats[f] = true;
    const bool astc = HasGLExtension("GL_KHR_texture_compression_astc_ldr");
    for (int f = 48; f <= 59; ++f)
        formats[f] = astc;

    const bool floatTargets = HasGLExtension("GL_EXT_color_buffer_float");
    // Full float support counts as half-float support too. With only the half-float extension, the
    // Half formats below are on and the Float ones off.
    const bool halfTargets = floatTargets || HasGLExtension("GL_EXT_color_buffer_half_float");
    bool* rt = caps.supportsRenderTextureFormat;
    for (int f : {kRTFormatARGB32, kRTFormatDepth, kRTFormatShadowMap, kRTFormatRGB565, kRTFormatARGB4444,
                  kRTFormatARGB1555, kRTFormatDefault, kRTFormatA2R10G10B10, kRTFormatR8, kRTFormatARGBInt, kRTFormatRGInt,
                  kRTFormatRInt})
        rt[f] = true;
    rt[kRTFormatARGB64] = false;
    rt[kRTFormatARGBHalf] = rt[kRTFormatRGHalf] = rt[kRTFormatRHalf] = halfTargets;
    rt[kRTFormatARGBFloat] = rt[kRTFormatRGFloat] = rt[kRTFormatRFloat] = floatTargets;

    caps.isMaliEmulator = caps.rendererString.find("Mali OpenGL ES Emulator") != std::string::npos;
    caps.maxUniformBlockSize = GLES30Integer(GL_MAX_UNIFORM_BLOCK_SIZE);
    caps.maxVertexUniformComponents = GLES30Integer(GL_MAX_VERTEX_UNIFORM_COMPONENTS);
    // Relies on isAdreno, so the renderer has to be identified earlier. Adreno follows
    // orphanBuffersOnUpdate; other GPUs get true.
    caps.gles3BufferFlag = caps.isAdreno ? caps.orphanBuffersOnUpdate : true;
    caps.gles3BufferFlag2 = false;
    caps.hasTransformFeedback = true;
    caps.notAdreno = !caps.isAdreno;
}

GfxDevice* CreateGfxDeviceGLES30()
{
    InitGLESDeviceContext();
    // The context is tested first because glGetString needs a current one.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT || !IsOpenGLES3Context())
    {
        LogPrintf("GfxDevice: no current OpenGL ES 3 context for the OpenGL ES 3.0 device\n");
        return nullptr;
    }
    // The shared caps are filled before the device is constructed, so its constructor can already
    // read them.
    InitGLES3Caps(GetGraphicsCaps());
    return new GfxDeviceGLES30;
}
