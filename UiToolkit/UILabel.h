#pragma once

#include "UiToolkit/UIWidget.h"

namespace System
{
class String;
}

// A widget that shows a text; a changed text is processed again before it is next measured or drawn.

namespace UiToolkit
{

class UILabel : public UIWidget
{
    SCRIPT_CLASS(UILabel)
public:
    UILabel() {}

    System::String* get_text() { return mText; }
    void set_text(System::String* value);

    System::String* mText = nullptr;
    bool mShouldBeProcessed = true;
};

}
