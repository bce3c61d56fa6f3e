#pragma once

#include "ScriptApi/Core/Behaviour.h"

// A diagnostic behaviour: it logs, once, the first particle collision of its game object's particle system, so a
// headless run shows particles colliding with the world and reporting it in a level.

namespace OrrinEngine
{

class GameObject;

class ParticleCollisionLogger : public ScriptBehaviour
{
    SCRIPT_CLASS(ParticleCollisionLogger)
public:
    void OnParticleCollision(GameObject* other);

private:
    bool m_Collided = false;
};

}
