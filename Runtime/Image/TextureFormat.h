#pragma once

#include <cstdint>

// The texture format number that every texture, image, decoder and upload names its pixel layout by, with the
// size rules of each format. Byte-order names (RGBA32, ARGB32, BGRA32, RGB24, BGR24) give the bytes in memory;
// packed 16-bit formats are little-endian words. Gaps in the numbering (0, 15, 16, 18 to 29, 37) are no format.
//
// A plain 32-bit integer underneath, so it indexes tables and serializes as it stands; the named values convert
// to it and back without casts.
struct TextureFormat
{
    enum Value : int32_t
    {
        Alpha8 = 1,
        ARGB4444 = 2,
        RGB24 = 3,
        RGBA32 = 4,
        ARGB32 = 5,
        ARGBFloat = 6,
        RGB565 = 7,
        BGR24 = 8,
        Raw16 = 9,
        DXT1 = 10,
        DXT3 = 11,
        DXT5 = 12,
        RGBA4444 = 13,
        BGRA32 = 14,
        RGBAHalf = 17,
        PVRTC_RGB2 = 30,
        PVRTC_RGBA2 = 31,
        PVRTC_RGB4 = 32,
        PVRTC_RGBA4 = 33,
        ETC_RGB4 = 34,
        ATC_RGB4 = 35,
        ATC_RGBA8 = 36,
        ATF_RGB_DXT1 = 38,
        ATF_RGBA_JPG = 39,
        ATF_RGB_JPG = 40,
        EAC_R = 41,
        EAC_R_SIGNED = 42,
        EAC_RG = 43,
        EAC_RG_SIGNED = 44,
        ETC2_RGB = 45,
        ETC2_RGBA1 = 46,
        ETC2_RGBA8 = 47,
        ASTC_RGB_4x4 = 48,
        ASTC_RGB_5x5 = 49,
        ASTC_RGB_6x6 = 50,
        ASTC_RGB_8x8 = 51,
        ASTC_RGB_10x10 = 52,
        ASTC_RGB_12x12 = 53,
        ASTC_RGBA_4x4 = 54,
        ASTC_RGBA_5x5 = 55,
        ASTC_RGBA_6x6 = 56,
        ASTC_RGBA_8x8 = 57,
        ASTC_RGBA_10x10 = 58,
        ASTC_RGBA_12x12 = 59,

        PVRTC_2BPP_RGB = PVRTC_RGB2,
        PVRTC_2BPP_RGBA = PVRTC_RGBA2,
        PVRTC_4BPP_RGB = PVRTC_RGB4,
        PVRTC_4BPP_RGBA = PVRTC_RGBA4,
    };
    // Entries of the bytes-per-pixel table: numbers 0 to 59.
    static constexpr int32_t kTableSize = 60;

    constexpr TextureFormat() = default;
    constexpr TextureFormat(int32_t number) : value(number) {}
    constexpr operator int32_t() const { return value; }

    // Bytes of one width by height image (one mip level) by the format's size rule. 32-bit arithmetic with no
    // overflow check: callers limit sizes first.
    static int32_t CalculateImageSize(int32_t width, int32_t height, TextureFormat format);

    int32_t value = 0;
};
static_assert(sizeof(TextureFormat) == 4);

// Bytes per pixel; 0 for compressed formats and for numbers that are no format.
int32_t GetBytesPerPixel(TextureFormat format);
// width times the bytes per pixel, no alignment or padding.
int32_t GetRowBytesFromWidthAndFormat(int32_t width, TextureFormat format);

// 1 to 14, 17, 30 to 36 and 38 to 59.
bool IsValidTextureFormat(TextureFormat format);
// 10 to 12, 30 to 36 and 38 to 59.
bool IsCompressedTextureFormat(TextureFormat format);
// The formats image buffers and the pixel blitter take: 1 to 8, 13, 14 and 17.
bool IsImageTextureFormat(TextureFormat format);
// 10, 34, 35, 41, 42, 45 and 46; every other compressed format has 16-byte blocks.
bool IsEightByteBlockFormat(TextureFormat format);

// Texture sizes are rounded up to a multiple of this (4 for the 4x4 block formats, 1 for PVRTC and ASTC).
int32_t GetSizeMultipleForFormat(TextureFormat format);
int32_t GetMinimumMipSizeForFormat(TextureFormat format);

// As CalculateImageSize, except that RGB24 and BGR24 are sized as four bytes per pixel (stored expanded).
int32_t CalculateUploadImageSize(int32_t width, int32_t height, TextureFormat format);

// Levels of a full chain: floor(log2(max(width, height, depth))) + 1; 0 when all three are 0.
int32_t CalculateMipMapCount(int32_t width, int32_t height, int32_t depth);
// Bytes of the first count levels; 0 when width or height is 0 or count is below 1.
int32_t CalculateMipChainSize(int32_t width, int32_t height, TextureFormat format, int32_t count);
int32_t CalculateFullMipChainSize(int32_t width, int32_t height, TextureFormat format);

// Copies block-compressed data into a canvas at least as large in blocks; with clearPadding 1 the rest of
// every destination row and the block rows below the source are zeroed.
void CopyCompressedBlockRows(TextureFormat format, const uint8_t* src, int32_t srcWidth, int32_t srcHeight,
                             uint8_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t clearPadding);
// Rewrites DXT1 blocks as opaque DXT5 blocks into the top-left of a canvas dstWidth pixels wide.
void ExpandDXT1ToDXT5(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst, int32_t dstWidth);

// Render texture format numbers: 1 Depth and 3 ShadowMap.
bool IsDepthRTFormat(int32_t renderTextureFormat);
// Depth, ShadowMap and the half formats 2 ARGBHalf, 13 RGHalf and 15 RHalf.
bool IsHalfOrDepthRTFormat(int32_t renderTextureFormat);
