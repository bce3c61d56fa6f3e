#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "Tests/Game/Splines/SplineTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>

// Splines of control points on the player loop: the mapping of TF to segments, the curve types, lengths and
// distances, up vectors and rotations, and the deferred refresh.

namespace BendySplineTestsLocal
{
using Game::BendyInterpolation;
using Game::BendyOrientationSwirl;
using Game::BendySpline;
using Game::BendySplineSegment;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using Vector3Array = ScriptRuntime::ArrayOf<Vector3>;

class BendySplineTest : public SplineSceneTest
{
protected:
    std::vector<Vector3> AlongX(int count, float step = 1.0f)
    {
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i)
            points.push_back(Vector3(step * float(i), 0, 0));
        return points;
    }
};

// The settings and control-point fields a new component has, which authored data leaves out.
TEST_F(BendySplineTest, NewSplineAndControlPointDefaults)
{
    BendySpline* spline = MakeSpline(AlongX(2), BendyInterpolation::CatmulRom);
    EXPECT_EQ(spline->Granularity, 20);
    EXPECT_EQ(spline->Orientation, Game::BendyOrientation::Tangent);
    EXPECT_EQ(spline->InitialUpVector, Game::BendyInitialUpDefinition::MinAxis);
    EXPECT_TRUE(spline->AutoEndTangents);
    BendySplineSegment* fresh = AddChild("Loose", nullptr)->get_gameObject()->AddComponent<BendySplineSegment>().Get();
    EXPECT_EQ(fresh->HandleIn, Vector3(-1, 0, 0));
    EXPECT_EQ(fresh->HandleOut, Vector3(1, 0, 0));
    EXPECT_EQ(fresh->HandleScale, 1.0f);
    EXPECT_EQ(fresh->get_ControlPointIndex(), -1);
    EXPECT_EQ(fresh->get_SegmentIndex(), -1);
}

// How many control points form segments, by curve type, end tangents and closing.
TEST_F(BendySplineTest, SegmentCountsByCurveType)
{
    struct Case
    {
        BendyInterpolation interpolation;
        bool autoEndTangents;
        bool closed;
        int segments;
    };
    const Case cases[] = {
        {BendyInterpolation::CatmulRom, true, false, 4}, {BendyInterpolation::CatmulRom, false, false, 2},
        {BendyInterpolation::CatmulRom, true, true, 5},  {BendyInterpolation::TCB, false, false, 2},
        {BendyInterpolation::Linear, false, false, 4},   {BendyInterpolation::Bezier, true, false, 4},
        {BendyInterpolation::Linear, true, true, 5},
    };
    for (const Case& c : cases)
    {
        BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 1, 0), Vector3(3, 0, 0),
                                          Vector3(4, 2, 0)},
                                         c.interpolation, c.closed);
        spline->AutoEndTangents = c.autoEndTangents;
        spline->RefreshImmediately();
        EXPECT_EQ(spline->get_Count(), c.segments) << int(c.interpolation) << " " << c.autoEndTangents;
        EXPECT_EQ(spline->get_ApproximationPointCount(), c.segments * 21);
    }
}

// TF shares the range equally among segments and clamps; a point without segment maps to an end.
TEST_F(BendySplineTest, TFMapsToSegmentsAndBack)
{
    BendySpline* spline = MakeSpline(AlongX(5), BendyInterpolation::Linear);
    ASSERT_EQ(spline->get_Count(), 4);
    float localF = -1;
    EXPECT_EQ(spline->TFToSegment(1.0f, localF), spline->get_Item(3));
    EXPECT_EQ(localF, 1.0f);
    EXPECT_EQ(spline->TFToSegment(0.5f, localF), spline->get_Item(2));
    EXPECT_EQ(localF, 0.0f);
    EXPECT_EQ(spline->TFToSegment(-3.0f, localF), spline->get_Item(0));
    EXPECT_EQ(localF, 0.0f);
    EXPECT_EQ(spline->get_Item(4), nullptr);
    EXPECT_EQ(spline->get_Item(-1), nullptr);

    BendySplineSegment* last = spline->get_ControlPoints()->get_Item(4);
    EXPECT_EQ(last->get_SegmentIndex(), -1);
    EXPECT_EQ(spline->SegmentToTF(last), 1.0f);
    EXPECT_FLOAT_EQ(spline->SegmentToTF(spline->get_Item(1), 0.5f), 0.375f);
    EXPECT_EQ(last->get_NextControlPoint(), nullptr);
    EXPECT_EQ(last->get_PreviousSegment(), spline->get_Item(3));
    EXPECT_TRUE(spline->get_Item(0)->get_IsFirstSegment());
    EXPECT_TRUE(spline->get_Item(3)->get_IsLastSegment());

    BendySpline* single = MakeSpline(AlongX(1), BendyInterpolation::Linear, false, "Single");
    EXPECT_EQ(single->get_Count(), 0);
    EXPECT_EQ(single->SegmentToTF(single->get_ControlPoints()->get_Item(0)), 0.0f);
    EXPECT_EQ(single->TFToSegment(0.5f), nullptr);
    EXPECT_EQ(single->Interpolate(0.5f), Vector3());
    EXPECT_EQ(single->DistanceToTF(1.0f), 0.0f);
    EXPECT_EQ(single->GetNearestPointTF(Vector3()), -1.0f);
}

// A straight two-point spline measures exactly, both ways, and clamps distances outside it.
TEST_F(BendySplineTest, LinearLengthAndDistances)
{
    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(10, 0, 0)}, BendyInterpolation::Linear);
    ASSERT_EQ(spline->get_Count(), 1);
    EXPECT_NEAR(spline->get_Length(), 10.0f, 1e-5f);
    EXPECT_NEAR(spline->TFToDistance(0.25f), 2.5f, 1e-5f);
    EXPECT_NEAR(spline->DistanceToTF(7.5f), 0.75f, 1e-6f);
    ExpectVector(spline->Interpolate(0.5f), Vector3(5, 0, 0), 1e-5f);
    EXPECT_EQ(spline->DistanceToTF(-1.0f), 0.0f);
    EXPECT_NEAR(spline->DistanceToTF(25.0f), 1.0f, 1e-6f);
    BendySplineSegment* segment = spline->get_Item(0);
    EXPECT_EQ(spline->InterpolateFast(1.0f), (*segment->Approximation)[20]);
    EXPECT_EQ(spline->InterpolateFast(0.0f), (*segment->Approximation)[0]);
    EXPECT_EQ(spline->GetApproximation()->get_Length(), 21);
    ExpectVector(spline->GetTangent(1.0f), Vector3(1, 0, 0));
}

// The fast queries just below the end of a segment stay on its last sample pair, also where the quotient of the
// position and the step lands on the granularity itself.
TEST_F(BendySplineTest, FastQueriesJustBelowTheEndStayInTheSamples)
{
    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(10, 0, 0)}, BendyInterpolation::Linear);
    const float nearEnd = std::nextafter(1.0f, 0.0f);
    for (int32_t granularity : {20, 25, 31, 50})
    {
        spline->Granularity = granularity;
        spline->SplineRefreshImmediately();
        BendySplineSegment* segment = spline->get_Item(0);
        ExpectVector(segment->InterpolateFast(nearEnd), Vector3(10, 0, 0), 1e-4f);
        ExpectVector(segment->GetTangentFast(nearEnd), Vector3(1, 0, 0), 1e-4f);
        EXPECT_NEAR(segment->LocalFToDistance(nearEnd), 10.0f, 1e-4f) << granularity;
    }
}

// Closing adds the segment back to the first point: TF 1 lies there, and distances add up exactly.
TEST_F(BendySplineTest, ClosedSplineWrapsAround)
{
    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 3, 0)},
                                     BendyInterpolation::Linear, true);
    ASSERT_EQ(spline->get_Count(), 3);
    BendySplineSegment* first = spline->get_Item(0);
    BendySplineSegment* last = spline->get_Item(2);
    EXPECT_EQ(last->get_NextControlPoint(), first);
    EXPECT_EQ(first->get_Distance(), 0.0f);
    EXPECT_EQ(last->get_Distance() + last->get_Length(), spline->get_Length());
    EXPECT_NEAR(spline->get_Length(), 12.0f, 1e-4f);
    float localF;
    EXPECT_EQ(spline->TFToSegment(1.0f, localF), last);
    EXPECT_EQ(localF, 1.0f);
    ExpectVector(spline->Interpolate(1.0f), Vector3(0, 0, 0));
    EXPECT_EQ(first->get_PreviousSegment(), last);
    EXPECT_TRUE(first->get_IsFirstSegment());
    EXPECT_TRUE(last->get_IsLastSegment());
    EXPECT_EQ(spline->GetApproximation()->get_Length(), 3 * 20 + 1);
}

// The curve formulas: Catmull-Rom passes its inner points, TCB with zero parameters is Catmull-Rom, Bezier starts
// and ends on its end points.
TEST_F(BendySplineTest, CurveFormulas)
{
    const Vector3 t0(-1, 2, 0), p0(0, 0, 1), p1(3, 1, -2), t1(5, -2, 4);
    ExpectVector(BendySpline::CatmulRom(t0, p0, p1, t1, 0.0f), p0, 1e-6f);
    ExpectVector(BendySpline::CatmulRom(t0, p0, p1, t1, 1.0f), p1, 1e-6f);
    for (float f : {0.1f, 0.37f, 0.5f, 0.9f})
        ExpectVector(BendySpline::TCB(t0, p0, p1, t1, f, 0, 0, 0, 0, 0, 0), BendySpline::CatmulRom(t0, p0, p1, t1, f),
                     1e-5f);
    // Halfway: (p0 + 3 t0 + 3 t1 + p1) / 8.
    ExpectVector(BendySpline::Bezier(t0, p0, p1, t1, 0.5f), (p0 + t0 * 3.0f + t1 * 3.0f + p1) / 8.0f, 1e-5f);
    ExpectVector(BendySpline::Bezier(t0, p0, p1, t1, 1.0f), p1, 1e-6f);
    // Tension 1 flattens the tangents: the curve stays nearer the chord than Catmull-Rom does.
    const Vector3 tense = BendySpline::TCB(t0, p0, p1, t1, 0.5f, 1, 0, 0, 1, 0, 0);
    ExpectVector(tense, (p0 + p1) / 2.0f, 1e-5f);
}

// A curved Catmull-Rom spline samples through its control points, and the nearest point of a control point
// between two segments is that control point's TF.
TEST_F(BendySplineTest, CatmulRomThroughPointsAndNearestPoint)
{
    const std::vector<Vector3> points = {Vector3(0, 0, 0), Vector3(2, 1, 0), Vector3(4, 0, 0), Vector3(6, 2, 0)};
    BendySpline* spline = MakeSpline(points, BendyInterpolation::CatmulRom);
    ASSERT_EQ(spline->get_Count(), 3);
    for (int i = 0; i < 3; ++i)
        ExpectVector(spline->Interpolate(float(i) / 3.0f), points[size_t(i)]);
    ExpectVector(spline->Interpolate(1.0f), points[3]);
    EXPECT_NEAR(spline->GetNearestPointTF(points[1]), 1.0f / 3.0f, 1e-5f);
    // Distances follow the chords: the length is at least the polyline's.
    EXPECT_GT(spline->get_Length(), 2.0f * std::sqrt(5.0f) + std::sqrt(8.0f) - 1e-3f);
    const float d = spline->TFToDistance(0.6f);
    EXPECT_NEAR(spline->DistanceToTF(d), 0.6f, 1e-4f);
}

// Edge smoothing averages the tangents where two segments meet: the sample before the corner and the one after.
TEST_F(BendySplineTest, SmoothEdgeTangentJoinsTangents)
{
    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0)}, BendyInterpolation::Linear);
    BendySplineSegment* first = spline->get_Item(0);
    BendySplineSegment* second = spline->get_Item(1);
    ExpectVector((*first->ApproximationT)[19], Vector3(1, 0, 0));
    ExpectVector((*second->ApproximationT)[0], Vector3(0, 1, 0));
    second->SmoothEdgeTangent = true;
    spline->RefreshImmediately();
    ExpectVector((*first->ApproximationT)[20], Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ((*first->ApproximationT)[20], (*second->ApproximationT)[0]);
}

// The initial up vector and its transport: a straight spline keeps it; a swirl turns it by steps.
TEST_F(BendySplineTest, OrientationAlongStraightAndSwirledSplines)
{
    struct AxisCase
    {
        Vector3 v, axis;
    };
    // By magnitude, so a negative direction is never answered by its own axis.
    for (const AxisCase& c : {AxisCase{Vector3(1, 0, 0), Vector3(0, 0, 1)}, AxisCase{Vector3(0, 0, 1), Vector3(0, 1, 0)},
                              AxisCase{Vector3(0, 0, -1), Vector3(0, 1, 0)}, AxisCase{Vector3(0, -1, 0), Vector3(0, 0, 1)},
                              AxisCase{Vector3(-3, 1, 2), Vector3(0, 1, 0)}})
        EXPECT_EQ(BendySpline::minAxis(c.v), c.axis);
    EXPECT_NEAR(BendySpline::AngleSigned(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(BendySpline::AngleSigned(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, -1)), -90.0f, 1e-4f);

    BendySpline* spline = MakeSpline(AlongX(3), BendyInterpolation::Linear);
    for (int s = 0; s < spline->get_Count(); ++s)
        for (const Vector3& up : *spline->get_Item(s)->ApproximationUp)
            ExpectVector(up, Vector3(0, 0, 1), 1e-5f);
    const Quaternion end = spline->GetOrientationFast(1.0f);
    ExpectVector(end * Vector3(0, 0, 1), Vector3(1, 0, 0));
    ExpectVector(end * Vector3(0, 1, 0), Vector3(0, 0, 1));

    spline->Swirl = BendyOrientationSwirl::Segment;
    spline->SwirlTurns = 1.0f;
    spline->RefreshImmediately();
    Vector3Array* up = spline->get_Item(0)->ApproximationUp;
    // 18 degrees a sample about the tangent (x), one turn a segment.
    EXPECT_NEAR(Vector3::Angle((*up)[0], (*up)[1]), 18.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle((*up)[0], (*up)[5]), 90.0f, 1e-3f);
    ExpectVector((*up)[20], (*up)[0], 1e-4f);

    spline->Swirl = BendyOrientationSwirl::Spline;
    spline->RefreshImmediately();
    EXPECT_NEAR(Vector3::Angle((*spline->get_Item(0)->ApproximationUp)[0], (*spline->get_Item(0)->ApproximationUp)[20]),
                180.0f, 1e-2f);
}

// On a closed loop the seam twist is spread out: the last up vector is exactly the first.
TEST_F(BendySplineTest, ClosedTangentLoopClosesItsFrame)
{
    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(4, 1, 0), Vector3(4, 3, 3), Vector3(0, 2, 2)},
                                     BendyInterpolation::CatmulRom, true);
    ASSERT_EQ(spline->get_Count(), 4);
    EXPECT_EQ((*spline->get_Item(3)->ApproximationUp)[20], (*spline->get_Item(0)->ApproximationUp)[0]);
}

// Control-point orientation blends the points' up vectors without renormalising.
TEST_F(BendySplineTest, ControlPointOrientationBlends)
{
    BendySpline* spline = MakeSpline(AlongX(2), BendyInterpolation::Linear);
    spline->Orientation = Game::BendyOrientation::ControlPoints;
    spline->get_ControlPoints()->get_Item(1)->get_Transform()->set_rotation(
        Quaternion::AngleAxis(90.0f, Vector3(1, 0, 0)));
    spline->RefreshImmediately();
    const Vector3 half = spline->GetOrientationUpFast(0.5f);
    ExpectVector(half, Vector3(0, 0.5f, 0.5f));
    EXPECT_NEAR(half.get_magnitude(), 0.7071f, 1e-3f);
}

// Refreshing without orientation leaves tangents and up vectors zero; without length, the distance arrays empty
// while the old length stays.
TEST_F(BendySplineTest, PartialRefreshes)
{
    BendySpline* spline = MakeSpline(AlongX(3), BendyInterpolation::Linear);
    spline->RefreshImmediately(true, false, false);
    for (const Vector3& t : *spline->get_Item(0)->ApproximationT)
        EXPECT_EQ(t, Vector3());
    const Quaternion rotation = spline->GetOrientationFast(0.3f);
    EXPECT_EQ(rotation.w, 1.0f);
    EXPECT_EQ(Vector3(rotation.x, rotation.y, rotation.z), Vector3());
    spline->RefreshImmediately(false, true, false);
    EXPECT_EQ(spline->get_Item(0)->ApproximationDistances->get_Length(), 0);
    EXPECT_NEAR(spline->get_Length(), 2.0f, 1e-5f);
    // Skipped when asked to and already initialised.
    spline->get_ControlPoints()->get_Item(2)->set_Position(Vector3(5, 0, 0));
    spline->RefreshImmediately(true, true, true);
    EXPECT_NEAR(spline->get_Length(), 2.0f, 1e-5f);
}

// On the player loop: the first update refreshes a spline that was never refreshed; a moved control point is
// noticed and refreshes the spline in the same update, raising the callbacks once each.
TEST_F(BendySplineTest, UpdateRefreshesAfterControlPointsMove)
{
    BendySpline* spline = Add<BendySpline>("Spline");
    spline->Interpolation = BendyInterpolation::Linear;
    for (int i = 0; i < 3; ++i)
        AddControlPoint(spline, i, Vector3(float(i), 0, 0));
    EXPECT_FALSE(spline->get_IsInitialized());
    Step();
    EXPECT_TRUE(spline->get_IsInitialized());
    EXPECT_NEAR(spline->get_Length(), 2.0f, 1e-5f);

    int refreshes = 0, changes = 0;
    int* refreshCount = &refreshes;
    int* changeCount = &changes;
    spline->add_OnRefresh(Game::RefreshEvent::FromLambda<Game::RefreshEvent>(
        [refreshCount](Game::BendySplineBase*) { ++*refreshCount; }));
    spline->add_OnControlPointChange(Game::RefreshEvent::FromLambda<Game::RefreshEvent>(
        [changeCount](Game::BendySplineBase*) { ++*changeCount; }));
    Step();
    EXPECT_EQ(refreshes, 0);
    spline->get_ControlPoints()->get_Item(2)->set_Position(Vector3(2, 3, 0));
    Step();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_NEAR(spline->get_Length(), 1.0f + std::sqrt(10.0f), 1e-4f);

    // Disabling drops the initialised state unless the owner keeps it.
    spline->set_enabled(false);
    EXPECT_FALSE(spline->get_IsInitialized());
    spline->skipDeinitialiseOnDisable = true;
    spline->set_enabled(true);
    Step();
    spline->set_enabled(false);
    EXPECT_TRUE(spline->get_IsInitialized());
}

// Control points are ordered by name at every hierarchy refresh, whatever order they were added in; a dead one
// is dropped; renaming numbers them by their place.
TEST_F(BendySplineTest, ControlPointsOrderedByName)
{
    BendySpline* spline = Add<BendySpline>("Spline");
    spline->Interpolation = BendyInterpolation::Linear;
    AddControlPoint(spline, 2, Vector3(2, 0, 0));
    AddControlPoint(spline, 0, Vector3(0, 0, 0));
    AddControlPoint(spline, 1, Vector3(1, 0, 0));
    BendySplineSegment* doomed = AddControlPoint(spline, 3, Vector3(3, 0, 0));
    spline->RefreshImmediately();
    ASSERT_EQ(spline->get_ControlPointCount(), 4);
    for (int i = 0; i < 3; ++i)
    {
        BendySplineSegment* cp = spline->get_ControlPoints()->get_Item(i);
        EXPECT_EQ(cp->get_ControlPointIndex(), i);
        EXPECT_EQ(cp->get_Position(), Vector3(float(i), 0, 0));
    }
    OrrinEngine::Object::DestroyImmediate(doomed);
    spline->get_ControlPoints()->get_Item(0)->get_gameObject()->set_name(System::String::New("CP9"));
    spline->RefreshImmediately();
    ASSERT_EQ(spline->get_ControlPointCount(), 3);
    EXPECT_EQ(spline->get_ControlPoints()->get_Item(2)->get_Position(), Vector3(0, 0, 0));
    spline->_RenameControlPointsByIndex();
    EXPECT_EQ(spline->get_ControlPoints()->get_Item(2)->get_name()->ToUtf8(), "CP002");
    EXPECT_EQ(spline->get_Count(), 2);
}

// Bezier handles: setting one mirrors the other unless the handles are free.
TEST_F(BendySplineTest, BezierHandlesMirror)
{
    BendySpline* spline = MakeSpline(AlongX(2, 4.0f), BendyInterpolation::Bezier);
    BendySplineSegment* cp = spline->get_ControlPoints()->get_Item(0);
    cp->set_HandleOutPosition(Vector3(1, 2, 0));
    EXPECT_EQ(cp->HandleOut, Vector3(1, 2, 0));
    EXPECT_EQ(cp->HandleIn, Vector3(-1, -2, 0));
    cp->FreeHandles = true;
    cp->set_HandleOutPosition(Vector3(0, 1, 0));
    EXPECT_EQ(cp->HandleIn, Vector3(-1, -2, 0));
    spline->RefreshImmediately();
    ExpectVector(spline->Interpolate(0.0f), Vector3(0, 0, 0));
    ExpectVector(spline->Interpolate(1.0f), Vector3(4, 0, 0));
}

}
