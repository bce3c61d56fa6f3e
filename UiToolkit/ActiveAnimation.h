#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "UiToolkit/AnimationOrTween.h"
#include "UiToolkit/EventDelegate.h"

namespace OrrinEngine
{
class Animation;
class GameObject;
}

// Plays a legacy animation forward or back on real time, so it runs while the game is paused, and announces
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
    System::String* mClip = nullptr;

    // The animation whose completion delegates are running, null otherwise.
    static inline ActiveAnimation* current = nullptr;

private:
    void AnnounceEnd();
};

}
