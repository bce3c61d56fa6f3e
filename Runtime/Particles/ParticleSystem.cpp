/*
 * Runs the life of a particle system component: loading and checking its modules, starting,
 * stopping and clearing the effect, and exchanging particles with scripts. Three flags in the
 * runtime state steer it: playing, stopEmitting and needsRestart. Stop only sets flags, Clear ends
 * a system that has stopped emitting, and the next Play restarts the clock if needsRestart is set.
 * The active list follows these changes, and code that touches data read by jobs waits for them
 * first. Edits from outside mark the fast-forward as invalid.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Particles/CollisionModule.h"
#include "Runtime/Particles/ColorModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/SizeModules.h"
#include "Runtime/Particles/SubModule.h"
#include "Runtime/Particles/UVModule.h"
#include "Runtime/Particles/VelocityModules.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(ParticleSystem)

namespace
{
// Woken by a path that must not start the effect on its own.
constexpr AwakeFromLoadMode kAwakeWithoutPlaying = AwakeFromLoadMode(16);

// The last seed handed out, not the next: NextRandomSeed increments before it returns.
uint32_t s_RandomSeedCounter = 4919;
} // namespace

uint32_t NextRandomSeed()
{
    return ++s_RandomSeedCounter;
}

void ResetRandomSeedCounter()
{
    s_RandomSeedCounter = 4919;
}

// Returns false with the identity when module and simulation share a space, so a caller can skip
// the transform. A world-space module in a local simulation gets worldToLocal; a local module in a
// world simulation gets localToWorld.
bool GetModuleToSimulationMatrix(bool simulateLocally, bool moduleInWorldSpace, const ParticleSystemRuntime& runtime,
                                 Matrix4x4f& matrix)
{
    if (simulateLocally == !moduleInWorldSpace)
    {
        matrix = Matrix4x4f::identity;
        return false;
    }
    matrix = simulateLocally ? runtime.worldToLocal : runtime.localToWorld;
    return true;
}

// Settings.

void ParticleSystemSettings::Validate()
{
    // Written so that a stored NaN takes the lower bound too.
    lengthInSec = lengthInSec >= 0.1f ? std::min(lengthInSec, 100000.0f) : 0.1f;
    startDelay = startDelay >= 0.0f ? startDelay : 0.0f;
    speed = speed >= 0.0f ? speed : 0.0f;
}

template <class TransferFunction>
void ParticleSystemSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(lengthInSec, "lengthInSec");
    transfer.Transfer(startDelay, "startDelay");
    transfer.Transfer(speed, "speed");
    transfer.Transfer(randomSeed, "randomSeed");
    transfer.Transfer(looping, "looping");
    transfer.Transfer(prewarm, "prewarm");
    transfer.Transfer(playOnAwake, "playOnAwake");
    // The four flags end on a four-byte boundary: no alignment step.
    transfer.Transfer(moveWithTransform, "moveWithTransform");
}

// Runtime.

void ParticleSystemRuntime::Tick(const ParticleSystemSettings& settings, float step)
{
    cycleTime += step;
    for (int32_t i = 0; i < subEmitRequestCount; ++i)
        subEmitRequests[i].age += step;
    if (settings.looping)
    {
        // One loop at most is taken off per call, so a step should not exceed lengthInSec. With
        // length 5, time 4.9 and step 0.2, the time becomes 0.1 and one loop is counted; exactly 5
        // does not wrap yet.
        if (cycleTime > settings.lengthInSec)
        {
            cycleTime -= settings.lengthInSec;
            ++completedLoops;
        }
    }
    else
        cycleTime = std::min(cycleTime, settings.lengthInSec);
}

// The sub-emitter infos sit in raw labelled memory, so their destructors are run by hand before
// the block is freed. Pointers and counts are reset so that a second call finds nothing to free in
// these arrays.
void ParticleSystemRuntime::ReleaseFrameData()
{
    for (int kind = 0; kind < 3; ++kind)
    {
        for (int32_t i = 0; i < subEmitterInfoCounts[kind]; ++i)
            subEmitterInfos[kind][i].~SubEmitterEmissionInfo();
        if (subEmitterInfos[kind] != nullptr)
            LabeledFree(subEmitterInfos[kind], kMemTempAlloc);
        subEmitterInfos[kind] = nullptr;
        subEmitterInfoCounts[kind] = 0;
    }
    if (subEmitRequests != nullptr)
        LabeledFree(subEmitRequests, kMemTempAlloc);
    subEmitRequests = nullptr;
    subEmitRequestCount = 0;
    subEmitRequestCapacity = 0;
    ExternalForcesModule::Release(*this);
    CollisionModule::FreeCache(*this);
}

// The array does not grow here: when it is full the request is not stored and the caller learns it
// from false. After ReleaseFrameData the capacity is 0, so adding fails until an array is provided
// again.
bool ParticleSystemRuntime::AddSubEmitRequest(const SubEmitRequest& request)
{
    if (subEmitRequestCount >= subEmitRequestCapacity)
        return false;
    subEmitRequests[subEmitRequestCount++] = request;
    return true;
}

// The component.

ParticleSystem::ParticleSystem(MemLabelId label, ObjectCreationMode mode)
    : Orrin::Component(label, mode),
      m_SizeModule(new SizeModule),
      m_RotationModule(new RotationModule),
      m_ColorModule(new ColorModule),
      m_UVModule(new UVModule),
      m_VelocityModule(new VelocityModule),
      m_ForceModule(new ForceModule),
      m_ExternalForcesModule(new ExternalForcesModule),
      m_ClampVelocityModule(new ClampVelocityModule),
      m_SizeBySpeedModule(new SizeBySpeedModule),
      m_RotationBySpeedModule(new RotationBySpeedModule),
      m_ColorBySpeedModule(new ColorBySpeedModule),
      m_CollisionModule(new CollisionModule),
      m_SubModule(new SubModule)
{
}

ParticleSystem::~ParticleSystem()
{
    // A destroyed system must not stay listed, nor be destroyed under a running job.
    if (m_ActiveIndex >= 0)
    {
        SyncJobs();
        RemoveFromActiveList();
    }
    // Comes after the job sync above, because a running job could still be using these arrays.
    m_Runtime.ReleaseFrameData();
}

void ParticleSystem::InitializeClass()
{
    // With a negative message index none of the three handlers is registered, OnAddedComponent
    // included.
    if (kOnDidModifyMesh.index < 0)
        return;
    AddMessageCallback(kClassID, kOnDidModifyMeshDelete,
                       &MessageHandlerNoPayload<ParticleSystem, &ParticleSystem::OnMeshDeleted>, Mesh::kClassID);
    AddMessageCallback(kClassID, kOnDidModifyMesh,
                       &MessageHandlerNoPayload<ParticleSystem, &ParticleSystem::OnMeshModified>, 0);
    AddMessageCallback(kClassID, kOnDidAddComponent,
                       &MessageHandlerWithPayload<ParticleSystem, &ParticleSystem::OnAddedComponent>,
                       Orrin::Component::kClassID);
}

void ParticleSystem::OnMeshModified()
{
    // The shape module's copy of the mesh is read by the jobs.
    SyncJobs();
    m_ShapeModule.UpdateMeshData();
}

void ParticleSystem::OnMeshDeleted()
{
    SyncJobs();
    m_ShapeModule.DidDeleteMesh();
}

ParticleSystemRenderer* ParticleSystem::FindRenderer() const
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
}

void ParticleSystem::OnAddedComponent(MessagePayload& payload)
{
    // The game object tells every component; only this system's own arrival adds a renderer.
    if (payload.pointerValue != this)
        return;
    Orrin::GameObject& gameObject = GetGameObject();
    if (gameObject.QueryComponent<ParticleSystemRenderer>() != nullptr)
        return;
    std::string error;
    Orrin::Component* added =
        AddComponentAndDependencies(&gameObject, ParticleSystemRenderer::kClassID, nullptr, &error);
    if (!error.empty())
    {
        LogString(error.c_str());
        return;
    }
    if (auto* renderer = dynamic_cast<ParticleSystemRenderer*>(added))
        renderer->SetMaterialAtIndex(0, 0);
}

// Compares instance IDs without resolving the reference; ID 0 is an empty slot and is skipped.
// Only a direct self-reference is caught, so two systems that name each other both keep their
// slots.
void ParticleSystem::DropSelfSubEmitters()
{
    for (PPtr<ParticleSystem>& slot : m_SubModule->subEmitters)
        if (slot.GetInstanceID() != 0 && slot.GetInstanceID() == GetInstanceID())
        {
            slot = nullptr;
            WarningStringObject("A particle system cannot be its own sub-emitter; the reference was dropped.",
                                GetInstanceID());
        }
}

// The same function reads and writes, so the names and order here define the stored form. Checks
// follow directly on the module they belong to and run in both directions; only the last block is
// limited to reading.
template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    m_Settings.Transfer(transfer);
    m_Settings.Validate();
    transfer.Transfer(m_InitialModule, "InitialModule");
    m_InitialModule.Validate();
    transfer.Transfer(m_ShapeModule, "ShapeModule");
    m_ShapeModule.CheckConsistency();
    transfer.Transfer(m_EmissionModule, "EmissionModule");
    m_EmissionModule.Validate();
    transfer.Transfer(*m_SizeModule, "SizeModule");
    transfer.Transfer(*m_RotationModule, "RotationModule");
    transfer.Transfer(*m_ColorModule, "ColorModule");
    transfer.Transfer(*m_UVModule, "UVModule");
    m_UVModule->CheckConsistency();
    transfer.Transfer(*m_VelocityModule, "VelocityModule");
    transfer.Transfer(*m_ForceModule, "ForceModule");
    transfer.Transfer(*m_ExternalForcesModule, "ExternalForcesModule");
    transfer.Transfer(*m_ClampVelocityModule, "ClampVelocityModule");
    m_ClampVelocityModule->Validate();
    transfer.Transfer(*m_SizeBySpeedModule, "SizeBySpeedModule");
    m_SizeBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_RotationBySpeedModule, "RotationBySpeedModule");
    m_RotationBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_ColorBySpeedModule, "ColorBySpeedModule");
    m_ColorBySpeedModule->Validate();
    transfer.Transfer(*m_CollisionModule, "CollisionModule");
    m_CollisionModule->CheckConsistency();
    transfer.Transfer(*m_SubModule, "SubModule");
    if (transfer.IsReading())
    {
        DropSelfSubEmitters();
        // Must follow the transfer of all modules, since the answer depends on their enabled flags
        // and curves.
        m_Runtime.supportsFastForward = ComputeSupportsFastForward();
        // Freshly read settings may not match the particles already alive. AwakeFromLoad lifts the
        // mark once the object is active.
        m_Runtime.fastForwardInvalid = true;
    }
}

IMPLEMENT_TRANSFER_FUNCTIONS(ParticleSystem)

bool ParticleSystem::ComputeSupportsFastForward() const
{
    // One failed test is enough to rule the fast-forward out. Disabled modules do not count: a
    // curve without a piecewise polynomial form matters only while its module is enabled.
    if (!m_Settings.moveWithTransform)
        return false;
    const int16_t lifetimeMode = m_InitialModule.startLifetime.minMaxState;
    if (lifetimeMode != kMinMaxScalar && lifetimeMode != kMinMaxCurve)
        return false;
    if (m_EmissionModule.m_Type == EmissionModule::kRateOverDistance)
        return false;
    if (m_ExternalForcesModule->enabled || m_ClampVelocityModule->enabled || m_RotationBySpeedModule->enabled ||
        m_CollisionModule->enabled || m_SubModule->enabled)
        return false;
    if (m_RotationModule->enabled && !m_RotationModule->curve.SupportsPiecewisePolynomial())
        return false;
    if (m_VelocityModule->enabled &&
        !(m_VelocityModule->x.SupportsPiecewisePolynomial() && m_VelocityModule->y.SupportsPiecewisePolynomial() &&
          m_VelocityModule->z.SupportsPiecewisePolynomial()))
        return false;
    if (m_ForceModule->enabled &&
        (m_ForceModule->randomizePerFrame ||
         !(m_ForceModule->x.SupportsPiecewisePolynomial() && m_ForceModule->y.SupportsPiecewisePolynomial() && m_ForceModule->z.SupportsPiecewisePolynomial())))
        return false;
    // The size, colour, UV, size-by-speed and colour-by-speed modules are not consulted, so
    // enabling them does not change the answer.
    return true;
}

void ParticleSystem::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_InitialModule.AwakeFromLoad(m_Settings);
    m_ShapeModule.AwakeFromLoad(*this, m_Settings);
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    // The modules above are woken in any case; the runtime state is touched only for an active
    // object and a mode other than the default one.
    if (gameObject == nullptr || mode == kDefaultAwakeFromLoad || !gameObject->IsActiveInHierarchy())
        return;
    if (const Transform* transform = gameObject->GetTransformComponent())
    {
        // Set before Play below, which may prewarm at once and would otherwise simulate with
        // outdated matrices.
        m_Runtime.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        m_Runtime.worldToLocal = transform->GetWorldToLocalMatrixNoScale();
    }
    m_Runtime.maxParticleSize = 0.0f;
    m_Runtime.fastForwardInvalid = false;
    if (::IsPlaying() && m_Settings.playOnAwake && mode != kAwakeWithoutPlaying)
        Play(true);
    // Also covers a system that playOnAwake did not start but that still holds particles or was
    // already playing.
    if (m_Buffer.GetCount() > 0 || m_Runtime.playing)
        AddToActiveList();
}

void ParticleSystem::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    SyncJobs();
    m_Runtime.needsRestart = true;
    // Must be set before Clear, which then also ends playing. The job sync comes first because
    // Clear empties the buffers.
    m_Runtime.stopEmitting = true;
    Clear(false);
    RemoveFromActiveList();
}

// Without needsRestart this only lets emission resume and keeps the clock where it is. After Stop
// or Deactivate the flag is set, so the run begins again at cycle time 0 with fresh emission
// state.
void ParticleSystem::Play(bool allowPrewarm)
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    ParticleSystemRuntime& runtime = m_Runtime;
    if (runtime.isSubEmitter)
    {
        // A sub-emitter emits only through its parents' triggers.
        if (runtime.playing)
            return;
        runtime.playing = true;
        runtime.needsRestart = true;
        // Its parents' triggers feed it: culling is theirs to decide.
        AddToActiveList();
        return;
    }
    else
    {
        runtime.stopEmitting = false;
        runtime.playing = true;
        if (runtime.needsRestart)
        {
            // Prewarm and start delay exclude each other. A prewarmed system does not take up its
            // start delay, even when the caller forbids the prewarm itself.
            if (m_Settings.prewarm)
            {
                if (allowPrewarm)
                    Prewarm();
            }
            else
                runtime.remainingStartDelay = m_Settings.startDelay;
            // These resets follow Prewarm on purpose: whatever time it simulated, the run proper
            // starts playing at 0 with no loops counted.
            runtime.playing = true;
            runtime.cycleTime = 0.0f;
            runtime.completedLoops = 0;
            runtime.fastForwardInvalid = false;
            runtime.accumulatedTime = 0.0f;
            runtime.emission = ParticleEmissionState{};
        }
    }
    AddToActiveList();
    // Still unseen: it stays culled until its renderer becomes visible.
    if (runtime.culled && CanCull())
        Cull();
}

// Living particles, the playing flag and the active list are left alone, so the existing particles
// can live out their time.
void ParticleSystem::Stop()
{
    m_Runtime.needsRestart = true;
    m_Runtime.stopEmitting = true;
}

// A system that is still emitting merely loses its particles and goes on; one told to stop also
// ends playing and leaves the active list. Jobs are not waited for here, so the caller must do
// that, as Deactivate does.
void ParticleSystem::Clear(bool finishNow)
{
    m_Buffer.Resize(0);
    m_SecondBuffer.Resize(0);
    m_Runtime.recordedEmissions.clear();
    if (m_Runtime.stopEmitting)
    {
        m_Runtime.playing = false;
        RemoveFromActiveList();
    }
    if (finishNow)
    {
        // Runs on the emptied buffer, so the old extent does not linger until a later update.
        UpdateBounds(m_Buffer);
        FinishUpdate();
    }
}

// After Stop needsRestart is set, so the system counts as alive only while it is still playing or
// has particles left.
bool ParticleSystem::IsAlive() const
{
    return m_Runtime.playing || !m_Runtime.needsRestart || m_Buffer.GetCount() > 0;
}

void ParticleSystem::PlayWithoutEmitting()
{
    if (!IsActiveInHierarchy())
        return;
    m_Runtime.playing = true;
    m_Runtime.stopEmitting = true;
    AddToActiveList();
}

// Script particles.

void ParticleSystem::EmitScriptParticle(ScriptParticle& particle)
{
    m_Runtime.fastForwardInvalid = true;
    // Time left may not exceed the start lifetime, or the age, start minus remaining, would be
    // negative. The caller's particle is changed as well.
    particle.lifetime = std::min(particle.lifetime, particle.startLifetime);
    m_Runtime.maxParticleSize = std::max(m_Runtime.maxParticleSize, particle.size);
    // Written so that a NaN lifetime is rejected along with zero and negative ones.
    if (!(particle.lifetime > 0.0f))
        return;
    PlayWithoutEmitting();
    m_Buffer.AddParticle(particle);
    // On an inactive object PlayWithoutEmitting returns early, so playing may still be false and
    // the bounds are brought up to date here.
    if (!m_Runtime.playing)
        UpdateBounds(m_Buffer);
}

void ParticleSystem::SetScriptParticles(ScriptParticle* particles, uint32_t count)
{
    m_Runtime.fastForwardInvalid = true;
    for (uint32_t i = 0; i < count; ++i)
    {
        particles[i].lifetime = std::min(particles[i].lifetime, particles[i].startLifetime);
        m_Runtime.maxParticleSize = std::max(m_Runtime.maxParticleSize, particles[i].size);
    }
    // The arrays scripts can reach must exist before the copy below fills them.
    EnsureScriptAccessArrays();
    m_Buffer.Resize(count);
    m_Buffer.CopyFromScript(particles, count);
    // Dead particles are overwritten by the last live one, and i stays put so the moved one is
    // tested too. Lifetimes 1, -1, 2, -1 become 1, 2: slot 1 takes the last -1, fails again, then
    // takes the 2. Order is not kept.
    uint32_t live = count;
    for (uint32_t i = 0; i < live;)
    {
        if (m_Buffer.lifetime[i] < 0.0f)
        {
            m_Buffer.CopyParticle(i, live - 1);
            --live;
        }
        else
            ++i;
    }
    m_Buffer.Resize(live);
    if (!m_Runtime.playing)
        UpdateBounds(m_Buffer);
}

// Copies no more than the living particles; entries of the caller's array beyond that number are
// not written.
void ParticleSystem::GetScriptParticles(ScriptParticle* particles, uint32_t count)
{
    EnsureScriptAccessArrays();
    m_Buffer.CopyToScript(particles, std::min(count, m_Buffer.GetCount()));
}

// Properties.

void ParticleSystem::SetEmissionEnabled(bool enabled)
{
    // Anything worked out under the old emission setting no longer holds; the rate and start speed
    // setters do the same.
    m_Runtime.fastForwardInvalid = true;
    m_EmissionModule.enabled = enabled;
}

void ParticleSystem::SetEmissionRate(float rate)
{
    m_Runtime.fastForwardInvalid = true;
    m_EmissionModule.rate.SetScalar(rate);
}

void ParticleSystem::SetStartSpeed(float speed)
{
    m_Runtime.fastForwardInvalid = true;
    m_InitialModule.startSpeed.SetScalar(speed);
}

void ParticleSystem::SetStartSize(float size)
{
    // Start size takes no part in the fast-forward.
    m_InitialModule.startSize.SetScalar(size);
}

// A disabled module reports 1 by 1, so the whole texture counts as a single cell.
void ParticleSystem::GetUVTiles(int& x, int& y) const
{
    x = 1;
    y = 1;
    if (m_UVModule->enabled)
        m_UVModule->GetTiles(x, y);
}

// The run's state.

namespace
{
// Copies the object's memory as it is, in the machine's byte order. T should be trivially copyable
// and free of padding, or the bytes would not be repeatable.
template <class T>
void AppendBytes(std::vector<uint8_t>& out, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}
} // namespace

// Appends without clearing out. The count goes first so that a reader knows where this system's
// particles end; position, lifetime and colour then follow particle by particle. Velocity and
// rotation are not part of it, so differences there show only once they move a particle.
void ParticleSystem::AppendSimulationState(std::vector<uint8_t>& out) const
{
    const uint32_t count = m_Buffer.GetCount();
    AppendBytes(out, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        AppendBytes(out, m_Buffer.position[i]);
        AppendBytes(out, m_Buffer.lifetime[i]);
        AppendBytes(out, m_Buffer.color[i]);
    }
}
