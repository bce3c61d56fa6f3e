#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Particles/ParticleSystem.h"

namespace OrrinEngine
{
class Transform;
}

// The dust a follower of the hero's trail kicks up from his feet. The system lives in world space, so the dust
// stays where it rose; it rises only while he runs on the ground. A world-space system spreads what it emits in a
// frame along its emitter's move: when the follower jumps (his first place in a run, a respawn) the dust left at
// the old place goes and none rises that frame; the floating origin's shift moves the dust with the world, but is
// such a move to the system too. Runs after the follower and the shift have moved it for the frame.

namespace Game
{

class HeelDust : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(HeelDust)
public:
    // A frame's move of the follower beyond the hero's own running: one trail sample's step and some slack.
    static constexpr float kJumpSlack = 2.0f;

    HeelDust() {}

    void Awake();
    void Update();
    void OnSceneTransposed(OrrinEngine::Vector3 offset);

    OrrinEngine::ParticleSystem* m_Particles = nullptr;
    OrrinEngine::Transform* m_Transform = nullptr;
    // Where the system stood at the last frame, moved along with the world's shifts.
    OrrinEngine::Vector3 m_LastPosition;
    bool m_Shifted = false;
    ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem::Particle>* m_NoParticles = nullptr;
};

}
