#include "Game/RunFlow/CameraBehaviourFollow.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/CameraCullController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

namespace Game
{

namespace
{
// A curve the rig was not given reads as 0 everywhere.
float EvaluateOrZero(OrrinEngine::AnimationCurve* curve, float t)
{
    return curve ? curve->Evaluate(t) : 0.0f;
}

// The obstacle layers, still and moving: walls and trains stand there, pickups and triggers do not.
constexpr int32_t kSightBlockersMask = (1 << 8) | (1 << 11);
// Where the hero will be in a little over half a second at a run's speed: a view swung out to a side changes sides
// before a wall or a train ahead comes between, not after.
constexpr float kSightLookAhead = 14.0f;
// A change of sides takes two thirds of a second, through the view straight behind him.
constexpr float kSideSwingRate = 3.0f;

bool SightBlocked(OrrinEngine::Vector3 from, OrrinEngine::Vector3 to)
{
    const OrrinEngine::Vector3 line = to - from;
    const float length = line.get_magnitude();
    OrrinEngine::RaycastHit hit;
    return length > 0.0f && OrrinEngine::Physics::Raycast(from, line / length, hit, length, kSightBlockersMask);
}
} // namespace

float CameraBehaviourFollow::SwungSide(GrumHero* hero, const Vector3& lo, float back)
{
    if (m_YRoataionOffset == 0.0f)
        return 1.0f;
    OrrinEngine::Transform* grum = hero->get_GrumTransform();
    const Vector3 body =
        (OrrinEngine::Object::op_Implicit(grum) ? grum->get_position() : hero->get_InterpolatedLanePosition()) +
        Vector3(0.0f, 1.0f, 0.0f);
    const Vector3 ahead = Quaternion::Euler(lo.x, lo.y, 0.0f) * Vector3::get_forward() * kSightLookAhead;
    // Blocked when a wall or a train stands between the hero and the camera on that side, now or just ahead.
    auto blocked = [&](float side)
    {
        const Vector3 eye =
            body + Vector3(0.0f, height - 1.0f, 0.0f) -
            Quaternion::Euler(lo.x, side * m_YRoataionOffset + lo.y, 0.0f) * Vector3::get_forward() * back;
        return SightBlocked(body, eye) || SightBlocked(body + ahead, eye + ahead);
    };
    const float wanted = m_tSideTarget < 0.0f ? -1.0f : 1.0f;
    if (blocked(wanted) && !blocked(-wanted))
        m_tSideTarget = -wanted;
    if (m_tSideSnap)
    {
        m_tSideSnap = false;
        m_tSide = m_tSideTarget;
    }
    else
    {
        const float step = kSideSwingRate * OrrinEngine::Time::get_deltaTime();
        m_tSide =
            m_tSide < m_tSideTarget ? std::min(m_tSide + step, m_tSideTarget) : std::max(m_tSide - step, m_tSideTarget);
    }
    return m_tSide;
}

void CameraBehaviourFollow::InternalUpdate()
{
    GrumHero* hero = GrumHero::Live();
    if (!hero)
        return;
    using OrrinEngine::Mathf;
    const Vector3 lo = hero->get_InterpolatedLaneOrientation().get_eulerAngles();
    m_tLaneOrientation = lo;
    CameraController* rig = get_controller();
    const float back = (rig ? rig->get_AspectScale() : 1.0f) * distance;
    // A view swung out to one side swings to the other where a wall or a train would hide the hero.
    const float yawOffset = m_YRoataionOffset * SwungSide(hero, lo, back);
    m_tDelta = Quaternion::Euler(lo.x, yawOffset + lo.y, 0.0f) * Vector3::get_forward();
    const Vector3 floor = hero->get_FloorPosition();
    const float x = floor.x;
    // Far off the middle the bent world brings more into the picture than the camera's angle culls for.
    if (CameraCullController* cull = CameraCullController::get_Instance())
        cull->set_EnableOverdraw(x < -5.0f || x > 5.0f);
    const float side = x >= 0.0f ? 1.0f : -1.0f;
    const float yaw = yawOffset + lo.y + side * EvaluateOrZero(m_LaneRotationCurve, Mathf::Abs(x)) * m_LaneRotation;
    rotation = Quaternion::Euler(pitch - lo.x, yaw, 0.0f);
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
    SCRIPT_FIELD(m_tSide, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_tSideTarget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_tSideSnap, kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Self::InternalUpdate>("InternalUpdate");
    builder.Override<&Self::Reset>("Reset");
    builder.Override<&Self::BeginUse>("BeginUse");
}
