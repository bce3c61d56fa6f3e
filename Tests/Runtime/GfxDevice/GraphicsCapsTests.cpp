/*
 * Pins down the capabilities a device starts from before it is queried, the rule that decides on
 * deferred lighting, and the tables that turn GL internal formats and channel bits into other
 * formats. The tests call plain functions and need no GL context; the GL header supplies constants
 * only.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/FormatsGLES30.h"

namespace
{
TEST(GraphicsCaps, ConstructionDefaults)
{
    const GraphicsCaps caps;
    // Each value is widened to double so that integers and flags fit one table, and the field's
    // name tells which row failed.
    struct Case
    {
        const char* field;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"shaderLevel", double(caps.shaderLevel), 20},
        {"videoMemoryMB", double(caps.videoMemoryMB), 16},
        {"maxLights", double(caps.maxLights), 8},
        {"maxAnisotropy", double(caps.maxAnisotropy), 1},
        {"maxTexUnits", double(caps.maxTexUnits), 8},
        {"maxTexCoords", double(caps.maxTexCoords), 1},
        {"maxTexImageUnits", double(caps.maxTexImageUnits), 1},
        {"maxTextureSize", double(caps.maxTextureSize), 256},
        {"maxCubeMapSize", double(caps.maxCubeMapSize), 64},
        {"maxRenderTextureSize", double(caps.maxRenderTextureSize), 128},
        {"maxMRTs", double(caps.maxMRTs), 1},
        {"hasFixedFunction", double(caps.hasFixedFunction), 1},
        {"useDeviceClearForPartialViewport", double(caps.useDeviceClearForPartialViewport), 1},
        {"screenShadowCollect", double(caps.screenShadowCollect), 1},
        {"lightmapPassFlag", double(caps.lightmapPassFlag), 1},
        {"hasGrabPass", double(caps.hasGrabPass), 1},
        {"hasRenderToTexture", double(caps.hasRenderToTexture), 0},
        {"maxVertexAttribs", double(caps.maxVertexAttribs), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.field;
    // The first fifteen slots, 0 to 14, start as supported and the rest do not.
    for (int format = 0; format < GraphicsCaps::kTextureFormatSlots; ++format)
        EXPECT_EQ(caps.supportsTextureFormat[format], format < 15) << "texture format " << format;
    for (int format = 0; format < kRTFormatCount; ++format)
        EXPECT_EQ(caps.supportsRenderTextureFormat[format], format == kRTFormatDefault || format == kRTFormatDefaultHDR)
            << "render texture format " << format;
    EXPECT_TRUE(caps.rendererString.empty());
}

// Starts from caps that meet the conditions and takes one away at a time. The second argument is
// the memory: 512 passes, 449 does not, and 0 is not treated as too little.
TEST(GraphicsCaps, PrePassNeedsDepthStencilTargetsAndMemory)
{
    GraphicsCaps caps;
    caps.shaderLevel = 30;
    caps.hasRenderToTexture = caps.hasStencilInDepthTexture = caps.hasTwoSidedStencil = true;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    UpdateLightPrePassSupport(caps, 512);
    EXPECT_TRUE(caps.supportsDeferredLighting);
    UpdateLightPrePassSupport(caps, 0);
    EXPECT_TRUE(caps.supportsDeferredLighting);
    // The flag is still true from the call before, so this also shows that an update clears it and
    // does not merely set it.
    UpdateLightPrePassSupport(caps, 449);
    EXPECT_FALSE(caps.supportsDeferredLighting);
    // Memory is back at 512, so the missing two-sided stencil alone must turn the flag off.
    caps.hasTwoSidedStencil = false;
    UpdateLightPrePassSupport(caps, 512);
    EXPECT_FALSE(caps.supportsDeferredLighting);
}

TEST(FormatsGLES30, PixelFormatOfSizedInternalFormats)
{
    struct Case
    {
        GLenum internalFormat, format, type;
    };
    // The sRGB format gives the same pair as plain RGBA8 would, since the encoding does not change
    // the pixel layout. The last two rows are unsized formats, which give 0 for both format and
    // type.
    const Case cases[] = {
        {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
        {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE},
        {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT},
        {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
        {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_RGBA, 0, 0},
        {GL_LUMINANCE, 0, 0},
    };
    for (const Case& c : cases)
    {
        const GLPixelFormatType result = GetPixelFormatForInternalFormat(c.internalFormat);
        EXPECT_EQ(result.format, c.format) << std::hex << c.internalFormat;
        EXPECT_EQ(result.type, c.type) << std::hex << c.internalFormat;
    }
}

// The bits come in the order red, green, blue, alpha. A combination with no match, such as 10, 10,
// 10, 2, gives 0 and not the nearest format.
TEST(FormatsGLES30, BackBufferFormatFromChannelBits)
{
    EXPECT_EQ(BackBufferColorFormatFromBits(8, 8, 8, 8), unsigned(GL_RGBA8));
    EXPECT_EQ(BackBufferColorFormatFromBits(5, 6, 5, 0), unsigned(GL_RGB565));
    EXPECT_EQ(BackBufferColorFormatFromBits(4, 4, 4, 4), unsigned(GL_RGBA4));
    EXPECT_EQ(BackBufferColorFormatFromBits(10, 10, 10, 2), 0u);
}
} // namespace
