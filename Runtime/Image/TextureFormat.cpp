/*
 * Answers size and layout questions about texture formats and moves compressed block data between
 * buffers of different widths. CalculateImageSize is the centre: block formats are worked out in
 * its switch, ASTC from its block side, and the rest from the bytes-per-pixel table.
 * CalculateMipChainSize adds it up level by level, and CalculateFullMipChainSize supplies the
 * level count from CalculateMipMapCount. A format number that is not known gives a size of 0 and
 * no error.
 */
#include "Runtime/Image/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
// Indexed by format number; 0 for compressed formats and gaps.
constexpr uint8_t kBytesPerPixel[TextureFormat::kTableSize] = {
    0, 1, 2, 3, 4, 4, 16, 2, 3, 2, // 0-9
    0, 0, 0, 2, 4, 0, 0, 8, 0, 0,  // 10-19
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 20-29
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 30-39
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 40-49
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 50-59
};

// Number of 4-pixel blocks that cover x: 0 gives 0, 1 gives 1, 5 gives 2.
int32_t Ceil4(int32_t x)
{
    return (x + 3) / 4;
}

// Block side of the ASTC formats 48-59, in number order.
int32_t AstcBlockSide(int32_t format)
{
    // The twelve formats are two runs of the same six sizes, so the remainder picks the side: 48
    // and 54 both give 4, 56 gives 6. A format below the first ASTC one would index before the
    // table.
    static constexpr int32_t kSides[6] = {4, 5, 6, 8, 10, 12};
    return kSides[(format - TextureFormat::ASTC_RGB_4x4) % 6];
}

// Range tests, so they depend on how the formats are numbered. PVRTC and ASTC fall outside them
// and are handled separately by the functions that need them.
bool IsFourByFourBlockFormat(int32_t f)
{
    return (f >= TextureFormat::DXT1 && f <= TextureFormat::DXT5) ||
           (f >= TextureFormat::ETC_RGB4 && f <= TextureFormat::ATC_RGBA8) ||
           (f >= TextureFormat::EAC_R && f <= TextureFormat::ETC2_RGBA8);
}
} // namespace

// The range test must precede the table lookup. A result of 0 can mean compressed as well as
// unknown, so do not divide by it unchecked.
int32_t GetBytesPerPixel(TextureFormat format)
{
    if (format < 0 || format >= TextureFormat::kTableSize)
        return 0;
    return kBytesPerPixel[format];
}

int32_t GetRowBytesFromWidthAndFormat(int32_t width, TextureFormat format)
{
    return width * GetBytesPerPixel(format);
}

// Gaps in the numbering, such as 0 and 37, are refused even though they lie inside the table.
bool IsValidTextureFormat(TextureFormat format)
{
    int32_t f = format;
    return (f >= 1 && f <= 14) || f == TextureFormat::RGBAHalf || (f >= 30 && f <= 36) || (f >= 38 && f <= 59);
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    int32_t f = format;
    return (f >= TextureFormat::DXT1 && f <= TextureFormat::DXT5) || (f >= 30 && f <= 36) || (f >= 38 && f <= 59);
}

bool IsImageTextureFormat(TextureFormat format)
{
    int32_t f = format;
    return (f >= 1 && f <= 8) || f == TextureFormat::RGBA4444 || f == TextureFormat::BGRA32 ||
           f == TextureFormat::RGBAHalf;
}

// False does not by itself mean 16-byte blocks: uncompressed and PVRTC formats end up there too.
bool IsEightByteBlockFormat(TextureFormat format)
{
    switch (format)
    {
    case TextureFormat::DXT1:
    case TextureFormat::ETC_RGB4:
    case TextureFormat::ATC_RGB4:
    case TextureFormat::EAC_R:
    case TextureFormat::EAC_R_SIGNED:
    case TextureFormat::ETC2_RGB:
    case TextureFormat::ETC2_RGBA1:
        return true;
    default:
        return false;
    }
}

int32_t GetSizeMultipleForFormat(TextureFormat format)
{
    return IsFourByFourBlockFormat(format) ? 4 : 1;
}

// PVRTC needs its own minimum because IsFourByFourBlockFormat does not include it.
int32_t GetMinimumMipSizeForFormat(TextureFormat format)
{
    switch (format)
    {
    case TextureFormat::PVRTC_RGB2:
    case TextureFormat::PVRTC_RGBA2:
        return 16;
    case TextureFormat::PVRTC_RGB4:
    case TextureFormat::PVRTC_RGBA4:
        return 8;
    default:
        return IsFourByFourBlockFormat(format) ? 4 : 1;
    }
}

int32_t TextureFormat::CalculateImageSize(int32_t width, int32_t height, TextureFormat format)
{
    switch (format)
    {
    case DXT1:
    case ATC_RGB4:
        // Whole blocks: a 5x5 DXT1 image takes 2 * 2 * 8 = 32 bytes. The arithmetic here is in
        // int32_t, so sizes must stay within its range.
        return Ceil4(width) * Ceil4(height) * 8;
    case DXT3:
    case DXT5:
    case ATC_RGBA8:
        return Ceil4(width) * Ceil4(height) * 16;
    case PVRTC_RGB2:
    case PVRTC_RGBA2:
        // Small sides are raised to the minimum first, so a 1x1 image takes 16 * 8 * 2 / 8 = 32
        // bytes; the 4-bit case below reaches the same 32 from 8 * 8 * 4 / 8.
        return (std::max(width, 16) * std::max(height, 8) * 2 + 7) / 8;
    case PVRTC_RGB4:
    case PVRTC_RGBA4:
        return (std::max(width, 8) * std::max(height, 8) * 4 + 7) / 8;
    // Bits per pixel over clamped sizes: not a whole block count when a side above 4 is no multiple of 4.
    case ETC_RGB4:
    case EAC_R:
    case EAC_R_SIGNED:
    case ETC2_RGB:
    case ETC2_RGBA1:
        return (std::max(width, 4) * 4 * std::max(height, 4) + 7) / 8;
    case EAC_RG:
    case EAC_RG_SIGNED:
    case ETC2_RGBA8:
        return std::max(width, 4) * std::max(height, 4);
    case ATF_RGB_DXT1:
    case ATF_RGBA_JPG:
    case ATF_RGB_JPG:
        return 0;
    default:
        break;
    }
    if (format >= ASTC_RGB_4x4 && format <= ASTC_RGBA_12x12)
    {
        int32_t n = AstcBlockSide(format);
        // ASTC blocks are 16 bytes whatever their side: 10x10 pixels with side 6 need 2 * 2
        // blocks, 64 bytes.
        return 16 * ((width + n - 1) / n) * ((height + n - 1) / n);
    }
    return GetRowBytesFromWidthAndFormat(width, format) * height;
}

int32_t CalculateUploadImageSize(int32_t width, int32_t height, TextureFormat format)
{
    // Three-byte pixels are counted as four-byte ones, so a 10x10 RGB24 image gives 400 bytes here
    // against 300 from CalculateImageSize.
    if (format == TextureFormat::RGB24 || format == TextureFormat::BGR24)
        format = TextureFormat::ARGB32;
    return TextureFormat::CalculateImageSize(width, height, format);
}

// Finds the highest set bit of the largest side by halving the search range, then adds 1. For 300
// the 8-bit step leaves v = 1 and bit = 8, giving 8 + 0 + 1 = 9 levels, from 300 down to 1.
int32_t CalculateMipMapCount(int32_t width, int32_t height, int32_t depth)
{
    // The shifts below leave v under 16, so it always fits the table. The -1 for 0 makes the count
    // 0 when all sides are 0.
    static constexpr int8_t kHighBit[16] = {-1, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3};
    uint32_t v = std::max({uint32_t(width), uint32_t(height), uint32_t(depth)});
    int32_t bit = 0;
    if (v >> 16)
    {
        v >>= 16;
        bit += 16;
    }
    if (v >> 8)
    {
        v >>= 8;
        bit += 8;
    }
    if (v >> 4)
    {
        v >>= 4;
        bit += 4;
    }
    return bit + kHighBit[v] + 1;
}

int32_t CalculateMipChainSize(int32_t width, int32_t height, TextureFormat format, int32_t count)
{
    // Without this test the clamp to 1 below would turn an empty image into a chain of 1-pixel
    // levels.
    if (width == 0 || height == 0 || count < 1)
        return 0;
    int32_t total = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // The shorter side stays at 1 while the longer one goes on halving: 8x2, 4x1, 2x1, 1x1.
        // Count must be at most 32, since a shift by 32 is undefined for int32_t.
        int32_t w = std::max(width >> i, 1);
        int32_t h = std::max(height >> i, 1);
        total += TextureFormat::CalculateImageSize(w, h, format);
    }
    return total;
}

int32_t CalculateFullMipChainSize(int32_t width, int32_t height, TextureFormat format)
{
    return CalculateMipChainSize(width, height, format, CalculateMipMapCount(width, height, 1));
}

// Places the source blocks at the top left of the destination, which must be at least as wide in
// blocks, or the padding length would turn negative.
void CopyCompressedBlockRows(TextureFormat format, const uint8_t* src, int32_t srcWidth, int32_t srcHeight,
                             uint8_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t clearPadding)
{
    const int32_t blockBytes = IsEightByteBlockFormat(format) ? 8 : 16;
    const int32_t srcRowBytes = Ceil4(srcWidth) * blockBytes;
    const int32_t dstRowBytes = Ceil4(dstWidth) * blockBytes;
    const int32_t srcBlockRows = Ceil4(srcHeight);
    if (srcHeight >= 1)
    {
        for (int32_t row = 0; row < srcBlockRows; ++row)
        {
            std::memcpy(dst, src, srcRowBytes);
            if (clearPadding == 1)
                std::memset(dst + srcRowBytes, 0, dstRowBytes - srcRowBytes);
            src += srcRowBytes;
            dst += dstRowBytes;
        }
    }
    // Continues from where the copy loop left dst, so it has to come after it. Copying 4x4 DXT1
    // into 8x8 copies 8 bytes, clears 8 beside them, then clears one 16-byte row. With
    // clearPadding other than 1 the padding keeps its old bytes.
    if (clearPadding == 1)
    {
        for (int32_t row = std::max(srcBlockRows, 0); row < Ceil4(dstHeight); ++row)
        {
            std::memset(dst, 0, dstRowBytes);
            dst += dstRowBytes;
        }
    }
}

void ExpandDXT1ToDXT5(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst, int32_t dstWidth)
{
    const int32_t blocksAcross = Ceil4(width);
    const int32_t dstRowBytes = Ceil4(dstWidth) * 16;
    for (int32_t row = 0; row < Ceil4(height); ++row)
    {
        // The output restarts at each destination row, skipping blocks beyond the source width and
        // leaving them unwritten, while src runs on because its rows are packed.
        uint8_t* out = dst + row * dstRowBytes;
        for (int32_t column = 0; column < blocksAcross; ++column)
        {
            // Both alpha end points 255 and every index 7: decodes as fully opaque.
            std::memset(out, 0xFF, 8);
            std::memcpy(out + 8, src, 8);
            out += 16;
            src += 8;
        }
    }
}

bool IsDepthRTFormat(int32_t renderTextureFormat)
{
    return renderTextureFormat == 1 || renderTextureFormat == 3;
}

// Accepts every value IsDepthRTFormat does and three more, so a true result alone does not tell
// depth from the others.
bool IsHalfOrDepthRTFormat(int32_t renderTextureFormat)
{
    switch (renderTextureFormat)
    {
    case 1:
    case 2:
    case 3:
    case 13:
    case 15:
        return true;
    default:
        return false;
    }
}
