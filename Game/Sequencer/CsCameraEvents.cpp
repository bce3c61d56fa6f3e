#include "Game/Sequencer/CsCameraEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Rendering/Camera.h"

namespace RevuRizad
{

bool CsCameraDissolveTransition::HasCameras()
{
    return Exists(sourceCamera) && Exists(destinationCamera);
}

void CsCameraDissolveTransition::FireEvent()
{
    transitionMade = true;
    if (!HasCameras())
    {
        CsLogError("Can't continue this transition with null cameras.");
        return;
    }
    CsLogOnce("dissolve-transition", "Camera transitions are not available; the dissolve cuts at its end");
}

void CsCameraDissolveTransition::ProcessEvent(float)
{
}

void CsCameraDissolveTransition::EndEvent()
{
    if (!HasCameras())
        return;
    sourceCamera->set_enabled(false);
    destinationCamera->set_enabled(true);
}

void CsCameraDissolveTransition::UndoEvent()
{
    if (!HasCameras())
        return;
    destinationCamera->set_enabled(false);
    sourceCamera->set_enabled(true);
}

void CsCameraDissolveTransition::StopEvent()
{
    if (transitionMade)
        UndoEvent();
}

void CsCameraSetCullingMask::FireEvent()
{
    if (OrrinEngine::GameObject* affected = get_AffectedObject())
        cameraToAffect = affected->GetComponent<OrrinEngine::Camera>();
    if (!Exists(cameraToAffect))
        return;
    prevLayerMask = cameraToAffect->get_cullingMask();
    cameraToAffect->set_cullingMask(newLayerMask.m_Mask);
}

void CsCameraSetCullingMask::UndoEvent()
{
    if (Exists(cameraToAffect))
        cameraToAffect->set_cullingMask(prevLayerMask);
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::CsCameraDissolveTransition, RevuRizad::CsEventBase, "RevuRizad",
                    "CsCameraDissolveTransition", Game::GetScriptImage)
{
    CS_EVENT("Dissolve Transition", "Camera/Transition/Dissolve");
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    SCRIPT_FIELD(transitionMade, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(sourceCamera);
    SCRIPT_FIELD(destinationCamera);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(EndEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsCameraSetCullingMask, RevuRizad::CsEventBase, "RevuRizad", "CsCameraSetCullingMask",
                    Game::GetScriptImage)
{
    CS_EVENT("Set Culling Mask", "Camera/Set Culling Mask");
    CS_EVENT_HIDE_DURATION();
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    SCRIPT_FIELD(newLayerMask);
    SCRIPT_FIELD(prevLayerMask, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(cameraToAffect, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}
