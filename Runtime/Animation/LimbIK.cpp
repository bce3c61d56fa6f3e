/*
 * Solves a three-node limb on a local pose and its global counterpart: one routine scales bone
 * translations, the other bends the middle joint and then aims the upper one. Both measure the
 * limb from global positions, so the global pose must match the local one on entry. The solver
 * switches between the poses, rebuilding globals after a local edit and locals after a global one.
 * Its result is the local pose; the global one is partly stale on return.
 */
#include "Runtime/Animation/LimbIK.h"

#include <cmath>

#include "Runtime/Animation/SkeletonDoF.h"
#include "Runtime/Animation/XformOps.h"

namespace kinemo
{
namespace
{
float4 LimbPosition(const SkeletonPose& pose, int32_t node)
{
    const float4& t = pose.m_X[uint32_t(node)].t;
    return {t.x, t.y, t.z, 0};
}

float LimbClampUnit(float v)
{
    return v < -1 ? -1.0f : (v > 1 ? 1.0f : v);
}

// normalize(from + (sign × to − from) × w), the sign aligning to with from.
float4 LimbWeightedRotation(const float4& from, const float4& to, float w)
{
    // A quaternion and its negation are the same rotation, so the flip makes the blend take the
    // shorter way round.
    const float4 aligned = std::signbit(Dot4(from, to)) ? Scale4(to, -1.0f) : to;
    return QuatNormalize(Add4(from, Scale4(Sub4(aligned, from), w)));
}
} // namespace

void SkeletonStretchLimb(const Skeleton&, int32_t upper, int32_t middle, int32_t end, const float4& goal,
                         const float4& stretch, SkeletonPose& local, SkeletonPose& global)
{
    const float4 pa = LimbPosition(global, upper);
    const float lu = Length4(Sub4(LimbPosition(global, middle), pa));
    const float lv = Length4(Sub4(LimbPosition(global, end), LimbPosition(global, middle)));
    const float lg = Length4(Sub4({goal.x, goal.y, goal.z, 0}, pa));
    const float w = stretch.x;
    // Written as negated comparisons so that not-a-number also returns here, before either divisor
    // can be zero.
    if (!(lu + lv > 0) || !(w > 0))
        return;
    const float ratio = lg * (1.0f / (lu + lv));
    if (!(ratio > 1 - w))
        return;
    // Runs from 0 at ratio 1 - w to 1 at ratio 1 + w; squaring it lets the stretch set in
    // smoothly. With w 0.1, ratio 1 gives x 0.5 and f 1.025, and ratio 1.1 gives f 1.1.
    float x = (ratio - (1 - w)) * (1.0f / (2 * w));
    x = x < 0 ? 0.0f : (x > 1 ? 1.0f : x);
    const float f = 1 + w * x * x;
    const float4 factor{f, f, f, f};
    local.m_X[uint32_t(middle)].t = Mul4(local.m_X[uint32_t(middle)].t, factor);
    local.m_X[uint32_t(end)].t = Mul4(local.m_X[uint32_t(end)].t, factor);
}

void SkeletonTwoBoneIK(const Skeleton& skeleton, int32_t upper, int32_t middle, int32_t end, const float4& goal,
                       float weight, SkeletonPose& local, SkeletonPose& global)
{
    const float4 qa0 = local.m_X[uint32_t(upper)].q;
    const float4 qb0 = local.m_X[uint32_t(middle)].q;
    const float4 d = SkeletonGetDoF(skeleton, local, middle);
    // The solve starts from the twist and nine tenths of the second swing, with the first swing
    // dropped; qb0 and qa0 keep the untouched rotations for the weighting below.
    SkeletonSetDoF(skeleton, local, {d.x, 0, 0.9f * d.z, 0}, middle);
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, upper);

    const float4 target{goal.x, goal.y, goal.z, 0};
    const float4 pa = LimbPosition(global, upper);
    const float4 pb = LimbPosition(global, middle);
    const float4 pc = LimbPosition(global, end);
    const float lu = Length4(Sub4(pb, pa));
    const float lv = Length4(Sub4(pc, pb));
    // A zero-length bone has no angle to bend by.
    if (lu * lv > 0)
    {
        const float ld = Length4(Sub4(pc, pa));
        const float lg = Length4(Sub4(target, pa));
        const float k = 1.0f / (lu * lv);
        const float cos0 = LimbClampUnit((lu * lu + lv * lv - ld * ld) * k * 0.5f);
        // A goal farther than lu + lv gives a cosine below -1, which the clamp turns into a
        // straight limb.
        const float cosG = LimbClampUnit((lu * lu + lv * lv - lg * lg) * k * 0.5f);
        // Half the change of the joint's inner angle, as a quaternion needs. For unit bones, a
        // reach of 1.414 is 90 degrees and a goal at 1 is 60, so delta is 15 and the joint turns
        // by 30.
        const float delta = (std::acos(cos0) - std::acos(cosG)) * 0.5f;
        // A straight limb has no bend axis: the bend falls back to no rotation.
        const float4 n = Normalize4(Cross3(Sub4(pb, pa), Sub4(pc, pb)));
        const float s = std::sin(delta);
        const float4 r{n.x * s, n.y * s, n.z * s, std::cos(delta)};
        xform& gb = global.m_X[uint32_t(middle)];
        gb.q = QuatNormalize(QuatMul(r, gb.q));
        SkeletonPoseComputeLocalChain(skeleton, global, local, middle, middle);
    }
    local.m_X[uint32_t(middle)].q = LimbWeightedRotation(qb0, local.m_X[uint32_t(middle)].q, weight);
    // The aim must start from where the weighted bend really puts the end, not from the full bend.
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, middle);

    const float4 u = Sub4(LimbPosition(global, end), pa);
    const float4 v = Sub4(target, pa);
    xform& ga = global.m_X[uint32_t(upper)];
    ga.q = QuatNormalize(QuatMul(QuatNormalize(ShortestArc(u, v)), ga.q));
    SkeletonPoseComputeLocalChain(skeleton, global, local, upper, upper);
    // The fourth power makes the aim win early: at weight 0.5 only 0.0625 of the start rotation is
    // mixed back in.
    const float f = std::pow(1 - weight, 4.0f);
    const float4 aimed = local.m_X[uint32_t(upper)].q;
    local.m_X[uint32_t(upper)].q = LimbWeightedRotation(aimed, qa0, f);
}

} // namespace kinemo
