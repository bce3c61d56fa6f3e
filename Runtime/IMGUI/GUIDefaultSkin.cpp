/*
 * Supplies the GUI skin used by default, from the built-in resources if it is there and otherwise
 * built in code, and remembers it in s_DefaultSkin until a reset. Building creates one scripted
 * style object per skin field, stores it straight into the field's memory, and then fills in the
 * native GUIStyle that the object points to. The looks come from small generated panel textures:
 * the button setup is the base, and the trough, knob, box, text and window styles change parts of
 * it afterwards.
 */
#include "Runtime/IMGUI/GUIDefaultSkin.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptableObjectCreation.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

namespace
{
// Holds either the resource or the built skin; while it is empty, GetDefaultGUISkin searches
// again.
PPtr<ScriptBehaviour> s_DefaultSkin;

// The skin's style fields and the names its style lookup files them under.
const char* const kSkinStyleFields[][2] = {
    {"m_box", "box"},
    {"m_button", "button"},
    {"m_toggle", "toggle"},
    {"m_label", "label"},
    {"m_textField", "textfield"},
    {"m_textArea", "textarea"},
    {"m_window", "window"},
    {"m_horizontalSlider", "horizontalslider"},
    {"m_horizontalSliderThumb", "horizontalsliderthumb"},
    {"m_verticalSlider", "verticalslider"},
    {"m_verticalSliderThumb", "verticalsliderthumb"},
    {"m_horizontalScrollbar", "horizontalscrollbar"},
    {"m_horizontalScrollbarThumb", "horizontalscrollbarthumb"},
    {"m_horizontalScrollbarLeftButton", "horizontalscrollbarleftbutton"},
    {"m_horizontalScrollbarRightButton", "horizontalscrollbarrightbutton"},
    {"m_verticalScrollbar", "verticalscrollbar"},
    {"m_verticalScrollbarThumb", "verticalscrollbarthumb"},
    {"m_verticalScrollbarUpButton", "verticalscrollbarupbutton"},
    {"m_verticalScrollbarDownButton", "verticalscrollbardownbutton"},
    {"m_ScrollView", "scrollview"},
};

// Returns the field's address inside the object, its start plus the field's offset, or null if the
// class has no such field. The field's type isn't checked, so the name must belong to one that
// holds a reference or a pointer.
ScriptingObjectPtr* FieldSlot(ScriptingObjectPtr object, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldByName(ScriptingObjectGetClass(object), name);
    if (field == nullptr)
        return nullptr;
    return reinterpret_cast<ScriptingObjectPtr*>(reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field));
}

// The m_Ptr field holds a native address, not a scripted object, hence the cast of the slot's
// content. Null comes back if the field is missing or still null.
GUIStyle* NativeStyleOf(ScriptingObjectPtr style)
{
    ScriptingObjectPtr* slot = FieldSlot(style, "m_Ptr");
    return slot != nullptr ? reinterpret_cast<GUIStyle*>(*slot) : nullptr;
}

// A rounded panel with a one-texel darker rim, lit a little from the top; 12 by 12, so a border of 4 keeps the
// corners whole when it is nine-sliced.
Texture2D* MakePanelTexture(float shade, float alpha)
{
    constexpr int kSize = 12;
    Texture2D* texture = NewTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kHideAndDontSave);
    texture->InitTexture(kSize, kSize, TextureFormat::RGBA32, 0, 1, 0);
    uint8_t* pixel = texture->GetRawImageData(0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x, pixel += 4)
        {
            // Distance in texels to the nearest side: 0 on the rim, up to 5 in the middle.
            const int edge = std::min({x, y, kSize - 1 - x, kSize - 1 - y});
            const bool corner = (x == 0 || x == kSize - 1) && (y == 0 || y == kSize - 1);
            // Rows are stored bottom first: the top of the picture is the last row.
            const float light = shade + 0.04f * float(y) / float(kSize - 1);
            // With shade 0.3 the rim is 0.135, stored as 34, while the inside rises from 77 in row
            // 1 to 86 in row 10.
            const float value = edge == 0 ? shade * 0.45f : light;
            // The clamp matters for dark styles: a shade of 0.08 less 0.1 for the pressed state is
            // negative, which must not reach the conversion to a byte.
            const uint8_t v = uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
            pixel[0] = pixel[1] = pixel[2] = v;
            // Only the four corner texels are fully transparent, which gives the rounding.
            pixel[3] = corner ? 0 : uint8_t(alpha * 255.0f + 0.5f);
        }
    texture->GetSettings().m_FilterMode = kTexFilterBilinear;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->UploadOnly();
    texture->ApplySettings();
    return texture;
}

// Sets the normal, hover and active states, 0.1 lighter under the mouse and 0.1 darker when
// pressed; the focused and on states are left alone. It overwrites border, margin, padding,
// alignment and clipping, so callers that want other values must set them after this call.
void SetUpButtonStyle(GUIStyle& style, float shade)
{
    style.m_States[GUIStyle::kNormal].background = MakePanelTexture(shade, 0.9f);
    style.m_States[GUIStyle::kHover].background = MakePanelTexture(shade + 0.1f, 0.9f);
    style.m_States[GUIStyle::kActive].background = MakePanelTexture(shade - 0.1f, 0.95f);
    style.m_States[GUIStyle::kNormal].textColor = ColorRGBAf(0.9f, 0.9f, 0.9f, 1);
    style.m_States[GUIStyle::kHover].textColor = ColorRGBAf(1, 1, 1, 1);
    style.m_States[GUIStyle::kActive].textColor = ColorRGBAf(1, 1, 1, 1);
    // Of the 12 texels, 4 at each side keep their size and the 4 between them stretch.
    style.m_Border = {4, 4, 4, 4};
    style.m_Margin = {4, 4, 4, 4};
    style.m_Padding = {6, 6, 3, 3};
    style.m_Alignment = 4;
    style.m_TextClipping = 1;
}

// A slider's or scrollbar's trough, 12 across; a scrollbar's keeps a gap of 1 to the content beside it.
void SetUpTroughStyle(GUIStyle& style, float shade, bool horizontal, bool scrollbar)
{
    SetUpButtonStyle(style, shade);
    // Only the resting background stays, so the trough has no hover or pressed picture of its own.
    style.m_States[GUIStyle::kHover].background = PPtr<Texture2D>();
    style.m_States[GUIStyle::kActive].background = PPtr<Texture2D>();
    style.m_Border = {3, 3, 3, 3};
    // The offsets run left, right, top, bottom: a horizontal bar gets its gap above and a vertical
    // one on its left.
    if (scrollbar)
        style.m_Margin = horizontal ? RectOffset{0, 0, 1, 0} : RectOffset{1, 0, 0, 0};
    style.m_Padding = {0, 0, 0, 0};
    (horizontal ? style.m_FixedHeight : style.m_FixedWidth) = 12;
    // The 12 fixes only the thickness. A vertical trough also needs its stretching turned from
    // width to height; a horizontal one keeps the flags the style came with.
    if (!horizontal)
    {
        style.m_StretchWidth = false;
        style.m_StretchHeight = true;
    }
}

// A thumb or an arrow button: a 12 x 12 panel.
void SetUpKnobStyle(GUIStyle& style, float shade)
{
    SetUpButtonStyle(style, shade);
    // A border of 3 leaves a middle of 6 to stretch.
    style.m_Border = {3, 3, 3, 3};
    style.m_Margin = {0, 0, 0, 0};
    style.m_Padding = {0, 0, 0, 0};
    style.m_FixedWidth = 12;
    style.m_FixedHeight = 12;
}

void SetUpSkinStyles(ScriptingObjectPtr skin, ScriptingClassPtr styleClass)
{
    for (const auto& [field, name] : kSkinStyleFields)
    {
        // A field that the skin class lacks is skipped, and the other styles are still made.
        ScriptingObjectPtr* slot = FieldSlot(skin, field);
        if (slot == nullptr)
            continue;
        ScriptingObjectPtr style = ScriptingObjectNew(styleClass);
        // Must run before NativeStyleOf reads m_Ptr, since a new object has no native style until
        // its constructor has set one.
        ScriptingObjectRunDefaultConstructor(style);
        *slot = style;
        GUIStyle* native = NativeStyleOf(style);
        if (native == nullptr)
            continue;
        // The scroll view matches no branch below, so it gets this name and otherwise keeps the
        // constructor's values.
        native->m_Name = name;
        // A std::string, so that the comparisons below look at the text and not at pointers.
        const std::string which = name;
        // The skin's buttons show the chosen one of a toolbar or grid as a toggle shows on.
        if (which == "button")
            SetUpDefaultToggleStyle(*native);
        else if (which == "toggle")
            SetUpDefaultToggleStyle(*native);
        else if (which == "box")
        {
            SetUpButtonStyle(*native, 0.2f);
            native->m_States[GUIStyle::kHover].background = PPtr<Texture2D>();
            native->m_States[GUIStyle::kActive].background = PPtr<Texture2D>();
            native->m_Alignment = 1;
        }
        else if (which == "textfield")
        {
            SetUpButtonStyle(*native, 0.12f);
            // Copied after the button setup has filled the hover state, so a field with focus
            // looks as it does under the mouse.
            native->m_States[GUIStyle::kFocused] = native->m_States[GUIStyle::kHover];
            native->m_Padding = {4, 4, 3, 3};
            native->m_Alignment = 3;
        }
        else if (which == "window")
        {
            // The title sits in the top padding.
            SetUpButtonStyle(*native, 0.16f);
            // The states share the normal picture, so a window doesn't change under the mouse,
            // when pressed or when on.
            native->m_States[GUIStyle::kHover] = native->m_States[GUIStyle::kNormal];
            native->m_States[GUIStyle::kActive] = native->m_States[GUIStyle::kNormal];
            native->m_States[GUIStyle::kOnNormal] = native->m_States[GUIStyle::kNormal];
            native->m_Border = {6, 6, 20, 6};
            native->m_Padding = {8, 8, 22, 8};
            native->m_Margin = {0, 0, 0, 0};
            native->m_Alignment = 1;
            // Lifts the title out of the content area: 22 of top padding less 19 leaves it 3 below
            // the window's top.
            native->m_ContentOffset = Vector2f(0, -19);
        }
        else if (which == "horizontalslider" || which == "verticalslider")
            SetUpTroughStyle(*native, 0.1f, which == "horizontalslider", false);
        else if (which == "horizontalsliderthumb" || which == "verticalsliderthumb")
            SetUpKnobStyle(*native, 0.55f);
        else if (which == "textarea")
        {
            SetUpButtonStyle(*native, 0.12f);
            native->m_States[GUIStyle::kFocused] = native->m_States[GUIStyle::kHover];
            native->m_Padding = {4, 4, 3, 3};
            native->m_Alignment = 0;
            native->m_WordWrap = true;
        }
        else if (which == "horizontalscrollbar" || which == "verticalscrollbar")
            SetUpTroughStyle(*native, 0.08f, which == "horizontalscrollbar", true);
        else if (which == "horizontalscrollbarthumb" || which == "verticalscrollbarthumb")
        {
            const bool horizontal = which == "horizontalscrollbarthumb";
            // The knob setup fixes both sides at 12 and clears the padding, so both changes must
            // follow it. The thickness stays 12, and 6 + 6 of padding makes the shortest thumb 12
            // long.
            SetUpKnobStyle(*native, 0.45f);
            // Its length follows the scrolled part; the padding is its shortest.
            native->m_Padding = horizontal ? RectOffset{6, 6, 0, 0} : RectOffset{0, 0, 6, 6};
            (horizontal ? native->m_FixedWidth : native->m_FixedHeight) = 0;
        }
        else if (which == "horizontalscrollbarleftbutton" || which == "horizontalscrollbarrightbutton" ||
                 which == "verticalscrollbarupbutton" || which == "verticalscrollbardownbutton")
            SetUpKnobStyle(*native, 0.3f);
        else if (which == "label")
        {
            // No background is set, so a label's own setup gives it text only.
            native->m_States[GUIStyle::kNormal].textColor = ColorRGBAf(0.9f, 0.9f, 0.9f, 1);
            native->m_Padding = {3, 3, 3, 3};
            native->m_WordWrap = true;
        }
    }
}

// Both classes are looked up before anything is created, so a missing one gives null and leaves no
// half-made skin.
ScriptingObjectPtr MakeDefaultSkin()
{
    ScriptingClassPtr skinClass = FindScriptingClass("OrrinEngine.dll", "OrrinEngine", "GUISkin");
    ScriptingClassPtr styleClass = GetCommonScriptingClasses().guiStyle;
    if (skinClass == nullptr || styleClass == nullptr)
        return nullptr;
    ScriptingObjectPtr skin = CreateScriptableObjectOfClass(skinClass);
    if (skin == nullptr)
        return nullptr;
    SetUpSkinStyles(skin, styleClass);
    return skin;
}
} // namespace

// Tries the remembered skin, then the resource, then a skin built in code. A resource that is
// found but has no instance gives null; the built skin replaces only a missing resource.
ScriptingObjectPtr GetDefaultGUISkin()
{
    if (ScriptBehaviour* skin = s_DefaultSkin)
        return skin->GetInstance();
    auto* skin = static_cast<ScriptBehaviour*>(
        GetBuiltinResourceManager().GetResource(ScriptBehaviour::kClassID, "GameSkin/GameSkin.guiskin"));
    ScriptingObjectPtr instance = skin != nullptr ? skin->GetInstance() : MakeDefaultSkin();
    if (instance == nullptr)
        return nullptr;
    // Only a built skin gets the hide flags; the resource keeps its own. If the instance has no
    // native side, it is still returned, but nothing is remembered and the next call builds
    // another.
    if (skin == nullptr)
    {
        skin = ScriptingObjectToNative<ScriptBehaviour>(instance);
        if (skin != nullptr)
            skin->SetHideFlags(kHideAndDontSave);
    }
    s_DefaultSkin = skin;
    return instance;
}

void SetUpDefaultButtonStyle(GUIStyle& style)
{
    SetUpButtonStyle(style, 0.3f);
}

// Off it looks exactly like the default button. The on states repeat the same steps of 0.1 around
// a lighter shade, 0.55 against 0.3, so on and off stay distinct under the mouse and when pressed.
void SetUpDefaultToggleStyle(GUIStyle& style)
{
    SetUpButtonStyle(style, 0.3f);
    style.m_States[GUIStyle::kOnNormal].background = MakePanelTexture(0.55f, 0.95f);
    style.m_States[GUIStyle::kOnHover].background = MakePanelTexture(0.65f, 0.95f);
    style.m_States[GUIStyle::kOnActive].background = MakePanelTexture(0.45f, 0.95f);
    for (int state : {GUIStyle::kOnNormal, GUIStyle::kOnHover, GUIStyle::kOnActive})
        style.m_States[state].textColor = ColorRGBAf(1, 1, 1, 1);
}

// Drops only the reference, so the next GetDefaultGUISkin looks up or builds the skin again.
void ResetDefaultGUISkin()
{
    s_DefaultSkin = PPtr<ScriptBehaviour>();
}
