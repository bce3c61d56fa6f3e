/*
 * Runs agents on a real navigation mesh through the crowd that moves them. The fixture loads one
 * long open floor before each test; an agent added there joins the crowd where it stands, and
 * Frames then advances the simulation that writes its transform. The tests compare three views of
 * the same agent: its component fields, the crowd's copy of its parameters and filter, and the
 * transform. Two last tests cover the navigation layers, whose costs those filters copy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Math/QuaternionMath.h"
#include "Tests/Runtime/Navigation/NavComponentTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class NavAgentTest : public NavComponentTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be ready before a mesh can be made and loaded. Loading it here
        // lets AddAgent join the crowd at once in each test.
        NavComponentTest::SetUp();
        mesh = MakeMesh(NavOpenFloor(24, 8, 8));
        LoadScene(mesh);
    }
    NavMesh* mesh = nullptr;
};
} // namespace

TEST_F(NavAgentTest, JoinsTheCrowdWhereItStandsAndWalksToItsDestination)
{
    NavMeshAgent* agent = AddAgent(Vector3f(1.5f, 0.0f, 4.0f));
    ASSERT_TRUE(agent->InCrowd());
    EXPECT_EQ(Manager().GetAgents().size(), 1u);
    ASSERT_TRUE(agent->SetDestination(Vector3f(20.5f, 0.0f, 4.0f)));
    Frames(300);
    const Vector3f at = T(&agent->GetGameObject()).GetPosition();
    EXPECT_NEAR(at.x, 20.5f, 0.3f);
    EXPECT_NEAR(at.z, 4.0f, 0.3f);
    EXPECT_LT(agent->GetRemainingDistance(), 0.3f);
    // It faces where it walked: +x.
    EXPECT_NEAR(QuaternionToEuler(T(&agent->GetGameObject()).GetRotation()).y, 1.5707963f, 0.05f);
}

TEST_F(NavAgentTest, ParametersFollowScaleAndClamps)
{
    NavMeshAgent* agent = AddAgent(Vector3f(4, 0, 4));
    T(&agent->GetGameObject()).SetLocalScale(Vector3f(2, 1, 3));
    dtMemberParams params = agent->BuildParams();
    // The radius takes the larger of the x and z scales, here 3, while the height takes the y
    // scale of 1.
    EXPECT_FLOAT_EQ(params.radius, 3.0f * agent->m_Radius);
    EXPECT_FLOAT_EQ(params.height, agent->m_Height);
    // The crowd's copy already holds 3 * 0.5 = 1.5, although the test has not called UpdateParams
    // since the scale changed.
    EXPECT_FLOAT_EQ(Manager().GetCrowd()->GetMember(agent->GetCrowdHandle()).params.radius, 1.5f);

    // Writing the fields directly bypasses any clamping, so the values stay out of range until
    // UpdateParams corrects them in the component itself.
    agent->avoidancePriority = 150;
    agent->m_Radius = 0.0f;
    agent->m_Speed = -1.0f;
    agent->m_ObstacleAvoidanceType = 0;
    agent->UpdateParams();
    EXPECT_EQ(agent->avoidancePriority, 99);
    params = agent->BuildParams();
    // The crowd counts priority the other way round: 99, the agent's upper limit, becomes 0.
    EXPECT_EQ(params.priority, 0);
    EXPECT_FLOAT_EQ(agent->m_Radius, 1e-5f);
    EXPECT_FLOAT_EQ(agent->m_Speed, 0.0f);
    // Avoidance type 0 removes the avoidance flag, leaving just the two automatic ones.
    EXPECT_EQ(params.updateFlags & DT_CROWD_AVOIDANCE, 0);
    EXPECT_EQ(params.updateFlags, DT_CROWD_AUTO_TRAVERSE | DT_CROWD_AUTO_BRAKE);
}

TEST_F(NavAgentTest, ReportsWhyItCannotJoinOrBeSent)
{
    LogCapture log;
    // A mesh is loaded, but 30 units below the agent. The component still exists outside the
    // crowd, and each call that needs a crowd member logs an error and returns a failure value:
    // false, or infinity for the distance.
    NavMeshAgent* far = AddAgent(Vector3f(4, 30, 4));
    EXPECT_FALSE(far->InCrowd());
    EXPECT_TRUE(log.Contains("Failed to create agent because it is not close enough to the NavMesh"));
    EXPECT_FALSE(far->SetDestination(Vector3f(1, 0, 1)));
    EXPECT_TRUE(log.Contains("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."));
    EXPECT_TRUE(std::isinf(far->GetRemainingDistance()));
    EXPECT_TRUE(log.Contains("\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh."));

    LoadScene(nullptr);
    // Cleared so that the next check cannot be met by a message from the first agent.
    log.Clear();
    NavMeshAgent* none = AddAgent(Vector3f(4, 0, 4));
    EXPECT_FALSE(none->InCrowd());
    EXPECT_TRUE(log.Contains("Failed to create agent because there is no valid NavMesh"));
    EXPECT_EQ(Manager().GetCrowd(), nullptr);
}

// The same polygon again adjusts the running request instead of a new search; a stale path searches again.
TEST_F(NavAgentTest, SecondDestinationOnTheSamePolygonAdjusts)
{
    NavMeshAgent* agent = AddAgent(Vector3f(1.5f, 0, 1.5f));
    ASSERT_TRUE(agent->SetDestination(Vector3f(20.2f, 0, 6.2f)));
    Frames(2);
    // The request may already be finished after two frames. Then there is no queue entry to
    // compare, and -1 stands for that.
    const dtRouteRequest* before = Manager().GetCrowd()->FindRequest(agent->GetCrowdHandle());
    const int queued = before != nullptr ? before->queueId : -1;
    ASSERT_TRUE(agent->SetDestination(Vector3f(20.7f, 0, 6.7f)));
    const dtRouteRequest* after = Manager().GetCrowd()->FindRequest(agent->GetCrowdHandle());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->state, 4) << "an adjustment only";
    EXPECT_TRUE(queued == -1 || after->queueId == queued);
    Frames(300);
    // The tolerance accepts 20.4 to 21.0, which leaves out the first destination at 20.2, so the
    // agent must have followed the adjusted one.
    EXPECT_NEAR(T(&agent->GetGameObject()).GetPosition().x, 20.7f, 0.3f);
}

// Stopping distance 0 never stops through the stopping rule; a larger one stops the member short of its goal.
TEST_F(NavAgentTest, StoppingDistance)
{
    // The two walk in lanes 3 units apart, so neither has to steer around the other.
    NavMeshAgent* exact = AddAgent(Vector3f(1.5f, 0, 2.5f), "Exact");
    NavMeshAgent* shortOf = AddAgent(Vector3f(1.5f, 0, 5.5f), "Short");
    shortOf->m_StoppingDistance = 3.0f;
    ASSERT_TRUE(exact->SetDestination(Vector3f(12.5f, 0, 2.5f)));
    ASSERT_TRUE(shortOf->SetDestination(Vector3f(12.5f, 0, 5.5f)));
    bool exactStopped = false;
    for (int i = 0; i < 240; ++i)
    {
        Frames(1);
        // Checked after each frame, because a stop lasting a moment on the way would not show at
        // the end.
        exactStopped = exactStopped || exact->IsStopping();
    }
    EXPECT_FALSE(exactStopped);
    EXPECT_NEAR(T(&exact->GetGameObject()).GetPosition().x, 12.5f, 0.3f);
    EXPECT_TRUE(shortOf->IsStopping());
    // It brakes from 3 m before the goal: at 3.5 m/s and 8 m/s^2 it needs under a metre.
    EXPECT_LT(T(&shortOf->GetGameObject()).GetPosition().x, 11.0f);
    // Braking starts near 12.5 - 3 = 9.5 and takes 3.5 * 3.5 / (2 * 8) = 0.77, so the agent should
    // rest at about 10.3, between the two limits.
    EXPECT_GT(T(&shortOf->GetGameObject()).GetPosition().x, 9.0f);
}

// The heading is read from the transform once, then carried; an outside rotation makes it read again.
TEST_F(NavAgentTest, HeadingIsReadOnceAndAgainAfterAnOutsideTurn)
{
    NavMeshAgent* agent = AddAgent(Vector3f(1.5f, 0, 4));
    T(&agent->GetGameObject()).SetRotation(AxisAngleToQuaternion(Vector3f::yAxis, 1.0f));
    // Infinity marks a heading that has to be read from the transform on the next frame.
    EXPECT_TRUE(std::isinf(agent->GetHeading()));
    Frames(1);
    EXPECT_NEAR(agent->GetHeading(), 1.0f, 1e-4f);
    T(&agent->GetGameObject()).SetRotation(AxisAngleToQuaternion(Vector3f::yAxis, -0.5f));
    EXPECT_TRUE(std::isinf(agent->GetHeading()));
    Frames(1);
    // A turn of -0.5 is read back as 6.2831853 - 0.5 = 5.7831853. Adding 0.5 gives a full turn,
    // whose remainder is 0.
    EXPECT_NEAR(std::remainder(agent->GetHeading() + 0.5f, 6.2831853f), 0.0f, 1e-4f) << "Euler angles lie in [0, 2 pi)";
    // Its own moves do not make it read again.
    ASSERT_TRUE(agent->SetDestination(Vector3f(20, 0, 4)));
    Frames(10);
    EXPECT_FALSE(std::isinf(agent->GetHeading()));
}

// Costs are copied into the member's filter when it joins: a later change reaches it after it joins again.
TEST_F(NavAgentTest, LayerCostsAreCopiedOnJoin)
{
    NavMeshAgent* agent = AddAgent(Vector3f(4, 0, 4));
    EXPECT_FLOAT_EQ(Manager().GetCrowd()->GetFilter(agent->GetCrowdHandle()).areaCost[2], 2.0f);
    layers->GetLayer(2).cost = 7.0f;
    EXPECT_FLOAT_EQ(Manager().GetCrowd()->GetFilter(agent->GetCrowdHandle()).areaCost[2], 2.0f);
    // Disabling takes the agent out of the crowd and enabling adds it again, which copies the
    // costs afresh. The handle is asked for again afterwards rather than kept from before.
    agent->SetEnabled(false);
    agent->SetEnabled(true);
    EXPECT_FLOAT_EQ(Manager().GetCrowd()->GetFilter(agent->GetCrowdHandle()).areaCost[2], 7.0f);
}

TEST_F(NavAgentTest, BaseOffsetLiftsTheTransformAboveTheWalkingPoint)
{
    NavMeshAgent* agent = AddAgent(Vector3f(4, 0, 4));
    agent->SetBaseOffset(1.25f);
    // The transform moves as soon as the offset is set, before any frame has run. The frames after
    // that must neither add the offset again nor lose it.
    EXPECT_NEAR(T(&agent->GetGameObject()).GetPosition().y, 1.25f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(T(&agent->GetGameObject()).GetPosition().y, 1.25f, 1e-4f);
    // The walking point is the transform less the offset: 1.25 - 1.25 = 0, still on the floor.
    EXPECT_NEAR(agent->GetWalkingPoint().y, 0.0f, 1e-4f);
}

TEST_F(NavAgentTest, FitToBoundsWithoutRendererOrMesh)
{
    NavMeshAgent* agent = AddAgent(Vector3f(4, 0, 4));
    // An unusual radius first, so that the fallback to 0.5 is visible.
    agent->m_Radius = 3.0f;
    agent->FitToBounds();
    EXPECT_FLOAT_EQ(agent->m_Radius, 0.5f);
    EXPECT_FLOAT_EQ(agent->m_Height, 2.0f);
    EXPECT_FLOAT_EQ(agent->m_BaseOffset, 0.0f);
}

TEST(NavMeshLayersTest, DefaultsNamesAndBounds)
{
    EXPECT_EQ(NavMeshLayers::FieldName(0), "Built-in Layer 0");
    EXPECT_EQ(NavMeshLayers::FieldName(2), "Built-in Layer 2");
    // Indices 0 to 2 are built in; user layers count from 0 again, so index 31 becomes 31 - 3 =
    // 28.
    EXPECT_EQ(NavMeshLayers::FieldName(3), "User Layer 0");
    EXPECT_EQ(NavMeshLayers::FieldName(31), "User Layer 28");
}

TEST_F(NavAgentTest, LayersResetKeepsUserNamesAndCheckIndices)
{
    EXPECT_EQ(layers->GetLayer(0).name, "Default");
    EXPECT_EQ(layers->GetLayer(1).name, "Not Walkable");
    EXPECT_FLOAT_EQ(layers->GetLayerCost(2), 2.0f);
    EXPECT_EQ(layers->GetLayer(0).editType, 2);
    EXPECT_EQ(layers->GetLayer(1).editType, 0);
    EXPECT_EQ(layers->GetLayer(5).editType, 3);
    layers->GetLayer(5).name = "Mud";
    layers->GetLayer(5).cost = 4.0f;
    layers->GetLayer(0).cost = 3.0f;
    // Reset returns the costs of built-in and user layers to their defaults but leaves a user
    // layer's name alone.
    layers->Reset();
    EXPECT_EQ(layers->GetLayer(5).name, "Mud");
    EXPECT_FLOAT_EQ(layers->GetLayerCost(5), 1.0f);
    EXPECT_FLOAT_EQ(layers->GetLayerCost(0), 1.0f);
    LogCapture log;
    // Layers run from 0 to 31, so 32 is the first index out of range; it logs an error and costs
    // 0.
    EXPECT_FLOAT_EQ(layers->GetLayerCost(32), 0.0f);
    EXPECT_TRUE(log.Contains("Index out of bounds"));
}
