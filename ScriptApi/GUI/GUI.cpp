/*
 * Brackets each GUI pass and forwards the shared GUI state to native code. BeginGUI records the
 * skin mode and instance, selects the default skin, opens layout when asked and clears the changed
 * flag; EndGUI runs the layout step and leaves the pass, while EndGUIFromException leaves it when
 * a script quit by exception. Colours, enabled state and control focus are not cached here, so
 * their accessors call straight through. The Button overloads fill in missing content or style and
 * meet in DoButton. The blocks at the end register these classes and their members with the script
 * runtime under fixed names.
 */
#include "ScriptApi/GUI/GUI.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"

// The prefix joins Name by string literal concatenation, so Name must itself be a literal:
// "get_changed" becomes "OrrinEngine.GUI::get_changed". FunctionType has to match the native
// function's real signature, as the compiler cannot compare the two.
#define GUI_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.GUI::" Name)
#define GUIUTILITY_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.GUIUtility::" Name)

namespace OrrinEngine
{

// Written by BeginGUI and read by GetDefaultSkin, so the default skin follows the pass most
// recently begun.
int32_t GUIUtility::s_SkinMode = 0;
// Carries the instance identifier from BeginGUI to EndGUI, which is not given one.
int32_t GUIUtility::s_OriginalID = 0;
// Null until set_skin first runs, which BeginGUI does at the start of a pass. The Button overloads
// that take their style from it null-check it for that reason.
GUISkin* GUI::s_Skin = nullptr;

// The header's overloads without a hint arrive here, or at the overload below, with hint 0.
int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus)
{
    return GUIUTILITY_CALL(int32_t(*)(int32_t, int32_t), "GetControlID")(hint, int32_t(focus));
}

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus, Rect position)
{
    // Structures cross to native code by address. This is the address of the by-value parameter,
    // so it is good only until the call returns.
    return GUIUTILITY_CALL(int32_t(*)(int32_t, int32_t, Rect*),
                           "INTERNAL_CALL_Internal_GetNextControlID2")(hint, int32_t(focus), &position);
}

int32_t GUIUtility::get_hotControl()
{
    return GUIUTILITY_CALL(int32_t(*)(), "Internal_GetHotControl")();
}

void GUIUtility::set_hotControl(int32_t value)
{
    GUIUTILITY_CALL(void (*)(int32_t), "Internal_SetHotControl")(value);
}

int32_t GUIUtility::get_keyboardControl()
{
    return GUIUTILITY_CALL(int32_t(*)(), "get_keyboardControl")();
}

void GUIUtility::set_keyboardControl(int32_t value)
{
    GUIUTILITY_CALL(void (*)(int32_t), "set_keyboardControl")(value);
}

bool GUIUtility::get_mouseUsed()
{
    return GUIUTILITY_CALL(bool (*)(), "get_mouseUsed")();
}

void GUIUtility::set_mouseUsed(bool value)
{
    GUIUTILITY_CALL(void (*)(bool), "set_mouseUsed")(value);
}

System::String* GUIUtility::get_systemCopyBuffer()
{
    return GUIUTILITY_CALL(System::String * (*)(), "get_systemCopyBuffer")();
}

void GUIUtility::set_systemCopyBuffer(System::String* value)
{
    GUIUTILITY_CALL(void (*)(System::String*), "set_systemCopyBuffer")(value);
}

// Depends on s_SkinMode, so BeginGUI must store the mode before anything selects the default skin.
GUISkin* GUIUtility::GetDefaultSkin()
{
    return GUIUTILITY_CALL(GUISkin * (*)(int32_t), "Internal_GetDefaultSkin")(s_SkinMode);
}

int32_t GUIUtility::Internal_GetGUIDepth()
{
    return GUIUTILITY_CALL(int32_t(*)(), "Internal_GetGUIDepth")();
}

void GUIUtility::Internal_ExitGUI()
{
    GUIUTILITY_CALL(void (*)(), "Internal_ExitGUI")();
}

// The guard for calls that make sense only inside a pass; get_skin and set_skin both start with
// it.
void GUIUtility::CheckOnGUI()
{
    // Depth 0 raises, while 1 or a nested 2 passes.
    if (Internal_GetGUIDepth() <= 0)
        ScriptRuntime::RaiseArgumentException("You can only call GUI functions from inside OnGUI.");
}

// The native depth must already be above zero when this is called, because set_skin below checks
// it and would otherwise raise.
void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout)
{
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    // Null is a request for the default: set_skin replaces it with GetDefaultSkin, which reads the
    // mode stored two lines above. It also drops whatever skin the previous pass left selected.
    GUI::set_skin(nullptr);
    // An integer used as a flag: any non-zero value turns automatic layout on. With 0 the layout
    // lists are left untouched here.
    if (useGUILayout != 0)
    {
        // The list for this instance is selected before Begin is called with the same identifier.
        GUILayoutUtility::SelectIDList(instanceID, false);
        GUILayoutUtility::Begin(instanceID);
    }
    // Cleared at the end of the setup, so a change reported during an earlier pass is not taken
    // for one made in this pass.
    GUI::set_changed(false);
}

// Closes a pass that ended normally. The layout type matters only when the current event is
// Layout: 1 runs Layout, 2 runs LayoutFromEditorWindow and other values run neither.
void GUIUtility::EndGUI(int32_t layoutType)
{
    // Internal_ExitGUI runs last however the pass ends; an exception still goes on to the engine.
    struct ExitScope
    {
        // The object is declared before any other work, so its destructor runs after all of it, on
        // a normal return and during unwinding alike. Moving the declaration down would leave the
        // calls above it uncovered.
        ~ExitScope() { Internal_ExitGUI(); }
    } exit;
    Event* current = Event::get_current();
    // The null test has to come first, since get_type is called through the pointer.
    if (current != nullptr && current->get_type() == EventType::Layout)
    {
        if (layoutType == 1)
            GUILayoutUtility::Layout();
        else if (layoutType == 2)
            GUILayoutUtility::LayoutFromEditorWindow();
    }
    // Done for each event type, not just Layout, and also when BeginGUI was told not to use
    // layout.
    GUILayoutUtility::SelectIDList(s_OriginalID, false);
    GUIContent::ClearStaticCache();
}

// Decides whether an exception that left a GUI method was just a request to stop. It counts if it
// is an ExitGUIException or directly wraps one; an ExitGUIException two levels down is not found.
// True means the pass has been closed here and the exception is dealt with. False means nothing
// was closed and the exception is still the caller's to handle.
bool GUIUtility::EndGUIFromException(System::Exception* exception)
{
    if (exception == nullptr)
        return false;
    System::Object* object = reinterpret_cast<System::Object*>(exception);
    System::Exception* inner = exception->get_InnerException();
    // The inner exception is examined only when the outer one does not match, and a missing inner
    // exception counts as no match.
    if (ScriptRuntime::As<ExitGUIException>(object) == nullptr &&
        (inner == nullptr || ScriptRuntime::As<ExitGUIException>(reinterpret_cast<System::Object*>(inner)) == nullptr))
        return false;
    // Stands in for the call that EndGUI's scope object makes on the normal path.
    Internal_ExitGUI();
    return true;
}

// The three structures are passed as addresses of this function's own copies, so the native side
// has to read them before it returns.
void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    SCRIPT_INTERNAL_CALL(void (*)(Rect*, Vector2*, Vector2*, bool), "OrrinEngine.GUIClip::INTERNAL_CALL_Push")
    (&screenRect, &scrollOffset, &renderOffset, resetOffset);
}

void GUIClip::Pop()
{
    SCRIPT_INTERNAL_CALL(void (*)(), "OrrinEngine.GUIClip::Pop")();
}

GUISkin* GUI::get_skin()
{
    GUIUtility::CheckOnGUI();
    // The Button overloads read s_Skin directly, so they do not go through the depth check above.
    return s_Skin;
}

void GUI::set_skin(GUISkin* value)
{
    GUIUtility::CheckOnGUI();
    // The conversion is false for a destroyed skin as well as for null. A plain pointer comparison
    // would let a destroyed skin through to MakeCurrent.
    if (!OrrinEngine::Object::op_Implicit(value))
        value = GUIUtility::GetDefaultSkin();
    s_Skin = value;
    // The default skin lookup may itself yield null. The field then holds null and no skin is made
    // current.
    if (value != nullptr)
        value->MakeCurrent();
}

// The native function fills a local through its address, the counterpart of how set_color passes
// its value in. Unlike the skin accessors, this makes no depth check.
Color GUI::get_color()
{
    Color value;
    GUI_CALL(void (*)(Color*), "INTERNAL_get_color")(&value);
    return value;
}

void GUI::set_color(Color value)
{
    GUI_CALL(void (*)(Color*), "INTERNAL_set_color")(&value);
}

void GUI::set_backgroundColor(Color value)
{
    GUI_CALL(void (*)(Color*), "INTERNAL_set_backgroundColor")(&value);
}

Color GUI::get_contentColor()
{
    Color value;
    GUI_CALL(void (*)(Color*), "INTERNAL_get_contentColor")(&value);
    return value;
}

void GUI::set_contentColor(Color value)
{
    GUI_CALL(void (*)(Color*), "INTERNAL_set_contentColor")(&value);
}

// BeginGUI resets this flag, so a true result refers to the pass in progress unless script code
// has set it itself.
bool GUI::get_changed()
{
    return GUI_CALL(bool (*)(), "get_changed")();
}

void GUI::set_changed(bool value)
{
    GUI_CALL(void (*)(bool), "set_changed")(value);
}

bool GUI::get_enabled()
{
    return GUI_CALL(bool (*)(), "get_enabled")();
}

void GUI::set_enabled(bool value)
{
    GUI_CALL(void (*)(bool), "set_enabled")(value);
}

bool GUI::get_usePageScrollbars()
{
    return GUI_CALL(bool (*)(), "get_usePageScrollbars")();
}

// GUI::set_matrix in the header forwards here, so both names change the same native matrix.
void GUIClip::SetMatrix(Matrix4x4 m)
{
    SCRIPT_INTERNAL_CALL(void (*)(Matrix4x4*), "OrrinEngine.GUIClip::INTERNAL_CALL_SetMatrix")(&m);
}

void GUI::set_tooltip(System::String* value)
{
    GUI_CALL(void (*)(System::String*), "Internal_SetTooltip")(value);
}

Material* GUI::get_blendMaterial()
{
    return GUI_CALL(Material * (*)(), "get_blendMaterial")();
}

Material* GUI::get_blitMaterial()
{
    return GUI_CALL(Material * (*)(), "get_blitMaterial")();
}

// Supplies both missing parts: the text is wrapped by GUIContent::Temp and the style is the
// current skin's button style. With no skin selected, NullCheck stops the call before get_button
// is reached.
bool GUI::Button(Rect position, System::String* text)
{
    return Button(position, GUIContent::Temp(text), ScriptRuntime::NullCheck(s_Skin)->get_button());
}

bool GUI::Button(Rect position, GUIContent* content)
{
    return Button(position, content, ScriptRuntime::NullCheck(s_Skin)->get_button());
}

// Leaves the null check of the style to the overload it calls.
bool GUI::Button(Rect position, System::String* text, GUIStyle* style)
{
    return Button(position, GUIContent::Temp(text), style);
}

// The other three overloads end here. The script style is reduced to its native pointer, so this
// is the last point at which a null style can be caught; DoButton receives a bare pointer and does
// not test it.
bool GUI::Button(Rect position, GUIContent* content, GUIStyle* style)
{
    return DoButton(position, content, ScriptRuntime::NullCheck(style)->m_Ptr);
}

// The content goes across as the script object itself, while the style goes as the native pointer
// taken from it.
bool GUI::DoButton(Rect position, GUIContent* content, void* style)
{
    return GUI_CALL(bool (*)(Rect*, GUIContent*, void*), "INTERNAL_CALL_DoButton")(&position, content, style);
}

} // namespace OrrinEngine

// Built from the same list macro as the C++ enumeration, so an entry added to the list reaches
// both.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, FocusType, "OrrinEngine", "FocusType", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_FocusType)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::ExitGUIException, System::Exception, "OrrinEngine", "ExitGUIException",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Registers the constructor without parameters, the only one the header declares.
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUIUtility, System::Object, "OrrinEngine", "GUIUtility", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::FocusType;
    using OrrinEngine::GUIUtility;
    using OrrinEngine::Rect;
    // The string is the name the runtime is given. Renaming the C++ member does not change it, so
    // the two have to be kept in step by hand.
    builder.StaticField<&GUIUtility::s_SkinMode>("s_SkinMode", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUIUtility::s_OriginalID>("s_OriginalID", ScriptRuntime::kFieldPrivate);
    // GetControlID has four overloads, so its address alone is ambiguous; the cast picks one by
    // its exact signature. All four share one script name and are told apart by their parameters.
    builder.Method<static_cast<int32_t (*)(int32_t, FocusType)>(&GUIUtility::GetControlID)>("GetControlID");
    builder.Method<static_cast<int32_t (*)(int32_t, FocusType, Rect)>(&GUIUtility::GetControlID)>("GetControlID");
    builder.Method<static_cast<int32_t (*)(FocusType)>(&GUIUtility::GetControlID)>("GetControlID");
    builder.Method<static_cast<int32_t (*)(FocusType, Rect)>(&GUIUtility::GetControlID)>("GetControlID");
    builder.Method<&GUIUtility::get_hotControl>("get_hotControl");
    builder.Method<&GUIUtility::set_hotControl>("set_hotControl");
    builder.Method<&GUIUtility::get_keyboardControl>("get_keyboardControl");
    builder.Method<&GUIUtility::set_keyboardControl>("set_keyboardControl");
    builder.Method<&GUIUtility::get_mouseUsed>("get_mouseUsed");
    builder.Method<&GUIUtility::set_mouseUsed>("set_mouseUsed");
    builder.Method<&GUIUtility::get_systemCopyBuffer>("get_systemCopyBuffer");
    builder.Method<&GUIUtility::set_systemCopyBuffer>("set_systemCopyBuffer");
    builder.Method<&GUIUtility::GetDefaultSkin>("GetDefaultSkin");
    builder.Method<&GUIUtility::Internal_GetGUIDepth>("Internal_GetGUIDepth");
    builder.Method<&GUIUtility::Internal_ExitGUI>("Internal_ExitGUI");
    builder.Method<&GUIUtility::CheckOnGUI>("CheckOnGUI");
    builder.Method<&GUIUtility::BeginGUI>("BeginGUI");
    builder.Method<&GUIUtility::EndGUI>("EndGUI");
    builder.Method<&GUIUtility::EndGUIFromException>("EndGUIFromException");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUIClip, System::Object, "OrrinEngine", "GUIClip", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIClip;
    builder.Method<&GUIClip::Push>("Push");
    builder.Method<&GUIClip::SetMatrix>("SetMatrix");
    builder.Method<&GUIClip::Pop>("Pop");
}

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, ScaleMode, "OrrinEngine", "ScaleMode", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_ScaleMode)

SCRIPT_DEFINE_CLASS(OrrinEngine::GUI, System::Object, "OrrinEngine", "GUI", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUI;
    using OrrinEngine::GUIContent;
    using OrrinEngine::GUIStyle;
    using OrrinEngine::Rect;
    using OrrinEngine::ScaleMode;
    using OrrinEngine::Texture;
    using System::String;
    // The registrations below also cover members whose bodies are not in this file, such as the
    // sliders and windows. The header's declarations are enough to take their addresses.
    builder.StaticField<&GUI::s_Skin>("s_Skin", ScriptRuntime::kFieldPrivate);
    builder.Method<&GUI::get_skin>("get_skin");
    builder.Method<&GUI::set_skin>("set_skin");
    builder.Method<&GUI::get_color>("get_color");
    builder.Method<&GUI::set_color>("set_color");
    builder.Method<&GUI::set_backgroundColor>("set_backgroundColor");
    builder.Method<&GUI::get_contentColor>("get_contentColor");
    builder.Method<&GUI::set_contentColor>("set_contentColor");
    builder.Method<&GUI::get_changed>("get_changed");
    builder.Method<&GUI::set_changed>("set_changed");
    builder.Method<&GUI::get_enabled>("get_enabled");
    builder.Method<&GUI::set_enabled>("set_enabled");
    builder.Method<&GUI::get_usePageScrollbars>("get_usePageScrollbars");
    builder.Method<&GUI::ScrollTo>("ScrollTo");
    // One entry for each of the four public Button overloads. DoButton is private to the C++ class
    // and is not registered.
    builder.Method<static_cast<bool (*)(Rect, String*)>(&GUI::Button)>("Button");
    builder.Method<static_cast<bool (*)(Rect, GUIContent*)>(&GUI::Button)>("Button");
    builder.Method<static_cast<bool (*)(Rect, String*, GUIStyle*)>(&GUI::Button)>("Button");
    builder.Method<static_cast<bool (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Button)>("Button");
    using OrrinEngine::GUISkin;
    using OrrinEngine::WindowFunction;
    builder.StaticField<&GUI::hotTextField>("hotTextField", ScriptRuntime::kFieldPublic);
    builder.StaticField<&GUI::sliderHash>("sliderHash", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUI::beginGroupHash>("beginGroupHash", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUI::boxHash>("boxHash", ScriptRuntime::kFieldPrivate);
    builder.Method<static_cast<void (*)(Rect, String*, GUIStyle*)>(&GUI::Box)>("Box");
    builder.Method<static_cast<void (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Box)>("Box");
    builder.StaticField<&GUI::scrollTroughSide>("scrollTroughSide", ScriptRuntime::kFieldPrivate);
    builder.Method<static_cast<void (*)(Rect, String*)>(&GUI::Label)>("Label");
    builder.Method<static_cast<void (*)(Rect, String*, GUIStyle*)>(&GUI::Label)>("Label");
    builder.Method<static_cast<void (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Label)>("Label");
    builder.StaticField<&GUI::repeatButtonHash>("repeatButtonHash", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUI::toggleHash>("toggleHash", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUI::buttonGridHash>("buttonGridHash", ScriptRuntime::kFieldPrivate);
    builder.Method<&GUI::get_blendMaterial>("get_blendMaterial");
    builder.Method<&GUI::set_matrix>("set_matrix");
    builder.Method<&GUI::set_tooltip>("set_tooltip");
    builder.Method<&GUI::get_blitMaterial>("get_blitMaterial");
    builder.Method<&GUI::RepeatButton>("RepeatButton");
    builder.Method<&GUI::DoRepeatButton>("DoRepeatButton");
    builder.Method<static_cast<bool (*)(Rect, bool, String*)>(&GUI::Toggle)>("Toggle");
    builder.Method<static_cast<bool (*)(Rect, bool, GUIContent*, GUIStyle*)>(&GUI::Toggle)>("Toggle");
    builder.Method<&GUI::Toolbar>("Toolbar");
    builder.Method<&GUI::SelectionGrid>("SelectionGrid");
    builder.Method<&GUI::DoButtonGrid>("DoButtonGrid");
    builder.Method<&GUI::CalcMouseRects>("CalcMouseRects");
    builder.Method<&GUI::GetButtonGridMouseSelection>("GetButtonGridMouseSelection");
    builder.Method<&GUI::TextArea>("TextArea");
    builder.Method<&GUI::PasswordField>("PasswordField");
    builder.Method<&GUI::PasswordFieldGetStrToShow>("PasswordFieldGetStrToShow");
    builder.Method<static_cast<void (*)(Rect, Texture*)>(&GUI::DrawTexture)>("DrawTexture");
    builder.Method<static_cast<void (*)(Rect, Texture*, ScaleMode, bool, float)>(&GUI::DrawTexture)>("DrawTexture");
    builder.Method<&GUI::DrawTextureWithTexCoords>("DrawTextureWithTexCoords");
    builder.Method<&GUI::VerticalSlider>("VerticalSlider");
    // The short form takes six parameters; the one after it adds the secure text and the mask
    // character. A changed parameter list must be repeated in the cast, or the cast no longer
    // finds an overload and compilation fails.
    builder.Method<static_cast<void (*)(Rect, int32_t, GUIContent*, bool, int32_t, GUIStyle*)>(&GUI::DoTextField)>(
        "DoTextField");
    builder.Method<static_cast<void (*)(Rect, int32_t, GUIContent*, bool, int32_t, GUIStyle*, String*, char16_t)>(
        &GUI::DoTextField)>("DoTextField");
    builder.Method<&GUI::HorizontalSlider>("HorizontalSlider");
    builder.Method<&GUI::Slider>("Slider");
    builder.Method<&GUI::BeginGroup>("BeginGroup");
    builder.Method<&GUI::EndGroup>("EndGroup");
    builder.Method<static_cast<Rect (*)(int32_t, Rect, WindowFunction*, String*)>(&GUI::Window)>("Window");
    builder.Method<static_cast<Rect (*)(int32_t, Rect, WindowFunction*, GUIContent*, GUIStyle*)>(&GUI::Window)>(
        "Window");
    builder.Method<&GUI::DoWindow>("DoWindow");
    builder.Method<&GUI::CallWindowDelegate>("CallWindowDelegate");
    builder.Method<static_cast<void (*)(Rect)>(&GUI::DragWindow)>("DragWindow");
    // The form without arguments is defined in the header and passes a 10000 by 10000 rectangle
    // from the origin to the form above.
    builder.Method<static_cast<void (*)()>(&GUI::DragWindow)>("DragWindow");
    // Exposes the private scrollTroughSide field through its accessors, which simply read and
    // write it.
    builder.Method<&GUI::get_scrollTroughSide>("get_scrollTroughSide");
    builder.Method<&GUI::set_scrollTroughSide>("set_scrollTroughSide");
}
