/*
 * Awake passes the debug references on to the front-end controller's fields of the same names,
 * once, and keeps no further part in their use.
 */
#include "Game/Screens/UIDebugControls.h"

#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void UIDebugControls::Awake()
{
    // Without a controller there is nothing to fill. With one, the references are copied as they
    // are, so a null here replaces whatever the controller held.
    if (!OrrinEngine::Object::op_Implicit(m_Controller))
        return;
    m_Controller->m_AvertControls = m_AvertControls;
    m_Controller->m_DebugControlStart = m_DebugControlStart;
    m_Controller->m_DebugControlDo = m_DebugControlDo;
    m_Controller->m_DebugControlEnd = m_DebugControlEnd;
    m_Controller->m_DebugControlPanel = m_DebugControlPanel;
}

}

SCRIPT_DEFINE_CLASS(Game::UIDebugControls, OrrinEngine::ScriptBehaviour, "", "UIDebugControls", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    SCRIPT_FIELD(m_Controller);
    SCRIPT_FIELD(m_AvertControls);
    SCRIPT_FIELD(m_DebugControlStart);
    SCRIPT_FIELD(m_DebugControlDo);
    SCRIPT_FIELD(m_DebugControlEnd);
    SCRIPT_FIELD(m_DebugControlPanel);
    SCRIPT_METHOD(Awake);
}
