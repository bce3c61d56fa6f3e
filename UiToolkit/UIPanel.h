#pragma once

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "UiToolkit/UIRect.h"

// The component that the widgets below it belong to: each widget registers with the nearest panel on its object
// or above it, which keeps them in depth order. The game shows and hides whole panels by their objects.

namespace UiToolkit
{

class UIWidget;

class UIPanel : public UIRect
{
    SCRIPT_CLASS(UIPanel)
public:
    UIPanel();

    int32_t get_depth() { return mDepth; }
    void set_depth(int32_t value) { mDepth = value; }

    // Inserts the widget after every widget of lower or equal depth.
    void AddWidget(UIWidget* w);
    void RemoveWidget(UIWidget* w);
    // The nearest panel on the transform or its ancestors; null when there is none.
    static UIPanel* Find(OrrinEngine::Transform* trans);

    System::Collections::Generic::List<UIWidget*>* widgets = nullptr;
    int32_t mDepth = 0;
};

}
