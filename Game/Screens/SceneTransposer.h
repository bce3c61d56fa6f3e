#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/CollectorAllocator.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Particles/ParticleSystem.h"

#include <cstdint>

namespace OrrinEngine
{
class Transform;
}

// A floating origin: once the followed object is `relocationDistance` from the origin along the run (z), every
// child of the game scene's root (rigid bodies and world-space particles with them) moves back by that much, and
// each child's components hear of it through "OnSceneTransposed" with the offset, to move what they keep in
// world space.

namespace Game
{
enum class GameControllerState : int32_t;
class Vorrel;

class SceneTransposer : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SceneTransposer)
public:
    SceneTransposer() {}

    // Makes the one particle buffer every shift reuses, and listens for the menu.
    void Start();
    void OnDestroy();
    void Update();
    void ExecuteMove(OrrinEngine::Vector3 offset);
    void MoveWorldSpaceParticles(OrrinEngine::Transform* node, OrrinEngine::Vector3 offset);

    // The buffer's first size; a system with more live particles grows it once.
    static constexpr int32_t kParticleBufferSize = 16384;

    OrrinEngine::Transform* focusObject = nullptr;
    OrrinEngine::Transform* gameSceneRoot = nullptr;
    float relocationDistance = 50.0f;
    ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem::Particle>* worldSpaceParticles = nullptr;

private:
    // The world-space particle systems at node and below, in the order a walk of every node meets them.
    ScriptRuntime::ScannedVector<ScriptRuntime::Ref<OrrinEngine::ParticleSystem>> WorldSpaceSystemsUnder(
        OrrinEngine::Transform* node);

    // Back in the menu the scene returns to where the level placed it: the intro's cutscene and the track's start
    // stand at fixed places.
    void OnGameStateBegins(GameControllerState previous, GameControllerState next);

    // The sum of the shifts since the level placed the scene.
    OrrinEngine::Vector3 m_Moved;
    bool m_Subscribed = false;
    // The developer overlay the scene held at Start, which notes the moved particles while it lasts. Looked up
    // once: with no overlay every look-up for one searches all the loaded objects, milliseconds at a shift.
    Vorrel* m_Overlay = nullptr;
};

}
