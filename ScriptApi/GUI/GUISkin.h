#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The script face of GUI looks and contents: a content (text, image, tooltip), a style (a handle on its native
// record, which it owns) and a skin (a named set of styles with a font).

namespace OrrinEngine
{
class Font;
class Texture;

class GUIContent : public System::Object
{
    SCRIPT_CLASS(GUIContent)
public:
    GUIContent() {}
    explicit GUIContent(System::String* text);

    System::String* get_text() { return m_Text; }
    void set_text(System::String* value) { m_Text = value; }
    Texture* get_image() { return m_Image; }
    void set_image(Texture* value) { m_Image = value; }
    System::String* get_tooltip() { return m_Tooltip; }
    void set_tooltip(System::String* value) { m_Tooltip = value; }

    // The shared content for one control call; cleared at the end of every GUI pass.
    static GUIContent* Temp(System::String* text);
    static void ClearStaticCache();
    static GUIContent* get_none();

    ScriptRuntime::Ref<System::String> m_Text = nullptr;
    ScriptRuntime::Ref<Texture> m_Image = nullptr;
    ScriptRuntime::Ref<System::String> m_Tooltip = nullptr;

    static GUIContent* s_Text;
    static GUIContent* s_None;
};

class GUIStyle : public System::Object
{
    SCRIPT_CLASS(GUIStyle)
public:
    GUIStyle();
    void FinalizeOverride();

    System::String* get_name();
    void set_name(System::String* value);
    static GUIStyle* get_none();
    // Null selects the built-in default font.
    static void SetDefaultFont(Font* font);

    void* m_Ptr = nullptr;
    static GUIStyle* s_None;
};

class GUISkin : public ScriptableObject
{
    SCRIPT_CLASS(GUISkin)
public:
    GUISkin();

    Font* get_font() { return m_Font; }
    void set_font(Font* value);
    GUIStyle* get_box() { return m_box; }
    GUIStyle* get_button() { return m_button; }
    GUIStyle* get_toggle() { return m_toggle; }
    GUIStyle* get_label() { return m_label; }
    GUIStyle* get_textField() { return m_textField; }
    GUIStyle* get_textArea() { return m_textArea; }
    GUIStyle* get_window() { return m_window; }
    GUIStyle* get_scrollView() { return m_ScrollView; }
    void set_button(GUIStyle* value) { m_button = value; }
    void set_label(GUIStyle* value) { m_label = value; }
    void set_box(GUIStyle* value) { m_box = value; }

    // The skin current from now on; its font becomes the default GUI font.
    void MakeCurrent();
    static GUISkin* get_current() { return current; }

    ScriptRuntime::Ref<Font> m_Font = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_box = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_button = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_toggle = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_label = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_textField = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_textArea = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_window = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_horizontalSlider = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_horizontalSliderThumb = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_verticalSlider = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_verticalSliderThumb = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_horizontalScrollbar = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_horizontalScrollbarThumb = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_horizontalScrollbarLeftButton = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_horizontalScrollbarRightButton = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_verticalScrollbar = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_verticalScrollbarThumb = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_verticalScrollbarUpButton = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_verticalScrollbarDownButton = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_ScrollView = nullptr;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<GUIStyle*>> m_CustomStyles = nullptr;

    static GUISkin* current;
};

} // namespace OrrinEngine
