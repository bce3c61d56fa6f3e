#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Animation/HumanTables.h"
#include "Runtime/Animation/KinemoData.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeBuilder;

// The avatar's skeleton, reference poses and human description: one record tree in the avatar's allocator,
// read-only once built.
namespace kinemo
{

struct Node
{
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;
};

struct Limit
{
    float4 m_Min{1, 1, 1, 1};
    float4 m_Max{-1, -1, -1, -1};
};

struct Axes
{
    float4 m_PreQ{0, 0, 0, 1};
    float4 m_PostQ{0, 0, 0, 1};
    float4 m_Sgn{1, 1, 1, 1};
    Limit m_Limit;
    float m_Length = 1.0f;
    uint32_t m_Type = 3;
};

// Nodes parents first, node 0 the root; m_Node and m_ID share the node count.
struct Skeleton
{
    uint32_t m_Count = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    BlobArray<Axes> m_AxesArray;
};

struct alignas(16) SkeletonPose
{
    BlobArray<xform> m_X;
};

struct Hand
{
    Hand() { InitHand(*this); }
    int32_t m_HandBoneIndex[kHandBoneCount];
};

struct Handle
{
    xform m_X = IdentityXform();
    uint32_t m_ParentHumanIndex = 0xFFFFFFFFu;
    uint32_t m_ID = 0xFFFFFFFFu;
};

struct Collider
{
    xform m_X = IdentityXform();
    uint32_t m_Type = 1;
    uint32_t m_XMotionType = 0;
    uint32_t m_YMotionType = 0;
    uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0;
    float m_MaxLimitX = 0;
    float m_MaxLimitY = 0;
    float m_MaxLimitZ = 0;
};

struct alignas(16) Human
{
    Human() { InitHuman(*this); }
    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    BlobArray<Handle> m_Handles;
    BlobArray<Collider> m_ColliderArray;
    int32_t m_HumanBoneIndex[kHumanBoneCount];
    float m_HumanBoneMass[kHumanBoneCount];
    int32_t m_ColliderIndex[kHumanBoneCount];
    float m_Scale;
    float m_ArmTwist;
    float m_ForeArmTwist;
    float m_UpperLegTwist;
    float m_LegTwist;
    float m_ArmStretch;
    float m_LegStretch;
    float m_FeetSpacing;
    bool m_HasLeftHand;
    bool m_HasRightHand;
};

struct alignas(16) AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    BlobArray<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    BlobArray<int32_t> m_HumanSkeletonIndexArray;
    BlobArray<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX = IdentityXform();
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    BlobArray<int32_t> m_RootMotionSkeletonIndexArray;
};

// A human description the pose conversions can run on: a skeleton with its default pose, the hips, both legs,
// both arms with their hands, the spine and the head present, and a positive total mass over the present bones.
bool HumanIsComplete(const Human& human);
// The avatar has a complete human with a non-empty skeleton; an incomplete one animates as a generic avatar.
bool AvatarIsHuman(const AvatarConstant& constant);

// The stored form. Write makes every missing record in the allocator first, so the stream is always whole.
void WriteAvatarConstant(BinaryWriteTransfer& transfer, AvatarConstant& constant, memory::Allocator& allocator);
// False (with the constant partly read) on a count that the bytes left cannot hold, an index out of range, a
// read past the end or an allocation refused; the caller then drops the constant.
bool ReadAvatarConstant(BinaryReadTransfer& transfer, AvatarConstant& constant, memory::Allocator& allocator);
void BuildAvatarConstantTypeTree(TypeTreeBuilder& transfer);
// The constant as one block of records linked by offsets within it, for the owner to copy into its
// allocator; false when the walk disagrees with the records' layout.
bool PackAvatarConstant(AvatarConstant& constant, std::vector<uint8_t>& blob);

} // namespace kinemo
