#pragma once

#include "Game/Sequencer/Kit/BaseTransition.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System
{
class String;
}
namespace OrrinEngine
{
class AudioListener;
class Camera;
}

// One cut of an observer timeline: the camera that becomes the view from its fire time on, and how the view
// changes to it.

namespace RevuRizad
{

class CsTimelineObserver;

class CsObserverKeyframe : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(CsObserverKeyframe)
public:
    using TypeOfTransition = Shared::StateMachine::TypeOfTransition;
    CsObserverKeyframe() {}

    void Fire(OrrinEngine::Camera* previousCamera);
    void UnFire();
    void End();
    void Revert();
    void Process(float time);
    // Draws a running transition, for a host's GUI pass.
    void ProcessFromOnGUI();
    Shared::BaseTransition* get_ActiveTransition() { return transition; }

    OrrinEngine::AudioListener* get_AudioListener();
    TypeOfTransition get_TransitionType() { return transitionType; }
    void set_TransitionType(TypeOfTransition value) { transitionType = value; }
    float get_TransitionDuration() { return transitionType == TypeOfTransition::Cut ? 0.0f : transitionDuration; }
    void set_TransitionDuration(float value) { transitionDuration = value; }
    OrrinEngine::Camera* get_KeyframeCamera() { return camera; }
    void set_KeyframeCamera(OrrinEngine::Camera* value) { camera = value; }
    float get_FireTime() { return fireTime; }
    // Clamped to [0, the sequence's duration] when the keyframe belongs to an observer.
    void set_FireTime(float value);

    CsTimelineObserver* observer = nullptr;
    bool prevActiveState = false;
    OrrinEngine::AudioListener* cachedListener = nullptr;
    Shared::BaseTransition* transition = nullptr;
    TypeOfTransition transitionType = TypeOfTransition::Cut;
    float transitionDuration = 0.0f;
    OrrinEngine::Camera* camera = nullptr;
    System::String* cameraPath = nullptr;
    float fireTime = 0.0f;
    bool Fired = false;
};

}
