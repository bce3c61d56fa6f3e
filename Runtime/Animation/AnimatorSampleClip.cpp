// One clip posed at one time through the Animator's own runtime, in a state of its own that the main
// evaluation state never sees.
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/AvatarEvaluation.h"
#include "Runtime/Animation/BlendTree.h"
#include "Runtime/Animation/ClipEvaluation.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/EvaluationMemory.h"
#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/HumanRetarget.h"
#include "Runtime/Animation/HumanSkeletonPose.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Animation/StateMachine.h"
#include "Runtime/Animation/ValueArrayOps.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"

namespace
{
// The controller of one state playing the clip (its name hash, clip index 0 of its one-clip list), in the
// allocator.
kinemo::ControllerConstant* CreateSampleController(uint32_t nameHash, kinemo::memory::Allocator& allocator)
{
    kinemo::BlendTreeConstant* tree = kinemo::CreateSingleClipBlendTree(nameHash, allocator);
    // The leaf must point at entry 0, as SampleClip builds the binding set from a list with just
    // this clip.
    if (tree != nullptr)
        tree->m_NodeArray[0]->m_ClipIndex = 0;
    // Each step runs only if the one before gave a result, so the single null test on the layer
    // covers tree, state, state machine and layer. What a failed chain has allocated stays in the
    // allocator until ReleaseSampleState empties it.
    kinemo::StateConstant* state = tree != nullptr ? kinemo::CreateStateConstant(nullptr, 0, 1.0f, true, false, 0,
                                                                                 &tree, 1, nameHash, nameHash, 0, true,
                                                                                 allocator)
                                                   : nullptr;
    kinemo::StateMachineConstant* machine =
        state != nullptr ? kinemo::CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, allocator) : nullptr;
    kinemo::LayerConstant* layer = machine != nullptr ? kinemo::CreateLayerConstant(0, 0, allocator) : nullptr;
    if (layer == nullptr)
        return nullptr;
    // The full mask lets the layer drive the whole human body.
    kinemo::SetFullHumanPoseMask(layer->m_BodyMask);
    // The controller has no parameters, yet it still gets a value array and defaults, both of
    // length zero.
    kinemo::ValueArrayConstant* values = kinemo::CreateValueArrayConstant(nullptr, 0, allocator);
    kinemo::ValueArray* defaults = values != nullptr ? kinemo::CreateValueArray(*values, allocator) : nullptr;
    if (defaults == nullptr)
        return nullptr;
    return kinemo::CreateControllerConstant(&layer, 1, &machine, 1, values, defaults, allocator);
}

void WriteSampledTransforms(const AnimatorEvaluationState& state, bool hierarchy, bool human)
{
    kinemo::SkeletonPose* pose = state.m_Output->m_SkeletonPose;
    if (hierarchy)
    {
        // With the hierarchy present only the human skeleton is written here; the clip's own
        // transform curves are applied by the caller afterwards.
        if (human && pose != nullptr && state.m_SkeletonBindings != nullptr)
            AnimatorGenericBindings::ApplySkeletonPoseToTransforms(*state.m_SkeletonBindings, *pose);
        return;
    }
    const kinemo::Skeleton* skeleton = state.m_AvatarConstant->m_AvatarSkeleton.Get();
    if (human && pose != nullptr && skeleton != nullptr && state.m_SkeletonBindings != nullptr)
    {
        // Source and target are the same pose: it is turned to global space in place for the
        // exposed transforms, so from here on it must not be read as a local one.
        kinemo::SkeletonPoseComputeGlobal(*skeleton, *pose, *pose);
        AnimatorGenericBindings::ApplyPoseToExposedTransforms(*state.m_SkeletonBindings, *pose);
    }
}
} // namespace

void Animator::ReleaseSampleState()
{
    // The state goes first, since its records lie in the memory that ReleaseAll gives back.
    DestroyState(m_SampleState, m_SampleAllocator);
    m_SampleAllocator.ReleaseAll();
}

// Builds a complete small evaluation around the one clip, samples it at the given time and writes
// the result to the scene. True means the clip's curves were applied. The state is not torn down
// at the end: it lives until the next sample or ReleaseSampleState, which also cleans up after the
// early returns below.
bool Animator::SampleClip(AnimationClip& clip, float time)
{
    // Tested before the release, so a clip of the wrong kind leaves the previous sample state
    // alone.
    if (!clip.IsAnimatorMotion())
        return false;
    ReleaseSampleState();
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* own = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (own == nullptr)
        return false;
    AnimatorEvaluationState& state = m_SampleState;
    kinemo::memory::Allocator& allocator = m_SampleAllocator;
    Avatar* avatar = GetAvatar();
    Transform* root = GetAvatarRoot();
    // The avatar side comes first because the controller side is built into the same state and
    // needs the root as well.
    if (!BuildAvatarSide(state, allocator, avatar != nullptr ? avatar->GetAvatarConstant() : nullptr, root) ||
        root == nullptr)
        return false;
    const kinemo::AvatarConstant& avatarConstant = *state.m_AvatarConstant;
    const bool human = kinemo::AvatarIsHuman(avatarConstant);

    const kinemo::ControllerConstant* controller =
        CreateSampleController(kinemo::StringToHash(clip.GetName()), allocator);
    // A list of one, matching clip index 0 in the sample controller.
    std::vector<PPtr<AnimationClip>> clips(1);
    clips[0] = &clip;
    kinemo::ControllerBindingSet* bindingSet =
        controller != nullptr ? kinemo::CreateControllerBindingSet(controller, clips, allocator) : nullptr;
    if (bindingSet == nullptr || bindingSet->m_EvaluationSet == nullptr ||
        !BuildControllerSide(state, allocator, *root, *controller, *bindingSet))
        return false;

    // Null for a clip without muscle data, which leads to the neutral pose at the end instead of
    // the sampling branch.
    kinemo::ClipMuscleConstant* muscle = clip.GetMuscleClipSize() != 0 ? clip.GetMuscleClip() : nullptr;
    const kinemo::AnimationSet& set = *state.m_AnimationSet;
    kinemo::ControllerScratch& scratch = *state.m_Scratch->m_ControllerScratch;
    const AnimatorGenericBindings::AnimatorBindingState& bindings = state.m_GenericBindings->state;
    kinemo::ClipMemory* memory = state.m_ClipMemory->m_ClipCount > 0 ? state.m_ClipMemory->m_Memories[0] : nullptr;
    kinemo::ClipOutput* buffer = state.m_ClipMemory->m_Output;
    if (muscle != nullptr && !muscle->m_Clip.IsNull() && memory != nullptr && buffer != nullptr &&
        set.m_ClipCount > 0 && bindings.defaultValues != nullptr)
    {
        kinemo::EvaluateClip(*muscle->m_Clip.Get(), time, *memory, *buffer);
        // The buffer holds the cached, dense and constant curves, and the count is their sum: 10,
        // 4 and 6 curves give 20 values. It tells the readers below how much of the buffer is
        // filled.
        const uint32_t sampled =
            memory->m_CacheCount + muscle->m_Clip->m_DenseClip.m_CurveCount + memory->m_ConstantCurveCount;
        // Cleared first, so that no mark from before is taken for a value of this sample.
        kinemo::FillValueMask(*scratch.m_ClipMask, 0);
        kinemo::ValuesFromClipSample(*bindings.defaultValues, set.m_Entries[0], buffer->m_Values, sampled,
                                     *state.m_Output->m_Values, *scratch.m_ClipMask);
        if (human && state.m_Output->m_BaseHumanPose != nullptr && state.m_Output->m_HumanPose != nullptr)
        {
            // The pose passes through in a fixed order: from the clip values to the base pose,
            // copied to the working pose, retargeted, then written to the skeleton. Each step
            // works on what the previous one left in the output.
            kinemo::HumanPoseFromClipValues(*muscle, buffer->m_Values, sampled, *state.m_Output->m_BaseHumanPose);
            kinemo::CopyHumanPose(*state.m_Output->m_HumanPose, *state.m_Output->m_BaseHumanPose, false);
            kinemo::RetargetHumanPose(avatarConstant, *state.m_Input, *state.m_Output, *state.m_Memory, *state.m_Scratch,
                                      controller);
            kinemo::WriteHumanSkeletonPose(avatarConstant, *state.m_Input, *state.m_Output, *state.m_Memory,
                                           *state.m_Scratch);
        }
        kinemo::ControllerMemory* controllerMemory = state.m_Memory->m_ControllerMemory.Get();
        if (controller->m_Values.Get() != nullptr && controllerMemory->m_Values.Get() != nullptr &&
            bindings.valueConstant != nullptr)
            kinemo::CopyValuesByMap(*bindings.valueConstant, *state.m_Output->m_Values, *controller->m_Values.Get(),
                                    *controllerMemory->m_Values.Get(), set.m_ParameterMap);
        // The human skeleton goes first and the transform curves second, so where both write the
        // same transform the curve wins.
        WriteSampledTransforms(state, m_HasTransformHierarchy, human);
        if (m_HasTransformHierarchy)
            AnimatorGenericBindings::ApplyTransformValues(*state.m_GenericBindings, *state.m_Output->m_Values, nullptr);
        // Sent once, after the last transform write, so that listeners see the finished pose.
        AnimatorGenericBindings::DispatchTransformChanges(*own, state.m_GenericBindings, state.m_SkeletonBindings);
        AnimatorGenericBindings::ApplyFloatValues(*state.m_GenericBindings, *state.m_Output->m_Values);
        AnimatorGenericBindings::ApplyPPtrValues(*state.m_GenericBindings, *state.m_Output->m_Values);
        return true;
    }
    // A clip without muscle data leaves a humanoid in its neutral pose under the clip's own transform curves.
    if (human && state.m_Output->m_HumanPose != nullptr && state.m_Scratch->m_BodyPose != nullptr)
    {
        // Runs the skeleton part alone, from a freshly initialized pose in place of sampled
        // values; no float or reference values are applied on this path.
        kinemo::HumanPose neutral;
        kinemo::InitHumanPose(neutral);
        kinemo::HumanPoseToSkeletonPose(*avatarConstant.m_Human.Get(), neutral, nullptr, kinemo::IdentityXform(),
                                        *state.m_Output->m_HumanPose, *state.m_Scratch->m_BodyPose,
                                        *state.m_Scratch->m_BodyPoseA);
        kinemo::WriteHumanSkeletonPose(avatarConstant, *state.m_Input, *state.m_Output, *state.m_Memory,
                                       *state.m_Scratch);
        WriteSampledTransforms(state, m_HasTransformHierarchy, human);
        AnimatorGenericBindings::DispatchTransformChanges(*own, state.m_GenericBindings, state.m_SkeletonBindings);
    }
    // Reached without the clip's curves being sampled. A humanoid may have been moved to its
    // neutral pose by then, so false does not mean that the transforms are unchanged.
    return false;
}
