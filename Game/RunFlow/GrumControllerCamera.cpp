/*
 * Sends camera requests to the game flow, except while a side, tunnel or duck view holds the
 * camera in the Running or Boss state. Such requests are kept in m_CameraName, and leaving the
 * tunnel or duck view asks for the last one kept, or "Follow" if none came.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"

#include "Game/RunFlow/GameFlow.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void GrumController::SetCameraState(System::String* behaviour, bool transition)
{
    if ((m_State == eGrumState::Running || m_State == eGrumState::Boss) && (m_SideView || m_TunnelView || m_DuckView))
    {
        m_CameraName = behaviour;
        return;
    }
    if (GameFlow* game = GameFlow::Live())
        game->SetCameraBehaviour(behaviour, transition);
}

namespace
{
System::String* CameraToReturnTo(System::String* remembered)
{
    return System::String::IsNullOrEmpty(remembered) ? ScriptRuntime::Literal<"Follow">() : remembered;
}
}

void GrumController::SetTunnelView(bool on)
{
    // A repeated "on" must end here, or it would wipe the remembered camera.
    if (m_TunnelView == on)
        return;
    if (on)
    {
        m_CameraName = System::String::GetEmpty();
        SetCameraState(ScriptRuntime::Literal<"FollowTunnel">(), false);
        // Raised after the request above, which would otherwise be remembered instead of applied;
        // leaving lowers the flag first for the same reason.
        m_TunnelView = true;
        if (OrrinEngine::Object::op_Implicit(m_RoofTransform))
            m_RoofTransform->get_gameObject()->SetActive(false);
        return;
    }
    m_TunnelView = false;
    SetCameraState(CameraToReturnTo(m_CameraName), false);
    if (OrrinEngine::Object::op_Implicit(m_RoofTransform))
        m_RoofTransform->get_gameObject()->SetActive(true);
    m_RoofTransform = nullptr;
}

void GrumController::SetDuckView(bool on)
{
    if (m_DuckView == on)
        return;
    if (on)
    {
        m_CameraName = System::String::GetEmpty();
        SetCameraState(ScriptRuntime::Literal<"FollowDuck">(), false);
        m_DuckView = true;
        return;
    }
    m_DuckView = false;
    SetCameraState(CameraToReturnTo(m_CameraName), false);
}

}
