#include "Game/Splines/BendySpline.h"
#include "Tests/Game/Splines/SplineTestSupport.h"
#include "Tests/Support/LogCapture.h"

// The path base: the clamping rule and the moves built on the queries, on a straight spline of length 10.

namespace BendySplineBaseTestsLocal
{
using Game::BendyClamping;
using Game::BendyInterpolation;
using Game::BendySpline;
using OrrinEngine::Vector3;

class BendySplineBaseTest : public SplineSceneTest
{
protected:
    BendySpline* Straight()
    {
        return MakeSpline({Vector3(0, 0, 0), Vector3(5, 0, 0), Vector3(10, 0, 0)}, BendyInterpolation::Linear);
    }
};

// Wrapping and reflection use the fractional overshoot; clamping answers false even when it clamped.
TEST_F(BendySplineBaseTest, ClampTFRule)
{
    BendySpline* path = Straight();
    struct Case
    {
        BendyClamping clamping;
        float tf, expected;
        bool result;
        int direction;
    };
    const Case cases[] = {
        {BendyClamping::Loop, -0.25f, 0.75f, true, 1},   {BendyClamping::Loop, 1.25f, 0.25f, true, 1},
        {BendyClamping::Loop, 2.0f, 0.0f, true, 1},      {BendyClamping::Loop, 1.0f, 1.0f, false, 1},
        {BendyClamping::PingPong, 1.25f, 0.75f, true, -1}, {BendyClamping::PingPong, -0.25f, 0.25f, true, -1},
        {BendyClamping::PingPong, 2.3f, 0.7f, true, -1}, {BendyClamping::Clamp, 1.5f, 1.0f, false, 1},
    };
    for (const Case& c : cases)
    {
        float tf = c.tf;
        int32_t direction = 1;
        EXPECT_EQ(path->ClampTF(tf, direction, c.clamping), c.result) << c.tf;
        EXPECT_NEAR(tf, c.expected, 1e-5f) << c.tf;
        EXPECT_EQ(direction, c.direction) << c.tf;
    }
}

// Moves by TF, by extrapolated distance and by exact distance with each clamping.
TEST_F(BendySplineBaseTest, MovesByTFAndDistance)
{
    BendySpline* path = Straight();
    float tf = 0.5f;
    int32_t direction = -1;
    ExpectVector(path->Move(tf, direction, 0.2f, BendyClamping::Clamp), Vector3(3, 0, 0));
    EXPECT_NEAR(tf, 0.3f, 1e-6f);

    // At the very end the step is measured backwards.
    EXPECT_NEAR(path->ExtrapolateDistanceToTF(1.0f, 2.0f, 0.002f), 0.2f, 1e-4f);
    EXPECT_NEAR(path->ExtrapolateDistanceToTF(0.9995f, 1.0f, 0.002f), 0.1f, 1e-3f);

    struct Case
    {
        BendyClamping clamping;
        float startDistance, distance;
        int direction;
        float endDistance;
        int endDirection;
    };
    const Case cases[] = {
        {BendyClamping::Clamp, 8.0f, 5.0f, 1, 10.0f, 1},   {BendyClamping::Clamp, 2.0f, 5.0f, -1, 0.0f, -1},
        {BendyClamping::Loop, 8.0f, 15.0f, 1, 3.0f, 1},    {BendyClamping::PingPong, 9.0f, 3.0f, 1, 8.0f, -1},
        {BendyClamping::PingPong, 1.0f, 3.0f, -1, 2.0f, 1}, {BendyClamping::Clamp, 2.0f, 3.0f, 1, 5.0f, 1},
    };
    for (const Case& c : cases)
    {
        tf = path->DistanceToTF(c.startDistance);
        direction = c.direction;
        const Vector3 at = path->MoveByLengthFast(tf, direction, c.distance, c.clamping);
        EXPECT_NEAR(at.x, c.endDistance, 1e-3f) << int(c.clamping) << " from " << c.startDistance;
        EXPECT_EQ(direction, c.endDirection) << int(c.clamping) << " from " << c.startDistance;
    }
    tf = 0.95f;
    direction = 1;
    path->MoveByLengthFast(tf, direction, 4.0f, BendyClamping::Clamp);
    EXPECT_EQ(tf, 1.0f);

    tf = 0.2f;
    direction = 1;
    ExpectVector(path->MoveBy(tf, direction, 3.0f, BendyClamping::Clamp), Vector3(5, 0, 0), 1e-3f);
}

// Turning by angle: a straight path never turns, so the move stops at the end; PingPong is refused.
TEST_F(BendySplineBaseTest, MoveByAngle)
{
    BendySpline* path = Straight();
    float tf = 0.0f;
    int32_t direction = 1;
    ExpectVector(path->MoveByAngle(tf, direction, 5.0f, BendyClamping::Clamp, 0.001f), Vector3(10, 0, 0));
    EXPECT_EQ(tf, 1.0f);

    LogCapture log;
    tf = 0.5f;
    EXPECT_EQ(path->MoveByAngleFast(tf, direction, 5.0f, BendyClamping::PingPong, 0.001f), Vector3());
    EXPECT_EQ(tf, 0.5f);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"BendySplineBase.MoveByAngle: PingPong clamping isn't supported!"});

    // Round a right-angled corner the chord from the start has turned by atan(1 / 2) at (5, 2.5).
    BendySpline* corner = MakeSpline({Vector3(0, 0, 0), Vector3(5, 0, 0), Vector3(5, 5, 0)}, BendyInterpolation::Linear,
                                     false, "Corner");
    tf = 0.0f;
    const Vector3 turned = corner->MoveByAngle(tf, direction, 26.565f, BendyClamping::Clamp, 0.001f);
    ExpectVector(turned, Vector3(5, 2.5f, 0), 0.05f);
}

// The box around the samples, and the neutral answers of a path without segments.
TEST_F(BendySplineBaseTest, BoundsAndExtrusion)
{
    BendySpline* path = MakeSpline({Vector3(0, 0, 0), Vector3(4, 2, 0)}, BendyInterpolation::Linear);
    const OrrinEngine::Bounds bounds = path->GetBounds(false);
    ExpectVector(bounds.get_center(), Vector3(2, 1, 0));
    ExpectVector(bounds.get_size(), Vector3(4, 2, 0));
    // Up is the initial min-axis vector (0, 0, 1) of the tangent; angle 0 stays on it.
    const Vector3 p = path->GetExtrusionPoint(0.5f, 2.0f, 0.0f);
    ExpectVector(p, Vector3(2, 1, 2));
}

}
