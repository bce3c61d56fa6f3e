/*
 * Poses the affected object over the length of an event. Look-at, match and rotate share one
 * pattern: FireEvent stores the starting pose, ProcessEvent computes the present pose from that
 * stored one, and UndoEvent, which StopEvent also calls, writes it back. FireEvent therefore has
 * to run before the other two. The warp does all its work in FireEvent and stores nothing.
 */
#include "Game/Sequencer/CsTransformEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace RevuRizad
{

using ScriptRuntime::Ref;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
Ref<OrrinEngine::Transform> AffectedTransform(CsEventBase* event)
{
    return Ref<OrrinEngine::GameObject>(event->get_AffectedObject())->get_transform();
}
}

// A curve already in the field is kept; the default is made once, on first use, and stays in the
// field from then on.
OrrinEngine::AnimationCurve* CsLookAtObjectEvent::InCurve()
{
    if (!inCurve)
        inCurve = MakeCurve({0.0f, 0.0f, 1.0f, 1.0f});
    return inCurve;
}

OrrinEngine::AnimationCurve* CsLookAtObjectEvent::OutCurve()
{
    if (!outCurve)
        outCurve = MakeCurve({0.0f, 1.0f, 1.0f, 0.0f});
    return outCurve;
}

// Three phases follow each other: the in-curve up to its last key, a hold at 1 for lookAtTime,
// then the out-curve on a clock that starts at 0 when the hold ends. With an in-curve ending at 1
// and lookAtTime 2, time 0.5 reads the in-curve, 2 gives 1, and 3.5 reads the out-curve at 0.5.
// Curve values are clamped to 0..1, so overshooting keys cannot turn the object past the target.
float CsLookAtObjectEvent::Ratio(float runningTime)
{
    const float inEnd = LastKeyTime(InCurve());
    // The field can be read directly here because the InCurve call above has filled it.
    if (runningTime <= inEnd)
        return OrrinEngine::Mathf::Clamp(inCurve->Evaluate(runningTime), 0.0f, 1.0f);
    if (runningTime < inEnd + lookAtTime)
        return 1.0f;
    return OrrinEngine::Mathf::Clamp(OutCurve()->Evaluate(runningTime - inEnd - lookAtTime), 0.0f, 1.0f);
}

void CsLookAtObjectEvent::FireEvent()
{
    if (!Game::ObjectAlive(objectToLookAt))
    {
        Game::GameLogWarning("The CsLookAtObject event does not provice a object to look at", this);
        return;
    }
    // Both fields get the same rotation: ProcessEvent blends from sourceOrientation, and UndoEvent
    // restores previousRotation.
    previousRotation = sourceOrientation = AffectedTransform(this)->get_rotation();
}

void CsLookAtObjectEvent::ProcessEvent(float runningTime)
{
    if (!Game::ObjectAlive(objectToLookAt))
    {
        Game::GameLogWarning("The CsLookAtObject event does not provice a object to look at", this);
        return;
    }
    Ref<OrrinEngine::Transform> affected = AffectedTransform(this);
    // The direction is taken anew at every step, so the object follows a target that moves during
    // the event.
    const Vector3 towards = objectToLookAt->get_transform()->get_position() - affected->get_position();
    // Blending from the stored rotation, not the current one, keeps steps from adding up; once
    // Ratio falls back to 0 the object has its starting rotation again.
    affected->set_rotation(Quaternion::Slerp(sourceOrientation, Quaternion::LookRotation(towards), Ratio(runningTime)));
}

void CsLookAtObjectEvent::UndoEvent()
{
    // AffectedTransform goes straight through the affected object, so its presence is tested
    // first.
    if (get_AffectedObject())
        AffectedTransform(this)->set_rotation(previousRotation);
}

OrrinEngine::AnimationCurve* CsMatchObjectEvent::InCurve()
{
    if (!inCurve)
        inCurve = MakeCurve({0.0f, 0.0f, 1.0f, 1.0f});
    return inCurve;
}

void CsMatchObjectEvent::FireEvent()
{
    if (!Game::ObjectAlive(objectToMatch))
    {
        Game::GameLogWarning("The CsMatchObjectEvent event does not provice a object to match", this);
        return;
    }
    Ref<OrrinEngine::Transform> affected = AffectedTransform(this);
    sourceRotation = affected->get_rotation();
    sourcePosition = affected->get_position();
}

// There is no hold or out phase as in the look-at event. The target's pose is read at every step,
// so while the curve gives 1 the object stays on a moving target.
void CsMatchObjectEvent::ProcessEvent(float runningTime)
{
    if (!Game::ObjectAlive(objectToMatch))
    {
        Game::GameLogWarning("The CsMatchObjectEvent event does not provice a object to match", this);
        return;
    }
    const float r = OrrinEngine::Mathf::Clamp(InCurve()->Evaluate(runningTime), 0.0f, 1.0f);
    Ref<OrrinEngine::Transform> target = objectToMatch->get_transform();
    Ref<OrrinEngine::Transform> affected = AffectedTransform(this);
    affected->set_rotation(Quaternion::Slerp(sourceRotation, target->get_rotation(), r));
    // Slerp turns the position about the world origin instead of moving it in a straight line:
    // halfway from (2,0,0) to (0,0,2) is about (1.41,0,1.41), not (1,0,1).
    affected->set_position(Vector3::Slerp(sourcePosition, target->get_position(), r));
}

void CsMatchObjectEvent::UndoEvent()
{
    if (!get_AffectedObject())
        return;
    Ref<OrrinEngine::Transform> affected = AffectedTransform(this);
    affected->set_rotation(sourceRotation);
    affected->set_position(sourcePosition);
}

// A negative duration counts as not set and becomes 4; zero and positive values are left alone.
void CsRotateObjectEvent::Update()
{
    if (duration < 0.0f)
        set_Duration(4.0f);
}

void CsRotateObjectEvent::FireEvent()
{
    previousRotation = sourceOrientation = AffectedTransform(this)->get_rotation();
}

void CsRotateObjectEvent::ProcessEvent(float runningTime)
{
    Ref<OrrinEngine::Transform> affected = AffectedTransform(this);
    // Going back to the stored rotation first makes the next line apply the whole angle since the
    // start. Without it each step would add its angle to the last one's. At the default speed of
    // 90, time 1.5 gives a turn of 135.
    affected->set_rotation(sourceOrientation);
    affected->Rotate(rotationAxis, rotateSpeedPerSecond * runningTime);
}

void CsRotateObjectEvent::UndoEvent()
{
    if (get_AffectedObject())
        AffectedTransform(this)->set_rotation(previousRotation);
}

void CsWarpToObject::FireEvent()
{
    // Fetched before the target is tested, because the error message names the affected object.
    Ref<OrrinEngine::Transform> affected = AffectedTransform(this);
    if (!Game::ObjectAlive(objectToWarpTo))
    {
        Game::GameLogError(CsName(affected.Get()) + ": No Object attached to WarpToObjectSequencer Script");
        return;
    }
    Ref<OrrinEngine::Transform> target = objectToWarpTo->get_transform();
    affected->set_position(target->get_position());
    if (useObjectRotation)
        affected->set_rotation(target->get_rotation());
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::CsLookAtObjectEvent, RevuRizad::CsEventBase, "RevuRizad", "CsLookAtObjectEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Look At Object", "Transform/Look At Object");
    SCRIPT_FIELD(objectToLookAt);
    SCRIPT_FIELD(inCurve);
    SCRIPT_FIELD(outCurve);
    SCRIPT_FIELD(lookAtTime);
    SCRIPT_FIELD(sourceOrientation, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(previousRotation, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsMatchObjectEvent, RevuRizad::CsEventBase, "RevuRizad", "CsMatchObjectEvent",
                    Game::GetScriptImage)
{
    // Despite the label, the event moves the object as well as turning it.
    CS_EVENT("Match Objects Orientation", "Transform/Match Objects Orientation");
    SCRIPT_FIELD(objectToMatch);
    SCRIPT_FIELD(inCurve);
    SCRIPT_FIELD(sourceRotation, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(sourcePosition, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsRotateObjectEvent, RevuRizad::CsEventBase, "RevuRizad", "CsRotateObjectEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Rotate", "Transform/Rotate Object");
    SCRIPT_FIELD(rotateSpeedPerSecond);
    SCRIPT_FIELD(rotationAxis);
    SCRIPT_FIELD(sourceOrientation, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(previousRotation, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsWarpToObject, RevuRizad::CsEventBase, "RevuRizad", "CsWarpToObject",
                    Game::GetScriptImage)
{
    CS_EVENT("Warp To Object", "Transform/Warp To Object");
    // The warp is complete once fired, so a duration would have no effect on it.
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(objectToWarpTo);
    SCRIPT_FIELD(useObjectRotation);
    CS_OVERRIDE(FireEvent);
}
