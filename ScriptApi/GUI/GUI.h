#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/Stack.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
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

// The script core of the immediate-mode GUI: the engine brackets every behaviour's OnGUI with
// GUIUtility.BeginGUI and EndGUI (or EndGUIFromException); GUI holds the state the controls share and the
// controls themselves. Valid only inside OnGUI.

namespace OrrinEngine
{
class GUIContent;
class GUISkin;
class GUIStyle;
class Material;
class Texture;
class TouchScreenKeyboard;

#define ORRIN_ENUM_ScaleMode(ENTRY)                                                                                    \
    ENTRY(StretchToFill, 0)                                                                                            \
    ENTRY(ScaleAndCrop, 1)                                                                                             \
    ENTRY(ScaleToFit, 2)
enum class ScaleMode : int32_t
{
    ORRIN_ENUM_ScaleMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ScaleMode);

// The body of a window: called with the window's identifier.
class WindowFunction : public ScriptRuntime::DelegateOf<void(int32_t)>
{
    SCRIPT_CLASS(WindowFunction)
};

#define ORRIN_ENUM_FocusType(ENTRY)                                                                                    \
    ENTRY(Native, 0)                                                                                                   \
    ENTRY(Keyboard, 1)                                                                                                 \
    ENTRY(Passive, 2)
enum class FocusType : int32_t
{
    ORRIN_ENUM_FocusType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FocusType);

// Ends a GUI pass quietly when it leaves OnGUI.
class ExitGUIException : public System::Exception
{
    SCRIPT_CLASS(ExitGUIException)
public:
    ExitGUIException() {}
};

// The per-control state objects, one under each control identifier, kept for the process.
class GUIStateObjects : public System::Object
{
    SCRIPT_CLASS(GUIStateObjects)
public:
    // The object of exactly that class under the identifier; another class's object there is replaced.
    static System::Object* GetStateObject(ScriptRuntime::Class* type, int32_t controlID, System::Object* (*create)());

    static System::Collections::Generic::Dictionary<int32_t, System::Object*>* s_StateCache;
};

// A slider's drag between events.
class SliderState : public System::Object
{
    SCRIPT_CLASS(SliderState)
public:
    SliderState() {}
    float dragStartPos = 0;
    float dragStartValue = 0;
    bool isDragging = false;
};

// The editing state of one text field: the text, cursor and selection, the visible part's offset, focus and the
// last committed state. A fresh one also serves as the gateway to the system copy buffer.
class TextEditor : public System::Object
{
    SCRIPT_CLASS(TextEditor)
public:
    TextEditor();
    void ClearCursorPos();
    void OnFocus();
    void OnLostFocus();
    void SelectAll();
    // True when something was removed.
    bool DeleteSelection();
    void ReplaceSelection(System::String* replace);
    void UpdateScrollOffset();
    void UpdateScrollOffsetIfNeeded();
    void SaveBackup();
    // A password field's text is never copied.
    void Copy();
    bool Paste();
    // Follows the keyboard focus and keeps the cursor and selection inside the text.
    void ClampPos();

    ScriptRuntime::Ref<TouchScreenKeyboard> keyboardOnScreen = nullptr;
    int32_t pos = 0;
    int32_t selectPos = 0;
    int32_t controlID = 0;
    ScriptRuntime::Ref<GUIContent> content = nullptr;
    ScriptRuntime::Ref<GUIStyle> style = nullptr;
    Rect position;
    bool multiline = false;
    bool hasHorizontalCursorPos = false;
    bool isPasswordField = false;
    bool m_HasFocus = false;
    Vector2 scrollOffset;
    bool m_TextHeightPotentiallyChanged = false;
    Vector2 graphicalCursorPos;
    Vector2 graphicalSelectCursorPos;
    bool m_MouseDragSelectsWholeWords = false;
    int32_t m_DblClickInitPos = 0;
    uint8_t m_DblClickSnap = 0;
    bool m_bJustSelected = false;
    int32_t m_iAltCursorPos = -1;
    ScriptRuntime::Ref<System::String> oldText = nullptr;
    int32_t oldPos = 0;
    int32_t oldSelectPos = 0;

private:
    System::String* Text();
    int32_t TextLength();
};

// A scroll view between events: where it is, what of its content shows, and a wheel move for the next pass.
class ScrollViewState : public System::Object
{
    SCRIPT_CLASS(ScrollViewState)
public:
    ScrollViewState() {}
    Rect position;
    Rect visibleRect;
    Rect viewRect;
    Vector2 scrollPosition;
    bool apply = false;
    bool hasScrollTo = false;

    // Scrolls the least distance that shows the content rectangle (its top-left corner when it is larger than the
    // visible part), within the content; the next BeginScrollView takes the new position.
    void ScrollTo(Rect position);
};

class GUIUtility : public System::Object
{
    SCRIPT_CLASS(GUIUtility)
public:
    static int32_t GetControlID(int32_t hint, FocusType focus);
    static int32_t GetControlID(int32_t hint, FocusType focus, Rect position);
    static int32_t GetControlID(FocusType focus) { return GetControlID(0, focus); }
    static int32_t GetControlID(FocusType focus, Rect position) { return GetControlID(0, focus, position); }
    static int32_t get_hotControl();
    static void set_hotControl(int32_t value);
    static int32_t get_keyboardControl();
    static void set_keyboardControl(int32_t value);
    static bool get_mouseUsed();
    static void set_mouseUsed(bool value);
    static System::String* get_systemCopyBuffer();
    static void set_systemCopyBuffer(System::String* value);
    static GUISkin* GetDefaultSkin();
    template <class T>
    static T* GetStateObject(int32_t controlID)
    {
        return reinterpret_cast<T*>(GUIStateObjects::GetStateObject(
            ScriptRuntime::ClassOf<T>(), controlID,
            []() { return reinterpret_cast<System::Object*>(ScriptRuntime::New<T>()); }));
    }
    static int32_t Internal_GetGUIDepth();
    static void Internal_ExitGUI();
    // Raises an argument exception outside a GUI method.
    static void CheckOnGUI();

    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    static void EndGUI(int32_t layoutType);
    static bool EndGUIFromException(System::Exception* exception);

    static int32_t s_SkinMode;
    static int32_t s_OriginalID;
};

class GUIClip : public System::Object
{
    SCRIPT_CLASS(GUIClip)
public:
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();
    // A matrix that cannot be inverted is refused with a message.
    static void SetMatrix(Matrix4x4 m);
};

class GUI : public System::Object
{
    SCRIPT_CLASS(GUI)
public:
    static GUISkin* get_skin();
    // None or a destroyed skin selects the default skin.
    static void set_skin(GUISkin* value);
    static Color get_color();
    static void set_color(Color value);
    static void set_backgroundColor(Color value);
    static Color get_contentColor();
    static void set_contentColor(Color value);
    static bool get_changed();
    static void set_changed(bool value);
    static bool get_enabled();
    static void set_enabled(bool value);
    static bool get_usePageScrollbars();
    static void set_matrix(Matrix4x4 value) { GUIClip::SetMatrix(value); }
    // Tooltips are not shown in this system.
    static void set_tooltip(System::String* value);
    static Material* get_blendMaterial();
    static Material* get_blitMaterial();

    // True in the event in which the button was clicked.
    static bool Button(Rect position, System::String* text);
    static bool Button(Rect position, GUIContent* content);
    static bool Button(Rect position, System::String* text, GUIStyle* style);
    static bool Button(Rect position, GUIContent* content, GUIStyle* style);

    static void Box(Rect position, System::String* text, GUIStyle* style);
    static void Box(Rect position, GUIContent* content, GUIStyle* style);
    static void Label(Rect position, System::String* text);
    static void Label(Rect position, System::String* text, GUIStyle* style);
    static void Label(Rect position, GUIContent* content, GUIStyle* style);

    static bool RepeatButton(Rect position, GUIContent* content, GUIStyle* style);
    // True on every repaint while held with the mouse over it, and once on release over it.
    static bool DoRepeatButton(Rect position, GUIContent* content, GUIStyle* style, FocusType focusType);
    static bool Toggle(Rect position, bool value, System::String* text);
    static bool Toggle(Rect position, bool value, GUIContent* content, GUIStyle* style);
    static int32_t Toolbar(Rect position, int32_t selected, ScriptRuntime::ArrayOf<GUIContent*>* contents,
                           GUIStyle* style);
    static int32_t SelectionGrid(Rect position, int32_t selected, ScriptRuntime::ArrayOf<GUIContent*>* contents,
                                 int32_t xCount, GUIStyle* style);
    static int32_t DoButtonGrid(Rect position, int32_t selected, ScriptRuntime::ArrayOf<GUIContent*>* contents,
                                int32_t xCount, GUIStyle* style, GUIStyle* firstStyle, GUIStyle* midStyle,
                                GUIStyle* lastStyle);
    // The buttons' rectangles, margins left out; a single button keeps the grid's style.
    static ScriptRuntime::ArrayOf<Rect>* CalcMouseRects(Rect position, int32_t count, int32_t xCount, float elemWidth,
                                                        float elemHeight, GUIStyle* style, GUIStyle* firstStyle,
                                                        GUIStyle* midStyle, GUIStyle* lastStyle);
    // The button under the point, or with findNearest the nearest one; -1 for none.
    static int32_t GetButtonGridMouseSelection(ScriptRuntime::ArrayOf<Rect>* buttonRects, Vector2 mousePos,
                                               bool findNearest);
    // The first, middle and last styles of a toolbar of that style, from the current skin.
    static void FindStyles(GUIStyle*& style, GUIStyle*& firstStyle, GUIStyle*& midStyle, GUIStyle*& lastStyle);

    static System::String* TextArea(Rect position, System::String* text, GUIStyle* style);
    static System::String* PasswordField(Rect position, System::String* password, char16_t maskChar, int32_t maxLength,
                                         GUIStyle* style);
    // The mask repeated for a repaint or a press, so only the drawing and the keyboard's hit see it.
    static System::String* PasswordFieldGetStrToShow(System::String* password, char16_t maskChar);
    // The edited text is left in the content.
    static void DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                            GUIStyle* style);
    static void DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                            GUIStyle* style, System::String* secureText, char16_t maskChar);

    static void DrawTexture(Rect position, Texture* image);
    static void DrawTexture(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend, float imageAspect);
    static void DrawTextureWithTexCoords(Rect position, Texture* image, Rect texCoords, bool alphaBlend);
    // The screen and source rectangles a texture of that aspect fills a position with; false for an unknown mode.
    static bool CalculateScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect, Rect& screenRect,
                                            Rect& sourceRect);

    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                                  GUIStyle* thumb);
    static float VerticalSlider(Rect position, float value, float topValue, float bottomValue, GUIStyle* slider,
                                GUIStyle* thumb);
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                     GUIStyle* style);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                   GUIStyle* style);
    static float Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                          GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horiz);
    // Whether an arrow of the scroller steps now: at once on the press, then after 250 ms and every 30 ms.
    static bool ScrollerRepeatButton(int32_t scrollerID, Rect rect, GUIStyle* style);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical, GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                                   GUIStyle* background);
    static void EndScrollView() { EndScrollView(true); }
    // The wheel over the view moves it at the next BeginScrollView.
    static void EndScrollView(bool handleScrollWheel);
    // Brings a rectangle of the innermost open scroll view's content into its view; nothing outside a scroll view.
    static void ScrollTo(Rect position);
    static float Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider,
                        GUIStyle* thumb, bool horiz, int32_t id);

    static void BeginGroup(Rect position, GUIContent* content, GUIStyle* style);
    static void EndGroup();

    static Rect Window(int32_t id, Rect clientRect, WindowFunction* func, System::String* text);
    static Rect Window(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* content, GUIStyle* style);
    static Rect DoWindow(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* content, GUIStyle* style,
                         GUISkin* skin, bool forceRectOnLayout);
    // Called by the native window list for each window it runs.
    static void CallWindowDelegate(WindowFunction* func, int32_t id, GUISkin* _skin, int32_t forceRect, float width,
                                   float height, GUIStyle* style);
    static void DragWindow(Rect position);
    static void DragWindow() { DragWindow(Rect(0, 0, 10000, 10000)); }

    static System::DateTime get_nextScrollStepTime() { return nextScrollStepTime; }
    static void set_nextScrollStepTime(System::DateTime value) { nextScrollStepTime = value; }
    static int32_t get_scrollTroughSide() { return scrollTroughSide; }
    static void set_scrollTroughSide(int32_t value) { scrollTroughSide = value; }

    static GUISkin* s_Skin;
    static int32_t hotTextField;
    static int32_t sliderHash;
    static int32_t beginGroupHash;
    static int32_t boxHash;
    static int32_t repeatButtonHash;
    static int32_t toggleHash;
    static int32_t buttonGridHash;
    static int32_t scrollviewHash;
    static int32_t scrollControlID;
    static float scrollStepSize;
    static System::Collections::Stack* s_ScrollViewStates;
    static System::DateTime nextScrollStepTime;
    static int32_t scrollTroughSide;

private:
    static bool DoButton(Rect position, GUIContent* content, void* style);
    static void DoLabel(Rect position, GUIContent* content, void* style);
    static bool DoToggle(Rect position, int32_t id, bool value, GUIContent* content, void* style);
};

} // namespace OrrinEngine
