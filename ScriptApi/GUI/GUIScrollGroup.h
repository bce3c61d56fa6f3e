#pragma once

#include "ScriptApi/GUI/GUILayoutEntry.h"

namespace OrrinEngine
{
class GUIStyle;

// The content of a laid-out scroll view: measured without the view's limits, so the view can tell whether its
// content needs scrollbars and how large the scrolled area is.
class GUIScrollGroup : public GUILayoutGroup
{
    SCRIPT_CLASS(GUIScrollGroup)
public:
    GUIScrollGroup() {}

    void ScrollCalcWidth() { CalcWithoutLimits(true); }
    void ScrollSetHorizontal(float x, float width);
    void ScrollCalcHeight() { CalcWithoutLimits(false); }
    // A view that turns out to need a vertical scrollbar places its content once more in the narrower room.
    void ScrollSetVertical(float y, float height);

    float calcMinWidth = 0;
    float calcMaxWidth = 0;
    float calcMinHeight = 0;
    float calcMaxHeight = 0;
    float clientWidth = 0;
    float clientHeight = 0;
    bool allowHorizontalScroll = true;
    bool allowVerticalScroll = true;
    bool needsHorizontalScrollbar = false;
    bool needsVerticalScrollbar = false;
    ScriptRuntime::Ref<GUIStyle> horizontalScrollbar = nullptr;
    ScriptRuntime::Ref<GUIStyle> verticalScrollbar = nullptr;

private:
    // One axis measured without the view's limits, which come back afterwards: x for widths, else heights.
    void CalcWithoutLimits(bool x);
    float VerticalBarRoom();
    float HorizontalBarRoom();
};

} // namespace OrrinEngine
