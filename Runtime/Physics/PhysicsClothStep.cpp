// Hook 7 of the physics manager: the pass of the skinned cloths' scenes.
#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Physics/ClothInterface.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
// Steps one scene of the pool, as a job or inline. The smoothed time it reads is set by
// BeginClothSimulation before the first job is added, and scenes are skipped while that time is
// zero, so the division by step holds.
int32_t SimulateClothScene(void* userData)
{
    auto* scene = static_cast<PhysicsScene*>(userData);
    PhysicsManager& manager = GetPhysicsManager();
    TimeManager* time = GetTimeManager();
    const float fixedDelta = time != nullptr ? time->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep;
    const float step = manager.GetSmoothedClothTime();
    // The cloths' accelerations are set per fixed step; a frame of another length scales them.
    const float a = fixedDelta / step;
    // With a fixed step of 0.02 and a step of 0.01, a is 2: gravity of -9.81 becomes -19.62, which
    // over 0.01 adds the same velocity as -9.81 over 0.02.
    const Vector3f gravity = manager.GetGravity() * a;
    scene->SetGravity({gravity.x, gravity.y, gravity.z});
    for (int i = 0; i < scene->GetClothCount(); ++i)
    {
        PhysicsCloth* cloth = scene->GetCloth(i);
        const PhysicsVec3 e = cloth->GetExternalAcceleration();
        cloth->SetExternalAcceleration({e.x * a, e.y * a, e.z * a});
    }
    scene->Simulate(step);
    // Kit cloths are made only through the cloth module, which stays installed while any exists.
    ICloth* cloths = GetClothInterface();
    for (int i = 0; i < scene->GetClothCount(); ++i)
        if (void* owner = scene->GetCloth(i)->GetUserData(); owner != nullptr && cloths != nullptr)
            cloths->WriteBack(owner);
    return 0;
}
} // namespace

void PhysicsManager::SimulateCloth()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || GetMainScene() == nullptr)
        return;
    manager->BeginClothSimulation();
    manager->EndClothSimulation();
}

void PhysicsManager::BeginClothSimulation()
{
    TimeManager* time = GetTimeManager();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // A held value of zero takes the frame time whole; after that a new frame counts for one
    // percent. With 0.02 held, a frame of 0.03 gives 0.0201, so one slow frame barely moves the
    // cloth step.
    m_SmoothedClothTime = m_SmoothedClothTime == 0 ? delta : delta * 0.01f + m_SmoothedClothTime * 0.99f;
    if (ICloth* cloths = GetClothInterface())
        cloths->BeginSkinnedRendererPass();
    JobScheduler* scheduler = GetJobScheduler();
    std::vector<PhysicsScene*>& pool = GetClothScenePool();
    m_ClothJobGroup = scheduler != nullptr ? scheduler->OpenGroup(int(pool.size())) : -1;
    for (PhysicsScene*& scene : pool)
    {
        if (scene == nullptr)
            continue;
        if (scene->GetClothCount() == 0)
        {
            GetPhysicsSDK()->ReleaseScene(*scene);
            // The loop variable is a reference, so this empties the pool's slot; the pool keeps
            // its size.
            scene = nullptr;
            continue;
        }
        // A zero frame time would scale the accelerations without bound.
        if (m_SmoothedClothTime <= 0)
            continue;
        // Without a scheduler or a group, or when the job is refused, the scene is simulated here
        // on the calling thread.
        if (m_ClothJobGroup < 0 || !scheduler->AddJob(m_ClothJobGroup, &SimulateClothScene, scene))
            SimulateClothScene(scene);
    }
}

// Must follow BeginClothSimulation: the wait lets the jobs finish writing back before the renderer
// pass is closed.
void PhysicsManager::EndClothSimulation()
{
    if (m_ClothJobGroup >= 0)
    {
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitGroup(m_ClothJobGroup);
        // Marks the group as done, so another call doesn't wait on it.
        m_ClothJobGroup = -1;
    }
    if (ICloth* cloths = GetClothInterface())
        cloths->EndSkinnedRendererPass();
}
