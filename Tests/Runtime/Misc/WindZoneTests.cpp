#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Misc/PerlinNoise.h"
#include "Runtime/Misc/WindZone.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"

using Orrin::GameObject;

namespace
{
class WindZoneTest : public SceneTest
{
protected:
    void TearDown() override
    {
        LogCapture quiet;
        GetWindZoneList().Clear();
        SceneTest::TearDown();
    }

    WindZone* MakeZone(int mode, const Vector3f& position)
    {
        GameObject* g = Make("wind");
        g->GetTransformComponent()->SetPosition(position);
        WindZone* zone = Add<WindZone>(g);
        zone->SetMode(mode);
        zone->SetRadius(5.0f);
        zone->SetWindMain(2.0f);
        zone->SetWindTurbulence(0.5f);
        zone->SetWindPulseMagnitude(0.0f);
        return zone;
    }
    static std::vector<const WindZone*> Listed()
    {
        std::vector<const WindZone*> zones;
        GetWindZoneList().ForEach([&](const WindZone& zone) { zones.push_back(&zone); });
        return zones;
    }
};

// A spherical zone pushes away from its centre with a falloff that reaches zero at its radius; a directional
// one pushes along its forward everywhere; a sphere of radius 0 has no effect.
TEST_F(WindZoneTest, SphericalFalloffAndDirectionalPush)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    struct Case
    {
        const char* name;
        int mode;
        Vector3f position;
        Vector4f expected;
        float radius = 5.0f;
    };
    // From (4, 0, 0) the box is 3 away: falloff 1 - 9 / 25, direction toward (0, 0.5, 0).
    const float falloff = 1.0f - 9.0f / 25.0f;
    const Vector3f d = NormalizeSafe(Vector3f(-4, 0.5f, 0));
    const Case cases[] = {
        {"outside the radius", 1, Vector3f(10, 0, 0), Vector4f(0, 0, 0, 0)},
        {"inside the box", 1, Vector3f(0, 0, 0), Vector4f(0, 2, 0, 0.5f)},
        {"within the radius", 1, Vector3f(4, 0, 0),
         Vector4f(d.x * 2 * falloff, d.y * 2 * falloff, 0, 0.5f * falloff)},
        {"directional", 0, Vector3f(100, 0, 0), Vector4f(0, 0, 2, 0.5f)},
        // No radius reaches nothing, even from inside the box (the falloff would be 0 / 0).
        {"radius 0", 1, Vector3f(0, 0, 0), Vector4f(0, 0, 0, 0), 0.0f},
    };
    for (const Case& c : cases)
    {
        WindZone* zone = MakeZone(c.mode, c.position);
        zone->SetRadius(c.radius);
        const Vector4f f = WindZone::ComputeWindForce(*zone, box, 3.0f);
        EXPECT_NEAR(f.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(f.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_NEAR(f.z, c.expected.z, 1e-5f) << c.name;
        EXPECT_NEAR(f.w, c.expected.w, 1e-5f) << c.name;
    }
}

// The pulse varies the force over time only when it has a magnitude.
TEST_F(WindZoneTest, PulseOnlyWithMagnitude)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    WindZone* zone = MakeZone(0, Vector3f(0, 0, 0));
    zone->SetWindPulseFrequency(1.0f);
    EXPECT_EQ(WindZone::ComputeWindForce(*zone, box, 0.0f).z, WindZone::ComputeWindForce(*zone, box, 1.3f).z);
    zone->SetWindPulseMagnitude(1.0f);
    EXPECT_NE(WindZone::ComputeWindForce(*zone, box, 0.0f).z, WindZone::ComputeWindForce(*zone, box, 1.3f).z);
}

// A zone is in the list exactly while it is enabled in an active hierarchy, in the order zones joined; a
// destroyed one leaves it (a stale node would be read by the next particle update); the list sums its zones.
TEST_F(WindZoneTest, ListHoldsEnabledActiveZones)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const Vector4f none = SumWindForces(GetWindZoneList(), box);
    EXPECT_EQ(none.x + none.y + none.z + none.w, 0.0f);
    WindZone* a = MakeZone(0, Vector3f(0, 0, 0));
    WindZone* b = MakeZone(0, Vector3f(0, 0, 0));
    EXPECT_EQ(Listed(), (std::vector<const WindZone*>{a, b}));
    EXPECT_FLOAT_EQ(SumWindForces(GetWindZoneList(), box).z, 4.0f);

    a->SetEnabled(false);
    EXPECT_EQ(Listed(), (std::vector<const WindZone*>{b}));
    a->SetEnabled(true);
    EXPECT_EQ(Listed(), (std::vector<const WindZone*>{b, a}));
    b->GetGameObject().SetActive(false);
    EXPECT_EQ(Listed(), (std::vector<const WindZone*>{a}));
    EXPECT_FLOAT_EQ(SumWindForces(GetWindZoneList(), box).z, 2.0f);
    b->GetGameObject().SetActive(true);
    EXPECT_EQ(Listed().size(), 2u);
    DestroyObjectImmediately(&a->GetGameObject());
    EXPECT_EQ(Listed(), (std::vector<const WindZone*>{b}));

    GameObject* inactive = Make("calm", nullptr, false);
    Add<WindZone>(inactive);
    EXPECT_EQ(Listed().size(), 1u);
}

// Gradient noise is zero on the lattice and mirrors negative coordinates.
TEST(PerlinNoise, LatticeZerosAndMirroredNegatives)
{
    for (float x : {0.0f, 1.0f, 7.0f, 255.0f})
        EXPECT_EQ(PerlinNoise2D(x, 3.0f), 0.0f) << x;
    EXPECT_EQ(PerlinNoise2D(-2.5f, 1.25f), PerlinNoise2D(2.5f, 1.25f));
    EXPECT_NE(PerlinNoise2D(2.5f, 1.25f), 0.0f);
}
} // namespace
