/*
 * Draws one of three lists according to the sub-toolbar: functions as buttons, toggles, or
 * variables as sliders. It runs inside a GUI pass, both from the main menu and through
 * EditorUserMenu, and writes changes straight into the registered records. Loop counter and toggle
 * result live in members of the overlay and not in locals.
 */
#include "Game/DebugOverlay/VorrelPrivate.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/GUI/GUILayout.h"

// The user menu: what game code registered, as buttons, toggles and sliders in slot order.

namespace Game
{

using OrrinEngine::GUILayout;
using ScriptRuntime::Literal;
using System::String;

namespace
{
constexpr float kUserMenuRowHeight = 32;
}

void Vorrel::UserMenu(float lButtonWidth)
{
    // The index is kept between passes, so the chosen list stays selected until DoTitleBar resets
    // it.
    m_SubToolbarIndex = GUILayout::Toolbar(m_SubToolbarIndex, m_UserToolbarLabels);
    GUILayout::Space(2);
    // Takes 40 percent of the virtual height on each pass: 400 for a height of 1000.
    m_WindowRect.set_height(float(m_ScreenHeight) * 0.4f);
    m_ScrollPos = GUILayout::BeginScrollView(m_ScrollPos);
    auto row = [lButtonWidth] {
        return OrrinEngine::MakeGUILayoutOptions({GUILayout::Width(lButtonWidth), GUILayout::Height(kUserMenuRowHeight)});
    };
    switch (m_SubToolbarIndex)
    {
    case 0:
        if (m_CustomFunctions && m_CustomFunctions->get_Count() > 0)
        {
            for (m_tCount = 0; m_tCount < m_CustomFunctions->get_Count(); ++m_tCount)
            {
                CustomFunction* function = m_CustomFunctions->get_Item(m_tCount);
                if (String::IsNullOrEmpty(function->m_DisplayName))
                    continue;
                // The button is drawn even without a callback; a press then does nothing.
                if (GUILayout::Button(function->m_DisplayName, row()) && function->m_Callback)
                    function->m_Callback->Invoke();
            }
        }
        else
            GUILayout::Label(Literal<"NO CUSTOM FUNCTIONS">());
        break;
    case 1:
        if (m_CustomToggles && m_CustomToggles->get_Count() > 0)
        {
            for (m_tCount = 0; m_tCount < m_CustomToggles->get_Count(); ++m_tCount)
            {
                CustomToggles* toggle = m_CustomToggles->get_Item(m_tCount);
                m_tNoData = false;
                if (String::IsNullOrEmpty(toggle->m_DisplayName))
                    continue;
                m_tNoData = GUILayout::Toggle(toggle->m_State, toggle->m_DisplayName, row());
                // The callback runs only on a change, and the new state is stored first, so the
                // record already agrees with the value the callback receives.
                if (m_tNoData != toggle->m_State)
                {
                    toggle->m_State = m_tNoData;
                    if (toggle->m_Callback)
                        toggle->m_Callback->Invoke(m_tNoData);
                }
            }
        }
        else
            GUILayout::Label(Literal<"NO CUSTOM TOGGLES">());
        break;
    case 2:
        if (m_CustomVariables && m_CustomVariables->get_Count() > 0)
        {
            for (m_tCount = 0; m_tCount < m_CustomVariables->get_Count(); ++m_tCount)
            {
                CustomVariables* variable = m_CustomVariables->get_Item(m_tCount);
                m_tNoData = false;
                if (String::IsNullOrEmpty(variable->m_DisplayName))
                    continue;
                variable->m_Value = GUILayout::HorizontalSlider(variable->m_Value, variable->m_Min, variable->m_Max);
            }
        }
        else
            GUILayout::Label(Literal<"NO CUSTOM VARIABLES">());
        break;
    default:
        break;
    }
    // Closes the scroll view opened above. The cases leave by break and not by return, so this
    // line is reached on every path.
    GUILayout::EndScrollView();
}

}
