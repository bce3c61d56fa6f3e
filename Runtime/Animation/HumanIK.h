#pragma once

#include <cstdint>

#include "Runtime/Animation/AvatarConstant.h"

// The human skeleton bent after retargeting: the head and eyes look at the pose's look-at target, hands and
// feet reach their goals. Works on the human skeleton's local pose with its global pose as working state; the
// global pose is left partly stale and callers recompute it.
namespace kinemo
{

// Look-at, then position goals, then rotation goals, each by its weights (clamped to 0..1).
void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& work);
float4 ApplyNodePostRotation(const Human& human, int32_t node, const float4& q);
float4 RemoveNodePostRotation(const Human& human, int32_t node, const float4& q);
// The rotation about the pivot, weighted toward the identity, that turns the look point along the frame's
// axis (from the from-point, at the target's distance) onto the target.
float4 ComputeAimRotation(const float4& pivot, const float4& from, const float4& frame, const float4& axis,
                          const float4& target, float weight);
// The end bone's local rotation from a global one (goal index 0..3), then its roll moved into the middle bone.
void SetGoalRotation(const Human& human, const float4& rotation, int goal, SkeletonPose& local,
                     SkeletonPose& global, SkeletonPose& work);
// Leaves the middle bone's parent at the identity and the middle and end rotations relative to it in global.
void MoveEndTwistToMiddle(const Human& human, SkeletonPose& local, SkeletonPose& global, int middleBone, int endBone);
// The look-at target after the weight's narrowing of the allowed look angle.
float4 EffectiveLookAtTarget(const Human& human, const SkeletonPose& global, const float4& target, float weight);

} // namespace kinemo
