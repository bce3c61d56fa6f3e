#pragma once

#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIWidgetContainer.h"

// A button: on a click from the UI camera it runs its click delegates, with `current` naming it meanwhile.

namespace UiToolkit
{

class UIButton : public UIWidgetContainer
{
    SCRIPT_CLASS(UIButton)
public:
    UIButton();

    // Enabled, and with a collider for the UI camera to hit.
    bool get_isEnabled();
    // A click that arrives while another button's delegates run is dropped.
    void OnClick();

    EventDelegate::List* onClick = nullptr;

    // The button whose click delegates are running, null otherwise.
    static inline UIButton* current = nullptr;
};

}
