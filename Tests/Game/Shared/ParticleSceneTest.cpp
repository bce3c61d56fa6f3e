/*
 * Builds effect objects with particle systems, advances them by frames and reports their state by
 * object name. AddSystem records instance IDs, Systems turns them back into live objects, and
 * Stopping and Emitting filter that list. SetUp empties the record, so one run's systems do not
 * show up in the next.
 */
#include "Tests/Game/Shared/ParticleSceneTest.h"

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

void ParticleSceneTest::SetUp()
{
    GameSceneTest::SetUp();
    m_Systems.clear();
}

void ParticleSceneTest::TearDown()
{
    // The base teardown comes first, because the check below expects the scene's systems to have
    // left the active list.
    GameSceneTest::TearDown();
    EXPECT_TRUE(ParticleSystem::GetActiveSystems().empty()) << "a destroyed system stayed listed";
}

void ParticleSceneTest::Step(int frames, double deltaTime)
{
    for (int i = 0; i < frames; ++i)
    {
        Frame(deltaTime);
        // Behaviours have already run, so a stop they request takes part in this same frame's
        // particle update.
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
    }
}

ScriptBehaviour* ParticleSceneTest::AddEffect(const char* name, ScriptRuntime::Class* klass)
{
    ScriptBehaviour* effect = AddInactive(name, klass);
    AddSystem(*effect->GetGameObjectPtr());
    return effect;
}

ParticleSystem& ParticleSceneTest::AddSystem(Orrin::GameObject& gameObject)
{
    auto* system = static_cast<ParticleSystem*>(AddComponentToGameObject(&gameObject, ParticleSystem::kClassID));
    // An ID is kept, not a pointer, because an effect under test may destroy its object.
    m_Systems.push_back(system->GetInstanceID());
    return *system;
}

void ParticleSceneTest::MakeBurst(ParticleSystem& system, float lifetime)
{
    system.GetSettings().looping = false;
    system.GetSettings().lengthInSec = 0.1f;
    EmissionModule& emission = system.GetEmissionModule();
    // With no continuous rate the burst is the only source: a 0.8 s particle is alive at a 0.5 s
    // check and gone by 1.0 s.
    emission.rate.SetScalar(0.0f);
    emission.m_BurstCount = lifetime > 0.0f ? 1 : 0;
    emission.burstCounts[0] = 1;
    emission.burstTimes[0] = 0.0f;
    system.GetInitialModule().startLifetime.SetScalar(lifetime);
}

std::vector<const ParticleSystem*> ParticleSceneTest::Systems() const
{
    std::vector<const ParticleSystem*> systems;
    // A destroyed system's ID gives null and is skipped.
    for (int id : m_Systems)
        if (auto* system = static_cast<const ParticleSystem*>(Object::IDToPointer(id)))
            systems.push_back(system);
    return systems;
}

std::vector<std::string> ParticleSceneTest::Stopping() const
{
    std::vector<std::string> names;
    for (const ParticleSystem* system : Systems())
        if (system->IsActiveInHierarchy() && system->GetRuntime().stopEmitting)
            names.push_back(system->GetGameObject().GetName());
    return names;
}

std::vector<std::string> ParticleSceneTest::Emitting() const
{
    std::vector<std::string> names;
    for (const ParticleSystem* system : Systems())
        if (system->IsActiveInHierarchy() && system->GetEmissionModule().enabled)
            names.push_back(system->GetGameObject().GetName());
    return names;
}

Orrin::GameObject& ParticleSceneTest::NativeObject(OrrinEngine::Component* component)
{
    return static_cast<Orrin::Component*>(
               ScriptingObjectToNative(reinterpret_cast<ScriptingObjectPtr>(component), Orrin::Component::kClassID))
        ->GetGameObject();
}

ParticleSystem& ParticleSceneTest::SystemOf(ScriptBehaviour* effect)
{
    // The effect's own object must carry a system, as AddEffect ensures.
    return *effect->GetGameObjectPtr()->QueryComponent<ParticleSystem>();
}

double ParticleSceneTest::Now()
{
    return GetTimeManager()->GetCurTime();
}
