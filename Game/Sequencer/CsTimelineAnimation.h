#pragma once

#include "Game/Sequencer/CsTimelineBase.h"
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
}

// Drives the affected object's state-machine animator from clips laid on tracks (one track a layer), replaying
// the running clips at the sequence time and advancing the animator in small fixed steps, so the pose depends
// only on the sequence time.

namespace RevuRizad
{

class AnimationTrack;
class CsTimelineAnimation;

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
    void PauseTimeline();
    void Stop() { previousTime = 0.0f; }

    CsTimelineAnimation* animationTimeline = nullptr;
    AnimationTrack::Clips* allClips = nullptr;
    float previousTime = 0.0f;
};

class CsTimelineAnimation : public CsTimelineBase
{
    SCRIPT_CLASS(CsTimelineAnimation)
public:
    using Tracks = System::Collections::Generic::List<AnimationTrack*>;
    CsTimelineAnimation() {}

    void StartTimeline();
    void StopTimeline();
    void PauseTimeline();
    void Process(float sequenceTime, float playbackRate);

    CsTimelineAnimationEditorRunner* get_EditorRunner();
    Tracks* get_AnimationTracks();
    void set_AnimationTracks(Tracks* value) { animationsTracks = value; }
    void AddTrack(AnimationTrack* animationTrack);
    void RemoveTrack(AnimationTrack* animationTrack);
    void SetTracks(Tracks* animationTracks) { animationsTracks = animationTracks; }
    void ResetAnimation();

    Tracks* animationsTracks = nullptr;
    CsTimelineAnimationEditorRunner* editorRunner = nullptr;
    OrrinEngine::Vector3 sourcePosition;
    OrrinEngine::Quaternion sourceOrientation = OrrinEngine::Quaternion::get_identity();
    float sourceSpeed = 1.0f;
};

} // namespace RevuRizad
