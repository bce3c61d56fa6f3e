#pragma once

#include "UiToolkit/UIWidget.h"

namespace System
{
class String;
}

// A widget that shows one named sprite of an atlas.

namespace UiToolkit
{

class UISprite : public UIWidget
{
    SCRIPT_CLASS(UISprite)
public:
    UISprite() {}

    System::String* get_spriteName() { return mSpriteName; }
    // A null or empty name clears it; a change marks the widget changed.
    void set_spriteName(System::String* value);

    System::String* mSpriteName = nullptr;
};

}
