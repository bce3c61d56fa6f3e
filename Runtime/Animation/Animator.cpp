/*
 * Binds an avatar and a controller to an object's transforms, evaluates the animation and writes
 * the result back. Rebind builds the per-animator records out of one allocator into
 * m_EvaluationState, and ClearBindings tears them down; setters and asset-change messages clear,
 * and the next IsBound or GetAvatarConstant call builds again. The job methods fill and consume
 * those records, steered by one-shot flags that RequestWriteBack and SetIKRequested must set
 * before WriteBackJob and IKJob run. ApplyRootMotion, FireAnimationEvents and RunIKPass send
 * messages or events to scripts, which may clear the state or destroy the animator. FinishPass2
 * closes the step and resets its flags.
 */
#include "Runtime/Animation/Animator.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/AvatarEvaluation.h"
#include "Runtime/Animation/AvatarRootSearch.h"
#include "Runtime/Animation/ClipEvaluation.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/EvaluationMemory.h"
#include "Runtime/Animation/HumanRetarget.h"
#include "Runtime/Animation/KinemoAnimation.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Animation/StateMachine.h"
#include "Runtime/Animation/ValueArrayOps.h"
#include "Runtime/Core/AnimatorMoveRecord.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"

IMPLEMENT_OBJECT_CLASS(Animator)

namespace
{
// The chain's step past a known size; the first binding of a controller sees no hint.
constexpr uint32_t kEvaluationBlockSize = 4096;
// The records ask for at most 16-byte alignment; the allocator's fit test keeps that much slack.
constexpr uint32_t kFitSlack = 16;
// Blocks of the sample state: one clip's records fit in one.
constexpr uint32_t kSampleBlockSize = 262144;

// The size the last binding of a controller constant took, so the next animator playing it gets one block.
struct BindingSize
{
    // Compared by address and not dereferenced here, so the entry may outlive the constant it
    // names.
    const void* key = nullptr;
    uint32_t bytes = 0;
};
// Shared by every animator: the second one to play a controller already finds the size the first
// one needed. It is a sizing hint, so another controller overwriting it changes no result.
BindingSize s_LastBinding;

// The caller picks the fourth component: in this code positions pass 0 and scales pass 1.
kinemo::float4 ToFloat4(const Vector3f& v, float w)
{
    return {v.x, v.y, v.z, w};
}

kinemo::float4 ToFloat4(const Quaternionf& q)
{
    return {q.x, q.y, q.z, q.w};
}

Quaternionf ToQuaternion(const kinemo::float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}
} // namespace

Animator::Animator(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode),
      m_Allocator(kEvaluationBlockSize),
      m_SampleAllocator(kSampleBlockSize),
      m_AvatarLink(this),
      m_ControllerLink(this)
{
}

Animator::~Animator()
{
    // Destroyed without being deactivated first (destroyed outright): the manager's lists must not keep it.
    RemoveFromManager();
    // Clearing tells the listeners and undoes the links into the avatar's and controller's user
    // lists while the members still exist. ClearRenderers then takes the raw this pointer out of
    // each renderer, which would otherwise call OnRendererEvent on a dead object.
    ClearBindings();
    ClearRenderers();
}

void Animator::InitializeClass()
{
    // Messages the table does not index (a reduced table) have no handler slot.
    if (kOnTransformChanged.index >= 0)
        AddMessageCallback(kClassID, kOnTransformChanged,
                           &MessageHandlerWithPayload<Animator, &Animator::OnTransformChangedMessage>,
                           kMessageParameterInt);
    // A changed controller, motion or avatar drops the records built from it, and nothing is
    // rebuilt here. Several changes in a row therefore cost one rebuild, at the next IsBound call.
    for (const EngineMessage* message : {&kOnDidModifyAnimatorController, &kOnDidModifyMotion, &kOnDidModifyAvatar})
        if (message->index >= 0)
            AddMessageCallback(kClassID, *message, &MessageHandlerNoPayload<Animator, &Animator::ClearBindings>, 0);
    if (kOnDidAddComponent.index >= 0)
        AddMessageCallback(kClassID, kOnDidAddComponent,
                           &MessageHandlerWithPayload<Animator, &Animator::OnComponentAdded>, 2);
    CreateAnimatorManager();
    StartKinemoAnimationModule();
}

void Animator::CleanupClass()
{
    DestroyAnimatorManager();
    StopKinemoAnimationModule();
}

// One template serves reading, writing, reference remapping and the type tree, so the order, names
// and alignment of the fields are the stored layout. Changing them in one place changes them for
// all formats together, and data already saved has to be considered.
template <class TransferFunction>
void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kNotEditableMetaFlag);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kNotEditableMetaFlag);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
}

INSTANTIATE_TEMPLATE_TRANSFER(Animator)

void Animator::WriteBinary(BinaryWriteTransfer& transfer)
{
    Transfer(transfer);
}

void Animator::ReadBinary(BinaryReadTransfer& transfer)
{
    Transfer(transfer);
}

void Animator::RemapReferences(PPtrRemapTransfer& transfer)
{
    Transfer(transfer);
}

void Animator::BuildTypeTree(TypeTreeBuilder& transfer)
{
    transfer.BeginField("Base", GetClassName(), this, 0);
    Transfer(transfer);
    transfer.EndField();
}

void Animator::ReadText(TextReadTransfer& transfer)
{
    Transfer(transfer);
}

void Animator::WriteText(TextWriteTransfer& transfer)
{
    Transfer(transfer);
}

// Sets plain defaults and touches neither the bindings, the renderer list nor the manager's lists;
// AwakeFromLoad is what brings those in line with the fields.
void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = kCullAlwaysAnimate;
    m_UpdateMode = kUpdateNormal;
    m_ApplyRootMotion = true;
    m_HasTransformHierarchy = true;
}

void Animator::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    // Loading can change m_UpdateMode under an animator that is already listed. An index of -1
    // means not in that list. For example, with m_ManagerIndex 3, m_FixedManagerIndex -1 and a
    // loaded mode of kUpdateAnimatePhysics, the test gives false, the animator is removed, and
    // UpdateManagerMembership below adds it again under the new mode.
    const bool listedRight = m_UpdateMode == kUpdateAnimatePhysics ? m_FixedManagerIndex != -1
                             : (m_UpdateMode == kUpdateNormal || m_UpdateMode == kUpdateUnscaledTime)
                                 ? m_ManagerIndex != -1
                                 : false;
    if (!listedRight)
        RemoveFromManager();
    Rebind();
    UpdateCulling();
    UpdateManagerMembership();
}

// Brings the listing in line with three conditions: enabled, active in the hierarchy, and having a
// controller. Being in either list counts as listed, so a change of update mode alone goes
// unnoticed here; callers that change the mode must remove the animator first.
void Animator::UpdateManagerMembership()
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    const bool should = GetEnabled() && gameObject != nullptr && gameObject->IsActiveInHierarchy() &&
                        GetRuntimeAnimatorController() != nullptr;
    const bool listed = m_ManagerIndex != -1 || m_FixedManagerIndex != -1;
    if (listed && !should)
        RemoveFromManager();
    else if (should && !listed)
        AddToManager();
}

// Gives up everything that refers to this animator from outside: the manager's lists, the asset
// links and the renderer listeners. Evaluation records do not survive, so the animator starts from
// a new binding when it is used again.
void Animator::Deactivate(DeactivateOperation operation)
{
    Behaviour::Deactivate(operation);
    RemoveFromManager();
    ClearBindings();
    ClearRenderers();
}

// The manager may be absent, before InitializeClass creates it or after CleanupClass destroys it;
// adding and removing then do nothing.
void Animator::AddToManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->AddToManager(*this);
}

void Animator::RemoveFromManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->RemoveFromManager(*this);
}

void Animator::OnTransformChangedMessage(MessagePayload& payload)
{
    TransformChanged(payload.intValue);
}

// Keeps the evaluation's world transform m_AvatarX in step when something else moves the object,
// so root motion continues from the new place. Each flag copies its own part. Without evaluation
// memory there is nothing to update, and BuildAvatarSide reads the whole transform when it creates
// that memory.
void Animator::TransformChanged(int flags)
{
    kinemo::AvatarRuntimeMemory* memory = m_EvaluationState.m_Memory;
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (memory == nullptr || transform == nullptr)
        return;
    if (flags & kPositionChanged)
        memory->m_AvatarX.t = ToFloat4(transform->GetPosition(), 0);
    if (flags & kRotationChanged)
        memory->m_AvatarX.q = ToFloat4(transform->GetRotation());
    if (flags & kScaleChanged)
        memory->m_AvatarX.s = ToFloat4(transform->GetWorldScaleLossy(), 1);
}

// A new renderer can change which objects decide the visibility, so the list is collected afresh;
// components of other kinds are ignored.
void Animator::OnComponentAdded(MessagePayload& payload)
{
    auto* component = static_cast<Object*>(payload.pointerValue);
    if (component != nullptr && ClassRegistry::IsDerivedFrom(component->GetClassID(), Renderer::kClassID))
        UpdateCulling();
}

Avatar* Animator::GetAvatar()
{
    return m_Avatar;
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController()
{
    return m_Controller;
}

// The records point into the old avatar's constant, so they must go. Manager membership does not
// depend on the avatar and stays as it is.
void Animator::SetAvatar(Avatar* avatar)
{
    m_Avatar = avatar;
    ClearBindings();
}

// Membership is checked after the clear because having a controller is one of its conditions:
// setting null unlists the animator, and setting a first controller lists it.
void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    m_Controller = controller;
    ClearBindings();
    UpdateManagerMembership();
}

void Animator::SetHasTransformHierarchy(bool hierarchy)
{
    m_HasTransformHierarchy = hierarchy;
    ClearBindings();
}

void Animator::SetCullingMode(int mode)
{
    m_CullingMode = mode;
    UpdateCulling();
}

// Removal comes first because UpdateManagerMembership leaves an already listed animator where it
// is, which would be the list of the old mode.
void Animator::SetUpdateMode(int mode)
{
    if (mode == m_UpdateMode)
        return;
    RemoveFromManager();
    m_UpdateMode = mode;
    UpdateManagerMembership();
}

bool Animator::IsHuman()
{
    Avatar* avatar = GetAvatar();
    return avatar != nullptr && avatar->IsHuman();
}

// Asks the constant the current records were built with, while IsHuman asks the assigned avatar
// asset. Unbound, this gives false even for a human avatar.
bool Animator::EvaluatesHuman() const
{
    return m_EvaluationState.m_AvatarConstant != nullptr && kinemo::AvatarIsHuman(*m_EvaluationState.m_AvatarConstant);
}

// Binds on demand when there is no evaluation memory. The result can still be null, because Rebind
// does nothing for an inactive object.
const kinemo::AvatarConstant* Animator::GetAvatarConstant()
{
    if (m_EvaluationState.m_Memory == nullptr)
        Rebind();
    return m_EvaluationState.m_AvatarConstant;
}

// Gives the pose only once m_SkeletonPoseOutputReady is set, as WriteBackJob does after computing
// the global pose without a hierarchy. The pointer belongs to the evaluation state and dies with
// the next ClearBindings.
const kinemo::SkeletonPose* Animator::GetEvaluatedSkeletonPose() const
{
    const AnimatorEvaluationState& s = m_EvaluationState;
    if (s.m_AvatarConstant == nullptr || s.m_Memory == nullptr || s.m_Output == nullptr ||
        !s.m_Memory->m_SkeletonPoseOutputReady)
        return nullptr;
    return s.m_Output->m_SkeletonPose;
}

// Controller memory is the mark of a complete binding. With an avatar but no controller, m_Memory
// exists and this is still false.
bool Animator::HasControllerMemory() const
{
    return m_EvaluationState.m_Memory != nullptr && !m_EvaluationState.m_Memory->m_ControllerMemory.IsNull();
}

// Not a plain query: without controller memory it runs Rebind, which first clears the present
// records. Pointers into the evaluation state taken before the call may be stale after it, and an
// animator that cannot bind repeats the attempt at each call.
bool Animator::IsBound()
{
    if (HasControllerMemory())
        return true;
    Rebind();
    return HasControllerMemory();
}

// Falls back to the animator's own transform when there is no avatar skeleton to search with or
// the search finds nothing. It is null only when the animator has no transform itself.
Transform* Animator::GetAvatarRoot()
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* own = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    Avatar* avatar = GetAvatar();
    const kinemo::AvatarConstant* constant = avatar != nullptr ? avatar->GetAvatarConstant() : nullptr;
    if (own == nullptr || constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return own;
    Transform* found =
        AvatarRootSearch::FindAvatarRoot(*constant->m_AvatarSkeleton.Get(), constant->m_SkeletonNameIDArray.data.Get(),
                                         *own, m_HasTransformHierarchy ? 1 : 0);
    return found != nullptr ? found : own;
}

// Creates the records that depend on the avatar alone, so an animator without a controller still
// has memory, input, scratch and output. Missing skeleton bindings are not a failure: their users
// test for null.
bool Animator::BuildAvatarSide(AnimatorEvaluationState& state, kinemo::memory::Allocator& allocator,
                               const kinemo::AvatarConstant* avatarConstant, Transform* root)
{
    if (avatarConstant == nullptr)
    {
        avatarConstant = kinemo::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1,
                                                      kinemo::IdentityXform(), allocator);
        // Only a constant made here is freed by DestroyState. One that came from the Avatar asset
        // belongs to the asset and must keep this flag false.
        state.m_OwnsAvatarConstant = avatarConstant != nullptr;
    }
    if (avatarConstant == nullptr)
        return false;
    state.m_AvatarConstant = avatarConstant;
    state.m_Memory = kinemo::CreateAvatarRuntimeMemory(*avatarConstant, allocator);
    state.m_Input = kinemo::CreateAvatarFrameInput(allocator, 4);
    state.m_Scratch = kinemo::CreateAvatarScratch(*avatarConstant, allocator);
    state.m_Output = kinemo::CreateAvatarFrameOutput(*avatarConstant, m_HasTransformHierarchy, allocator);
    if (state.m_Memory == nullptr || state.m_Input == nullptr || state.m_Scratch == nullptr ||
        state.m_Output == nullptr)
        return false;
    if (root != nullptr)
        state.m_SkeletonBindings =
            m_HasTransformHierarchy
                ? AnimatorGenericBindings::CreateAvatarTransformBindings(*root, avatarConstant, allocator)
                : AnimatorGenericBindings::CreateExposedTransformBindings(*root, avatarConstant, allocator);
    // Starts the evaluation from the object's present world transform; TransformChanged then keeps
    // it up to date.
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    if (Transform* own = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr)
        state.m_Memory->m_AvatarX = kinemo::xform{ToFloat4(own->GetPosition(), 0), ToFloat4(own->GetRotation()),
                                                  ToFloat4(own->GetWorldScaleLossy(), 1)};
    return true;
}

// Adds the controller's records to a state that BuildAvatarSide has completed; the memory, input,
// scratch and output are dereferenced without a test. The generic bindings come first because
// their value constant describes the value array that the controller memory, the scratch and the
// output are created for.
bool Animator::BuildControllerSide(AnimatorEvaluationState& state, kinemo::memory::Allocator& allocator,
                                   Transform& root, const kinemo::ControllerConstant& controllerConstant,
                                   const kinemo::ControllerBindingSet& bindingSet)
{
    const kinemo::AnimationSet& set = *bindingSet.m_EvaluationSet;
    const kinemo::AvatarConstant* avatarConstant = state.m_AvatarConstant;
    state.m_ControllerConstant = &controllerConstant;
    state.m_AnimationSet = &set;
    state.m_GenericBindings =
        m_HasTransformHierarchy
            ? AnimatorGenericBindings::CreateAnimatorBindings(bindingSet, root, avatarConstant, &controllerConstant,
                                                              m_AllowConstantClipSamplingOptimization, allocator)
            : AnimatorGenericBindings::CreateAnimatorBindingsOptimized(bindingSet, root, avatarConstant,
                                                                       &controllerConstant,
                                                                       m_AllowConstantClipSamplingOptimization,
                                                                       allocator);
    if (state.m_GenericBindings == nullptr || state.m_GenericBindings->state.valueConstant == nullptr)
        return false;
    const kinemo::ValueArrayConstant& values = *state.m_GenericBindings->state.valueConstant;
    state.m_Memory->m_ControllerMemory.Set(
        kinemo::CreateControllerMemory(controllerConstant, *avatarConstant, set, values, allocator));
    state.m_ClipMemory = kinemo::CreateClipMemorySet(set, state.m_GenericBindings->constantsMatch != 0, allocator);
    state.m_Scratch->m_ControllerScratch =
        kinemo::CreateControllerScratch(controllerConstant, *avatarConstant, set, values, allocator);
    state.m_Output->m_Values = kinemo::CreateValueArray(values, allocator);
    const uint32_t layers = controllerConstant.m_LayerArray.count;
    if (layers > 0)
    {
        // One request per layer, all zeroed because the allocation is not otherwise initialized
        // here: a controller with 3 layers gets 3 cleared records. With no layers the pointer is
        // left alone, and the final check accepts that.
        void* requests =
            allocator.Allocate(uint32_t(sizeof(kinemo::GotoStateRequest)) * layers, alignof(kinemo::GotoStateRequest));
        if (requests != nullptr)
            std::memset(requests, 0, sizeof(kinemo::GotoStateRequest) * layers);
        state.m_Input->m_GotoStateRequests = static_cast<kinemo::GotoStateRequest*>(requests);
    }
    return !state.m_Memory->m_ControllerMemory.IsNull() && state.m_ClipMemory != nullptr &&
           state.m_Scratch->m_ControllerScratch != nullptr && state.m_Output->m_Values != nullptr &&
           (layers == 0 || state.m_Input->m_GotoStateRequests != nullptr);
}

// Frees nested records before the ones that hold them: the controller scratch is reached through
// m_Scratch and the controller memory through m_Memory, so those two outer records go later. The
// avatar constant comes last, and only if owned. It also runs on half-built states, where some of
// the pointers are null.
void Animator::DestroyState(AnimatorEvaluationState& state, kinemo::memory::Allocator& allocator)
{
    kinemo::DestroyClipMemorySet(state.m_ClipMemory, allocator);
    AnimatorGenericBindings::DestroyAnimatorBindings(state.m_GenericBindings, allocator);
    AnimatorGenericBindings::DestroyAvatarTransformBindings(state.m_SkeletonBindings, allocator);
    if (state.m_Scratch != nullptr)
        kinemo::DestroyControllerScratch(state.m_Scratch->m_ControllerScratch, allocator);
    kinemo::DestroyAvatarFrameOutput(state.m_Output, allocator);
    kinemo::DestroyAvatarFrameInput(state.m_Input, allocator);
    if (state.m_Memory != nullptr)
        kinemo::DestroyControllerMemory(state.m_Memory->m_ControllerMemory.Get(), allocator);
    kinemo::FreeKinemoRecord(state.m_Memory, allocator);
    kinemo::DestroyAvatarScratch(state.m_Scratch, allocator);
    if (state.m_OwnsAvatarConstant)
        kinemo::DestroyAvatarConstant(const_cast<kinemo::AvatarConstant*>(state.m_AvatarConstant), allocator);
    // Resetting to an empty state leaves no dangling pointers and makes a second call find nothing
    // to free.
    state = AnimatorEvaluationState();
}

// Replaces the whole evaluation state in two stages, avatar side and then controller side. An
// inactive object returns at once and keeps whatever state it had. Without a controller or its
// binding set, the avatar side stays in place and HasControllerMemory remains false.
void Animator::Rebind()
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    ClearBindings();
    // One block for the records when the size of this animator's or the last binding of its controller is known.
    RuntimeAnimatorController* runtime = GetRuntimeAnimatorController();
    const void* hintKey = runtime != nullptr ? runtime->GetControllerConstant() : nullptr;
    if (hintKey != nullptr)
    {
        // This animator's own last size wins, then the shared one, and 0 means no hint. A known
        // size of 6000 bytes reserves 6016, so the slack of the fit test does not push the last
        // record into a second block.
        const uint32_t bytes = hintKey == m_EvaluationSize.key ? m_EvaluationSize.bytes
                               : hintKey == s_LastBinding.key  ? s_LastBinding.bytes
                                                               : 0;
        m_Allocator.Reserve(bytes != 0 ? bytes + kFitSlack : 0);
    }
    AnimatorEvaluationState& state = m_EvaluationState;
    Avatar* avatar = GetAvatar();
    const kinemo::AvatarConstant* avatarConstant = nullptr;
    if (avatar != nullptr)
    {
        avatarConstant = avatar->GetAvatarConstant();
        DependencyLink::Attach(avatar->GetUsers(), m_AvatarLink);
    }
    Transform* root = GetAvatarRoot();
    if (!BuildAvatarSide(state, m_Allocator, avatarConstant, root))
        return;

    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    if (controller == nullptr || root == nullptr)
        return;
    DependencyLink::Attach(controller->GetUsers(), m_ControllerLink);
    const kinemo::ControllerConstant* controllerConstant = controller->GetControllerConstant();
    kinemo::ControllerBindingSet* bindingSet = controller->GetAnimationSetBindings();
    if (controllerConstant == nullptr || bindingSet == nullptr || bindingSet->m_EvaluationSet == nullptr)
        return;
    // Any record missing leaves the animator unbound rather than half built.
    if (!BuildControllerSide(state, m_Allocator, *root, *controllerConstant, *bindingSet))
    {
        // Clears the avatar side as well, since BuildControllerSide may have filled some of its
        // fields before failing.
        ClearBindings();
        return;
    }
    // Recorded after complete success only, so the size of a partial binding never becomes a hint
    // for the next one.
    m_EvaluationSize = {hintKey, m_Allocator.GetBytesUsed()};
    s_LastBinding = {m_EvaluationSize.key, m_EvaluationSize.bytes};
}

// Listeners are told first, while the records still exist. The records are destroyed before the
// allocator releases the blocks they live in, and the asset links go after that. Calling it on an
// unbound animator is harmless to the state, but the listeners are notified again. Manager
// membership is left untouched.
void Animator::ClearBindings()
{
    NotifyEventListeners(kEvaluationStateCleared);
    DestroyState(m_EvaluationState, m_Allocator);
    m_Allocator.ReleaseAll();
    DependencyLink::Clear(m_ControllerLink);
    DependencyLink::Clear(m_AvatarLink);
    ReleaseSampleState();
}

void Animator::ClearRenderers()
{
    for (Renderer* renderer : m_Renderers)
        renderer->RemoveEventListener(&Animator::OnRendererEvent, this);
    m_Renderers.clear();
}

// Walks the hierarchy depth first and takes at most one renderer from each object. Every entry
// gets a listener as it is added, and ClearRenderers relies on that pairing.
void Animator::CollectRenderers(Transform& transform)
{
    if (Orrin::GameObject* gameObject = transform.GetGameObjectPtr())
        if (auto* renderer = static_cast<Renderer*>(gameObject->FindComponentDerivedFrom(Renderer::kClassID)))
        {
            m_Renderers.push_back(renderer);
            renderer->AddEventListener(&Animator::OnRendererEvent, this);
        }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectRenderers(*child);
}

void Animator::UpdateCulling()
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    ClearRenderers();
    if (m_CullingMode == kCullBasedOnRenderers)
    {
        if (Transform* transform = gameObject->GetTransformComponent())
            CollectRenderers(*transform);
        // With no renderer there will be no event to report visibility, so the animator counts as
        // hidden. When renderers are found, m_Visible keeps its value until one of them sends an
        // event. Writing the field directly, not through SetVisible, avoids an evaluation in the
        // middle of this call.
        if (m_Renderers.empty())
            m_Visible = false;
    }
    else
        m_Visible = true;
}

// Turns the events of single renderers into one visibility for the animator. Kind 0 makes it
// visible without a search; kind 1 must ask the whole list, since another renderer may still be
// visible; kind 2 first takes the sender off the list. An empty list counts as hidden.
void Animator::OnRendererEvent(void* userData, Object* sender, int eventKind)
{
    auto* animator = static_cast<Animator*>(userData);
    const auto anyVisible = [animator]
    {
        return std::any_of(animator->m_Renderers.begin(), animator->m_Renderers.end(),
                           [](const Renderer* r) { return r->IsVisible(); });
    };
    switch (eventKind)
    {
    case 0:
        animator->SetVisible(true);
        break;
    case 1:
        animator->SetVisible(anyVisible());
        break;
    case 2:
    {
        std::vector<Renderer*>& list = animator->m_Renderers;
        // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
        // A sender that is not listed changes nothing.
        const auto found = std::find(list.begin(), list.end(), static_cast<Renderer*>(sender));
        if (found != list.end())
        {
            *found = list.back();
            list.pop_back();
        }
        animator->SetVisible(anyVisible());
        break;
    }
    default:
        break;
    }
}

void Animator::SetVisible(bool visible)
{
    const bool was = m_Visible;
    m_Visible = visible;
    const TimeManager* time = GetTimeManager();
    // The new visibility is already stored, so leaving here skips only the catch-up evaluation.
    // That runs just for a change from hidden to visible, while playing, with time advancing and
    // the animator listed. IsBound stands last because it may rebuild the whole state.
    if (was || !visible || !::IsPlaying() || time == nullptr || time->GetDeltaTime() == 0 ||
        (m_ManagerIndex == -1 && m_FixedManagerIndex == -1) || !IsBound())
        return;
    // A culled animator catches up at once, so it shows a correct pose on the frame it becomes visible.
    kinemo::AvatarRuntimeMemory& memory = *m_EvaluationState.m_Memory;
    // The old flag is saved because the next line overwrites it and EvaluateAnimators is given the
    // earlier value. Clearing the ready flag keeps GetEvaluatedSkeletonPose from handing out the
    // pose from before the animator was culled.
    const bool firstEvaluation = memory.m_FirstEval;
    memory.m_FirstEval = true;
    memory.m_SkeletonPoseOutputReady = false;
    Animator* self = this;
    AnimatorManager::EvaluateAnimators(&self, 1, time->GetDeltaTime(), firstEvaluation, true, 0);
}

bool Animator::HasRootMotion() const
{
    return m_EvaluationState.m_AvatarConstant != nullptr && kinemo::HasRootMotion(*m_EvaluationState.m_AvatarConstant);
}

void Animator::SetFrameDeltaTime(float deltaTime)
{
    if (m_EvaluationState.m_Input != nullptr)
        m_EvaluationState.m_Input->m_DeltaTime = deltaTime;
}

// Arms one WriteBackJob. changesInJob permits that job to dispatch the transform changes itself;
// m_ChangesSent starts false so that FinishPass2 dispatches them if the job did not.
void Animator::RequestWriteBack(bool changesInJob)
{
    m_ChangesInJob = changesInJob;
    m_ChangesSent = false;
    if (m_EvaluationState.m_Scratch != nullptr && m_EvaluationState.m_Scratch->m_ControllerScratch != nullptr)
        m_EvaluationState.m_Scratch->m_ControllerScratch->m_WriteRequested = true;
}

void Animator::EvaluatePass1Job()
{
    AnimatorEvaluationState& s = m_EvaluationState;
    // Cleared before the early return, so an unbound animator or one without root motion does not
    // repeat the movement of an earlier step.
    m_DeltaPosition = Vector3f(0, 0, 0);
    if (s.m_GenericBindings == nullptr || s.m_ClipMemory == nullptr)
        return;
    kinemo::EvaluateStateMachines(*s.m_AvatarConstant, *s.m_Input, *s.m_Output, *s.m_Memory, *s.m_Scratch,
                                  *s.m_ControllerConstant, s.m_AnimationSet);
    kinemo::EvaluateLayers(s.m_GenericBindings->state, *s.m_Input, *s.m_Output, *s.m_Memory, *s.m_Scratch,
                           *s.m_ClipMemory);
    if (HasRootMotion() && s.m_Output->m_RootMotion != nullptr)
    {
        const kinemo::xform& avatar = s.m_Memory->m_AvatarX;
        const kinemo::float4& t = s.m_Output->m_RootMotion->m_DX.t;
        const float human = EvaluatesHuman() ? s.m_AvatarConstant->m_Human->m_Scale : 1.0f;
        // The clip's root step is scaled by the object and, for humans, by the avatar's human
        // scale, then turned into world space. A step of 0.5 along z with object scale 2 and human
        // scale 1.1 becomes 1.1; facing 90 degrees around y, the delta is 1.1 along x. This must
        // come before IntegrateRootMotion, which advances the transform used here.
        const kinemo::float4 scaled{t.x * avatar.s.x * human, t.y * avatar.s.y * human, t.z * avatar.s.z * human, 0};
        const kinemo::float4 moved = kinemo::QuatRotate(kinemo::QuatNormalize(avatar.q), scaled);
        m_DeltaPosition = Vector3f(moved.x, moved.y, moved.z);
        kinemo::IntegrateRootMotion(*s.m_AvatarConstant, *s.m_Input, *s.m_Output, *s.m_Memory);
    }
}

void Animator::WriteBackJob()
{
    AnimatorEvaluationState& s = m_EvaluationState;
    kinemo::ControllerScratch* scratch = s.m_Scratch != nullptr ? s.m_Scratch->m_ControllerScratch : nullptr;
    if (scratch == nullptr || !scratch->m_WriteRequested)
        return;
    // Taken back before the remaining checks, so a request is used up even when there turns out to
    // be nothing to write.
    scratch->m_WriteRequested = false;
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    if (s.m_GenericBindings == nullptr || s.m_Output->m_Values == nullptr || gameObject == nullptr)
        return;
    const bool human = EvaluatesHuman();
    if (m_HasTransformHierarchy)
    {
        Transform* root = gameObject->GetTransformComponent();
        if (human && s.m_Output->m_SkeletonPose != nullptr && s.m_SkeletonBindings != nullptr)
            AnimatorGenericBindings::ApplySkeletonPoseToTransforms(*s.m_SkeletonBindings, *s.m_Output->m_SkeletonPose);
        AnimatorGenericBindings::ApplyTransformValues(*s.m_GenericBindings, *s.m_Output->m_Values, root);
        // With no listener to call, the changes only mark this hierarchy's transforms: that is safe here.
        if (m_ChangesInJob && root != nullptr && AnimatorGenericBindings::DispatchesOnlyFlags(*root))
        {
            AnimatorGenericBindings::DispatchTransformChanges(*root, s.m_GenericBindings, s.m_SkeletonBindings);
            // Tells FinishPass2 that the changes are already out; otherwise it would dispatch them
            // a second time.
            m_ChangesSent = true;
        }
        return;
    }
    const kinemo::AvatarConstant& avatar = *s.m_AvatarConstant;
    const kinemo::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    kinemo::SkeletonPose* pose = s.m_Output->m_SkeletonPose;
    const auto& state = s.m_GenericBindings->state;
    // Without a hierarchy the pose is computed in memory, and the index table must cover every
    // skeleton node: 60 nodes with a table of 50 entries write nothing and leave the ready flag as
    // it was.
    if (skeleton == nullptr || skeleton->m_Count == 0 || pose == nullptr || avatar.m_DefaultPose.IsNull() ||
        state.nodeValueIndices == nullptr || state.nodeCount < skeleton->m_Count)
        return;
    // A human's own nodes already hold the written human pose; the values drive the rest.
    const bool humanMap = human && avatar.m_HumanSkeletonReverseIndexArray.count >= skeleton->m_Count;
    kinemo::SkeletonPoseFromValues(*skeleton, *avatar.m_DefaultPose.Get(), *s.m_Output->m_Values,
                                   state.nodeValueIndices, *pose,
                                   humanMap ? avatar.m_HumanSkeletonReverseIndexArray.data.Get() : nullptr, 1);
    // Node 0 of a non-human skeleton takes the object's world transform. It has to be set before
    // the global pass, which carries it down to the other nodes.
    if (!human)
        pose->m_X[0] = s.m_Memory->m_AvatarX;
    kinemo::SkeletonPoseComputeGlobal(*skeleton, *pose, *pose);
    s.m_Memory->m_SkeletonPoseOutputReady = true;
}

// Both flags are assigned, not added, so passing false for writeBack also cancels a request that
// RequestWriteBack made earlier.
void Animator::SetIKRequested(bool ik, bool writeBack)
{
    kinemo::ControllerScratch* scratch =
        m_EvaluationState.m_Scratch != nullptr ? m_EvaluationState.m_Scratch->m_ControllerScratch : nullptr;
    if (scratch == nullptr)
        return;
    scratch->m_IKRequested = ik;
    scratch->m_WriteRequested = writeBack;
}

// Needs only the avatar side; without a controller the last argument is null.
void Animator::RetargetJob()
{
    AnimatorEvaluationState& s = m_EvaluationState;
    if (s.m_Memory == nullptr || s.m_Scratch == nullptr)
        return;
    kinemo::RetargetHumanPose(*s.m_AvatarConstant, *s.m_Input, *s.m_Output, *s.m_Memory, *s.m_Scratch,
                              s.m_ControllerConstant);
}

void Animator::IKJob()
{
    AnimatorEvaluationState& s = m_EvaluationState;
    kinemo::ControllerScratch* scratch = s.m_Scratch != nullptr ? s.m_Scratch->m_ControllerScratch : nullptr;
    if (scratch == nullptr || !scratch->m_IKRequested)
        return;
    // Used up by this run, so each IK pass needs a new SetIKRequested. The skeleton pose is
    // written after the IK is solved and therefore contains its result.
    scratch->m_IKRequested = false;
    kinemo::EvaluateHumanIK(*s.m_AvatarConstant, *s.m_Input, *s.m_Output, *s.m_Memory, *s.m_Scratch,
                            s.m_ControllerConstant);
    kinemo::WriteHumanSkeletonPose(*s.m_AvatarConstant, *s.m_Input, *s.m_Output, *s.m_Memory, *s.m_Scratch);
}

uint32_t Animator::GetControllerLayerCount() const
{
    return m_EvaluationState.m_ControllerConstant != nullptr ? m_EvaluationState.m_ControllerConstant->m_LayerArray.count
                                                             : 0;
}

// The return value says whether the layer has an IK pass, scripted whether a script was called for
// it. scripted is set to true but never to false, so a caller can collect it over several layers
// and must initialize it. With 2 layers, indices 0 and 1 are valid and -1 or 2 give false.
bool Animator::RunIKPass(int layer, bool& scripted)
{
    const kinemo::ControllerConstant* controller = m_EvaluationState.m_ControllerConstant;
    if (controller == nullptr || layer < 0 || uint32_t(layer) >= controller->m_LayerArray.count ||
        !controller->m_LayerArray[uint32_t(layer)]->m_IKPass)
        return false;
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->WillHandleMessage(kOnAnimatorIK))
    {
        MessagePayload payload = MessagePayload::Int(layer);
        gameObject->SendEngineMessage(kOnAnimatorIK, payload);
        scripted = true;
    }
    return true;
}

// Fires the events each clip crossed in this step and returns true if any was fired. An event runs
// script code, so everything used after one is either copied beforehand or checked again.
bool Animator::FireAnimationEvents()
{
    AnimatorEvaluationState& s = m_EvaluationState;
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    kinemo::ControllerScratch* scratch = s.m_Scratch != nullptr ? s.m_Scratch->m_ControllerScratch : nullptr;
    if (controller == nullptr || scratch == nullptr || scratch->m_ClipInfoCount == 0)
        return false;
    const int32_t id = GetInstanceID();
    const uint32_t count = scratch->m_ClipInfoCount;
    bool fired = false;
    for (uint32_t i = 0; i < count; ++i)
    {
        // A copy, because a script may clear the evaluation state and free the array while this
        // clip's events are still being fired.
        const kinemo::ClipInfoRecord info = scratch->m_ClipInfos[i];
        AnimationClip* clip =
            info.m_ClipIndex >= 0 ? static_cast<AnimationClip*>(controller->GetAnimationClipAt(size_t(info.m_ClipIndex)))
                                  : nullptr;
        if (clip == nullptr || !clip->HasEvents())
            continue;
        // Reverse playback swaps the ends: going from 0.8 back to 0.6 gives start 0.6 and end 0.8,
        // so the same range test serves both directions. Equal ends fire nothing.
        const float start = info.m_Reverse ? info.m_Time : info.m_PreviousTime;
        const float end = info.m_Reverse ? info.m_PreviousTime : info.m_Time;
        // Each event runs a script: it may destroy this animator or clear its state, which ends the loop.
        const auto alive = [&] { return Object::IDToPointer(id) == this && HasControllerMemory(); };
        const auto fire = [&](size_t e)
        {
            // The list is fetched and the index checked again at each call, since an earlier
            // event's script may have changed the clip's events.
            AnimationClip::Events& events = clip->GetEvents();
            if (e < events.size())
            {
                AnimationEvent::Fire(events[e], nullptr, *this);
                fired = true;
            }
            return alive();
        };
        if (start < end)
        {
            // The range test below excludes its start, so an event at time 0 would be missed when
            // a clip begins. With start 0 and end 0.1, the first event at 0 fires here and one at
            // 0.1 fires in the loop.
            if (start == 0.0f && !clip->GetEvents().empty() && clip->GetEvents().front().time == 0.0f && !fire(0))
                return true;
            for (size_t e = 0; e < clip->GetEvents().size(); ++e)
                if (start < clip->GetEvents()[e].time && clip->GetEvents()[e].time <= end && !fire(e))
                    return true;
        }
        else if (start > end)
        {
            // Start beyond end means the clip wrapped. From 0.9 to 0.1 the events after 0.9 fire
            // first and those before 0.1 second, so one at 0.95 comes before one at 0.05.
            for (size_t e = 0; e < clip->GetEvents().size(); ++e)
                if (clip->GetEvents()[e].time > start && !fire(e))
                    return true;
            for (size_t e = 0; e < clip->GetEvents().size(); ++e)
                if (clip->GetEvents()[e].time < end && !fire(e))
                    return true;
        }
        // A script can also cause a new binding, which passes the alive test. The remaining clip
        // records belonged to the old scratch, so the loop ends.
        if (scratch != s.m_Scratch->m_ControllerScratch)
            return fired;
    }
    return fired;
}

// Moves the object in one of three ways: a script handles the move, the animated root values are
// written directly, or the integrated root motion is applied. Returns true when a script took the
// move, and also when a message left the animator destroyed or without memory; the caller must
// then not rely on its state.
bool Animator::ApplyRootMotion()
{
    AnimatorEvaluationState& s = m_EvaluationState;
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (transform == nullptr || s.m_Memory == nullptr)
        return false;
    // Kept in a local because after a message this object may be gone, and the lookup by id must
    // not read its members.
    const int32_t id = GetInstanceID();
    const bool scripted = gameObject->WillHandleMessage(kOnAnimatorMove);
    if (scripted)
    {
        MessagePayload none;
        gameObject->SendEngineMessage(kOnAnimatorMove, none);
        // The script may have destroyed the animator or its object.
        if (Object::IDToPointer(id) != this || m_EvaluationState.m_Memory == nullptr)
            return true;
    }
    else if (!m_ApplyRootMotion || !HasRootMotion())
    {
        // Without root motion, a clip may still animate the object's own transform through
        // ordinary curves; those values are written here.
        if (s.m_GenericBindings != nullptr && s.m_Output->m_Values != nullptr &&
            AnimatorGenericBindings::HasRootTransformBinding(*s.m_GenericBindings))
            AnimatorGenericBindings::ApplyRootTransformValues(*s.m_GenericBindings, *s.m_Output->m_Values, *transform);
    }
    else
    {
        const kinemo::float4 q = kinemo::QuatNormalize(s.m_Memory->m_AvatarX.q);
        // The record lives on the stack, so a receiver may use it only during the message. A
        // receiver that sets handled has done the move itself; otherwise the transform is placed
        // at the integrated position.
        AnimatorMoveRecord record{m_DeltaPosition, ToQuaternion(q),
                                  s.m_Output->m_RootMotion != nullptr ? s.m_Output->m_RootMotion->m_GravityWeight : 0,
                                  0};
        MessagePayload payload;
        payload.type = kMessageParameterAnimatorMove;
        payload.pointerValue = &record;
        gameObject->SendEngineMessage(kOnAnimatorMoveBuiltin, payload);
        if (Object::IDToPointer(id) != this || m_EvaluationState.m_Memory == nullptr)
            return true;
        if (!record.handled)
        {
            const kinemo::float4& t = m_EvaluationState.m_Memory->m_AvatarX.t;
            transform->SetPositionAndRotation(Vector3f(t.x, t.y, t.z), ToQuaternion(q));
        }
    }
    // Reads back where the object really ended up, and through the member, since a message may
    // have rebound the state. If integration reached z 2 but a receiver stopped the object at 1.5,
    // the next step starts from 1.5.
    kinemo::AvatarRuntimeMemory& memory = *m_EvaluationState.m_Memory;
    memory.m_AvatarX.t = ToFloat4(transform->GetPosition(), 0);
    memory.m_AvatarX.q = ToFloat4(transform->GetRotation());
    return scripted;
}

void Animator::FinishPass2(float deltaTime)
{
    AnimatorEvaluationState& s = m_EvaluationState;
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || s.m_Memory == nullptr)
        return;
    Transform* transform = gameObject->GetTransformComponent();
    if (m_HasTransformHierarchy)
    {
        // The changes are sent here unless WriteBackJob already did so. Without a hierarchy, the
        // computed pose is instead copied to the exposed transforms, provided it is ready.
        if (transform != nullptr && !m_ChangesSent)
            AnimatorGenericBindings::DispatchTransformChanges(*transform, s.m_GenericBindings, s.m_SkeletonBindings);
    }
    else if (s.m_Memory->m_SkeletonPoseOutputReady && s.m_Output->m_SkeletonPose != nullptr &&
             s.m_SkeletonBindings != nullptr)
        AnimatorGenericBindings::ApplyPoseToExposedTransforms(*s.m_SkeletonBindings, *s.m_Output->m_SkeletonPose);
    if (s.m_GenericBindings != nullptr && s.m_Output->m_Values != nullptr)
    {
        AnimatorGenericBindings::ApplyFloatValues(*s.m_GenericBindings, *s.m_Output->m_Values);
        AnimatorGenericBindings::ApplyPPtrValues(*s.m_GenericBindings, *s.m_Output->m_Values);
    }
    // Reset for the next step, so that changes are not held back by an old mark.
    m_ChangesSent = false;
    // A step of zero length does not count as the first evaluation; the flag stays set until time
    // really advances.
    if (deltaTime != 0)
        s.m_Memory->m_FirstEval = false;
}
