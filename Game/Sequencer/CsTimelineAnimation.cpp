/*
 * Makes an animator's pose follow the sequence time, forwards or backwards. On start
 * CsTimelineAnimation records the animator's states and speed and the object's local pose; on each
 * step it passes the time to its editor runner, and on stop it puts the recorded values back. The
 * runner flattens the tracks into one clip list and walks the animator from the previous time to
 * the new one in small steps, resetting and replaying from zero when time goes back. With root
 * motion on, a helper component on the animated object copies the motion to its transform. Nearly
 * all of this depends on Ready(), which also fills the cached animator.
 */
#include "Game/Sequencer/CsTimelineAnimation.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animator.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace RevuRizad
{

using ScriptRuntime::Ref;

void AnimationClipData::set_StateDuration(float value)
{
    // Written as a negated test so that NaN is refused along with zero and negatives. PlayClip
    // divides by this duration, and a refused value leaves the old one in place.
    if (!(value > 0.0f))
    {
        Game::GameLogWarning("An animation clip's state duration must be above 0; " + std::to_string(value) +
                             " is refused");
        return;
    }
    stateDuration = value;
    dirty = true;
}

System::String* AnimationClipData::get_FriendlyName()
{
    const std::string name = CsText(stateName);
    // The state name may carry its layer in front: "Base Layer.Walk" gives "Walk", the 6 being the
    // length of "Layer.". A name without that marker is returned whole.
    const size_t at = name.find("Layer.");
    return at == std::string::npos ? stateName : CsString(name.substr(at + 6));
}

bool AnimationClipData::IsClipNotRunning(float sequencerTime, AnimationClipData* clipData)
{
    return sequencerTime < Ref<AnimationClipData>(clipData)->startTime;
}

bool AnimationClipData::IsClipRunning(float sequencerTime, AnimationClipData* clipData)
{
    Ref<AnimationClipData> clip(clipData);
    // Both ends are exclusive: a clip from 2 to 5 runs at 2.01 and at 4.99, but not at 2 or at 5.
    return clip->startTime < sequencerTime && sequencerTime < clip->get_EndTime();
}

bool AnimationClipData::IsClipFinished(float sequencerTime, AnimationClipData* clipData)
{
    // The end itself counts as finished, so this and IsClipRunning are never true together.
    return sequencerTime >= Ref<AnimationClipData>(clipData)->get_EndTime();
}

AnimationTrack::Clips* AnimationTrack::get_TrackClips()
{
    // The list is created on first access, so a new track needs no setup and callers never get
    // null.
    if (!trackClipList)
        trackClipList = ScriptRuntime::New<Clips>();
    return trackClipList;
}

void AnimationTrack::AddClip(AnimationClipData* clipData)
{
    // The getter must be the first access, since it creates the list that the direct use of
    // trackClipList below relies on. A clip already present is reported before anything is added.
    if (get_TrackClips()->Contains(clipData))
        RaiseApplicationError("Track already contains Clip");
    trackClipList->Add(clipData);
}

void AnimationTrack::RemoveClip(AnimationClipData* clipData)
{
    if (!get_TrackClips()->Contains(clipData))
        RaiseApplicationError("Track doesn't contains Clip");
    trackClipList->Remove(clipData);
}

void AnimationTrack::SortClips()
{
    Clips* clips = get_TrackClips();
    // Besides saving work, this keeps an empty list away from the element access below, which
    // takes the address of item 0.
    if (clips->get_Count() < 2)
        return;
    // Sorts the list's own storage in place. Being stable, it keeps clips with equal start times
    // in the order they were added.
    std::stable_sort(&(*clips)[0], &(*clips)[0] + clips->get_Count(),
                     [](AnimationClipData* a, AnimationClipData* b) { return a->startTime < b->startTime; });
}

// Cuts the way from previous to sequenceTime into pairs of the time to sample and the amount to
// advance the animator by.
std::vector<std::pair<float, float>> CsTimelineAnimationEditorRunner::PlanSteps(float previous, float sequenceTime,
                                                                                float rate)
{
    std::vector<std::pair<float, float>> steps;
    const float delta = sequenceTime - previous;
    // Zero, negative and NaN differences all give an empty plan; Process handles going back by
    // itself.
    if (!(delta > 0.0f))
        return steps;
    // The update rate follows the time scale and is 0 when the game is frozen; without the floor
    // the loop would never use up the remaining time. The third term enlarges the steps of a long
    // jump, so a big skip does not cost an unbounded number of animator updates.
    rate = std::max({rate, kMinimumStep, delta / float(kMaximumSteps)});
    float total = previous + rate;
    float remaining = std::fabs(delta);
    float step = rate;
    // From 0 to 0.025 at a rate of 0.01 this gives (0.01, 0.01), (0.02, 0.01) and (0.025, 0.005),
    // which add up to the full 0.025.
    do
    {
        steps.emplace_back(total, step);
        remaining -= rate;
        // Shortens the coming step to what is left. The remainder still drops by a whole rate on
        // the next pass, which takes it below zero and ends the loop.
        if (!OrrinEngine::Mathf::Approximately(remaining, std::numeric_limits<float>::min()) && remaining < rate)
            step = remaining;
        total += step;
    } while (remaining > 0.0f);
    return steps;
}

std::vector<AnimationClipData*> CsTimelineAnimationEditorRunner::RunningClips(float sampleTime)
{
    std::vector<AnimationClipData*> running;
    for (AnimationClipData* clip : *Ref<AnimationTrack::Clips>(allClips))
        if (AnimationClipData::IsClipRunning(sampleTime, clip))
            running.push_back(clip);
    // Clips come from all tracks, so they are put in order of start: where two overlap, the later
    // one is played last. Equal starts keep track order.
    std::stable_sort(running.begin(), running.end(),
                     [](AnimationClipData* a, AnimationClipData* b) { return a->startTime < b->startTime; });
    return running;
}

OrrinEngine::Animator* CsTimelineAnimationEditorRunner::get_Animator()
{
    // Looked up again through the timeline if the cached animator was destroyed, so callers get a
    // live one or null.
    if (!Game::ObjectAlive(animator) && Game::ObjectAlive(animationTimeline))
        animator = animationTimeline->get_Animator();
    return Game::ObjectAlive(animator) ? animator : nullptr;
}

void CsTimelineAnimationEditorRunner::Process(float sequenceTime, float playbackRate)
{
    Ref<CsTimelineAnimation> timeline(animationTimeline);
    // Rebuilt on every call, so clips added, removed or moved between tracks count from the next
    // step.
    allClips = ScriptRuntime::New<AnimationTrack::Clips>();
    for (AnimationTrack* track : *timeline->get_AnimationTracks())
        for (AnimationClipData* clip : *Ref<AnimationTrack>(track)->get_TrackClips())
        {
            // The flat list loses the link from clip to track, so the layer is noted on the clip
            // for PlayClip.
            Ref<AnimationClipData>(clip)->RunningLayer = track->layer;
            allClips->Add(clip);
        }
    const float delta = sequenceTime - previousTime;
    if (delta < 0.0f)
    {
        // The pose depends only on the sequence time: going back replays from the start.
        timeline->ResetAnimation();
        // Must be zero before the nested call: going from 5 back to 3, that call then sees a
        // forward move from 0 to 3 and does not reset again. This relies on the sequence time not
        // being negative.
        previousTime = 0.0f;
        timeline->Process(sequenceTime, playbackRate);
    }
    else if (delta > 0.0f)
    {
        Ref<OrrinEngine::Animator> stepped(get_Animator());
        for (const auto& [sampleTime, step] : PlanSteps(previousTime, sequenceTime, CsSequencer::get_SequenceUpdateRate()))
        {
            // The clips for a sample are requested before the animator advances, so each Update
            // works on the states that belong to that time. With no clip running the animator
            // still advances.
            for (AnimationClipData* clip : RunningClips(sampleTime))
                PlayClip(clip, clip->RunningLayer, sampleTime);
            stepped->Update(step);
        }
    }
    // The next call measures its distance from here, so this has to follow the stepping.
    previousTime = sequenceTime;
}

void CsTimelineAnimationEditorRunner::PlayClip(AnimationClipData* clipToPlay, int32_t layer, float sequenceTime)
{
    Ref<AnimationClipData> clip(clipToPlay);
    Ref<OrrinEngine::Animator> playing(get_Animator());
    const float elapsed = sequenceTime - clip->startTime;
    // A clip starting at 2 with a state duration of 4 is a quarter through at time 3, giving 0.25.
    const float normalizedTime = elapsed / clip->stateDuration;
    // PlayClip runs again for every sample, so only the rest of the transition is passed: 1.5 long
    // and 1 elapsed leaves 0.5. Once the transition is over, the clamp holds it at 0.
    if (clip->crossFade)
        playing->CrossFade(clip->stateName, std::max(0.0f, clip->transitionDuration - elapsed), layer, normalizedTime);
    else
        playing->Play(clip->stateName, layer, normalizedTime);
}

void CsTimelineAnimationEditorRunner::PauseTimeline()
{
    if (OrrinEngine::Animator* paused = get_Animator())
        paused->set_enabled(false);
}

void CsTimelineAnimationGameRunner::Clear()
{
    // The lists are created by get_GameRunner and not by the runner itself, hence the null check.
    for (AnimationTrack::Clips* list : {allClips, notRunningClips, runningClips, finishedClips, newProcessingClips})
        if (list)
            list->Clear();
}

OrrinEngine::Animator* CsTimelineAnimation::get_Animator()
{
    // Cached until the component is destroyed, then searched for again on the affected object.
    if (!Game::ObjectAlive(animator))
        if (OrrinEngine::Transform* affected = get_AffectedObject())
            animator = ComponentOn<OrrinEngine::Animator>(affected);
    return Game::ObjectAlive(animator) ? animator : nullptr;
}

CsTimelineAnimationEditorRunner* CsTimelineAnimation::get_EditorRunner()
{
    if (!Game::ObjectAlive(editorRunner))
    {
        editorRunner = reinterpret_cast<CsTimelineAnimationEditorRunner*>(OrrinEngine::ScriptableObject::CreateInstance(
            ScriptRuntime::TypeObjectOf<CsTimelineAnimationEditorRunner>()));
        // The runner reaches the tracks and the animator only through this link, so it is set as
        // soon as the runner is created.
        editorRunner->animationTimeline = this;
    }
    return editorRunner;
}

CsTimelineAnimationGameRunner* CsTimelineAnimation::get_GameRunner()
{
    if (!Game::ObjectAlive(gameRunner))
    {
        gameRunner = reinterpret_cast<CsTimelineAnimationGameRunner*>(OrrinEngine::ScriptableObject::CreateInstance(
            ScriptRuntime::TypeObjectOf<CsTimelineAnimationGameRunner>()));
        // Taking the addresses of the fields lets one loop give each of the five its own new list.
        for (AnimationTrack::Clips** list : {&gameRunner->allClips, &gameRunner->notRunningClips,
                                             &gameRunner->runningClips, &gameRunner->finishedClips,
                                             &gameRunner->newProcessingClips})
            *list = ScriptRuntime::New<AnimationTrack::Clips>();
    }
    return gameRunner;
}

CsTimelineAnimation::Tracks* CsTimelineAnimation::get_AnimationTracks()
{
    if (!animationsTracks)
        animationsTracks = ScriptRuntime::New<Tracks>();
    return animationsTracks;
}

void CsTimelineAnimation::AddTrack(AnimationTrack* animationTrack)
{
    get_AnimationTracks()->Add(animationTrack);
}

void CsTimelineAnimation::RemoveTrack(AnimationTrack* animationTrack)
{
    get_AnimationTracks()->Remove(animationTrack);
}

// Without the affected object, its animator or the sequence the timeline does nothing.
bool CsTimelineAnimation::Ready()
{
    // get_Animator also fills the animator field as a side effect. The methods below use that
    // field directly, so they must call Ready() first.
    return Game::ObjectAlive(get_AffectedObject()) && get_Animator() != nullptr && Game::ObjectAlive(get_Sequence());
}

void CsTimelineAnimation::StartTimeline()
{
    if (!Ready())
        return;
    Ref<OrrinEngine::Transform> affected(get_AffectedObject());
    // Local values, so the object returns to the right place under its parent even if the parent
    // has moved meanwhile.
    sourcePosition = affected->get_localPosition();
    sourceOrientation = affected->get_localRotation();
    sourceSpeed = animator->get_speed();
    if (!initialAnimatorStateInfo)
        initialAnimatorStateInfo = ScriptRuntime::New<LayerStates>();
    const int32_t layers = animator->get_layerCount();
    // Assigning by layer overwrites an earlier entry, so a second start refreshes the record
    // instead of clashing with it.
    for (int32_t layer = 0; layer < layers; ++layer)
        initialAnimatorStateInfo->set_Item(layer, animator->GetCurrentAnimatorStateInfo(layer));
    // The helper is needed only when the animator moves the object itself; StopTimeline removes it
    // again.
    if (animator->get_applyRootMotion())
    {
        animationTimelineController = animator->get_gameObject()->AddComponent<AnimationTimelineController>().Get();
        animationTimelineController->animationTimeline = this;
    }
}

void CsTimelineAnimation::StopTimeline()
{
    if (!Ready())
        return;
    // Destroyed at once and before the Update below, so the helper does not carry the rewind's
    // root motion into the transform.
    if (Game::ObjectAlive(animationTimelineController))
        OrrinEngine::Object::DestroyImmediate(animationTimelineController);
    animationTimelineController = nullptr;
    // Winds the animator back by the time played: at a running time of 3 it is updated by -3.
    animator->Update(-Ref<CsSequencer>(get_Sequence())->get_RunningTime());
    animator->StopPlayback();
    // Must come before the recorded states are cleared, because it plays them back. It also reads
    // the sequence's running time, and moves the object back only while that is above 0.
    ResetAnimation();
    if (initialAnimatorStateInfo)
        initialAnimatorStateInfo->Clear();
    get_GameRunner()->Clear();
    get_EditorRunner()->Stop();
    animator->set_speed(sourceSpeed);
}

void CsTimelineAnimation::PauseTimeline()
{
    if (Ready())
        get_EditorRunner()->PauseTimeline();
}

void CsTimelineAnimation::Process(float sequenceTime, float playbackRate)
{
    // The editor runner does the stepping in play as well; the game runner takes no part in it.
    if (Ready())
        get_EditorRunner()->Process(sequenceTime, playbackRate);
}

void CsTimelineAnimation::ResetAnimation()
{
    if (!Ready())
        return;
    const int32_t layers = animator->get_layerCount();
    OrrinEngine::AnimatorStateInfo state;
    // Layers without a recorded state are skipped, so calling this before StartTimeline replays
    // nothing.
    for (int32_t layer = 0; layer < layers; ++layer)
        if (initialAnimatorStateInfo && initialAnimatorStateInfo->TryGetValue(layer, state))
        {
            animator->Play(state.get_nameHash(), layer, state.get_normalizedTime());
            // A zero-length update applies the state just requested without moving time on.
            animator->Update(0.0f);
        }
    // At time 0 the object is left where it stands, so a position edited before playback is not
    // overwritten.
    if (Ref<CsSequencer>(get_Sequence())->get_RunningTime() > 0.0f)
    {
        Ref<OrrinEngine::Transform> affected(get_AffectedObject());
        affected->set_localPosition(sourcePosition);
        affected->set_localRotation(sourceOrientation);
    }
}

OrrinEngine::Animator* AnimationTimelineController::get_Animator()
{
    // Searches the component's own object, which works because StartTimeline adds it to the object
    // that holds the animator.
    if (!Game::ObjectAlive(animator))
        animator = ComponentOn<OrrinEngine::Animator>(this);
    return Game::ObjectAlive(animator) ? animator : nullptr;
}

void AnimationTimelineController::OnAnimatorMove()
{
    Ref<OrrinEngine::Animator> moved(get_Animator());
    Ref<OrrinEngine::Transform> self(get_transform());
    // The animator's root values are written as world position and rotation, replacing the current
    // ones instead of adding a delta.
    self->set_position(moved->get_rootPosition());
    self->set_rotation(moved->get_rootRotation());
}

} // namespace RevuRizad

// Its signature matches the three static clip checks, so any of them can be held as a StateCheck.
SCRIPT_DEFINE_CLASS_FLAGS(StateCheck, System::MulticastDelegate, "", "StateCheck", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<bool(float, RevuRizad::AnimationClipData*)>::DefineInvoke<StateCheck>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(RevuRizad::AnimationClipData, OrrinEngine::ScriptableObject, "RevuRizad", "AnimationClipData",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(crossFade);
    SCRIPT_FIELD(transitionDuration);
    SCRIPT_FIELD(startTime);
    SCRIPT_FIELD(playbackDuration);
    SCRIPT_FIELD(stateDuration);
    SCRIPT_FIELD(stateName);
    SCRIPT_FIELD(track);
    SCRIPT_FIELD(targetObject);
    SCRIPT_FIELD(dirty, kFieldPrivate);
    // Process writes the layer afresh on every call, so saving it would serve no purpose.
    SCRIPT_FIELD(RunningLayer, kFieldPublic | kFieldNotSerialized);
    SCRIPT_METHOD(IsClipNotRunning);
    SCRIPT_METHOD(IsClipRunning);
    SCRIPT_METHOD(IsClipFinished);
}

SCRIPT_DEFINE_CLASS(RevuRizad::AnimationTrack, OrrinEngine::ScriptableObject, "RevuRizad", "AnimationTrack",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(trackClipList);
    SCRIPT_FIELD(layer);
    SCRIPT_METHOD(AddClip);
    SCRIPT_METHOD(RemoveClip);
    SCRIPT_METHOD(SortClips);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineAnimationEditorRunner, OrrinEngine::ScriptableObject, "RevuRizad",
                    "CsTimelineAnimationEditorRunner", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    // The attribute lets a private field be saved with the object while scripts still cannot reach
    // it.
    SCRIPT_FIELD(animator, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(animationTimeline, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(allClips, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // Left out of the saved data, so a loaded runner does not resume from a stale time.
    SCRIPT_FIELD(previousTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Process);
    SCRIPT_METHOD(PlayClip);
    SCRIPT_METHOD(PauseTimeline);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(get_Animator);
    SCRIPT_METHOD(set_Animator);
    SCRIPT_METHOD(get_AnimationTimeline);
    SCRIPT_METHOD(set_AnimationTimeline);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineAnimationGameRunner, OrrinEngine::ScriptableObject, "RevuRizad",
                    "CsTimelineAnimationGameRunner", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(allClips, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(notRunningClips, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(runningClips, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(finishedClips, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(newProcessingClips, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
}

SCRIPT_DEFINE_CLASS(RevuRizad::AnimationTimelineController, OrrinEngine::ScriptBehaviour, "RevuRizad",
                    "AnimationTimelineController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    // Lets the helper work outside play too, so root motion can follow when a sequence is
    // previewed in the editor.
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    SCRIPT_FIELD(animator, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(animationTimeline, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_Animator);
    SCRIPT_METHOD(get_AnimationTimeline);
    SCRIPT_METHOD(set_AnimationTimeline);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineAnimation, RevuRizad::CsTimelineBase, "RevuRizad", "CsTimelineAnimation",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::CsTimelineAnimation;
    // Filled by StartTimeline and emptied by StopTimeline, so it has meaning only during one
    // playback.
    SCRIPT_FIELD(initialAnimatorStateInfo, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(animationsTracks, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(animator, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(editorRunner, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(gameRunner, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(animationTimelineController, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(sourcePosition);
    SCRIPT_FIELD(sourceOrientation);
    SCRIPT_FIELD(sourceSpeed);
    // These four replace the base timeline's methods, so the sequence reaches them through the
    // base type; the methods registered after them are plain ones, called by name.
    builder.Override<&Self::StartTimeline>("StartTimeline");
    builder.Override<&Self::StopTimeline>("StopTimeline");
    builder.Override<&Self::PauseTimeline>("PauseTimeline");
    builder.Override<&Self::Process>("Process");
    SCRIPT_METHOD(AddTrack);
    SCRIPT_METHOD(RemoveTrack);
    SCRIPT_METHOD(SetTracks);
    SCRIPT_METHOD(ResetAnimation);
    SCRIPT_METHOD(get_Animator);
    SCRIPT_METHOD(get_EditorRunner);
    SCRIPT_METHOD(get_GameRunner);
    SCRIPT_METHOD(get_AnimationTracks);
    SCRIPT_METHOD(set_AnimationTracks);
}
