#include "Game/Shared/DeveloperComponents.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Tests/Game/Shared/GameSceneTest.h"

#include <cmath>

// The developer components on active objects stepped through the player's frames.

namespace
{
using Game::Point;
using Game::SmoothCameraOrbit;
using Game::Spline;
using Game::SplineMode;
using OrrinEngine::Vector3;

class DeveloperComponentsTest : public GameSceneTest
{
protected:
    // Four points along x at 0, 1, 2, 3 on a spline at (10, 0, 0), parented by its first update.
    Spline* FourPointSpline(SplineMode mode)
    {
        Spline* spline = Add<Spline>("Spline");
        spline->get_transform()->set_position(Vector3(10, 0, 0));
        spline->mode = mode;
        for (int i = 0; i < 4; ++i)
        {
            Point* point = ScriptRuntime::New<Point>();
            point->positionLocal = Vector3(float(i), float(i * i), 0);
            point->roll = float(10 * i);
            spline->points->Add(point);
        }
        Step();
        return spline;
    }
    static void ExpectPoint(Vector3 actual, Vector3 expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

TEST_F(DeveloperComponentsTest, SplinePointsByMode)
{
    Spline* single = FourPointSpline(SplineMode::Single);
    EXPECT_EQ(single->GetPoint(-1), single->points->get_Item(0));
    EXPECT_EQ(single->GetPoint(4), single->points->get_Item(3));
    single->mode = SplineMode::Looping;
    EXPECT_EQ(single->GetPoint(-1), single->points->get_Item(3));
    EXPECT_EQ(single->GetPoint(4), single->points->get_Item(0));
    EXPECT_EQ(single->GetPointRoll(-1), 30.0f);

    // Connected: past the end into the child, whose count adds to the parent's.
    Spline* child = FourPointSpline(SplineMode::Single);
    single->mode = SplineMode::Connected;
    EXPECT_EQ(single->GetPoint(5), single->points->get_Item(3));
    single->childSpline = child;
    EXPECT_EQ(single->GetPointCount(), 8);
    EXPECT_EQ(single->GetPoint(5), child->points->get_Item(1));
    EXPECT_EQ(single->GetPoint(-3), single->points->get_Item(0));

    EXPECT_EQ(ScriptRuntime::New<Spline>()->GetPoint(0), nullptr);
}

TEST_F(DeveloperComponentsTest, SplinePositionsLengthAndRoll)
{
    Spline* spline = FourPointSpline(SplineMode::Looping);
    // The points follow the spline's transform.
    ExpectPoint(spline->points->get_Item(2)->get_positionWorld(), Vector3(12, 4, 0));
    ExpectPoint(spline->GetPositionWorld(2.0f), Vector3(12, 4, 0));
    ExpectPoint(spline->GetPositionWorld(4.0f), spline->GetPositionWorld(0.0f));
    EXPECT_FLOAT_EQ(spline->GetRoll(1.0f), 10.0f);
    EXPECT_EQ(ScriptRuntime::New<Spline>()->GetRoll(1.0f), 0.0f);

    // Tension 1 is Catmull-Rom: halfway between points 1 and 2 of y = i * i.
    const Vector3 half = spline->GetPositionWorld(1.5f);
    const float expectedY = 0.5f * (2.0f * 1.0f + (4.0f - 0.0f) * 0.5f + (2.0f * 0.0f - 5.0f * 1.0f + 4.0f * 4.0f - 9.0f) * 0.25f +
                                    (-0.0f + 3.0f * 1.0f - 3.0f * 4.0f + 9.0f) * 0.125f);
    EXPECT_NEAR(half.y, expectedY, 1e-4f);

    // Chords over every point's span, without the closing chord back to t = 0.
    spline->mode = SplineMode::Single;
    const float coarse = spline->CalcLength(1.0f);
    const float expected = std::sqrt(2.0f) + std::sqrt(1.0f + 9.0f) + std::sqrt(1.0f + 25.0f);
    EXPECT_NEAR(coarse, expected, 1e-3f);
    EXPECT_GT(spline->CalcLength(8.0f), coarse);

    Point* loose = ScriptRuntime::New<Point>();
    loose->set_positionWorld(Vector3(1, 2, 3));
    ExpectPoint(loose->get_positionWorld(), Vector3(0, 0, 0));
    ExpectPoint(loose->positionLocal, Vector3(1, 2, 3));
    Point* held = spline->points->get_Item(0);
    held->set_positionWorld(Vector3(11, 1, 1));
    ExpectPoint(held->positionLocal, Vector3(1, 1, 1));
}

TEST_F(DeveloperComponentsTest, OrbitClampsAndTurnsByItselfOnlyWhenAsked)
{
    EXPECT_EQ(SmoothCameraOrbit::ClampAngle(400, -360, 360), 40.0f);
    EXPECT_EQ(SmoothCameraOrbit::ClampAngle(-400, -360, 360), -40.0f);
    EXPECT_EQ(SmoothCameraOrbit::ClampAngle(100, -80, 80), 80.0f);

    SmoothCameraOrbit* still = Add<SmoothCameraOrbit>("Still");
    still->autoRotate = 0.0f;
    SmoothCameraOrbit* turning = Add<SmoothCameraOrbit>("Turning");
    Step(1, 0.02);
    ASSERT_NE(still->target, nullptr);
    const float stillStart = still->xDeg, turningStart = turning->xDeg;
    // Idle for 0.98 s of fixed steps: not yet; it starts once the idle time passes autoRotate.
    Step(48, 0.02);
    EXPECT_EQ(turning->xDeg, turningStart);
    Step(5, 0.02);
    EXPECT_GT(turning->xDeg, turningStart);
    EXPECT_GT(turning->idleSmooth, 0.0f);
    EXPECT_EQ(still->xDeg, stillStart);
    // The camera keeps its distance from the made-up target in front of it.
    const Vector3 offset = still->get_transform()->get_position() - still->target->get_position();
    EXPECT_NEAR(offset.get_magnitude(), 5.0f, 1e-3f);
}

}
