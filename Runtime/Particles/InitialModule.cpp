/*
 * Gives particles their start values and applies gravity. Start fills slots that the caller has
 * already added, while StartReplay appends the survivors of a recorded batch at their present age;
 * both go through WriteStartValues. They share the module's generator, whose sequence moves on
 * with each particle, so the order of calls decides which values and seeds particles get. Update
 * runs before modules that add to the per-step values, since it clears them.
 */
#include "Runtime/Particles/InitialModule.h"

#include <algorithm>

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

InitialModule::InitialModule() : ParticleSystemModule(true) {}

// Takes the remaining lifetime apart from the start lifetime, because a replayed particle is
// already partly aged. Rotational speed and axis are written only if the buffer stores them.
void InitialModule::WriteStartValues(ParticleBuffer& buffer, uint32_t i, const Vector3f& position,
                                     const Vector3f& forward, float tn, float r, uint8_t b, float startLifetimeValue,
                                     float lifetimeValue)
{
    buffer.position[i] = position;
    buffer.velocity[i] = forward;
    buffer.animatedVelocity[i] = Vector3f::zero;
    buffer.lifetime[i] = lifetimeValue;
    buffer.startLifetime[i] = startLifetimeValue;
    // The curve can go below 0, so the result is limited here as well as the scalar in Validate.
    buffer.size[i] = std::max(startSize.Evaluate(tn, r), 0.0f);
    buffer.rotation[i] = startRotation.Evaluate(tn, r);
    if (buffer.UsesRotationalSpeed())
        buffer.rotationalSpeed[i] = 0.0f;
    buffer.color[i] = startColor.Evaluate(tn, b);
    // This takes a further output of the generator after the caller's draw, so a particle that is
    // written uses two. Adding or moving a draw changes the values of all later particles.
    buffer.randomSeed[i] = m_Random.Next();
    if (buffer.UsesAxisOfRotation())
        buffer.axisOfRotation[i] = Vector3f::zAxis;
    for (int a = 0; a < buffer.GetNumEmitAccumulators(); ++a)
        buffer.emitAccumulator[a][i] = 0.0f;
}

void InitialModule::Start(const ParticleSystemSettings& settings, ParticleBuffer& buffer, const Matrix4x4f& matrix,
                          uint32_t first, float t)
{
    // The start curves are read at the system's place in its cycle, not at a particle's age: t 2.5
    // in a length of 5 gives 0.5.
    const float tn = t / settings.lengthInSec;
    const Vector3f position = matrix.GetPosition();
    const Vector3f forward = matrix.MultiplyVector3(Vector3f::zAxis);
    const uint32_t count = buffer.GetCount();
    for (uint32_t i = first; i < count; ++i)
    {
        // One draw serves as both float and byte, so a particle's lifetime, size, rotation and
        // colour vary together rather than independently.
        const uint32_t draw = m_Random.Next();
        const float r = XorshiftRandom::ToFloat(draw);
        const float lifetime = std::max(startLifetime.Evaluate(tn, r), 0.0f);
        WriteStartValues(buffer, i, position, forward, tn, r, XorshiftRandom::ToByte(draw), lifetime, lifetime);
    }
}

void InitialModule::StartReplay(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                                ParticleBuffer& buffer, const RecordedEmission& record)
{
    const float tn = record.time / settings.lengthInSec;
    // When particles move with the transform they are stored in local space, where the emitter
    // sits at the origin.
    const Matrix4x4f& matrix = settings.moveWithTransform ? Matrix4x4f::identity : runtime.localToWorld;
    const Vector3f position = matrix.GetPosition();
    const Vector3f forward = matrix.MultiplyVector3(Vector3f::zAxis);
    // Reserves for the case that all survive, ahead of the one-by-one Resize calls below. A
    // negative count reserves nothing extra and the loop does not run.
    buffer.Reserve(buffer.GetCount() + uint32_t(std::max(record.count, 0)));
    for (int32_t i = 0; i < record.count; ++i)
    {
        const uint32_t draw = m_Random.Next();
        const float r = XorshiftRandom::ToFloat(draw);
        const float start = std::max(startLifetime.Evaluate(tn, r), 0.0f);
        // Only the first rateCount particles are spread over the step; the rest have no delay.
        // With i 2, accumulator 0.5 and spacingStep 0.01 the delay is 0.025, and a start lifetime
        // of 5 at record age 3 leaves 1.975.
        const float delay = i < record.rateCount ? (float(i) + record.accumulator) * record.spacingStep : 0.0f;
        const float lifetime = start - record.age - delay;
        // Already dead: it took only its first draw, so the survivors keep the seeds a stepped run gives them.
        if (lifetime < 0.0f)
            continue;
        // Read before the Resize, so it is the index of the new slot. It falls behind i once a
        // dead particle has been skipped.
        const uint32_t at = buffer.GetCount();
        buffer.Resize(at + 1);
        WriteStartValues(buffer, at, position, forward, tn, r, XorshiftRandom::ToByte(draw), start, lifetime);
    }
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                           ParticleBuffer& buffer, uint32_t first, uint32_t end, float dt) const
{
    const Vector3f g = GetGravity(settings, runtime) * dt;
    // The limit is on the squared length, so a velocity change shorter than 0.0001 skips the loop.
    if (SqrMagnitude(g) >= 1e-8f)
        for (uint32_t i = first; i < end; ++i)
            buffer.velocity[i] = buffer.velocity[i] + g;
    for (uint32_t i = first; i < end; ++i)
        buffer.animatedVelocity[i] = Vector3f::zero;
    if (buffer.UsesRotationalSpeed())
        for (uint32_t i = first; i < end; ++i)
            buffer.rotationalSpeed[i] = 0.0f;
}

Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime) const
{
    const Vector3f gravity = runtime.worldGravity * gravityModifier;
    // Velocities are then stored in local space, so world gravity is turned into it and still
    // pulls along the world direction when the emitter is rotated.
    if (settings.moveWithTransform)
        return runtime.worldToLocal.MultiplyVector3(gravity);
    return gravity;
}

void InitialModule::ResetSeed(const ParticleSystemSettings& settings)
{
    // A non-zero seed repeats the same sequence after each reset.
    m_Random.Seed(settings.randomSeed != 0 ? settings.randomSeed : NextRandomSeed());
}

void InitialModule::Validate()
{
    // Only the curve's multiplier is limited here. The curve itself can still reach 0 or less,
    // which is why Start and StartReplay limit the evaluated lifetime again.
    startLifetime.SetScalar(std::clamp(startLifetime.scalar, 0.05f, 100000.0f));
    startSize.SetScalar(std::max(startSize.scalar, 0.0f));
    maxNumParticles = std::max(maxNumParticles, 0);
}

// The generator's state is not transferred; AwakeFromLoad seeds it anew.
template <class TransferFunction>
void InitialModule::Transfer(TransferFunction& transfer)
{
    // Always on: written as true, and a stored false does not survive a read.
    enabled = true;
    TransferBase(transfer);
    enabled = true;
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(inheritVelocity, "inheritVelocity");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
}

INSTANTIATE_TEMPLATE_TRANSFER(InitialModule)
