#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Animation/KinemoData.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeBuilder;

// The compiled state machines of a controller: layers, state machines, states, transitions, conditions, blend
// trees and the parameter table, one record tree in the controller's allocator.
namespace kinemo
{

struct ConditionConstant
{
    uint32_t m_ConditionMode = 1;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0;
    float m_ExitTime = 0;
};

struct TransitionConstant
{
    BlobArray<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_Atomic = true;
    bool m_CanTransitionToSelf = false;
};

struct LeafInfoConstant
{
    BlobArray<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;
};

struct Blend1dDataConstant
{
    BlobArray<float> m_ChildThresholdArray;
};

struct MotionNeighborList
{
    BlobArray<uint32_t> m_NeighborArray;
};

struct Blend2dDataConstant
{
    BlobArray<Vector2f> m_ChildPositionArray;
    BlobArray<float> m_ChildMagnitudeArray;
    BlobArray<Vector2f> m_ChildPairVectorArray;
    BlobArray<float> m_ChildPairAvgMagInvArray;
    BlobArray<MotionNeighborList> m_ChildNeighborListArray;
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = 0;
    uint32_t m_BlendEventID = 0xFFFFFFFFu;
    uint32_t m_BlendEventYID = 0xFFFFFFFFu;
    BlobArray<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    uint32_t m_ClipID = 0xFFFFFFFFu;
    uint32_t m_ClipIndex = 0xFFFFFFFFu;
    float m_Duration = 0;
    float m_CycleOffset = 0;
    bool m_Mirror = false;
};

struct BlendTreeConstant
{
    BlobArray<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;
};

struct StateConstant
{
    BlobArray<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    // One entry of each per motion set; the two arrays share the count.
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<int32_t> m_BlendTreeConstantIndexArray;
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    BlobArray<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_TagID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0;
    bool m_IKOnFeet = true;
    bool m_Loop = false;
    bool m_Mirror = false;
};

struct StateMachineConstant
{
    BlobArray<OffsetPtr<StateConstant>> m_StateConstantArray;
    BlobArray<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;
};

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    // Always set after a read; a layer without a mask has an empty one.
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    int32_t m_LayerBlendingMode = 0;
    float m_DefaultWeight = 0;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;
};

struct ControllerConstant
{
    BlobArray<OffsetPtr<LayerConstant>> m_LayerArray;
    BlobArray<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;
};

// The stored form; write makes every missing record first, so the stream is always whole.
void WriteControllerConstant(BinaryWriteTransfer& transfer, ControllerConstant& constant,
                             memory::Allocator& allocator);
// False on a count the bytes left cannot hold, an index out of range, a read past the end or a refused
// allocation; the caller then drops the constant.
bool ReadControllerConstant(BinaryReadTransfer& transfer, ControllerConstant& constant,
                            memory::Allocator& allocator);
void BuildControllerConstantTypeTree(TypeTreeBuilder& builder);
// The constant as one block of records linked by offsets within it, for the owner to copy into its
// allocator; false when the walk disagrees with the records' layout.
bool PackControllerConstant(ControllerConstant& constant, std::vector<uint8_t>& blob);

} // namespace kinemo
