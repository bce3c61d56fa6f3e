#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Particles/ParticleSystem.h"

#include <cstdint>

namespace OrrinEngine
{
class Transform;
}

// A floating origin: once the followed object is `relocationDistance` from the origin, every child of the game
// scene's root (rigid bodies and world-space particles with them) moves back by the object's position.

namespace Game
{

class SceneTransposer : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SceneTransposer)
public:
    SceneTransposer() {}

    // Makes the one particle buffer every shift reuses.
    void Start();
    void Update();
    void ExecuteMove(OrrinEngine::Vector3 offset);
    void MoveWorldSpaceParticles(OrrinEngine::Transform* node, OrrinEngine::Vector3 offset);

    static constexpr int32_t kParticleBufferSize = 16384;

    OrrinEngine::Transform* focusObject = nullptr;
    OrrinEngine::Transform* gameSceneRoot = nullptr;
    float relocationDistance = 50.0f;
    ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem::Particle>* worldSpaceParticles = nullptr;
};

}
