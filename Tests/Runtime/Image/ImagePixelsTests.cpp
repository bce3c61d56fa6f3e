/*
 * Checks reading and writing of raw image memory one pixel, one bilinear sample or one rectangle
 * at a time. Uncompressed formats are compared with bytes worked out by hand, while DXT reads are
 * compared with a full decode of the same blocks. Refused calls run under a LogCapture, so their
 * message is checked together with the returned or untouched pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Math/Color.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char* const kWritable = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
// Which formats reach this message depends on the call: GetImagePixel reads RGB565 and RGBA4444,
// while the bilinear sampler refuses the first and the rectangle read refuses the second.
const char* const kReadable = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";

// A DXT image of random blocks.
std::vector<uint8_t> RandomDXT(TextureFormat format, int w, int h, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> data(size_t(TextureFormat::CalculateImageSize(w, h, format)));
    for (uint8_t& b : data)
        b = uint8_t(random());
    return data;
}

// Gives the reference for the DXT test. Output rows are packed at w * 4 bytes, and a failed decode
// is reported without stopping the test.
std::vector<uint8_t> DecodeWhole(TextureFormat format, const std::vector<uint8_t>& data, int w, int h)
{
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    EXPECT_TRUE(DecompressDXTImage(format, w, h, data.data(), w, h, rgba.data()));
    return rgba;
}

void ExpectColour(const ColorRGBAf& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}
} // namespace

TEST(ImagePixels, SetPixelConvertsAndWraps)
{
    std::vector<uint8_t> pixels(16, 0xEE);
    ImageReference image(4, 1, 16, TextureFormat::RGBA32, pixels.data());
    // Each channel tries one conversion edge: 1.5 is cut to 255, -0.2 to 0, 0.5 * 255 = 127.5
    // rounds up to 128, and NaN, which fails every ordered comparison, must end as 0.
    SetImagePixel(image, 0, 0, true, ColorRGBAf(1.5f, -0.2f, 0.5f, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{255, 0, 128, 0}));

    struct Case
    {
        int x;
        bool clamp;
        int column;
    };
    // Repeat brings x into 0 to 3: -1 gives 3 and 9 gives 1. For -8 the remainder is already 0, so
    // a wrap that added 4 for every negative x would give 4, one past the row. Clamp takes the
    // nearer end.
    for (const Case& c : {Case{-1, false, 3}, Case{-1, true, 0}, Case{9, false, 1}, Case{9, true, 3}, Case{-8, false, 0}})
    {
        std::vector<uint8_t> row(4, 0);
        ImageReference alpha(4, 1, 4, TextureFormat::Alpha8, row.data());
        SetImagePixel(alpha, c.x, 0, c.clamp, ColorRGBAf(0, 0, 0, 1));
        std::vector<uint8_t> expected(4, 0);
        expected[c.column] = 255;
        EXPECT_EQ(row, expected) << c.x << (c.clamp ? " clamp" : " repeat");
    }

    LogCapture log;
    std::vector<uint8_t> bgra(4, 7);
    // BGRA32 can be read but not written: the call must log once and leave the four bytes at 7.
    SetImagePixel(ImageReference(1, 1, 4, TextureFormat::BGRA32, bgra.data()), 0, 0, true, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(bgra, std::vector<uint8_t>(4, 7));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{kWritable});
}

TEST(ImagePixels, GetPixelOfEveryReadableFormat)
{
    struct Case
    {
        TextureFormat format;
        std::vector<uint8_t> bytes;
        ColorRGBA32 expected;
    };
    // The 16-bit formats are stored low byte first. Bytes 0x21, 0x43 make the word 0x4321, so
    // ARGB4444 has A=4, R=3, G=2, B=1. Widening depends on the nibble's place in the word, not on
    // the channel: bits 8-11 and 0-3 are repeated (3 becomes 0x33), while bits 12-15 and 4-7 are
    // only shifted up (4 becomes 0x40). RGBA4444 therefore gives 0x40 for red, where ARGB4444
    // gives it for alpha.
    const Case cases[] = {
        {TextureFormat::RGB565, {0xFF, 0xFF}, {255, 255, 255, 255}},
        {TextureFormat::RGB565, {0x00, 0xF8}, {255, 0, 0, 255}},
        {TextureFormat::ARGB4444, {0xFF, 0xFF}, {255, 240, 255, 240}},
        {TextureFormat::ARGB4444, {0x21, 0x43}, {0x33, 0x20, 0x11, 0x40}},
        {TextureFormat::RGBA4444, {0x21, 0x43}, {0x40, 0x33, 0x20, 0x11}},
        {TextureFormat::Alpha8, {0x42}, {255, 255, 255, 0x42}},
        {TextureFormat::RGB24, {1, 2, 3}, {1, 2, 3, 255}},
        {TextureFormat::RGBA32, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {TextureFormat::ARGB32, {4, 1, 2, 3}, {1, 2, 3, 4}},
        {TextureFormat::BGRA32, {3, 2, 1, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        ColorRGBA32 out;
        GetImagePixel(out, c.bytes.data(), 1, 1, c.format, true, 0, 0);
        EXPECT_EQ(out, c.expected) << "format " << int32_t(c.format);
    }
    LogCapture log;
    const uint8_t bgr[3] = {1, 2, 3};
    ColorRGBA32 out(0, 0, 0, 0);
    GetImagePixel(out, bgr, 1, 1, TextureFormat::BGR24, true, 0, 0);
    EXPECT_EQ(out, ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{kReadable});
}

TEST(ImagePixels, BilinearSampling)
{
    // 2x2 RGB24: black, red / green, blue.
    const uint8_t pixels[12] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    // Coordinates are scaled by the image size with no half-texel shift: 0.25 * 2 = 0.5 lies
    // midway between columns 0 and 1, so black and red give 0.5 red. At (0.25, 0.25) the four
    // texels weigh a quarter each.
    ColorRGBAf c;
    GetImagePixelBilinear(c, pixels, 2, 2, TextureFormat::RGB24, true, 0.0f, 0.0f);
    ExpectColour(c, 0, 0, 0, 1);
    GetImagePixelBilinear(c, pixels, 2, 2, TextureFormat::RGB24, true, 0.25f, 0.0f);
    ExpectColour(c, 0.5f, 0, 0, 1);
    GetImagePixelBilinear(c, pixels, 2, 2, TextureFormat::RGB24, true, 0.25f, 0.25f);
    ExpectColour(c, 0.25f, 0.25f, 0.25f, 1);
    // Repeat wraps the right-hand texel to column 0; clamp keeps the last column.
    GetImagePixelBilinear(c, pixels, 2, 2, TextureFormat::RGB24, false, 0.75f, 0.0f);
    ExpectColour(c, 0.5f, 0, 0, 1);
    GetImagePixelBilinear(c, pixels, 2, 2, TextureFormat::RGB24, true, 0.75f, 0.0f);
    ExpectColour(c, 1, 0, 0, 1);
    // -0.25 * 2 = -0.5 lies between columns -1 and 0, and repeat turns -1 into column 1, so red
    // and black mix again.
    GetImagePixelBilinear(c, pixels, 2, 2, TextureFormat::RGB24, false, -0.25f, 0.0f);
    ExpectColour(c, 0.5f, 0, 0, 1);

    LogCapture log;
    GetImagePixelBilinear(c, pixels, 2, 2, TextureFormat::RGB565, true, 0, 0);
    ExpectColour(c, 1, 1, 1, 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{kReadable});
}

// DXT reads decode whole blocks; each path must give the texels a full decode gives.
TEST(ImagePixels, DXTReadsMatchAFullDecode)
{
    for (TextureFormat format : {TextureFormat::DXT1, TextureFormat::DXT3, TextureFormat::DXT5})
    {
        SCOPED_TRACE(int32_t(format));
        // 12 pixels wide: three blocks a row, as the size rule stores a level whose width is not a power of 2.
        const int w = 12, h = 40;
        const std::vector<uint8_t> data = RandomDXT(format, w, h, uint32_t(format));
        const std::vector<uint8_t> rgba = DecodeWhole(format, data, w, h);
        auto texel = [&](int x, int y) {
            const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            return ColorRGBA32(p[0], p[1], p[2], p[3]);
        };
        // Steps of 3 against blocks 4 rows high still visit each row of a block: y = 0, 3, 6, 9
        // are rows 0, 3, 2, 1 of theirs.
        for (int y = 0; y < h; y += 3)
            for (int x = 0; x < w; ++x)
            {
                ColorRGBA32 out;
                GetImagePixel(out, data.data(), w, h, format, true, x, y);
                ASSERT_EQ(out, texel(x, y)) << x << "," << y;
            }
        // A small rectangle across block edges, and the whole image (past the stack scratch).
        struct Rect
        {
            int x, y, w, h;
        };
        // The first rectangle spans columns 3 to 5 and rows 2 to 5, so it takes parts of four
        // blocks. The last one ends exactly at the bottom right corner of the image.
        for (const Rect& r : {Rect{3, 2, 3, 4}, Rect{0, 0, w, h}, Rect{5, 37, 7, 3}})
        {
            std::vector<ColorRGBAf> out(size_t(r.w) * r.h);
            ASSERT_TRUE(GetImagePixels(data.data(), w, h, format, r.x, r.y, r.w, r.h, out.data()));
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x)
                    ASSERT_EQ(out[size_t(y) * r.w + x], ConvertToColorRGBAf(texel(r.x + x, r.y + y)))
                        << r.x + x << "," << r.y + y;
        }
        // Bilinear samples inside and at the edges equal those of the decoded pixels.
        for (float u : {0.0f, 0.3f, 0.97f})
            for (float v : {0.0f, 0.51f, 0.99f})
                for (bool clamp : {true, false})
                {
                    // On 12 by 40 pixels, u = 0.3 lands at 3.6, between columns of two blocks,
                    // while 0.97 and 0.99 land at 11.64 and 39.6, past the last column and row,
                    // where the second texel depends on clamp.
                    ColorRGBAf fromBlocks, fromPixels;
                    GetImagePixelBilinear(fromBlocks, data.data(), w, h, format, clamp, u, v);
                    GetImagePixelBilinear(fromPixels, rgba.data(), w, h, TextureFormat::RGBA32, clamp, u, v);
                    EXPECT_EQ(fromBlocks, fromPixels) << u << "," << v;
                }
    }
}

TEST(ImagePixels, RectangleChecksInOrder)
{
    std::vector<uint8_t> pixels(4 * 4 * 4, 0x11);
    const std::vector<uint8_t> before = pixels;
    std::vector<ColorRGBAf> colours(16, ColorRGBAf(1, 1, 1, 1));
    struct Case
    {
        const char* name;
        TextureFormat format;
        int x, y, w, h, arraySize;
        bool set;
        const char* message;
    };
    // Cases that break several rules fix which check comes first. The rectangle at (3, 1) of 2 by
    // 4 overruns both ways, yet the message names 1 + 4 > 4, so height is tested before width. The
    // DXT5 write has no size and an empty array, yet the format is reported.
    const Case cases[] = {
        {"empty read", TextureFormat::RGBA32, 0, 0, 0, 1, 16, false, "Width and height must be positive"},
        {"negative corner", TextureFormat::RGBA32, -1, -1, 2, 2, 16, false, "Texture rectangle is out of bounds (-1 < 0)"},
        {"too wide", TextureFormat::RGBA32, 3, 0, 2, 1, 16, false, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {"too tall and wide", TextureFormat::RGBA32, 3, 1, 2, 4, 16, false, "Texture rectangle is out of bounds (1 + 4 > 4)"},
        {"read format", TextureFormat::RGBA4444, 0, 0, 1, 1, 16, false, kReadable},
        {"short array", TextureFormat::RGBA32, 0, 0, 2, 2, 3, true, "Array size must be at least width*height"},
        {"write outside", TextureFormat::RGBA32, 3, 3, 2, 2, 16, true, "Texture rectangle is out of bounds"},
        {"write format", TextureFormat::BGRA32, 0, 0, 2, 2, 4, true, kWritable},
        {"compressed first", TextureFormat::DXT5, 0, 0, 0, 0, 0, true, kWritable},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        bool ok;
        if (c.set)
            ok = SetImagePixels(pixels.data(), 4, 4, c.format, c.x, c.y, c.w, c.h, c.arraySize, colours.data());
        else
            ok = GetImagePixels(pixels.data(), 4, 4, c.format, c.x, c.y, c.w, c.h, colours.data());
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(pixels, before) << c.name;
    }
}

TEST(ImagePixels, RectangleWritesTouchOnlyTheRectangle)
{
    std::vector<uint8_t> row(8, 0xAB);
    const ColorRGBAf red(1, 0, 0, 1);
    // Red is 0xF800 in RGB565 and is stored low byte first in the second 2-byte pixel; the bytes
    // on both sides keep 0xAB.
    ASSERT_TRUE(SetImagePixels(row.data(), 4, 1, TextureFormat::RGB565, 1, 0, 1, 1, 1, &red));
    EXPECT_EQ(row, (std::vector<uint8_t>{0xAB, 0xAB, 0x00, 0xF8, 0xAB, 0xAB, 0xAB, 0xAB}));

    // A rectangle written and read back through every writable format that keeps all four channels.
    std::vector<uint8_t> image(3 * 3 * 4, 0);
    const ColorRGBAf colours[4] = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 1, 0, 0.2f), ColorRGBAf(0, 0, 1, 0.4f),
                                   ColorRGBAf(1, 1, 1, 0)};
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::ARGB32})
    {
        ASSERT_TRUE(SetImagePixels(image.data(), 3, 3, format, 1, 1, 2, 2, 4, colours));
        ColorRGBAf back[4];
        ASSERT_TRUE(GetImagePixels(image.data(), 3, 3, format, 1, 1, 2, 2, back));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ConvertToColorRGBA32(back[i]), ConvertToColorRGBA32(colours[i])) << i;
    }
    ColorRGBAf alphaOnly;
    std::vector<uint8_t> alpha = {0x33};
    // Alpha8 has no colour, so red, green and blue read as 1.
    ASSERT_TRUE(GetImagePixels(alpha.data(), 1, 1, TextureFormat::Alpha8, 0, 0, 1, 1, &alphaOnly));
    ExpectColour(alphaOnly, 1, 1, 1, 0x33 / 255.0f);
}
