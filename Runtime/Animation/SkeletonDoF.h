#pragma once

#include <cstdint>

#include "Runtime/Animation/AvatarConstant.h"

// A node's local rotation and its three degrees of freedom (x the twist, then two swings) through the node's
// axes: values of -1 and 1 reach the axes' limits, and nothing clamps beyond them.
namespace kinemo
{

// Sets the rotation of the node's local xform from the values; position and scale stay.
void SkeletonSetDoF(const Skeleton& skeleton, SkeletonPose& local, const float4& values, int32_t node);
// The node's values from its local rotation; the fourth lane is 0.
float4 SkeletonGetDoF(const Skeleton& skeleton, const SkeletonPose& local, int32_t node);
// The rotation the values give the node, without touching a pose.
float4 SkeletonDoFRotation(const Skeleton& skeleton, const float4& values, int32_t node);
// Turns rotation so that its bone axis (x after the post-rotation) points along that of reference, keeping its
// twist; exactly opposite axes leave it as it is.
float4 SkeletonAlignBoneAxis(const Skeleton& skeleton, const float4& reference, const float4& rotation, int32_t node);
// The axes of a node, or null for a node without them.
const Axes* SkeletonNodeAxes(const Skeleton& skeleton, int32_t node);
// The rational tangent of half the angle the degree-of-freedom conversions use.
float HalfTan(float angle);

} // namespace kinemo
