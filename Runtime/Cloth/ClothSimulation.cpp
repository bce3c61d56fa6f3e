/*
 * Runs one frame's simulation of the pooled cloth scenes in two halves. The first half smooths the
 * frame time, collects the skinned vertices and starts a job per scene; the second waits for the
 * jobs and uploads the results. The job group and the renderer list are file-level state that
 * carries over from one half to the other, so the halves must run as a pair.
 */
#include "Runtime/Cloth/ClothSimulation.h"

#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Cloth/SkinnedCloth.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
// From the start of the pass to its end: its job group (-1 for none) and the renderers it skinned.
int s_ClothJobGroup = -1;
std::vector<SkinnedMeshRenderer*> s_ClothWork;

int32_t SimulateClothScene(void* userData)
{
    auto* scene = static_cast<PhysicsScene*>(userData);
    PhysicsManager& manager = GetPhysicsManager();
    TimeManager* time = GetTimeManager();
    const float fixedDelta = time != nullptr ? time->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep;
    // With a fixed step of 0.02 and a smoothed frame time of 0.01 the factor is 2. Acceleration
    // times step then equals what one fixed step would give.
    const float step = manager.GetSmoothedClothTime();
    // The cloths' accelerations are set per fixed step; a frame of another length scales them.
    const float a = fixedDelta / step;
    const Vector3f gravity = manager.GetGravity() * a;
    scene->SetGravity({gravity.x, gravity.y, gravity.z});
    for (int i = 0; i < scene->GetClothCount(); ++i)
    {
        PhysicsCloth* cloth = scene->GetCloth(i);
        const PhysicsVec3 e = cloth->GetExternalAcceleration();
        cloth->SetExternalAcceleration({e.x * a, e.y * a, e.z * a});
    }
    scene->Simulate(step);
    for (int i = 0; i < scene->GetClothCount(); ++i)
        if (auto* owner = static_cast<Orrin::SkinnedCloth*>(scene->GetCloth(i)->GetUserData()))
            owner->WriteBack();
    return 0;
}

void BeginClothSimulation(PhysicsManager& manager)
{
    TimeManager* time = GetTimeManager();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    const float smoothed = manager.GetSmoothedClothTime();
    // The first frame takes its time as it is; later ones move the average by a hundredth. An
    // average of 0.020 and a frame of 0.030 give 0.0201.
    manager.SetSmoothedClothTime(smoothed == 0 ? delta : delta * 0.01f + smoothed * 0.99f);
    UpdateSkinnedMeshesForCloth(s_ClothWork);
    JobScheduler* scheduler = GetJobScheduler();
    std::vector<PhysicsScene*>& pool = PhysicsManager::GetClothScenePool();
    s_ClothJobGroup = scheduler != nullptr ? scheduler->OpenGroup(int(pool.size())) : -1;
    // Taken by reference, so that releasing a scene also nulls its slot in the pool.
    for (PhysicsScene*& scene : pool)
    {
        if (scene == nullptr)
            continue;
        if (scene->GetClothCount() == 0)
        {
            GetPhysicsSDK()->ReleaseScene(*scene);
            scene = nullptr;
            continue;
        }
        // A zero frame time would scale the accelerations without bound.
        if (manager.GetSmoothedClothTime() <= 0)
            continue;
        // Without a job group, or when the job is refused, the scene is stepped here on the
        // calling thread.
        if (s_ClothJobGroup < 0 || !scheduler->AddJob(s_ClothJobGroup, &SimulateClothScene, scene))
            SimulateClothScene(scene);
    }
}

void EndClothSimulation()
{
    // The jobs write simulated vertices back, so they must finish before the upload.
    if (s_ClothJobGroup >= 0)
    {
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitGroup(s_ClothJobGroup);
        s_ClothJobGroup = -1;
    }
    UploadSkinnedClothBuffers(s_ClothWork);
    s_ClothWork.clear();
}
} // namespace

void SimulateCloth()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || GetMainScene() == nullptr)
        return;
    BeginClothSimulation(*manager);
    EndClothSimulation();
}
