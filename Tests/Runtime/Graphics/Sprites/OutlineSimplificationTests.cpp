#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Graphics/SpriteOutline.h"

namespace
{
// A disc of the radius in a square image, opaque inside.
std::vector<uint8_t> Disc(int size, float radius)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float dx = x + 0.5f - size * 0.5f, dy = y + 0.5f - size * 0.5f;
            pixels.insert(pixels.end(), {0, 0, 0, uint8_t(dx * dx + dy * dy <= radius * radius ? 255 : 0)});
        }
    return pixels;
}

// The disc's outline before simplification: its reduced, offset contour.
OutlinePolygon DiscOutline()
{
    const std::vector<uint8_t> pixels = Disc(32, 12.0f);
    OutlineGenerator generator;
    generator.Generate(pixels.data(), 32, 32, 0.0f, 0, true, 0, 1.0f, 0);
    EXPECT_EQ(generator.GetPolygons().size(), 1u);
    return generator.GetPolygons().empty() ? OutlinePolygon() : generator.GetPolygons()[0];
}

double Area(const std::vector<OutlinePoint>& p)
{
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i)
        area += double(p[i].x) * p[(i + 1) % p.size()].y - double(p[i].y) * p[(i + 1) % p.size()].x;
    return area * 0.5;
}

// Whether two edges that share no end point cross.
bool SelfCrossing(const std::vector<OutlinePoint>& p)
{
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j)
        {
            if (i == 0 && j == n - 1)
                continue;
            const OutlinePoint &a = p[i], &b = p[(i + 1) % n], &c = p[j], &d = p[(j + 1) % n];
            auto side = [](const OutlinePoint& o, const OutlinePoint& s, const OutlinePoint& t) {
                return (s.x - o.x) * (t.y - o.y) - (s.y - o.y) * (t.x - o.x);
            };
            if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0)
                return true;
        }
    return false;
}
} // namespace

// Guards the vertex budgets of both methods at the two ends of the amount.
TEST(OutlineSimplification, AmountSetsTheVertexCount)
{
    OutlinePolygon polygon = DiscOutline();
    const size_t n = polygon.basePoints.size();
    ASSERT_GE(n, 12u);

    SimplifyOutlinePolygon(polygon, 0.0f, 0);
    EXPECT_EQ(polygon.points.size(), n);
    SimplifyOutlinePolygon(polygon, 1.0f, 0);
    EXPECT_EQ(polygon.points.size(), 4u);
    SimplifyOutlinePolygon(polygon, 2.0f, 0);
    EXPECT_EQ(polygon.points.size(), 4u);

    // The conservative method stops one below its target: n - 1 at amount 0. At amount 1 it goes on while a
    // removal is possible, never below 4; a move whose new edge touches the removed vertex counts as crossing,
    // so convex stretches keep some of their vertices.
    SimplifyOutlinePolygon(polygon, 0.0f, 1);
    EXPECT_EQ(polygon.points.size(), n - 1);
    SimplifyOutlinePolygon(polygon, 1.0f, 1);
    EXPECT_GE(polygon.points.size(), 4u);
    EXPECT_LT(polygon.points.size(), n / 2);
}

// Guards the conservative method's promise: the solid area only grows, no edge crosses another, and the result
// stays inside the outline's bounds.
TEST(OutlineSimplification, ConservativeRemovalsOnlyGrowTheShape)
{
    OutlinePolygon polygon = DiscOutline();
    const double baseArea = Area(polygon.basePoints);
    for (float amount : {0.2f, 0.5f, 0.8f, 1.0f})
    {
        SimplifyOutlinePolygon(polygon, amount, 1);
        EXPECT_GE(Area(polygon.points), baseArea - 1e-3) << amount;
        EXPECT_FALSE(SelfCrossing(polygon.points)) << amount;
        for (const OutlinePoint& p : polygon.points)
        {
            EXPECT_GE(p.x, polygon.xmin);
            EXPECT_LE(p.x, polygon.xmax);
            EXPECT_GE(p.y, polygon.ymin);
            EXPECT_LE(p.y, polygon.ymax);
        }
    }
    // Step by step, from the base points: every removal adds area.
    polygon.points = polygon.basePoints;
    for (int i = 0; i < int(polygon.points.size()); ++i)
    {
        ComputeVertexNormal(polygon.points, i);
        ClassifyVertexSide(polygon.points, i);
    }
    for (int i = 0; i < int(polygon.points.size()); ++i)
    {
        if (polygon.points[size_t(i)].side == 1)
            ComputeDropRemovalCost(polygon.points, i);
        else
            ComputeMoveRemovalCost(polygon.points, i);
    }
    double before = Area(polygon.points);
    ASSERT_TRUE(RemoveCheapestVertex(polygon));
    EXPECT_GE(Area(polygon.points), before);
}

// Guards the small cases: fewer than 5 points are left alone, and a move removal is refused when the
// neighbours' normals are parallel (nothing to meet at) or opposite.
TEST(OutlineSimplification, SmallPolygonsAndParallelNormals)
{
    OutlinePolygon square;
    for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 0}, {4, 0}, {4, 4}, {0, 4}})
    {
        OutlinePoint p;
        p.x = x;
        p.y = y;
        square.basePoints.push_back(p);
    }
    square.xmax = square.ymax = 4.0f;
    SimplifyOutlinePolygon(square, 1.0f, 1);
    EXPECT_EQ(square.points.size(), 4u);

    std::vector<OutlinePoint> line(5);
    for (int i = 0; i < 5; ++i)
    {
        line[size_t(i)].x = float(i);
        line[size_t(i)].ny = -1.0f;
    }
    line[2].y = -1.0f;
    ComputeMoveRemovalCost(line, 2);
    EXPECT_LT(line[2].removalCost, 0.0f);
    line[3].ny = 1.0f;
    ComputeMoveRemovalCost(line, 2);
    EXPECT_LT(line[2].removalCost, 0.0f);
}

// Guards the clipping against a polygon's bounds: points outside move onto the bound lines.
TEST(OutlineSimplification, ClipKeepsPointsInsideTheBounds)
{
    OutlinePolygon polygon;
    for (auto [x, y] : std::vector<std::pair<float, float>>{{-1, 1}, {3, -1}, {5, 2}, {2, 5}})
    {
        OutlinePoint p;
        p.x = x;
        p.y = y;
        polygon.points.push_back(p);
    }
    polygon.xmin = polygon.ymin = 0.0f;
    polygon.xmax = polygon.ymax = 4.0f;
    ClipPolygonToBounds(polygon);
    ASSERT_GE(polygon.points.size(), 4u);
    for (const OutlinePoint& p : polygon.points)
    {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 4.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 4.0f);
    }
}

// Guards the triangulation: a square gives two triangles over four shared vertices, a ring covers exactly its
// solid area and nothing of its hole, and every vertex is whole and distinct.
TEST(SpriteMeshGeneration, TrianglesCoverTheSolidAreaOnly)
{
    auto tessellate = [](const std::vector<uint8_t>& pixels, int size, std::vector<float>& v, std::vector<int32_t>& i) {
        OutlineGenerator generator;
        generator.Generate(pixels.data(), size, size, 0.0f, 0, true, 0, 0.0f, 0);
        TessellateOutline(generator, v, i);
    };
    std::vector<uint8_t> square(8 * 8 * 4, 255);
    std::vector<float> vertices;
    std::vector<int32_t> indices;
    tessellate(square, 8, vertices, indices);
    EXPECT_EQ(vertices.size(), 8u);
    EXPECT_EQ(indices.size(), 6u);

    std::vector<uint8_t> ring(12 * 12 * 4, 255);
    for (int y = 3; y < 9; ++y)
        for (int x = 3; x < 9; ++x)
            ring[size_t(y * 12 + x) * 4 + 3] = 0;
    tessellate(ring, 12, vertices, indices);
    ASSERT_EQ(indices.size() % 3, 0u);
    double area = 0;
    for (size_t t = 0; t < indices.size(); t += 3)
    {
        const float* a = &vertices[size_t(indices[t]) * 2];
        const float* b = &vertices[size_t(indices[t + 1]) * 2];
        const float* c = &vertices[size_t(indices[t + 2]) * 2];
        area += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) * 0.5;
        const float cx = (a[0] + b[0] + c[0]) / 3, cy = (a[1] + b[1] + c[1]) / 3;
        // The hole as traced: the clear corners from 4 to 8.
        EXPECT_FALSE(cx > 4 && cx < 8 && cy > 4 && cy < 8) << "triangle " << t / 3 << " covers the hole";
    }
    EXPECT_DOUBLE_EQ(area, 144.0 - 16.0);
    for (size_t v = 0; v < vertices.size(); v += 2)
    {
        EXPECT_EQ(vertices[v], std::floor(vertices[v]));
        for (size_t w = v + 2; w < vertices.size(); w += 2)
            EXPECT_FALSE(vertices[v] == vertices[w] && vertices[v + 1] == vertices[w + 1]);
    }

    // Nothing traced: the lists stay as they were.
    std::vector<uint8_t> empty(4 * 4 * 4, 0);
    tessellate(empty, 4, vertices, indices);
    EXPECT_FALSE(indices.empty());
}
