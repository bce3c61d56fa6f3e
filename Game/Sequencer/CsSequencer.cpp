/*
 * Drives a sequence: it advances a running time and passes it to the timeline containers below
 * this object, which process their timelines. Play starts a named coroutine that calls
 * UpdateSequencer with the time elapsed since previousTime; with updateOnFixedUpdate set,
 * FixedUpdate makes those calls instead. isFreshPlayback decides whether timelines are started or
 * resumed, and Stop sets it again. Skips are stored in setSkipTime and applied at the end of an
 * update. Looping, ping-pong and finishing are settled in UpdateSequencer once the time passes
 * either end.
 */
#include "Game/Sequencer/CsSequencer.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventBase.h"
#include "Game/Sequencer/CsTimelineBase.h"
#include "Game/Sequencer/CsTimelineContainer.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Game/Sequencer/CsTimelineObjectPath.h"
#include "Game/Sequencer/CsTimelineObserver.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

namespace RevuRizad
{

using ScriptRuntime::Ref;
using TransformList = System::Collections::Generic::List<OrrinEngine::Transform*>;

namespace
{
// Starting and stopping must use the same name, and it must match the method registered below. 24
// is the length of the text in bytes and has to change with it.
System::String* CoroutineName()
{
    return ScriptRuntime::InternUtf8("UpdateSequencerCoroutine", 24);
}
}

// Used by the playback passes, which run often. get_TimelineContainers searches the hierarchy on
// each call instead.
CsSequencer::Containers* CsSequencer::CachedContainers()
{
    return CachedComponentsBelow<CsTimelineContainer>(this, m_CachedContainers, m_CachedVersion);
}

template <class F>
void CsSequencer::ForEachTimeline(F visit)
{
    for (CsTimelineContainer* container : *Ref<Containers>(CachedContainers()))
        for (CsTimelineBase* timeline : *Ref<CsTimelineContainer::Timelines>(Ref<CsTimelineContainer>(container)->get_Timelines()))
            visit(Ref<CsTimelineBase>(timeline).Get());
}

// Clearing the flag makes the next Play resume the timelines, until Stop sets it again.
void CsSequencer::StartEveryTimeline()
{
    ForEachTimeline([](CsTimelineBase* timeline) { timeline->StartTimeline(); });
    isFreshPlayback = false;
}

void CsSequencer::set_RunningTime(float value)
{
    // Limits the time to 0..duration: with a duration of 10, -3 becomes 0 and 12 becomes 10.
    runningTime = value > 0.0f ? value : 0.0f;
    if (runningTime > duration)
        runningTime = duration;
    // Timelines must be started before they are processed, and this setter may be called before
    // any Play.
    if (isFreshPlayback)
        StartEveryTimeline();
    for (CsTimelineContainer* container : *Ref<Containers>(CachedContainers()))
    {
        Ref<CsTimelineContainer>(container)->ManuallySetTime(runningTime);
        Ref<CsTimelineContainer>(container)->ProcessTimelines(runningTime, playbackRate);
    }
    OnRunningTimeSet.Invoke(this);
}

void CsSequencer::set_PlaybackRate(float value)
{
    playbackRate = OrrinEngine::Mathf::Clamp(value, minPlaybackRate, maxPlaybackRate);
}

void CsSequencer::set_Duration(float value)
{
    // Zero and negative values become 0.1, so a duration set here is always positive.
    duration = value > 0.0f ? value : 0.1f;
}

TransformList* CsSequencer::get_ObservedObjects()
{
    if (!observedObjects)
        observedObjects = ScriptRuntime::New<TransformList>();
    return observedObjects;
}

int32_t CsSequencer::get_ObservedObjectCount()
{
    return get_ObservedObjects()->get_Count();
}

CsSequencer::Containers* CsSequencer::get_TimelineContainers()
{
    return ComponentsBelow<CsTimelineContainer>(this);
}

int32_t CsSequencer::get_TimelineContainerCount()
{
    return get_TimelineContainers()->get_Length();
}

CsSequencer::Containers* CsSequencer::get_SortedTimelineContainers()
{
    Containers* containers = get_TimelineContainers();
    // The sort is stable, so containers that compare equal keep their hierarchy search order. It
    // reorders the array just fetched, in place.
    std::stable_sort(containers->begin(), containers->end(), [](CsTimelineContainer* a, CsTimelineContainer* b) {
        return CsTimelineContainer::Comparer(a, b) < 0;
    });
    return containers;
}

// The pause between coroutine updates: 0.01 at normal time scale, 0.005 at half. It sets only how
// often updates run, since each one measures the time that really passed.
float CsSequencer::get_SequenceUpdateRate()
{
    return 0.01f * OrrinEngine::Time::get_timeScale();
}

void CsSequencer::Play()
{
    PlaybackStarted.Invoke(this);
    StartCoroutine(CoroutineName());
    if (isFreshPlayback)
        StartEveryTimeline();
    else
        ForEachTimeline([](CsTimelineBase* timeline) { timeline->ResumeTimeline(); });
    playing = true;
    // Without this, the first update would count the time spent paused or stopped. Pausing at 20
    // and resuming at 50 would jump ahead by 30 seconds at rate 1.
    previousTime = OrrinEngine::Time::get_time();
}

void CsSequencer::Pause()
{
    PlaybackPaused.Invoke(this);
    // Time stands still because UpdateSequencer advances only while this is true. isFreshPlayback
    // is left alone, so Play later resumes.
    playing = false;
    ForEachTimeline([](CsTimelineBase* timeline) { timeline->PauseTimeline(); });
}

void CsSequencer::Stop()
{
    // Raised before the reset, so listeners can still read the time at which playback stopped.
    PlaybackStopped.Invoke(this);
    StopCoroutine(CoroutineName());
    ForEachTimeline(
        [](CsTimelineBase* timeline)
        {
            // Observer timelines are stopped whether or not they have an affected object; others
            // are skipped if theirs is gone. The comparison is on the exact class, so a type
            // derived from CsTimelineObserver would need a live object.
            if (timeline->GetClass() == ScriptRuntime::ClassOf<CsTimelineObserver>() ||
                Game::ObjectAlive(timeline->get_AffectedObject()))
                timeline->StopTimeline();
        });
    isFreshPlayback = true;
    playing = false;
    runningTime = 0.0f;
}

void CsSequencer::TogglePlayback()
{
    if (playing)
        Pause();
    else
        Play();
}

void CsSequencer::End()
{
    // Raised before the loop check. UpdateSequencer handles both repeating modes before it gets
    // here, so this early return matters for direct calls, where a repeating sequence leaves its
    // timelines unended.
    PlaybackFinished.Invoke(this);
    if (isLoopingSequence || isPingPongingSequence)
        return;
    ForEachTimeline(
        [](CsTimelineBase* timeline)
        {
            if (Game::ObjectAlive(timeline->get_AffectedObject()))
                timeline->EndTimeline();
        });
}

void CsSequencer::SkipTimelineTo(float time)
{
    // A sequence standing at 0 is played first so that its timelines have been started before they
    // are skipped. One paused at a later time stays paused.
    if (!(runningTime > 0.0f) && !playing)
        Play();
    setSkipTime = time;
}

void CsSequencer::UpdateSequencer(float deltaTime)
{
    if (playing)
    {
        // Kept unclamped because the overshoot is needed below for looping and ping-pong.
        // Timelines get the clamped sampleTime, while the BeforeUpdate and AfterUpdate listeners
        // get this raw value.
        runningTime += deltaTime * playbackRate;
        float sampleTime = runningTime > 0.0f ? runningTime : 0.0f;
        if (sampleTime > duration)
            sampleTime = duration;
        BeforeUpdate.Invoke(this, runningTime);
        for (CsTimelineContainer* container : *Ref<Containers>(CachedContainers()))
            Ref<CsTimelineContainer>(container)->ProcessTimelines(sampleTime, playbackRate);
        AfterUpdate.Invoke(this, runningTime);
        // The end that counts depends on direction, so a reversed sequence sitting at its duration
        // is not taken as finished.
        const bool forwardEnd = playbackRate > 0.0f && runningTime >= duration;
        const bool backwardEnd = playbackRate < 0.0f && runningTime <= 0.0f;
        if (forwardEnd || backwardEnd)
        {
            if (isLoopingSequence)
            {
                // Carries the overshoot into the next pass so no time is lost. With a duration of
                // 10, 10.3 restarts at 0.3, and -0.3 in reverse restarts at 9.7. It must be
                // computed before Stop, which zeroes runningTime.
                const float carry = forwardEnd ? runningTime - duration : runningTime + duration;
                Stop();
                runningTime = carry;
                Play();
                // Samples the timelines at the carried time right away. If the step spanned
                // several passes, this call loops again: 25 with a duration of 10 becomes 15, then
                // 5.
                UpdateSequencer(0.0f);
                return;
            }
            if (isPingPongingSequence)
            {
                // Reflects the overshoot at the end that was reached: with a duration of 10, 10.3
                // becomes 9.7, and -0.3 becomes 0.3. Looping is tested first, so it wins if both
                // flags are set.
                runningTime = forwardEnd ? duration + (duration - runningTime) : -runningTime;
                playbackRate = -playbackRate;
                return;
            }
            // Cleared before End, so PlaybackFinished listeners see a sequence that is no longer
            // playing. Unlike Stop, this path leaves runningTime and isFreshPlayback as they are.
            playing = false;
            StopCoroutine(CoroutineName());
            End();
        }
    }
    // Outside the playing check, so a paused sequence can be skipped too. -1 means that no skip is
    // waiting, and only positive times are acted on.
    if (setSkipTime > 0.0f)
    {
        for (CsTimelineContainer* container : *Ref<Containers>(CachedContainers()))
            Ref<CsTimelineContainer>(container)->SkipTimelineTo(setSkipTime);
        runningTime = setSkipTime;
        previousTime = OrrinEngine::Time::get_time();
        setSkipTime = -1.0f;
    }
}

ScriptRuntime::Enumerator CsSequencer::UpdateSequencerCoroutine()
{
    // Setting updateOnFixedUpdate ends the coroutine at its next wake-up, and FixedUpdate then
    // takes over.
    while (!updateOnFixedUpdate)
    {
        // Read once and stored after the update, so consecutive steps join up without gaps.
        const float now = OrrinEngine::Time::get_time();
        UpdateSequencer(now - previousTime);
        previousTime = now;
        co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(get_SequenceUpdateRate());
    }
}

void CsSequencer::FixedUpdate()
{
    // Keeps the two drivers apart; otherwise both would advance the same running time.
    if (!updateOnFixedUpdate)
        return;
    const float now = OrrinEngine::Time::get_time();
    UpdateSequencer(now - previousTime);
    previousTime = now;
}

void CsSequencer::OnDestroy()
{
    StopCoroutine(CoroutineName());
}

// A single pass that lets event, observer and object path timelines fix up their references. A
// timeline takes the first branch whose type it matches, and other kinds are left alone.
void CsSequencer::Start()
{
    for (CsTimelineContainer* container : *Ref<Containers>(get_TimelineContainers()))
    {
        if (!Game::ObjectAlive(container))
            continue;
        for (CsTimelineBase* timeline : *Ref<CsTimelineContainer::Timelines>(Ref<CsTimelineContainer>(container)->get_Timelines()))
        {
            if (auto* events = ScriptRuntime::As<CsTimelineEvent>(timeline))
            {
                for (CsEventBase* event : *Ref<CsTimelineEvent::Events>(events->get_Events()))
                    Ref<CsEventBase>(event)->FixupAdditionalObjects();
            }
            else if (auto* observer = ScriptRuntime::As<CsTimelineObserver>(timeline))
                observer->FixupKeyframeCameras();
            else if (auto* path = ScriptRuntime::As<CsTimelineObjectPath>(timeline))
                path->FixupAdditionalObjects();
        }
    }
}

CsTimelineContainer* CsSequencer::CreateNewTimelineContainer(OrrinEngine::Transform* affectedObject)
{
    // Checked first, so a null or destroyed object does not leave an empty container behind.
    if (!Game::ObjectAlive(affectedObject))
        RaiseMissing("a timeline container needs an affected object");
    Ref<OrrinEngine::GameObject> object(ScriptRuntime::New<OrrinEngine::GameObject>(
        CsString("Timelines for " + CsName(affectedObject))));
    // Parenting under this sequencer is what lets the searches below it find the new container.
    object->get_transform()->set_parent(get_transform().Get());
    Ref<CsTimelineContainer> container(object->AddComponent<CsTimelineContainer>());
    container->set_AffectedObject(affectedObject);
    // Numbering goes one past the highest index found: if that is 4, the new container gets 5.
    // Gaps left by deleted containers are not filled, and negative indices are ignored.
    int32_t greatest = 0;
    for (CsTimelineContainer* other : *Ref<Containers>(get_TimelineContainers()))
        greatest = std::max(greatest, Ref<CsTimelineContainer>(other)->index);
    container->index = greatest + 1;
    return container.Get();
}

bool CsSequencer::HasTimelineContainerFor(OrrinEngine::Transform* affectedObject)
{
    return GetTimelineContainerFor(affectedObject) != nullptr;
}

// Returns the first match in search order, or null when there is none. Objects are compared with
// the engine's own equality, not by raw pointer.
CsTimelineContainer* CsSequencer::GetTimelineContainerFor(OrrinEngine::Transform* affectedObject)
{
    for (CsTimelineContainer* container : *Ref<Containers>(get_TimelineContainers()))
        if (OrrinEngine::Object::op_Equality(Ref<CsTimelineContainer>(container)->get_AffectedObject(), affectedObject))
            return container;
    return nullptr;
}

void CsSequencer::DeleteTimelineContainer(CsTimelineContainer* timelineContainer)
{
    // Destroys the whole object, not just the component, so the timelines below it go too. It
    // takes effect before the call returns, so the pointer must not be used afterwards.
    OrrinEngine::Object::DestroyImmediate(Ref<CsTimelineContainer>(timelineContainer)->get_gameObject().Get());
}

// Removes one occurrence at most; an object that is not in the list changes nothing.
void CsSequencer::RemoveObservedObject(OrrinEngine::Transform* observedObject)
{
    TransformList* list = get_ObservedObjects();
    if (list->Contains(observedObject))
        list->Remove(observedObject);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(PlaybackDelegate, System::MulticastDelegate, "", "PlaybackDelegate", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(RevuRizad::CsSequencer*)>::DefineInvoke<PlaybackDelegate>(builder.GetClass());
}

// Carries a second argument, the running time, which may lie outside 0..duration when an update
// overshoots.
SCRIPT_DEFINE_CLASS_FLAGS(UpdateDelegate, System::MulticastDelegate, "", "UpdateDelegate", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(RevuRizad::CsSequencer*, float)>::DefineInvoke<UpdateDelegate>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSequencer, OrrinEngine::ScriptBehaviour, "RevuRizad", "CsSequencer",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::CsSequencer;
    SCRIPT_FIELD(observedObjects);
    SCRIPT_FIELD(runningTime);
    SCRIPT_FIELD(playbackRate);
    SCRIPT_FIELD(version);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(isLoopingSequence);
    SCRIPT_FIELD(isPingPongingSequence);
    SCRIPT_FIELD(updateOnFixedUpdate);
    SCRIPT_FIELD(playing, kFieldPrivate);
    SCRIPT_FIELD(isFreshPlayback, kFieldPrivate);
    SCRIPT_FIELD(previousTime, kFieldPrivate);
    SCRIPT_FIELD(minPlaybackRate, kFieldPrivate);
    SCRIPT_FIELD(maxPlaybackRate, kFieldPrivate);
    SCRIPT_FIELD(setSkipTime, kFieldPrivate);
    // The cache and its version are left out of saved data because they can be rebuilt from the
    // hierarchy.
    SCRIPT_FIELD(m_CachedContainers, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CachedVersion, kFieldPrivate | kFieldNotSerialized);
    builder.EventField<&Self::PlaybackStarted>("PlaybackStarted");
    builder.EventField<&Self::PlaybackStopped>("PlaybackStopped");
    builder.EventField<&Self::PlaybackPaused>("PlaybackPaused");
    builder.EventField<&Self::PlaybackFinished>("PlaybackFinished");
    builder.EventField<&Self::BeforeUpdate>("BeforeUpdate");
    builder.EventField<&Self::AfterUpdate>("AfterUpdate");
    builder.EventField<&Self::OnRunningTimeSet>("OnRunningTimeSet");
    SCRIPT_METHOD(get_RunningTime);
    SCRIPT_METHOD(set_RunningTime);
    SCRIPT_METHOD(get_PlaybackRate);
    SCRIPT_METHOD(set_PlaybackRate);
    SCRIPT_METHOD(get_Duration);
    SCRIPT_METHOD(set_Duration);
    SCRIPT_METHOD(get_IsPlaying);
    SCRIPT_METHOD(get_IsComplete);
    SCRIPT_METHOD(get_HasSequenceBeenStarted);
    SCRIPT_METHOD(get_TimelineContainers);
    SCRIPT_METHOD(get_SequenceUpdateRate);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(TogglePlayback);
    SCRIPT_METHOD(SkipTimelineTo);
    SCRIPT_METHOD(SetPlaybackTime);
    SCRIPT_METHOD(UpdateSequencer);
    SCRIPT_METHOD(End);
    SCRIPT_METHOD(CreateNewTimelineContainer);
    // Must stay registered under this name, as Play starts the coroutine by name.
    SCRIPT_METHOD(UpdateSequencerCoroutine);
    // Script add and remove methods are registered for three of the seven events: started,
    // finished and running time set.
    SCRIPT_METHOD(add_PlaybackStarted);
    SCRIPT_METHOD(remove_PlaybackStarted);
    SCRIPT_METHOD(add_PlaybackFinished);
    SCRIPT_METHOD(remove_PlaybackFinished);
    SCRIPT_METHOD(add_OnRunningTimeSet);
    SCRIPT_METHOD(remove_OnRunningTimeSet);
}
