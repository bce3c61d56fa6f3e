/*
 * Hands a trigger entry on this object to the hero, who is looked up at the moment of contact
 * instead of being linked here; while there is no live hero, the contact is dropped.
 */
#include "Game/RunFlow/GrumCollisionDelegation.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/GrumHero.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"

namespace Game
{

void GrumCollisionDelegation::Start()
{
    m_GameObject = get_gameObject().Get();
}

void GrumCollisionDelegation::OnTriggerEnter(OrrinEngine::Collider* other)
{
    if (GrumHero* hero = GrumHero::Live())
        hero->OnTriggerEnterInternal(other);
}

}

SCRIPT_DEFINE_CLASS(Game::GrumCollisionDelegation, OrrinEngine::ScriptBehaviour, "", "GrumCollisionDelegation",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(m_GameObject);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnTriggerEnter);
}
