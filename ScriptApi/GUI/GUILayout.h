#pragma once

#include <cstdint>
#include <initializer_list>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/Stack.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Maths/Rect.h"

namespace System
{
class String;
}

// Automatic layout of the immediate-mode GUI: during the layout event every layout call records an entry (a
// size range) or a group in a tree and gets a placeholder; at the end of that event the tree is measured and
// placed, widths first so that word-wrapped text knows its width before its height is measured; the events
// that follow make the same calls in the same order and take the placed rectangles back one by one.

namespace OrrinEngine
{
class GUIContent;
class GUIStyle;
class RectOffset;
class WindowFunction;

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

// The layout of one owner (a behaviour or a window) between events.
class LayoutCache : public System::Object
{
    SCRIPT_CLASS(LayoutCache)
public:
    LayoutCache();

    ScriptRuntime::Ref<GUILayoutGroup> topLevel = nullptr;
    ScriptRuntime::Ref<System::Collections::Stack> layoutGroups = nullptr;
    ScriptRuntime::Ref<GUILayoutGroup> windows = nullptr;
};

class GUILayoutUtility : public System::Object
{
    SCRIPT_CLASS(GUILayoutUtility)
public:
    static LayoutCache* SelectIDList(int32_t instanceID, bool isWindow);
    static void Begin(int32_t instanceID);
    static void BeginWindow(int32_t windowID, GUIStyle* style, GUILayoutOptions* options);
    static void Layout();
    static void LayoutFromEditorWindow();
    static void LayoutFreeGroup(GUILayoutGroup* holder);
    static void LayoutSingleGroup(GUILayoutGroup* group);
    static GUILayoutGroup* BeginLayoutGroup(GUIStyle* style, GUILayoutOptions* options);
    static void EndLayoutGroup();

    static Rect GetRect(GUIContent* content, GUIStyle* style) { return DoGetRect(content, style, nullptr); }
    static Rect GetRect(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
    {
        return DoGetRect(content, style, options);
    }
    static Rect GetRect(float width, float height);
    static Rect GetRect(float width, float height, GUIStyle* style, GUILayoutOptions* options)
    {
        return DoGetRect(width, width, height, height, style, options);
    }
    static Rect DoGetRect(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                          GUILayoutOptions* options);
    static Rect GetLastRect();

    static Rect Internal_GetWindowRect(int32_t windowID);
    static void Internal_MoveWindow(int32_t windowID, Rect rect);

    // Entries of spaces carry this style and the group passes know them by it.
    static GUIStyle* get_spaceStyle();

    static System::Collections::Generic::Dictionary<int32_t, LayoutCache*>* storedLayouts;
    static System::Collections::Generic::Dictionary<int32_t, LayoutCache*>* storedWindows;
    static LayoutCache* current;
    static GUIStyle* s_SpaceStyle;

private:
    static LayoutCache* Current();
};

// The window function's object of a laid-out window: it prepares the window's top group, then calls the
// caller's function.
class LayoutedWindow : public System::Object
{
    SCRIPT_CLASS(LayoutedWindow)
public:
    LayoutedWindow(WindowFunction* func, Rect screenRect, GUIContent* content, GUILayoutOptions* options,
                   GUIStyle* style);
    void DoWindow(int32_t windowID);

    ScriptRuntime::Ref<WindowFunction> func = nullptr;
    Rect screenRect;
    ScriptRuntime::Ref<GUILayoutOptions> options = nullptr;
    ScriptRuntime::Ref<GUIStyle> style = nullptr;
};

// Controls placed by the layout: each asks for its rectangle, then draws with the fixed-position control.
class GUILayout : public System::Object
{
    SCRIPT_CLASS(GUILayout)
public:
    static GUILayoutOption* Width(float width);
    static GUILayoutOption* Height(float height);
    static GUILayoutOption* MinWidth(float minWidth);
    static GUILayoutOption* MaxWidth(float maxWidth);
    static GUILayoutOption* MinHeight(float minHeight);
    static GUILayoutOption* ExpandWidth(bool expand);
    static GUILayoutOption* ExpandHeight(bool expand);

    static void Label(System::String* text, GUILayoutOptions* options = nullptr);
    static bool Button(System::String* text, GUILayoutOptions* options = nullptr);
    static System::String* TextField(System::String* text, GUILayoutOptions* options = nullptr);
    static System::String* TextField(System::String* text, GUIStyle* style, GUILayoutOptions* options);
    static float HorizontalSlider(float value, float leftValue, float rightValue, GUILayoutOptions* options = nullptr);

    static void Space(float pixels);
    static void FlexibleSpace();
    static void BeginHorizontal(GUILayoutOptions* options = nullptr);
    static void BeginHorizontal(GUIStyle* style, GUILayoutOptions* options);
    // A style or a content draws a box behind the row.
    static void BeginHorizontal(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static void EndHorizontal();
    static void BeginVertical(GUILayoutOptions* options = nullptr);
    static void BeginVertical(GUIStyle* style, GUILayoutOptions* options);
    static void BeginVertical(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static void EndVertical();

    static Rect Window(int32_t id, Rect screenRect, WindowFunction* func, System::String* text,
                       GUILayoutOptions* options = nullptr);
    static Rect DoWindow(int32_t id, Rect screenRect, WindowFunction* func, GUIContent* content, GUIStyle* style,
                         GUILayoutOptions* options);

private:
    static System::String* DoTextField(System::String* text, int32_t maxLength, bool multiline, GUIStyle* style,
                                       GUILayoutOptions* options);
};

} // namespace OrrinEngine
