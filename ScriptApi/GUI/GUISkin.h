#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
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

// The script face of GUI looks and contents: a content (text, image, tooltip), a style (a handle on its native
// record, which it owns) and a skin (a named set of styles with a font).

namespace OrrinEngine
{
class Font;
class GUISettings;
class GUIStyle;
class Texture;
class Texture2D;

class GUIContent : public System::Object
{
    SCRIPT_CLASS(GUIContent)
public:
    GUIContent();
    explicit GUIContent(System::String* text);
    explicit GUIContent(GUIContent* source);

    System::String* get_text() { return m_Text; }
    void set_text(System::String* value) { m_Text = value; }
    Texture* get_image() { return m_Image; }
    void set_image(Texture* value) { m_Image = value; }
    System::String* get_tooltip() { return m_Tooltip; }
    void set_tooltip(System::String* value) { m_Tooltip = value; }

    // The shared content for one control call; cleared at the end of every GUI pass.
    static GUIContent* Temp(System::String* text);
    static GUIContent* Temp(Texture* image);
    static void ClearStaticCache();
    static GUIContent* get_none();

    ScriptRuntime::Ref<System::String> m_Text = nullptr;
    ScriptRuntime::Ref<Texture> m_Image = nullptr;
    ScriptRuntime::Ref<System::String> m_Tooltip = nullptr;

    static GUIContent* s_Text;
    static GUIContent* s_Image;
    static GUIContent* s_TextImage;
    static GUIContent* s_None;
};

// A margin, padding, border or overflow: four whole numbers. A new one owns its record; a style's offset is a view
// on the style's record, which it keeps alive.
class RectOffset : public System::Object
{
    SCRIPT_CLASS(RectOffset)
public:
    RectOffset();
    RectOffset(GUIStyle* sourceStyle, void* source) : m_Ptr(source), m_SourceStyle(sourceStyle) {}
    RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void FinalizeOverride();
    System::String* ToStringOverride();

    int32_t get_left();
    int32_t get_right();
    int32_t get_top();
    int32_t get_bottom();
    void set_left(int32_t value);
    void set_right(int32_t value);
    void set_top(int32_t value);
    void set_bottom(int32_t value);
    int32_t get_horizontal();
    int32_t get_vertical();
    Rect Add(Rect rect);
    Rect Remove(Rect rect);

    void* m_Ptr = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_SourceStyle = nullptr;
};

// One look of a style: its background and text colour. A state from a style is a view on the style's record.
class GUIStyleState : public System::Object
{
    SCRIPT_CLASS(GUIStyleState)
public:
    GUIStyleState();
    GUIStyleState(GUIStyle* sourceStyle, void* source);
    void FinalizeOverride();

    Texture2D* get_background();
    void set_background(Texture2D* value);
    Color get_textColor();
    void set_textColor(Color value);
    void RefreshAssetReference();

    void* m_Ptr = nullptr;
    ScriptRuntime::Ref<GUIStyle> m_SourceStyle = nullptr;
    ScriptRuntime::Ref<Texture2D> m_BackgroundInternal = nullptr;
};

// What a style draw with explicit states hands to the engine, flags as 0 or 1.
struct Internal_DrawArguments
{
    void* target;
    Rect position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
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
    // The current skin's style of that name; without a current skin the error style, with a message.
    static GUIStyle* op_Implicit(System::String* str);
    // Null selects the built-in default font.
    static void SetDefaultFont(Font* font);

    float get_fixedWidth();
    void set_fixedWidth(float value);
    float get_fixedHeight();
    void set_fixedHeight(float value);
    bool get_stretchWidth();
    void set_stretchWidth(bool value);
    bool get_stretchHeight();
    void set_stretchHeight(bool value);
    bool get_wordWrap();
    void set_wordWrap(bool value);
    // The native line height, rounded to a whole number (halves away from zero).
    float get_lineHeight();
    GUIStyleState* get_normal() { return State(m_Normal, 0); }
    GUIStyleState* get_hover() { return State(m_Hover, 1); }
    GUIStyleState* get_active() { return State(m_Active, 2); }
    GUIStyleState* get_focused() { return State(m_Focused, 3); }
    GUIStyleState* get_onNormal() { return State(m_OnNormal, 4); }
    GUIStyleState* get_onHover() { return State(m_OnHover, 5); }
    GUIStyleState* get_onActive() { return State(m_OnActive, 6); }
    GUIStyleState* get_onFocused() { return State(m_OnFocused, 7); }
    // Copies the offset's values into the style's.
    void set_margin(RectOffset* value);
    void set_padding(RectOffset* value);
    int32_t get_imagePosition();
    // Word-wrapped text without a fixed height is as tall as the width it gets lets it be.
    bool get_isHeightDependantOnWidth();
    RectOffset* get_border();
    RectOffset* get_margin();
    RectOffset* get_padding();
    RectOffset* get_overflow();
    Font* get_font() { return m_FontInternal; }
    void set_font(Font* value);
    void set_fontSize(int32_t value);
    void set_fontStyle(int32_t value);
    void set_alignment(int32_t value);
    void set_contentOffset(Vector2 value);
    System::String* ToStringOverride();
    // The script-side font and background references again from the native record (after it was loaded).
    void CreateObjectReferences();
    Vector2 CalcSize(GUIContent* content);
    float CalcHeight(GUIContent* content, float width);
    // Where the cursor before that character sits, in the rectangle's coordinates.
    Vector2 GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex);
    void CalcMinMaxWidth(GUIContent* content, float* minWidth, float* maxWidth);
    // Hover, active and focus follow the control identifier.
    void Draw(Rect position, GUIContent* content, int32_t controlID, bool on = false);
    void Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);

    void* m_Ptr = nullptr;
    ScriptRuntime::Ref<RectOffset> m_Border = nullptr;
    ScriptRuntime::Ref<RectOffset> m_Margin = nullptr;
    ScriptRuntime::Ref<RectOffset> m_Padding = nullptr;
    ScriptRuntime::Ref<RectOffset> m_Overflow = nullptr;
    ScriptRuntime::Ref<Font> m_FontInternal = nullptr;
    ScriptRuntime::Ref<GUIStyleState> m_Normal = nullptr;
    ScriptRuntime::Ref<GUIStyleState> m_Hover = nullptr;
    ScriptRuntime::Ref<GUIStyleState> m_Active = nullptr;
    ScriptRuntime::Ref<GUIStyleState> m_Focused = nullptr;
    ScriptRuntime::Ref<GUIStyleState> m_OnNormal = nullptr;
    ScriptRuntime::Ref<GUIStyleState> m_OnHover = nullptr;
    ScriptRuntime::Ref<GUIStyleState> m_OnActive = nullptr;
    ScriptRuntime::Ref<GUIStyleState> m_OnFocused = nullptr;
    static GUIStyle* s_None;

private:
    GUIStyleState* State(ScriptRuntime::Ref<GUIStyleState>& slot, int32_t index);
};

// Told when a skin is made current.
class SkinChangedDelegate : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(SkinChangedDelegate)
};

class GUISkin : public ScriptableObject, public System::Collections::IEnumerable
{
    SCRIPT_CLASS(GUISkin)
public:
    GUISkin();
    // The filed styles, built-in and custom, in the cache's order.
    System::Collections::IEnumerator* GetEnumerator();
    // A loaded or enabled skin files its styles and takes their fonts and backgrounds from their records.
    void OnEnable();
    GUISettings* get_settings() { return m_Settings; }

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
    GUIStyle* get_horizontalSlider() { return m_horizontalSlider; }
    GUIStyle* get_horizontalSliderThumb() { return m_horizontalSliderThumb; }
    GUIStyle* get_verticalSlider() { return m_verticalSlider; }
    GUIStyle* get_verticalSliderThumb() { return m_verticalSliderThumb; }
    GUIStyle* get_horizontalScrollbar() { return m_horizontalScrollbar; }
    GUIStyle* get_horizontalScrollbarThumb() { return m_horizontalScrollbarThumb; }
    GUIStyle* get_horizontalScrollbarLeftButton() { return m_horizontalScrollbarLeftButton; }
    GUIStyle* get_horizontalScrollbarRightButton() { return m_horizontalScrollbarRightButton; }
    GUIStyle* get_verticalScrollbar() { return m_verticalScrollbar; }
    GUIStyle* get_verticalScrollbarThumb() { return m_verticalScrollbarThumb; }
    GUIStyle* get_verticalScrollbarUpButton() { return m_verticalScrollbarUpButton; }
    GUIStyle* get_verticalScrollbarDownButton() { return m_verticalScrollbarDownButton; }
    ScriptRuntime::ArrayOf<GUIStyle*>* get_customStyles() { return m_CustomStyles; }
    void set_customStyles(ScriptRuntime::ArrayOf<GUIStyle*>* value)
    {
        m_CustomStyles = value;
        Apply();
    }
    // Files every style under its name, the case ignored: the built-in ones, then the custom ones over them.
    void Apply();
    void BuildStyleCache();
    // The style of that name, the case ignored; none when missing.
    GUIStyle* FindStyle(System::String* styleName);
    // As FindStyle, but a missing style is warned of and the red error style stands in.
    GUIStyle* GetStyle(System::String* styleName);
    static GUIStyle* get_error();
    // Each setter files the styles again.
    void set_box(GUIStyle* value) { SetStyle(m_box, value); }
    void set_button(GUIStyle* value) { SetStyle(m_button, value); }
    void set_toggle(GUIStyle* value) { SetStyle(m_toggle, value); }
    void set_label(GUIStyle* value) { SetStyle(m_label, value); }
    void set_textField(GUIStyle* value) { SetStyle(m_textField, value); }
    void set_textArea(GUIStyle* value) { SetStyle(m_textArea, value); }
    void set_window(GUIStyle* value) { SetStyle(m_window, value); }
    void set_horizontalSlider(GUIStyle* value) { SetStyle(m_horizontalSlider, value); }
    void set_horizontalSliderThumb(GUIStyle* value) { SetStyle(m_horizontalSliderThumb, value); }
    void set_verticalSlider(GUIStyle* value) { SetStyle(m_verticalSlider, value); }
    void set_verticalSliderThumb(GUIStyle* value) { SetStyle(m_verticalSliderThumb, value); }
    void set_horizontalScrollbar(GUIStyle* value) { SetStyle(m_horizontalScrollbar, value); }
    void set_horizontalScrollbarThumb(GUIStyle* value) { SetStyle(m_horizontalScrollbarThumb, value); }
    void set_horizontalScrollbarLeftButton(GUIStyle* value) { SetStyle(m_horizontalScrollbarLeftButton, value); }
    void set_horizontalScrollbarRightButton(GUIStyle* value) { SetStyle(m_horizontalScrollbarRightButton, value); }
    void set_verticalScrollbar(GUIStyle* value) { SetStyle(m_verticalScrollbar, value); }
    void set_verticalScrollbarThumb(GUIStyle* value) { SetStyle(m_verticalScrollbarThumb, value); }
    void set_verticalScrollbarUpButton(GUIStyle* value) { SetStyle(m_verticalScrollbarUpButton, value); }
    void set_verticalScrollbarDownButton(GUIStyle* value) { SetStyle(m_verticalScrollbarDownButton, value); }
    void set_scrollView(GUIStyle* value) { SetStyle(m_ScrollView, value); }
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
    ScriptRuntime::Ref<GUISettings> m_Settings = nullptr;
    // Not saved: built on demand.
    ScriptRuntime::Ref<System::Collections::Generic::Dictionary<System::String*, GUIStyle*>> m_Styles = nullptr;

    static GUISkin* current;
    static GUIStyle* ms_Error;
    static SkinChangedDelegate* m_SkinChanged;

private:
    void SetStyle(ScriptRuntime::Ref<GUIStyle>& field, GUIStyle* value)
    {
        field = value;
        Apply();
    }
};

} // namespace OrrinEngine
