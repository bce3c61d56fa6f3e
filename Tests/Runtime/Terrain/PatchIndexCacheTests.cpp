#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/TriangleStripifier.h"
#include "Runtime/Math/TriangleStrip.h"
#include "Runtime/Terrain/PatchIndexCache.h"

namespace
{
struct PatchPoint
{
    int x, y;
};

PatchPoint PatchPointOf(uint32_t index)
{
    return {int(index / 17), int(index % 17)};
}

// Twice the signed area of a triangle in (x, y).
int PatchTwiceArea(PatchPoint a, PatchPoint b, PatchPoint c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool PatchTriangleHolds(PatchPoint a, PatchPoint b, PatchPoint c, float px, float py)
{
    auto side = [&](PatchPoint p, PatchPoint q) { return (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

class PatchIndexCacheTest : public testing::Test
{
protected:
    void SetUp() override { PatchIndexCache::Cleanup(); }
    void TearDown() override
    {
        PatchIndexCache::Cleanup();
        SetTriangleStripifierFactory(nullptr);
    }
};

// Every mask's list tiles the 256 quads exactly, with one winding throughout; its length is 1440 plus 24 per full
// border, and a stitched border uses only its nine even vertices while a full one uses all seventeen.
TEST_F(PatchIndexCacheTest, EveryMaskTilesThePatchOnce)
{
    for (int mask = 0; mask < 16; ++mask)
    {
        SCOPED_TRACE(mask);
        const std::vector<uint32_t> list = PatchIndexCache::BuildIndices(mask);
        const int fullBorders = __builtin_popcount(unsigned(mask));
        ASSERT_EQ(list.size(), size_t(1440 + 24 * fullBorders));
        int twiceArea = 0;
        for (size_t t = 0; t < list.size(); t += 3)
        {
            const int area = PatchTwiceArea(PatchPointOf(list[t]), PatchPointOf(list[t + 1]), PatchPointOf(list[t + 2]));
            ASSERT_LT(area, 0) << "triangle " << t / 3 << " is degenerate or wound the other way";
            twiceArea -= area;
        }
        EXPECT_EQ(twiceArea, 2 * 256);
        // The centre of every quarter of every quad lies in exactly one triangle.
        for (int qx = 0; qx < 16; ++qx)
            for (int qy = 0; qy < 16; ++qy)
                for (float fx : {0.3f, 0.7f})
                    for (float fy : {0.25f, 0.75f})
                    {
                        int holders = 0;
                        for (size_t t = 0; t < list.size(); t += 3)
                            holders += PatchTriangleHolds(PatchPointOf(list[t]), PatchPointOf(list[t + 1]),
                                                          PatchPointOf(list[t + 2]), float(qx) + fx, float(qy) + fy);
                        ASSERT_EQ(holders, 1) << "quad " << qx << ", " << qy;
                    }
        // The vertices each border uses.
        const int borderBits[4] = {1, 2, 4, 8};
        for (int border = 0; border < 4; ++border)
        {
            std::set<int> along;
            for (uint32_t index : list)
            {
                const PatchPoint p = PatchPointOf(index);
                const bool on = border == 0 ? p.x == 0 : border == 1 ? p.x == 16 : border == 2 ? p.y == 16 : p.y == 0;
                if (on)
                    along.insert(border < 2 ? p.y : p.x);
            }
            const bool full = (mask & borderBits[border]) != 0;
            EXPECT_EQ(along.size(), full ? 17u : 9u) << "border " << border;
            if (!full)
            {
                for (int coordinate : along)
                    EXPECT_EQ(coordinate % 2, 0);
            }
        }
    }
}

// The cache keeps one list per mask, built once; only the low four bits are looked at. With the stripifier it
// holds one strip drawing the list's triangles.
TEST_F(PatchIndexCacheTest, StripsAreCachedPerMask)
{
    InstallTriangleStripifier();
    int count = 0;
    int topology = -1;
    const uint16_t* full = PatchIndexCache::GetPatchIndices(15, count, &topology);
    EXPECT_EQ(topology, kPrimitiveTriangleStripDeprecated);
    int again = 0;
    EXPECT_EQ(PatchIndexCache::GetPatchIndices(31, again), full);
    EXPECT_EQ(again, count);
    int stitchedCount = 0;
    EXPECT_EQ(PatchIndexCache::GetPatchIndices(16, stitchedCount), PatchIndexCache::GetPatchIndices(0, again));

    std::vector<uint32_t> drawn;
    AppendStripAsTriangles(full, count, drawn);
    std::multiset<std::multiset<uint32_t>> fromStrip, fromList;
    for (size_t t = 0; t < drawn.size(); t += 3)
        fromStrip.insert({drawn[t], drawn[t + 1], drawn[t + 2]});
    const std::vector<uint32_t> list = PatchIndexCache::BuildIndices(15);
    for (size_t t = 0; t < list.size(); t += 3)
        fromList.insert({list[t], list[t + 1], list[t + 2]});
    EXPECT_EQ(fromStrip, fromList);
}

// A mask the stripifier cannot make one strip of keeps its triangle list, so its patches still draw.
TEST_F(PatchIndexCacheTest, ListStandsInWhereNoStripIsMade)
{
    SetTriangleStripifierFactory(nullptr);
    int count = 0;
    int topology = -1;
    const uint16_t* indices = PatchIndexCache::GetPatchIndices(0, count, &topology);
    EXPECT_EQ(topology, kPrimitiveTriangles);
    ASSERT_EQ(count, 1440);
    const std::vector<uint32_t> list = PatchIndexCache::BuildIndices(0);
    EXPECT_TRUE(std::equal(list.begin(), list.end(), indices));
}
} // namespace
