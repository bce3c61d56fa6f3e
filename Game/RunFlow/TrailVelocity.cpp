/*
 * Keeps a particle trail at the hero's skateboard and sets the speed at which its particles start.
 * Awake fetches the transform and the particle system, and LateUpdate then acts by run state,
 * after the frame's ordinary updates. m_Parient and m_UpdateVelocity switch the following and the
 * speed independently.
 */
#include "Game/RunFlow/TrailVelocity.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Object;

void TrailVelocity::Awake()
{
    m_Transform = get_transform().Get();
    m_Transform->set_rotation(OrrinEngine::Quaternion::get_identity());
    m_ParticleSystem = get_gameObject()->GetComponent<OrrinEngine::ParticleSystem>().Get();
}

void TrailVelocity::LateUpdate()
{
    IRunState* game = GetRunState();
    GrumHero* hero = GrumHero::Live();
    if (game == nullptr || hero == nullptr || !Object::op_Implicit(m_Transform))
        return;
    OrrinEngine::Transform* board = hero->get_SkateboardTransform();
    const bool follow = m_Parient && Object::op_Implicit(board);
    const bool speed = m_UpdateVelocity && Object::op_Implicit(m_ParticleSystem);
    switch (game->State())
    {
    case GameControllerState::MainMenu:
        if (follow)
        {
            m_Transform->set_rotation(board->get_rotation());
            m_Transform->set_position(board->get_position());
        }
        // In the menu the particles start at the bare offset, without the hero's speed.
        if (speed)
            m_ParticleSystem->set_startSpeed(m_Offset);
        break;
    case GameControllerState::Intro:
        m_Transform->set_rotation(OrrinEngine::Quaternion::get_identity());
        break;
    case GameControllerState::Endless:
        // Only the position follows here, so the board's turns do not swing the trail; its
        // rotation stays as it was last set.
        if (follow)
            m_Transform->set_position(board->get_position());
        if (speed)
            m_ParticleSystem->set_startSpeed(hero->get_DrivingVelocity() + m_Offset);
        break;
    default:
        break;
    }
}

}

SCRIPT_DEFINE_CLASS(Game::TrailVelocity, OrrinEngine::ScriptBehaviour, "", "TrailVelocity", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_Parient);
    SCRIPT_FIELD(m_UpdateVelocity);
    SCRIPT_FIELD(m_Offset);
    SCRIPT_FIELD(m_ParticleSystem);
    SCRIPT_FIELD(m_Transform);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(LateUpdate);
}
