/*
 * Checks the script API's colour, gradient, rectangle, bounds, ray, plane, frustum, gizmo and bone
 * weight types against hand-worked results. Each case builds its values locally, calls the binding
 * methods directly, and compares numbers, text forms or the exception raised. Many comparisons are
 * exact on purpose: edge rules, hash bit patterns and rounding are part of what the cases hold
 * fixed, so a change that is only numerically close can still fail here.
 */
#include <cmath>
#include <limits>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Math/Gradient.h"
#include "ScriptApi/Maths/BoneWeight.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/GeometryUtility.h"
#include "ScriptApi/Maths/GizmoCapture.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Gradient.h"
#include "ScriptApi/Maths/Rect.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

using namespace OrrinEngine;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();

class ShapeTest : public BindingTest
{
};

// Going through the text form compares all four channels at once and gives a readable failure.
std::string Bytes(Color32 c)
{
    return ToUtf8(c.ToString());
}
}

// The byte conversion truncates (only 1 gives 255) and clamps out-of-range and NaN channels.
TEST_F(ShapeTest, ColourConversions)
{
    // Scaling by 255 and dropping the fraction explains the expected bytes: 0.5 gives 127.5 and so
    // 127, 0.999 gives 254.7 and so 254, while 0.0039 gives 0.99 and so 0 but 0.0040 gives 1.02
    // and so 1.
    const struct
    {
        Color in;
        const char* out;
    } cases[] = {
        {{1, 0.5f, 0, 1}, "RGBA(255, 127, 0, 255)"},
        {{1.2f, -0.1f, kNaN, 0.999f}, "RGBA(255, 0, 0, 254)"},
        {{0.0039f, 0.0040f, 1.0f, 0.5f}, "RGBA(0, 1, 255, 127)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bytes(Color32(c.in)), c.out);
    // The way back divides by 255, so 128 becomes 0.50196 and not the 0.5 that truncates to 127.
    Color back = Color32(255, 128, 0, 255);
    EXPECT_TRUE(back.Equals(Color(1, 0.5019608f, 0, 1)));

    // The factor 2 is clamped to 1, so the blend stops at white.
    EXPECT_TRUE(Color::Lerp(Color::get_black(), Color::get_white(), 2).Equals(Color::get_white()));
    EXPECT_TRUE(Color::Lerp(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0.25f).Equals(Color(0.25f, 0.25f, 0.25f, 0.25f)));
    EXPECT_TRUE((Color::get_white() * 0.5f).Equals(Color(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE((Color(1, 0.5f, 2, 1) * Color(0.5f, 0.5f, 0.5f, 0.5f)).Equals(Color(0.5f, 0.25f, 1, 0.5f)));
    EXPECT_TRUE(Color::get_yellow() != Color(1, 1, 0, 1));
    EXPECT_FALSE(Color::get_grey() != Color::get_gray());
    EXPECT_EQ(Color(1, 2, 3).a, 1.0f);
    EXPECT_EQ(ToUtf8(Color(1, 2, 3).ToString()), "RGBA(1.000, 2.000, 3.000, 1.000)");
    // The hash must agree with that of a Vector4 holding the same four floats in the same order.
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 0.4f).GetHashCode(), Vector4(0.1f, 0.2f, 0.3f, 0.4f).GetHashCode());
    EXPECT_EQ(RaisedClass([] { Color().get_Item(4); }), "System.IndexOutOfRangeException");
}

// A script gradient owns a native gradient with two white keys, freed by the finaliser's clean-up.
TEST_F(ShapeTest, GradientOwnsNativeGradient)
{
    OrrinEngine::Gradient* gradient = ScriptRuntime::New<OrrinEngine::Gradient>();
    ASSERT_NE(gradient->m_Ptr, nullptr);
    // The script object holds its native part as an untyped pointer, hence the cast. The native
    // checks must come before the finaliser runs, since this pointer dangles afterwards.
    auto* native = static_cast<::Gradient*>(gradient->m_Ptr);
    EXPECT_EQ(native->m_NumColorKeys, 2);
    EXPECT_EQ(native->m_NumAlphaKeys, 2);
    EXPECT_EQ(native->m_ColorTimes[1], 65535);
    EXPECT_EQ(native->m_Keys[0].GetUInt32(), 0xffffffffu);
    gradient->FinalizeOverride();
    EXPECT_EQ(gradient->m_Ptr, nullptr);
    // A second clean-up finds the pointer already null and must not free again.
    gradient->FinalizeOverride();
}

TEST_F(ShapeTest, Rectangles)
{
    Rect r(0, 0, 10, 10);
    // The test is half-open: the minimum edges belong to the rectangle and the maximum edges do
    // not, so (0, 0) is inside while x = 10 or y = 10 is outside.
    const struct
    {
        Vector2 point;
        bool inside;
    } points[] = {{{0, 0}, true}, {{9.99f, 9.99f}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-0.01f, 5}, false}};
    for (const auto& p : points)
        EXPECT_EQ(r.Contains(p.point), p.inside) << p.point.x << "," << p.point.y;
    // A negative width is not normalised: x would have to be at least 10 and below 0, which no
    // point meets.
    EXPECT_FALSE(Rect(10, 0, -10, 10).Contains(Vector2(5, 5)));
    EXPECT_TRUE(r.Contains(Vector3(5, 5, 100)));
    // Setting one edge keeps the opposite edge in place and changes the size. With the right edge
    // at 10, a left edge of 2 leaves width 8; a right edge of 4 then leaves width 2.
    r.set_xMin(2);
    EXPECT_EQ(r.get_x(), 2.0f);
    EXPECT_EQ(r.get_width(), 8.0f);
    r.set_xMax(4);
    EXPECT_EQ(r.get_width(), 2.0f);
    r.set_yMin(-5);
    EXPECT_EQ(r.get_height(), 15.0f);
    // Unlike the vectors' ==, this comparison has no tolerance: one float step in the height is
    // enough to differ.
    EXPECT_FALSE(Rect(0, 0, 1, 1) == Rect(0, 0, 1, 1.0000001f));
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 6) == Rect(1, 2, 3, 4));
    EXPECT_TRUE(Rect(0, 0, 2, 4).get_center().Equals(Vector2(1, 2)));
    EXPECT_EQ(ToUtf8(Rect(0, 0, 10, 2.5f).ToString()), "(x:0.00, y:0.00, width:10.00, height:2.50)");
    Rect hashed(1, 2, 3, 4);
    // The hash mixes the float bit patterns in the order x, width, y, height, which is why 3
    // (0x40400000) comes before 2 (0x40000000).
    EXPECT_EQ(hashed.GetHashCode(), 0x3f800000 ^ (0x40400000 << 2) ^ (0x40000000 >> 2) ^ (0x40800000 >> 1));
    // Equals treats NaN as equal to itself, while == follows the floating-point rule that NaN
    // equals nothing.
    EXPECT_TRUE(Rect(kNaN, 0, 0, 0).Equals(ScriptRuntime::Box(Rect(kNaN, 0, 0, 0))));
    EXPECT_FALSE(Rect(kNaN, 0, 0, 0) == Rect(kNaN, 0, 0, 0));
}

TEST_F(ShapeTest, BoundsQueries)
{
    // The second argument is the full size, so this box reaches 1 from its centre on each axis.
    // Points on a face count as inside.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_EQ(b.SqrDistance({3, 0, 0}), 4.0f);
    EXPECT_EQ(b.SqrDistance({0.5f, 0, 0}), 0.0f);
    // The box grows from -1..1 to -1..5 on x, which moves the centre to 2 and makes the extent 3.
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_TRUE(b.get_center().Equals(Vector3(2, 0, 0)));
    EXPECT_TRUE(b.get_extents().Equals(Vector3(3, 1, 1)));
    Bounds grown({0, 0, 0}, {2, 2, 2});
    // The amount is added to the full size, so each face moves out by 1. Setting the minimum to -1
    // then keeps the maximum at 2, giving the centre 0.5.
    grown.Expand(2.0f);
    EXPECT_TRUE(grown.get_size().Equals(Vector3(4, 4, 4)));
    grown.set_min({-1, -1, -1});
    EXPECT_TRUE(grown.get_center().Equals(Vector3(0.5f, 0.5f, 0.5f)));
    // Boxes that only share a face, here at x = 1, still intersect.
    EXPECT_TRUE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(ToUtf8(Bounds({0, 0, 0}, {2, 2, 2}).ToString()), "Center: (0.0, 0.0, 0.0), Extents: (1.0, 1.0, 1.0)");
    EXPECT_EQ(ToUtf8(Bounds({0, 0, 0}, {2, 2, 2}).ToString(Str("F2"))),
              "Center: (0.00, 0.00, 0.00), Extents: (1.00, 1.00, 1.00)");
}

// The slab test: entry distance, negative from inside, and no write to the distance on a miss.
TEST_F(ShapeTest, BoundsIntersectRay)
{
    Bounds box({0, 0, 0}, {2, 2, 2});
    // Distances run along the normalised direction: the diagonal ray covers 4 on both x and y,
    // hence 4 times the root of 2. A ray sliding along the face x = 1 hits, and a box wholly
    // behind the origin is a miss.
    const struct
    {
        Ray ray;
        bool hit;
        float distance;
    } cases[] = {
        {{{0, 0, -5}, {0, 0, 1}}, true, 4.0f},
        {{{0, 0, 0}, {0, 0, 1}}, true, -1.0f},
        {{{0, 0, -5}, {0, 1, 0}}, false, 0.0f},
        {{{0, 0, 5}, {0, 0, 1}}, false, 0.0f},
        {{{1, 0, -5}, {0, 0, 1}}, true, 4.0f},
        {{{-5, -5, 0}, {1, 1, 0}}, true, 4.0f * std::sqrt(2.0f)},
    };
    for (const auto& c : cases)
    {
        float distance = 123.0f;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit) << ToUtf8(c.ray.ToString());
        EXPECT_NEAR(distance, c.hit ? c.distance : 123.0f, 1e-4f);
        EXPECT_EQ(box.IntersectRay(c.ray), c.hit);
    }
    // The entry distance is the reciprocal of the direction times the offset (dividing rounds this one apart).
    const Ray slanted({0, 0, -3.3f}, {0.3f, 0, 1});
    // This ray enters through the face z = -1, 2.3 away in z, where x is 0.69 and still within the
    // box.
    float distance = 0.0f;
    ASSERT_TRUE(box.IntersectRay(slanted, distance));
    EXPECT_EQ(distance, (1.0f / slanted.get_direction().z) * (3.3f - 1.0f));
}

TEST_F(ShapeTest, RaysAndPlanes)
{
    EXPECT_TRUE(Ray({0, 0, 0}, {0, 0, 2}).get_direction().Equals(Vector3(0, 0, 1)));
    // A direction this short becomes zero instead of being scaled up to unit length.
    EXPECT_TRUE(Ray({0, 0, 0}, {0, 0, 1e-6f}).get_direction().Equals(Vector3(0, 0, 0)));
    EXPECT_TRUE(Ray({1, 0, 0}, {0, 1, 0}).GetPoint(2).Equals(Vector3(1, 2, 0)));
    EXPECT_EQ(ToUtf8(Ray({1, 2, 3}, {0, 0, 1}).ToString()), "Origin: (1.0, 2.0, 3.0), Dir: (0.0, 0.0, 1.0)");

    // The normal is scaled to unit length first, and the distance is minus its dot product with
    // the point: -(1 * 3) = -3. GetSide is strict, so a point on the plane is not in front.
    Plane p({0, 2, 0}, Vector3(0, 3, 0));
    EXPECT_TRUE(p.get_normal().Equals(Vector3(0, 1, 0)));
    EXPECT_EQ(p.get_distance(), -3.0f);
    EXPECT_TRUE(p.GetSide({0, 4, 0}));
    EXPECT_FALSE(p.GetSide({0, 3, 0}));
    // The normal is the cross product of the edges from the first point to the second and third,
    // so swapping two points flips it. Points on one line give a zero normal.
    Plane fromPoints({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(fromPoints.get_normal().Equals(Vector3(0, 1, 0)));
    EXPECT_TRUE(Plane({0, 0, 0}, {1, 0, 0}, {2, 0, 0}).get_normal().Equals(Vector3(0, 0, 0)));

    // Starting at -1 shows that a parallel ray writes 0. A plane behind the ray also returns
    // false, yet still writes its negative distance, unlike the box test on a miss.
    float enter = -1;
    EXPECT_FALSE(p.Raycast(Ray({0, 0, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_TRUE(p.Raycast(Ray({0, 0, 0}, {0, 1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 3.0f);
    EXPECT_FALSE(p.Raycast(Ray({0, 0, 0}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, -3.0f);
}

// Planes from a projection have inward normals: points inside the frustum are on the front of all six.
TEST_F(ShapeTest, FrustumPlanes)
{
    auto* planes = GeometryUtility::CalculateFrustumPlanes(Matrix4x4::get_identity());
    ASSERT_EQ(planes->get_Length(), 6);
    // The order is fixed: left, right, bottom, top, near, far. The identity gives the cube from -1
    // to 1, so each plane lies 1 from the origin.
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_TRUE((*planes)[i].get_normal().Equals(normals[i])) << i;
        EXPECT_EQ((*planes)[i].get_distance(), 1.0f) << i;
    }
    // The view looks down -z. At depth 10 the half height is 10 * tan(30°), about 5.8, so y = 10
    // falls outside.
    auto* frustum = GeometryUtility::CalculateFrustumPlanes(Matrix4x4::Perspective(60, 1.5f, 1, 100));
    auto insideAll = [&](Vector3 point) {
        for (int i = 0; i < 6; ++i)
            if (!(*frustum)[i].GetSide(point))
                return false;
        return true;
    };
    EXPECT_TRUE(insideAll({0, 0, -10}));
    EXPECT_FALSE(insideAll({0, 0, -0.5f}));
    EXPECT_FALSE(insideAll({0, 0, -101}));
    EXPECT_FALSE(insideAll({0, 10, -10}));
    // The near plane faces -z and passes through z = -1, so its distance is -1.
    EXPECT_NEAR((*frustum)[4].get_distance(), -1.0f, 1e-4f);
    EXPECT_EQ(RaisedMessage([] {
                  GeometryUtility::Internal_ExtractPlanes(ScriptRuntime::ArrayOf<Plane>::New(2),
                                                          Matrix4x4::get_identity());
              }),
              "Planes array must be of length 6.");
}

// Gizmos keep nothing: the matrix always reads as the identity and the colour in use stays white, whatever was set
// or drawn.
TEST_F(ShapeTest, GizmosDrawNothing)
{
    Gizmos::set_matrix(Matrix4x4::TRS({1, 2, 3}, Quaternion::get_identity(), {1, 1, 1}));
    Gizmos::set_color(Color::get_red());
    Gizmos::DrawLine({0, 0, 0}, {1, 1, 1});
    // NaN and negative sizes are passed on purpose: the draw calls must return without raising.
    Gizmos::DrawRay({0, 0, 0}, {kNaN, 0, 0});
    Gizmos::DrawWireSphere({0, 0, 0}, -1);
    Gizmos::DrawSphere({0, 0, 0}, kNaN);
    Gizmos::DrawWireCube({0, 0, 0}, {-1, -1, -1});
    Gizmos::DrawCube({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Gizmos::get_matrix().Equals(Matrix4x4::get_identity()));
    EXPECT_TRUE(GizmoCapture::GetColor().Equals(Color(1, 1, 1, 1)));
}

TEST_F(ShapeTest, BoneWeights)
{
    BoneWeight a;
    a.set_weight0(0.5f);
    a.set_weight1(0.5f);
    a.set_boneIndex0(0);
    a.set_boneIndex1(1);
    a.set_boneIndex2(2);
    a.set_boneIndex3(3);
    BoneWeight nudged = a;
    // The nudge is within the tolerance of == but not of Equals, which compares the weights
    // exactly.
    nudged.set_weight0(0.5f + 1e-6f);
    EXPECT_TRUE(a == nudged);
    EXPECT_FALSE(a.Equals(ScriptRuntime::Box(nudged)));
    EXPECT_TRUE(a.Equals(ScriptRuntime::Box(a)));
    // Both weights are 0.5, so the swap describes the same influences, but slots are compared in
    // order and the result differs.
    BoneWeight swapped = a;
    swapped.set_boneIndex0(1);
    swapped.set_boneIndex1(0);
    EXPECT_TRUE(a != swapped);
    EXPECT_FALSE(a.Equals(ScriptRuntime::Box(swapped)));
    // The indices go in unscaled or shifted by 2, 2 and 1, then the bits of 0.5 for the first two
    // weights. The other two weights were never set and add nothing, so a new value must start
    // zeroed.
    EXPECT_EQ(a.GetHashCode(), 0 ^ (1 << 2) ^ (2 >> 2) ^ (3 >> 1) ^ (0x3f000000 << 5) ^ (0x3f000000 << 4));
    Resolution r;
    r.set_width(640);
    r.set_refreshRate(60);
    EXPECT_EQ(r.get_width(), 640);
    EXPECT_EQ(r.get_refreshRate(), 60);
    // The sizes are checked at compile time, so adding or widening a field stops the build.
    static_assert(sizeof(BoneWeight) == 32 && sizeof(Resolution) == 12 && sizeof(HumanLimit) == 44);
}
