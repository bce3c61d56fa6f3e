/*
 * Translates texture, render texture and depth formats to Metal pixel format numbers, with 0 where
 * there is none. MetalFormatsRowOf is the table for textures: TextureFormatToMetal adds the sRGB
 * step and names the layout the data must have, and ResolveMetalUploadFormat uses both to choose
 * between a direct upload and decompression.
 */
#include "Runtime/Metal/MetalFormats.h"

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Image/TextureDecompression.h"

namespace
{
// The first index is 1 for sRGB, the second the render texture format. The rows differ only at 0,
// 7, 16 and 20.
constexpr uint32_t kMetalRenderTextureFormats[2][21] = {
    {80, 0, 115, 0, 40, 42, 41, 70, 90, 92, 0, 125, 105, 65, 55, 25, 10, 123, 103, 53, 80},
    {81, 0, 115, 0, 40, 42, 41, 71, 90, 92, 0, 125, 105, 65, 55, 25, 11, 123, 103, 53, 81},
};

// The pixel format, and whether the format has an sRGB variant at the next value.
struct MetalFormatsRow
{
    uint32_t pixelFormat;
    bool hasSRGB;
    // The format the data has to be converted to, or 0 when it stays as it is.
    int32_t convertedTo;
};

MetalFormatsRow MetalFormatsRowOf(TextureFormat format)
{
    switch (int32_t(format))
    {
    case TextureFormat::Alpha8: return {1, false, 0};
    case TextureFormat::ARGB4444: return {42, false, TextureFormat::RGBA4444};
    case TextureFormat::RGB24:
    case TextureFormat::ARGB32:
    case TextureFormat::BGR24: return {70, true, TextureFormat::RGBA32};
    case TextureFormat::RGBA32: return {70, true, 0};
    case TextureFormat::ARGBFloat: return {125, false, 0};
    case TextureFormat::RGB565: return {40, false, 0};
    case TextureFormat::Raw16: return {20, false, 0};
    case TextureFormat::RGBA4444: return {42, false, 0};
    case TextureFormat::BGRA32: return {80, true, 0};
    case TextureFormat::RGBAHalf: return {115, false, 0};
    case TextureFormat::PVRTC_RGB2: return {160, true, 0};
    case TextureFormat::PVRTC_RGBA2: return {164, true, 0};
    case TextureFormat::PVRTC_RGB4: return {162, true, 0};
    case TextureFormat::PVRTC_RGBA4: return {166, true, 0};
    case TextureFormat::EAC_R: return {170, false, 0};
    case TextureFormat::EAC_R_SIGNED: return {172, false, 0};
    case TextureFormat::EAC_RG: return {174, false, 0};
    case TextureFormat::EAC_RG_SIGNED: return {176, false, 0};
    case TextureFormat::ETC2_RGB: return {180, true, 0};
    case TextureFormat::ETC2_RGBA1: return {182, true, 0};
    case TextureFormat::ETC2_RGBA8: return {178, true, 0};
    default: return {0, false, 0};
    }
}
} // namespace

uint32_t TextureFormatToMetal(TextureFormat format, bool sRGB, TextureFormat* converted)
{
    const MetalFormatsRow row = MetalFormatsRowOf(format);
    if (converted)
        *converted = row.convertedTo ? TextureFormat(row.convertedTo) : format;
    // RGBA32 gives 70, or 71 with sRGB; Alpha8 has no variant and stays 1.
    return row.pixelFormat + (sRGB && row.hasSRGB ? 1 : 0);
}

uint32_t RenderTextureFormatToMetal(int format, bool sRGB)
{
    return format >= 0 && format < 21 ? kMetalRenderTextureFormats[sRGB ? 1 : 0][format] : 0;
}

uint32_t DepthFormatToMetal(int depthFormat)
{
    return depthFormat != 0 ? uint32_t(kMetalPixelFormatDepth32Float) : 0u;
}

uint32_t StencilFormatToMetal(int depthFormat)
{
    // Stencil is a pixel format of its own beside the depth, and only depth format 2 has it.
    return depthFormat == 2 ? uint32_t(kMetalPixelFormatStencil8) : 0u;
}

TextureFormat MetalPixelFormatToTextureFormat(uint32_t pixelFormat)
{
    if (pixelFormat == kMetalPixelFormatRGBA16Float)
        return TextureFormat::RGBAHalf;
    if (pixelFormat == kMetalPixelFormatRGBA8Unorm || pixelFormat == kMetalPixelFormatRGBA8Unorm_sRGB)
        return TextureFormat::RGBA32;
    // Not a full inverse: each remaining pixel format is reported as BGRA32.
    return TextureFormat::BGRA32;
}

MetalUploadFormat ResolveMetalUploadFormat(const MetalDevice& device, TextureFormat format, bool sRGB)
{
    MetalUploadFormat result;
    TextureFormat converted;
    const uint32_t pixelFormat = TextureFormatToMetal(format, sRGB, &converted);
    result.dataFormat = converted;
    if (pixelFormat != 0 && device.SupportsPixelFormat(MetalPixelFormat(pixelFormat)))
    {
        result.pixelFormat = MetalPixelFormat(pixelFormat);
        return result;
    }
    // The device cannot sample the format itself; a source size above 0 for a 4 by 4 image shows
    // that it can be decompressed.
    if (pixelFormat != 0 && GetDecompressionSourceSize(format, 4, 4) > 0)
    {
        result.pixelFormat = sRGB && MetalFormatsRowOf(format).hasSRGB ? kMetalPixelFormatRGBA8Unorm_sRGB
                                                                       : kMetalPixelFormatRGBA8Unorm;
        // Replaces the converted format set above, since the upload now receives decompressed
        // pixels.
        result.dataFormat = TextureFormat::RGBA32;
        result.decompress = true;
    }
    // With neither path open, only dataFormat has been set and the other fields keep their
    // defaults.
    return result;
}
