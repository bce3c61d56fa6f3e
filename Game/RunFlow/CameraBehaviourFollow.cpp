#include "Game/RunFlow/CameraBehaviourFollow.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/CameraCullController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{
// A curve the rig was not given reads as 0 everywhere.
float EvaluateOrZero(OrrinEngine::AnimationCurve* curve, float t)
{
    return curve ? curve->Evaluate(t) : 0.0f;
}
}

void CameraBehaviourFollow::InternalUpdate()
{
    GrumHero* hero = GrumHero::Live();
    if (!hero)
        return;
    using OrrinEngine::Mathf;
    const Vector3 lo = hero->get_InterpolatedLaneOrientation().get_eulerAngles();
    m_tLaneOrientation = lo;
    m_tDelta = Quaternion::Euler(lo.x, m_YRoataionOffset + lo.y, 0.0f) * Vector3::get_forward();
    const Vector3 floor = hero->get_FloorPosition();
    const float x = floor.x;
    // Far off the middle the bent world brings more into the picture than the camera's angle culls for.
    if (CameraCullController* cull = CameraCullController::get_Instance())
        cull->set_EnableOverdraw(x < -5.0f || x > 5.0f);
    const float side = x >= 0.0f ? 1.0f : -1.0f;
    const float yaw = m_YRoataionOffset + lo.y + side * EvaluateOrZero(m_LaneRotationCurve, Mathf::Abs(x)) * m_LaneRotation;
    rotation = Quaternion::Euler(pitch - lo.x, yaw, 0.0f);
    CameraController* rig = get_controller();
    const float back = (rig ? rig->get_AspectScale() : 1.0f) * distance;
    if (m_StaticHeight)
    {
        position = hero->get_InterpolatedLanePosition() + Vector3(0.0f, height, 0.0f) - m_tDelta * back;
    }
    else
    {
        m_tVector3 = floor + Vector3(0.0f, height, 0.0f);
        m_tVector3.x = side * EvaluateOrZero(m_LaneDistanceCurve, Mathf::Abs(x));
        position = m_tVector3 - m_tDelta * back +
                   Quaternion::Euler(lo.x, lo.y, 0.0f) * (Vector3::get_forward() * m_FocusOffset);
    }
    DoShake();
}

void CameraBehaviourFollow::Reset()
{
    BaseReset();
    CameraController* rig = get_controller();
    if (!rig || !OrrinEngine::Object::op_Implicit(rig->focusTransform))
        return;
    rotation = rig->focusTransform->get_localRotation() * Quaternion::Euler(pitch, 0.0f, 0.0f);
    position = Vector3();
}

}

SCRIPT_DEFINE_CLASS(Game::CameraBehaviourFollow, Game::CameraBehaviour, "", "CameraBehaviourFollow",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::CameraBehaviourFollow;
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(pitch);
    SCRIPT_FIELD(m_YRoataionOffset);
    SCRIPT_FIELD(m_FocusOffset);
    SCRIPT_FIELD(m_StaticHeight);
    SCRIPT_FIELD(m_LaneRotationCurve);
    SCRIPT_FIELD(m_LaneRotation);
    SCRIPT_FIELD(m_LaneDistanceCurve);
    SCRIPT_FIELD(m_tVector3, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_tDelta, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_tLaneOrientation, kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Self::InternalUpdate>("InternalUpdate");
    builder.Override<&Self::Reset>("Reset");
    builder.Override<&Self::BeginUse>("BeginUse");
}
