/*
 * Keeps a two-state toggle, its group rule and the feedback for each change. Enabled toggles
 * register in one shared list, which Set walks to uncheck the rest of a group. Until Start has run
 * in play mode, the state lives in startsActive; afterwards it lives in mIsActive. Clicks and
 * set_value pass the group rule and end in Set, which asks the validator, stores the state, fades
 * the sprite, notifies and plays the animation. The static `current` names the notifying toggle to
 * its listeners.
 */
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/UIToggle.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Animation/Animator.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Application.h"
#include "UiToolkit/ActiveAnimation.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

UIToggle::UIToggle()
{
    onChange = ScriptRuntime::New<EventDelegate::List>();
    functionName = System::String::New("OnActivate");
}

BetterList<UIToggle*>* UIToggle::GetList()
{
    if (!list)
        list = ScriptRuntime::New<BetterList<UIToggle*>>();
    return list;
}

// Only enabled toggles are in the list, so a checked toggle that is disabled is not found.
UIToggle* UIToggle::GetActiveToggle(int32_t group)
{
    ScriptRuntime::Ref<BetterList<UIToggle*>> all = GetList();
    for (int32_t i = 0; i < all->size; ++i)
    {
        UIToggle* t = (*all)[i];
        if (Exists(t) && t->group == group && t->mIsActive)
            return t;
    }
    return nullptr;
}

void UIToggle::set_value(bool value)
{
    // Before Start only the starting state is recorded, with no validator, event or visual change.
    // Afterwards, unchecking a grouped toggle is dropped unless optionCanBeNone is set, so a click
    // on the checked radio button does nothing.
    if (!mStarted)
        startsActive = value;
    else if (group == 0 || value || optionCanBeNone)
        Set(value);
}

void UIToggle::OnEnable()
{
    ScriptRuntime::Ref<BetterList<UIToggle*>>(GetList())->Add(this);
}

void UIToggle::OnDisable()
{
    ScriptRuntime::Ref<BetterList<UIToggle*>>(GetList())->Remove(this);
}

void UIToggle::Start()
{
    // The older startsChecked flag is folded into startsActive once and cleared, so it cannot
    // override a later value.
    if (startsChecked)
    {
        startsChecked = false;
        startsActive = true;
    }
    // Outside play mode Start only moves older fields to their replacements, and never over a
    // value already there. It returns with mStarted still false, so get_value keeps reading
    // startsActive.
    if (!OrrinEngine::Application::get_isPlaying())
    {
        if (Exists(checkSprite) && !Exists(activeSprite))
        {
            activeSprite = reinterpret_cast<UIWidget*>(checkSprite);
            checkSprite = nullptr;
        }
        if (Exists(checkAnimation) && !Exists(activeAnimation))
        {
            activeAnimation = checkAnimation;
            checkAnimation = nullptr;
        }
        if (EventDelegate::IsValid(onChange))
        {
            eventReceiver = nullptr;
            functionName = nullptr;
        }
        return;
    }
    // The start state is applied at once, and reported.
    mIsActive = !startsActive;
    // mStarted must be set before Set, which would otherwise take its early branch and report
    // nothing. With startsActive true, mIsActive was just made false, so Set(true) is seen as a
    // change and goes all the way through.
    mStarted = true;
    const bool instant = instantTween;
    // Forced on for this one call so that the first state appears without a fade, then put back to
    // the configured value.
    instantTween = true;
    Set(startsActive);
    instantTween = instant;
}

void UIToggle::OnClick()
{
    if (get_enabled())
        set_value(!get_value());
}

// Applies a state without the group rule of set_value: Set(false) can uncheck a radio button,
// which the group walk below depends on.
void UIToggle::Set(bool state)
{
    if (validator && !validator->Invoke(state))
        return;
    // Before Start the state is only shown and remembered; no group member is touched and no event
    // is sent.
    if (!mStarted)
    {
        mIsActive = state;
        startsActive = state;
        if (Exists(activeSprite))
            activeSprite->set_alpha(state ? 1.0f : 0.0f);
        return;
    }
    if (mIsActive == state)
        return;
    // The others are unchecked before this toggle stores its own state, so their listeners run
    // while this one still reads as unchecked. The nested calls pass false and therefore never
    // walk the group themselves.
    if (group != 0 && state)
    {
        ScriptRuntime::Ref<BetterList<UIToggle*>> all = GetList();
        for (int32_t i = 0, imax = all->size; i < imax;)
        {
            UIToggle* cb = (*all)[i];
            if (cb != this && cb->group == group)
                cb->Set(false);
            // Unchecking may have enabled or disabled toggles: start the walk again.
            if (all->size != imax)
            {
                // Toggles already unchecked return early from Set, so passing them again after a
                // restart has no further effect.
                imax = all->size;
                i = 0;
            }
            else
                ++i;
        }
    }
    mIsActive = state;
    if (Exists(activeSprite))
    {
        // On an inactive object the alpha is written directly instead of being left to a tween.
        if (instantTween || !DORUTools::GetActive(this))
            activeSprite->set_alpha(state ? 1.0f : 0.0f);
        else
            TweenAlpha::Begin(activeSprite->get_gameObject().Get(), 0.15f, state ? 1.0f : 0.0f);
    }
    // A toggle changed from inside another toggle's notification still updates its state and
    // visuals but sends no event, which stops toggles that set each other from looping through
    // their listeners.
    if (!current)
        Notify(state);
    const AnimationOrTweenDirection direction =
        state ? AnimationOrTweenDirection::Forward : AnimationOrTweenDirection::Reverse;
    // The animator is preferred and activeAnimation is used only without one. Checking plays
    // forward, unchecking in reverse, and an instant change jumps to the end through Finish.
    ActiveAnimation* aa = nullptr;
    if (Exists(animator))
        aa = ActiveAnimation::Play(animator, nullptr, direction, AnimationOrTweenEnableCondition::IgnoreDisabledState,
                                   AnimationOrTweenDisableCondition::DoNotDisable);
    else if (Exists(activeAnimation))
        aa = ActiveAnimation::Play(activeAnimation, nullptr, direction,
                                   AnimationOrTweenEnableCondition::IgnoreDisabledState,
                                   AnimationOrTweenDisableCondition::DoNotDisable);
    if (Exists(aa) && (instantTween || !DORUTools::GetActive(this)))
        aa->Finish();
}

void UIToggle::Notify(bool state)
{
    // The previous value is saved and restored so that `current` is valid only during the
    // callbacks. The older receiver and function name are used only when onChange has nothing
    // valid to run.
    UIToggle* tog = current;
    current = this;
    if (EventDelegate::IsValid(onChange))
        EventDelegate::Execute(onChange);
    else if (Exists(eventReceiver) && !IsEmpty(functionName))
        eventReceiver->SendMessage(functionName, ScriptRuntime::Box(state),
                                   OrrinEngine::SendMessageOptions::DontRequireReceiver);
    current = tog;
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIToggle::Validate, System::MulticastDelegate, "", "UIToggle/Validate",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Gives the delegate class its Invoke with the bool(bool) signature, which Set calls to let a
    // listener refuse a state.
    ScriptRuntime::DelegateOf<bool(bool)>::DefineInvoke<UiToolkit::UIToggle::Validate>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIToggle, UiToolkit::UIWidgetContainer, "", "UIToggle", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIToggle;
    builder.StaticField<&Self::list>("list");
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(group);
    SCRIPT_FIELD(activeSprite);
    SCRIPT_FIELD(activeAnimation);
    SCRIPT_FIELD(animator);
    SCRIPT_FIELD(startsActive);
    SCRIPT_FIELD(instantTween);
    SCRIPT_FIELD(optionCanBeNone);
    SCRIPT_FIELD(onChange);
    SCRIPT_FIELD(validator, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(checkSprite, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(checkAnimation, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(eventReceiver, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(functionName, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(startsChecked, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    // Neither runtime flag is serialized, so a loaded toggle begins as not started and takes its
    // state from startsActive.
    SCRIPT_FIELD(mIsActive, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(GetActiveToggle);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_isChecked);
    SCRIPT_METHOD(set_isChecked);
    SCRIPT_METHOD(Set);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnDisable, kMethodPrivate);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(OnClick, kMethodPrivate);
}
