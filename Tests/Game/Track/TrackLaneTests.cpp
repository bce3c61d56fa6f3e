#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/TrackLane.h"

#include <gtest/gtest.h>

namespace
{
using Game::TrackLane;

class TrackLaneTest : public TrackPieceTest
{
protected:
    // The middle lane of a straight piece at z.
    Game::TrackRefSpline* MiddleLane(float z, float length)
    {
        Shape shape;
        shape.length = length;
        Game::StaticTrack* piece = MakePiece(MakeReference("Straight", shape), Vector3(0.0f, 0.0f, z));
        return piece->laneSplines->get_Item(1);
    }

    static void Join(Game::TrackRefSpline* from, Game::TrackRefSpline* to, int32_t entry = 0)
    {
        Game::BendySplineSegment* last = from->mControlPoints->get_Item(from->mControlPoints->get_Count() - 1);
        last->ConnectTo(to->mControlPoints->get_Item(entry));
    }

    TrackLane* Walker(Game::TrackRefSpline* lane)
    {
        TrackLane* walker = ScriptRuntime::New<TrackLane>();
        walker->set_lane(lane);
        return walker;
    }
};

// Walking a chain of lanes: the exact distance left ends at the lane's end without crossing; more crosses into
// the connected lane, several lanes within one call; a lane without a connection stops the walker at its end,
// and a point asked for beyond it is the end point.
TEST_F(TrackLaneTest, AdvanceCrossesConnectedLanes)
{
    Game::TrackRefSpline* a = MiddleLane(0.0f, 30.0f);
    Game::TrackRefSpline* b = MiddleLane(30.0f, 5.0f);
    Game::TrackRefSpline* c = MiddleLane(35.0f, 20.0f);
    Join(a, b);
    Join(b, c);
    TrackLane* walker = Walker(a);
    ASSERT_NE(walker->get_laneBaked(), nullptr);

    walker->AdvancePosition(10.0f);
    EXPECT_NEAR(walker->GetPosition(0.0f).z, 10.0f, 1e-3f);
    walker->AdvancePosition(20.0f);
    EXPECT_EQ(walker->get_lane(), a);
    EXPECT_NEAR(walker->lanePosition, 1.0f, 1e-5f);

    walker->AdvancePosition(12.0f);
    EXPECT_EQ(walker->get_lane(), c) << "past the short lane within one call";
    EXPECT_NEAR(walker->GetPosition(0.0f).z, 42.0f, 1e-3f);
    EXPECT_NEAR(walker->GetPosition(5.0f).z, 47.0f, 1e-3f);

    walker->AdvancePosition(100.0f);
    EXPECT_EQ(walker->get_lane(), c);
    EXPECT_EQ(walker->lanePosition, 1.0f);
    EXPECT_NEAR(walker->GetPosition(50.0f).z, 55.0f, 1e-3f);

    // Ahead of the end of a lane, the point comes from the next one.
    TrackLane* ahead = Walker(a);
    EXPECT_NEAR(ahead->GetPosition(33.0f).z, 33.0f, 1e-3f);
}

// A ring of connected lanes ends a long walk instead of recursing forever; a lane without a track answers the
// identity and a zero tangent.
TEST_F(TrackLaneTest, RingsAndMissingLanesEnd)
{
    Game::TrackRefSpline* a = MiddleLane(0.0f, 10.0f);
    Game::TrackRefSpline* b = MiddleLane(10.0f, 10.0f);
    Join(a, b);
    Join(b, a);
    TrackLane* walker = Walker(a);
    walker->AdvancePosition(1.0e7f);
    EXPECT_EQ(walker->lanePosition, 1.0f);

    TrackLane* empty = ScriptRuntime::New<TrackLane>();
    empty->AdvancePosition(5.0f);
    EXPECT_EQ(empty->GetTangent().get_sqrMagnitude(), 0.0f);
    EXPECT_EQ(OrrinEngine::Quaternion::Dot(empty->GetOrientation(), OrrinEngine::Quaternion::get_identity()), 1.0f);
}

// Snapping to the nearest point moves onto the next lane when the point lies past the end.
TEST_F(TrackLaneTest, ClosestPositionMovesOntoTheNextLane)
{
    Game::TrackRefSpline* a = MiddleLane(0.0f, 20.0f);
    Game::TrackRefSpline* b = MiddleLane(20.0f, 20.0f);
    Join(a, b);
    TrackLane* walker = Walker(a);
    walker->UpdateClosestPosition(Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(walker->get_lane(), a);
    EXPECT_NEAR(walker->lanePosition, 0.25f, 1e-3f);
    walker->UpdateClosestPosition(Vector3(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(walker->get_lane(), b);
    EXPECT_NEAR(walker->lanePosition, 0.5f, 1e-3f);
}

}
