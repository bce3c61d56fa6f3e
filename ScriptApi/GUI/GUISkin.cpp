#include "ScriptApi/GUI/GUISkin.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Text/Font.h"

#define GUISTYLE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.GUIStyle::" Name)

namespace OrrinEngine
{

GUIContent* GUIContent::s_Text = nullptr;
GUIContent* GUIContent::s_None = nullptr;
GUIStyle* GUIStyle::s_None = nullptr;
GUISkin* GUISkin::current = nullptr;

GUIContent::GUIContent(System::String* text) : m_Text(text)
{
}

GUIContent* GUIContent::Temp(System::String* text)
{
    if (s_Text == nullptr)
        s_Text = ScriptRuntime::New<GUIContent>();
    s_Text->m_Text = text;
    return s_Text;
}

void GUIContent::ClearStaticCache()
{
    if (s_Text != nullptr)
        s_Text->m_Text = nullptr;
}

GUIContent* GUIContent::get_none()
{
    if (s_None == nullptr)
        s_None = ScriptRuntime::New<GUIContent>(System::String::New(""));
    return s_None;
}

GUIStyle::GUIStyle()
{
    GUISTYLE_CALL(void (*)(GUIStyle*), "Init")(this);
}

void GUIStyle::FinalizeOverride()
{
    GUISTYLE_CALL(void (*)(GUIStyle*), "Cleanup")(this);
}

System::String* GUIStyle::get_name()
{
    return GUISTYLE_CALL(System::String * (*)(GUIStyle*), "get_name")(this);
}

void GUIStyle::set_name(System::String* value)
{
    GUISTYLE_CALL(void (*)(GUIStyle*, System::String*), "set_name")(this, value);
}

GUIStyle* GUIStyle::get_none()
{
    if (s_None == nullptr)
        s_None = ScriptRuntime::New<GUIStyle>();
    return s_None;
}

void GUIStyle::SetDefaultFont(Font* font)
{
    GUISTYLE_CALL(void (*)(Font*), "SetDefaultFont")(font);
}

GUISkin::GUISkin()
{
    m_CustomStyles = ScriptRuntime::ArrayOf<GUIStyle*>::New(1);
}

void GUISkin::set_font(Font* value)
{
    m_Font = value;
    if (current == this)
        GUIStyle::SetDefaultFont(value);
}

void GUISkin::MakeCurrent()
{
    current = this;
    GUIStyle::SetDefaultFont(m_Font);
}

} // namespace OrrinEngine

SCRIPT_DEFINE_CLASS(OrrinEngine::GUIContent, System::Object, "OrrinEngine", "GUIContent", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIContent;
    builder.Field<&GUIContent::m_Text>("m_Text", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIContent::m_Image>("m_Image", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIContent::m_Tooltip>("m_Tooltip", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUIContent::s_Text>("s_Text", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUIContent::s_None>("s_None", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<System::String*>();
    builder.Method<&GUIContent::get_text>("get_text");
    builder.Method<&GUIContent::set_text>("set_text");
    builder.Method<&GUIContent::get_image>("get_image");
    builder.Method<&GUIContent::set_image>("set_image");
    builder.Method<&GUIContent::get_tooltip>("get_tooltip");
    builder.Method<&GUIContent::set_tooltip>("set_tooltip");
    builder.Method<&GUIContent::Temp>("Temp");
    builder.Method<&GUIContent::ClearStaticCache>("ClearStaticCache");
    builder.Method<&GUIContent::get_none>("get_none");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUIStyle, System::Object, "OrrinEngine", "GUIStyle", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIStyle;
    builder.Field<&GUIStyle::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUIStyle::s_None>("s_None", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Override<&GUIStyle::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
    builder.Method<&GUIStyle::get_name>("get_name");
    builder.Method<&GUIStyle::set_name>("set_name");
    builder.Method<&GUIStyle::get_none>("get_none");
    builder.Method<&GUIStyle::SetDefaultFont>("SetDefaultFont");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUISkin, OrrinEngine::ScriptableObject, "OrrinEngine", "GUISkin",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUISkin;
    builder.Field<&GUISkin::m_Font>("m_Font", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_box>("m_box", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_button>("m_button", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_toggle>("m_toggle", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_label>("m_label", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_textField>("m_textField", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_textArea>("m_textArea", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_window>("m_window", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_horizontalSlider>("m_horizontalSlider", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_horizontalSliderThumb>("m_horizontalSliderThumb", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_verticalSlider>("m_verticalSlider", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_verticalSliderThumb>("m_verticalSliderThumb", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_horizontalScrollbar>("m_horizontalScrollbar", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_horizontalScrollbarThumb>("m_horizontalScrollbarThumb", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_horizontalScrollbarLeftButton>("m_horizontalScrollbarLeftButton",
                                                             ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_horizontalScrollbarRightButton>("m_horizontalScrollbarRightButton",
                                                              ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_verticalScrollbar>("m_verticalScrollbar", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_verticalScrollbarThumb>("m_verticalScrollbarThumb", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_verticalScrollbarUpButton>("m_verticalScrollbarUpButton", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_verticalScrollbarDownButton>("m_verticalScrollbarDownButton",
                                                           ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_ScrollView>("m_ScrollView", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUISkin::m_CustomStyles>("m_CustomStyles", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUISkin::current>("current", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&GUISkin::get_font>("get_font");
    builder.Method<&GUISkin::set_font>("set_font");
    builder.Method<&GUISkin::get_box>("get_box");
    builder.Method<&GUISkin::set_box>("set_box");
    builder.Method<&GUISkin::get_button>("get_button");
    builder.Method<&GUISkin::set_button>("set_button");
    builder.Method<&GUISkin::get_toggle>("get_toggle");
    builder.Method<&GUISkin::get_label>("get_label");
    builder.Method<&GUISkin::set_label>("set_label");
    builder.Method<&GUISkin::get_textField>("get_textField");
    builder.Method<&GUISkin::get_textArea>("get_textArea");
    builder.Method<&GUISkin::get_window>("get_window");
    builder.Method<&GUISkin::get_scrollView>("get_scrollView");
    builder.Method<&GUISkin::MakeCurrent>("MakeCurrent");
    builder.Method<&GUISkin::get_current>("get_current");
}
