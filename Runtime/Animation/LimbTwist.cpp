/*
 * Splits the twist of a limb bone between the bone and its child without changing where the bone
 * points or how the child is oriented. Each step reads local rotations, uses the global pose as
 * scratch space and writes two local rotations back. Global rotations are therefore not valid
 * afterwards and have to be recomputed from the local pose.
 */
#include "Runtime/Animation/LimbTwist.h"

#include <cmath>

#include "Runtime/Animation/SkeletonDoF.h"
#include "Runtime/Animation/SkeletonPoseOps.h"

namespace kinemo
{

void DistributeBoneTwist(const Human& human, SkeletonPose& local, SkeletonPose& global, int bone, int childBone,
                         const float4& weight)
{
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const int32_t n = human.m_HumanBoneIndex[bone];
    const int32_t c = human.m_HumanBoneIndex[childBone];
    if (n < 0 || c < 0)
        return;
    const int32_t p = skeleton.m_Node.Get()[n].m_ParentId;
    // With the parent's rotation set to identity, the global rotations below are relative to the
    // parent, so kept can be stored directly as a local rotation.
    if (p >= 0)
        global.m_X[uint32_t(p)].q = {0, 0, 0, 1};
    SkeletonPoseComputeGlobalRotationChain(skeleton, local, global, c, n);
    const float4 r = global.m_X[uint32_t(n)].q;
    const float4 child = global.m_X[uint32_t(c)].q;
    float4 muscles = SkeletonGetDoF(skeleton, local, n);
    // A bone without roll (or one keeping all of it) has nothing to hand on; rebuilding it would only add rounding.
    if (std::fabs(muscles.x * (1 - weight.x)) < 1e-7f)
        return;
    // A twist of 0.4 with a share of 0.5 leaves 0.2 on the bone.
    muscles.x *= weight.x;
    // Changing the twist value can also move the bone axis, so the rebuilt rotation is swung back
    // onto the axis of r.
    const float4 kept = SkeletonAlignBoneAxis(skeleton, r, SkeletonDoFRotation(skeleton, muscles, n), n);
    local.m_X[uint32_t(n)].q = kept;
    SkeletonPoseComputeGlobalRotationChain(skeleton, local, global, n, n);
    // Restoring the child's earlier rotation before deriving its local one is what hands it the
    // removed twist.
    global.m_X[uint32_t(c)].q = child;
    SkeletonPoseComputeLocalRotationChain(skeleton, global, local, c, c);
}

void DistributeLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& global)
{
    const float4 foreArm{human.m_ForeArmTwist, human.m_ForeArmTwist, human.m_ForeArmTwist, human.m_ForeArmTwist};
    const float4 arm{human.m_ArmTwist, human.m_ArmTwist, human.m_ArmTwist, human.m_ArmTwist};
    const float4 leg{human.m_LegTwist, human.m_LegTwist, human.m_LegTwist, human.m_LegTwist};
    const float4 upperLeg{human.m_UpperLegTwist, human.m_UpperLegTwist, human.m_UpperLegTwist, human.m_UpperLegTwist};
    // Bone 15 is done before 13 because 13 hands its twist to 15; the other way round, part of
    // that twist would travel on to 17.
    DistributeBoneTwist(human, local, global, 15, 17, foreArm);
    DistributeBoneTwist(human, local, global, 13, 15, arm);
    DistributeBoneTwist(human, local, global, 16, 18, foreArm);
    DistributeBoneTwist(human, local, global, 14, 16, arm);
    DistributeBoneTwist(human, local, global, 3, 5, leg);
    DistributeBoneTwist(human, local, global, 1, 3, upperLeg);
    DistributeBoneTwist(human, local, global, 4, 6, leg);
    DistributeBoneTwist(human, local, global, 2, 4, upperLeg);
}

} // namespace kinemo
