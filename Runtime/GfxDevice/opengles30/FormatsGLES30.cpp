/*
 * Translates between pixel-format descriptions and OpenGL ES 3.0 format enums by scanning or
 * indexing small constant tables. One lookup takes a sized internal format to its upload pair, one
 * takes channel bit counts to a back-buffer format, and two take engine format values to
 * render-texture colour and depth formats. Only GetBackBufferColorFormat touches GL state: it
 * queries the bit counts and hands them to the pure bit matcher. The functions share no mutable
 * state, and where nothing fits they return zero or, for some colour values, GL_RGBA8.
 */
#include "Runtime/GfxDevice/opengles30/FormatsGLES30.h"

#include <GLES3/gl3.h>

namespace
{
// One row of the lookup table, keyed by internalFormat. The other two members are the matching
// arguments for a pixel transfer, so they have to be used together.
struct InternalFormatEntry
{
    // A key may appear in one row only, since the scan stops at the first match and a second row
    // would never be reached.
    GLenum internalFormat;
    GLenum format;
    GLenum type;
};

// The sized internal formats of OpenGL ES 3.0 with the one format and type chosen for each.
const InternalFormatEntry kInternalFormats[] = {
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
    {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_R8_SNORM, GL_RED, GL_BYTE},
    {GL_RG8_SNORM, GL_RG, GL_BYTE},
    {GL_RGB8_SNORM, GL_RGB, GL_BYTE},
    {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE},
    {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE},
    {GL_R8I, GL_RED_INTEGER, GL_BYTE},
    {GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RG8I, GL_RG_INTEGER, GL_BYTE},
    {GL_RGB8UI, GL_RGB_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RGB8I, GL_RGB_INTEGER, GL_BYTE},
    {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE},
    {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT},
    {GL_R16I, GL_RED_INTEGER, GL_SHORT},
    {GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RG16I, GL_RG_INTEGER, GL_SHORT},
    {GL_RGB16UI, GL_RGB_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RGB16I, GL_RGB_INTEGER, GL_SHORT},
    {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT},
    {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT},
    {GL_R32I, GL_RED_INTEGER, GL_INT},
    {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT},
    {GL_RG32I, GL_RG_INTEGER, GL_INT},
    {GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT},
    {GL_RGB32I, GL_RGB_INTEGER, GL_INT},
    {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT},
    {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
    {GL_R16F, GL_RED, GL_HALF_FLOAT},
    {GL_RG16F, GL_RG, GL_HALF_FLOAT},
    {GL_RGB16F, GL_RGB, GL_HALF_FLOAT},
    {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
    {GL_R32F, GL_RED, GL_FLOAT},
    {GL_RG32F, GL_RG, GL_FLOAT},
    {GL_RGB32F, GL_RGB, GL_FLOAT},
    {GL_RGBA32F, GL_RGBA, GL_FLOAT},
    {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV},
    {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV},
    {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
    {GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV},
    {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
    {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
    {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT},
    {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
    {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
};
} // namespace

GLPixelFormatType GetPixelFormatForInternalFormat(unsigned internalFormat)
{
    // Where ES 3.0 permits several types the table settles on one: GL_RGB565 gives
    // GL_UNSIGNED_SHORT_5_6_5, so pixels passed with this pair must be packed into 2 bytes each,
    // not 3 separate bytes.
    for (const InternalFormatEntry& entry : kInternalFormats)
        if (entry.internalFormat == internalFormat)
            return GLPixelFormatType{entry.format, entry.type};
    // Zero is not a valid pixel format or type, so a caller can test either member for failure.
    return GLPixelFormatType{};
}

unsigned BackBufferColorFormatFromBits(int red, int green, int blue, int alpha)
{
    struct Bits
    {
        int r, g, b, a;
        GLenum format;
    };
    // All four counts must match exactly; there is no nearest choice. 5, 6, 5, 0 gives GL_RGB565,
    // while 10, 10, 10, 2 matches no row and ends in 0.
    static const Bits kFormats[] = {
        {4, 4, 4, 4, GL_RGBA4}, {5, 5, 5, 1, GL_RGB5_A1}, {5, 6, 5, 0, GL_RGB565},
        {8, 8, 8, 0, GL_RGB8},  {8, 8, 8, 8, GL_RGBA8},
    };
    for (const Bits& bits : kFormats)
        if (bits.r == red && bits.g == green && bits.b == blue && bits.a == alpha)
            return bits.format;
    return 0;
}

unsigned GetBackBufferColorFormat()
{
    // glGetIntegerv leaves its output alone when it fails, so the zeros make a failed query match
    // no row rather than compare garbage.
    GLint red = 0, green = 0, blue = 0, alpha = 0;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    return BackBufferColorFormatFromBits(red, green, blue, alpha);
}

unsigned GetColorSurfaceFormatGLES30(int renderTextureFormat, bool sRGB)
{
    // Tested before the value is looked at, so sRGB wins even for a negative value or one whose
    // table slot is 0. GL_SRGB8_ALPHA8 is the sRGB format ES 3.0 can render to; GL_SRGB8 is not.
    if (sRGB)
        return GL_SRGB8_ALPHA8;
    // Indexed by RenderTextureFormat; 0 where the value names no colour format.
    static const GLenum kFormats[] = {
        GL_RGBA8,   0,        GL_RGBA16F, 0,        GL_RGB565, GL_RGBA4,  GL_RGB5_A1, GL_RGBA8, GL_RGB10_A2,
        GL_R11F_G11F_B10F, GL_RGBA8, GL_RGBA32F, GL_RG32F, GL_RG16F, GL_R32F, GL_R16F, GL_R8, GL_RGBA32I,
        GL_RG32I,   GL_R32I,
    };
    // Must come before the indexing below, which checks the upper bound only.
    if (renderTextureFormat < 0)
        return GL_RGBA8;
    // The count follows the table, so appending a format widens the accepted range by itself. With
    // 20 entries, value 19 gives GL_R32I and 20 falls back to GL_RGBA8.
    constexpr int kCount = int(sizeof kFormats / sizeof kFormats[0]);
    return renderTextureFormat < kCount ? kFormats[renderTextureFormat] : GLenum(GL_RGBA8);
}

unsigned GetDepthSurfaceFormatGLES30(int depthFormat, bool shadowMap)
{
    if (depthFormat <= 0)
        return 0;
    // Only shadow maps distinguish 16 from 24 bits: value 1 gives 16 bits, and 2 or more gives 24.
    if (shadowMap)
        return depthFormat == 1 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
    // A depth value of 1 also ends here when it is no shadow map, so a 16-bit request receives 24
    // bits plus stencil.
    return GL_DEPTH24_STENCIL8;
}
