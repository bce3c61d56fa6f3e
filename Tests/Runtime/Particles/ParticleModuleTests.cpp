#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Particles/ColorModule.h"
#include "Runtime/Particles/EmissionModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Tests/Runtime/Particles/ParticleSceneTest.h"

namespace
{
struct Counts
{
    uint32_t total;
    uint32_t rate;
    bool operator==(const Counts&) const = default;
};

Counts Emit(EmissionModule& emission, ParticleEmissionState& state, float before, float after, float duration)
{
    const EmissionModule::Counts counts =
        emission.ComputeEmission(state, Vector3f::zero, before, after, after - before, duration);
    return {counts.total, counts.rate};
}

// The emission of the rate carries its fraction from call to call; bursts add to the total only, at their time
// in the cycle, and once more when the cycle wraps past them.
TEST(ParticleEmission, RateAndBursts)
{
    EmissionModule emission;
    ParticleEmissionState state;
    emission.rate.SetScalar(8.0f);
    EXPECT_EQ(Emit(emission, state, 0.0f, 0.125f, 5.0f), (Counts{1, 1}));
    EXPECT_FLOAT_EQ(state.spacing, 1.0f);
    EXPECT_FLOAT_EQ(state.accumulator, 0.0f);

    emission.rate.SetScalar(4.0f);
    std::vector<uint32_t> perCall;
    for (int i = 0; i < 8; ++i)
        perCall.push_back(Emit(emission, state, 0.0625f * float(i), 0.0625f * float(i + 1), 5.0f).total);
    EXPECT_EQ(perCall, (std::vector<uint32_t>{0, 0, 0, 1, 0, 0, 0, 1}));

    // A wrapped interval: a quarter second before the end and a quarter after the start.
    state = ParticleEmissionState{};
    EXPECT_EQ(Emit(emission, state, 3.75f, 0.25f, 4.0f), (Counts{2, 2}));

    emission.rate.SetScalar(0.0f);
    emission.m_BurstCount = 2;
    emission.burstCounts[0] = 5;
    emission.burstTimes[0] = 0.0f;
    emission.burstCounts[1] = 7;
    emission.burstTimes[1] = 1.0f;
    state = ParticleEmissionState{};
    EXPECT_EQ(Emit(emission, state, 0.0f, 0.1f, 1.0f), (Counts{5, 0}));
    EXPECT_EQ(Emit(emission, state, 0.1f, 0.2f, 1.0f), (Counts{0, 0}));
    // The end of a cycle that stops at its duration never reaches the burst there; a wrap fires both.
    EXPECT_EQ(Emit(emission, state, 0.9f, 1.0f, 1.0f), (Counts{0, 0}));
    EXPECT_EQ(Emit(emission, state, 0.95f, 0.05f, 1.0f), (Counts{12, 0}));
    emission.m_BurstCount = 0;
    EXPECT_EQ(Emit(emission, state, 0.0f, 0.1f, 1.0f), (Counts{0, 0}));
}

// Stored emission settings outside what the module can do are repaired: at most four bursts, a known kind (any
// kind but 0 is emission by distance, as the module reads it), no negative rate or burst time; a rate too large
// to count emits a bounded number.
TEST(ParticleEmission, ValidationRepairsStoredValues)
{
    EmissionModule emission;
    emission.m_BurstCount = 9;
    emission.m_Type = 7;
    emission.rate.SetScalar(-3.0f);
    emission.burstTimes[0] = -1.0f;
    emission.Validate();
    EXPECT_EQ(emission.m_BurstCount, 4);
    EXPECT_EQ(emission.m_Type, EmissionModule::kRateOverDistance);
    EXPECT_EQ(emission.rate.scalar, 0.0f);
    EXPECT_EQ(emission.burstTimes[0], 0.0f);

    emission.rate.SetScalar(3.0e38f);
    ParticleEmissionState state;
    const EmissionModule::Counts counts =
        emission.ComputeEmission(state, Vector3f::zero, 0.0f, 100.0f, 100.0f, 1000.0f);
    EXPECT_LE(counts.rate, 1000000000u);
}

// Gravity at a 60th of a second adds -0.1635 to the vertical velocity, in the system's space; the animated
// velocity is cleared every step.
TEST(ParticleInitialModule, GravityIntoVelocity)
{
    InitialModule initial;
    initial.gravityModifier = 1.0f;
    ParticleSystemSettings settings;
    ParticleSystemRuntime runtime;
    runtime.worldGravity = Vector3f(0.0f, -9.81f, 0.0f);
    ParticleBuffer buffer;
    FillAtRest(buffer, 2);
    buffer.animatedVelocity[0] = Vector3f(1, 1, 1);
    initial.Update(settings, runtime, buffer, 0, 2, 1.0f / 60.0f);
    EXPECT_NEAR(buffer.velocity[1].y, -0.1635f, 1e-6f);
    EXPECT_EQ(buffer.animatedVelocity[0], Vector3f::zero);

    // A system turned upside down sees gravity point up in its own space.
    runtime.localToWorld.SetTR(Vector3f::zero, Quaternionf(1.0f, 0.0f, 0.0f, 0.0f));
    InvertAffineMatrix(runtime.localToWorld, runtime.worldToLocal);
    EXPECT_NEAR(initial.GetGravity(settings, runtime).y, 9.81f, 1e-5f);
    settings.moveWithTransform = false;
    EXPECT_NEAR(initial.GetGravity(settings, runtime).y, -9.81f, 1e-5f);
}

// The process-wide seed counter starts so that its first seed is 4920; a system with seed 0 draws one for the
// initial module and one for the shape module, and the same fixed seed gives the same particles.
TEST(ParticleInitialModule, SeedsAndStartValues)
{
    ResetRandomSeedCounter();
    EXPECT_EQ(NextRandomSeed(), 4920u);
    EXPECT_EQ(NextRandomSeed(), 4921u);

    ParticleSystemSettings settings;
    settings.randomSeed = 77;
    InitialModule first, second;
    first.startLifetime.SetScalar(3.0f);
    second.startLifetime.SetScalar(3.0f);
    first.ResetSeed(settings);
    second.ResetSeed(settings);
    ParticleBuffer a, b;
    a.Resize(3);
    b.Resize(3);
    first.Start(settings, a, Matrix4x4f::identity, 0, 0.0f);
    second.Start(settings, b, Matrix4x4f::identity, 0, 0.0f);
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(a.randomSeed[i], b.randomSeed[i]);
        EXPECT_EQ(a.lifetime[i], 3.0f);
        EXPECT_EQ(a.startLifetime[i], 3.0f);
        EXPECT_EQ(a.velocity[i], Vector3f::zAxis);
    }
    EXPECT_NE(a.randomSeed[0], a.randomSeed[1]);
}

// Force over lifetime adds its acceleration times the step: (0, -2, 0) for half a second takes 1 off the
// vertical velocity; in world space it is turned into the system's space first.
TEST(ParticleForceModule, AccelerationOverTheStep)
{
    ForceModule force;
    force.enabled = true;
    force.x.SetScalar(0.0f);
    force.y.SetScalar(-2.0f);
    force.z.SetScalar(0.0f);
    ParticleSystemSettings settings;
    ParticleSystemRuntime runtime;
    ParticleBuffer buffer;
    FillAtRest(buffer, 3);
    force.Update(settings, runtime, buffer, 0, 3, 0.5f);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_NEAR(buffer.velocity[i].y, -1.0f, 1e-6f);

    force.inWorldSpace = true;
    runtime.localToWorld.SetTR(Vector3f::zero, Quaternionf(1.0f, 0.0f, 0.0f, 0.0f));
    InvertAffineMatrix(runtime.localToWorld, runtime.worldToLocal);
    force.Update(settings, runtime, buffer, 0, 1, 0.5f);
    EXPECT_NEAR(buffer.velocity[0].y, 0.0f, 1e-5f);

    // The displacement bound of a constant force over 2 s: half of a t squared.
    Vector3f minimum = Vector3f::zero, maximum = Vector3f::zero;
    force.inWorldSpace = false;
    force.CalculateBounds(minimum, maximum, Matrix4x4f::identity, 2.0f);
    EXPECT_NEAR(minimum.y, -4.0f, 1e-4f);
    EXPECT_NEAR(maximum.y, 0.0f, 1e-4f);
}

// Rotation over lifetime sets the rotational speed of buffers that store it.
TEST(ParticleForceModule, RotationOverLifetime)
{
    RotationModule rotation;
    rotation.curve.SetScalar(1.5f);
    ParticleBuffer buffer;
    FillAtRest(buffer, 2);
    rotation.Update(buffer, 0, 2);
    buffer.SetUsesRotationalSpeed();
    rotation.Update(buffer, 0, 2);
    EXPECT_FLOAT_EQ(buffer.rotationalSpeed[1], 1.5f);
}

// Colour over lifetime tints the render colour by the gradient at the particle's age, and colour by speed by
// the gradient over its speed range; the stored colours stay.
TEST(ParticleColorModules, TintTheRenderColours)
{
    ParticleBuffer buffer;
    FillAtRest(buffer, 2);
    std::vector<ColorRGBA32> colors = {buffer.color[0], buffer.color[1]};

    ColorModule overLifetime;
    overLifetime.gradient.minMaxState = kMinMaxGradientColor;
    overLifetime.gradient.maxColor = ColorRGBA32(128, 128, 128, 128);
    overLifetime.Update(buffer, colors.data(), 0, 2);
    EXPECT_EQ(colors[0], ColorRGBA32(100, 50, 25, 128));
    EXPECT_EQ(buffer.color[0], ColorRGBA32(200, 100, 50, 255));

    // Half age on a gradient from black to white.
    ColorModule fading;
    fading.gradient.minMaxState = kMinMaxGradientGradient;
    fading.gradient.maxGradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    fading.gradient.maxGradient.m_ColorTimes[1] = 65535;
    fading.gradient.maxGradient.m_AlphaTimes[1] = 65535;
    colors = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255)};
    fading.Update(buffer, colors.data(), 0, 1);
    EXPECT_NEAR(colors[0].r, 128, 1);
    EXPECT_EQ(colors[1], ColorRGBA32(255, 255, 255, 255));

    ColorBySpeedModule bySpeed;
    bySpeed.range = Vector2f(5.0f, 2.0f);
    bySpeed.Validate();
    EXPECT_FLOAT_EQ(bySpeed.range.x, 1.999f);
    EXPECT_FLOAT_EQ(bySpeed.range.y, 2.0f);
}
} // namespace
