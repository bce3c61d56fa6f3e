/*
 * Passes the engine's collision and trigger messages on to subscribers through two separate
 * delegate chains. Subscribers join and leave with the add and remove methods, and each message
 * invokes its own chain with the engine's argument unchanged. The class keeps no other state and
 * does no filtering.
 */
#include "Game/Track/Objects/CollisionEventListener.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Physics/Physics.h"

namespace Game
{

void CollisionEventListener::add_CollisionEnter(CollisionEnterCallback* value)
{
    // Combine returns the joined chain instead of changing the old one, so the result has to be
    // stored; it is typed as a plain delegate, hence the cast.
    CollisionEnter = reinterpret_cast<CollisionEnterCallback*>(System::Delegate::Combine(CollisionEnter, value));
}

void CollisionEventListener::remove_CollisionEnter(CollisionEnterCallback* value)
{
    // Removing the last handler leaves null, which is why the message methods test the chain
    // before invoking it.
    CollisionEnter = reinterpret_cast<CollisionEnterCallback*>(System::Delegate::Remove(CollisionEnter, value));
}

void CollisionEventListener::add_TriggerEnter(TriggerEnterCallback* value)
{
    TriggerEnter = reinterpret_cast<TriggerEnterCallback*>(System::Delegate::Combine(TriggerEnter, value));
}

void CollisionEventListener::remove_TriggerEnter(TriggerEnterCallback* value)
{
    TriggerEnter = reinterpret_cast<TriggerEnterCallback*>(System::Delegate::Remove(TriggerEnter, value));
}

void CollisionEventListener::OnCollisionEnter(OrrinEngine::Collision* pCollision)
{
    // With no subscriber the chain is null and the contact is dropped.
    if (CollisionEnter != nullptr)
        CollisionEnter->Invoke(pCollision);
}

void CollisionEventListener::OnTriggerEnter(OrrinEngine::Collider* pOtherCollider)
{
    if (TriggerEnter != nullptr)
        TriggerEnter->Invoke(pOtherCollider);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::CollisionEnterCallback, System::MulticastDelegate, "",
                          "CollisionEventListener/CollisionEnterCallback", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Gives the script class an Invoke whose signature matches the C++ delegate type; the two must
    // stay in step.
    ScriptRuntime::DelegateOf<void(OrrinEngine::Collision*)>::DefineInvoke<Game::CollisionEnterCallback>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::TriggerEnterCallback, System::MulticastDelegate, "",
                          "CollisionEventListener/TriggerEnterCallback", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(OrrinEngine::Collider*)>::DefineInvoke<Game::TriggerEnterCallback>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::CollisionEventListener, OrrinEngine::ScriptBehaviour, "", "CollisionEventListener",
                    Game::GetScriptImage)
{
    // The chains exist only at run time, so they are kept out of serialization.
    SCRIPT_FIELD(CollisionEnter, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(TriggerEnter, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(add_CollisionEnter);
    SCRIPT_METHOD(remove_CollisionEnter);
    SCRIPT_METHOD(add_TriggerEnter);
    SCRIPT_METHOD(remove_TriggerEnter);
    // The two message methods are registered under the names by which the engine calls them.
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnTriggerEnter);
}
