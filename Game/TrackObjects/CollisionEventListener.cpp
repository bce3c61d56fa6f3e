/*
 * Hands each contact the engine reports to the handlers in the matching event list, collisions
 * through CollisionEnter and triggers through TriggerEnter, with the argument passed on unchanged.
 */
#include "Game/TrackObjects/CollisionEventListener.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Physics/Physics.h"

namespace Game
{

void CollisionEventListener::OnCollisionEnter(OrrinEngine::Collision* pCollision)
{
    CollisionEnter.Invoke(pCollision);
}

void CollisionEventListener::OnTriggerEnter(OrrinEngine::Collider* pOtherCollider)
{
    TriggerEnter.Invoke(pOtherCollider);
}

} // namespace Game

SCRIPT_DEFINE_CLASS(Game::CollisionEventListener, OrrinEngine::ScriptBehaviour, "", "CollisionEventListener",
                    Game::GetScriptImage)
{
    // Both lists are registered as events, and the add_ and remove_ methods below are how handlers
    // join and leave them.
    builder.EventField<&Game::CollisionEventListener::CollisionEnter>("CollisionEnter");
    builder.EventField<&Game::CollisionEventListener::TriggerEnter>("TriggerEnter");
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(add_CollisionEnter);
    SCRIPT_METHOD(remove_CollisionEnter);
    SCRIPT_METHOD(add_TriggerEnter);
    SCRIPT_METHOD(remove_TriggerEnter);
}
