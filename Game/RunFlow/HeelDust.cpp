#include "Game/RunFlow/HeelDust.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/FollowManager.h"
#include "Game/RunFlow/GrumHero.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Object;
using OrrinEngine::Vector3;

void HeelDust::Awake()
{
    m_Transform = get_transform().Get();
    m_Particles = get_gameObject()->GetComponent<OrrinEngine::ParticleSystem>().Get();
    m_NoParticles = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem::Particle>::New(0);
    m_LastPosition = m_Transform->get_position();
}

void HeelDust::OnSceneTransposed(Vector3 offset)
{
    m_LastPosition = m_LastPosition + offset;
    m_Shifted = true;
}

void HeelDust::Update()
{
    if (!Object::op_Implicit(m_Particles) || !Object::op_Implicit(m_Transform))
        return;
    GrumHero* hero = GrumHero::Live();
    const float ran = hero != nullptr ? hero->get_DrivingVelocity() * OrrinEngine::Time::get_deltaTime() : 0.0f;
    const Vector3 position = m_Transform->get_position();
    const bool jumped = Vector3::Distance(position, m_LastPosition) > ran + kJumpSlack;
    if (jumped)
        m_Particles->SetParticles(m_NoParticles, 0);
    const bool rising = FollowManagerTrailRuns() && hero != nullptr && hero->get_OnGround();
    m_Particles->set_enableEmission(rising && !jumped && !m_Shifted);
    m_LastPosition = position;
    m_Shifted = false;
}

}

SCRIPT_DEFINE_CLASS(Game::HeelDust, OrrinEngine::ScriptBehaviour, "", "HeelDust", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Particles, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LastPosition, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Shifted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_NoParticles, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnSceneTransposed);
}
