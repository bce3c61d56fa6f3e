/*
 * Checks bounding boxes in two forms, centre plus extent and minimum plus maximum. Overlap,
 * distance, plane, ray and transform queries run on small boxes whose answers can be worked out by
 * hand. Many cases sit exactly on a boundary, because whether contact counts as a hit differs from
 * one query to another. The last test covers the empty box, which has to act as the neutral
 * element when boxes are merged.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/QuaternionMath.h"

namespace
{
const float kInf = std::numeric_limits<float>::infinity();

// A cube frustum: |x|, |y|, |z| <= 1 as six inward planes.
void UnitCubePlanes(Plane planes[6])
{
    // A point is inside when normal . point + d >= 0; planes[1] gives -x + 1 >= 0, so x <= 1. The
    // order matters, because the mask checks refer to planes by index.
    planes[0] = Plane(1, 0, 0, 1);
    planes[1] = Plane(-1, 0, 0, 1);
    planes[2] = Plane(0, 1, 0, 1);
    planes[3] = Plane(0, -1, 0, 1);
    planes[4] = Plane(0, 0, 1, 1);
    planes[5] = Plane(0, 0, -1, 1);
}
}

TEST(AABB, IntersectionIsStrictOrInclusive)
{
    AABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // Spans x from 1 to 3 and so shares only the face x = 1 with the first box. The strict test
    // rejects that contact and the inclusive one accepts it.
    AABB touching(Vector3f(2, 0, 0), Vector3f(1, 1, 1));
    AABB overlapping(Vector3f(1.5f, 0.5f, 0), Vector3f(1, 1, 1));
    AABB apart(Vector3f(3, 0, 0), Vector3f(0.5f, 1, 1));
    EXPECT_FALSE(a.Intersects(touching));
    EXPECT_TRUE(a.IntersectsInclusive(touching));
    EXPECT_TRUE(a.Intersects(overlapping));
    EXPECT_FALSE(a.IntersectsInclusive(apart));
    // The sphere's centre is exactly 1 from the box, so a radius of 1.0 only touches and does not
    // count.
    EXPECT_TRUE(a.IntersectsSphere(Sphere(Vector3f(2, 0, 0), 1.01f)));
    EXPECT_FALSE(a.IntersectsSphere(Sphere(Vector3f(2, 0, 0), 1.0f)));
}

TEST(AABB, ContainsAndSquaredDistance)
{
    // Spans (0, -1, -2) to (2, 3, 4). Points on the faces and at the corners count as contained.
    AABB a(Vector3f(1, 1, 1), Vector3f(1, 2, 3));
    EXPECT_TRUE(a.Contains(Vector3f(2, 1, 1)));
    EXPECT_TRUE(a.Contains(Vector3f(0, -1, -2)));
    EXPECT_FALSE(a.Contains(Vector3f(2.01f, 1, 1)));
    EXPECT_EQ(0.0f, a.SqrDistanceToPoint(Vector3f(2, 3, 4)));
    EXPECT_NEAR(0.25f, a.SqrDistanceToPoint(Vector3f(2.5f, 1, 1)), 1e-6f);
    // Only the axes outside the box add up: x is 1 below the minimum and z is 2 above the maximum,
    // giving 1 + 4.
    EXPECT_NEAR(1.0f + 4.0f, a.SqrDistanceToPoint(Vector3f(-1, 1, 6)), 1e-6f);

    // Only the maximum x may move. Centre and extent both have to change for that, or the opposite
    // face would shift too.
    a.GrowToInclude(Vector3f(5, 1, 1));
    EXPECT_EQ(Vector3f(0, -1, -2), a.GetMin());
    EXPECT_EQ(Vector3f(5, 3, 4), a.GetMax());
}

// Frustum culling: inside, outside, straddling and exactly touching from behind.
TEST(AABB, PlaneTests)
{
    Plane planes[6];
    UnitCubePlanes(planes);
    struct Case
    {
        AABB box;
        bool visible;
    } cases[] = {
        {AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)), true},
        {AABB(Vector3f(0, 0, 0), Vector3f(5, 5, 5)), true},
        {AABB(Vector3f(3, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)), false},
        {AABB(Vector3f(1.5f, 0, 0), Vector3f(1, 1, 1)), true},
        {AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)), true},
        {AABB(Vector3f(0, 0, -2.001f), Vector3f(1, 1, 1)), false},
    };
    // The box at x = 2 spans 1 to 3 and only touches the plane x = 1, which still counts as
    // visible. The one at z = -2.001 ends at -1.001, just beyond, and is culled.
    for (const Case& c : cases)
        EXPECT_EQ(c.visible, c.box.IntersectsFrustum(planes)) << c.box.m_Center.x << " " << c.box.m_Center.z;

    AABB outsideX(Vector3f(3, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    // An empty mask tests no plane, so nothing can reject the box.
    EXPECT_TRUE(outsideX.IntersectsPlanesMasked(planes, 0));
    // 0x5 << 2 selects planes 2 and 4, and a box displaced along x passes both.
    EXPECT_TRUE(outsideX.IntersectsPlanesMasked(planes, 0x5 << 2));
    // Mask 5 tests planes 0 and 2 only, so the rejecting plane 1 is skipped.
    EXPECT_TRUE(outsideX.IntersectsPlanesMasked(planes, 0x5));
    // Bit 1 selects the rejecting plane: the centre gives -3 + 1 = -2, and the extent of 0.5
    // brings that only to -1.5.
    EXPECT_FALSE(outsideX.IntersectsPlanesMasked(planes, 0x2));
    // A set bit beyond the six planes must not hide the rejection by plane 1.
    EXPECT_FALSE(outsideX.IntersectsPlanesMasked(planes, 0x80000002u));
    // The 1 limits the test to the first plane; had planes[1] been included, the box would be
    // rejected.
    EXPECT_TRUE(outsideX.IntersectsPlanes(planes, 1));
}

TEST(AABB, RayIntersection)
{
    AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    float enter, exit;
    // From x = -5 the near face at -1 is 4 away and the far face at 1 is 6 away.
    ASSERT_TRUE(IntersectRayAABB(Ray(Vector3f(-5, 0, 0), Vector3f(1, 0, 0)), box, enter, exit));
    EXPECT_FLOAT_EQ(4.0f, enter);
    EXPECT_FLOAT_EQ(6.0f, exit);
    float distance;
    ASSERT_TRUE(box.IntersectRay(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), distance));
    // A ray that starts inside still hits, and its distance is the entry point behind the origin.
    // Callers must therefore expect negative values.
    EXPECT_FLOAT_EQ(-1.0f, distance);
    // The box lies wholly behind this ray, so it is a miss and not a hit at a negative distance.
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3f(-5, 0, 0), Vector3f(-1, 0, 0)), distance));
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3f(-5, 3, 0), Vector3f(1, 0, 0)), distance));
    // Parallel to a face it lies on: the zero direction components must not produce NaN.
    ASSERT_TRUE(box.IntersectRay(Ray(Vector3f(-5, 1, 0), Vector3f(1, 0, 0)), distance));
    EXPECT_FLOAT_EQ(4.0f, distance);
    // Dividing by minus zero gives minus infinity, so the sign of a zero component must not change
    // the answer.
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3f(-5, 1, 0), Vector3f(1, -0.0f, 0)), distance));
}

TEST(AABB, CornersAndTransforms)
{
    AABB box(Vector3f(1, 2, 3), Vector3f(1, 2, 3));
    Vector3f corners[8];
    box.GetCorners(corners);
    // In the corners checked here, bit 0 of the index picks maximum x, bit 1 maximum y and bit 2
    // maximum z.
    EXPECT_EQ(Vector3f(0, 0, 0), corners[0]);
    EXPECT_EQ(Vector3f(2, 0, 0), corners[1]);
    EXPECT_EQ(Vector3f(0, 4, 0), corners[2]);
    EXPECT_EQ(Vector3f(2, 4, 6), corners[7]);
    MinMaxAABB mm(Vector3f(0, 0, 0), Vector3f(1, 2, 3));
    mm.GetCorners(corners);
    // The min/max form numbers its corners differently: index 2 has both x and y at their maximum.
    // Indices can't be carried over between the two types.
    EXPECT_EQ(Vector3f(1, 2, 0), corners[2]);
    EXPECT_EQ(Vector3f(0, 2, 3), corners[7]);

    // A quarter turn about z maps (x, y) to (-y, x). The centre (1, 2, 3) becomes (-2, 1, 3), then
    // (8, 1, 3) after the move, and the x and y extents swap.
    Quaternionf q = AxisAngleToQuaternion(Vector3f(0, 0, 1), kPI / 2);
    Matrix4x4f m;
    m.SetTR(Vector3f(10, 0, 0), q);
    AABB a, b, c, d;
    TransformBox(box, m, a);
    TransformBoxByPositionRotation(box, Vector3f(10, 0, 0), q, b);
    TransformBoxByCorners(box, m, c);
    EXPECT_TRUE(CompareApproximately(Vector3f(8, 1, 3), a.m_Center, 1e-5f));
    EXPECT_TRUE(CompareApproximately(Vector3f(2, 1, 3), a.m_Extent, 1e-5f));
    EXPECT_TRUE(CompareApproximately(a.m_Center, b.m_Center, 1e-5f));
    EXPECT_TRUE(CompareApproximately(a.m_Extent, b.m_Extent, 1e-5f));
    EXPECT_TRUE(CompareApproximately(a.m_Center, c.m_Center, 1e-5f));
    EXPECT_TRUE(CompareApproximately(a.m_Extent, c.m_Extent, 1e-5f));
    // The round trip restores the box only because a quarter turn keeps its faces on the axes. At
    // other angles the enclosing box grows and the inverse would not shrink it back.
    InverseTransformBox(b, Vector3f(10, 0, 0), q, d);
    EXPECT_TRUE(CompareApproximately(box.m_Center, d.m_Center, 1e-5f));
    EXPECT_TRUE(CompareApproximately(box.m_Extent, d.m_Extent, 1e-5f));
}

TEST(MinMaxAABB, UnionsOfEmptyBoxes)
{
    MinMaxAABB empty;
    EXPECT_FALSE(empty.IsValid());
    MinMaxAABB box(Vector3f(-1, 0, 2), Vector3f(1, 3, 4));
    // The empty box has its minimum at +infinity and its maximum at -infinity, so a per-component
    // min and max returns the other box unchanged.
    MinMaxAABB u = CombineMinMaxBoxes(empty, box);
    EXPECT_EQ(box.min, u.min);
    EXPECT_EQ(box.max, u.max);
    MinMaxAABB none = CombineMinMaxBoxes(empty, empty);
    EXPECT_EQ(Vector3f(kInf, kInf, kInf), none.min);
    EXPECT_EQ(Vector3f(-kInf, -kInf, -kInf), none.max);

    // A count of zero gives the empty box, with no item to read.
    MinMaxAABB fromNothing = MinMaxAABB::FromItems(nullptr, 0);
    EXPECT_FALSE(fromNothing.IsValid());
    // The leading 7 and 8 have no influence on the merged bounds. The second item is flat in y,
    // which is still a valid box.
    MinMaxAABB::Item items[2] = {{7, Vector3f(0, 0, 0), Vector3f(1, 1, 1)}, {8, Vector3f(-2, 0.5f, 0), Vector3f(0, 0.5f, 3)}};
    MinMaxAABB merged = MinMaxAABB::FromItems(items, 2);
    EXPECT_EQ(Vector3f(-2, 0, 0), merged.min);
    EXPECT_EQ(Vector3f(1, 1, 3), merged.max);

    // The second box spans x from 1 to 3 and touches the merged box at x = 1. With a count of 1
    // only the distant first box is looked at.
    AABB boxes[2] = {AABB(Vector3f(10, 0, 0), Vector3f(1, 1, 1)), AABB(Vector3f(2, 1, 3), Vector3f(1, 1, 1))};
    EXPECT_TRUE(merged.IntersectsAnyInclusive(boxes, 2));
    EXPECT_FALSE(merged.IntersectsAnyInclusive(boxes, 1));
}
