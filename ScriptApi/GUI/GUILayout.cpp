/*
 * Implements the controls that are positioned by the layout instead of by the caller. A control
 * picks a style, asks GUILayoutUtility or GUIGridSizer for a rectangle, and passes that rectangle
 * to the matching GUI call. Groups, areas and scroll views open a layout group that later controls
 * fall into until the matching End call, so Begin and End calls must pair up and nest. The shared
 * state is GUILayoutUtility::current, whose topLevel is the open group, and GUI::s_Skin, which
 * supplies default styles. Windows defer their contents to a LayoutedWindow, which prepares the
 * window's own group before it calls the caller's function.
 */
#include "ScriptApi/GUI/GUILayout.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUIGridSizer.h"
#include "ScriptApi/GUI/GUILayoutPrivate.h"
#include "ScriptApi/GUI/GUIScrollGroup.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Input.h"

namespace OrrinEngine
{

namespace
{
// Options carry their value as a boxed object, so the overload chosen here decides the type in the
// box: float for sizes, int32_t for stretch weights.
GUILayoutOption* NewLayoutOption(GUILayoutOptionType type, float value)
{
    return ScriptRuntime::New<GUILayoutOption>(type, ScriptRuntime::Box<float>(value));
}

// Used for the stretch options. A reader that unboxes the value has to ask for int32_t here, not
// float.
GUILayoutOption* NewLayoutOption(GUILayoutOptionType type, int32_t value)
{
    return ScriptRuntime::New<GUILayoutOption>(type, ScriptRuntime::Box<int32_t>(value));
}
} // namespace

// Width and Height use the fixed option types, while MinWidth, MaxWidth and MinHeight each set one
// limit. Passing a float selects the float box.
GUILayoutOption* GUILayout::Width(float width)
{
    return NewLayoutOption(GUILayoutOptionType::fixedWidth, width);
}

GUILayoutOption* GUILayout::Height(float height)
{
    return NewLayoutOption(GUILayoutOptionType::fixedHeight, height);
}

GUILayoutOption* GUILayout::MinWidth(float minWidth)
{
    return NewLayoutOption(GUILayoutOptionType::minWidth, minWidth);
}

GUILayoutOption* GUILayout::MaxWidth(float maxWidth)
{
    return NewLayoutOption(GUILayoutOptionType::maxWidth, maxWidth);
}

GUILayoutOption* GUILayout::MinHeight(float minHeight)
{
    return NewLayoutOption(GUILayoutOptionType::minHeight, minHeight);
}

// The flag becomes a weight of 1 or 0. The int32_t cast selects the integer overload, which
// FlexibleSpace relies on when it swaps in another int32_t box.
GUILayoutOption* GUILayout::ExpandWidth(bool expand)
{
    return NewLayoutOption(GUILayoutOptionType::stretchWidth, int32_t(expand ? 1 : 0));
}

GUILayoutOption* GUILayout::ExpandHeight(bool expand)
{
    return NewLayoutOption(GUILayoutOptionType::stretchHeight, int32_t(expand ? 1 : 0));
}

// The label style comes from the current skin, so a skin has to be set before the call; NullCheck
// guards the access.
void GUILayout::Label(Texture* image, GUILayoutOptions* options)
{
    DoLabel(GUIContent::Temp(image), ScriptRuntime::NullCheck(GUI::s_Skin)->get_label(), options);
}

void GUILayout::Label(System::String* text, GUILayoutOptions* options)
{
    DoLabel(GUIContent::Temp(text), ScriptRuntime::NullCheck(GUI::s_Skin)->get_label(), options);
}

// GetRect is evaluated before GUI::Label, and both get the same content and style, so the space
// reserved fits what is drawn.
void GUILayout::DoLabel(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::Button(System::String* text, GUILayoutOptions* options)
{
    return DoButton(GUIContent::Temp(text), ScriptRuntime::NullCheck(GUI::s_Skin)->get_button(), options);
}

// The result is whatever GUI::Button reports for the rectangle; no click state is kept here.
bool GUILayout::DoButton(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}

// Fills in the skin's box style and forwards to the overload that takes a style, which wraps the
// text and goes on to DoBox.
void GUILayout::Box(System::String* text, GUILayoutOptions* options)
{
    Box(text, ScriptRuntime::NullCheck(GUI::s_Skin)->get_box(), options);
}

void GUILayout::Box(System::String* text, GUIStyle* style, GUILayoutOptions* options)
{
    DoBox(GUIContent::Temp(text), style, options);
}

void GUILayout::DoBox(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUI::Box(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::Toggle(bool value, System::String* text, GUILayoutOptions* options)
{
    return DoToggle(value, GUIContent::Temp(text), ScriptRuntime::NullCheck(GUI::s_Skin)->get_toggle(), options);
}

// The new state is returned, not stored: the caller has to pass it back as value in the next call.
bool GUILayout::DoToggle(bool value, GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    return GUI::Toggle(GUILayoutUtility::GetRect(content, style, options), value, content, style);
}

// Shares DoTextField with the single-line field. Only the multiline flag and the skin style
// differ; maxLength is -1 in both.
System::String* GUILayout::TextArea(System::String* text, GUILayoutOptions* options)
{
    return DoTextField(text, -1, true, ScriptRuntime::NullCheck(GUI::s_Skin)->get_textArea(), options);
}

namespace
{
// One new content per text: the buttons of a bar or grid are measured and drawn together.
ScriptRuntime::ArrayOf<GUIContent*>* TempContents(ScriptRuntime::ArrayOf<System::String*>* texts)
{
    // An empty array gives an empty result, while a null array is caught by NullCheck before its
    // length is read.
    const int32_t count = ScriptRuntime::NullCheck(texts)->get_Length();
    auto* contents = ScriptRuntime::ArrayOf<GUIContent*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*contents)[i] = ScriptRuntime::New<GUIContent>((*texts)[i]);
    return contents;
}
} // namespace

// Wraps the texts in contents and uses the skin's button style, from which the other overload
// derives the styles for the ends and the middle.
int32_t GUILayout::Toolbar(int32_t selected, ScriptRuntime::ArrayOf<System::String*>* texts, GUILayoutOptions* options)
{
    return Toolbar(selected, TempContents(texts), ScriptRuntime::NullCheck(GUI::s_Skin)->get_button(), options);
}

int32_t GUILayout::SelectionGrid(int32_t selected, ScriptRuntime::ArrayOf<System::String*>* texts, int32_t xCount,
                                 GUILayoutOptions* options)
{
    return SelectionGrid(selected, TempContents(texts), xCount, ScriptRuntime::NullCheck(GUI::s_Skin)->get_button(),
                         options);
}

// The sizer gets the same contents, column count and style as the drawing call, so the rectangle
// is sized for the grid that GUI::SelectionGrid then lays out inside it.
int32_t GUILayout::SelectionGrid(int32_t selected, ScriptRuntime::ArrayOf<GUIContent*>* contents, int32_t xCount,
                                 GUIStyle* style, GUILayoutOptions* options)
{
    return GUI::SelectionGrid(GUIGridSizer::GetRect(contents, xCount, style, options), selected, contents, xCount,
                              style);
}

// Adds up the width the whole bar needs, then reserves it as a single rectangle. With three
// buttons measuring 40, 60 and 50 and all side margins 4, the widest is 60 and the margins come to
// 4 + 4 + 4 + 4 = 16, so the bar asks for 60 * 3 + 16 = 196.
int32_t GUILayout::Toolbar(int32_t selected, ScriptRuntime::ArrayOf<GUIContent*>* contents, GUIStyle* style,
                           GUILayoutOptions* options)
{
    GUIStyle* first = nullptr;
    GUIStyle* mid = nullptr;
    GUIStyle* last = nullptr;
    GUI::FindStyles(style, first, mid, last);
    const int32_t count = ScriptRuntime::NullCheck(contents)->get_Length();
    // A single button has no neighbours, so it keeps the plain style instead of an end piece.
    GUIStyle* current = count > 1 ? first : style;
    GUIStyle* next = count > 1 ? mid : style;
    GUIStyle* end = count > 1 ? last : style;
    // Starts with the outer left margin; the loop adds the gap after each button and, after the
    // last, the outer right margin.
    float margins = float(current->get_margin()->get_left());
    Vector2 size(0, 0);
    for (int32_t i = 0; i < count; ++i)
    {
        if (i == count - 2)
        {
            current = next;
            next = end;
        }
        if (i == count - 1)
            current = end;
        const Vector2 measured = current->CalcSize((*contents)[i]);
        size.x = std::max(size.x, measured.x);
        size.y = std::max(size.y, measured.y);
        // Neighbouring margins overlap instead of adding up: a right margin of 4 beside a left
        // margin of 6 makes a gap of 6.
        margins += i == count - 1 ? float(current->get_margin()->get_right())
                                  : float(std::max(current->get_margin()->get_right(), next->get_margin()->get_left()));
    }
    // The layout sees one entry with the base style. GUI::Toolbar then splits the rectangle among
    // the buttons.
    const Rect position = GUILayoutUtility::GetRect(size.x * float(count) + margins, size.y, style, options);
    return GUI::Toolbar(position, selected, contents, style);
}

// With both the shared none content and the none style, the area has no text or style of its own.
void GUILayout::BeginArea(Rect screenRect)
{
    BeginArea(screenRect, GUIContent::get_none(), GUIStyle::get_none());
}

void GUILayout::BeginArea(Rect screenRect, System::String* text)
{
    BeginArea(screenRect, GUIContent::Temp(text), GUIStyle::get_none());
}

void GUILayout::BeginArea(Rect screenRect, System::String* text, GUIStyle* style)
{
    BeginArea(screenRect, GUIContent::Temp(text), style);
}

// Opens two things in step, a layout group and a GUI group, and EndArea closes both. The group's
// geometry is set in the layout event; the other events work with what the group then holds.
void GUILayout::BeginArea(Rect screenRect, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    GUILayoutGroup* group = GUILayoutUtility::BeginLayoutArea(style, ScriptRuntime::TypeObjectOf<GUILayoutGroup>());
    if (ScriptRuntime::NullCheck(Event::get_current())->get_type() == EventType::Layout)
    {
        group->resetCoords = true;
        // Equal minimum and maximum pin the size: a screenRect 200 wide and 100 high leaves the
        // layout no range to choose from.
        group->minWidth = group->maxWidth = screenRect.get_width();
        group->minHeight = group->maxHeight = screenRect.get_height();
        // Only the top left corner is taken from screenRect here. The right and bottom edges keep
        // the group's own values, and the wanted size travels in the limits above.
        group->rect = Rect::MinMaxRect(screenRect.get_xMin(), screenRect.get_yMin(), group->rect.get_xMax(),
                                       group->rect.get_yMax());
    }
    // Runs in the layout event too, so that the GUI::EndGroup in EndArea has a group to close in
    // every event.
    GUI::BeginGroup(group->rect, content, style);
}

void GUILayout::EndArea()
{
    GUIUtility::CheckOnGUI();
    // The layout group is closed before the GUI group, the reverse of the order in which BeginArea
    // opened them.
    GUILayoutUtility::EndLayoutGroup();
    GUI::EndGroup();
}

// Takes both scrollbars and the background from the skin and forces neither scrollbar to show. The
// returned position has to be kept by the caller and passed in again, as no scroll state is stored
// here.
Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, GUILayoutOptions* options)
{
    GUISkin* skin = ScriptRuntime::NullCheck(GUI::s_Skin);
    return BeginScrollView(scrollPosition, false, false, skin->get_horizontalScrollbar(), skin->get_verticalScrollbar(),
                           skin->get_scrollView(), options);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                                   GUILayoutOptions* options)
{
    return BeginScrollView(scrollPosition, false, false, horizontalScrollbar, verticalScrollbar,
                           ScriptRuntime::NullCheck(GUI::s_Skin)->get_scrollView(), options);
}

// Looks up scrollbar styles by name. A style named "list" leads to "listVerticalScrollbar" and
// "listHorizontalScrollbar"; each falls back on its own to the skin's standard scrollbar if the
// lookup returns null.
Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, GUIStyle* style, GUILayoutOptions* options)
{
    GUISkin* skin = ScriptRuntime::NullCheck(GUI::s_Skin);
    System::String* name = ScriptRuntime::NullCheck(style)->get_name();
    GUIStyle* vertical = skin->FindStyle(System::String::Concat(name, System::String::New("VerticalScrollbar")));
    if (vertical == nullptr)
        vertical = skin->get_verticalScrollbar();
    GUIStyle* horizontal = skin->FindStyle(System::String::Concat(name, System::String::New("HorizontalScrollbar")));
    if (horizontal == nullptr)
        horizontal = skin->get_horizontalScrollbar();
    return BeginScrollView(scrollPosition, false, false, horizontal, vertical, style, options);
}

// The other overloads end up here. It opens a scroll group in the layout and then the clipped view
// in GUI, so EndScrollView must follow.
Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar, GUIStyle* background,
                                   GUILayoutOptions* options)
{
    GUIUtility::CheckOnGUI();
    // The cast holds because GUIScrollGroup is the type requested in this very call. The options
    // are passed as null because they are applied further down.
    auto* group = reinterpret_cast<GUIScrollGroup*>(
        GUILayoutUtility::BeginLayoutGroup(background, nullptr, ScriptRuntime::TypeObjectOf<GUIScrollGroup>()));
    if (CurrentGUILayoutEventType() == EventType::Layout)
    {
        group->resetCoords = true;
        group->isVertical = true;
        // The view stretches both ways by default. ApplyOptions has to come after these lines, or
        // the defaults would overwrite the caller's own stretch settings.
        group->stretchWidth = 1;
        group->stretchHeight = 1;
        group->verticalScrollbar = verticalScrollbar;
        group->horizontalScrollbar = horizontalScrollbar;
        group->needsVerticalScrollbar = alwaysShowVertical;
        group->needsHorizontalScrollbar = alwaysShowHorizontal;
        group->ApplyOptions(options);
    }
    // The group's rect is the visible window, and clientWidth by clientHeight is the area that
    // scrolls behind it, starting at 0, 0.
    return GUI::BeginScrollView(group->rect, scrollPosition, Rect(0, 0, group->clientWidth, group->clientHeight),
                                alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar,
                                background);
}

void GUILayout::EndScrollView(bool handleScrollWheel)
{
    // Ends the layout group first, so controls that follow are placed in the enclosing group
    // again, and then the GUI view.
    GUILayoutUtility::EndLayoutGroup();
    GUI::EndScrollView(handleScrollWheel);
}

System::String* GUILayout::TextField(System::String* text, GUILayoutOptions* options)
{
    return DoTextField(text, -1, false, ScriptRuntime::NullCheck(GUI::s_Skin)->get_textField(), options);
}

System::String* GUILayout::TextField(System::String* text, GUIStyle* style, GUILayoutOptions* options)
{
    return DoTextField(text, -1, false, style, options);
}

// Text fields and text areas both pass through here. The id is taken before the rectangle is
// requested, because the focus test that decides which text to measure needs it.
System::String* GUILayout::DoTextField(System::String* text, int32_t maxLength, bool multiline, GUIStyle* style,
                                       GUILayoutOptions* options)
{
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard);
    GUIContent* content = GUIContent::Temp(text);
    // Text an input method is composing is measured with the field but not edited.
    const bool focused = GUIUtility::get_keyboardControl() == id;
    if (focused)
        content = GUIContent::Temp(System::String::Concat(text, Input::get_compositionString()));
    const Rect position = GUILayoutUtility::GetRect(content, style, options);
    // Goes back to the plain text before editing; otherwise the unfinished composition would
    // become part of the returned string.
    if (focused)
        content = GUIContent::Temp(text);
    GUI::DoTextField(position, id, content, multiline, maxLength, style);
    // The edited text is read from the content that was handed to GUI::DoTextField, so that same
    // object has to be used for both steps.
    return content->get_text();
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, GUILayoutOptions* options)
{
    GUISkin* skin = ScriptRuntime::NullCheck(GUI::s_Skin);
    return DoHorizontalSlider(value, leftValue, rightValue, skin->get_horizontalSlider(),
                              skin->get_horizontalSliderThumb(), options);
}

// Returns the value reported by GUI::HorizontalSlider. The rectangle is requested with the
// slider's style, and the thumb's style matters only for drawing and dragging.
float GUILayout::DoHorizontalSlider(float value, float leftValue, float rightValue, GUIStyle* slider, GUIStyle* thumb,
                                    GUILayoutOptions* options)
{
    // Sized like four wide letters of the slider's own font and padding.
    const Rect position = GUILayoutUtility::GetRect(GUIContent::Temp(System::String::New("mmmm")), slider, options);
    return GUI::HorizontalSlider(position, value, leftValue, rightValue, slider, thumb);
}

// The gap runs along the direction of the open group. Space(10) asks for 0 by 10 with a Height
// option in a column, and for 10 by 0 with a Width option in a row.
void GUILayout::Space(float pixels)
{
    GUIUtility::CheckOnGUI();
    GUIStyle* space = GUILayoutUtility::get_spaceStyle();
    if (GUILayoutUtility::current->topLevel->isVertical)
        GUILayoutUtility::GetRect(0, pixels, space, MakeGUILayoutOptions({Height(pixels)}));
    else
        GUILayoutUtility::GetRect(pixels, 0, space, MakeGUILayoutOptions({Width(pixels)}));
}

// Stretches along the open group's direction only, and has no size of its own: it asks for 0 by 0
// and lives from the stretch weight.
void GUILayout::FlexibleSpace()
{
    GUIUtility::CheckOnGUI();
    GUILayoutOption* option = GUILayoutUtility::current->topLevel->isVertical ? ExpandHeight(true) : ExpandWidth(true);
    // Far above the weight 1 of stretching controls, so flexible space takes nearly all the room.
    option->value = ScriptRuntime::Box<int32_t>(10000);
    GUILayoutUtility::GetRect(0, 0, GUILayoutUtility::get_spaceStyle(), MakeGUILayoutOptions({option}));
}

void GUILayout::BeginHorizontal(GUILayoutOptions* options)
{
    BeginHorizontal(GUIContent::get_none(), GUIStyle::get_none(), options);
}

void GUILayout::BeginHorizontal(GUIStyle* style, GUILayoutOptions* options)
{
    BeginHorizontal(GUIContent::get_none(), style, options);
}

// Opens a group that lays its entries side by side until EndHorizontal.
void GUILayout::BeginHorizontal(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUILayoutGroup* group = GUILayoutUtility::BeginLayoutGroup(style, options, ScriptRuntime::TypeObjectOf<GUILayoutGroup>());
    // Set in each event, not just in the layout event, because Space and FlexibleSpace read it
    // from the open group.
    group->isVertical = false;
    // This compares pointers with the shared none objects, so a separate but empty style still
    // draws a box. Drawing now, before the row's controls, puts the box behind them.
    if (style != GUIStyle::get_none() || content != GUIContent::get_none())
        GUI::Box(group->rect, content, style);
}

// Closes whichever group is open, without checking that it is a row, so a missing or extra End
// call shifts the controls that follow into the wrong group.
void GUILayout::EndHorizontal()
{
    GUILayoutUtility::EndLayoutGroup();
}

void GUILayout::BeginVertical(GUILayoutOptions* options)
{
    BeginVertical(GUIContent::get_none(), GUIStyle::get_none(), options);
}

void GUILayout::BeginVertical(GUIStyle* style, GUILayoutOptions* options)
{
    BeginVertical(GUIContent::get_none(), style, options);
}

// Column counterpart of BeginHorizontal: entries are stacked until EndVertical, and a styled
// column gets its box before its controls are drawn.
void GUILayout::BeginVertical(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUILayoutGroup* group = GUILayoutUtility::BeginLayoutGroup(style, options, ScriptRuntime::TypeObjectOf<GUILayoutGroup>());
    group->isVertical = true;
    // Unlike a row, a column with content but no style draws nothing.
    if (style != GUIStyle::get_none())
        GUI::Box(group->rect, content, style);
}

void GUILayout::EndVertical()
{
    GUILayoutUtility::EndLayoutGroup();
}

// Wraps the title and takes the window style from the skin. The caller should keep the returned
// rectangle and pass it in again, since nothing here remembers it.
Rect GUILayout::Window(int32_t id, Rect screenRect, WindowFunction* func, System::String* text,
                       GUILayoutOptions* options)
{
    return DoWindow(id, screenRect, func, GUIContent::Temp(text), ScriptRuntime::NullCheck(GUI::s_Skin)->get_window(),
                    options);
}

// Puts a LayoutedWindow between GUI::Window and the caller's function, so the window's layout
// group is set up before any of its controls ask for space.
Rect GUILayout::DoWindow(int32_t id, Rect screenRect, WindowFunction* func, GUIContent* content, GUIStyle* style,
                         GUILayoutOptions* options)
{
    GUIUtility::CheckOnGUI();
    LayoutedWindow* window = ScriptRuntime::New<LayoutedWindow>(func, screenRect, content, options, style);
    // Binds the member function to the new object, which gives GUI::Window an ordinary window
    // function that still carries screenRect, options and style.
    WindowFunction* call = WindowFunction::FromMember<&LayoutedWindow::DoWindow, WindowFunction>(
        reinterpret_cast<System::Object*>(window));
    return GUI::Window(id, screenRect, call, content, style);
}

// The content is accepted but not stored, since GUILayout::DoWindow passes it to GUI::Window
// itself.
LayoutedWindow::LayoutedWindow(WindowFunction* func, Rect screenRect, GUIContent*, GUILayoutOptions* options,
                               GUIStyle* style)
    : func(func), screenRect(screenRect), options(options), style(style)
{
}

// Called with the window's own layout current, so topLevel is the window's root group, not the
// group that was open where GUILayout::Window was called.
void LayoutedWindow::DoWindow(int32_t windowID)
{
    GUILayoutGroup* group = GUILayoutUtility::current->topLevel;
    if (CurrentGUILayoutEventType() == EventType::Layout)
    {
        // The group starts from the caller's rectangle, and the options are applied afterwards so
        // they can adjust it. Options may be null here, which is why they are tested.
        group->resetCoords = true;
        group->rect = screenRect;
        if (options != nullptr)
            group->ApplyOptions(options);
        // Marks the group as belonging to this window and records its id, so the layout can tell
        // it from an ordinary group.
        group->isWindow = true;
        group->windowID = windowID;
        group->set_style(style);
    }
    else
        group->ResetCursor();
    // The caller's function runs in both branches: in the layout event its controls record
    // entries, and in the others they read them back from the start, which is why the cursor is
    // reset first.
    func->Invoke(windowID);
}

} // namespace OrrinEngine

// The slash in the registered name makes this a type nested in GUILayout on the script side.
SCRIPT_DEFINE_CLASS(OrrinEngine::LayoutedWindow, System::Object, "OrrinEngine", "GUILayout/LayoutedWindow",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::LayoutedWindow;
    builder.Field<&LayoutedWindow::func>("func", ScriptRuntime::kFieldPrivate);
    builder.Field<&LayoutedWindow::screenRect>("screenRect", ScriptRuntime::kFieldPrivate);
    builder.Field<&LayoutedWindow::options>("options", ScriptRuntime::kFieldPrivate);
    builder.Field<&LayoutedWindow::style>("style", ScriptRuntime::kFieldPrivate);
    builder.Method<&LayoutedWindow::DoWindow>("DoWindow");
}

// Binds the public functions to their script names. The private Do helpers are left out, so
// scripts reach them only through these entry points.
SCRIPT_DEFINE_CLASS(OrrinEngine::GUILayout, System::Object, "OrrinEngine", "GUILayout", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUILayout;
    using OrrinEngine::GUILayoutOptions;
    using OrrinEngine::GUIStyle;
    using System::String;
    builder.Method<&GUILayout::Width>("Width");
    builder.Method<&GUILayout::Height>("Height");
    builder.Method<&GUILayout::MinWidth>("MinWidth");
    builder.Method<&GUILayout::MaxWidth>("MaxWidth");
    builder.Method<&GUILayout::MinHeight>("MinHeight");
    builder.Method<&GUILayout::ExpandWidth>("ExpandWidth");
    builder.Method<&GUILayout::ExpandHeight>("ExpandHeight");
    // Overloaded functions need a static_cast to name one signature, since the address alone would
    // be ambiguous. A changed parameter list has to be changed in the cast as well.
    builder.Method<static_cast<void (*)(String*, GUILayoutOptions*)>(&GUILayout::Label)>("Label");
    builder.Method<static_cast<void (*)(OrrinEngine::Texture*, GUILayoutOptions*)>(&GUILayout::Label)>("Label");
    builder.Method<&GUILayout::Button>("Button");
    builder.Method<static_cast<String* (*)(String*, GUILayoutOptions*)>(&GUILayout::TextField)>("TextField");
    builder.Method<static_cast<String* (*)(String*, GUIStyle*, GUILayoutOptions*)>(&GUILayout::TextField)>("TextField");
    builder.Method<&GUILayout::HorizontalSlider>("HorizontalSlider");
    builder.Method<static_cast<void (*)(String*, GUILayoutOptions*)>(&GUILayout::Box)>("Box");
    builder.Method<static_cast<void (*)(String*, GUIStyle*, GUILayoutOptions*)>(&GUILayout::Box)>("Box");
    builder.Method<&GUILayout::Toggle>("Toggle");
    builder.Method<static_cast<void (*)(OrrinEngine::Rect)>(&GUILayout::BeginArea)>("BeginArea");
    builder.Method<static_cast<void (*)(OrrinEngine::Rect, String*)>(&GUILayout::BeginArea)>("BeginArea");
    builder
        .Method<static_cast<void (*)(OrrinEngine::Rect, OrrinEngine::GUIContent*, GUIStyle*)>(&GUILayout::BeginArea)>(
            "BeginArea");
    builder.Method<static_cast<void (*)(OrrinEngine::Rect, String*, GUIStyle*)>(&GUILayout::BeginArea)>("BeginArea");
    builder.Method<&GUILayout::EndArea>("EndArea");
    builder.Method<&GUILayout::TextArea>("TextArea");
    builder.Method<static_cast<int32_t (*)(int32_t, ScriptRuntime::ArrayOf<String*>*, GUILayoutOptions*)>(
        &GUILayout::Toolbar)>("Toolbar");
    builder.Method<static_cast<int32_t (*)(int32_t, ScriptRuntime::ArrayOf<OrrinEngine::GUIContent*>*, GUIStyle*,
                                           GUILayoutOptions*)>(&GUILayout::Toolbar)>("Toolbar");
    builder.Method<static_cast<int32_t (*)(int32_t, ScriptRuntime::ArrayOf<String*>*, int32_t, GUILayoutOptions*)>(
        &GUILayout::SelectionGrid)>("SelectionGrid");
    builder.Method<static_cast<int32_t (*)(int32_t, ScriptRuntime::ArrayOf<OrrinEngine::GUIContent*>*, int32_t,
                                           GUIStyle*, GUILayoutOptions*)>(&GUILayout::SelectionGrid)>("SelectionGrid");
    using OrrinEngine::Vector2;
    builder.Method<static_cast<Vector2 (*)(Vector2, GUILayoutOptions*)>(&GUILayout::BeginScrollView)>(
        "BeginScrollView");
    builder.Method<static_cast<Vector2 (*)(Vector2, GUIStyle*, GUIStyle*, GUILayoutOptions*)>(
        &GUILayout::BeginScrollView)>("BeginScrollView");
    builder.Method<static_cast<Vector2 (*)(Vector2, GUIStyle*, GUILayoutOptions*)>(&GUILayout::BeginScrollView)>(
        "BeginScrollView");
    builder.Method<static_cast<Vector2 (*)(Vector2, bool, bool, GUIStyle*, GUIStyle*, GUIStyle*, GUILayoutOptions*)>(
        &GUILayout::BeginScrollView)>("BeginScrollView");
    // The version without arguments is registered separately and forwards with handleScrollWheel
    // set to true.
    builder.Method<static_cast<void (*)()>(&GUILayout::EndScrollView)>("EndScrollView");
    builder.Method<static_cast<void (*)(bool)>(&GUILayout::EndScrollView)>("EndScrollView");
    builder.Method<&GUILayout::Space>("Space");
    builder.Method<&GUILayout::FlexibleSpace>("FlexibleSpace");
    using OrrinEngine::GUIContent;
    builder.Method<static_cast<void (*)(GUILayoutOptions*)>(&GUILayout::BeginHorizontal)>("BeginHorizontal");
    builder.Method<static_cast<void (*)(GUIStyle*, GUILayoutOptions*)>(&GUILayout::BeginHorizontal)>("BeginHorizontal");
    builder.Method<static_cast<void (*)(GUIContent*, GUIStyle*, GUILayoutOptions*)>(&GUILayout::BeginHorizontal)>(
        "BeginHorizontal");
    builder.Method<&GUILayout::EndHorizontal>("EndHorizontal");
    builder.Method<static_cast<void (*)(GUILayoutOptions*)>(&GUILayout::BeginVertical)>("BeginVertical");
    builder.Method<static_cast<void (*)(GUIStyle*, GUILayoutOptions*)>(&GUILayout::BeginVertical)>("BeginVertical");
    builder.Method<static_cast<void (*)(GUIContent*, GUIStyle*, GUILayoutOptions*)>(&GUILayout::BeginVertical)>(
        "BeginVertical");
    builder.Method<&GUILayout::EndVertical>("EndVertical");
    builder.Method<&GUILayout::Window>("Window");
    builder.Method<&GUILayout::DoWindow>("DoWindow");
}
