/*
 * Computes the camera's pose for five kinds of view: facing the hero from ahead, copying a
 * cutscene transform, trailing a hero on a skateboard, looking at him from a point set by his
 * lane, and circling the rig's focus. Each InternalUpdate writes position and rotation, and each
 * Reset gives the values to start from. The three views that read the hero leave the pose as it
 * was when none is live. Members with m_t names hold values worked out during an update.
 */
#include "Game/RunFlow/CameraBehaviourViews.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using OrrinEngine::Object;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
// The pose a follow behaviour starts from: turned like the rig's focus and pitched, at the rig's origin.
template <class B>
void ResetToFocus(B& behaviour, float pitch)
{
    // Must come first, because it sets the rotation to identity. That rotation stays, along with
    // the old position, when there is no rig or focus.
    behaviour.BaseReset();
    CameraController* rig = behaviour.get_controller();
    if (rig == nullptr || !Object::op_Implicit(rig->focusTransform))
        return;
    behaviour.rotation = rig->focusTransform->get_localRotation() * Quaternion::Euler(pitch, 0.0f, 0.0f);
    behaviour.position = Vector3();
}

float AspectScale(CameraBehaviour& behaviour)
{
    CameraController* rig = behaviour.get_controller();
    return rig != nullptr ? rig->get_AspectScale() : 1.0f;
}
}

void CameraBehaviourFollowBoss::InternalUpdate()
{
    GrumHero* hero = GrumHero::Live();
    if (!hero)
        return;
    const Vector3 lo = hero->get_InterpolatedLaneOrientation().get_eulerAngles();
    m_tLaneOrientation = lo;
    // Points backwards along the lane, so subtracting it below moves the camera ahead of the hero,
    // and the 180 degrees in the yaw turn it round to face him. With the lane angles at 0 and a
    // distance of 5, the subtraction adds 5 along forward.
    m_tDelta = Quaternion::Euler(lo.x, lo.y, 0.0f) * (-Vector3::get_forward());
    rotation = Quaternion::Euler(pitch - lo.x, m_YRoataionOffset + lo.y + 180.0f, roll);
    const Vector3 offset(xOffset, yOffset, zOffset);
    // With m_SwitchLanes the camera hangs on the hero's own floor point and so moves sideways with
    // him; otherwise it hangs on the track's second lane spline, whichever lane he is in.
    if (m_SwitchLanes)
    {
        const Vector3 anchor = hero->get_FloorPosition();
        // The offset turned about the floor point by the angles the offset itself gives.
        position = anchor + Quaternion::Euler(offset.x, offset.y, offset.z) * (offset - m_tDelta * distance);
        return;
    }
    TrackLane* lane = hero->get_CurrentLane();
    TrackBase* track = lane != nullptr ? lane->GetTrack() : nullptr;
    // Index 1 is read below, hence the minimum of two splines. A null lane leaves track null, so
    // this also guards the use of lane further down. On these returns the rotation is already new
    // while the position is last frame's.
    if (!Object::op_Implicit(track) || track->laneSplines == nullptr || track->laneSplines->get_Count() < 2)
        return;
    IBendyBaked* middle = track->GetCachedSpline(track->laneSplines->get_Item(1));
    if (middle == nullptr)
        return;
    // The spline is sampled at the hero's position along his current lane, so the camera keeps
    // pace with him without following his lane changes.
    m_tScrtchVector = middle->InterpolateFast(lane->lanePosition);
    position = m_tScrtchVector + Quaternion::Euler(0.0f, m_YRoataionOffset, 0.0f) * (offset - m_tDelta * distance);
}

void CameraBehaviourFollowBoss::Reset()
{
    ResetToFocus(*this, pitch);
}

void CameraBehaviourFollowCutscene::InternalUpdate()
{
    if (Object::op_Implicit(m_CameraTransform))
    {
        rotation = m_CameraTransform->get_rotation();
        position = m_CameraTransform->get_position();
    }
    // Comes after the copy, which would otherwise overwrite the offset the shake adds to position.
    DoShake();
}

void CameraBehaviourFollowCutscene::Reset()
{
    BaseReset();
    if (Object::op_Implicit(m_CameraTransform))
    {
        rotation = m_CameraTransform->get_rotation();
        position = m_CameraTransform->get_position();
    }
}

void CameraBehaviourFollowSkateboard::InternalUpdate()
{
    GrumHero* hero = GrumHero::Live();
    if (!hero)
        return;
    const Vector3 lo = hero->get_InterpolatedLaneOrientation().get_eulerAngles();
    m_tEuler = lo;
    m_tDelta = Quaternion::Euler(lo.x, lo.y, 0.0f) * Vector3::get_forward();
    const float d = AspectScale(*this) * distance;
    const Vector3 up(0.0f, height, 0.0f);
    const Vector3 a = hero->get_FloorPosition() + up - m_tDelta * d;
    OrrinEngine::Transform* grum = hero->get_GrumTransform();
    // Without a body transform both ends of the blend below are the same point, and
    // m_MovementPercent has no effect.
    const Vector3 body = Object::op_Implicit(grum) ? grum->get_position() : hero->get_FloorPosition();
    const Vector3 b = body + up - m_tDelta * d;
    // Sets how much of the body's movement off the floor point the camera takes up: on a level
    // lane with height 3, the floor at 0 and the body at 2, the ends lie at 3 and 5, and 0.5 puts
    // the camera at 4.
    position = Vector3::Lerp(a, b, m_MovementPercent);
    rotation = Quaternion::Euler(pitch - lo.x, lo.y, 0.0f);
}

void CameraBehaviourFollowSkateboard::Reset()
{
    ResetToFocus(*this, pitch);
}

void CameraBehaviourFollowTrack::InternalUpdate()
{
    GrumHero* hero = GrumHero::Live();
    if (!hero)
        return;
    const Vector3 lo = hero->get_InterpolatedLaneOrientation().get_eulerAngles();
    m_tLaneOrientation = lo;
    m_tDelta = Quaternion::Euler(lo.x, m_YRoataionOffset + lo.y, 0.0f) * (-Vector3::get_forward());
    ScriptRuntime::Ref<OrrinEngine::Transform> own(get_transform());
    // The behaviour's own transform does the work here: it is placed first, since LookAt turns it
    // from where it stands, and the finished pose is then read back. With no body transform to
    // look at, it keeps the rotation it had.
    own->set_position(hero->get_InterpolatedLanePosition() + Vector3(0.0f, m_Height, 0.0f) - m_tDelta * m_Distance);
    if (Object::op_Implicit(hero->get_GrumTransform()))
        own->LookAt(hero->get_GrumTransform());
    position = own->get_position();
    rotation = own->get_rotation();
}

void CameraBehaviourFollowTrack::Reset()
{
    BaseReset();
    CameraController* rig = get_controller();
    // Only the position is taken back to the origin; the focus's rotation is not used, as
    // InternalUpdate gets the rotation from the transform.
    if (rig != nullptr && Object::op_Implicit(rig->focusTransform))
        position = Vector3();
}

void CameraBehaviourPanAround::Restart()
{
    // Shared by Reset and BeginUse, so each use begins its circle at the same angle however far
    // the last one had turned.
    angle = m_StartAngle;
    m_HeightVector = Vector3(0.0f, m_Height, 0.0f);
    m_CarHeightVector = Vector3(0.0f, m_CarHeight, 0.0f);
}

void CameraBehaviourPanAround::Reset()
{
    BaseReset();
    Restart();
}

void CameraBehaviourPanAround::BeginUse()
{
    BaseBeginUse();
    Restart();
}

void CameraBehaviourPanAround::InternalUpdate()
{
    CameraController* rig = get_controller();
    // Once the behaviour is out of use the angle stops, and the camera holds its last pose while
    // the rig blends away.
    if (!inUse || rig == nullptr || !Object::op_Implicit(rig->focusTransform))
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> focus(rig->focusTransform);
    angle += OrrinEngine::Time::get_deltaTime() * m_Speed;
    // The angle and m_Speed are in degrees, while cos and sin take radians.
    ml_Rad = angle * float(M_PI) / 180.0f;
    m_HeightVector = Vector3(0.0f, m_Height, 0.0f);
    m_CarHeightVector = Vector3(0.0f, m_CarHeight, 0.0f);
    // Angle 0 lies to the focus's right and 90 straight ahead of it: with a distance of 4, 90
    // degrees puts the camera 4 units along forward, raised by m_Height.
    m_OffestVector = focus->get_right() * std::cos(ml_Rad) + focus->get_forward() * std::sin(ml_Rad);
    position = focus->get_localPosition() + m_OffestVector * m_Distance + m_HeightVector;
    // Looks from the camera to a point m_CarHeight above the focus, so the aim can be raised
    // without moving the circle.
    rotation = Quaternion::LookRotation(focus->get_localPosition() - position + m_CarHeightVector);
}

}

// Registers a working value as private and not serialized, which keeps it apart from the settings
// registered with plain SCRIPT_FIELD.
#define GRUM_CAMERA_SCRATCH(name) SCRIPT_FIELD(name, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)

SCRIPT_DEFINE_CLASS(Game::CameraBehaviourFollowBoss, Game::CameraBehaviour, "", "CameraBehaviourFollowBoss",
                    Game::GetScriptImage)
{
    using Self = Game::CameraBehaviourFollowBoss;
    SCRIPT_FIELD(xOffset);
    SCRIPT_FIELD(yOffset);
    SCRIPT_FIELD(zOffset);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(pitch);
    SCRIPT_FIELD(roll);
    SCRIPT_FIELD(m_YRoataionOffset);
    SCRIPT_FIELD(m_SwitchLanes);
    GRUM_CAMERA_SCRATCH(m_tVector3);
    GRUM_CAMERA_SCRATCH(m_tDelta);
    GRUM_CAMERA_SCRATCH(m_tLaneOrientation);
    GRUM_CAMERA_SCRATCH(m_tScrtchVector);
    builder.Override<&Self::InternalUpdate>("InternalUpdate");
    builder.Override<&Self::Reset>("Reset");
    builder.Override<&Self::BeginUse>("BeginUse");
}

SCRIPT_DEFINE_CLASS(Game::CameraBehaviourFollowCutscene, Game::CameraBehaviour, "", "CameraBehaviourFollowCutscene",
                    Game::GetScriptImage)
{
    using Self = Game::CameraBehaviourFollowCutscene;
    SCRIPT_FIELD(m_CameraTransform);
    SCRIPT_FIELD(m_CameraMovementSpeed);
    // BeginUse is not overridden here, so the base version runs: it marks the behaviour in use and
    // restarts the bend timers.
    builder.Override<&Self::InternalUpdate>("InternalUpdate");
    builder.Override<&Self::Reset>("Reset");
}

SCRIPT_DEFINE_CLASS(Game::CameraBehaviourFollowSkateboard, Game::CameraBehaviour, "",
                    "CameraBehaviourFollowSkateboard", Game::GetScriptImage)
{
    using Self = Game::CameraBehaviourFollowSkateboard;
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(pitch);
    SCRIPT_FIELD(m_MovementPercent);
    GRUM_CAMERA_SCRATCH(m_tPositionOffset);
    GRUM_CAMERA_SCRATCH(m_tDelta);
    GRUM_CAMERA_SCRATCH(m_tEuler);
    builder.Override<&Self::InternalUpdate>("InternalUpdate");
    builder.Override<&Self::Reset>("Reset");
    builder.Override<&Self::BeginUse>("BeginUse");
}

SCRIPT_DEFINE_CLASS(Game::CameraBehaviourFollowTrack, Game::CameraBehaviour, "", "CameraBehaviourFollowTrack",
                    Game::GetScriptImage)
{
    using Self = Game::CameraBehaviourFollowTrack;
    SCRIPT_FIELD(m_Height);
    SCRIPT_FIELD(m_Distance);
    SCRIPT_FIELD(m_YRoataionOffset);
    GRUM_CAMERA_SCRATCH(m_tVector3);
    GRUM_CAMERA_SCRATCH(m_tDelta);
    GRUM_CAMERA_SCRATCH(m_tLaneOrientation);
    builder.Override<&Self::InternalUpdate>("InternalUpdate");
    builder.Override<&Self::Reset>("Reset");
    builder.Override<&Self::BeginUse>("BeginUse");
}

SCRIPT_DEFINE_CLASS(Game::CameraBehaviourPanAround, Game::CameraBehaviour, "", "CameraBehaviourPanAround",
                    Game::GetScriptImage)
{
    using Self = Game::CameraBehaviourPanAround;
    SCRIPT_FIELD(m_Speed);
    SCRIPT_FIELD(m_Height);
    SCRIPT_FIELD(m_Distance);
    SCRIPT_FIELD(m_StartAngle);
    SCRIPT_FIELD(m_CarHeight);
    GRUM_CAMERA_SCRATCH(angle);
    GRUM_CAMERA_SCRATCH(m_HeightVector);
    GRUM_CAMERA_SCRATCH(m_CarHeightVector);
    GRUM_CAMERA_SCRATCH(m_OffestVector);
    GRUM_CAMERA_SCRATCH(ml_Rad);
    builder.Override<&Self::InternalUpdate>("InternalUpdate");
    builder.Override<&Self::Reset>("Reset");
    // Needed for the restart at m_StartAngle: without this entry the wrapper would reach only the
    // base version, and a new use would carry on from the old angle.
    builder.Override<&Self::BeginUse>("BeginUse");
}
