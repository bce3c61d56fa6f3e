#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "Runtime/Image/TextureDecompression.h"

namespace
{
// A 64-bit block assembled field by field, bits numbered as in the format definitions.
struct BlockBits
{
    uint64_t value = 0;
    BlockBits& Set(int hi, int lo, uint64_t v)
    {
        const uint64_t mask = ((uint64_t(1) << (hi - lo + 1)) - 1) << lo;
        value = (value & ~mask) | ((v << lo) & mask);
        return *this;
    }
    // ETC pixel index of pixel (x, y): high bit at 16 + i, low bit at i, with i = 4x + y.
    BlockBits& Index(int x, int y, uint32_t index)
    {
        const int i = x * 4 + y;
        return Set(16 + i, 16 + i, index >> 1).Set(i, i, index & 1);
    }
    BlockBits& IndexByRow()
    {
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                Index(x, y, uint32_t(y));
        return *this;
    }
    void StoreBigEndian(uint8_t* out) const
    {
        for (int i = 0; i < 8; ++i)
            out[i] = uint8_t(value >> (56 - 8 * i));
    }
    std::array<uint8_t, 8> BigEndian() const
    {
        std::array<uint8_t, 8> bytes;
        StoreBigEndian(bytes.data());
        return bytes;
    }
};

using Rgba = std::array<uint8_t, 4>;

std::vector<Rgba> Decode(TextureFormat format, const std::vector<uint8_t>& source, int w, int h, int dw, int dh)
{
    std::vector<uint8_t> out(size_t(dw) * dh * 4, 0xEE);
    EXPECT_TRUE(DecompressNativeTextureFormat(format, w, h, source.data(), source.size(), dw, dh, out.data()));
    std::vector<Rgba> pixels(size_t(dw) * dh);
    std::memcpy(pixels.data(), out.data(), out.size());
    return pixels;
}

std::vector<Rgba> DecodeBlock(TextureFormat format, const BlockBits& block)
{
    const auto bytes = block.BigEndian();
    return Decode(format, std::vector<uint8_t>(bytes.begin(), bytes.end()), 4, 4, 4, 4);
}

// Checks a 4x4 tile whose pixel (x, y) is expected(x, y).
template <class F>
void ExpectTile(const std::vector<Rgba>& tile, F expected)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(tile[y * 4 + x], expected(x, y)) << "pixel " << x << "," << y;
}
} // namespace

TEST(TextureDecompression, OnlyPVRTCAndETC2AreDecoded)
{
    std::vector<uint8_t> source(64, 0x5A), destination(64, 0xEE);
    for (TextureFormat format : {TextureFormat::DXT1, TextureFormat::ETC_RGB4, TextureFormat::EAC_R,
                                 TextureFormat::ASTC_RGB_4x4, TextureFormat::RGBA32, TextureFormat::ATC_RGB4})
    {
        EXPECT_FALSE(DecompressNativeTextureFormat(format, 4, 4, source.data(), 4, 4, destination.data()));
        EXPECT_EQ(destination, std::vector<uint8_t>(64, 0xEE));
    }
    // Short sources and sizes that are not powers of two are refused.
    EXPECT_FALSE(DecompressNativeTextureFormat(TextureFormat::ETC2_RGBA8, 4, 4, source.data(), 15, 4, 4,
                                               destination.data()));
    EXPECT_FALSE(DecompressNativeTextureFormat(TextureFormat::PVRTC_RGB4, 12, 8, source.data(), 64, 12, 8,
                                               destination.data()));
    EXPECT_EQ(destination, std::vector<uint8_t>(64, 0xEE));
    EXPECT_EQ(GetDecompressionSourceSize(TextureFormat::PVRTC_RGBA2, 4, 4), 32u);
    EXPECT_EQ(GetDecompressionSourceSize(TextureFormat::PVRTC_RGB4, 32, 16), 256u);
    EXPECT_EQ(GetDecompressionSourceSize(TextureFormat::ETC2_RGB, 6, 6), 32u);
    EXPECT_EQ(GetDecompressionSourceSize(TextureFormat::ETC2_RGBA8, 5, 1), 32u);
}

TEST(TextureDecompression, ETC2IndividualAndDifferentialModes)
{
    // Individual: two 4-bit base colours split by columns, tables 0 and 1.
    BlockBits individual;
    individual.Set(63, 60, 0xA).Set(59, 56, 0x5).Set(55, 52, 0x3).Set(51, 48, 0xC).Set(47, 44, 0x0).Set(43, 40, 0xF);
    individual.Set(39, 37, 0).Set(36, 34, 1).IndexByRow();
    const Rgba left[4] = {{0xAC, 0x35, 0x02, 255}, {0xB2, 0x3B, 0x08, 255}, {0xA8, 0x31, 0x00, 255},
                          {0xA2, 0x2B, 0x00, 255}};
    const Rgba right[4] = {{0x5A, 0xD1, 0xFF, 255}, {0x66, 0xDD, 0xFF, 255}, {0x50, 0xC7, 0xFA, 255},
                           {0x44, 0xBB, 0xEE, 255}};
    ExpectTile(DecodeBlock(TextureFormat::ETC2_RGB, individual), [&](int x, int y) { return x < 2 ? left[y] : right[y]; });

    // Differential: a 5-bit base and a 3-bit delta, split by rows (flip), every index 3 (-b).
    BlockBits differential;
    differential.Set(63, 59, 16).Set(58, 56, 1).Set(55, 51, 0).Set(50, 48, 0).Set(47, 43, 31).Set(42, 40, 7);
    differential.Set(39, 37, 7).Set(36, 34, 3).Set(33, 33, 1).Set(32, 32, 1).Set(31, 0, 0xFFFFFFFF);
    ExpectTile(DecodeBlock(TextureFormat::ETC2_RGB, differential), [](int, int y) {
        return y < 2 ? Rgba{0, 0, 0x48, 255} : Rgba{0x62, 0, 0xCD, 255};
    });
}

TEST(TextureDecompression, ETC2TAndHAndPlanarModes)
{
    // T: the red sum overflows (31 + 1); colours 0xD, 0x2, 0x4 and 0x8, 0x8, 0x8, distance 16.
    BlockBits t;
    t.Set(63, 61, 7).Set(60, 59, 3).Set(58, 58, 0).Set(57, 56, 1).Set(55, 52, 0x2).Set(51, 48, 0x4);
    t.Set(47, 44, 0x8).Set(43, 40, 0x8).Set(39, 36, 0x8).Set(35, 34, 1).Set(33, 33, 1).Set(32, 32, 1).IndexByRow();
    const Rgba tPaint[4] = {{0xDD, 0x22, 0x44, 255}, {0x98, 0x98, 0x98, 255}, {0x88, 0x88, 0x88, 255},
                            {0x78, 0x78, 0x78, 255}};
    ExpectTile(DecodeBlock(TextureFormat::ETC2_RGB, t), [&](int, int y) { return tPaint[y]; });

    // H: the green sum overflows; colours 0x1, 0x5, 0xB and 0x2, 0x6, 0x8 (the first smaller), distance 23.
    BlockBits h;
    h.Set(63, 63, 0).Set(62, 59, 0x1).Set(58, 56, 0b010).Set(55, 53, 7).Set(52, 52, 1).Set(51, 51, 1);
    h.Set(50, 50, 0).Set(49, 47, 0b011).Set(46, 43, 0x2).Set(42, 39, 0x6).Set(38, 35, 0x8).Set(34, 34, 1);
    h.Set(33, 33, 1).Set(32, 32, 0).IndexByRow();
    const Rgba hPaint[4] = {{0x28, 0x6C, 0xD2, 255}, {0x00, 0x3E, 0xA4, 255}, {0x39, 0x7D, 0x9F, 255},
                            {0x0B, 0x4F, 0x71, 255}};
    ExpectTile(DecodeBlock(TextureFormat::ETC2_RGB, h), [&](int, int y) { return hPaint[y]; });

    // Planar: the blue sum overflows; red and green grow along x, blue along y.
    BlockBits planar;
    planar.Set(62, 57, 32).Set(56, 56, 0).Set(54, 49, 0).Set(48, 48, 0).Set(47, 45, 7).Set(44, 43, 3);
    planar.Set(42, 42, 0).Set(41, 39, 0b010).Set(38, 34, 31).Set(33, 33, 1).Set(32, 32, 1).Set(31, 25, 64);
    planar.Set(24, 19, 26).Set(18, 13, 32).Set(12, 6, 0).Set(5, 0, 63);
    const uint8_t red[4] = {130, 161, 193, 224}, green[4] = {0, 32, 65, 97}, blue[4] = {105, 143, 180, 218};
    ExpectTile(DecodeBlock(TextureFormat::ETC2_RGB, planar),
               [&](int x, int y) { return Rgba{red[x], green[x], blue[y], 255}; });
}

TEST(TextureDecompression, ETC2PunchThroughAndEACAlpha)
{
    BlockBits transparent;
    transparent.Set(63, 59, 16).Set(58, 56, 1).Set(47, 43, 31).Set(42, 40, 7).Set(39, 37, 7).Set(36, 34, 3);
    transparent.Set(32, 32, 1).Set(31, 16, 0xFFFF);
    ExpectTile(DecodeBlock(TextureFormat::ETC2_RGBA1, transparent), [](int, int) { return Rgba{0, 0, 0, 0}; });

    // With the opaque flag clear, indices 0 and 2 lose their modifier and 2 is transparent.
    BlockBits mixed = transparent;
    mixed.Set(31, 0, 0).IndexByRow();
    const Rgba rows[4] = {{0x84, 0, 0xFF, 255}, {255, 183, 255, 255}, {0, 0, 0, 0}, {0x62, 0, 0xCD, 255}};
    ExpectTile(DecodeBlock(TextureFormat::ETC2_RGBA1, mixed), [&](int, int y) { return rows[y]; });
    // The opaque flag set: the same block is an ordinary differential block.
    BlockBits opaque = mixed;
    opaque.Set(33, 33, 1);
    EXPECT_EQ(DecodeBlock(TextureFormat::ETC2_RGBA1, opaque), DecodeBlock(TextureFormat::ETC2_RGB, opaque));

    // RGBA8: an EAC alpha half, then the colour half.
    BlockBits colour;
    colour.Set(63, 60, 0xA).Set(59, 56, 0xA).IndexByRow();
    std::vector<uint8_t> block(16);
    BlockBits flat;
    flat.Set(63, 56, 100).Set(55, 52, 0).Set(51, 48, 5).Set(47, 0, 0xFFFFFFFFFFFF);
    flat.StoreBigEndian(block.data());
    colour.StoreBigEndian(block.data() + 8);
    const std::vector<Rgba> plain = DecodeBlock(TextureFormat::ETC2_RGB, colour);
    std::vector<Rgba> withAlpha = Decode(TextureFormat::ETC2_RGBA8, block, 4, 4, 4, 4);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(withAlpha[i][3], 100);
        EXPECT_TRUE(std::equal(plain[i].begin(), plain[i].begin() + 3, withAlpha[i].begin()));
    }
    // Multiplier 2, table 0; pixel i (down the columns) uses index i % 8.
    BlockBits alpha;
    alpha.Set(63, 56, 10).Set(55, 52, 2).Set(51, 48, 0);
    for (int i = 0; i < 16; ++i)
        alpha.Set(47 - 3 * i, 45 - 3 * i, uint64_t(i % 8));
    alpha.StoreBigEndian(block.data());
    withAlpha = Decode(TextureFormat::ETC2_RGBA8, block, 4, 4, 4, 4);
    const int modifiers[8] = {-3, -6, -9, -15, 2, 5, 8, 14};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            const int expected = std::max(0, 10 + 2 * modifiers[(x * 4 + y) % 8]);
            EXPECT_EQ(withAlpha[y * 4 + x][3], expected) << x << "," << y;
        }
}

// A 6x6 image is 2x2 blocks; the right and bottom ones are clipped to two columns and rows.
TEST(TextureDecompression, ETC2BlocksAreClippedToTheDestination)
{
    std::vector<uint8_t> source(32);
    for (int b = 0; b < 4; ++b)
    {
        BlockBits block;
        block.Set(63, 60, uint64_t(b + 1)).Set(59, 56, uint64_t(b + 1)).Set(55, 52, 0).Set(51, 48, 0);
        block.StoreBigEndian(source.data() + b * 8);
    }
    const std::vector<Rgba> image = Decode(TextureFormat::ETC2_RGB, source, 6, 6, 6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const int b = (y / 4) * 2 + x / 4;
            EXPECT_EQ(image[y * 6 + x][0], (b + 1) * 17 + 2) << x << "," << y;
        }
    // A destination smaller than the blocks gets only its part.
    const std::vector<Rgba> corner = Decode(TextureFormat::ETC2_RGB, source, 6, 6, 3, 2);
    EXPECT_EQ(corner.size(), 6u);
    for (const Rgba& p : corner)
        EXPECT_EQ(p[0], 19);
}

namespace
{
// A PVRTC word: modulation in the low half, colour A (bit 0: the mode) then colour B in the high half.
void PutWord(std::vector<uint8_t>& data, int index, uint32_t modulation, uint16_t a, uint16_t b)
{
    const uint32_t colour = uint32_t(b) << 16 | a;
    std::memcpy(data.data() + index * 8, &modulation, 4);
    std::memcpy(data.data() + index * 8 + 4, &colour, 4);
}

const uint16_t kOpaqueBlack = 0x8000, kOpaqueWhite = 0xFFFF, kOpaqueRed = 0xFC00, kOpaqueBlueA = 0x801E;
} // namespace

TEST(TextureDecompression, PVRTCColoursWrapAroundTheImage)
{
    // 8x8 at 4 bpp: 2x2 words, in Morton order (row bit first): words 0 and 1 are column 0.
    std::vector<uint8_t> data(32);
    PutWord(data, 0, 0, kOpaqueRed, kOpaqueWhite);
    PutWord(data, 1, 0, kOpaqueRed, kOpaqueWhite);
    PutWord(data, 2, 0, kOpaqueBlueA, kOpaqueWhite);
    PutWord(data, 3, 0, kOpaqueBlueA, kOpaqueWhite);
    const std::vector<Rgba> image = Decode(TextureFormat::PVRTC_RGB4, data, 8, 8, 8, 8);
    // Column 0 lies halfway between the last column of words and the first.
    EXPECT_EQ(image[2 * 8 + 0], (Rgba{127, 0, 127, 255}));
    EXPECT_EQ(image[2 * 8 + 2], (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(image[2 * 8 + 4], (Rgba{127, 0, 127, 255}));
    EXPECT_EQ(image[2 * 8 + 6], (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(image[5 * 8 + 6], (Rgba{0, 0, 255, 255}));
}

TEST(TextureDecompression, PVRTCModulationWeights)
{
    // 4 bpp, every word black to white; pixel k of a word has value k % 4: weights 0, 3, 5, 8.
    uint32_t modulation = 0;
    for (int k = 0; k < 16; ++k)
        modulation |= uint32_t(k % 4) << (2 * k);
    std::vector<uint8_t> data(32);
    for (int i = 0; i < 4; ++i)
        PutWord(data, i, modulation, kOpaqueBlack, kOpaqueWhite);
    std::vector<Rgba> image = Decode(TextureFormat::PVRTC_RGBA4, data, 8, 8, 8, 8);
    const uint8_t grey[4] = {0, 95, 159, 255};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(image[x], (Rgba{grey[x % 4], grey[x % 4], grey[x % 4], 255})) << x;

    // Punch-through mode: weights 0, 4, 4, 8, and value 2 transparent.
    for (int i = 0; i < 4; ++i)
        PutWord(data, i, modulation, kOpaqueBlack | 1, kOpaqueWhite);
    image = Decode(TextureFormat::PVRTC_RGBA4, data, 8, 8, 8, 8);
    EXPECT_EQ(image[0], (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(image[1], (Rgba{127, 127, 127, 255}));
    EXPECT_EQ(image[2][3], 0);
    EXPECT_EQ(image[3], (Rgba{255, 255, 255, 255}));
}

TEST(TextureDecompression, PVRTCTwoBitModes)
{
    auto rowZero = [](uint32_t modulation, uint16_t colourA) {
        std::vector<uint8_t> data(32);
        for (int i = 0; i < 4; ++i)
            PutWord(data, i, modulation, colourA, kOpaqueWhite);
        const std::vector<Rgba> image = Decode(TextureFormat::PVRTC_RGB2, data, 16, 8, 16, 8);
        std::vector<int> row;
        for (int x = 0; x < 8; ++x)
            row.push_back(image[x][0]);
        return row;
    };
    // One bit a pixel: odd columns white.
    EXPECT_EQ(rowZero(0xAAAAAAAA, kOpaqueBlack), (std::vector<int>{0, 255, 0, 255, 0, 255, 0, 255}));
    // Interpolated words store the pixels with x + y even; the others take their neighbours' average:
    // vertical only (bits 0 and 20 set), horizontal only (bit 0 set, bit 20 clear), or all four (bit 0 clear).
    const uint16_t interpolated = kOpaqueBlack | 1;
    EXPECT_EQ(rowZero(0x33333333, interpolated), (std::vector<int>{255, 255, 0, 0, 255, 255, 0, 0}));
    EXPECT_EQ(rowZero(0x33233333, interpolated), (std::vector<int>{255, 127, 0, 127, 255, 127, 0, 127}));
    EXPECT_EQ(rowZero(0x33333332, interpolated), (std::vector<int>{255, 191, 0, 63, 255, 191, 0, 63}));

    // A 4x4 mip level still reads the 2x2 word grid of 32 bytes, and only 4x4 pixels are written.
    std::vector<uint8_t> data(32);
    for (int i = 0; i < 4; ++i)
        PutWord(data, i, 0, kOpaqueRed, kOpaqueWhite);
    const std::vector<Rgba> small = Decode(TextureFormat::PVRTC_RGBA2, data, 4, 4, 4, 4);
    for (const Rgba& p : small)
        EXPECT_EQ(p, (Rgba{255, 0, 0, 255}));
}

TEST(TextureDecompression, DXTBlocks)
{
    // Red to blue in four colours, the indices 0 to 3 along each row.
    std::vector<uint8_t> dxt1 = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
    std::vector<uint8_t> out(64);
    ASSERT_TRUE(DecompressDXTImage(TextureFormat::DXT1, 4, 4, dxt1.data(), 4, 4, out.data()));
    const Rgba four[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(std::memcmp(out.data() + i * 4, four[i % 4].data(), 4), 0) << i;
    // Endpoints in the other order: three colours and transparent black.
    std::swap(dxt1[0], dxt1[2]);
    std::swap(dxt1[1], dxt1[3]);
    ASSERT_TRUE(DecompressDXTImage(TextureFormat::DXT1, 4, 4, dxt1.data(), 4, 4, out.data()));
    const Rgba three[4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(std::memcmp(out.data() + i * 4, three[i % 4].data(), 4), 0) << i;

    // DXT3: explicit nibbles; DXT5: eight interpolated values from 255 down to 0.
    std::vector<uint8_t> dxt3(16);
    for (int i = 0; i < 8; ++i)
        dxt3[i] = uint8_t(0x10 * (2 * i + 1) + 2 * i);
    std::memcpy(dxt3.data() + 8, dxt1.data(), 8);
    ASSERT_TRUE(DecompressDXTImage(TextureFormat::DXT3, 4, 4, dxt3.data(), 4, 4, out.data()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i * 4 + 3], i * 17) << i;
    // Always four colours in the colour half of DXT3 and DXT5.
    EXPECT_EQ(out[3 * 4 + 0], 170);

    std::vector<uint8_t> dxt5 = {255, 0, 0, 0, 0, 0, 0, 0};
    uint64_t indices = 0;
    for (int i = 0; i < 16; ++i)
        indices |= uint64_t(i % 8) << (3 * i);
    for (int i = 0; i < 6; ++i)
        dxt5[2 + i] = uint8_t(indices >> (8 * i));
    dxt5.insert(dxt5.end(), dxt1.begin(), dxt1.end());
    ASSERT_TRUE(DecompressDXTImage(TextureFormat::DXT5, 4, 4, dxt5.data(), 4, 4, out.data()));
    const uint8_t alphas[8] = {255, 0, 218, 182, 145, 109, 72, 36};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i * 4 + 3], alphas[i % 8]) << i;
    dxt5[0] = 0;
    dxt5[1] = 100;
    ASSERT_TRUE(DecompressDXTImage(TextureFormat::DXT5, 4, 4, dxt5.data(), 4, 4, out.data()));
    const uint8_t sixValues[8] = {0, 100, 20, 40, 60, 80, 0, 255};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i * 4 + 3], sixValues[i % 8]) << i;
    EXPECT_FALSE(DecompressDXTImage(TextureFormat::ETC2_RGB, 4, 4, dxt5.data(), 4, 4, out.data()));
}
