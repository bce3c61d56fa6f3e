#pragma once

#include "UiToolkit/UIKeyNavigation.h"

// The older form of key navigation; its links become navigation links when it is enabled.

namespace UiToolkit
{

class UIButtonKeys : public UIKeyNavigation
{
    SCRIPT_CLASS(UIButtonKeys)
public:
    UIButtonKeys() {}

    void ButtonKeysOnEnable();
    void Upgrade();

    UIButtonKeys* selectOnClick = nullptr;
    UIButtonKeys* selectOnUp = nullptr;
    UIButtonKeys* selectOnDown = nullptr;
    UIButtonKeys* selectOnLeft = nullptr;
    UIButtonKeys* selectOnRight = nullptr;
};

}
