/*
 * Sizes a whole grid of equal buttons as one layout entry and hands back its rectangle. In a
 * layout event GetRect builds a sizer, whose constructor settles a size range for one button from
 * the style, the options and the measured contents, and adds it to the current top group. In later
 * events GetRect takes the next entry from that group, so callers have to ask for their rectangles
 * in the same order in each event.
 */
#include "ScriptApi/GUI/GUIGridSizer.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUILayoutPrivate.h"
#include "ScriptApi/GUI/GUILayoutUtility.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

GUIGridSizer::GUIGridSizer(ScriptRuntime::ArrayOf<GUIContent*>* contents, int32_t xCount, GUIStyle* buttonStyle,
                           GUILayoutOptions* options)
    : GUILayoutEntry(0, 0, 0, 0, GUIStyle::get_none())
{
    // Both counts have to be stored before get_rows is used below.
    count = ScriptRuntime::NullCheck(contents)->get_Length();
    this->xCount = xCount;
    // The caller's options win over the style.
    ApplyStyleSettings(buttonStyle);
    ApplyOptions(options);
    // An empty grid stops here, before the divisions by xCount and the row count, and its button
    // sizes stay at -1.
    if (xCount == 0 || count == 0)
        return;
    // Spacing covers the gaps between buttons, not the outer edges. Side margins of 4 and 6 with 3
    // columns give 6 * 2 = 12.
    RectOffset* margin = buttonStyle->get_margin();
    const float hSpacing = float(std::max(margin->get_left(), margin->get_right()) * (xCount - 1));
    const float vSpacing = float(std::max(margin->get_top(), margin->get_bottom()) * (get_rows() - 1));
    if (buttonStyle->get_fixedWidth() != 0)
        minButtonWidth = maxButtonWidth = buttonStyle->get_fixedWidth();
    if (buttonStyle->get_fixedHeight() != 0)
        minButtonHeight = maxButtonHeight = buttonStyle->get_fixedHeight();
    // -1 marks a button size that is still open, and 0 a grid limit that was not given. A minWidth
    // of 312 with spacing 12 and 3 columns gives buttons of at least 100.
    if (minButtonWidth == -1)
    {
        if (minWidth != 0)
            minButtonWidth = (minWidth - hSpacing) / float(xCount);
        if (maxWidth != 0)
            maxButtonWidth = (maxWidth - hSpacing) / float(xCount);
    }
    if (minButtonHeight == -1)
    {
        if (minHeight != 0)
            minButtonHeight = (minHeight - vSpacing) / float(get_rows());
        if (maxHeight != 0)
            maxButtonHeight = (maxHeight - vSpacing) / float(get_rows());
    }
    // Contents are measured only if a limit is still open; the largest one then decides for all
    // buttons.
    if (minButtonWidth == -1 || maxButtonWidth == -1 || minButtonHeight == -1 || maxButtonHeight == -1)
    {
        float largestWidth = 0;
        float largestHeight = 0;
        for (GUIContent* content : *contents)
        {
            const Vector2 size = buttonStyle->CalcSize(content);
            largestWidth = std::max(largestWidth, size.x);
            largestHeight = std::max(largestHeight, size.y);
        }
        // A known maximum caps the measured size: contents 140 wide under a maximum of 100 give a
        // minimum of 100.
        if (minButtonWidth == -1)
            minButtonWidth = maxButtonWidth != -1 ? std::min(largestWidth, maxButtonWidth) : largestWidth;
        if (maxButtonWidth == -1)
            maxButtonWidth = std::max(largestWidth, minButtonWidth);
        if (minButtonHeight == -1)
            minButtonHeight = maxButtonHeight != -1 ? std::min(largestHeight, maxButtonHeight) : largestHeight;
        if (maxButtonHeight == -1)
        {
            if (maxHeight < minButtonHeight)
                maxHeight = minButtonHeight;
            maxButtonHeight = maxHeight;
        }
    }
    // The button limits become grid limits again and replace those set by the options: 12 + 100 *
    // 3 = 312.
    minWidth = hSpacing + minButtonWidth * float(xCount);
    maxWidth = hSpacing + maxButtonWidth * float(xCount);
    minHeight = vSpacing + minButtonHeight * float(get_rows());
    maxHeight = vSpacing + maxButtonHeight * float(get_rows());
}

Rect GUIGridSizer::GetRect(ScriptRuntime::ArrayOf<GUIContent*>* contents, int32_t xCount, GUIStyle* style,
                           GUILayoutOptions* options)
{
    const EventType type = CurrentGUILayoutEventType();
    if (type == EventType::Layout)
    {
        GUILayoutUtility::current->topLevel->Add(
            ScriptRuntime::New<GUIGridSizer>(contents, xCount, style, options));
        // No position is known yet, so callers get an empty rectangle in the layout event.
        return Rect(0, 0, 0, 0);
    }
    if (type == EventType::Used)
        return kDummyRect;
    return GUILayoutUtility::current->topLevel->GetNext()->rect;
}

} // namespace OrrinEngine

SCRIPT_DEFINE_CLASS(OrrinEngine::GUIGridSizer, OrrinEngine::GUILayoutEntry, "OrrinEngine", "GUIGridSizer",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIGridSizer;
    builder.Field<&GUIGridSizer::count>("count", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIGridSizer::xCount>("xCount", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIGridSizer::minButtonWidth>("minButtonWidth", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIGridSizer::maxButtonWidth>("maxButtonWidth", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIGridSizer::minButtonHeight>("minButtonHeight", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIGridSizer::maxButtonHeight>("maxButtonHeight", ScriptRuntime::kFieldPrivate);
    // The argument list has to match the C++ constructor exactly.
    builder.Constructor<ScriptRuntime::ArrayOf<OrrinEngine::GUIContent*>*, int32_t, OrrinEngine::GUIStyle*,
                        OrrinEngine::GUILayoutOptions*>();
    builder.Method<&GUIGridSizer::GetRect>("GetRect");
    builder.Method<&GUIGridSizer::get_rows>("get_rows");
}
