#pragma once

#include "Runtime/Animation/KinemoData.h"

// What one Animator's evaluation keeps from frame to frame, rooted at an AvatarRuntimeMemory. Fields are in
// the order every reader of these records assumes.
namespace kinemo
{

struct RootMotionRecord
{
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight;
};

struct LayerBlendState
{
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueMask> m_DynamicValuesBlendingMask;
    OffsetPtr<RootMotionRecord> m_MotionBlending;
    OffsetPtr<HumanPose> m_HumanPoseBlending;
    float m_BlendFactor;
};

struct StateMachineMemory
{
    uint32_t m_MotionSetCount;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex;
    uint32_t m_NextStateIndex;
    uint32_t m_TransitionId;
    float m_CurrentStatePreviousTime;
    float m_NextStatePreviousTime;
    float m_CurrentStateDuration;
    float m_NextStateDuration;
    float m_ExitStateDuration;
    float m_TransitionTime;
    float m_TransitionDuration;
    float m_TransitionOffset;
    bool m_InInterruptedTransition;
    bool m_InTransition;
    bool m_ActiveGotoState;
};

// The blend states and the weights share the layer count.
struct ControllerMemory
{
    uint32_t m_StateMachineCount;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount;
    OffsetPtr<LayerBlendState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
};

struct alignas(16) AvatarRuntimeMemory
{
    // Null while only the avatar side is bound.
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot;
    float m_PivotWeight;
    bool m_FirstEval;
    bool m_SkeletonPoseOutputReady;
};

static_assert(alignof(RootMotionRecord) == 16 && alignof(HumanPose) == 16 && alignof(AvatarRuntimeMemory) == 16);

} // namespace kinemo
