/*
 * Fills GraphicsCaps for an OpenGL ES 2 context from the driver's strings, limits, extensions and
 * entry points, and from trial framebuffers. InitGLES2Caps drives the whole run: FinishGLES2Caps
 * loads the entry points and settles multisampling and the renderer flags, then the shared limits,
 * texture formats and render target formats follow. Later steps read fields that earlier ones
 * wrote, so the order of calls matters. A context must be current throughout.
 */
#include "Runtime/GLES/GLESCaps.h"

#include <algorithm>
#include <cstring>

#include "Platform/Host/HostSystemUtilities.h"
#include "Platform/System/PlatformThread.h"
#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// glGetString returns null on an error, and a std::string can't be built from null, so a
// placeholder text stands in.
std::string GLString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "<unknown>";
}

// A query the driver rejects leaves the value unwritten, so the caller gets the fallback back.
int GLInteger(GLenum name, int fallback = 0)
{
    GLint value = fallback;
    glGetIntegerv(name, &value);
    return value;
}

bool Contains(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

void LogExtensionText(const char* text)
{
    if (text == nullptr)
    {
        LogPrintfDiagnostic("glGetString(GL_EXTENSIONS) - failure\n");
        return;
    }
    while (*text == '\n' || *text == '\r')
        ++text;
    // The log takes lines of limited length; long extension texts are printed in pieces.
    std::string rest = text;
    while (!rest.empty())
    {
        // Each piece ends after the first newline, or at 1023 characters if none comes sooner. A
        // text of 2000 characters without a newline prints as 1023 and then 977. The cut is at
        // least 1, so the loop always ends.
        size_t cut = std::min<size_t>(rest.size(), 1023);
        const size_t newline = rest.find('\n');
        if (newline != std::string::npos && newline < cut)
            cut = newline + 1;
        LogPrintfDiagnostic("%s\n", rest.substr(0, cut).c_str());
        rest.erase(0, cut);
    }
}

// Fills the multisample entries of the entry-point table from the extensions the driver has.
void ProbeMultisampleExtensions(bool& appleMultisample, bool& renderToTexture, int& maxSamplesQuery)
{
    GLESEntryPoints& table = GetGLESEntryPoints();
    // Cleared first, so a table filled for an earlier context can't keep pointers that this
    // driver's extensions don't back.
    table.renderbufferStorageMultisample = table.resolveMultisampleFramebuffer = nullptr;
    table.framebufferTexture2DMultisample = nullptr;
    appleMultisample = renderToTexture = false;
    if (HasGLExtension("GL_APPLE_framebuffer_multisample"))
    {
        table.renderbufferStorageMultisample = LookupGLEntryPoint("glRenderbufferStorageMultisampleAPPLE");
        table.resolveMultisampleFramebuffer = LookupGLEntryPoint("glResolveMultisampleFramebufferAPPLE");
        // Storage and resolve are useful only as a pair. If either lookup fails, both entries go
        // back to null and the query enum is left alone.
        appleMultisample = table.renderbufferStorageMultisample && table.resolveMultisampleFramebuffer;
        if (appleMultisample)
            maxSamplesQuery = 0x8D57; // GL_MAX_SAMPLES_APPLE
        else
            table.renderbufferStorageMultisample = table.resolveMultisampleFramebuffer = nullptr;
    }
    const bool img = HasGLExtension("GL_IMG_multisampled_render_to_texture");
    if (img || HasGLExtension("GL_EXT_multisampled_render_to_texture"))
    {
        // The IMG names are looked up whenever that extension is listed, even if the EXT one is
        // too. The table changes only when both lookups succeed. Since this block runs after the
        // Apple one, its storage function and query enum win when both families are present.
        void* storage = LookupGLEntryPoint(img ? "glRenderbufferStorageMultisampleIMG"
                                               : "glRenderbufferStorageMultisampleEXT");
        void* attach = LookupGLEntryPoint(img ? "glFramebufferTexture2DMultisampleIMG"
                                              : "glFramebufferTexture2DMultisampleEXT");
        renderToTexture = storage != nullptr && attach != nullptr;
        if (renderToTexture)
        {
            table.renderbufferStorageMultisample = storage;
            table.framebufferTexture2DMultisample = attach;
            maxSamplesQuery = img ? 0x9135 : 0x8D57; // GL_MAX_SAMPLES_IMG, GL_MAX_SAMPLES_EXT
        }
    }
}

// The temporary framebuffer of the render-format probes; torn down whatever happens in between.
class ProbeScaffold
{
public:
    // Remembers the caller's framebuffer and renderbuffer bindings, because the probes replace
    // both. The depth buffer is 8 by 8 to match the probed texture: ES 2 requires all attachments
    // of a complete framebuffer to have the same size.
    ProbeScaffold()
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_SavedFramebuffer);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &m_SavedRenderbuffer);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glGenRenderbuffers(1, &m_Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
        glGenTextures(1, &m_Texture);
    }
    ~ProbeScaffold()
    {
        // The detaching calls act on the bound framebuffer, so they must run before the caller's
        // framebuffer is bound again.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_SavedFramebuffer));
        glDeleteFramebuffers(1, &m_Framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, GLuint(m_SavedRenderbuffer));
        glDeleteRenderbuffers(1, &m_Depth);
        glDeleteTextures(1, &m_Texture);
    }
    ProbeScaffold(const ProbeScaffold&) = delete;
    ProbeScaffold& operator=(const ProbeScaffold&) = delete;

    // Gives the shared texture new storage in the asked format, attaches it with the depth buffer
    // and lets the driver judge the combination. One scaffold can therefore test many formats in a
    // row.
    bool Probe(GLenum internalFormat, GLenum format, GLenum type)
    {
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), 8, 8, 0, format, type, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // The active unit's 2D binding ends at 0, not at what the caller had bound.
        glBindTexture(GL_TEXTURE_2D, 0);
        return complete;
    }

private:
    GLint m_SavedFramebuffer = 0;
    GLint m_SavedRenderbuffer = 0;
    GLuint m_Framebuffer = 0;
    GLuint m_Depth = 0;
    GLuint m_Texture = 0;
};

// Reads halfFloatType, hasDepthTextures and hasShadowSamplers, so those must be set before the
// call. The scaffold lives until the function returns, when the caller's bindings come back.
void ProbeRenderTextureFormats(GraphicsCaps& caps)
{
    bool* rt = caps.supportsRenderTextureFormat;
    const bool halfFloat = HasGLExtension("GL_OES_texture_half_float") && HasGLExtension("GL_EXT_color_buffer_half_float");
    const bool fullFloat = HasGLExtension("GL_OES_texture_float") && HasGLExtension("GL_EXT_color_buffer_float");
    const bool rg = HasGLExtension("GL_EXT_texture_rg");
    const GLenum half = GLenum(caps.halfFloatType);
    ProbeScaffold scaffold;
    rt[kRTFormatARGB32] = true;
    rt[kRTFormatDepth] = caps.hasDepthTextures;
    // The extension test stands first, so the float and half float formats are tried on the driver
    // only when their extensions are listed. The same holds for the two-channel and one-channel
    // variants below.
    rt[kRTFormatARGBHalf] = halfFloat && scaffold.Probe(GL_RGBA, GL_RGBA, half);
    rt[kRTFormatShadowMap] = caps.hasShadowSamplers;
    rt[kRTFormatRGB565] = scaffold.Probe(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    rt[kRTFormatARGB4444] = scaffold.Probe(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    rt[kRTFormatARGB1555] = scaffold.Probe(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
    rt[kRTFormatA2R10G10B10] = false;
    rt[kRTFormatARGB64] = false;
    rt[kRTFormatARGBFloat] = fullFloat && scaffold.Probe(GL_RGBA, GL_RGBA, GL_FLOAT);
    rt[kRTFormatRGFloat] = fullFloat && rg && scaffold.Probe(GL_RG_EXT, GL_RG_EXT, GL_FLOAT);
    rt[kRTFormatRFloat] = fullFloat && rg && scaffold.Probe(GL_RED_EXT, GL_RED_EXT, GL_FLOAT);
    rt[kRTFormatRGHalf] = halfFloat && rg && scaffold.Probe(GL_RG_EXT, GL_RG_EXT, half);
    rt[kRTFormatRHalf] = halfFloat && rg && scaffold.Probe(GL_RED_EXT, GL_RED_EXT, half);
    rt[kRTFormatR8] = rg;
}

bool AnyExtension(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (HasGLExtension(name))
            return true;
    return false;
}

void DetectTextureFormats(GraphicsCaps& caps)
{
    bool* tf = caps.supportsTextureFormat;
    tf[2] = false;
    // The s3tc extension alone turns on entries 10, 11 and 12. Without it each entry depends on
    // its own narrower extension, so a driver listing just the dxt1 one gets 10 but neither 11 nor
    // 12.
    const bool s3tc = HasGLExtension("GL_EXT_texture_compression_s3tc");
    tf[10] = s3tc || HasGLExtension("GL_EXT_texture_compression_dxt1");
    tf[11] = s3tc || AnyExtension({"GL_CHROMIUM_texture_compression_dxt3", "GL_ANGLE_texture_compression_dxt3"});
    tf[12] = s3tc || AnyExtension({"GL_CHROMIUM_texture_compression_dxt5", "GL_ANGLE_texture_compression_dxt5"});
    tf[14] = AnyExtension({"GL_APPLE_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888",
                           "GL_IMG_texture_format_BGRA8888"});
    const bool pvrtc = HasGLExtension("GL_IMG_texture_compression_pvrtc");
    for (int i = 30; i <= 33; ++i)
        tf[i] = pvrtc;
    tf[35] = tf[36] = AnyExtension({"GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc"});
}

// Device generation 10 of the shell's list on the system versions with the partial colour-mask fault.
bool NeedsPartialColorMaskWorkaround()
{
    // Generation 10 (iPad2,1 to iPad2,4) on 4.3 up to 5.0 drew wrong with a partial colour mask.
    return GetiPhoneGeneration() == 10 && IsSystemVersionInRange("4.3", "5.0");
}
} // namespace

std::string ParseGLDriverVersion(const std::string& version)
{
    const size_t first = version.find(' ');
    if (first == std::string::npos || version.compare(0, 6, "OpenGL") != 0)
        return "n/a";
    const size_t second = version.find(' ', first + 1);
    if (second == std::string::npos || version.compare(first + 1, 2, "ES") != 0)
        return "n/a";
    // The length test comes first, since the second space may be the last character.
    if (second + 1 >= version.size() || version[second + 1] < '0' || version[second + 1] > '9')
        return "n/a";
    const size_t third = version.find(' ', second + 1);
    if (third == std::string::npos)
        return "n/a";
    return version.substr(third + 1);
}

// Rounds the physical memory up to a power of two and takes a quarter of it. For 1800, below is
// 1799, which needs 11 bits, so the result is 2048 / 4 = 512.
float VideoMemoryMBFromPhysical(int physicalMB)
{
    if (physicalMB <= 0)
        return 0.0f;
    // Subtracting 1 keeps exact powers of two where they are: 1024 gives 256, while 1025 gives
    // 512. An input of 1 makes this zero, for which __builtin_clz is undefined, hence the separate
    // case on the next line.
    const uint32_t below = uint32_t(physicalMB) - 1;
    const int shift = below == 0 ? 0 : 32 - __builtin_clz(below);
    if (shift >= 32)
        return 0.0f;
    // The division is done on integers, so inputs of 1 and 2 come out as 0.
    return float((uint64_t(1) << shift) / 4);
}

// Needs rendererString to be filled already. The names are matched as case-sensitive substrings.
void ApplyGLESVendorFlags(GraphicsCaps& caps)
{
    const std::string& renderer = caps.rendererString;
    caps.isMali = Contains(renderer, "Mali");
    caps.isAdreno = Contains(renderer, "Adreno");
    caps.isTegra = Contains(renderer, "Tegra");
    caps.isIntel = Contains(renderer, "Intel");
    caps.isPowerVR = true;
    caps.clearAfterDiscard = true;
}

void ApplyGLES2RendererFlags(GraphicsCaps& caps)
{
    ApplyGLESVendorFlags(caps);
    caps.useHighpFragments = caps.isTegra || caps.isAdreno;
    caps.dropTrivialAlphaTest = caps.isPowerVR || caps.isAdreno;
    // Depends on the version string as well as the renderer: an Adreno whose string says "OpenGL
    // ES 3.0" doesn't get this flag.
    caps.finishBeforeTextureUpload = caps.isAdreno && Contains(caps.versionString, "OpenGL ES 2");
}

// Expects the entry points to be loaded and the multisample probe to have run, because it reads
// hasMultiSample, maxSamplesQuery and the function table.
void DetectGLRendererAndVendor(GraphicsCaps& caps)
{
    caps.vendorID = 0;
    caps.rendererID = 0;
    caps.rendererString = GLString(GL_RENDERER);
    caps.vendorString = GLString(GL_VENDOR);
    caps.versionString = GLString(GL_VERSION);
    caps.driverVersionString = ParseGLDriverVersion(caps.versionString);
    caps.fixedVersionString = caps.versionString;
    caps.videoMemoryMB = VideoMemoryMBFromPhysical(PlatformPhysicalMemoryMB());

    caps.maxVertexAttribs = GLInteger(GL_MAX_VERTEX_ATTRIBS);
    caps.maxVaryingVectors = GLInteger(GL_MAX_VARYING_VECTORS);
    caps.maxVertexTextureUnits = GLInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
    // Zero means no multisample extension chose a query enum.
    if (caps.maxSamplesQuery == 0)
        caps.maxSamplesQuery = 0x8D57;
    // Asked only when multisampling was found, as other drivers needn't know the enum. Otherwise
    // maxSamples keeps its previous value.
    if (caps.hasMultiSample)
        caps.maxSamples = GLInteger(GLenum(caps.maxSamplesQuery));

    ApplyGLESVendorFlags(caps);
    const GLESEntryPoints& table = GetGLESEntryPoints();
    // A listed extension isn't enough: its functions must also have been found, or a caller
    // trusting the flag would call through null.
    caps.hasDebugMarker = HasGLExtension("GL_EXT_debug_marker") && table.pushGroupMarker && table.popGroupMarker;
    caps.hasAlphaTestQCOM = HasGLExtension("GL_QCOM_alpha_test") && table.alphaFuncQCOM;
    caps.hasKHRDebug = HasGLExtension("GL_KHR_debug") && table.debugMessageControl && table.debugMessageCallback;
    caps.orphanBuffersOnUpdate = false;
    caps.neverUseClientVertexData = false;

    // The device report is the machine's, not the run's: the "Graphics:" line says what the run drew with.
    LogPrintfDiagnostic("Renderer: %s\n", caps.rendererString.c_str());
    LogPrintfDiagnostic("Vendor:   %s\n", caps.vendorString.c_str());
    LogPrintfDiagnostic("Version:  %s\n", caps.versionString.c_str());
    LogExtensionText(GetGLExtensionText());
}

// Builds and tears down a whole scaffold for a single format, leaving the framebuffer and
// renderbuffer bindings as they were.
bool ProbeRenderTextureFormat(unsigned internalFormat, unsigned format, unsigned type)
{
    ProbeScaffold scaffold;
    return scaffold.Probe(internalFormat, format, type);
}

void DetectGLESSharedCaps(GraphicsCaps& caps)
{
    caps.shaderLevel = 30;
    caps.maxLights = 4;
    caps.hasAnisoFilter = HasGLExtension("GL_EXT_texture_filter_anisotropic");
    caps.maxAnisotropy = caps.hasAnisoFilter ? GLInteger(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;
    // Stays within 1 to 32: a driver reporting 80 gives 32, and so does a failed query, through
    // the fallback.
    caps.maxTexUnits = std::clamp(GLInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 32), 1, 32);
    caps.maxTexCoords = caps.maxTexImageUnits = caps.maxTexUnits;
    caps.maxTextureSize = GLInteger(GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = GLInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps.maxRenderTextureSize = GLInteger(GL_MAX_RENDERBUFFER_SIZE);
    caps.hasSrcDstColorBlendFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSubtract = true;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.allowCompressOnLoad = false;
    DetectTextureFormats(caps);
    caps.screenShadowCollect = false;
    caps.lightmapPassFlag = false;
    caps.meshFormatFlag = false;
}

void FinishGLES2Caps(GraphicsCaps& caps)
{
    // Loaded first, since the multisample probe then writes its own entries into the same table
    // and the debug and alpha test flags check the loaded pointers.
    LoadGLESEntryPoints(GetGLESEntryPoints());
    ProbeMultisampleExtensions(caps.hasAppleMultisample, caps.hasMultisampleRenderToTexture, caps.maxSamplesQuery);
    // With render to texture the driver resolves the samples itself, whereas the Apple extension
    // needs an explicit resolve call.
    caps.hasMultiSampleAutoResolve = caps.hasMultisampleRenderToTexture;
    caps.hasMultiSample = caps.hasAppleMultisample || caps.hasMultisampleRenderToTexture;
    DetectGLRendererAndVendor(caps);
    // Must follow the detection above, which reads the renderer and version strings these flags
    // are derived from.
    ApplyGLES2RendererFlags(caps);
    // The ES 2 extension's enum has a different value from the GL_HALF_FLOAT of ES 3, so the two
    // can't be swapped. The render format probes pass it as the pixel type.
    caps.halfFloatType = GL_HALF_FLOAT_OES;
    // The binary cache is initialised only if the extension is listed, and the flag also needs
    // that step to succeed.
    caps.hasProgramBinary = HasGLExtension("GL_OES_get_program_binary") && InitShaderBinaryCache();
    caps.hasUniformBuffers = false;
}

void InitGLES2Caps(GraphicsCaps& caps)
{
    // Comes before the first extension test, because nearly every flag set below depends on those
    // answers.
    ResetGLExtensionCache();
    FinishGLES2Caps(caps);
    const GLESEntryPoints& table = GetGLESEntryPoints();

    DetectGLESSharedCaps(caps);
    caps.hasMipLevelBias = HasGLExtension("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = HasGLExtension("GL_APPLE_texture_max_level");
    caps.hasBlendMinMax = HasGLExtension("GL_EXT_blend_minmax");
    caps.npotSupport =
        AnyExtension({"GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"}) ? kNPOTFull : kNPOTRestricted;
    caps.npotRenderTextures = caps.npotSupport;
    caps.hasRenderTextureMips = true;
    caps.has3DTextures = false;
    caps.supportsTextureFormat[5] = caps.supportsTextureFormat[8] = caps.supportsTextureFormat[9] = false;
    caps.supportsTextureFormat[34] = HasGLExtension("GL_OES_compressed_ETC1_RGB8_texture");

    caps.hasDepthTextures = AnyExtension({"GL_OES_depth_texture", "GL_GOOGLE_depth_texture"});
    caps.hasShadowSamplers = HasGLExtension("GL_EXT_shadow_samplers");
    // Placed after the two flags above, as it copies them into the depth and shadow map entries.
    ProbeRenderTextureFormats(caps);
    const bool packedDepthStencil = HasGLExtension("GL_OES_packed_depth_stencil");
    caps.hasStencil = caps.hasTwoSidedStencil = caps.hasStencilInDepthTexture = packedDepthStencil;
    // An Adreno without the cube map extension keeps hasStencil but loses stencil in depth
    // textures. The combined flag below is computed afterwards, so it turns false as well.
    if (caps.isAdreno && !HasGLExtension("GL_OES_depth_texture_cube_map"))
        caps.hasStencilInDepthTexture = false;
    caps.hasDepthStencilTextures = caps.hasStencilInDepthTexture && caps.hasDepthTextures;
    caps.hasDepth24 = HasGLExtension("GL_OES_depth24");
    caps.hasVertexHalfFloat = HasGLExtension("GL_OES_vertex_half_float");
    caps.hasSRGB = HasGLExtension("GL_EXT_sRGB") && HasGLExtension("GL_NV_sRGB_formats");
    caps.hasNonLinearDepth = HasGLExtension("GL_NV_depth_nonlinear");
    // Both mapping flags check the same unmapBuffer entry, so without it neither way of mapping is
    // reported.
    caps.hasMapBuffer = HasGLExtension("GL_OES_mapbuffer") && table.mapBuffer && table.unmapBuffer;
    caps.hasMapBufferRange = HasGLExtension("GL_EXT_map_buffer_range") && table.mapBufferRange && table.unmapBuffer;
    caps.hasNVDrawBuffers = HasGLExtension("GL_NV_draw_buffers") && HasGLExtension("GL_NV_fbo_color_attachments") &&
                            table.drawBuffers;
    // maxMRTs is written only in this case and is held to 1 to 4, so a driver reporting 8 gives 4.
    // If the query fails, the fallback gives 1.
    if (caps.hasNVDrawBuffers)
        caps.maxMRTs = std::clamp(GLInteger(GL_MAX_DRAW_BUFFERS_NV, 1), 1, 4);
    caps.partialColorMaskWorkaround = NeedsPartialColorMaskWorkaround();
    caps.shadowOptionFlag = true;
    caps.hasDiscardFramebuffer = HasGLExtension("GL_EXT_discard_framebuffer") && table.discardFramebuffer;
    caps.hasHalfFloatLinearFilter = HasGLExtension("GL_OES_texture_half_float_linear");
    caps.singleMappedDynamicBuffer = false;
    caps.dynamicUsesClientMemory = caps.dynamicClientMemoryOnly = true;
    caps.emulateZeroColorMask = false;
}
