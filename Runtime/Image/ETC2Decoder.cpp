// ETC1/ETC2 colour blocks and EAC alpha blocks. Each 8-byte half is a big-endian 64-bit value; pixel indices
// run down the columns (index i is at x = i / 4, y = i % 4).

#include <algorithm>
#include <cstring>

#include "Runtime/Image/DecoderPrivate.h"
#include "Runtime/Image/TextureDecompression.h"

namespace
{
// Columns follow the 2-bit pixel index: the low bit picks the larger step and the high bit makes
// it negative. DecodeIndividualOrDifferential counts on this when it clears the modifier of even
// indices, so the columns must not be sorted by value.
const int kIntensityModifiers[8][4] = {
    {2, 8, -2, -8},       {5, 17, -5, -17},     {9, 29, -9, -29},     {13, 42, -13, -42},
    {18, 60, -18, -60},   {24, 80, -24, -80},   {33, 106, -33, -106}, {47, 183, -47, -183},
};
// Indexed by three bits, which DecodeT reads from the block whole and DecodeH partly derives from
// the order of its two colours.
const int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// One row per 4-bit table number, one column per 3-bit pixel index. Indices 0 to 3 lower the
// alpha, 4 to 7 raise it or, in one row, can leave it unchanged.
const int kEACModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},  {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},  {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8},
};

// Base plus modifier may leave the byte range on either side, for example 255 + 183, and a plain
// cast would wrap.
uint8_t Clamp255(int v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

// Bits hi..lo (inclusive) of the 64-bit block.
uint32_t Bits(uint64_t block, int hi, int lo)
{
    // The field must be narrower than 64 bits, since shifting by the full width is undefined; the
    // widest one read here has eight.
    return uint32_t((block >> lo) & ((uint64_t(1) << (hi - lo + 1)) - 1));
}

// The four Extend helpers repeat the top bits of a value in the freed low bits, so that zero stays
// 0 and the largest input becomes exactly 255. Here 0xA gives 0xAA.
int Extend4(uint32_t v)
{
    return int(v << 4 | v);
}
// 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132. The input must already fit in five bits, as
// nothing masks it.
int Extend5(uint32_t v)
{
    return int(v << 3 | v >> 2);
}
int Extend6(uint32_t v)
{
    return int(v << 2 | v >> 4);
}
int Extend7(uint32_t v)
{
    return int(v << 1 | v >> 6);
}

// The 2-bit index of pixel i: high bit at 16 + i, low bit at i.
uint32_t PixelIndex(uint64_t block, int i)
{
    return ((uint32_t(block) >> (16 + i)) & 1) << 1 | ((uint32_t(block) >> i) & 1);
}

// One decoded 4x4 block in row order. Alpha is kept apart from colour so that DecodeEACAlpha can
// replace it without touching the colours.
struct EtcTile
{
    uint8_t rgb[16 * 3];
    uint8_t alpha[16];
};

// Colours may arrive out of range and are clamped here. Alpha is only cast, so callers pass 0 or
// 255. Index 1, the second pixel of the first column, lands at position 4.
void SetPixel(EtcTile& tile, int i, int r, int g, int b, int a)
{
    // i runs down the columns; the tile is in row order.
    const int at = (i % 4) * 4 + i / 4;
    tile.rgb[at * 3 + 0] = Clamp255(r);
    tile.rgb[at * 3 + 1] = Clamp255(g);
    tile.rgb[at * 3 + 2] = Clamp255(b);
    tile.alpha[at] = uint8_t(a);
}

// Splits the tile into two halves, each with its own base colour and modifier table; a pixel is
// its half's base plus one modifier shared by the three channels, so only brightness varies within
// a half.
void DecodeIndividualOrDifferential(uint64_t block, bool differential, bool punchThrough, bool opaque, EtcTile& tile)
{
    int base[2][3];
    if (differential)
    {
        const uint32_t r = Bits(block, 63, 59), g = Bits(block, 55, 51), b = Bits(block, 47, 43);
        // Moves the 3-bit field to the top of the word and shifts it back arithmetically to extend
        // its sign: 7 becomes -1, 4 becomes -4 and 3 stays 3.
        const int dr = int(Bits(block, 58, 56) << 29) >> 29;
        const int dg = int(Bits(block, 50, 48) << 29) >> 29;
        const int db = int(Bits(block, 42, 40) << 29) >> 29;
        base[0][0] = Extend5(r);
        base[0][1] = Extend5(g);
        base[0][2] = Extend5(b);
        // These sums are within 0..31, because DecodeColourBlock sends every block with a sum
        // outside that range to another mode.
        base[1][0] = Extend5(uint32_t(int(r) + dr));
        base[1][1] = Extend5(uint32_t(int(g) + dg));
        base[1][2] = Extend5(uint32_t(int(b) + db));
    }
    else
    {
        base[0][0] = Extend4(Bits(block, 63, 60));
        base[1][0] = Extend4(Bits(block, 59, 56));
        base[0][1] = Extend4(Bits(block, 55, 52));
        base[1][1] = Extend4(Bits(block, 51, 48));
        base[0][2] = Extend4(Bits(block, 47, 44));
        base[1][2] = Extend4(Bits(block, 43, 40));
    }
    const uint32_t tables[2] = {Bits(block, 39, 37), Bits(block, 36, 34)};
    // When set, the halves lie one above the other, split at y = 2; otherwise they lie side by
    // side, split at x = 2.
    const bool flip = Bits(block, 32, 32) != 0;
    for (int i = 0; i < 16; ++i)
    {
        const int x = i / 4, y = i % 4;
        const int sub = flip ? (y >= 2) : (x >= 2);
        const uint32_t index = PixelIndex(block, i);
        // In a block that is not opaque, index 2 means transparent black instead of a colour.
        if (punchThrough && !opaque && index == 2)
        {
            SetPixel(tile, i, 0, 0, 0, 0);
            continue;
        }
        // Index 2 has been dealt with above, so in a non-opaque punch-through block the even case
        // below is index 0, which shows the base colour itself.
        int modifier = kIntensityModifiers[tables[sub]][index];
        if (punchThrough && !opaque && (index & 1) == 0)
            modifier = 0;
        SetPixel(tile, i, base[sub][0] + modifier, base[sub][1] + modifier, base[sub][2] + modifier, 255);
    }
}

// Shared by the T and H modes, where one palette of four colours serves the whole tile and there
// are no halves.
void PaintPixels(uint64_t block, const int paint[4][3], bool punchThrough, bool opaque, EtcTile& tile)
{
    for (int i = 0; i < 16; ++i)
    {
        const uint32_t index = PixelIndex(block, i);
        if (punchThrough && !opaque && index == 2)
            SetPixel(tile, i, 0, 0, 0, 0);
        else
            SetPixel(tile, i, paint[index][0], paint[index][1], paint[index][2], 255);
    }
}

// Builds a palette from one colour used as it is and a second one used plain, brightened and
// darkened by the distance.
void DecodeT(uint64_t block, bool punchThrough, bool opaque, EtcTile& tile)
{
    // The first red is stored in two pieces around bit 58. The bits left out belong to the red
    // base and delta, whose sum has to leave 0..31 to select this mode.
    const int c1[3] = {Extend4(Bits(block, 60, 59) << 2 | Bits(block, 57, 56)), Extend4(Bits(block, 55, 52)),
                       Extend4(Bits(block, 51, 48))};
    const int c2[3] = {Extend4(Bits(block, 47, 44)), Extend4(Bits(block, 43, 40)), Extend4(Bits(block, 39, 36))};
    // Bit 33 is skipped because it is the mode or opaque flag. Bits 35..34 = 2 with bit 32 = 1
    // give entry 5, a distance of 32.
    const int d = kDistances[Bits(block, 35, 34) << 1 | Bits(block, 32, 32)];
    int paint[4][3];
    for (int c = 0; c < 3; ++c)
    {
        paint[0][c] = c1[c];
        paint[1][c] = std::clamp(c2[c] + d, 0, 255);
        paint[2][c] = c2[c];
        paint[3][c] = std::clamp(c2[c] - d, 0, 255);
    }
    PaintPixels(block, paint, punchThrough, opaque, tile);
}

// Builds a palette of two colours, each brightened and darkened by the same distance.
void DecodeH(uint64_t block, bool punchThrough, bool opaque, EtcTile& tile)
{
    const uint32_t r1 = Bits(block, 62, 59);
    const uint32_t g1 = Bits(block, 58, 56) << 1 | Bits(block, 52, 52);
    const uint32_t b1 = Bits(block, 51, 51) << 3 | Bits(block, 49, 47);
    const uint32_t r2 = Bits(block, 46, 43), g2 = Bits(block, 42, 39), b2 = Bits(block, 38, 35);
    // The lowest bit of the distance index is not stored but follows from which colour is larger
    // as a 12-bit number. With bit 34 set and bit 32 clear, 0x7A3 before 0x7A2 gives entry 5 (32),
    // while the swapped order gives entry 4 (23). Equal colours count as 1.
    const uint32_t order = (r1 << 8 | g1 << 4 | b1) >= (r2 << 8 | g2 << 4 | b2) ? 1 : 0;
    const int d = kDistances[Bits(block, 34, 34) << 2 | Bits(block, 32, 32) << 1 | order];
    const int c1[3] = {Extend4(r1), Extend4(g1), Extend4(b1)};
    const int c2[3] = {Extend4(r2), Extend4(g2), Extend4(b2)};
    int paint[4][3];
    for (int c = 0; c < 3; ++c)
    {
        paint[0][c] = std::clamp(c1[c] + d, 0, 255);
        paint[1][c] = std::clamp(c1[c] - d, 0, 255);
        paint[2][c] = std::clamp(c2[c] + d, 0, 255);
        paint[3][c] = std::clamp(c2[c] - d, 0, 255);
    }
    PaintPixels(block, paint, punchThrough, opaque, tile);
}

// Blends three colours linearly across the tile: o at (0, 0), h at x = 4 and v at y = 4. The last
// two lie just outside the tile. There is no pixel index and no transparency, so punch-through
// blocks also come out opaque in this mode.
void DecodePlanar(uint64_t block, EtcTile& tile)
{
    const int o[3] = {Extend6(Bits(block, 62, 57)), Extend7(Bits(block, 56, 56) << 6 | Bits(block, 54, 49)),
                      Extend6(Bits(block, 48, 48) << 5 | Bits(block, 44, 43) << 3 | Bits(block, 41, 39))};
    const int h[3] = {Extend6(Bits(block, 38, 34) << 1 | Bits(block, 32, 32)), Extend7(Bits(block, 31, 25)),
                      Extend6(Bits(block, 24, 19))};
    const int v[3] = {Extend6(Bits(block, 18, 13)), Extend7(Bits(block, 12, 6)), Extend6(Bits(block, 5, 0))};
    for (int i = 0; i < 16; ++i)
    {
        const int x = i / 4, y = i % 4;
        int c[3];
        // Adding 2 before the shift rounds to nearest: o = 100, h = 103, x = 1, y = 0 gives (3 +
        // 400 + 2) >> 2 = 101. Steep gradients can overshoot below 0 or above 255, which SetPixel
        // clamps.
        for (int k = 0; k < 3; ++k)
            c[k] = ((h[k] - o[k]) * x + (v[k] - o[k]) * y + 4 * o[k] + 2) >> 2;
        SetPixel(tile, i, c[0], c[1], c[2], 255);
    }
}

// Picks the mode from sums that plain differential blocks keep within five bits: an overflow in
// red, green or blue selects T, H or planar.
void DecodeColourBlock(uint64_t block, bool punchThrough, EtcTile& tile)
{
    const bool flag = Bits(block, 33, 33) != 0;
    // With punch-through the block is always of the differential family and the bit is the opaque flag.
    const bool differential = punchThrough || flag;
    const bool opaque = punchThrough ? flag : true;
    if (!differential)
        return DecodeIndividualOrDifferential(block, false, punchThrough, opaque, tile);
    const int r = int(Bits(block, 63, 59)) + (int(Bits(block, 58, 56) << 29) >> 29);
    const int g = int(Bits(block, 55, 51)) + (int(Bits(block, 50, 48) << 29) >> 29);
    const int b = int(Bits(block, 47, 43)) + (int(Bits(block, 42, 40) << 29) >> 29);
    // The order of the tests matters: once red overflows, green and blue hold T-mode colour bits
    // and their sums mean nothing. A red of 31 with a delta of +2 gives 33 and so selects T.
    if (r < 0 || r > 31)
        return DecodeT(block, punchThrough, opaque, tile);
    if (g < 0 || g > 31)
        return DecodeH(block, punchThrough, opaque, tile);
    if (b < 0 || b > 31)
        return DecodePlanar(block, tile);
    DecodeIndividualOrDifferential(block, true, punchThrough, opaque, tile);
}

// Overwrites the alpha of 255 left by the colour decoder, so it has to run after
// DecodeColourBlock.
void DecodeEACAlpha(uint64_t block, EtcTile& tile)
{
    const int base = int(Bits(block, 63, 56));
    const int multiplier = int(Bits(block, 55, 52));
    const int* modifiers = kEACModifiers[Bits(block, 51, 48)];
    for (int i = 0; i < 16; ++i)
    {
        // Indices are packed from the top down, pixel 0 in bits 47..45 and pixel 15 in bits 2..0.
        // Base 128, multiplier 4 and table 0 give 128 - 15 * 4 = 68 for index 3. A zero multiplier
        // makes the whole tile equal to the base.
        const int value = base + modifiers[Bits(block, 47 - 3 * i, 45 - 3 * i)] * multiplier;
        tile.alpha[(i % 4) * 4 + i / 4] = Clamp255(value);
    }
}

// Assembled byte by byte, so neither the alignment of the source nor the byte order of the host
// matters.
uint64_t ReadBigEndian64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

enum class ETC2Kind
{
    RGB,
    RGBA1,
    RGBA8,
};

void DecodeETC2Image(ETC2Kind kind, uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                     int32_t destinationWidth, int32_t destinationHeight)
{
    DecodeBlockImage(destination, source, kind == ETC2Kind::RGBA8 ? 16 : 8, width, height, destinationWidth,
                     destinationHeight, [kind](const uint8_t* block, uint8_t (&rgba)[16][4]) {
                         // Left uninitialised because each colour mode writes all sixteen pixels,
                         // alpha included.
                         EtcTile tile;
                         if (kind == ETC2Kind::RGBA8)
                         {
                             // The alpha half comes first in memory, yet colour is decoded first
                             // because it fills alpha with 255.
                             DecodeColourBlock(ReadBigEndian64(block + 8), false, tile);
                             DecodeEACAlpha(ReadBigEndian64(block), tile);
                         }
                         else
                             DecodeColourBlock(ReadBigEndian64(block), kind == ETC2Kind::RGBA1, tile);
                         for (int i = 0; i < 16; ++i)
                         {
                             std::memcpy(rgba[i], tile.rgb + i * 3, 3);
                             rgba[i][3] = tile.alpha[i];
                         }
                     });
}
} // namespace

// Decodes one block given as two words already in value order, high holding bits 63..32. rgb
// receives 48 bytes and alpha, which may be null, 16, both in row order.
void DecodeETC2Block(uint32_t high, uint32_t low, uint8_t* rgb, uint8_t* alpha, bool punchThrough)
{
    EtcTile tile;
    DecodeColourBlock(uint64_t(high) << 32 | low, punchThrough, tile);
    std::memcpy(rgb, tile.rgb, sizeof tile.rgb);
    if (alpha)
        std::memcpy(alpha, tile.alpha, sizeof tile.alpha);
}

void DecodeETC2RGBImage(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                        int32_t destinationWidth, int32_t destinationHeight)
{
    DecodeETC2Image(ETC2Kind::RGB, destination, source, width, height, destinationWidth, destinationHeight);
}

void DecodeETC2RGBA1Image(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                          int32_t destinationWidth, int32_t destinationHeight)
{
    DecodeETC2Image(ETC2Kind::RGBA1, destination, source, width, height, destinationWidth, destinationHeight);
}

void DecodeETC2RGBA8Image(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                          int32_t destinationWidth, int32_t destinationHeight)
{
    DecodeETC2Image(ETC2Kind::RGBA8, destination, source, width, height, destinationWidth, destinationHeight);
}
