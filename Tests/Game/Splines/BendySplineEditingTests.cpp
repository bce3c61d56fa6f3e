#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/Object.h"
#include "Tests/Game/Splines/SplineTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <string>

// Building and editing splines from code: control-point order by name, adding and deleting control points,
// clearing, and creating a spline from another's options.

namespace BendySplineEditingTestsLocal
{
using Game::BendyInterpolation;
using Game::BendySpline;
using Game::BendySplineSegment;
using OrrinEngine::Vector3;

class BendySplineEditingTest : public SplineSceneTest
{
protected:
    static std::string NameOf(BendySplineSegment* cp) { return ScriptRuntime::ToUtf8(cp->get_name()); }
    static std::string Names(BendySpline* spline)
    {
        std::string names;
        for (int32_t i = 0; i < spline->get_ControlPointCount(); ++i)
            names += (i ? " " : "") + NameOf(spline->get_ControlPoints()->get_Item(i));
        return names;
    }
};

// Names order by their number, so a spline of a thousand points keeps its order past CP999.
TEST_F(BendySplineEditingTest, ControlPointsOrderByTheNumberInTheirNames)
{
    BendySpline* spline = Add<BendySpline>("Spline");
    spline->Interpolation = BendyInterpolation::Linear;
    AddControlPoint(spline, 1000, Vector3(3, 0, 0));
    AddControlPoint(spline, 999, Vector3(2, 0, 0));
    AddControlPoint(spline, 10, Vector3(1, 0, 0));
    AddControlPoint(spline, 9, Vector3(0, 0, 0));
    spline->RefreshImmediately();
    EXPECT_EQ(Names(spline), "CP009 CP010 CP999 CP1000");
    EXPECT_FLOAT_EQ(spline->get_Length(), 3.0f);
}

// A granularity below 1 is raised to 1 instead of dividing by zero.
TEST_F(BendySplineEditingTest, GranularityBelowOneCountsAsOne)
{
    for (int granularity : {0, -3})
    {
        BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(4, 0, 0)}, BendyInterpolation::Linear);
        spline->Granularity = granularity;
        spline->RefreshImmediately();
        EXPECT_EQ(spline->Granularity, 1);
        EXPECT_FLOAT_EQ(spline->get_Length(), 4.0f);
        EXPECT_EQ(spline->mStepSize, 1.0f);
        ExpectVector(spline->Interpolate(0.5f), Vector3(2, 0, 0));
    }
}

TEST_F(BendySplineEditingTest, AddPlacesAndNamesNewControlPoints)
{
    // After the last point: on it when the curve type has an automatic end tangent, else at the origin.
    struct EndCase
    {
        BendyInterpolation interpolation;
        Vector3 expected;
    };
    for (const EndCase& c : {EndCase{BendyInterpolation::CatmulRom, Vector3(6, 2, 0)},
                             EndCase{BendyInterpolation::TCB, Vector3(6, 2, 0)},
                             EndCase{BendyInterpolation::Linear, Vector3(0, 0, 0)}})
    {
        BendySpline* spline = MakeSpline({Vector3(2, 2, 0), Vector3(4, 2, 0), Vector3(6, 2, 0)}, c.interpolation);
        BendySplineSegment* last = spline->get_ControlPoints()->get_Item(2);
        BendySplineSegment* added = spline->Add(last);
        EXPECT_EQ(spline->get_ControlPoints()->get_Item(3), added);
        ExpectVector(added->get_Position(), c.expected);
    }
    // After a segment: its middle; before the first point: at index 0, all renamed in the new order.
    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(4, 0, 0)}, BendyInterpolation::Linear);
    BendySplineSegment* first = spline->get_ControlPoints()->get_Item(0);
    ExpectVector(spline->Add(first)->get_Position(), Vector3(2, 0, 0));
    BendySplineSegment* front = spline->Add(true, first);
    EXPECT_EQ(spline->get_ControlPoints()->get_Item(0), front);
    EXPECT_EQ(Names(spline), "CP000 CP001 CP002 CP003");
    EXPECT_EQ(spline->get_ControlPoints()->get_Item(1), first);

    // Several positions at once, refreshed once.
    BendySpline* empty = Add<BendySpline>("Empty");
    empty->Interpolation = BendyInterpolation::Linear;
    empty->RefreshImmediately();
    int refreshes = 0;
    int* counter = &refreshes;
    empty->add_OnRefresh(Game::RefreshEvent::FromLambda<Game::RefreshEvent>([counter](Game::BendySplineBase*) { ++*counter; }));
    auto* positions = ScriptRuntime::ArrayOf<Vector3>::New(3);
    (*positions)[0] = Vector3(0, 0, 0);
    (*positions)[1] = Vector3(0, 3, 0);
    (*positions)[2] = Vector3(0, 3, 4);
    auto* added = empty->Add(positions);
    ASSERT_EQ(added->get_Length(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(NameOf((*added)[i]), "CP00" + std::to_string(i));
        EXPECT_EQ((*added)[i], empty->get_ControlPoints()->get_Item(i));
        ExpectVector((*added)[i]->get_Position(), (*positions)[i]);
    }
    EXPECT_EQ(refreshes, 1);
    EXPECT_FLOAT_EQ(empty->get_Length(), 7.0f);
}

// A deleted point leaves the lists at once, though the engine destroys its object only at the frame's end: a
// rebuild from the children in the same frame does not find it again.
TEST_F(BendySplineEditingTest, DeletedControlPointLeavesTheListsAtOnce)
{
    BendySpline* spline =
        MakeSpline({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)}, BendyInterpolation::Linear);
    BendySplineSegment* doomed = spline->get_ControlPoints()->get_Item(1);
    doomed->Delete();
    ASSERT_TRUE(OrrinEngine::Object::op_Implicit(doomed));
    EXPECT_EQ(spline->get_ControlPointCount(), 3);
    EXPECT_EQ(spline->get_Count(), 2);
    for (int32_t i = 0; i < spline->get_Count(); ++i)
        EXPECT_NE(spline->get_Segments()->get_Item(i), doomed);
    EXPECT_EQ(Names(spline), "CP000 CP002 CP003");
    spline->_RefreshHierarchy();
    EXPECT_EQ(spline->get_ControlPointCount(), 3);
    EXPECT_FLOAT_EQ(spline->get_Length(), 3.0f);
    Step();
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(doomed));
    EXPECT_EQ(spline->get_ControlPointCount(), 3);

    spline->Clear();
    EXPECT_EQ(spline->get_ControlPointCount(), 0);
    EXPECT_EQ(spline->get_Length(), 0.0f);
}

TEST_F(BendySplineEditingTest, CreateTakesOptionsButNotTheCurveShape)
{
    BendySpline* source = MakeSpline({Vector3(0, 0, 0), Vector3(1, 0, 0)}, BendyInterpolation::TCB, true);
    source->Granularity = 7;
    source->Tension = 0.5f;
    source->Continuity = 0.25f;
    source->Bias = -0.5f;
    source->SetControlPointRotation = true;
    BendySpline* made = BendySpline::Create(source);
    EXPECT_EQ(ScriptRuntime::ToUtf8(made->get_name()), "Bendy Spline");
    EXPECT_EQ(made->Interpolation, BendyInterpolation::TCB);
    EXPECT_TRUE(made->Closed);
    EXPECT_EQ(made->Granularity, 7);
    EXPECT_EQ(made->Tension, 0.0f);
    EXPECT_EQ(made->Continuity, 0.0f);
    EXPECT_EQ(made->Bias, 0.0f);
    EXPECT_FALSE(made->SetControlPointRotation);
    OrrinEngine::Object::DestroyImmediate(made->get_gameObject().Get());

    BendySplineSegment* last = source->get_ControlPoints()->get_Item(1);
    EXPECT_TRUE(last->SnapToFitSplineLength(100.0f, 0.0f));
    ExpectVector(last->get_Position(), Vector3(1, 0, 0));
}

// The last point of a straight line walks along its up axis, the way that moves the length toward the target:
// it stops at the first step past the target, gives up when a step moves the length the wrong way (past the
// line's shortest), and gives up with its message when the target lies beyond 30000 steps.
TEST_F(BendySplineEditingTest, SnapWalksTheControlPointToTheLength)
{
    const struct
    {
        float startHeight;
        float target;
        float step;
        bool reached;
        float endHeight;
    } cases[] = {
        {0.0f, 2.0f, 0.01f, true, 1.74f},   // growing: up until the length reaches 2 (height above sqrt 3)
        {2.0f, 1.5f, 0.01f, true, 1.11f},   // shrinking: the probe grows, so the walk goes down
        {-2.0f, 1.5f, 0.01f, true, -1.11f}, // shrinking below the line: the probe shrinks, so it goes up
        {0.5f, 0.5f, 0.1f, false, -0.1f},   // no point of the axis is that near: the walk passes the foot and fails
    };
    for (const auto& c : cases)
    {
        BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(1, c.startHeight, 0)}, BendyInterpolation::Linear);
        BendySplineSegment* last = spline->get_ControlPoints()->get_Item(1);
        EXPECT_EQ(last->SnapToFitSplineLength(c.target, c.step), c.reached) << c.startHeight << " to " << c.target;
        EXPECT_NEAR(last->get_Position().y, c.endHeight, 0.005f) << c.startHeight << " to " << c.target;
        if (c.reached)
        {
            EXPECT_NEAR(spline->get_Length(), c.target, c.step * 1.01f);
        }
        OrrinEngine::Object::DestroyImmediate(spline->get_gameObject().Get());
    }

    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(1, 0, 0)}, BendyInterpolation::Linear);
    LogCapture log;
    EXPECT_FALSE(spline->get_ControlPoints()->get_Item(1)->SnapToFitSplineLength(100.0f, 0.001f));
    EXPECT_TRUE(log.Contains("BendySplineSegment.SnapToFitSplineLength exceeds 30000 loops, considering this a dead "
                             "loop! This shouldn't happen, please report this as an error!"));
}

}
