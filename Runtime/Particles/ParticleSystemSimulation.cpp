/*
 * Advances a particle system through time and turns emission counts into live particles. Update
 * feeds scaled time into RunSteps, which ages, moves and kills the existing particles through
 * StepParticles and then has EmitParticles add new ones, already aged by their share of the step.
 * Systems with closed-form motion can instead log emission batches while time runs and place the
 * particles once at the end. Death events and sub-emitters spawn into a second buffer that is
 * merged between sub-steps. Culling discards the particles and remembers the clock, so that
 * becoming visible again can jump forward through Simulate, which plans a shortened window before
 * stepping.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Particles/CollisionModule.h"
#include "Runtime/Particles/ColorModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/SizeModules.h"
#include "Runtime/Particles/SubModule.h"
#include "Runtime/Particles/UVModule.h"
#include "Runtime/Particles/VelocityModules.h"
#include "Runtime/Utilities/Logging.h"

// One update of a system: its time cut into sub-steps, emission per sub-step, the module chain, ageing and
// moving, and the bounds; the emission path that gives new particles their start state; and the main-thread
// jumps ahead in time (Simulate, prewarm).

namespace
{
constexpr float kMaxSubStep = 0.03f;
// Update gives up below this step size, which also keeps the division by the step in RunSteps away
// from zero.
constexpr float kMinimumStep = 0.00001f;
constexpr float kSizeMarginFactor = 0.71f;
// Sub-emitter chains deeper than this are cut when their lifetimes are summed.
constexpr int kMaxSubEmitterDepth = 8;

// Yields 0 without a time manager. Callers have to cope with that: a fixed-step Update returns
// early, PlanFastForward refuses, and the catch-up loop for sub-emitted particles is skipped.
float FixedDeltaTime()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
}
} // namespace

float ParticleSystem::GetSubStepSize(bool fixedTimeStep, float dt)
{
    if (fixedTimeStep)
        return FixedDeltaTime();
    if (dt <= kMaxSubStep)
        return dt;
    return dt / std::ceil(dt / kMaxSubStep);
}

// Runs the whole update on one buffer. A system that isn't playing still gets its bounds
// refreshed, but no time is added and nothing is emitted.
void ParticleSystem::Update(ParticleBuffer& buffer, float dt, bool fixedTimeStep, bool recordEmissions,
                            int32_t raycastBudget)
{
    ParticleSystemRuntime& runtime = m_Runtime;
    runtime.raycastBudget = raycastBudget;
    // A negative speed counts as zero, so time does not run backwards.
    const float d = std::max(0.0f, m_Settings.speed) * dt;
    const float step = GetSubStepSize(fixedTimeStep, d);
    // Written as a negated comparison so that a NaN step is refused too.
    if (!(step >= kMinimumStep))
        return;
    if (runtime.playing)
    {
        runtime.accumulatedTime += d;
        if (m_EmissionModule.m_Type == EmissionModule::kRateOverDistance)
        {
            // Once per update, whether or not emission was stopped: a moving stopped emitter still emits.
            const float length = m_Settings.lengthInSec;
            // Read before RunSteps moves the clock. A looping interval may wrap: from 4.9 with d
            // 0.2 and a length of 5, to becomes 0.1 and is smaller than from.
            const float from = runtime.cycleTime;
            const float to = m_Settings.looping ? std::fmod(from + d, length) : std::min(from + d, length);
            EmissionModule::Counts counts;
            if (m_EmissionModule.enabled)
                counts = m_EmissionModule.ComputeEmission(runtime.emission, runtime.emitterVelocity, from, to, d,
                                                          length);
            EmitParticles(buffer, to, d, counts.rate, counts.total, 0.0f);
        }
        RunSteps(buffer, 0, step, recordEmissions);
        // Placed once after the last sub-step, when the batches have reached their final ages.
        if (recordEmissions)
            SpawnRecordedEmissions(buffer);
    }
    UpdateBounds(buffer);
}

// Spends accumulated time in whole steps, after the start delay has taken its part. Particles
// below index from are left alone by the stepping.
void ParticleSystem::RunSteps(ParticleBuffer& buffer, uint32_t from, float step, bool recordEmissions)
{
    ParticleSystemRuntime& runtime = m_Runtime;
    if (runtime.remainingStartDelay > 0.0f)
    {
        // The delay eats time first. A delay of 1 with 0.25 accumulated leaves 0.75 to wait and
        // nothing to simulate; a delay of 0.25 with 1 accumulated leaves 0.75 to simulate.
        if (runtime.accumulatedTime < runtime.remainingStartDelay)
        {
            runtime.remainingStartDelay -= runtime.accumulatedTime;
            runtime.accumulatedTime = 0.0f;
        }
        else
        {
            runtime.accumulatedTime -= runtime.remainingStartDelay;
            runtime.remainingStartDelay = 0.0f;
        }
    }
    if (runtime.accumulatedTime < step)
        return;
    // Number of sub-steps that follow the first one. With 0.5 accumulated and a step of 0.125 this
    // is 3, so remaining runs 3, 2, 1, 0; InitNewParticles uses it to put earlier births further
    // back along the emitter's path.
    const float expected = std::floor(runtime.accumulatedTime / step) - 1.0f;
    for (int i = 0; runtime.accumulatedTime >= step; ++i)
    {
        // Taken on both sides of Tick, so before and now bound the interval whose emission is
        // counted below.
        const float before = runtime.cycleTime;
        runtime.Tick(m_Settings, step);
        const float now = runtime.cycleTime;
        const float remaining = expected - float(i);
        // Set ahead of the emission test below, so the step that reaches the end emits nothing
        // itself. Living particles go on being stepped in later sub-steps.
        if (!m_Settings.looping && now >= m_Settings.lengthInSec)
        {
            runtime.needsRestart = true;
            runtime.stopEmitting = true;
        }
        // Existing particles or batches are advanced before this step's emission is added. In the
        // other order new particles would be aged by a full step on top of the partial age they
        // get at birth, and a new batch would not start at age 0.
        if (recordEmissions)
            for (RecordedEmission& emission : runtime.recordedEmissions)
                emission.age += step;
        else
            StepParticles(buffer, from, step);
        if (m_EmissionModule.m_Type != EmissionModule::kRateOverDistance && !runtime.stopEmitting)
        {
            EmissionModule::Counts counts;
            if (m_EmissionModule.enabled)
                counts = m_EmissionModule.ComputeEmission(runtime.emission, runtime.emitterVelocity, before, now,
                                                          step, m_Settings.lengthInSec);
            if (recordEmissions)
                RecordEmission(now, step, counts.rate, counts.total);
            else
                EmitParticles(buffer, now, step, counts.rate, counts.total, remaining);
        }
        runtime.accumulatedTime -= step;
        // Takes in particles that sub-emitters spawned into this system during the step, so that
        // the next sub-step moves them as well.
        MergeSecondBuffer();
        // The next sub-step culls the spherical wind zones against where the particles are now.
        if (!recordEmissions && runtime.accumulatedTime >= step && m_ExternalForcesModule->enabled)
            UpdateBounds(buffer);
    }
}

// Order matters: the modules settle the velocities, the move uses them, and sub-emitters and
// collision then work on the survivors at their new positions.
void ParticleSystem::StepParticles(ParticleBuffer& buffer, uint32_t from, float step)
{
    ApplyStepModules(buffer, from, buffer.GetCount(), step);
    AgeAndMoveParticles(buffer, from, step);
    StepSubEmittersAndCollision(buffer, from, step);
}

// Applies the enabled modules to the particles in [from, to). StepParticles passes a range with a
// full step, while InitNewParticles passes one particle with just the part of the step it has
// lived.
void ParticleSystem::ApplyStepModules(ParticleBuffer& buffer, uint32_t from, uint32_t to, float step)
{
    m_InitialModule.Update(m_Settings, m_Runtime, buffer, from, to, step);
    if (m_RotationModule->enabled)
        m_RotationModule->Update(buffer, from, to);
    if (m_VelocityModule->enabled)
        m_VelocityModule->Update(m_Settings, m_Runtime, buffer, from, to);
    if (m_ForceModule->enabled)
        m_ForceModule->Update(m_Settings, m_Runtime, buffer, from, to, step);
    if (m_ExternalForcesModule->enabled)
        m_ExternalForcesModule->Update(m_Settings, m_Runtime, buffer, from, to, step);
    // Last but one: the limit sees the velocity after gravity, force and wind.
    if (m_ClampVelocityModule->enabled)
        m_ClampVelocityModule->Update(m_Settings, m_Runtime, buffer, from, to);
    // After the clamp, so that the velocity found here is the limited one.
    if (m_RotationBySpeedModule->enabled)
        m_RotationBySpeedModule->Update(buffer, from, to);
}

// Removes expired particles by swapping in the last one, then moves the rest. With 3 particles and
// the first one dead, particle 2 is copied to slot 0 and the count becomes 2, so indices and order
// do not survive a step.
void ParticleSystem::AgeAndMoveParticles(ParticleBuffer& buffer, uint32_t from, float step)
{
    uint32_t count = buffer.GetCount();
    const bool deaths = m_Runtime.subEmitterInfoCounts[kSubEmitterDeath] > 0;
    for (uint32_t i = from; i < count;)
    {
        buffer.lifetime[i] -= step;
        // A lifetime of exactly 0 still lives through this step. Deaths are handled before the
        // move, so a death child spawns where the particle stood at the start of the step, and the
        // trigger must come before the slot is overwritten.
        if (buffer.lifetime[i] < 0.0f)
        {
            // The last particle takes the slot and is examined next.
            if (deaths)
                TriggerSubEmitters(kSubEmitterDeath, buffer, i, 0.0f, 0.0001f, 1.0f);
            buffer.CopyParticle(i, count - 1);
            --count;
        }
        else
            ++i;
    }
    buffer.Resize(count);
    // The array pointers are fetched after Resize, so they belong to the buffer in its final size.
    Vector3f* position = buffer.position.data();
    const Vector3f* velocity = buffer.velocity.data();
    const Vector3f* animated = buffer.animatedVelocity.data();
    for (uint32_t i = from; i < count; ++i)
        position[i] = position[i] + (velocity[i] + animated[i]) * step;
    if (buffer.UsesRotationalSpeed())
    {
        float* rotation = buffer.rotation.data();
        const float* speed = buffer.rotationalSpeed.data();
        for (uint32_t i = from; i < count; ++i)
            rotation[i] += speed[i] * step;
    }
}

// The count is read again here because ageing may have shrunk the buffer.
void ParticleSystem::StepSubEmittersAndCollision(ParticleBuffer& buffer, uint32_t from, float step)
{
    if (m_SubModule->enabled)
        m_SubModule->Update(*this, m_Runtime, buffer, from, buffer.GetCount(), step);
    if (m_CollisionModule->enabled)
        m_CollisionModule->Update(*this, buffer, from, step);
}

// Gives the particle's position and total velocity in world space, whichever space the buffer
// uses. The receiving system converts them back in EmitFromSubEmitRequest if its own particles are
// local.
void ParticleSystem::GetParticleEmitPoint(Vector3f& position, Vector3f& velocity, const ParticleBuffer& buffer,
                                          uint32_t i) const
{
    position = buffer.position[i];
    velocity = buffer.velocity[i] + buffer.animatedVelocity[i];
    if (m_Settings.moveWithTransform)
    {
        position = m_Runtime.localToWorld.MultiplyPoint3(position);
        velocity = m_Runtime.localToWorld.MultiplyVector3(velocity);
    }
}

// Runs the shared emission count with a child's own rate and bursts. The caller's state is passed
// by reference, and the parent particle's velocity stands in for the emitter's.
uint32_t ParticleSystem::ComputeSubEmission(ParticleEmissionState& state, uint32_t& rateCount,
                                            SubEmitterEmissionInfo& info, const Vector3f& velocity, float from,
                                            float to, float step, float length)
{
    const EmissionModule::Counts counts =
        EmissionModule::ComputeEmission(state, info.emissionType, info.rate, info.burstCounts, info.burstTimes,
                                        info.burstCount, velocity, from, to, step, length);
    rateCount = counts.rate;
    return counts.total;
}

// Counts what one child system should emit for particle i over the window from start to start +
// span, cut at limit, and passes it on as a world-space request.
void ParticleSystem::TriggerSubEmitter(ParticleEmissionState& state, SubEmitterEmissionInfo& info,
                                       const ParticleBuffer& buffer, int32_t kind, int32_t index, uint32_t i,
                                       float start, float span, float limit)
{
    SubEmitRequest request;
    GetParticleEmitPoint(request.position, request.velocity, buffer, i);
    const float end = std::min(start + span, limit);
    uint32_t rateCount = 0;
    const uint32_t total = ComputeSubEmission(state, rateCount, info, request.velocity, start, end, span, limit);
    if (total == 0)
        return;
    // Copied after the count, so that the child spaces its new particles with the same accumulator
    // and spacing that the count left behind.
    request.emission = state;
    request.kind = kind;
    request.index = index;
    request.count = int32_t(total);
    request.rateCount = int32_t(rateCount);
    request.step = span;
    request.time = start;
    request.age = 0.0f;
    // While recording is on, the request is queued instead of touching another system. Otherwise
    // the child spawns at once into its second buffer, which leaves its main buffer unresized even
    // if that is being walked right now.
    if (m_Runtime.recordSubEmits)
        m_Runtime.AddSubEmitRequest(request);
    else if (info.system != nullptr)
        info.system->EmitFromSubEmitRequest(request, true);
}

void ParticleSystem::TriggerSubEmitters(int32_t kind, const ParticleBuffer& buffer, uint32_t i, float start,
                                        float span, float limit)
{
    for (int32_t k = 0; k < m_Runtime.subEmitterInfoCounts[kind]; ++k)
    {
        // A fresh state for each child: a one-off event carries no fraction of a particle over
        // from an earlier one.
        ParticleEmissionState state;
        TriggerSubEmitter(state, m_Runtime.subEmitterInfos[kind][k], buffer, kind, k, i, start, span, limit);
    }
}

// Appends the second buffer to the main one and empties it. The main buffer is grown first because
// CopyRange writes from the old end onwards, and the optional arrays are copied according to what
// the main buffer uses.
void ParticleSystem::MergeSecondBuffer()
{
    const uint32_t extra = m_SecondBuffer.GetCount();
    if (extra == 0)
        return;
    const uint32_t at = m_Buffer.GetCount();
    m_Buffer.Resize(at + extra);
    m_Buffer.CopyRange(m_SecondBuffer, at, m_Buffer.UsesAxisOfRotation(), m_Buffer.GetNumEmitAccumulators() > 0);
    m_SecondBuffer.Resize(0);
}

// True when the particles' state can be recomputed from time alone. This one answer decides
// whether the system may be culled, whether its bounds are estimated, and whether a jump places
// particles directly.
bool ParticleSystem::CanCull() const
{
    // A stretched particle's tail reaches outside what its bounds were when it was culled.
    if (m_RendererStretched)
        return false;
    if (const ParticleSystemRenderer* renderer = FindRenderer())
        if (renderer->m_RenderMode == ParticleSystemRenderer::kStretched)
            return false;
    return m_Runtime.supportsFastForward && !m_Runtime.fastForwardInvalid;
}

void ParticleSystem::RendererBecameInvisible()
{
    const ParticleSystemRenderer* renderer = FindRenderer();
    if (renderer != nullptr && renderer->IsInScene() && !m_Runtime.culled && CanCull())
        Cull();
}

// Drops the particles and notes the clock, which is enough to rebuild them later. Done just in
// play mode, where RendererBecameVisible can make up for it.
void ParticleSystem::Cull()
{
    if (!::IsPlaying())
        return;
    m_Runtime.culled = true;
    Clear(false);
    const TimeManager* time = GetTimeManager();
    m_Runtime.cullTime = time != nullptr ? time->GetCurTime() : 0.0;
    RemoveFromActiveList();
}

void ParticleSystem::RendererBecameVisible()
{
    ParticleSystemRuntime& runtime = m_Runtime;
    if (!runtime.culled)
        return;
    runtime.culled = false;
    // The culled flag is already cleared at this point, but a system that was stopped or not
    // playing has nothing to catch up on.
    if (runtime.stopEmitting || !runtime.playing || !::IsPlaying())
        return;
    if (!CanCull())
    {
        // A script changed what the jump relies on while it was culled: it starts over rather than stay empty.
        runtime.needsRestart = true;
        Play(true);
        return;
    }
    const TimeManager* time = GetTimeManager();
    const double now = time != nullptr ? time->GetCurTime() : runtime.cullTime;
    // Time simulated before culling plus time spent culled. With cycle time 2, 3 completed loops
    // of length 5 and 10 seconds hidden, this is 17 + 10 = 27. The clocks are subtracted as
    // doubles, so a long-running clock does not lose the small difference.
    const float t = float((now - runtime.cullTime) +
                          double(runtime.cycleTime + float(runtime.completedLoops) * m_Settings.lengthInSec));
    Simulate(t, true);
    // Simulate leaves the system not playing, so it has to be started again.
    Play(true);
}

// Builds a box from the extremes of the settings instead of from actual particles, so it covers
// positions that are reached later in life. The separate motions add up, and so their extents are
// summed.
void ParticleSystem::EstimateBounds(Vector3f& minimum, Vector3f& maximum)
{
    const float lifeMax = m_InitialModule.startLifetime.GetRange().second;
    const std::pair<float, float> speed = m_InitialModule.startSpeed.GetRange();
    const float nearDistance = lifeMax * speed.first;
    const float farDistance = lifeMax * speed.second;
    // Zero is included so that the emit point stays inside. A longest life of 5 and speeds from -1
    // to 2 give a z range of -5 to 10.
    minimum = Vector3f(0.0f, 0.0f, std::min({0.0f, nearDistance, farDistance}));
    maximum = Vector3f(0.0f, 0.0f, std::max({0.0f, nearDistance, farDistance}));
    if (m_ShapeModule.enabled)
        m_ShapeModule.CalculateProceduralBounds(minimum, maximum, m_Runtime.emitterScale, nearDistance, farDistance);
    // Displacement under constant gravity over the longest life, g * t * t / 2: -10 over 2 seconds
    // gives -20. Each axis widens just the side it points to.
    const Vector3f fall = m_InitialModule.GetGravity(m_Settings, m_Runtime) * (0.5f * lifeMax * lifeMax);
    maximum = maximum + Max(fall, Vector3f::zero);
    minimum = minimum + Min(fall, Vector3f::zero);
    const Matrix4x4f& localToWorld = m_Runtime.localToWorld;
    Vector3f low, high;
    if (m_VelocityModule->enabled)
    {
        m_VelocityModule->CalculateProceduralBounds(low, high, localToWorld, lifeMax);
        minimum = minimum + low;
        maximum = maximum + high;
    }
    if (m_ForceModule->enabled)
    {
        m_ForceModule->CalculateBounds(low, high, localToWorld, lifeMax);
        minimum = minimum + low;
        maximum = maximum + high;
    }
}

// Leaves a zero-sized box without margin for an empty buffer. Otherwise it takes the estimated or
// measured box, stretches it by the tails, and grows it by the largest particle size.
void ParticleSystem::UpdateBounds(const ParticleBuffer& buffer)
{
    ParticleSystemRuntime& runtime = m_Runtime;
    const uint32_t count = buffer.GetCount();
    if (count == 0)
    {
        runtime.boundsMin = Vector3f::zero;
        runtime.boundsMax = Vector3f::zero;
        return;
    }
    Vector3f minimum;
    Vector3f maximum;
    if (CanCull())
        EstimateBounds(minimum, maximum);
    else
    {
        minimum = buffer.position[0];
        maximum = minimum;
        for (uint32_t i = 1; i < count; ++i)
        {
            minimum = Min(minimum, buffer.position[i]);
            maximum = Max(maximum, buffer.position[i]);
        }
    }
    if (m_RendererStretched)
        for (uint32_t i = 0; i < count; ++i)
        {
            const float s = SqrMagnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
            // Skips particles that hardly move, as the tail length divides by the speed; the
            // negated test skips NaN as well.
            if (!(s > 0.00001f))
                continue;
            // The tail lies behind the particle. At speed 4 with no animated velocity, velocity
            // scale 0.5, length scale 2 and size 1, the factor is 0.5 + 2 / 4 = 1, so the tail is
            // 4 units back.
            const Vector3f tail =
                buffer.position[i] -
                buffer.velocity[i] * (m_RendererVelocityScale + m_RendererLengthScale * buffer.size[i] / std::sqrt(s));
            minimum = Min(minimum, tail);
            maximum = Max(maximum, tail);
        }
    // Uses the largest size the settings allow: a start size of 2 and a size curve peaking at 1.5
    // give 0.71 * 2 * 1.5 = 2.13.
    float margin = kSizeMarginFactor * m_InitialModule.startSize.GetRange().second;
    if (m_SizeModule->enabled)
        margin *= m_SizeModule->curve.GetRange().second;
    if (m_SizeBySpeedModule->enabled)
        margin *= m_SizeBySpeedModule->curve.GetRange().second;
    margin = std::max(margin, runtime.maxParticleSize);
    const Vector3f grow(margin, margin, margin);
    runtime.boundsMin = minimum - grow;
    runtime.boundsMax = maximum + grow;
}

// Emission.

void ParticleSystem::EmitParticles(ParticleBuffer& buffer, float time, float step, uint32_t rateCount,
                                   uint32_t totalCount, float remainingSteps)
{
    if (totalCount == 0)
        return;
    const uint32_t old = buffer.GetCount();
    // Summed in 64 bits so that a large request can't wrap round before it is capped; a negative
    // maximum counts as 0.
    const uint64_t wanted = uint64_t(old) + totalCount;
    const uint32_t count = uint32_t(std::min<uint64_t>(wanted, uint64_t(std::max(m_InitialModule.maxNumParticles, 0))));
    buffer.Resize(count);
    // If the maximum has dropped below the current count, the resize cuts the buffer. With 10
    // particles and a maximum of 8, first is 8 and no particle counts as new.
    const uint32_t first = std::min(count, old);
    // Particles that move with the transform are stored in local space, so they need no matrix at
    // birth.
    const Matrix4x4f& matrix = m_Settings.moveWithTransform ? Matrix4x4f::identity : m_Runtime.localToWorld;
    InitNewParticles(buffer, m_Runtime.emission, m_Runtime.emitterVelocity, matrix, first, step, time, rateCount,
                     remainingSteps);
}

// Notes a batch instead of creating particles. The cap applies to the sum over the recorded
// batches: with a maximum of 100 and 95 already noted, a request for 10 is cut to 5.
void ParticleSystem::RecordEmission(float time, float step, uint32_t rateCount, uint32_t totalCount)
{
    std::vector<RecordedEmission>& recorded = m_Runtime.recordedEmissions;
    uint64_t already = 0;
    for (const RecordedEmission& emission : recorded)
        already += uint64_t(emission.count);
    const uint64_t count =
        std::min<uint64_t>(already + totalCount, uint64_t(std::max(m_InitialModule.maxNumParticles, 0)));
    if (count <= already)
        return;
    RecordedEmission emission;
    emission.time = time;
    emission.age = 0.0f;
    // Accumulator and spacing are saved now because later sub-steps change the shared state.
    // Spacing times step is the age difference in seconds between neighbouring rate particles.
    emission.accumulator = m_Runtime.emission.accumulator;
    emission.spacingStep = m_Runtime.emission.spacing * step;
    emission.count = int32_t(count - already);
    emission.rateCount = int32_t(rateCount);
    recorded.push_back(emission);
}

// Rebuilds the buffer from the recorded batches by evaluating the motion at each particle's age.
// The batches that still have particles stay in the list, so a later recorded update can age them
// further.
void ParticleSystem::SpawnRecordedEmissions(ParticleBuffer& buffer)
{
    buffer.Resize(0);
    const Matrix4x4f& matrix = m_Settings.moveWithTransform ? Matrix4x4f::identity : m_Runtime.localToWorld;
    const Vector3f gravity = m_InitialModule.GetGravity(m_Settings, m_Runtime);
    std::vector<RecordedEmission>& recorded = m_Runtime.recordedEmissions;
    for (size_t k = 0; k < recorded.size();)
    {
        const RecordedEmission& emission = recorded[k];
        const uint32_t first = buffer.GetCount();
        m_InitialModule.StartReplay(m_Settings, m_Runtime, buffer, emission);
        if (m_ShapeModule.enabled)
            m_ShapeModule.Emit(m_Runtime, buffer, matrix, first);
        const float normalizedTime = emission.time / m_Settings.lengthInSec;
        const uint32_t count = buffer.GetCount();
        for (uint32_t i = first; i < count; ++i)
        {
            const uint32_t j = i - first;
            // The same seed and channel as in InitNewParticles, so a replayed particle draws the
            // same random value for its start speed as a stepped one.
            const float r = ParticleRandom01(buffer.randomSeed[i], kRandomStartSpeed);
            const Vector3f velocity = buffer.velocity[i] * m_InitialModule.startSpeed.Evaluate(normalizedTime, r);
            // Rate particles are spread over their step, while burst particles share the batch's
            // age. With batch age 1, accumulator 0.5 and spacingStep 0.01, particle 2 is 1 + 2.5 *
            // 0.01 = 1.025 seconds old.
            const float age = emission.age + (j < uint32_t(std::max(emission.rateCount, 0))
                                                  ? (float(j) + emission.accumulator) * emission.spacingStep
                                                  : 0.0f);
            buffer.position[i] = buffer.position[i] + velocity * age + gravity * (0.5f * age * age);
            buffer.velocity[i] = velocity + gravity * age;
        }
        if (count == first)
        {
            // Every particle of the batch has died: the last batch takes its slot and is examined next.
            recorded[k] = recorded.back();
            recorded.pop_back();
        }
        else
            ++k;
    }
    // These run over the whole buffer, so they wait until the last batch has been placed.
    if (m_RotationModule->enabled)
        m_RotationModule->Start(buffer);
    if (m_VelocityModule->enabled)
        m_VelocityModule->UpdateProcedural(m_Settings, m_Runtime, buffer);
    if (m_ForceModule->enabled)
        m_ForceModule->Start(m_Settings, m_Runtime, buffer);
}

// Gives the particles from first onwards their start values, then lets each live through the part
// of the step since its birth. Without that, a fast emitter would drop clumps once per step.
void ParticleSystem::InitNewParticles(ParticleBuffer& buffer, ParticleEmissionState& emission,
                                      const Vector3f& emitterVelocity, const Matrix4x4f& matrix, uint32_t first,
                                      float step, float time, uint32_t rateCount, float remainingSteps)
{
    m_InitialModule.Start(m_Settings, buffer, matrix, first, time);
    if (m_ShapeModule.enabled)
        m_ShapeModule.Emit(m_Runtime, buffer, matrix, first);
    const float normalizedTime = time / m_Settings.lengthInSec;
    const Vector3f inherited = emitterVelocity * m_InitialModule.inheritVelocity;
    uint32_t count = buffer.GetCount();
    for (uint32_t i = first; i < count; ++i)
    {
        const float r = ParticleRandom01(buffer.randomSeed[i], kRandomStartSpeed);
        buffer.velocity[i] = buffer.velocity[i] * m_InitialModule.startSpeed.Evaluate(normalizedTime, r) + inherited;
    }
    for (uint32_t i = first; i < count;)
    {
        const uint32_t k = i - first;
        // Fraction of the step already lived. With accumulator 0.25 and spacing 0.5, the first two
        // rate particles get 0.125 and 0.625. Those beyond rateCount come from bursts and are born
        // at the step's end.
        const float f = k < rateCount ? std::clamp((float(k) + emission.accumulator) * emission.spacing, 0.0f, 1.0f)
                                      : 0.0f;
        const float age = f * step;
        ApplyStepModules(buffer, i, i + 1, age);
        // Moves the birth point back to where the emitter was then. At speed 10, step 0.02,
        // fraction 0.5 and 3 sub-steps still to come, that is 3.5 * 0.02 * 10 = 0.7 units.
        buffer.position[i] = buffer.position[i] - emitterVelocity * ((f + remainingSteps) * step);
        buffer.lifetime[i] -= age;
        if (buffer.lifetime[i] < 0.0f)
        {
            // Born and dead within the step: its death children still fire; the last new particle takes the
            // slot, with the same k.
            KillParticle(buffer, i);
            --count;
            first = std::min(first, count);
            continue;
        }
        buffer.position[i] = buffer.position[i] + (buffer.velocity[i] + buffer.animatedVelocity[i]) * age;
        if (buffer.UsesRotationalSpeed())
            buffer.rotation[i] += buffer.rotationalSpeed[i] * age;
        // The child clock starts at birth: the part of the step this particle already lived emits now.
        if (m_SubModule->enabled)
            m_SubModule->Update(*this, m_Runtime, buffer, i, i + 1, age);
        ++i;
    }
    buffer.Resize(count);
}

// Spawns particles at a parent particle's position, facing along its velocity, in either the main
// or the second buffer. The request is in world space and is converted below when this system
// stores local positions.
void ParticleSystem::EmitFromSubEmitRequest(const SubEmitRequest& request, bool useSecondBuffer)
{
    if (request.count < 1)
        return;
    const float length = Magnitude(request.velocity);
    const Vector3f direction = length > 0.00001f ? request.velocity / length : Vector3f::zero;
    const float a = std::fabs(direction.z);
    // Tilts the up vector away from the direction: a direction along z gets y as up, a direction
    // along y gets z.
    const Vector3f up = Vector3f::zAxis * (1.0f - a) + Vector3f::yAxis * a;
    Quaternionf rotation = Quaternionf::identity();
    // A resting parent has a zero direction that defines no rotation, so the identity is used when
    // LookRotation fails.
    if (!LookRotation(direction, up, &rotation))
        rotation = Quaternionf::identity();
    Matrix4x4f matrix;
    matrix.SetTR(request.position, rotation);
    Vector3f velocity = request.velocity;
    if (m_Settings.moveWithTransform)
    {
        matrix = m_Runtime.worldToLocal * matrix;
        velocity = m_Runtime.worldToLocal.MultiplyVector3(velocity);
    }
    // A looping system wraps the parent's time into its own cycle: 7 with a length of 5 becomes 2.
    const float time = m_Settings.looping ? std::fmod(request.time, m_Settings.lengthInSec) : request.time;
    ParticleBuffer& buffer = useSecondBuffer ? m_SecondBuffer : m_Buffer;
    const uint32_t old = buffer.GetCount();
    const uint64_t wanted = uint64_t(old) + uint64_t(request.count);
    const uint32_t count = uint32_t(std::min<uint64_t>(wanted, uint64_t(std::max(m_InitialModule.maxNumParticles, 0))));
    buffer.Resize(count);
    const uint32_t first = std::min(count, old);
    // A working copy, because InitNewParticles takes its state by non-const reference and the
    // request is const.
    ParticleEmissionState emission = request.emission;
    InitNewParticles(buffer, emission, velocity, matrix, first, request.step, time, uint32_t(std::max(request.rateCount, 0)),
                     0.0f);
    // The target buffer held nothing before, so the system may be idle; it is set running to have
    // the new particles updated.
    if (first == 0)
        PlayWithoutEmitting();
    const float h = FixedDeltaTime();
    // Catches up on the request's age in whole fixed steps and drops the rest: age 0.05 with a
    // step of 0.02 gives two. The guard keeps a zero step from looping forever. Older particles
    // below first stay untouched.
    if (h > 0.0001f)
        for (float age = request.age; age >= h; age -= h)
            StepParticles(buffer, first, h);
}

// Needs i to be a valid index. The death children are triggered first, while slot i still holds
// the dying particle; after that the last particle takes its place.
void ParticleSystem::KillParticle(ParticleBuffer& buffer, uint32_t i)
{
    TriggerSubEmitters(kSubEmitterDeath, buffer, i, 0.0f, 0.0001f, 1.0f);
    const uint32_t count = buffer.GetCount();
    buffer.CopyParticle(i, count - 1);
    buffer.Resize(count - 1);
}

// Writes the display values to separate arrays and leaves the buffer as it is, so the size and
// colour modules start from the base values each time instead of compounding. The by-speed modules
// work on what the earlier ones wrote.
void ParticleSystem::ComputeRenderData(const ParticleBuffer& buffer, ParticleRenderData& data, uint32_t first,
                                       uint32_t last)
{
    for (uint32_t i = first; i < last; ++i)
    {
        data.colors[i] = buffer.color[i];
        data.sizes[i] = buffer.size[i];
    }
    if (m_ColorModule->enabled)
        m_ColorModule->Update(buffer, data.colors, first, last);
    if (m_ColorBySpeedModule->enabled)
        m_ColorBySpeedModule->Update(buffer, data.colors, first, last);
    if (m_SizeModule->enabled)
        m_SizeModule->Update(buffer, data.sizes, first, last);
    if (m_SizeBySpeedModule->enabled)
        m_SizeBySpeedModule->Update(buffer, data.sizes, first, last);
    if (data.sheetIndices != nullptr)
    {
        // Cleared first so that the indices are 0 when the UV module is off.
        std::fill(data.sheetIndices + first, data.sheetIndices + last, 0.0f);
        if (m_UVModule->enabled)
            m_UVModule->Update(buffer, data.sheetIndices, first, last);
    }
}

void ParticleSystem::EnsureScriptAccessArrays()
{
    if (!m_Buffer.UsesAxisOfRotation())
        m_Buffer.SetUsesAxisOfRotation();
    if (m_Buffer.GetNumEmitAccumulators() < ParticleBuffer::kMaxEmitAccumulators)
        m_Buffer.SetNumEmitAccumulators(ParticleBuffer::kMaxEmitAccumulators);
}

// Both buffers are switched together, so that particles merged from the second one bring this
// array with them.
void ParticleSystem::EnsureRotationalSpeedArrays()
{
    for (ParticleBuffer* buffer : {&m_Buffer, &m_SecondBuffer})
        if (!buffer->UsesRotationalSpeed())
            buffer->SetUsesRotationalSpeed();
}

void ParticleSystem::EnsureAxisOfRotationArrays()
{
    for (ParticleBuffer* buffer : {&m_Buffer, &m_SecondBuffer})
        if (!buffer->UsesAxisOfRotation())
            buffer->SetUsesAxisOfRotation();
}

// Jumps ahead in time, on the main thread.

void ParticleSystem::SimulateStep(float dt, bool fixedTimeStep, bool recordEmissions, int32_t raycastBudget)
{
    m_Runtime.recordSubEmits = false;
    PrepareForUpdate(dt, fixedTimeStep);
    Update(m_Buffer, dt, fixedTimeStep, recordEmissions, raycastBudget);
    FinishUpdate();
}

// With restart, time is an absolute point from the beginning; without it, time is added to the
// current state. Success leaves the system not playing, so a caller that wants it to run on must
// call Play.
void ParticleSystem::Simulate(float time, bool restart)
{
    ParticleSystemRuntime& runtime = m_Runtime;
    if (restart)
    {
        // The same seeds every time, so a restarted jump gives the same particles.
        m_InitialModule.ResetSeed(m_Settings);
        m_ShapeModule.ResetSeed(m_Settings);
        runtime.needsRestart = true;
        runtime.stopEmitting = true;
        Clear(true);
        Play(false);
        const float delay = runtime.remainingStartDelay;
        if (delay > 0.0f)
        {
            // The delay is paid out of the requested time. A delay of 2 and a time of 5 leave 3 to
            // simulate; a time of 0.5 leaves a delay of 1.5 and nothing to simulate.
            runtime.remainingStartDelay = std::max(0.0f, delay - time);
            time = delay - time > 0.0f ? 0.0f : time - delay;
        }
        float duration = 0.0f;
        // No usable window: the system ends up empty and marked for restart.
        if (!PlanFastForward(duration, time))
        {
            runtime.needsRestart = true;
            runtime.stopEmitting = true;
            Clear(true);
            return;
        }
        // A system whose particles have closed-form motion places them once instead of stepping them.
        SimulateStep(duration, true, CanCull(), 0);
    }
    else
    {
        runtime.playing = true;
        SimulateStep(time, true, false, 0);
    }
    runtime.playing = false;
    runtime.needsRestart = false;
    RemoveFromActiveList();
}

void ParticleSystem::Prewarm()
{
    // Asks for time 0, which PlanFastForward answers by starting before zero and wrapping into the
    // loop. That wrapping makes sense for looping systems alone.
    if (m_Settings.prewarm && m_Settings.looping)
        Simulate(0.0f, true);
}

// Longest time from a particle's birth until its last descendant can die, with base as the
// lifetime already summed. The array has one slot more than the depth limit because this system
// takes the first.
float ParticleSystem::MaxSubEmitterLifetime(float base, int depth) const
{
    const ParticleSystem* visited[kMaxSubEmitterDepth + 1] = {this};
    return MaxSubEmitterLifetimeVisiting(base, visited, depth + 1);
}

float ParticleSystem::MaxSubEmitterLifetimeVisiting(float base, const ParticleSystem** visited, int depth) const
{
    float result = 0.0f;
    // Also keeps the write to visited[depth] inside the array.
    if (depth > kMaxSubEmitterDepth)
        return result;
    ParticleSystem* children[SubModule::kSlots] = {};
    m_SubModule->GetSubEmitterPtrs(children);
    for (ParticleSystem* child : children)
    {
        // A chain that leads back to a system already on it (A -> B -> A) ends there.
        if (child == nullptr || std::find(visited, visited + depth, child) != visited + depth)
            continue;
        // Lifetimes add along a chain, since a child may be born as its parent dies: 2, then 3,
        // then 1 gives 6. The longest branch wins.
        const float value = base + child->m_InitialModule.startLifetime.GetRange().second;
        // Siblings reuse this slot, so the same system may appear in two branches without being
        // taken for a loop.
        visited[depth] = child;
        result = std::max({result, value, child->MaxSubEmitterLifetimeVisiting(value, visited, depth + 1)});
    }
    return result;
}

// Finds the shortest stretch that has to be simulated to show the state at time. Particles born
// earlier than the longest lifetime would be gone, so just that last stretch matters. Sets
// duration and the runtime's cycle time and accumulator; false means there is nothing to show or
// the numbers are unusable.
bool ParticleSystem::PlanFastForward(float& duration, float time)
{
    const float h = FixedDeltaTime();
    const float lifeMax = m_InitialModule.startLifetime.GetRange().second;
    const float length = m_Settings.lengthInSec;
    // By then a non-looping system has stopped and its last particle has expired.
    if (!m_Settings.looping && lifeMax + length < time)
        return false;
    float longest = lifeMax;
    if (m_SubModule->enabled)
        longest = std::max(lifeMax, MaxSubEmitterLifetime(lifeMax, 0));
    // The part of time that fills no whole step. With a step of 0.02, time 10.01 and a longest
    // life of 2, the fraction is 0.01, the duration 2.01 and the start 8.
    const float fraction = h > 0.0f ? std::fmod(time, h) : 0.0f;
    duration = longest + fraction;
    float start = time - longest - fraction;
    float sign = 1.0f;
    float span = 0.0f;
    if (!m_Settings.prewarm)
    {
        duration = std::min(duration, time);
        if (start < 0.0f)
            start = 0.0f;
        else
            span = start;
    }
    else
    {
        sign = start < 0.0f ? -1.0f : 1.0f;
        span = std::fabs(start);
        // Winds back into the loop, which relies on a positive length. Time 0, life 2 and length 5
        // give a start of -2, which becomes 3; simulating 2 seconds from there ends at the loop's
        // seam.
        while (start < 0.0f)
            start += length;
    }
    m_Runtime.cycleTime = std::fmod(start, length);
    const float end = start + span;
    // At large values a float can't hold the sum: near 1048576 neighbouring floats are 0.125
    // apart, so adding 0.02 changes nothing and the loop below would not end. A fixed step of 0 is
    // caught here too.
    if (start + h <= start || end + h <= end)
    {
        ErrorStringObject("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                          "likely a too large value.",
                          GetInstanceID());
        return false;
    }
    // The accumulator as it would stand at the window's start, so the jump emits as a continuous run would.
    ParticleEmissionState state;
    if (start + 0.0001f < end)
    {
        float current = start;
        float next;
        do
        {
            // Just the state is wanted, so the returned counts are dropped. The small tolerance in
            // the loop test keeps rounding from adding one more step.
            next = current + h;
            if (m_EmissionModule.enabled)
                m_EmissionModule.ComputeEmission(state, Vector3f::zero, std::fmod(current, length),
                                                 std::fmod(next, length), h, length);
            current = next;
        } while (next + 0.0001f < end);
    }
    const float accumulator = state.accumulator;
    // For a start before zero the fraction is mirrored, since the span was counted forwards but
    // lies behind time zero: 0.3 becomes 0.7001 instead of 0.3001.
    m_Runtime.emission.accumulator = (sign > 0.0f ? accumulator : 1.0f - accumulator) + 0.0001f;
    return true;
}
