/*
 * Tints a target object according to the button's state. Camera notifications such as OnHover and
 * OnPress choose a state and pass it to SetState, which dispatches virtually; BaseSetState stores
 * it and UpdateColor starts a colour tween towards the matching colour. The normal colour is not
 * configured but read from the target by BaseOnInit, so handlers initialise on demand before
 * changing state. When no target can be tinted, initialisation is undone and tried again later.
 */
#include "UiToolkit/UIButtonColor.h"

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Light.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Application.h"
#include "UiToolkit/TweenColor.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::Color;

UIButtonColor::UIButtonColor() {}

// This and the three forwarders below go through the script runtime's dispatch, because the C++
// methods are not virtual. Calling a Base method directly would bypass the replacement in a
// derived class.
bool UIButtonColor::get_isEnabled()
{
    return ScriptRuntime::CallVirtual<&UIButtonColor::BaseIsEnabled>(AsObject(this));
}

void UIButtonColor::set_isEnabled(bool value)
{
    ScriptRuntime::CallVirtual<&UIButtonColor::BaseSetIsEnabled>(AsObject(this), value);
}

void UIButtonColor::OnInit()
{
    ScriptRuntime::CallVirtual<&UIButtonColor::BaseOnInit>(AsObject(this));
}

void UIButtonColor::SetState(State state, bool instant)
{
    ScriptRuntime::CallVirtual<&UIButtonColor::BaseSetState>(AsObject(this), state, instant);
}

// Looks for something with a colour in a fixed order: widget, renderer, light. The first one found
// supplies both the default and the starting colour; the default may change later, while the
// starting one is kept for ResetDefaultColor.
void UIButtonColor::BaseOnInit()
{
    mInitDone = true;
    // With no target set, the button tints its own object.
    if (!Exists(tweenTarget))
        tweenTarget = get_gameObject().Get();
    ScriptRuntime::Ref<OrrinEngine::GameObject> target(tweenTarget);
    mWidget = target->GetComponent<UIWidget>().Get();
    if (Exists(mWidget))
    {
        mDefaultColor = mStartingColor = mWidget->get_color();
        return;
    }
    auto* ren = reinterpret_cast<OrrinEngine::Renderer*>(target->GetComponent<OrrinEngine::Renderer>().Get());
    if (Exists(ren))
    {
        auto* mat = reinterpret_cast<OrrinEngine::Material*>(OrrinEngine::Application::get_isPlaying()
                                                                 ? ren->get_material()
                                                                 : ren->get_sharedMaterial());
        mDefaultColor = mStartingColor = mat->get_color();
        return;
    }
    auto* light = target->GetComponent<OrrinEngine::Light>().Get();
    if (Exists(light))
    {
        mDefaultColor = mStartingColor = light->get_color();
        return;
    }
    // No target to tint: later handlers find none and try again.
    tweenTarget = nullptr;
    mInitDone = false;
}

Color UIButtonColor::get_defaultColor()
{
    EnsureInit();
    return mDefaultColor;
}

void UIButtonColor::set_defaultColor(Color value)
{
    EnsureInit();
    mDefaultColor = value;
    // BaseSetState ignores a state that is already current, so the state is first moved to
    // Disabled to force a repaint. From Normal this gives Disabled, then Normal, and a tween to
    // the new colour. If the button was Disabled nothing is repainted, and nothing needs to be, as
    // disabledColor does not depend on the default.
    const State was = mState;
    mState = State::Disabled;
    SetState(was, false);
}

void UIButtonColor::BaseSetState(State state, bool instant)
{
    if (!mInitDone)
    {
        // Set before OnInit, which clears it again if there is nothing to tint.
        mInitDone = true;
        OnInit();
    }
    // Repeating the current state must not start its tween again.
    if (mState == state)
        return;
    mState = state;
    UpdateColor(instant);
}

void UIButtonColor::UpdateColor(bool instant)
{
    if (!Exists(tweenTarget))
        return;
    Color color = mDefaultColor;
    switch (mState)
    {
    case State::Hover:
        color = hover;
        break;
    case State::Pressed:
        color = pressed;
        break;
    case State::Disabled:
        color = disabledColor;
        break;
    case State::Normal:
        break;
    }
    // A tween is started even for an instant change; it is then put at its end value and switched
    // off, so the colour is reached without waiting for duration.
    TweenColor* tc = TweenColor::Begin(tweenTarget, duration, color);
    if (instant && tc)
    {
        tc->set_value(tc->to);
        tc->set_enabled(false);
    }
}

void UIButtonColor::Start()
{
    EnsureInit();
    // mState begins as Normal, so only a button that starts out disabled needs a change of look
    // here.
    if (!get_isEnabled())
        SetState(State::Disabled, true);
}

void UIButtonColor::OnEnable()
{
    // Skipped until initialisation, as OnHover would otherwise trigger it before Start.
    if (mInitDone)
        OnHover(UICamera::IsHighlighted(get_gameObject().Get()));
    UICamera::MouseOrTouch* touch = UICamera::currentTouch;
    if (!touch)
        return;
    // A touch in progress is applied after the highlight and overrides it; having been pressed
    // here counts for more than being under the touch.
    if (SameObject(touch->pressed, get_gameObject().Get()))
        OnPress(true);
    else if (SameObject(touch->current, get_gameObject().Get()))
        OnHover(true);
}

void UIButtonColor::OnDisable()
{
    if (!mInitDone || !Exists(tweenTarget))
        return;
    SetState(State::Normal, true);
    // SetState does nothing if the state is already Normal, yet a fade back to Normal may still be
    // running. If the object is disabled 0.1 s into a 0.2 s fade, this part completes the colour
    // and stops the tween.
    TweenColor* tc = tweenTarget->GetComponent<TweenColor>().Get();
    if (Exists(tc))
    {
        tc->set_value(mDefaultColor);
        tc->set_enabled(false);
    }
}

void UIButtonColor::OnHover(bool isOver)
{
    // Notifications are ignored while disabled, so they cannot replace the Disabled look.
    if (!get_isEnabled())
        return;
    EnsureInit();
    // The target is checked after EnsureInit because a failed initialisation leaves it null.
    if (Exists(tweenTarget))
        SetState(isOver ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnPress(bool isPressed)
{
    if (!get_isEnabled() || !UICamera::currentTouch)
        return;
    EnsureInit();
    if (!Exists(tweenTarget))
        return;
    if (isPressed)
    {
        SetState(State::Pressed, false);
        return;
    }
    OrrinEngine::GameObject* own = get_gameObject().Get();
    // On release the button stays highlighted only if the touch is still over it and the scheme is
    // Controller, or Mouse with this object hovered. A finger lifted from the button gives Normal.
    if (SameObject(UICamera::currentTouch->current, own))
    {
        if (UICamera::currentScheme == UICameraControlScheme::Controller)
            SetState(State::Hover, false);
        else if (UICamera::currentScheme == UICameraControlScheme::Mouse && SameObject(UICamera::hoveredObject, own))
            SetState(State::Hover, false);
        else
            SetState(State::Normal, false);
    }
    else
        SetState(State::Normal, false);
}

void UIButtonColor::OnDragOver()
{
    if (!get_isEnabled())
        return;
    EnsureInit();
    // Dragging back onto the button restores the pressed look that OnDragOut took away.
    if (Exists(tweenTarget))
        SetState(State::Pressed, false);
}

void UIButtonColor::OnDragOut()
{
    if (!get_isEnabled())
        return;
    EnsureInit();
    if (Exists(tweenTarget))
        SetState(State::Normal, false);
}

void UIButtonColor::OnSelect(bool isSelected)
{
    // There is no EnsureInit before this test, so an unset target makes selection a no-op until
    // the button has been initialised.
    if (!get_isEnabled() || !Exists(tweenTarget))
        return;
    // With a controller, selection plays the part of hovering. In other schemes gaining it changes
    // nothing, and losing it ends the hover only with fewer than two touches.
    if (UICamera::currentScheme == UICameraControlScheme::Controller)
        OnHover(isSelected);
    else if (!isSelected && UICamera::get_touchCount() < 2)
        OnHover(false);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, UIButtonColorState, "", "UIButtonColor/State", UiToolkit::GetScriptImage,
                         GRUM_ENUM_UIButtonColorState)

SCRIPT_DEFINE_CLASS(UiToolkit::UIButtonColor, UiToolkit::UIWidgetContainer, "", "UIButtonColor",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIButtonColor;
    SCRIPT_FIELD(tweenTarget);
    SCRIPT_FIELD(hover);
    SCRIPT_FIELD(pressed);
    SCRIPT_FIELD(disabledColor);
    SCRIPT_FIELD(duration);
    // The fields from here to mState are runtime state, rebuilt by initialisation and later
    // notifications, not saved with the object.
    SCRIPT_FIELD(mStartingColor, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mDefaultColor, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mInitDone, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mWidget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_state);
    SCRIPT_METHOD(set_state);
    SCRIPT_METHOD(get_defaultColor);
    SCRIPT_METHOD(set_defaultColor);
    SCRIPT_METHOD(ResetDefaultColor);
    SCRIPT_METHOD(UpdateColor);
    // The Base methods are registered under the public names. The forwarders dispatch through
    // these entries, and a derived class replaces them by overriding the same names.
    builder.Virtual<&Self::BaseIsEnabled>("get_isEnabled");
    builder.Virtual<&Self::BaseSetIsEnabled>("set_isEnabled");
    builder.Virtual<&Self::BaseOnInit>("OnInit", kMethodFamily);
    builder.Virtual<&Self::BaseSetState>("SetState");
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(OnEnable, kMethodFamily);
    SCRIPT_METHOD(OnDisable, kMethodFamily);
    SCRIPT_METHOD(OnHover, kMethodFamily);
    SCRIPT_METHOD(OnPress, kMethodFamily);
    SCRIPT_METHOD(OnDragOver, kMethodFamily);
    SCRIPT_METHOD(OnDragOut, kMethodFamily);
    SCRIPT_METHOD(OnSelect, kMethodFamily);
}
