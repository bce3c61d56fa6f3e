#pragma once

#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

namespace OrrinEngine
{
class Collision;
}

// An obstacle that breaks on its first contact: the record, the intact and broken models with the break effect's
// name, and the collision that tells its view about contacts of its own colliders and of its children's relays.

namespace Game
{

class BreakableObjectCollision;

class BreakableObjectData : public TrackObjectData
{
    SCRIPT_CLASS(BreakableObjectData)
public:
    BreakableObjectData() {}
};

class BreakableObjectModel : public TrackObjectModel
{
    SCRIPT_CLASS(BreakableObjectModel)
public:
    BreakableObjectModel() {}

    void BreakableAwake();
    void BreakableRunValidation();

    OrrinEngine::GameObject* original = nullptr;
    OrrinEngine::GameObject* broken = nullptr;
    System::String* particlesName = nullptr;
    OrrinEngine::Transform* particlePlaceholder = nullptr;
};

class BreakableCollision : public ScriptRuntime::DelegateOf<void(BreakableObjectCollision*, bool)>
{
    SCRIPT_CLASS(BreakableCollision)
};

class BreakableObjectCollision : public TrackObjectCollision
{
    SCRIPT_CLASS(BreakableObjectCollision)
public:
    BreakableObjectCollision() {}

    // Subscribes to every relay of the prefab once, for the life of the pooled instance.
    void BreakableAwake();
    void add_OnBreakableCollision(BreakableCollision* value);
    void remove_OnBreakableCollision(BreakableCollision* value);
    void OnCollisionEnter(OrrinEngine::Collision* pCollision);
    // Every trigger contact comes from the hero's probes, which pass the collider they touched.
    void OnTriggerEnter(OrrinEngine::Collider* pOtherCollider);
    void BreakableRunValidation();
    void ValidateHasCollision();
    void ValidateCollisionSetup();

    BreakableCollision* OnBreakableCollision = nullptr;
};

}
