#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Runtime/Particles/SizeModules.h"
#include "Runtime/Particles/UVModule.h"
#include "Runtime/Particles/VelocityModules.h"
#include "Tests/Runtime/Particles/ParticleSceneTest.h"

namespace
{
void ExpectVelocityNear(const Vector3f& actual, const Vector3f& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The velocity limit pulls the summed velocity's excess towards the limit by dampen per step, whatever dt:
// magnitude mode keeps the direction, separate axes keep each sign; the animated part stays untouched.
TEST(ParticleVelocityLimit, MagnitudeAndSeparateAxes)
{
    struct Case
    {
        const char* name;
        bool separate;
        float dampen;
        Vector3f velocity;
        Vector3f animated;
        Vector3f expected;
    };
    const Case cases[] = {
        {"dampen 1", false, 1.0f, {6, 8, 0}, {0, 0, 0}, {3, 4, 0}},
        {"dampen 0.5", false, 0.5f, {6, 8, 0}, {0, 0, 0}, {4.5f, 6, 0}},
        {"with animated velocity", false, 1.0f, {3, 0, 0}, {3, 0, 0}, {2, 0, 0}},
        {"below the limit", false, 1.0f, {1, 2, 2}, {0, 0, 0}, {1, 2, 2}},
        {"at rest", false, 1.0f, {0, 0, 0}, {0.000001f, 0, 0}, {-0.000001f, 0, 0}},
        {"separate axes", true, 1.0f, {-3, 0.5f, 2}, {0, 0, 0}, {-1, 0.5f, 1}},
    };
    for (const Case& c : cases)
    {
        ClampVelocityModule module;
        module.separateAxis = c.separate;
        module.dampen = c.dampen;
        module.magnitude.SetScalar(5.0f);
        for (MinMaxCurve* axis : {&module.x, &module.y, &module.z})
            axis->SetScalar(1.0f);
        ParticleBuffer buffer;
        FillAtRest(buffer, 1, c.velocity);
        buffer.animatedVelocity[0] = c.animated;
        ParticleSystemSettings settings;
        ParticleSystemRuntime runtime;
        module.Update(settings, runtime, buffer, 0, 1);
        ExpectVelocityNear(buffer.velocity[0], c.expected, c.name);
        ExpectVelocityNear(buffer.animatedVelocity[0], c.animated, c.name);
    }
}

// Directional wind adds the zone's forward (scale included) x strength x dt per step; a spherical one pulls
// towards its centre with a falloff, not at all from its centre or beyond its radius, and not at all without a
// radius (the falloff would divide by zero).
TEST(ParticleExternalForces, DirectionalAndSphericalWind)
{
    struct Case
    {
        const char* name;
        WindZoneRecord zone;
        Vector3f particle;
        Vector3f expected;
    };
    const Case cases[] = {
        {"directional along z", {{0, 0, 0}, {0, 0, 1}, 0, 0, 2}, {0, 0, 0}, {0, 0, 0.2f}},
        {"z scaled by 3", {{0, 0, 0}, {0, 0, 3}, 0, 0, 2}, {0, 0, 0}, {0, 0, 0.6f}},
        {"spherical, 5 from the centre", {{10, 0, 0}, {0, 0, 1}, 1, 10, 1}, {5, 0, 0}, {0.075f, 0, 0}},
        {"spherical, at the centre", {{0, 0, 0}, {0, 0, 1}, 1, 10, 1}, {0, 0, 0}, {0, 0, 0}},
        {"spherical, radius 0", {{0, 0, 0}, {0, 0, 1}, 1, 0, 1}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        ExternalForcesModule module;
        ParticleBuffer buffer;
        FillAtRest(buffer, 1, Vector3f::zero);
        buffer.position[0] = c.particle;
        ParticleSystemSettings settings;
        settings.moveWithTransform = false;
        ParticleSystemRuntime runtime;
        runtime.boundsMin = Vector3f(-1, -1, -1);
        runtime.boundsMax = Vector3f(6, 1, 1);
        WindZoneRecord zone = c.zone;
        runtime.windZones = &zone;
        runtime.windZoneCount = 1;
        module.Update(settings, runtime, buffer, 0, 1, 0.1f);
        ExpectVelocityNear(buffer.velocity[0], c.expected, c.name);
        EXPECT_TRUE(std::isfinite(buffer.velocity[0].x)) << c.name;
        runtime.windZones = nullptr;
        runtime.windZoneCount = 0;
    }
}

// A spherical zone whose sphere misses the system's bounds is skipped even for particles inside the sphere.
TEST(ParticleExternalForces, SphereOutsideTheBoundsIsSkipped)
{
    ExternalForcesModule module;
    ParticleBuffer buffer;
    FillAtRest(buffer, 1, Vector3f::zero);
    buffer.position[0] = Vector3f(50, 0, 0);
    ParticleSystemSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemRuntime runtime;
    runtime.boundsMin = Vector3f(-1, -1, -1);
    runtime.boundsMax = Vector3f(1, 1, 1);
    WindZoneRecord zone{{52, 0, 0}, {0, 0, 1}, 1, 10, 1};
    runtime.windZones = &zone;
    runtime.windZoneCount = 1;
    module.Update(settings, runtime, buffer, 0, 1, 0.1f);
    ExpectVelocityNear(buffer.velocity[0], Vector3f::zero, "outside");
    runtime.windZones = nullptr;
    runtime.windZoneCount = 0;
}

// The sheet place: whole sheet frac(cycles x value), a frame of exactly 1 is the first frame again; a single
// row stays inside its row.
TEST(ParticleTextureSheet, SheetIndices)
{
    struct Case
    {
        const char* name;
        float frame;
        float cycles;
        int type;
        int row;
        float expected;
    };
    const Case cases[] = {
        {"frame 0.5", 0.5f, 1, 0, 0, 0.5f},
        {"frame 1", 1.0f, 1, 0, 0, 0.0f},
        {"two cycles", 0.75f, 2, 0, 0, 0.5f},
        {"row 2 of 4, frame 0", 0.0f, 1, 1, 2, 0.5f},
        {"row 2 of 4, frame 0.5", 0.5f, 1, 1, 2, 0.625f},
    };
    for (const Case& c : cases)
    {
        UVModule module;
        module.enabled = true;
        module.tilesX = 4;
        module.tilesY = 4;
        module.cycles = c.cycles;
        module.animationType = c.type;
        module.rowIndex = c.row;
        module.randomRow = false;
        module.frameOverTime.SetScalar(c.frame);
        ParticleBuffer buffer;
        FillAtRest(buffer, 1, Vector3f::zero);
        float sheet = -1.0f;
        module.Update(buffer, &sheet, 0, 1);
        EXPECT_NEAR(sheet, c.expected, 1e-6f) << c.name;
    }
}

// Loading repairs: the by-speed twins keep their range 0.001 wide at opposite ends; the sheet's row, type and
// cycles come back inside the sheet.
TEST(ParticleOptionalModules, Validation)
{
    SizeBySpeedModule size;
    size.range = Vector2f(5, 5);
    size.CheckConsistency();
    EXPECT_FLOAT_EQ(size.range.x, 4.999f);
    EXPECT_FLOAT_EQ(size.range.y, 5.0f);
    RotationBySpeedModule rotation;
    rotation.range = Vector2f(5, 5);
    rotation.CheckConsistency();
    EXPECT_FLOAT_EQ(rotation.range.y, 5.001f);

    UVModule sheet;
    sheet.rowIndex = 7;
    sheet.tilesY = 4;
    sheet.animationType = 5;
    sheet.cycles = 0.0f;
    sheet.frameOverTime.scalar = 3.0f;
    sheet.CheckConsistency();
    EXPECT_EQ(sheet.rowIndex, 3);
    EXPECT_EQ(sheet.animationType, 1);
    EXPECT_EQ(sheet.cycles, 1.0f);
    EXPECT_EQ(sheet.frameOverTime.scalar, 1.0f);
}

// Size over lifetime and by speed scale the drawn size only, never below 0; by speed maps the range to [0, 1].
TEST(ParticleOptionalModules, SizesAndRotationBySpeed)
{
    ParticleBuffer buffer;
    FillAtRest(buffer, 2, Vector3f::zero);
    buffer.velocity[1] = Vector3f(10, 0, 0);
    float sizes[2] = {1.0f, 1.0f};
    SizeModule over;
    over.curve.SetScalar(-2.0f);
    over.Update(buffer, sizes, 0, 2);
    EXPECT_EQ(sizes[0], 0.0f);
    EXPECT_EQ(buffer.size[0], 1.0f);

    SizeBySpeedModule bySpeed;
    bySpeed.range = Vector2f(0, 2);
    bySpeed.curve.minMaxState = kMinMaxCurve;
    SetConstantCurve(bySpeed.curve.maxCurve, 1.0f);
    bySpeed.curve.maxCurve.GetKey(0).value = 0.5f;
    bySpeed.curve.BuildPolynomials();
    float speedSizes[2] = {1.0f, 1.0f};
    bySpeed.Update(buffer, speedSizes, 0, 2);
    // Slower than range.x uses curve time 0, faster than range.y time 1.
    EXPECT_NEAR(speedSizes[0], 0.5f, 1e-5f);
    EXPECT_NEAR(speedSizes[1], 1.0f, 1e-5f);

    RotationBySpeedModule spin;
    spin.curve.SetScalar(-2.0f);
    spin.Update(buffer, 0, 2);
    buffer.SetUsesRotationalSpeed();
    spin.Update(buffer, 0, 2);
    EXPECT_FLOAT_EQ(buffer.rotationalSpeed[0], -2.0f);
}

// Velocity over lifetime adds to the animated velocity only, in the system's space: local curves of a world
// system turn with its transform.
TEST(ParticleVelocityOverLifetime, AddsAnimatedVelocityInTheRightSpace)
{
    VelocityModule module;
    module.x.SetScalar(1.0f);
    module.y.SetScalar(0.0f);
    module.z.SetScalar(0.0f);
    ParticleBuffer buffer;
    FillAtRest(buffer, 1, Vector3f(0, 5, 0));
    ParticleSystemSettings settings;
    ParticleSystemRuntime runtime;
    module.Update(settings, runtime, buffer, 0, 1);
    ExpectVelocityNear(buffer.animatedVelocity[0], Vector3f(1, 0, 0), "local in local");
    ExpectVelocityNear(buffer.velocity[0], Vector3f(0, 5, 0), "velocity untouched");

    settings.moveWithTransform = false;
    runtime.localToWorld.SetTR(Vector3f::zero, AxisAngleToQuaternion(Vector3f::yAxis, 1.5707964f));
    InvertAffineMatrix(runtime.localToWorld, runtime.worldToLocal);
    buffer.animatedVelocity[0] = Vector3f::zero;
    module.Update(settings, runtime, buffer, 0, 1);
    ExpectVelocityNear(buffer.animatedVelocity[0], Vector3f(0, 0, -1), "local in world");
}
} // namespace
