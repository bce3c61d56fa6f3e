#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Graphics/SpriteOutline.h"

namespace
{
// An RGBA image from rows of text, the first row at y = 0: '#' opaque, '.' clear, digits alpha = digit * 28.
struct Mask
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
Mask MakeMask(const std::vector<std::string>& rows)
{
    Mask m;
    m.height = int(rows.size());
    m.width = rows.empty() ? 0 : int(rows[0].size());
    for (const std::string& row : rows)
        for (char c : row)
        {
            const uint8_t alpha = c == '#' ? 255 : c == '.' ? 0 : uint8_t((c - '0') * 28);
            m.pixels.insert(m.pixels.end(), {10, 20, 30, alpha});
        }
    return m;
}

using Points = std::vector<std::pair<float, float>>;
// The corners of an outline: a traced start point on a straight edge stays a vertex until this filter.
Points PointsOf(std::vector<OutlinePoint> points)
{
    RemoveCollinearPoints(points);
    Points out;
    for (const OutlinePoint& p : points)
        out.push_back({p.x, p.y});
    return out;
}

// Equal as closed polygons: the same points in the same order from any start.
bool SameCycle(const Points& actual, const Points& expected)
{
    if (actual.size() != expected.size())
        return false;
    for (size_t start = 0; start < actual.size(); ++start)
    {
        bool same = true;
        for (size_t i = 0; i < actual.size() && same; ++i)
            same = actual[(start + i) % actual.size()] == expected[i];
        if (same)
            return true;
    }
    return expected.empty();
}

float SignedArea(const std::vector<OutlinePoint>& p)
{
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i)
    {
        const OutlinePoint& a = p[i];
        const OutlinePoint& b = p[(i + 1) % p.size()];
        area += double(a.x) * b.y - double(a.y) * b.x;
    }
    return float(area * 0.5);
}

std::vector<OutlinePolygon> Trace(const Mask& m, bool holes = true, uint32_t extrude = 0, float simplification = 0,
                                  uint8_t tolerance = 0, float offset = 0, int conservative = 0)
{
    OutlineGenerator generator;
    generator.Generate(m.pixels.data(), m.width, m.height, simplification, tolerance, holes, extrude, offset,
                       conservative);
    return generator.GetPolygons();
}

const Mask kRing = MakeMask({"##########", "##########", "##########", "###....###", "###....###", "###....###",
                             "###....###", "##########", "##########", "##########"});
} // namespace

// Guards the shapes traced from small masks: the corners of the pixel edges, in order, with their kinds.
TEST(SpriteOutline, SmallMasksGiveTheirOutlines)
{
    EXPECT_TRUE(Trace(MakeMask({"...", "...", "..."})).empty());
    EXPECT_TRUE(Trace(MakeMask({})).empty());

    const auto full = Trace(MakeMask({"####", "####", "####"}));
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].kind, kOutlineOuter);
    EXPECT_FLOAT_EQ(full[0].area, 12.0f);
    EXPECT_TRUE(SameCycle(PointsOf(full[0].points), {{0, 0}, {4, 0}, {4, 3}, {0, 3}}));

    const auto block = Trace(MakeMask({"....", ".##.", ".##.", "...."}));
    ASSERT_EQ(block.size(), 1u);
    EXPECT_FLOAT_EQ(block[0].area, 4.0f);
    EXPECT_TRUE(SameCycle(PointsOf(block[0].points), {{1, 1}, {3, 1}, {3, 3}, {1, 3}}));

    const auto ring = Trace(kRing);
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(ring[0].kind, kOutlineOuter);
    EXPECT_TRUE(SameCycle(PointsOf(ring[0].points), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(ring[1].kind, kOutlineHole);
    // A hole is traced on the clear corners inside it, one step in from the solid pixels' edges.
    EXPECT_FLOAT_EQ(ring[1].area, 4.0f);
    EXPECT_TRUE(SameCycle(PointsOf(ring[1].points), {{4, 4}, {4, 6}, {6, 6}, {6, 4}}));
    EXPECT_GT(SignedArea(ring[0].points), 0.0f);
    EXPECT_LT(SignedArea(ring[1].points), 0.0f);

    // Islands come in the row-major order of their first corners.
    const auto islands = Trace(MakeMask({"......##", "......##", "........", "##......", "##......"}));
    ASSERT_EQ(islands.size(), 2u);
    EXPECT_TRUE(SameCycle(PointsOf(islands[0].points), {{6, 0}, {8, 0}, {8, 2}, {6, 2}}));
    EXPECT_TRUE(SameCycle(PointsOf(islands[1].points), {{0, 3}, {2, 3}, {2, 5}, {0, 5}}));
}

// Guards the filters on what is traced: contours under 4 square pixels, holes when they are not asked for or are
// small under automatic simplification, the alpha tolerance and extrusion along the axes only.
TEST(SpriteOutline, FiltersAndExtrusion)
{
    const Mask pixel = MakeMask({".....", ".....", "..#..", ".....", "....."});
    EXPECT_TRUE(Trace(pixel).empty());
    const auto cross = Trace(pixel, true, 1);
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_EQ(cross[0].kind, kOutlineOuter);
    // The trace steps diagonally across the four inner corners of the cross: 5 pixels and 4 half pixels.
    EXPECT_FLOAT_EQ(cross[0].area, 7.0f);

    EXPECT_EQ(Trace(kRing, false).size(), 1u);
    // Automatic: the hole (4 square pixels traced) is under a quarter of the 100-pixel rectangle.
    const auto automatic = Trace(kRing, true, 0, -1.0f);
    ASSERT_EQ(automatic.size(), 1u);
    EXPECT_EQ(automatic[0].kind, kOutlineOuter);

    const Mask faint = MakeMask({"1111", "1111", "1111"});
    EXPECT_EQ(Trace(faint, true, 0, 0, 0).size(), 1u);
    EXPECT_TRUE(Trace(faint, true, 0, 0, 28).empty());
    EXPECT_TRUE(Trace(MakeMask({"####", "####"}), true, 0, 0, 255).empty());

    // Two clear columns apart: separate (corners one column apart already touch), then joined by growing one
    // pixel each way.
    const Mask gap = MakeMask({"##..##", "##..##"});
    EXPECT_EQ(Trace(gap).size(), 2u);
    EXPECT_EQ(Trace(gap, true, 1).size(), 1u);
    // Diagonal neighbours are not grown into: the corner pixel (4, 0) stays clear.
    OutlineGenerator generator;
    const Mask corner = MakeMask({".....", ".....", ".....", "...#.", "....."});
    generator.BuildGrids(corner.pixels.data(), corner.width, corner.height, 0, 1);
    EXPECT_TRUE(generator.GetWorkGrid().Get(3, 2));
    EXPECT_FALSE(generator.GetWorkGrid().Get(2, 2) && generator.GetWorkGrid().Get(2, 1));
}

// Guards the offset and snapping: every final coordinate is whole, and an offset of 1 pushes a block's corners
// outwards (diagonally, then rounded).
TEST(SpriteOutline, OffsetMovesOutwardsAndSnaps)
{
    const auto grown = Trace(MakeMask({"......", "......", "..##..", "..##..", "......", "......"}), true, 0, 0, 0,
                             1.0f);
    ASSERT_EQ(grown.size(), 1u);
    for (const OutlinePoint& p : grown[0].points)
    {
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_EQ(p.y, std::floor(p.y));
    }
    EXPECT_TRUE(SameCycle(PointsOf(grown[0].points), {{1, 1}, {5, 1}, {5, 5}, {1, 5}}));
    float rect[4];
    OutlineGenerator none;
    EXPECT_FALSE(GetOutlineBounds(none, rect));
}

// Guards the collinear filter at both ends of the list and in its middle.
TEST(SpriteOutline, RemoveCollinearPointsKeepsCorners)
{
    std::vector<OutlinePoint> points;
    for (auto [x, y] : Points{{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}})
    {
        OutlinePoint p;
        p.x = x;
        p.y = y;
        points.push_back(p);
    }
    RemoveCollinearPoints(points);
    EXPECT_TRUE(SameCycle(PointsOf(points), {{2, 0}, {2, 2}, {0, 2}, {0, 0}}));
    std::vector<OutlinePoint> two(2);
    RemoveCollinearPoints(two);
    EXPECT_EQ(two.size(), 2u);
}
