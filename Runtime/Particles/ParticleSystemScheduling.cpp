/*
 * Steps the listed particle systems once per frame, split between the main thread and worker jobs.
 * BeginUpdateAll prepares the systems on the main thread, shares out the collision rays and starts
 * the jobs; SyncJobs waits for them and finishes the systems; EndUpdateAll then delivers collision
 * messages and retires systems that have run dry. Work that reaches into other objects is kept out
 * of the jobs: PrepareForUpdate copies their inputs beforehand, and recorded sub-emissions are
 * replayed in FinishUpdate. Code that reads or changes particles between the begin and end phases
 * has to call SyncJobs first.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Particles/CollisionPlaneCache.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PhysicsInterface.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Particles/CollisionModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/SizeModules.h"
#include "Runtime/Particles/SubModule.h"
#include "Runtime/Particles/VelocityModules.h"
#include "Runtime/Threads/JobSliceRun.h"
#include "Runtime/Threads/JobScheduler.h"

// The systems stepped each frame and the two sets of jobs of the frame: set A holds the systems that cast
// collision rays and is done before the begin phase returns; set B runs on beside the main thread until the first
// SyncJobs. The threads of a set take its systems one at a time, as many threads as its particles are worth.

namespace
{
// A frame shorter than this starts no jobs, and the value also keeps the emitter velocity from
// being divided by a tiny time step.
constexpr float kMinimumFrameTime = 0.0001f;
// Upper bound on the requests reserved for one system in one frame, however high the estimate is.
constexpr int32_t kMaxSubEmitRequests = 1024;
// A thread's share counted in particles, each system also costing about as much as this many of them: a share
// below the minimum is worth less than the wake of the worker that would take it.
constexpr uint32_t kSystemCostInParticles = 256;
constexpr uint32_t kMinimumBatchParticles = 4096;

struct ActiveParticleSystems
{
    ActiveParticleSystems() { entries.reserve(32); }

    std::vector<ParticleSystem*> entries;
    // The frame's job lists; set B's is read by the workers until SyncJobs.
    std::vector<ParticleSystem*> setA, setB;
    // Kept here and not on the stack, because set B is still running when BeginUpdateAll returns.
    JobSliceRun runB;
    bool jobsRunning = false;
};

ActiveParticleSystems& Active()
{
    static ActiveParticleSystems s_Active;
    return s_Active;
}

float FrameDeltaTime()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

// Three systems of 1000 particles cost 3 * (1000 + 256) = 3768, less than one minimum share. The
// sum is kept in 64 bits and clamped, so a huge load cannot wrap around to a small cost.
uint32_t SystemCost(const std::vector<ParticleSystem*>& systems)
{
    uint64_t total = 0;
    for (const ParticleSystem* system : systems)
        total += system->GetParticleCount() + kSystemCostInParticles;
    return uint32_t(std::min<uint64_t>(total, UINT32_MAX));
}

// The result includes the calling thread, which is why callers subtract one for the helpers. More
// threads than systems would find nothing to take, and an empty list still gives 1, so that the
// subtraction cannot wrap.
uint32_t ThreadsFor(const std::vector<ParticleSystem*>& systems)
{
    const uint32_t threads = JobThreadsFor(SystemCost(systems), kMinimumBatchParticles);
    return std::max<uint32_t>(1, std::min<uint32_t>(threads, uint32_t(systems.size())));
}
} // namespace

// This is the live list, not a copy: adding or removing a system changes it under a caller that is
// iterating.
const std::vector<ParticleSystem*>& ParticleSystem::GetActiveSystems()
{
    return Active().entries;
}

// Stays true until SyncJobs has also run FinishUpdate on the listed systems, not just until the
// workers are done.
bool ParticleSystem::JobsRunning()
{
    return Active().jobsRunning;
}

// m_ActiveIndex is the system's slot in the list and is negative while it is not listed, so a
// second call does nothing.
void ParticleSystem::AddToActiveList()
{
    if (m_ActiveIndex >= 0)
        return;
    std::vector<ParticleSystem*>& entries = Active().entries;
    m_ActiveIndex = int32_t(entries.size());
    entries.push_back(this);
}

// Removes in constant time by moving the last entry into the gap, so the order is not kept: taking
// A out of A, B, C leaves C, B. A loop that removes while iterating must look at the same index
// again.
void ParticleSystem::RemoveFromActiveList()
{
    if (m_ActiveIndex < 0)
        return;
    std::vector<ParticleSystem*>& entries = Active().entries;
    const int32_t slot = m_ActiveIndex;
    m_ActiveIndex = -1;
    ParticleSystem* last = entries.back();
    entries[size_t(slot)] = last;
    // If the system was itself the last entry, its index has to stay at -1.
    if (last != this)
        last->m_ActiveIndex = slot;
    entries.pop_back();
}

// Takes its inputs from fields that BeginUpdateAll set before the jobs started.
int ParticleSystem::UpdateJob(ParticleSystem& system)
{
    system.Update(system.m_Buffer, system.m_JobDeltaTime, false, false, system.m_RaycastBudget);
    return 0;
}

// The pointer is the data of a job list, so that vector must not change while a run is using it.
// The range is half open.
void ParticleSystem::UpdateJobs(void* systems, uint32_t begin, uint32_t end)
{
    ParticleSystem* const* list = static_cast<ParticleSystem* const*>(systems);
    for (uint32_t i = begin; i < end; ++i)
        UpdateJob(*list[i]);
}

// Preparation, budget and job start have to stay in this order: preparing merges pending
// particles, the budget is based on the resulting counts, and the budget decides which set a
// system joins.
void ParticleSystem::BeginUpdateAll()
{
    const float dt = FrameDeltaTime();
    if (dt < kMinimumFrameTime)
        return;
    // A frame whose jobs were never waited for still has workers reading its lists.
    SyncJobs();
    ActiveParticleSystems& active = Active();
    std::vector<ParticleSystem*>& entries = active.entries;
    for (size_t i = 0; i < entries.size();)
    {
        ParticleSystem* system = entries[i];
        if (system->IsActiveInHierarchy())
        {
            // Makes the step record its sub-emissions as requests, which are replayed on the main
            // thread; a worker emitting into a child could collide with the thread stepping that
            // child.
            system->m_Runtime.recordSubEmits = true;
            system->PrepareForUpdate(dt, false);
            ++i;
        }
        else
            system->RemoveFromActiveList();
    }
    active.jobsRunning = true;
    DistributeCollisionBudget();

    active.setA.clear();
    active.setB.clear();
    for (ParticleSystem* system : entries)
    {
        system->m_JobDeltaTime = dt;
        (system->m_RaycastBudget >= 1 ? active.setA : active.setB).push_back(system);
    }
    // Set B goes to the workers first, so they step it while this thread does set A.
    const uint32_t threadsB = ThreadsFor(active.setB);
    // When the load is worth just one thread, no worker is woken and set B is stepped right here.
    if (threadsB > 1)
        active.runB.Start(&ParticleSystem::UpdateJobs, active.setB.data(), uint32_t(active.setB.size()), 1,
                          threadsB - 1);
    else
        UpdateJobs(active.setB.data(), 0, uint32_t(active.setB.size()));
    JobSliceRun runA;
    runA.Start(&ParticleSystem::UpdateJobs, active.setA.data(), uint32_t(active.setA.size()), 1,
               ThreadsFor(active.setA) - 1);
    // The run lives on this stack frame, so its helpers have to be done before the method returns.
    runA.Finish();
}

// Cheap to call repeatedly: once the flag is cleared, further calls return at once until the next
// frame's jobs start.
void ParticleSystem::SyncJobs()
{
    ActiveParticleSystems& active = Active();
    if (!active.jobsRunning)
        return;
    // The workers must be done before FinishUpdate touches buffers that they were stepping.
    active.runB.Finish();
    if (FrameDeltaTime() < kMinimumFrameTime)
        return;
    for (ParticleSystem* system : active.entries)
        system->FinishUpdate();
    active.jobsRunning = false;
}

// Messages come before the retiring pass, so a system whose last particle died in a collision this
// frame still reports the hit.
void ParticleSystem::EndUpdateAll()
{
    SyncJobs();
    {
        // Scripts hearing "OnParticleCollision" may change the list.
        std::vector<ParticleSystem*> listed = Active().entries;
        for (ParticleSystem* system : listed)
            if (system->IsActiveInHierarchy() && system->m_CollisionModule->collisionMessages)
            {
                // Swap turns the events just recorded into the side that DeliverMessages reads, so
                // the two calls belong together in this order.
                system->m_Buffer.collisionEvents.Swap();
                system->m_Buffer.collisionEvents.DeliverMessages(*system);
            }
    }
    std::vector<ParticleSystem*>& entries = Active().entries;
    for (size_t i = 0; i < entries.size();)
    {
        ParticleSystem* system = entries[i];
        ParticleSystemRuntime& runtime = system->m_Runtime;
        // A system that merely has no particles at the moment stays listed; it leaves once
        // emission has been stopped too, since nothing can then refill it by itself.
        if (system->m_Buffer.GetCount() == 0 && runtime.playing && runtime.stopEmitting)
        {
            runtime.playing = false;
            system->RemoveFromActiveList();
        }
        else
            ++i;
    }
}

// Runs on the main thread and sets up what the step reads or writes, including arrays whose
// presence depends on the enabled modules.
void ParticleSystem::PrepareForUpdate(float dt, bool fixedTimeStep)
{
    ParticleSystemRuntime& runtime = m_Runtime;
    Orrin::GameObject& gameObject = GetGameObject();
    // Last frame's position has to be read before the matrix is overwritten, as the emitter's
    // velocity comes from the difference.
    const Vector3f oldPosition = runtime.localToWorld.GetPosition();
    if (const Transform* transform = gameObject.GetTransformComponent())
    {
        runtime.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        runtime.worldToLocal = transform->GetWorldToLocalMatrixNoScale();
        runtime.emitterScale = transform->GetWorldScaleLossy();
    }
    // Moving 0.5 units in 0.02 seconds gives a speed of 25. Particles that move with the transform
    // already follow the emitter, so their system gets zero.
    if (runtime.playing && dt > kMinimumFrameTime)
        runtime.emitterVelocity = m_Settings.moveWithTransform
                                      ? Vector3f::zero
                                      : (runtime.localToWorld.GetPosition() - oldPosition) / dt;
    // What the job reads of other objects is taken here, on the main thread.
    IPhysics* physics = GetPhysicsInterface();
    runtime.worldGravity = physics != nullptr ? physics->GetGravity() : Vector3f::zero;
    ParticleSystemRenderer* renderer = FindRenderer();
    m_RendererStretched = renderer != nullptr && renderer->m_RenderMode == ParticleSystemRenderer::kStretched;
    if (renderer != nullptr)
    {
        m_RendererVelocityScale = renderer->m_VelocityScale;
        m_RendererLengthScale = renderer->m_LengthScale;
    }

    // Merged first, so that the array setup and the emission estimate below see the full particle
    // count.
    MergeSecondBuffer();
    if (renderer != nullptr && renderer->m_RenderMode == ParticleSystemRenderer::kMesh)
        renderer->EnsureAxisOfRotationInHierarchy(*this);
    if (m_RotationModule->enabled || m_RotationBySpeedModule->enabled)
        EnsureRotationalSpeedArrays();
    const int birthEmitters = m_SubModule->GetSubEmitterTypeCount(kSubEmitterBirth);
    if (m_SubModule->enabled && birthEmitters != 0)
    {
        // Both buffers get the same number, because particles of the second are merged into the
        // first.
        m_Buffer.SetNumEmitAccumulators(birthEmitters);
        m_SecondBuffer.SetNumEmitAccumulators(birthEmitters);
    }
    const int children = PrepareSubEmitterInfo();
    if (runtime.recordSubEmits)
    {
        // Assumes that any particle of the estimate may trigger every child: 2 children and an
        // estimate of 300 reserve 600 requests, while 3 and 500 are cut from 1500 to 1024. The
        // product is taken in 64 bits so that it cannot overflow before the cap.
        const int64_t wanted = int64_t(children) * int64_t(EstimateEmissionThisFrame(dt, fixedTimeStep));
        const int32_t capacity = int32_t(std::min<int64_t>(wanted, kMaxSubEmitRequests));
        runtime.subEmitRequests =
            capacity > 0 ? static_cast<SubEmitRequest*>(
                               LabeledMalloc(sizeof(SubEmitRequest) * size_t(capacity), 16, kMemTempAlloc))
                         : nullptr;
        runtime.subEmitRequestCapacity = capacity;
        runtime.subEmitRequestCount = 0;
    }
    if (m_CollisionModule->enabled)
        m_CollisionModule->AllocateAndCache(m_Settings, runtime);
    if (m_ExternalForcesModule->enabled)
    {
        const TimeManager* time = GetTimeManager();
        ExternalForcesModule::Prepare(runtime, time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f);
    }
}

// The requests are replayed before the frame data is released, and the bounds come last so that
// they include the merged particles.
void ParticleSystem::FinishUpdate()
{
    if (m_Runtime.subEmitRequestCount > 0)
        ProcessSubEmitRequests();
    m_Runtime.ReleaseFrameData();
    MergeSecondBuffer();
    if (ParticleSystemRenderer* renderer = FindRenderer())
    {
        Vector3f minimum;
        Vector3f maximum;
        renderer->ComputeHierarchyBounds(*this, minimum, maximum, true);
        // The box is stored as centre and half size: corners at -1 and 3 on one axis become centre
        // 1 and half size 2.
        renderer->SetBounds(AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f));
    }
}

// Replays the requests recorded during the step. The emitters are looked up anew, so a request
// whose child is gone or whose index no longer fits is dropped.
void ParticleSystem::ProcessSubEmitRequests()
{
    ParticleSystem* children[3][2] = {};
    int counts[3];
    for (int kind = 0; kind < 3; ++kind)
        counts[kind] = m_SubModule->GetEmitters(kind, children[kind]);
    ParticleSystemRuntime& runtime = m_Runtime;
    for (int32_t i = 0; i < runtime.subEmitRequestCount; ++i)
    {
        const SubEmitRequest& request = runtime.subEmitRequests[i];
        // The kind indexes the local arrays below, so it is tested before its first use.
        if (request.kind < kSubEmitterBirth || request.kind > kSubEmitterDeath)
            continue;
        if (request.index >= 0 && request.index < counts[request.kind])
            if (ParticleSystem* child = children[request.kind][request.index])
                child->EmitFromSubEmitRequest(request, false);
    }
    runtime.subEmitRequestCount = 0;
}

// Copies the emission settings of the children into temporary arrays for the parent's step, and
// returns the number of children over the three kinds, which scales the request buffer.
int ParticleSystem::PrepareSubEmitterInfo()
{
    if (!m_SubModule->enabled)
        return 0;
    int total = 0;
    for (int kind = 0; kind < 3; ++kind)
    {
        ParticleSystem* children[2] = {};
        const int count = m_SubModule->GetEmitters(kind, children);
        if (count == 0)
            continue;
        auto* infos = static_cast<SubEmitterEmissionInfo*>(
            LabeledMalloc(sizeof(SubEmitterEmissionInfo) * size_t(count), 16, kMemTempAlloc));
        for (int i = 0; i < count; ++i)
        {
            ParticleSystem& child = *children[i];
            const EmissionModule& emission = child.m_EmissionModule;
            // The memory is raw, so the object is constructed in place before its fields are set.
            SubEmitterEmissionInfo* info = new (&infos[i]) SubEmitterEmissionInfo;
            info->emissionType = emission.m_Type;
            info->rate = emission.rate;
            std::copy(std::begin(emission.burstCounts), std::end(emission.burstCounts), info->burstCounts);
            std::copy(std::begin(emission.burstTimes), std::end(emission.burstTimes), info->burstTimes);
            info->burstCount = emission.m_BurstCount;
            info->startLifetime = child.m_InitialModule.startLifetime.scalar;
            info->startDelay = child.m_Settings.startDelay;
            // A looping child gets the largest float as its cycle length, which in effect means it
            // does not end.
            info->cycleLength = child.m_Settings.looping ? 3.4028235e38f : child.m_Settings.lengthInSec;
            info->system = &child;
            // The child must not emit by its own clock while a parent drives it. It also means
            // that EndUpdateAll unlists it whenever it has no particles.
            child.m_Runtime.stopEmitting = true;
            child.m_Runtime.fastForwardInvalid = true;
            child.m_Runtime.isSubEmitter = true;
        }
        m_Runtime.subEmitterInfos[kind] = infos;
        m_Runtime.subEmitterInfoCounts[kind] = count;
        total += count;
    }
    return total;
}

// A deliberately generous guess at how many particles could trigger a sub-emission. The live count
// is added once per sub-step: 10 particles, 3 emitted per step and two steps give 13 + 16 = 29,
// and the result is 29 + 5 + 16 = 50.
uint32_t ParticleSystem::EstimateEmissionThisFrame(float dt, bool fixedTimeStep)
{
    const float step = GetSubStepSize(fixedTimeStep, dt);
    uint32_t n = m_Buffer.GetCount();
    if (step > dt)
        return n + 5;
    uint32_t total = 0;
    // A local state, so the trial run does not advance the system's real emission.
    ParticleEmissionState state;
    const float length = m_Settings.lengthInSec;
    float remaining = dt;
    float t = m_Runtime.cycleTime;
    do
    {
        remaining -= step;
        float next = t + step;
        float interval = step;
        // With a length of 5 and a step of 0.02 from 4.99, a looping system wraps to 0.01 and
        // keeps the full interval; one that does not loop stops at 5 with an interval of 0.01.
        if (m_Settings.looping)
            next = std::fmod(next, length);
        else
        {
            next = std::min(next, length);
            interval = next - t;
        }
        if (m_EmissionModule.enabled)
            n += m_EmissionModule.ComputeEmission(state, m_Runtime.emitterVelocity, t, next, interval, length).total;
        total += n;
        t = next;
    } while (remaining >= step);
    return total + 5 + n;
}

bool ParticleSystem::IsCollisionBudgetCandidate() const
{
    return IsActiveInHierarchy() && m_CollisionModule->enabled && m_CollisionModule->type == CollisionModule::kWorld &&
           m_RefreshCountdown == 0;
}

// High quality gets a ray per particle outside the shared budget; the others share it in two
// passes. With a budget of 100 and counts of 10, 80 and 60, the share is 33, the first pass grants
// 10, 33 and 33, and the 24 left over go to the second system, giving 10, 57 and 33.
void ParticleSystem::DistributeCollisionBudget()
{
    std::vector<ParticleSystem*>& entries = Active().entries;
    std::vector<ParticleSystem*> sharers;
    for (ParticleSystem* system : entries)
    {
        const int32_t quality = system->m_CollisionModule->quality;
        if (quality != system->m_LastCollisionQuality)
        {
            // Low quality casts its rays one frame in five.
            system->m_RefreshInterval = quality == CollisionModule::kLow ? 4 : 0;
            // A system that has just switched to low quality waits four frames and casts on the
            // fifth.
            system->m_RefreshCountdown = system->m_RefreshInterval;
            system->m_LastCollisionQuality = quality;
        }
        system->m_RaycastBudget = 0;
        if (!system->IsCollisionBudgetCandidate())
            continue;
        if (quality == CollisionModule::kHigh)
            system->m_RaycastBudget = int32_t(system->m_Buffer.GetCount());
        else
            sharers.push_back(system);
    }
    if (!sharers.empty())
    {
        QualitySettings* quality = GetQualitySettingsPtr();
        // Without quality settings the budget is zero, so the sharers cast no rays.
        int32_t budget = quality != nullptr ? quality->GetCurrent().particleRaycastBudget : 0;
        const int32_t share = std::max(budget / int32_t(sharers.size()), 0);
        for (ParticleSystem* system : sharers)
        {
            system->m_RaycastBudget = std::min(share, int32_t(system->m_Buffer.GetCount()));
            budget = std::max(budget - system->m_RaycastBudget, 0);
        }
        for (ParticleSystem* system : sharers)
        {
            // Hands the remainder out in list order, up to one ray per particle, until it is used
            // up.
            const int32_t extra = std::min(int32_t(system->m_Buffer.GetCount()) - system->m_RaycastBudget, budget);
            system->m_RaycastBudget += extra;
            budget -= extra;
        }
    }
    for (ParticleSystem* system : entries)
    {
        // An interval of 0 keeps the countdown at 0, so such a system is a candidate in each
        // frame.
        if (system->m_RefreshCountdown == 0)
            system->m_RefreshCountdown = system->m_RefreshInterval;
        else
            --system->m_RefreshCountdown;
    }
}

// DeliverMessages skips a repeated body only if its events are adjacent, so one pair of messages
// per body depends on this order.
void CollisionEventStore::Sort()
{
    std::vector<ParticleCollisionEvent>& events = m_Events[m_Index];
    std::sort(events.begin(), events.end(), [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) {
        return a.bodyInstanceID < b.bodyInstanceID;
    });
}

// Two lists take turns: the one filled so far becomes readable, and the other is emptied for new
// events. Swapping with a temporary also gives up its memory, which clear() would keep.
void CollisionEventStore::Swap()
{
    m_Index = (m_Index + 1) % 2;
    std::vector<ParticleCollisionEvent>().swap(m_Events[m_Index]);
}

void CollisionEventStore::Clear()
{
    for (std::vector<ParticleCollisionEvent>& events : m_Events)
        std::vector<ParticleCollisionEvent>().swap(events);
}

// Reads the list that is not being written, so Swap has to come first. Both objects are told about
// the hit, and each receives the other as its payload.
void CollisionEventStore::DeliverMessages(ParticleSystem& system)
{
    // A copy: a receiver may clear the store or fill it again.
    const std::vector<ParticleCollisionEvent> events = m_Events[(m_Index + 1) % 2];
    int32_t last = -1;
    for (const ParticleCollisionEvent& event : events)
    {
        if (event.bodyInstanceID == last)
            continue;
        Object* object = Object::IDToPointer(event.bodyInstanceID);
        // The ID may belong to an object of another class or to none, so the class is checked
        // before the cast.
        Orrin::Component* component =
            object != nullptr && ClassRegistry::IsDerivedFrom(object->GetClassID(), Orrin::Component::kClassID) ? static_cast<Orrin::Component*>(object)
                                                                           : nullptr;
        Orrin::GameObject* hit = component != nullptr ? component->GetGameObjectPtr() : nullptr;
        Orrin::GameObject* own = system.GetGameObjectPtr();
        if (hit == nullptr || own == nullptr)
            continue;
        last = event.bodyInstanceID;
        MessagePayload toOwn = MessagePayload::ObjectOf(Orrin::GameObject::kClassID, hit);
        own->SendEngineMessage(kOnParticleCollision, toOwn);
        MessagePayload toHit = MessagePayload::ObjectOf(Orrin::GameObject::kClassID, own);
        hit->SendEngineMessage(kOnParticleCollision, toHit);
    }
}

// Reaches the systems in the active list; an unlisted one keeps its cache.
void ParticleSystem::ClearAllCollisionPlaneCaches()
{
    // Late updates run while the update jobs read the caches.
    SyncJobs();
    for (ParticleSystem* system : Active().entries)
        system->m_CollisionModule->GetPlaneCache().Clear();
}
