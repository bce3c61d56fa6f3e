/*
 * Applies force and rotation curves to particles in two ways: Update adds one step's share, while
 * Start adds the whole effect from birth to the current age by integrating the curves. Both blend
 * the lower and upper curve with a random value derived from the particle's stored seed, so a
 * particle keeps its blend from step to step; only the force's per-frame mode draws from the
 * module's generator instead. Start adds to positions, velocities and rotations, so the start
 * values must already be in the buffer.
 */
#include "Runtime/Particles/ForceModule.h"

#include <algorithm>

#include "Runtime/Math/AABB.h"
#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/IntegratedMinMaxCurve.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
Vector3f ForceRandomValues(uint32_t seed)
{
    float r[3];
    ParticleRandom3(seed, kRandomForce, r);
    return Vector3f(r[0], r[1], r[2]);
}
} // namespace

void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                         ParticleBuffer& buffer, uint32_t first, uint32_t end, float dt)
{
    Matrix4x4f matrix;
    // The matrix is used only when this returns true; otherwise the force is already in the space
    // of the stored velocities.
    const bool transform = GetModuleToSimulationMatrix(settings.moveWithTransform, inWorldSpace, runtime, matrix);
    // The force acts as an acceleration, with no mass involved: a force of 10 over a dt of 0.02
    // adds 0.2 to the velocity.
    auto apply = [&](uint32_t i, Vector3f force) {
        if (transform)
            force = matrix.MultiplyVector3(force);
        buffer.velocity[i] = buffer.velocity[i] + force * dt;
    };
    auto age = [&](uint32_t i) { return NormalizedAge(buffer.startLifetime[i], buffer.lifetime[i]); };

    if (randomizePerFrame)
    {
        for (uint32_t i = first; i < end; ++i)
        {
            const float a = age(i);
            // Drawn in separate statements because C++ leaves the order of evaluation of call
            // arguments open; inside the call, the axes could swap their values between compilers.
            const float rx = m_Random.NextFloat();
            const float ry = m_Random.NextFloat();
            const float rz = m_Random.NextFloat();
            apply(i, Vector3f(x.Evaluate(a, rx), y.Evaluate(a, ry), z.Evaluate(a, rz)));
        }
        return;
    }
    // The cheapest form that fits all three axes is chosen once, outside the loops. One axis
    // without a polynomial sends all three to the key frame loop at the end.
    const bool allConstant =
        x.minMaxState == kMinMaxScalar && y.minMaxState == kMinMaxScalar && z.minMaxState == kMinMaxScalar;
    const bool allPolynomial = x.isOptimized && y.isOptimized && z.isOptimized;
    const bool allRandom = x.UsesMinCurve() && y.UsesMinCurve() && z.UsesMinCurve();
    if (allConstant)
    {
        const Vector3f force(x.scalar, y.scalar, z.scalar);
        for (uint32_t i = first; i < end; ++i)
            apply(i, force);
    }
    else if (allPolynomial && allRandom)
    {
        for (uint32_t i = first; i < end; ++i)
        {
            const float a = age(i);
            const Vector3f r = ForceRandomValues(buffer.randomSeed[i]);
            // r weighs the upper curve: at r.x 0.25, x is three quarters of polyMin plus one
            // quarter of polyMax.
            apply(i, Vector3f((1.0f - r.x) * x.polyMin.Evaluate(a) + r.x * x.polyMax.Evaluate(a),
                              (1.0f - r.y) * y.polyMin.Evaluate(a) + r.y * y.polyMax.Evaluate(a),
                              (1.0f - r.z) * z.polyMin.Evaluate(a) + r.z * z.polyMax.Evaluate(a)));
        }
    }
    else if (allPolynomial)
    {
        for (uint32_t i = first; i < end; ++i)
        {
            const float a = age(i);
            apply(i, Vector3f(x.polyMax.Evaluate(a), y.polyMax.Evaluate(a), z.polyMax.Evaluate(a)));
        }
    }
    else
    {
        for (uint32_t i = first; i < end; ++i)
        {
            const float a = age(i);
            const Vector3f r = ForceRandomValues(buffer.randomSeed[i]);
            apply(i, Vector3f(x.EvaluateKeys(a, r.x), y.EvaluateKeys(a, r.y), z.EvaluateKeys(a, r.z)));
        }
    }
}

void ForceModule::Start(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                        ParticleBuffer& buffer)
{
    // Same test as in Update, so one axis without a polynomial makes all three integrate their key
    // frames.
    const bool polynomials = x.isOptimized && y.isOptimized && z.isOptimized;
    IntegratedMinMaxCurve axes[3];
    axes[0].Build(x, polynomials, true);
    axes[1].Build(y, polynomials, true);
    axes[2].Build(z, polynomials, true);
    Matrix4x4f matrix;
    const bool transform = GetModuleToSimulationMatrix(settings.moveWithTransform, inWorldSpace, runtime, matrix);
    for (uint32_t i = 0; i < buffer.GetCount(); ++i)
    {
        const float lifetime = buffer.startLifetime[i];
        const float a = NormalizedAge(lifetime, buffer.lifetime[i]);
        const Vector3f r = ForceRandomValues(buffer.randomSeed[i]);
        Vector3f dv = Vector3f(axes[0].Once(a, r.x), axes[1].Once(a, r.y), axes[2].Once(a, r.z)) * lifetime;
        Vector3f dp =
            Vector3f(axes[0].Twice(a, r.x), axes[1].Twice(a, r.y), axes[2].Twice(a, r.z)) * (lifetime * lifetime);
        if (transform)
        {
            dv = matrix.MultiplyVector3(dv);
            dp = matrix.MultiplyVector3(dp);
        }
        // dp holds only the distance due to the force; the travel from the start velocity is not
        // part of it.
        buffer.position[i] = buffer.position[i] + dp;
        buffer.velocity[i] = buffer.velocity[i] + dv;
    }
}

// The ranges are for a lifetime of 1, so the double integral scales with time squared: a constant
// force of 2 has the range 0 to 1, and 3 seconds make it 0 to 9.
void ForceModule::CalculateBounds(Vector3f& minimum, Vector3f& maximum, const Matrix4x4f& localToWorld, float time)
{
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    CurveDisplacementBox(curves, true, time * time, inWorldSpace, localToWorld, minimum, maximum);
}

template <class TransferFunction>
void ForceModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Transfer(randomizePerFrame, "randomizePerFrame");
    transfer.Align();
}

// Adds to what is there, so it relies on InitialModule::Update having set the speed to 0 earlier
// in the step; otherwise the speeds of successive steps would pile up.
void RotationModule::Update(ParticleBuffer& buffer, uint32_t first, uint32_t end)
{
    if (!buffer.UsesRotationalSpeed())
        return;
    for (uint32_t i = first; i < end; ++i)
    {
        const float a = NormalizedAge(buffer.startLifetime[i], buffer.lifetime[i]);
        // A constant curve needs no blend, so the random value is not computed for it.
        const float r = curve.minMaxState == kMinMaxScalar ? 0.0f : ParticleRandom01(buffer.randomSeed[i], kRandomRotation);
        buffer.rotationalSpeed[i] += curve.EvaluateInLoop(a, r);
    }
}

void RotationModule::Start(ParticleBuffer& buffer) const
{
    IntegratedMinMaxCurve axis;
    // Only the single integral is built, so Twice must not be called on this axis.
    axis.Build(curve, curve.isOptimized, false);
    for (uint32_t i = 0; i < buffer.GetCount(); ++i)
    {
        const float lifetime = buffer.startLifetime[i];
        const float a = NormalizedAge(lifetime, buffer.lifetime[i]);
        const float r = ParticleRandom01(buffer.randomSeed[i], kRandomRotation);
        // A constant speed of 2, lifetime 4 and age 0.25 give 4 * 0.5 = 2 radians, which is 2 per
        // second for the one second lived.
        buffer.rotation[i] += lifetime * axis.Once(a, r);
    }
}

template <class TransferFunction>
void RotationModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(curve, "curve");
}

// The Transfer bodies exist only in this source file, so their instantiations have to be made
// here.
INSTANTIATE_TEMPLATE_TRANSFER(ForceModule)
INSTANTIATE_TEMPLATE_TRANSFER(RotationModule)
