/*
 * Exercises a gradient whose colour and alpha keys sit at separate 16-bit times, and the table
 * baked from it. Bake merges both time lists, evaluates a packed colour at each merged time and
 * stores a fixed-point reciprocal of each interval length. FixupAfterRead brings key counts into
 * the range 2 to 8 and is meant to run before baking stored data.
 */
#include <gtest/gtest.h>

#include "Runtime/Math/Gradient.h"

namespace
{
ColorRGBA32 Unpack(uint32_t c)
{
    return ColorRGBA32::FromUInt32(c);
}
}

TEST(Gradient, DefaultIsOpaqueWhite)
{
    Gradient g;
    EXPECT_EQ(2, g.m_NumColorKeys);
    EXPECT_EQ(2, g.m_NumAlphaKeys);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), g.m_Keys[1]);
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 0), g.m_Keys[2]);
    EXPECT_EQ(65535, g.m_ColorTimes[1]);
    EXPECT_EQ(65535, g.m_AlphaTimes[1]);

    OptimizedGradient baked;
    baked = g.Bake();
    ASSERT_EQ(2, baked.keyCount);
    EXPECT_EQ(0u, baked.times[0]);
    EXPECT_EQ(65535u, baked.times[1]);
    EXPECT_EQ(0xFFFFFFFFu, baked.colors[0]);
    // 16777216 is 256 x 65536, so this gives 256 + 1 = 257. Entry 1 belongs to the interval that
    // ends at key 1.
    EXPECT_EQ(16777216u / 65535u + 1, baked.inverseLengths[1]);
}

// Stored data with too few keys is repaired; too many would index past the key arrays.
TEST(Gradient, RepairAfterRead)
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    g.m_Keys[1] = ColorRGBA32(1, 2, 3, 4);
    g.m_ColorTimes[0] = 500;
    g.m_NumColorKeys = 1;
    g.m_NumAlphaKeys = 0;
    // A lone key is copied into slot 1 and the pair is stretched over the full range, so the
    // stored time 500 is replaced by 0.
    g.FixupAfterRead();
    EXPECT_EQ(2, g.m_NumColorKeys);
    EXPECT_EQ(2, g.m_NumAlphaKeys);
    EXPECT_EQ(ColorRGBA32(10, 20, 30, 40), g.m_Keys[1]);
    EXPECT_EQ(0, g.m_ColorTimes[0]);
    EXPECT_EQ(65535, g.m_ColorTimes[1]);
    EXPECT_EQ(65535, g.m_AlphaTimes[1]);

    Gradient big;
    big.m_NumColorKeys = 200;
    big.m_NumAlphaKeys = 9;
    big.FixupAfterRead();
    EXPECT_EQ(8, big.m_NumColorKeys);
    EXPECT_EQ(8, big.m_NumAlphaKeys);
}

TEST(Gradient, KeyTableMergesSharedTimesAndInterpolates)
{
    Gradient g;
    g.m_NumColorKeys = 3;
    g.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    g.m_Keys[1] = ColorRGBA32(200, 100, 50, 0);
    g.m_Keys[2] = ColorRGBA32(100, 100, 100, 0);
    g.m_ColorTimes[0] = 0;
    g.m_ColorTimes[1] = 30000;
    g.m_ColorTimes[2] = 65535;
    g.m_NumAlphaKeys = 3;
    // The colour times come first in the merge, so the list must be deduplicated and sorted; 0 and 65535 are shared.
    g.m_AlphaTimes[0] = 0;
    g.m_AlphaTimes[1] = 10000;
    g.m_AlphaTimes[2] = 65535;
    // Colour and alpha keys share m_Keys: r, g and b go with m_ColorTimes, a with m_AlphaTimes.
    // These lines replace the alpha values set above.
    g.m_Keys[0].a = 0;
    g.m_Keys[1].a = 255;
    g.m_Keys[2].a = 100;

    OptimizedGradient baked;
    baked = g.Bake();
    ASSERT_EQ(4, baked.keyCount);
    const uint32_t times[4] = {0, 10000, 30000, 65535};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(times[i], baked.times[i]);

    ColorRGBA32 at10000 = Unpack(baked.colors[1]);
    // The weight is 85 of 256, so red is 200 * 85 >> 8 = 66.
    int f = 10000 * 256 / 30000;
    EXPECT_EQ(0 + (200 * f >> 8), at10000.r);
    EXPECT_EQ(255, at10000.a);
    ColorRGBA32 at30000 = Unpack(baked.colors[2]);
    EXPECT_EQ(200, at30000.r);
    // The weight is 92; -155 * 92 >> 8 rounds down to -56, which leaves an alpha of 199.
    int fa = (30000 - 10000) * 256 / (65535 - 10000);
    EXPECT_EQ(255 + ((100 - 255) * fa >> 8), at30000.a);
    EXPECT_EQ(ColorRGBA32(100, 100, 100, 100), Unpack(baked.colors[3]));
    EXPECT_EQ(16777216u / 20000u + 1, baked.inverseLengths[2]);
}

TEST(Gradient, OneKeyGradientBuildsItsTableWithoutFailing)
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(1, 2, 3, 4);
    g.m_NumColorKeys = 1;
    g.m_NumAlphaKeys = 1;
    g.m_ColorTimes[0] = 100;
    g.m_AlphaTimes[0] = 100;
    OptimizedGradient baked;
    // Baked without repair, single keys yield one opaque white entry; after FixupAfterRead the
    // key's own colour appears at both ends.
    baked = g.Bake();
    ASSERT_EQ(1, baked.keyCount);
    EXPECT_EQ(100u, baked.times[0]);
    EXPECT_EQ(0xFFFFFFFFu, baked.colors[0]);

    g.FixupAfterRead();
    baked = g.Bake();
    ASSERT_EQ(2, baked.keyCount);
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), Unpack(baked.colors[0]));
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), Unpack(baked.colors[1]));
}

// The table's weight, (reciprocal x offset) >> 16, reaches 256 at every interval's end, so evaluating at a key time
// from the table gives that key's colour.
TEST(Gradient, BakedWeightsReachTheWholeStepAtEachKey)
{
    Gradient g;
    g.m_NumColorKeys = 4;
    g.m_ColorTimes[1] = 7;
    g.m_ColorTimes[2] = 30001;
    g.m_ColorTimes[3] = 65535;
    g.m_AlphaTimes[1] = 12345;
    g.m_NumAlphaKeys = 3;
    g.m_AlphaTimes[2] = 65535;
    const OptimizedGradient baked = g.Bake();
    ASSERT_EQ(5, baked.keyCount);
    for (int k = 1; k < baked.keyCount; ++k)
    {
        // For the first interval, of length 7, the reciprocal is 2396746 and the product 16777222,
        // which shifts down to 256. Without the added 1 it would be 16777215 and give 255.
        const uint64_t length = baked.times[k] - baked.times[k - 1];
        EXPECT_EQ(256u, (uint64_t(baked.inverseLengths[k]) * length) >> 16) << "interval " << k;
    }
}
