#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class ParticleSystem;
class Transform;
}

// Keeps the hero's speed trail on him: in the menu on his board, in the run at his board's place, and its
// particles launched at the hero's speed.

namespace Game
{

class TrailVelocity : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrailVelocity)
public:
    TrailVelocity() {}

    void Awake();
    void LateUpdate();

    // Follow the skateboard.
    bool m_Parient = false;
    // Drive the particles' start speed.
    bool m_UpdateVelocity = false;
    float m_Offset = 0.0f;
    OrrinEngine::ParticleSystem* m_ParticleSystem = nullptr;
    OrrinEngine::Transform* m_Transform = nullptr;
};

}
