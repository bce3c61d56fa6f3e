#include "UiToolkit/UILabel.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

void UILabel::set_text(System::String* value)
{
    if (System::String::op_Equality(mText, value))
        return;
    // A null text is kept as the empty one.
    mText = value ? value : System::String::GetEmpty();
    mShouldBeProcessed = true;
    MarkAsChanged();
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UILabel, UiToolkit::UIWidget, "", "UILabel", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(mText);
    SCRIPT_FIELD(mShouldBeProcessed, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(set_text);
}
