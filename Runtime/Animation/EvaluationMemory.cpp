/*
 * Builds and frees the blocks that evaluating one animator reads and writes, plus the small
 * constants for a controller assembled in code. Each create function zeroes or constructs its top
 * record, then hangs sub-records off it according to the avatar (human, root-motion bone or
 * neither) and the controller's layer, state machine and blend slot counts. Apart from the
 * constants, a create function returns null only when the top record fails; a later failure leaves
 * a null pointer or a zero count inside the record. The counts are set only once the arrays they
 * describe exist, and the destroy functions loop over those counts. A record must therefore go
 * back to the allocator that made it, with its counts unchanged.
 */
#include "Runtime/Animation/EvaluationMemory.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/KinemoData.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Animation/StateMachine.h"
#include "Runtime/Animation/ValueArrayOps.h"

namespace kinemo
{
namespace
{
// Zeroing alone is not enough for this record, because its transforms must start at identity, so
// the init runs on the fresh block. Null comes back when the allocation fails, and callers store
// it as it is.
RootMotionRecord* CreateRootMotionRecord(memory::Allocator& allocator)
{
    auto* record = memory::ZeroedArray<RootMotionRecord>(allocator, 1, 16);
    if (record != nullptr)
        InitRootMotionRecord(*record);
    return record;
}

HumanPose* CreateHumanPoseRecord(memory::Allocator& allocator)
{
    auto* pose = memory::ZeroedArray<HumanPose>(allocator, 1, 16);
    if (pose != nullptr)
        InitHumanPose(*pose);
    return pose;
}

// Counts the bool and trigger entries together, since both need a flag in the consumed-trigger
// array. A table of one float, two bools and one trigger gives 3. A null table gives 0, through
// the test in the loop condition.
uint32_t BoolEntries(const ValueArrayConstant* values)
{
    uint32_t count = 0;
    for (uint32_t i = 0; values != nullptr && i < values->m_ValueArray.count; ++i)
        if (values->m_ValueArray[i].m_Type == kBoolType || values->m_ValueArray[i].m_Type == kTriggerType)
            ++count;
    return count;
}
} // namespace

// A bone index of -1 means no root-motion bone. The frame output, the controller memory and the
// controller scratch all ask this one question, so a root motion record exists in all three or in
// none, barring a failed allocation. Changing the rule here changes all of them together.
bool HasRootMotion(const AvatarConstant& avatar)
{
    return avatar.m_RootMotionBoneIndex != -1 || AvatarIsHuman(avatar);
}

// Writes only the fields named below; anything else in the record keeps its value. On a new record
// that is zero, but a record that has been used is not fully cleared by this call.
void InitRootMotionRecord(RootMotionRecord& record)
{
    const xform identity = IdentityXform();
    record.m_DX = record.m_MotionX = record.m_MotionStartX = record.m_MotionStopX = identity;
    record.m_PrevRootX = record.m_PrevLeftFootX = record.m_PrevRightFootX = record.m_TargetX = identity;
    record.m_GravityWeight = 0;
}

// The request array starts null and is not allocated here. Whoever fills it must use this same
// allocator, because the destroy releases the array along with the record.
AvatarFrameInput* CreateAvatarFrameInput(memory::Allocator& allocator, uint32_t alignment)
{
    // The caller may ask for more alignment than the type needs but never gets less: a request for
    // 1 is raised to the type's own alignment, while 64 stays 64.
    auto* input =
        memory::ZeroedArray<AvatarFrameInput>(allocator, 1, std::max<uint32_t>(alignment, alignof(AvatarFrameInput)));
    if (input == nullptr)
        return nullptr;
    // These three fields have a neutral value other than zero, so they are set after the zeroing:
    // -1 is no target index, and the time and the pivot weight start at full. Delta time and both
    // flags stay zero and false.
    input->m_TargetIndex = -1;
    input->m_TargetTime = 1.0f;
    input->m_FeetPivotWeight = 1.0f;
    return input;
}

// The request array goes first, because its pointer is read out of the record released after it.
void DestroyAvatarFrameInput(AvatarFrameInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    memory::ReleaseBlock(allocator, input->m_GotoStateRequests);
    memory::ReleaseBlock(allocator, input);
}

AvatarRuntimeMemory* CreateAvatarRuntimeMemory(const AvatarConstant&, memory::Allocator& allocator)
{
    auto* memory = memory::ZeroedArray<AvatarRuntimeMemory>(allocator, 1, 16);
    if (memory == nullptr)
        return nullptr;
    // The constructor runs over the zeroed block, so the assignments below have to follow it;
    // placed before it, they could be overwritten by the type's own initial values.
    new (memory) AvatarRuntimeMemory();
    memory->m_AvatarX = memory->m_LeftFootX = memory->m_RightFootX = IdentityXform();
    memory->m_Pivot = float4{0, 0, 0, 0};
    memory->m_PivotWeight = 0.5f;
    // Marks that no evaluation has run on this memory yet. A newly created record must carry it,
    // since its identity transforms are placeholders and not the result of an earlier frame.
    memory->m_FirstEval = true;
    memory->m_SkeletonPoseOutputReady = false;
    return memory;
}

// Releases one block and follows no pointers inside it, as the type is unknown here. It suits flat
// records; one that owns further blocks needs its own destroy function, or those blocks leak.
void FreeKinemoRecord(void* record, memory::Allocator& allocator)
{
    memory::ReleaseBlock(allocator, record);
}

// Allocates one of two groups of poses, never both. A human avatar gets three poses shaped like
// its human skeleton and a human pose; otherwise an avatar with a root-motion bone gets two poses
// shaped like the root-motion skeleton. Any other avatar gets neither, so code using these
// pointers must follow the same choice.
AvatarScratch* CreateAvatarScratch(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    auto* scratch = memory::ZeroedArray<AvatarScratch>(allocator, 1, 16);
    if (scratch == nullptr)
        return nullptr;
    scratch->m_ProjectedAvatarX = IdentityXform();
    // The human test comes first, so a human avatar that also has a root-motion bone takes this
    // branch and its root-motion poses stay null.
    if (AvatarIsHuman(avatar))
    {
        if (!avatar.m_AvatarSkeleton.IsNull())
        {
            const Skeleton& human = *avatar.m_Human->m_Skeleton.Get();
            scratch->m_BodyPose = CreateSkeletonPose(human, allocator);
            scratch->m_BodyPoseA = CreateSkeletonPose(human, allocator);
            scratch->m_BodyPoseB = CreateSkeletonPose(human, allocator);
            scratch->m_HumanPose = CreateHumanPoseRecord(allocator);
        }
    }
    else if (avatar.m_RootMotionBoneIndex != -1 && !avatar.m_RootMotionSkeleton.IsNull())
    {
        scratch->m_RootMotionPoseA = CreateSkeletonPose(*avatar.m_RootMotionSkeleton.Get(), allocator);
        scratch->m_RootMotionPoseB = CreateSkeletonPose(*avatar.m_RootMotionSkeleton.Get(), allocator);
    }
    return scratch;
}

// The controller scratch pointer is not followed here. That record has its own create and destroy
// pair, so it must be destroyed separately, before this block goes and the pointer to it is lost.
void DestroyAvatarScratch(AvatarScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    DestroySkeletonPose(scratch->m_BodyPoseB, allocator);
    DestroySkeletonPose(scratch->m_BodyPoseA, allocator);
    DestroySkeletonPose(scratch->m_BodyPose, allocator);
    DestroySkeletonPose(scratch->m_RootMotionPoseB, allocator);
    DestroySkeletonPose(scratch->m_RootMotionPoseA, allocator);
    memory::ReleaseBlock(allocator, scratch->m_HumanPose);
    memory::ReleaseBlock(allocator, scratch);
}

// The value array is left null for the caller to attach. The destroy frees it with the rest, so it
// must come from the same allocator.
AvatarFrameOutput* CreateAvatarFrameOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                           memory::Allocator& allocator)
{
    auto* output = memory::ZeroedArray<AvatarFrameOutput>(allocator, 1, 8);
    if (output == nullptr)
        return nullptr;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const bool human = AvatarIsHuman(avatar);
    // With a transform hierarchy, a non-human avatar gets no skeleton pose in its output. A human
    // one still does, and so does any avatar without a hierarchy, provided its skeleton has at
    // least one node. Readers must therefore accept a null pose here.
    if (skeleton != nullptr && skeleton->m_Count > 0 && (!hasTransformHierarchy || human))
        output->m_SkeletonPose = CreateSkeletonPose(*skeleton, allocator);
    if (HasRootMotion(avatar))
        output->m_RootMotion = CreateRootMotionRecord(allocator);
    if (human)
    {
        output->m_BaseHumanPose = CreateHumanPoseRecord(allocator);
        output->m_HumanPose = CreateHumanPoseRecord(allocator);
    }
    return output;
}

void DestroyAvatarFrameOutput(AvatarFrameOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->m_Values, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    memory::ReleaseBlock(allocator, output->m_RootMotion);
    memory::ReleaseBlock(allocator, output->m_HumanPose);
    memory::ReleaseBlock(allocator, output->m_BaseHumanPose);
    memory::ReleaseBlock(allocator, output);
}

// Two value tables are in play: the one passed in shapes each layer's blending values and mask,
// while the controller's own table shapes the parameter values. They are not interchangeable, as
// their entries and counts can differ.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const AnimationSet&, const ValueArrayConstant& values,
                                         memory::Allocator& allocator)
{
    auto* memory = memory::ZeroedArray<ControllerMemory>(allocator, 1, 8);
    if (memory == nullptr)
        return nullptr;
    const uint32_t machines = controller.m_StateMachineArray.count;
    const uint32_t layers = controller.m_LayerArray.count;
    memory->m_StateMachineMemory.Set(memory::ZeroedArray<OffsetPtr<StateMachineMemory>>(allocator, machines, 8));
    // The count drops to 0 when the array could not be allocated, which keeps the loop below and
    // the one in the destroy away from a null array.
    memory->m_StateMachineCount = memory->m_StateMachineMemory.IsNull() ? 0 : machines;
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        memory->m_StateMachineMemory.Get()[i].Set(
            CreateStateMachineMemory(*controller.m_StateMachineArray[i].Get(), allocator));
    memory->m_InteruptedTransitionsBlendingStateArray.Set(memory::ZeroedArray<LayerBlendState>(allocator, layers, 8));
    memory->m_LayerWeights.Set(memory::ZeroedArray<float>(allocator, layers));
    // Both per-layer arrays must exist for the layers to count, since the loops index the two with
    // the same number. If just one is missing the count is 0, and the other is still released by
    // the destroy.
    memory->m_LayerCount =
        memory->m_InteruptedTransitionsBlendingStateArray.IsNull() || memory->m_LayerWeights.IsNull() ? 0 : layers;
    for (uint32_t l = 0; l < memory->m_LayerCount; ++l)
    {
        memory->m_LayerWeights.Get()[l] = controller.m_LayerArray[l]->m_DefaultWeight;
        LayerBlendState& blend = memory->m_InteruptedTransitionsBlendingStateArray.Get()[l];
        // Each layer owns its own set of blending records, so one layer's interrupted transition
        // cannot disturb another's. The root motion and human pose are added only for avatars that
        // have them and stay null otherwise.
        blend.m_DynamicValuesBlending.Set(CreateValueArray(values, allocator));
        blend.m_DynamicValuesBlendingMask.Set(CreateValueMask(values, allocator));
        if (HasRootMotion(avatar))
            blend.m_MotionBlending.Set(CreateRootMotionRecord(allocator));
        if (AvatarIsHuman(avatar))
            blend.m_HumanPoseBlending.Set(CreateHumanPoseRecord(allocator));
    }
    // A controller without a parameter table keeps null values here. With one, the parameters
    // start from the stored defaults if there are any, and otherwise stay as the value array was
    // created.
    if (const ValueArrayConstant* parameters = controller.m_Values.Get())
    {
        memory->m_Values.Set(CreateValueArray(*parameters, allocator));
        if (!memory->m_Values.IsNull() && !controller.m_DefaultValues.IsNull())
            CopyValues(*controller.m_DefaultValues.Get(), *memory->m_Values.Get());
    }
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The contents of the arrays are destroyed before the arrays, which are destroyed before the
    // record, because each pointer is read out of the block released after it. The array releases
    // sit outside the loops, so they run even when a count is 0.
    for (uint32_t l = 0; l < memory->m_LayerCount; ++l)
    {
        LayerBlendState& blend = memory->m_InteruptedTransitionsBlendingStateArray.Get()[l];
        DestroyValueArray(blend.m_DynamicValuesBlending.Get(), allocator);
        DestroyValueMask(blend.m_DynamicValuesBlendingMask.Get(), allocator);
        memory::ReleaseBlock(allocator, blend.m_MotionBlending.Get());
        memory::ReleaseBlock(allocator, blend.m_HumanPoseBlending.Get());
    }
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        DestroyStateMachineMemory(memory->m_StateMachineMemory.Get()[i].Get(), allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    memory::ReleaseBlock(allocator, memory->m_LayerWeights.Get());
    memory::ReleaseBlock(allocator, memory->m_InteruptedTransitionsBlendingStateArray.Get());
    memory::ReleaseBlock(allocator, memory->m_StateMachineMemory.Get());
    memory::ReleaseBlock(allocator, memory);
}

// Builds parallel arrays in which index i describes one blend slot across values, weight, root
// motion and human pose. The two optional arrays stay null when not asked for, and the destroy
// relies on that to skip them.
BlendSlotSet* CreateBlendSlotSet(uint32_t count, const ValueArrayConstant& values, bool withRootMotion,
                                 bool withHuman, memory::Allocator& allocator)
{
    auto* set = memory::ZeroedArray<BlendSlotSet>(allocator, 1, 8);
    if (set == nullptr)
        return nullptr;
    set->m_Values = memory::ZeroedArray<ValueArray*>(allocator, count, 8);
    set->m_Weights = memory::ZeroedArray<float>(allocator, count);
    if (withRootMotion)
        set->m_RootMotion = memory::ZeroedArray<RootMotionRecord*>(allocator, count, 8);
    if (withHuman)
        set->m_HumanPoses = memory::ZeroedArray<HumanPose*>(allocator, count, 8);
    // If an array that was asked for is missing, the set is returned with its count still 0
    // instead of null. It then reads as having no slots, and the destroy can still free the arrays
    // that were made.
    if (count > 0 && (set->m_Values == nullptr || set->m_Weights == nullptr ||
                      (withRootMotion && set->m_RootMotion == nullptr) || (withHuman && set->m_HumanPoses == nullptr)))
        return set;
    // From here the count promises that the arrays exist, not that every slot is filled: a record
    // that fails in the loop leaves a null entry.
    set->m_Count = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        set->m_Values[i] = CreateValueArray(values, allocator);
        if (withRootMotion)
            set->m_RootMotion[i] = CreateRootMotionRecord(allocator);
        if (withHuman)
            set->m_HumanPoses[i] = CreateHumanPoseRecord(allocator);
    }
    return set;
}

void DestroyBlendSlotSet(BlendSlotSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    // The slot records must go before the arrays, which hold the only pointers to them in this
    // set.
    for (uint32_t i = 0; i < set->m_Count; ++i)
    {
        DestroyValueArray(set->m_Values[i], allocator);
        if (set->m_RootMotion != nullptr)
            memory::ReleaseBlock(allocator, set->m_RootMotion[i]);
        if (set->m_HumanPoses != nullptr)
            memory::ReleaseBlock(allocator, set->m_HumanPoses[i]);
    }
    memory::ReleaseBlock(allocator, set->m_Values);
    memory::ReleaseBlock(allocator, set->m_RootMotion);
    memory::ReleaseBlock(allocator, set->m_HumanPoses);
    memory::ReleaseBlock(allocator, set->m_Weights);
    memory::ReleaseBlock(allocator, set);
}

ControllerScratch* CreateControllerScratch(const ControllerConstant& controller, const AvatarConstant& avatar,
                                           const AnimationSet& set, const ValueArrayConstant& values,
                                           memory::Allocator& allocator)
{
    auto* scratch = memory::ZeroedArray<ControllerScratch>(allocator, 1, 8);
    if (scratch == nullptr)
        return nullptr;
    const uint32_t machines = controller.m_StateMachineArray.count;
    // The blend state capacity of the animation set is the shared slot count. It sizes every state
    // machine workspace and output, the blend slots and the clip info table, so these have to
    // change together.
    const uint32_t slots = set.m_BlendStateCapacity;
    scratch->m_StateMachineWorkspaces = memory::ZeroedArray<StateMachineWorkspace*>(allocator, machines, 8);
    scratch->m_StateMachineOutputs = memory::ZeroedArray<StateMachineOutput*>(allocator, machines, 8);
    uint32_t motionSets = 0;
    // Workspaces and outputs are indexed by the same machine number, so the count is set only when
    // both arrays exist. Otherwise it stays 0, and so does the motion set maximum computed inside.
    if (machines > 0 && scratch->m_StateMachineWorkspaces != nullptr && scratch->m_StateMachineOutputs != nullptr)
    {
        scratch->m_StateMachineCount = machines;
        for (uint32_t i = 0; i < machines; ++i)
        {
            const StateMachineConstant& sm = *controller.m_StateMachineArray[i].Get();
            scratch->m_StateMachineWorkspaces[i] = CreateStateMachineWorkspace(sm, slots, allocator);
            scratch->m_StateMachineOutputs[i] = CreateStateMachineOutput(sm, slots, allocator);
            // One timing weight array serves all the machines, so it is sized for the largest:
            // machines with 1, 3 and 2 motion sets give an array of 3.
            motionSets = std::max(motionSets, sm.m_MotionSetCount);
        }
    }
    scratch->m_TimingWeights = memory::ZeroedArray<float>(allocator, motionSets);
    const bool rootMotion = HasRootMotion(avatar);
    const bool human = AvatarIsHuman(avatar);
    scratch->m_BlendSlots = CreateBlendSlotSet(slots, values, rootMotion, human, allocator);
    scratch->m_LayerValues = CreateValueArray(values, allocator);
    if (rootMotion)
        scratch->m_LayerRootMotion = CreateRootMotionRecord(allocator);
    if (human)
        scratch->m_LayerHumanPose = CreateHumanPoseRecord(allocator);
    // Room for every layer to fill every blend slot: 3 layers with 8 slots give 24 records. The
    // capacity is recorded as 0 if the array is missing, and the used count starts at 0 from the
    // zeroed block.
    const uint32_t infos = controller.m_LayerArray.count * slots;
    scratch->m_ClipInfos = memory::ZeroedArray<ClipInfoRecord>(allocator, infos);
    scratch->m_ClipInfoCapacity = scratch->m_ClipInfos != nullptr ? infos : 0;
    // Zero is a valid clip and layer index, so unused records are marked with -1 in both fields
    // instead of being left zeroed.
    for (uint32_t i = 0; i < scratch->m_ClipInfoCapacity; ++i)
        scratch->m_ClipInfos[i] = ClipInfoRecord{-1, -1, 0, 0, 0, false};
    scratch->m_LoopStartValues = CreateValueArray(values, allocator);
    scratch->m_LoopStopValues = CreateValueArray(values, allocator);
    scratch->m_ClipMask = CreateValueMask(values, allocator);
    scratch->m_LayerMask = CreateValueMask(values, allocator);
    scratch->m_UnwrittenMask = CreateValueMask(values, allocator);
    scratch->m_ConsumedTriggers = memory::ZeroedArray<TriggerResetFlags>(allocator, 1, 8);
    // Flags are sized by bool and trigger parameters only, not by the whole parameter table. With
    // no such parameter the record still exists, holding a null array and a count of 0.
    const uint32_t bools = BoolEntries(controller.m_Values.Get());
    if (scratch->m_ConsumedTriggers != nullptr && bools > 0)
    {
        scratch->m_ConsumedTriggers->m_Flags = memory::ZeroedArray<uint8_t>(allocator, bools, 1);
        scratch->m_ConsumedTriggers->m_Count = scratch->m_ConsumedTriggers->m_Flags != nullptr ? bools : 0;
    }
    return scratch;
}

void DestroyControllerScratch(ControllerScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    for (uint32_t i = 0; i < scratch->m_StateMachineCount; ++i)
    {
        DestroyStateMachineOutput(scratch->m_StateMachineOutputs[i], allocator);
        DestroyStateMachineWorkspace(scratch->m_StateMachineWorkspaces[i], allocator);
    }
    DestroyBlendSlotSet(scratch->m_BlendSlots, allocator);
    DestroyValueArray(scratch->m_LayerValues, allocator);
    memory::ReleaseBlock(allocator, scratch->m_LayerRootMotion);
    memory::ReleaseBlock(allocator, scratch->m_LayerHumanPose);
    memory::ReleaseBlock(allocator, scratch->m_ClipInfos);
    memory::ReleaseBlock(allocator, scratch->m_TimingWeights);
    memory::ReleaseBlock(allocator, scratch->m_StateMachineWorkspaces);
    memory::ReleaseBlock(allocator, scratch->m_StateMachineOutputs);
    DestroyValueArray(scratch->m_LoopStartValues, allocator);
    DestroyValueArray(scratch->m_LoopStopValues, allocator);
    DestroyValueMask(scratch->m_ClipMask, allocator);
    DestroyValueMask(scratch->m_LayerMask, allocator);
    DestroyValueMask(scratch->m_UnwrittenMask, allocator);
    // The flags hang off the trigger record, so that record is tested before it is read, and its
    // flags are released before it.
    if (scratch->m_ConsumedTriggers != nullptr)
        memory::ReleaseBlock(allocator, scratch->m_ConsumedTriggers->m_Flags);
    memory::ReleaseBlock(allocator, scratch->m_ConsumedTriggers);
    memory::ReleaseBlock(allocator, scratch);
}

// The avatar points at the given parts and does not copy them, so they must outlive it and remain
// the caller's to free. What it adds is a set of index arrays that match skeleton nodes by id,
// which spares later code from searching for them.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, memory::Allocator& allocator)
{
    void* block = allocator.Allocate(sizeof(AvatarConstant), 16);
    if (block == nullptr)
        return nullptr;
    // The allocator hands over raw memory, so the constructor must run before any field is set. It
    // also puts the index arrays in a state that the destroy can handle if a later allocation
    // fails.
    auto* constant = new (block) AvatarConstant();
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(skeletonPose);
    constant->m_DefaultPose.Set(defaultPose);
    constant->m_Human.Set(human);
    constant->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    constant->m_RootMotionBoneIndex = rootMotionBoneIndex;
    constant->m_RootMotionBoneX = rootMotionBoneX;
    const Skeleton* humanSkeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    // Gives -1 for every id when the avatar has no skeleton, so the index arrays can still be
    // filled.
    const auto findInAvatar = [skeleton](uint32_t id) {
        return skeleton != nullptr ? SkeletonFindNode(*skeleton, id) : -1;
    };
    if (humanSkeleton != nullptr)
    {
        const uint32_t avatarCount = skeleton != nullptr ? skeleton->m_Count : 0;
        if (!AllocateArray(allocator, constant->m_HumanSkeletonIndexArray, humanSkeleton->m_Count) ||
            !AllocateArray(allocator, constant->m_HumanSkeletonReverseIndexArray, avatarCount))
        {
            // Frees the record and whichever index array did succeed. The parts stay untouched, so
            // after a null result the caller still owns them all.
            DestroyAvatarConstant(constant, allocator);
            return nullptr;
        }
        // Avatar nodes with no human counterpart are never visited by the next loop, so the
        // reverse array needs its -1 entries beforehand.
        for (uint32_t i = 0; i < avatarCount; ++i)
            constant->m_HumanSkeletonReverseIndexArray[i] = -1;
        // Fills both directions in one pass. With avatar ids 10, 20, 30 and human ids 30, 10, the
        // forward array becomes 2, 0 and the reverse array 1, -1, 0. A human node not found in the
        // avatar keeps its negative index and writes nothing to the reverse array.
        for (uint32_t i = 0; i < humanSkeleton->m_Count; ++i)
        {
            const int32_t node = findInAvatar(humanSkeleton->m_ID.Get()[i]);
            constant->m_HumanSkeletonIndexArray[i] = node;
            if (node >= 0)
                constant->m_HumanSkeletonReverseIndexArray[uint32_t(node)] = int32_t(i);
        }
    }
    else if (rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr)
    {
        if (!AllocateArray(allocator, constant->m_RootMotionSkeletonIndexArray, rootMotionSkeleton->m_Count))
        {
            DestroyAvatarConstant(constant, allocator);
            return nullptr;
        }
        for (uint32_t i = 0; i < rootMotionSkeleton->m_Count; ++i)
            constant->m_RootMotionSkeletonIndexArray[i] = findInAvatar(rootMotionSkeleton->m_ID.Get()[i]);
    }
    return constant;
}

// Also serves as the clean-up for a half-built avatar. It frees just the index arrays and the
// record; skeletons, poses and the human belong to whoever passed them in.
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    memory::ReleaseBlock(allocator, constant->m_HumanSkeletonIndexArray.data.Get());
    memory::ReleaseBlock(allocator, constant->m_HumanSkeletonReverseIndexArray.data.Get());
    memory::ReleaseBlock(allocator, constant->m_RootMotionSkeletonIndexArray.data.Get());
    memory::ReleaseBlock(allocator, constant);
}

LayerConstant* CreateLayerConstant(uint32_t stateMachineIndex, uint32_t motionSetIndex, memory::Allocator& allocator)
{
    auto* layer = AllocateRecord<LayerConstant>(allocator);
    if (layer == nullptr)
        return nullptr;
    layer->m_StateMachineIndex = stateMachineIndex;
    layer->m_StateMachineMotionSetIndex = motionSetIndex;
    // The record's own default is 0, which would leave a layer made in code without any influence,
    // so it starts at full weight.
    layer->m_DefaultWeight = 1.0f;
    // Gives the layer an empty mask instead of none, in line with the rule that the mask pointer
    // is set even for a layer that masks nothing.
    layer->m_SkeletonMask.Set(AllocateRecord<SkeletonMask>(allocator));
    return layer;
}

// Links the given layers, state machines and values without copying them, and then writes leaf
// offsets into the states of those machines. The machines passed in are therefore modified, and
// they must stay alive as long as the controller.
ControllerConstant* CreateControllerConstant(LayerConstant* const* layers, uint32_t layerCount,
                                             StateMachineConstant* const* stateMachines, uint32_t stateMachineCount,
                                             ValueArrayConstant* values, ValueArray* defaultValues,
                                             memory::Allocator& allocator)
{
    auto* controller = AllocateRecord<ControllerConstant>(allocator);
    if (controller == nullptr)
        return nullptr;
    // An empty list skips its allocation, so a count of 0 is not mistaken for a failure and the
    // array keeps its default state.
    if ((layerCount > 0 && !AllocateArray(allocator, controller->m_LayerArray, layerCount)) ||
        (stateMachineCount > 0 && !AllocateArray(allocator, controller->m_StateMachineArray, stateMachineCount)))
        return nullptr;
    for (uint32_t i = 0; i < layerCount; ++i)
        controller->m_LayerArray[i].Set(layers[i]);
    for (uint32_t i = 0; i < stateMachineCount; ++i)
        controller->m_StateMachineArray[i].Set(stateMachines[i]);
    controller->m_Values.Set(values);
    controller->m_DefaultValues.Set(defaultValues);
    for (uint32_t l = 0; l < layerCount; ++l)
    {
        const LayerConstant& layer = *layers[l];
        // A layer whose state machine index is out of range is still linked into the controller
        // but has no leaves to number.
        if (layer.m_StateMachineIndex == 0xFFFFFFFFu || layer.m_StateMachineIndex >= stateMachineCount)
            continue;
        const StateMachineConstant& sm = *stateMachines[layer.m_StateMachineIndex];
        // The offset restarts for each layer and grows by the leaf count of each state. States
        // with 2, 3 and 1 leaves get offsets 0, 2 and 5, so adding a leaf's position within its
        // state gives an index unique within the layer.
        uint32_t offset = 0;
        for (uint32_t s = 0; s < sm.m_StateConstantArray.count; ++s)
        {
            StateConstant& state = *sm.m_StateConstantArray[s].Get();
            // A state that lacks this layer's motion set, or has no leaf records, is passed over
            // and takes up no indices, so the next state continues from the same offset.
            if (layer.m_StateMachineMotionSetIndex >= state.m_MotionSetCount || state.m_LeafInfoArray.IsNull())
                continue;
            // Each motion set has its own leaf record, so layers sharing a state machine through
            // different motion sets do not overwrite each other's offsets. Two layers on the same
            // set write the same numbers twice.
            LeafInfoConstant& leaf = state.m_LeafInfoArray.Get()[layer.m_StateMachineMotionSetIndex];
            leaf.m_IndexOffset = offset;
            offset += leaf.m_IDArray.count;
        }
    }
    return controller;
}
} // namespace kinemo
