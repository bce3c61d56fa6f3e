#pragma once

#include "Tests/Game/Shared/GameSceneTest.h"

#include <string>
#include <vector>

class ParticleSystem;
namespace Orrin
{
class GameObject;
}
namespace OrrinEngine
{
class Component;
}

// Effect components on the frame-stepped scene beside real particle systems, which each frame steps after
// the behaviours. Frames of an eighth of a second add up to the effects' half-second checks without rounding.
class ParticleSceneTest : public GameSceneTest
{
protected:
    static constexpr double kFrame = 0.125;

    void SetUp() override;
    void TearDown() override;
    // Frames as the fixture steps them, then the particle update of each.
    void Step(int frames, double deltaTime);

    // A script behaviour of the class on a new inactive object with a particle system; the test activates it.
    ScriptBehaviour* AddEffect(const char* name, ScriptRuntime::Class* klass);
    // A looping system that plays on awake, with the component's defaults; remembered under its object's name.
    ParticleSystem& AddSystem(Orrin::GameObject& gameObject);
    // One cycle of 0.1 s with a single particle at its start living `lifetime` seconds; none for 0.
    static void MakeBurst(ParticleSystem& system, float lifetime);
    // The names of the active systems added that have stopped emitting, in the order they were added.
    std::vector<std::string> Stopping() const;
    // The names of the active systems added whose emission module is on, in the order they were added.
    std::vector<std::string> Emitting() const;

    static Orrin::GameObject& NativeObject(OrrinEngine::Component* component);
    static ParticleSystem& SystemOf(ScriptBehaviour* effect);
    // The game time of the frame just run.
    static double Now();

private:
    std::vector<const ParticleSystem*> Systems() const;
    std::vector<int> m_Systems;
};
