#include "UiToolkit/UISprite.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

void UISprite::set_spriteName(System::String* value)
{
    if (System::String::IsNullOrEmpty(value))
    {
        if (System::String::IsNullOrEmpty(mSpriteName))
            return;
        mSpriteName = System::String::GetEmpty();
    }
    else if (System::String::op_Equality(mSpriteName, value))
        return;
    else
        mSpriteName = value;
    MarkAsChanged();
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UISprite, UiToolkit::UIWidget, "", "UISprite", UiToolkit::GetScriptImage)
{
    SCRIPT_FIELD(mSpriteName);
    SCRIPT_METHOD(get_spriteName);
    SCRIPT_METHOD(set_spriteName);
}
