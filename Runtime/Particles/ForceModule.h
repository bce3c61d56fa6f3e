#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ParticleBuffer;
struct ParticleSystemRuntime;
struct ParticleSystemSettings;

// Force over lifetime: an acceleration from three curves over normalised age, added to the velocity each step.
class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false) {}

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    // New random values at every step instead of the particle's fixed ones.
    bool randomizePerFrame = false;

    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime, ParticleBuffer& buffer,
                uint32_t first, uint32_t end, float dt);
    // What the force added from birth to each particle's age, in closed form, for particles rebuilt at an age.
    void Start(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime, ParticleBuffer& buffer);
    // The box a particle can be displaced by within time seconds.
    void CalculateBounds(Vector3f& minimum, Vector3f& maximum, const Matrix4x4f& localToWorld, float time);

    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    XorshiftRandom m_Random;
};

// Rotation over lifetime: a rotational speed (radians per second) from a curve over normalised age.
class RotationModule : public ParticleSystemModule
{
public:
    RotationModule() : ParticleSystemModule(false) {}

    MinMaxCurve curve;

    // Adds to the rotational speed, when the buffer stores it.
    void Update(ParticleBuffer& buffer, uint32_t first, uint32_t end);
    // The rotation from birth to each particle's age, in closed form.
    void Start(ParticleBuffer& buffer) const;

    static const char* GetTypeString() { return "RotationModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
