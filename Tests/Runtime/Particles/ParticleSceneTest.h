#pragma once

#include "Runtime/Core/TimeManager.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Tests/Support/SceneTestSupport.h"

// Particle systems on game objects of the test scene, with a time manager in its slot whose frames last what
// each test asks (its fixed step stays 0.02 s). Systems still listed at the end show a leak of the active list.
class ParticleSceneTest : public SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A system on a new active game object at the position; the object gets its renderer too.
    ParticleSystem* MakeSystem(const char* name, const Vector3f& position = Vector3f::zero,
                               Orrin::GameObject* parent = nullptr);
    // The time manager's next frame lasts 1 / framesPerSecond seconds.
    void AdvanceFrame(int framesPerSecond);
    // A frame of the player's particle phases: the begin phase, then the end phase.
    void ParticleFrame(int framesPerSecond);

    TimeManager* m_Time = nullptr;
};

// A system that emits only what the test emits: no rate, no bursts.
void SilenceEmission(ParticleSystem& system);

// count particles at the origin with the velocity, size 1, colour (200, 100, 50, 255), seeds 1, 2, 3..., lifetime
// 1 of a start lifetime 2.
void FillAtRest(ParticleBuffer& buffer, uint32_t count, const Vector3f& velocity = Vector3f::zero);
