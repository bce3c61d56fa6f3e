/*
 * Registers GUISettings with the script runtime as a public, sealed, serializable class. The five
 * private fields are the data, and the get_ and set_ pairs registered after them are how scripts
 * read and change that data.
 */
#include "ScriptApi/GUI/GUISettings.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"

// The flags are combined with a bitwise or, so dropping one changes how the type is registered
// without a compile error.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::GUISettings, System::Object, "OrrinEngine", "GUISettings",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed |
                                                           ScriptRuntime::kTypeSerializable)
{
    using OrrinEngine::GUISettings;
    using OrrinEngine::SerializeField;
    // Each of the five fields is registered as private and carries SerializeField, so a new
    // setting needs both its field line with the attribute here and its accessor pair below.
    builder.Field<&GUISettings::m_DoubleClickSelectsWord>("m_DoubleClickSelectsWord", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISettings::m_TripleClickSelectsLine>("m_TripleClickSelectsLine", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISettings::m_CursorColor>("m_CursorColor", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISettings::m_CursorFlashSpeed>("m_CursorFlashSpeed", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&GUISettings::m_SelectionColor>("m_SelectionColor", ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
    // The constructor takes no arguments, so a new object starts from the member initializers, for
    // example a cursor flash speed of -1.
    builder.Constructor<>();
    builder.Method<&GUISettings::get_doubleClickSelectsWord>("get_doubleClickSelectsWord");
    builder.Method<&GUISettings::set_doubleClickSelectsWord>("set_doubleClickSelectsWord");
    builder.Method<&GUISettings::get_tripleClickSelectsLine>("get_tripleClickSelectsLine");
    builder.Method<&GUISettings::set_tripleClickSelectsLine>("set_tripleClickSelectsLine");
    builder.Method<&GUISettings::get_cursorColor>("get_cursorColor");
    builder.Method<&GUISettings::set_cursorColor>("set_cursorColor");
    builder.Method<&GUISettings::get_cursorFlashSpeed>("get_cursorFlashSpeed");
    builder.Method<&GUISettings::set_cursorFlashSpeed>("set_cursorFlashSpeed");
    builder.Method<&GUISettings::get_selectionColor>("get_selectionColor");
    builder.Method<&GUISettings::set_selectionColor>("set_selectionColor");
}
