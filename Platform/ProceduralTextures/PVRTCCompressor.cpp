// Each 64-bit word holds two low-resolution colours, A and B, and a 2-bit modulation value for each of its 4 by 4
// pixels. A pixel blends A and B of the four words around it bilinearly and mixes the two results by its value's
// weight (0, 3, 5 or 8 eighths). So the colours are chosen first, from the pixels around each word's centre, then
// each pixel takes the value that decodes closest; a few passes move the colours against what is left over.

#include "Platform/ProceduralTextures/PVRTCCompressor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace prockit
{
namespace
{
using Vec4 = std::array<float, 4>;

constexpr int kWeights[4] = {0, 3, 5, 8};
constexpr int kRefinePasses = 3;
constexpr float kColourSpread = 12.0f, kAlphaSpread = 34.0f;

bool IsPowerOfTwo(uint32_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

// The 8-bit value a channel shows where one word weighs alone: colours have 5 bits, alpha 4.
int ShownColour(int v5)
{
    const int s = v5 * 8;
    return s + s / 32;
}
int ShownAlpha(int v4)
{
    const int s = v4 * 16;
    return s + s / 16;
}

// A word colour as stored (16 bits) and as unpacked (r, g, b on 5 bits, alpha on 4).
struct WordColour
{
    uint16_t bits = 0;
    int unpacked[4] = {};
};

// Nearest code of `bits` bits for an 8-bit value, where `widen` brings the code to 5 bits (or the alpha to 4).
template <typename Widen>
int NearestCode(float value, int bits, Widen widen, int (*shown)(int))
{
    int best = 0;
    float bestError = 1e30f;
    for (int code = 0; code < (1 << bits); ++code)
    {
        const float error = std::fabs(float(shown(widen(code))) - value);
        if (error < bestError)
        {
            bestError = error;
            best = code;
        }
    }
    return best;
}

float ErrorOf(const WordColour& colour, const Vec4& target)
{
    float e = 0;
    for (int c = 0; c < 4; ++c)
    {
        const float d =
            float(c == 3 ? ShownAlpha(colour.unpacked[c]) : ShownColour(colour.unpacked[c])) - target[size_t(c)];
        e += d * d;
    }
    return e;
}

// Colour A has one blue bit less than colour B: its bit 0 is the word's modulation mode (kept 0 here).
WordColour QuantizeColour(const Vec4& target, bool isA)
{
    const auto same = [](int v) { return v; };
    const auto from4 = [](int v) { return v << 1 | v >> 3; };
    const auto from3 = [](int v) { return v << 2 | v >> 1; };
    const auto alpha3 = [](int v) { return v << 1; };

    WordColour opaque;
    const int r5 = NearestCode(target[0], 5, same, ShownColour), g5 = NearestCode(target[1], 5, same, ShownColour);
    if (isA)
    {
        const int b4 = NearestCode(target[2], 4, from4, ShownColour);
        opaque.bits = uint16_t(0x8000 | r5 << 10 | g5 << 5 | b4 << 1);
        opaque.unpacked[2] = from4(b4);
    }
    else
    {
        const int b5 = NearestCode(target[2], 5, same, ShownColour);
        opaque.bits = uint16_t(0x8000 | r5 << 10 | g5 << 5 | b5);
        opaque.unpacked[2] = b5;
    }
    opaque.unpacked[0] = r5;
    opaque.unpacked[1] = g5;
    opaque.unpacked[3] = 0xF;

    WordColour translucent;
    const int a3 = NearestCode(target[3], 3, alpha3, ShownAlpha);
    const int r4 = NearestCode(target[0], 4, from4, ShownColour), g4 = NearestCode(target[1], 4, from4, ShownColour);
    translucent.unpacked[0] = from4(r4);
    translucent.unpacked[1] = from4(g4);
    translucent.unpacked[3] = alpha3(a3);
    if (isA)
    {
        const int b3 = NearestCode(target[2], 3, from3, ShownColour);
        translucent.bits = uint16_t(a3 << 12 | r4 << 8 | g4 << 4 | b3 << 1);
        translucent.unpacked[2] = from3(b3);
    }
    else
    {
        const int b4 = NearestCode(target[2], 4, from4, ShownColour);
        translucent.bits = uint16_t(a3 << 12 | r4 << 8 | g4 << 4 | b4);
        translucent.unpacked[2] = from4(b4);
    }
    return ErrorOf(translucent, target) < ErrorOf(opaque, target) ? translucent : opaque;
}

class Compressor
{
public:
    Compressor(const uint8_t* rgba, uint32_t width, uint32_t height)
        : m_Pixels(rgba), m_Width(int(width)), m_Height(int(height)), m_Across(std::max(m_Width / 4, 2)),
          m_Down(std::max(m_Height / 4, 2)), m_Words(size_t(m_Across) * size_t(m_Down))
    {
        const int smaller = std::min(m_Across, m_Down);
        while ((1 << m_InterleavedBits) < smaller)
            ++m_InterleavedBits;
    }

    void Run(uint8_t* destination)
    {
        for (int row = 0; row < m_Down; ++row)
            for (int column = 0; column < m_Across; ++column)
                EstimateColours(column, row);
        Quantize();
        ChooseModulation();
        for (int pass = 0; pass < kRefinePasses; ++pass)
        {
            Refine();
            Quantize();
            ChooseModulation();
        }
        Write(destination);
    }

private:
    struct Word
    {
        Vec4 a = {}, b = {};
        WordColour quantA, quantB;
        uint32_t modulation = 0;
    };

    Vec4 Pixel(int x, int y) const
    {
        const uint8_t* p = m_Pixels + (size_t(y & (m_Height - 1)) * size_t(m_Width) + size_t(x & (m_Width - 1))) * 4;
        return {float(p[0]), float(p[1]), float(p[2]), float(p[3])};
    }
    Word& At(int column, int row) { return m_Words[size_t(row) * size_t(m_Across) + size_t(column)]; }

    // The word's pixels weigh by how much of them it colours: a tent of 4 pixels around its centre at (4c+2, 4r+2).
    // Its colours are the ends of the main axis through them, spread as far as the pixels nearest the centre go.
    void EstimateColours(int column, int row)
    {
        const int cx = column * 4 + 2, cy = row * 4 + 2;
        Vec4 mean = {};
        float total = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
            {
                const float w = float((4 - std::abs(dx)) * (4 - std::abs(dy)));
                const Vec4 p = Pixel(cx + dx, cy + dy);
                for (size_t c = 0; c < 4; ++c)
                    mean[c] += w * p[c];
                total += w;
            }
        for (float& m : mean)
            m /= total;
        float cov[4][4] = {};
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
            {
                const float w = float((4 - std::abs(dx)) * (4 - std::abs(dy)));
                const Vec4 p = Pixel(cx + dx, cy + dy);
                for (size_t i = 0; i < 4; ++i)
                    for (size_t j = 0; j < 4; ++j)
                        cov[i][j] += w * (p[i] - mean[i]) * (p[j] - mean[j]);
            }
        Vec4 axis = {1, 1, 1, 1};
        for (int iteration = 0; iteration < 8; ++iteration)
        {
            Vec4 next = {};
            for (size_t i = 0; i < 4; ++i)
                for (size_t j = 0; j < 4; ++j)
                    next[i] += cov[i][j] * axis[j];
            const float length =
                std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2] + next[3] * next[3]);
            if (length < 1e-6f)
            {
                axis = {};
                break;
            }
            for (size_t i = 0; i < 4; ++i)
                axis[i] = next[i] / length;
        }
        float low = 0, high = 0;
        for (int dy = -2; dy <= 1; ++dy)
            for (int dx = -2; dx <= 1; ++dx)
            {
                const Vec4 p = Pixel(cx + dx, cy + dy);
                float t = 0;
                for (size_t c = 0; c < 4; ++c)
                    t += (p[c] - mean[c]) * axis[c];
                low = std::min(low, t);
                high = std::max(high, t);
            }
        Word& word = At(column, row);
        for (size_t c = 0; c < 4; ++c)
        {
            float a = mean[c] + low * axis[c], b = mean[c] + high * axis[c];
            // Colours a step of their bits apart let the middle weights reach what lies between two steps.
            const float spread = c == 3 ? kAlphaSpread : kColourSpread;
            if (std::fabs(b - a) < spread)
            {
                const float middle = (a + b) * 0.5f;
                a = middle - spread * 0.5f;
                b = middle + spread * 0.5f;
            }
            word.a[c] = std::clamp(a, 0.0f, 255.0f);
            word.b[c] = std::clamp(b, 0.0f, 255.0f);
        }
    }

    void Quantize()
    {
        for (Word& word : m_Words)
        {
            word.quantA = QuantizeColour(word.a, true);
            word.quantB = QuantizeColour(word.b, false);
        }
    }

    // What the decoder blends at (x, y): the four words, their bilinear weights (of 16), and both colours in 8 bits.
    struct Blend
    {
        Word* words[4];
        int weights[4];
        int a[4], b[4];
    };
    Blend BlendAt(int x, int y)
    {
        const int xs = (x - 2) & (m_Width - 1), ys = (y - 2) & (m_Height - 1);
        const int column = xs / 4, row = ys / 4, fx = xs % 4, fy = ys % 4;
        const int nextColumn = (column + 1) & (m_Across - 1), nextRow = (row + 1) & (m_Down - 1);
        Blend blend = {{&At(column, row), &At(nextColumn, row), &At(column, nextRow), &At(nextColumn, nextRow)},
                       {(4 - fx) * (4 - fy), fx * (4 - fy), (4 - fx) * fy, fx * fy},
                       {},
                       {}};
        for (int c = 0; c < 4; ++c)
        {
            int sumA = 0, sumB = 0;
            for (int k = 0; k < 4; ++k)
            {
                sumA += blend.words[k]->quantA.unpacked[c] * blend.weights[k];
                sumB += blend.words[k]->quantB.unpacked[c] * blend.weights[k];
            }
            const int shift = c == 3 ? 0 : 1;
            const int a = sumA >> shift, b = sumB >> shift;
            blend.a[c] = a + (c == 3 ? a / 16 : a / 32);
            blend.b[c] = b + (c == 3 ? b / 16 : b / 32);
        }
        return blend;
    }

    static int Mixed(const Blend& blend, int c, int weight)
    {
        return ((blend.b[c] - blend.a[c]) * weight + 8 * blend.a[c]) >> 3;
    }

    int BestValue(const Blend& blend, const Vec4& target) const
    {
        int best = 0;
        float bestError = 1e30f;
        for (int value = 0; value < 4; ++value)
        {
            float e = 0;
            for (int c = 0; c < 4; ++c)
            {
                const float d = float(Mixed(blend, c, kWeights[value])) - target[size_t(c)];
                e += d * d;
            }
            if (e < bestError)
            {
                bestError = e;
                best = value;
            }
        }
        return best;
    }

    void ChooseModulation()
    {
        for (Word& word : m_Words)
            word.modulation = 0;
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x)
            {
                const int value = BestValue(BlendAt(x, y), Pixel(x, y));
                At(x / 4, y / 4).modulation |= uint32_t(value) << (2 * ((y % 4) * 4 + x % 4));
            }
    }

    int ValueAt(int x, int y) { return int(At(x / 4, y / 4).modulation >> (2 * ((y % 4) * 4 + x % 4)) & 3); }

    // One least-squares step for every colour at once: each pixel's error is handed back to the colours that made
    // it, by their share in it. Half a step, since neighbouring words move together.
    void Refine()
    {
        std::vector<Vec4> numeratorA(m_Words.size()), numeratorB(m_Words.size());
        std::vector<float> denominatorA(m_Words.size()), denominatorB(m_Words.size());
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x)
            {
                const Blend blend = BlendAt(x, y);
                const int weight = kWeights[ValueAt(x, y)];
                const Vec4 target = Pixel(x, y);
                Vec4 error;
                for (int c = 0; c < 4; ++c)
                    error[size_t(c)] = target[size_t(c)] - float(Mixed(blend, c, weight));
                for (int k = 0; k < 4; ++k)
                {
                    const size_t index = size_t(blend.words[k] - m_Words.data());
                    const float share = float(blend.weights[k]) / 16.0f;
                    const float ca = share * float(8 - weight) / 8.0f, cb = share * float(weight) / 8.0f;
                    for (size_t c = 0; c < 4; ++c)
                    {
                        numeratorA[index][c] += ca * error[c];
                        numeratorB[index][c] += cb * error[c];
                    }
                    denominatorA[index] += ca * ca;
                    denominatorB[index] += cb * cb;
                }
            }
        for (size_t i = 0; i < m_Words.size(); ++i)
            for (size_t c = 0; c < 4; ++c)
            {
                if (denominatorA[i] > 1e-6f)
                    m_Words[i].a[c] =
                        std::clamp(m_Words[i].a[c] + 0.5f * numeratorA[i][c] / denominatorA[i], 0.0f, 255.0f);
                if (denominatorB[i] > 1e-6f)
                    m_Words[i].b[c] =
                        std::clamp(m_Words[i].b[c] + 0.5f * numeratorB[i][c] / denominatorB[i], 0.0f, 255.0f);
            }
    }

    // Row bits at even positions, column bits at odd ones, then the larger dimension's remaining high bits.
    uint32_t WordIndex(int column, int row) const
    {
        uint32_t index = 0;
        for (int bit = 0; bit < m_InterleavedBits; ++bit)
            index |= (uint32_t(row) >> bit & 1) << (2 * bit) | (uint32_t(column) >> bit & 1) << (2 * bit + 1);
        const uint32_t rest = uint32_t(m_Across > m_Down ? column : row) >> m_InterleavedBits;
        return index | rest << (2 * m_InterleavedBits);
    }

    void Write(uint8_t* destination)
    {
        for (int row = 0; row < m_Down; ++row)
            for (int column = 0; column < m_Across; ++column)
            {
                const Word& word = At(column, row);
                const uint32_t colour = uint32_t(word.quantB.bits) << 16 | word.quantA.bits;
                uint8_t* p = destination + size_t(WordIndex(column, row)) * 8;
                for (int i = 0; i < 4; ++i)
                {
                    p[i] = uint8_t(word.modulation >> (8 * i));
                    p[4 + i] = uint8_t(colour >> (8 * i));
                }
            }
    }

    const uint8_t* m_Pixels;
    int m_Width, m_Height;
    int m_Across, m_Down;
    int m_InterleavedBits = 0;
    std::vector<Word> m_Words;
};
} // namespace

size_t PVRTC4ImageSize(uint32_t width, uint32_t height)
{
    return size_t(std::max(width / 4, 2u)) * size_t(std::max(height / 4, 2u)) * 8;
}

bool CompressPVRTC4(const uint8_t* rgba, uint32_t width, uint32_t height, uint8_t* destination)
{
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || rgba == nullptr || destination == nullptr)
        return false;
    Compressor(rgba, width, height).Run(destination);
    return true;
}
} // namespace prockit
