#pragma once

#include <cstdint>

#include "Runtime/Animation/AnimatorRuntimeMemory.h"

// The records one Animator's evaluation works in: the per-frame input and output, the persistent memory and
// the scratch the layer pass writes into. Everything is sized when the controller is bound, so an evaluation
// never allocates; every destroy accepts null.
namespace kinemo
{
struct AnimationSet;
struct AvatarConstant;
struct ClipMemorySet;
struct ControllerConstant;
struct GotoStateRequest;
struct Human;
struct LayerConstant;
struct Skeleton;
struct SkeletonPose;
struct StateMachineConstant;
struct StateMachineOutput;
struct StateMachineWorkspace;
struct TriggerResetFlags;

struct AvatarFrameInput
{
    GotoStateRequest* m_GotoStateRequests; // one per layer
    float m_DeltaTime;
    int32_t m_TargetIndex;
    float m_TargetTime;
    float m_FeetPivotWeight;
    bool m_StabilizeFeet;
    bool m_BasePose;
};

struct AvatarFrameOutput
{
    ValueArray* m_Values;
    SkeletonPose* m_SkeletonPose;
    RootMotionRecord* m_RootMotion;
    HumanPose* m_BaseHumanPose;
    HumanPose* m_HumanPose;
};

struct BlendSlotSet
{
    ValueArray** m_Values;
    RootMotionRecord** m_RootMotion;
    HumanPose** m_HumanPoses;
    float* m_Weights;
    uint32_t m_Count;
};

struct ClipInfoRecord
{
    int32_t m_ClipIndex;
    int32_t m_LayerIndex;
    float m_Weight;
    float m_PreviousTime;
    float m_Time;
    bool m_Reverse;
};

struct ControllerScratch
{
    StateMachineWorkspace** m_StateMachineWorkspaces;
    StateMachineOutput** m_StateMachineOutputs;
    uint32_t m_StateMachineCount;
    float* m_TimingWeights;
    BlendSlotSet* m_BlendSlots;
    ValueArray* m_LayerValues;
    RootMotionRecord* m_LayerRootMotion;
    HumanPose* m_LayerHumanPose;
    uint32_t m_ClipInfoCount;
    uint32_t m_ClipInfoCapacity;
    ClipInfoRecord* m_ClipInfos;
    ValueArray* m_LoopStartValues;
    ValueArray* m_LoopStopValues;
    ValueMask* m_ClipMask;
    ValueMask* m_LayerMask;
    ValueMask* m_UnwrittenMask;
    TriggerResetFlags* m_ConsumedTriggers;
    bool m_IKRequested;
    bool m_WriteRequested;
};

struct alignas(16) AvatarScratch
{
    SkeletonPose* m_BodyPose;
    SkeletonPose* m_BodyPoseA;
    SkeletonPose* m_BodyPoseB;
    SkeletonPose* m_RootMotionPoseA;
    SkeletonPose* m_RootMotionPoseB;
    HumanPose* m_HumanPose;
    ControllerScratch* m_ControllerScratch;
    xform m_ProjectedAvatarX;
    float4 m_FootSpeeds;
    bool m_IKOnFeet;
};

// A complete human avatar, or one with a root-motion bone.
bool HasRootMotion(const AvatarConstant& avatar);
void InitRootMotionRecord(RootMotionRecord& record);

AvatarFrameInput* CreateAvatarFrameInput(memory::Allocator& allocator, uint32_t alignment);
void DestroyAvatarFrameInput(AvatarFrameInput* input, memory::Allocator& allocator);
AvatarRuntimeMemory* CreateAvatarRuntimeMemory(const AvatarConstant& avatar, memory::Allocator& allocator);
void FreeKinemoRecord(void* record, memory::Allocator& allocator);
AvatarScratch* CreateAvatarScratch(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarScratch(AvatarScratch* scratch, memory::Allocator& allocator);
AvatarFrameOutput* CreateAvatarFrameOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                           memory::Allocator& allocator);
void DestroyAvatarFrameOutput(AvatarFrameOutput* output, memory::Allocator& allocator);
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const AnimationSet& set, const ValueArrayConstant& values,
                                         memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
ControllerScratch* CreateControllerScratch(const ControllerConstant& controller, const AvatarConstant& avatar,
                                           const AnimationSet& set, const ValueArrayConstant& values,
                                           memory::Allocator& allocator);
void DestroyControllerScratch(ControllerScratch* scratch, memory::Allocator& allocator);
BlendSlotSet* CreateBlendSlotSet(uint32_t count, const ValueArrayConstant& values, bool withRootMotion,
                                 bool withHuman, memory::Allocator& allocator);
void DestroyBlendSlotSet(BlendSlotSet* set, memory::Allocator& allocator);

// An avatar over the given parts (any may be null; all null and -1 make an avatar of nothing), with the index
// arrays between its human or root-motion skeleton and its skeleton. The destroy frees those arrays and the
// record, not the parts.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, memory::Allocator& allocator);
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator);
LayerConstant* CreateLayerConstant(uint32_t stateMachineIndex, uint32_t motionSetIndex, memory::Allocator& allocator);
// Numbers the leaves of each layer's states from 0 per layer, as the one-clip controller samples them.
ControllerConstant* CreateControllerConstant(LayerConstant* const* layers, uint32_t layerCount,
                                             StateMachineConstant* const* stateMachines, uint32_t stateMachineCount,
                                             ValueArrayConstant* values, ValueArray* defaultValues,
                                             memory::Allocator& allocator);

} // namespace kinemo
