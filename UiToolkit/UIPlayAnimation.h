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

// Starts a legacy animation, or an animator's state, through the real-time driver when a chosen notification arrives.

namespace UiToolkit
{

class UIPlayAnimation : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIPlayAnimation)
public:
    using Trigger = AnimationOrTweenTrigger;
    using Direction = AnimationOrTweenDirection;

    UIPlayAnimation();

    // Hover and press triggers play only when the value differs from the last one played.
    bool get_dualState() { return trigger == Trigger::OnPress || trigger == Trigger::OnHover; }
    void Play(bool forward, bool onlyIfDifferent);
    void Play(bool forward) { Play(forward, true); }
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }

    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    // Plays on a change of the toggle on this object, for the activation triggers.
    void OnToggle();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool isSelected);
    void OnDragOver();
    void OnDragOut();
    void OnDrop(OrrinEngine::GameObject* go);
    void OnFinished();

    OrrinEngine::Animation* target = nullptr;
    // Played when there is no legacy target.
    OrrinEngine::Animator* animator = nullptr;
    System::String* clipName = nullptr;
    Trigger trigger = Trigger::OnClick;
    Direction playDirection = Direction::Forward;
    bool resetOnPlay = false;
    bool clearSelection = false;
    AnimationOrTweenEnableCondition ifDisabledOnPlay = AnimationOrTweenEnableCondition::DoNothing;
    AnimationOrTweenDisableCondition disableWhenFinished = AnimationOrTweenDisableCondition::DoNotDisable;
    EventDelegate::List* onFinished = nullptr;
    OrrinEngine::GameObject* eventReceiver = nullptr;
    System::String* callWhenFinished = nullptr;
    bool mStarted = false;
    bool mActivated = false;
    bool dragHighlight = false;

    // The trigger whose completion delegates are running, null otherwise.
    static inline UIPlayAnimation* current = nullptr;

private:
    // Touch identifiers below -1 are the right and middle mouse buttons and the controller.
    static bool IgnoredPointer();
    bool PointerDragsThis();
};

}
