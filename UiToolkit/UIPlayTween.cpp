/*
 * Turns UI notifications into tween runs. The hover, press, select, click and toggle handlers
 * compare the notification with trigger and, on a match, call Play with a direction. Play gathers
 * the target's tweens into mTweens, starts those whose tweenGroup matches and counts them in
 * mActive. OnFinished counts that number back down and announces the end at zero. Separately,
 * Update polls mTweens and can deactivate the target once the whole group has stopped.
 */
#include "UiToolkit/UIPlayTween.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/AnimationOrTweenNotify.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UITweener.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

UIPlayTween::UIPlayTween()
{
    onFinished = ScriptRuntime::New<EventDelegate::List>();
}

void UIPlayTween::Awake()
{
    AnimationOrTweenPreferDelegates(this);
}

void UIPlayTween::Start()
{
    // OnEnable reads this flag, so the first enable, which comes before Start, skips the hover
    // replay while tweenTarget may still be unset.
    mStarted = true;
    if (!Exists(tweenTarget))
        tweenTarget = get_gameObject().Get();
}

void UIPlayTween::OnEnable()
{
    // A re-enabled object may have missed hover changes, so the present highlight state is
    // replayed as a hover notification.
    if (mStarted)
        OnHover(UICamera::IsHighlighted(get_gameObject().Get()));
    AnimationOrTweenTouchActivation(trigger, get_gameObject().Get(), mActivated);
    AnimationOrTweenFollowToggle<&UIPlayTween::OnToggle>(this, true);
}

void UIPlayTween::OnDisable()
{
    // Counterpart of the call with true in OnEnable; the two must stay paired.
    AnimationOrTweenFollowToggle<&UIPlayTween::OnToggle>(this, false);
}

void UIPlayTween::OnToggle()
{
    bool value = false;
    // value is filled in by CurrentToggleValue; when that returns false there is no toggle state
    // to act on.
    if (!get_enabled() || !CurrentToggleValue(value))
        return;
    if (AnimationOrTweenFires(trigger, Trigger::OnActivate, Trigger::OnActivateTrue, Trigger::OnActivateFalse, value))
        Play(value);
}

void UIPlayTween::Update()
{
    // mTweens is null until the first Play and again after a finished run, so the poll costs
    // nothing in between.
    if (disableWhenFinished == AnimationOrTweenDisableCondition::DoNotDisable || !mTweens)
        return;
    bool isFinished = true;
    bool properDirection = true;
    for (UITweener* tw : *mTweens)
    {
        if (!Exists(tw) || tw->tweenGroup != tweenGroup)
            continue;
        if (tw->get_enabled())
        {
            isFinished = false;
            break;
        }
        // The two enums are compared by number, so their values must keep matching. One tween of
        // the group that ended in the other direction is enough to keep the target active.
        if (int32_t(tw->get_direction()) != int32_t(disableWhenFinished))
            properDirection = false;
    }
    if (!isFinished)
        return;
    if (properDirection)
        DORUTools::SetActive(tweenTarget, false);
    // Forgetting the array makes the deactivation happen once per run rather than on every frame.
    mTweens = nullptr;
}

void UIPlayTween::Play(bool forward)
{
    mActive = 0;
    ScriptRuntime::Ref<OrrinEngine::GameObject> go(Exists(tweenTarget) ? tweenTarget : get_gameObject().Get());
    if (!DORUTools::GetActive(go.Get()))
    {
        // Leaves with mActive already at zero and mTweens still holding the array of an earlier
        // run.
        if (ifDisabledOnPlay != AnimationOrTweenEnableCondition::EnableThenPlay)
            return;
        DORUTools::SetActive(go.Get(), true);
    }
    System::Type* type = ScriptRuntime::TypeObjectOf<UITweener>();
    mTweens = reinterpret_cast<ScriptRuntime::ArrayOf<UITweener*>*>(
        includeChildren ? go->GetComponentsInChildren(type, false) : go->GetComponents(type));
    if (mTweens->get_Length() == 0)
    {
        // With nothing to play there is no end to wait for, so the target is deactivated at once.
        if (disableWhenFinished != AnimationOrTweenDisableCondition::DoNotDisable)
            DORUTools::SetActive(tweenTarget, false);
        return;
    }
    if (playDirection == Direction::Reverse)
        forward = !forward;
    bool activated = false;
    // Holds the array for the loop, because code called from it could replace or clear mTweens.
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UITweener*>> tweens(mTweens);
    for (UITweener* tw : *tweens)
    {
        if (tw->tweenGroup != tweenGroup)
            continue;
        if (!activated && !DORUTools::GetActive(go.Get()))
        {
            activated = true;
            DORUTools::SetActive(go.Get(), true);
        }
        ++mActive;
        auto* finished = EventDelegate::Callback::FromMember<&UIPlayTween::OnFinished, EventDelegate::Callback>(
            AsObject(this));
        if (playDirection == Direction::Toggle)
        {
            // Registered before the tween starts, so that its end is not missed. The last argument
            // makes the delegate one-shot, which keeps one report per tween and play.
            EventDelegate::Add(tw->onFinished, finished, true);
            tw->Toggle();
            continue;
        }
        if (resetOnPlay || (resetIfDisabled && !tw->get_enabled()))
        {
            // Gives the tween its direction before it is rewound; the Play call below then starts
            // it from there.
            tw->Play(forward);
            tw->ResetToBeginning();
        }
        EventDelegate::Add(tw->onFinished, finished, true);
        tw->Play(forward);
    }
}

void UIPlayTween::OnFinished()
{
    // With three tweens started, mActive goes 3, 2, 1, 0 and the third report announces the end.
    if (--mActive == 0)
        AnimationOrTweenAnnounce(this, true);
}

void UIPlayTween::PlayFor(Trigger plain, Trigger whenTrue, Trigger whenFalse, bool value)
{
    if (!get_enabled())
        return;
    if (AnimationOrTweenFires(trigger, plain, whenTrue, whenFalse, value))
    {
        // Remembers an "on" state that OnDragOut may have to undo. With OnHover as the trigger,
        // entering sets it and plays forward, and leaving clears it and plays backward. With
        // OnHoverTrue it stays false, so a later drag out plays nothing.
        mActivated = value && trigger == plain;
        Play(value);
    }
}

void UIPlayTween::OnHover(bool isOver)
{
    PlayFor(Trigger::OnHover, Trigger::OnHoverTrue, Trigger::OnHoverFalse, isOver);
}

void UIPlayTween::OnPress(bool isPressed)
{
    PlayFor(Trigger::OnPress, Trigger::OnPressTrue, Trigger::OnPressFalse, isPressed);
}

void UIPlayTween::OnSelect(bool isSelected)
{
    PlayFor(Trigger::OnSelect, Trigger::OnSelectTrue, Trigger::OnSelectFalse, isSelected);
}

void UIPlayTween::OnClick()
{
    if (get_enabled() && trigger == Trigger::OnClick)
        Play(true);
}

void UIPlayTween::OnDoubleClick()
{
    if (get_enabled() && trigger == Trigger::OnDoubleClick)
        Play(true);
}

void UIPlayTween::OnDragOver()
{
    // The enabled check is left to PlayFor, which OnHover goes through.
    if (trigger == Trigger::OnHover)
        OnHover(true);
}

void UIPlayTween::OnDragOut()
{
    if (get_enabled() && mActivated)
    {
        mActivated = false;
        Play(false);
    }
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIPlayTween, OrrinEngine::ScriptBehaviour, "", "UIPlayTween", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIPlayTween;
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(tweenTarget);
    SCRIPT_FIELD(tweenGroup);
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(playDirection);
    SCRIPT_FIELD(resetOnPlay);
    SCRIPT_FIELD(resetIfDisabled);
    SCRIPT_FIELD(ifDisabledOnPlay);
    SCRIPT_FIELD(disableWhenFinished);
    SCRIPT_FIELD(includeChildren);
    SCRIPT_FIELD(onFinished);
    SCRIPT_FIELD(eventReceiver);
    SCRIPT_FIELD(callWhenFinished);
    // From here on the fields are run-time state, kept private and out of the saved data.
    SCRIPT_FIELD(mTweens, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mActive, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mActivated, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnDisable, kMethodPrivate);
    SCRIPT_METHOD(OnToggle);
    SCRIPT_METHOD(Update, kMethodPrivate);
    SCRIPT_METHOD(OnHover, kMethodPrivate);
    SCRIPT_METHOD(OnPress, kMethodPrivate);
    SCRIPT_METHOD(OnSelect, kMethodPrivate);
    SCRIPT_METHOD(OnClick, kMethodPrivate);
    SCRIPT_METHOD(OnDoubleClick, kMethodPrivate);
    SCRIPT_METHOD(OnDragOver, kMethodPrivate);
    SCRIPT_METHOD(OnDragOut, kMethodPrivate);
    SCRIPT_METHOD(OnFinished);
}
