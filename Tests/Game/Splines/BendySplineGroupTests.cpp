/*
 * Builds a group of two straight splines of unequal length and checks that queries on the group
 * agree with the same place on a member. Unequal lengths matter because TF is divided equally
 * among members while distance follows their real lengths, so a mix-up of the two shows at once.
 * Each test calls TwoMembers first, which also sets the fixture's member pointers. The last test
 * then removes the members one at a time and lets frames pass before it looks at the group again.
 */
#include "Game/Splines/BendySplineGroup.h"
#include "ScriptApi/Core/Object.h"
#include "Tests/Game/Splines/SplineTestSupport.h"

// Groups of splines presented as one path: the TF and distance mappings onto the members, the joined
// approximation, clamped movement and a group losing its members in play.

namespace BendySplineGroupTestsLocal
{
using Game::BendyInterpolation;
using Game::BendySpline;
using Game::BendySplineGroup;
using OrrinEngine::Vector3;

class BendySplineGroupTest : public SplineSceneTest
{
protected:
    // Straight members of lengths 10 and 20; the second starts where the first ends unless a gap is given.
    BendySplineGroup* TwoMembers(float gap = 0.0f)
    {
        // Each call replaces both pointers, so after a second call they refer to the new pair and
        // no longer to the members of the earlier group.
        m_First = MakeSpline({Vector3(0, 0, 0), Vector3(10, 0, 0)}, BendyInterpolation::Linear, false, "First");
        m_Second = MakeSpline({Vector3(10 + gap, 0, 0), Vector3(30 + gap, 0, 0)}, BendyInterpolation::Linear, false,
                              "Second");
        BendySplineGroup* group = Add<BendySplineGroup>("Group");
        auto* members = BendySplineGroup::SplineArray::New(2);
        (*members)[0] = m_First;
        (*members)[1] = m_Second;
        group->Add(members);
        // Refreshed at once so that lengths, start distances and samples are ready without a frame
        // step.
        group->RefreshImmediately(true, true, false);
        return group;
    }
    BendySpline* m_First = nullptr;
    BendySpline* m_Second = nullptr;
};

TEST_F(BendySplineGroupTest, TFAndDistanceMapOntoMembers)
{
    BendySplineGroup* group = TwoMembers();
    EXPECT_EQ(group->get_Length(), 30.0f);
    ASSERT_EQ(group->get_Distances()->get_Length(), 2);
    EXPECT_EQ((*group->get_Distances())[0], 0.0f);
    EXPECT_EQ((*group->get_Distances())[1], 10.0f);

    struct TFCase
    {
        float tf;
        int member;
        float localTF;
    };
    // With two members, TF 0.25 becomes 0.25 * 2 = 0.5, halfway through the first, although that
    // is only 5 of 30 units along. TF 0.5 belongs to the start of the second, and values at or
    // beyond the ends stay on the end members.
    for (const TFCase& c : {TFCase{0.25f, 0, 0.5f}, TFCase{0.5f, 1, 0.0f}, TFCase{1.0f, 1, 1.0f}, TFCase{-1.0f, 0, 0.0f}})
    {
        // Starts at a value that no case expects, so an output left unwritten fails the check.
        float localTF = -1.0f;
        EXPECT_EQ(group->TFToSpline(c.tf, localTF), c.member == 0 ? m_First : m_Second) << c.tf;
        EXPECT_FLOAT_EQ(localTF, c.localTF) << c.tf;
    }
    struct DistanceCase
    {
        float distance;
        int member;
        float local;
    };
    // Unlike TF 0.5, the distance 10 on the joint belongs to the end of the first member. Distance
    // 35 is held to the total of 30, which is 20 into the second.
    for (const DistanceCase& c : {DistanceCase{10, 0, 10}, DistanceCase{10.5f, 1, 0.5f}, DistanceCase{-5, 0, 0},
                                  DistanceCase{35, 1, 20}})
    {
        float local = -1.0f;
        EXPECT_EQ(group->DistanceToSpline(c.distance, local), c.member == 0 ? m_First : m_Second) << c.distance;
        EXPECT_FLOAT_EQ(local, c.local) << c.distance;
    }
    EXPECT_FLOAT_EQ(group->SplineToTF(m_Second, 0.5f), 0.75f);
    // A spline outside the group counts as index -1, so the result is (-1 + 0.5) / 2 = -0.25 and
    // not an error.
    BendySpline* stranger = MakeSpline({Vector3(0, 5, 0), Vector3(1, 5, 0)}, BendyInterpolation::Linear);
    EXPECT_FLOAT_EQ(group->SplineToTF(stranger, 0.5f), -0.25f);

    // The path queries go through the members: distance 15 is 5 into the second member.
    EXPECT_NEAR(group->DistanceToTF(15.0f), 0.625f, 1e-5f);
    // Five units into a member of 20 is local TF 0.25, and (1 + 0.25) / 2 = 0.625. This line takes
    // the same value back.
    EXPECT_NEAR(group->TFToDistance(0.625f), 15.0f, 1e-4f);
    ExpectVector(group->Interpolate(0.625f), Vector3(15, 0, 0));
    EXPECT_NEAR(group->GetNearestPointTF(Vector3(20, 3, 0)), 0.75f, 1e-4f);
}

TEST_F(BendySplineGroupTest, SharedEndPointIsKeptOnceAndMoveClamps)
{
    BendySplineGroup* joined = TwoMembers();
    const int32_t each = m_First->GetApproximation()->get_Length();
    // With 21 samples in each member the joined path has 41, because the end of the first and the
    // start of the second coincide.
    EXPECT_EQ(joined->GetApproximation()->get_Length(), each + m_Second->GetApproximation()->get_Length() - 1);
    for (float stepSize : {0.001f, 0.5f})
    {
        // Set anew for each step size, since MoveBy writes the new position back. TF 0.9 is x =
        // 26, only 4 units from the end, so a move of 50 must stop there with either step.
        float tf = 0.9f;
        int32_t direction = 1;
        ExpectVector(joined->MoveBy(tf, direction, 50.0f, Game::BendyClamping::Clamp, stepSize), Vector3(30, 0, 0));
        EXPECT_EQ(tf, 1.0f);
    }

    // A gap of a thousandth is already enough for both end samples to be kept.
    BendySplineGroup* gapped = TwoMembers(0.001f);
    EXPECT_EQ(gapped->GetApproximation()->get_Length(),
              m_First->GetApproximation()->get_Length() + m_Second->GetApproximation()->get_Length());
}

// Members destroyed in play leave the group and the length closes up; with none left the group answers the
// neutral values instead of dividing by its member count.
TEST_F(BendySplineGroupTest, MembersDestroyedInPlayLeaveTheGroup)
{
    BendySplineGroup* group = TwoMembers();
    OrrinEngine::Object::Destroy(m_First->get_gameObject().Get());
    // Destroy takes effect only at the end of the frame, so the group needs a further update to
    // notice the loss.
    Step(2);
    ASSERT_EQ(group->get_Count(), 1);
    EXPECT_EQ(group->get_Length(), 20.0f);
    EXPECT_EQ((*group->get_Distances())[0], 0.0f);
    // The remaining member stays where it was, so TF 0 now lies at its start, x = 10.
    ExpectVector(group->Interpolate(0.0f), Vector3(10, 0, 0));

    OrrinEngine::Object::Destroy(m_Second->get_gameObject().Get());
    Step(2);
    EXPECT_EQ(group->get_Count(), 0);
    EXPECT_EQ(group->get_Length(), 0.0f);
    EXPECT_FALSE(group->get_IsInitialized());
    float localTF = -1.0f;
    EXPECT_EQ(group->TFToSpline(0.5f, localTF), nullptr);
    EXPECT_EQ(group->TFToSplineIndex(0.5f, localTF), -1);
    // The empty group answers 0 here, not the negative value a stranger gets while there are
    // members.
    EXPECT_EQ(group->SplineToTF(m_Second, 0.5f), 0.0f);
    EXPECT_EQ(group->DistanceToTF(5.0f), 0.0f);
    EXPECT_EQ(group->TFToDistance(0.5f), 0.0f);
    EXPECT_EQ(group->GetNearestPointTF(Vector3(1, 1, 1)), 0.0f);
    EXPECT_EQ(group->DistanceToSpline(5.0f), nullptr);
    EXPECT_EQ(group->Interpolate(0.5f), Vector3());
    // An empty array and not null, so callers can read its length.
    EXPECT_EQ(group->GetApproximation()->get_Length(), 0);
}

}
