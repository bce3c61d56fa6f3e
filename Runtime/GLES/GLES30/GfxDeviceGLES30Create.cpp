#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "Runtime/GLES/GLESCaps.h"
#include "Runtime/GLES/GLESEntryPoints.h"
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
    if (version == nullptr || std::strncmp(version, kPrefix, sizeof kPrefix - 1) != 0)
        return false;
    const char major = version[sizeof kPrefix - 1];
    return major >= '3' && major <= '9';
}

int GLES30Integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
} // namespace

void InitGLES3Caps(GraphicsCaps& caps)
{
    InitGLES2Caps(caps);
    caps.maxVertexAttribs = std::min(caps.maxVertexAttribs, 11);
    caps.halfFloatType = GL_HALF_FLOAT;
    caps.hasVertexHalfFloat = true;
    caps.hasBlendMinMax = true;
    caps.hasStencil = caps.hasTwoSidedStencil = true;
    caps.hasDiscardFramebuffer = true;
    caps.hasMapBufferRange = !caps.isAdreno;
    caps.singleMappedDynamicBuffer = false;
    caps.dynamicUsesClientMemory = caps.dynamicClientMemoryOnly = false;
    caps.hasUniformBuffers = !caps.isAdreno;
    caps.maxUniformBlockSize = GLES30Integer(GL_MAX_UNIFORM_BLOCK_SIZE);
    caps.maxVertexUniformComponents = GLES30Integer(GL_MAX_VERTEX_UNIFORM_COMPONENTS);
    caps.hasTransformFeedback = true;
    caps.has3DTextures = true;
    // Depth comparison in the sampler is core in OpenGL ES 3.
    caps.hasShadowSamplers = true;
    caps.supportsRenderTextureFormat[kRTFormatShadowMap] = caps.hasDepthTextures;
    caps.isMaliEmulator = caps.rendererString.find("Mali OpenGL ES Emulator") != std::string::npos;
    caps.emulateZeroColorMask = false;
    // ETC2 and EAC are core formats; ETC1 data is valid ETC2.
    bool* formats = caps.supportsTextureFormat;
    formats[34] = true;
    for (int f = 41; f <= 47; ++f)
        formats[f] = true;
    const bool astc = HasGLExtension("GL_KHR_texture_compression_astc_ldr");
    for (int f = 48; f <= 59; ++f)
        formats[f] = astc;
}

GfxDevice* CreateGfxDeviceGLES30()
{
    if (eglGetCurrentContext() == EGL_NO_CONTEXT || !IsOpenGLES3Context())
    {
        LogPrintf("GfxDevice: no current OpenGL ES 3 context for the OpenGL ES 3.0 device\n");
        return nullptr;
    }
    InitGLES3Caps(GetGraphicsCaps());
    return new GfxDeviceGLES30;
}
