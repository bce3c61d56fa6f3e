#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class Animation;
class AnimationCurve;
class GameObject;
class ParticleSystem;
class Transform;
}
namespace System
{
template <class... A>
class Action;
}

// A chase's projectile: it flies from where it stands to a target along an authored speed curve while its mesh
// tumbles, explodes on arrival, reports the hit once and switches itself off two seconds later.

namespace Game
{

class ReturnFireObject : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ReturnFireObject)
public:
    using AttackComplete = System::Action<ReturnFireObject*>;

    ReturnFireObject() {}

    // Restarts the flight from the current position.
    void StartReturnFire(OrrinEngine::AnimationCurve* speedCurve, float duration, OrrinEngine::Transform* target,
                         AttackComplete* onComplete);
    void Update();
    // The floating origin moved the world: the flight's start moves with it.
    void OnSceneTransposed(OrrinEngine::Vector3 offset) { m_StartPos = m_StartPos + offset; }
    void End() { started = false; }

    OrrinEngine::ParticleSystem* m_DustParticleSystem = nullptr;
    OrrinEngine::ParticleSystem* m_GroundHitParticleSystem = nullptr;
    OrrinEngine::ParticleSystem* m_ExplosionParticleSystem = nullptr;
    OrrinEngine::Animation* m_Animation = nullptr;
    OrrinEngine::Transform* m_Mesh = nullptr;
    OrrinEngine::GameObject* m_CollisionRoot = nullptr;
    bool started = false;
    OrrinEngine::Vector3 m_StartPos;
    float m_Timer = 0.0f;
    float m_Duration = 1.0f;
    OrrinEngine::AnimationCurve* m_AnimationSpeed = nullptr;
    OrrinEngine::Transform* m_TargetObj = nullptr;
    AttackComplete* m_AttackComplete = nullptr;
    OrrinEngine::Vector3 m_Rotation;
};

}
