/*
 * Evaluates an animated avatar's frame in three calls that share the runtime memory and the
 * scratch. EvaluateStateMachines advances the machines and leaves their outputs in the controller
 * scratch. EvaluateLayers then samples the clips named there into blend slots, blends the slots
 * into one layer result and folds the layers, in order, into the output values, root motion and
 * human pose. IntegrateRootMotion last moves the avatar by the resulting step. The calls must keep
 * this order, since each one reads what the one before it left behind.
 */
#include "Runtime/Animation/AvatarEvaluation.h"

#include <cmath>

#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ClipEvaluation.h"
#include "Runtime/Animation/ClipMotion.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/EvaluationMemory.h"
#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/RootMotionOps.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Animation/StateMachine.h"
#include "Runtime/Animation/ValueArrayOps.h"
#include "Runtime/Animation/XformOps.h"

namespace kinemo
{
namespace
{
using Bindings = AnimatorGenericBindings::AnimatorBindingState;
// The most slots one layer blends at once (the blend trees' leaves of both sides).
constexpr uint32_t kMaxBlendInputs = 64;

StateMachineMemory* MachineMemory(const ControllerMemory& memory, uint32_t index)
{
    // An index past the stored machines gives null just like an empty entry, and callers skip the
    // machine or layer on null.
    return index < memory.m_StateMachineCount ? memory.m_StateMachineMemory.Get()[index].Get() : nullptr;
}

int32_t TableIndex(const BlobArray<int16_t>& table, uint32_t i)
{
    // A table shorter than the value array counts as having no curve for the remaining entries,
    // the same answer as a stored -1.
    return i < table.count ? table[i] : -1;
}

// The stored start and stop of each masked curve: the reference of an additive layer and the ends a loop
// blends between.
void LoopValuesFromClip(const ClipMuscleConstant& clip, const AnimationSetClip& record, const ValueMask& mask,
                        ValueArray& start, ValueArray& stop)
{
    const BlobArray<ValueDelta>& deltas = clip.m_ValueArrayDelta;
    // Reads one float of a curve group: the group starts at curve and its components follow one
    // another. A group that runs past the stored deltas gets the fallback for the components that
    // are missing.
    const auto delta = [&](int32_t curve, int32_t offset, bool first, float fallback)
    {
        const int32_t at = curve + offset;
        if (at < 0 || uint32_t(at) >= deltas.count)
            return fallback;
        return first ? deltas[uint32_t(at)].m_Start : deltas[uint32_t(at)].m_Stop;
    };
    const auto vector = [&](int32_t c, bool first, float w, int components)
    {
        // For a rotation the fallbacks are 0, 0, 0 and 1, so missing deltas give the identity
        // quaternion. With c = 10 a rotation reads deltas 10 to 13, while a position or scale
        // reads 10 to 12 and takes the fixed w.
        return float4{delta(c, 0, first, 0), delta(c, 1, first, 0), delta(c, 2, first, 0),
                      components == 4 ? delta(c, 3, first, 1) : w};
    };
    for (uint32_t i = 0; i < start.m_PositionCount && i < mask.m_PositionCount; ++i)
        if (mask.m_PositionValues.Get()[i])
        {
            // The mask must come from ValuesFromClipSample for the same record. It sets a flag
            // only where the table names a curve, which is why c is used here without a test for
            // -1.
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
            // Entries outside the mask keep whatever an earlier clip left in start and stop, so
            // both arrays may be read only through the same mask. Integer values have no start and
            // stop here.
            const int32_t c = TableIndex(record.m_FloatIndex, i);
            start.m_FloatValues.Get()[i] = delta(c, 0, true, 0);
            stop.m_FloatValues.Get()[i] = delta(c, 0, false, 0);
        }
}

// The generic root-motion bone's animated chain made relative to the motion xform (from the clip's motion
// curves), so the motion moves the avatar and the bone only what is left.
void RootMotionFromSkeleton(const AvatarConstant& avatar, const Bindings& bindings, const xform& motion,
                            ValueArray& values, AvatarScratch& scratch)
{
    const Skeleton* chain = avatar.m_RootMotionSkeleton.Get();
    const SkeletonPose* rest = avatar.m_AvatarSkeletonPose.Get();
    SkeletonPose* a = scratch.m_RootMotionPoseA;
    SkeletonPose* b = scratch.m_RootMotionPoseB;
    // Without a chain, a rest pose, both work poses or a full index table the values stay as
    // sampled, and the bone keeps its whole animation.
    if (chain == nullptr || chain->m_Count == 0 || rest == nullptr || a == nullptr || b == nullptr ||
        bindings.nodeValueIndices == nullptr || avatar.m_RootMotionSkeletonIndexArray.count < chain->m_Count)
        return;
    // The chain's last node is taken as the root-motion bone, and the loops below climb from it
    // toward node 0.
    const int32_t last = int32_t(chain->m_Count) - 1;
    const auto triples = [&](int32_t node) -> const int32_t* {
        const int32_t avatarNode = avatar.m_RootMotionSkeletonIndexArray[uint32_t(node)];
        // Each avatar node owns three consecutive entries in nodeValueIndices, so node 4 starts at
        // entry 12. A chain node with no avatar node gets null and falls back to its rest
        // transform.
        return avatarNode >= 0 && uint32_t(avatarNode) < bindings.nodeCount ? bindings.nodeValueIndices + avatarNode * 3
                                                                             : nullptr;
    };
    // Only the nodes between the bone and the root are filled in. Node 0 is left alone, because
    // the motion takes its place further down.
    for (int32_t node = last; node > 0; node = chain->m_Node.Get()[node].m_ParentId)
    {
        const int32_t avatarNode = avatar.m_RootMotionSkeletonIndexArray[uint32_t(node)];
        const int32_t* t = triples(node);
        const xform rested = avatarNode >= 0 && uint32_t(avatarNode) < rest->m_X.count ? rest->m_X[uint32_t(avatarNode)]
                                                                                       : IdentityXform();
        const xform x = t != nullptr ? XformFromValues(values, t, rested) : rested;
        a->m_X[uint32_t(node)] = x;
    }
    // First the chain's global transforms are computed as animated, which puts the bone's own
    // global in b. Then node 0 becomes the motion and only the globals above the bone are redone,
    // so b still holds the bone's animated global. Its new local is what remains between the two:
    // with a motion of 2 along x and the bone at 5, the bone keeps 3.
    SkeletonPoseComputeGlobal(*chain, *a, *b);
    a->m_X[0] = motion;
    // A bone index of 0 or -1, or a chain of one node, has nothing above the bone to absorb the
    // motion, so the locals go back as they were read.
    if (avatar.m_RootMotionBoneIndex > 0 && last >= 1)
    {
        SkeletonPoseComputeGlobalChain(*chain, *a, *b, last - 1, 0);
        SkeletonPoseComputeLocalChain(*chain, *b, *a, last, last);
    }
    // The first loop never writes node 0, so the next call's first global pass starts from the
    // identity left here rather than from this call's motion.
    a->m_X[0] = IdentityXform();
    for (int32_t node = last; node > 0; node = chain->m_Node.Get()[node].m_ParentId)
    {
        if (const int32_t* t = triples(node))
            XformToValues(a->m_X[uint32_t(node)], t, values);
    }
}

// What the steps of one layer share. EvaluateLayers builds a fresh one per layer, and the steps
// pass results on through the slots and the scratch it refers to.
struct LayerPass
{
    const Bindings& bindings;
    const AnimationSet& set;
    const AvatarFrameInput& input;
    AvatarScratch& avatarScratch;
    ControllerScratch& scratch;
    ClipMemorySet& clipMemory;
    ValueArray* outputValues; // layer 0 only
    uint32_t layer;
    uint32_t motionSet;
    bool additive;
    HumanPoseMask bodyMask;
    bool human;
    bool rootMotionBone;
    // Blend slots filled so far. The left and right sides of a transition append to the same run,
    // so entries 0 to slots - 1 are valid and hold both sides.
    uint32_t slots = 0;

    bool RootMotion() const { return human || rootMotionBone; }
    RootMotionGroups Groups() const { return RootMotionGroups{rootMotionBone, human, bodyMask}; }
};

// The slot's root motion and, for a human avatar, its pose: the clip's motion for this frame, an additive
// layer's difference from the clip's start, the gravity weight.
void EvaluateLeafMotion(LayerPass& pass, const ClipMuscleConstant& clip, const ClipMotionInput& leaf,
                        ClipMemory& memory, const float* samples, uint32_t sampled, uint32_t n)
{
    BlendSlotSet& slots = *pass.scratch.m_BlendSlots;
    RootMotionRecord& record = *slots.m_RootMotion[n];
    // Must pick the same array as EvaluateLayerMotions does: layer 0 samples its first slot
    // straight into the output, so that slot's own array holds nothing of this frame.
    ValueArray& values = pass.outputValues != nullptr && n == 0 ? *pass.outputValues : *slots.m_Values[n];
    const AvatarConstant& avatar = *pass.bindings.avatar;
    if (pass.human)
    {
        ClipMotionInput target = leaf;
        // Clamped to 0 to 5, so a request of -1 becomes 0 and one of 9 becomes 5.
        target.targetIndex = pass.input.m_TargetIndex < 0 ? 0 : (pass.input.m_TargetIndex > 5 ? 5 : pass.input.m_TargetIndex);
        target.targetTime = pass.input.m_TargetTime;
        HumanPose& pose = *slots.m_HumanPoses[n];
        EvaluateHumanClipMotion(clip, target, samples, sampled, record, pose, memory);
        if (pass.additive && pass.avatarScratch.m_HumanPose != nullptr)
        {
            HumanPose& reference = *pass.avatarScratch.m_HumanPose;
            // The additive pose is the difference from the clip's own start. The reference is
            // built in a scratch pose shared by all leaves and is mirrored when the clip is, so
            // that both sides of the subtraction are on the same footing.
            HumanPoseFromValueDeltaStarts(clip, reference);
            if (clip.m_Mirror)
                MirrorHumanPose(reference);
            SubtractHumanPose(pose, pose, reference);
            // The goals are reset after the subtraction, and the motion record after that: an
            // additive human leaf passes on a pose difference, but neither foot and hand goals nor
            // the clip's travel.
            for (HumanGoal& goal : pose.m_GoalArray)
                goal.m_X = IdentityXform();
            InitRootMotionRecord(record);
        }
    }
    else if (pass.additive)
        InitRootMotionRecord(record);
    else
    {
        // The sampled values and the loop's two ends each have their own motion removed, so that
        // the loop correction afterwards compares poses that are all relative to their motion.
        RootMotionFromSkeleton(avatar, pass.bindings, record.m_MotionX, values, pass.avatarScratch);
        RootMotionFromSkeleton(avatar, pass.bindings, record.m_MotionStartX, *pass.scratch.m_LoopStartValues,
                               pass.avatarScratch);
        RootMotionFromSkeleton(avatar, pass.bindings, record.m_MotionStopX, *pass.scratch.m_LoopStopValues,
                               pass.avatarScratch);
    }
    const int32_t gravity = pass.set.m_GravityWeightIndex;
    const ValueMask& clipMask = *pass.scratch.m_ClipMask;
    // The mask test tells an animated gravity weight from a default one: without a curve the value
    // array holds the default, and the clip's loop setting decides between 1 and 0 instead.
    if (gravity >= 0 && uint32_t(gravity) < values.m_FloatCount && uint32_t(gravity) < clipMask.m_FloatCount &&
        clipMask.m_FloatValues.Get()[gravity] != 0)
        record.m_GravityWeight = values.m_FloatValues.Get()[gravity];
    else
        record.m_GravityWeight = clip.m_LoopBlendPositionY ? 1.0f : 0.0f;
}

void EvaluateLayerMotions(LayerPass& pass, const StateOutput& side, float sideWeight)
{
    const MotionSetLeafList& list = side.m_MotionSetLeafListArray[pass.motionSet];
    BlendSlotSet& slots = *pass.scratch.m_BlendSlots;
    ClipOutput* buffer = pass.clipMemory.m_Output;
    // A leaf of weight 0 adds nothing to the pose: it is neither sampled nor reported, unless no leaf of the side
    // weighs anything (the side's values then still come from its clips).
    bool anyWeight = false;
    // The test uses the weight after scaling by the side, so at blend factor 0 the whole right
    // side counts as weightless. Its leaves are then all sampled, each with slot weight 0.
    for (uint32_t k = 0; k < list.m_Count && !anyWeight; ++k)
        anyWeight = list.m_WeightArray[k] * sideWeight > 0;
    const bool rootMotion = pass.RootMotion() && slots.m_RootMotion != nullptr &&
                            (!pass.human || slots.m_HumanPoses != nullptr);
    for (uint32_t k = 0; k < list.m_Count && pass.slots < slots.m_Count; ++k)
    {
        // Written as a negated comparison so that a weight that is not a number is skipped too.
        if (anyWeight && !(list.m_WeightArray[k] * sideWeight > 0))
            continue;
        const uint32_t motion = list.m_MotionIndexArray[k];
        if (motion >= pass.set.m_MotionCount)
            continue;
        const int32_t recordIndex = pass.set.m_MotionClips[motion];
        const AnimationSetClip* record = GetMotionClip(&pass.set, motion);
        // A leaf that cannot be sampled is passed over without taking a slot, and the other
        // weights are not raised to make up for it.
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
        const ClipMotionInput leaf{side.m_Time,  side.m_PreviousTime, 0, 1.0f, reverse, list.m_MirrorArray[k] != 0,
                                   list.m_CycleOffsetArray[k]};
        // Runs before EvaluateClip, because both use the same clip memory and the sample handed to
        // EvaluateLeafMotion must be the one for the current time.
        if (rootMotion && pass.human)
            SamplePreviousRootAndFeet(clip, leaf, *slots.m_RootMotion[n], *memory);
        else if (rootMotion)
            EvaluateGenericClipMotion(clip, leaf, *slots.m_RootMotion[n], *memory);
        const float cycleOffset = clip.m_CycleOffset + list.m_CycleOffsetArray[k];
        float position = 0, cycles = 0, previousPosition = 0;
        // Both times use the same summed cycle offset, so the previous and the current time
        // reported for the clip can be compared. The position from the current one later drives
        // the loop correction.
        const float time = ComputeClipTime(side.m_Time, clip.m_StartTime, clip.m_StopTime, cycleOffset, clip.m_LoopTime,
                                           reverse, position, cycles);
        const float previousTime = ComputeClipTime(side.m_PreviousTime, clip.m_StartTime, clip.m_StopTime, cycleOffset,
                                                   clip.m_LoopTime, reverse, previousPosition, cycles);
        EvaluateClip(*clip.m_Clip.Get(), time, *memory, *buffer);
        ValueArray& values = pass.outputValues != nullptr && n == 0 ? *pass.outputValues : *slots.m_Values[n];
        // The number of floats valid in the buffer. With 10 cached, 4 dense and 6 constant curves
        // it is 20, and a table entry that points at 20 or beyond reads as 0.
        const uint32_t sampled =
            memory->m_CacheCount + clip.m_Clip->m_DenseClip.m_CurveCount + memory->m_ConstantCurveCount;
        // Overwrites the clip mask for this leaf, so the mask must be added to the layer's before
        // the next leaf. Values without a curve receive the defaults, which lets each slot be
        // blended as a complete set.
        ValuesFromClipSample(*pass.bindings.defaultValues, *record, buffer->m_Values, sampled, values,
                             *pass.scratch.m_ClipMask);
        OrValueMask(*pass.scratch.m_LayerMask, *pass.scratch.m_ClipMask);
        const bool loopBlend = clip.m_LoopTime && clip.m_LoopBlend;
        // Needs the clip mask just written. Leaves that are neither additive nor loop-blended skip
        // this, and nothing below then uses the two arrays for their values.
        if (pass.additive || loopBlend)
            LoopValuesFromClip(clip, *record, *pass.scratch.m_ClipMask, *pass.scratch.m_LoopStartValues,
                               *pass.scratch.m_LoopStopValues);
        // Has to see the values as sampled: once the start is subtracted or the loop corrected,
        // the root bone's chain would no longer match the clip's motion.
        if (rootMotion)
            EvaluateLeafMotion(pass, clip, leaf, *memory, buffer->m_Values, sampled, n);
        // An additive leaf is turned into a difference from the clip's start and gets no loop
        // correction, even when the clip asks for one.
        if (pass.additive)
            SubtractValues(*pass.scratch.m_LoopStartValues, values, *pass.scratch.m_ClipMask);
        else if (loopBlend)
            LoopCorrectValues(*pass.scratch.m_LoopStartValues, *pass.scratch.m_LoopStopValues, values, position,
                              *pass.scratch.m_ClipMask);
        // When the info list is full the clip still plays; it is just not reported.
        if (pass.scratch.m_ClipInfoCount < pass.scratch.m_ClipInfoCapacity)
            pass.scratch.m_ClipInfos[pass.scratch.m_ClipInfoCount++] = ClipInfoRecord{
                record->m_ClipIndex, int32_t(pass.layer), slots.m_Weights[n], previousTime, time, reverse};
        // Counted only after the slot is complete, so skipped leaves leave no gaps in the run.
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
    // One slot at full weight needs no blending. For layer 0 that slot already is the output, so
    // nothing is copied and the function returns true, which tells EvaluateLayers to skip its own
    // blend. Two slots at 0.7 and 0.3 go through BlendValues into layerValues instead.
    if (n == 1 && std::fabs(slots.m_Weights[0] - 1.0f) < 1e-6f)
    {
        if (pass.outputValues != nullptr)
            direct = true;
        else
            CopyValuesMasked(*first, layerValues, mask);
    }
    else if (n > 0)
    {
        const ValueArray* inputs[kMaxBlendInputs];
        // The input list is a fixed array, so slots beyond kMaxBlendInputs are left out of the
        // blend; the root motion and human pose blends use the same limit.
        const uint32_t count = n < kMaxBlendInputs ? n : kMaxBlendInputs;
        for (uint32_t i = 0; i < count; ++i)
            inputs[i] = i == 0 ? first : slots.m_Values[i];
        // Additive slots hold differences, and the defaults are no neutral base for those, so none
        // is passed.
        BlendValues(pass.additive ? nullptr : &defaults, layerValues, inputs, slots.m_Weights, count, mask);
    }
    else
        CopyValuesMasked(defaults, layerValues, mask);
    if (saved != nullptr)
    {
        // In the direct case layerValues was never written, so the copy must come from the slot
        // itself. The mask is saved along with the values, because an interruption restores both.
        CopyValuesMasked(direct ? *first : layerValues, *saved->m_DynamicValuesBlending.Get(), mask);
        CopyValueMask(*saved->m_DynamicValuesBlendingMask.Get(), mask);
    }
    return direct;
}

// The slots' root motion into the layer's record, saved for an interruption while in transition.
void BlendLayerRootMotion(LayerPass& pass, LayerBlendState* saved)
{
    BlendSlotSet& slots = *pass.scratch.m_BlendSlots;
    if (!pass.RootMotion() || slots.m_RootMotion == nullptr || pass.scratch.m_LayerRootMotion == nullptr)
        return;
    const uint32_t n = pass.slots < kMaxBlendInputs ? pass.slots : kMaxBlendInputs;
    RootMotionRecord& layer = *pass.scratch.m_LayerRootMotion;
    if (n == 1 && std::fabs(slots.m_Weights[0] - 1.0f) < 1e-6f)
        CopyRootMotionRecord(layer, *slots.m_RootMotion[0], pass.Groups());
    else if (n > 0)
        BlendRootMotionRecords(layer, slots.m_RootMotion, slots.m_Weights, int(n), pass.Groups());
    if (saved != nullptr && !saved->m_MotionBlending.IsNull())
        *saved->m_MotionBlending.Get() = layer;
}

// The slots' human poses into the layer's pose, saved the same way.
void BlendLayerHumanPose(LayerPass& pass, LayerBlendState* saved)
{
    BlendSlotSet& slots = *pass.scratch.m_BlendSlots;
    if (!pass.human || slots.m_HumanPoses == nullptr || pass.scratch.m_LayerHumanPose == nullptr)
        return;
    const uint32_t n = pass.slots < kMaxBlendInputs ? pass.slots : kMaxBlendInputs;
    HumanPose& layer = *pass.scratch.m_LayerHumanPose;
    if (n == 1 && std::fabs(slots.m_Weights[0] - 1.0f) < 1e-6f)
        CopyHumanPose(layer, *slots.m_HumanPoses[0], false);
    else if (n > 0)
        BlendHumanPoses(layer, slots.m_HumanPoses, slots.m_Weights, int(n));
    if (saved != nullptr && !saved->m_HumanPoseBlending.IsNull())
        CopyHumanPose(*saved->m_HumanPoseBlending.Get(), layer, false);
}

// Per foot the step from the slot's previous foot to its goal now, both in the previous motion frame; the
// scratch keeps the largest of each of the four over all slots of the frame.
void MeasureFootSpeeds(LayerPass& pass, float deltaTime)
{
    BlendSlotSet& slots = *pass.scratch.m_BlendSlots;
    float4& speeds = pass.avatarScratch.m_FootSpeeds;
    // Needs a non-zero delta time, which EvaluateLayer checks before calling.
    const float inverse = 1.0f / deltaTime;
    for (uint32_t i = 0; i < pass.slots; ++i)
    {
        const RootMotionRecord& record = *slots.m_RootMotion[i];
        const HumanPose& pose = *slots.m_HumanPoses[i];
        for (int foot = 0; foot < 2; ++foot)
        {
            const xform& before = foot == 0 ? record.m_PrevLeftFootX : record.m_PrevRightFootX;
            // The goal is relative to this frame's motion and the stored foot to the previous one,
            // so the step brings them together. If the avatar moves 0.2 forward and the goal goes
            // from 0.3 to 0.1 in front of it, the foot has not moved at all.
            const xform now = XformMul(record.m_DX, pose.m_GoalArray[foot].m_X);
            const float moved = Length4(Sub4({now.t.x, now.t.y, now.t.z, 0}, {before.t.x, before.t.y, before.t.z, 0}));
            const float turned = std::fabs(QuatAngle(QuatMul(QuatConjugate(before.q), now.q)));
            float& t = foot == 0 ? speeds.x : speeds.z;
            float& r = foot == 0 ? speeds.y : speeds.w;
            // x and z hold the left and right foot's travel per second, y and w their turning. A
            // foot that travels 0.01 in 0.02 seconds gives 0.5, which is kept only if no earlier
            // slot was faster.
            t = std::fmax(t, moved * inverse);
            r = std::fmax(r, turned * inverse);
        }
    }
}

uint32_t EvaluateLayer(LayerPass& pass, ControllerMemory& controllerMemory, const StateMachineOutput& output,
                       StateMachineMemory& memory, bool& writtenDirectly)
{
    ControllerScratch& scratch = pass.scratch;
    // Each layer starts with an empty mask, to which the clips then add what they animate. Without
    // the reset a layer would claim values that only the layer before it had written.
    FillValueMask(*scratch.m_LayerMask, 0);
    LayerBlendState* blend = pass.layer < controllerMemory.m_LayerCount
                                 ? &controllerMemory.m_InteruptedTransitionsBlendingStateArray.Get()[pass.layer]
                                 : nullptr;
    const uint32_t m = pass.motionSet;
    const bool leftHas = output.m_Left.m_MotionSetLeafListArray[m].m_Count > 0;
    const bool rightHas = output.m_Right.m_MotionSetLeafListArray[m].m_Count > 0;
    // In an interrupted transition the blend saved earlier replaces the left side as a frozen pose
    // in slot 0. With a blend factor of 0.3 it weighs 0.7 and the leaves on the right share 0.3.
    const bool interrupted = memory.m_InInterruptedTransition && blend != nullptr && scratch.m_BlendSlots->m_Count > 0;
    if (interrupted)
    {
        BlendSlotSet& slots = *scratch.m_BlendSlots;
        slots.m_Weights[0] = 1 - output.m_BlendFactor;
        ValueArray& frozen = pass.outputValues != nullptr ? *pass.outputValues : *slots.m_Values[0];
        // The argument orders differ: CopyValues takes the source first, while CopyValueMask,
        // CopyRootMotionRecord and CopyHumanPose take the destination first.
        CopyValues(*blend->m_DynamicValuesBlending.Get(), frozen);
        CopyValueMask(*scratch.m_LayerMask, *blend->m_DynamicValuesBlendingMask.Get());
        if (pass.RootMotion() && slots.m_RootMotion != nullptr && !blend->m_MotionBlending.IsNull())
            CopyRootMotionRecord(*slots.m_RootMotion[0], *blend->m_MotionBlending.Get(), pass.Groups());
        if (pass.human && slots.m_HumanPoses != nullptr && !blend->m_HumanPoseBlending.IsNull())
            CopyHumanPose(*slots.m_HumanPoses[0], *blend->m_HumanPoseBlending.Get(), false);
        pass.slots = 1;
    }
    else
        EvaluateLayerMotions(pass, output.m_Left, rightHas ? 1 - output.m_BlendFactor : 1.0f);
    // The factor applies only when both sides have something to show. If the left list is empty
    // and nothing is frozen, the right side weighs 1 whatever the factor, so the layer does not
    // fade from nothing.
    EvaluateLayerMotions(pass, output.m_Right, leftHas || interrupted ? output.m_BlendFactor : 1.0f);
    // Saved on each frame of a transition, since an interruption can come on the next one. The
    // saved blend includes a frozen slot 0, so a second interruption starts from the pose last
    // shown.
    LayerBlendState* saved = memory.m_InTransition ? blend : nullptr;
    writtenDirectly = BlendLayerValues(pass, *scratch.m_LayerValues, saved);
    BlendLayerRootMotion(pass, saved);
    BlendLayerHumanPose(pass, saved);
    // A zero delta time would make the speeds infinite, so such a frame adds none.
    if (pass.human && pass.input.m_DeltaTime != 0 && scratch.m_BlendSlots->m_RootMotion != nullptr &&
        scratch.m_BlendSlots->m_HumanPoses != nullptr)
        MeasureFootSpeeds(pass, pass.input.m_DeltaTime);
    return pass.slots;
}

// One layer's root motion folded into the output: layer 0 as it is, later layers by their weight.
void ApplyLayerRootMotion(const LayerPass& pass, float weight, bool rootFlag, RootMotionRecord& output)
{
    const RootMotionRecord& layer = *pass.scratch.m_LayerRootMotion;
    if (pass.layer == 0)
    {
        // Layer 0 replaces the whole record without regard to weight or mask, and gives the later
        // layers something to blend onto.
        output = layer;
        return;
    }
    if (!(weight > 0))
        return;
    // The generic root bone takes part only if this layer's root flag is set, while for a human
    // the body mask goes along to select the parts.
    const RootMotionGroups groups{pass.rootMotionBone && rootFlag, pass.human, pass.bodyMask};
    if (pass.additive)
        BlendRootMotionRecordAdditive(output, layer, weight, groups);
    else
        BlendRootMotionRecordOverride(output, layer, weight, groups);
}

void ApplyLayerHumanPose(const LayerPass& pass, float weight, HumanPose& finalPose, HumanPose& basePose)
{
    const HumanPose& layer = *pass.scratch.m_LayerHumanPose;
    if (pass.layer == 0)
    {
        // Two poses are kept: the final one takes every layer that has weight, the base one only
        // those whose mask includes the root. A layer that moves just an arm thus changes the
        // final pose and leaves the base as it was.
        CopyHumanPoseMasked(finalPose, layer, pass.bodyMask);
        CopyHumanPoseMasked(basePose, layer, pass.bodyMask);
        return;
    }
    if (!(weight > 0))
        return;
    const bool root = HumanPoseMaskBit(pass.bodyMask, kMaskRootBit);
    if (pass.additive)
    {
        AddHumanPoseMasked(finalPose, layer, weight, pass.bodyMask);
        if (root)
            AddHumanPoseMasked(basePose, layer, weight, pass.bodyMask);
    }
    else
    {
        BlendHumanPoseMasked(finalPose, layer, weight, pass.bodyMask);
        if (root)
            BlendHumanPoseMasked(basePose, layer, weight, pass.bodyMask);
    }
}

// The motion step moved so the feet pivot stays where the planted foot was; the pivot then moves toward the
// foot that moves less, and the avatar's frame for the feet is projected by the motion.
void ProjectFeetPivot(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                      AvatarRuntimeMemory& memory, AvatarScratch& scratch)
{
    RootMotionRecord& motion = *output.m_RootMotion;
    // On the first evaluation no pivot has been stored yet, so there is nothing to hold the feet
    // to.
    if (!memory.m_FirstEval)
    {
        // Where the pivot would be with this frame's previous feet, using the weight of the last
        // frame. The step is shifted by the difference from the stored pivot: stored at x = 1.0,
        // found at 0.9, pivot weight 1, and the step gains 0.1 along x.
        const float4 feet = Lerp4(motion.m_PrevLeftFootX.t, motion.m_PrevRightFootX.t, memory.m_PivotWeight);
        float4 d = Sub4(memory.m_Pivot, feet);
        // Only the ground plane is corrected, so the pivot cannot lift or lower the avatar.
        d.y = 0;
        d.w = 0;
        d = Scale4(d, input.m_FeetPivotWeight);
        motion.m_DX.t = Add4(motion.m_DX.t, QuatRotate(motion.m_DX.q, Mul4(motion.m_DX.s, d)));
    }
    const float left = scratch.m_FootSpeeds.x, right = scratch.m_FootSpeeds.z;
    // Small weights lie near the left foot. With the left foot still and the right at speed 1 this
    // is 0.25 / 1.5, about 0.17, close to the planted left foot. The added constants give 0.5 when
    // both stand still and keep the divisor above zero.
    const float weight = (left + 0.25f) / (left + right + 0.5f);
    memory.m_PivotWeight = weight < 0 ? 0.0f : (weight > 1 ? 1.0f : weight);
    const HumanPose& pose = *output.m_HumanPose;
    // Stored for the next frame, in this frame's space, and used there against that frame's
    // previous feet.
    memory.m_Pivot = Lerp4(pose.m_GoalArray[0].m_X.t, pose.m_GoalArray[1].m_X.t, memory.m_PivotWeight);
    xform step = motion.m_DX;
    // The step is scaled in a copy, as in IntegrateRootMotion, so the output's own step stays
    // unscaled. m_AvatarX is still the position before this frame's move.
    step.t = Scale4(step.t, avatar.m_Human->m_Scale);
    scratch.m_ProjectedAvatarX = XformMul(memory.m_AvatarX, step);
}
} // namespace

namespace
{
// One section of a clip sample: each entry from the curves its table names (width of them, the rest of the
// vector the section's fixed w), or the default where the table has none. The addresses are read once up front:
// the flag bytes written in the loop may alias anything, which would otherwise reload them at every entry.
template <int kWidth>
void SampleSection(const BlobArray<int16_t>& table, const float* samples, uint32_t sampleCount, uint32_t n,
                   float4* values, const float4* defaults, uint8_t* flags, uint32_t flagCount, float w)
{
    const uint32_t tableCount = table.count;
    const int16_t* indices = tableCount > 0 ? table.data.Get() : nullptr;
    // A component past the end of the sample reads as 0 and does not fall back to the default;
    // only a missing table entry does that.
    const auto sample = [samples, sampleCount](int32_t at)
    { return at >= 0 && uint32_t(at) < sampleCount ? samples[at] : 0.0f; };
    for (uint32_t i = 0; i < n; ++i)
    {
        const int32_t c = i < tableCount ? indices[i] : -1;
        if (c < 0)
            values[i] = defaults[i];
        else
            values[i] = float4{sample(c), sample(c + 1), sample(c + 2), kWidth == 4 ? sample(c + 3) : w};
        if (i < flagCount)
            flags[i] = c >= 0;
    }
}
} // namespace

void ValuesFromClipSample(const ValueArray& defaults, const AnimationSetClip& record, const float* samples,
                          uint32_t sampleCount, ValueArray& out, ValueMask& mask)
{
    // The fixed w is 0 for positions and 1 for scales, the same values LoopValuesFromClip uses, so
    // that samples and loop ends can be subtracted. Boolean values are not touched by any section
    // here.
    SampleSection<3>(record.m_PositionIndex, samples, sampleCount, out.m_PositionCount, out.m_PositionValues.Get(),
                     defaults.m_PositionValues.Get(), mask.m_PositionValues.Get(), mask.m_PositionCount, 0.0f);
    SampleSection<4>(record.m_RotationIndex, samples, sampleCount, out.m_QuaternionCount,
                     out.m_QuaternionValues.Get(), defaults.m_QuaternionValues.Get(), mask.m_QuaternionValues.Get(),
                     mask.m_QuaternionCount, 0.0f);
    SampleSection<3>(record.m_ScaleIndex, samples, sampleCount, out.m_ScaleCount, out.m_ScaleValues.Get(),
                     defaults.m_ScaleValues.Get(), mask.m_ScaleValues.Get(), mask.m_ScaleCount, 1.0f);
    const auto sample = [samples, sampleCount](int32_t at)
    { return at >= 0 && uint32_t(at) < sampleCount ? samples[at] : 0.0f; };
    const uint32_t floatCount = out.m_FloatCount, floatFlags = mask.m_FloatCount;
    float* floats = out.m_FloatValues.Get();
    const float* floatDefaults = defaults.m_FloatValues.Get();
    uint8_t* floatMask = mask.m_FloatValues.Get();
    for (uint32_t i = 0; i < floatCount; ++i)
    {
        const int32_t c = TableIndex(record.m_FloatIndex, i);
        floats[i] = c < 0 ? floatDefaults[i] : sample(c);
        if (i < floatFlags)
            floatMask[i] = c >= 0;
    }
    for (uint32_t i = 0; i < out.m_IntCount; ++i)
    {
        const int32_t c = TableIndex(record.m_IntIndex, i);
        int32_t value = defaults.m_IntValues.Get()[i];
        if (c >= 0)
        {
            // The sample names an entry of the clip's reference table; one beyond it refers to nothing.
            const float s = sample(c);
            // The range is tested before the cast, because converting a negative, too large or
            // non-numeric float to an unsigned integer is undefined. The limit is the largest
            // float below 2 to the power 32. A sample of 2.9 names entry 2, and UINT32_MAX can
            // never be below the table's count.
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
    // All machines of the pass share these flags, so they are cleared once here and not per
    // machine.
    if (consumed != nullptr)
        for (uint32_t i = 0; i < consumed->m_Count; ++i)
            consumed->m_Flags[i] = 0;
    // The largest motion set count over all machines bounds the index into the shared timing
    // weights; a layer that names a higher set is ignored below.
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
            // The layer with motion set 0 drives the machine, with full timing weight and its own
            // state request. A synced layer only lends its weight to the timing, and only if it is
            // set to: at layer weight 0.5 it counts 0.5, otherwise 0.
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

void EvaluateLayers(const Bindings& bindings, AvatarFrameInput& input, AvatarFrameOutput& output,
                    AvatarRuntimeMemory& memory, AvatarScratch& scratch, ClipMemorySet& clipMemory)
{
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    ControllerScratch* cs = scratch.m_ControllerScratch;
    const ControllerConstant* controller = bindings.controller;
    const AnimationSet* set = bindings.evaluationSet;
    // On any missing part the output stays untouched, without even the defaults written.
    if (controllerMemory == nullptr || cs == nullptr || controller == nullptr || set == nullptr ||
        bindings.defaultValues == nullptr || output.m_Values == nullptr || cs->m_BlendSlots == nullptr ||
        bindings.avatar == nullptr)
        return;
    const AvatarConstant& avatar = *bindings.avatar;
    const bool human = AvatarIsHuman(avatar) && output.m_HumanPose != nullptr && output.m_BaseHumanPose != nullptr &&
                       cs->m_LayerHumanPose != nullptr;
    const bool rootMotion = HasRootMotion(avatar) && output.m_RootMotion != nullptr && cs->m_LayerRootMotion != nullptr;
    // Marks each value as not yet written. The layers take entries out of it, and what is left at
    // the end receives the defaults.
    FillValueMask(*cs->m_UnwrittenMask, 1);
    cs->m_ClipInfoCount = 0;
    if (output.m_RootMotion != nullptr)
        InitRootMotionRecord(*output.m_RootMotion);
    if (human)
        scratch.m_FootSpeeds = float4{0, 0, 0, 0};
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
        // Layer 0 is always at full weight, whatever is stored. Later ones multiply the layer's
        // weight by the machine's automatic one, so 0.5 and 0.8 give 0.4.
        const float weight =
            i == 0 ? 1.0f : controllerMemory->m_LayerWeights.Get()[i] * sm->m_MotionSetAutoWeightArray.Get()[m];
        LayerPass pass{bindings,
                       *set,
                       input,
                       scratch,
                       *cs,
                       clipMemory,
                       i == 0 ? output.m_Values : nullptr,
                       i,
                       m,
                       layer.m_LayerBlendingMode == 1,
                       layer.m_BodyMask,
                       human,
                       rootMotion && avatar.m_RootMotionBoneIndex != -1 && !human};
        bool direct = false;
        const uint32_t used = EvaluateLayer(pass, *controllerMemory, out, *sm, direct);
        // Applied after EvaluateLayer, so the blend saved for an interruption carries the mask
        // before this cut, and the cut is made again on each frame.
        if (i < set->m_LayerCount && set->m_LayerMasks[i] != nullptr)
            AndValueMask(*cs->m_LayerMask, *set->m_LayerMasks[i]);
        if (direct)
        {
            // The direct path wrote the whole value array, including entries the layer mask
            // excludes. Marking those as unwritten again hands them to later layers or to the
            // defaults.
            CopyValueMask(*cs->m_UnwrittenMask, *cs->m_LayerMask);
            InvertValueMask(*cs->m_UnwrittenMask);
        }
        else
            LayerBlendValues(*bindings.defaultValues, *cs->m_LayerValues, *cs->m_LayerMask, weight,
                             layer.m_LayerBlendingMode == 1, *output.m_Values, *cs->m_UnwrittenMask);
        if (rootMotion)
        {
            // With no slot used, the layer's record was not filled for this frame, so the output
            // is reset rather than given what an earlier pass left there. The human pose below
            // follows the same rule.
            if (i == 0 && used == 0)
                InitRootMotionRecord(*output.m_RootMotion);
            else
                ApplyLayerRootMotion(pass, weight,
                                     bindings.layerRootFlags != nullptr && i < bindings.layerCount &&
                                         bindings.layerRootFlags[i] != 0,
                                     *output.m_RootMotion);
        }
        if (human)
        {
            if (i == 0 && used == 0)
            {
                ResetHumanPose(*output.m_HumanPose);
                ResetHumanPose(*output.m_BaseHumanPose);
            }
            else
                ApplyLayerHumanPose(pass, weight, *output.m_HumanPose, *output.m_BaseHumanPose);
        }
    }
    CopyValuesMasked(*bindings.defaultValues, *output.m_Values, *cs->m_UnwrittenMask);
    // Values that animate controller parameters are copied back into the controller's memory,
    // where the next EvaluateStateMachines reads them. This has to follow the defaults, or
    // unwritten entries would be copied too.
    if (controller->m_Values.Get() != nullptr && controllerMemory->m_Values.Get() != nullptr &&
        bindings.valueConstant != nullptr)
        CopyValuesByMap(*bindings.valueConstant, *output.m_Values, *controller->m_Values.Get(),
                        *controllerMemory->m_Values.Get(), set->m_ParameterMap);
    // Needs the finished motion and pose of all layers, and the foot speeds gathered over them.
    if (human && rootMotion)
        ProjectFeetPivot(avatar, input, output, memory, scratch);
}

void IntegrateRootMotion(const AvatarConstant& avatar, const AvatarFrameInput&, AvatarFrameOutput& output,
                         AvatarRuntimeMemory& memory)
{
    if (!HasRootMotion(avatar) || output.m_RootMotion == nullptr)
        return;
    xform step = output.m_RootMotion->m_DX;
    if (AvatarIsHuman(avatar))
        step.t = Scale4(step.t, avatar.m_Human->m_Scale);
    xform moved = XformMul(memory.m_AvatarX, step);
    // The rotation builds on itself frame after frame, so it is brought back to unit length each
    // time before rounding errors can add up.
    moved.q = QuatNormalize(moved.q);
    memory.m_AvatarX = moved;
}

} // namespace kinemo
