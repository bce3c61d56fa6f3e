/*
 * Checks views over borrowed pixels, images that own their buffer, and the operations on both:
 * resizing, reformatting, clipping, edge padding, mip levels and flips. Small buffers with
 * hand-made values let the expected bytes be worked out on paper. Two helpers read and write
 * 4-byte pixels as whole words.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Image/Image.h"

namespace
{
// memcpy avoids an unaligned or aliased access. The factor 4 limits this helper to 4-byte formats.
uint32_t PixelRGBA(const ImageReference& image, int x, int y)
{
    uint32_t v;
    std::memcpy(&v, image.GetRowPtr(y) + x * 4, 4);
    return v;
}

void SetPixelRGBA(const ImageReference& image, int x, int y, uint32_t v)
{
    std::memcpy(image.GetRowPtr(y) + x * 4, &v, 4);
}
} // namespace

// Views that cannot hold pixels must have no data, so that nothing ever writes through them.
TEST(Image, InvalidViewsHaveNoDataAndBlitsIgnoreThem)
{
    uint8_t bytes[64] = {};
    struct Case
    {
        int32_t w, h;
        TextureFormat format;
        void* data;
    };
    const Case cases[] = {
        {0, 4, TextureFormat::RGBA32, bytes},   {4, -1, TextureFormat::RGBA32, bytes},
        {4, 4, 0, bytes},                        {4, 4, TextureFormat::Raw16, bytes},
        {2, 2, TextureFormat::DXT5, bytes},      {2, 2, TextureFormat::ETC2_RGB, bytes},
        {4, 4, TextureFormat::RGBA32, nullptr},
    };
    // The array bytes is all zeros, so a blit from a refused view would show against 0x5A here.
    std::vector<uint8_t> pixels(16, 0x5A);
    ImageReference valid(2, 2, 8, TextureFormat::RGBA32, pixels.data());
    for (const Case& c : cases)
    {
        ImageReference view(c.w, c.h, 16, c.format, c.data);
        EXPECT_FALSE(view.HasData());
        EXPECT_EQ(view.GetWidth(), c.w);
        view.BlitImage(valid);
        valid.BlitImage(view);
    }
    EXPECT_EQ(pixels, std::vector<uint8_t>(16, 0x5A));
    EXPECT_TRUE(ImageReference(1, 1, 4, TextureFormat::RGBAHalf, bytes).HasData());
}

TEST(Image, OwnedBuffersAndResizing)
{
    Image rgb(3, 2, TextureFormat::RGB24);
    EXPECT_EQ(rgb.GetRowBytes(), 9);
    ASSERT_TRUE(rgb.HasData());
    // 9 * 2 pixel bytes and the 16 spare bytes are all writable.
    std::memset(rgb.GetImageData(), 1, 9 * 2 + Image::kSlackBytes);

    Image image(4, 4, TextureFormat::RGBA32);
    uint8_t* original = image.GetImageData();
    // The new 16 bytes fit in the 64 already held, so the buffer stays while the row size drops
    // from 16 to 8.
    image.SetImageSize(2, 2, TextureFormat::RGBA32, 0);
    EXPECT_EQ(image.GetImageData(), original);
    EXPECT_EQ(image.GetRowBytes(), 8);
    image.SetImageSize(2, 2, TextureFormat::RGBA32, 1);
    EXPECT_EQ(image.GetImageData(), original) << "same sum, kept even with exactSize";
    image.SetImageSize(4, 4, TextureFormat::RGBA32, 1);
    EXPECT_TRUE(image.HasData());
    image.SetImageSize(2, 2, TextureFormat::RGBA32, 1);
    EXPECT_TRUE(image.HasData());

    // An image without a buffer gets one when it grows into an image format.
    Image empty(4, 4, TextureFormat::Raw16);
    EXPECT_FALSE(empty.HasData());
    empty.SetImageSize(2, 2, TextureFormat::RGBA32, 0);
    EXPECT_TRUE(empty.HasData());
    empty.SetImageSize(0, 2, TextureFormat::RGBA32, 0);
    EXPECT_FALSE(empty.HasData());

    // The buffer has one owner: a move hands it over, and the source must report no data
    // afterwards.
    Image moved(std::move(image));
    EXPECT_TRUE(moved.HasData());
    EXPECT_FALSE(image.HasData());
}

TEST(Image, ReformatConvertsAndScales)
{
    Image image(2, 1, TextureFormat::RGBA32);
    // Words are in host order: on a little-endian machine 0xFF0000FF lies in memory as FF 00 00
    // FF, opaque red, and 0x80FF0000 as 00 00 FF 80, blue with alpha 0x80.
    SetPixelRGBA(image, 0, 0, 0xFF0000FF);
    SetPixelRGBA(image, 1, 0, 0x80FF0000);
    uint8_t* before = image.GetImageData();
    image.ReformatImage(2, 1, TextureFormat::RGBA32);
    EXPECT_EQ(image.GetImageData(), before);

    image.ReformatImage(4, 1, TextureFormat::ARGB32, 1);
    ASSERT_EQ(image.GetFormat(), TextureFormat::ARGB32);
    // ARGB32 puts alpha first, and doubling the width repeats each source pixel twice without
    // blending.
    const uint8_t expected[16] = {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0x80, 0, 0, 0xFF, 0x80, 0, 0, 0xFF};
    EXPECT_EQ(std::memcmp(image.GetImageData(), expected, 16), 0);
}

TEST(Image, ClipMeasuresFromTheClampedCorner)
{
    std::vector<uint8_t> pixels(8 * 8 * 4);
    ImageReference source(8, 8, 32, TextureFormat::RGBA32, pixels.data());
    struct Case
    {
        int32_t x, y, w, h;
        int32_t width, height, column, row;
    };
    // A 10 by 10 request at column 6 keeps 8 - 6 = 2 columns and all 8 rows; a corner at -2 moves
    // to column 0. For (3, 5) the data starts 5 * 32 + 3 * 4 = 172 bytes in.
    const Case cases[] = {
        {6, 0, 10, 10, 2, 8, 6, 0},
        {-2, 1, 10, 3, 8, 3, 0, 1},
        {3, 5, 2, 9, 2, 3, 3, 5},
    };
    for (const Case& c : cases)
    {
        ImageReference clip = ImageReference::ClipImage(source, c.x, c.y, c.w, c.h);
        EXPECT_EQ(clip.GetWidth(), c.width);
        EXPECT_EQ(clip.GetHeight(), c.height);
        EXPECT_EQ(clip.GetImageData(), pixels.data() + c.row * 32 + c.column * 4);
        // The clip shares the source's pixels, so stepping down a row still takes the source's 32
        // bytes.
        EXPECT_EQ(clip.GetRowBytes(), 32);
    }
    EXPECT_FALSE(ImageReference::ClipImage(source, 9, 0, 10, 10).HasData());
    ImageReference none = ImageReference::ClipImage(ImageReference(), 0, 0, 4, 4);
    EXPECT_EQ(none.GetWidth(), 0);
    EXPECT_EQ(none.GetRowBytes(), 0);
}

TEST(Image, PadRepeatsTheEdges)
{
    Image image(4, 4, TextureFormat::RGBA32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixelRGBA(image, x, y, 0xEEEEEEEE);
    SetPixelRGBA(image, 0, 0, 1);
    SetPixelRGBA(image, 1, 0, 2);
    SetPixelRGBA(image, 0, 1, 3);
    SetPixelRGBA(image, 1, 1, 4);
    PadImageEdges(image, 2, 2);
    // Column 1 is repeated to the right and row 1 downwards, so the corner beyond both takes pixel
    // 4. A cell left at 0xEEEEEEEE was missed.
    const uint32_t expected[4][4] = {{1, 2, 2, 2}, {3, 4, 4, 4}, {3, 4, 4, 4}, {3, 4, 4, 4}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelRGBA(image, x, y), expected[y][x]) << x << "," << y;

    // Whole 16-byte pixels of the widest format.
    Image wide(2, 1, TextureFormat::ARGBFloat);
    for (int i = 0; i < 16; ++i)
        wide.GetImageData()[i] = uint8_t(i);
    PadImageEdges(wide, 1, 1);
    EXPECT_EQ(std::memcmp(wide.GetImageData(), wide.GetImageData() + 16, 16), 0);
    PadImageEdges(wide, 0, 1); // nothing used: nothing to repeat
}

TEST(Image, MipMapsOfPlanesAndVolumes)
{
    // 4x4 RGBA32 chain: 16 + 4 + 1 pixels.
    std::vector<uint8_t> chain(21 * 4, 0xCD);
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 4; ++c)
            chain[i * 4 + c] = uint8_t(i * 16);
    CreateMipMap(chain.data(), 4, 4, 1, TextureFormat::RGBA32);
    // Each 2x2 level pixel is the average of a 2x2 block of level 0, the last level that of the whole.
    EXPECT_EQ(chain[64], (0 + 16 + 64 + 80) / 4);
    // Level 1 starts at byte 16 * 4 = 64 and level 2 at 80. This pixel averages level 0 pixels 2,
    // 3, 6 and 7: 288 / 4 = 72.
    EXPECT_EQ(chain[64 + 4], (32 + 48 + 96 + 112) / 4);
    EXPECT_EQ(chain[80], (chain[64] + chain[68] + chain[72] + chain[76]) / 4);

    // 2x2x3 volume: one 1x1x1 level from slices 0 and 1 only.
    std::vector<uint8_t> volume(12 * 4 + 4, 0xCD);
    for (int slice = 0; slice < 3; ++slice)
        for (int i = 0; i < 16; ++i)
            volume[slice * 16 + i] = uint8_t(slice == 0 ? 10 : slice == 1 ? 30 : 250);
    // Depth 3 halves to 1, which pairs slices 0 and 1: (10 + 30) / 2 = 20. Slice 2 holds 250, so
    // any share of it would raise the result.
    CreateMipMap(volume.data(), 2, 2, 3, TextureFormat::RGBA32);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(volume[48 + c], 20);
}

TEST(Image, FlipReversesRows)
{
    std::vector<uint8_t> one = {1, 2, 3};
    ImageReference(1, 1, 3, TextureFormat::RGB24, one.data()).FlipImageY();
    EXPECT_EQ(one, (std::vector<uint8_t>{1, 2, 3}));
    // With an odd number of rows the middle one stays in place.
    std::vector<uint8_t> three = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    ImageReference(1, 3, 3, TextureFormat::RGB24, three.data()).FlipImageY();
    EXPECT_EQ(three, (std::vector<uint8_t>{3, 3, 3, 2, 2, 2, 1, 1, 1}));
}
