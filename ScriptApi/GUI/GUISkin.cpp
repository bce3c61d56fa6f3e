/*
 * Implements the script-side GUI content, style and skin classes, then registers them with the
 * script runtime. Styles, style states and offsets are thin wrappers that forward to native calls,
 * with small objects cached on first use. A skin gathers its built-in and custom styles into a
 * dictionary that ignores case, and name lookups go through it, falling back to one shared error
 * style. MakeCurrent selects the skin that string-to-style conversion uses, so it has to run
 * before such a conversion can find a style. The shared static objects are created lazily.
 */
#include "ScriptApi/GUI/GUISkin.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/StringComparer.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUISettings.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Text/Font.h"

// Builds the full call name by joining adjacent string literals, so Name must itself be a literal:
// "Init" gives "OrrinEngine.GUIStyle::Init". FunctionType must match the signature of the native
// function, because the arguments are passed according to it. Commas inside the type do no harm,
// as they sit within its parentheses and the preprocessor does not split there.
#define GUISTYLE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.GUIStyle::" Name)
#define RECTOFFSET_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.RectOffset::" Name)

namespace OrrinEngine
{

// Null marks a shared content that has not been made yet. Temp and get_none create theirs on first
// use, and ClearStaticCache tests for null before touching one.
GUIContent* GUIContent::s_Text = nullptr;
GUIContent* GUIContent::s_Image = nullptr;
GUIContent* GUIContent::s_TextImage = nullptr;
GUIContent* GUIContent::s_None = nullptr;
// May be null, so MakeCurrent tests it before invoking.
SkinChangedDelegate* GUISkin::m_SkinChanged = nullptr;
GUIStyle* GUIStyle::s_None = nullptr;
// Stays null until MakeCurrent runs, a state that op_Implicit handles separately.
GUISkin* GUISkin::current = nullptr;
// One error style serves all skins. get_error creates it and BuildStyleCache sets its look.
GUIStyle* GUISkin::ms_Error = nullptr;

// Text and tooltip start as empty strings and not as null.
GUIContent::GUIContent() : m_Text(System::String::New("")), m_Tooltip(System::String::New(""))
{
}

// Keeps the caller's string as given, null included; only the tooltip is given an empty default.
GUIContent::GUIContent(System::String* text) : m_Text(text), m_Tooltip(System::String::New(""))
{
}

// Makes a shallow copy: both contents point at the same strings and image, but assigning a new
// text to one later leaves the other unchanged.
GUIContent::GUIContent(GUIContent* source)
{
    // The check has to come before the first read through source.
    ScriptRuntime::NullCheck(source);
    m_Text = source->m_Text;
    m_Image = source->m_Image;
    m_Tooltip = source->m_Tooltip;
}

// Returns one reused object, which avoids an allocation per call. The next call with a string
// overwrites its text, so a caller must use the result at once and not store it: after Temp("A")
// and then Temp("B"), both results are the same object and read "B".
GUIContent* GUIContent::Temp(System::String* text)
{
    if (s_Text == nullptr)
        s_Text = ScriptRuntime::New<GUIContent>();
    s_Text->m_Text = text;
    return s_Text;
}

// Works like the string overload but with its own object, so a text content and an image content
// can be in use at the same time. Two image contents cannot.
GUIContent* GUIContent::Temp(Texture* image)
{
    if (s_Image == nullptr)
        s_Image = ScriptRuntime::New<GUIContent>();
    // Only the image is replaced; the text and tooltip keep whatever the shared object already
    // held.
    s_Image->m_Image = image;
    return s_Image;
}

// Drops the references that the shared contents hold, so that they no longer keep the last string
// or texture reachable. The objects themselves stay for reuse, and after this their text is null
// and not an empty string until it is assigned again. The content from get_none is left alone.
void GUIContent::ClearStaticCache()
{
    if (s_Text != nullptr)
        s_Text->m_Text = nullptr;
    if (s_Image != nullptr)
        s_Image->m_Image = nullptr;
    if (s_TextImage != nullptr)
    {
        s_TextImage->m_Text = nullptr;
        s_TextImage->m_Image = nullptr;
    }
}

// Hands out the same object on each call, so a caller that changes it changes what later callers
// receive as the empty content.
GUIContent* GUIContent::get_none()
{
    if (s_None == nullptr)
        s_None = ScriptRuntime::New<GUIContent>(System::String::New(""));
    return s_None;
}

// Init receives the wrapper itself. m_Ptr has to be valid once it returns, because CalcSize, Draw
// and other methods pass that pointer straight to native code.
GUIStyle::GUIStyle()
{
    GUISTYLE_CALL(void (*)(GUIStyle*), "Init")(this);
}

// Counterpart of the Init call in the constructor, registered below as the runtime's Finalize
// override.
void GUIStyle::FinalizeOverride()
{
    GUISTYLE_CALL(void (*)(GUIStyle*), "Cleanup")(this);
}

// The name lives on the native side, so each read is a native call. BuildStyleCache uses it as the
// lookup key of a custom style.
System::String* GUIStyle::get_name()
{
    return GUISTYLE_CALL(System::String * (*)(GUIStyle*), "get_name")(this);
}

// Renaming a style does not touch a skin's cache: the style stays under its old key until
// BuildStyleCache runs again.
void GUIStyle::set_name(System::String* value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, System::String*), "set_name")(this, value);
}

float GUIStyle::get_fixedWidth()
{
    return GUISTYLE_CALL(float (*)(GUIStyle*), "get_fixedWidth")(this);
}

float GUIStyle::get_fixedHeight()
{
    return GUISTYLE_CALL(float (*)(GUIStyle*), "get_fixedHeight")(this);
}

bool GUIStyle::get_stretchWidth()
{
    return GUISTYLE_CALL(bool (*)(GUIStyle*), "get_stretchWidth")(this);
}

void GUIStyle::set_stretchWidth(bool value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, bool), "set_stretchWidth")(this, value);
}

bool GUIStyle::get_stretchHeight()
{
    return GUISTYLE_CALL(bool (*)(GUIStyle*), "get_stretchHeight")(this);
}

bool GUIStyle::get_wordWrap()
{
    return GUISTYLE_CALL(bool (*)(GUIStyle*), "get_wordWrap")(this);
}

int32_t GUIStyle::get_imagePosition()
{
    return GUISTYLE_CALL(int32_t(*)(GUIStyle*), "get_imagePosition")(this);
}

// True when the height must be worked out from a width, as with CalcHeight. A fixed height of 0
// means that none is set. For example, fixed height 0 with word wrap on and image position 0 gives
// true, while a fixed height of 20 gives false whatever the other two are. The cheapest rejection
// comes first, and later native calls are skipped once one test fails.
bool GUIStyle::get_isHeightDependantOnWidth()
{
    // 2 is image only.
    return get_fixedHeight() == 0 && get_wordWrap() && get_imagePosition() != 2;
}

namespace
{
// The order of a style's offsets in its native record.
constexpr int32_t kStyleBorderIndex = 0;
// These values are passed to native code as they stand, so they cannot be renumbered or reordered
// here alone.
constexpr int32_t kStyleMarginIndex = 1;
constexpr int32_t kStylePaddingIndex = 2;
constexpr int32_t kStyleOverflowIndex = 3;

// Wraps the native offsets that the style holds at the given index. The new RectOffset is given
// the style as well as the raw pointer, which ties the view to the style that the pointer came
// from. Each call makes a new wrapper, so the getters store the result.
RectOffset* StyleOffsetView(GUIStyle* style, int32_t index)
{
    void* source = GUISTYLE_CALL(void* (*)(GUIStyle*, int32_t), "GetRectOffsetPtr")(style, index);
    return ScriptRuntime::New<RectOffset>(style, source);
}
} // namespace

// The view is made on first use and kept, so repeated calls return the same object and a caller
// may hold on to it.
RectOffset* GUIStyle::get_border()
{
    if (m_Border == nullptr)
        m_Border = StyleOffsetView(this, kStyleBorderIndex);
    return m_Border;
}

RectOffset* GUIStyle::get_overflow()
{
    if (m_Overflow == nullptr)
        m_Overflow = StyleOffsetView(this, kStyleOverflowIndex);
    return m_Overflow;
}

// Sets the font natively and then mirrors it in m_FontInternal, the managed reference to the same
// font. Both must change together, or the wrapper would go on referring to the previous font.
void GUIStyle::set_font(Font* value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, Font*), "SetFontInternal")(this, value);
    m_FontInternal = value;
}

void GUIStyle::set_fontSize(int32_t value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, int32_t), "set_fontSize")(this, value);
}

void GUIStyle::set_fontStyle(int32_t value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, int32_t), "set_fontStyle")(this, value);
}

void GUIStyle::set_alignment(int32_t value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, int32_t), "set_alignment")(this, value);
}

// Passes the address of the by-value parameter, which is valid only until this method returns. The
// native side must therefore copy the vector during the call.
void GUIStyle::set_contentOffset(Vector2 value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, Vector2*), "INTERNAL_set_contentOffset")(this, &value);
}

// A style named box gives GUIStyle 'box'.
System::String* GUIStyle::ToStringOverride()
{
    return System::String::Concat(System::String::New("GUIStyle '"), get_name(), System::String::New("'"));
}

// Reads the managed references to assets back from the native side: the style's own font, then the
// background of each state. OnEnable runs it on the cached styles of a skin.
void GUIStyle::CreateObjectReferences()
{
    m_FontInternal = GUISTYLE_CALL(Font * (*)(GUIStyle*), "GetFontInternal")(this);
    // All eight states are listed, so a state added to the class has to be added here too, or its
    // background reference would not be refreshed.
    for (GUIStyleState* state : {get_normal(), get_hover(), get_active(), get_focused(), get_onNormal(),
                                 get_onHover(), get_onActive(), get_onFocused()})
        state->RefreshAssetReference();
}

RectOffset* GUIStyle::get_margin()
{
    if (m_Margin == nullptr)
        m_Margin = StyleOffsetView(this, kStyleMarginIndex);
    return m_Margin;
}

RectOffset* GUIStyle::get_padding()
{
    if (m_Padding == nullptr)
        m_Padding = StyleOffsetView(this, kStylePaddingIndex);
    return m_Padding;
}

// The size comes back through the last argument. Like the other measuring and drawing calls it
// passes m_Ptr, where the property calls pass the wrapper.
Vector2 GUIStyle::CalcSize(GUIContent* content)
{
    Vector2 size;
    GUISTYLE_CALL(void (*)(void*, GUIContent*, Vector2*), "Internal_CalcSize")(m_Ptr, content, &size);
    return size;
}

float GUIStyle::CalcHeight(GUIContent* content, float width)
{
    return GUISTYLE_CALL(float (*)(void*, GUIContent*, float), "Internal_CalcHeight")(m_Ptr, content, width);
}

// Both results are written through the caller's pointers, which are forwarded without a check, so
// both must point at valid floats.
void GUIStyle::CalcMinMaxWidth(GUIContent* content, float* minWidth, float* maxWidth)
{
    GUISTYLE_CALL(void (*)(void*, GUIContent*, float*, float*), "Internal_CalcMinMaxWidth")
    (m_Ptr, content, minWidth, maxWidth);
}

// This overload passes a control ID and the on flag; the overload below takes the hover, active
// and focus states from the caller instead.
void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on)
{
    // Null content is reported and nothing is drawn, so a mistake in one control does not reach
    // the native call or stop the rest of the GUI.
    if (content == nullptr)
    {
        Debug::LogError(System::String::New("Style.Draw may not be called with GUIContent that is null."));
        return;
    }
    GUISTYLE_CALL(void (*)(void*, Rect*, GUIContent*, int32_t, bool), "INTERNAL_CALL_Internal_Draw2")
    (m_Ptr, &position, content, controlID, on);
}

// Draws with states chosen by the caller, which are packed into one argument block together with
// the native style pointer and the rectangle.
void GUIStyle::Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    if (content == nullptr)
    {
        Debug::LogError(System::String::New("Style.Draw may not be called with GUIContent that is null."));
        return;
    }
    // The initializer is positional, so its order must match the members of
    // Internal_DrawArguments. The flags travel as integers: a hovered control that is otherwise
    // idle passes 1, 0, 0, 0 for hover, active, on and keyboard focus.
    Internal_DrawArguments arguments{m_Ptr, position, isHover ? 1 : 0, isActive ? 1 : 0, on ? 1 : 0,
                                     hasKeyboardFocus ? 1 : 0};
    GUISTYLE_CALL(void (*)(GUIContent*, Internal_DrawArguments*), "Internal_Draw")(content, &arguments);
}

void GUIStyle::set_fixedWidth(float value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, float), "set_fixedWidth")(this, value);
}

void GUIStyle::set_fixedHeight(float value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, float), "set_fixedHeight")(this, value);
}

void GUIStyle::set_stretchHeight(bool value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, bool), "set_stretchHeight")(this, value);
}

void GUIStyle::set_wordWrap(bool value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, bool), "set_wordWrap")(this, value);
}

// cursorStringIndex is forwarded without a range check against the text of content, and the
// position comes back through the last argument.
Vector2 GUIStyle::GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex)
{
    Vector2 value;
    GUISTYLE_CALL(void (*)(void*, Rect*, GUIContent*, int32_t, Vector2*), "INTERNAL_CALL_Internal_GetCursorPixelPosition")
    (m_Ptr, &position, content, cursorStringIndex, &value);
    return value;
}

// Rounds to a whole number, with halves going away from zero: 15.4 gives 15 and 15.5 gives 16.
// Code that adds up lines should use this value and not the unrounded native one, so that the
// totals agree.
float GUIStyle::get_lineHeight()
{
    return std::round(GUISTYLE_CALL(float (*)(void*), "Internal_GetLineHeight")(m_Ptr));
}

// Shared lazy getter for the style states. The slot is taken by reference so that the new wrapper
// is stored in the style's own field. Once the slot is filled the index is ignored, so each slot
// must always be paired with the same index.
GUIStyleState* GUIStyle::State(ScriptRuntime::Ref<GUIStyleState>& slot, int32_t index)
{
    if (slot == nullptr)
        slot = ScriptRuntime::New<GUIStyleState>(
            this, GUISTYLE_CALL(void* (*)(GUIStyle*, int32_t), "GetStyleStatePtr")(this, index));
    return slot;
}

// Hands the native pointer of value to the style and does not store the wrapper. get_margin
// therefore goes on returning its own view and not the object passed here.
void GUIStyle::set_margin(RectOffset* value)
{
    // The null check runs before m_Ptr is read from value.
    GUISTYLE_CALL(void (*)(GUIStyle*, int32_t, void*), "AssignRectOffset")
    (this, kStyleMarginIndex, ScriptRuntime::NullCheck(value)->m_Ptr);
}

// Works like set_margin, with the padding index selecting which of the style's offsets is
// assigned.
void GUIStyle::set_padding(RectOffset* value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, int32_t, void*), "AssignRectOffset")
    (this, kStylePaddingIndex, ScriptRuntime::NullCheck(value)->m_Ptr);
}

// Same scheme as GUISTYLE_CALL, with the prefix of the state class.
#define GUISTYLESTATE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.GUIStyleState::" Name)

// Makes a state through Init, with no source style given. The constructor that takes a style wraps
// a native state that already exists.
GUIStyleState::GUIStyleState()
{
    GUISTYLESTATE_CALL(void (*)(GUIStyleState*), "Init")(this);
}

void GUIStyleState::FinalizeOverride()
{
    GUISTYLESTATE_CALL(void (*)(GUIStyleState*), "Cleanup")(this);
}

// Asks the native side each time. m_BackgroundInternal is only the managed reference kept beside
// it and is not what this returns.
Texture2D* GUIStyleState::get_background()
{
    return GUISTYLESTATE_CALL(Texture2D * (*)(GUIStyleState*), "GetBackgroundInternal")(this);
}

// Updates the native state first and then the managed reference, the same pairing as in
// GUIStyle::set_font.
void GUIStyleState::set_background(Texture2D* value)
{
    GUISTYLESTATE_CALL(void (*)(GUIStyleState*, Texture2D*), "SetBackgroundInternal")(this, value);
    m_BackgroundInternal = value;
}

Color GUIStyleState::get_textColor()
{
    Color value;
    GUISTYLESTATE_CALL(void (*)(GUIStyleState*, Color*), "INTERNAL_get_textColor")(this, &value);
    return value;
}

// Wraps a state that belongs to sourceStyle. Init is not called, because the native state already
// exists. m_Ptr is set in the initializer list, so it is in place before the body makes a native
// call on this object.
GUIStyleState::GUIStyleState(GUIStyle* sourceStyle, void* source) : m_Ptr(source), m_SourceStyle(sourceStyle)
{
    m_BackgroundInternal = get_background();
}

// Repeats the read done in the constructor, for use when the native background may have changed
// without set_background. GUIStyle::CreateObjectReferences calls it for each state.
void GUIStyleState::RefreshAssetReference()
{
    m_BackgroundInternal = get_background();
}

void GUIStyleState::set_textColor(Color value)
{
    GUISTYLESTATE_CALL(void (*)(GUIStyleState*, Color*), "INTERNAL_set_textColor")(this, &value);
}

// The rectangle arrives by value and native code gets the address of that copy, so the caller's
// rectangle is unchanged and the result is a separate one.
Rect RectOffset::Remove(Rect rect)
{
    Rect value;
    RECTOFFSET_CALL(void (*)(RectOffset*, Rect*, Rect*), "INTERNAL_CALL_Remove")(this, &rect, &value);
    return value;
}

RectOffset::RectOffset()
{
    RECTOFFSET_CALL(void (*)(RectOffset*), "Init")(this);
}

// Delegates to the default constructor so that Init has run before the setters, which are native
// calls on this object. Mind the argument order of left, right, top, bottom: it is not clockwise.
RectOffset::RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom) : RectOffset()
{
    set_left(left);
    set_right(right);
    set_top(top);
    set_bottom(bottom);
}

// RectOffset(1, 2, 3, 4) gives "RectOffset (l:1 r:2 t:3 b:4)".
System::String* RectOffset::ToStringOverride()
{
    const std::string text = "RectOffset (l:" + std::to_string(get_left()) + " r:" + std::to_string(get_right()) +
                             " t:" + std::to_string(get_top()) + " b:" + std::to_string(get_bottom()) + ")";
    return System::String::New(text.c_str());
}

// Counterpart of the Init call in the default constructor.
void RectOffset::FinalizeOverride()
{
    RECTOFFSET_CALL(void (*)(RectOffset*), "Cleanup")(this);
}

int32_t RectOffset::get_left()
{
    return RECTOFFSET_CALL(int32_t(*)(RectOffset*), "get_left")(this);
}

int32_t RectOffset::get_right()
{
    return RECTOFFSET_CALL(int32_t(*)(RectOffset*), "get_right")(this);
}

int32_t RectOffset::get_top()
{
    return RECTOFFSET_CALL(int32_t(*)(RectOffset*), "get_top")(this);
}

int32_t RectOffset::get_bottom()
{
    return RECTOFFSET_CALL(int32_t(*)(RectOffset*), "get_bottom")(this);
}

void RectOffset::set_left(int32_t value)
{
    RECTOFFSET_CALL(void (*)(RectOffset*, int32_t), "set_left")(this, value);
}

void RectOffset::set_right(int32_t value)
{
    RECTOFFSET_CALL(void (*)(RectOffset*, int32_t), "set_right")(this, value);
}

void RectOffset::set_top(int32_t value)
{
    RECTOFFSET_CALL(void (*)(RectOffset*, int32_t), "set_top")(this, value);
}

void RectOffset::set_bottom(int32_t value)
{
    RECTOFFSET_CALL(void (*)(RectOffset*, int32_t), "set_bottom")(this, value);
}

Rect RectOffset::Add(Rect rect)
{
    Rect value;
    RECTOFFSET_CALL(void (*)(RectOffset*, Rect*, Rect*), "INTERNAL_CALL_Add")(this, &rect, &value);
    return value;
}

int32_t RectOffset::get_horizontal()
{
    return RECTOFFSET_CALL(int32_t(*)(RectOffset*), "get_horizontal")(this);
}

int32_t RectOffset::get_vertical()
{
    return RECTOFFSET_CALL(int32_t(*)(RectOffset*), "get_vertical")(this);
}

// Made once with the native defaults and shared, so changing the returned style affects everyone
// who uses it.
GUIStyle* GUIStyle::get_none()
{
    if (s_None == nullptr)
        s_None = ScriptRuntime::New<GUIStyle>();
    return s_None;
}

// Turns a style name into a style of the current skin, which lets scripts write a string where a
// style is expected. Without a current skin it logs an error and returns the error style; with
// one, GetStyle deals with unknown names.
GUIStyle* GUIStyle::op_Implicit(System::String* str)
{
    if (GUISkin::current == nullptr)
    {
        Debug::LogError(System::String::New("Unable to use a named GUIStyle without a current skin. Most likely you "
                                            "need to move your GUIStyle initialization code to OnGUI"));
        return GUISkin::get_error();
    }
    return GUISkin::current->GetStyle(str);
}

// Static and not tied to a style: set_font and MakeCurrent on the skin use it to pass on the
// current skin's font.
void GUIStyle::SetDefaultFont(Font* font)
{
    GUISTYLE_CALL(void (*)(Font*), "SetDefaultFont")(font);
}

// Starts with settings and a custom style array of length 1. BuildStyleCache skips null elements,
// so a slot that has not been filled does no harm.
GUISkin::GUISkin() : m_Settings(ScriptRuntime::New<GUISettings>())
{
    m_CustomStyles = ScriptRuntime::ArrayOf<GUIStyle*>::New(1);
}

// Prepares the skin for use: it builds the cache and then refreshes the asset references of the
// styles in it.
void GUISkin::OnEnable()
{
    // Has to come first, since it creates m_Styles, which the next lines read without a null
    // check.
    Apply();
    // The count is that of distinct names. With 20 built-in styles, a custom "Title" and a custom
    // "Button", it is 21, because "Button" takes over the entry of "button".
    int32_t count = m_Styles->get_Count();
    auto* styles = ScriptRuntime::ArrayOf<GUIStyle*>::New(count);
    // The array was sized from the same dictionary, so the copy fills it exactly. No element is
    // null, because BuildStyleCache never stores a null style.
    m_Styles->get_Values()->CopyTo(styles, 0);
    for (GUIStyle* style : *styles)
        style->CreateObjectReferences();
}

// The native default font follows only when this skin is the current one. For another skin the
// font is just stored, and MakeCurrent passes it on later.
void GUISkin::set_font(Font* value)
{
    m_Font = value;
    if (current == this)
        GUIStyle::SetDefaultFont(value);
    Apply();
}

// Rebuilds the lookup after a change to the skin. A missing custom style array is only logged; the
// build goes on with the built-in styles alone.
void GUISkin::Apply()
{
    if (m_CustomStyles == nullptr)
        Debug::Log(System::String::New("custom styles is null"));
    BuildStyleCache();
}

// Fills a new dictionary from name to style and swaps it in at the end. Starting from an empty one
// drops the keys of styles that were renamed or removed since the last build. It also creates
// missing built-in styles, resets their names and sets up the error style.
void GUISkin::BuildStyleCache()
{
    using StyleCache = System::Collections::Generic::Dictionary<System::String*, GUIStyle*>;
    // Keys are compared by ordinal value with case ignored, so "TextField" and "textfield" find
    // the same entry. The cast selects the comparer's generic string interface, the one this
    // dictionary takes.
    auto* cache =
        ScriptRuntime::New<StyleCache>(static_cast<System::Collections::Generic::IEqualityComparer<System::String*>*>(
            System::StringComparer::get_OrdinalIgnoreCase()));
    // Loops over the addresses of the fields, so that a null one is replaced in the skin itself
    // and not just in a local copy.
    for (ScriptRuntime::Ref<GUIStyle>* field :
         {&m_box, &m_button, &m_toggle, &m_label, &m_textField, &m_textArea, &m_window, &m_horizontalSlider,
          &m_horizontalSliderThumb, &m_verticalSlider, &m_verticalSliderThumb, &m_horizontalScrollbar,
          &m_horizontalScrollbarThumb, &m_horizontalScrollbarLeftButton, &m_horizontalScrollbarRightButton,
          &m_verticalScrollbar, &m_verticalScrollbarThumb, &m_verticalScrollbarUpButton,
          &m_verticalScrollbarDownButton, &m_ScrollView})
        if (*field == nullptr)
            *field = ScriptRuntime::New<GUIStyle>();
    // Must come after the loop above, because the table copies the style pointers and would
    // otherwise hold nulls. A new built-in style needs an entry in both lists: in the first so
    // that it exists, in this one so that it can be found.
    const std::pair<GUIStyle*, const char*> builtIn[] = {
        {m_box, "box"},
        {m_button, "button"},
        {m_toggle, "toggle"},
        {m_label, "label"},
        {m_textField, "textfield"},
        {m_textArea, "textarea"},
        {m_window, "window"},
        {m_horizontalSlider, "horizontalslider"},
        {m_horizontalSliderThumb, "horizontalsliderthumb"},
        {m_verticalSlider, "verticalslider"},
        {m_verticalSliderThumb, "verticalsliderthumb"},
        {m_horizontalScrollbar, "horizontalscrollbar"},
        {m_horizontalScrollbarThumb, "horizontalscrollbarthumb"},
        {m_horizontalScrollbarLeftButton, "horizontalscrollbarleftbutton"},
        {m_horizontalScrollbarRightButton, "horizontalscrollbarrightbutton"},
        {m_verticalScrollbar, "verticalscrollbar"},
        {m_verticalScrollbarThumb, "verticalscrollbarthumb"},
        {m_verticalScrollbarUpButton, "verticalscrollbarupbutton"},
        {m_verticalScrollbarDownButton, "verticalscrollbardownbutton"},
        {m_ScrollView, "scrollview"},
    };
    // The same key goes into the cache and onto the style, so a built-in style always carries the
    // name of its slot. If a script renames the button style, the next build sets it back to
    // "button".
    for (auto& [style, name] : builtIn)
    {
        System::String* key = System::String::New(name);
        cache->set_Item(key, style);
        style->set_name(key);
    }
    // Custom styles come after the built-in ones and, like any later style of the same name, win.
    if (m_CustomStyles != nullptr)
        for (GUIStyle* style : *m_CustomStyles)
            if (style != nullptr)
                cache->set_Item(style->get_name(), style);
    // The skin gets the new dictionary only when it is full, so until this point m_Styles still
    // refers to the previous one.
    m_Styles = cache;
    // The error style is shared, so each build of any skin applies the same look again. Opaque red
    // text makes a control with an unknown style name stand out.
    GUIStyle* error = get_error();
    error->set_stretchHeight(true);
    error->get_normal()->set_textColor(Color(1, 0, 0, 1));
}

// Walks the styles and not their names. A built-in style whose name a custom one has taken over
// does not appear. The cache is built on demand, so this also works before OnEnable or Apply has
// run.
System::Collections::IEnumerator* GUISkin::GetEnumerator()
{
    if (m_Styles == nullptr)
        BuildStyleCache();
    return m_Styles->get_Values()->GetEnumerator();
}

// Looks a style up by name, ignoring case, and returns null quietly when the name is null or
// unknown. Use GetStyle where a usable style is needed in any case.
GUIStyle* GUISkin::FindStyle(System::String* styleName)
{
    // Uses the engine's own conversion of an Object to bool, in place of a plain pointer
    // comparison.
    if (!Object::op_Implicit(this))
    {
        Debug::LogError(System::String::New("GUISkin is NULL"));
        return nullptr;
    }
    // Covers a skin that is asked for a style before its first Apply. Later changes do not trigger
    // a rebuild here, as only a null cache does.
    if (m_Styles == nullptr)
        BuildStyleCache();
    GUIStyle* style = nullptr;
    // The null test comes first, so a null name never reaches the dictionary.
    if (styleName != nullptr && m_Styles->TryGetValue(styleName, style))
        return style;
    return nullptr;
}

// Like FindStyle, but a failed lookup logs a warning and returns the shared error style, so the
// caller can go on drawing.
GUIStyle* GUISkin::GetStyle(System::String* styleName)
{
    if (GUIStyle* style = FindStyle(styleName))
        return style;
    // There may be no current event, for example when called outside GUI handling. The event part
    // of the message is then an empty string.
    Event* event = Event::get_current();
    System::String* eventType =
        event != nullptr ? System::String::Concat(ScriptRuntime::Box(event->get_type())) : System::String::New("");
    // The calls are nested to join six pieces: the first inner call makes the part up to the
    // skin's name, the second adds that name and the event type. For "Foo" in a skin named Bar,
    // the text starts with: Unable to find style 'Foo' in skin 'Bar'.
    Debug::LogWarning(System::String::Concat(System::String::Concat(System::String::New("Unable to find style '"),
                                                                    styleName, System::String::New("' in skin '")),
                                             System::String::Concat(get_name(), System::String::New("' "), eventType)));
    return get_error();
}

// Creates the style with native defaults only. The red text and the stretching come from
// BuildStyleCache, so before the first build of any skin the result looks plain.
GUIStyle* GUISkin::get_error()
{
    if (ms_Error == nullptr)
        ms_Error = ScriptRuntime::New<GUIStyle>();
    return ms_Error;
}

// Makes this skin the one used for named styles and for the default font, then tells the
// listeners.
void GUISkin::MakeCurrent()
{
    // The skin and its font are set before the delegate runs, so a listener that reads current
    // already sees the new skin.
    current = this;
    GUIStyle::SetDefaultFont(m_Font);
    if (m_SkinChanged != nullptr)
        m_SkinChanged->Invoke();
}

} // namespace OrrinEngine

// Makes GUIContent known to scripts. The strings are the names that scripts see, so they have to
// stay in step with the members they are paired with.
SCRIPT_DEFINE_CLASS(OrrinEngine::GUIContent, System::Object, "OrrinEngine", "GUIContent", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIContent;
    builder.Field<&GUIContent::m_Text>("m_Text", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIContent::m_Image>("m_Image", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIContent::m_Tooltip>("m_Tooltip", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUIContent::s_Text>("s_Text", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUIContent::s_None>("s_None", ScriptRuntime::kFieldPrivate);
    // All three constructors are exposed: empty, from a string, and as a copy of another content.
    builder.Constructor<>();
    builder.Constructor<System::String*>();
    builder.Constructor<OrrinEngine::GUIContent*>();
    builder.Method<&GUIContent::get_text>("get_text");
    builder.Method<&GUIContent::set_text>("set_text");
    builder.Method<&GUIContent::get_image>("get_image");
    builder.Method<&GUIContent::set_image>("set_image");
    builder.Method<&GUIContent::get_tooltip>("get_tooltip");
    builder.Method<&GUIContent::set_tooltip>("set_tooltip");
    builder.StaticField<&GUIContent::s_Image>("s_Image", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUIContent::s_TextImage>("s_TextImage", ScriptRuntime::kFieldPrivate);
    // Temp is overloaded, so its address alone is ambiguous. The cast picks the overload, and both
    // are registered under one name, told apart by parameter type.
    builder.Method<static_cast<GUIContent* (*)(System::String*)>(&GUIContent::Temp)>("Temp");
    builder.Method<static_cast<GUIContent* (*)(OrrinEngine::Texture*)>(&GUIContent::Temp)>("Temp");
    builder.Method<&GUIContent::ClearStaticCache>("ClearStaticCache");
    builder.Method<&GUIContent::get_none>("get_none");
}

// Makes RectOffset known to scripts, with the default and the four-integer constructors. The one
// that wraps a style's native offsets is not registered and stays internal to the C++ side.
SCRIPT_DEFINE_CLASS(OrrinEngine::RectOffset, System::Object, "OrrinEngine", "RectOffset", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::RectOffset;
    builder.Field<&RectOffset::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Field<&RectOffset::m_SourceStyle>("m_SourceStyle", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<int32_t, int32_t, int32_t, int32_t>();
    // The C++ method has its own name and is bound here to the runtime's Finalize, with family
    // access, which corresponds to protected. ToString is bound in the same way below.
    builder.Override<&RectOffset::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
    builder.Override<&RectOffset::ToStringOverride>("ToString");
    builder.Method<&RectOffset::get_left>("get_left");
    builder.Method<&RectOffset::get_right>("get_right");
    builder.Method<&RectOffset::get_top>("get_top");
    builder.Method<&RectOffset::get_bottom>("get_bottom");
    builder.Method<&RectOffset::set_left>("set_left");
    builder.Method<&RectOffset::set_right>("set_right");
    builder.Method<&RectOffset::set_top>("set_top");
    builder.Method<&RectOffset::set_bottom>("set_bottom");
    builder.Method<&RectOffset::get_horizontal>("get_horizontal");
    builder.Method<&RectOffset::get_vertical>("get_vertical");
    builder.Method<&RectOffset::Add>("Add");
    builder.Method<&RectOffset::Remove>("Remove");
}

// Makes GUIStyleState known to scripts. Only the default constructor is registered, so the states
// that wrap part of a style come from GUIStyle::State.
SCRIPT_DEFINE_CLASS(OrrinEngine::GUIStyleState, System::Object, "OrrinEngine", "GUIStyleState",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIStyleState;
    builder.Field<&GUIStyleState::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyleState::m_SourceStyle>("m_SourceStyle", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyleState::m_BackgroundInternal>("m_BackgroundInternal", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Override<&GUIStyleState::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
    builder.Method<&GUIStyleState::get_background>("get_background");
    builder.Method<&GUIStyleState::set_background>("set_background");
    builder.Method<&GUIStyleState::get_textColor>("get_textColor");
    builder.Method<&GUIStyleState::set_textColor>("set_textColor");
    builder.Method<&GUIStyleState::RefreshAssetReference>("RefreshAssetReference", ScriptRuntime::kMethodPublic);
}

// Makes GUIStyle known to scripts. The fields are the native pointer, the cached wrappers and the
// font reference; the other properties have no field here, as their values live on the native
// side.
SCRIPT_DEFINE_CLASS(OrrinEngine::GUIStyle, System::Object, "OrrinEngine", "GUIStyle", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIContent;
    using OrrinEngine::GUIStyle;
    using OrrinEngine::Rect;
    builder.Field<&GUIStyle::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_Margin>("m_Margin", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_Padding>("m_Padding", ScriptRuntime::kFieldPrivate);
    builder.Method<&GUIStyle::get_fixedWidth>("get_fixedWidth");
    builder.Method<&GUIStyle::get_fixedHeight>("get_fixedHeight");
    builder.Method<&GUIStyle::get_stretchWidth>("get_stretchWidth");
    builder.Method<&GUIStyle::set_stretchWidth>("set_stretchWidth");
    builder.Method<&GUIStyle::get_stretchHeight>("get_stretchHeight");
    builder.Method<&GUIStyle::get_wordWrap>("get_wordWrap");
    builder.Method<&GUIStyle::get_imagePosition>("get_imagePosition");
    builder.Method<&GUIStyle::get_isHeightDependantOnWidth>("get_isHeightDependantOnWidth");
    builder.Method<&GUIStyle::get_margin>("get_margin");
    builder.Method<&GUIStyle::get_padding>("get_padding");
    builder.Method<&GUIStyle::CalcSize>("CalcSize");
    builder.Method<&GUIStyle::CalcHeight>("CalcHeight");
    using OrrinEngine::GUIContent;
    using OrrinEngine::Rect;
    // The two Draw overloads differ only in the parameters after the content, so each cast must
    // spell out the full signature.
    builder.Method<static_cast<void (GUIStyle::*)(Rect, GUIContent*, int32_t, bool)>(&GUIStyle::Draw)>("Draw");
    builder.Method<static_cast<void (GUIStyle::*)(Rect, GUIContent*, bool, bool, bool, bool)>(&GUIStyle::Draw)>("Draw");
    // The eight state fields are the slots that GUIStyle::State fills, null until a state is first
    // asked for.
    builder.Field<&GUIStyle::m_Normal>("m_Normal", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_Hover>("m_Hover", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_Active>("m_Active", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_Focused>("m_Focused", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_OnNormal>("m_OnNormal", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_OnHover>("m_OnHover", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_OnActive>("m_OnActive", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_OnFocused>("m_OnFocused", ScriptRuntime::kFieldPrivate);
    builder.Method<&GUIStyle::set_fixedWidth>("set_fixedWidth");
    builder.Method<&GUIStyle::set_fixedHeight>("set_fixedHeight");
    builder.Method<&GUIStyle::set_stretchHeight>("set_stretchHeight");
    builder.Method<&GUIStyle::set_wordWrap>("set_wordWrap");
    builder.Method<&GUIStyle::get_lineHeight>("get_lineHeight");
    builder.Method<&GUIStyle::GetCursorPixelPosition>("GetCursorPixelPosition");
    builder.Method<&GUIStyle::get_normal>("get_normal");
    builder.Method<&GUIStyle::get_hover>("get_hover");
    builder.Method<&GUIStyle::get_active>("get_active");
    builder.Method<&GUIStyle::get_focused>("get_focused");
    builder.Method<&GUIStyle::get_onNormal>("get_onNormal");
    builder.Method<&GUIStyle::get_onHover>("get_onHover");
    builder.Method<&GUIStyle::get_onActive>("get_onActive");
    builder.Method<&GUIStyle::get_onFocused>("get_onFocused");
    builder.Method<&GUIStyle::set_margin>("set_margin");
    builder.Method<&GUIStyle::set_padding>("set_padding");
    // The shared style behind get_none, which is null until that is first called.
    builder.StaticField<&GUIStyle::s_None>("s_None", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Override<&GUIStyle::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
    builder.Method<&GUIStyle::get_name>("get_name");
    builder.Method<&GUIStyle::set_name>("set_name");
    builder.Method<&GUIStyle::get_none>("get_none");
    builder.Method<&GUIStyle::SetDefaultFont>("SetDefaultFont");
    builder.Field<&GUIStyle::m_Border>("m_Border", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_Overflow>("m_Overflow", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIStyle::m_FontInternal>("m_FontInternal", ScriptRuntime::kFieldPrivate);
    // op_Implicit is the name that .NET gives to a user-defined implicit conversion, here from a
    // string to a style.
    builder.Method<&GUIStyle::op_Implicit>("op_Implicit");
    builder.Method<&GUIStyle::get_border>("get_border");
    builder.Method<&GUIStyle::get_overflow>("get_overflow");
    builder.Method<&GUIStyle::get_font>("get_font");
    builder.Method<&GUIStyle::set_font>("set_font");
    builder.Method<&GUIStyle::set_fontSize>("set_fontSize");
    builder.Method<&GUIStyle::set_fontStyle>("set_fontStyle");
    builder.Method<&GUIStyle::set_alignment>("set_alignment");
    builder.Method<&GUIStyle::set_contentOffset>("set_contentOffset");
    builder.Method<&GUIStyle::CreateObjectReferences>("CreateObjectReferences", ScriptRuntime::kMethodPublic);
    builder.Override<&GUIStyle::ToStringOverride>("ToString");
}

// The slash in the name marks a type nested in GUISkin. The public flag is left out, so only the
// sealed one applies.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::SkinChangedDelegate, System::MulticastDelegate, "OrrinEngine",
                          "GUISkin/SkinChangedDelegate", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypeSealed)
{
    // The signature void() must match the Invoke call in MakeCurrent, which passes nothing and
    // expects no result.
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<OrrinEngine::SkinChangedDelegate>(builder.GetClass());
}

// Makes GUISkin known to scripts. It derives from ScriptableObject and not from System::Object
// like the other classes here, which gives it the name that GetStyle puts in its warning.
SCRIPT_DEFINE_CLASS(OrrinEngine::GUISkin, OrrinEngine::ScriptableObject, "OrrinEngine", "GUISkin",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUISkin;
    using OrrinEngine::SerializeField;
    // SerializeField marks the private fields that are stored with the skin: the font, the
    // built-in styles, the custom styles and the settings.
    builder.Field<&GUISkin::m_Font>("m_Font", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&GUISkin::m_box>("m_box", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&GUISkin::m_button>("m_button", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&GUISkin::m_toggle>("m_toggle", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&GUISkin::m_label>("m_label", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&GUISkin::m_textField>("m_textField", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&GUISkin::m_textArea>("m_textArea", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&GUISkin::m_window>("m_window", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&GUISkin::m_horizontalSlider>("m_horizontalSlider", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISkin::m_horizontalSliderThumb>("m_horizontalSliderThumb", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISkin::m_verticalSlider>("m_verticalSlider", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISkin::m_verticalSliderThumb>("m_verticalSliderThumb", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISkin::m_horizontalScrollbar>("m_horizontalScrollbar", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISkin::m_horizontalScrollbarThumb>("m_horizontalScrollbarThumb", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder
        .Field<&GUISkin::m_horizontalScrollbarLeftButton>("m_horizontalScrollbarLeftButton",
                                                          ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder
        .Field<&GUISkin::m_horizontalScrollbarRightButton>("m_horizontalScrollbarRightButton",
                                                           ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISkin::m_verticalScrollbar>("m_verticalScrollbar", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISkin::m_verticalScrollbarThumb>("m_verticalScrollbarThumb", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISkin::m_verticalScrollbarUpButton>("m_verticalScrollbarUpButton", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder
        .Field<&GUISkin::m_verticalScrollbarDownButton>("m_verticalScrollbarDownButton", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    // Spelled with a capital S, unlike the other style fields, while its accessors below use a
    // small one.
    builder.Field<&GUISkin::m_ScrollView>("m_ScrollView", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&GUISkin::m_CustomStyles>("m_CustomStyles", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    builder.StaticField<&GUISkin::current>("current", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&GUISkin::get_font>("get_font");
    builder.Method<&GUISkin::set_font>("set_font");
    // GetEnumerator, registered below, supplies the method that this interface needs.
    builder.Implements<System::Collections::IEnumerable>();
    builder.Method<&GUISkin::FindStyle>("FindStyle");
    builder.Method<&GUISkin::GetEnumerator>("GetEnumerator");
    builder.Method<&GUISkin::GetStyle>("GetStyle");
    builder.Method<&GUISkin::Apply>("Apply");
    builder.Method<&GUISkin::BuildStyleCache>("BuildStyleCache", ScriptRuntime::kMethodPrivate);
    builder.Method<&GUISkin::get_error>("get_error");
    builder.Method<&GUISkin::get_customStyles>("get_customStyles");
    builder.Method<&GUISkin::set_customStyles>("set_customStyles");
    // Left out of serialization because it is derived from the style fields. A loaded skin
    // therefore has no cache until OnEnable or a lookup builds it.
    builder.Field<&GUISkin::m_Styles>("m_Styles", ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    builder.StaticField<&GUISkin::ms_Error>("ms_Error", ScriptRuntime::kFieldPrivate);
    // Each built-in style has a get_ and set_ pair, so a new one needs its pair here besides its
    // field above and its entries in BuildStyleCache.
    builder.Method<&GUISkin::get_box>("get_box");
    builder.Method<&GUISkin::set_box>("set_box");
    builder.Method<&GUISkin::get_button>("get_button");
    builder.Method<&GUISkin::set_button>("set_button");
    builder.Method<&GUISkin::get_toggle>("get_toggle");
    builder.Method<&GUISkin::set_toggle>("set_toggle");
    builder.Method<&GUISkin::get_label>("get_label");
    builder.Method<&GUISkin::set_label>("set_label");
    builder.Method<&GUISkin::get_textField>("get_textField");
    builder.Method<&GUISkin::set_textField>("set_textField");
    builder.Method<&GUISkin::get_textArea>("get_textArea");
    builder.Method<&GUISkin::set_textArea>("set_textArea");
    builder.Method<&GUISkin::get_window>("get_window");
    builder.Method<&GUISkin::set_window>("set_window");
    builder.Method<&GUISkin::get_horizontalSlider>("get_horizontalSlider");
    builder.Method<&GUISkin::set_horizontalSlider>("set_horizontalSlider");
    builder.Method<&GUISkin::get_horizontalSliderThumb>("get_horizontalSliderThumb");
    builder.Method<&GUISkin::set_horizontalSliderThumb>("set_horizontalSliderThumb");
    builder.Method<&GUISkin::get_verticalSlider>("get_verticalSlider");
    builder.Method<&GUISkin::set_verticalSlider>("set_verticalSlider");
    builder.Method<&GUISkin::get_verticalSliderThumb>("get_verticalSliderThumb");
    builder.Method<&GUISkin::set_verticalSliderThumb>("set_verticalSliderThumb");
    builder.Method<&GUISkin::get_horizontalScrollbar>("get_horizontalScrollbar");
    builder.Method<&GUISkin::set_horizontalScrollbar>("set_horizontalScrollbar");
    builder.Method<&GUISkin::get_horizontalScrollbarThumb>("get_horizontalScrollbarThumb");
    builder.Method<&GUISkin::set_horizontalScrollbarThumb>("set_horizontalScrollbarThumb");
    builder.Method<&GUISkin::get_horizontalScrollbarLeftButton>("get_horizontalScrollbarLeftButton");
    builder.Method<&GUISkin::set_horizontalScrollbarLeftButton>("set_horizontalScrollbarLeftButton");
    builder.Method<&GUISkin::get_horizontalScrollbarRightButton>("get_horizontalScrollbarRightButton");
    builder.Method<&GUISkin::set_horizontalScrollbarRightButton>("set_horizontalScrollbarRightButton");
    builder.Method<&GUISkin::get_verticalScrollbar>("get_verticalScrollbar");
    builder.Method<&GUISkin::set_verticalScrollbar>("set_verticalScrollbar");
    builder.Method<&GUISkin::get_verticalScrollbarThumb>("get_verticalScrollbarThumb");
    builder.Method<&GUISkin::set_verticalScrollbarThumb>("set_verticalScrollbarThumb");
    builder.Method<&GUISkin::get_verticalScrollbarUpButton>("get_verticalScrollbarUpButton");
    builder.Method<&GUISkin::set_verticalScrollbarUpButton>("set_verticalScrollbarUpButton");
    builder.Method<&GUISkin::get_verticalScrollbarDownButton>("get_verticalScrollbarDownButton");
    builder.Method<&GUISkin::set_verticalScrollbarDownButton>("set_verticalScrollbarDownButton");
    builder.Method<&GUISkin::get_scrollView>("get_scrollView");
    builder.Method<&GUISkin::set_scrollView>("set_scrollView");
    builder.Field<&GUISkin::m_Settings>("m_Settings", ScriptRuntime::kFieldPrivate).Attribute<SerializeField>();
    // Static, so one delegate serves all skins and runs whichever of them becomes current.
    builder.StaticField<&GUISkin::m_SkinChanged>("m_SkinChanged", ScriptRuntime::kFieldPrivate);
    builder.Method<&GUISkin::get_settings>("get_settings");
    builder.Method<&GUISkin::OnEnable>("OnEnable", ScriptRuntime::kMethodPrivate);
    builder.Method<&GUISkin::MakeCurrent>("MakeCurrent");
    builder.Method<&GUISkin::get_current>("get_current");
}
