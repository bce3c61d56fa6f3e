/*
 * Checks the pixel format descriptors, the fixed-point scaling steps, and the copies, scaled
 * blits, positioned blits and flips done on surfaces. A surface is a view: size, pitch, descriptor
 * and a pointer to bytes held elsewhere. Tests blit between surfaces over exactly sized vectors
 * and compare the bytes, so wrong sampling shows in the values and an overrun shows under a
 * sanitizer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Image/PixelBlitter.h"

namespace
{
PixelFormatDescriptor Descriptor(TextureFormat format)
{
    PixelFormatDescriptor d;
    GetPixelFormatDescriptor(d, format);
    return d;
}

// A surface over a vector of exactly its pixels, so the sanitizer catches any read or write past them.
struct TestSurface
{
    // The pointer surface.data leads into this vector. Assigning a new list to bytes may move its
    // storage, so tests that do so set surface.data again; a copy of the struct would still point
    // at the first one's bytes.
    std::vector<uint8_t> bytes;
    BlitSurface surface;

    TestSurface(int w, int h, TextureFormat format, uint8_t fill = 0)
    {
        const PixelFormatDescriptor d = Descriptor(format);
        bytes.assign(size_t(w) * h * d.BytesPerPixel(), fill);
        surface = BlitSurface::MakeView(w, h, int32_t(w * d.BytesPerPixel()), d, bytes.data());
    }
    uint8_t* Pixel(int x, int y) { return bytes.data() + y * surface.pitch + x * surface.descriptor.BytesPerPixel(); }
};

std::vector<int> SampledColumns(int sourceWidth, int destinationWidth, int mode)
{
    // One-byte pixels holding their column index.
    TestSurface source(sourceWidth, 1, TextureFormat::Alpha8);
    // Ten times the index leaves room for blends: 5 lies midway between columns 0 and 1. The
    // source may have at most 26 columns before the byte wraps.
    for (int x = 0; x < sourceWidth; ++x)
        source.bytes[x] = uint8_t(x * 10);
    TestSurface destination(destinationWidth, 1, TextureFormat::Alpha8);
    BlitImage(destination.surface, source.surface, mode);
    std::vector<int> columns;
    for (uint8_t v : destination.bytes)
        columns.push_back(v);
    return columns;
}
} // namespace

// The descriptor table fixes where every channel of every image format lies.
TEST(PixelBlitter, DescriptorTable)
{
    const PixelFormatDescriptor alpha8 = Descriptor(TextureFormat::Alpha8);
    EXPECT_EQ(alpha8.layout, 0x88000008u);
    EXPECT_EQ(alpha8.alphaMask, 0xFFu);
    // 0xFF marks a channel the format lacks; the alpha of RGB24 pairs it with a width of 0. For
    // integer formats the other values give the highest bit of the channel: ARGB4444 red fills
    // bits 8 to 11, hence 11.
    EXPECT_EQ(alpha8.topBits[PixelFormatDescriptor::kBlue], 0xFF);
    EXPECT_EQ(alpha8.topBits[PixelFormatDescriptor::kAlpha], 7);
    EXPECT_EQ(alpha8.widths[PixelFormatDescriptor::kAlpha], 8);

    const PixelFormatDescriptor argb4444 = Descriptor(TextureFormat::ARGB4444);
    EXPECT_EQ(argb4444.layout, 16u | PixelFormatDescriptor::IntegerChannels | PixelFormatDescriptor::ColourLayout);
    EXPECT_EQ(argb4444.widths[PixelFormatDescriptor::kRed], 4);
    EXPECT_EQ(argb4444.topBits[PixelFormatDescriptor::kRed], 11);
    EXPECT_EQ(argb4444.topBits[PixelFormatDescriptor::kAlpha], 15);

    const PixelFormatDescriptor rgb24 = Descriptor(TextureFormat::RGB24);
    EXPECT_EQ(rgb24.BytesPerPixel(), 3u);
    EXPECT_EQ(rgb24.topBits[PixelFormatDescriptor::kAlpha], 0xFF);
    EXPECT_EQ(rgb24.widths[PixelFormatDescriptor::kAlpha], 0);

    const PixelFormatDescriptor argbFloat = Descriptor(TextureFormat::ARGBFloat);
    EXPECT_TRUE(argbFloat.Has(PixelFormatDescriptor::FloatChannels));
    EXPECT_EQ(argbFloat.BytesPerPixel(), 16u);
    // For float formats topBits holds the place of the channel in the pixel, not a bit: alpha is
    // first in ARGBFloat (0) and last in RGBAHalf (3).
    EXPECT_EQ(argbFloat.topBits[PixelFormatDescriptor::kAlpha], 0);
    EXPECT_EQ(argbFloat.topBits[PixelFormatDescriptor::kBlue], 3);
    EXPECT_EQ(Descriptor(TextureFormat::RGBAHalf).topBits[PixelFormatDescriptor::kAlpha], 3);

    // These formats have no channel layout and get a descriptor of zeros; OR-ing the masks gives 0
    // only when all four are 0.
    for (int32_t f : {0, 9, 10, 11, 12, 15, 16, 18, 30, 47})
    {
        const PixelFormatDescriptor d = Descriptor(f);
        EXPECT_EQ(d.layout, 0u) << f;
        EXPECT_EQ(d.redMask | d.greenMask | d.blueMask | d.alphaMask, 0u) << f;
    }
    EXPECT_TRUE(Descriptor(TextureFormat::RGBA32).Equals(Descriptor(TextureFormat::RGBA32)));
    EXPECT_FALSE(Descriptor(TextureFormat::RGBA32).Equals(Descriptor(TextureFormat::BGRA32)));

    EXPECT_EQ(LuminanceWeightTable.entries[1][0] | LuminanceWeightTable.entries[1][1] |
                  LuminanceWeightTable.entries[1][2],
              0);
    EXPECT_EQ(LuminanceWeightTable.entries[4][1], 2);
    EXPECT_EQ(LuminanceWeightTable.entries[4][2], 1);
    // The three weights add to 29 + 149 + 76 = 254, not 255, so a change of rounding in the table
    // would show here.
    EXPECT_EQ(LuminanceWeightTable.entries[255][0], 29);
    EXPECT_EQ(LuminanceWeightTable.entries[255][1], 149);
    EXPECT_EQ(LuminanceWeightTable.entries[255][2], 76);
}

TEST(PixelBlitter, EmptyOrUnknownSurfacesChangeNothing)
{
    TestSurface source(2, 2, TextureFormat::RGBA32, 7);
    TestSurface destination(2, 2, TextureFormat::RGBA32, 9);
    BlitSurface noData = destination.surface;
    noData.data = nullptr;
    BlitSurface zeroWidth = source.surface;
    zeroWidth.width = 0;
    BlitSurface negative = source.surface;
    negative.height = -3;
    BlitSurface unknown = source.surface;
    unknown.descriptor = Descriptor(TextureFormat::DXT1);
    for (int mode = 0; mode < 3; ++mode)
    {
        BlitImage(noData, source.surface, mode);
        BlitImage(destination.surface, zeroWidth, mode);
        BlitImage(destination.surface, negative, mode);
        BlitImage(destination.surface, unknown, mode);
    }
    EXPECT_EQ(destination.bytes, std::vector<uint8_t>(16, 9));
}

TEST(PixelBlitter, CopyProducesTheOverlap)
{
    TestSurface source(4, 6, TextureFormat::RGB24);
    // Values run from 1 to 72 (4 * 6 * 3 bytes), so none equals the 0xEE that marks untouched
    // pixels.
    for (size_t i = 0; i < source.bytes.size(); ++i)
        source.bytes[i] = uint8_t(i + 1);
    TestSurface destination(10, 10, TextureFormat::RGB24, 0xEE);
    BlitImage(destination.surface, source.surface, kBlitCopy);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
        {
            const uint8_t* p = destination.Pixel(x, y);
            if (x < 4 && y < 6)
                EXPECT_EQ(std::memcmp(p, source.Pixel(x, y), 3), 0) << x << "," << y;
            else
                EXPECT_EQ(p[0], 0xEE) << x << "," << y;
        }
    // Equal sizes and layouts in the scaling modes are row copies too.
    for (int mode : {kBlitNearest, kBlitBilinear})
    {
        TestSurface same(4, 6, TextureFormat::RGB24);
        BlitImage(same.surface, source.surface, mode);
        EXPECT_EQ(same.bytes, source.bytes);
    }
}

TEST(PixelBlitter, ScalingSteps)
{
    struct Case
    {
        int source, destination;
        bool bilinear;
        int32_t step, start;
    };
    // Steps are 16.16 fixed point. Nearest steps by source / destination and starts half a step
    // in: 8 to 4 gives 2.0 and 1.0. A bilinear reduction starts half a pixel earlier, 1.0 - 0.5 =
    // 0.5 (0x8000). A bilinear enlargement steps by (source - 1) / (destination - 1) from 0: 2 to
    // 5 gives 1 / 4 (0x4000), and a single source pixel gives 0.
    const Case cases[] = {
        {8, 4, false, 0x20000, 0x10000}, {2, 4, false, 0x8000, 0x4000}, {8, 4, true, 0x20000, 0x8000},
        {2, 5, true, 0x4000, 0},          {1, 8, true, 0, 0},             {3, 1, true, 0x30000, 0x10000},
    };
    for (const Case& c : cases)
    {
        int32_t step, start;
        CalculateBlitSteps(c.source, c.destination, c.bilinear, step, start);
        EXPECT_EQ(step, c.step) << c.source << " to " << c.destination;
        EXPECT_EQ(start, c.start) << c.source << " to " << c.destination;
    }
    EXPECT_EQ(SampledColumns(8, 4, kBlitNearest), (std::vector<int>{10, 30, 50, 70}));
    EXPECT_EQ(SampledColumns(2, 4, kBlitNearest), (std::vector<int>{0, 0, 10, 10}));
    // Enlargement maps the first and last pixels exactly onto the source's, reading nothing past its end.
    EXPECT_EQ(SampledColumns(2, 5, kBlitBilinear), (std::vector<int>{0, 2, 5, 7, 10}));
}

// Two different layouts scaled bilinearly fall back to nearest sampling.
TEST(PixelBlitter, BilinearBetweenLayoutsSamplesNearest)
{
    TestSurface source(2, 1, TextureFormat::RGBA32);
    const uint8_t pixels[8] = {0, 0, 0, 0, 200, 100, 50, 255};
    std::memcpy(source.bytes.data(), pixels, 8);
    TestSurface destination(4, 1, TextureFormat::BGRA32);
    // Blending would give the second pixel a red of about 200 / 3 = 66; nearest sampling keeps it
    // 0 and repeats each source pixel twice, with red and blue swapped for BGRA32.
    BlitImage(destination.surface, source.surface, kBlitBilinear);
    const uint8_t expected[16] = {0, 0, 0, 0, 0, 0, 0, 0, 50, 100, 200, 255, 50, 100, 200, 255};
    EXPECT_EQ(std::memcmp(destination.bytes.data(), expected, 16), 0);
}

// Rows of a vertical enlargement: the last destination row blends the last source row with itself.
TEST(PixelBlitter, ScaledRowsStayInsideTheSource)
{
    TestSurface source(1, 2, TextureFormat::Alpha8);
    source.bytes = {0, 100};
    source.surface.data = source.bytes.data();
    TestSurface destination(1, 3, TextureFormat::Alpha8);
    // The three rows fall at source positions 0, 0.5 and 1, so the middle one is 50.
    BlitImage(destination.surface, source.surface, kBlitBilinear);
    EXPECT_EQ(destination.bytes, (std::vector<uint8_t>{0, 50, 100}));
    TestSurface tall(3, 7, TextureFormat::Alpha8, 1);
    TestSurface reduced(2, 3, TextureFormat::Alpha8);
    BlitImage(reduced.surface, tall.surface, kBlitBilinear);
    EXPECT_EQ(reduced.bytes, std::vector<uint8_t>(6, 1));
}

// A surface may step upwards through memory (a top-down picture seen bottom row first).
TEST(PixelBlitter, NegativePitchSurfaces)
{
    std::vector<uint8_t> bytes = {0, 100};
    // Row 0 is the last byte and the pitch of -1 leads back to the first, so the surface reads
    // 100, then 0.
    const BlitSurface upwards = BlitSurface::MakeView(1, 2, -1, Descriptor(TextureFormat::Alpha8), bytes.data() + 1);
    TestSurface destination(1, 3, TextureFormat::Alpha8);
    BlitImage(destination.surface, upwards, kBlitBilinear);
    EXPECT_EQ(destination.bytes, (std::vector<uint8_t>{100, 50, 0}));

    std::vector<uint8_t> rows = {1, 2, 3};
    FlipImageY(BlitSurface::MakeView(1, 3, -1, Descriptor(TextureFormat::Alpha8), rows.data() + 2));
    EXPECT_EQ(rows, (std::vector<uint8_t>{3, 2, 1}));
}

TEST(PixelBlitter, PositionedBlitClips)
{
    TestSurface source(4, 2, TextureFormat::Alpha8);
    source.bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    source.surface.data = source.bytes.data();
    TestSurface destination(3, 3, TextureFormat::Alpha8);
    // The offset of -2 drops source columns 0 and 1; columns 2 and 3 land in columns 0 and 1, from
    // row 1 on. Column 2 and row 0 stay 0.
    BlitImageAt(destination.surface, -2, 1, source.surface);
    EXPECT_EQ(destination.bytes, (std::vector<uint8_t>{0, 0, 0, 3, 4, 0, 7, 8, 0}));
    // These three positions only touch the destination's right, left and top edges: for the
    // second, -4 + 4 = 0 leaves no column to draw.
    BlitImageAt(destination.surface, 3, 0, source.surface);
    BlitImageAt(destination.surface, -4, 0, source.surface);
    BlitImageAt(destination.surface, 0, -2, source.surface);
    EXPECT_EQ(destination.bytes, (std::vector<uint8_t>{0, 0, 0, 3, 4, 0, 7, 8, 0}));

    BlitRect r;
    // Here x runs from 8 to 13 and is cut at 10, leaving 2; y runs from -3 to 2 and is cut at 0,
    // leaving 2.
    EXPECT_TRUE(IntersectBlitRects({0, 0, 10, 10}, {8, -3, 5, 5}, r));
    EXPECT_EQ(r.x, 8);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 2);
    EXPECT_EQ(r.height, 2);
    // Rectangles that share only an edge count as apart.
    EXPECT_FALSE(IntersectBlitRects({0, 0, 10, 10}, {10, 0, 5, 5}, r));
    EXPECT_FALSE(IntersectBlitRects({0, 0, 10, 10}, {-5, 0, 5, 5}, r));
}

TEST(PixelBlitter, FlipSwapsWholeRowsOfEveryPixelSize)
{
    for (TextureFormat format : {TextureFormat::Alpha8, TextureFormat::RGB565, TextureFormat::RGB24,
                                 TextureFormat::RGBA32, TextureFormat::RGBAHalf, TextureFormat::ARGBFloat})
    {
        // One row has nothing to swap, two rows swap, and three leave the middle in place.
        for (int height : {1, 2, 3})
        {
            TestSurface s(3, height, format);
            // The largest case has 3 * 3 * 16 = 144 bytes, so no value repeats and any misplaced
            // byte shows.
            for (size_t i = 0; i < s.bytes.size(); ++i)
                s.bytes[i] = uint8_t(i);
            std::vector<uint8_t> before = s.bytes;
            FlipImageY(s.surface);
            const size_t row = size_t(s.surface.pitch);
            for (int y = 0; y < height; ++y)
                EXPECT_EQ(std::memcmp(s.bytes.data() + y * row, before.data() + (height - 1 - y) * row, row), 0)
                    << "format " << int32_t(format) << " height " << height << " row " << y;
        }
    }
}
