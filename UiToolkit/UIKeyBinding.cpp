#include "UiToolkit/UIKeyBinding.h"

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIInput.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::Input;
using OrrinEngine::KeyCode;

void UIKeyBinding::Start()
{
    ScriptRuntime::CallVirtual<&UIKeyBinding::BaseStart>(AsObject(this));
}

void UIKeyBinding::OnSubmit()
{
    ScriptRuntime::CallVirtual<&UIKeyBinding::BaseOnSubmit>(AsObject(this));
}

bool UIKeyBinding::IsModifierActive()
{
    return ScriptRuntime::CallVirtual<&UIKeyBinding::BaseIsModifierActive>(AsObject(this));
}

void UIKeyBinding::Update()
{
    ScriptRuntime::CallVirtual<&UIKeyBinding::BaseUpdate>(AsObject(this));
}

void UIKeyBinding::OnBindingPress(bool pressed)
{
    ScriptRuntime::CallVirtual<&UIKeyBinding::BaseOnBindingPress>(AsObject(this), pressed);
}

void UIKeyBinding::OnBindingClick()
{
    ScriptRuntime::CallVirtual<&UIKeyBinding::BaseOnBindingClick>(AsObject(this));
}

void UIKeyBinding::BaseStart()
{
    ScriptRuntime::Ref<UIInput> input = get_gameObject()->GetComponent<UIInput>();
    mIsInput = Exists(input.Get());
    if (mIsInput)
        EventDelegate::Add(input->onSubmit,
                           EventDelegate::Callback::FromMember<&UIKeyBinding::BaseOnSubmit, EventDelegate::Callback>(
                               AsObject(this)));
}

void UIKeyBinding::BaseOnSubmit()
{
    // The release of the key that submitted must not select the field again.
    if (UICamera::currentKey == keyCode && IsModifierActive())
        mIgnoreUp = true;
}

bool UIKeyBinding::BaseIsModifierActive()
{
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    const bool alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    switch (modifier)
    {
    case Modifier::Any:
        return true;
    case Modifier::Shift:
        return shift;
    case Modifier::Control:
        return ctrl;
    case Modifier::Alt:
        return alt;
    case Modifier::None:
        return !shift && !ctrl && !alt;
    }
    return false;
}

void UIKeyBinding::BaseUpdate()
{
    if (UICamera::inputHasFocus || keyCode == KeyCode::None || !IsModifierActive())
        return;
    const bool keyDown = Input::GetKeyDown(keyCode);
    const bool keyUp = Input::GetKeyUp(keyCode);
    if (keyDown)
        mPress = true;
    if (action == Action::PressAndClick || action == Action::All)
    {
        auto asController = [this]() {
            UICamera::currentTouch = UICamera::controller;
            UICamera::currentScheme = UICamera::ControlScheme::Controller;
            ScriptRuntime::Ref<UICamera::MouseOrTouch>(UICamera::currentTouch)->current = get_gameObject().Get();
        };
        if (keyDown)
        {
            asController();
            OnBindingPress(true);
            UICamera::currentTouch->current = nullptr;
        }
        if (mPress && keyUp)
        {
            asController();
            OnBindingPress(false);
            OnBindingClick();
            UICamera::currentTouch->current = nullptr;
        }
    }
    if ((action == Action::Select || action == Action::All) && keyUp)
    {
        if (mIsInput)
        {
            if (!mIgnoreUp && !UICamera::inputHasFocus && mPress)
                UICamera::set_selectedObject(get_gameObject().Get());
            mIgnoreUp = false;
        }
        else if (mPress)
            UICamera::set_selectedObject(get_gameObject().Get());
    }
    if (keyUp)
        mPress = false;
}

void UIKeyBinding::BaseOnBindingPress(bool pressed)
{
    UICamera::Notify(get_gameObject().Get(), "OnPress", ScriptRuntime::Box(pressed));
}

void UIKeyBinding::BaseOnBindingClick()
{
    UICamera::Notify(get_gameObject().Get(), "OnClick", nullptr);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, KeyBindingAction, "", "UIKeyBinding/Action", UiToolkit::GetScriptImage,
                         GRUM_ENUM_KeyBindingAction)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, KeyBindingModifier, "", "UIKeyBinding/Modifier", UiToolkit::GetScriptImage,
                         GRUM_ENUM_KeyBindingModifier)

SCRIPT_DEFINE_CLASS(UiToolkit::UIKeyBinding, OrrinEngine::ScriptBehaviour, "", "UIKeyBinding", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIKeyBinding;
    SCRIPT_FIELD(keyCode);
    SCRIPT_FIELD(modifier);
    SCRIPT_FIELD(action);
    SCRIPT_FIELD(mIgnoreUp, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mIsInput, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPress, kFieldPrivate | kFieldNotSerialized);
    builder.Virtual<&Self::BaseStart>("Start", kMethodFamily);
    builder.Virtual<&Self::BaseOnSubmit>("OnSubmit", kMethodFamily);
    builder.Virtual<&Self::BaseIsModifierActive>("IsModifierActive", kMethodFamily);
    builder.Virtual<&Self::BaseUpdate>("Update", kMethodFamily);
    builder.Virtual<&Self::BaseOnBindingPress>("OnBindingPress", kMethodFamily);
    builder.Virtual<&Self::BaseOnBindingClick>("OnBindingClick", kMethodFamily);
}
