#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "UiToolkit/AnimationOrTween.h"
#include "UiToolkit/EventDelegate.h"

namespace OrrinEngine
{
class Animation;
class Animator;
class GameObject;
}

// Plays a legacy animation, or an animator's state, forward or back on real time, so it runs while the game is paused, and announces
// the end to its delegates; optionally deactivates the object after finishing in one direction.

namespace UiToolkit
{

class ActiveAnimation : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ActiveAnimation)
public:
    using Direction = AnimationOrTweenDirection;

    ActiveAnimation();

    bool get_isPlaying();
    // The animator's normalised time in its current state on layer 0, within 0..1.
    float get_playbackTime();
    void Play(System::String* clipName, Direction playDirection);
    // Back to the start of the last direction, without sampling.
    void Reset();
    // To the end of the last direction; the next update announces it.
    void Finish();
    void Start();
    void Update();

    // Null when the object is inactive and the condition does not activate it.
    static ActiveAnimation* Play(OrrinEngine::Animation* anim, System::String* clipName, Direction playDirection,
                                 AnimationOrTweenEnableCondition enableBeforePlay,
                                 AnimationOrTweenDisableCondition disableCondition);
    // With IgnoreDisabledState an inactive animator's object plays as it is.
    static ActiveAnimation* Play(OrrinEngine::Animator* anim, System::String* clipName, Direction playDirection,
                                 AnimationOrTweenEnableCondition enableBeforePlay,
                                 AnimationOrTweenDisableCondition disableCondition);
    static ActiveAnimation* Play(OrrinEngine::Animation* anim, System::String* clipName, Direction playDirection)
    {
        return Play(anim, clipName, playDirection, AnimationOrTweenEnableCondition::DoNothing,
                    AnimationOrTweenDisableCondition::DoNotDisable);
    }
    static ActiveAnimation* Play(OrrinEngine::Animation* anim, Direction playDirection)
    {
        return Play(anim, nullptr, playDirection);
    }

    EventDelegate::List* onFinished = nullptr;
    OrrinEngine::GameObject* eventReceiver = nullptr;
    System::String* callWhenFinished = nullptr;
    OrrinEngine::Animation* mAnim = nullptr;
    Direction mLastDirection = Direction::Toggle;
    Direction mDisableDirection = Direction::Toggle;
    bool mNotify = false;
    OrrinEngine::Animator* mAnimator = nullptr;
    System::String* mClip = nullptr;

    // The animation whose completion delegates are running, null otherwise.
    static inline ActiveAnimation* current = nullptr;

private:
    void AnnounceEnd();
    // Activates the object when asked and allowed; false when it stays inactive and must not play.
    static bool ReadyObject(OrrinEngine::GameObject* go, AnimationOrTweenEnableCondition enableBeforePlay);
    static ActiveAnimation* DriverOn(OrrinEngine::GameObject* go, AnimationOrTweenDisableCondition disableCondition);
    void PlayAndPose(System::String* clipName, Direction playDirection);
    void UpdateAnimator(float delta);
};

}
