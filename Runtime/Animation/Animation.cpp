/*
 * Plays legacy clips through one list of states, which is built from the clip list when a lookup
 * or queue request first needs it. Playing by name or by state ends in CrossFadeState, which sets
 * enable flags and weights; a queued request first makes a cloned state and may leave it waiting
 * in m_Queue. Changes that affect binding or order only set bits in m_DirtyMask for the evaluation
 * to act on. Updates arrive only while the manager node is linked, so changes to culling, timing
 * or visibility pass through AddToManager. Renderers and bound targets hold listeners pointing
 * back here, which must be removed before the component goes.
 */
#include "Runtime/Animation/Animation.h"

#include <algorithm>
#include <climits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/ClipCurveRange.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr uint32_t kHideInEditorMetaFlag = 0x800;
// Fades of this length or shorter count as none: weights are set at once and the other states are
// stopped.
constexpr float kImmediateFade = 0.001f;

double CurrentTime()
{
    TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

// kStopAll is tested as a bit and overrides the layer. For a target on layer 2, play mode 0 takes
// in just the states on layer 2, while 4 takes in those on all layers.
bool InScope(const AnimationState& state, int layer, int playMode)
{
    return (playMode & Animation::kStopAll) != 0 || state.GetLayer() == layer;
}

// Whether a text source gives the field, and its value: read twice with different defaults.
bool ReadOptionalBool(TextReadTransfer& transfer, const char* name, bool& value)
{
    bool asFalse = false;
    bool asTrue = true;
    transfer.Transfer(asFalse, name);
    transfer.Transfer(asTrue, name);
    // A missing field leaves both defaults standing, so the two values differ; a present field
    // overwrites both with the same value.
    if (asFalse != asTrue)
        return false;
    value = asFalse;
    return true;
}
} // namespace

IMPLEMENT_OBJECT_CLASS(Animation)

Animation::Animation(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode),
      m_WrapMode(0),
      m_PlayAutomatically(true),
      m_AnimatePhysics(false),
      m_Visible(false),
      m_CullingType(kAlwaysAnimate),
      m_AnimatedChannels(0),
      m_BoundTargetLost(false),
      m_ActiveStates(),
      m_ActiveCount(0),
      m_DirtyMask(0),
      m_ManagerNode(this),
      m_InUpdate(false)
{
}

// The listeners were registered with this object as their user data, so they have to go before its
// memory does, or a later event would reach a destroyed component.
Animation::~Animation()
{
    ClearCullingRenderers();
    DestroyStates();
    ClearBoundCurves();
    m_ManagerNode.Unlink();
}

void InstallClipModifiedCallback()
{
    AnimationClip::SetDidModifyClipCallback(&Animation::ClipModifiedCallback);
}

void RemoveClipModifiedCallback()
{
    AnimationClip::SetDidModifyClipCallback(nullptr);
}

void Animation::InitializeClass()
{
    InstallClipModifiedCallback();
    CreateLegacyAnimationManager();
    RegisterFieldNameConversion("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldNameConversion("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void Animation::CleanupClass()
{
    RemoveClipModifiedCallback();
    DestroyLegacyAnimationManager();
}

// The one field list behind every form of transfer. Its order is the binary layout, so moving,
// adding or removing a field changes what stored data means and concerns the version number too.
template <class TransferFunction>
void Animation::TransferFields(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", kHideInEditorMetaFlag);
    transfer.Transfer(m_Animations, "m_Animations", kHideInEditorMetaFlag);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kHideInEditorMetaFlag);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    // The two bools are narrower than the integer that follows. Reading and writing share this
    // padding step, which keeps them at the same position in the stream.
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
}

template <class TransferFunction>
void Animation::Transfer(TransferFunction& transfer)
{
    TransferFields(transfer);
}

INSTANTIATE_TEMPLATE_TRANSFER(Animation)

void Animation::WriteBinary(BinaryWriteTransfer& transfer)
{
    TransferFields(transfer);
}

void Animation::ReadBinary(BinaryReadTransfer& transfer)
{
    TransferFields(transfer);
    // Older data stored two more renderer-based culling kinds.
    if (m_CullingType == 2 || m_CullingType == 3)
        m_CullingType = kBasedOnRenderers;
}

void Animation::RemapReferences(PPtrRemapTransfer& transfer)
{
    TransferFields(transfer);
}

void Animation::BuildTypeTree(TypeTreeBuilder& transfer)
{
    transfer.BeginField("Base", GetClassName(), this, 0);
    TransferFields(transfer);
    transfer.EndField();
}

void Animation::ReadText(TextReadTransfer& transfer)
{
    TransferFields(transfer);
    // The old names are tried after the current fields, so an old value that is present replaces
    // the one just read, and a missing one changes nothing.
    bool old = false;
    if (ReadOptionalBool(transfer, "m_PlayFixedFrameRate", old))
        m_AnimatePhysics = old;
    if (ReadOptionalBool(transfer, "m_AnimateIfVisible", old))
        m_CullingType = old ? kBasedOnRenderers : kAlwaysAnimate;
    if (m_CullingType == 2 || m_CullingType == 3)
        m_CullingType = kBasedOnRenderers;
}

void Animation::WriteText(TextWriteTransfer& transfer)
{
    TransferFields(transfer);
}

AnimationClip* Animation::GetClip() const
{
    return m_Animation.Get();
}

void Animation::SetClip(AnimationClip* clip)
{
    m_Animation = clip;
}

// Drops the renderers gathered before the load, since the culling type may have changed. They are
// gathered again here only if states exist; otherwise BuildAnimationStates does it when it creates
// them.
void Animation::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    ClearCullingRenderers();
    if (m_CullingType == kBasedOnRenderers && !m_States.empty())
        RecomputeCullingRenderers();
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    // Automatic play needs one of these three mode bits, an active game object and play mode.
    // PlayDefaultAnimation then builds the states if there are none yet.
    if (m_PlayAutomatically && (mode & (0x1 | 0x4 | 0x8)) != 0 && gameObject != nullptr &&
        gameObject->IsActiveInHierarchy() && ::IsPlaying())
        PlayDefaultAnimation(kStopAll);
}

void Animation::Deactivate(DeactivateOperation operation)
{
    // Operation 1 skips this part, so states keep their playback and the curves stay bound. Other
    // operations stop the states, drop the waiting queue and release the listeners on the bound
    // targets.
    if (operation != DeactivateOperation(1))
    {
        Stop();
        if (!m_BoundCurves.empty())
            ClearBoundCurves();
    }
    // An inactive component must not stay in the manager: the behaviour's own deactivation removes it only
    // when it added it, while state building links the node itself.
    Behaviour::Deactivate(operation);
    m_ManagerNode.Unlink();
}

// Decides afresh which manager list the component belongs to, if either. Unlinking first makes
// repeated calls harmless and turns the call into a removal when a condition no longer holds,
// which the setters rely on.
void Animation::AddToManager()
{
    m_ManagerNode.Unlink();
    LegacyAnimationManager* manager = GetLegacyAnimationManager();
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    if (manager == nullptr || gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    // Outside play mode the normal list is used whatever the enabled flag, culling, physics
    // setting or number of states.
    if (!::IsPlaying())
    {
        manager->GetNormalList().PushBack(m_ManagerNode);
        return;
    }
    // In play mode an empty state list keeps the component out, so code that creates the first
    // states has to call this again afterwards.
    if (!GetEnabled() || !(m_Visible || m_CullingType == kAlwaysAnimate) || m_States.empty())
        return;
    (m_AnimatePhysics ? manager->GetPhysicsList() : manager->GetNormalList()).PushBack(m_ManagerNode);
}

void Animation::RemoveFromManager()
{
    m_ManagerNode.Unlink();
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    // The flag only selects between the two lists. An unlinked component stays unlinked and picks
    // its list the next time AddToManager accepts it.
    if (m_ManagerNode.IsLinked())
        AddToManager();
}

// Recomputing the renderers relinks the node itself in play mode, but clearing them does not, so
// the last call is what brings a hidden component back when it changes to kAlwaysAnimate.
void Animation::SetCullingType(int type)
{
    m_CullingType = type;
    if (m_CullingType == kBasedOnRenderers)
        RecomputeCullingRenderers();
    else
        ClearCullingRenderers();
    AddToManager();
}

// A null clip passes silently and a clip that is not legacy gives a warning; both return null, so
// callers need just one test.
AnimationClip* Animation::ValidateLegacyClip(AnimationClip* clip)
{
    if (clip == nullptr)
        return nullptr;
    if (clip->IsLegacy())
        return clip;
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    WarningStringObject(FormatToString("The AnimationClip '%s' used by the Animation component '%s' must be marked "
                                       "as Legacy.",
                                       clip->GetName(), gameObject != nullptr ? gameObject->GetName() : ""),
                        clip->GetInstanceID());
    return nullptr;
}

void Animation::CreateState(const std::string& name, AnimationClip* clip, double globalTime)
{
    auto* state = new AnimationState();
    m_States.push_back(state);
    // A clip's own wrap mode wins unless it is 0. With the component at 2, a clip at 0 gives a
    // state with 2, and a clip at 1 gives a state with 1.
    state->Init(name, clip, globalTime, clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode, false);
}

// Does nothing once states exist, so lookups can call it freely. Clips added later get their state
// from AddClip instead. Clips that are null or not legacy are skipped, so there can be fewer
// states than clips.
void Animation::BuildAnimationStates()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    m_States.reserve(m_Animations.size());
    // Read once so that all states of this build start from the same global time.
    const double now = CurrentTime();
    for (const PPtr<AnimationClip>& reference : m_Animations)
        if (AnimationClip* clip = ValidateLegacyClip(reference.Get()))
            CreateState(clip->GetName(), clip, now);
    if (m_CullingType == kBasedOnRenderers)
        RecomputeCullingRenderers();
    m_DirtyMask |= kRebindDirty;
    // Has to follow the creation of the states, because in play mode AddToManager turns away a
    // component without any.
    AddToManager();
}

// Queue entries that point to the state go first, as they would otherwise keep a dangling pointer.
// Resetting the active count does the same for m_ActiveStates, whose entries may include the
// deleted state.
void Animation::DestroyStateAt(size_t index)
{
    AnimationState* state = m_States[index];
    m_Queue.erase(std::remove_if(m_Queue.begin(), m_Queue.end(),
                                 [state](const QueuedAnimation& entry) { return entry.state == state; }),
                  m_Queue.end());
    m_States.erase(m_States.begin() + std::ptrdiff_t(index));
    delete state;
    m_ActiveCount = 0;
}

void Animation::DestroyStates()
{
    m_Queue.clear();
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    m_ActiveCount = 0;
}

// Gives the memory back as well as the contents, and sets the rebind bit because the states still
// need curves before they can write anything.
void Animation::ClearBoundCurves()
{
    m_BoundCurves.clear();
    m_BoundCurves.shrink_to_fit();
    ReleaseBoundTargets(nullptr);
    m_DirtyMask |= kRebindDirty;
}

// Releasing the earlier targets first lets this run after each rebinding without registering a
// second listener on an object that stays bound.
void Animation::WatchBoundTargets()
{
    ReleaseBoundTargets(nullptr);
    for (const BoundCurve& curve : m_BoundCurves)
    {
        if (curve.targetObject == nullptr)
            continue;
        BoundTarget target{curve.targetInstanceID, curve.targetObject, false};
        // Targets compare by object alone. Three curves on one transform therefore leave one entry
        // and one listener, matched by a single removal later.
        if (std::find(m_BoundTargets.begin(), m_BoundTargets.end(), target) != m_BoundTargets.end())
            continue;
        target.listening = target.object->AddEventListener(&Animation::BoundTargetEvent, this);
        m_BoundTargets.push_back(target);
    }
}

void Animation::ReleaseBoundTargets(Object* dying)
{
    // An entry that is not listening is left alone without following its pointer: BoundTargetEvent
    // clears the flag when the object is destroyed, so the pointer may be stale by now.
    for (const BoundTarget& target : m_BoundTargets)
        if (target.listening && target.object != dying)
            target.object->RemoveEventListener(&Animation::BoundTargetEvent, this);
    m_BoundTargets.clear();
    m_BoundTargetLost = false;
}

void Animation::BoundTargetEvent(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kObjectWillBeDestroyedEvent)
        return;
    // The bound records stay until the next validation: a destruction may come in the middle of a pass.
    auto* animation = static_cast<Animation*>(userData);
    for (BoundTarget& target : animation->m_BoundTargets)
        if (target.object == sender)
            target.listening = false;
    animation->m_BoundTargetLost = true;
}

// Takes the entry out of the queue but does not delete the clone, even with destroyClone set: the
// clone is stopped and marked, and stays in m_States until it is removed there. With destroyClone
// false the clone lives on as an ordinary state in the list. The pointer is copied first because
// erasing invalidates the entry.
void Animation::RemoveQueueEntry(size_t index, bool destroyClone)
{
    AnimationState* clone = m_Queue[index].state;
    m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(index));
    if (destroyClone)
    {
        clone->Stop();
        clone->SetFlag(AnimationState::kAutoCleanup, true);
        clone->SetFlag(AnimationState::kMarkedForRemoval, true);
    }
}

void Animation::CrossFadeState(AnimationState& target, float fadeLength, int playMode, bool clearQueue)
{
    bool found = false;
    const int layer = target.GetLayer();
    for (AnimationState* state : m_States)
    {
        if (!InScope(*state, layer, playMode))
            continue;
        if (state == &target)
        {
            found = true;
            target.SetEnabled(true);
            if (fadeLength > kImmediateFade)
                target.StartFade(1.0f, fadeLength, false);
            else
                target.SetWeightImmediate(1.0f, false);
            target.SetPlayFadeLength(fadeLength);
        }
        else if (fadeLength > kImmediateFade)
            state->StartFade(0.0f, fadeLength, true);
        else
        {
            state->Stop();
            state->SetWeight(0.0f);
        }
    }
    if (clearQueue)
    {
        // The index moves on only when an entry is kept, because erasing shifts the next one into
        // its place: after entry 1 of three goes, the former entry 2 is the new entry 1.
        for (size_t i = 0; i < m_Queue.size();)
        {
            if (InScope(*m_Queue[i].state, layer, playMode))
                RemoveQueueEntry(i, true);
            else
                ++i;
        }
    }
    // The target passes the scope test against its own layer, so found stays false only when the
    // state is not in this component's list.
    if (!found)
        ErrorStringObject(FormatToString("The animation state %s could not be played because it is not attached to "
                                         "the animation component!\nYou have to provide an animation state that is "
                                         "attached to the same animation component.",
                                         target.GetName().c_str()),
                          GetInstanceID());
}

namespace
{
std::string NotFoundMessage(const std::string& name)
{
    return FormatToString("The animation state %s could not be played because it couldn't be found!\nPlease attach "
                          "an animation clip with the name '%s' or call this function only for existing animations.",
                          name.c_str(), name.c_str());
}
} // namespace

// kPlayQueued does not name a scope to stop, so it becomes a queue request that waits for the
// others and uses the same-layer scope when it starts. Other modes are a cross-fade of length 0.
bool Animation::Play(const std::string& name, int playMode)
{
    if (playMode == kPlayQueued)
        QueueCrossFade(name, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(name, 0.0f, playMode);
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, int playMode)
{
    if (AnimationState* state = GetState(name))
        CrossFadeState(*state, fadeLength, playMode, true);
    else
        ErrorStringObject(NotFoundMessage(name), GetInstanceID());
}

void Animation::PlayState(AnimationState& state, int playMode)
{
    if (playMode == kPlayQueued)
        QueueCrossFadeState(state, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFadeState(state, 0.0f, playMode, true);
}

AnimationState* Animation::QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode)
{
    if (AnimationState* state = GetState(name))
        return QueueCrossFadeState(*state, fadeLength, queueMode, playMode);
    ErrorStringObject(NotFoundMessage(name), GetInstanceID());
    return nullptr;
}

// Works on a clone instead of the given state, so a state can be queued behind itself or fade into
// a new run of itself. The returned clone belongs to m_States and is flagged for automatic
// cleanup, so callers must not delete it or count on it lasting.
AnimationState* Animation::QueueCrossFadeState(AnimationState& state, float fadeLength, int queueMode, int playMode)
{
    AnimationState* clone = CloneStateForQueue(state);
    if (clone == nullptr)
    {
        ErrorStringObject(FormatToString("The animation state %s could not be played because it is not attached to "
                                         "the animation component!\nYou have to provide an animation state that is "
                                         "attached to the same animation component.",
                                         state.GetName().c_str()),
                          GetInstanceID());
        return nullptr;
    }
    clone->SetFlag(AnimationState::kAutoCleanup, true);
    // Every queue mode other than kCompleteOthers starts the clone at once, and that start clears
    // the waiting entries in scope.
    if (queueMode != kCompleteOthers)
        CrossFadeState(*clone, fadeLength, playMode, true);
    else
        m_Queue.push_back({playMode, fadeLength, clone});
    return clone;
}

AnimationState* Animation::CloneStateForQueue(AnimationState& state)
{
    BuildAnimationStates();
    if (std::find(m_States.begin(), m_States.end(), &state) == m_States.end())
        return nullptr;
    auto* clone = new AnimationState();
    // The changed name keeps the clone apart from its source in GetState, while the parent name
    // ties them together: a clone of "Walk" is named "Walk - Queued Clone" and has the parent name
    // "Walk", which StopNamed and IsPlaying compare.
    clone->Init(state.GetName() + " - Queued Clone", state.GetClip(), CurrentTime(), state.GetWrapMode(), true);
    clone->SetParentName(state.GetName());
    clone->SetLayer(state.GetLayer());
    // The clone plays the same clip, so it takes over the source's curve slots and starts with
    // nothing dirty. The component then needs only a new sort for the longer list, not a rebind.
    clone->ShareCurveSlots(state);
    clone->SetDirtyMask(0);
    m_States.push_back(clone);
    m_DirtyMask |= kResortDirty;
    return clone;
}

void Animation::Stop()
{
    for (AnimationState* state : m_States)
        state->Stop();
    // A waiting clone was never enabled, so its stop did not mark it: it would stay in the list for good.
    while (!m_Queue.empty())
        RemoveQueueEntry(m_Queue.size() - 1, true);
}

void Animation::StopNamed(const std::string& name)
{
    for (AnimationState* state : m_States)
    {
        const bool clone = state->HasFlag(AnimationState::kQueuedClone);
        // A queued clone is matched by its parent's name, so stopping "Walk" also stops the runs
        // of it that were started from the queue.
        if (clone ? state->GetParentName() == name : state->GetName() == name)
            state->Stop();
    }
    // Entries still waiting are dropped as well; otherwise the stopped animation could start again
    // when its turn came.
    for (size_t i = 0; i < m_Queue.size();)
    {
        if (m_Queue[i].state->GetParentName() == name)
            RemoveQueueEntry(i, true);
        else
            ++i;
    }
}

// Counts the state itself and its clones, but only enabled ones: a clone still waiting in the
// queue does not make the name count as playing.
bool Animation::IsPlaying(const std::string& name)
{
    AnimationState* state = GetState(name);
    if (state != nullptr && state->IsEnabled())
        return true;
    for (AnimationState* candidate : m_States)
        if (candidate->HasFlag(AnimationState::kQueuedClone) && candidate->GetParentName() == name &&
            candidate->IsEnabled())
            return true;
    return false;
}

// Does not build the states, unlike the lookups by name: without states nothing can be enabled, so
// the answer is false either way.
bool Animation::IsPlayingAny() const
{
    return std::any_of(m_States.begin(), m_States.end(), [](const AnimationState* s) { return s->IsEnabled(); });
}

AnimationState* Animation::GetState(const std::string& name)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

// Compares the clip alone, so a queued clone, which shares its source's clip, can match too; the
// first in list order is returned.
AnimationState* Animation::FindStateByClip(AnimationClip* clip)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

// The count includes queued clones and states marked for removal but not yet deleted, so it can
// exceed the number of clips, and an index is valid only until the list next changes.
int Animation::GetStateCount()
{
    BuildAnimationStates();
    return int(m_States.size());
}

AnimationState* Animation::GetStateAtIndex(int index)
{
    BuildAnimationStates();
    if (index < 0 || index >= int(m_States.size()))
        return nullptr;
    return m_States[size_t(index)];
}

void Animation::AddClip(AnimationClip* clip, const std::string& name)
{
    AddClip(clip, name, INT_MIN, INT_MAX, false);
}

// Leaves the source clip as it is: a cut or a different name is applied to a copy, and only an
// uncut clip under its own name is used directly. The result replaces the listed clip of that
// name, or is appended, and any built states are brought into line.
void Animation::AddClip(AnimationClip* source, const std::string& name, int firstFrame, int lastFrame,
                        bool addLoopFrame)
{
    AnimationClip* clip = ValidateLegacyClip(source);
    if (clip == nullptr)
        return;
    const bool cut = addLoopFrame || firstFrame != INT_MIN || lastFrame != INT_MAX;
    if (cut || name != clip->GetName())
    {
        auto* copy = CreateObjectFromCode<AnimationClip>();
        CopyObjectSerializedData(*clip, *copy);
        copy->SetName(name.c_str());
        if (cut)
        {
            // The copy brought the source's curves along with its settings. They are removed so
            // that only the chosen range remains.
            copy->ClearCurves();
            const float rate = clip->GetSampleRate();
            // Frames become seconds through the sample rate: frames 30 to 60 at rate 30 give 1 to
            // 2. When only a loop frame is asked for, the bounds stay at the integer limits, about
            // 71.6 million seconds either way at that rate.
            CopyCurveRange(*clip, *copy, {float(firstFrame) / rate, float(lastFrame) / rate}, addLoopFrame);
            copy->ClipWasModified(false);
        }
        clip = copy;
    }

    // Replacing in place keeps the clip's position in the list. References that resolve to null
    // are passed over, as they have no name to compare.
    auto named = std::find_if(m_Animations.begin(), m_Animations.end(), [&](const PPtr<AnimationClip>& reference) {
        AnimationClip* existing = reference.Get();
        return existing != nullptr && name == existing->GetName();
    });
    if (named != m_Animations.end())
        *named = clip;
    else
        m_Animations.emplace_back(clip);

    // Without states there is nothing to bring into line: the next BuildAnimationStates creates
    // one from the list just changed.
    if (m_States.empty())
        return;
    m_DirtyMask |= kRebindDirty;
    for (size_t i = 0; i < m_States.size(); ++i)
    {
        if (m_States[i]->GetName() != name)
            continue;
        // During an update the walk over m_States must not lose an element, so the old state is
        // only marked. It also gives up its name, so that lookups find the new state while the old
        // one is still listed.
        if (m_InUpdate)
        {
            m_States[i]->SetFlag(AnimationState::kMarkedForRemoval, true);
            m_States[i]->SetName(std::string());
        }
        else
            DestroyStateAt(i);
        break;
    }
    CreateState(name, clip, CurrentTime());
}

// The default clip must also be among m_Animations, because states are made from that list. Having
// no default clip returns false without a message; a clip without a state is logged.
bool Animation::PlayDefaultAnimation(int playMode)
{
    AnimationClip* clip = m_Animation.Get();
    if (clip == nullptr)
        return false;
    if (AnimationState* state = FindStateByClip(clip))
    {
        PlayState(*state, playMode);
        return true;
    }
    LogMessage("Default clip could not be found in attached animations list.", 0, __FILE__, __LINE__, kLogPlain,
               GetInstanceID());
    return false;
}

// Overrides the wrap mode of all existing states, even those that took it from their clip. States
// created later follow CreateState, where a clip's own nonzero mode wins again.
void Animation::SetWrapMode(int wrapMode)
{
    m_WrapMode = wrapMode;
    for (AnimationState* state : m_States)
        state->SetWrapMode(wrapMode);
}

// Ends with a visibility check, which in play mode can link or unlink the component and even
// update its pose.
void Animation::RecomputeCullingRenderers()
{
    ClearCullingRenderers();
    if (Orrin::GameObject* gameObject = GetGameObjectPtr())
        if (Transform* transform = gameObject->GetTransformComponent())
            CollectCullingRenderers(*transform);
    CheckRendererVisibility();
}

// Leaves m_Visible unchanged. Callers that still cull by renderers have to check visibility again
// afterwards.
void Animation::ClearCullingRenderers()
{
    for (Renderer* renderer : m_CullingRenderers)
        renderer->RemoveEventListener(&Animation::CullingRendererEvent, this);
    m_CullingRenderers.clear();
}

// Walks the whole hierarchy below the transform and takes at most one renderer from each game
// object. The raw pointers stay usable because the listener reports a renderer's destruction, upon
// which it is taken out of the list.
void Animation::CollectCullingRenderers(Transform& transform)
{
    if (Orrin::GameObject* gameObject = transform.GetGameObjectPtr())
    {
        if (auto* renderer = static_cast<Renderer*>(gameObject->FindComponentDerivedFrom(Renderer::kClassID)))
        {
            m_CullingRenderers.push_back(renderer);
            renderer->AddEventListener(&Animation::CullingRendererEvent, this);
        }
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectCullingRenderers(*child);
}

// With no renderers the result is not visible, so a component culled by renderers is not updated
// in play mode until it has one in view.
void Animation::CheckRendererVisibility()
{
    SetVisible(std::any_of(m_CullingRenderers.begin(), m_CullingRenderers.end(),
                           [](const Renderer* renderer) { return renderer->IsVisible(); }));
}

void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    // Outside play mode the flag is only stored, since AddToManager does not look at visibility
    // there.
    if (!::IsPlaying())
        return;
    // Must be read before AddToManager, which unlinks the node first and so loses the earlier
    // state.
    const bool wasLinked = m_ManagerNode.IsLinked();
    AddToManager();
    // A component that comes into view shows its pose in the same frame.
    if (!wasLinked && m_ManagerNode.IsLinked())
        UpdateAnimation(CurrentTime());
}

// The last entry fills the gap, as the order of the list carries no meaning. An unknown renderer
// is ignored.
void Animation::RemoveCullingRenderer(Renderer* renderer)
{
    auto found = std::find(m_CullingRenderers.begin(), m_CullingRenderers.end(), renderer);
    if (found == m_CullingRenderers.end())
        return;
    *found = m_CullingRenderers.back();
    m_CullingRenderers.pop_back();
}

void Animation::CullingRendererEvent(void* userData, Object* sender, int eventKind)
{
    auto* animation = static_cast<Animation*>(userData);
    // Event 0 needs no scan, since one visible renderer is enough. Event 1 does: when one of two
    // renderers goes out of view, the component stays visible if the other is still seen.
    switch (eventKind)
    {
    case 0:
        animation->SetVisible(true);
        break;
    case 1:
        animation->CheckRendererVisibility();
        break;
    case kObjectWillBeDestroyedEvent:
        animation->RemoveCullingRenderer(static_cast<Renderer*>(sender));
        break;
    default:
        break;
    }
}

// One mask for the whole component goes to each affected transform, so a transform can be told of
// channels that were animated only on another.
void Animation::NotifyAffectedTransforms()
{
    const uint32_t mask = m_AnimatedChannels | (m_AnimatePhysics ? uint32_t(kAnimatedChange) : 0u);
    for (Transform* transform : m_AffectedTransforms)
        transform->NotifyTransformChanged(mask);
}

void Animation::ClipModifiedCallback(AnimationClip* clip, AnimationList<AnimationState>& states)
{
    AnimationListNode<AnimationState>& head = states.Head();
    // The list is a ring closed by its head, so the walk ends on returning there. ClipChanged must
    // leave the node linked, because its next pointer is read afterwards; for the same reason
    // unlinking waits until the walk is done.
    for (AnimationListNode<AnimationState>* node = head.next; node != &head; node = node->next)
        node->owner->ClipChanged(clip);
    if (clip == nullptr)
        states.UnlinkAll();
}
