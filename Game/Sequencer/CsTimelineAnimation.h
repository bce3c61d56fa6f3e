#pragma once

#include "Game/Sequencer/CsTimelineBase.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace System
{
class String;
}
namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}
namespace OrrinEngine
{
class Animator;
struct AnimatorStateInfo;
}

namespace RevuRizad
{
class AnimationClipData;
}

// The form of the clip state predicates (AnimationClipData::IsClipRunning and the others).
class StateCheck : public ScriptRuntime::DelegateOf<bool(float, RevuRizad::AnimationClipData*)>
{
    SCRIPT_CLASS(StateCheck)
};

// Drives the affected object's state-machine animator from clips laid on tracks (one track a layer), replaying
// the running clips at the sequence time and advancing the animator in small fixed steps, so the pose depends
// only on the sequence time.

namespace RevuRizad
{

class AnimationTrack;
class CsTimelineAnimation;
class AnimationTimelineController;

class AnimationClipData : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(AnimationClipData)
public:
    AnimationClipData() {}

    float get_StartTime() { return startTime; }
    void set_StartTime(float value)
    {
        startTime = value;
        dirty = true;
    }
    float get_PlaybackDuration() { return playbackDuration; }
    void set_PlaybackDuration(float value)
    {
        playbackDuration = value;
        dirty = true;
    }
    float get_StateDuration() { return stateDuration; }
    // Refuses a length that is not above 0: the normalized time divides by it.
    void set_StateDuration(float value);
    System::String* get_StateName() { return stateName; }
    void set_StateName(System::String* value)
    {
        stateName = value;
        dirty = true;
    }
    bool get_CrossFade() { return crossFade; }
    void set_CrossFade(bool value) { crossFade = value; }
    float get_TransitionDuration() { return transitionDuration; }
    void set_TransitionDuration(float value) { transitionDuration = value; }
    AnimationTrack* get_Track() { return track; }
    void set_Track(AnimationTrack* value)
    {
        track = value;
        dirty = true;
    }
    OrrinEngine::GameObject* get_TargetObject() { return targetObject; }
    void set_TargetObject(OrrinEngine::GameObject* value)
    {
        targetObject = value;
        dirty = true;
    }
    bool get_Dirty() { return dirty; }
    void set_Dirty(bool value) { dirty = value; }
    float get_EndTime() { return startTime + playbackDuration; }
    // The state name without its layer ("Base Layer.Run" is "Run").
    System::String* get_FriendlyName();

    static bool IsClipNotRunning(float sequencerTime, AnimationClipData* clipData);
    static bool IsClipRunning(float sequencerTime, AnimationClipData* clipData);
    static bool IsClipFinished(float sequencerTime, AnimationClipData* clipData);

    bool crossFade = false;
    float transitionDuration = 0.0f;
    float startTime = 0.0f;
    float playbackDuration = 0.0f;
    float stateDuration = 0.0f;
    System::String* stateName = nullptr;
    AnimationTrack* track = nullptr;
    OrrinEngine::GameObject* targetObject = nullptr;
    bool dirty = false;
    int32_t RunningLayer = 0;
};

class AnimationTrack : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(AnimationTrack)
public:
    using Clips = System::Collections::Generic::List<AnimationClipData*>;
    AnimationTrack() {}

    Clips* get_TrackClips();
    int32_t get_Layer() { return layer; }
    void set_Layer(int32_t value) { layer = value; }
    // Raises "Track already contains Clip".
    void AddClip(AnimationClipData* clipData);
    // Raises "Track doesn't contains Clip".
    void RemoveClip(AnimationClipData* clipData);
    void SortClips();
    void SetClipData(Clips* animationClipData) { trackClipList = animationClipData; }

    Clips* trackClipList = nullptr;
    int32_t layer = 0;
};

// The runner that plays the running clips and steps the animator as the sequence time moves.
class CsTimelineAnimationEditorRunner : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(CsTimelineAnimationEditorRunner)
public:
    static constexpr float kMinimumStep = 0.001f;
    static constexpr int32_t kMaximumSteps = 1000;
    CsTimelineAnimationEditorRunner() {}

    // The (sample time, animator step) pairs that take the animator from previousTime to sequenceTime forward
    // in steps of rate. A time scale of 0 still steps (kMinimumStep), and a long jump takes at most
    // kMaximumSteps steps, each longer.
    static std::vector<std::pair<float, float>> PlanSteps(float previousTime, float sequenceTime, float rate);
    // The running clips to play at a sample time, by start time.
    std::vector<AnimationClipData*> RunningClips(float sampleTime);
    void Process(float sequenceTime, float playbackRate);
    void PlayClip(AnimationClipData* clipToPlay, int32_t layer, float sequenceTime);
    void PauseTimeline();
    void Stop() { previousTime = 0.0f; }
    OrrinEngine::Animator* get_Animator();
    void set_Animator(OrrinEngine::Animator* value) { animator = value; }
    CsTimelineAnimation* get_AnimationTimeline() { return animationTimeline; }
    void set_AnimationTimeline(CsTimelineAnimation* value) { animationTimeline = value; }

    OrrinEngine::Animator* animator = nullptr;
    CsTimelineAnimation* animationTimeline = nullptr;
    AnimationTrack::Clips* allClips = nullptr;
    float previousTime = 0.0f;
};

// Kept with the timeline and emptied when it stops; it plays nothing itself.
class CsTimelineAnimationGameRunner : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(CsTimelineAnimationGameRunner)
public:
    CsTimelineAnimationGameRunner() {}
    void Clear();

    AnimationTrack::Clips* allClips = nullptr;
    AnimationTrack::Clips* notRunningClips = nullptr;
    AnimationTrack::Clips* runningClips = nullptr;
    AnimationTrack::Clips* finishedClips = nullptr;
    AnimationTrack::Clips* newProcessingClips = nullptr;
};

class CsTimelineAnimation : public CsTimelineBase
{
    SCRIPT_CLASS(CsTimelineAnimation)
public:
    using Tracks = System::Collections::Generic::List<AnimationTrack*>;
    using LayerStates = System::Collections::Generic::Dictionary<int32_t, OrrinEngine::AnimatorStateInfo>;
    CsTimelineAnimation() {}

    void StartTimeline();
    void StopTimeline();
    void PauseTimeline();
    void Process(float sequenceTime, float playbackRate);

    // The affected object's animator, found on first use; null without one.
    OrrinEngine::Animator* get_Animator();
    CsTimelineAnimationEditorRunner* get_EditorRunner();
    CsTimelineAnimationGameRunner* get_GameRunner();
    Tracks* get_AnimationTracks();
    void set_AnimationTracks(Tracks* value) { animationsTracks = value; }
    void AddTrack(AnimationTrack* animationTrack);
    void RemoveTrack(AnimationTrack* animationTrack);
    void SetTracks(Tracks* animationTracks) { animationsTracks = animationTracks; }
    void ResetAnimation();

    LayerStates* initialAnimatorStateInfo = nullptr;
    Tracks* animationsTracks = nullptr;
    OrrinEngine::Animator* animator = nullptr;
    CsTimelineAnimationEditorRunner* editorRunner = nullptr;
    CsTimelineAnimationGameRunner* gameRunner = nullptr;
    AnimationTimelineController* animationTimelineController = nullptr;
    OrrinEngine::Vector3 sourcePosition;
    OrrinEngine::Quaternion sourceOrientation = OrrinEngine::Quaternion::get_identity();
    float sourceSpeed = 1.0f;

private:
    bool Ready();
};

// Added to the animator's object while a timeline plays it with root motion: the animator's root pose goes onto
// the object instead of being applied by the engine.
class AnimationTimelineController : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationTimelineController)
public:
    AnimationTimelineController() {}
    void OnAnimatorMove();
    OrrinEngine::Animator* get_Animator();
    CsTimelineAnimation* get_AnimationTimeline() { return animationTimeline; }
    void set_AnimationTimeline(CsTimelineAnimation* value) { animationTimeline = value; }

    OrrinEngine::Animator* animator = nullptr;
    CsTimelineAnimation* animationTimeline = nullptr;
};

} // namespace RevuRizad
