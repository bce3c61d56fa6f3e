/*
 * Lays out the content of a scroll view at its natural size while the view itself may be smaller.
 * Each measuring pass stores the content's range in the calc fields and reports a reduced range to
 * the parent; the placing pass then compares the stored minimum with the room left beside the
 * bars. The passes must run as width, horizontal placing, height, vertical placing, because the
 * horizontal bar decided in the second takes height in the last two. Afterwards rect holds the
 * view's outer size and the client fields the size its content was laid out in.
 */
#include "ScriptApi/GUI/GUIScrollGroup.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

namespace
{
// Content that scrolls needs at most this much of the view.
constexpr float kScrollGroupMinimumExtent = 32;
} // namespace

// A bar 15 wide with a left margin of 1 takes 16. The style must be set before a pass needs this
// room, as the null check guards the access.
float GUIScrollGroup::VerticalBarRoom()
{
    GUIStyle* bar = ScriptRuntime::NullCheck(verticalScrollbar.Get());
    return bar->get_fixedWidth() + float(bar->get_margin()->get_left());
}

float GUIScrollGroup::HorizontalBarRoom()
{
    GUIStyle* bar = ScriptRuntime::NullCheck(horizontalScrollbar.Get());
    return bar->get_fixedHeight() + float(bar->get_margin()->get_top());
}

void GUIScrollGroup::CalcWithoutLimits(bool x)
{
    // References to the group's own fields, so the base pass below reads and writes the same
    // values for either axis.
    float& minSize = x ? minWidth : minHeight;
    float& maxSize = x ? maxWidth : maxHeight;
    const bool allow = x ? allowHorizontalScroll : allowVerticalScroll;
    const float givenMin = minSize;
    const float givenMax = maxSize;
    // With scrolling allowed, the view's limits must not shape the measurement, so they are
    // cleared here and applied again below.
    if (allow)
        minSize = maxSize = 0;
    if (x)
        GroupCalcWidth();
    else
        GroupCalcHeight();
    (x ? calcMinWidth : calcMinHeight) = minSize;
    (x ? calcMaxWidth : calcMaxHeight) = maxSize;
    // The bar is added after the calc fields are stored, so they describe the content alone while
    // the reported height includes the bar.
    if (!x && needsHorizontalScrollbar)
    {
        const float bar = HorizontalBarRoom();
        minSize += bar;
        maxSize += bar;
    }
    if (!allow)
        return;
    // Content at least 500 wide reports a minimum of 32, and content of 20 keeps 20. A limit other
    // than zero then replaces the measured value, zero meaning that none was given.
    if (minSize > kScrollGroupMinimumExtent)
        minSize = kScrollGroupMinimumExtent;
    if (givenMin != 0)
        minSize = givenMin;
    // A given maximum also drops the stretch weight, so the view does not ask for a share of spare
    // room beyond it.
    if (givenMax != 0)
    {
        maxSize = givenMax;
        (x ? stretchWidth : stretchHeight) = 0;
    }
}

void GUIScrollGroup::ScrollSetHorizontal(float x, float width)
{
    const float room = needsVerticalScrollbar ? width - VerticalBarRoom() : width;
    // In a view 300 wide with 16 taken by the vertical bar, 284 is left. Content needing 400 is
    // placed at 400 and gets a horizontal bar, while rect keeps the outer 300.
    if (allowHorizontalScroll && room < calcMinWidth)
    {
        needsHorizontalScrollbar = true;
        // The reported minimum may have been cut to 32, so the content's real range is put back
        // for the group pass to share out.
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
        GroupSetHorizontal(x, calcMinWidth);
        rect.m_Width = width;
        clientWidth = calcMinWidth;
        return;
    }
    needsHorizontalScrollbar = false;
    if (allowHorizontalScroll)
    {
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
    }
    GroupSetHorizontal(x, room);
    rect.m_Width = width;
    clientWidth = room;
}

void GUIScrollGroup::ScrollSetVertical(float y, float height)
{
    const float room = needsHorizontalScrollbar ? height - HorizontalBarRoom() : height;
    if (allowVerticalScroll && room < calcMinHeight)
    {
        // Only needed if no bar has been counted yet. With a horizontal bar the content already
        // sits at its minimum width, and with a vertical one its room was already narrowed.
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
        {
            // Narrower content can be taller, so it is measured again beside the bar.
            clientWidth = rect.get_width() - VerticalBarRoom();
            // Never below the content's minimum, so the placing below does not turn on a
            // horizontal bar: 300 less 16 gives 284, but a minimum of 290 gives 290.
            if (clientWidth < calcMinWidth)
                clientWidth = calcMinWidth;
            const float outerWidth = rect.get_width();
            ScrollSetHorizontal(rect.get_x(), clientWidth);
            // Replaces calcMinHeight and calcMaxHeight with the heights at the new width, which
            // the lines below use.
            ScrollCalcHeight();
            rect.m_Width = outerWidth;
        }
        // The content's range is lent to the group pass only; the view's own limits return right
        // after it.
        const float oldMin = minHeight;
        const float oldMax = maxHeight;
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
        GroupSetVertical(y, calcMinHeight);
        minHeight = oldMin;
        maxHeight = oldMax;
        rect.m_Height = height;
        clientHeight = calcMinHeight;
        return;
    }
    if (allowVerticalScroll)
    {
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
    }
    GroupSetVertical(y, room);
    rect.m_Height = height;
    clientHeight = room;
}

} // namespace OrrinEngine

// The overrides route the entry's general CalcWidth, SetHorizontal, CalcHeight and SetVertical
// calls to the scroll versions, so a parent group needs no special case for a scroll view.
SCRIPT_DEFINE_CLASS(OrrinEngine::GUIScrollGroup, OrrinEngine::GUILayoutGroup, "OrrinEngine", "GUIScrollGroup",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIScrollGroup;
    builder.Field<&GUIScrollGroup::calcMinWidth>("calcMinWidth");
    builder.Field<&GUIScrollGroup::calcMaxWidth>("calcMaxWidth");
    builder.Field<&GUIScrollGroup::calcMinHeight>("calcMinHeight");
    builder.Field<&GUIScrollGroup::calcMaxHeight>("calcMaxHeight");
    builder.Field<&GUIScrollGroup::clientWidth>("clientWidth");
    builder.Field<&GUIScrollGroup::clientHeight>("clientHeight");
    builder.Field<&GUIScrollGroup::allowHorizontalScroll>("allowHorizontalScroll");
    builder.Field<&GUIScrollGroup::allowVerticalScroll>("allowVerticalScroll");
    builder.Field<&GUIScrollGroup::needsHorizontalScrollbar>("needsHorizontalScrollbar");
    builder.Field<&GUIScrollGroup::needsVerticalScrollbar>("needsVerticalScrollbar");
    builder.Field<&GUIScrollGroup::horizontalScrollbar>("horizontalScrollbar");
    builder.Field<&GUIScrollGroup::verticalScrollbar>("verticalScrollbar");
    builder.Constructor<>();
    builder.Override<&GUIScrollGroup::ScrollCalcWidth>("CalcWidth");
    builder.Override<&GUIScrollGroup::ScrollSetHorizontal>("SetHorizontal");
    builder.Override<&GUIScrollGroup::ScrollCalcHeight>("CalcHeight");
    builder.Override<&GUIScrollGroup::ScrollSetVertical>("SetVertical");
}
