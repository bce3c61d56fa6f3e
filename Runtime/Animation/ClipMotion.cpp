/*
 * Works out how far a clip moves its character between the previous and the current time. The
 * motion transform is taken at four points (previous, current, clip start and clip stop),
 * ApplyClipMotionSettings rewrites them together, MotionDelta turns them into one step, and
 * MaskMotionDelta removes the parts the clip's flags hold back. The sample array is indexed by
 * ClipMotionSample, and the steps must run in that order because each works on the previous one's
 * result.
 */
#include "Runtime/Animation/ClipMotion.h"

#include <cfloat>
#include <cmath>

#include "Runtime/Animation/ClipEvaluation.h"
#include "Runtime/Animation/XformOps.h"

namespace kinemo
{
namespace
{
constexpr float kClipMotionHalfPi = 1.5707964f;
// Just under half pi, so the tangent below stays finite and keeps its sign.
constexpr float kClipMotionHalfAngleLimit = 1.5707954f;

// The clip's own cycle offset and the input's add up; the cycle count is not needed here.
float ClipTimeOf(const ClipMuscleConstant& clip, const ClipMotionInput& input, float normalizedTime, float& position)
{
    float cycles = 0;
    return ComputeClipTime(normalizedTime, clip.m_StartTime, clip.m_StopTime, clip.m_CycleOffset + input.cycleOffset,
                           clip.m_LoopTime, input.reverse, position, cycles);
}
} // namespace

void SamplePreviousRootAndFeet(const ClipMuscleConstant& clip, const ClipMotionInput& input, RootMotionRecord& record,
                               ClipMemory& memory)
{
    float position = 0;
    const float time = ClipTimeOf(clip, input, input.previousTime, position);
    // One time serves all three samples, so the streamed data is scanned only once.
    SampleRootX(record.m_PrevRootX, clip, memory, time);
    SampleGoalX(record.m_PrevLeftFootX, clip, memory, time, 0);
    SampleGoalX(record.m_PrevRightFootX, clip, memory, time, 1);
}

void ApplyClipMotionSettings(const ClipMuscleConstant& clip, xform* samples, int count)
{
    const xform& start = samples[kMotionStart];
    // Taken before the loops, because start refers to an element they rewrite. A start at (2, 1,
    // 5) with m_Level 0.2 and both position flags set gives (-2, -0.8, -5), which puts start at
    // (0, 0.2, 0).
    const float4 offset{clip.m_KeepOriginalPositionXZ ? -start.t.x : 0.0f,
                        clip.m_KeepOriginalPositionY ? clip.m_Level - start.t.y : clip.m_Level,
                        clip.m_KeepOriginalPositionXZ ? -start.t.z : 0.0f, 0};
    const float a = clip.m_OrientationOffsetY * 0.0174532924f;
    const float sign = a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f);
    float h = sign * ((std::fabs(a) * 0.5f + kClipMotionHalfPi) - kClipMotionHalfPi);
    // Past ±180 degrees the half angle would leave the tangent's range.
    h = h < -kClipMotionHalfAngleLimit ? -kClipMotionHalfAngleLimit
                                       : (h > kClipMotionHalfAngleLimit ? kClipMotionHalfAngleLimit : h);
    // Normalizing (0, tan h, 0, 1) gives a turn about y by twice h: for 90 degrees h is 0.785, the
    // tangent 1, and y and w become 0.707.
    const float4 heading = QuatNormalize({0, std::tan(h), 0, 1});
    // Multiplying by the conjugate cancels start's rotation, so start ends up at the heading
    // alone.
    const float4 rebase = clip.m_KeepOriginalOrientation ? QuatMul(heading, QuatConjugate(start.q)) : heading;
    for (int i = 0; i < count; ++i)
        samples[i].q = QuatNormalize(QuatMul(rebase, samples[i].q));
    // Copied after the turn, so the others receive start's new rotation.
    const xform startNow = samples[kMotionStart];
    for (int i = 0; i < count; ++i)
        if (i != kMotionStart && clip.m_LoopBlendOrientation)
            samples[i].q = startNow.q;
    for (int i = 0; i < count; ++i)
        samples[i].t = Add4(samples[i].t, offset);
    // Read after the offset for the same reason; a flagged axis then has no difference between
    // samples.
    const float4 startT = samples[kMotionStart].t;
    for (int i = 0; i < count; ++i)
    {
        if (i == kMotionStart)
            continue;
        if (clip.m_LoopBlendPositionY)
            samples[i].t.y = startT.y;
        if (clip.m_LoopBlendPositionXZ)
        {
            samples[i].t.x = startT.x;
            samples[i].t.z = startT.z;
        }
    }
}

void MaskMotionDelta(const ClipMuscleConstant& clip, xform& dx, bool dropTilt, bool applyMasks)
{
    // Dividing by w makes the final w positive without changing the rotation: (0, -0.6, 0, -0.8)
    // becomes (0, 0.6, 0, 0.8). The small substitute avoids a division by zero, and the limits
    // keep an overflowing 1 / w finite, since infinity times 0 would be NaN.
    const float w = dx.q.w == 0 ? 1e-6f : dx.q.w;
    float r = 1.0f / w;
    r = r > FLT_MAX ? FLT_MAX : (r < -FLT_MAX ? -FLT_MAX : r);
    float4 q{dx.q.x * r, dx.q.y * r, dx.q.z * r, 0};
    if (dropTilt)
        q.x = q.z = 0;
    if (applyMasks)
    {
        if (clip.m_LoopBlendPositionY)
            dx.t.y = 0;
        if (clip.m_LoopBlendPositionXZ)
            dx.t.x = dx.t.z = 0;
        if (clip.m_LoopBlendOrientation)
            q.x = q.y = q.z = 0;
    }
    dx.q = QuatNormalize({q.x, q.y, q.z, 1});
    dx.s = {1, 1, 1, 1};
}

xform MotionDelta(const ClipMuscleConstant& clip, const ClipMotionInput& input, float previousPosition, float position,
                  const xform* samples)
{
    const xform& prev = samples[kMotionPrev];
    const xform& cur = samples[kMotionCur];
    if (!clip.m_LoopTime)
        return input.previousTime != input.time ? RelativeXform(prev, cur) : IdentityXform();
    if (std::fabs(position - previousPosition) <= 0.5f)
        return position != previousPosition ? RelativeXform(prev, cur) : IdentityXform();
    const xform& start = samples[kMotionStart];
    const xform& stop = samples[kMotionStop];
    // Over the seam the step goes to the cycle's end and on from its start (or back the other way).
    if (position < previousPosition)
        return RelativeXform(prev, XformMul(stop, RelativeXform(start, cur)));
    return RelativeXform(prev, XformMul(start, RelativeXform(stop, cur)));
}

void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, RootMotionRecord& record,
                               ClipMemory& memory)
{
    // Set before the early return, so a clip without the first motion curve reports no movement.
    record.m_DX = IdentityXform();
    record.m_MotionX = IdentityXform();
    if (clip.m_IndexArray[0] == -1)
        return;
    float previousPosition = 0, position = 0;
    const float previousTime = ClipTimeOf(clip, input, input.previousTime, previousPosition);
    const float time = ClipTimeOf(clip, input, input.time, position);
    xform samples[4];
    SampleMotionX(samples[kMotionPrev], clip, memory, previousTime);
    SampleMotionX(samples[kMotionCur], clip, memory, time);
    // The ends come from the clip's stored transforms, so only two times are sampled.
    samples[kMotionStart] = clip.m_MotionStartX;
    samples[kMotionStop] = clip.m_MotionStopX;
    // Tilt is dropped before the settings, which then work on headings alone.
    for (xform& sample : samples)
        sample.q = YawRotation(sample.q);
    ApplyClipMotionSettings(clip, samples, 4);
    record.m_DX = MotionDelta(clip, input, previousPosition, position, samples);
    MaskMotionDelta(clip, record.m_DX, true, true);
    record.m_MotionX = samples[kMotionCur];
    record.m_MotionX.s = {1, 1, 1, 1};
    record.m_MotionStartX = samples[kMotionStart];
    record.m_MotionStopX = samples[kMotionStop];
}

} // namespace kinemo
