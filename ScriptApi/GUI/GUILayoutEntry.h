#pragma once

#include <cstdint>
#include <initializer_list>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Maths/Rect.h"

// The layout tree of the immediate-mode GUI: entries with size ranges and stretch weights, and groups that
// measure their children and share their own extent out among them, widths first so that word-wrapped text
// knows its width before its height is measured.

namespace OrrinEngine
{
class GUIContent;
class GUIStyle;
class RectOffset;

#define ORRIN_ENUM_GUILayoutOptionType(ENTRY)                                                                          \
    ENTRY(fixedWidth, 0)                                                                                               \
    ENTRY(fixedHeight, 1)                                                                                              \
    ENTRY(minWidth, 2)                                                                                                 \
    ENTRY(maxWidth, 3)                                                                                                 \
    ENTRY(minHeight, 4)                                                                                                \
    ENTRY(maxHeight, 5)                                                                                                \
    ENTRY(stretchWidth, 6)                                                                                             \
    ENTRY(stretchHeight, 7)                                                                                            \
    ENTRY(alignStart, 8)                                                                                               \
    ENTRY(alignMiddle, 9)                                                                                              \
    ENTRY(alignEnd, 10)                                                                                                \
    ENTRY(alignJustify, 11)                                                                                            \
    ENTRY(equalSize, 12)                                                                                               \
    ENTRY(spacing, 13)
enum class GUILayoutOptionType : int32_t
{
    ORRIN_ENUM_GUILayoutOptionType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GUILayoutOptionType);

// A size or stretch request on a layout entry; the value is a boxed float for sizes and a boxed int for
// stretch weights and spacing.
class GUILayoutOption : public System::Object
{
    SCRIPT_CLASS(GUILayoutOption)
public:
    GUILayoutOption(GUILayoutOptionType type, System::Object* value) : type(type), value(value) {}

    GUILayoutOptionType type = GUILayoutOptionType::fixedWidth;
    ScriptRuntime::Ref<System::Object> value = nullptr;
};

using GUILayoutOptions = ScriptRuntime::ArrayOf<GUILayoutOption*>;
// An options array for C++ callers (the script form is a params array).
GUILayoutOptions* MakeGUILayoutOptions(std::initializer_list<GUILayoutOption*> options);

// A leaf of the layout tree: a size range, stretch weights and the rectangle the layout gave it.
class GUILayoutEntry : public System::Object
{
    SCRIPT_CLASS(GUILayoutEntry)
public:
    GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style);
    GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                   GUILayoutOptions* options);

    GUIStyle* get_style() { return m_Style; }
    void set_style(GUIStyle* value);

    // Dispatch to the override of the entry's class.
    RectOffset* get_margin();
    void CalcWidth();
    void CalcHeight();
    void SetHorizontal(float x, float width);
    void SetVertical(float y, float height);
    void ApplyStyleSettings(GUIStyle* style);
    void ApplyOptions(GUILayoutOptions* options);

    // The entry's own behaviour of the operations above.
    RectOffset* EntryMargin();
    void EntryCalcWidth() {}
    void EntryCalcHeight() {}
    void EntrySetHorizontal(float x, float width);
    void EntrySetVertical(float y, float height);
    void EntryApplyStyleSettings(GUIStyle* style);
    void EntryApplyOptions(GUILayoutOptions* options);

    float minWidth = 0;
    float maxWidth = 0;
    float minHeight = 0;
    float maxHeight = 0;
    Rect rect;
    int32_t stretchWidth = 0;
    int32_t stretchHeight = 0;
    ScriptRuntime::Ref<GUIStyle> m_Style = nullptr;

    static constexpr Rect kDummyRect{0, 0, 1, 1};
    // Spaces before each line of the debug text; a group's text widens it for its children.
    static int32_t indent;

    // The debug text: the entry's type, style, rectangle and size ranges.
    System::String* EntryToString();

protected:
    GUILayoutEntry() = default;
};

// A horizontal or vertical run of entries and groups.
class GUILayoutGroup : public GUILayoutEntry
{
    SCRIPT_CLASS(GUILayoutGroup)
public:
    GUILayoutGroup();

    void Add(GUILayoutEntry* entry);
    // Raises when the events after a layout event ask for more rectangles than it recorded.
    GUILayoutEntry* GetNext();
    Rect GetLast();
    void ResetCursor() { cursor = 0; }

    RectOffset* GroupMargin() { return m_Margin; }
    void GroupCalcWidth() { CalcAlong(true); }
    void GroupCalcHeight() { CalcAlong(false); }
    void GroupSetHorizontal(float x, float width) { SetAlong(true, x, width); }
    void GroupSetVertical(float y, float height) { SetAlong(false, y, height); }
    void GroupApplyStyleSettings(GUIStyle* style);
    void GroupApplyOptions(GUILayoutOptions* options);
    // The entry's text, then the children's, indented, between braces.
    System::String* GroupToString();

    ScriptRuntime::Ref<System::Collections::Generic::List<GUILayoutEntry*>> entries = nullptr;
    bool isVertical = true;
    bool resetCoords = false;
    float spacing = 0;
    bool sameSize = true;
    bool isWindow = false;
    int32_t windowID = -1;
    int32_t cursor = 0;
    int32_t stretchableCountX = 100;
    int32_t stretchableCountY = 100;
    bool userSpecifiedWidth = false;
    bool userSpecifiedHeight = false;
    float childMinWidth = 100;
    float childMaxWidth = 100;
    float childMinHeight = 100;
    float childMaxHeight = 100;
    ScriptRuntime::Ref<RectOffset> m_Margin = nullptr;

private:
    // One axis of the measuring and placing passes: x for widths, else heights.
    void CalcAlong(bool x);
    void SetAlong(bool x, float position, float size);
};

// A control whose height depends on the width it is given (word-wrapped text).
class GUIWordWrapSizer : public GUILayoutEntry
{
    SCRIPT_CLASS(GUIWordWrapSizer)
public:
    GUIWordWrapSizer(GUIStyle* style, GUIContent* content, GUILayoutOptions* options);

    void SizerCalcWidth();
    void SizerCalcHeight();

    ScriptRuntime::Ref<GUIContent> content = nullptr;
    float forcedMinHeight = 0;
    float forcedMaxHeight = 0;
};

} // namespace OrrinEngine
