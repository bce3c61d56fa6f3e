#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Animation/HumanIK.h"
#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/HumanSkeletonPose.h"
#include "Runtime/Animation/LimbIK.h"
#include "Runtime/Animation/LimbTwist.h"
#include "Runtime/Animation/SkeletonDoF.h"
#include "Runtime/Animation/XformOps.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Tests/Runtime/Animation/HumanoidTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
namespace k = kinemo;

// A chain of nodes, each the child of the one before, over the caller's storage; the axes given go to every node
// but the root.
struct ChainSkeleton
{
    ChainSkeleton(int count, const std::vector<k::Axes>& axes = {})
    {
        nodes.resize(size_t(count));
        ids.resize(size_t(count));
        axesArray = axes;
        for (int i = 0; i < count; ++i)
        {
            nodes[size_t(i)] = k::Node{i - 1, i > 0 && !axes.empty() ? int32_t((i - 1) % axes.size()) : -1};
            ids[size_t(i)] = 500 + uint32_t(i);
        }
        skeleton.m_Count = uint32_t(count);
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_ID.Set(ids.data());
        skeleton.m_AxesArray.count = uint32_t(axesArray.size());
        skeleton.m_AxesArray.data.Set(axesArray.empty() ? nullptr : axesArray.data());
        pose.resize(size_t(count), k::IdentityXform());
        local.m_X.count = uint32_t(count);
        local.m_X.data.Set(pose.data());
        globalStore.resize(size_t(count), k::IdentityXform());
        global.m_X.count = uint32_t(count);
        global.m_X.data.Set(globalStore.data());
    }
    ChainSkeleton(const ChainSkeleton&) = delete;
    std::vector<k::Node> nodes;
    std::vector<uint32_t> ids;
    std::vector<k::Axes> axesArray;
    std::vector<k::xform> pose, globalStore;
    k::Skeleton skeleton;
    k::SkeletonPose local, global;
};

k::Axes AxesOfType(uint32_t type, float limit = 1.0f)
{
    k::Axes axes;
    axes.m_Type = type;
    axes.m_Limit.m_Min = {-limit, -limit, -limit, 0};
    axes.m_Limit.m_Max = {limit, limit, limit, 0};
    return axes;
}

float RigDistance(const k::float4& a, const k::float4& b)
{
    return k::Length4(k::Sub4({a.x, a.y, a.z, 0}, {b.x, b.y, b.z, 0}));
}

// Degrees of freedom: values become the rotation the axes say and read back unchanged (no clamping at the
// limits); a zero bound on a lane zeroes it; a rotation with w = 0 on a node without axes reads x / 1e-6.
TEST(SkeletonDoF, ValuesRoundTripThroughTheAxes)
{
    {
        ChainSkeleton chain(2, {AxesOfType(1)});
        k::SkeletonSetDoF(chain.skeleton, chain.local, {0.3f, 0, 0, 0}, 1);
        const k::float4 q = chain.pose[1].q;
        EXPECT_NEAR(k::QuatAngle(q), 0.3f, 2e-3f);
        EXPECT_NEAR(q.y, 0.0f, 1e-7f);
        EXPECT_NEAR(q.z, 0.0f, 1e-7f);
    }
    struct Case
    {
        int type; // -1: no axes
        k::float4 values;
    };
    const Case cases[] = {{0, {0.3f, -0.5f, 0.8f, 0}}, {1, {0.3f, -0.5f, 0.8f, 0}}, {2, {0.3f, -0.5f, 0.8f, 0}},
                          {-1, {0.3f, -0.5f, 0.8f, 0}}, {1, {1.5f, 0, 0, 0}}};
    for (const Case& c : cases)
    {
        ChainSkeleton chain(2, c.type < 0 ? std::vector<k::Axes>{} : std::vector<k::Axes>{AxesOfType(uint32_t(c.type))});
        k::SkeletonSetDoF(chain.skeleton, chain.local, c.values, 1);
        const k::float4 back = k::SkeletonGetDoF(chain.skeleton, chain.local, 1);
        EXPECT_NEAR(back.x, c.values.x, 1e-4f) << c.type;
        EXPECT_NEAR(back.y, c.values.y, 1e-4f) << c.type;
        EXPECT_NEAR(back.z, c.values.z, 1e-4f) << c.type;
        EXPECT_EQ(back.w, 0.0f);
    }
    {
        k::Axes axes = AxesOfType(1);
        axes.m_Limit.m_Min.y = 0;
        ChainSkeleton chain(2, {axes});
        k::SkeletonSetDoF(chain.skeleton, chain.local, {0, -0.7f, 0, 0}, 1);
        EXPECT_EQ(k::SkeletonGetDoF(chain.skeleton, chain.local, 1).y, 0.0f);
    }
    {
        ChainSkeleton chain(2);
        chain.pose[1].q = {0.5f, -0.25f, 0.125f, 0};
        const k::float4 v = k::SkeletonGetDoF(chain.skeleton, chain.local, 1);
        EXPECT_FLOAT_EQ(v.x, 0.5f / 1e-6f);
        EXPECT_FLOAT_EQ(v.y, -0.25f / 1e-6f);
    }
}

// Aligning to a reference with the exact opposite bone axis leaves the rotation as it was instead of making it
// not-a-number.
TEST(SkeletonDoF, OppositeBoneAxesKeepTheRotation)
{
    ChainSkeleton chain(2, {AxesOfType(1)});
    const k::float4 turned = k::AxisAngleQuat(1, 3.14159265f);
    const k::float4 aligned = k::SkeletonAlignBoneAxis(chain.skeleton, {0, 0, 0, 1}, turned, 1);
    EXPECT_FALSE(std::isnan(aligned.x) || std::isnan(aligned.w));
    EXPECT_NEAR(std::fabs(k::Dot4(aligned, turned)), 1.0f, 1e-5f);
}

// A three-bone limb (upper at the origin, middle bent 0.3 rad, end): a reachable goal at weight 1 puts the end
// on it; a far one leaves the limb straight toward it; weight 0 restores the start; a straight limb gives no
// not-a-number.
TEST(LimbIK, TwoBoneSolveReachesStraightensAndRestores)
{
    const auto run = [](float weight, k::float4 goal, float bend, ChainSkeleton& chain) {
        chain.pose[2].t = {1, 0, 0, 0};
        chain.pose[3].t = {1, 0, 0, 0};
        chain.pose[2].q = k::AxisAngleQuat(2, bend);
        k::SkeletonPoseComputeGlobal(chain.skeleton, chain.local, chain.global);
        k::SkeletonTwoBoneIK(chain.skeleton, 1, 2, 3, goal, weight, chain.local, chain.global);
        k::SkeletonPoseComputeGlobal(chain.skeleton, chain.local, chain.global);
    };
    {
        ChainSkeleton chain(4, {AxesOfType(1, 3.14159f)});
        const k::float4 goal{1.2f, 0.8f, 0.3f, 0};
        run(1, goal, 0.3f, chain);
        EXPECT_LT(RigDistance(chain.globalStore[3].t, goal), 1e-4f);
    }
    {
        ChainSkeleton chain(4, {AxesOfType(1, 3.14159f)});
        const k::float4 goal{2.0f, 5.0f, 1.0f, 0};
        run(1, goal, 0.3f, chain);
        const k::float4 end = chain.globalStore[3].t;
        EXPECT_NEAR(k::Length4(end), 2.0f, 1e-4f);
        const k::float4 toward = k::Normalize4(goal);
        EXPECT_NEAR(k::Dot4(k::Normalize4({end.x, end.y, end.z, 0}), toward), 1.0f, 1e-5f);
    }
    {
        ChainSkeleton chain(4, {AxesOfType(1, 3.14159f)});
        chain.pose[1].q = k::QuatNormalize({0.1f, 0.2f, 0, 1});
        const k::float4 qa = chain.pose[1].q;
        run(0, {0.5f, 1.5f, 0, 0}, 0.4f, chain);
        EXPECT_NEAR(std::fabs(k::Dot4(chain.pose[1].q, qa)), 1.0f, 1e-6f);
        EXPECT_NEAR(std::fabs(k::Dot4(chain.pose[2].q, k::AxisAngleQuat(2, 0.4f))), 1.0f, 1e-6f);
    }
    {
        ChainSkeleton chain(4, {AxesOfType(1, 3.14159f)});
        run(1, {0.5f, 0.5f, 0, 0}, 0.0f, chain);
        for (const k::xform& x : chain.pose)
            EXPECT_FALSE(std::isnan(x.q.x) || std::isnan(x.q.w) || std::isnan(x.t.x));
    }
}

// The stretch starts at (1 - w) of the limb's length and reaches 1 + w at (1 + w): w = 0.3 gives 1.05208 at
// 95 %, nothing at 70 %.
TEST(LimbIK, StretchGrowsQuadraticallyPastItsThreshold)
{
    const auto factor = [](float goalDistance) {
        ChainSkeleton chain(4);
        chain.pose[2].t = {1, 0, 0, 0};
        chain.pose[3].t = {1, 0, 0, 0};
        k::SkeletonPoseComputeGlobal(chain.skeleton, chain.local, chain.global);
        k::SkeletonStretchLimb(chain.skeleton, 1, 2, 3, {goalDistance, 0, 0, 0}, {0.3f, 0.3f, 0.3f, 0.3f},
                               chain.local, chain.global);
        return chain.pose[3].t.x;
    };
    EXPECT_FLOAT_EQ(factor(1.4f), 1.0f);
    EXPECT_NEAR(factor(1.9f), 1.05208f, 1e-4f);
    EXPECT_NEAR(factor(2.6f), 1.3f, 1e-5f);
}

// Half the roll of a lower arm rolled 0.8 rad stays in it and the other half goes to the hand, whose rotation
// relative to the arm's parent does not change.
TEST(LimbTwist, HalfTheRollMovesToTheHand)
{
    ChainSkeleton chain(3, {AxesOfType(1, 3.0f)});
    k::Human human;
    human.m_Skeleton.Set(&chain.skeleton);
    human.m_HumanBoneIndex[15] = 1;
    human.m_HumanBoneIndex[17] = 2;
    chain.pose[1].q = k::AxisAngleQuat(0, 0.8f);
    const k::float4 before = k::QuatMul(chain.pose[1].q, chain.pose[2].q);
    k::DistributeBoneTwist(human, chain.local, chain.global, 15, 17, {0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(k::QuatAngle(chain.pose[1].q), 0.4f, 1e-4f);
    EXPECT_NEAR(k::QuatAngle(chain.pose[2].q), 0.4f, 1e-4f);
    EXPECT_NEAR(chain.pose[2].q.y, 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(k::Dot4(k::QuatMul(chain.pose[1].q, chain.pose[2].q), before)), 1.0f, 1e-6f);
    human.m_Skeleton.Set(nullptr);
}

// The humanoid rig, its human's records and poses of its human skeleton.
class HumanRigTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineClassesRegistered();
        std::string error;
        m_Avatar = HumanoidTestSupport::MakeHumanoidAvatar("Runner", &error);
        ASSERT_NE(m_Avatar, nullptr) << error;
        const k::Human& human = Human();
        m_Local = k::CreateSkeletonPose(*human.m_Skeleton.Get(), m_Allocator);
        m_Global = k::CreateSkeletonPose(*human.m_Skeleton.Get(), m_Allocator);
        m_Work = k::CreateSkeletonPose(*human.m_Skeleton.Get(), m_Allocator);
        k::InitHumanPose(m_Pose);
        m_Pose.m_RootX = human.m_RootX;
    }
    void TearDown() override
    {
        for (k::SkeletonPose* pose : {m_Local, m_Global, m_Work})
            k::DestroySkeletonPose(pose, m_Allocator);
        DestroyObjectNow(m_Avatar);
    }
    const k::Human& Human() const { return *m_Avatar->GetAvatarConstant()->m_Human.Get(); }
    const k::Skeleton& Skeleton() const { return *Human().m_Skeleton.Get(); }
    int32_t Node(int bone) const { return Human().m_HumanBoneIndex[bone]; }
    // The pose onto the skeleton, then its global pose.
    void Retarget()
    {
        k::HumanPose result;
        k::InitHumanPose(result);
        k::HumanPoseToSkeletonPose(Human(), m_Pose, nullptr, k::IdentityXform(), result, *m_Local, *m_Global);
        k::SkeletonPoseComputeGlobal(Skeleton(), *m_Local, *m_Global);
    }

    k::memory::KinemoAllocator m_Allocator{kMemAnimation};
    Avatar* m_Avatar = nullptr;
    k::SkeletonPose* m_Local = nullptr;
    k::SkeletonPose* m_Global = nullptr;
    k::SkeletonPose* m_Work = nullptr;
    k::HumanPose m_Pose;
};

// Neutral muscles on the rest mass frame give back the rest pose: the hips land where the rig has them (node 0,
// the root, holds the mass frame itself).
TEST_F(HumanRigTest, NeutralPoseOnTheRestFrameIsTheRestPose)
{
    ASSERT_TRUE(k::HumanIsComplete(Human()));
    Retarget();
    k::SkeletonPose* rest = k::CreateSkeletonPose(Skeleton(), m_Allocator);
    k::SkeletonPoseComputeGlobal(Skeleton(), *Human().m_SkeletonPose.Get(), *rest);
    for (uint32_t i = 1; i < Skeleton().m_Count; ++i)
        EXPECT_LT(RigDistance(m_Global->m_X[i].t, rest->m_X[i].t), 1e-5f) << i;
    k::DestroySkeletonPose(rest, m_Allocator);
    EXPECT_NEAR(std::fabs(k::Dot4(k::HumanBodyOrientation(Human(), *m_Global), Human().m_RootX.q)), 1.0f, 1e-6f);
}

// A foot goal at weight 1 within reach: the foot lands on it; a position weight of 2 counts as 1.
TEST_F(HumanRigTest, FootGoalIsReachedAndWeightsAboveOneCountAsOne)
{
    Retarget();
    const k::float4 foot = m_Global->m_X[uint32_t(Node(5))].t;
    const k::float4 goal{foot.x + 0.05f, foot.y + 0.25f, foot.z + 0.1f, 0};
    m_Pose.m_GoalArray[0].m_X.t = goal;
    m_Pose.m_GoalArray[0].m_WeightT = 1;
    k::SolveHumanIK(Human(), m_Pose, *m_Local, *m_Global, *m_Work);
    const std::vector<k::xform> once(m_Local->m_X.data.Get(), m_Local->m_X.data.Get() + m_Local->m_X.count);
    k::SkeletonPoseComputeGlobal(Skeleton(), *m_Local, *m_Global);
    EXPECT_LT(RigDistance(m_Global->m_X[uint32_t(Node(5))].t, goal), 1e-4f);

    Retarget();
    m_Pose.m_GoalArray[0].m_WeightT = 2;
    k::SolveHumanIK(Human(), m_Pose, *m_Local, *m_Global, *m_Work);
    for (uint32_t i = 0; i < m_Local->m_X.count; ++i)
    {
        EXPECT_EQ(m_Local->m_X[i].q.x, once[i].q.x) << i;
        EXPECT_EQ(m_Local->m_X[i].q.w, once[i].q.w) << i;
        EXPECT_EQ(m_Local->m_X[i].t.y, once[i].t.y) << i;
    }
}

// A foot rotation goal at weight 1: the foot's rotation relative to the leg's root is what the goal asks, after
// its roll moved into the lower leg; the scratch pose is left with the lower leg's parent at the identity and the
// lower leg and foot relative to it.
TEST_F(HumanRigTest, RotationGoalKeepsTheFootAndMovesItsRollToTheLowerLeg)
{
    Retarget();
    const k::float4 turn = k::QuatNormalize({0.1f, 0.2f, 0.05f, 1});
    k::SkeletonPoseComputeGlobal(Skeleton(), *m_Local, *m_Global);
    const int32_t foot = Node(5), shin = Node(3);
    const int32_t thigh = Skeleton().m_Node.Get()[shin].m_ParentId;
    const k::float4 goal = k::ApplyNodePostRotation(Human(), foot, k::QuatMul(turn, m_Global->m_X[uint32_t(foot)].q));
    m_Pose.m_GoalArray[0].m_X.q = goal;
    m_Pose.m_GoalArray[0].m_WeightR = 1;
    for (uint32_t i = 0; i < m_Work->m_X.count; ++i)
        m_Work->m_X[i].q = turn;
    k::SolveHumanIK(Human(), m_Pose, *m_Local, *m_Global, *m_Work);
    EXPECT_EQ(m_Work->m_X[uint32_t(thigh)].q.w, 1.0f);
    const k::float4 relative =
        k::QuatNormalize(k::QuatMul(m_Local->m_X[uint32_t(shin)].q, m_Local->m_X[uint32_t(foot)].q));
    const k::float4 scratch = m_Work->m_X[uint32_t(foot)].q;
    EXPECT_NEAR(std::fabs(k::Dot4(relative, scratch)), 1.0f, 1e-5f);
    k::SkeletonPoseComputeGlobal(Skeleton(), *m_Local, *m_Global);
    const k::float4 reached = k::ApplyNodePostRotation(Human(), foot, m_Global->m_X[uint32_t(foot)].q);
    EXPECT_NEAR(std::fabs(k::Dot4(reached, goal)), 1.0f, 1e-4f);
}

// Look-at with head weight 0.3: the neck aims with 0.15, then the head three times with 0.09; body weight 1 with
// a chest aims the spine with 0.5, then the chest with 1.
TEST_F(HumanRigTest, LookAtSharesItsWeightsAlongTheNeckAndSpine)
{
    const k::float4 up{0, 1, 0, 0};
    const k::float4 target{1.5f, 1.8f, 2.0f, 0};
    const auto frame = [&](const k::SkeletonPose& global, int bone) {
        return k::ApplyNodePostRotation(Human(), Node(bone), global.m_X[uint32_t(Node(bone))].q);
    };
    const auto at = [&](const k::SkeletonPose& global, int bone) {
        const k::float4& t = global.m_X[uint32_t(Node(bone))].t;
        return k::float4{t.x, t.y, t.z, 0};
    };
    {
        Retarget();
        m_Pose.m_LookAtPosition = target;
        m_Pose.m_LookAtWeight = {1, 0, 0.3f, 0};
        const k::float4 effective = k::EffectiveLookAtTarget(Human(), *m_Global, target, 1);
        k::SkeletonPose* expected = k::CreateSkeletonPose(Skeleton(), m_Allocator);
        k::SkeletonPose* global = k::CreateSkeletonPose(Skeleton(), m_Allocator);
        k::CopySkeletonPose(*m_Local, *expected);
        k::SkeletonPoseComputeGlobal(Skeleton(), *expected, *global);
        // The eye point is the head's place here: the rig's eyes are below it, so the midpoint moves with it.
        const auto eye = [&](const k::SkeletonPose& g) {
            const k::SkeletonPose& rest = *Human().m_SkeletonPose.Get();
            const k::float4 mid = k::Scale4(k::Add4(rest.m_X[uint32_t(Node(21))].t, rest.m_X[uint32_t(Node(22))].t), 0.5f);
            k::xform point = k::IdentityXform();
            point.t = mid;
            const k::float4 t = k::XformMul(g.m_X[uint32_t(Node(10))], point).t;
            return k::float4{t.x, t.y, t.z, 0};
        };
        const auto aim = [&](int bone, const k::float4& from, float weight) {
            const int32_t node = Node(bone);
            global->m_X[uint32_t(node)].q = k::QuatNormalize(
                k::QuatMul(k::ComputeAimRotation(at(*global, bone), from, frame(*global, 10), up, effective, weight),
                           global->m_X[uint32_t(node)].q));
            k::SkeletonPoseComputeLocalRotationChain(Skeleton(), *global, *expected, node, node);
        };
        aim(9, eye(*global), 0.15f);
        for (int i = 0; i < 3; ++i)
        {
            aim(10, eye(*global), 0.09f);
            k::SkeletonPoseComputeGlobalChain(Skeleton(), *expected, *global, Node(10), Node(10));
        }
        k::SolveHumanIK(Human(), m_Pose, *m_Local, *m_Global, *m_Work);
        for (int bone : {9, 10})
            EXPECT_NEAR(std::fabs(k::Dot4(m_Local->m_X[uint32_t(Node(bone))].q, expected->m_X[uint32_t(Node(bone))].q)),
                        1.0f, 1e-6f)
                << bone;
        EXPECT_LT(k::Dot4(m_Local->m_X[uint32_t(Node(10))].q, Human().m_SkeletonPose->m_X[uint32_t(Node(10))].q),
                  0.99999f);
        k::DestroySkeletonPose(expected, m_Allocator);
        k::DestroySkeletonPose(global, m_Allocator);
    }
    {
        Retarget();
        m_Pose.m_LookAtWeight = {1, 1, 0, 0};
        const k::float4 effective = k::EffectiveLookAtTarget(Human(), *m_Global, target, 1);
        const int32_t spine = Node(7);
        const k::float4 aimed = k::QuatNormalize(
            k::QuatMul(k::ComputeAimRotation(at(*m_Global, 7), at(*m_Global, 10), frame(*m_Global, 10), up, effective, 0.5f),
                       m_Global->m_X[uint32_t(spine)].q));
        const k::float4 expected =
            k::QuatNormalize(k::QuatMul(k::QuatConjugate(m_Global->m_X[uint32_t(Skeleton().m_Node.Get()[spine].m_ParentId)].q), aimed));
        // The chest then aims with the full weight from the spine's new pose.
        k::SkeletonPose* local = k::CreateSkeletonPose(Skeleton(), m_Allocator);
        k::SkeletonPose* global = k::CreateSkeletonPose(Skeleton(), m_Allocator);
        k::CopySkeletonPose(*m_Local, *local);
        k::CopySkeletonPose(*m_Global, *global);
        local->m_X[uint32_t(spine)].q = expected;
        k::SkeletonPoseComputeGlobalChain(Skeleton(), *local, *global, Node(10), spine);
        const int32_t chest = Node(8);
        const k::float4 chestAimed = k::QuatNormalize(
            k::QuatMul(k::ComputeAimRotation(at(*global, 8), at(*global, 10), frame(*global, 10), up, effective, 1.0f),
                       global->m_X[uint32_t(chest)].q));
        const k::float4 chestExpected = k::QuatNormalize(k::QuatMul(k::QuatConjugate(global->m_X[uint32_t(spine)].q), chestAimed));
        k::SolveHumanIK(Human(), m_Pose, *m_Local, *m_Global, *m_Work);
        EXPECT_NEAR(std::fabs(k::Dot4(m_Local->m_X[uint32_t(spine)].q, expected)), 1.0f, 1e-6f);
        EXPECT_NEAR(std::fabs(k::Dot4(m_Local->m_X[uint32_t(chest)].q, chestExpected)), 1.0f, 1e-6f);
        k::DestroySkeletonPose(local, m_Allocator);
        k::DestroySkeletonPose(global, m_Allocator);
    }
}

// Without a neck its muscles go to the head; without a left shoulder 0.15 and 0.28125 of its muscles go to the
// upper arm.
TEST(HumanSkeletonPose, MissingOptionalBonesFoldTheirMuscles)
{
    EnsureEngineClassesRegistered();
    HumanoidTestSupport::Rig rig = HumanoidTestSupport::HumanoidRig();
    std::erase_if(rig.human.bones, [](const Avatar::SourceHumanBone& b) {
        return b.bone == "Neck" || b.bone == "LeftShoulder";
    });
    auto* avatar = CreateObjectFromCode<Avatar>();
    std::string error;
    ASSERT_TRUE(avatar->BuildGenericSkeleton(rig.nodes, error) && avatar->BuildHuman(rig.human, error)) << error;
    EXPECT_TRUE(avatar->IsHuman());
    k::HumanPose pose;
    k::InitHumanPose(pose);
    for (int m = 0; m < 52; ++m)
        pose.m_DoFArray[m] = 0.1f;
    k::FoldMissingBoneMuscles(*avatar->GetAvatarConstant()->m_Human.Get(), pose);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[9], 0.2f);
    EXPECT_EQ(pose.m_DoFArray[6], 0.0f);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[36], 0.1f + 0.015f);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[37], 0.1f + 0.028125f);
    EXPECT_EQ(pose.m_DoFArray[34], 0.0f);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[45], 0.1f);
    DestroyObjectNow(avatar);
}

} // namespace
