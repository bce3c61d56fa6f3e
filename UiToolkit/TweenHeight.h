/*
 * Gives the shared widget-size tween its height accessors. Values are `int32_t`, so the height
 * changes in whole steps.
 */
#pragma once

#include "UiToolkit/TweenWidgetSize.h"

// Tweens its widget's height in pixels.

namespace UiToolkit
{

class TweenHeight : public TweenWidgetSize<TweenHeight>
{
    SCRIPT_CLASS(TweenHeight)
public:
    TweenHeight() {}

    int32_t get_height() { return get_value(); }
    void set_height(int32_t value) { set_value(value); }

    static int32_t ReadSize(UIWidget* w) { return w->get_height(); }
    static void WriteSize(UIWidget* w, int32_t value) { w->set_height(value); }
};

}
