#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Collider;
class Collision;
} // namespace OrrinEngine

// A relay on a child collider of a track-object prefab: the engine sends contacts to the collider's own object,
// and the component that owns the prefab hears them through these lists.

namespace Game
{

class CollisionEventListener : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CollisionEventListener)
public:
    using CollisionCallback = System::Action<OrrinEngine::Collision*>;
    using TriggerCallback = System::Action<OrrinEngine::Collider*>;

    CollisionEventListener() {}

    void OnCollisionEnter(OrrinEngine::Collision* pCollision);
    void OnTriggerEnter(OrrinEngine::Collider* pOtherCollider);

    void add_CollisionEnter(CollisionCallback* value) { CollisionEnter.add(value); }
    void remove_CollisionEnter(CollisionCallback* value) { CollisionEnter.remove(value); }
    void add_TriggerEnter(TriggerCallback* value) { TriggerEnter.add(value); }
    void remove_TriggerEnter(TriggerCallback* value) { TriggerEnter.remove(value); }

    ScriptRuntime::Event<CollisionCallback> CollisionEnter;
    ScriptRuntime::Event<TriggerCallback> TriggerEnter;
};

} // namespace Game
