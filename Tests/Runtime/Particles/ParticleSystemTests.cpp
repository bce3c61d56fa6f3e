#include "Tests/Runtime/Particles/ParticleSceneTest.h"

#include <algorithm>
#include <vector>

#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Particles/CollisionModule.h"
#include "Runtime/Particles/ColorModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Particles/SubModule.h"
#include "Runtime/Particles/VelocityModules.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Support/LogCapture.h"

namespace
{
ScriptParticle Record(float lifetime, float startLifetime, float x = 0.0f)
{
    ScriptParticle particle = {};
    particle.position = Vector3f(x, 0.0f, 0.0f);
    particle.size = 1.0f;
    particle.color = ColorRGBA32(255, 255, 255, 255);
    particle.lifetime = lifetime;
    particle.startLifetime = startLifetime;
    return particle;
}

using ParticleSystemTest = ParticleSceneTest;

// Updates are cut into equal sub-steps of at most 0.03 s, or into the fixed step; a speed of 0 stops time.
TEST_F(ParticleSystemTest, SubSteps)
{
    EXPECT_FLOAT_EQ(ParticleSystem::GetSubStepSize(false, 0.1f), 0.025f);
    EXPECT_FLOAT_EQ(ParticleSystem::GetSubStepSize(false, 0.02f), 0.02f);
    EXPECT_FLOAT_EQ(ParticleSystem::GetSubStepSize(true, 0.5f), 0.02f);

    ParticleSystem* system = MakeSystem("Steps");
    ASSERT_TRUE(system->IsPlaying());
    ParticleSystemRuntime& runtime = system->GetRuntime();
    system->Update(system->GetMainBuffer(), 0.1f, false, false, 0);
    EXPECT_NEAR(runtime.cycleTime, 0.1f, 1e-6f);
    EXPECT_NEAR(runtime.accumulatedTime, 0.0f, 1e-6f);

    system->GetSettings().speed = 0.0f;
    system->Update(system->GetMainBuffer(), 0.1f, false, false, 0);
    EXPECT_NEAR(runtime.cycleTime, 0.1f, 1e-6f);
    system->Stop();
}

// A start delay of 0.5 s eats the first two updates of 0.2 s; the third starts the cycle with the 0.1 s left,
// in sub-steps of 0.2 / 7 s, and carries what is short of a whole step.
TEST_F(ParticleSystemTest, StartDelay)
{
    ParticleSystem* system = MakeSystem("Delayed");
    system->GetSettings().startDelay = 0.5f;
    system->Play();
    ParticleSystemRuntime& runtime = system->GetRuntime();
    system->Update(system->GetMainBuffer(), 0.2f, false, false, 0);
    EXPECT_NEAR(runtime.remainingStartDelay, 0.3f, 1e-6f);
    system->Update(system->GetMainBuffer(), 0.2f, false, false, 0);
    EXPECT_NEAR(runtime.remainingStartDelay, 0.1f, 1e-6f);
    EXPECT_EQ(runtime.cycleTime, 0.0f);
    system->Update(system->GetMainBuffer(), 0.2f, false, false, 0);
    EXPECT_EQ(runtime.remainingStartDelay, 0.0f);
    const float step = 0.2f / 7.0f;
    EXPECT_NEAR(runtime.cycleTime, 3.0f * step, 1e-5f);
    EXPECT_NEAR(runtime.accumulatedTime, 0.1f - 3.0f * step, 1e-5f);
    system->Stop();
}

// A looping cycle wraps and counts its loops; one that does not loop stops at its end and stops emitting,
// keeping its particles until they die, and leaves the list once the last one has.
TEST_F(ParticleSystemTest, EndOfTheCycle)
{
    for (bool looping : {true, false})
    {
        SCOPED_TRACE(looping ? "looping" : "once");
        ParticleSystem* system = MakeSystem("Cycle");
        system->GetSettings().lengthInSec = 1.0f;
        system->GetSettings().looping = looping;
        system->GetInitialModule().startLifetime.SetScalar(0.1f);
        system->GetEmissionModule().rate.SetScalar(100.0f);
        ParticleSystemRuntime& runtime = system->GetRuntime();
        runtime.cycleTime = 0.5f;
        system->Update(system->GetMainBuffer(), 0.02f, false, false, 0);
        runtime.cycleTime = 0.99f;
        system->Update(system->GetMainBuffer(), 0.02f, false, false, 0);
        if (looping)
        {
            EXPECT_NEAR(runtime.cycleTime, 0.01f, 1e-5f);
            EXPECT_EQ(runtime.completedLoops, 1);
            EXPECT_FALSE(runtime.stopEmitting);
            system->Stop();
        }
        else
        {
            EXPECT_EQ(runtime.cycleTime, 1.0f);
            EXPECT_TRUE(runtime.stopEmitting);
            EXPECT_TRUE(runtime.needsRestart);
        }
        ASSERT_GT(system->GetParticleCount(), 0u);
        ParticleFrame(20);
        EXPECT_TRUE(system->IsPlaying());
        ParticleFrame(20);
        ParticleFrame(20);
        EXPECT_EQ(system->GetParticleCount(), 0u);
        EXPECT_FALSE(system->IsPlaying());
        EXPECT_FALSE(system->IsInActiveList());
    }
}

// Rate particles are spread over the step they are born in (ages (k + accumulator) x spacing of it), burst
// particles start at its end; one older than its lifetime is gone at once, and the particle moved into its slot
// takes that slot's age; the cap is never passed.
TEST_F(ParticleSystemTest, EmissionWithinAStep)
{
    ParticleSystem* system = MakeSystem("Spread");
    system->Stop();
    system->GetShapeModule().enabled = false;
    system->GetInitialModule().startLifetime.SetScalar(10.0f);
    ParticleSystemRuntime& runtime = system->GetRuntime();
    ParticleBuffer& buffer = system->GetMainBuffer();
    runtime.emission = {1.0f / 3.5f, 0.5f};
    system->EmitParticles(buffer, 0.0f, 1.0f, 3, 5, 0.0f);
    ASSERT_EQ(buffer.GetCount(), 5u);
    const float ages[] = {0.5f / 3.5f, 1.5f / 3.5f, 2.5f / 3.5f, 0.0f, 0.0f};
    for (uint32_t i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(buffer.lifetime[i], 10.0f - ages[i], 1e-5f) << i;
        // Start speed 1 along the system's forward axis.
        EXPECT_NEAR(buffer.position[i].z, ages[i], 1e-5f) << i;
    }

    buffer.Resize(0);
    system->GetInitialModule().startLifetime.SetScalar(0.3f);
    system->EmitParticles(buffer, 0.0f, 1.0f, 3, 5, 0.0f);
    ASSERT_EQ(buffer.GetCount(), 1u);
    EXPECT_NEAR(buffer.lifetime[0], 0.3f - 0.5f / 3.5f, 1e-5f);

    system->GetInitialModule().maxNumParticles = 4;
    system->EmitParticles(buffer, 0.0f, 1.0f, 0, 5, 0.0f);
    EXPECT_EQ(buffer.GetCount(), 4u);
    system->GetInitialModule().maxNumParticles = 0;
    system->EmitParticles(buffer, 0.0f, 1.0f, 0, 5, 0.0f);
    EXPECT_EQ(buffer.GetCount(), 0u);
}

// The play states: a new system is not alive; Play restarts the cycle every time until a Simulate has run,
// which pauses it (alive, not playing, not listed) so that Play resumes; Stop lets the particles live on;
// Clear of a stopping system stops it at once; inactive objects do not play.
TEST_F(ParticleSystemTest, PlayStopClearSimulate)
{
    ParticleSystem* system = Add<ParticleSystem>(Make("States", nullptr, false));
    EXPECT_FALSE(system->IsAlive());
    system->Play();
    EXPECT_FALSE(system->IsPlaying());
    system->GetGameObject().Activate();
    ASSERT_TRUE(system->IsPlaying());
    EXPECT_TRUE(system->IsInActiveList());

    ParticleSystemRuntime& runtime = system->GetRuntime();
    runtime.cycleTime = 2.0f;
    runtime.completedLoops = 3;
    system->Play();
    EXPECT_EQ(runtime.cycleTime, 0.0f);
    EXPECT_EQ(runtime.completedLoops, 0);

    system->GetEmissionModule().rate.SetScalar(20.0f);
    system->Simulate(1.0f, true);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    EXPECT_FALSE(system->IsInActiveList());
    EXPECT_NEAR(runtime.cycleTime, 1.0f, 1e-4f);
    const uint32_t simulated = system->GetParticleCount();
    EXPECT_NEAR(double(simulated), 20.0, 1.0);
    system->Play();
    EXPECT_NEAR(runtime.cycleTime, 1.0f, 1e-4f);
    EXPECT_EQ(system->GetParticleCount(), simulated);

    system->Stop();
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(runtime.stopEmitting);
    system->Clear();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_FALSE(system->IsInActiveList());
    EXPECT_FALSE(system->IsAlive());

    // A non-looping system asked past its duration and longest lifetime ends stopped and empty.
    system->GetSettings().looping = false;
    system->Simulate(100.0f, true);
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_FALSE(system->IsAlive());
}

// A jump ahead of a system whose motion has a closed form records its emissions and places each particle once,
// where stepping it would have put it: the same particles, ages and positions (force within the error of
// stepping it); a batch whose particles have all died is dropped.
TEST_F(ParticleSystemTest, AJumpAheadPlacesItsParticlesWhereSteppingWould)
{
    struct Particle
    {
        float lifetime;
        Vector3f position;
    };
    ParticleSystem* system = nullptr;
    auto jump = [&](bool closedForm, size_t& batches) {
        system = MakeSystem(closedForm ? "Placed" : "Stepped");
        system->GetShapeModule().enabled = false;
        system->GetSettings().lengthInSec = 2.0f;
        system->GetInitialModule().startLifetime.SetScalar(1.48f);
        system->GetEmissionModule().rate.SetScalar(20.0f);
        VelocityModule& velocity = system->GetVelocityModule();
        velocity.enabled = true;
        velocity.x.SetScalar(1.0f);
        velocity.y.SetScalar(0.0f);
        velocity.z.SetScalar(0.0f);
        ForceModule& force = system->GetForceModule();
        force.enabled = true;
        force.x.SetScalar(0.0f);
        force.y.SetScalar(-1.0f);
        force.z.SetScalar(0.0f);
        EXPECT_TRUE(system->ComputeSupportsFastForward());
        system->GetRuntime().supportsFastForward = closedForm;
        system->Simulate(5.0f, true);
        batches = system->GetRuntime().recordedEmissions.size();
        const ParticleBuffer& buffer = system->GetMainBuffer();
        std::vector<Particle> particles;
        for (uint32_t i = 0; i < buffer.GetCount(); ++i)
            particles.push_back({buffer.lifetime[i], buffer.position[i]});
        std::sort(particles.begin(), particles.end(),
                  [](const Particle& a, const Particle& b) { return a.lifetime < b.lifetime; });
        return particles;
    };
    size_t steppedBatches = 0;
    size_t placedBatches = 0;
    const std::vector<Particle> stepped = jump(false, steppedBatches);
    const std::vector<Particle> placed = jump(true, placedBatches);
    EXPECT_EQ(steppedBatches, 0u);
    // Every batch left holds a living particle: no more than the particles, about one per fixed step of life.
    EXPECT_GT(placedBatches, 0u);
    EXPECT_LE(placedBatches, placed.size());
    ASSERT_EQ(placed.size(), stepped.size());
    ASSERT_NEAR(double(placed.size()), 29.6, 1.5);
    for (size_t i = 0; i < placed.size(); ++i)
    {
        const float age = 1.48f - placed[i].lifetime;
        EXPECT_NEAR(placed[i].lifetime, stepped[i].lifetime, 1e-4f) << i;
        // Start speed 1 along z, the velocity curve 1 along x, the force -1 along y.
        EXPECT_NEAR(placed[i].position.x, age, 1e-4f) << i;
        EXPECT_NEAR(placed[i].position.z, age, 1e-4f) << i;
        EXPECT_NEAR(placed[i].position.y, -0.5f * age * age, 1e-4f) << i;
        EXPECT_NEAR(placed[i].position.y, stepped[i].position.y, 0.05f) << i;
        EXPECT_NEAR(placed[i].position.x, stepped[i].position.x, 1e-3f) << i;
    }

    // The jump's system can be culled: its bounds come from its curves, not its particles (start speed 1 along z,
    // velocity 1 along x and force -1 along y over the longest life of 1.48 s), grown by 0.71 of the size 1.
    const float life = 1.48f;
    const Vector3f expectedMin(-0.71f, -0.5f * life * life - 0.71f, -0.71f);
    const Vector3f expectedMax(life + 0.71f, 0.71f, life + 0.71f);
    const ParticleSystemRuntime& runtime = system->GetRuntime();
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_NEAR((&runtime.boundsMin.x)[k], (&expectedMin.x)[k], 1e-4f) << k;
        EXPECT_NEAR((&runtime.boundsMax.x)[k], (&expectedMax.x)[k], 1e-4f) << k;
    }
}

// A prewarmed loop starts as if it had run for a while; a prewarm without a loop does nothing.
TEST_F(ParticleSystemTest, Prewarm)
{
    for (bool looping : {true, false})
    {
        ParticleSystem* system = Add<ParticleSystem>(Make("Warm", nullptr, false));
        system->GetSettings().prewarm = true;
        system->GetSettings().looping = looping;
        system->GetInitialModule().startLifetime.SetScalar(2.0f);
        system->GetEmissionModule().rate.SetScalar(10.0f);
        system->GetGameObject().Activate();
        EXPECT_TRUE(system->IsPlaying());
        EXPECT_EQ(system->GetRuntime().cycleTime, 0.0f);
        if (looping)
        {
            EXPECT_NEAR(double(system->GetParticleCount()), 20.0, 1.5);
        }
        else
        {
            EXPECT_EQ(system->GetParticleCount(), 0u);
        }
        system->Stop();
        system->Clear();
    }
}

// Script particles: an emitted one lives at most its start lifetime, written back into the caller's record,
// and starts the system without emission; a dead one is ignored. Setting particles drops those below 0 and
// keeps the others (not their order); reading copies out as many as asked.
TEST_F(ParticleSystemTest, ScriptParticles)
{
    ParticleSystem* system = MakeSystem("Script");
    system->Stop();
    system->Clear();
    ScriptParticle particle = Record(9.0f, 2.0f);
    particle.animatedVelocity = Vector3f(1, 2, 3);
    system->EmitScriptParticle(particle);
    EXPECT_EQ(particle.lifetime, 2.0f);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(system->GetRuntime().stopEmitting);
    ASSERT_EQ(system->GetParticleCount(), 1u);
    EXPECT_EQ(system->GetMainBuffer().animatedVelocity[0], Vector3f::zero);
    ScriptParticle dead = Record(0.0f, 2.0f);
    system->EmitScriptParticle(dead);
    EXPECT_EQ(system->GetParticleCount(), 1u);

    std::vector<ScriptParticle> records = {Record(1, 5, 0), Record(-1, 5, 1), Record(2, 5, 2), Record(-0.5f, 5, 3),
                                           Record(3, 5, 4)};
    system->SetScriptParticles(records.data(), uint32_t(records.size()));
    ASSERT_EQ(system->GetParticleCount(), 3u);
    std::vector<ScriptParticle> out(2);
    system->GetScriptParticles(out.data(), 2);
    std::vector<float> kept;
    for (uint32_t i = 0; i < 3; ++i)
        kept.push_back(system->GetMainBuffer().position[i].x);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<float>{0, 2, 4}));
    EXPECT_EQ(out[0].position.x, system->GetMainBuffer().position[0].x);
    // Script access stores the rotation axis and both accumulators from then on.
    EXPECT_TRUE(system->GetMainBuffer().UsesAxisOfRotation());
    EXPECT_EQ(system->GetMainBuffer().GetNumEmitAccumulators(), 2);

    // A burst emitted one at a time keeps every particle's fields as the arrays grow under it.
    system->Clear();
    for (int i = 0; i < 40; ++i)
    {
        ScriptParticle one = Record(1.0f, 1.0f, float(i));
        one.axisOfRotation = Vector3f(0.0f, 0.0f, 1.0f);
        system->EmitScriptParticle(one);
    }
    ASSERT_EQ(system->GetParticleCount(), 40u);
    const ParticleBuffer& burst = system->GetMainBuffer();
    for (uint32_t i = 0; i < 40; ++i)
    {
        EXPECT_EQ(burst.position[i].x, float(i)) << i;
        EXPECT_EQ(burst.axisOfRotation[i], Vector3f(0.0f, 0.0f, 1.0f)) << i;
        EXPECT_EQ(burst.emitAccumulator[1][i], 0.0f) << i;
    }
    EXPECT_GE(burst.position.capacity(), 40u);
    system->Clear();
}

// Particles from the second buffer join the main one with every array the main one stores, defaults where the
// second buffer had none, so all arrays keep the particle count.
TEST_F(ParticleSystemTest, MergingTheSecondBufferKeepsTheArraysInStep)
{
    ParticleSystem* system = MakeSystem("Merge");
    system->Stop();
    system->EnsureScriptAccessArrays();
    ParticleBuffer& main = system->GetMainBuffer();
    ScriptParticle first = Record(1, 1);
    first.axisOfRotation = Vector3f(1, 0, 0);
    main.AddParticle(first);
    ParticleBuffer& second = system->GetSecondBuffer();
    second.AddParticle(Record(1, 1, 5));
    second.AddParticle(Record(1, 1, 6));
    system->MergeSecondBuffer();
    ASSERT_EQ(main.GetCount(), 3u);
    EXPECT_EQ(second.GetCount(), 0u);
    EXPECT_EQ(main.axisOfRotation.size(), 3u);
    EXPECT_EQ(main.emitAccumulator[1].size(), 3u);
    EXPECT_EQ(main.axisOfRotation[0], Vector3f(1, 0, 0));
    EXPECT_EQ(main.axisOfRotation[2], Vector3f::yAxis);
    EXPECT_EQ(main.emitAccumulator[0][2], 0.0f);
    EXPECT_EQ(main.position[2].x, 6.0f);
    system->Clear();
}

// The quality level's raycast budget is shared among the world-collision systems of medium and low quality:
// an even share first, then what is left to those that can use more. A low-quality system casts one frame in
// five; a high-quality one a ray per particle.
TEST_F(ParticleSystemTest, RaycastBudgetSharing)
{
    auto* quality = CreateObjectFromCode<QualitySettings>();
    quality->Reset();
    quality->GetCurrent().particleRaycastBudget = 10;
    SetManagerInSlot(kQualitySettingsSlot, quality);
    std::vector<ParticleSystem*> systems;
    for (uint32_t particles : {2u, 10u, 10u})
    {
        ParticleSystem* system = MakeSystem("Collider");
        system->GetCollisionModule().enabled = true;
        system->GetCollisionModule().type = CollisionModule::kWorld;
        system->GetCollisionModule().quality = CollisionModule::kMedium;
        system->GetMainBuffer().Resize(particles);
        systems.push_back(system);
    }
    ParticleSystem::DistributeCollisionBudget();
    std::vector<int32_t> budgets;
    for (ParticleSystem* system : systems)
        budgets.push_back(system->GetRaycastBudget());
    EXPECT_EQ(budgets, (std::vector<int32_t>{2, 5, 3}));

    systems[0]->GetCollisionModule().quality = CollisionModule::kHigh;
    systems[1]->GetCollisionModule().enabled = false;
    systems[2]->GetCollisionModule().quality = CollisionModule::kLow;
    std::vector<int32_t> lowBudgets;
    for (int frame = 0; frame < 10; ++frame)
    {
        ParticleSystem::DistributeCollisionBudget();
        EXPECT_EQ(systems[0]->GetRaycastBudget(), 2);
        EXPECT_EQ(systems[1]->GetRaycastBudget(), 0);
        lowBudgets.push_back(systems[2]->GetRaycastBudget());
    }
    EXPECT_EQ(lowBudgets, (std::vector<int32_t>{0, 0, 0, 0, 10, 0, 0, 0, 0, 10}));

    for (ParticleSystem* system : systems)
    {
        system->GetMainBuffer().Resize(0);
        system->Stop();
        system->Clear();
    }
    SetManagerInSlot(kQualitySettingsSlot, nullptr);
    DestroyObjectNow(quality);
}

// The frame: the begin phase queues one job per listed system on the scheduler and the first reader waits
// for them; a frame of no time queues nothing; an inactive object leaves the list at the next begin phase;
// a destroyed system leaves it at once, however it was listed.
TEST_F(ParticleSystemTest, FrameJobsAndTheActiveList)
{
    CreateJobScheduler();
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B", Vector3f(5, 0, 0));
    ParticleSystem* c = MakeSystem("C");
    for (ParticleSystem* system : {a, b, c})
        system->GetEmissionModule().rate.SetScalar(100.0f);
    // Not one that can be culled, whose bounds are an estimate from its curves.
    b->GetRuntime().supportsFastForward = false;
    ASSERT_EQ(ParticleSystem::GetActiveSystems().size(), 3u);

    AdvanceFrame(10);
    ParticleSystem::BeginUpdateAll();
    EXPECT_TRUE(ParticleSystem::JobsRunning());
    ParticleSystem::SyncJobs();
    EXPECT_FALSE(ParticleSystem::JobsRunning());
    EXPECT_EQ(a->GetParticleCount(), 10u);
    // The box of the particles with the margin of their size, handed to the renderer.
    const ParticleBuffer& particles = b->GetMainBuffer();
    float lowest = particles.position[0].x;
    for (uint32_t i = 0; i < particles.GetCount(); ++i)
        lowest = std::min(lowest, particles.position[i].x);
    EXPECT_FLOAT_EQ(b->GetRuntime().boundsMin.x, lowest - 0.71f);
    const AABB& bounds = b->GetGameObject().QueryComponent<ParticleSystemRenderer>()->GetLocalBounds();
    EXPECT_FLOAT_EQ(bounds.GetMin().x, lowest - 0.71f);
    ParticleSystem::EndUpdateAll();

    // The renderer flush before a camera draws finishes the frame's jobs first: the renderers' bounds are theirs.
    GetParticlesModule().initialize();
    AdvanceFrame(10);
    ParticleSystem::BeginUpdateAll();
    FlushRendererUpdates();
    EXPECT_FALSE(ParticleSystem::JobsRunning());
    ParticleSystem::EndUpdateAll();
    GetParticlesModule().cleanup();

    m_Time->SetTimeScale(0.0f);
    m_Time->Update();
    ParticleSystem::BeginUpdateAll();
    EXPECT_FALSE(ParticleSystem::JobsRunning());
    m_Time->SetTimeScale(1.0f);

    a->GetGameObject().SetActive(false);
    EXPECT_FALSE(a->IsInActiveList());
    b->GetRuntime().playing = false;
    a->GetGameObject().Activate();
    a->AddToActiveList();
    DestroyObjectImmediately(&c->GetGameObject());
    EXPECT_EQ(ParticleSystem::GetActiveSystems(), (std::vector<ParticleSystem*>{a, b}));
    b->GetGameObject().SetActive(false);
    b->AddToActiveList();
    ParticleFrame(10);
    EXPECT_EQ(ParticleSystem::GetActiveSystems(), std::vector<ParticleSystem*>{a});
    DestroyObjectImmediately(&a->GetGameObject());
    EXPECT_TRUE(ParticleSystem::GetActiveSystems().empty());
    DestroyJobScheduler();
}

// A frame records at most 1024 sub-emitter triggers: 2000 new sparks with two birth children would trigger 4000,
// and those beyond the buffer are dropped, not written past it.
TEST_F(ParticleSystemTest, AFrameRecordsAtMost1024SubEmitterTriggers)
{
    ParticleSystem* children[2];
    for (ParticleSystem*& child : children)
    {
        child = MakeSystem("Child");
        SilenceEmission(*child);
        child->GetEmissionModule().burstCounts[0] = 1;
        child->GetEmissionModule().m_BurstCount = 1;
        child->GetSettings().looping = false;
        child->GetInitialModule().maxNumParticles = 5000;
    }
    ParticleSystem* parent = MakeSystem("Parent");
    SilenceEmission(*parent);
    parent->GetEmissionModule().burstCounts[0] = 2000;
    parent->GetEmissionModule().m_BurstCount = 1;
    parent->GetInitialModule().maxNumParticles = 3000;
    parent->GetSubModule().enabled = true;
    parent->GetSubModule().subEmitters[0] = children[0];
    parent->GetSubModule().subEmitters[1] = children[1];
    // The burst's sparks are born at the end of the first frame's step and trigger their children in the next.
    ParticleFrame(50);
    ASSERT_EQ(parent->GetParticleCount(), 2000u);
    ParticleFrame(50);
    EXPECT_EQ(children[0]->GetParticleCount() + children[1]->GetParticleCount(), 1024u);
    for (ParticleSystem* s : {parent, children[0], children[1]})
    {
        s->GetMainBuffer().Resize(0);
        s->Stop();
        s->Clear();
    }
    parent->GetSubModule().subEmitters[0] = parent->GetSubModule().subEmitters[1] = nullptr;
}

// A system on a new object brings its renderer with no material; one awoken without play-on-awake waits.
TEST_F(ParticleSystemTest, AddingAndAwaking)
{
    ParticleSystem* system = MakeSystem("With renderer");
    auto* renderer = system->GetGameObject().QueryComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterials()[0].GetInstanceID(), 0);
    system->Stop();
    system->Clear();

    Orrin::GameObject* quiet = Make("Quiet", nullptr, false);
    ParticleSystem* waiting = Add<ParticleSystem>(quiet);
    waiting->GetSettings().playOnAwake = false;
    quiet->Activate();
    EXPECT_FALSE(waiting->IsPlaying());
    EXPECT_FALSE(waiting->IsInActiveList());
}

// A trigger carried out into a child: at the request's position, facing along its velocity (the identity for
// none), starting the child when it held nothing; a request for no particles does nothing.
TEST_F(ParticleSystemTest, EmittingASubEmitterRequest)
{
    ParticleSystem* child = MakeSystem("Child");
    child->Stop();
    child->Clear();
    SilenceEmission(*child);
    SubEmitRequest request = {};
    request.position = Vector3f(1, 2, 3);
    request.count = 0;
    child->EmitFromSubEmitRequest(request, false);
    EXPECT_EQ(child->GetParticleCount(), 0u);
    EXPECT_FALSE(child->IsPlaying());

    request.count = 2;
    child->EmitFromSubEmitRequest(request, false);
    ASSERT_EQ(child->GetParticleCount(), 2u);
    EXPECT_TRUE(child->IsPlaying());
    child->GetShapeModule().enabled = false;
    request.velocity = Vector3f(0, 3, 0);
    child->EmitFromSubEmitRequest(request, true);
    ASSERT_EQ(child->GetSecondBuffer().GetCount(), 2u);
    EXPECT_NEAR(child->GetSecondBuffer().position[0].y, 2.0f, 1e-5f);
    // Start speed 1 along the request's direction.
    EXPECT_NEAR(child->GetSecondBuffer().velocity[0].y, 1.0f, 1e-5f);
    child->Stop();
    child->Clear();
}

// Stored settings are repaired as they are read: the cycle length, a colour-by-speed range, a cone wider than
// a half-space, more than four bursts, and a reference from the sub-emitters to the system itself, which would
// trigger it from its own particles.
TEST_F(ParticleSystemTest, LoadingRepairsStoredValues)
{
    ParticleSystem* system = Add<ParticleSystem>(Make("Stored", nullptr, false));
    system->GetSettings().lengthInSec = 0.05f;
    system->GetSettings().speed = -2.0f;
    system->GetColorBySpeedModule().range = Vector2f(5.0f, 2.0f);
    system->GetShapeModule().angle = 120.0f;
    system->GetEmissionModule().m_BurstCount = 6;
    system->GetSubModule().subEmitters[4] = system;
    system->GetInitialModule().enabled = false;
    std::vector<uint8_t> stored;
    WriteObjectToBuffer(*system, stored, kCloneTransfer);
    LogCapture log;
    ReadObjectFromBuffer(*system, stored, kCloneTransfer);
    EXPECT_FLOAT_EQ(system->GetSettings().lengthInSec, 0.1f);
    EXPECT_EQ(system->GetSettings().speed, 0.0f);
    EXPECT_FLOAT_EQ(system->GetColorBySpeedModule().range.x, 1.999f);
    EXPECT_EQ(system->GetShapeModule().angle, 90.0f);
    EXPECT_EQ(system->GetEmissionModule().m_BurstCount, 4);
    EXPECT_EQ(system->GetSubModule().subEmitters[4].GetInstanceID(), 0);
    EXPECT_TRUE(system->GetInitialModule().enabled);
    EXPECT_TRUE(system->GetRuntime().fastForwardInvalid);
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"A particle system cannot be its own sub-emitter; the reference was dropped."});
}

// The stored form: the game object, the eight settings directly under the component, then the sixteen module
// blocks, each named after its type and starting with its enabled flag.
TEST_F(ParticleSystemTest, StoredLayout)
{
    ParticleSystem* system = Add<ParticleSystem>(Make("Layout", nullptr, false));
    TypeTree tree;
    BuildObjectTypeTree(*system, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "m_GameObject", "lengthInSec", "startDelay", "speed", "randomSeed", "looping", "prewarm",
                         "playOnAwake", "moveWithTransform", "InitialModule", "ShapeModule", "EmissionModule",
                         "SizeModule", "RotationModule", "ColorModule", "UVModule", "VelocityModule", "ForceModule",
                         "ExternalForcesModule", "ClampVelocityModule", "SizeBySpeedModule",
                         "RotationBySpeedModule", "ColorBySpeedModule", "CollisionModule", "SubModule"}));
    int index = 0;
    for (const TypeTree& module : tree.m_Children)
    {
        if (index++ < 9)
            continue;
        EXPECT_EQ(module.m_Type, module.m_Name);
        ASSERT_FALSE(module.m_Children.empty());
        EXPECT_EQ(module.m_Children.front().m_Name, "enabled");
    }
}
} // namespace
