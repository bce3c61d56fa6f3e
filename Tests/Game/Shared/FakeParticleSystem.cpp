/*
 * Fakes the particle module's component and sets up scenes for effects that drive it. The internal
 * calls bound by Install update flags on the native ParticleSystem and log plays, stops and
 * emission changes to g_Calls, while the alive query is answered from those flags and the game
 * clock. The fixture's SetUp keeps the needed order: the class is registered, then the scene is
 * set up, then the calls are bound.
 */
#include "Tests/Game/Shared/FakeParticleSystem.h"

#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace FakeParticles
{

IMPLEMENT_OBJECT_CLASS(ParticleSystem)

std::vector<std::string> g_Calls;

namespace
{
ParticleSystem& FakeParticleSelf(ScriptingObjectPtr self)
{
    // A destroyed system raises, as the module's calls do.
    return *ScriptingObjectToNativeOrThrow<ParticleSystem>(self);
}

void RecordParticleCall(const char* what, ParticleSystem& system, const char* suffix = "")
{
    // The suffix brings its own leading space, giving for example "Emission Smoke off".
    g_Calls.push_back(std::string(what) + " " + system.GetGameObject().GetName() + suffix);
}

void FakeParticlePlay(ScriptingObjectPtr self)
{
    ParticleSystem& system = FakeParticleSelf(self);
    system.playing = true;
    RecordParticleCall("Play", system);
}

void FakeParticleStop(ScriptingObjectPtr self)
{
    ParticleSystem& system = FakeParticleSelf(self);
    system.playing = false;
    RecordParticleCall("Stop", system);
}

bool FakeParticleIsAlive(ScriptingObjectPtr self)
{
    // Not logged, so an effect that polls this doesn't fill g_Calls.
    return IsAlive(FakeParticleSelf(self));
}

void FakeParticleSetEmission(ScriptingObjectPtr self, bool value)
{
    ParticleSystem& system = FakeParticleSelf(self);
    system.emission = value;
    RecordParticleCall("Emission", system, value ? " on" : " off");
}
}

bool IsAlive(const ParticleSystem& system)
{
    // The end is exclusive: with liveUntil at 1.0 a system that doesn't loop is alive at 0.875 and
    // dead at 1.0, even if still marked as playing. A stopped loop likewise lives on until
    // liveUntil.
    return (system.playing && system.looping) || GetTimeManager()->GetCurTime() < system.liveUntil;
}

void RegisterClass()
{
    RegisterTestClasses<ParticleSystem>();
}

void Install()
{
    auto add = [](const char* name, auto function) {
        ScriptRuntime::AddInternalCall(name, reinterpret_cast<const void*>(function));
    };
    add("OrrinEngine.ParticleSystem::Internal_Play", &FakeParticlePlay);
    add("OrrinEngine.ParticleSystem::Internal_Stop", &FakeParticleStop);
    add("OrrinEngine.ParticleSystem::Internal_IsAlive", &FakeParticleIsAlive);
    add("OrrinEngine.ParticleSystem::set_enableEmission", &FakeParticleSetEmission);
    // The list is global and would otherwise carry over calls from an earlier test.
    g_Calls.clear();
}

ParticleSystem& AddTo(Orrin::GameObject& gameObject)
{
    return *static_cast<ParticleSystem*>(AddComponentToGameObject(&gameObject, ParticleSystem::kClassID));
}

}

void ParticleSceneTest::SetUp()
{
    FakeParticles::RegisterClass();
    GameSceneTest::SetUp();
    FakeParticles::Install();
}

ScriptBehaviour* ParticleSceneTest::AddEffect(const char* name, ScriptRuntime::Class* klass)
{
    ScriptBehaviour* effect = AddInactive(name, klass);
    // Added while the object is still inactive, so the effect can find its particle system as soon
    // as the test activates it.
    FakeParticles::AddTo(*effect->GetGameObjectPtr());
    return effect;
}

Orrin::GameObject& ParticleSceneTest::NativeObject(OrrinEngine::Component* component)
{
    return static_cast<Orrin::Component*>(
               ScriptingObjectToNative(reinterpret_cast<ScriptingObjectPtr>(component), Orrin::Component::kClassID))
        ->GetGameObject();
}

FakeParticles::ParticleSystem& ParticleSceneTest::SystemOf(ScriptBehaviour* effect)
{
    // Dereferenced unchecked: the effect's object needs a particle system, as AddEffect gives it.
    return *effect->GetGameObjectPtr()->QueryComponent<FakeParticles::ParticleSystem>();
}

double ParticleSceneTest::Now()
{
    // The same clock IsAlive reads, so liveUntil = Now() + 0.5 runs out four kFrame steps later.
    return GetTimeManager()->GetCurTime();
}
