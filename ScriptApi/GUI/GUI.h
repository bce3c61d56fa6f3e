#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"

namespace System
{
class String;
}

// The script core of the immediate-mode GUI: the engine brackets every behaviour's OnGUI with
// GUIUtility.BeginGUI and EndGUI (or EndGUIFromException); GUI holds the state the controls share and the
// controls themselves. Valid only inside OnGUI.

namespace OrrinEngine
{
class GUIContent;
class GUISkin;
class GUIStyle;
class TouchScreenKeyboard;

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

// The editing state of one text field. Text fields edit through the on-screen keyboard, so only what the
// field itself uses is kept here.
class TextEditor : public System::Object
{
    SCRIPT_CLASS(TextEditor)
public:
    TextEditor();
    void SaveBackup();
    // Keeps the cursor and selection inside the text.
    void ClampPos();
    void UpdateScrollOffsetIfNeeded() {}

    ScriptRuntime::Ref<TouchScreenKeyboard> keyboardOnScreen = nullptr;
    int32_t pos = 0;
    int32_t selectPos = 0;
    int32_t controlID = 0;
    ScriptRuntime::Ref<GUIContent> content = nullptr;
    ScriptRuntime::Ref<GUIStyle> style = nullptr;
    Rect position;
    bool multiline = false;
    ScriptRuntime::Ref<System::String> oldText = nullptr;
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

    // The edited text is left in the content.
    static void DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                            GUIStyle* style);

    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                                  GUIStyle* thumb);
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
    static System::DateTime nextScrollStepTime;
    static int32_t scrollTroughSide;

private:
    static bool DoButton(Rect position, GUIContent* content, void* style);
    static void DoLabel(Rect position, GUIContent* content, void* style);
};

} // namespace OrrinEngine
