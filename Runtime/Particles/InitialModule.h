#pragma once

#include <cstdint>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ParticleBuffer;
struct ParticleSystemRuntime;
struct ParticleSystemSettings;
struct RecordedEmission;

// The start values of new particles, and gravity at every step. Always enabled.
class InitialModule : public ParticleSystemModule
{
public:
    InitialModule();

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    int32_t maxNumParticles = 1000;

    // Start values of particles [first, count) emitted at system time t into the cycle: position the matrix's
    // translation, velocity its forward axis (start speed comes later), colour, size, lifetime and rotation
    // from the curves, and each particle's random seed from the module's generator.
    void Start(const ParticleSystemSettings& settings, ParticleBuffer& buffer, const Matrix4x4f& matrix,
               uint32_t first, float t);
    // Appends the particles of a recorded batch that are still alive, aged by the time since the batch and their
    // spread within its step; a dead one takes only its first draw.
    void StartReplay(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                     ParticleBuffer& buffer, const RecordedEmission& record);
    // Gravity into velocity; the per-step values (animated velocity, rotational speed) back to zero.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime, ParticleBuffer& buffer,
                uint32_t first, uint32_t end, float dt) const;
    // Gravity in simulation space times the modifier; zero without a physics module.
    Vector3f GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime) const;
    // Seeds the generator with randomSeed, or with NextRandomSeed when that is 0.
    void ResetSeed(const ParticleSystemSettings& settings);
    void AwakeFromLoad(const ParticleSystemSettings& settings) { ResetSeed(settings); }
    void Validate();

    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    const XorshiftRandom& GetRandom() const { return m_Random; }

private:
    // Particle i's start values from the draw (r, b) and its lifetimes; then its seed, the generator's next output.
    void WriteStartValues(ParticleBuffer& buffer, uint32_t i, const Vector3f& position, const Vector3f& forward,
                          float tn, float r, uint8_t b, float startLifetimeValue, float lifetimeValue);

    XorshiftRandom m_Random;
};

// Normalised age (start lifetime - lifetime) / start lifetime; 1 for a particle without a start lifetime.
inline float NormalizedAge(float startLifetime, float lifetime)
{
    return startLifetime > 0.0f ? (startLifetime - lifetime) / startLifetime : 1.0f;
}
