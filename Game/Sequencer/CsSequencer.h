/*
 * Declares the component that owns a sequence's clock and the timeline containers it drives. Play,
 * Pause, Stop and the update steps act on one shared set of fields: runningTime, playbackRate,
 * duration and the playing and isFreshPlayback flags. Code outside follows progress through the
 * events, which are exposed only as add and remove pairs by the accessors. The private helpers
 * give the update steps a cached view of the containers.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace ScriptRuntime
{
// Forward declarations are enough here because the header uses these types only through pointers;
// code that looks inside a list or an array has to include the full type itself.
template <class T>
class ArrayOf;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine
{
class Transform;
}

namespace RevuRizad
{
class CsSequencer;
class CsTimelineContainer;
}

// Handlers receive the sequencer that raised the event, so one handler can serve several
// sequences. The type sits in the global namespace, which is why its signature spells out
// RevuRizad.
class PlaybackDelegate : public ScriptRuntime::DelegateOf<void(RevuRizad::CsSequencer*)>
{
    SCRIPT_CLASS(PlaybackDelegate)
};

// Like PlaybackDelegate with an extra float, used by the events around an update.
class UpdateDelegate : public ScriptRuntime::DelegateOf<void(RevuRizad::CsSequencer*, float)>
{
    SCRIPT_CLASS(UpdateDelegate)
};

// Plays one authored sequence: the tree of timeline containers under its object. Owns the running time and the
// rate, loops or ping-pongs at the ends, and steps every timeline from a coroutine about every 0.01 s of game
// time (or from the fixed step). The tree is asked again whenever a hierarchy changes shape, so edits take part
// from the next step on.

namespace RevuRizad
{

class CsSequencer : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CsSequencer)
public:
    using Containers = ScriptRuntime::ArrayOf<CsTimelineContainer*>;
    CsSequencer() {}

    float get_RunningTime() { return runningTime; }
    void set_RunningTime(float value);
    float get_PlaybackRate() { return playbackRate; }
    void set_PlaybackRate(float value);
    // Goes through the property setter, so whatever that setter enforces holds for both ways of
    // changing the rate.
    void SetPlaybackRate(float rate) { set_PlaybackRate(rate); }
    float get_Duration() { return duration; }
    // Stores 0.1 for a length that is not positive.
    void set_Duration(float value);
    int32_t get_Version() { return version; }
    void set_Version(int32_t value) { version = value; }
    bool get_IsLopping() { return isLoopingSequence; }
    // Looping and ping-pong are independent flags: setting one does not clear the other, so both
    // can be true at once.
    void set_IsLopping(bool value) { isLoopingSequence = value; }
    bool get_IsPingPonging() { return isPingPongingSequence; }
    void set_IsPingPonging(bool value) { isPingPongingSequence = value; }
    bool get_UpdateOnFixedUpdate() { return updateOnFixedUpdate; }
    void set_UpdateOnFixedUpdate(bool value) { updateOnFixedUpdate = value; }
    float get_MinPlaybackRate() { return minPlaybackRate; }
    float get_MaxPlaybackRate() { return maxPlaybackRate; }
    bool get_IsPlaying() { return playing; }
    // True only when not playing and the time has reached the duration: 10 of 10 while stopped is
    // complete, 4 of 10 while paused is not.
    bool get_IsComplete() { return !playing && !(runningTime < duration); }
    // Stays true through a pause, since it follows isFreshPlayback and not playing.
    bool get_HasSequenceBeenStarted() { return !isFreshPlayback; }
    System::Collections::Generic::List<OrrinEngine::Transform*>* get_ObservedObjects();
    int32_t get_ObservedObjectCount();
    Containers* get_TimelineContainers();
    int32_t get_TimelineContainerCount();
    Containers* get_SortedTimelineContainers();
    // 0.01 s times the engine's time scale.
    static float get_SequenceUpdateRate();

    void Play();
    void Pause();
    void Stop();
    void TogglePlayback();
    void SkipTimelineTo(float time);
    // Same path as assigning the running time; it adds no skip logic of its own, unlike the
    // separate SkipTimelineTo.
    void SetPlaybackTime(float time) { set_RunningTime(time); }
    void UpdateSequencer(float deltaTime);
    void End();

    CsTimelineContainer* CreateNewTimelineContainer(OrrinEngine::Transform* affectedObject);
    bool HasTimelineContainerFor(OrrinEngine::Transform* affectedObject);
    CsTimelineContainer* GetTimelineContainerFor(OrrinEngine::Transform* affectedObject);
    void DeleteTimelineContainer(CsTimelineContainer* timelineContainer);
    void RemoveObservedObject(OrrinEngine::Transform* observedObject);

    void Start();
    void FixedUpdate();
    void OnDestroy();
    ScriptRuntime::Enumerator UpdateSequencerCoroutine();

    void add_PlaybackStarted(PlaybackDelegate* handler) { PlaybackStarted.add(handler); }
    void remove_PlaybackStarted(PlaybackDelegate* handler) { PlaybackStarted.remove(handler); }
    void add_PlaybackStopped(PlaybackDelegate* handler) { PlaybackStopped.add(handler); }
    void remove_PlaybackStopped(PlaybackDelegate* handler) { PlaybackStopped.remove(handler); }
    void add_PlaybackPaused(PlaybackDelegate* handler) { PlaybackPaused.add(handler); }
    void remove_PlaybackPaused(PlaybackDelegate* handler) { PlaybackPaused.remove(handler); }
    void add_PlaybackFinished(PlaybackDelegate* handler) { PlaybackFinished.add(handler); }
    void remove_PlaybackFinished(PlaybackDelegate* handler) { PlaybackFinished.remove(handler); }
    void add_BeforeUpdate(UpdateDelegate* handler) { BeforeUpdate.add(handler); }
    void remove_BeforeUpdate(UpdateDelegate* handler) { BeforeUpdate.remove(handler); }
    void add_AfterUpdate(UpdateDelegate* handler) { AfterUpdate.add(handler); }
    void remove_AfterUpdate(UpdateDelegate* handler) { AfterUpdate.remove(handler); }
    // The delegate carries no time value, so a handler reads get_RunningTime from the sequencer it
    // is given.
    void add_OnRunningTimeSet(PlaybackDelegate* handler) { OnRunningTimeSet.add(handler); }
    void remove_OnRunningTimeSet(PlaybackDelegate* handler) { OnRunningTimeSet.remove(handler); }

    System::Collections::Generic::List<OrrinEngine::Transform*>* observedObjects = nullptr;
    float runningTime = 0.0f;
    float playbackRate = 1.0f;
    int32_t version = 2;
    // In seconds. Writing the field directly bypasses the 0.1 fallback that set_Duration applies
    // to zero and negative lengths.
    float duration = 10.0f;
    bool isLoopingSequence = false;
    bool isPingPongingSequence = false;
    bool updateOnFixedUpdate = false;
    bool playing = false;
    bool isFreshPlayback = true;
    float previousTime = 0.0f;
    // The lower limit is negative, so the range from -100 to 100 covers backward playback as well
    // as forward.
    float minPlaybackRate = -100.0f;
    float maxPlaybackRate = 100.0f;
    float setSkipTime = -1.0f;
    // An empty event raises nothing, so no placeholder handler is needed.
    ScriptRuntime::Event<PlaybackDelegate> PlaybackStarted;
    ScriptRuntime::Event<PlaybackDelegate> PlaybackStopped;
    ScriptRuntime::Event<PlaybackDelegate> PlaybackPaused;
    ScriptRuntime::Event<PlaybackDelegate> PlaybackFinished;
    ScriptRuntime::Event<UpdateDelegate> BeforeUpdate;
    ScriptRuntime::Event<UpdateDelegate> AfterUpdate;
    ScriptRuntime::Event<PlaybackDelegate> OnRunningTimeSet;

private:
    // Containers, as the update steps see them.
    Containers* CachedContainers();
    // A member template without a body in the class can be used only where its definition is
    // visible, so its callers belong in the same source file as that definition.
    template <class F>
    void ForEachTimeline(F visit);
    void StartEveryTimeline();
    Containers* m_CachedContainers = nullptr;
    // Belongs to the container cache and is separate from version, the public number behind
    // get_Version.
    int32_t m_CachedVersion = 0;
};

}
