/*
 * Adds sprites and click delegates to the tinted button of UIButtonColor. A state change enters
 * through SetState and is dispatched to ButtonSetState, which lets the base handle initialisation
 * and colour and then picks a sprite name or an engine sprite, depending on the widget the target
 * carries. ButtonOnInit records the sprite shown at that moment as the normal one, so it has to
 * run before the first sprite change. Being enabled depends on a collider as well as on the
 * component. The static current is shared between buttons and marks a click in progress.
 */
#include "UiToolkit/UIButton.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "UiToolkit/UI2DSprite.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

namespace
{
// Works for sprite names and engine sprites alike. Callers resolve fallbacks beforehand, so an
// empty pressed or disabled face is returned as it is.
template <class Face>
Face StateFace(UIButtonColor::State state, Face normal, Face hover, Face pressed, Face disabled)
{
    switch (state)
    {
    case UIButtonColor::State::Hover:
        return hover;
    case UIButtonColor::State::Pressed:
        return pressed;
    case UIButtonColor::State::Disabled:
        return disabled;
    default:
        return normal;
    }
}
}

UIButton::UIButton()
{
    onClick = ScriptRuntime::New<EventDelegate::List>();
}

bool UIButton::ButtonIsEnabled()
{
    if (!get_enabled())
        return false;
    // A 3D collider decides alone: when it is switched off the answer is false, even if the object
    // also has an enabled 2D collider.
    auto* col = reinterpret_cast<OrrinEngine::Collider*>(get_collider());
    if (Exists(col))
        return col->get_enabled();
    auto* col2d = reinterpret_cast<OrrinEngine::Collider2D*>(get_collider2D());
    return Exists(col2d) && col2d->get_enabled();
}

void UIButton::ButtonSetIsEnabled(bool value)
{
    if (get_isEnabled() == value)
        return;
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = get_gameObject();
    auto* col = reinterpret_cast<OrrinEngine::Collider*>(get_collider());
    auto* col2d = reinterpret_cast<OrrinEngine::Collider2D*>(get_collider2D());
    if (Exists(col))
        col->set_enabled(value);
    else if (Exists(col2d))
        col2d->set_enabled(value);
    else
    {
        // Without a collider ButtonIsEnabled answers false, so a false value has already returned
        // above and true is what arrives here.
        set_enabled(value);
        return;
    }
    // Buttons on one object share its collider, so each of them has to take the new look, not just
    // the one that was called.
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIButton*>> buttons(reinterpret_cast<ScriptRuntime::ArrayOf<UIButton*>*>(
        go->GetComponents(ScriptRuntime::TypeObjectOf<UIButton>())));
    for (UIButton* button : *buttons)
        button->SetState(value ? State::Normal : State::Disabled, false);
}

void UIButton::ButtonOnInit()
{
    // The base finds mWidget, which the casts below read. If it finds no widget, both sprite
    // pointers end up null and the button only tints.
    BaseOnInit();
    mSprite = Exists(mWidget) ? ScriptRuntime::As<UISprite>(AsObject(mWidget)) : nullptr;
    mSprite2D = Exists(mWidget) ? ScriptRuntime::As<UI2DSprite>(AsObject(mWidget)) : nullptr;
    if (mSprite)
        mNormalSprite = mSprite->get_spriteName();
    if (mSprite2D)
        mNormalSprite2D = mSprite2D->get_sprite2D();
}

void UIButton::ButtonSetState(State state, bool instant)
{
    // The base goes first because it may run the initialisation that fills mSprite and the normal
    // face used below.
    BaseSetState(state, instant);
    // An empty hover face falls back to the normal one, while pressed and disabled faces have no
    // fallback. With normal "A" and nothing else set, hovering shows "A" and pressing leaves "A"
    // in place.
    if (mSprite)
        SetSprite(StateFace<System::String*>(state, mNormalSprite, IsEmpty(hoverSprite) ? mNormalSprite : hoverSprite,
                                             pressedSprite, disabledSprite));
    else if (mSprite2D)
        SetSprite(StateFace<OrrinEngine::Sprite*>(state, mNormalSprite2D,
                                                  Exists(hoverSprite2D) ? hoverSprite2D : mNormalSprite2D,
                                                  pressedSprite2D, disabledSprite2D));
}

System::String* UIButton::get_normalSprite()
{
    EnsureInit();
    return mNormalSprite;
}

void UIButton::set_normalSprite(System::String* value)
{
    EnsureInit();
    // When the widget is showing the normal sprite it is swapped at once, whatever the state. This
    // covers a hovered button that has no hover sprite and therefore still shows the normal one.
    if (mSprite && !IsEmpty(mNormalSprite) && System::String::op_Equality(mNormalSprite, mSprite->get_spriteName()))
    {
        mNormalSprite = value;
        SetSprite(value);
        return;
    }
    mNormalSprite = value;
    // Another face is on show here, so the new name waits for the next change to Normal unless
    // that is the state already.
    if (mState == State::Normal)
        SetSprite(value);
}

void UIButton::SetSprite(System::String* sp)
{
    // An empty name keeps the face: a button without a pressed sprite shows its previous one while pressed.
    if (!mSprite || IsEmpty(sp) || System::String::op_Equality(mSprite->get_spriteName(), sp))
        return;
    mSprite->set_spriteName(sp);
    if (pixelSnap)
        mSprite->MakePixelPerfect();
}

OrrinEngine::Sprite* UIButton::get_normalSprite2D()
{
    EnsureInit();
    return mNormalSprite2D;
}

void UIButton::set_normalSprite2D(OrrinEngine::Sprite* value)
{
    EnsureInit();
    if (mSprite2D && SameObject(mNormalSprite2D, mSprite2D->get_sprite2D()))
    {
        mNormalSprite2D = value;
        SetSprite(value);
        return;
    }
    mNormalSprite2D = value;
    if (mState == State::Normal)
        SetSprite(value);
}

void UIButton::SetSprite(OrrinEngine::Sprite* sp)
{
    // A missing sprite or the one already shown changes nothing, which also skips the pixel
    // snapping below.
    if (!mSprite2D || !Exists(sp) || SameObject(mSprite2D->get_sprite2D(), sp))
        return;
    mSprite2D->set_sprite2D(sp);
    if (pixelSnap)
        mSprite2D->MakePixelPerfect();
}

void UIButton::OnEnable()
{
    // A disabled button takes its look without a fade. SetState also initialises the button if
    // that has not happened yet.
    if (!get_isEnabled())
    {
        SetState(State::Disabled, true);
        return;
    }
    // Before initialisation there is no recorded normal look to return to; Start does that work
    // later.
    if (!mInitDone)
        return;
    OrrinEngine::GameObject* own = get_gameObject().Get();
    // The state may be out of date after a spell disabled, so it is worked out again from what the
    // active control scheme points at. Touch has no such object here and goes back to Normal.
    switch (UICamera::currentScheme)
    {
    case UICameraControlScheme::Controller:
        OnHover(SameObject(UICamera::get_selectedObject(), own));
        break;
    case UICameraControlScheme::Mouse:
        OnHover(SameObject(UICamera::hoveredObject, own));
        break;
    case UICameraControlScheme::Touch:
        SetState(State::Normal, false);
        break;
    }
}

bool UIButton::PressStartedHere()
{
    return UICamera::currentTouch &&
           SameObject(UICamera::currentTouch->pressed, get_gameObject().Get());
}

void UIButton::OnDragOver()
{
    // A drag that began on another object affects this button only with dragHighlight set; one
    // that began here does so in either case.
    if (get_isEnabled() && (dragHighlight || PressStartedHere()))
        UIButtonColor::OnDragOver();
}

void UIButton::OnDragOut()
{
    if (get_isEnabled() && (dragHighlight || PressStartedHere()))
        UIButtonColor::OnDragOut();
}

void UIButton::OnClick()
{
    if (current || !get_isEnabled())
        return;
    // Set for the length of the call so that delegates can tell which button was clicked, and
    // cleared afterwards because a value left behind would block later clicks on any button.
    current = this;
    EventDelegate::Execute(onClick);
    current = nullptr;
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIButton, UiToolkit::UIButtonColor, "", "UIButton", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIButton;
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(dragHighlight);
    SCRIPT_FIELD(hoverSprite);
    SCRIPT_FIELD(pressedSprite);
    SCRIPT_FIELD(disabledSprite);
    SCRIPT_FIELD(hoverSprite2D);
    SCRIPT_FIELD(pressedSprite2D);
    SCRIPT_FIELD(disabledSprite2D);
    SCRIPT_FIELD(pixelSnap);
    SCRIPT_FIELD(onClick);
    // The widget pointers and normal faces are not serialized; ButtonOnInit derives them again
    // from the target.
    SCRIPT_FIELD(mSprite, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSprite2D, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mNormalSprite, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mNormalSprite2D, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_normalSprite);
    SCRIPT_METHOD(set_normalSprite);
    SCRIPT_METHOD(get_normalSprite2D);
    SCRIPT_METHOD(set_normalSprite2D);
    // SetSprite is overloaded, so the casts choose which version each registration binds.
    builder.Method<static_cast<void (Self::*)(System::String*)>(&Self::SetSprite)>("SetSprite");
    builder.Method<static_cast<void (Self::*)(OrrinEngine::Sprite*)>(&Self::SetSprite)>("SetSprite");
    // These names must match the virtual entries registered by UIButtonColor, since its SetState
    // and similar forwarders reach the button's versions through them.
    builder.Override<&Self::ButtonIsEnabled>("get_isEnabled");
    builder.Override<&Self::ButtonSetIsEnabled>("set_isEnabled");
    builder.Override<&Self::ButtonOnInit>("OnInit", kMethodFamily);
    builder.Override<&Self::ButtonSetState>("SetState");
    SCRIPT_METHOD(OnEnable, kMethodFamily);
    SCRIPT_METHOD(OnDragOver, kMethodFamily);
    SCRIPT_METHOD(OnDragOut, kMethodFamily);
    builder.Virtual<&Self::OnClick>("OnClick", kMethodFamily);
}
