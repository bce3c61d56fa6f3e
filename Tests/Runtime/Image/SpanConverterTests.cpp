/*
 * Checks span converters, which turn one row of pixels into another layout, optionally sampling at
 * a fixed-point step or blending two rows. A test fills a setup through a selector, passes that
 * setup back to its own converter pointer with a set of span arguments, and compares the bytes
 * written. Expected values come from three sources: hand-worked constants, the generic converter
 * run on the same input, and a per-channel bilinear reference written here. Positions and
 * fractions are 16.16 fixed point, so 0x10000 is one source pixel. Random input comes from fixed
 * seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Image/SpanConverter.h"

namespace
{
PixelFormatDescriptor Format(TextureFormat format)
{
    PixelFormatDescriptor d;
    GetPixelFormatDescriptor(d, format);
    return d;
}

// Copies the pixel into the low bytes of a zeroed word, so a 3-byte pixel reads back with a clear
// top byte and p needs no alignment. This relies on a little-endian machine, as the expected
// constants do; bytes must not exceed 4.
uint32_t ReadWord(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    std::memcpy(&v, p, bytes);
    return v;
}

// Stores the low bytes of v and drops the rest, the reverse of ReadWord under the same byte order
// and size limit.
void WriteWord(uint8_t* p, int bytes, uint32_t v)
{
    std::memcpy(p, &v, bytes);
}

// Converts one pixel with the selected converter (mode bits 2, or 3 at unit step).
uint32_t ConvertOne(const PixelFormatDescriptor& to, const PixelFormatDescriptor& from, uint32_t pixel,
                    uint32_t modeBits = kSpanConvert)
{
    SpanConverterSetup setup;
    SelectBlitSpanConverter(setup, to, from, modeBits);
    EXPECT_NE(setup.converter, nullptr);
    // EXPECT_NE records a failure but carries on, and ASSERT_NE cannot be used in a function that
    // returns a value. This return keeps a null converter from being called.
    if (!setup.converter)
        return 0xDEADBEEF;
    // Four bytes hold one pixel of the largest size used here, so neither layout may be wider than
    // that.
    uint8_t src[4] = {}, dst[4] = {};
    WriteWord(src, int(from.BytesPerPixel()), pixel);
    // Width 1, start 0 and a step of one whole pixel make the scaled and unscaled modes read the
    // same source pixel.
    BlitSpanArgs args{dst, src, src, 1, 0, 0x10000, 0};
    setup.converter(setup, args);
    return ReadWord(dst, int(to.BytesPerPixel()));
}

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed)
{
    // The standard fixes the output of mt19937 for a given seed, so a seed names the same image on
    // every platform.
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes)
        b = uint8_t(random());
    return bytes;
}

// Runs a converter over a whole width x height image whose rows are exactly packed.
std::vector<uint8_t> ConvertImage(const SpanConverterSetup& setup, const std::vector<uint8_t>& source, int width,
                                  int height, int sourceBytes, int destinationBytes, bool nearest)
{
    // The buffer starts zeroed, and nearest sampling fills just the first half of each row, so
    // callers must compare no more than width / 2 pixels there.
    std::vector<uint8_t> out(size_t(width) * height * destinationBytes);
    for (int y = 0; y < height; ++y)
    {
        // The second row is null because these modes read a single row; a bilinear setup must not
        // be passed to this function.
        BlitSpanArgs args{out.data() + size_t(y) * width * destinationBytes,
                          source.data() + size_t(y) * width * sourceBytes, nullptr, width, 0, 0x10000, 0};
        if (nearest)
        {
            // Every other pixel from the second on, wrapping within the row.
            args.width = width / 2;
            // Output i reads column 1 + 2 * i. Width 257 gives 128 outputs and the last reads
            // column 255, inside the row. Width 1 gives no outputs, so the converter is called
            // with a width of 0.
            args.xStart = width > 1 ? 0x10000 : 0;
            args.xStep = 0x20000;
        }
        setup.converter(setup, args);
    }
    return out;
}

// The odd widths leave one pixel over after any pairing, and 1x1 is the smallest image. The
// half-size test doubles these numbers so that each output pixel covers exactly four source
// pixels.
const int kSizes[][2] = {{1, 1}, {3, 7}, {257, 13}};

// Alpha as the specialised converters write it where they differ from the generic rule.
uint32_t ExpectedAlphaException(KnownBlitLayout from, KnownBlitLayout to, uint32_t pixel, bool nearest,
                                uint32_t generic)
{
    // The generic rule moves the single alpha bit to the top of the wider field, giving 0x8; the
    // specialised converter fills the field, giving 0xF. Colour bits are kept from the generic
    // result.
    if (from == kLayoutARGB1555 && to == kLayoutARGB4444)
        return (generic & 0x0FFF) | (pixel & 0x8000 ? 0xF000 : 0);
    if (from == kLayoutARGB1555 && to == kLayoutBGRA32)
        return (generic & 0x00FFFFFF) | (pixel & 0x8000 ? 0xFF000000 : 0);
    // Multiplying by 0x11 repeats the nibble in both halves of the alpha byte: 5 becomes 0x55,
    // where a plain shift would give 0x50.
    if (from == kLayoutARGB4444 && to == kLayoutBGRA32)
        return (generic & 0x00FFFFFF) | ((pixel >> 12) & 0xF) * 0x11000000u;
    // With nearest sampling the specialised converter writes opaque alpha whatever the source
    // holds. Without it the generic result stands, which is why the flag is tested here.
    if (nearest && from == kLayoutBGRA32 && to == kLayoutARGB1555)
        return generic | 0x8000;
    if (nearest && from == kLayoutBGRA32 && to == kLayoutARGB4444)
        return generic | 0xF000;
    return generic;
}

// Per-channel bilinear steps at n-bit weights, the rule every specialised bilinear converter must meet exactly.
uint32_t BilinearReference(const PixelFormatDescriptor& d, int n, uint32_t p00, uint32_t p01, uint32_t p10,
                           uint32_t p11, uint32_t fx, uint32_t fy, bool alphaFromFirst)
{
    // The weights are the top n bits of each fraction. At n = 5 a fraction of 0x4000 gives 8 of
    // 32, and 0xFFFF gives 31, so the second pixel or row never gets the full weight.
    const uint32_t one = 1u << n, gx = fx >> (16 - n), gy = fy >> (16 - n);
    uint32_t out = 0;
    for (uint32_t mask : {d.redMask, d.greenMask, d.blueMask, d.alphaMask})
    {
        // A layout without this channel has a zero mask, and __builtin_ctz is undefined for zero.
        if (!mask)
            continue;
        if (alphaFromFirst && mask == d.alphaMask)
        {
            // Alpha is taken from the top left pixel unblended, whatever the fractions are.
            out |= p00 & mask;
            continue;
        }
        const int low = __builtin_ctz(mask);
        auto c = [&](uint32_t p) { return (p & mask) >> low; };
        // Each row is blended and truncated before the rows are blended together. Rounding once at
        // the end would give other values, so this order is part of the rule. Example at n = 5: 0
        // and 31 with weight 8 give 248 >> 5 = 7.
        const uint32_t top = (c(p00) * (one - gx) + c(p01) * gx) >> n;
        const uint32_t bottom = (c(p10) * (one - gx) + c(p11) * gx) >> n;
        out |= (((top * (one - gy) + bottom * gy) >> n) << low) & mask;
    }
    return out;
}
} // namespace

TEST(SpanConverter, GenericConversionRule)
{
    const PixelFormatDescriptor lum = GetLuminance8Layout();
    const PixelFormatDescriptor rgb565 = Format(TextureFormat::RGB565);
    const PixelFormatDescriptor rgba32 = Format(TextureFormat::RGBA32);
    const PixelFormatDescriptor bgra32 = Format(TextureFormat::BGRA32);
    const PixelFormatDescriptor alpha8 = Format(TextureFormat::Alpha8);
    struct Case
    {
        // The destination comes first, as in the selector's own parameters; the pixel is in the
        // source layout and the expected value in the destination's.
        PixelFormatDescriptor to, from;
        uint32_t pixel, expected;
    };
    // Fields are shifted to their new width without repeating bits: white in RGB565 becomes 0xF8,
    // 0xFC, 0xF8, not 0xFF. Luminance 0x84 becomes 16, 33, 16 in RGB565, which is 0x8430. A source
    // without alpha gives full alpha, and a source without colour gives zero colour.
    const Case cases[] = {
        {lum, bgra32, 0xFFFFFFFF, 254},
        {lum, bgra32, 0xFF808080, 127},
        {lum, rgb565, 0xF800, 0x4A},
        {rgba32, rgb565, 0xFFFF, 0xFFF8FCF8},
        {rgb565, lum, 0x84, 0x8430},
        {bgra32, lum, 0x80, 0xFF808080},
        {rgb565, rgba32, 0x80FFFFFF, 0xFFFF},
        {rgb565, alpha8, 0x7F, 0},
        {rgba32, alpha8, 0x7F, 0x7F000000},
        {alpha8, rgb565, 0x1234, 0xFF},
        {Format(TextureFormat::RGBA4444), GetKnownBlitLayout(kLayoutARGB1555), 0x8000, 0x0008},
        {Format(TextureFormat::ARGB32), Format(TextureFormat::RGBA4444), 0x1234, 0x30201040},
        {Format(TextureFormat::RGB24), alpha8, 0xFF, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ConvertOne(c.to, c.from, c.pixel), c.expected) << std::hex << c.pixel;
        // At a step of one pixel, adding the scale bit must not change the result.
        EXPECT_EQ(ConvertOne(c.to, c.from, c.pixel, kSpanConvert | kSpanScale), c.expected) << std::hex << c.pixel;
    }
}

TEST(SpanConverter, SelectionServesOnlyWholeBytePixelsAndKnownModes)
{
    SpanConverterSetup setup;
    const PixelFormatDescriptor rgba32 = Format(TextureFormat::RGBA32);
    // RGB565 to RGBA32 does convert in modes 2 and 3, as the case table above shows, so a null
    // converter here is due to the mode bits alone.
    for (uint32_t bits : {0u, 4u, 6u, 7u, 8u})
    {
        SelectBlitSpanConverter(setup, rgba32, Format(TextureFormat::RGB565), bits);
        EXPECT_EQ(setup.converter, nullptr) << bits;
    }
    // The wide format is tried once as the destination and once as the source, each time with a
    // mode and a partner that are otherwise served.
    SelectBlitSpanConverter(setup, Format(TextureFormat::ARGBFloat), rgba32, kSpanConvert);
    EXPECT_EQ(setup.converter, nullptr);
    SelectBlitSpanConverter(setup, rgba32, Format(TextureFormat::RGBAHalf), kSpanConvert);
    EXPECT_EQ(setup.converter, nullptr);
    // Equal layouts need no convert bit: scaling alone selects a converter that copies sampled
    // pixels.
    SelectBlitSpanConverter(setup, rgba32, rgba32, kSpanScale);
    EXPECT_NE(setup.converter, nullptr);
    EXPECT_EQ(setup.modeBits, uint32_t(kSpanScale));
}

TEST(SpanConverter, NearestSamplingAndWidthZero)
{
    const PixelFormatDescriptor rgb24 = Format(TextureFormat::RGB24);
    const PixelFormatDescriptor bgr24 = GetKnownBlitLayout(kLayoutBGR24);
    std::vector<uint8_t> source(8 * 3);
    // Each byte holds its own offset, so a wrong output byte shows which source byte was read.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i);
    // Pairs are destination then source. The ARGB32 source takes part in the zero-width check
    // alone, because the later checks assume 3-byte source pixels.
    for (auto pair : {std::pair{rgb24, rgb24}, std::pair{bgr24, rgb24}, std::pair{rgb24, Format(TextureFormat::ARGB32)}})
    {
        SpanConverterSetup setup;
        const bool convert = !pair.first.Equals(pair.second);
        SelectBlitSpanConverter(setup, pair.first, pair.second, convert ? kSpanConvert | kSpanScale : kSpanScale);
        ASSERT_NE(setup.converter, nullptr);
        // There is room for four pixels while three at most are written, so byte 9 shows a write
        // past the end of the row.
        std::vector<uint8_t> out(12, 0xEE);
        setup.converter(setup, BlitSpanArgs{out.data(), source.data(), source.data(), 0, 0, 0x10000, 0});
        EXPECT_EQ(out, std::vector<uint8_t>(12, 0xEE));
        if (pair.second.BytesPerPixel() != 3)
            continue;
        // Starting at pixel 1 with a step of 2 reads pixels 1, 3 and 5, whose bytes start at 3, 9
        // and 15. When converting, bytes 3, 4, 5 must come out as 5, 4, 3.
        setup.converter(setup, BlitSpanArgs{out.data(), source.data(), source.data(), 3, 0x10000, 0x20000, 0});
        for (int i = 0; i < 3; ++i)
        {
            const uint8_t* p = source.data() + (1 + 2 * i) * 3;
            const uint8_t* q = out.data() + i * 3;
            if (convert)
                EXPECT_TRUE(q[0] == p[2] && q[1] == p[1] && q[2] == p[0]) << i;
            else
                EXPECT_EQ(std::memcmp(p, q, 3), 0) << i;
        }
        EXPECT_EQ(out[9], 0xEE);
    }
    // A step of 0 repeats the pixel at the start.
    SpanConverterSetup copy;
    SelectBlitSpanConverter(copy, rgb24, rgb24, kSpanScale);
    std::vector<uint8_t> out(9);
    copy.converter(copy, BlitSpanArgs{out.data(), source.data(), source.data(), 3, 0x20000, 0, 0});
    EXPECT_EQ(out, (std::vector<uint8_t>{6, 7, 8, 6, 7, 8, 6, 7, 8}));
}

// Every specialised converter gives the generic rule's pixels, less the few alpha exceptions, on random
// images of odd sizes, with and without nearest sampling.
TEST(SpanConverter, SpecialisedConvertersMatchTheGenericRule)
{
    for (int from = 0; from < kKnownBlitLayoutCount; ++from)
        for (int to = 0; to < kKnownBlitLayoutCount; ++to)
        {
            if (from == to)
                continue;
            const PixelFormatDescriptor& source = GetKnownBlitLayout(KnownBlitLayout(from));
            const PixelFormatDescriptor& destination = GetKnownBlitLayout(KnownBlitLayout(to));
            const int sb = int(source.BytesPerPixel()), db = int(destination.BytesPerPixel());
            for (bool nearest : {false, true})
            {
                const uint32_t bits = nearest ? kSpanConvert | kSpanScale : kSpanConvert;
                SpanConverterSetup special, generic;
                SelectBlitSpanConverter(special, destination, source, bits);
                SelectGenericSpanConverter(generic, destination, source, bits);
                ASSERT_NE(special.converter, nullptr);
                // If the selector returned the generic converter here, the comparison below would
                // test it against itself and prove nothing.
                ASSERT_NE(special.converter, generic.converter);
                for (const auto& size : kSizes)
                {
                    const int w = size[0], h = size[1];
                    const std::vector<uint8_t> pixels = RandomBytes(size_t(w) * h * sb, uint32_t(from * 7 + to + w));
                    const std::vector<uint8_t> got = ConvertImage(special, pixels, w, h, sb, db, nearest);
                    const std::vector<uint8_t> want = ConvertImage(generic, pixels, w, h, sb, db, nearest);
                    const int produced = nearest ? w / 2 : w;
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < produced; ++x)
                        {
                            // Rows keep the full-width pitch even when nearest sampling fills half
                            // of them, so the offset uses w and not the produced count.
                            const size_t at = (size_t(y) * w + x) * db;
                            const int sx = nearest ? 1 + 2 * x : x;
                            const uint32_t p = ReadWord(pixels.data() + (size_t(y) * w + sx) * sb, sb);
                            // The alpha exceptions depend on the source pixel, so p must come from
                            // the very column the converter sampled, not from column x.
                            const uint32_t expected = ExpectedAlphaException(
                                KnownBlitLayout(from), KnownBlitLayout(to), p, nearest, ReadWord(&want[at], db));
                            ASSERT_EQ(ReadWord(&got[at], db), expected)
                                << "from " << from << " to " << to << (nearest ? " nearest" : "") << " pixel " << x
                                << "," << y << " of " << w << "x" << h << std::hex << " source " << p;
                        }
                }
            }
        }
}

TEST(SpanConverter, SpecialisedEdgeValues)
{
    // A reference to the function, used as a short name for it in the calls below.
    const auto& l = GetKnownBlitLayout;
    struct Case
    {
        KnownBlitLayout from, to;
        uint32_t pixel, expected, expectedNearest;
    };
    // BGRA32 0x12345678 keeps the top nibble of each byte, giving 0x1357, and nearest sampling
    // then sets the alpha nibble to give 0xF357. RGB332 0xFF has fields 7, 7, 3, which shift to
    // 28, 56, 24 in RGB565 and pack to 0xE718.
    const Case cases[] = {
        {kLayoutARGB1555, kLayoutARGB4444, 0x8000, 0xF000, 0xF000},
        {kLayoutARGB1555, kLayoutBGRA32, 0x8000, 0xFF000000, 0xFF000000},
        {kLayoutARGB4444, kLayoutBGRA32, 0x5000, 0x55000000, 0x55000000},
        {kLayoutBGRA32, kLayoutARGB1555, 0x7FFFFFFF, 0x7FFF, 0xFFFF},
        {kLayoutBGRA32, kLayoutARGB4444, 0x12345678, 0x1357, 0xF357},
        {kLayoutRGB332, kLayoutRGB565, 0xFF, 0xE718, 0xE718},
        {kLayoutRGB332, kLayoutBGR24, 0xFF, 0xE0E0C0, 0xE0E0C0},
        {kLayoutRGB565, kLayoutRGB332, 0xFFFF, 0xFF, 0xFF},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ConvertOne(l(c.to), l(c.from), c.pixel), c.expected) << c.from << " to " << c.to;
        EXPECT_EQ(ConvertOne(l(c.to), l(c.from), c.pixel, kSpanConvert | kSpanScale), c.expectedNearest)
            << c.from << " to " << c.to;
    }
}

// The two-pixel word path must give the per-pixel result at every alignment and write nothing past the row.
TEST(SpanConverter, WordPairsAtEveryAlignment)
{
    // These are the six ordered pairs of the three 16-bit layouts, so two pixels fit one 32-bit
    // word on both sides.
    const std::vector<std::pair<KnownBlitLayout, KnownBlitLayout>> pairs = {
        {kLayoutRGB565, kLayoutARGB1555},   {kLayoutRGB565, kLayoutARGB4444}, {kLayoutARGB1555, kLayoutRGB565},
        {kLayoutARGB1555, kLayoutARGB4444}, {kLayoutARGB4444, kLayoutRGB565}, {kLayoutARGB4444, kLayoutARGB1555},
    };
    const std::vector<uint8_t> pixels = RandomBytes(64, 99);
    for (const auto& [from, to] : pairs)
    {
        SpanConverterSetup setup;
        SelectBlitSpanConverter(setup, GetKnownBlitLayout(to), GetKnownBlitLayout(from), kSpanConvert);
        // Width 1 has no pair, 2 is a single pair, 3 leaves a pixel over and 6 needs several
        // words. Offset 2 starts a row halfway through an aligned word, and source and destination
        // may differ in this.
        for (int width : {1, 2, 3, 6})
            for (int srcOffset : {0, 2})
                for (int dstOffset : {0, 2})
                {
                    alignas(4) uint8_t src[32];
                    alignas(4) uint8_t dst[32];
                    std::memcpy(src, pixels.data(), sizeof src);
                    std::memset(dst, 0xEE, sizeof dst);
                    // The step is 0, yet the checks below expect consecutive pixels: an unscaled
                    // converter must advance by itself and not rely on the step.
                    setup.converter(setup, BlitSpanArgs{dst + dstOffset, src + srcOffset, nullptr, width, 0, 0, 0});
                    for (int i = 0; i < width; ++i)
                    {
                        // The expected value comes from a one-pixel call, which cannot form a
                        // pair. It uses the scaled mode, which is valid because the alpha
                        // exceptions tied to nearest sampling concern BGRA32 sources, and none
                        // occur here.
                        const uint32_t p = ReadWord(src + srcOffset + i * 2, 2);
                        EXPECT_EQ(ReadWord(dst + dstOffset + i * 2, 2),
                                  ConvertOne(GetKnownBlitLayout(to), GetKnownBlitLayout(from), p, kSpanConvert | kSpanScale))
                            << from << " to " << to << " width " << width << " offsets " << srcOffset << dstOffset;
                    }
                    for (int i = dstOffset + width * 2; i < 32; ++i)
                        EXPECT_EQ(dst[i], 0xEE);
                }
    }
    // Both halves of a word keep their own alpha.
    alignas(4) uint16_t in[2] = {0x0000, 0x8000};
    alignas(4) uint16_t out[2];
    SpanConverterSetup setup;
    SelectBlitSpanConverter(setup, GetKnownBlitLayout(kLayoutARGB4444), GetKnownBlitLayout(kLayoutARGB1555),
                            kSpanConvert);
    setup.converter(setup, BlitSpanArgs{reinterpret_cast<uint8_t*>(out), reinterpret_cast<uint8_t*>(in), nullptr, 2, 0, 0, 0});
    EXPECT_EQ(out[0], 0x0000);
    EXPECT_EQ(out[1], 0xF000);
    // The pixels are swapped so that alpha leaking from either half of the word into the other
    // would show in one of the two runs.
    in[0] = 0x8000;
    in[1] = 0;
    setup.converter(setup, BlitSpanArgs{reinterpret_cast<uint8_t*>(out), reinterpret_cast<uint8_t*>(in), nullptr, 2, 0, 0, 0});
    EXPECT_EQ(out[0], 0xF000);
    EXPECT_EQ(out[1], 0x0000);
}

namespace
{
struct BilinearLayout
{
    const char* name;
    PixelFormatDescriptor layout;
    int weightBits; // 0: the generic converter
    // Expected pixels when the first row is all zeros, the second all ones, and the vertical
    // fraction is 0x4000 or 0xFFFF.
    uint32_t quarterRows, almostAllRows;
};

std::vector<BilinearLayout> BilinearLayouts()
{
    // For RGB565, a quarter is 31 * 8 >> 5 = 7 and 63 * 8 >> 5 = 15, packed as 0x39E7; weight 31
    // gives 30 and 61, packed as 0xF7BE. The two 4444 layouts differ in the last column because
    // the generic converter does not cut its weights to 4 bits as the specialised one does.
    return {
        {"L8", GetLuminance8Layout(), 0, 0x3F, 0xFE},
        {"RGB565", GetKnownBlitLayout(kLayoutRGB565), 5, 0x39E7, 0xF7BE},
        {"ARGB4444", GetKnownBlitLayout(kLayoutARGB4444), 4, 0x3333, 0xEEEE},
        {"BGRA32", GetKnownBlitLayout(kLayoutBGRA32), 8, 0x3F3F3F3F, 0xFEFEFEFE},
        {"RGBA4444", Format(TextureFormat::RGBA4444), 0, 0x3333, 0xFFFE},
    };
}

// Blends one 2x2 square of pixels. The horizontal fraction is passed as the start position, so fx
// must stay below 0x10000 to keep the sample in column 0; each row buffer holds just two pixels.
uint32_t BilinearOne(const SpanConverterSetup& setup, int bytes, uint32_t p00, uint32_t p01, uint32_t p10,
                     uint32_t p11, uint32_t fx, uint32_t fy)
{
    uint8_t row0[8] = {}, row1[8] = {}, out[4] = {};
    WriteWord(row0, bytes, p00);
    WriteWord(row0 + bytes, bytes, p01);
    WriteWord(row1, bytes, p10);
    WriteWord(row1 + bytes, bytes, p11);
    setup.converter(setup, BlitSpanArgs{out, row0, row1, 1, fx, 0, fy});
    return ReadWord(out, bytes);
}
} // namespace

TEST(SpanConverter, BilinearEdgeValues)
{
    for (const BilinearLayout& l : BilinearLayouts())
    {
        SCOPED_TRACE(l.name);
        SpanConverterSetup setup;
        SelectBlitSpanConverter(setup, l.layout, l.layout, kSpanScale | kSpanBilinear);
        ASSERT_NE(setup.converter, nullptr);
        const int bytes = int(l.layout.BytesPerPixel());
        // Shifting a 32-bit value by 32 is undefined, so 4-byte pixels need their own case.
        const uint32_t ones = bytes == 4 ? 0xFFFFFFFF : (1u << (8 * bytes)) - 1;
        EXPECT_EQ(BilinearOne(setup, bytes, 0, 0, ones, ones, 0, 0x4000), l.quarterRows);
        EXPECT_EQ(BilinearOne(setup, bytes, 0, 0, ones, ones, 0, 0xFFFF), l.almostAllRows);
        const uint32_t p = 0x9A7B5C3D & ones;
        // With both fractions zero the first pixel must come back unchanged, with nothing taken
        // from the zero neighbours.
        EXPECT_EQ(BilinearOne(setup, bytes, p, 0, 0, 0, 0, 0), p);
        // The two weights of each step add up to one, so four equal pixels must survive any
        // fractions without rounding loss.
        EXPECT_EQ(BilinearOne(setup, bytes, p, p, p, p, 0x1234, 0xFEDC), p);
    }
    // A quarter of the way from 0 to all ones, in each channel at its own width.
    SpanConverterSetup rgb565, bgra32;
    SelectBlitSpanConverter(rgb565, GetKnownBlitLayout(kLayoutRGB565), GetKnownBlitLayout(kLayoutRGB565), 5);
    SelectBlitSpanConverter(bgra32, GetKnownBlitLayout(kLayoutBGRA32), GetKnownBlitLayout(kLayoutBGRA32), 5);
    EXPECT_EQ(BilinearOne(rgb565, 2, 0, 0xFFFF, 0, 0xFFFF, 0x4000, 0), (7u << 11) | (15u << 5) | 7u);
    EXPECT_EQ(BilinearOne(bgra32, 4, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0x4000, 0), 0x3F3F3F3Fu);

    SpanConverterSetup argb1555;
    const PixelFormatDescriptor& l1555 = GetKnownBlitLayout(kLayoutARGB1555);
    SelectBlitSpanConverter(argb1555, l1555, l1555, 5);
    // The fractions lean almost wholly to the bottom right pixel, yet alpha must follow the top
    // left one, even against three neighbours that disagree.
    EXPECT_EQ(BilinearOne(argb1555, 2, 0x0000, 0x8000, 0x8000, 0x8000, 0xFFFF, 0xFFFF) & 0x8000, 0u);
    EXPECT_EQ(BilinearOne(argb1555, 2, 0x8000, 0x0000, 0x0000, 0x0000, 0xFFFF, 0xFFFF) & 0x8000, 0x8000u);
}

// The specialised converters blend several channels in one word; any product spilling into the next field
// shows here as a difference from the per-channel steps.
TEST(SpanConverter, SpecialisedBilinearEqualsPerChannelSteps)
{
    std::mt19937 random(5);
    struct Layout
    {
        KnownBlitLayout layout;
        int weightBits;
    };
    // The weight width belongs to the layout: the reference truncates differently at 4, 5 and 8
    // bits, so a wrong number here makes exact comparison fail.
    for (const Layout& l : {Layout{kLayoutRGB565, 5}, Layout{kLayoutARGB1555, 5}, Layout{kLayoutARGB4444, 4},
                            Layout{kLayoutBGR24, 8}, Layout{kLayoutBGRA32, 8}})
    {
        const PixelFormatDescriptor& d = GetKnownBlitLayout(l.layout);
        const int bytes = int(d.BytesPerPixel());
        SpanConverterSetup setup;
        SelectBlitSpanConverter(setup, d, d, kSpanScale | kSpanBilinear);
        const uint32_t ones = bytes == 4 ? 0xFFFFFFFF : (1u << (8 * bytes)) - 1;
        for (int i = 0; i < 20000; ++i)
        {
            const uint32_t p00 = random() & ones, p01 = random() & ones, p10 = random() & ones, p11 = random() & ones;
            const uint32_t fx = random() & 0xFFFF, fy = random() & 0xFFFF;
            // The last reference argument is true for ARGB1555 alone, whose alpha is copied from
            // the first pixel and not blended.
            ASSERT_EQ(BilinearOne(setup, bytes, p00, p01, p10, p11, fx, fy),
                      BilinearReference(d, l.weightBits, p00, p01, p10, p11, fx, fy, l.layout == kLayoutARGB1555))
                << "layout " << l.layout << std::hex << " pixels " << p00 << " " << p01 << " " << p10 << " " << p11
                << " fx " << fx << " fy " << fy;
        }
    }
}

// Rows where every pixel shares one fraction (whole-pixel steps) take a faster path for 32-bit pixels; it too
// must give the per-channel steps exactly, up to the row's last pixel.
TEST(SpanConverter, SameFractionRowsEqualPerChannelSteps)
{
    std::mt19937 random(9);
    const PixelFormatDescriptor& d = GetKnownBlitLayout(kLayoutBGRA32);
    SpanConverterSetup setup;
    SelectBlitSpanConverter(setup, d, d, kSpanScale | kSpanBilinear);
    for (int round = 0; round < 500; ++round)
    {
        // Steps of 1, 2 or 3 whole pixels leave the low 16 bits of the position unchanged along
        // the row.
        const uint32_t step = (1 + random() % 3) << 16;
        const int width = 1 + int(random() % 7);
        // Starts in column 0 or 1 with a fraction from 1 to 0xFFFF, so the fraction is never zero
        // and both columns have weight before it is cut to 8 bits.
        const uint32_t start = (random() % 2) << 16 | (1 + random() % 0xFFFF);
        // The last output also reads the column to its right. Start 0x18000, step 0x20000 and
        // width 3 end at 0x58000, so columns 5 and 6 are read and 7 pixels are needed. The rows
        // hold no spare pixel beyond that.
        const int sourceWidth = int(((start + (width - 1) * step) >> 16) + 2);
        std::vector<uint32_t> row0(sourceWidth), row1(sourceWidth), out(width);
        for (int i = 0; i < sourceWidth; ++i)
        {
            row0[i] = random();
            row1[i] = random();
        }
        const uint32_t fy = random() & 0xFFFF;
        setup.converter(setup, BlitSpanArgs{reinterpret_cast<uint8_t*>(out.data()),
                                            reinterpret_cast<const uint8_t*>(row0.data()),
                                            reinterpret_cast<const uint8_t*>(row1.data()), width, start, step, fy});
        for (int i = 0; i < width; ++i)
        {
            const uint32_t x = start + uint32_t(i) * step, c = x >> 16;
            ASSERT_EQ(out[i], BilinearReference(d, 8, row0[c], row0[c + 1], row1[c], row1[c + 1], x & 0xFFFF, fy, false))
                << "round " << round << " pixel " << i;
        }
    }
}

// A half-size reduction samples exactly between four pixels: every bilinear converter lands within one unit of
// each channel's true average, on random images of odd sizes.
TEST(SpanConverter, BilinearHalfSizeWithinOneUnitOfTheAverage)
{
    std::vector<std::pair<const char*, PixelFormatDescriptor>> layouts = {
        {"RGB565", GetKnownBlitLayout(kLayoutRGB565)},     {"ARGB1555", GetKnownBlitLayout(kLayoutARGB1555)},
        {"ARGB4444", GetKnownBlitLayout(kLayoutARGB4444)}, {"BGR24", GetKnownBlitLayout(kLayoutBGR24)},
        {"BGRA32", GetKnownBlitLayout(kLayoutBGRA32)},     {"RGB332", GetKnownBlitLayout(kLayoutRGB332)},
        {"RGBA32", Format(TextureFormat::RGBA32)},         {"RGBA4444", Format(TextureFormat::RGBA4444)},
        {"L8", GetLuminance8Layout()},
    };
    for (const auto& [name, d] : layouts)
    {
        SCOPED_TRACE(name);
        const int bytes = int(d.BytesPerPixel());
        for (const auto& size : kSizes)
        {
            const int w = size[0] * 2, h = size[1] * 2;
            const std::vector<uint8_t> source = RandomBytes(size_t(w) * h * bytes, uint32_t(w + h));
            std::vector<uint8_t> target(size_t(w / 2) * (h / 2) * bytes);
            // This goes through the whole image blit, so the choice of converter and the start,
            // step and row fractions are tested along with the blending. The const_cast is there
            // because MakeView is given a mutable pointer; the view serves as the source.
            BlitImage(BlitSurface::MakeView(w / 2, h / 2, w / 2 * bytes, d, target.data()),
                      BlitSurface::MakeView(w, h, w * bytes, d, const_cast<uint8_t*>(source.data())), kBlitBilinear);
            for (int y = 0; y < h / 2; ++y)
                for (int x = 0; x < w / 2; ++x)
                {
                    const uint32_t got = ReadWord(&target[(size_t(y) * (w / 2) + x) * bytes], bytes);
                    auto at = [&](int sx, int sy) { return ReadWord(&source[(size_t(sy) * w + sx) * bytes], bytes); };
                    // Output (x, y) covers source columns 2x and 2x + 1 and rows 2y and 2y + 1.
                    const uint32_t q[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                           at(2 * x + 1, 2 * y + 1)};
                    for (uint32_t mask : {d.redMask, d.greenMask, d.blueMask, d.alphaMask})
                    {
                        // ARGB1555 alpha is copied from one pixel, so it has no average to match.
                        // The name is turned into a std::string because comparing two char
                        // pointers would compare addresses.
                        if (!mask || (name == std::string("ARGB1555") && mask == d.alphaMask))
                            continue;
                        const int low = __builtin_ctz(mask);
                        const double average =
                            (((q[0] & mask) >> low) + ((q[1] & mask) >> low) + ((q[2] & mask) >> low) +
                             ((q[3] & mask) >> low)) / 4.0;
                        const double value = (got & mask) >> low;
                        // At half weights each of the two truncating steps can lose up to 0.5, so
                        // a full unit is reachable. Channel values 0, 31 over 2, 31 average 16,
                        // but the rows give 15 and 16, and blending those gives 15.
                        ASSERT_LE(std::fabs(value - average), 1.0) << "pixel " << x << "," << y << std::hex
                                                                   << " mask " << mask;
                    }
                }
        }
    }
}
