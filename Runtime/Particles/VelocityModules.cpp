/*
 * Changes particle velocities in three ways: by curves over lifetime, by the scene's wind zones
 * and by a damped speed limit. A particle's speed is the sum of velocity, which persists, and
 * animatedVelocity. The curves add to animatedVelocity, the wind adds to velocity, and the limit
 * measures the sum but corrects velocity alone, so it must run after the other two to see their
 * effect. Wind needs ExternalForcesModule::Prepare to fill the runtime's zone records before
 * Update reads them, and Release to free them.
 */
#include "Runtime/Particles/VelocityModules.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Misc/WindZone.h"
#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/IntegratedMinMaxCurve.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Allocator/MemoryManager.h"

namespace
{
// Update and UpdateProcedural share this constant, so a particle draws the same three random
// numbers on either path and on every step.
constexpr uint32_t kRandomVelocityOverLifetime = 0xE0FBD834u;

Vector3f ThreeRandoms(uint32_t seed, uint32_t property)
{
    float r[3];
    ParticleRandom3(seed, property, r);
    return Vector3f(r[0], r[1], r[2]);
}

// Moves only the excess: value 10, limit 4 and dampen 0.25 give 7.5 + 1 = 8.5. A dampen of 1 cuts
// straight to the limit, 0 changes nothing, and values up to the limit pass unchanged.
float DampenedLimit(float value, float limit, float dampen)
{
    return value > limit ? (1.0f - dampen) * value + dampen * limit : value;
}
} // namespace

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                            ParticleBuffer& buffer, uint32_t first, uint32_t end)
{
    Matrix4x4f matrix;
    // The result tells whether the curves' space differs from the simulation's; matrix is used
    // only when it is true.
    const bool transform = GetModuleToSimulationMatrix(settings.moveWithTransform, inWorldSpace, runtime, matrix);
    auto add = [&](uint32_t i, Vector3f v) {
        if (transform)
            v = matrix.MultiplyVector3(v);
        // Adds rather than assigns, so velocity already put there during this step is kept.
        buffer.animatedVelocity[i] = buffer.animatedVelocity[i] + v;
    };
    auto age = [&](uint32_t i) { return NormalizedAge(buffer.startLifetime[i], buffer.lifetime[i]); };
    // One loop for the three axes together, chosen once per call.
    if (x.minMaxState == kMinMaxScalar && y.minMaxState == kMinMaxScalar && z.minMaxState == kMinMaxScalar)
    {
        // Three constants need neither age nor random numbers, so the vector is built once for the
        // whole range.
        const Vector3f v(x.scalar, y.scalar, z.scalar);
        for (uint32_t i = first; i < end; ++i)
            add(i, v);
    }
    else if (x.isOptimized && y.isOptimized && z.isOptimized && x.UsesMinCurve() && y.UsesMinCurve() && z.UsesMinCurve())
    {
        for (uint32_t i = first; i < end; ++i)
        {
            const float a = age(i);
            // One random number per axis, fixed by the seed, places the particle between its two
            // curves: 0 follows polyMin, 1 follows polyMax. It keeps that place for its whole
            // life.
            const Vector3f r = ThreeRandoms(buffer.randomSeed[i], kRandomVelocityOverLifetime);
            add(i, Vector3f(r.x * x.polyMax.Evaluate(a) + (1.0f - r.x) * x.polyMin.Evaluate(a),
                            r.y * y.polyMax.Evaluate(a) + (1.0f - r.y) * y.polyMin.Evaluate(a),
                            r.z * z.polyMax.Evaluate(a) + (1.0f - r.z) * z.polyMin.Evaluate(a)));
        }
    }
    else if (x.isOptimized && y.isOptimized && z.isOptimized)
    {
        for (uint32_t i = first; i < end; ++i)
        {
            const float a = age(i);
            add(i, Vector3f(x.polyMax.Evaluate(a), y.polyMax.Evaluate(a), z.polyMax.Evaluate(a)));
        }
    }
    else
    {
        // Reached when the axes are not all constants and at least one has no polynomial form; all
        // three are then read from their keys.
        for (uint32_t i = first; i < end; ++i)
        {
            const float a = age(i);
            const Vector3f r = ThreeRandoms(buffer.randomSeed[i], kRandomVelocityOverLifetime);
            add(i, Vector3f(x.EvaluateKeys(a, r.x), y.EvaluateKeys(a, r.y), z.EvaluateKeys(a, r.z)));
        }
    }
}

void VelocityModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                                      ParticleBuffer& buffer)
{
    Matrix4x4f matrix;
    const bool transform = GetModuleToSimulationMatrix(settings.moveWithTransform, inWorldSpace, runtime, matrix);
    MinMaxCurve* curves[3] = {&x, &y, &z};
    // The integrals use the polynomials only when all three axes have them, as in Update.
    const bool polynomials = x.isOptimized && y.isOptimized && z.isOptimized;
    IntegratedMinMaxCurve integrated[3];
    for (int k = 0; k < 3; ++k)
        integrated[k].Build(*curves[k], polynomials, false);
    for (uint32_t i = 0; i < buffer.GetCount(); ++i)
    {
        const float lifetime = buffer.startLifetime[i];
        const float a = NormalizedAge(lifetime, buffer.lifetime[i]);
        const Vector3f r = ThreeRandoms(buffer.randomSeed[i], kRandomVelocityOverLifetime);
        Vector3f displacement(integrated[0].Once(a, r.x), integrated[1].Once(a, r.y), integrated[2].Once(a, r.z));
        // The integral runs over normalized age, so the lifetime turns it into a distance. A
        // constant 2 at age 0.4 of a 5 second life integrates to 0.8, and 0.8 * 5 = 4 is what
        // speed 2 covers in 2 seconds.
        displacement = displacement * lifetime;
        Vector3f velocity(x.Evaluate(a, r.x), y.Evaluate(a, r.y), z.Evaluate(a, r.z));
        if (transform)
        {
            // Displacement and velocity are directions, so they are transformed as vectors,
            // without the matrix's translation.
            displacement = matrix.MultiplyVector3(displacement);
            velocity = matrix.MultiplyVector3(velocity);
        }
        // Adds the whole displacement since birth, not one step's share, so position must hold the
        // placement without it on entry; a second call on the same positions would count it twice.
        buffer.position[i] = buffer.position[i] + displacement;
        buffer.animatedVelocity[i] = buffer.animatedVelocity[i] + velocity;
    }
}

void VelocityModule::CalculateProceduralBounds(Vector3f& minimum, Vector3f& maximum, const Matrix4x4f& localToWorld,
                                               float time) const
{
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    // The box comes from the curves alone; no particle is read.
    CurveDisplacementBox(curves, false, time, inWorldSpace, localToWorld, minimum, maximum);
}

void ExternalForcesModule::Prepare(ParticleSystemRuntime& runtime, float t)
{
    // Frees the previous snapshot first, so calling Prepare again does not leak it. It also leaves
    // null and 0 behind, which is the state kept when the scene has no zones.
    Release(runtime);
    const WindZoneList& list = GetWindZoneList();
    int32_t count = 0;
    // The first pass only sizes the array. The second may skip zones without a transform, so n can
    // end below count, and windZoneCount takes n so that Update never reads an unfilled record.
    list.ForEach([&](const WindZone&) { ++count; });
    if (count == 0)
        return;
    runtime.windZones = static_cast<WindZoneRecord*>(
        LabeledMalloc(sizeof(WindZoneRecord) * size_t(count), 16, kMemParticles));
    const float x0 = t * 3.1415927f;
    int32_t n = 0;
    list.ForEach([&](const WindZone& zone) {
        const Orrin::GameObject* gameObject = zone.GetGameObjectPtr();
        Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
        if (transform == nullptr)
            return;
        WindZoneRecord& record = runtime.windZones[n++];
        const Matrix4x4f matrix = transform->GetLocalToWorldMatrix();
        record.position = transform->GetPosition();
        // The third column is the transform's Z axis in world space. It is not normalized here, so
        // any scale in the matrix carries into the push.
        record.direction = Vector3f(matrix.Get(0, 2), matrix.Get(1, 2), matrix.Get(2, 2));
        record.mode = zone.GetMode();
        record.radius = zone.GetRadius();
        const float x = x0 * zone.GetWindPulseFrequency();
        // Three cosines of different speeds make the gusts uneven, and 0.333 brings their sum back
        // to about -1 to 1. At t = 0 all three are 1, so main 2 with magnitude 0.5 gives 2 * (1 +
        // 0.5 * 0.999), about 3.
        record.strength = zone.GetWindMain() * (1.0f + zone.GetWindPulseMagnitude() * 0.333f *
                                                           (std::cos(x) + std::cos(0.375f * x) + std::cos(0.05f * x)));
    });
    runtime.windZoneCount = n;
}

void ExternalForcesModule::Release(ParticleSystemRuntime& runtime)
{
    if (runtime.windZones != nullptr)
        LabeledFree(runtime.windZones, kMemParticles);
    // Clearing the pointer and the count makes a second Release do nothing and lets Update run
    // over no zones.
    runtime.windZones = nullptr;
    runtime.windZoneCount = 0;
}

void ExternalForcesModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                                  ParticleBuffer& buffer, uint32_t first, uint32_t end, float dt) const
{
    // The records are in world space; particles that move with the transform are simulated in
    // local space, so each zone is brought there first.
    const Matrix4x4f& matrix = settings.moveWithTransform ? runtime.worldToLocal : Matrix4x4f::identity;
    const AABB bounds((runtime.boundsMin + runtime.boundsMax) * 0.5f, (runtime.boundsMax - runtime.boundsMin) * 0.5f);
    for (int32_t k = 0; k < runtime.windZoneCount; ++k)
    {
        const WindZoneRecord& zone = runtime.windZones[k];
        const Vector3f p = matrix.MultiplyPoint3(zone.position);
        const float s = zone.strength * multiplier;
        if (zone.mode == 0)
        {
            // The same push reaches every particle in the range, wherever it is, so it is worked
            // out once per zone.
            const Vector3f push = matrix.MultiplyVector3(zone.direction) * (s * dt);
            for (uint32_t i = first; i < end; ++i)
                buffer.velocity[i] = buffer.velocity[i] + push;
        }
        // A sphere without radius has no inside to pull from (and its falloff would divide by zero).
        else if (zone.mode == 1 && zone.radius > 0.0f && bounds.IntersectsSphere(Sphere(p, zone.radius)))
        {
            for (uint32_t i = first; i < end; ++i)
            {
                // Points from the particle to the zone's centre, so a positive strength pulls
                // inwards. At the centre itself the direction is zero and nothing is added.
                const Vector3f v = p - buffer.position[i];
                const float length = Magnitude(v);
                const Vector3f u = length > 0.00001f ? v / length : Vector3f::zero;
                // The pull fades with the square of the distance: at 5 units in a radius of 10, f
                // = 0.5 and 0.75 of the strength is left. At the radius and beyond, the clamp
                // makes it 0.
                const float f = std::clamp(length / zone.radius, 0.0f, 1.0f);
                buffer.velocity[i] = buffer.velocity[i] + u * (s * (1.0f - f * f) * dt);
            }
        }
    }
}

void ClampVelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                                 ParticleBuffer& buffer, uint32_t first, uint32_t end)
{
    if (!separateAxis)
    {
        for (uint32_t i = first; i < end; ++i)
        {
            const float a = NormalizedAge(buffer.startLifetime[i], buffer.lifetime[i]);
            const float r = ParticleRandom01(buffer.randomSeed[i], kRandomVelocityLimit);
            const float limit = magnitude.Evaluate(a, r);
            const Vector3f total = buffer.velocity[i] + buffer.animatedVelocity[i];
            const float length = Magnitude(total);
            const Vector3f direction = length > 0.00001f ? total / length : Vector3f::zero;
            // animatedVelocity is taken off again so that the sum meets the limit. With total 10,
            // of which 3 is animated along the same direction, limit 4 and dampen 1, velocity
            // becomes 1 and the sum 4.
            buffer.velocity[i] = direction * DampenedLimit(length, limit, dampen) - buffer.animatedVelocity[i];
        }
        return;
    }
    Matrix4x4f toSimulation;
    const bool transform = GetModuleToSimulationMatrix(settings.moveWithTransform, inWorldSpace, runtime, toSimulation);
    Matrix4x4f toModule = Matrix4x4f::identity;
    // The limits apply along the module's axes, so the summed velocity has to be turned into that
    // space before it is compared.
    if (transform)
        InvertAffineMatrix(toSimulation, toModule);
    for (uint32_t i = first; i < end; ++i)
    {
        const float a = NormalizedAge(buffer.startLifetime[i], buffer.lifetime[i]);
        const Vector3f r = ThreeRandoms(buffer.randomSeed[i], kRandomVelocityLimit);
        Vector3f total = buffer.velocity[i] + buffer.animatedVelocity[i];
        if (transform)
            total = toModule.MultiplyVector3(total);
        // Each limit by its own mode: two constants blended, a constant, the polynomials, else the keys.
        const float limits[3] = {x.Evaluate(a, r.x), y.Evaluate(a, r.y), z.Evaluate(a, r.z)};
        for (int k = 0; k < 3; ++k)
        {
            // Indexing from x relies on Vector3f holding x, y and z as consecutive floats.
            float& c = (&total.x)[k];
            // The limit works on the size and the sign is put back: -10 with limit 4 and dampen 1
            // becomes -4.
            c = std::copysign(DampenedLimit(std::fabs(c), limits[k], dampen), c);
        }
        Vector3f result = total - buffer.animatedVelocity[i];
        if (transform)
            result = toSimulation.MultiplyVector3(result);
        buffer.velocity[i] = result;
    }
}

template <class TransferFunction>
void VelocityModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    // Pads after the bool so that whatever is transferred next starts aligned.
    transfer.Align();
}

template <class TransferFunction>
void ExternalForcesModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(multiplier, "multiplier");
}

void ClampVelocityModule::Validate()
{
    // Outside 0 to 1 the blend in DampenedLimit would overshoot the limit or push the speed
    // further from it.
    dampen = std::clamp(dampen, 0.0f, 1.0f);
    // A negative limit would reverse the motion: speed 3 with limit -1 and dampen 1 would come out
    // as -1.
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
        curve->SetScalar(std::max(curve->scalar, 0.0f));
}

template <class TransferFunction>
void ClampVelocityModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(magnitude, "magnitude");
    transfer.Transfer(separateAxis, "separateAxis");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    // The two bools are padded here, before the float dampen; moving either changes the stored
    // layout.
    transfer.Align();
    transfer.Transfer(dampen, "dampen");
}

// The Transfer templates are defined in this .cpp, so they must be instantiated here for other
// source files to link against them.
INSTANTIATE_TEMPLATE_TRANSFER(VelocityModule)
INSTANTIATE_TEMPLATE_TRANSFER(ExternalForcesModule)
INSTANTIATE_TEMPLATE_TRANSFER(ClampVelocityModule)
