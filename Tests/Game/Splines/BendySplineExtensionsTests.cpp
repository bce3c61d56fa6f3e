/*
 * Checks spline helpers against geometry worked out by hand. The matrix, angle and closest-point
 * helpers are called directly on values, while the others get splines that MakeSpline builds in
 * the scene of the base fixture. The splines are short, with round coordinates, so expected TF
 * values follow from simple fractions. The fixture's own helpers hold no state. The copy test
 * refreshes its target before measuring it, whereas the cache test must not refresh, because there
 * Restore alone has to move the samples.
 */
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/BendySplineLocalCache.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "Tests/Game/Splines/SplineTestSupport.h"

// The extension operations the baked layer and the track code build on: matrix rotations, straightness,
// nearest points, copying control points and settings, and the local caches that move sampled curves with
// their control points.

namespace BendySplineExtensionsTestsLocal
{
using Game::BendyInterpolation;
using Game::BendySpline;
using Game::BendySpline_IsStraightLine;
using Game::BendySplineBase_GetNearestPointTFExt;
using OrrinEngine::Matrix4x4;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using Vector3Array = ScriptRuntime::ArrayOf<Vector3>;

class BendySplineExtensionsTest : public SplineSceneTest
{
protected:
    // Copies the points in order into a script array, the form that the array overload of
    // IsStraightLine takes.
    static Vector3Array* Points(const std::vector<Vector3>& points)
    {
        Vector3Array* array = Vector3Array::New(int32_t(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            (*array)[int32_t(i)] = points[i];
        return array;
    }
    // A quaternion and its negation describe the same rotation, so the dot product may come out
    // near 1 or near -1. Taking its absolute value accepts both.
    static void ExpectSameRotation(Quaternion actual, Quaternion expected)
    {
        EXPECT_NEAR(std::abs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
    }
};

// The rotation survives a non-uniform scale in the matrix.
TEST_F(BendySplineExtensionsTest, MatrixRotationIgnoresScale)
{
    const Quaternion q = Quaternion::Euler(30, 45, 10);
    for (const Vector3& scale : {Vector3(1, 1, 1), Vector3(2, 3, 0.5f), Vector3(0.1f, 5, 5)})
        ExpectSameRotation(Game::Matrix44_GetRotation::GetRotation(Matrix4x4::TRS(Vector3(4, 5, 6), q, scale)), q);
}

TEST_F(BendySplineExtensionsTest, StraightLines)
{
    struct Case
    {
        const char* name;
        std::vector<Vector3> points;
        bool straight;
    };
    // In the bent case the direction rises by about 5.7 degrees and then falls by as much, a turn
    // of about 11.4 degrees, far above the tolerance of 0.01.
    const Case cases[] = {
        {"one point", {{0, 0, 0}}, false},
        {"two points", {{0, 0, 0}, {0, 4, 1}}, true},
        {"collinear", {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, true},
        {"bent", {{0, 0, 0}, {1, 0.1f, 0}, {2, 0, 0}}, false},
        // A zero step has the angle of a zero vector, 90 degrees.
        {"repeated point", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false},
    };
    // These rotations lie 40 degrees apart and go only to the two-point case, which must still
    // count as straight. The other cases pass null.
    auto* turned = ScriptRuntime::ArrayOf<Quaternion>::New(2);
    (*turned)[0] = Quaternion::get_identity();
    (*turned)[1] = Quaternion::AngleAxis(40, Vector3(0, 0, 1));
    for (const Case& c : cases)
        EXPECT_EQ(BendySpline_IsStraightLine::IsStraightLine(Points(c.points), c.points.size() == 2 ? turned : nullptr,
                                                            0.01f),
                  c.straight)
            << c.name;

    // The spline form compares the control points' rotations even for two of them.
    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(5, 0, 0)}, BendyInterpolation::Linear);
    EXPECT_TRUE(BendySpline_IsStraightLine::IsStraightLine(spline, 0.01f));
    // The turn is about x, the direction of the line itself, and moves no point. The answer can
    // therefore change only through the comparison of rotations.
    spline->get_ControlPoints()->get_Item(1)->get_transform()->set_localRotation(Quaternion::AngleAxis(10, Vector3(1, 0, 0)));
    EXPECT_FALSE(BendySpline_IsStraightLine::IsStraightLine(spline, 0.01f));
}

TEST_F(BendySplineExtensionsTest, NearestPoints)
{
    // In 3D: a segment along z projects a point beside it; a segment of no length answers its start.
    struct Case
    {
        Vector3 a, b, p;
        bool clamp;
        Vector3 expected;
    };
    // The second and third cases differ only in clamping. The point projects to z = 9, past the
    // end at 4, so clamping answers the end point and the unclamped form follows the infinite line
    // to 9.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 4}, {1, 0, 1}, true, {0, 0, 1}},
                          Case{{0, 0, 0}, {0, 0, 4}, {1, 2, 9}, true, {0, 0, 4}},
                          Case{{0, 0, 0}, {0, 0, 4}, {1, 2, 9}, false, {0, 0, 9}},
                          Case{{1, 1, 1}, {1, 1, 1}, {5, 5, 5}, true, {1, 1, 1}}})
        ExpectVector(BendySplineBase_GetNearestPointTFExt::GetClosetPoint(c.a, c.b, c.p, c.clamp), c.expected);

    // An L of two segments, each 10 long and each covering half of the TF range. The point (0, 3,
    // 5) projects halfway along the first, giving 0.5 / 2 = 0.25. The point (9, 0, 12) projects to
    // 0.9 of the second, giving (1 + 0.9) / 2 = 0.95.
    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 10)}, BendyInterpolation::Linear);
    EXPECT_NEAR(BendySplineBase_GetNearestPointTFExt::GetNearestPointTFCatmulRom(spline, Vector3(0, 3, 5)), 0.25f, 1e-4f);
    EXPECT_NEAR(BendySplineBase_GetNearestPointTFExt::GetNearestPointTFCatmulRom(spline, Vector3(9, 0, 12)), 0.95f, 1e-4f);
    EXPECT_EQ(BendySplineBase_GetNearestPointTFExt::GetNearestPointTFCatmulRom(Add<BendySpline>("Empty"), Vector3()),
              0.0f);
    // The walk halves its step each pass from the start, clamped into the path first.
    EXPECT_NEAR(BendySplineBase_GetNearestPointTFExt::GetNearestPointTFFastWalk(spline, Vector3(2, 0, 10), 0.55f, 0.1f, 8),
                0.6f, 0.01f);
    // The nearest place is still TF 0.6, that is (1 + 0.2) / 2, which the walk from 0.55 finds.
    // Started beyond the path, it is expected to remain in the last tenth, so the result depends
    // on a start close to the answer.
    const float fromBeyond =
        BendySplineBase_GetNearestPointTFExt::GetNearestPointTFFastWalk(spline, Vector3(2, 0, 10), 2.0f, 0.1f, 8);
    EXPECT_GE(fromBeyond, 0.9f);
    EXPECT_LT(fromBeyond, 1.0f);
    // Compared exactly: the full length must give 1 itself, not a value just beside it.
    EXPECT_EQ(Game::BendySplineExt::DistanceToTFSafe(spline, spline->get_Length()), 1.0f);
}

TEST_F(BendySplineExtensionsTest, CopyControlPointsAndSettings)
{
    BendySpline* source = MakeSpline({Vector3(0, 0, 0), Vector3(1, 2, 0)}, BendyInterpolation::CatmulRom, false, "Source");
    BendySpline* target = MakeSpline({Vector3(0, 0, 0), Vector3(1, 2, 0), Vector3(5, 5, 5)}, BendyInterpolation::CatmulRom,
                                     false, "Target");
    // Both splines are Catmull-Rom at this point, and a differing Tension alone must not be
    // reported as a change. The differing curve type set below must be.
    source->Tension = 0.5f;
    EXPECT_FALSE(Game::BendySpline_CopyProperties::CopyPropertiesFrom(target, source, false));
    source->Interpolation = BendyInterpolation::Linear;
    EXPECT_TRUE(Game::BendySpline_CopyProperties::CopyPropertiesFrom(target, source, false));
    EXPECT_EQ(target->Interpolation, BendyInterpolation::Linear);

    // The target starts with three points and the source has two, so the copy must also remove the
    // surplus one. Otherwise the last point would still be (5, 5, 5).
    Game::BendySpline_CopyControlPoints::CopyControlPointsFrom(target, source);
    target->RefreshImmediately();
    EXPECT_EQ(target->get_ControlPointCount(), 2);
    EXPECT_FLOAT_EQ(target->get_Length(), source->get_Length());
    EXPECT_EQ(Game::BendySpline_GetLastControlPoint::GetLastControlPoint(target)->get_Position(), Vector3(1, 2, 0));
    EXPECT_EQ(Game::BendySpline_GetLastControlPoint::GetFirstControlPoint(Add<BendySpline>("Empty")), nullptr);

    EXPECT_EQ(Game::Vector3Utilities::SignedAngle(Vector3(1, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)), 0.0f);
    // Opposite vectors have a zero cross product, which gives no sign, and the expected answer is
    // the positive 180. In the next check x cross z points along -y, against the axis, hence -90.
    EXPECT_NEAR(Game::Vector3Utilities::SignedAngle(Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0)), 180.0f, 1e-3f);
    EXPECT_NEAR(Game::Vector3Utilities::SignedAngle(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)), -90.0f, 1e-3f);
}

// A cache keeps the samples relative to their control points, so restoring it after a move carries the curve
// along without a refresh.
TEST_F(BendySplineExtensionsTest, LocalCacheMovesTheCurveWithItsPoints)
{
    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(4, 3, 0)}, BendyInterpolation::CatmulRom);
    // Held as a copy of the value, so that Restore cannot alter it along with the curve.
    const Vector3 before = (*spline->get_Item(1)->Approximation)[5];
    Game::BendySplineLocalCache* cache = ScriptRuntime::New<Game::BendySplineLocalCache>();
    cache->Capture(spline);
    // Three points make two segments, and the cache holds one entry for each.
    ASSERT_EQ(cache->segments->get_Length(), 2);
    // Moves the control points along with their parent but leaves the samples where they were, as
    // no refresh or frame step follows. The shift of 5 in y must come from Restore.
    spline->get_transform()->set_position(Vector3(0, 5, 0));
    cache->Restore(spline);
    ExpectVector((*spline->get_Item(1)->Approximation)[5], before + Vector3(0, 5, 0));
}

}
