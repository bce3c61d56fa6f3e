#pragma once

#include <cstdint>

#include "Runtime/Animation/AvatarConstant.h"

// Poses of a skeleton, one xform per node, local (to the parent) or global (to the skeleton's root), and the
// conversions between them. Nothing here allocates except CreateSkeletonPose; node indices must be valid.
namespace kinemo
{

float4 QuatMul(const float4& a, const float4& b);
float4 QuatConjugate(const float4& q);
float4 QuatNormalize(const float4& q);
float4 QuatRotate(const float4& q, const float4& v);
// P ∘ L: the child's global transform from its parent's global and its own local one.
xform XformMul(const xform& parent, const xform& local);
// P⁻¹ ∘ G: the child's local transform from its parent's global and its own global one.
xform XformInvMul(const xform& parent, const xform& global);

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);
void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination);
void CopySkeletonPoseIndexed(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* index);
int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t nameHash);
void SkeletonBuildIndexArray(int32_t* index, const Skeleton& a, const Skeleton& b);
void SkeletonBuildReverseIndexArray(int32_t* reverse, const int32_t* map, const Skeleton& a, const Skeleton& b);
void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t node, int32_t stopNode);
void SkeletonPoseComputeGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local,
                                            SkeletonPose& global, int32_t node, int32_t stopNode);
void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                   int32_t node, int32_t stopNode);
void SkeletonPoseComputeLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global,
                                           SkeletonPose& local, int32_t node, int32_t stopNode);

} // namespace kinemo
