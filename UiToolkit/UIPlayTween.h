#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "UiToolkit/AnimationOrTween.h"
#include "UiToolkit/EventDelegate.h"

namespace OrrinEngine
{
class GameObject;
}

// Plays, reverses or toggles a group of tweens on a target when a notification arrives, counts them until
// all have finished, then runs its delegates and optionally deactivates the target.

namespace UiToolkit
{

class UITweener;

class UIPlayTween : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIPlayTween)
public:
    using Trigger = AnimationOrTweenTrigger;
    using Direction = AnimationOrTweenDirection;

    UIPlayTween();

    void Play(bool forward);
    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    // Plays on a change of the toggle on this object, for the activation triggers.
    void OnToggle();
    void Update();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool isSelected);
    void OnClick();
    void OnDoubleClick();
    void OnDragOver();
    void OnDragOut();
    // Each tween of a play reports its end here once.
    void OnFinished();

    OrrinEngine::GameObject* tweenTarget = nullptr;
    int32_t tweenGroup = 0;
    Trigger trigger = Trigger::OnClick;
    Direction playDirection = Direction::Forward;
    bool resetOnPlay = false;
    bool resetIfDisabled = false;
    AnimationOrTweenEnableCondition ifDisabledOnPlay = AnimationOrTweenEnableCondition::DoNothing;
    AnimationOrTweenDisableCondition disableWhenFinished = AnimationOrTweenDisableCondition::DoNotDisable;
    bool includeChildren = false;
    EventDelegate::List* onFinished = nullptr;
    OrrinEngine::GameObject* eventReceiver = nullptr;
    System::String* callWhenFinished = nullptr;
    ScriptRuntime::ArrayOf<UITweener*>* mTweens = nullptr;
    bool mStarted = false;
    int32_t mActive = 0;
    bool mActivated = false;

    // The trigger whose completion delegates are running, null otherwise.
    static inline UIPlayTween* current = nullptr;

private:
    // Plays for the plain trigger on both values and for its True or False form on one.
    void PlayFor(Trigger plain, Trigger whenTrue, Trigger whenFalse, bool value);
};

}
