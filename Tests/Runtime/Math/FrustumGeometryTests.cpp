/*
 * Checks the helpers that turn an inverse projection into frustum corners and then slice, bound,
 * clip and project them, along with the ray, segment and triangle functions. Data flows from a
 * matrix through GetFrustumCorners into an array of eight points, which the slicing, sphere and
 * box-clipping calls take as input. They therefore depend on one corner order, in which index 2
 * lies on the near face and index 7 on the far one. The tests share no state, and their expected
 * values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/FrustumGeometry.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// A box-shaped frustum from (-1,-1,-1) to (1,1,1) in the corner order of the clip cube.
void CubeCorners(Vector3f corners[8], float scale = 1.0f, const Vector3f& offset = Vector3f(0, 0, 0))
{
    // With the identity as inverse projection the clip cube maps onto itself. Scale is applied
    // before offset, so the offset is not scaled.
    Matrix4x4f identity = Matrix4x4f::identity;
    GetFrustumCorners(identity, corners);
    for (int i = 0; i < 8; ++i)
        corners[i] = corners[i] * scale + offset;
}

int CountOf(const std::vector<Vector3f>& points, const Vector3f& p)
{
    // Matching uses a tolerance because clipped and extruded points carry rounding errors;
    // duplicates are counted, not merged.
    return (int)std::count_if(points.begin(), points.end(), [&](const Vector3f& q) { return CompareApproximately(p, q, 1e-5f); });
}
}

TEST(FrustumGeometry, CornersOfAPerspectiveFrustum)
{
    Matrix4x4f projection, inverse;
    // At 90 degrees and aspect 1 the half extent equals the distance, so the near corners lie at 1
    // and the far ones at 10, down the negative z axis.
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    ASSERT_TRUE(projection.Invert(inverse));
    Vector3f corners[8];
    GetFrustumCorners(inverse, corners);
    EXPECT_TRUE(CompareApproximately(Vector3f(-1, -1, -1), corners[0], 1e-4f));
    EXPECT_TRUE(CompareApproximately(Vector3f(1, 1, -1), corners[2], 1e-4f));
    EXPECT_TRUE(CompareApproximately(Vector3f(-10, 10, -10), corners[7], 1e-3f));

    // Clearing the last diagonal element makes w zero for the corners, so no perspective divide is
    // possible; the expected answer is the zero vector.
    Matrix4x4f zeroW = Matrix4x4f::identity;
    zeroW.Get(3, 3) = 0.0f;
    GetFrustumCorners(zeroW, corners);
    EXPECT_EQ(Vector3f(0, 0, 0), corners[0]);

    Vector3f slice[8];
    // The zero-w case above overwrote corners, so they are computed again before slicing. The
    // fractions 0 to 1 span the full depth and must give back the same eight points.
    GetFrustumCorners(inverse, corners);
    GetFrustumSlice(corners, 0.0f, 1.0f, slice);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(CompareApproximately(corners[i], slice[i], 1e-5f));
}

// The sphere must hold the four points it is built from, including coplanar and coincident ones (a = 0).
TEST(FrustumGeometry, SliceBoundingSphere)
{
    Matrix4x4f projection, inverse;
    projection.SetPerspective(60.0f, 1.5f, 0.5f, 50.0f);
    ASSERT_TRUE(projection.Invert(inverse));
    Vector3f frustum[8], slice[8];
    GetFrustumCorners(inverse, frustum);

    // The sphere points 0, 3, 5 and 7 become (0,0), (0,1), (2,1) and (1,2), all in the plane z =
    // 0.
    Vector3f flat[8];
    for (int i = 0; i < 8; ++i)
        flat[i] = Vector3f((float)(i % 3), (float)(i / 3), 0.0f);
    Vector3f same[8];
    std::fill(same, same + 8, Vector3f(1, 2, 3));
    Vector3f coplanarSquare[8];
    // Indices 0, 3, 5 and 7 are the ones that define the sphere, so the unit square is placed
    // there and the rest stay at the origin.
    std::fill(coplanarSquare, coplanarSquare + 8, Vector3f(0, 0, 0));
    coplanarSquare[0] = Vector3f(0, 0, 0);
    coplanarSquare[3] = Vector3f(1, 0, 0);
    coplanarSquare[5] = Vector3f(0, 1, 0);
    coplanarSquare[7] = Vector3f(1, 1, 0);

    const float fractions[][2] = {{0.0f, 0.1f}, {0.1f, 0.4f}, {0.4f, 1.0f}};
    std::vector<const Vector3f*> sets;
    std::vector<std::vector<Vector3f>> storage;
    for (const auto& f : fractions)
    {
        GetFrustumSlice(frustum, f[0], f[1], slice);
        // The points are copied because slice is overwritten on the next pass.
        storage.emplace_back(slice, slice + 8);
    }
    storage.emplace_back(flat, flat + 8);
    storage.emplace_back(same, same + 8);
    storage.emplace_back(coplanarSquare, coplanarSquare + 8);
    for (const auto& corners : storage)
    {
        Vector3f center;
        // A negative start value makes the distance check fail if the function leaves the radius
        // unwritten.
        float radius = -1.0f;
        GetFrustumSliceBoundingSphere(corners.data(), center, radius);
        ASSERT_TRUE(IsFinite(center));
        // An infinite radius would pass the distance check below, so it has to be ruled out first.
        ASSERT_TRUE(std::isfinite(radius));
        // The relative slack covers rounding in large slices; the absolute slack covers the
        // coincident set, whose true radius is zero.
        for (int i : {0, 3, 5, 7})
            EXPECT_LE(Distance(center, corners[i]), radius * 1.0001f + 1e-4f);
    }
}

TEST(FrustumGeometry, ClipPolygonByPlane)
{
    // The half space x >= 0 is the side that is kept.
    const Plane plane(1, 0, 0, 0);
    Vector3f segment[2] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0)};
    Vector3f out[8];
    int outCount = -1;
    // Two vertices do not form a polygon, so the call fails and must still replace the -1 in
    // outCount with 0.
    EXPECT_FALSE(ClipPolygonByPlane(2, segment, plane, outCount, out, 8, nullptr));
    EXPECT_EQ(0, outCount);

    Vector3f square[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)};
    Vector3f capStorage[4];
    ClipPointList caps = {capStorage, 0, 4};
    // Two corners survive and two edges cross x = 0, giving 2 + 2 = 4 vertices. The two crossings
    // are also recorded as cap points.
    ASSERT_TRUE(ClipPolygonByPlane(4, square, plane, outCount, out, 8, &caps));
    EXPECT_EQ(4, outCount);
    EXPECT_EQ(2, caps.count);
    for (int i = 0; i < outCount; ++i)
        EXPECT_GE(out[i].x, 0.0f);

    // A pentagon with one corner cut off grows to six vertices: an output of five must be refused, not overrun.
    const Plane corner(Normalize(Vector3f(-1, -1, 0)), 1.2f);
    // Only (1,1) is outside, at -1.414 + 1.2 = -0.214, while (0,1.5) stays inside at about 0.139.
    // One vertex goes and two crossings come in: 5 - 1 + 2 = 6.
    Vector3f pentagon[5] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(0, 1.5f, 0), Vector3f(-1, 1, 0)};
    Vector3f small[5];
    ClipPointList noCaps = {capStorage, 0, 4};
    EXPECT_FALSE(ClipPolygonByPlane(5, pentagon, corner, outCount, small, 5, &noCaps));
    EXPECT_EQ(0, outCount);
    EXPECT_EQ(0, noCaps.count);
    ASSERT_TRUE(ClipPolygonByPlane(5, pentagon, corner, outCount, out, 8, nullptr));
    EXPECT_EQ(6, outCount);

    // With x between -1 and 1, x - 5 is negative for all four corners, so nothing is left.
    EXPECT_FALSE(ClipPolygonByPlane(4, square, Plane(1, 0, 0, -5), outCount, out, 8, nullptr));
}

TEST(FrustumGeometry, FrustumOutsideBoxGivesNothing)
{
    Vector3f corners[8];
    // The cube spans x from 9 to 11, well past the box, which ends at x = 2.
    CubeCorners(corners, 1.0f, Vector3f(10, 0, 0));
    std::vector<Vector3f> points;
    ClipFrustumToBoxAndExtrude(corners, Vector3f(0, -1, 0), MinMaxAABB(Vector3f(-2, -2, -2), Vector3f(2, 2, 2)), points);
    EXPECT_TRUE(points.empty());
}

TEST(FrustumGeometry, FrustumInsideBoxKeepsCornersAndExtrudes)
{
    Vector3f corners[8];
    CubeCorners(corners);
    std::vector<Vector3f> points;
    const MinMaxAABB box(Vector3f(-4, -4, -4), Vector3f(4, 4, 4));
    ClipFrustumToBoxAndExtrude(corners, Vector3f(0, -1, 0), box, points);
    // Eight corners on three faces each give 24 points, and each of those adds one extruded point,
    // hence 48.
    ASSERT_EQ(48u, points.size());
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(3, CountOf(points, corners[i]));
        // The light shines up from below, so each ray meets the box top above its corner; the corners above and
        // below one another share that point.
        EXPECT_EQ(6, CountOf(points, Vector3f(corners[i].x, 4, corners[i].z)));
    }
}

TEST(FrustumGeometry, FrustumCutByBoxStaysInside)
{
    Vector3f corners[8];
    // The cube now spans x from 0 to 2 and y from -0.5 to 1.5, so the box side at x = 1.5 cuts
    // through it.
    CubeCorners(corners, 1.0f, Vector3f(1, 0.5f, 0));
    std::vector<Vector3f> points;
    const MinMaxAABB box(Vector3f(-1.5f, -1.5f, -1.5f), Vector3f(1.5f, 1.5f, 1.5f));
    ClipFrustumToBoxAndExtrude(corners, Normalize(Vector3f(1, -1, 0.5f)), box, points);
    ASSERT_FALSE(points.empty());
    for (const Vector3f& p : points)
    {
        EXPECT_GE(p.x, -1.5f - 1e-4f);
        EXPECT_LE(p.x, 1.5f + 1e-4f);
        EXPECT_GE(p.y, -1.5f - 1e-4f);
        EXPECT_LE(p.y, 1.5f + 1e-4f);
    }
    // The cut face at x = 1.5 appears as cap points.
    EXPECT_GT(std::count_if(points.begin(), points.end(), [](const Vector3f& p) { return std::fabs(p.x - 1.5f) < 1e-4f; }), 0);
}

TEST(FrustumGeometry, ScreenRectIsLimitedToClipRange)
{
    // The vertices of both polygons are packed one after the other; the counts tell where the
    // second begins, here at index 4.
    const uint8_t counts[2] = {4, 3};
    const Vector3f vertices[7] = {Vector3f(-5, -5, 0), Vector3f(5, -5, 0), Vector3f(5, 5, 0), Vector3f(-5, 5, 0),
                                  Vector3f(0, 0, 0), Vector3f(0.5f, 0, 0), Vector3f(0, 0.25f, 0)};
    MinMaxAABB rect;
    // The plane trims the square to x from 0 to 5, and the clip range then limits it to x from 0
    // to 1 and y from -1 to 1. The triangle lies within that and adds nothing.
    GetClippedPolygonsScreenRect(counts, vertices, 2, Plane(1, 0, 0, 0), Matrix4x4f::identity, rect);
    EXPECT_EQ(0.0f, rect.min.x);
    EXPECT_EQ(-1.0f, rect.min.y);
    EXPECT_EQ(1.0f, rect.max.x);
    EXPECT_EQ(1.0f, rect.max.y);
}

TEST(FrustumGeometry, SpotPyramidAndPlaneDistance)
{
    Matrix4x4f light;
    light.SetTranslate(Vector3f(1, 2, 3));
    Vector3f pyramid[5];
    // The half extent of the base is 10 / 2 = 5 at depth 10, so the first base corner is (1 - 5, 2
    // - 5, 3 + 10).
    GetSpotLightPyramid(10.0f, 2.0f, light, pyramid);
    EXPECT_EQ(Vector3f(1, 2, 3), pyramid[0]);
    EXPECT_EQ(Vector3f(-4, -3, 13), pyramid[1]);
    EXPECT_EQ(Vector3f(6, -3, 13), pyramid[2]);
    EXPECT_EQ(Vector3f(6, 7, 13), pyramid[3]);
    EXPECT_EQ(Vector3f(-4, 7, 13), pyramid[4]);

    const Plane planes[3] = {Plane(1, 0, 0, 0), Plane(0, 1, 0, 0), Plane(0, 0, 1, 0)};
    EXPECT_EQ(0.0f, DistanceOutsidePlanes(Vector3f(1, 1, 1), planes, 3));
    EXPECT_EQ(0.0f, DistanceOutsidePlanes(Vector3f(-1, -1, -1), planes, 0));
    // The signed distances are -3, -0.5 and 1. The result is the smallest distance among the
    // violated planes, not the largest; with no planes it is zero.
    EXPECT_EQ(0.5f, DistanceOutsidePlanes(Vector3f(-3, -0.5f, 1), planes, 3));
}

TEST(Intersection, RayTriangleAndArea)
{
    const Vector3f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    float t;
    ASSERT_TRUE(IntersectRayTriangle(Ray(Vector3f(0.25f, 0.25f, 2), Vector3f(0, 0, -1)), a, b, c, t));
    EXPECT_FLOAT_EQ(2.0f, t);
    // The misses cover a point beyond the slanted edge (0.75 + 0.75 > 1), a triangle behind the
    // origin and a ray parallel to its plane.
    EXPECT_FALSE(IntersectRayTriangle(Ray(Vector3f(0.75f, 0.75f, 2), Vector3f(0, 0, -1)), a, b, c, t));
    EXPECT_FALSE(IntersectRayTriangle(Ray(Vector3f(0.25f, 0.25f, 2), Vector3f(0, 0, 1)), a, b, c, t));
    EXPECT_FALSE(IntersectRayTriangle(Ray(Vector3f(0.25f, 0.25f, 2), Vector3f(1, 0, 0)), a, b, c, t));
    EXPECT_FLOAT_EQ(0.5f, TriangleArea(a, b, c));

    Vector3f hit;
    // The y values run from -1 to 3, so the plane is crossed a quarter of the way along. The two
    // later segments stay on the positive side, one of them parallel to the plane.
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0, -1, 0), Vector3f(0, 3, 0), Plane(0, 1, 0, 0), hit));
    EXPECT_EQ(Vector3f(0, 0, 0), hit);
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 1, 0), Vector3f(0, 3, 0), Plane(0, 1, 0, 0), hit));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(-1, 1, 0), Vector3f(1, 1, 0), Plane(0, 1, 0, 0), hit));
}
