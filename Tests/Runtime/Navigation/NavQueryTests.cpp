#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Tests/Runtime/Navigation/NavTestSupport.h"

namespace
{
// A corridor of ten cells along x with a wall row beside it, and an area-2 cell in the middle.
const std::vector<std::string> kNavCorridorRows = {"..........", "....2.....", "##########"};
}

// Start and end in one polygon: the search succeeds at once and writes that polygon alone.
TEST(NavPathSearch, StartEqualsEnd)
{
    NavWorld world(NavGrid(kNavCorridorRows, 16));
    dtResult result = 0;
    const std::vector<dtPolyHandle> path = world.Path(0.2f, 0.2f, 0.8f, 0.8f, &result);
    EXPECT_EQ(result, DT_SUCCESS);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], world.PolyAt(0.5f, 0.5f));
}

// A path that fills the output exactly still says the buffer was too small; one that does not fit keeps what fits.
TEST(NavPathSearch, AFullPathReportsBufferTooSmall)
{
    NavWorld world(NavGrid(kNavCorridorRows, 16));
    const float start[3] = {0.5f, 0.0f, 0.5f};
    const float end[3] = {9.5f, 0.0f, 0.5f};
    for (int maximum : {10, 4})
    {
        ASSERT_EQ(world.query->beginPathSearch(world.PolyAt(0.5f, 0.5f), world.PolyAt(9.5f, 0.5f), start, end,
                                               &world.filter),
                  DT_IN_PROGRESS);
        world.query->stepPathSearch(1000, nullptr);
        std::vector<dtPolyHandle> path(static_cast<size_t>(maximum));
        int count = 0;
        EXPECT_EQ(world.query->endPathSearch(path.data(), &count, maximum), DT_SUCCESS | DT_BUFFER_TOO_SMALL);
        EXPECT_EQ(count, maximum);
    }
}

// The filter decides: an excluded start polygon fails at once with the plain failure, an excluded end is never
// entered (the path is partial), and a cheaper detour is taken around an expensive area.
TEST(NavPathSearch, TheFilterDecidesWhereItGoes)
{
    NavWorld world(NavGrid(kNavCorridorRows, 16));
    const float start[3] = {0.5f, 0.0f, 0.5f};
    const float end[3] = {4.5f, 0.0f, 1.5f};
    dtQueryFilter noArea2 = world.filter;
    noArea2.includeMask = ~(1u << 2);
    EXPECT_EQ(world.query->beginPathSearch(world.PolyAt(4.5f, 1.5f), world.PolyAt(0.5f, 0.5f), end, start, &noArea2),
              DT_FAILURE);
    world.query->beginPathSearch(world.PolyAt(0.5f, 0.5f), world.PolyAt(4.5f, 1.5f), start, end, &noArea2);
    world.query->stepPathSearch(1000, nullptr);
    std::vector<dtPolyHandle> path(64);
    int count = 0;
    EXPECT_EQ(world.query->endPathSearch(path.data(), &count, 64), DT_SUCCESS | DT_PARTIAL_RESULT);
    ASSERT_GT(count, 0);
    EXPECT_NE(path[size_t(count - 1)], world.PolyAt(4.5f, 1.5f));

    dtQueryFilter expensive = world.filter;
    expensive.areaCost[2] = 100.0f;
    const float left[3] = {3.5f, 0.0f, 1.5f};
    const float right[3] = {5.5f, 0.0f, 1.5f};
    world.query->beginPathSearch(world.PolyAt(3.5f, 1.5f), world.PolyAt(5.5f, 1.5f), left, right, &expensive);
    world.query->stepPathSearch(1000, nullptr);
    ASSERT_EQ(world.query->endPathSearch(path.data(), &count, 64), DT_SUCCESS);
    path.resize(size_t(count));
    for (dtPolyHandle ref : path)
        EXPECT_NE(ref, world.PolyAt(4.5f, 1.5f));
}

// A query of no search nodes has no path search, and its point operations still work.
TEST(NavPathSearch, AQueryWithoutNodes)
{
    NavWorld world(NavGrid(kNavCorridorRows, 16), 0);
    ASSERT_NE(world.query, nullptr);
    const float p[3] = {0.5f, 0.0f, 0.5f};
    EXPECT_EQ(world.query->beginPathSearch(world.PolyAt(0.5f, 0.5f), world.PolyAt(9.5f, 0.5f), p, p, &world.filter),
              DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_NE(world.PolyAt(0.5f, 0.5f), 0u);
}

// Sliced: each step does at most its iterations and the search goes on where it stopped.
TEST(NavPathSearch, StepsAreSliced)
{
    NavWorld world(NavGrid(kNavCorridorRows, 16));
    const float start[3] = {0.5f, 0.0f, 0.5f};
    const float end[3] = {9.5f, 0.0f, 0.5f};
    world.query->beginPathSearch(world.PolyAt(0.5f, 0.5f), world.PolyAt(9.5f, 0.5f), start, end, &world.filter);
    int done = 0, steps = 0;
    dtResult result = DT_IN_PROGRESS;
    while (dtInProgress(result) && steps < 100)
    {
        result = world.query->stepPathSearch(2, &done);
        EXPECT_LE(done, 2);
        ++steps;
    }
    EXPECT_EQ(result, DT_SUCCESS);
    EXPECT_GT(steps, 2);
}

// Corner paths: one polygon gives [start, end] flagged start and end; an end on the last corner replaces it; a
// bend in the corridor gives its corner; a full output reports buffer too small.
TEST(NavCorners, CornerPaths)
{
    NavWorld world(NavGrid({"....", "###.", "###.", "###."}, 16));
    float points[8 * 3];
    uint8_t flags[8];
    dtPolyHandle refs[8];
    int count = 0;
    const dtPolyHandle one = world.PolyAt(0.5f, 0.5f);
    const float a[3] = {0.2f, 0.0f, 0.2f};
    const float b[3] = {0.8f, 0.0f, 0.6f};
    EXPECT_EQ(world.query->buildCornerPath(a, b, &one, 1, points, flags, refs, &count, 8), DT_SUCCESS);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(flags[0], DT_CORNER_START);
    EXPECT_EQ(flags[1], DT_CORNER_END);
    EXPECT_EQ(refs[1], 0u);
    EXPECT_EQ(world.query->buildCornerPath(a, a, &one, 1, points, flags, refs, &count, 8), DT_SUCCESS);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(flags[0], DT_CORNER_END);

    const std::vector<dtPolyHandle> path = world.Path(0.5f, 0.5f, 3.5f, 3.5f);
    ASSERT_GT(path.size(), 2u);
    const float start[3] = {0.5f, 0.0f, 0.5f};
    const float end[3] = {3.5f, 0.0f, 3.5f};
    EXPECT_EQ(world.query->buildCornerPath(start, end, path.data(), int(path.size()), points, flags, refs, &count, 8),
              DT_SUCCESS);
    ASSERT_EQ(count, 3);
    EXPECT_NEAR(points[3], 3.0f, 1e-5f);
    EXPECT_NEAR(points[5], 1.0f, 1e-5f);
    EXPECT_EQ(flags[count - 1], DT_CORNER_END);
    EXPECT_EQ(world.query->buildCornerPath(start, end, path.data(), int(path.size()), points, flags, refs, &count,
                                           count - 1),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
}

// Nearest polygons: inside one its own; between two at equal distance the first visited keeps it; outside the
// mesh the nearest point lies on the nearest edge.
TEST(NavPoints, NearestPolygonsAndPoints)
{
    NavWorld world(NavGrid({"....", "...."}, 16));
    const float centre[3] = {1.0f, 0.0f, 0.5f};
    const float extents[3] = {0.5f, 1.0f, 0.5f};
    dtPolyHandle ref = 0;
    float point[3];
    world.query->findNearestPoly(centre, extents, &world.filter, &ref, point);
    EXPECT_EQ(ref, world.PolyAt(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(point[0], 1.0f);

    const float outside[3] = {-2.0f, 0.0f, 0.25f};
    float nearest[3];
    ASSERT_EQ(world.query->nearestPointOnPoly(world.PolyAt(0.5f, 0.5f), outside, nearest), DT_SUCCESS);
    EXPECT_FLOAT_EQ(nearest[0], 0.0f);
    EXPECT_FLOAT_EQ(nearest[2], 0.25f);
    EXPECT_EQ(world.query->nearestPointOnPoly(0, outside, nearest), DT_FAILURE | DT_INVALID_PARAM);
}

// Heights come from the detail triangles, or from the polygon's own fan when the tile has none; an off-mesh
// polygon's height lies between its two ends by 3D distance.
TEST(NavPoints, Heights)
{
    for (bool detail : {true, false})
    {
        dtGridSource source = NavGrid({"..", ".."}, 16);
        source.detail = detail;
        source.cornerHeights = {0.0f, 1.0f, 2.0f, 0.0f, 1.0f, 2.0f, 0.0f, 1.0f, 2.0f};
        source.offMesh.push_back({{0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}, 0.6f, true, 0});
        NavWorld world(source);
        const float at[3] = {0.5f, 5.0f, 0.5f};
        float nearest[3];
        ASSERT_EQ(world.query->nearestPointOnPoly(world.PolyAt(0.5f, 0.5f, 0.5f), at, nearest), DT_SUCCESS);
        EXPECT_NEAR(nearest[1], 0.5f, 1e-5f) << detail;
        if (detail)
        {
            float height = 0.0f;
            EXPECT_EQ(world.query->surfaceHeightAt(world.PolyAt(1.5f, 0.5f, 1.5f), at, &height), DT_FAILURE | DT_INVALID_PARAM);
        }
        const dtMeshTile* tile = world.mesh->tileAt(0, 0, 0);
        const dtPolyHandle link = world.mesh->polyRefBase(tile) | uint32_t(tile->header->offMeshBase);
        const float* a = &tile->verts[size_t(tile->polys[tile->header->offMeshBase].verts[0]) * 3];
        const float* b = &tile->verts[size_t(tile->polys[tile->header->offMeshBase].verts[1]) * 3];
        float middle[3];
        for (int k = 0; k < 3; ++k)
            middle[k] = a[k] + (b[k] - a[k]) * 0.25f;
        float height = 0.0f;
        ASSERT_EQ(world.query->surfaceHeightAt(link, middle, &height), DT_SUCCESS);
        EXPECT_NEAR(height, a[1] + (b[1] - a[1]) * 0.25f, 1e-4f) << detail;
    }
}

// Sliding towards a point beyond the mesh ends on the nearest edge point the walk reached; the visited polygons
// run from the start.
TEST(NavLocal, SlidingStopsAtTheEdge)
{
    NavWorld world(NavGrid({"....", "...."}, 16));
    const float start[3] = {0.5f, 0.0f, 0.5f};
    const float end[3] = {2.5f, 0.0f, -1.0f};
    float result[3];
    dtPolyHandle visited[16];
    int count = 0;
    ASSERT_EQ(world.query->slideAlongSurface(world.PolyAt(0.5f, 0.5f), start, end, &world.filter, result, visited,
                                             &count, 16),
              DT_SUCCESS);
    EXPECT_FLOAT_EQ(result[0], 2.5f);
    EXPECT_FLOAT_EQ(result[2], 0.0f);
    ASSERT_GE(count, 2);
    EXPECT_EQ(visited[0], world.PolyAt(0.5f, 0.5f));
    EXPECT_EQ(visited[count - 1], world.PolyAt(2.5f, 0.5f));
}

// Rays: an end inside the start polygon answers t = the largest float and one polygon; a ray into a wall stops
// there with the wall's normal; the costed ray stops at once with the largest cost when the filter refuses its
// start.
TEST(NavLocal, Rays)
{
    NavWorld world(NavGrid({"....", "...#"}, 16));
    const dtPolyHandle first = world.PolyAt(0.5f, 0.5f);
    const float start[3] = {0.2f, 0.0f, 0.5f};
    const float inside[3] = {0.8f, 0.0f, 0.5f};
    float t = 0.0f, hit[3] = {0, 0, 0}, normal[3];
    dtPolyHandle polys[8];
    int count = 0;
    EXPECT_EQ(world.query->traceRayPath(first, start, inside, &world.filter, &t, hit, normal, polys, &count, 8),
              DT_SUCCESS);
    EXPECT_EQ(t, DT_FLOAT_MAX);
    EXPECT_EQ(count, 1);

    const float wallward[3] = {5.2f, 0.0f, 0.5f};
    EXPECT_EQ(world.query->traceRayPath(first, start, wallward, &world.filter, &t, hit, normal, polys, &count, 8),
              DT_SUCCESS);
    EXPECT_NEAR(t, (4.0f - 0.2f) / 5.0f, 1e-5f);
    EXPECT_EQ(count, 4);
    EXPECT_NEAR(normal[0], -1.0f, 1e-5f);
    EXPECT_NEAR(hit[0], 4.0f, 1e-5f);

    float cost = 0.0f;
    uint32_t stop = 0;
    EXPECT_EQ(world.query->traceRayCost(first, start, wallward, &world.filter, &t, normal, &stop, &cost, nullptr),
              DT_SUCCESS);
    EXPECT_NEAR(t, (4.0f - 0.2f) / 5.0f, 1e-4f);
    EXPECT_NEAR(cost, 3.8f, 1e-4f);
    EXPECT_EQ(stop, 0u);
    dtQueryFilter refusing = world.filter;
    refusing.includeMask = 0;
    EXPECT_EQ(world.query->traceRayCost(first, start, wallward, &refusing, &t, normal, &stop, &cost, nullptr),
              DT_SUCCESS);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(cost, DT_FLOAT_MAX);
    EXPECT_EQ(stop, 1u);
}

// The neighbourhood collects the polygons whose portals lie within the radius, each once with its parent; walls
// are the solid edges, and with references every edge comes with its neighbour.
TEST(NavLocal, NeighbourhoodAndWalls)
{
    NavWorld world(NavGrid({".....", "....."}, 16));
    const float centre[3] = {0.5f, 0.0f, 0.5f};
    dtPolyHandle refs[16], parents[16];
    int count = 0;
    ASSERT_EQ(world.query->collectNeighbourhood(world.PolyAt(0.5f, 0.5f), centre, 1.2f, &world.filter, refs,
                                                parents, &count, 16),
              DT_SUCCESS);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(parents[0], 0u);
    float segments[6 * 8];
    dtPolyHandle segmentRefs[8];
    ASSERT_EQ(world.query->collectWallSegments(world.PolyAt(0.5f, 0.5f), &world.filter, segments, nullptr, &count, 8),
              DT_SUCCESS);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(world.query->collectWallSegments(world.PolyAt(0.5f, 0.5f), &world.filter, segments, segmentRefs,
                                               &count, 8),
              DT_SUCCESS);
    EXPECT_EQ(count, 4);
}

// The shared geometry: segment clipping by a polygon, and polygons that only touch do not overlap.
TEST(NavGeometry, ClippingAndOverlap)
{
    const float square[4 * 3] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};
    const float p0[3] = {-1.0f, 0.0f, 0.5f};
    const float p1[3] = {2.0f, 0.0f, 0.5f};
    float tmin, tmax;
    int entry, exit;
    ASSERT_TRUE(dtClipSegmentByPoly2D(p0, p1, square, 4, tmin, tmax, entry, exit));
    EXPECT_NEAR(tmin, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(tmax, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(exit, 2);
    const float touching[4 * 3] = {1, 0, 0, 1, 0, 1, 2, 0, 1, 2, 0, 0};
    EXPECT_FALSE(dtPolysOverlap2D(square, 4, touching, 4));
    const float crossing[4 * 3] = {0.5f, 0, 0, 0.5f, 0, 1, 2, 0, 1, 2, 0, 0};
    EXPECT_TRUE(dtPolysOverlap2D(square, 4, crossing, 4));
}
