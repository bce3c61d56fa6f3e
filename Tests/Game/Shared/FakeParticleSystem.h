#pragma once

#include "Runtime/Core/Component.h"
#include "Tests/Game/Shared/GameSceneTest.h"

#include <string>
#include <vector>

namespace Orrin
{
class GameObject;
}
namespace OrrinEngine
{
class Component;
}

// The particle module is not part of the engine yet: its component is faked at the script API's edge, as an
// engine class of the module's name whose internal calls record what the game asks and answer alive or not
// as the test scripts it.
namespace FakeParticles
{

class ParticleSystem : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(ParticleSystem, Orrin::Component, 198)
public:
    ParticleSystem(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode) {}

    bool playing = true;
    bool looping = false;
    bool emission = true;
    // Game time at which the last particle dies.
    double liveUntil = 0;
};

// What the game asked, in order: "Play <object>", "Stop <object>", "Emission <object> on" or "... off".
extern std::vector<std::string> g_Calls;

// Alive while playing a loop, or while particles live.
bool IsAlive(const ParticleSystem& system);

// Registers the class; call before the test's scene is set up.
void RegisterClass();
// Adds the internal calls and forgets earlier calls; call after the bindings are registered.
void Install();
ParticleSystem& AddTo(Orrin::GameObject& gameObject);

}

// Effect components on the player loop beside the fake particle systems. Frames of an eighth of a second add up
// to the effects' half-second checks without rounding.
class ParticleSceneTest : public GameSceneTest
{
protected:
    static constexpr double kFrame = 0.125;

    void SetUp() override;
    // A script behaviour of the class on a new inactive object with a particle system; the test activates it.
    ScriptBehaviour* AddEffect(const char* name, ScriptRuntime::Class* klass);
    static Orrin::GameObject& NativeObject(OrrinEngine::Component* component);
    static FakeParticles::ParticleSystem& SystemOf(ScriptBehaviour* effect);
    // The game time of the frame just run.
    static double Now();
};
