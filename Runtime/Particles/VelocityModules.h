#pragma once

#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ParticleBuffer;
struct ParticleSystemRuntime;
struct ParticleSystemSettings;
class AABB;

// The modules that change particle velocity beyond force over lifetime; the system calls their steps in its
// module chain.

// Velocity over lifetime: three curves of extra velocity per axis.
class VelocityModule : public ParticleSystemModule
{
public:
    VelocityModule() : ParticleSystemModule(false) {}

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;

    // Adds the curve velocity of particles [first, end) to their animated velocity, which each step rebuilds.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime, ParticleBuffer& buffer,
                uint32_t first, uint32_t end);
    // For particles placed in closed form: the displacement since birth into the position, the current curve
    // velocity into the animated velocity, for every particle.
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                          ParticleBuffer& buffer);
    // The box of displacements the curves can cause within time seconds, in the system's own space.
    void CalculateProceduralBounds(Vector3f& minimum, Vector3f& maximum, const Matrix4x4f& localToWorld,
                                   float time) const;

    static const char* GetTypeString() { return "VelocityModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Pushes particles with the scene's wind zones, scaled by the multiplier.
class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    float multiplier = 1.0f;

    // Snapshots the scene's wind zones into the runtime at time t (seconds since the level loaded).
    static void Prepare(ParticleSystemRuntime& runtime, float t);
    static void Release(ParticleSystemRuntime& runtime);
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime, ParticleBuffer& buffer,
                uint32_t first, uint32_t end, float dt) const;

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Limits particle speed per axis or in magnitude, damping what exceeds it.
class ClampVelocityModule : public ParticleSystemModule
{
public:
    ClampVelocityModule() : ParticleSystemModule(false) {}

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    MinMaxCurve magnitude;
    bool separateAxis = false;
    bool inWorldSpace = false;
    float dampen = 1.0f;

    // Pulls the summed velocity of particles [first, end) towards the limit by dampen per step.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime, ParticleBuffer& buffer,
                uint32_t first, uint32_t end);

    // dampen 0 to 1; the four scalars at least 0.
    void Validate();

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
