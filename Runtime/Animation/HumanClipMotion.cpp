/*
 * Evaluates a human clip for the step from the previous time to the current one: it fills the pose
 * from sampled values and splits the root's movement into a motion part and a pose part. Five
 * motion frames (previous, current, start, stop, target) are gathered in one array, from motion
 * curves or from the root itself. The previous, current and target roots are then expressed
 * relative to their motion frames, so the pose keeps what the motion does not carry.
 * BlendHumanLoop closes the loop seam on those offsets, and mirroring follows once the pose,
 * previous feet and motion delta are complete.
 */
#include <cmath>

#include "Runtime/Animation/ClipEvaluation.h"
#include "Runtime/Animation/ClipMotion.h"
#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/XformOps.h"

namespace kinemo
{
namespace
{
// Where the clip is at one normalized time: the place in the cycle (after the reverse flip), the whole cycles
// and the clip time in seconds.
struct HumanClipPosition
{
    float position;
    float cycles;
    float time;
};

HumanClipPosition HumanClipPositionOf(const ClipMuscleConstant& clip, const ClipMotionInput& input, float t)
{
    HumanClipPosition p{};
    p.time = ComputeClipTime(t, clip.m_StartTime, clip.m_StopTime, clip.m_CycleOffset + input.cycleOffset,
                             clip.m_LoopTime, input.reverse, p.position, p.cycles);
    return p;
}

xform HumanYawOnly(const xform& root)
{
    return xform{root.t, YawRotation(root.q), root.s};
}

// The lowest of the root and its two feet (relative to it): the motion's height when it comes from the feet.
float LowestOfRootAndFeet(const xform& root, const xform& left, const xform& right)
{
    // With unrotated, unit-scale transforms, a root at height 1.0 and feet at -0.9 and -0.7 give
    // min(1.0, 0.1, 0.3) = 0.1.
    return std::fmin(root.t.y, std::fmin(XformMul(root, left).t.y, XformMul(root, right).t.y));
}

// The foot's mirror: reflected, then turned half a circle about its own y so it points outward again.
xform MirrorFoot(const xform& foot)
{
    xform out = MirrorXform(foot);
    out.q = QuatNormalize(QuatMul(out.q, {0, 1, 0, 0}));
    return out;
}

// The weighted seam transforms of the loop blend; all identity when the clip does not blend its loop.
struct HumanLoopSeam
{
    xform rootPrev = IdentityXform();
    xform rootCur = IdentityXform();
    xform rootTarget = IdentityXform();
    xform footLeft = IdentityXform();
    xform footRight = IdentityXform();
};

HumanLoopSeam BlendHumanLoop(const ClipMuscleConstant& clip, float uPrev, float uCur, float uTarget, float iCur,
                             float iTarget, const xform& stopRoot, int goal, xform* samples, xform& targetGoal,
                             HumanPose& pose)
{
    // The delta pose leads from the clip's stop to its start, so adding it weighted by uCur leaves
    // the pose alone at position 0 and brings the last frame, at position 1, onto the first.
    HumanPose delta;
    InitHumanPose(delta);
    ScaleHumanPose(delta, clip.m_DeltaPose, uCur);
    AddHumanPose(pose, pose, delta);
    const xform relStart = RelativeXform(samples[kMotionStart], clip.m_StartX);
    const xform relStop = RelativeXform(samples[kMotionStop], stopRoot);
    // relStop times seam equals relStart: the seam carries the stop root onto the start root, both
    // seen from their motion frames. It is weighted below by each sample's own place in the cycle.
    const xform seam = XformMul(InverseXform(relStop), relStart);
    HumanLoopSeam out;
    out.footLeft = WeightXform(clip.m_DeltaPose.m_GoalArray[0].m_X, uPrev);
    out.footRight = WeightXform(clip.m_DeltaPose.m_GoalArray[1].m_X, uPrev);
    out.rootPrev = WeightXform(seam, uPrev);
    out.rootTarget = WeightXform(seam, uTarget);
    out.rootCur = WeightXform(seam, uCur);
    const float laterCycles = iTarget - iCur;
    // A target in a later cycle lies further along the path: cycles 2 now and 4 at the target
    // append the clip's start-to-stop motion twice. A target in the same or an earlier cycle is
    // not moved.
    if (laterCycles > 0)
    {
        const xform cycle = RelativeXform(samples[kMotionStart], samples[kMotionStop]);
        for (float n = 0; n < laterCycles; ++n)
            samples[kMotionTarget] = XformMul(samples[kMotionTarget], cycle);
    }
    if (goal >= 0)
        targetGoal = XformMul(targetGoal, WeightXform(clip.m_DeltaPose.m_GoalArray[goal].m_X, uTarget));
    return out;
}
} // namespace

void EvaluateHumanClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, const float* values,
                             uint32_t sampledCount, RootMotionRecord& record, HumanPose& pose, ClipMemory& memory)
{
    const HumanClipPosition prev = HumanClipPositionOf(clip, input, input.previousTime);
    const HumanClipPosition cur = HumanClipPositionOf(clip, input, input.time);
    const bool motionCurves = HasMotionCurves(clip);
    // The clip's mirror and the caller's cancel each other when both are set.
    const bool mirror = clip.m_Mirror != input.mirror;
    HumanPoseFromClipValues(clip, values, sampledCount, pose);
    const xform sampledRoot = pose.m_RootX;
    // Undoing the delta on the start transform yields the stop transform, since stop times delta
    // is start.
    const xform stopRoot = XformMul(clip.m_StartX, InverseXform(clip.m_DeltaPose.m_RootX));

    xform samples[5];
    if (motionCurves)
    {
        SampleMotionX(samples[kMotionPrev], clip, memory, prev.time);
        SampleMotionX(samples[kMotionCur], clip, memory, cur.time);
        samples[kMotionStart] = clip.m_MotionStartX;
        samples[kMotionStop] = clip.m_MotionStopX;
    }
    else
    {
        samples[kMotionPrev] = HumanYawOnly(record.m_PrevRootX);
        samples[kMotionCur] = HumanYawOnly(sampledRoot);
        samples[kMotionStart] = HumanYawOnly(clip.m_StartX);
        samples[kMotionStop] = HumanYawOnly(stopRoot);
    }

    HumanClipPosition target{1, 0, clip.m_StopTime};
    xform targetRoot = stopRoot;
    samples[kMotionTarget] = samples[kMotionStop];
    if (input.targetTime != 1.0f)
    {
        target = HumanClipPositionOf(clip, input, input.targetTime);
        SampleRootX(targetRoot, clip, memory, target.time);
        if (motionCurves)
            SampleMotionX(samples[kMotionTarget], clip, memory, target.time);
        else
            samples[kMotionTarget] = HumanYawOnly(targetRoot);
    }
    // Indices 2 to 5 stand for goals 0 to 3; a smaller index leaves goal negative, which
    // BlendHumanLoop takes as no goal.
    int goal = input.targetIndex - 2;
    xform targetGoal = IdentityXform();
    if (input.targetIndex >= 2)
    {
        // The result is mirrored afterwards, so a goal asked for on one side is sampled from the
        // other: index 2 gives goal 0, and the flip turns it into 1.
        goal = mirror ? goal ^ 1 : goal;
        SampleGoalX(targetGoal, clip, memory, target.time, goal);
    }

    if (!motionCurves)
    {
        if (clip.m_HeightFromFeet)
        {
            xform targetFeet[2];
            SampleGoalX(targetFeet[0], clip, memory, target.time, 0);
            SampleGoalX(targetFeet[1], clip, memory, target.time, 1);
            // The feet in the record and in the pose are still relative to the root here, so this
            // has to run before the steps below move them into the motion frame.
            const float heights[5] = {
                LowestOfRootAndFeet(record.m_PrevRootX, record.m_PrevLeftFootX, record.m_PrevRightFootX),
                LowestOfRootAndFeet(sampledRoot, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X),
                LowestOfRootAndFeet(clip.m_StartX, clip.m_LeftFootStartX, clip.m_RightFootStartX),
                LowestOfRootAndFeet(stopRoot,
                                    XformMul(clip.m_LeftFootStartX, InverseXform(clip.m_DeltaPose.m_GoalArray[0].m_X)),
                                    XformMul(clip.m_RightFootStartX, InverseXform(clip.m_DeltaPose.m_GoalArray[1].m_X))),
                LowestOfRootAndFeet(targetRoot, targetFeet[0], targetFeet[1])};
            for (int i = 0; i < 5; ++i)
                samples[i].t.y = heights[i];
        }
        ApplyClipMotionSettings(clip, samples, 5);
    }

    // Taken after the heights and settings are in the samples, so that whatever those remove from
    // the motion turns up in these root offsets, and before BlendHumanLoop moves the target sample
    // by whole cycles.
    const xform relPrev = RelativeXform(samples[kMotionPrev], record.m_PrevRootX);
    const xform relTarget = RelativeXform(samples[kMotionTarget], targetRoot);
    const xform relCur = RelativeXform(samples[kMotionCur], sampledRoot);
    HumanLoopSeam seam;
    if (clip.m_LoopTime && clip.m_LoopBlend)
        seam = BlendHumanLoop(clip, prev.position, cur.position, target.position, cur.cycles, target.cycles, stopRoot,
                              goal, samples, targetGoal, pose);

    // The root's offset from the motion, closed over the seam, replaces the sampled root. Its
    // scale is reset to one so that it does not stretch the goals multiplied by it next.
    xform root = XformMul(relCur, seam.rootCur);
    root.s = {1, 1, 1, 1};
    pose.m_RootX = root;
    for (HumanGoal& g : pose.m_GoalArray)
        g.m_X = XformMul(root, g.m_X);
    const xform prevFrame = XformMul(relPrev, seam.rootPrev);
    record.m_PrevLeftFootX = XformMul(prevFrame, XformMul(record.m_PrevLeftFootX, seam.footLeft));
    record.m_PrevRightFootX = XformMul(prevFrame, XformMul(record.m_PrevRightFootX, seam.footRight));

    record.m_MotionX = IdentityXform();
    record.m_DX = MotionDelta(clip, input, prev.position, cur.position, samples);
    MaskMotionDelta(clip, record.m_DX, !motionCurves, !motionCurves);
    // The target starts as the motion from now to the target time; index 1 and up append the
    // root's offset below, 2 and up also the limb goal, in that order.
    record.m_TargetX = RelativeXform(samples[kMotionCur], samples[kMotionTarget]);

    xform t1 = XformMul(relTarget, seam.rootTarget);
    xform t2 = targetGoal;
    if (mirror)
    {
        MirrorHumanPose(pose);
        record.m_DX = MirrorXform(record.m_DX);
        const xform left = record.m_PrevLeftFootX;
        record.m_PrevLeftFootX = MirrorFoot(record.m_PrevRightFootX);
        record.m_PrevRightFootX = MirrorFoot(left);
        record.m_TargetX = MirrorXform(record.m_TargetX);
        t1 = MirrorXform(t1);
        t2 = MirrorXform(t2);
        const float4 half = input.targetIndex < 4 ? float4{0, 1, 0, 0} : float4{0, 0, 1, 0};
        t2.q = QuatNormalize(QuatMul(t2.q, half));
    }
    if (input.targetIndex >= 1)
        record.m_TargetX = XformMul(record.m_TargetX, t1);
    if (input.targetIndex >= 2)
        record.m_TargetX = XformMul(record.m_TargetX, t2);
    record.m_MotionX = samples[kMotionCur];
}

} // namespace kinemo
