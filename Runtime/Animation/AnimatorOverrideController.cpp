/*
 * Answers a controller's questions by passing them to the referenced controller and swapping clips
 * on the way. States and names come from m_Controller unchanged, while the table m_Clips decides,
 * by instance id, which clip takes an original's place. The binding set is built from both on the
 * first GetAnimationSetBindings and kept until a change message or the destructor clears it, so a
 * pointer to it must not be held across such a message. The referenced controller may itself be an
 * override controller; this table is then matched against the clips the inner one already chose.
 */
#include "Runtime/Animation/AnimatorOverrideController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(AnimatorOverrideController)

template <class TransferFunction>
void AnimatorOverrideController::AnimationClipOverride::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_OriginalClip, "m_OriginalClip");
    transfer.Transfer(m_OverrideClip, "m_OverrideClip");
}

template <class TransferFunction>
void AnimatorOverrideController::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_Clips, "m_Clips");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AnimatorOverrideController)

AnimatorOverrideController::AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_Allocator(label), m_Link(this)
{
}

AnimatorOverrideController::~AnimatorOverrideController()
{
    // The set was built with m_Allocator, so it has to go while that member still exists.
    ClearBindingSet();
    DependencyLink::Clear(m_Link);
}

void AnimatorOverrideController::InitializeClass()
{
    // A negative index means the message has no registration yet, so there is nothing to hook the
    // handlers to.
    if (kOnDidModifyAnimatorController.index < 0)
        return;
    const auto clear = [](Object* receiver, int, MessagePayload&) {
        static_cast<AnimatorOverrideController*>(receiver)->ClearBindingSet();
    };
    AddMessageCallback(kClassID, kOnDidModifyAnimatorController, clear, 0);
    AddMessageCallback(kClassID, kOnDidModifyMotion, clear, 0);
}

void AnimatorOverrideController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    RuntimeAnimatorController::AwakeFromLoad(mode);
    if (RuntimeAnimatorController* controller = m_Controller)
        DependencyLink::Attach(controller->GetUsers(), m_Link);
    NotifyUsers(kOnDidModifyAnimatorController);
}

const kinemo::ControllerConstant* AnimatorOverrideController::GetControllerConstant()
{
    RuntimeAnimatorController* controller = m_Controller;
    return controller != nullptr ? controller->GetControllerConstant() : nullptr;
}

kinemo::ControllerBindingSet* AnimatorOverrideController::GetAnimationSetBindings()
{
    // A null set means not built or cleared since. A failed build leaves it null, so the next call
    // tries again.
    if (m_BindingSet == nullptr)
        BuildBindingSet();
    return m_BindingSet;
}

std::string AnimatorOverrideController::StringFromID(uint32_t id)
{
    RuntimeAnimatorController* controller = m_Controller;
    return controller != nullptr ? controller->StringFromID(id) : std::string();
}

// Keeps the length and order of the original list, because clips are addressed by index: with
// originals {walk, run} and the pair run to sprint the result is {walk, sprint}, and index 1 still
// finds the same motion.
RuntimeAnimatorController::ClipList AnimatorOverrideController::GetEffectiveClips()
{
    RuntimeAnimatorController* controller = m_Controller;
    const ClipList original = controller != nullptr ? controller->GetAnimationClips() : ClipList();
    ClipList clips;
    clips.reserve(original.size());
    for (const PPtr<AnimationClip>& clip : original)
        clips.push_back(EffectiveClip(clip));
    return clips;
}

// The first pair with a matching original decides, even if a later one matches too. The cast
// resolves the override, so an empty reference and one whose object can't be found both fall back
// to the original.
PPtr<AnimationClip> AnimatorOverrideController::EffectiveClip(const PPtr<AnimationClip>& clip) const
{
    for (const AnimationClipOverride& pair : m_Clips)
        if (pair.m_OriginalClip.GetInstanceID() == clip.GetInstanceID())
            return static_cast<AnimationClip*>(pair.m_OverrideClip) != nullptr ? pair.m_OverrideClip : clip;
    return clip;
}

PPtr<AnimationClip> AnimatorOverrideController::GetAnimationClipAt(size_t index)
{
    RuntimeAnimatorController* controller = m_Controller;
    return controller != nullptr ? EffectiveClip(controller->GetAnimationClipAt(index)) : PPtr<AnimationClip>();
}

// Differs from GetEffectiveClips in one point: a matched override is taken as it stands, without
// resolving it or falling back, so the list can hold an empty reference.
RuntimeAnimatorController::ClipList AnimatorOverrideController::GetClipsForDependencies()
{
    RuntimeAnimatorController* controller = m_Controller;
    const ClipList original = controller != nullptr ? controller->GetAnimationClips() : ClipList();
    ClipList clips;
    clips.reserve(original.size());
    for (const PPtr<AnimationClip>& clip : original)
    {
        PPtr<AnimationClip> chosen = clip;
        for (const AnimationClipOverride& pair : m_Clips)
            if (pair.m_OriginalClip.GetInstanceID() == clip.GetInstanceID())
            {
                chosen = pair.m_OverrideClip;
                break;
            }
        clips.push_back(chosen);
    }
    return clips;
}

void AnimatorOverrideController::BuildBindingSet()
{
    ClearBindingSet();
    RuntimeAnimatorController* controller = m_Controller;
    const kinemo::ControllerConstant* constant = controller != nullptr ? controller->GetControllerConstant() : nullptr;
    if (constant == nullptr)
    {
        std::vector<AnimationClipOverride>().swap(m_Clips);
        return;
    }
    RebuildClipDependencies();
    m_BindingSet = kinemo::CreateControllerBindingSet(constant, GetAnimationClips(), m_Allocator);
}

int AnimatorOverrideController::ClearBindingSet()
{
    kinemo::DestroyControllerBindingSet(m_BindingSet, m_Allocator);
    // The null is what makes GetAnimationSetBindings build anew.
    m_BindingSet = nullptr;
    return 0;
}
