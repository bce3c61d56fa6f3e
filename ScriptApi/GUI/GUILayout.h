#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/GUI/GUILayoutEntry.h"
#include "ScriptApi/GUI/GUILayoutUtility.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"

namespace System
{
class String;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class GUIContent;
class GUIStyle;
class Texture;
class WindowFunction;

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
    static void Label(Texture* image, GUILayoutOptions* options = nullptr);
    static bool Button(System::String* text, GUILayoutOptions* options = nullptr);
    static System::String* TextField(System::String* text, GUILayoutOptions* options = nullptr);
    static System::String* TextField(System::String* text, GUIStyle* style, GUILayoutOptions* options);
    static void Box(System::String* text, GUILayoutOptions* options = nullptr);
    static void Box(System::String* text, GUIStyle* style, GUILayoutOptions* options);
    static bool Toggle(bool value, System::String* text, GUILayoutOptions* options = nullptr);
    static System::String* TextArea(System::String* text, GUILayoutOptions* options = nullptr);
    static int32_t Toolbar(int32_t selected, ScriptRuntime::ArrayOf<System::String*>* texts,
                           GUILayoutOptions* options = nullptr);
    // Every button is asked as wide as the widest content and as tall as the tallest.
    static int32_t Toolbar(int32_t selected, ScriptRuntime::ArrayOf<GUIContent*>* contents, GUIStyle* style,
                           GUILayoutOptions* options);
    static int32_t SelectionGrid(int32_t selected, ScriptRuntime::ArrayOf<System::String*>* texts, int32_t xCount,
                                 GUILayoutOptions* options = nullptr);
    static int32_t SelectionGrid(int32_t selected, ScriptRuntime::ArrayOf<GUIContent*>* contents, int32_t xCount,
                                 GUIStyle* style, GUILayoutOptions* options);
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

    static void BeginArea(Rect screenRect);
    static void BeginArea(Rect screenRect, System::String* text);
    static void BeginArea(Rect screenRect, System::String* text, GUIStyle* style);
    // A fixed rectangle with a layout of its own inside; a content or style draws a box behind it.
    static void BeginArea(Rect screenRect, GUIContent* content, GUIStyle* style);
    // Closes the area's group and clip in every event, a used one too.
    static void EndArea();
    static Vector2 BeginScrollView(Vector2 scrollPosition, GUILayoutOptions* options = nullptr);
    static Vector2 BeginScrollView(Vector2 scrollPosition, GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                                   GUILayoutOptions* options);
    // The skin's styles named after the style with "VerticalScrollbar" and "HorizontalScrollbar", where it has them.
    static Vector2 BeginScrollView(Vector2 scrollPosition, GUIStyle* style, GUILayoutOptions* options = nullptr);
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar, GUIStyle* background,
                                   GUILayoutOptions* options);
    static void EndScrollView() { EndScrollView(true); }
    static void EndScrollView(bool handleScrollWheel);
    static Rect Window(int32_t id, Rect screenRect, WindowFunction* func, System::String* text,
                       GUILayoutOptions* options = nullptr);
    static Rect DoWindow(int32_t id, Rect screenRect, WindowFunction* func, GUIContent* content, GUIStyle* style,
                         GUILayoutOptions* options);

private:
    // The second half of each control: ask the layout for the rectangle, then draw there.
    static void DoLabel(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static void DoBox(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static bool DoButton(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static bool DoToggle(bool value, GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static float DoHorizontalSlider(float value, float leftValue, float rightValue, GUIStyle* slider, GUIStyle* thumb,
                                    GUILayoutOptions* options);
    static System::String* DoTextField(System::String* text, int32_t maxLength, bool multiline, GUIStyle* style,
                                       GUILayoutOptions* options);
};

} // namespace OrrinEngine
