/*
 * Checks how BlitImage converts and scales pixels when a float or half layout is on either side,
 * and how single floats narrow to halves. The helpers at the top read and write raw channel values
 * by pixel and slot, so a test can fill a source, blit it and compare the exact stored numbers.
 * Slot order matters throughout: ARGBFloat holds alpha, red, green, blue, while RGBAHalf holds
 * red, green, blue, alpha. The last test covers the refused scalings, which log one error and
 * leave the destination as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Image/FloatBlitter.h"
#include "Runtime/Image/Image.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Builds a float from its bit pattern, which gives the NaN cases an exact payload that no literal
// could promise.
float FloatFromBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// The pixel number runs on across rows, so this presumes 16-byte pixels in rows without padding.
// Slot 0 is alpha and slot 1 is red.
float FloatAt(const Image& image, int pixel, int slot)
{
    float f;
    std::memcpy(&f, image.GetImageData() + pixel * 16 + slot * 4, 4);
    return f;
}

void SetFloats(Image& image, int pixel, float a, float r, float g, float b)
{
    const float v[4] = {a, r, g, b};
    std::memcpy(image.GetImageData() + pixel * 16, v, 16);
}

// Same addressing as FloatAt with 8-byte pixels. Slot 0 is red here and slot 3 is alpha.
uint16_t HalfAt(const Image& image, int pixel, int slot)
{
    uint16_t h;
    std::memcpy(&h, image.GetImageData() + pixel * 8 + slot * 2, 2);
    return h;
}

const char* const kOnlyRGBAFloat = "Bilinear floating-point blitter is only supported for RGBA float formats";
const char* const kDifferentFormats = "Bilinear floating-point blitter is not supported for different pixel formats";
} // namespace

TEST(FloatBlitter, FloatToHalfRounding)
{
    struct Case
    {
        float value;
        uint16_t half;
    };
    // The edges of the conversion. 65520 lies midway between 65504, the largest finite half, and
    // 65536, and goes up to infinity. 2^-25 is half the smallest subnormal and rounds up to
    // 0x0001, while 1e-8 is below that midpoint and becomes 0. 1 + 2^-11 is also a tie and goes up
    // to 0x3C01, not to the even 0x3C00. Negative zero loses its sign. A NaN keeps its upper ten
    // mantissa bits, so 0x7F800001, whose only set mantissa bit is the lowest, ends as infinity.
    const Case cases[] = {
        {1.0f, 0x3C00},
        {0.1f, 0x2E66},
        {65504.0f, 0x7BFF},
        {65520.0f, 0x7C00},
        {-100000.0f, 0xFC00},
        {std::ldexp(1.0f, -25), 0x0001},
        {1e-8f, 0x0000},
        {-0.0f, 0x0000},
        {1.0f + std::ldexp(1.0f, -11), 0x3C01},
        {FloatFromBits(0x7FC00000), 0x7E00},
        {FloatFromBits(0x7F800001), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {std::ldexp(1.0f, -14), 0x0400},
        {-2.0f, 0xC000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToHalfFast(c.value), c.half) << c.value;

    // Every finite half widens and narrows back to itself.
    for (uint32_t h = 0; h < 0x10000; ++h)
    {
        // An exponent of all ones means infinity or NaN, which are not finite. 0x8000 is negative
        // zero, which narrows to 0x0000 and so cannot return to itself.
        if ((h & 0x7C00) == 0x7C00 || h == 0x8000)
            continue;
        ASSERT_EQ(FloatToHalfFast(HalfToFloat(uint16_t(h))), h) << std::hex << h;
    }
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E00)));
    EXPECT_EQ(HalfToFloat(0x0001), std::ldexp(1.0f, -24));
}

TEST(FloatBlitter, BytesAndFloatsConvertBothWays)
{
    Image bytes(1, 1, TextureFormat::BGRA32);
    // Blue 0, green 128, red 255, alpha 64. The float side must hold them as alpha, red, green,
    // blue, each divided by 255.
    const uint8_t bgra[4] = {0, 128, 255, 64};
    std::memcpy(bytes.GetImageData(), bgra, 4);
    Image floats(1, 1, TextureFormat::ARGBFloat);
    floats.BlitImage(bytes);
    EXPECT_EQ(FloatAt(floats, 0, 1), 1.0f);
    EXPECT_NEAR(FloatAt(floats, 0, 2), 0.50196f, 1e-5);
    EXPECT_EQ(FloatAt(floats, 0, 3), 0.0f);
    EXPECT_NEAR(FloatAt(floats, 0, 0), 64 / 255.0f, 1e-6);

    Image values(5, 1, TextureFormat::ARGBFloat);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values outside 0 to 1 are clamped, 0.5 * 255 = 127.5 rounds up to 128, and NaN becomes 0.
    const float inputs[5] = {-0.5f, 0.5f, 1.0f, 1.5f, nan};
    for (int i = 0; i < 5; ++i)
        SetFloats(values, i, 1.0f, inputs[i], 0, 0);
    Image back(5, 1, TextureFormat::ARGB32);
    back.BlitImage(values);
    const uint8_t expected[5] = {0, 128, 255, 255, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(back.GetImageData()[i * 4 + 1], expected[i]) << i;
}

// Layouts the float loops do not read directly pass through a scratch surface with the same result.
TEST(FloatBlitter, IndirectLayoutsMatchDirectOnes)
{
    Image rgba(3, 2, TextureFormat::RGBA32);
    Image bgra(3, 2, TextureFormat::BGRA32);
    for (int i = 0; i < 6; ++i)
    {
        // The channels get different values, so a swapped pair would show in the comparison.
        const uint8_t r = uint8_t(i * 40), g = uint8_t(255 - i * 30), b = uint8_t(i * 7), a = uint8_t(100 + i);
        const uint8_t p[4] = {r, g, b, a};
        const uint8_t q[4] = {b, g, r, a};
        std::memcpy(rgba.GetImageData() + i * 4, p, 4);
        std::memcpy(bgra.GetImageData() + i * 4, q, 4);
    }
    Image viaScratch(3, 2, TextureFormat::ARGBFloat), direct(3, 2, TextureFormat::ARGBFloat);
    viaScratch.BlitImage(rgba);
    direct.BlitImage(bgra);
    EXPECT_EQ(std::memcmp(viaScratch.GetImageData(), direct.GetImageData(), 6 * 16), 0);

    // Bytes divided by 255 and scaled back must give the same bytes, so the way back is compared
    // exactly.
    Image rgbaBack(3, 2, TextureFormat::RGBA32);
    rgbaBack.BlitImage(direct);
    EXPECT_EQ(std::memcmp(rgbaBack.GetImageData(), rgba.GetImageData(), 6 * 4), 0);
}

TEST(FloatBlitter, MissingChannels)
{
    Image rgb(1, 1, TextureFormat::RGB24);
    const uint8_t p[3] = {10, 20, 30};
    std::memcpy(rgb.GetImageData(), p, 3);
    Image floats(1, 1, TextureFormat::ARGBFloat);
    floats.BlitImage(rgb);
    // A source without alpha reads as opaque.
    EXPECT_EQ(FloatAt(floats, 0, 0), 1.0f);
    SetFloats(floats, 0, 0.0f, 1.0f, 0.0f, 1.0f);
    Image back(1, 1, TextureFormat::RGB24);
    // The slack behind the pixel is cleared too, because byte 3, checked below, lies outside the
    // three-byte pixel.
    std::memset(back.GetImageData(), 0, 3 + Image::kSlackBytes);
    back.BlitImage(floats);
    EXPECT_EQ(back.GetImageData()[0], 255);
    EXPECT_EQ(back.GetImageData()[1], 0);
    EXPECT_EQ(back.GetImageData()[2], 255);
    EXPECT_EQ(back.GetImageData()[3], 0) << "nothing written past the pixel";
}

TEST(FloatBlitter, FloatAndHalfSwapSlots)
{
    Image floats(1, 1, TextureFormat::ARGBFloat);
    // Powers of two fit a half exactly, so the way back can be compared bit for bit. The alpha
    // 0.25 moves from the first slot to the last as 0x3400.
    SetFloats(floats, 0, 0.25f, 1.0f, 0.5f, -2.0f);
    Image halves(1, 1, TextureFormat::RGBAHalf);
    halves.BlitImage(floats);
    EXPECT_EQ(HalfAt(halves, 0, 0), 0x3C00);
    EXPECT_EQ(HalfAt(halves, 0, 1), 0x3800);
    EXPECT_EQ(HalfAt(halves, 0, 2), 0xC000);
    EXPECT_EQ(HalfAt(halves, 0, 3), 0x3400);
    Image again(1, 1, TextureFormat::ARGBFloat);
    again.BlitImage(halves);
    EXPECT_EQ(std::memcmp(again.GetImageData(), floats.GetImageData(), 16), 0);
}

// Copy mode converts only the overlap; the rest of a larger destination stays as it was.
TEST(FloatBlitter, CopyModeLeavesTheRestUnchanged)
{
    Image halves(4, 4, TextureFormat::RGBAHalf);
    for (int i = 0; i < 16 * 4; ++i)
    {
        const uint16_t one = 0x3C00;
        std::memcpy(halves.GetImageData() + i * 2, &one, 2);
    }
    Image floats(8, 8, TextureFormat::ARGBFloat);
    for (int i = 0; i < 64; ++i)
        SetFloats(floats, i, -1, -1, -1, -1);
    floats.BlitImage(halves);
    // The source is four pixels wide and the destination eight, so advancing both by the same row
    // size would put the ones in the wrong places.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(FloatAt(floats, y * 8 + x, 1), x < 4 && y < 4 ? 1.0f : -1.0f) << x << "," << y;

    // The same into an integer layout that goes through a scratch surface.
    Image rgba(8, 8, TextureFormat::RGBA32);
    std::memset(rgba.GetImageData(), 0x11, 8 * 8 * 4);
    rgba.BlitImage(halves);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(rgba.GetImageData()[(y * 8 + x) * 4], x < 4 && y < 4 ? 0xFF : 0x11) << x << "," << y;
}

TEST(FloatBlitter, BilinearScaling)
{
    // Alpha holds the pixel number and red twice that, so each expected average can be read from
    // the positions.
    Image source(4, 4, TextureFormat::ARGBFloat);
    for (int i = 0; i < 16; ++i)
        SetFloats(source, i, float(i), float(i * 2), 0, 1);
    Image half(2, 2, TextureFormat::ARGBFloat);
    half.BlitImage(source, kBlitBilinear);
    // Each 2x2 block averaged equally.
    EXPECT_EQ(FloatAt(half, 0, 0), (0 + 1 + 4 + 5) / 4.0f);
    // Destination pixel (1, 1) has its centre at 1.5 * 2 - 0.5 = 2.5 in source pixels on both
    // axes, midway between source pixels 10, 11, 14 and 15.
    EXPECT_EQ(FloatAt(half, 3, 0), (10 + 11 + 14 + 15) / 4.0f);
    EXPECT_EQ(FloatAt(half, 3, 1), (20 + 22 + 28 + 30) / 4.0f);

    // Mode 1 filters bilinearly too, from integer sources through a float scratch.
    Image bytes(2, 1, TextureFormat::BGRA32);
    const uint8_t p[8] = {0, 0, 0, 0, 0, 0, 255, 255};
    std::memcpy(bytes.GetImageData(), p, 8);
    Image wide(3, 1, TextureFormat::ARGBFloat);
    wide.BlitImage(bytes, kBlitNearest);
    // The middle of three pixels falls at 1.5 * 2 / 3 - 0.5 = 0.5, midway between red 0 and red 1.
    // The last falls at about 1.17, past the last source pixel, and is held at the edge value 1.
    EXPECT_EQ(FloatAt(wide, 1, 1), 0.5f);
    EXPECT_EQ(FloatAt(wide, 2, 1), 1.0f);

    Image narrow(1, 1, TextureFormat::BGRA32);
    narrow.BlitImage(wide, kBlitBilinear);
    // The single pixel samples position 1.5 - 0.5 = 1, exactly the middle pixel with red 0.5,
    // which becomes 128.
    EXPECT_EQ(narrow.GetImageData()[2], 128);
}

TEST(FloatBlitter, UnsupportedScalingsAreReported)
{
    struct Case
    {
        TextureFormat from, to;
        const char* message;
    };
    // Two different float layouts get the message about different formats. Half to half, and half
    // paired with an integer layout, get the one about RGBA float.
    const Case cases[] = {
        {TextureFormat::RGBAHalf, TextureFormat::RGBAHalf, kOnlyRGBAFloat},
        {TextureFormat::ARGBFloat, TextureFormat::RGBAHalf, kDifferentFormats},
        {TextureFormat::RGBAHalf, TextureFormat::ARGBFloat, kDifferentFormats},
        {TextureFormat::RGBAHalf, TextureFormat::RGBA32, kOnlyRGBAFloat},
        {TextureFormat::RGBA32, TextureFormat::RGBAHalf, kOnlyRGBAFloat},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so that the expected list holds just this case's message.
        LogCapture log;
        Image source(4, 4, c.from);
        // 0x3C in every byte gives finite numbers in the float and half layouts alike, about 0.011
        // and 1.06.
        std::memset(source.GetImageData(), 0x3C, size_t(source.GetRowBytes()) * 4);
        Image destination(2, 2, c.to);
        const size_t bytes = size_t(destination.GetRowBytes()) * 2;
        std::memset(destination.GetImageData(), 0x77, bytes);
        destination.BlitImage(source, kBlitBilinear);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message}) << int32_t(c.from) << " to " << int32_t(c.to);
        EXPECT_EQ(std::vector<uint8_t>(destination.GetImageData(), destination.GetImageData() + bytes),
                  std::vector<uint8_t>(bytes, 0x77));
    }
}
