// S3TC: DXT1 colour blocks (with the three-colour mode and its transparent index), DXT3 explicit 4-bit alpha and
// DXT5 interpolated alpha. Words are little-endian; pixel indices run in row order.

#include <cstring>

#include "Runtime/Image/DecoderPrivate.h"
#include "Runtime/Image/TextureDecompression.h"

namespace
{
using Tile = uint8_t[16][4];

// Widens each channel to 8 bits by repeating its top bits at the bottom, so 0 stays 0 and the
// maximum becomes 255; a 5-bit 16 gives 128 | 4 = 132.
void Unpack565(uint32_t c, uint8_t* out)
{
    const uint32_t r = c >> 11 & 0x1F, g = c >> 5 & 0x3F, b = c & 0x1F;
    out[0] = uint8_t(r << 3 | r >> 2);
    out[1] = uint8_t(g << 2 | g >> 4);
    out[2] = uint8_t(b << 3 | b >> 2);
    out[3] = 255;
}

// Writes all four bytes of each pixel, so separate alpha must be decoded afterwards. For c0 =
// 0xF800 (red) and c1 = 0x001F (blue), c0 is larger and entries 2 and 3 are (170, 0, 85) and (85,
// 0, 170). With the two swapped and three colours allowed, entry 2 is (127, 0, 127) and entry 3 is
// transparent black.
void DecodeColours(const uint8_t* block, bool allowThreeColours, Tile& tile)
{
    const uint32_t c0 = uint32_t(block[0]) | uint32_t(block[1]) << 8;
    const uint32_t c1 = uint32_t(block[2]) | uint32_t(block[3]) << 8;
    uint8_t palette[4][4];
    Unpack565(c0, palette[0]);
    Unpack565(c1, palette[1]);
    const bool fourColours = !allowThreeColours || c0 > c1;
    for (int c = 0; c < 3; ++c)
    {
        const int a = palette[0][c], b = palette[1][c];
        if (fourColours)
        {
            palette[2][c] = uint8_t((2 * a + b) / 3);
            palette[3][c] = uint8_t((a + 2 * b) / 3);
        }
        else
        {
            palette[2][c] = uint8_t((a + b) / 2);
            palette[3][c] = 0;
        }
    }
    palette[2][3] = 255;
    palette[3][3] = fourColours ? 255 : 0;
    const uint32_t indices = uint32_t(block[4]) | uint32_t(block[5]) << 8 | uint32_t(block[6]) << 16 |
                             uint32_t(block[7]) << 24;
    for (int i = 0; i < 16; ++i)
        std::memcpy(tile[i], palette[indices >> (2 * i) & 3], 4);
}

void DecodeExplicitAlpha(const uint8_t* block, Tile& tile)
{
    for (int i = 0; i < 16; ++i)
    {
        // The low nibble belongs to the even pixel, and 17 stretches 0 to 15 over 0 to 255: byte
        // 0xF8 gives 136, then 255.
        const uint32_t nibble = block[i / 2] >> (4 * (i & 1)) & 0xF;
        tile[i][3] = uint8_t(nibble * 17);
    }
}

// The order of the end values picks the table. 210 and 0 give six steps between them, 180 down to
// 30; 0 and 100 give four, 20 up to 80, leaving entries 6 and 7 for fixed 0 and 255.
void DecodeInterpolatedAlpha(const uint8_t* block, Tile& tile)
{
    const int a0 = block[0], a1 = block[1];
    uint8_t values[8] = {uint8_t(a0), uint8_t(a1)};
    if (a0 > a1)
    {
        for (int i = 1; i < 7; ++i)
            values[i + 1] = uint8_t(((7 - i) * a0 + i * a1) / 7);
    }
    else
    {
        for (int i = 1; i < 5; ++i)
            values[i + 1] = uint8_t(((5 - i) * a0 + i * a1) / 5);
        values[6] = 0;
        values[7] = 255;
    }
    // The sixteen 3-bit indices fill 48 bits and some cross byte borders, so they are gathered in
    // one word first.
    uint64_t indices = 0;
    for (int i = 0; i < 6; ++i)
        indices |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        tile[i][3] = values[indices >> (3 * i) & 7];
}
} // namespace

// Returns false for other formats before touching the destination.
bool DecompressDXTImage(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                        int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination)
{
    if (format != TextureFormat::DXT1 && format != TextureFormat::DXT3 && format != TextureFormat::DXT5)
        return false;
    DecodeBlockImage(destination, source, format == TextureFormat::DXT1 ? 8 : 16, width, height, destinationWidth,
                     destinationHeight, [format](const uint8_t* block, uint8_t (&rgba)[16][4]) {
                         Tile& tile = rgba;
                         if (format == TextureFormat::DXT1)
                             return DecodeColours(block, true, tile);
                         // In a 16-byte block alpha takes the first 8 bytes and colour the last 8.
                         DecodeColours(block + 8, false, tile);
                         if (format == TextureFormat::DXT3)
                             DecodeExplicitAlpha(block, tile);
                         else
                             DecodeInterpolatedAlpha(block, tile);
                     });
    return true;
}
