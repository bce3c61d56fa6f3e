#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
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

    static GUISkin* s_Skin;

private:
    static bool DoButton(Rect position, GUIContent* content, void* style);
};

} // namespace OrrinEngine
