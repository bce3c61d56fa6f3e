/*
 * Turns UI notifications into a named message. Each handler compares its event with the configured
 * trigger and hands the result to SendIf, the one place that checks the component and delivers the
 * message. Enabling and selection are fed through OnHover, so they can fire the mouse-over and
 * mouse-out triggers too.
 */
#include "UiToolkit/UIButtonMessage.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

void UIButtonMessage::OnEnable()
{
    // The first enable comes before Start and sends nothing. Later ones report the current
    // highlight, and an object that is not highlighted counts as a mouse-out.
    if (mStarted)
        OnHover(UICamera::IsHighlighted(get_gameObject().Get()));
}

void UIButtonMessage::OnHover(bool isOver)
{
    SendIf((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut));
}

void UIButtonMessage::OnPress(bool isPressed)
{
    SendIf((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease));
}

void UIButtonMessage::OnSelect(bool isSelected)
{
    // Losing selection counts as leaving under any scheme, but gaining it counts as hovering only
    // with a controller.
    if (get_enabled() && (!isSelected || UICamera::currentScheme == UICameraControlScheme::Controller))
        OnHover(isSelected);
}

void UIButtonMessage::OnClick()
{
    SendIf(trigger == Trigger::OnClick);
}

void UIButtonMessage::OnDoubleClick()
{
    SendIf(trigger == Trigger::OnDoubleClick);
}

void UIButtonMessage::SendIf(bool condition)
{
    if (!get_enabled() || !condition || IsEmpty(functionName))
        return;
    ScriptRuntime::Ref<OrrinEngine::GameObject> self = get_gameObject();
    // The fallback to the own object is stored in the field, so later sends use it as well.
    if (!Exists(target))
        target = self.Get();
    // The argument stays the sending object, even when the message goes to a different target.
    auto* argument = reinterpret_cast<System::Object*>(self.Get());
    if (!includeChildren)
    {
        target->SendMessage(functionName, argument, OrrinEngine::SendMessageOptions::DontRequireReceiver);
        return;
    }
    // The list is complete before the first message goes out; false leaves inactive objects out of
    // it.
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Transform*>> transforms(
        reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Transform*>*>(
            target->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Transform>(), false)));
    for (OrrinEngine::Transform* t : *transforms)
        t->get_gameObject()->SendMessage(functionName, argument, OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, UIButtonMessageTrigger, "", "UIButtonMessage/Trigger", UiToolkit::GetScriptImage,
                         GRUM_ENUM_UIButtonMessageTrigger)

SCRIPT_DEFINE_CLASS(UiToolkit::UIButtonMessage, OrrinEngine::ScriptBehaviour, "", "UIButtonMessage",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(functionName);
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(includeChildren);
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnHover, kMethodPrivate);
    SCRIPT_METHOD(OnPress, kMethodPrivate);
    SCRIPT_METHOD(OnSelect, kMethodPrivate);
    SCRIPT_METHOD(OnClick, kMethodPrivate);
    SCRIPT_METHOD(OnDoubleClick, kMethodPrivate);
}
