/*
 * Turns muscle values into joint rotations on the human skeleton and then hangs the body from its
 * mass frame. The conversion places root and goals, folds the muscles of absent bones, applies the
 * rest to the skeleton's stored pose and measures the centre of mass and body orientation from the
 * global result. The hips are then rewritten relative to that frame, so that putting the pose's
 * root in node 0 puts the body's mass there. An extra pose is applied after this measurement and
 * changes limbs, not hips.
 */
#include "Runtime/Animation/HumanSkeletonPose.h"

#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/HumanTables.h"
#include "Runtime/Animation/SkeletonDoF.h"
#include "Runtime/Animation/XformOps.h"

namespace kinemo
{
namespace
{
constexpr float kHumanSkeletonThird = 0.33333334f;

// Moves a share of one muscle onto another and clears the first.
void FoldHumanMuscle(HumanPose& pose, int from, int to, float share)
{
    pose.m_DoFArray[to] += pose.m_DoFArray[from] * share;
    pose.m_DoFArray[from] = 0;
}
} // namespace

// Goes by the bone and muscle numbers of HumanTables: neck into head, chest into spine, shoulder
// into upper arm. The sources are cleared, so folding the same pose twice adds nothing more.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose)
{
    if (!HumanHasBone(human, 9))
        for (int i = 0; i < 3; ++i)
            FoldHumanMuscle(pose, 6 + i, 9 + i, 1.0f);
    if (!HumanHasBone(human, 8))
        for (int i = 0; i < 3; ++i)
            FoldHumanMuscle(pose, 3 + i, i, 1.0f);
    if (!HumanHasBone(human, 11))
    {
        // Shoulders pass on just a part: a left shoulder muscle 34 at 0.4 adds 0.06 to arm muscle
        // 36.
        FoldHumanMuscle(pose, 34, 36, 0.15f);
        FoldHumanMuscle(pose, 35, 37, 0.28125f);
    }
    if (!HumanHasBone(human, 12))
    {
        FoldHumanMuscle(pose, 43, 45, 0.15f);
        FoldHumanMuscle(pose, 44, 46, 0.28125f);
    }
}

void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local, int bone)
{
    const int32_t node = human.m_HumanBoneIndex[bone];
    if (node < 0)
        return;
    float v[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        // The table gives a muscle for each axis or -1, which becomes 0. For bone 3, the left
        // lower leg, x gets muscle 22, y gets 0 and z gets muscle 21.
        const int muscle = kBoneMuscleAxes[bone][axis];
        v[axis] = muscle >= 0 ? pose.m_DoFArray[muscle] : 0.0f;
    }
    SkeletonSetDoF(*human.m_Skeleton.Get(), local, {v[0], v[1], v[2], 0}, node);
}

void ApplyHandPoseMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose, SkeletonPose& local)
{
    for (int f = 0; f < kFingerCount; ++f)
        for (int p = 0; p < kPhalanxCount; ++p)
        {
            // Nodes run three to a finger and muscles four to a finger: finger 1, phalanx 2 uses
            // node entry 5 and, on its z axis, muscle 4 + 3 = 7.
            const int32_t node = hand.m_HandBoneIndex[3 * f + p];
            if (node < 0)
                continue;
            float v[3];
            for (int axis = 0; axis < 3; ++axis)
            {
                const int muscle = kPhalanxMuscleAxes[p][axis];
                v[axis] = muscle >= 0 ? handPose.m_DoFArray[4 * f + muscle] : 0.0f;
            }
            SkeletonSetDoF(skeleton, local, {v[0], v[1], v[2], 0}, node);
        }
}

void ApplyHumanPoseMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local)
{
    // Starts at 1 because the hips have no muscles; HumanPoseToSkeletonPose works out their
    // transform from the mass frame.
    for (int bone = 1; bone < kHumanBoneCount; ++bone)
        ApplyBoneMuscles(human, pose, local, bone);
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        ApplyHandPoseMuscles(*human.m_LeftHand.Get(), skeleton, pose.m_LeftHandPose, local);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        ApplyHandPoseMuscles(*human.m_RightHand.Get(), skeleton, pose.m_RightHandPose, local);
}

// Tests for the optional chest, neck and shoulders where it uses them as neighbours. Other bones
// it reads must be present, as their index goes straight into the pose.
float4 BoneCenter(const Human& human, const SkeletonPose& global, int bone)
{
    const auto pos = [&](int b) { return HumanBonePosition(human, global, b); };
    switch (bone)
    {
    case 0: return Scale4(Add4(Add4(pos(1), pos(2)), pos(7)), kHumanSkeletonThird);
    case 1:
    case 2:
    case 3:
    case 4:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    // Left and right alternate in the bone order, so bone + 2 is the next joint of the same limb:
    // 1 is the left upper leg and 3 the left lower leg. The centre is halfway between them.
    case 16: return Scale4(Add4(pos(bone), pos(bone + 2)), 0.5f);
    case 7:
        // Without a chest the spine stands for the whole trunk, so its centre moves up towards the
        // upper arms; the weights 0.1 + 2 × 0.45 still add up to 1.
        if (!HumanHasBone(human, 8))
            return Add4(Scale4(pos(7), 0.1f), Scale4(Add4(pos(13), pos(14)), 0.45f));
        return Scale4(Add4(pos(7), pos(8)), 0.5f);
    case 8:
        if (HumanHasBone(human, 9) && HumanHasBone(human, 11) && HumanHasBone(human, 12))
            return Scale4(Add4(Add4(pos(8), pos(9)), Add4(pos(11), pos(12))), 0.25f);
        return Scale4(Add4(Add4(pos(8), pos(13)), pos(14)), kHumanSkeletonThird);
    case 9: return Scale4(Add4(pos(9), pos(10)), 0.5f);
    default: return pos(bone);
    }
}

float4 HumanCenterOfMass(const Human& human, const SkeletonPose& global)
{
    float4 sum{0, 0, 0, 0};
    float total = 0;
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
        if (HumanHasBone(human, bone))
        {
            sum = Add4(sum, Scale4(BoneCenter(human, global, bone), human.m_HumanBoneMass[bone]));
            total += human.m_HumanBoneMass[bone];
        }
    // Dividing by the mass actually found keeps absent bones from pulling the centre towards the
    // origin. At least one present bone must have mass.
    return Scale4(sum, 1.0f / total);
}

float4 HumanBodyOrientation(const Human& human, const SkeletonPose& global)
{
    const auto pos = [&](int b) { return HumanBonePosition(human, global, b); };
    // The x axis averages the hip line and the shoulder line. It need not be perpendicular to y,
    // so it is rebuilt below from y and z, while y keeps its direction.
    const float4 x = Normalize4(Add4(Sub4(pos(2), pos(1)), Sub4(pos(14), pos(13))));
    const float4 y = Normalize4(Sub4(Scale4(Add4(pos(13), pos(14)), 0.5f), Scale4(Add4(pos(1), pos(2)), 0.5f)));
    const float4 z = Cross3(x, y);
    const float4 xp = Cross3(y, z);
    // m[r][c]: component r of column c, the columns being x', y and z.
    const float m00 = xp.x, m10 = xp.y, m20 = xp.z;
    const float m01 = y.x, m11 = y.y, m21 = y.z;
    const float m02 = z.x, m12 = z.y, m22 = z.z;
    float4 q;
    // Picks the quaternion component whose term is at least 1 for a rotation matrix, which keeps
    // the result away from zero length before normalising. The identity takes the first case: {0,
    // 0, 0, 4} becomes {0, 0, 0, 1}.
    if (m00 >= 0)
        q = m11 + m22 >= 0 ? float4{m21 - m12, m02 - m20, m10 - m01, 1 + m00 + m11 + m22}
                           : float4{1 + m00 - m11 - m22, m01 + m10, m02 + m20, m21 - m12};
    else
        q = m11 - m22 >= 0 ? float4{m01 + m10, 1 - m00 + m11 - m22, m12 + m21, m02 - m20}
                           : float4{m02 + m20, m12 + m21, 1 - m00 - m11 + m22, m10 - m01};
    // Takes off the human's own root rotation, so a body aligned with m_RootX yields no rotation.
    return QuatNormalize(QuatMul(QuatNormalize(q), QuatConjugate(human.m_RootX.q)));
}

void HumanPoseToSkeletonPose(const Human& human, const HumanPose& basePose, const HumanPose* extraPose,
                             const xform& avatarX, HumanPose& result, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const float scale = human.m_Scale;
    // The base is copied first and the extra pose is read later, so extraPose must not point to
    // result.
    CopyHumanPose(result, basePose, false);
    // Pose translations are in units of the human's scale: a root height of 1 at scale 0.9 becomes
    // 0.9 before the avatar's transform applies.
    result.m_RootX.t = Scale4(result.m_RootX.t, scale);
    result.m_RootX = XformMul(avatarX, result.m_RootX);

    const HumanPose& goals = extraPose != nullptr ? *extraPose : basePose;
    for (int g = 0; g < kHumanGoalCount; ++g)
    {
        xform x = goals.m_GoalArray[g].m_X;
        x.t = Scale4(x.t, scale);
        xform& out = result.m_GoalArray[g].m_X;
        out = XformMul(avatarX, x);
        if (g < 2)
        {
            // The goal of a foot is its sole: the ankle moves back along the foot's own axis by its length.
            const int32_t node = human.m_HumanBoneIndex[5 + g];
            // A foot without a node or axes gets length 0, which leaves its goal unshifted.
            const Axes* axes = node >= 0 ? SkeletonNodeAxes(skeleton, node) : nullptr;
            const float length = axes != nullptr ? axes->m_Length : 0.0f;
            const float4 offset{-avatarX.s.x * goals.m_GoalArray[g].m_X.s.x * length, 0, 0, 0};
            out.t = Add4(out.t, QuatRotate(out.q, offset));
        }
    }

    CopySkeletonPose(*human.m_SkeletonPose.Get(), local);
    FoldMissingBoneMuscles(human, result);
    ApplyHumanPoseMuscles(human, result, local);
    SkeletonPoseComputeGlobal(skeleton, local, global);
    const float4 center = HumanCenterOfMass(human, global);
    const float4 orientation = HumanBodyOrientation(human, global);
    const int32_t hips = human.m_HumanBoneIndex[0];
    const float4 inverse = QuatConjugate(orientation);
    xform& hipsLocal = local.m_X[uint32_t(hips)];
    const xform& hipsGlobal = global.m_X[uint32_t(hips)];
    // Expresses the hips in the mass frame. With no rotation, a centre at height 1 and hips at
    // 0.95 give a local height of -0.05, so a root at height 1 puts the hips back at 0.95.
    hipsLocal.t = QuatRotate(inverse, Sub4(hipsGlobal.t, center));
    hipsLocal.q = QuatNormalize(QuatMul(inverse, hipsGlobal.q));
    hipsLocal.s = hipsGlobal.s;
    if (extraPose != nullptr)
    {
        // Copies muscles alone, so the root and goals placed above survive. The mass frame is not
        // measured again, which keeps the hips where the base pose put them.
        CopyHumanPose(result, *extraPose, true);
        FoldMissingBoneMuscles(human, result);
        ApplyHumanPoseMuscles(human, result, local);
    }
    // Set last, because the mass frame was measured with node 0 as the skeleton's stored pose has
    // it.
    local.m_X[0] = result.m_RootX;
}

} // namespace kinemo
