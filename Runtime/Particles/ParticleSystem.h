#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Component.h"
#include "Runtime/Particles/EmissionModule.h"
#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Runtime/Particles/ShapeModule.h"

class ClampVelocityModule;
class CollisionModule;
class ColorBySpeedModule;
class ColorModule;
class ExternalForcesModule;
class ForceModule;
class ParticleSystemRenderer;
class RotationBySpeedModule;
class RotationModule;
class SizeBySpeedModule;
class SizeModule;
class SubModule;
class UVModule;
class VelocityModule;

// Render colours, sizes and sheet frames of particles, in arrays the caller owns (the frames are optional).
struct ParticleRenderData
{
    ColorRGBA32* colors = nullptr;
    float* sizes = nullptr;
    float* sheetIndices = nullptr;
    uint32_t capacity = 0;
};

// One particle effect: its stored settings and sixteen modules, its runtime state and two particle buffers
// (the second takes particles a sub-emitter trigger emits while another system is being stepped). Playing
// systems are listed and simulated once a frame, one job each; every main-thread reader of particle data waits
// for the jobs first (SyncJobs). Drawn by the ParticleSystemRenderer on the same game object.
class ParticleSystem : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(ParticleSystem, Orrin::Component, 198)
    DECLARE_TRANSFER_FUNCTIONS()

    ParticleSystem(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // The mesh messages the shape module answers, and the adding of a renderer.
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    // Control.
    void Play(bool allowPrewarm = true);
    // Emission ends; live particles finish their lives and the system stops once it is empty.
    void Stop();
    // Empties both buffers; a stopping system stops. With finishNow the renderer sees empty bounds at once.
    void Clear(bool finishNow = true);
    // Advances by time seconds (from a restart when asked) and leaves the system paused.
    void Simulate(float time, bool restart);
    // Playing, or no restart pending, or particles left.
    bool IsAlive() const;
    bool IsPlaying() const { return m_Runtime.playing; }
    uint32_t GetParticleCount() const { return m_Buffer.GetCount(); }
    // Playing without emitting, for particles arriving from outside.
    void PlayWithoutEmitting();

    // Script particles.
    void EmitScriptParticle(ScriptParticle& particle);
    void SetScriptParticles(ScriptParticle* particles, uint32_t count);
    void GetScriptParticles(ScriptParticle* particles, uint32_t count);

    // Properties scripts reach.
    float GetLengthInSec() const { return m_Settings.lengthInSec; }
    bool GetLoop() const { return m_Settings.looping; }
    // 0 local, 1 world.
    int GetSimulationSpace() const { return m_Settings.moveWithTransform ? 0 : 1; }
    float GetStartLifetime() const { return m_InitialModule.startLifetime.scalar; }
    void SetEmissionEnabled(bool enabled);
    void SetEmissionRate(float rate);
    void SetStartSpeed(float speed);
    void SetStartSize(float size);
    void GetUVTiles(int& x, int& y) const;

    // The whole-frame entries of the player loop (also run once after a level loads).
    static void BeginUpdateAll();
    static void EndUpdateAll();
    // Waits for the frame's particle jobs and finishes them; every main-thread reader calls it first.
    static void SyncJobs();
    static bool JobsRunning();
    // The systems stepped this frame, in list order.
    static const std::vector<ParticleSystem*>& GetActiveSystems();
    bool IsInActiveList() const { return m_ActiveIndex >= 0; }
    void AddToActiveList();
    void RemoveFromActiveList();
    int32_t GetRaycastBudget() const { return m_RaycastBudget; }
    // Shares the quality level's raycast budget among the listed world-collision systems (frame start).
    static void DistributeCollisionBudget();

    // One update of the main buffer with dt seconds (scaled by speed, cut into sub-steps). Recording, the
    // sub-steps only record their emissions, whose particles are placed in closed form at the end.
    void Update(ParticleBuffer& buffer, float dt, bool fixedTimeStep, bool recordEmissions, int32_t raycastBudget);
    // The preparation, update and finishing of one frame, on the main thread.
    void SimulateStep(float dt, bool fixedTimeStep, bool recordEmissions, int32_t raycastBudget);
    // Sub-steps of at most 0.03 s, or the fixed step.
    static float GetSubStepSize(bool fixedTimeStep, float dt);

    // Emits totalCount particles at the end of a step: the first rateCount spread over it, the rest (bursts)
    // at its end.
    void EmitParticles(ParticleBuffer& buffer, float time, float step, uint32_t rateCount, uint32_t totalCount,
                       float remainingSteps);
    // The recorded path of a jump ahead: a batch of up to totalCount particles (the cap counts what is already
    // recorded), and the buffer rebuilt from every batch still holding a living particle.
    void RecordEmission(float time, float step, uint32_t rateCount, uint32_t totalCount);
    void SpawnRecordedEmissions(ParticleBuffer& buffer);
    // Carries out one recorded sub-emitter trigger into this system.
    void EmitFromSubEmitRequest(const SubEmitRequest& request, bool useSecondBuffer);
    // Removes particle i after its death sub-emitters fired (the last particle moves into its slot).
    void KillParticle(ParticleBuffer& buffer, uint32_t i);
    // Particle i's position and velocity (with the animated part) in world space.
    void GetParticleEmitPoint(Vector3f& position, Vector3f& velocity, const ParticleBuffer& buffer, uint32_t i) const;
    // What one sub-emitter of the kind gives for particle i over [start, min(start + span, limit)): emitted into
    // the child's second buffer at once, or recorded while the jobs run.
    void TriggerSubEmitter(ParticleEmissionState& state, SubEmitterEmissionInfo& info, const ParticleBuffer& buffer,
                           int32_t kind, int32_t index, uint32_t i, float start, float span, float limit);
    // The child's emission (rate and bursts of its prepared settings) over [from, to): the particle count, and
    // how many of them come from the rate.
    static uint32_t ComputeSubEmission(ParticleEmissionState& state, uint32_t& rateCount,
                                       SubEmitterEmissionInfo& info, const Vector3f& velocity, float from, float to,
                                       float step, float length);
    // Every sub-emitter of the kind, each with a fresh emission state.
    void TriggerSubEmitters(int32_t kind, const ParticleBuffer& buffer, uint32_t i, float start, float span,
                            float limit);

    // Empties every system's collision plane cache (a level load, or a track that recycles its pieces).
    static void ClearAllCollisionPlaneCaches();
    // Render colours, sizes and frames of particles [first, last) for the renderer.
    void ComputeRenderData(const ParticleBuffer& buffer, ParticleRenderData& data, uint32_t first, uint32_t last);
    void EnsureScriptAccessArrays();
    void EnsureRotationalSpeedArrays();
    void EnsureAxisOfRotationArrays();
    void MergeSecondBuffer();
    // The box of every particle, or for a system that can be culled an estimate from its curves alone, grown by
    // the largest particle size.
    void UpdateBounds(const ParticleBuffer& buffer);
    // Where the particles of a system with closed-form motion can reach, without looking at them.
    void EstimateBounds(Vector3f& minimum, Vector3f& maximum);
    // Whether the system may stop updating while its renderer is invisible.
    bool CanCull() const;
    // From the renderer's visibility: an invisible system that can be culled stops and empties; visible again
    // it jumps ahead by the whole time it has been playing.
    void RendererBecameInvisible();
    void RendererBecameVisible();
    void Cull();
    bool IsCulled() const { return m_Runtime.culled; }
    // Whether the modules allow placing particles in closed form instead of stepping them.
    bool ComputeSupportsFastForward() const;

    ParticleBuffer& GetMainBuffer() { return m_Buffer; }
    const ParticleBuffer& GetMainBuffer() const { return m_Buffer; }
    ParticleBuffer& GetSecondBuffer() { return m_SecondBuffer; }
    ParticleSystemSettings& GetSettings() { return m_Settings; }
    const ParticleSystemSettings& GetSettings() const { return m_Settings; }
    ParticleSystemRuntime& GetRuntime() { return m_Runtime; }
    const ParticleSystemRuntime& GetRuntime() const { return m_Runtime; }

    InitialModule& GetInitialModule() { return m_InitialModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    const EmissionModule& GetEmissionModule() const { return m_EmissionModule; }
    SizeModule& GetSizeModule() { return *m_SizeModule; }
    RotationModule& GetRotationModule() { return *m_RotationModule; }
    ColorModule& GetColorModule() { return *m_ColorModule; }
    UVModule& GetUVModule() { return *m_UVModule; }
    VelocityModule& GetVelocityModule() { return *m_VelocityModule; }
    ForceModule& GetForceModule() { return *m_ForceModule; }
    ExternalForcesModule& GetExternalForcesModule() { return *m_ExternalForcesModule; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocityModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeedModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeedModule; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeedModule; }
    CollisionModule& GetCollisionModule() { return *m_CollisionModule; }
    SubModule& GetSubModule() { return *m_SubModule; }

    // The particle count and every particle's position, lifetime and colour, for the run's state hash.
    void AppendSimulationState(std::vector<uint8_t>& out) const;

private:
    // One system's frame: its main buffer over the frame's time, at the frame's sub-steps, with its raycast budget.
    static int UpdateJob(ParticleSystem& system);
    // Steps systems[begin, end): a job batch over the frame's list of systems.
    static void UpdateJobs(void* systems, uint32_t begin, uint32_t end);
    void OnAddedComponent(MessagePayload& payload);
    void OnMeshModified();
    void OnMeshDeleted();
    // A reference from the sub module to this system itself would trigger it from its own particles.
    void DropSelfSubEmitters();
    ParticleSystemRenderer* FindRenderer() const;

    // Per frame, main thread.
    void PrepareForUpdate(float dt, bool fixedTimeStep);
    void FinishUpdate();
    int PrepareSubEmitterInfo();
    uint32_t EstimateEmissionThisFrame(float dt, bool fixedTimeStep);
    void ProcessSubEmitRequests();
    bool IsCollisionBudgetCandidate() const;

    // The simulation.
    void RunSteps(ParticleBuffer& buffer, uint32_t from, float step, bool recordEmissions);
    void StepParticles(ParticleBuffer& buffer, uint32_t from, float step);
    void ApplyStepModules(ParticleBuffer& buffer, uint32_t from, uint32_t to, float step);
    void AgeAndMoveParticles(ParticleBuffer& buffer, uint32_t from, float step);
    void StepSubEmittersAndCollision(ParticleBuffer& buffer, uint32_t from, float step);
    void InitNewParticles(ParticleBuffer& buffer, ParticleEmissionState& emission, const Vector3f& emitterVelocity,
                          const Matrix4x4f& matrix, uint32_t first, float step, float time, uint32_t rateCount,
                          float remainingSteps);

    // Fast-forward.
    void Prewarm();
    bool PlanFastForward(float& duration, float time);
    // The longest chain of sub-emitter lifetimes below this system, each added to base.
    float MaxSubEmitterLifetime(float base, int depth) const;
    float MaxSubEmitterLifetimeVisiting(float base, const ParticleSystem** visited, int depth) const;

    ParticleBuffer m_Buffer;
    ParticleBuffer m_SecondBuffer;
    ParticleSystemSettings m_Settings;
    ParticleSystemRuntime m_Runtime;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    std::unique_ptr<SizeModule> m_SizeModule;
    std::unique_ptr<RotationModule> m_RotationModule;
    std::unique_ptr<ColorModule> m_ColorModule;
    std::unique_ptr<UVModule> m_UVModule;
    std::unique_ptr<VelocityModule> m_VelocityModule;
    std::unique_ptr<ForceModule> m_ForceModule;
    std::unique_ptr<ExternalForcesModule> m_ExternalForcesModule;
    std::unique_ptr<ClampVelocityModule> m_ClampVelocityModule;
    std::unique_ptr<SizeBySpeedModule> m_SizeBySpeedModule;
    std::unique_ptr<RotationBySpeedModule> m_RotationBySpeedModule;
    std::unique_ptr<ColorBySpeedModule> m_ColorBySpeedModule;
    std::unique_ptr<CollisionModule> m_CollisionModule;
    std::unique_ptr<SubModule> m_SubModule;

    float m_JobDeltaTime = 1.0f;
    // The collision budget's bookkeeping.
    int32_t m_LastCollisionQuality = 0;
    int32_t m_RefreshInterval = 0;
    int32_t m_RefreshCountdown = 0;
    int32_t m_RaycastBudget = 0;
    int32_t m_ActiveIndex = -1;


    // What the job needs of the renderer, taken on the main thread before it runs.
    bool m_RendererStretched = false;
    float m_RendererVelocityScale = 0.0f;
    float m_RendererLengthScale = 2.0f;
};
