/*
 * Turns local transforms into global ones and back, for a whole skeleton or just the chain from a
 * node up to a stop node, and creates, copies and remaps the poses that hold them. The whole-pose
 * pass runs forward through the nodes, so a parent must have a lower index than its children. The
 * chain functions follow m_ParentId instead and update only the nodes they visit, relying on the
 * rest of the input pose being current. Index arrays built from name hashes link the nodes of two
 * skeletons, with -1 for a node that has no partner.
 */
#include "Runtime/Animation/SkeletonPoseOps.h"

#include <cmath>

#include "Runtime/Animation/KinemoMemory.h"

namespace kinemo
{
namespace
{
float4 Sub(const float4& a, const float4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
float4 Mul(const float4& a, const float4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

// Exact divisions in place of the refined estimate: the results differ only in the last bits.
float4 Reciprocal(const float4& a)
{
    // Largest finite float. Clamping to it keeps a zero scale from giving infinity, so a zero
    // offset times the result stays 0 instead of becoming not-a-number.
    constexpr float kMax = 3.40282347e38f;
    auto one = [](float v) {
        const float r = 1.0f / v;
        return r > kMax ? kMax : (r < -kMax ? -kMax : r);
    };
    return {one(a.x), one(a.y), one(a.z), one(a.w)};
}

int32_t Parent(const Skeleton& skeleton, int32_t node)
{
    return skeleton.m_Node.Get()[node].m_ParentId;
}
} // namespace

xform XformInvMul(const xform& parent, const xform& global)
{
    // Undoes XformMul in reverse order: remove the translation, rotate back, then divide by the
    // scale. With no rotation, parent t.x 10 and s.x 2, a global x of 16 gives (16 - 10) * 0.5 =
    // 3, and forward again 10 + 2 * 3 = 16.
    const float4 inverseScale = Reciprocal(parent.s);
    xform out;
    out.t = Mul(QuatRotate(QuatConjugate(parent.q), Sub(global.t, parent.t)), inverseScale);
    out.q = QuatNormalize(QuatMul(QuatConjugate(parent.q), global.q));
    out.s = Mul(global.s, inverseScale);
    return out;
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    auto* pose = AllocateRecord<SkeletonPose>(allocator);
    if (pose == nullptr)
        return nullptr;
    if (!AllocateArray(allocator, pose->m_X, skeleton.m_Count))
    {
        // The record is given back here, so a failed array leaves the caller nothing to free.
        allocator.Deallocate(pose);
        return nullptr;
    }
    for (uint32_t i = 0; i < pose->m_X.count; ++i)
        pose->m_X[i] = IdentityXform();
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    // The array goes first because its pointer lives in the record.
    if (!pose->m_X.data.IsNull())
        allocator.Deallocate(pose->m_X.data.Get());
    allocator.Deallocate(pose);
}

void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination)
{
    // Poses of different sizes share only their leading nodes; further destination nodes keep
    // their values.
    const uint32_t count = source.m_X.count < destination.m_X.count ? source.m_X.count : destination.m_X.count;
    for (uint32_t i = 0; i < count; ++i)
        destination.m_X[i] = source.m_X[i];
}

// Scatters source node i to destination node index[i]. The first count entries must be valid
// destination nodes, since a -1 from SkeletonBuildIndexArray is not skipped.
void CopySkeletonPoseIndexed(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* index)
{
    for (uint32_t i = 0; i < count; ++i)
        destination.m_X[uint32_t(index[i])] = source.m_X[i];
}

// Linear search; with duplicate ids the lowest index wins.
int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t nameHash)
{
    const uint32_t* ids = skeleton.m_ID.Get();
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
        if (ids[i] == nameHash)
            return int32_t(i);
    return -1;
}

void SkeletonBuildIndexArray(int32_t* index, const Skeleton& a, const Skeleton& b)
{
    const uint32_t* ids = a.m_ID.Get();
    for (uint32_t i = 0; i < a.m_Count; ++i)
        index[i] = SkeletonFindNode(b, ids[i]);
}

void SkeletonBuildReverseIndexArray(int32_t* reverse, const int32_t* map, const Skeleton& a, const Skeleton& b)
{
    // Cleared before filling, so nodes of b that no node of a maps to keep -1. If two nodes of a
    // map to the same one, the higher index wins.
    for (uint32_t i = 0; i < b.m_Count; ++i)
        reverse[i] = -1;
    for (uint32_t i = 0; i < a.m_Count; ++i)
        if (map[i] != -1)
            reverse[map[i]] = int32_t(i);
}

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    if (skeleton.m_Count == 0)
        return;
    global.m_X[0] = local.m_X[0];
    // Any node without a parent is a root of its own, as in the chain walks.
    for (uint32_t i = 1; i < skeleton.m_Count; ++i)
    {
        const int32_t parent = Parent(skeleton, int32_t(i));
        // The parent's global must already be final here. Node i of local is read before node i of
        // global is written, so both may be the same pose.
        global.m_X[i] = parent == -1 ? local.m_X[i] : XformMul(global.m_X[uint32_t(parent)], local.m_X[i]);
    }
}

void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t node, int32_t stopNode)
{
    const int32_t parent = Parent(skeleton, node);
    if (parent == -1)
    {
        global.m_X[uint32_t(node)] = local.m_X[uint32_t(node)];
        return;
    }
    // Climbs first and composes on the way back. With parents 3 to 2 to 1 and stopNode 2, node 3
    // writes globals 2 and 3 from an existing global 1. A stopNode off the chain means climbing to
    // the root.
    if (node != stopNode)
        SkeletonPoseComputeGlobalChain(skeleton, local, global, parent, stopNode);
    global.m_X[uint32_t(node)] = XformMul(global.m_X[uint32_t(parent)], local.m_X[uint32_t(node)]);
}

void SkeletonPoseComputeGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local,
                                            SkeletonPose& global, int32_t node, int32_t stopNode)
{
    const int32_t parent = Parent(skeleton, node);
    if (parent == -1)
    {
        global.m_X[uint32_t(node)].q = local.m_X[uint32_t(node)].q;
        return;
    }
    if (node != stopNode)
        SkeletonPoseComputeGlobalRotationChain(skeleton, local, global, parent, stopNode);
    // Only q is written; translation and scale in the global pose stay as they were.
    global.m_X[uint32_t(node)].q = QuatNormalize(QuatMul(global.m_X[uint32_t(parent)].q, local.m_X[uint32_t(node)].q));
}

void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                   int32_t node, int32_t stopNode)
{
    for (;;)
    {
        const int32_t parent = Parent(skeleton, node);
        if (parent == -1)
        {
            local.m_X[uint32_t(node)] = global.m_X[uint32_t(node)];
            return;
        }
        // Working from child to parent reads each parent's global before that node's own local is
        // written. The stop node is converted too, as the test comes afterwards.
        local.m_X[uint32_t(node)] = XformInvMul(global.m_X[uint32_t(parent)], global.m_X[uint32_t(node)]);
        if (node == stopNode)
            return;
        node = parent;
    }
}

void SkeletonPoseComputeLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global,
                                           SkeletonPose& local, int32_t node, int32_t stopNode)
{
    for (;;)
    {
        const int32_t parent = Parent(skeleton, node);
        if (parent == -1)
        {
            local.m_X[uint32_t(node)].q = global.m_X[uint32_t(node)].q;
            return;
        }
        // The inverse of the rotation-only global step: the parent's conjugate cancels its
        // rotation, leaving the node's own.
        local.m_X[uint32_t(node)].q =
            QuatNormalize(QuatMul(QuatConjugate(global.m_X[uint32_t(parent)].q), global.m_X[uint32_t(node)].q));
        if (node == stopNode)
            return;
        node = parent;
    }
}

} // namespace kinemo
