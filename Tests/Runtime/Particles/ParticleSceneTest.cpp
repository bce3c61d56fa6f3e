/*
 * Gives particle tests a scene whose clock they drive by hand. Setup installs a time manager,
 * systems are then built on scene objects, and each frame moves the clock before the particle
 * phases run. Teardown undoes this in reverse, the clock going last.
 */
#include "Tests/Runtime/Particles/ParticleSceneTest.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

void ParticleSceneTest::SetUp()
{
    SceneTest::SetUp();
    ParticleSystem::InitializeClass();
    ParticleSystemRenderer::InitializeClass();
    ResolveClassMessageHandlers();
    m_Time = CreateObjectFromCode<TimeManager>();
    SetManagerInSlot(kTimeManagerSlot, m_Time);
    // The first frames after a reset take the nominal step; the tests start after them.
    AdvanceFrame(50);
    AdvanceFrame(50);
}

void ParticleSceneTest::TearDown()
{
    // Jobs may still be working on the systems' buffers, so they must finish before the scene
    // destroys the systems.
    ParticleSystem::SyncJobs();
    SceneTest::TearDown();
    EXPECT_TRUE(ParticleSystem::GetActiveSystems().empty());
    // The slot is emptied first so that it never points at a destroyed manager.
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    DestroyObjectNow(m_Time);
    m_Time = nullptr;
}

ParticleSystem* ParticleSceneTest::MakeSystem(const char* name, const Vector3f& position, Orrin::GameObject* parent)
{
    Orrin::GameObject* gameObject = Make(name, parent);
    // Placed before the component is added, because a system added to an active object starts
    // playing at once.
    T(gameObject).SetPosition(position);
    return Add<ParticleSystem>(gameObject);
}

void ParticleSceneTest::AdvanceFrame(int framesPerSecond)
{
    m_Time->SetCaptureFramerate(framesPerSecond);
    m_Time->Update();
}

void ParticleSceneTest::ParticleFrame(int framesPerSecond)
{
    AdvanceFrame(framesPerSecond);
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::EndUpdateAll();
}

void SilenceEmission(ParticleSystem& system)
{
    system.GetEmissionModule().rate.SetScalar(0.0f);
    // The entries of burstCounts stay; a test can fill one and raise the count again.
    system.GetEmissionModule().m_BurstCount = 0;
}

void FillAtRest(ParticleBuffer& buffer, uint32_t count, const Vector3f& velocity)
{
    buffer.Resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        buffer.position[i] = Vector3f::zero;
        buffer.velocity[i] = velocity;
        buffer.animatedVelocity[i] = Vector3f::zero;
        buffer.rotation[i] = 0.0f;
        buffer.size[i] = 1.0f;
        buffer.color[i] = ColorRGBA32(200, 100, 50, 255);
        buffer.randomSeed[i] = i + 1;
        buffer.lifetime[i] = 1.0f;
        buffer.startLifetime[i] = 2.0f;
    }
}
