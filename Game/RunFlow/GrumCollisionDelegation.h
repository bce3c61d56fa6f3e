#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Collider;
class GameObject;
}

// On the object that carries the hero's trigger collider: what the physics reports it ran into goes to the hero,
// whose body it follows.

namespace Game
{

class GrumCollisionDelegation : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(GrumCollisionDelegation)
public:
    GrumCollisionDelegation() {}
    void Start();
    void OnTriggerEnter(OrrinEngine::Collider* other);

    OrrinEngine::GameObject* m_GameObject = nullptr;
};

}
