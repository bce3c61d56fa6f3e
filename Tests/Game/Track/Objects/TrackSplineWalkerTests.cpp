#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLane.h"
#include "Game/Track/Objects/SplineWalkerController.h"
#include "Game/Track/Objects/TrackSplineWalker.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/GizmoCapture.h"
#include "ScriptApi/Physics/Physics.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <string>
#include <vector>

// Walks along lanes of joined pieces: a walk that stops a connection early or late puts walkers and trains in
// the wrong place, a wrong backward entry point makes them jump, and a missing bound loops for ever on a ring.

namespace
{
using Game::StaticTrack;
using Game::TrackRefSpline;
using Game::TrackSplineWalker;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;

class TrackSplineWalkerTest : public TrackPieceTest
{
protected:
    // Two 30 m pieces, the second joined to the first's output.
    void SetUp() override
    {
        TrackPieceTest::SetUp();
        Game::StaticTrackRef* ref = MakeReference("Straight");
        m_First = MakePiece(ref);
        m_Second = MakePiece(ref, Vector3(0.0f, 0.0f, 30.0f));
        m_First->ConnectOutput(0, m_Second, 0);
    }

    static TrackRefSpline* MiddleLane(StaticTrack* piece) { return piece->laneSplines->get_Item(1); }

    StaticTrack* m_First = nullptr;
    StaticTrack* m_Second = nullptr;
};
}

TEST_F(TrackSplineWalkerTest, WalkingAcrossJoinedLanes)
{
    const struct
    {
        const char* what;
        bool fromSecond;
        float distance, delta;
        bool endsOnSecond;
        float expectedDistance, overshoot;
    } cases[] = {
        {"standing still", false, 10, 0, false, 10, 0},
        {"standing still before the start walks back", false, -2, 0, false, 0, -2},
        {"exactly to the end stays on the spline", false, 10, 20, false, 30, 0},
        {"on into the next piece from its start", false, 10, 25, true, 5, 0},
        {"past the end of the lanes", true, 5, 30, true, 30, 5},
        {"back past the start of the lanes", false, 2, -5, false, 0, -3},
        {"back into the previous piece", true, 2, -5, false, 27, 0},
        {"back through both pieces", true, 10, -45, false, 0, -5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TrackRefSpline* reached = nullptr;
        float distance = -1.0f;
        const float overshoot = TrackSplineWalker::WalkSpline(MiddleLane(c.fromSecond ? m_Second : m_First),
                                                              c.distance, c.delta, reached, distance);
        EXPECT_EQ(reached, MiddleLane(c.endsOnSecond ? m_Second : m_First));
        EXPECT_NEAR(distance, c.expectedDistance, 1e-3f);
        EXPECT_NEAR(overshoot, c.overshoot, 1e-3f);
    }
}

// The hero where the track's release marker needs him: on a lane at a place, the rest of him idle.
class LaneRunner final : public Game::IRunnerView
{
public:
    float Distance() override { return 0; }
    float DistanceUnscaled() override { return 0; }
    float CurrentVelocity() override { return 0; }
    void SetCurrentVelocity(float) override {}
    float DrivingVelocity() override { return 0; }
    float MinVelocity() override { return 0; }
    float MaxVelocity() override { return 0; }
    float RocketBoostSpeed() override { return 0; }
    float SkyCoinsJumpDuration() override { return 0; }
    float SkyCoinsHeight() override { return 0; }
    float PipeTiltMax() override { return 0; }
    void PipeCurve(float, OrrinEngine::Vector3&, OrrinEngine::Quaternion&) override {}
    float SpeedAtDistance(float) override { return 0; }
    Game::TrackLane* CurrentLane() override { return lane; }
    Game::TrackBase* CurrentTrackBase() override { return nullptr; }
    OrrinEngine::Vector3 CollisionFront() override { return {}; }
    OrrinEngine::Vector3 Position() override { return {}; }
    OrrinEngine::Transform* BodyTransform() override { return nullptr; }
    System::Collections::Generic::List<OrrinEngine::Vector3>* JumpArc(float, int32_t, float&) override { return nullptr; }

    Game::TrackLane* lane = nullptr;
    static inline LaneRunner* s_Shown = nullptr;
};

// Where the assets behind the hero are released: the marker's box stands the controller's range behind him, on the
// piece before his when he is near the start of his own.
TEST_F(TrackSplineWalkerTest, TheReleaseMarkerWalksBackAcrossTheJoin)
{
    LaneRunner runner;
    ScriptRuntime::Ref<Game::TrackLane> lane(ScriptRuntime::New<Game::TrackLane>());
    lane->set_lane(MiddleLane(m_Second));
    lane->lanePosition = 5.0f / 30.0f;
    runner.lane = lane.Get();
    LaneRunner::s_Shown = &runner;
    const auto previous = Game::FaceSlot<Game::IRunnerView>::Installed();
    Game::FaceSlot<Game::IRunnerView>::Install([]() -> Game::IRunnerView* { return LaneRunner::s_Shown; });
    auto* controller = Add<Game::EndlessTrackController>("Track");
    controller->assetRangeBehind = 20.0f;
    OrrinEngine::GizmoCapture::Begin();
    controller->OnDrawGizmos();
    OrrinEngine::GizmoCapture::End();
    Game::FaceSlot<Game::IRunnerView>::Install(previous);
    LaneRunner::s_Shown = nullptr;

    const int32_t count = OrrinEngine::GizmoCapture::get_count();
    ASSERT_EQ(count, 12);
    Vector3 centre;
    for (int32_t i = 0; i < count; ++i)
    {
        const OrrinEngine::GizmoLine line = OrrinEngine::GizmoCapture::GetLine(i);
        centre = centre + (line.from + line.to) * (0.5f / float(count));
        EXPECT_NEAR(line.color.a, 0.25f, 1e-6f);
    }
    const Vector3 expected = MiddleLane(m_First)->SplineInterpolateFast(MiddleLane(m_First)->SplineDistanceToTF(15.0f));
    EXPECT_NEAR(centre.x, expected.x, 1e-2f);
    EXPECT_NEAR(centre.z, expected.z, 1e-2f);
}

// A ring of lanes never ends: a walk is bounded and says so.
TEST_F(TrackSplineWalkerTest, WalkRoundARingStopsAtTheBound)
{
    m_Second->ConnectOutput(0, m_First, 0);
    LogCapture log;
    TrackRefSpline* reached = nullptr;
    float distance = 0.0f;
    EXPECT_EQ(TrackSplineWalker::WalkSpline(MiddleLane(m_First), 0, 10000, reached, distance), 0.0f);
    EXPECT_TRUE(log.ContainsPart("[TrackBuilder] While loop breakout walking spline"));
    EXPECT_TRUE(reached == MiddleLane(m_First) || reached == MiddleLane(m_Second));
}

// The offset curves give the sideways and upward offset and the lean along their slope, taken from behind near
// the end and turned round when walking backwards.
TEST_F(TrackSplineWalkerTest, CurveOffsetAndLean)
{
    Vector2 pos(9, 9);
    Quaternion rot;
    TrackSplineWalker::GetCurvePosRot(nullptr, ScriptRuntime::New<OrrinEngine::AnimationCurve>(), 3, 10, true, pos,
                                      rot);
    EXPECT_EQ(pos, Vector2(0, 0));
    ExpectRotation(rot, Quaternion::get_identity());

    auto* sideways = OrrinEngine::AnimationCurve::Linear(0, 0, 10, 1);
    const float lean = std::atan2(0.01f, 0.1f) * 180.0f / float(M_PI);
    const struct
    {
        float t;
        bool forwards;
        float x, yaw;
    } cases[] = {{5, true, 0.5f, lean}, {9.95f, true, 0.995f, lean}, {5, false, 0.5f, -lean}};
    for (const auto& c : cases)
    {
        TrackSplineWalker::GetCurvePosRot(sideways, nullptr, c.t, 10, c.forwards, pos, rot);
        EXPECT_NEAR(pos.x, c.x, 1e-4f) << c.t;
        EXPECT_NEAR(pos.y, 0.0f, 1e-6f) << c.t;
        ExpectRotation(rot, Quaternion::Euler(0.0f, c.yaw, 0.0f), 1e-4f);
    }
}

// A controller walks its steps until the distance is reached, the last one only what is left, and calls back
// once; then it stays. The model follows the lane into the next piece.
TEST_F(TrackSplineWalkerTest, ControllerWalksToItsDistanceAndCallsBack)
{
    auto* controller = Add<Game::SplineWalkerController>("Walker");
    controller->model = AddChild("Model", controller->get_transform());
    OrrinEngine::Transform* body = AddChild("Body", controller->get_transform());
    controller->collision = body->get_gameObject()->AddComponent<OrrinEngine::Rigidbody>().Get();
    controller->speed = 4.0f;
    int calls = 0;
    auto* reached = Game::SplineWalkerController::MaxDistanceReached::FromLambda(
        [&](Game::SplineWalkerController* who) { calls += who == controller ? 1 : 100; });
    controller->Initialise(MiddleLane(m_First), 24, 10, reached);
    ExpectVector(body->get_position(), Vector3(0, 0, 24));

    const float expected[] = {4, 8, 10, 10};
    for (int frame = 0; frame < 4; ++frame)
    {
        controller->UpdateSplineDistance(1.0f);
        EXPECT_FLOAT_EQ(controller->totalDistanceTravelled, expected[frame]) << frame;
        EXPECT_EQ(calls, frame >= 2 ? 1 : 0) << frame;
    }
    controller->UpdatePositions(Game::SplineWalkerController::Model);
    EXPECT_EQ(controller->spline, MiddleLane(m_Second));
    ExpectVector(controller->model->get_position(), Vector3(0, 0, 34));

    // Walking backwards turns the model round.
    controller->speed = -4.0f;
    controller->UpdatePositions(Game::SplineWalkerController::Model);
    ExpectRotation(controller->model->get_rotation(), Quaternion::Euler(0, 180, 0));
}

// The controller draws the whole walk: wound back to where it began, ten points a unit up to its maximum distance,
// across the joined pieces, lifted by its offset.
TEST_F(TrackSplineWalkerTest, ControllerDrawsItsWholePath)
{
    auto* controller = Add<Game::SplineWalkerController>("Walker");
    controller->spline = MiddleLane(m_First);
    controller->speed = 4.0f;
    controller->maxDistance = 20.0f;
    controller->splineDistance = 24.0f;
    controller->totalDistanceTravelled = 4.0f;
    controller->offsetPos = OrrinEngine::Vector2(0, 1);
    OrrinEngine::GizmoCapture::Begin();
    controller->OnDrawGizmos();
    OrrinEngine::GizmoCapture::End();
    ASSERT_EQ(OrrinEngine::GizmoCapture::get_count(), 200);
    ExpectVector(OrrinEngine::GizmoCapture::GetLine(0).from, Vector3(0, 1, 20), 1e-3f);
    ExpectVector(OrrinEngine::GizmoCapture::GetLine(199).to, Vector3(0, 1, 40), 1e-3f);
    for (int32_t i = 1; i < 200; ++i)
        ExpectVector(OrrinEngine::GizmoCapture::GetLine(i).from, OrrinEngine::GizmoCapture::GetLine(i - 1).to, 1e-3f);
}
