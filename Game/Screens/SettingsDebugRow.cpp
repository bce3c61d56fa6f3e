/*
 * Appends one row to a settings page's list when its object wakes.
 */
#include "Game/Screens/SettingsDebugRow.h"

#include "Game/GameImage.h"
#include "Game/Screens/SettingsScreen.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/ArrayGeneric.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"

namespace Game
{

void SettingsDebugRow::Awake()
{
    if (!OrrinEngine::Object::op_Implicit(m_Settings) || !m_Row)
        return;
    ScriptRuntime::ArrayOf<SettingInfo*>* rows = m_Settings->AllSettings;
    const int32_t count = rows ? rows->get_Length() : 0;
    // Compared by address, so waking again does not add the same row twice.
    for (int32_t i = 0; i < count; ++i)
        if ((*rows)[i] == m_Row)
            return;
    // A list of 5 grows to 6 and the row takes index 5; without a list, count is 0 and the row
    // takes index 0.
    if (rows)
        System::Array::Resize(rows, count + 1);
    else
        rows = ScriptRuntime::ArrayOf<SettingInfo*>::New(1);
    (*rows)[count] = m_Row;
    // Resizing can put a new array in the local variable, so the page's field must be set again.
    m_Settings->AllSettings = rows;
}

}

SCRIPT_DEFINE_CLASS(Game::SettingsDebugRow, OrrinEngine::ScriptBehaviour, "", "SettingsDebugRow", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    SCRIPT_FIELD(m_Settings);
    SCRIPT_FIELD(m_Row);
    SCRIPT_METHOD(Awake);
}
