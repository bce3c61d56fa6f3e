#include <gtest/gtest.h>

#include <vector>

#include "Runtime/RenderLoops/PrePassPrivate.h"

namespace
{
struct LayerTableCase
{
    uint32_t mask;
    std::vector<std::pair<int, int>> layerBits; // layer, stencil bit (-1: none)
    int counted;
};

// The excluded layers get stencil bits 3..0 in ascending layer order; a fifth one is counted but gets none.
TEST(PrePassStencil, LayerTableGivesTheFirstFourExcludedLayersABit)
{
    const LayerTableCase cases[] = {
        {0, {{0, -1}, {5, -1}, {31, -1}}, 0},
        // Lights with masks 0x1 and 0x3 light only layer 0: everything else is excluded.
        {~0x1u, {{0, -1}, {1, 3}, {2, 2}, {3, 1}, {4, 0}, {5, -1}}, 31},
        {0x20u, {{5, 3}, {4, -1}}, 1},
        {0x8000001Fu, {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {4, -1}, {31, -1}}, 6},
    };
    for (const LayerTableCase& c : cases)
    {
        LayerStencilTable table;
        BuildLayerStencilTable(table, c.mask);
        EXPECT_EQ(uint32_t(table.values[0]), c.mask);
        EXPECT_EQ(table.values[33], c.counted) << std::hex << c.mask;
        for (const auto& [layer, bit] : c.layerBits)
            EXPECT_EQ(table.values[layer + 1], bit) << "mask " << std::hex << c.mask << " layer " << std::dec << layer;
    }
}

// The base pass's reference: covered always, real-time only unless lightmapped or probe-lit, bit 5 beyond the
// shadow distance, and the layer's bit.
TEST(PrePassStencil, BaseReferenceOfAnObject)
{
    struct Case
    {
        bool lightmapped, probeLit, inRange;
        int layerBit;
        int expected;
    };
    const Case cases[] = {
        {false, false, true, -1, 0xC0}, {false, false, false, -1, 0xE0}, {true, false, true, -1, 0x80},
        {true, true, true, -1, 0x80},   {false, true, false, -1, 0xA0},  {false, false, true, 3, 0xC8},
        {true, false, false, 0, 0xA1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrePassStencilReference(c.lightmapped, c.probeLit, c.inRange, c.layerBit), c.expected)
            << c.lightmapped << c.probeLit << c.inRange << " layer bit " << c.layerBit;
}

// A real-time light draws once over every covered pixel; a baked one once over the real-time-only pixels, or
// twice with dual lightmaps.
TEST(PrePassStencil, LightPassesByLightmappingMode)
{
    struct Case
    {
        int lightmapping, lightmapsMode, passes, addition;
    };
    const Case cases[] = {{0, 0, 1, 0}, {0, 1, 1, 0}, {1, 0, 1, 0x40}, {1, 1, 2, 0x40}, {2, 0, 2, 0x40}, {2, 1, 2, 0x40}};
    for (const Case& c : cases)
    {
        int passes = 0, addition = -1;
        PrePassLightPasses(c.lightmapping, c.lightmapsMode, passes, addition);
        EXPECT_EQ(passes, c.passes) << c.lightmapping << " " << c.lightmapsMode;
        EXPECT_EQ(addition, c.addition) << c.lightmapping << " " << c.lightmapsMode;
    }
}

// A light leaving out a layer that has a stencil bit tests that bit; a layer without one cannot be excluded.
TEST(PrePassStencil, LayerExclusionOfALight)
{
    LayerStencilTable table;
    BuildLayerStencilTable(table, (1u << 5) | (1u << 7));
    EXPECT_EQ(PrePassLayerExclusion(0xFFFFFFFFu, table), 0);
    EXPECT_EQ(PrePassLayerExclusion(~(1u << 5), table), 1 << 3);
    EXPECT_EQ(PrePassLayerExclusion(~((1u << 5) | (1u << 7)), table), (1 << 3) | (1 << 2));
    EXPECT_EQ(PrePassLayerExclusion(~(1u << 9), table), 0);
}
} // namespace
