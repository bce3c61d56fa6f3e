/*
 * Binds the shared size tween to a widget's width: the base does the blending and calls the two
 * static functions here.
 */
#pragma once

#include "UiToolkit/TweenWidgetSize.h"

// Tweens its widget's width in pixels.

namespace UiToolkit
{

class TweenWidth : public TweenWidgetSize<TweenWidth>
{
    SCRIPT_CLASS(TweenWidth)
public:
    TweenWidth() {}

    int32_t get_width() { return get_value(); }
    void set_width(int32_t value) { set_value(value); }

    static int32_t ReadSize(UIWidget* w) { return w->get_width(); }
    static void WriteSize(UIWidget* w, int32_t value) { w->set_width(value); }
};

}
