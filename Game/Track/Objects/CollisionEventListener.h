/*
 * Declares a behaviour that turns engine contact messages into events, with one delegate type for
 * each kind of message.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Collider;
class Collision;
}

// A relay on a child collider, so that a component higher up the prefab hears the child's contacts.

namespace Game
{

// Handlers receive the whole collision, not just the other collider.
class CollisionEnterCallback : public ScriptRuntime::DelegateOf<void(OrrinEngine::Collision*)>
{
    SCRIPT_CLASS(CollisionEnterCallback)
};

// A trigger contact carries no collision details, so handlers get only the other collider.
class TriggerEnterCallback : public ScriptRuntime::DelegateOf<void(OrrinEngine::Collider*)>
{
    SCRIPT_CLASS(TriggerEnterCallback)
};

class CollisionEventListener : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CollisionEventListener)
public:
    CollisionEventListener() {}

    void add_CollisionEnter(CollisionEnterCallback* value);
    void remove_CollisionEnter(CollisionEnterCallback* value);
    void add_TriggerEnter(TriggerEnterCallback* value);
    void remove_TriggerEnter(TriggerEnterCallback* value);
    void OnCollisionEnter(OrrinEngine::Collision* pCollision);
    void OnTriggerEnter(OrrinEngine::Collider* pOtherCollider);

    // Null while nobody is subscribed; changed through the add and remove methods, which store the
    // new chain.
    CollisionEnterCallback* CollisionEnter = nullptr;
    TriggerEnterCallback* TriggerEnter = nullptr;
};

}
