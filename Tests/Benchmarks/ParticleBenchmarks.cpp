// One frame of 100 playing particle systems of 1,000 particles each (gravity on, no emission, a 1/60 s frame,
// so one sub-step) through the player's particle phases, against a plain structure-of-arrays loop doing the
// same per-particle steps: gravity, the animated velocity cleared, ageing, moving and the bounds. Compare the
// pair on one thread (no job scheduler): the systems should be within 1.5x of the loop. The last benchmark runs
// the same frame on 0, 1 and 4 job workers (the scheduler made in each case, so the three compare the same
// frame), where 1 and 4 should not be slower than 0, also where the workers outnumber the cores.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"

namespace
{
constexpr int kSystems = 100;
constexpr int kParticles = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no particle dies during a run.
constexpr float kLifetime = 1e9f;

// Start states shared by both sides.
struct Start
{
    std::vector<Vector3f> position, velocity;
    Start() : position(kParticles), velocity(kParticles)
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (int i = 0; i < kParticles; ++i)
        {
            position[i] = Vector3f(unit(random), unit(random), unit(random));
            velocity[i] = Vector3f(unit(random), unit(random) + 3.0f, unit(random)) * 2.0f;
        }
    }
};

const Start& GetStart()
{
    static const Start start;
    return start;
}

TimeManager* StartEngine()
{
    static TimeManager* const time = [] {
        EnsureEngineClassesRegistered();
        Orrin::GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        ResolveClassMessageHandlers();
        // The systems' gravity comes from the physics settings.
        EnsurePhysicsStarted();
        CreatePhysicsManagerInSlot();
        auto* manager = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, manager);
        manager->SetCaptureFramerate(60);
        manager->Update();
        manager->Update();
        return manager;
    }();
    return time;
}

// The systems on their game objects, each holding the start particles and emitting nothing more.
struct Systems
{
    std::vector<Orrin::GameObject*> objects;
    TimeManager* time = nullptr;

    Systems()
    {
        time = StartEngine();
        const Start& start = GetStart();
        for (int s = 0; s < kSystems; ++s)
        {
            Orrin::GameObject* gameObject = CreateGameObjectWithTransform("Sparks", true);
            objects.push_back(gameObject);
            auto* system =
                static_cast<ParticleSystem*>(AddComponentToGameObject(gameObject, ParticleSystem::kClassID));
            system->GetEmissionModule().rate.SetScalar(0.0f);
            system->GetEmissionModule().m_BurstCount = 0;
            system->GetInitialModule().gravityModifier = 1.0f;
            system->GetInitialModule().maxNumParticles = kParticles;
            system->Play(false);
            for (int i = 0; i < kParticles; ++i)
            {
                ScriptParticle particle{};
                particle.position = start.position[i];
                particle.velocity = start.velocity[i];
                particle.size = 1.0f;
                particle.lifetime = particle.startLifetime = kLifetime;
                system->EmitScriptParticle(particle);
            }
        }
    }
    ~Systems()
    {
        ParticleSystem::SyncJobs();
        for (Orrin::GameObject* gameObject : objects)
            DestroyObjectImmediately(gameObject);
    }
    // Particles still live across the systems: the whole start set when nothing went wrong.
    double Live() const
    {
        ParticleSystem::SyncJobs();
        double live = 0;
        for (Orrin::GameObject* gameObject : objects)
            live += gameObject->QueryComponent<ParticleSystem>()->GetParticleCount();
        return live;
    }
    void Frame()
    {
        time->Update();
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
    }
};

void BM_ParticleSystems100x1000(benchmark::State& state)
{
    Systems systems;
    for (auto _ : state)
        systems.Frame();
    state.counters["live"] = systems.Live();
    state.SetItemsProcessed(state.iterations() * kSystems * kParticles);
}
BENCHMARK(BM_ParticleSystems100x1000);

// The reference: the same arrays per system, stepped by one plain loop each.
struct PlainSystem
{
    std::vector<Vector3f> position, velocity, animatedVelocity;
    std::vector<float> lifetime;
    Vector3f boundsMin, boundsMax;
};

void BM_PlainLoop100x1000(benchmark::State& state)
{
    const Start& start = GetStart();
    std::vector<PlainSystem> systems(kSystems);
    for (PlainSystem& system : systems)
    {
        system.position = start.position;
        system.velocity = start.velocity;
        system.animatedVelocity.assign(kParticles, Vector3f::zero);
        system.lifetime.assign(kParticles, kLifetime);
    }
    const Vector3f gravity = Vector3f(0.0f, -9.81f, 0.0f) * kFrame;
    for (auto _ : state)
    {
        for (PlainSystem& system : systems)
        {
            uint32_t count = uint32_t(system.lifetime.size());
            for (uint32_t i = 0; i < count; ++i)
            {
                system.velocity[i] = system.velocity[i] + gravity;
                system.animatedVelocity[i] = Vector3f::zero;
            }
            for (uint32_t i = 0; i < count;)
            {
                system.lifetime[i] -= kFrame;
                if (system.lifetime[i] < 0.0f)
                {
                    --count;
                    system.position[i] = system.position[count];
                    system.velocity[i] = system.velocity[count];
                    system.animatedVelocity[i] = system.animatedVelocity[count];
                    system.lifetime[i] = system.lifetime[count];
                }
                else
                    ++i;
            }
            for (uint32_t i = 0; i < count; ++i)
                system.position[i] = system.position[i] + (system.velocity[i] + system.animatedVelocity[i]) * kFrame;
            Vector3f minimum = system.position[0];
            Vector3f maximum = minimum;
            for (uint32_t i = 1; i < count; ++i)
            {
                minimum = Min(minimum, system.position[i]);
                maximum = Max(maximum, system.position[i]);
            }
            system.boundsMin = minimum - Vector3f(0.71f, 0.71f, 0.71f);
            system.boundsMax = maximum + Vector3f(0.71f, 0.71f, 0.71f);
        }
        benchmark::DoNotOptimize(systems.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSystems * kParticles);
}
BENCHMARK(BM_PlainLoop100x1000);

void BM_ParticleSystems100x1000OnWorkers(benchmark::State& state)
{
    Systems systems;
    SetJobWorkerCount(int(state.range(0)));
    CreateJobScheduler();
    for (auto _ : state)
        systems.Frame();
    state.counters["workers"] = GetJobScheduler()->GetWorkerCount();
    state.counters["live"] = systems.Live();
    DestroyJobScheduler();
    SetJobWorkerCount(-1);
    state.SetItemsProcessed(state.iterations() * kSystems * kParticles);
}
BENCHMARK(BM_ParticleSystems100x1000OnWorkers)->ArgName("workers")->Arg(0)->Arg(1)->Arg(4)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
