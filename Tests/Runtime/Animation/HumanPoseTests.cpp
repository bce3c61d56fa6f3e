#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Animation/XformOps.h"

namespace
{
namespace k = kinemo;

k::float4 PoseUnit(k::float4 q)
{
    return k::QuatNormalize(q);
}

// A pose with something in every part: root, goals, muscles and fingers, look-at and goal weights.
k::HumanPose FilledPose()
{
    k::HumanPose pose;
    k::InitHumanPose(pose);
    pose.m_RootX = k::xform{{0.1f, 1.0f, 0.2f, 0}, PoseUnit({0.1f, 0.2f, 0.3f, 0.9f}), {1, 1, 1, 1}};
    for (int g = 0; g < 4; ++g)
    {
        pose.m_GoalArray[g].m_X = k::xform{{0.3f * float(g + 1), -0.2f, 0.1f, 0}, PoseUnit({0.2f, -0.1f * float(g), 0.3f, 0.8f}),
                                           {1, 1, 1, 1}};
        pose.m_GoalArray[g].m_WeightT = 0.25f * float(g);
        pose.m_GoalArray[g].m_WeightR = 0.5f;
    }
    for (int m = 0; m < 52; ++m)
        pose.m_DoFArray[m] = 0.01f * float(m + 1);
    for (int f = 0; f < 20; ++f)
    {
        pose.m_LeftHandPose.m_DoFArray[f] = -0.02f * float(f + 1);
        pose.m_RightHandPose.m_DoFArray[f] = 0.03f * float(f + 1);
    }
    pose.m_LookAtPosition = {1, 2, 3, 0};
    pose.m_LookAtWeight = {0.5f, 0.4f, 0.3f, 0.2f};
    return pose;
}

void ExpectNear4(const k::float4& a, const k::float4& b, float tolerance, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
    EXPECT_NEAR(a.w, b.w, tolerance) << what;
}

// Up to sign: q and -q are one rotation.
void ExpectSameRotation(const k::float4& a, const k::float4& b, const char* what)
{
    EXPECT_NEAR(std::fabs(k::Dot4(a, b)), 1.0f, 1e-5f) << what;
}

// The copies and blends of the pose arithmetic, case by case: what each keeps, what each changes.
TEST(HumanPoseArithmetic, CopiesMasksAndBlendsKeepWhatTheyMust)
{
    const k::HumanPose source = FilledPose();
    {
        // Muscles only: the destination's root and goals stay.
        k::HumanPose destination;
        k::InitHumanPose(destination);
        destination.m_RootX.t = {5, 5, 5, 0};
        k::CopyHumanPose(destination, source, true);
        EXPECT_EQ(destination.m_RootX.t.x, 5.0f);
        EXPECT_EQ(destination.m_GoalArray[2].m_X.t.x, 0.0f);
        EXPECT_EQ(destination.m_DoFArray[10], source.m_DoFArray[10]);
        EXPECT_EQ(destination.m_RightHandPose.m_DoFArray[7], source.m_RightHandPose.m_DoFArray[7]);
        // Neither copy touches the look-at or the goal weights.
        EXPECT_EQ(destination.m_LookAtWeight.x, 0.0f);
        k::CopyHumanPose(destination, source, false);
        EXPECT_EQ(destination.m_GoalArray[3].m_WeightT, 0.0f);
        EXPECT_EQ(destination.m_RootX.t.x, source.m_RootX.t.x);
    }
    {
        // An empty mask: identity transforms and zero muscles.
        k::HumanPose destination = FilledPose();
        k::CopyHumanPoseMasked(destination, source, k::HumanPoseMask{});
        ExpectNear4(destination.m_RootX.q, {0, 0, 0, 1}, 0, "root");
        ExpectNear4(destination.m_GoalArray[1].m_X.t, {0, 0, 0, 0}, 0, "goal");
        for (int m = 0; m < 52; ++m)
            EXPECT_EQ(destination.m_DoFArray[m], 0.0f);
        EXPECT_EQ(destination.m_LeftHandPose.m_DoFArray[3], 0.0f);
    }
    {
        // One pose of weight 0.3: muscles × 0.3 and every rotation normalize(0.3 q + (0, 0, 0, 0.7)).
        const k::HumanPose* poses[] = {&source};
        const float weights[] = {0.3f};
        k::HumanPose out;
        k::BlendHumanPoses(out, poses, weights, 1);
        EXPECT_NEAR(out.m_DoFArray[20], 0.3f * source.m_DoFArray[20], 1e-6f);
        EXPECT_NEAR(out.m_LeftHandPose.m_DoFArray[5], 0.3f * source.m_LeftHandPose.m_DoFArray[5], 1e-6f);
        const k::float4 q = source.m_GoalArray[2].m_X.q;
        ExpectNear4(out.m_GoalArray[2].m_X.q, PoseUnit({0.3f * q.x, 0.3f * q.y, 0.3f * q.z, 0.3f * q.w + 0.7f}), 1e-6f,
                    "fill");
        ExpectNear4(out.m_RootX.t, k::Scale4(source.m_RootX.t, 0.3f), 1e-6f, "translation");
    }
    {
        // q and -q at 0.5 each: q, not a cancelled quaternion.
        k::HumanPose flipped = source;
        flipped.m_RootX.q = k::Scale4(source.m_RootX.q, -1);
        const k::HumanPose* poses[] = {&source, &flipped};
        const float weights[] = {0.5f, 0.5f};
        k::HumanPose out;
        k::BlendHumanPoses(out, poses, weights, 2);
        ExpectNear4(out.m_RootX.q, source.m_RootX.q, 1e-6f, "q and -q");
    }
}

// Mirroring twice gives back the muscles, goals and root (rotations up to sign); once it exchanges the sides.
TEST(HumanPoseArithmetic, MirrorTwiceRestoresThePose)
{
    const k::HumanPose source = FilledPose();
    k::HumanPose pose = source;
    k::MirrorHumanPose(pose);
    EXPECT_EQ(pose.m_DoFArray[18], source.m_DoFArray[26]);
    EXPECT_EQ(pose.m_DoFArray[1], -source.m_DoFArray[1]);
    EXPECT_EQ(pose.m_GoalArray[0].m_X.t.x, -source.m_GoalArray[1].m_X.t.x);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[0], source.m_RightHandPose.m_DoFArray[0]);
    k::MirrorHumanPose(pose);
    for (int m = 0; m < 52; ++m)
        EXPECT_FLOAT_EQ(pose.m_DoFArray[m], source.m_DoFArray[m]) << m;
    for (int f = 0; f < 20; ++f)
        EXPECT_FLOAT_EQ(pose.m_LeftHandPose.m_DoFArray[f], source.m_LeftHandPose.m_DoFArray[f]);
    ExpectNear4(pose.m_RootX.t, source.m_RootX.t, 0, "root");
    ExpectSameRotation(pose.m_RootX.q, source.m_RootX.q, "root");
    for (int g = 0; g < 4; ++g)
    {
        ExpectNear4(pose.m_GoalArray[g].m_X.t, source.m_GoalArray[g].m_X.t, 1e-6f, "goal");
        ExpectSameRotation(pose.m_GoalArray[g].m_X.q, source.m_GoalArray[g].m_X.q, "goal");
        EXPECT_EQ(pose.m_GoalArray[g].m_WeightT, source.m_GoalArray[g].m_WeightT);
    }
}

// Layer blends under a mask: weight 1 copies what is selected, 0 or less changes nothing, the leg test needs all
// sixteen leg muscles.
TEST(HumanPoseArithmetic, MaskedLayerBlendsAndTheLegTest)
{
    const k::HumanPose source = FilledPose();
    k::HumanPoseMask mask{};
    k::SetHumanPoseMaskBit(mask, k::kMaskRootBit, true);
    k::SetHumanPoseMaskBit(mask, k::kMaskFirstMuscleBit + 40, true);
    k::HumanPose destination;
    k::InitHumanPose(destination);
    k::BlendHumanPoseMasked(destination, source, 0, mask);
    EXPECT_EQ(destination.m_DoFArray[40], 0.0f);
    k::BlendHumanPoseMasked(destination, source, 1, mask);
    EXPECT_EQ(destination.m_DoFArray[40], source.m_DoFArray[40]);
    EXPECT_EQ(destination.m_DoFArray[41], 0.0f);
    EXPECT_EQ(destination.m_RootX.t.y, source.m_RootX.t.y);
    k::AddHumanPoseMasked(destination, source, 0.5f, mask);
    EXPECT_NEAR(destination.m_DoFArray[40], 1.5f * source.m_DoFArray[40], 1e-6f);

    k::HumanPoseMask full;
    k::SetFullHumanPoseMask(full);
    EXPECT_EQ(full.word1, (1u << 27) - 1);
    EXPECT_TRUE(k::HumanPoseMaskHasLegs(full));
    for (int muscle = 18; muscle <= 33; ++muscle)
    {
        k::HumanPoseMask lacking = full;
        k::SetHumanPoseMaskBit(lacking, k::kMaskFirstMuscleBit + muscle, false);
        EXPECT_FALSE(k::HumanPoseMaskHasLegs(lacking)) << muscle;
    }
}

// A quaternion of zero length normalises to no rotation instead of not-a-number.
TEST(HumanPoseArithmetic, ZeroQuaternionsNormaliseToTheIdentity)
{
    ExpectNear4(k::QuatNormalize({0, 0, 0, 0}), {0, 0, 0, 1}, 0, "zero");
    k::HumanPose zero;
    k::InitHumanPose(zero);
    const k::HumanPose* poses[] = {&zero};
    const float weights[] = {1.0f};
    zero.m_RootX.q = {0, 0, 0, 0};
    k::HumanPose out;
    k::BlendHumanPoses(out, poses, weights, 1);
    ExpectNear4(out.m_RootX.q, {0, 0, 0, 1}, 0, "blend of a zero rotation");
    ExpectNear4(k::WeightXform(k::xform{{1, 2, 3, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}}, 0.5f).q, {0, 0, 0, 1}, 0, "weight");
}

} // namespace
