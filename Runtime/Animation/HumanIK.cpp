/*
 * Bends a human skeleton pose so that spine, head and eyes turn to a look-at target and the limbs
 * reach their goals. The local pose carries the result, while the global pose is refreshed along
 * single chains where a later step reads it. Look-at steps get their turn from ComputeAimRotation
 * and store it through IKApplyAim. Limbs first move their end by stretch and two-bone IK;
 * SetGoalRotation then turns the end, and MoveEndTwistToMiddle shifts its roll to the middle bone.
 */
#include "Runtime/Animation/HumanIK.h"

#include <cmath>
#include <initializer_list>

#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/HumanSkeletonPose.h"
#include "Runtime/Animation/LimbIK.h"
#include "Runtime/Animation/SkeletonDoF.h"
#include "Runtime/Animation/XformOps.h"

namespace kinemo
{
namespace
{
enum HumanIKBone
{
    kIKHips = 0,
    kIKSpine = 7,
    kIKChest = 8,
    kIKNeck = 9,
    kIKHead = 10,
    kIKLeftEye = 21,
    kIKRightEye = 22,
};

// Per goal: the end, upper and middle bones of its limb.
const int kIKGoalLimbs[kHumanGoalCount][3] = {{5, 1, 3}, {6, 2, 4}, {17, 13, 15}, {18, 14, 16}};

float IKClampWeight(float w)
{
    return w < 0 ? 0.0f : (w > 1 ? 1.0f : w);
}

// Callers index poses with the result directly, so the optional bones (chest, neck, eyes) are
// tested with HumanHasBone first.
int32_t IKNode(const Human& human, int bone)
{
    return human.m_HumanBoneIndex[bone];
}

float4 IKPosition(const Human& human, const SkeletonPose& global, int bone)
{
    const float4& t = HumanBonePosition(human, global, bone);
    return {t.x, t.y, t.z, 0};
}

float4 IKAxesFrame(const Human& human, const SkeletonPose& global, int bone)
{
    const int32_t node = IKNode(human, bone);
    return ApplyNodePostRotation(human, node, global.m_X[uint32_t(node)].q);
}

// The head's transform applied to the eyes' midpoint (their default place below the head), or the head itself.
float4 IKEyePoint(const Human& human, const SkeletonPose& global)
{
    if (!HumanHasBone(human, kIKLeftEye) || !HumanHasBone(human, kIKRightEye))
        return IKPosition(human, global, kIKHead);
    const SkeletonPose& rest = *human.m_SkeletonPose.Get();
    const float4 mid = Scale4(Add4(HumanBonePosition(human, rest, kIKLeftEye), HumanBonePosition(human, rest, kIKRightEye)),
                              0.5f);
    xform eyes = IdentityXform();
    eyes.t = {mid.x, mid.y, mid.z, 0};
    const float4 t = XformMul(global.m_X[uint32_t(IKNode(human, kIKHead))], eyes).t;
    return {t.x, t.y, t.z, 0};
}

// G[n].q turned by the aim, then brought into the local pose; positions and descendants are not refreshed.
void IKApplyAim(const Human& human, SkeletonPose& local, SkeletonPose& global, int bone, const float4& aim)
{
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const int32_t node = IKNode(human, bone);
    xform& g = global.m_X[uint32_t(node)];
    // The aim stands on the left, so it turns the bone in global axes; the parent's global
    // rotation must be current for the local one to come out right.
    g.q = QuatNormalize(QuatMul(aim, g.q));
    SkeletonPoseComputeLocalRotationChain(skeleton, global, local, node, node);
}

// The four weights act apart: x narrows the target's angle, y turns spine and chest, z neck and
// head, w the eyes. The target is fixed once from the incoming global pose, and the later stages
// all aim at it.
void SolveLookAt(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const float4& weights = pose.m_LookAtWeight;
    const float x = IKClampWeight(weights.x), y = IKClampWeight(weights.y), z = IKClampWeight(weights.z),
                w = IKClampWeight(weights.w);
    const float4 requested{pose.m_LookAtPosition.x, pose.m_LookAtPosition.y, pose.m_LookAtPosition.z, 0};
    const float4 target = EffectiveLookAtTarget(human, global, requested, x);
    const float4 up{0, 1, 0, 0};
    const int32_t head = IKNode(human, kIKHead);
    const int32_t spine = IKNode(human, kIKSpine);
    if (y > 0)
    {
        // With a chest, the spine takes half the weight and the chest then aims again at the full
        // one: y = 0.8 gives 0.4 and 0.8. Without a chest the spine takes the 0.8 itself.
        const bool chest = HumanHasBone(human, kIKChest);
        IKApplyAim(human, local, global, kIKSpine,
                 ComputeAimRotation(IKPosition(human, global, kIKSpine), IKPosition(human, global, kIKHead),
                                    IKAxesFrame(human, global, kIKHead), up, target, chest ? y * 0.5f : y));
        if (chest)
        {
            // IKApplyAim leaves descendants behind, so chest and head are recomputed from the
            // turned spine before they are read again.
            SkeletonPoseComputeGlobalChain(skeleton, local, global, head, spine);
            IKApplyAim(human, local, global, kIKChest,
                     ComputeAimRotation(IKPosition(human, global, kIKChest), IKPosition(human, global, kIKHead),
                                        IKAxesFrame(human, global, kIKHead), up, target, y));
        }
    }
    if (z > 0)
    {
        SkeletonPoseComputeGlobalChain(skeleton, local, global, head, spine);
        // The neck's aim refreshes no global below it: the first head aim reads the head as it was before.
        if (HumanHasBone(human, kIKNeck))
            IKApplyAim(human, local, global, kIKNeck,
                     ComputeAimRotation(IKPosition(human, global, kIKNeck), IKEyePoint(human, global),
                                        IKAxesFrame(human, global, kIKHead), up, target, 0.5f * z));
        // Turning the head also moves the eye point, so the aim is repeated from the refreshed
        // head. The squared weight softens partial looks: z = 0.5 gives 0.25 per round, z = 1 the
        // whole turn.
        for (int i = 0; i < 3; ++i)
        {
            IKApplyAim(human, local, global, kIKHead,
                     ComputeAimRotation(IKPosition(human, global, kIKHead), IKEyePoint(human, global),
                                        IKAxesFrame(human, global, kIKHead), up, target, z * z));
            SkeletonPoseComputeGlobalChain(skeleton, local, global, head, head);
        }
    }
    if (w > 0)
        for (int eye : {int(kIKLeftEye), int(kIKRightEye)})
        {
            if (!HumanHasBone(human, eye))
                continue;
            SkeletonPoseComputeGlobalChain(skeleton, local, global, IKNode(human, eye), spine);
            // An eye turns about itself, so pivot and from-point coincide. ComputeAimRotation
            // looks against the axis it is given, so negative x makes the eye look along its
            // frame's positive x.
            const float4 at = IKPosition(human, global, eye);
            IKApplyAim(human, local, global, eye,
                     ComputeAimRotation(at, at, IKAxesFrame(human, global, eye), {-1, 0, 0, 0}, target, w));
        }
}

void SolvePositionGoal(const Human& human, const HumanGoal& goal, int g, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const int32_t end = IKNode(human, kIKGoalLimbs[g][0]);
    const int32_t upper = IKNode(human, kIKGoalLimbs[g][1]);
    const int32_t middle = IKNode(human, kIKGoalLimbs[g][2]);
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, IKNode(human, kIKHips));
    const float w = IKClampWeight(goal.m_WeightT);
    const float4 position{goal.m_X.t.x, goal.m_X.t.y, goal.m_X.t.z, 0};
    const float4& at = global.m_X[uint32_t(end)].t;
    // Stretching aims for the weighted point between the current end and the goal; the two-bone
    // solve below gets the unweighted goal together with w instead.
    const float4 target = Lerp4({at.x, at.y, at.z, 0}, position, w);
    const float s = w * (g < 2 ? human.m_LegStretch : human.m_ArmStretch);
    SkeletonStretchLimb(skeleton, upper, middle, end, target, {s, s, s, s}, local, global);
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, upper);
    SkeletonTwoBoneIK(skeleton, upper, middle, end, position, w, local, global);
}

void SolveRotationGoal(const Human& human, const HumanGoal& goal, int g, SkeletonPose& local, SkeletonPose& global,
                       SkeletonPose& work)
{
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const int32_t end = IKNode(human, kIKGoalLimbs[g][0]);
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, IKNode(human, kIKHips));
    const float4 current = ApplyNodePostRotation(human, end, global.m_X[uint32_t(end)].q);
    const float w = IKClampWeight(goal.m_WeightR);
    // A quaternion and its negative are the same rotation; flipping the goal on a negative dot
    // product makes the blend take the shorter way.
    const float4 wanted = std::signbit(Dot4(current, goal.m_X.q)) ? Scale4(goal.m_X.q, -1.0f) : goal.m_X.q;
    const float4 q = QuatNormalize(Add4(current, Scale4(Sub4(wanted, current), w)));
    SetGoalRotation(human, RemoveNodePostRotation(human, end, q), g, local, global, work);
}
} // namespace

float4 ApplyNodePostRotation(const Human& human, int32_t node, const float4& q)
{
    const Axes* axes = SkeletonNodeAxes(*human.m_Skeleton.Get(), node);
    return axes != nullptr ? QuatNormalize(QuatMul(q, axes->m_PostQ)) : QuatNormalize(q);
}

float4 RemoveNodePostRotation(const Human& human, int32_t node, const float4& q)
{
    const Axes* axes = SkeletonNodeAxes(*human.m_Skeleton.Get(), node);
    return axes != nullptr ? QuatNormalize(QuatMul(q, QuatConjugate(axes->m_PostQ))) : QuatNormalize(q);
}

float4 ComputeAimRotation(const float4& pivot, const float4& from, const float4& frame, const float4& axis,
                          const float4& target, float weight)
{
    const float distance = Length4(Sub4(target, from));
    const float4 look = Sub4(Sub4(from, QuatRotate(frame, Scale4(axis, distance))), pivot);
    const float4 toTarget = Sub4(target, pivot);
    const float4 r = QuatNormalize(ShortestArc(look, toTarget));
    // Scaling only the vector part and normalising weights the turn without trigonometry, though
    // not in proportion to the angle: weight 0.5 makes a 90 degree turn about 53 degrees.
    return QuatNormalize({weight * r.x, weight * r.y, weight * r.z, r.w});
}

float4 EffectiveLookAtTarget(const Human& human, const SkeletonPose& global, const float4& target, float weight)
{
    const float4 eye = IKEyePoint(human, global);
    const float4 frame = IKAxesFrame(human, global, kIKHead);
    const float4 toTarget = Sub4(target, eye);
    const float distance = Length4(toTarget);
    const float4 look = QuatRotate(frame, {0, -distance, 0, 0});
    float4 r = QuatNormalize(ShortestArc(look, toTarget));
    // Makes r.w the cosine of half an angle of at most 180 degrees, so it can be compared with c.
    // It also means that c is above zero whenever the division below is reached.
    if (r.w < 0)
        r = Scale4(r, -1.0f);
    // The allowed angle is (1 - weight) * 180 degrees, and c is the cosine of its half. Weight 0.5
    // allows 90 degrees, c = 0.7071: a target 60 degrees off (r.w 0.866) is returned as is, while
    // one 120 degrees off (r.w 0.5) gets k = 0.293 and ends about 75 degrees off.
    const float c = std::cos((1 - weight) * 180 * 0.0174532924f * 0.5f);
    if (!(c > r.w))
        return target;
    const float k = (c - r.w) / c;
    const float4 u{r.x * (1 - k), r.y * (1 - k), r.z * (1 - k), 0};
    const float wq = c + (1 - c) * k;
    // The look vector turned by the narrowed rotation (u, wq), which is not normalised on purpose.
    const float4 turned =
        Add4(Add4(Scale4(u, 2 * Dot4(u, look)), Scale4(look, 2 * wq * wq - 1)), Scale4(Cross3(u, look), 2 * wq));
    return Add4(eye, turned);
}

void MoveEndTwistToMiddle(const Human& human, SkeletonPose& local, SkeletonPose& global, int middleBone, int endBone)
{
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const int32_t m = IKNode(human, middleBone);
    const int32_t e = IKNode(human, endBone);
    const float4 rm = local.m_X[uint32_t(m)].q;
    const float4 re = local.m_X[uint32_t(e)].q;
    const Axes* axes = SkeletonNodeAxes(skeleton, e);
    const float4 rest =
        axes != nullptr ? QuatNormalize(QuatMul(axes->m_PreQ, QuatConjugate(axes->m_PostQ))) : float4{0, 0, 0, 1};
    // The rotation the middle bone would need for the end to sit at its rest rotation with the
    // same combined result.
    const float4 y = QuatMul(QuatMul(rm, re), QuatConjugate(rest));
    const float4 middle = SkeletonAlignBoneAxis(skeleton, rm, QuatNormalize(y), m);
    local.m_X[uint32_t(m)].q = middle;
    // Middle times end stays equal to rm times re, so the end keeps its orientation whatever roll
    // the middle took. This needs the old rm and re, copied before the writes.
    local.m_X[uint32_t(e)].q = QuatNormalize(QuatMul(QuatMul(QuatConjugate(middle), rm), re));
    const int32_t p = skeleton.m_Node.Get()[m].m_ParentId;
    if (p >= 0)
        global.m_X[uint32_t(p)].q = {0, 0, 0, 1};
    SkeletonPoseComputeGlobalRotationChain(skeleton, local, global, e, m);
}

void SetGoalRotation(const Human& human, const float4& rotation, int goal, SkeletonPose& local, SkeletonPose& global,
                     SkeletonPose& work)
{
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const int32_t end = IKNode(human, kIKGoalLimbs[goal][0]);
    const int32_t parent = skeleton.m_Node.Get()[end].m_ParentId;
    // The global pose must hold the current rotation of the end's parent, and the end must have a
    // parent.
    local.m_X[uint32_t(end)].q =
        QuatNormalize(QuatMul(QuatConjugate(global.m_X[uint32_t(parent)].q), rotation));
    // Passes work as the global pose, so the identity written over the middle bone's parent does
    // not land in global.
    MoveEndTwistToMiddle(human, local, work, kIKGoalLimbs[goal][2], kIKGoalLimbs[goal][0]);
}

// Look-at runs first because the arms hang from the spine it bends. All limb ends are placed
// before any is rotated, since two-bone IK turns the bones above the end and would spoil a
// rotation already set.
void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& work)
{
    // A first weight of zero skips the look-at entirely, whatever the other three are.
    if (IKClampWeight(pose.m_LookAtWeight.x) > 0)
        SolveLookAt(human, pose, local, global);
    for (int g = 0; g < kHumanGoalCount; ++g)
        if (pose.m_GoalArray[g].m_WeightT > 0)
            SolvePositionGoal(human, pose.m_GoalArray[g], g, local, global);
    for (int g = 0; g < kHumanGoalCount; ++g)
        if (pose.m_GoalArray[g].m_WeightR > 0)
            SolveRotationGoal(human, pose.m_GoalArray[g], g, local, global, work);
}

} // namespace kinemo
