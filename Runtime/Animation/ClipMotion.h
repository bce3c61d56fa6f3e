#pragma once

#include <cstdint>

#include "Runtime/Animation/AnimatorRuntimeMemory.h"

// The motion of one clip leaf for this frame: where the clip's motion frame was and is, its step between the
// two (m_DX), the previous feet and the match target, from the clip's motion curves or, for a human clip
// without them, from its body root shaped by the clip's root-motion settings.
namespace kinemo
{
struct ClipMemory;

struct ClipMotionInput
{
    float time;
    float previousTime;
    // 0 motion only, 1 body root, 2..5 left foot, right foot, left hand, right hand.
    int32_t targetIndex;
    // Normalized; exactly 1.0 is the end of the clip.
    float targetTime;
    bool reverse;
    bool mirror;
    float cycleOffset;
};

// The body root and the two foot goals (relative to the root) at the leaf's previous time, into the record's
// three previous fields; nothing else of the record changes.
void SamplePreviousRootAndFeet(const ClipMuscleConstant& clip, const ClipMotionInput& input, RootMotionRecord& record,
                               ClipMemory& memory);
// m_DX, m_MotionX, m_MotionStartX and m_MotionStopX of a clip on an avatar with a root-motion bone; a clip
// without a "MotionT.x" curve leaves the start and stop as they were.
void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, RootMotionRecord& record,
                               ClipMemory& memory);
// The leaf's pose (values: one float per clip curve below sampledCount, at the current clip time) and its root
// motion; the record's previous fields must have been sampled for this frame.
void EvaluateHumanClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, const float* values,
                             uint32_t sampledCount, RootMotionRecord& record, HumanPose& pose, ClipMemory& memory);

// The five motion samples in the order the root-motion settings rewrite them; generic clips have no target.
enum ClipMotionSample
{
    kMotionPrev = 0,
    kMotionCur = 1,
    kMotionStart = 2,
    kMotionStop = 3,
    kMotionTarget = 4,
};
// Steps of the settings after the height from the feet: the origin and heading offsets, then start's rotation,
// height and ground position in place of the others' as the loop-blend flags ask. count is 4 or 5.
void ApplyClipMotionSettings(const ClipMuscleConstant& clip, xform* samples, int count);
// The motion delta's rotation reduced to a heading with a positive w, and the loop-blend flags' masks.
void MaskMotionDelta(const ClipMuscleConstant& clip, xform& dx, bool dropTilt, bool applyMasks);
// m_DX by the seam rule: the direct step, or the step across the loop's end in either direction.
xform MotionDelta(const ClipMuscleConstant& clip, const ClipMotionInput& input, float previousPosition,
                  float position, const xform* samples);

} // namespace kinemo
