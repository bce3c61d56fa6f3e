/*
 * Shows one of four sprites on a target widget to match the button's state. The collider's enabled
 * flag is the sole store of whether the button is enabled, so code that switches the collider
 * directly must call UpdateImage itself. UpdateImage works out the resting face from that flag and
 * the highlight, OnHover and OnPress react to events, and they all change the sprite through
 * SetSprite, which expects the target to exist.
 */
#include "UiToolkit/UIImageButton.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

bool UIImageButton::get_isEnabled()
{
    auto* col = reinterpret_cast<OrrinEngine::Collider*>(get_collider());
    return Exists(col) && col->get_enabled();
}

void UIImageButton::set_isEnabled(bool value)
{
    auto* col = reinterpret_cast<OrrinEngine::Collider*>(get_collider());
    if (!Exists(col) || col->get_enabled() == value)
        return;
    col->set_enabled(value);
    UpdateImage();
}

void UIImageButton::UpdateImage()
{
    if (!Exists(target))
        return;
    if (get_isEnabled())
        SetSprite(UICamera::IsHighlighted(get_gameObject().Get()) ? hoverSprite : normalSprite);
    else
        SetSprite(disabledSprite);
}

void UIImageButton::SetSprite(System::String* sprite)
{
    UIAtlas* atlas = target->get_atlas();
    if (!Exists(atlas) || !atlas->GetSprite(sprite))
        return;
    target->set_spriteName(sprite);
    if (pixelSnap)
        target->SpriteMakePixelPerfect();
}

void UIImageButton::OnEnable()
{
    // A target set beforehand is kept; otherwise the first sprite found on the object or below it
    // is used.
    if (!Exists(target))
        target = reinterpret_cast<UISprite*>(GetComponentInChildren(ScriptRuntime::TypeObjectOf<UISprite>()));
    UpdateImage();
}

void UIImageButton::OnValidate()
{
    if (!Exists(target))
        return;
    // Works through pointers to the fields, so an empty face is filled in place and a chosen one
    // is kept.
    for (System::String** face : {&normalSprite, &hoverSprite, &pressedSprite, &disabledSprite})
        if (System::String::IsNullOrEmpty(*face))
            *face = target->get_spriteName();
}

void UIImageButton::OnHover(bool isOver)
{
    if (get_isEnabled() && Exists(target))
        SetSprite(isOver ? hoverSprite : normalSprite);
}

void UIImageButton::OnPress(bool pressed)
{
    // Release works the face out afresh, so a button disabled or left during the press does not
    // return to a stale one.
    if (!pressed)
        UpdateImage();
    else if (Exists(target))
        SetSprite(pressedSprite);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIImageButton, OrrinEngine::ScriptBehaviour, "", "UIImageButton",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(normalSprite);
    SCRIPT_FIELD(hoverSprite);
    SCRIPT_FIELD(pressedSprite);
    SCRIPT_FIELD(disabledSprite);
    SCRIPT_FIELD(pixelSnap);
    SCRIPT_METHOD(get_isEnabled);
    SCRIPT_METHOD(set_isEnabled);
    SCRIPT_METHOD(UpdateImage);
    SCRIPT_METHOD(SetSprite);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnValidate, kMethodPrivate);
    SCRIPT_METHOD(OnHover, kMethodPrivate);
    SCRIPT_METHOD(OnPress, kMethodPrivate);
}
