#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/RunFlow/GrumLanes.h"
#include "Game/Track/TrackLane.h"

#include <gtest/gtest.h>

// The lane record on its own: a piece with two lanes and a root to look from, no hero and no level.

namespace
{
using OrrinEngine::Vector3;

class GrumLanesTest : public TrackPieceTest
{
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr float kSpeed = 0.5f;

    void SetUp() override
    {
        TrackPieceTest::SetUp();
        Shape shape;
        shape.length = 100.0f;
        shape.lanes = {0.0f, 3.0f};
        m_Piece = MakePiece(MakeReference("Straight", shape));
        for (int i = 0; i < 2; ++i)
            if (!Lane(i)->get_IsInitialized())
                Lane(i)->RefreshImmediately();
        m_Root = AddChild("Root", nullptr);
        m_Tuning.switchGroundMin = 0.3f;
        m_Tuning.switchGroundMax = 0.2f;
        m_Tuning.switchAirMin = 0.2f;
        m_Tuning.switchAirMax = 0.1f;
        m_Tuning.maxAdjacentDistance = 4.0f;
        m_Lanes.m_CurrentLane = ScriptRuntime::New<Game::TrackLane>();
        m_Lanes.m_CurrentLane->set_lane(Lane(0));
    }
    Game::TrackRefSpline* Lane(int index) { return m_Piece->laneSplines->get_Item(index); }

    // The swipe taken and, when a lane lies on its side, the change set off towards it.
    bool Swipe(int direction, bool onGround = true)
    {
        m_Lanes.m_BufferedLaneSwitch = direction;
        float lanePosition = 0.0f;
        Game::TrackRefSpline* lane = m_Lanes.TakeRequest(m_Root, m_Tuning.maxAdjacentDistance, lanePosition, m_Nearest);
        if (lane == nullptr)
            return false;
        m_Lanes.Target(lane, lanePosition, onGround, m_Tuning, kSpeed, kFrame);
        return true;
    }
    // Frames of the change until it ends; the step that ended it.
    Game::eLaneStep Run(int& frames)
    {
        frames = 0;
        for (;;)
        {
            ++frames;
            m_Lanes.Interpolate(m_Tuning, m_Lanes.SwitchTime(m_Tuning, kSpeed), 0.0f, false);
            const Game::eLaneStep step = m_Lanes.Step(kFrame, m_Lanes.SwitchTime(m_Tuning, kSpeed));
            if (step != Game::eLaneStep::Moving || frames > 100)
                return step;
        }
    }

    Game::StaticTrack* m_Piece = nullptr;
    OrrinEngine::Transform* m_Root = nullptr;
    Game::GrumLaneTuning m_Tuning;
    Game::GrumLanes m_Lanes;
    float m_Nearest = 0.0f;
};

// A swipe right takes him across in the switch time, his place between the lanes moving over; a swipe with no
// lane on its side is dropped; one against the change turns it back to the lane he left.
TEST_F(GrumLanesTest, ChangesAcrossTwoLanes)
{
    EXPECT_FALSE(Swipe(-1)) << "no lane on the left";
    EXPECT_EQ(m_Lanes.m_BufferedLaneSwitch, 0);
    EXPECT_FALSE(m_Lanes.IsChanging());

    ASSERT_TRUE(Swipe(1));
    EXPECT_EQ(m_Lanes.m_TargetLane->get_lane(), Lane(1));
    EXPECT_FALSE(m_Lanes.m_IsChangingLanesLeft);
    EXPECT_NEAR(m_Nearest, 9.0f, 1e-3f) << "the squared distance to the lane found";
    const float switchTime = m_Lanes.SwitchTime(m_Tuning, kSpeed);
    EXPECT_NEAR(switchTime, 0.25f, 1e-6f) << "halfway between the ground's times at half speed";
    int frames = 0;
    ASSERT_EQ(Run(frames), Game::eLaneStep::Arrived);
    EXPECT_EQ(frames, int(switchTime / kFrame));
    m_Lanes.CompleteChange();
    EXPECT_EQ(m_Lanes.m_CurrentLane->get_lane(), Lane(1));
    EXPECT_FALSE(m_Lanes.IsChanging());
    EXPECT_EQ(m_Lanes.m_LaneSwitchingProgress, 0.0f);

    ASSERT_TRUE(Swipe(-1, false));
    EXPECT_NEAR(m_Lanes.SwitchTime(m_Tuning, kSpeed), 0.15f, 1e-6f) << "a change set off in the air is quicker";
    m_Lanes.Interpolate(m_Tuning, m_Lanes.SwitchTime(m_Tuning, kSpeed), 0.0f, false);
    m_Lanes.Step(kFrame, m_Lanes.SwitchTime(m_Tuning, kSpeed));
    m_Lanes.Interpolate(m_Tuning, m_Lanes.SwitchTime(m_Tuning, kSpeed), 0.0f, false);
    const float partWay = m_Lanes.m_InterpolatedLanePosition.x;
    EXPECT_LT(partWay, 3.0f);
    EXPECT_GT(partWay, 0.0f);
    m_Lanes.m_BufferedLaneSwitch = 1;
    EXPECT_FALSE(m_Lanes.TurnBack()) << "not on a wall";
    EXPECT_TRUE(m_Lanes.m_CancelLaneChange);
    ASSERT_EQ(Run(frames), Game::eLaneStep::TurnedBack);
    m_Lanes.CompleteChange();
    EXPECT_EQ(m_Lanes.m_CurrentLane->get_lane(), Lane(1)) << "back on the lane he left";
}

// A forced switch the change's own way finishes it at once; the other way turns it round, the time left to go
// back what was made.
TEST_F(GrumLanesTest, ForcedSwitches)
{
    EXPECT_FALSE(m_Lanes.ForceEarly(1, 0.25f));
    EXPECT_EQ(m_Lanes.m_BufferedLaneSwitch, 1) << "without a change the switch waits";
    m_Lanes.m_BufferedLaneSwitch = 0;

    ASSERT_TRUE(Swipe(1));
    ASSERT_TRUE(m_Lanes.ForceEarly(1, 0.25f));
    EXPECT_EQ(m_Lanes.m_CurrentLane->get_lane(), Lane(1));
    EXPECT_FALSE(m_Lanes.IsChanging());

    ASSERT_TRUE(Swipe(-1));
    m_Lanes.m_LaneSwitchingProgress = 0.2f;
    ASSERT_TRUE(m_Lanes.ForceEarly(1, 0.25f));
    EXPECT_EQ(m_Lanes.m_CurrentLane->get_lane(), Lane(0));
    EXPECT_EQ(m_Lanes.m_TargetLane->get_lane(), Lane(1));
    EXPECT_NEAR(m_Lanes.m_LaneSwitchingProgress, 0.05f, 1e-6f);
    EXPECT_FALSE(m_Lanes.m_IsChangingLanesLeft);
    EXPECT_TRUE(m_Lanes.m_HasLanePositionOverride);
}
}
