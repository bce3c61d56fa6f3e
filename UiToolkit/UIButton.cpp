#include "UiToolkit/UIButton.h"

#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

UIButton::UIButton()
{
    onClick = ScriptRuntime::New<EventDelegate::List>();
}

bool UIButton::get_isEnabled()
{
    if (!get_enabled())
        return false;
    return OrrinEngine::Object::op_Implicit(get_collider()) || OrrinEngine::Object::op_Implicit(get_collider2D());
}

void UIButton::OnClick()
{
    if (current || !get_isEnabled())
        return;
    current = this;
    EventDelegate::Execute(onClick);
    current = nullptr;
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIButton, UiToolkit::UIWidgetContainer, "", "UIButton", UiToolkit::GetScriptImage)
{
    using Self = UiToolkit::UIButton;
    SCRIPT_FIELD(onClick);
    builder.StaticField<&Self::current>("current");
    SCRIPT_METHOD(get_isEnabled);
    builder.Virtual<&Self::OnClick>("OnClick");
}
