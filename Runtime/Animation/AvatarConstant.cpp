/*
 * Describes the avatar's record tree once, as Visit templates, and runs that description with four
 * visitors: a writer, a reader, a packer and a type tree builder. The order, names and nesting of
 * the visits therefore are the stored format, and a change to them reaches all four at once. After
 * a read, ConstantIsSound checks parents and indices, because the evaluation code indexes arrays
 * with them directly. HumanIsComplete and AvatarIsHuman answer a separate question: a constant can
 * be sound and still not be usable as a human.
 */
#include "Runtime/Animation/AvatarConstant.h"

#include "Runtime/Animation/KinemoBlobTransfer.h"
#include "Runtime/Animation/KinemoConstantTransfer.h"

namespace kinemo
{
namespace
{
using namespace transfer;

template <class V>
void VisitSkeleton(V& v, Skeleton& skeleton)
{
    v.Array(skeleton.m_Count, skeleton.m_Node, "m_Node", 8, [&](Node& node) {
        v.Record("data", "Node", [&] {
            v.Value(node.m_ParentId, "m_ParentId");
            v.Value(node.m_AxesId, "m_AxesId");
        });
    });
    // The node count is stored again before the ids; the second one is kept, and it must match the nodes.
    const uint32_t nodes = skeleton.m_Count;
    v.Array(skeleton.m_Count, skeleton.m_ID, "m_ID", 4, [&](uint32_t& id) { v.Value(id, "data"); });
    // The nodes were sized by the first count, while later loops run to m_Count. Were the first 3
    // and the second 5, SkeletonIsSound would read two nodes that do not exist; ReadAvatarConstant
    // asks Sound() before it gets there.
    if (skeleton.m_Count != nodes)
        v.Fail();
    // The 88 equals the bytes of one element's fields: five float4 at 16 each make 80, the length
    // and the type add 4 each. A field added to the visit below changes that sum.
    v.Array(skeleton.m_AxesArray, "m_AxesArray", 88, [&](Axes& axes) {
        v.Record("data", "Axes", [&] {
            Float4(v, axes.m_PreQ, "m_PreQ");
            Float4(v, axes.m_PostQ, "m_PostQ");
            Float4(v, axes.m_Sgn, "m_Sgn");
            v.Record("m_Limit", "Limit", [&] {
                Float4(v, axes.m_Limit.m_Min, "m_Min");
                Float4(v, axes.m_Limit.m_Max, "m_Max");
            });
            v.Value(axes.m_Length, "m_Length");
            v.Value(axes.m_Type, "m_Type");
        });
    });
}

template <class V>
void VisitPose(V& v, SkeletonPose& pose)
{
    v.Array(pose.m_X, "m_X", 48, [&](xform& x) { Xform(v, x, "data"); });
}

template <class V>
void VisitHand(V& v, Hand& hand)
{
    v.Fixed(hand.m_HandBoneIndex, kHandBoneCount, "m_HandBoneIndex");
}

template <class V>
void VisitHuman(V& v, Human& human)
{
    Xform(v, human.m_RootX, "m_RootX");
    v.Ptr(human.m_Skeleton, "m_Skeleton", "Skeleton", [&](Skeleton& s) { VisitSkeleton(v, s); });
    v.Ptr(human.m_SkeletonPose, "m_SkeletonPose", "SkeletonPose", [&](SkeletonPose& p) { VisitPose(v, p); });
    v.Ptr(human.m_LeftHand, "m_LeftHand", "Hand", [&](Hand& h) { VisitHand(v, h); });
    v.Ptr(human.m_RightHand, "m_RightHand", "Hand", [&](Hand& h) { VisitHand(v, h); });
    v.Array(human.m_Handles, "m_Handles", 56, [&](Handle& handle) {
        v.Record("data", "Handle", [&] {
            Xform(v, handle.m_X, "m_X");
            v.Value(handle.m_ParentHumanIndex, "m_ParentHumanIndex");
            v.Value(handle.m_ID, "m_ID");
        });
    });
    v.Array(human.m_ColliderArray, "m_ColliderArray", 80, [&](Collider& c) {
        v.Record("data", "Collider", [&] {
            Xform(v, c.m_X, "m_X");
            v.Value(c.m_Type, "m_Type");
            v.Value(c.m_XMotionType, "m_XMotionType");
            v.Value(c.m_YMotionType, "m_YMotionType");
            v.Value(c.m_ZMotionType, "m_ZMotionType");
            v.Value(c.m_MinLimitX, "m_MinLimitX");
            v.Value(c.m_MaxLimitX, "m_MaxLimitX");
            v.Value(c.m_MaxLimitY, "m_MaxLimitY");
            v.Value(c.m_MaxLimitZ, "m_MaxLimitZ");
        });
    });
    // These three arrays share the bone numbering and have a length fixed at compile time, so a
    // change of kHumanBoneCount changes the stored layout.
    v.Fixed(human.m_HumanBoneIndex, kHumanBoneCount, "m_HumanBoneIndex");
    v.Fixed(human.m_HumanBoneMass, kHumanBoneCount, "m_HumanBoneMass");
    v.Fixed(human.m_ColliderIndex, kHumanBoneCount, "m_ColliderIndex");
    v.Value(human.m_Scale, "m_Scale");
    v.Value(human.m_ArmTwist, "m_ArmTwist");
    v.Value(human.m_ForeArmTwist, "m_ForeArmTwist");
    v.Value(human.m_UpperLegTwist, "m_UpperLegTwist");
    v.Value(human.m_LegTwist, "m_LegTwist");
    v.Value(human.m_ArmStretch, "m_ArmStretch");
    v.Value(human.m_LegStretch, "m_LegStretch");
    v.Value(human.m_FeetSpacing, "m_FeetSpacing");
    v.Bool(human.m_HasLeftHand, "m_HasLeftHand");
    v.Bool(human.m_HasRightHand, "m_HasRightHand");
    v.Align();
}

template <class V>
void VisitAvatarConstant(V& v, AvatarConstant& c)
{
    v.Ptr(c.m_AvatarSkeleton, "m_AvatarSkeleton", "Skeleton", [&](Skeleton& s) { VisitSkeleton(v, s); });
    v.Ptr(c.m_AvatarSkeletonPose, "m_AvatarSkeletonPose", "SkeletonPose", [&](SkeletonPose& p) { VisitPose(v, p); });
    v.Ptr(c.m_DefaultPose, "m_DefaultPose", "SkeletonPose", [&](SkeletonPose& p) { VisitPose(v, p); });
    ScalarArray(v, c.m_SkeletonNameIDArray, "m_SkeletonNameIDArray");
    v.Ptr(c.m_Human, "m_Human", "Human", [&](Human& h) { VisitHuman(v, h); });
    ScalarArray(v, c.m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray");
    ScalarArray(v, c.m_HumanSkeletonReverseIndexArray, "m_HumanSkeletonReverseIndexArray");
    v.Value(c.m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
    Xform(v, c.m_RootMotionBoneX, "m_RootMotionBoneX");
    v.Ptr(c.m_RootMotionSkeleton, "m_RootMotionSkeleton", "Skeleton", [&](Skeleton& s) { VisitSkeleton(v, s); });
    v.Ptr(c.m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose", "SkeletonPose",
          [&](SkeletonPose& p) { VisitPose(v, p); });
    ScalarArray(v, c.m_RootMotionSkeletonIndexArray, "m_RootMotionSkeletonIndexArray");
    v.Align();
}

bool IndexInRange(int32_t index, uint32_t count)
{
    // -1 means "none" and is accepted. The sign is tested before the cast, since a negative index
    // would turn into a huge unsigned one. With count 5, the values -1 and 0 to 4 pass, while -2
    // and 5 fail.
    return index == -1 || (index >= 0 && uint32_t(index) < count);
}

// Parents before children, axes that exist: what every pose walk relies on.
bool SkeletonIsSound(const Skeleton* skeleton)
{
    // A missing skeleton is sound; NodeCount then gives 0 for it, so that -1 is the one index into
    // it that still passes.
    if (skeleton == nullptr)
        return true;
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
    {
        const Node& node = skeleton->m_Node.Get()[i];
        // The parent must be strictly smaller than the node's own index: node 3 may name 0, 1, 2
        // or -1, but not itself. A climb along m_ParentId therefore goes down at each step and
        // must end, and a single forward pass meets each parent before its children.
        if (!(node.m_ParentId == -1 || (node.m_ParentId >= 0 && uint32_t(node.m_ParentId) < i)))
            return false;
        if (!IndexInRange(node.m_AxesId, skeleton->m_AxesArray.count))
            return false;
    }
    return true;
}

uint32_t NodeCount(const Skeleton* skeleton)
{
    return skeleton != nullptr ? skeleton->m_Count : 0;
}

bool IndicesInRange(const BlobArray<int32_t>& indices, uint32_t count)
{
    for (uint32_t i = 0; i < indices.count; ++i)
        if (!IndexInRange(indices[i], count))
            return false;
    return true;
}

bool ConstantIsSound(const AvatarConstant& c)
{
    const Skeleton* avatar = c.m_AvatarSkeleton.Get();
    const Human* human = c.m_Human.Get();
    const Skeleton* humanSkeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    if (!SkeletonIsSound(avatar) || !SkeletonIsSound(humanSkeleton) || !SkeletonIsSound(c.m_RootMotionSkeleton.Get()))
        return false;
    const uint32_t avatarNodes = NodeCount(avatar);
    // Each table is checked against the skeleton its values point into, which for the reverse
    // table is the human one. Only the values are checked, not the tables' lengths, so users
    // compare the count themselves, as RootMotionFromSkeleton does.
    if (!IndicesInRange(c.m_HumanSkeletonIndexArray, avatarNodes) ||
        !IndicesInRange(c.m_HumanSkeletonReverseIndexArray, NodeCount(humanSkeleton)) ||
        !IndicesInRange(c.m_RootMotionSkeletonIndexArray, avatarNodes) ||
        !IndexInRange(c.m_RootMotionBoneIndex, avatarNodes))
        return false;
    if (human == nullptr)
        return true;
    for (int32_t index : human->m_HumanBoneIndex)
        if (!IndexInRange(index, NodeCount(humanSkeleton)))
            return false;
    // The null test sits in the loop condition, so a missing hand is skipped without ending the
    // check of the other.
    for (const Hand* hand : {human->m_LeftHand.Get(), human->m_RightHand.Get()})
        for (int i = 0; hand != nullptr && i < kHandBoneCount; ++i)
            if (!IndexInRange(hand->m_HandBoneIndex[i], NodeCount(humanSkeleton)))
                return false;
    return true;
}
} // namespace

bool HumanIsComplete(const Human& human)
{
    static const int kRequiredBones[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 13, 14, 15, 16, 17, 18};
    const Skeleton* skeleton = human.m_Skeleton.Get();
    const SkeletonPose* pose = human.m_SkeletonPose.Get();
    // The pose may hold more transforms than the skeleton has nodes, but not fewer, as it is
    // indexed by node.
    if (skeleton == nullptr || skeleton->m_Count == 0 || pose == nullptr || pose->m_X.count < skeleton->m_Count)
        return false;
    for (int bone : kRequiredBones)
        if (human.m_HumanBoneIndex[bone] < 0)
            return false;
    float mass = 0;
    // Mass given to an absent bone does not count: if the only non-zero masses belong to bones
    // with index -1, the sum stays 0 and the human is incomplete.
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
        if (human.m_HumanBoneIndex[bone] >= 0)
            mass += human.m_HumanBoneMass[bone];
    return mass > 0;
}

bool AvatarIsHuman(const AvatarConstant& constant)
{
    // Worked out anew at each call, with a pass over the bones; callers that need the answer per
    // layer should keep it, as EvaluateLayers does.
    const Human* human = constant.m_Human.Get();
    return human != nullptr && HumanIsComplete(*human);
}

void WriteAvatarConstant(BinaryWriteTransfer& transfer, AvatarConstant& constant, memory::Allocator& allocator)
{
    Writer writer(transfer, allocator);
    VisitAvatarConstant(writer, constant);
}

bool ReadAvatarConstant(BinaryReadTransfer& transfer, AvatarConstant& constant, memory::Allocator& allocator)
{
    Reader reader(transfer, allocator);
    VisitAvatarConstant(reader, constant);
    // The order matters: the index check walks arrays up to their stored counts, so it may run
    // only once the reader has reported that the walk succeeded.
    return reader.Sound() && ConstantIsSound(constant);
}

bool PackAvatarConstant(AvatarConstant& constant, std::vector<uint8_t>& blob)
{
    return PackBlob(constant, blob, [](Packer& packer, AvatarConstant& c) { VisitAvatarConstant(packer, c); });
}

void BuildAvatarConstantTypeTree(TypeTreeBuilder& builder)
{
    TreeBuilder tree(builder);
    // The walk needs an object whose fields it can bind to, so a default-constructed constant
    // stands in; no avatar's data is involved.
    AvatarConstant described;
    VisitAvatarConstant(tree, described);
}

} // namespace kinemo
