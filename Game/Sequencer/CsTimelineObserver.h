#pragma once

#include "Game/Sequencer/CsTimelineBase.h"
#include "ScriptApi/Services/LayerMask.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine
{
class AudioListener;
class Camera;
class RenderTexture;
}

// The camera track of a sequence: each keyframe names the camera that is the view from its fire time on. On
// start it snapshots every camera it may touch and switches them off; on stop it puts them back.

namespace RevuRizad
{

class CsObserverKeyframe;

class SnapShotEntry : public System::Object
{
    SCRIPT_CLASS(SnapShotEntry)
public:
    SnapShotEntry() {}
    OrrinEngine::Camera* camera = nullptr;
    OrrinEngine::AudioListener* listener = nullptr;
    OrrinEngine::RenderTexture* target = nullptr;
    bool state = false;
};

class CsTimelineObserver : public CsTimelineBase
{
    SCRIPT_CLASS(CsTimelineObserver)
public:
    using Keyframes = System::Collections::Generic::List<CsObserverKeyframe*>;
    using Cameras = System::Collections::Generic::List<OrrinEngine::Camera*>;
    using Snapshots = System::Collections::Generic::List<SnapShotEntry*>;
    CsTimelineObserver() {}

    void StartTimeline();
    // Also forgets the active keyframe and the keyframes' fired flags, so a later start cuts to its first
    // camera again.
    void StopTimeline();
    void SkipTimelineTo(float time) { Process(time, 1.0f); }
    void ManuallySetTime(float sequencerTime) { Process(sequencerTime, 1.0f); }
    void Process(float sequencerTime, float playbackRate);

    CsObserverKeyframe* AddKeyframe(CsObserverKeyframe* keyframe);
    void RemoveKeyframe(CsObserverKeyframe* keyframe);
    void SetKeyframes(Keyframes* keyframes) { observerKeyframes = keyframes; }
    void SortKeyframes();
    static int32_t KeyframeComparer(CsObserverKeyframe* a, CsObserverKeyframe* b);
    void CreateSnapshot();
    void RevertToSnapshot();
    void DisableAllCameras();
    Cameras* AllValidCameras();
    bool IsValidCamera(OrrinEngine::Camera* testCamera);
    bool ValidatePreviousSnapshot();
    CsObserverKeyframe* KeyframeBefore(CsObserverKeyframe* currentlyActiveKeyframe);
    Keyframes* CollectAllKeyframesBetween(CsObserverKeyframe* prevKeyframe, CsObserverKeyframe* currentKeyframe);
    // The sequencer's start: each keyframe finds its camera again by its path.
    void FixupKeyframeCameras();
    void Update();
    void OnEditorUndo() {}

    Keyframes* get_Keyframes();

    Keyframes* observerKeyframes = nullptr;
    Snapshots* currentSnapshots = nullptr;
    Cameras* camerasAtLastSnapShot = nullptr;
    OrrinEngine::LayerMask layersToIgnore;
    CsObserverKeyframe* CurrentlyActiveKeyframe = nullptr;

private:
    void SwitchForward(Keyframes* between, bool fromKeyframe, float sequencerTime, CsObserverKeyframe* target);
    void SwitchBackward(Keyframes* between, CsObserverKeyframe* target);
};

}
