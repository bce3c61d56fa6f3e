/*
 * Each test builds small splines in the scene, passes them or their control points to a static
 * BendyUtility edit, and reads the result back from the control points. Reordering, splitting and
 * joining are judged through two strings, one of x positions and one of point names, so a wrong
 * order shows up in a single comparison. The edits change the spline they are given; splitting
 * also returns a second spline, and joining consumes the source.
 */
#include "Game/Splines/BendySplineGroup.h"
#include "Game/Splines/BendyUtility.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/Object.h"
#include "Tests/Game/Splines/SplineTestSupport.h"

#include <cmath>
#include <limits>
#include <string>

// Whole-spline edits: planarity, scaling about a centre, reordering, splitting and joining, Bezier handles laid
// on another curve type.

namespace BendyUtilityTestsLocal
{
using Bendy::Utils::BendyUtility;
using Game::BendyInterpolation;
using Game::BendySpline;
using Game::BendySplineSegment;
using OrrinEngine::Vector3;

class BendyUtilityTest : public SplineSceneTest
{
protected:
    // Control points along x at 0, 1, 2, ...: the order reads as the x coordinates.
    BendySpline* Row(int count, const char* name = "Spline", float y = 0.0f)
    {
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i)
            points.push_back(Vector3(float(i), y, 0));
        return MakeSpline(points, BendyInterpolation::Linear, false, name);
    }
    static std::string Order(BendySpline* spline)
    {
        std::string order;
        for (int32_t i = 0; i < spline->get_ControlPointCount(); ++i)
        {
            // The cast drops fractions, so this suits only whole x values. A point off the x axis
            // gets a prime mark, which tells the points of two joined rows apart: x = 1 at y = 1
            // reads as 1'.
            const Vector3 p = spline->get_ControlPoints()->get_Item(i)->get_Position();
            order += std::to_string(int(p.x)) + (p.y != 0.0f ? "'" : "") + " ";
        }
        return order;
    }
    static std::string Names(BendySpline* spline)
    {
        std::string names;
        for (int32_t i = 0; i < spline->get_ControlPointCount(); ++i)
            names += ScriptRuntime::ToUtf8(spline->get_ControlPoints()->get_Item(i)->get_name()) + " ";
        return names;
    }
};

TEST_F(BendyUtilityTest, PlanarityByAxis)
{
    BendySpline* spline = MakeSpline({Vector3(0, 2, 0), Vector3(1, 2, 3), Vector3(4, 2, 1)}, BendyInterpolation::Linear);
    bool x = false, y = false, z = false;
    EXPECT_TRUE(BendyUtility::isPlanar(spline, x, y, z));
    EXPECT_FALSE(x);
    EXPECT_TRUE(y);
    EXPECT_FALSE(z);
    // This overload reports the flat axis as an index, with 1 for y; starting from -1 shows that
    // the call wrote it.
    int32_t ignoreAxis = -1;
    EXPECT_TRUE(BendyUtility::isPlanar(spline, ignoreAxis));
    EXPECT_EQ(ignoreAxis, 1);

    // Axis 2 is z: the values 0, 3 and 1 all become 0.
    BendyUtility::makePlanar(spline, 2);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(spline->get_ControlPoints()->get_Item(i)->get_Position().z, 0.0f);

    // Without control points the result is false, yet all three flags come back true. x and z were
    // false before, so the call itself must set them.
    BendySpline* empty = Add<BendySpline>("Empty");
    EXPECT_FALSE(BendyUtility::isPlanar(empty, x, y, z));
    EXPECT_TRUE(x && y && z);
}

// Scaling moves the points' offsets from the centre by the factor: 1 keeps them, 0.5 halves them.
TEST_F(BendyUtilityTest, GrowScalesOffsetsFromTheCentre)
{
    struct Case
    {
        float factor;
        Vector3 point, center, expected;
    };
    // In the last case the offset from the centre is 3 - 1 = 2, doubled to 4, which puts x at 1 +
    // 4 = 5.
    for (const Case& c : {Case{1.0f, Vector3(1, 0, 0), Vector3(), Vector3(1, 0, 0)},
                          Case{0.5f, Vector3(1, 0, 0), Vector3(), Vector3(0.5f, 0, 0)},
                          Case{2.0f, Vector3(3, 1, 0), Vector3(1, 1, 0), Vector3(5, 1, 0)}})
    {
        BendySpline* spline = MakeSpline({c.point, Vector3(c.center)}, BendyInterpolation::Linear);
        BendyUtility::Grow(spline, c.center, c.factor);
        ExpectVector(spline->get_ControlPoints()->get_Item(0)->get_Position(), c.expected);
    }
    // A group scales each member.
    BendySpline* member = Row(2, "Member");
    auto* group = Add<Game::BendySplineGroup>("Group");
    auto* members = Game::BendySplineGroup::SplineArray::New(1);
    (*members)[0] = member;
    group->Add(members);
    BendyUtility::Grow(group, Vector3(), 3.0f);
    ExpectVector(member->get_ControlPoints()->get_Item(1)->get_Position(), Vector3(3, 0, 0));
}

TEST_F(BendyUtilityTest, ReorderSplitAndJoin)
{
    BendySpline* five = Row(5, "Five");
    // The order rotates rather than swaps: points before the chosen one move to the end. Names
    // follow the new positions, so the point at x = 2 is now CP000.
    BendyUtility::setFirstCP(five->get_ControlPoints()->get_Item(2));
    EXPECT_EQ(Order(five), "2 3 4 0 1 ");
    EXPECT_EQ(Names(five), "CP000 CP001 CP002 CP003 CP004 ");
    BendyUtility::FlipSpline(five);
    EXPECT_EQ(Order(five), "1 0 4 3 2 ");

    BendySpline* six = Row(6, "Six");
    six->Granularity = 5;
    // The given point opens the new spline and leaves the old one. The new spline takes over
    // Granularity, and its length of 2 (from x = 3 to 5) is current without a refresh here.
    BendySpline* parted = BendyUtility::SplitSpline(six->get_ControlPoints()->get_Item(3));
    EXPECT_EQ(Order(six), "0 1 2 ");
    EXPECT_EQ(Order(parted), "3 4 5 ");
    EXPECT_EQ(ScriptRuntime::ToUtf8(parted->get_name()), "Six_parted");
    EXPECT_EQ(parted->Granularity, 5);
    EXPECT_FLOAT_EQ(parted->get_Length(), 2.0f);

    BendySpline* destination = Row(3, "Destination");
    BendySpline* source = Row(2, "Source", 1.0f);
    // The source's points go in right after the destination's point 1, keeping their own order and
    // positions, and the names are renumbered across all five.
    BendyUtility::JoinSpline(source->get_ControlPoints()->get_Item(0), destination->get_ControlPoints()->get_Item(1));
    EXPECT_EQ(Order(destination), "0 1 0' 1' 2 ");
    EXPECT_EQ(Names(destination), "CP000 CP001 CP002 CP003 CP004 ");
    // The source is gone once a step has run, and the count afterwards shows that the moved points
    // did not go with it.
    Step();
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(source));
    EXPECT_EQ(destination->get_ControlPointCount(), 5);
}

TEST_F(BendyUtilityTest, BezierHandlesOnTheCurveAndFixNaN)
{
    BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(8, 4, 0)}, BendyInterpolation::Bezier);
    auto* points = ScriptRuntime::ArrayOf<BendySplineSegment*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        (*points)[i] = spline->get_ControlPoints()->get_Item(i);
    BendyUtility::InterpolateBezierHandles(BendyInterpolation::Linear, 1.5f, true, points);
    // Offset 1.5 counts as 1: each handle sits on the neighbouring point of the linear curve.
    BendySplineSegment* middle = (*points)[1];
    ExpectVector(middle->get_HandleInPosition(), Vector3(0, 0, 0));
    ExpectVector(middle->get_HandleOutPosition(), Vector3(8, 4, 0));
    // The last point leads nowhere: its out-handle collapses, its in-handle still lies on the curve.
    EXPECT_EQ((*points)[2]->HandleOut, Vector3());
    ExpectVector((*points)[2]->get_HandleInPosition(), Vector3(4, 0, 0));

    // Only the NaN components turn into 0; the finite y stays.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(BendyUtility::FixNaN(Vector3(nan, 1, nan)), Vector3(0, 1, 0));
}

}
