/*
 * Moves an object to a target over a fixed time. StartReturnFire silences the object's former
 * behaviour and records the start point, timer and callback; Update then places it between start
 * and target on each frame until the timer reaches the duration. That last frame reports the
 * arrival, plays the explosion and schedules End, which clears the started flag. Positions are
 * computed from the recorded start, so a shift of the world must also shift m_StartPos.
 */
#include "Game/RunFlow/ReturnFireObject.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

namespace Game
{

using OrrinEngine::Object;
using OrrinEngine::Vector3;

namespace
{
// The tumble's turn per frame, each axis drawn on its own.
constexpr float kReturnFireTumbleMin = 30.0f;
constexpr float kReturnFireTumbleMax = 50.0f;
// Seconds between the arrival and End.
constexpr float kReturnFireEndDelay = 2.0f;
}

void ReturnFireObject::StartReturnFire(OrrinEngine::AnimationCurve* speedCurve, float duration,
                                       OrrinEngine::Transform* target, AttackComplete* onComplete)
{
    // Each of these parts is optional, so one projectile may lack dust, animation or a collision
    // root. Collision is switched off before the flight and is not switched on again here.
    if (Object::op_Implicit(m_GroundHitParticleSystem))
        m_GroundHitParticleSystem->Stop();
    if (Object::op_Implicit(m_DustParticleSystem))
        m_DustParticleSystem->Stop();
    if (Object::op_Implicit(m_Animation))
        m_Animation->Stop();
    if (Object::op_Implicit(m_CollisionRoot))
        m_CollisionRoot->SetActive(false);
    m_AnimationSpeed = speedCurve;
    m_StartPos = get_transform()->get_position();
    m_Timer = 0.0f;
    m_Duration = duration;
    m_TargetObj = target;
    started = true;
    m_AttackComplete = onComplete;
    // Drawn once per flight, so two projectiles tumble differently while each keeps its own values
    // until the next start.
    m_Rotation = Vector3(OrrinEngine::Random::Range(kReturnFireTumbleMin, kReturnFireTumbleMax),
                         OrrinEngine::Random::Range(kReturnFireTumbleMin, kReturnFireTumbleMax),
                         OrrinEngine::Random::Range(kReturnFireTumbleMin, kReturnFireTumbleMax));
}

void ReturnFireObject::Update()
{
    if (!started || !(m_Timer < m_Duration))
        return;
    // The timer stops at the duration: a frame longer than the whole flight still arrives, and reports, once.
    m_Timer = std::min(m_Timer + OrrinEngine::Time::get_deltaTime(), m_Duration);
    const float progress = m_Duration > 0.0f ? m_Timer / m_Duration : 1.0f;
    // The curve turns the share of time into a share of the path: halfway through, a curve value
    // of 0.25 puts the object a quarter of the way along. Without a curve the speed is constant.
    const float weight = m_AnimationSpeed != nullptr ? m_AnimationSpeed->Evaluate(progress) : progress;
    // Read again each frame, so a moving target is followed. If the target is gone, the start
    // point stands in for it, and the flight still runs to its end and reports.
    const Vector3 target = Object::op_Implicit(m_TargetObj) ? m_TargetObj->get_position() : m_StartPos;
    // Set from the start point instead of added to the last position, so rounding does not build
    // up. The object ends exactly on the target when the curve gives 1 at progress 1.
    get_transform()->set_position(m_StartPos + (target - m_StartPos) * weight);
    // Entered once per flight: with the timer at the duration, the check at the top turns later
    // frames away. The position is already final when the callback runs.
    if (!(m_Timer < m_Duration))
    {
        if (m_AttackComplete != nullptr)
            m_AttackComplete->Invoke(this);
        if (Object::op_Implicit(m_ExplosionParticleSystem))
            m_ExplosionParticleSystem->Play();
        // Called by name, so the text must match the method registered at the end of the class
        // block below.
        Invoke(ScriptRuntime::Literal<"End">(), kReturnFireEndDelay);
    }
    if (Object::op_Implicit(m_Mesh))
    {
        // The drawn vector is rotated by the mesh's current rotation and the result becomes its
        // new Euler angles. The step is per frame and not scaled by frame time, so the tumble's
        // speed follows the frame rate.
        const OrrinEngine::Quaternion turn = m_Mesh->get_localRotation();
        m_Mesh->set_localRotation(OrrinEngine::Quaternion::Euler(turn * m_Rotation));
    }
}

}

SCRIPT_DEFINE_CLASS(Game::ReturnFireObject, OrrinEngine::ScriptBehaviour, "", "ReturnFireObject", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_DustParticleSystem);
    SCRIPT_FIELD(m_GroundHitParticleSystem);
    SCRIPT_FIELD(m_ExplosionParticleSystem);
    SCRIPT_FIELD(m_Animation);
    SCRIPT_FIELD(m_Mesh);
    SCRIPT_FIELD(m_CollisionRoot);
    SCRIPT_FIELD(started);
    SCRIPT_FIELD(m_StartPos);
    SCRIPT_METHOD(OnSceneTransposed);
    SCRIPT_FIELD(m_Timer);
    SCRIPT_FIELD(m_Duration);
    SCRIPT_FIELD(m_AnimationSpeed);
    SCRIPT_FIELD(m_TargetObj);
    // The callback is handed over at each start, so it is kept out of serialized data, unlike the
    // fields around it.
    SCRIPT_FIELD(m_AttackComplete, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_Rotation);
    SCRIPT_METHOD(StartReturnFire);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(End);
}
