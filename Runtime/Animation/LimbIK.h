#pragma once

#include <cstdint>

#include "Runtime/Animation/AvatarConstant.h"

// One limb of three nodes (upper, middle, end) moved toward a goal on a local pose and the matching global
// pose; the caller recomputes the global chain afterwards.
namespace kinemo
{

// Lengthens the middle and end bones (up to 1 + stretch) when the goal lies beyond (1 - stretch) of the limb's
// length; the skeleton is not read.
void SkeletonStretchLimb(const Skeleton& skeleton, int32_t upper, int32_t middle, int32_t end, const float4& goal,
                         const float4& stretch, SkeletonPose& local, SkeletonPose& global);
// Bends the middle joint and aims the upper one so that the end reaches the goal at weight 1; weight 0 keeps
// the start rotations. A straight limb or a zero-length bone bends no further.
void SkeletonTwoBoneIK(const Skeleton& skeleton, int32_t upper, int32_t middle, int32_t end, const float4& goal,
                       float weight, SkeletonPose& local, SkeletonPose& global);

} // namespace kinemo
