#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumController.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <gtest/gtest.h>

namespace
{
using Game::GrumController;

class GrumMotionTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Hero = Add<GrumController>("Hero");
        Step(1);
        m_Hero->StartRunning();
    }

    // One frame of the lane-change controller with a request, 0 for none.
    void LaneFrame(int32_t request)
    {
        if (request != 0)
            m_Hero->m_BufferedLaneSwitch = request;
        Step(1, kGrumMotionFrame);
        m_Hero->UpdateController_LaneChange();
    }

    static constexpr double kGrumMotionFrame = 1.0 / 60.0;
    GrumController* m_Hero = nullptr;
};

// A change ends on the neighbouring lane after SwitchLaneSpeed; a request past the outer lane is dropped; a
// request in the change's own direction waits for it to end; an opposite one turns it back, and a second one
// the same way turns it forward again (the cancel toggle).
TEST_F(GrumMotionTest, LaneChangesBufferReverseAndCancel)
{
    ASSERT_EQ(m_Hero->m_CurrentLaneIndex, 1);
    LaneFrame(-1);
    EXPECT_EQ(m_Hero->m_TargetLaneIndex, 0);
    const int frames = int(m_Hero->get_SwitchLaneSpeed() * 60.0f) + 2;
    for (int i = 0; i < frames; ++i)
        LaneFrame(0);
    EXPECT_EQ(m_Hero->m_CurrentLaneIndex, 0);
    EXPECT_FALSE(m_Hero->get_IsChangingLane());
    EXPECT_FLOAT_EQ(m_Hero->GetLaneOffset(), -m_Hero->m_LaneWidth);

    LaneFrame(-1);
    EXPECT_FALSE(m_Hero->get_IsChangingLane());
    EXPECT_EQ(m_Hero->m_BufferedLaneSwitch, 0);

    LaneFrame(1);
    LaneFrame(1);
    EXPECT_EQ(m_Hero->m_BufferedLaneSwitch, 1) << "a request the same way waits";
    for (int i = 0; i < frames; ++i)
        LaneFrame(0);
    EXPECT_EQ(m_Hero->m_CurrentLaneIndex, 2) << "and then runs";
    EXPECT_EQ(m_Hero->m_BufferedLaneSwitch, 0);

    LaneFrame(-1);
    for (int i = 0; i < 3; ++i)
        LaneFrame(0);
    const float halfway = m_Hero->GetLaneOffset();
    LaneFrame(1);
    EXPECT_TRUE(m_Hero->m_CancelLaneChange);
    LaneFrame(0);
    EXPECT_GT(m_Hero->GetLaneOffset(), halfway) << "going back";
    LaneFrame(1);
    EXPECT_FALSE(m_Hero->m_CancelLaneChange) << "the toggle";
    for (int i = 0; i < frames; ++i)
        LaneFrame(0);
    EXPECT_EQ(m_Hero->m_CurrentLaneIndex, 1);

    LaneFrame(1);
    LaneFrame(-1);
    for (int i = 0; i < frames; ++i)
        LaneFrame(0);
    EXPECT_EQ(m_Hero->m_CurrentLaneIndex, 1) << "a cancelled change stays on its lane";
    EXPECT_FALSE(m_Hero->m_CancelLaneChange);
}

// A jump needs the ground or the grace after leaving it; a jump asked for while falling waits for the landing;
// the enhanced jump hangs at its apex; a slam in the air lands sooner and becomes a roll.
TEST_F(GrumMotionTest, JumpsGraceBufferHangAndSlam)
{
    const float dt = float(kGrumMotionFrame);
    m_Hero->m_OnGround = false;
    m_Hero->m_JumpGraceTimer = 0.0f;
    EXPECT_FALSE(m_Hero->SetJumping());
    m_Hero->m_JumpGraceTimer = 0.1f;
    EXPECT_TRUE(m_Hero->SetJumping());

    auto flight = [&](bool doublePower, bool slamAtApex, int& apexFrames) {
        m_Hero->m_GrumPos.y = 0.0f;
        m_Hero->m_OnGround = true;
        m_Hero->m_DoubleJumpPower = doublePower;
        EXPECT_TRUE(m_Hero->SetJumping());
        apexFrames = 0;
        int frames = 0;
        for (; frames < 600; ++frames)
        {
            m_Hero->UpdateVertical(dt);
            if (m_Hero->m_JumpVelocity == m_Hero->m_GravityScale && !m_Hero->m_OnGround)
                ++apexFrames;
            if (slamAtApex && m_Hero->m_Decending && !m_Hero->m_SlammingState && !m_Hero->get_GetDuckingState())
                m_Hero->SetDucking();
            if (m_Hero->m_OnGround)
                break;
        }
        return frames;
    };
    int plainHang = 0;
    int hang = 0;
    int slamHang = 0;
    const int plain = flight(false, false, plainHang);
    flight(true, false, hang);
    const int slammed = flight(false, true, slamHang);
    EXPECT_GT(plain, 10);
    EXPECT_GE(hang, int(m_Hero->m_DoubleJumpHangTime / dt) - 1) << "the enhanced jump hangs";
    EXPECT_LT(slammed, plain);
    EXPECT_TRUE(m_Hero->get_GetDuckingState()) << "a slam lands as a roll";

    // Falling: the buffered jump stays until the landing, then happens.
    m_Hero->m_DoubleJumpPower = false;
    m_Hero->DuckingState(false);
    m_Hero->m_GrumPos.y = 2.0f;
    m_Hero->m_OnGround = false;
    m_Hero->m_Decending = true;
    m_Hero->m_JumpVelocity = m_Hero->m_GravityScale;
    m_Hero->m_BufferedJumping = true;
    m_Hero->UpdateControllerInput();
    EXPECT_TRUE(m_Hero->m_BufferedJumping);
    for (int i = 0; i < 120 && !m_Hero->m_OnGround; ++i)
        m_Hero->UpdateVertical(dt);
    ASSERT_TRUE(m_Hero->m_OnGround);
    m_Hero->UpdateControllerInput();
    EXPECT_FALSE(m_Hero->m_BufferedJumping);
    EXPECT_EQ(m_Hero->m_JumpVelocity, m_Hero->m_JumpForce);
}

// The speed prediction arrives exactly at the target, refuses a negative acceleration, and ends instead of
// looping with no acceleration or no step; the arc always has its start and lands on the ground.
TEST_F(GrumMotionTest, PredictionsAreBounded)
{
    float distance = -1.0f;
    float time = -1.0f;
    EXPECT_TRUE(m_Hero->CalculateDistanceToTargetVelocity(10.0f, 10.0f, 5.0f, 1.0f / 30.0f, distance, time));
    EXPECT_EQ(distance, 0.0f);
    EXPECT_EQ(time, 0.0f);
    EXPECT_TRUE(m_Hero->CalculateDistanceToTargetVelocity(0.0f, 10.0f, 10.0f, 1.0f / 30.0f, distance, time));
    EXPECT_NEAR(time, 1.0f, 1e-3f);
    EXPECT_NEAR(distance, 5.0f, 0.2f);
    EXPECT_TRUE(m_Hero->CalculateDistanceToTargetVelocity(30.0f, 20.0f, 10.0f, 1.0f / 30.0f, distance, time));
    EXPECT_NEAR(time, 1.0f, 1e-3f);
    EXPECT_NEAR(distance, 25.0f, 0.2f);
    EXPECT_FALSE(m_Hero->CalculateDistanceToTargetVelocity(0.0f, 10.0f, 0.0f, 1.0f / 30.0f, distance, time));
    EXPECT_FALSE(m_Hero->CalculateDistanceToTargetVelocity(0.0f, 10.0f, 10.0f, 0.0f, distance, time));
    EXPECT_THROW(m_Hero->CalculateDistanceToTargetVelocity(0.0f, 10.0f, -1.0f, 1.0f / 30.0f, distance, time),
                 ScriptRuntime::ScriptException);

    float top = 0.0f;
    auto* arc = m_Hero->CalculateApproxLocalJumpPositions(1.0f / 30.0f, 20.0f, 0, true, top);
    ASSERT_GE(arc->get_Count(), 3);
    EXPECT_EQ(arc->get_Item(0).y, 0.0f);
    EXPECT_EQ(arc->get_Item(arc->get_Count() - 1).y, 0.0f);
    EXPECT_GT(top, 1.0f);
    // With no mass the arc never comes down: it stops at the bound.
    m_Hero->m_Mass = 0.0f;
    arc = m_Hero->CalculateApproxLocalJumpPositions(1.0f / 30.0f, 20.0f, 0, false, top);
    EXPECT_LE(arc->get_Count(), 100001);
    arc = m_Hero->CalculateApproxLocalJumpPositions(0.0f, 20.0f, 0, false, top);
    EXPECT_EQ(arc->get_Count(), 1);
}

}
