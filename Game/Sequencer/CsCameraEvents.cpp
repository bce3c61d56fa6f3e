/*
 * Runs two camera events: a dissolve from one camera to another, and a change of a camera's
 * culling mask. The dissolve hands its work to a BaseTransition that FireEvent creates and
 * initialises; ProcessEvent advances it, EndEvent completes it and UndoEvent reverts it. The mask
 * event keeps both the camera it changed and the old mask, so its undo works on that same camera.
 */
#include "Game/Sequencer/CsCameraEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Sequencer/Kit/BaseTransition.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Rendering/Camera.h"

namespace RevuRizad
{

// Both cameras are needed by every step, and either may go away between calls, so this is tested
// again each time.
bool CsCameraDissolveTransition::HasCameras()
{
    return Game::ObjectAlive(sourceCamera) && Game::ObjectAlive(destinationCamera);
}

void CsCameraDissolveTransition::FireEvent()
{
    // Created once and reused by later fires. This comes before the camera check, so a transition
    // can exist without having been initialised.
    if (!transition)
        transition = ScriptRuntime::New<Shared::BaseTransition>();
    if (!HasCameras())
    {
        Game::GameLogError("Can't continue this transition with null cameras.");
        return;
    }
    transition->InitializeTransition(sourceCamera, destinationCamera, Shared::BaseTransition::TypeOfTransition::Dissolve);
}

// A skip into the middle of the dissolve processes it without a fire: there is no transition to drive then.
void CsCameraDissolveTransition::ProcessEvent(float runningTime)
{
    // Testing the material as well as the pointer covers a transition that was created but never
    // initialised because a camera was missing.
    if (HasCameras() && transition && transition->renderMaterial)
        transition->ProcessEventFromNoneOnGUI(runningTime, duration);
}

void CsCameraDissolveTransition::EndEvent()
{
    // Reaching the end completes the dissolve, whereas UndoEvent reverts it.
    if (HasCameras() && transition && transition->renderMaterial)
        transition->TransitionComplete();
}

void CsCameraDissolveTransition::UndoEvent()
{
    if (HasCameras() && transition && transition->renderMaterial)
        transition->RevertTransition();
}

void CsCameraDissolveTransition::StopEvent()
{
    // Stopping before any fire does nothing; otherwise it is the same as an undo, with its checks
    // on the cameras and the material.
    if (transition)
        UndoEvent();
}

void CsCameraSetCullingMask::FireEvent()
{
    // The camera is looked up on each fire. With no affected object the field keeps the camera it
    // held before.
    if (OrrinEngine::GameObject* affected = get_AffectedObject())
        cameraToAffect = affected->GetComponent<OrrinEngine::Camera>();
    if (!Game::ObjectAlive(cameraToAffect))
        return;
    // The old mask has to be read before it is replaced, as UndoEvent has no other source for it.
    prevLayerMask = cameraToAffect->get_cullingMask();
    cameraToAffect->set_cullingMask(newLayerMask.m_Mask);
}

void CsCameraSetCullingMask::UndoEvent()
{
    // Uses the stored camera, not the affected object, so the mask goes back to the camera that
    // was changed.
    if (Game::ObjectAlive(cameraToAffect))
        cameraToAffect->set_cullingMask(prevLayerMask);
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::CsCameraDissolveTransition, RevuRizad::CsEventBase, "RevuRizad",
                    "CsCameraDissolveTransition", Game::GetScriptImage)
{
    CS_EVENT("Dissolve Transition", "Camera/Transition/Dissolve");
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    // Not serialized, so the transition does not survive a reload and exists again only after the
    // next fire.
    SCRIPT_FIELD(transition, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    // Private to scripts, yet marked to be saved, so the chosen cameras are kept with the event.
    SCRIPT_FIELD(sourceCamera, ScriptRuntime::kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(destinationCamera, ScriptRuntime::kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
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
