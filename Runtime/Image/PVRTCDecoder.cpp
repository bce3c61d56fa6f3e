// PVRTC version 1 at 2 and 4 bits per pixel. The image is a grid of 64-bit words in Morton order, each holding
// two low-resolution colours and a modulation field; every pixel blends the colours of the four words around
// it and mixes the two results by its modulation weight. The image wraps around at its edges.

#include <algorithm>

#include "Runtime/Image/DecoderPrivate.h"

namespace
{
struct Colour
{
    int r, g, b, a; // 5, 5, 5 and 4 bits
};

struct Word
{
    uint32_t modulation;
    Colour a, b;
    bool modeBit;
};

// Colour B: bits 16-31 of the colour field.
Colour UnpackColourB(uint32_t c)
{
    if (c & 0x8000)
        return Colour{int(c >> 10 & 0x1F), int(c >> 5 & 0x1F), int(c & 0x1F), 0xF};
    const int r = int(c >> 8 & 0xF), g = int(c >> 4 & 0xF), b = int(c & 0xF);
    return Colour{r << 1 | r >> 3, g << 1 | g >> 3, b << 1 | b >> 3, int(c >> 12 & 0x7) << 1};
}

// Colour A: bits 0-15, whose bit 0 is the modulation mode, so blue has one bit less.
Colour UnpackColourA(uint32_t c)
{
    if (c & 0x8000)
    {
        const int b = int(c >> 1 & 0xF);
        return Colour{int(c >> 10 & 0x1F), int(c >> 5 & 0x1F), b << 1 | b >> 3, 0xF};
    }
    const int r = int(c >> 8 & 0xF), g = int(c >> 4 & 0xF), b = int(c >> 1 & 0x7);
    return Colour{r << 1 | r >> 3, g << 1 | g >> 3, b << 2 | b >> 1, int(c >> 12 & 0x7) << 1};
}

bool IsPowerOfTwo(int32_t v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

class PVRTCImage
{
public:
    PVRTCImage(const uint8_t* data, int32_t width, int32_t height, bool twoBits)
        : m_Data(data), m_Width(width), m_Height(height), m_TwoBits(twoBits),
          m_WordWidth(twoBits ? 8 : 4), m_WordsAcross(std::max(width / m_WordWidth, 2)),
          m_WordsDown(std::max(height / 4, 2))
    {
        const int32_t smaller = std::min(m_WordsAcross, m_WordsDown);
        while ((1 << m_InterleavedBits) < smaller)
            ++m_InterleavedBits;
    }

    Word Load(int32_t column, int32_t row) const
    {
        const uint8_t* p = m_Data + size_t(WordIndex(column, row)) * 8;
        const uint32_t modulation = FromLittleEndian(p);
        const uint32_t colour = FromLittleEndian(p + 4);
        return Word{modulation, UnpackColourA(colour & 0xFFFF), UnpackColourB(colour >> 16), (colour & 1) != 0};
    }

    void Decode(uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight) const;

private:
    static uint32_t FromLittleEndian(const uint8_t* p)
    {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }

    // Row bits at even positions, column bits at odd ones, then the larger dimension's remaining high bits.
    uint32_t WordIndex(int32_t column, int32_t row) const
    {
        uint32_t index = 0;
        for (int bit = 0; bit < m_InterleavedBits; ++bit)
            index |= (uint32_t(row) >> bit & 1) << (2 * bit) | (uint32_t(column) >> bit & 1) << (2 * bit + 1);
        const uint32_t rest = uint32_t(m_WordsAcross > m_WordsDown ? column : row) >> m_InterleavedBits;
        return index | rest << (2 * m_InterleavedBits);
    }

    // The modulation value 0 to 3 that the pixel stores in its own word (1-bit values of 2 bpp give 0 or 3).
    int StoredValue(const Word& word, int px, int py) const
    {
        if (!m_TwoBits)
            return int(word.modulation >> (2 * (py * 4 + px)) & 3);
        if (!word.modeBit)
            return (word.modulation >> (py * 8 + px) & 1) ? 3 : 0;
        // Interpolated mode: one 2-bit value for each pixel with x + y even, in row order.
        uint32_t field = word.modulation;
        if (field & 1)
            field = (field & ~(1u << 20)) | (field >> 1 & (1u << 20));
        field = (field & ~1u) | (field >> 1 & 1);
        const int slot = py * 4 + px / 2;
        return int(field >> (2 * slot) & 3);
    }

    int ValueAt(int32_t x, int32_t y) const
    {
        x &= m_Width - 1;
        y &= m_Height - 1;
        const Word word = Load(x / m_WordWidth, y / 4);
        return StoredValue(word, x % m_WordWidth, y % 4);
    }

    static int Weight(int value) { return value == 0 ? 0 : value == 1 ? 3 : value == 2 ? 5 : 8; }

    // The weight of pixel (x, y), and whether punch-through makes it transparent.
    int ModulationWeight(int32_t x, int32_t y, bool& transparent) const
    {
        transparent = false;
        const Word word = Load((x & (m_Width - 1)) / m_WordWidth, (y & (m_Height - 1)) / 4);
        const int px = (x & (m_Width - 1)) % m_WordWidth, py = (y & (m_Height - 1)) % 4;
        if (!m_TwoBits)
        {
            const int value = StoredValue(word, px, py);
            if (!word.modeBit)
                return Weight(value);
            transparent = value == 2;
            return value == 0 ? 0 : value == 3 ? 8 : 4;
        }
        if (!word.modeBit || ((px + py) & 1) == 0)
            return Weight(StoredValue(word, px, py));
        if (word.modulation & 1)
        {
            if (word.modulation & (1u << 20))
                return (Weight(ValueAt(x, y - 1)) + Weight(ValueAt(x, y + 1)) + 1) / 2;
            return (Weight(ValueAt(x - 1, y)) + Weight(ValueAt(x + 1, y)) + 1) / 2;
        }
        return (Weight(ValueAt(x - 1, y)) + Weight(ValueAt(x + 1, y)) + Weight(ValueAt(x, y - 1)) +
                Weight(ValueAt(x, y + 1)) + 2) / 4;
    }

    const uint8_t* m_Data;
    int32_t m_Width, m_Height;
    bool m_TwoBits;
    int32_t m_WordWidth;
    int32_t m_WordsAcross, m_WordsDown;
    int m_InterleavedBits = 0;
};

// The four words around a pixel, unpacked once and reused while the pixel stays between them.
struct Neighbourhood
{
    int32_t column = -1, row = -1;
    Word words[4]; // top-left, top-right, bottom-left, bottom-right
};

void PVRTCImage::Decode(uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight) const
{
    const int32_t half = m_WordWidth / 2;
    const int weightSum = m_WordWidth * 4;
    Neighbourhood around;
    const int32_t rows = std::min(m_Height, destinationHeight);
    const int32_t columns = std::min(m_Width, destinationWidth);
    for (int32_t y = 0; y < rows; ++y)
    {
        const int32_t yShifted = (y - 2) & (m_Height - 1);
        const int32_t row = yShifted / 4;
        const int fy = yShifted % 4;
        for (int32_t x = 0; x < columns; ++x)
        {
            const int32_t xShifted = (x - half) & (m_Width - 1);
            const int32_t column = xShifted / m_WordWidth;
            const int fx = xShifted % m_WordWidth;
            if (column != around.column || row != around.row)
            {
                const int32_t nextColumn = (column + 1) & (m_WordsAcross - 1);
                const int32_t nextRow = (row + 1) & (m_WordsDown - 1);
                around.words[0] = Load(column, row);
                around.words[1] = Load(nextColumn, row);
                around.words[2] = Load(column, nextRow);
                around.words[3] = Load(nextColumn, nextRow);
                around.column = column;
                around.row = row;
            }
            const int w[4] = {(m_WordWidth - fx) * (4 - fy), fx * (4 - fy), (m_WordWidth - fx) * fy, fx * fy};
            int colourA[4] = {}, colourB[4] = {};
            for (int k = 0; k < 4; ++k)
            {
                const Word& word = around.words[k];
                colourA[0] += word.a.r * w[k];
                colourA[1] += word.a.g * w[k];
                colourA[2] += word.a.b * w[k];
                colourA[3] += word.a.a * w[k];
                colourB[0] += word.b.r * w[k];
                colourB[1] += word.b.g * w[k];
                colourB[2] += word.b.b * w[k];
                colourB[3] += word.b.a * w[k];
            }
            // Sums of 16 (4 bpp) or 32 (2 bpp) weights, brought to 8 bits with the top bits repeated below.
            const int colourShift = weightSum == 16 ? 1 : 2;
            const int alphaShift = weightSum == 16 ? 0 : 1;
            bool transparent;
            const int weight = ModulationWeight(x, y, transparent);
            uint8_t* out = destination + (size_t(y) * destinationWidth + x) * 4;
            for (int c = 0; c < 4; ++c)
            {
                int a = colourA[c] >> (c == 3 ? alphaShift : colourShift);
                int b = colourB[c] >> (c == 3 ? alphaShift : colourShift);
                a += c == 3 ? a / 16 : a / 32;
                b += c == 3 ? b / 16 : b / 32;
                out[c] = uint8_t(((b - a) * weight + 8 * a) >> 3);
            }
            if (transparent)
                out[3] = 0;
        }
    }
}
} // namespace

size_t GetPVRTCSourceSize(int32_t width, int32_t height, bool twoBits)
{
    const int32_t across = std::max(width / (twoBits ? 8 : 4), 2);
    const int32_t down = std::max(height / 4, 2);
    return size_t(across) * size_t(down) * 8;
}

bool DecodePVRTCImage(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                      int32_t destinationWidth, int32_t destinationHeight, bool twoBits)
{
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))
        return false;
    PVRTCImage(source, width, height, twoBits).Decode(destination, destinationWidth, destinationHeight);
    return true;
}
