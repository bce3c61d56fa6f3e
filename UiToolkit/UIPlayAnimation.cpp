/*
 * Turns interface notifications into plays of an animation. Each handler checks that the component
 * is enabled and that its trigger matches, then calls Play, which picks the legacy target or else
 * the animator and hands it to ActiveAnimation. Start must have run, or a target have been
 * assigned, before Play has any effect. mActivated holds the last direction played through the
 * only-if-different path, and OnFinished runs the completion delegates when a play to which it was
 * attached ends.
 */
#include "UiToolkit/UIPlayAnimation.h"

#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Animation/Animator.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/ActiveAnimation.h"
#include "UiToolkit/AnimationOrTweenNotify.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

UIPlayAnimation::UIPlayAnimation()
{
    // Created here because Play asks for its count without a null check.
    onFinished = ScriptRuntime::New<EventDelegate::List>();
}

void UIPlayAnimation::Awake()
{
    UIButton* btn = get_gameObject()->GetComponent<UIButton>().Get();
    // Copied once, so a later change on the button is not followed.
    if (Exists(btn))
        dragHighlight = btn->dragHighlight;
    AnimationOrTweenPreferDelegates(this);
}

void UIPlayAnimation::Start()
{
    mStarted = true;
    // Children are searched only when nothing was assigned, and an animator is looked for first; a
    // legacy animation is sought only if none turns up.
    if (!Exists(target) && !Exists(animator))
        animator = reinterpret_cast<OrrinEngine::Animator*>(
            get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Animator>()));
    if (Exists(animator))
    {
        // Played by the driver only, not by itself.
        if (animator->get_enabled())
            animator->set_enabled(false);
        return;
    }
    if (Exists(target))
        return;
    target = reinterpret_cast<OrrinEngine::Animation*>(
        get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Animation>()));
    if (Exists(target) && target->get_enabled())
        target->set_enabled(false);
}

void UIPlayAnimation::OnEnable()
{
    // The first enable comes before Start has looked for something to play, so hover is brought up
    // to date only on later enables.
    if (mStarted)
        OnHover(UICamera::IsHighlighted(get_gameObject().Get()));
    AnimationOrTweenTouchActivation(trigger, get_gameObject().Get(), mActivated);
    AnimationOrTweenFollowToggle<&UIPlayAnimation::OnToggle>(this, true);
}

void UIPlayAnimation::OnDisable()
{
    // Undoes the subscription made in OnEnable; the two must stay paired.
    AnimationOrTweenFollowToggle<&UIPlayAnimation::OnToggle>(this, false);
}

void UIPlayAnimation::OnToggle()
{
    bool value = false;
    // Nothing plays when no current toggle value can be read.
    if (!get_enabled() || !CurrentToggleValue(value))
        return;
    if (AnimationOrTweenFires(trigger, Trigger::OnActivate, Trigger::OnActivateTrue, Trigger::OnActivateFalse, value))
        Play(value, get_dualState());
}

bool UIPlayAnimation::IgnoredPointer()
{
    // Identifiers of -1 and above are accepted under any scheme, lower ones only while the
    // controller is the current scheme.
    return UICamera::currentTouchID < -1 && UICamera::currentScheme != UICameraControlScheme::Controller;
}

bool UIPlayAnimation::PointerDragsThis()
{
    return UICamera::currentTouch && SameObject(UICamera::currentTouch->dragged, get_gameObject().Get());
}

void UIPlayAnimation::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    // Trigger::OnHover plays forward on entry and backward on exit and skips repeats. OnHoverTrue
    // is not a dual state, so it plays on each matching event.
    if (AnimationOrTweenFires(trigger, Trigger::OnHover, Trigger::OnHoverTrue, Trigger::OnHoverFalse, isOver))
        Play(isOver, get_dualState());
}

void UIPlayAnimation::OnPress(bool isPressed)
{
    if (!get_enabled() || IgnoredPointer())
        return;
    if (AnimationOrTweenFires(trigger, Trigger::OnPress, Trigger::OnPressTrue, Trigger::OnPressFalse, isPressed))
        Play(isPressed, get_dualState());
}

void UIPlayAnimation::OnClick()
{
    // Passing false makes every click play, and mActivated is left untouched.
    if (!IgnoredPointer() && get_enabled() && trigger == Trigger::OnClick)
        Play(true, false);
}

void UIPlayAnimation::OnDoubleClick()
{
    if (!IgnoredPointer() && get_enabled() && trigger == Trigger::OnDoubleClick)
        Play(true, false);
}

void UIPlayAnimation::OnSelect(bool isSelected)
{
    if (!get_enabled())
        return;
    if (AnimationOrTweenFires(trigger, Trigger::OnSelect, Trigger::OnSelectTrue, Trigger::OnSelectFalse,
                              isSelected))
        Play(isSelected, get_dualState());
}

void UIPlayAnimation::OnDragOver()
{
    // Dragging back onto the object plays forward again if the drag began here, or if the button
    // highlights on drag and the trigger is OnPress.
    if (get_enabled() && get_dualState() &&
        (PointerDragsThis() || (dragHighlight && trigger == Trigger::OnPress)))
        Play(true, true);
}

void UIPlayAnimation::OnDragOut()
{
    // While the pointer is still over this object the forward state is kept.
    if (get_enabled() && get_dualState() && !SameObject(UICamera::hoveredObject, get_gameObject().Get()))
        Play(false, true);
}

void UIPlayAnimation::OnDrop(OrrinEngine::GameObject*)
{
    // A drop of something else ends the pressed look; when this object is the one dragged, nothing
    // plays.
    if (get_enabled() && trigger == Trigger::OnPress && !PointerDragsThis())
        Play(false, true);
}

void UIPlayAnimation::Play(bool forward, bool onlyIfDifferent)
{
    if (!Exists(target) && !Exists(animator))
        return;
    if (onlyIfDifferent)
    {
        // mActivated starts out false, so a first Play(false, true) does nothing.
        if (mActivated == forward)
            return;
        mActivated = forward;
    }
    if (clearSelection && SameObject(UICamera::get_selectedObject(), get_gameObject().Get()))
        UICamera::set_selectedObject(nullptr);
    // With a Reverse playDirection, forward plays in reverse and backward plays forward.
    const Direction dir = forward ? playDirection : Negated(playDirection);
    // The legacy target wins when both are set.
    ActiveAnimation* anim =
        Exists(target) ? ActiveAnimation::Play(target, clipName, dir, ifDisabledOnPlay, disableWhenFinished)
                       : ActiveAnimation::Play(animator, clipName, dir, ifDisabledOnPlay, disableWhenFinished);
    // Without a driver there is nothing to reset or listen to, but mActivated and the selection
    // have already changed.
    if (!anim)
        return;
    if (resetOnPlay)
        anim->Reset();
    // With an empty list OnFinished is not attached, so nothing is announced at the end of this
    // play.
    if (onFinished->get_Count() > 0)
        EventDelegate::Add(anim->onFinished,
                           EventDelegate::Callback::FromMember<&UIPlayAnimation::OnFinished, EventDelegate::Callback>(
                               AsObject(this)),
                           true);
}

void UIPlayAnimation::OnFinished()
{
    AnimationOrTweenAnnounce(this, true);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIPlayAnimation, OrrinEngine::ScriptBehaviour, "", "UIPlayAnimation",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIPlayAnimation;
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(animator);
    SCRIPT_FIELD(clipName);
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(playDirection);
    SCRIPT_FIELD(resetOnPlay);
    SCRIPT_FIELD(clearSelection);
    SCRIPT_FIELD(ifDisabledOnPlay);
    SCRIPT_FIELD(disableWhenFinished);
    SCRIPT_FIELD(onFinished);
    SCRIPT_FIELD(eventReceiver);
    SCRIPT_FIELD(callWhenFinished);
    // State of the running object, kept out of saved data so that each load starts from the
    // defaults.
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mActivated, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(dragHighlight, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_dualState);
    // Play is overloaded, so the cast selects which version each entry binds.
    builder.Method<static_cast<void (Self::*)(bool, bool)>(&Self::Play)>("Play");
    builder.Method<static_cast<void (Self::*)(bool)>(&Self::Play)>("Play");
    SCRIPT_METHOD(PlayForward);
    SCRIPT_METHOD(PlayReverse);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnDisable, kMethodPrivate);
    SCRIPT_METHOD(OnToggle);
    SCRIPT_METHOD(OnHover, kMethodPrivate);
    SCRIPT_METHOD(OnPress, kMethodPrivate);
    SCRIPT_METHOD(OnClick, kMethodPrivate);
    SCRIPT_METHOD(OnDoubleClick, kMethodPrivate);
    SCRIPT_METHOD(OnSelect, kMethodPrivate);
    SCRIPT_METHOD(OnDragOver, kMethodPrivate);
    SCRIPT_METHOD(OnDragOut, kMethodPrivate);
    SCRIPT_METHOD(OnDrop, kMethodPrivate);
    SCRIPT_METHOD(OnFinished);
}
