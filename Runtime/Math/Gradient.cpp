/*
 * Sets up a gradient's default keys, repairs it after reading and merges it into one table. Bake
 * gathers the colour and alpha key times, drops duplicates, sorts them, evaluates both kinds of
 * key at each time and stores inverse interval lengths. At most 16 times result, which is the size
 * of the table. Bake limits the counts itself, so it does not rely on FixupAfterRead for that.
 */
#include "Runtime/Math/Gradient.h"

#include <algorithm>
#include <cstring>

namespace
{
// Fraction 0 to 256 of time within [t0, t1]; a zero length counts as 1.
int SegmentFraction(int time, int t0, int t1)
{
    int length = t1 - t0;
    if (length == 0)
        length = 1;
    int f = (time - t0) * 256 / length;
    return std::clamp(f, 0, 256);
}

// f = 256 gives exactly c1. From 255 to 0 with f = 1, -255 >> 8 is -1 and the result 254.
inline int LerpChannel(int c0, int c1, int f)
{
    // The shift floors negative differences too.
    return c0 + (((c1 - c0) * f) >> 8);
}

inline int ClampToRange(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The first key k >= 1 whose time is at or after t; the last key when stored times are out of order.
int FindSegmentKey(const uint16_t* times, int count, int t)
{
    for (int k = 1; k < count; ++k)
        if (times[k] >= t)
            return k;
    return count - 1;
}
}

Gradient::Gradient()
{
    std::memset(this, 0, sizeof(*this));
    m_Keys[0] = ColorRGBA32(255, 255, 255, 255);
    m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = 65535;
    m_AlphaTimes[1] = 65535;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

void Gradient::FixupAfterRead()
{
    // Stored counts are outside input; more than 8 would index past the key arrays.
    m_NumColorKeys = std::min<uint8_t>(m_NumColorKeys, kMaxKeys);
    m_NumAlphaKeys = std::min<uint8_t>(m_NumAlphaKeys, kMaxKeys);
    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        // Only red, green and blue are copied, since the alpha of m_Keys[1] belongs to an alpha
        // key.
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}

OptimizedGradient Gradient::Bake() const
{
    OptimizedGradient out;
    const int colorCount = std::min<int>(m_NumColorKeys, kMaxKeys);
    const int alphaCount = std::min<int>(m_NumAlphaKeys, kMaxKeys);

    int times[2 * kMaxKeys];
    int n = 0;
    for (int i = 0; i < colorCount; ++i)
        times[n++] = m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i)
        times[n++] = m_AlphaTimes[i];

    // The last time fills the gap and j stays put, because the moved entry is still untested. This
    // upsets the order, so sorting has to follow.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n;)
        {
            if (times[j] == times[i])
                times[j] = times[--n];
            else
                ++j;
        }

    for (int i = 1; i < n;)
    {
        // A swap steps back to compare the moved time with its new neighbour; i > 0 guards the
        // read once that reaches the front.
        if (i > 0 && times[i - 1] > times[i])
        {
            std::swap(times[i - 1], times[i]);
            --i;
        }
        else
            ++i;
    }

    for (int m = 0; m < n; ++m)
    {
        int u = ClampToRange(times[m], 0, 65535);
        int r = 255, g = 255, b = 255, a = 255;
        if (colorCount >= 2)
        {
            // Holds the end colours outside the keys: with the first key at 20000, u = 0 becomes
            // 20000 and gives key 0. The max keeps the range valid when stored times are out of
            // order.
            int cu = ClampToRange(u, m_ColorTimes[0], std::max<int>(m_ColorTimes[0], m_ColorTimes[colorCount - 1]));
            int k = FindSegmentKey(m_ColorTimes, colorCount, cu);
            int f = SegmentFraction(cu, m_ColorTimes[k - 1], m_ColorTimes[k]);
            const ColorRGBA32& c0 = m_Keys[k - 1];
            const ColorRGBA32& c1 = m_Keys[k];
            r = LerpChannel(c0.r, c1.r, f);
            g = LerpChannel(c0.g, c1.g, f);
            b = LerpChannel(c0.b, c1.b, f);
            a = LerpChannel(c0.a, c1.a, f);
        }
        if (alphaCount >= 2)
        {
            int au = ClampToRange(u, m_AlphaTimes[0], std::max<int>(m_AlphaTimes[0], m_AlphaTimes[alphaCount - 1]));
            int k = FindSegmentKey(m_AlphaTimes, alphaCount, au);
            int f = SegmentFraction(au, m_AlphaTimes[k - 1], m_AlphaTimes[k]);
            a = LerpChannel(m_Keys[k - 1].a, m_Keys[k].a, f);
        }
        out.colors[m] = ColorRGBA32((uint8_t)r, (uint8_t)g, (uint8_t)b, (uint8_t)a).GetUInt32();
        out.times[m] = (uint32_t)u;
    }

    out.keyCount = n;
    for (int k = 1; k < n; ++k)
    {
        uint32_t length = out.times[k] - out.times[k - 1];
        if (length == 0)
            length = 1;
        // The default keys give times 0 and 65535, so entry 1 is 16777216 / 65535 + 1 = 257.
        out.inverseLengths[k] = 16777216u / length + 1;
    }
    return out;
}

