#include "Runtime/Animation/AvatarEvaluation.h"

#include <cmath>

#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ClipEvaluation.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/EvaluationMemory.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Animation/StateMachine.h"
#include "Runtime/Animation/ValueArrayOps.h"

namespace kinemo
{
namespace
{
using Bindings = AnimatorGenericBindings::AnimatorBindingState;

StateMachineMemory* MachineMemory(const ControllerMemory& memory, uint32_t index)
{
    return index < memory.m_StateMachineCount ? memory.m_StateMachineMemory.Get()[index].Get() : nullptr;
}

int32_t TableIndex(const BlobArray<int16_t>& table, uint32_t i)
{
    return i < table.count ? table[i] : -1;
}

void ValuesFromClipSample(const ValueArray& defaults, const AnimationSetClip& record, const float* samples,
                          uint32_t sampleCount, ValueArray& out, ValueMask& mask)
{
    const auto sample = [&](int32_t curve, int32_t offset)
    {
        const int32_t at = curve + offset;
        return at >= 0 && uint32_t(at) < sampleCount ? samples[at] : 0.0f;
    };
    for (uint32_t i = 0; i < out.m_PositionCount; ++i)
    {
        const int32_t c = TableIndex(record.m_PositionIndex, i);
        out.m_PositionValues.Get()[i] =
            c < 0 ? defaults.m_PositionValues.Get()[i] : float4{sample(c, 0), sample(c, 1), sample(c, 2), 0};
        if (i < mask.m_PositionCount)
            mask.m_PositionValues.Get()[i] = c >= 0;
    }
    for (uint32_t i = 0; i < out.m_QuaternionCount; ++i)
    {
        const int32_t c = TableIndex(record.m_RotationIndex, i);
        out.m_QuaternionValues.Get()[i] = c < 0 ? defaults.m_QuaternionValues.Get()[i]
                                                : float4{sample(c, 0), sample(c, 1), sample(c, 2), sample(c, 3)};
        if (i < mask.m_QuaternionCount)
            mask.m_QuaternionValues.Get()[i] = c >= 0;
    }
    for (uint32_t i = 0; i < out.m_ScaleCount; ++i)
    {
        const int32_t c = TableIndex(record.m_ScaleIndex, i);
        out.m_ScaleValues.Get()[i] =
            c < 0 ? defaults.m_ScaleValues.Get()[i] : float4{sample(c, 0), sample(c, 1), sample(c, 2), 1};
        if (i < mask.m_ScaleCount)
            mask.m_ScaleValues.Get()[i] = c >= 0;
    }
    for (uint32_t i = 0; i < out.m_FloatCount; ++i)
    {
        const int32_t c = TableIndex(record.m_FloatIndex, i);
        out.m_FloatValues.Get()[i] = c < 0 ? defaults.m_FloatValues.Get()[i] : sample(c, 0);
        if (i < mask.m_FloatCount)
            mask.m_FloatValues.Get()[i] = c >= 0;
    }
    for (uint32_t i = 0; i < out.m_IntCount; ++i)
    {
        const int32_t c = TableIndex(record.m_IntIndex, i);
        int32_t value = defaults.m_IntValues.Get()[i];
        if (c >= 0)
        {
            // The sample names an entry of the clip's reference table; one beyond it refers to nothing.
            const float s = sample(c, 0);
            const uint32_t entry = s >= 0 && s < 4294967040.0f ? uint32_t(s) : UINT32_MAX;
            value = record.m_PPtrMapping != nullptr && entry < record.m_PPtrCount
                        ? record.m_PPtrMapping[entry].GetInstanceID()
                        : 0;
        }
        out.m_IntValues.Get()[i] = value;
        if (i < mask.m_IntCount)
            mask.m_IntValues.Get()[i] = c >= 0;
    }
}

// The stored start and stop of each masked curve: the reference of an additive layer and the ends a loop
// blends between.
void LoopValuesFromClip(const ClipMuscleConstant& clip, const AnimationSetClip& record, const ValueMask& mask,
                        ValueArray& start, ValueArray& stop)
{
    const BlobArray<ValueDelta>& deltas = clip.m_ValueArrayDelta;
    const auto delta = [&](int32_t curve, int32_t offset, bool first, float fallback)
    {
        const int32_t at = curve + offset;
        if (at < 0 || uint32_t(at) >= deltas.count)
            return fallback;
        return first ? deltas[uint32_t(at)].m_Start : deltas[uint32_t(at)].m_Stop;
    };
    const auto vector = [&](int32_t c, bool first, float w, int components)
    {
        return float4{delta(c, 0, first, 0), delta(c, 1, first, 0), delta(c, 2, first, 0),
                      components == 4 ? delta(c, 3, first, 1) : w};
    };
    for (uint32_t i = 0; i < start.m_PositionCount && i < mask.m_PositionCount; ++i)
        if (mask.m_PositionValues.Get()[i])
        {
            const int32_t c = TableIndex(record.m_PositionIndex, i);
            start.m_PositionValues.Get()[i] = vector(c, true, 0, 3);
            stop.m_PositionValues.Get()[i] = vector(c, false, 0, 3);
        }
    for (uint32_t i = 0; i < start.m_QuaternionCount && i < mask.m_QuaternionCount; ++i)
        if (mask.m_QuaternionValues.Get()[i])
        {
            const int32_t c = TableIndex(record.m_RotationIndex, i);
            start.m_QuaternionValues.Get()[i] = vector(c, true, 0, 4);
            stop.m_QuaternionValues.Get()[i] = vector(c, false, 0, 4);
        }
    for (uint32_t i = 0; i < start.m_ScaleCount && i < mask.m_ScaleCount; ++i)
        if (mask.m_ScaleValues.Get()[i])
        {
            const int32_t c = TableIndex(record.m_ScaleIndex, i);
            start.m_ScaleValues.Get()[i] = vector(c, true, 1, 3);
            stop.m_ScaleValues.Get()[i] = vector(c, false, 1, 3);
        }
    for (uint32_t i = 0; i < start.m_FloatCount && i < mask.m_FloatCount; ++i)
        if (mask.m_FloatValues.Get()[i])
        {
            const int32_t c = TableIndex(record.m_FloatIndex, i);
            start.m_FloatValues.Get()[i] = delta(c, 0, true, 0);
            stop.m_FloatValues.Get()[i] = delta(c, 0, false, 0);
        }
}

struct LayerPass
{
    const Bindings& bindings;
    const AnimationSet& set;
    ControllerScratch& scratch;
    ClipMemorySet& clipMemory;
    ValueArray* outputValues; // layer 0 only
    uint32_t layer;
    uint32_t motionSet;
    bool additive;
    uint32_t slots = 0;
};

void EvaluateLayerMotions(LayerPass& pass, const StateOutput& side, float sideWeight)
{
    const MotionSetLeafList& list = side.m_MotionSetLeafListArray[pass.motionSet];
    BlendSlotSet& slots = *pass.scratch.m_BlendSlots;
    ClipOutput* buffer = pass.clipMemory.m_Output;
    // A leaf of weight 0 adds nothing to the pose: it is neither sampled nor reported, unless no leaf of the side
    // weighs anything (the side's values then still come from its clips).
    bool anyWeight = false;
    for (uint32_t k = 0; k < list.m_Count && !anyWeight; ++k)
        anyWeight = list.m_WeightArray[k] * sideWeight > 0;
    for (uint32_t k = 0; k < list.m_Count && pass.slots < slots.m_Count; ++k)
    {
        if (anyWeight && !(list.m_WeightArray[k] * sideWeight > 0))
            continue;
        const uint32_t motion = list.m_MotionIndexArray[k];
        if (motion >= pass.set.m_MotionCount)
            continue;
        const int32_t recordIndex = pass.set.m_MotionClips[motion];
        const AnimationSetClip* record = GetMotionClip(&pass.set, motion);
        if (record == nullptr || record->m_Clip == nullptr || record->m_Clip->m_Clip.IsNull() || buffer == nullptr ||
            uint32_t(recordIndex) >= pass.clipMemory.m_ClipCount)
            continue;
        ClipMemory* memory = pass.clipMemory.m_Memories[recordIndex];
        if (memory == nullptr)
            continue;
        const ClipMuscleConstant& clip = *record->m_Clip;
        const uint32_t n = pass.slots;
        slots.m_Weights[n] = list.m_WeightArray[k] * sideWeight;
        const bool reverse = list.m_ReverseArray[k] != 0;
        const float cycleOffset = clip.m_CycleOffset + list.m_CycleOffsetArray[k];
        float position = 0, cycles = 0, previousPosition = 0;
        const float time = ComputeClipTime(side.m_Time, clip.m_StartTime, clip.m_StopTime, cycleOffset, clip.m_LoopTime,
                                           reverse, position, cycles);
        const float previousTime = ComputeClipTime(side.m_PreviousTime, clip.m_StartTime, clip.m_StopTime, cycleOffset,
                                                   clip.m_LoopTime, reverse, previousPosition, cycles);
        EvaluateClip(*clip.m_Clip.Get(), time, *memory, *buffer);
        ValueArray& values = pass.outputValues != nullptr && n == 0 ? *pass.outputValues : *slots.m_Values[n];
        const uint32_t sampled =
            memory->m_CacheCount + clip.m_Clip->m_DenseClip.m_CurveCount + memory->m_ConstantCurveCount;
        ValuesFromClipSample(*pass.bindings.defaultValues, *record, buffer->m_Values, sampled, values,
                             *pass.scratch.m_ClipMask);
        OrValueMask(*pass.scratch.m_LayerMask, *pass.scratch.m_ClipMask);
        const bool loopBlend = clip.m_LoopTime && clip.m_LoopBlend;
        if (pass.additive || loopBlend)
            LoopValuesFromClip(clip, *record, *pass.scratch.m_ClipMask, *pass.scratch.m_LoopStartValues,
                               *pass.scratch.m_LoopStopValues);
        if (pass.additive)
            SubtractValues(*pass.scratch.m_LoopStartValues, values, *pass.scratch.m_ClipMask);
        else if (loopBlend)
            LoopCorrectValues(*pass.scratch.m_LoopStartValues, *pass.scratch.m_LoopStopValues, values, position,
                              *pass.scratch.m_ClipMask);
        if (pass.scratch.m_ClipInfoCount < pass.scratch.m_ClipInfoCapacity)
            pass.scratch.m_ClipInfos[pass.scratch.m_ClipInfoCount++] = ClipInfoRecord{
                record->m_ClipIndex, int32_t(pass.layer), slots.m_Weights[n], previousTime, time, reverse};
        ++pass.slots;
    }
}

bool BlendLayerValues(LayerPass& pass, ValueArray& layerValues, LayerBlendState* saved)
{
    BlendSlotSet& slots = *pass.scratch.m_BlendSlots;
    const ValueMask& mask = *pass.scratch.m_LayerMask;
    const ValueArray& defaults = *pass.bindings.defaultValues;
    bool direct = false;
    const uint32_t n = pass.slots;
    ValueArray* first = n > 0 ? (pass.outputValues != nullptr ? pass.outputValues : slots.m_Values[0]) : nullptr;
    if (n == 1 && std::fabs(slots.m_Weights[0] - 1.0f) < 1e-6f)
    {
        if (pass.outputValues != nullptr)
            direct = true;
        else
            CopyValuesMasked(*first, layerValues, mask);
    }
    else if (n > 0)
    {
        const ValueArray* inputs[64];
        const uint32_t count = n < 64 ? n : 64;
        for (uint32_t i = 0; i < count; ++i)
            inputs[i] = i == 0 ? first : slots.m_Values[i];
        BlendValues(pass.additive ? nullptr : &defaults, layerValues, inputs, slots.m_Weights, count, mask);
    }
    else
        CopyValuesMasked(defaults, layerValues, mask);
    if (saved != nullptr)
    {
        CopyValuesMasked(direct ? *first : layerValues, *saved->m_DynamicValuesBlending.Get(), mask);
        CopyValueMask(*saved->m_DynamicValuesBlendingMask.Get(), mask);
    }
    return direct;
}

uint32_t EvaluateLayer(LayerPass& pass, ControllerMemory& controllerMemory, const StateMachineOutput& output,
                       StateMachineMemory& memory, bool& writtenDirectly)
{
    ControllerScratch& scratch = pass.scratch;
    FillValueMask(*scratch.m_LayerMask, 0);
    LayerBlendState* blend = pass.layer < controllerMemory.m_LayerCount
                                 ? &controllerMemory.m_InteruptedTransitionsBlendingStateArray.Get()[pass.layer]
                                 : nullptr;
    const uint32_t m = pass.motionSet;
    const bool leftHas = output.m_Left.m_MotionSetLeafListArray[m].m_Count > 0;
    const bool rightHas = output.m_Right.m_MotionSetLeafListArray[m].m_Count > 0;
    const bool interrupted = memory.m_InInterruptedTransition && blend != nullptr && scratch.m_BlendSlots->m_Count > 0;
    if (interrupted)
    {
        BlendSlotSet& slots = *scratch.m_BlendSlots;
        slots.m_Weights[0] = 1 - output.m_BlendFactor;
        ValueArray& frozen = pass.outputValues != nullptr ? *pass.outputValues : *slots.m_Values[0];
        CopyValues(*blend->m_DynamicValuesBlending.Get(), frozen);
        CopyValueMask(*scratch.m_LayerMask, *blend->m_DynamicValuesBlendingMask.Get());
        pass.slots = 1;
    }
    else
        EvaluateLayerMotions(pass, output.m_Left, rightHas ? 1 - output.m_BlendFactor : 1.0f);
    EvaluateLayerMotions(pass, output.m_Right, leftHas || interrupted ? output.m_BlendFactor : 1.0f);
    writtenDirectly = BlendLayerValues(pass, *scratch.m_LayerValues, memory.m_InTransition ? blend : nullptr);
    return pass.slots;
}
} // namespace

void EvaluateStateMachines(const AvatarConstant&, AvatarFrameInput& input, AvatarFrameOutput&,
                           AvatarRuntimeMemory& memory, AvatarScratch& scratch, const ControllerConstant& controller,
                           const AnimationSet* clips)
{
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    ControllerScratch* cs = scratch.m_ControllerScratch;
    if (controllerMemory == nullptr || cs == nullptr)
        return;
    ValueArray* values = controllerMemory->m_Values.Get();
    TriggerResetFlags* consumed = cs->m_ConsumedTriggers;
    scratch.m_IKOnFeet = false;
    if (consumed != nullptr)
        for (uint32_t i = 0; i < consumed->m_Count; ++i)
            consumed->m_Flags[i] = 0;
    uint32_t timingCount = 0;
    for (uint32_t s = 0; s < controller.m_StateMachineArray.count; ++s)
        timingCount = controller.m_StateMachineArray[s]->m_MotionSetCount > timingCount
                          ? controller.m_StateMachineArray[s]->m_MotionSetCount
                          : timingCount;
    for (uint32_t s = 0; s < cs->m_StateMachineCount; ++s)
    {
        StateMachineMemory* sm = MachineMemory(*controllerMemory, s);
        if (sm == nullptr)
            continue;
        GotoStateRequest* request = nullptr;
        for (uint32_t j = 0; j < controller.m_LayerArray.count; ++j)
        {
            const LayerConstant& layer = *controller.m_LayerArray[j].Get();
            const uint32_t m = layer.m_StateMachineMotionSetIndex;
            if (layer.m_StateMachineIndex != s || m >= timingCount)
                continue;
            if (m == 0)
            {
                cs->m_TimingWeights[0] = 1.0f;
                request = input.m_GotoStateRequests != nullptr ? &input.m_GotoStateRequests[j] : nullptr;
            }
            else
                cs->m_TimingWeights[m] = layer.m_SyncedLayerAffectsTiming && j < controllerMemory->m_LayerCount
                                             ? controllerMemory->m_LayerWeights.Get()[j]
                                             : 0.0f;
        }
        StateMachineWorkspace& workspace = *cs->m_StateMachineWorkspaces[s];
        workspace.m_ValueArrayConstant = controller.m_Values.Get();
        workspace.m_TriggerResetFlags = consumed;
        const StateMachineInput smInput{input.m_DeltaTime, values, cs->m_TimingWeights, request};
        StateMachineOutput& out = *cs->m_StateMachineOutputs[s];
        EvaluateStateMachine(*controller.m_StateMachineArray[s].Get(), smInput, out, *sm, workspace, clips);
        scratch.m_IKOnFeet = scratch.m_IKOnFeet || out.m_Left.m_IKOnFeet || out.m_Right.m_IKOnFeet;
    }
    // Triggers clear only after every state machine of the pass has seen them.
    if (consumed != nullptr && values != nullptr)
        for (uint32_t i = 0; i < consumed->m_Count && i < values->m_BoolCount; ++i)
            if (consumed->m_Flags[i] != 0)
                values->m_BoolValues.Get()[i] = 0;
}

void EvaluateLayers(const Bindings& bindings, AvatarFrameInput&, AvatarFrameOutput& output, AvatarRuntimeMemory& memory,
                    AvatarScratch& scratch, ClipMemorySet& clipMemory)
{
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    ControllerScratch* cs = scratch.m_ControllerScratch;
    const ControllerConstant* controller = bindings.controller;
    const AnimationSet* set = bindings.evaluationSet;
    if (controllerMemory == nullptr || cs == nullptr || controller == nullptr || set == nullptr ||
        bindings.defaultValues == nullptr || output.m_Values == nullptr || cs->m_BlendSlots == nullptr)
        return;
    FillValueMask(*cs->m_UnwrittenMask, 1);
    cs->m_ClipInfoCount = 0;
    if (output.m_RootMotion != nullptr)
        InitRootMotionRecord(*output.m_RootMotion);
    for (uint32_t i = 0; i < controller->m_LayerArray.count && i < controllerMemory->m_LayerCount; ++i)
    {
        const LayerConstant& layer = *controller->m_LayerArray[i].Get();
        const uint32_t s = layer.m_StateMachineIndex;
        StateMachineMemory* sm = MachineMemory(*controllerMemory, s);
        if (sm == nullptr || s >= cs->m_StateMachineCount)
            continue;
        const StateMachineOutput& out = *cs->m_StateMachineOutputs[s];
        const uint32_t m = layer.m_StateMachineMotionSetIndex;
        if (m >= out.m_MotionSetCount || m >= sm->m_MotionSetCount)
            continue;
        const float weight =
            i == 0 ? 1.0f : controllerMemory->m_LayerWeights.Get()[i] * sm->m_MotionSetAutoWeightArray.Get()[m];
        LayerPass pass{
            bindings, *set, *cs, clipMemory, i == 0 ? output.m_Values : nullptr, i, m, layer.m_LayerBlendingMode == 1};
        bool direct = false;
        EvaluateLayer(pass, *controllerMemory, out, *sm, direct);
        if (i < set->m_LayerCount && set->m_LayerMasks[i] != nullptr)
            AndValueMask(*cs->m_LayerMask, *set->m_LayerMasks[i]);
        if (direct)
        {
            CopyValueMask(*cs->m_UnwrittenMask, *cs->m_LayerMask);
            InvertValueMask(*cs->m_UnwrittenMask);
        }
        else
            LayerBlendValues(*bindings.defaultValues, *cs->m_LayerValues, *cs->m_LayerMask, weight,
                             layer.m_LayerBlendingMode == 1, *output.m_Values, *cs->m_UnwrittenMask);
    }
    CopyValuesMasked(*bindings.defaultValues, *output.m_Values, *cs->m_UnwrittenMask);
    if (controller->m_Values.Get() != nullptr && controllerMemory->m_Values.Get() != nullptr &&
        bindings.valueConstant != nullptr)
        CopyValuesByMap(*bindings.valueConstant, *output.m_Values, *controller->m_Values.Get(),
                        *controllerMemory->m_Values.Get(), set->m_ParameterMap);
}

void IntegrateRootMotion(const AvatarConstant& avatar, const AvatarFrameInput&, AvatarFrameOutput& output,
                         AvatarRuntimeMemory& memory)
{
    if (!HasRootMotion(avatar) || output.m_RootMotion == nullptr)
        return;
    xform moved = XformMul(memory.m_AvatarX, output.m_RootMotion->m_DX);
    moved.q = QuatNormalize(moved.q);
    memory.m_AvatarX = moved;
}

} // namespace kinemo
