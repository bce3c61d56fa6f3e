#pragma once

#include "UiToolkit/UISlider.h"

// A bar of adjustable size that travels along its track; scroll views drive it and listen to it.

namespace UiToolkit
{

#define GRUM_ENUM_ScrollBarDirection(ENTRY) \
    ENTRY(Horizontal, 0) \
    ENTRY(Vertical, 1) \
    ENTRY(Upgraded, 2)
enum class ScrollBarDirection : int32_t
{
    GRUM_ENUM_ScrollBarDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ScrollBarDirection);

class UIScrollBar : public UISlider
{
    SCRIPT_CLASS(UIScrollBar)
public:
    using Direction = ScrollBarDirection;
    UIScrollBar() {}

    float get_scrollValue() { return get_value(); }
    void set_scrollValue(float value) { set_value(value); }
    float get_barSize() { return mSize; }
    // A size change runs the change delegates too, although the value stays.
    void set_barSize(float value);

    void ScrollBarUpgrade();
    void ScrollBarOnStart();
    // The track is shortened by half a bar at each end.
    float ScrollBarLocalToValue(OrrinEngine::Vector2 localPos);
    void ScrollBarForceUpdate();

    float mSize = 1.0f;
    float mScroll = 0.0f;
    Direction mDir = Direction::Upgraded;
};

}
