/*
 * Exercises the mesh that cuts convex shapes out of navigation polygons, from single welded
 * vertices up to linked neighbours. Small helpers build squares and box shapes and measure areas;
 * the tests feed these to a CarvePolygonMesh or straight to the free clip, subtract and merge
 * functions. Two conventions hold throughout: outlines run clockwise seen from above, and a point
 * is inside a shape when Dot(normal, p) + distance is at most 0 for each of its planes. The hole
 * test checks area, convexity and centroids, so it does not fix how the polygon is split.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Navigation/Carving/CarvePolygonMesh.h"

namespace
{
// The tile's winding: clockwise seen from above (x right, z up).
CarvePointList Square(float x0, float z0, float x1, float z1)
{
    // Edge i runs from point i to the next: 0 goes up the x0 side, 1 along z1, 2 down the x1 side,
    // 3 back along z0. The neighbour test counts on this numbering.
    return {Vector3f(x0, 0, z0), Vector3f(x0, 0, z1), Vector3f(x1, 0, z1), Vector3f(x1, 0, z0)};
}

// A box shape over all heights: inside when x0 <= x <= x1 and z0 <= z <= z1.
CarveShape Box(float x0, float z0, float x1, float z1)
{
    // Normals point outwards: the first plane reads -x + x0 <= 0, so x >= x0. Plane 1 is the x1
    // side, which a test below moves by its index. The last two bound y to -100..100, far beyond
    // the flat test polygons.
    return {{Vector3f(-1, 0, 0), x0}, {Vector3f(1, 0, 0), -x1}, {Vector3f(0, 0, -1), z0}, {Vector3f(0, 0, 1), -z1},
            {Vector3f(0, -1, 0), -100.0f}, {Vector3f(0, 1, 0), -100.0f}};
}

float Area2D(const CarvePointList& points)
{
    // Shoelace sum in x and z, positive for the tile's winding. The unit square gives twice = 2
    // and area 1; run backwards it would give -1, so a fragment wound the wrong way lowers a
    // total.
    float twice = 0.0f;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const Vector3f& a = points[i];
        const Vector3f& b = points[(i + 1) % points.size()];
        twice += a.z * b.x - a.x * b.z;
    }
    return twice * 0.5f;
}

bool StrictlyInside(const CarveShape& shape, const Vector3f& p)
{
    // The margin makes a point on a plane, or less than 1e-4 within it, count as outside, so
    // rounding cannot fail a fragment that hugs the hole.
    for (const CarvePlane& plane : shape)
        if (Dot(plane.normal, p) + plane.distance >= -1e-4f)
            return false;
    return true;
}

CarvePolygonMesh MeshOf(const std::vector<CarvePointList>& polygons)
{
    CarvePolygonMesh mesh(1.0f / 1024.0f);
    // The position in the list becomes the source index, and the final 0 is the isNew flag that
    // Carve's fragments later carry as 1.
    for (size_t i = 0; i < polygons.size(); ++i)
        mesh.AddPolygonFromPoints(polygons[i], int(i), 0);
    return mesh;
}
} // namespace

TEST(CarveGeometry, WeldLatticeDividesTheTileAndStaysFiniteOutsideTheDesign)
{
    EXPECT_FLOAT_EQ(CarvePolygonMesh(8.0f / 16384.0f).GetWeldSize(), 1.0f / 2048.0f);
    // 1 / 0.3 is 3.33, truncated to 3, so the lattice always has a whole number of cells per unit.
    EXPECT_FLOAT_EQ(CarvePolygonMesh(0.3f).GetWeldSize(), 1.0f / 3.0f);
    // A tile wider than 16384 units would truncate 1 / x to 0.
    EXPECT_FLOAT_EQ(CarvePolygonMesh(20000.0f / 16384.0f).GetWeldSize(), 1.0f);
    // A size of 0 has no reciprocal, yet must still give a usable cell.
    EXPECT_GT(CarvePolygonMesh(0.0f).GetWeldSize(), 0.0f);
}

TEST(CarveGeometry, VerticesWeldOnlyThroughFindOrAdd)
{
    CarvePolygonMesh mesh(0.25f);
    // With cells of 0.25 both points round to (1, 0, 1), so the second call finds vertex 0. The
    // stored position is the lattice point, not the first input.
    EXPECT_EQ(mesh.FindOrAddVertex(Vector3f(1.01f, 0, 0.99f)), 0);
    EXPECT_EQ(mesh.FindOrAddVertex(Vector3f(0.98f, 0.05f, 1.02f)), 0);
    EXPECT_EQ(mesh.GetVertex(0), Vector3f(1, 0, 1));
    // AddVertex does not look for an equal vertex, so the same position gets a second index.
    EXPECT_EQ(mesh.AddVertex(Vector3f(1, 0, 1)), 1);
    // 1.2 / 0.25 is 4.8, which rounds to 5: the point lands on 1.25, a different lattice point.
    EXPECT_EQ(mesh.FindOrAddVertex(Vector3f(1.2f, 0, 1)), 2);
}

// The weld chains end in 0xFFFF, so the table stops one short of it and says so instead of wrapping.
TEST(CarveGeometry, VertexLimitIsReportedNotWrapped)
{
    CarvePolygonMesh mesh(1.0f);
    for (int i = 0; i < kCarveMaxVertices; ++i)
        ASSERT_EQ(mesh.AddVertex(Vector3f(float(i), 0, 0)), i);
    // A full table is not yet an overflow; the flag is set by the first vertex that is refused.
    EXPECT_FALSE(mesh.Overflowed());
    EXPECT_EQ(mesh.AddVertex(Vector3f(-1, 0, 0)), -1);
    EXPECT_EQ(mesh.FindOrAddVertex(Vector3f(-2, 0, 0)), -1);
    // Looking up an existing vertex still works in a full table, and the flag stays set
    // afterwards.
    EXPECT_EQ(mesh.FindOrAddVertex(Vector3f(5, 0, 0)), 5);
    EXPECT_TRUE(mesh.Overflowed());
    // One corner is new and cannot be stored, so the whole polygon is dropped rather than kept
    // with a bad index.
    mesh.AddPolygonFromPoints({Vector3f(-3, 0, 0), Vector3f(0, 0, 0), Vector3f(1, 0, 0)}, 0, 1);
    EXPECT_EQ(mesh.GetPolygonCount(), 0);
}

TEST(CarveGeometry, PolygonInsideTheShapeIsRemoved)
{
    CarvePolygonMesh mesh = MeshOf({Square(-1, -1, 1, 1)});
    EXPECT_TRUE(mesh.Carve({Box(-2, -2, 2, 2)}));
    EXPECT_EQ(mesh.GetPolygonCount(), 0);
}

// Outside one plane by more than the weld size: untouched whatever the other planes say.
TEST(CarveGeometry, PolygonOutsideOnePlaneIsLeftAlone)
{
    CarvePolygonMesh mesh = MeshOf({Square(-1, -1, 1, 1)});
    CarveShape shape = Box(-2, -2, 2, 2);
    // The square's nearest side, x = -1, gives -1 + 1.01 = 0.01, about ten weld cells of 1/1024
    // outside.
    shape[1].distance = 1.01f; // x <= -1.01
    EXPECT_FALSE(mesh.Carve({shape}));
    ASSERT_EQ(mesh.GetPolygonCount(), 1);
    EXPECT_EQ(mesh.GetPolygon(0).isNew, 0);
}

TEST(CarveGeometry, SquareMinusItsMiddleIsCoveredByConvexFragmentsOutsideTheShape)
{
    CarvePolygonMesh mesh = MeshOf({Square(-2, -2, 2, 2)});
    const CarveShape hole = Box(-1, -1, 1, 1);
    ASSERT_TRUE(mesh.Carve({hole}));
    float area = 0.0f;
    CarvePointList points;
    ASSERT_GT(mesh.GetPolygonCount(), 0);
    for (int i = 0; i < mesh.GetPolygonCount(); ++i)
    {
        const CarvePolygon& polygon = mesh.GetPolygon(i);
        EXPECT_EQ(polygon.isNew, 1);
        EXPECT_EQ(mesh.GetSourceIndex(i), 0);
        EXPECT_LE(polygon.count, 6);
        mesh.GetPolygonPoints(i, points);
        Vector3f centroid = Vector3f::zero;
        for (size_t k = 0; k < points.size(); ++k)
        {
            const Vector3f& prev = points[(k + points.size() - 1) % points.size()];
            const Vector3f& next = points[(k + 1) % points.size()];
            // Cross product of the edges at this corner, positive for a clockwise turn. Requiring
            // it at each corner proves the fragment convex, which in turn puts its centroid inside
            // it.
            const float turn = (points[k].z - prev.z) * (next.x - prev.x) - (points[k].x - prev.x) * (next.z - prev.z);
            EXPECT_GT(turn, 0.0f) << "fragment " << i << " corner " << k;
            centroid += points[k] / float(points.size());
        }
        EXPECT_FALSE(StrictlyInside(hole, centroid));
        area += Area2D(points);
    }
    // The 4 x 4 square less the 2 x 2 hole: 16 - 4 = 12. Overlapping fragments would raise the sum
    // and gaps would lower it.
    EXPECT_NEAR(area, 12.0f, 1e-3f);
    EXPECT_LT(mesh.GetPolygonCount(), 8) << "the triangles are merged back";
}

// A shape that touches the polygon in one vertex clips it to that point; the fan from it over the outline's
// edges keeps only the triangles that do not contain it twice.
TEST(CarveGeometry, SinglePointClipFansOverTheOutline)
{
    const CarvePointList outline = Square(0, 0, 2, 2);
    std::vector<CarvePointList> fragments;
    // Only corner (0, 0) touches the box. Of the outline's four edges, 0 and 3 contain that
    // corner, leaving edges 1 and 2 for two triangles.
    SubtractConvexFromPolygon(fragments, outline, {outline[0]}, {0x80}, Box(-1, -1, 0, 0), 1.0f / 1024.0f);
    ASSERT_EQ(fragments.size(), 2u);
    for (const CarvePointList& triangle : fragments)
        EXPECT_EQ(triangle[0], outline[0]);
}

TEST(CarveGeometry, MergeNeedsAReversedSharedEdgeAndConvexCorners)
{
    const Vector3f a(0, 0, 0), b(0, 0, 1), c(1, 0, 1), d(1, 0, 0);
    CarvePointList merged;
    // The first triangle runs the shared edge b to d, the second d to b; joined they form the unit
    // square.
    ASSERT_TRUE(MergeConvexPolygons(merged, {a, b, d}, {b, c, d}));
    EXPECT_EQ(merged.size(), 4u);
    EXPECT_NEAR(Area2D(merged), 1.0f, 1e-6f);
    // The same edge run the same way by both.
    EXPECT_FALSE(MergeConvexPolygons(merged, {a, b, d}, {b, d, c}));

    struct Case
    {
        float cornerZ;
        bool merges;
    };
    // A corner whose turn f lies between 0 and 0.01 keeps the triangles apart.
    for (const Case& test : {Case{1.5f, true}, Case{1.004f, false}})
    {
        // The turn at p2 is 2 * (cornerZ - 1): 1 for 1.5, but 0.008 for 1.004. The other corners
        // turn by 1 or more, so p2 alone decides.
        const Vector3f p0(0, 0, 0), p1(0, 0, 1), p2(1, 0, test.cornerZ), p3(2, 0, 1);
        EXPECT_EQ(MergeConvexPolygons(merged, {p0, p1, p3}, {p1, p2, p3}), test.merges) << test.cornerZ;
    }
    // Never more than 6 points.
    const CarvePointList hexA = {Vector3f(0, 0, 0), Vector3f(-1, 0, 1), Vector3f(0, 0, 2), Vector3f(1, 0, 2),
                                 Vector3f(1, 0, 0)};
    // Five points and four points share two, so the union would have 5 + 4 - 2 = 7.
    const CarvePointList quadB = {Vector3f(1, 0, 2), Vector3f(2, 0, 2), Vector3f(2.5f, 0, 1), Vector3f(1, 0, 0)};
    EXPECT_FALSE(MergeConvexPolygons(merged, hexA, quadB));
}

TEST(CarveGeometry, ClipKeepsTheInsideAndTagsItsEdges)
{
    CarvePointList points = Square(0, 0, 2, 2);
    std::vector<uint8_t> tags;
    ClipPolygonByPlanes(points, tags, {{Vector3f(1, 0, 0), -1.0f}}, 1.0f / 1024.0f); // x <= 1
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(Area2D(points), 2.0f, 1e-6f);
    ASSERT_EQ(tags.size(), 4u);
    // There is one tag per edge. The cut at x = 1 creates a single new edge, the only one tagged
    // 0x80; the other three come from the square.
    int onPlane = 0;
    for (uint8_t tag : tags)
        onPlane += tag == 0x80;
    EXPECT_EQ(onPlane, 1);

    points = Square(0, 0, 2, 2);
    ClipPolygonByPlanes(points, tags, {{Vector3f(1, 0, 0), 1.0f}}, 1.0f / 1024.0f); // x <= -1
    EXPECT_TRUE(points.empty());
}

TEST(CarveGeometry, CompactingNumbersVerticesByFirstUse)
{
    CarvePolygonMesh mesh(1.0f / 64.0f);
    for (int i = 0; i < 6; ++i)
        mesh.AddVertex(Vector3f(float(i), 0, float(i % 2)));
    // First use runs 4, 2, 5, then 0, so these become 0, 1, 2, 3. Vertices 1 and 3 belong to no
    // polygon and disappear.
    const uint16_t first[3] = {4, 2, 5};
    const uint16_t second[3] = {5, 2, 0};
    mesh.AddPolygon(first, 0, 3);
    mesh.AddPolygon(second, 1, 3);
    mesh.CompactVertices();
    EXPECT_EQ(mesh.GetVertexCount(), 4);
    const CarvePolygon& a = mesh.GetPolygon(0);
    const CarvePolygon& b = mesh.GetPolygon(1);
    EXPECT_EQ((std::vector<int>{a.vertices[0], a.vertices[1], a.vertices[2]}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((std::vector<int>{b.vertices[0], b.vertices[1], b.vertices[2]}), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(mesh.GetVertex(0), Vector3f(4, 0, 0));
    EXPECT_EQ(mesh.GetVertex(3), Vector3f(0, 0, 0));
}

TEST(CarveGeometry, NeighboursPairOppositeEdges)
{
    CarvePolygonMesh mesh = MeshOf({Square(0, 0, 1, 1), Square(1, 0, 2, 1), Square(5, 5, 6, 6)});
    mesh.Finalize();
    const CarvePolygon& left = mesh.GetPolygon(0);
    const CarvePolygon& right = mesh.GetPolygon(1);
    // Edge 2 of the left square runs down its +x side, edge 0 of the right one up its -x side.
    EXPECT_EQ(left.neighbours[2], 2);
    EXPECT_EQ(right.neighbours[0], 1);
    // Neighbours are stored as polygon index + 1, with 0 for none. The one shared edge counts once
    // from each side, and the far square adds nothing.
    int linked = 0;
    for (int p = 0; p < 3; ++p)
        for (int e = 0; e < 4; ++e)
            linked += mesh.GetPolygon(p).neighbours[e] != 0;
    EXPECT_EQ(linked, 2);
}
