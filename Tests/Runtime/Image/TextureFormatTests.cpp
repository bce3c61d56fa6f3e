/*
 * Checks the byte-size arithmetic, the classification and the block copying of texture formats.
 * One table drives a sweep over the formats, and separate cases cover numbers that are no format,
 * edge sizes, mip chains and compressed blocks placed into larger canvases. Two size rules recur:
 * some block formats round each side up to whole blocks, while others multiply pixels by bits and
 * apply a floor. The copy checks fill their targets with 0xAA first, so bytes left alone can be
 * told from bytes that were written or cleared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Image/TextureFormat.h"

namespace
{
struct FormatRow
{
    TextureFormat format;
    // Zero marks a compressed format, and the sweep below relies on that to derive the expected
    // compression flag.
    int32_t bytesPerPixel;
    // A single pixel exposes the smallest size a format can take, such as one 8-byte block for
    // DXT1 or the 32-byte floor of PVRTC.
    int32_t size1x1;
    // Neither 6 nor 5 is a multiple of four, which separates the rounding rules. DXT1 rounds up to
    // 2x2 blocks, 4 * 8 = 32 bytes, while ETC_RGB4 takes 30 pixels at 4 bits, 15 bytes.
    int32_t size6x5;
    int32_t minMip;
    // Independent of minMip: the PVRTC rows need a mip of at least 8 or 16 but have a size
    // multiple of 1.
    int32_t multiple;
    // Being uncompressed is not enough to be true here: Raw16 has 2 bytes per pixel and is still
    // false.
    bool image;
};

// Every format, with sizes worked out by hand from the format's layout.
const FormatRow kFormats[] = {
    {TextureFormat::Alpha8, 1, 1, 30, 1, 1, true},
    {TextureFormat::ARGB4444, 2, 2, 60, 1, 1, true},
    {TextureFormat::RGB24, 3, 3, 90, 1, 1, true},
    {TextureFormat::RGBA32, 4, 4, 120, 1, 1, true},
    {TextureFormat::ARGB32, 4, 4, 120, 1, 1, true},
    {TextureFormat::ARGBFloat, 16, 16, 480, 1, 1, true},
    {TextureFormat::RGB565, 2, 2, 60, 1, 1, true},
    {TextureFormat::BGR24, 3, 3, 90, 1, 1, true},
    {TextureFormat::Raw16, 2, 2, 60, 1, 1, false},
    {TextureFormat::DXT1, 0, 8, 32, 4, 4, false},
    {TextureFormat::DXT3, 0, 16, 64, 4, 4, false},
    {TextureFormat::DXT5, 0, 16, 64, 4, 4, false},
    {TextureFormat::RGBA4444, 2, 2, 60, 1, 1, true},
    {TextureFormat::BGRA32, 4, 4, 120, 1, 1, true},
    {TextureFormat::RGBAHalf, 8, 8, 240, 1, 1, true},
    {TextureFormat::PVRTC_RGB2, 0, 32, 32, 16, 1, false},
    {TextureFormat::PVRTC_RGBA2, 0, 32, 32, 16, 1, false},
    {TextureFormat::PVRTC_RGB4, 0, 32, 32, 8, 1, false},
    {TextureFormat::PVRTC_RGBA4, 0, 32, 32, 8, 1, false},
    {TextureFormat::ETC_RGB4, 0, 8, 15, 4, 4, false},
    {TextureFormat::ATC_RGB4, 0, 8, 32, 4, 4, false},
    {TextureFormat::ATC_RGBA8, 0, 16, 64, 4, 4, false},
    {TextureFormat::ATF_RGB_DXT1, 0, 0, 0, 1, 1, false},
    {TextureFormat::ATF_RGBA_JPG, 0, 0, 0, 1, 1, false},
    {TextureFormat::ATF_RGB_JPG, 0, 0, 0, 1, 1, false},
    {TextureFormat::EAC_R, 0, 8, 15, 4, 4, false},
    {TextureFormat::EAC_R_SIGNED, 0, 8, 15, 4, 4, false},
    {TextureFormat::EAC_RG, 0, 16, 30, 4, 4, false},
    {TextureFormat::EAC_RG_SIGNED, 0, 16, 30, 4, 4, false},
    {TextureFormat::ETC2_RGB, 0, 8, 15, 4, 4, false},
    {TextureFormat::ETC2_RGBA1, 0, 8, 15, 4, 4, false},
    {TextureFormat::ETC2_RGBA8, 0, 16, 30, 4, 4, false},
    {TextureFormat::ASTC_RGB_4x4, 0, 16, 64, 1, 1, false},
    {TextureFormat::ASTC_RGB_5x5, 0, 16, 32, 1, 1, false},
    {TextureFormat::ASTC_RGB_6x6, 0, 16, 16, 1, 1, false},
    {TextureFormat::ASTC_RGB_8x8, 0, 16, 16, 1, 1, false},
    {TextureFormat::ASTC_RGB_10x10, 0, 16, 16, 1, 1, false},
    {TextureFormat::ASTC_RGB_12x12, 0, 16, 16, 1, 1, false},
    {TextureFormat::ASTC_RGBA_4x4, 0, 16, 64, 1, 1, false},
    {TextureFormat::ASTC_RGBA_5x5, 0, 16, 32, 1, 1, false},
    {TextureFormat::ASTC_RGBA_6x6, 0, 16, 16, 1, 1, false},
    {TextureFormat::ASTC_RGBA_8x8, 0, 16, 16, 1, 1, false},
    {TextureFormat::ASTC_RGBA_10x10, 0, 16, 16, 1, 1, false},
    {TextureFormat::ASTC_RGBA_12x12, 0, 16, 16, 1, 1, false},
};
} // namespace

// Guards the size rules and classifications of every format against a table worked out by hand.
TEST(TextureFormat, EveryFormatMatchesItsTable)
{
    for (const FormatRow& row : kFormats)
    {
        // Many rows share the same sizes, so the format number is needed to tell which row failed.
        SCOPED_TRACE(testing::Message() << "format " << int32_t(row.format));
        EXPECT_TRUE(IsValidTextureFormat(row.format));
        EXPECT_EQ(GetBytesPerPixel(row.format), row.bytesPerPixel);
        // For a compressed format the product is 0, so the row size is expected to be 0 too.
        EXPECT_EQ(GetRowBytesFromWidthAndFormat(7, row.format), 7 * row.bytesPerPixel);
        EXPECT_EQ(TextureFormat::CalculateImageSize(1, 1, row.format), row.size1x1);
        EXPECT_EQ(TextureFormat::CalculateImageSize(6, 5, row.format), row.size6x5);
        EXPECT_EQ(GetMinimumMipSizeForFormat(row.format), row.minMip);
        EXPECT_EQ(GetSizeMultipleForFormat(row.format), row.multiple);
        EXPECT_EQ(IsImageTextureFormat(row.format), row.image);
        // Every valid format is either compressed or has a pixel size.
        EXPECT_NE(IsCompressedTextureFormat(row.format), row.bytesPerPixel != 0);
    }
}

TEST(TextureFormat, GapsAndOutOfRangeNumbersAreNoFormat)
{
    // The values off both ends, -1 and 1000, must get the same answers as a gap inside the
    // numbering such as 15.
    for (int32_t number : {0, 15, 16, 18, 29, 37, 60, -1, 1000})
    {
        SCOPED_TRACE(number);
        EXPECT_FALSE(IsValidTextureFormat(number));
        EXPECT_FALSE(IsImageTextureFormat(number));
        EXPECT_FALSE(IsCompressedTextureFormat(number));
        EXPECT_EQ(GetBytesPerPixel(number), 0);
    }
    // Counting over the whole number range also catches a gap or a 16-byte format wrongly reported
    // as eight-byte. The count of 7 agrees with the compressed rows in the table whose 1x1 size is
    // 8.
    int32_t eightByte = 0;
    for (int32_t number = 0; number < TextureFormat::kTableSize; ++number)
        eightByte += IsEightByteBlockFormat(number) ? 1 : 0;
    EXPECT_EQ(eightByte, 7);
    EXPECT_TRUE(IsEightByteBlockFormat(TextureFormat::ETC2_RGBA1));
    EXPECT_FALSE(IsEightByteBlockFormat(TextureFormat::ETC2_RGBA8));
}

TEST(TextureFormat, ImageSizesOfEdgeSizes)
{
    struct Case
    {
        int32_t w, h;
        TextureFormat format;
        int32_t bytes;
    };
    // DXT1 at 6x4 needs 2x1 blocks, 16 bytes, but ETC_RGB4 at the same size is 24 pixels at 4
    // bits, 12 bytes. An exact 5x5 ASTC block must not spill into a second one, and a zero size
    // must not be raised to one block.
    const Case cases[] = {
        {0, 0, TextureFormat::DXT1, 0},        {6, 4, TextureFormat::DXT1, 16},
        {16, 16, TextureFormat::PVRTC_RGB2, 64}, {6, 4, TextureFormat::ETC_RGB4, 12},
        {5, 5, TextureFormat::ASTC_RGB_5x5, 16}, {3, 3, TextureFormat::RGB24, 27},
        {2, 2, TextureFormat::ARGB32, 16},      {100, 3, TextureFormat::ATF_RGB_JPG, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextureFormat::CalculateImageSize(c.w, c.h, c.format), c.bytes)
            << c.w << "x" << c.h << " format " << int32_t(c.format);
    // Three-byte formats take more room for upload: 9 pixels give 36 bytes, against 27 from
    // CalculateImageSize. The two-byte format stays at 9 * 2 = 18, so its 6-byte rows get no
    // padding.
    EXPECT_EQ(CalculateUploadImageSize(3, 3, TextureFormat::RGB24), 36);
    EXPECT_EQ(CalculateUploadImageSize(3, 3, TextureFormat::BGR24), 36);
    EXPECT_EQ(CalculateUploadImageSize(3, 3, TextureFormat::RGBA4444), 18);
}

TEST(TextureFormat, MipCountsAndChains)
{
    EXPECT_EQ(CalculateMipMapCount(256, 256, 1), 9);
    // Halving rounds down, so 257 goes 128, 64 and on to 1, which is 9 levels, the same as for
    // 256.
    EXPECT_EQ(CalculateMipMapCount(257, 1, 1), 9);
    EXPECT_EQ(CalculateMipMapCount(1000, 3, 1), 10);
    EXPECT_EQ(CalculateMipMapCount(1, 1, 1), 1);
    EXPECT_EQ(CalculateMipMapCount(0, 0, 0), 0);
    // The third dimension counts as well: 70000 lies between 2^16 and 2^17, which gives 17 levels.
    EXPECT_EQ(CalculateMipMapCount(1, 1, 70000), 17);
    EXPECT_EQ(CalculateMipMapCount(-1, 0, 0), 32); // compared unsigned

    // The 4x4, 2x2 and 1x1 levels each take a whole 8-byte block, 3 * 8 = 24.
    EXPECT_EQ(CalculateFullMipChainSize(4, 4, TextureFormat::DXT1), 24);
    EXPECT_EQ(CalculateFullMipChainSize(256, 256, TextureFormat::RGBA32), 349524);
    // The last four levels stay at the PVRTC minimum of 32 bytes.
    EXPECT_EQ(CalculateFullMipChainSize(256, 256, TextureFormat::PVRTC_RGB4), 43776);
    // Seven levels: 2048 + 512 + 128 + 32, then three levels of one 16-byte block each.
    EXPECT_EQ(CalculateFullMipChainSize(64, 32, TextureFormat::DXT5), 2768);
    // The second level is 4x1, 16 bytes; only the requested two levels are added up.
    EXPECT_EQ(CalculateMipChainSize(8, 2, TextureFormat::RGBA32, 2), 64 + 16);
    // A side of zero must give zero for the whole chain, even though smaller levels of a real
    // image stop at one pixel.
    EXPECT_EQ(CalculateMipChainSize(0, 8, TextureFormat::RGBA32, 3), 0);
    EXPECT_EQ(CalculateMipChainSize(8, 0, TextureFormat::RGBA32, 3), 0);
    EXPECT_EQ(CalculateMipChainSize(8, 8, TextureFormat::RGBA32, 0), 0);
}

TEST(TextureFormat, BlockRowCopyPadsTheCanvas)
{
    std::vector<uint8_t> block = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> canvas(32, 0xAA);
    // One 8-byte source block goes into a canvas of 2x2 blocks, 32 bytes. The final 1 asks for the
    // other three blocks to be zeroed, both beside the source and below it.
    CopyCompressedBlockRows(TextureFormat::DXT1, block.data(), 4, 4, canvas.data(), 8, 8, 1);
    std::vector<uint8_t> expected = block;
    expected.resize(32, 0);
    EXPECT_EQ(canvas, expected);

    // Without clearing, only the source blocks are written.
    std::vector<uint8_t> untouched(32, 0xAA);
    CopyCompressedBlockRows(TextureFormat::DXT1, block.data(), 4, 4, untouched.data(), 8, 8, 0);
    std::vector<uint8_t> kept = block;
    // resize fills only the added bytes, so the copied block stays in front and the 0xAA filler is
    // expected after it.
    kept.resize(32, 0xAA);
    EXPECT_EQ(untouched, kept);

    // 16-byte blocks for every other compressed format: two source blocks land in the first 32 of 48 bytes.
    std::vector<uint8_t> two(32);
    for (size_t i = 0; i < two.size(); ++i)
        two[i] = uint8_t(i + 1);
    std::vector<uint8_t> wide(48, 0xAA);
    CopyCompressedBlockRows(TextureFormat::ETC2_RGBA8, two.data(), 8, 4, wide.data(), 12, 4, 1);
    std::vector<uint8_t> wideExpected = two;
    wideExpected.resize(48, 0);
    EXPECT_EQ(wide, wideExpected);
}

TEST(TextureFormat, DXT1BlocksBecomeOpaqueDXT5Blocks)
{
    std::vector<uint8_t> src(16);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint8_t(i + 1);
    // Two DXT1 blocks across, placed into a canvas three blocks wide.
    std::vector<uint8_t> dst(48, 0xAA);
    // The last argument is the canvas width in pixels: 12 pixels make three 16-byte blocks per
    // row, of which the source fills two.
    ExpandDXT1ToDXT5(src.data(), 8, 4, dst.data(), 12);
    for (int block = 0; block < 2; ++block)
    {
        // The first half of a DXT5 block holds alpha. With both endpoints at 255 and every index
        // at 7, each pixel decodes to 255, fully opaque.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(dst[block * 16 + i], 0xFF);
        // The 8 colour bytes follow unchanged, so source block 1, bytes 8 to 15, lands at bytes 24
        // to 31.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(dst[block * 16 + 8 + i], src[block * 8 + i]);
    }
    // Unlike the clearing copy above, the expansion leaves canvas blocks beyond the source as they
    // were.
    for (int i = 32; i < 48; ++i)
        EXPECT_EQ(dst[i], 0xAA);
}

TEST(TextureFormat, RenderTextureFormatClasses)
{
    for (int32_t f = 0; f < 20; ++f)
    {
        // Both depth values, 1 and 3, must also be in the wider class checked next.
        EXPECT_EQ(IsDepthRTFormat(f), f == 1 || f == 3) << f;
        EXPECT_EQ(IsHalfOrDepthRTFormat(f), f == 1 || f == 2 || f == 3 || f == 13 || f == 15) << f;
    }
}
