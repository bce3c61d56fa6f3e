#include "Game/Screens/UIHandlerTrigger.h"

#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"

namespace Game
{

void UIHandlerTrigger::OnTriggerEnter(OrrinEngine::Collider*)
{
    UI* ui = UI::get_Instance();
    if (ui == nullptr || System::String::IsNullOrEmpty(m_Handler))
        return;
    // Asked of the controller's object as its scene wiring would: a missing handler is logged there.
    ui->SendMessage(m_Handler, nullptr, OrrinEngine::SendMessageOptions::RequireReceiver);
}

}

SCRIPT_DEFINE_CLASS(Game::UIHandlerTrigger, OrrinEngine::ScriptBehaviour, "", "UIHandlerTrigger", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_Handler);
    SCRIPT_METHOD(OnTriggerEnter);
}
