/*
 * Carries a human pose through three stages that must run in order: retargeting fills m_BodyPose
 * with a local pose of the human skeleton, the IK stage bends that pose towards the goals, and the
 * write stage hangs it on the avatar skeleton. The stages hand data on through the output's human
 * pose and the scratch poses, of which m_BodyPoseA and m_BodyPoseB are overwritten along the way.
 * The foot transforms in the runtime memory link evaluations: the IK stage stores the goals there
 * and the next foot stabilisation starts from them.
 */
#include "Runtime/Animation/HumanRetarget.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/EvaluationMemory.h"
#include "Runtime/Animation/HumanIK.h"
#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/HumanSkeletonPose.h"
#include "Runtime/Animation/LimbTwist.h"
#include "Runtime/Animation/XformOps.h"

namespace kinemo
{
namespace
{
// The stages test this before they dereference the human, its poses or the scratch poses. The
// output skeleton pose is not covered, so WriteHumanSkeletonPose tests that itself.
bool HumanRecordsReady(const AvatarConstant& avatar, const AvatarFrameOutput& output, const AvatarScratch& scratch)
{
    return AvatarIsHuman(avatar) && output.m_HumanPose != nullptr && output.m_BaseHumanPose != nullptr &&
           scratch.m_BodyPose != nullptr && scratch.m_BodyPoseA != nullptr && scratch.m_BodyPoseB != nullptr;
}

// The share of the way a foot may go this frame: the step it needs against the speed it may move at, which is
// what was measured for it (below the threshold it is held) and doubled when it moves fast.
float FootStepFraction(float distance, float deltaTime, float measured, float threshold, float fast)
{
    // Written as negated comparisons so that NaN also ends here, and so that neither division
    // below has a zero divisor.
    if (!(distance > 0) || !(deltaTime > 0))
        return 0;
    const float needed = distance / deltaTime;
    // With a threshold of 0.1 and fast at 1, a foot 0.1 away at dt 0.02 needs speed 5. Measured
    // 1.5 is doubled to 3 and gives 0.6 of the way; measured 0.05 gives 0 and the foot stays put.
    // The fmin keeps the share at 1 or below, so the goal is not overshot.
    float allowed = measured > threshold ? measured : 0.0f;
    if (allowed > fast)
        allowed *= 2;
    return std::fmin(needed, allowed) / needed;
}
} // namespace

void RetargetHumanPose(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                       AvatarRuntimeMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller)
{
    if (controller == nullptr || !HumanRecordsReady(avatar, output, scratch))
        return;
    const Human& human = *avatar.m_Human.Get();
    const xform avatarX = memory.m_AvatarX;
    HumanPose extra;
    InitHumanPose(extra);
    const HumanPose* extraPose = nullptr;
    // On a base pass the current pose is saved as the base and serves for everything. Otherwise
    // the base saved earlier drives the body, and with two or more layers the current pose
    // supplies goals and muscles on top.
    if (input.m_BasePose)
        CopyHumanPose(*output.m_BaseHumanPose, *output.m_HumanPose, false);
    else if (controller->m_LayerArray.count >= 2)
    {
        // A copy is needed because m_HumanPose is also the result, which the conversion overwrites
        // with the base pose before it reads the extra one.
        CopyHumanPose(extra, *output.m_HumanPose, false);
        extraPose = &extra;
    }
    HumanPoseToSkeletonPose(human, *output.m_BaseHumanPose, extraPose, avatarX, *output.m_HumanPose,
                            *scratch.m_BodyPose, *scratch.m_BodyPoseA);
    // Done after the conversion, since the goals have by then been scaled and placed by the
    // avatar's transform, like the stored feet they are compared with.
    if (scratch.m_IKOnFeet)
    {
        StabilizeFoot(true, avatar, input, memory, scratch, output);
        StabilizeFoot(false, avatar, input, memory, scratch, output);
    }
}

void StabilizeFoot(bool left, const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarRuntimeMemory& memory,
                   AvatarScratch& scratch, AvatarFrameOutput& output)
{
    if (!HumanRecordsReady(avatar, output, scratch))
        return;
    const Human& human = *avatar.m_Human.Get();
    HumanGoal& goal = output.m_HumanPose->m_GoalArray[left ? 0 : 1];
    xform& foot = left ? memory.m_LeftFootX : memory.m_RightFootX;
    // Full weights also make EvaluateHumanIK run its solve, even when nothing else asks for it.
    goal.m_WeightT = goal.m_WeightR = 1.0f;
    // Along the foot's own x axis, outwards by sign: a scale of 1 and a spacing of 0.1 give -0.1
    // for the left foot and +0.1 for the right.
    const float4 spacing{(left ? -1.0f : 1.0f) * human.m_Scale * human.m_FeetSpacing, 0, 0, 0};
    // On the first evaluation there is no earlier foot to start from, so the goal is taken as it
    // stands and just gets the spacing.
    if (input.m_StabilizeFeet && !memory.m_FirstEval && output.m_RootMotion != nullptr)
    {
        // The foot may move as fast as its animation moves it plus the avatar's own step this frame.
        const float dt = input.m_DeltaTime;
        const xform& step = output.m_RootMotion->m_DX;
        const float rootSpeed = dt > 0 ? Length4({step.t.x, step.t.y, step.t.z, 0}) / dt : 0.0f;
        const float rootTurn = dt > 0 ? std::fabs(QuatAngle(step.q)) / dt : 0.0f;
        // m_FootSpeeds packs left speed, left turn, right speed and right turn into x, y, z and w.
        const float footSpeed = left ? scratch.m_FootSpeeds.x : scratch.m_FootSpeeds.z;
        const float footTurn = left ? scratch.m_FootSpeeds.y : scratch.m_FootSpeeds.w;
        // The stored foot is the last solved goal, which carries the spacing: without taking it off first, a
        // held foot would slide out by the spacing every frame.
        foot.t = Sub4(foot.t, QuatRotate(foot.q, spacing));
        const float4 offset = Sub4(goal.m_X.t, foot.t);
        const float moveBy = FootStepFraction(Length4({offset.x, offset.y, offset.z, 0}), dt, footSpeed + rootSpeed,
                                              0.1f, 1.0f);
        foot.t = Add4(foot.t, Scale4(offset, moveBy));
        const float angle = std::fabs(QuatAngle(QuatMul(QuatConjugate(foot.q), goal.m_X.q)));
        // The angular limits are in radians per second: held below 10 degrees per second, doubled
        // above 100.
        const float turnBy = FootStepFraction(angle, dt, footTurn + rootTurn, 0.17453292f, 1.7453293f);
        // Just the rotation is taken from the blend, because the translation has already moved by
        // its own share.
        foot.q = BlendXform(foot, goal.m_X, turnBy).q;
        goal.m_X = foot;
    }
    goal.m_X.t = Add4(goal.m_X.t, QuatRotate(goal.m_X.q, spacing));
}

void EvaluateHumanIK(const AvatarConstant& avatar, const AvatarFrameInput&, AvatarFrameOutput& output,
                     AvatarRuntimeMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller)
{
    if (controller == nullptr || !HumanRecordsReady(avatar, output, scratch))
        return;
    const Human& human = *avatar.m_Human.Get();
    HumanPose& pose = *output.m_HumanPose;
    // Node 0 is read again from the pose, so a root changed since retargeting still counts.
    scratch.m_BodyPose->m_X[0] = pose.m_RootX;
    const float4& look = pose.m_LookAtWeight;
    bool requested = look.x > 0 || look.y > 0 || look.z > 0 || look.w > 0;
    for (const HumanGoal& goal : pose.m_GoalArray)
        requested = requested || goal.m_WeightT > 0 || goal.m_WeightR > 0;
    if (requested)
    {
        // m_BodyPoseA has to be recomputed: retargeting filled it before it placed the hips and
        // applied the extra muscles.
        SkeletonPoseComputeGlobal(*human.m_Skeleton.Get(), *scratch.m_BodyPose, *scratch.m_BodyPoseA);
        SolveHumanIK(human, pose, *scratch.m_BodyPose, *scratch.m_BodyPoseA, *scratch.m_BodyPoseB);
    }
    // Stored even when no solve ran, so that the next stabilisation has a current starting point.
    memory.m_LeftFootX = pose.m_GoalArray[0].m_X;
    memory.m_RightFootX = pose.m_GoalArray[1].m_X;
    pose.m_LookAtWeight = float4{0, 0, 0, 0};
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = 0;
}

void WriteHumanSkeletonPose(const AvatarConstant& avatar, const AvatarFrameInput&, AvatarFrameOutput& output,
                            AvatarRuntimeMemory& memory, AvatarScratch& scratch)
{
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const SkeletonPose* rest = avatar.m_AvatarSkeletonPose.Get();
    SkeletonPose* out = output.m_SkeletonPose;
    if (!HumanRecordsReady(avatar, output, scratch) || skeleton == nullptr || rest == nullptr || out == nullptr ||
        avatar.m_HumanSkeletonIndexArray.count == 0)
        return;
    const Human& human = *avatar.m_Human.Get();
    const Skeleton& humanSkeleton = *human.m_Skeleton.Get();
    SkeletonPose& a = *scratch.m_BodyPoseA;
    // The twist and re-parenting steps work on a copy, which leaves the solved pose in m_BodyPose
    // as it was.
    CopySkeletonPose(*scratch.m_BodyPose, a);
    DistributeLimbTwists(human, a, *scratch.m_BodyPoseB);
    // Starting from the rest pose gives avatar nodes without a human counterpart a defined
    // transform.
    CopySkeletonPose(*rest, *out);
    out->m_X[0] = memory.m_AvatarX;
    const int32_t h = avatar.m_HumanSkeletonIndexArray[0];
    // Without the avatar node of the human root the body has nowhere to hang: the avatar keeps its rest pose.
    if (h < 0 || uint32_t(h) >= skeleton->m_Count || humanSkeleton.m_Count < 2)
        return;
    // Human node 1 is made global under the body root, then local again under avatar node h. It
    // thus keeps its place in the world although its parent changes from the pose's root to a node
    // at rest.
    SkeletonPoseComputeGlobalChain(*skeleton, *out, *out, h, 0);
    SkeletonPoseComputeGlobalChain(humanSkeleton, a, a, 1, 1);
    a.m_X[0] = out->m_X[uint32_t(h)];
    SkeletonPoseComputeLocalChain(*skeleton, *out, *out, h, 0);
    SkeletonPoseComputeLocalChain(humanSkeleton, a, a, 1, 1);
    // Node 0 takes the local transform of h again, because the loop below copies it into that
    // node; the global one would apply the ancestors twice.
    a.m_X[0] = out->m_X[uint32_t(h)];
    // Human nodes the avatar lacks (-1) are skipped instead of written out of bounds.
    const uint32_t count = std::min(avatar.m_HumanSkeletonIndexArray.count, a.m_X.count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t node = avatar.m_HumanSkeletonIndexArray[i];
        if (node >= 0 && uint32_t(node) < out->m_X.count)
            out->m_X[uint32_t(node)] = a.m_X[i];
    }
}

} // namespace kinemo
