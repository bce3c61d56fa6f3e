#pragma once

#include <cstdint>

#include "Runtime/Animation/AvatarConstant.h"

// Poses of a skeleton, one xform per node, local (to the parent) or global (to the skeleton's root), and the
// conversions between them. Nothing here allocates except CreateSkeletonPose; node indices must be valid.
namespace kinemo
{

// The quaternion and transform arithmetic every pose step runs many times a frame: inline, so it stays in
// registers.
inline float4 QuatMul(const float4& a, const float4& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline float4 QuatConjugate(const float4& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

// Exact; a zero quaternion (opposite inputs cancelled, a degenerate axis) is no rotation, not not-a-number.
inline float4 QuatNormalize(const float4& q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(lengthSquared > 0))
        return {0, 0, 0, 1};
    const float scale = 1.0f / __builtin_sqrtf(lengthSquared);
    return {q.x * scale, q.y * scale, q.z * scale, q.w * scale};
}

// q × (v, 0) × conj(q) for a unit quaternion, in the two-cross-product form: the same rotation, a third of the
// multiplications.
inline float4 QuatRotate(const float4& q, const float4& v)
{
    const float tx = 2.0f * (q.y * v.z - q.z * v.y);
    const float ty = 2.0f * (q.z * v.x - q.x * v.z);
    const float tz = 2.0f * (q.x * v.y - q.y * v.x);
    return {v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
            v.z + q.w * tz + (q.x * ty - q.y * tx), v.w};
}

// P ∘ L: the child's global transform from its parent's global and its own local one.
inline xform XformMul(const xform& parent, const xform& local)
{
    const float4 scaled{parent.s.x * local.t.x, parent.s.y * local.t.y, parent.s.z * local.t.z, parent.s.w * local.t.w};
    const float4 moved = QuatRotate(parent.q, scaled);
    return xform{{parent.t.x + moved.x, parent.t.y + moved.y, parent.t.z + moved.z, parent.t.w + moved.w},
                 QuatNormalize(QuatMul(parent.q, local.q)),
                 {parent.s.x * local.s.x, parent.s.y * local.s.y, parent.s.z * local.s.z, parent.s.w * local.s.w}};
}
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
