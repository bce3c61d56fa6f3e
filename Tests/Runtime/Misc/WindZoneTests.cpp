#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Misc/PerlinNoise.h"
#include "Runtime/Misc/WindZone.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

using Orrin::GameObject;

namespace
{
class WindZoneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<GameObject, Orrin::Component, Transform>();
        GameObject::CreateActiveGameObjectLists();
    }
    void TearDown() override
    {
        LogCapture quiet;
        GetWindZoneList().Clear();
        for (GameObject* g : m_Made)
            DestroyObjectImmediately(g);
        GameObject::CleanupClass();
    }

    WindZone MakeZone(int mode, const Vector3f& position)
    {
        GameObject* g = CreateGameObjectWithTransform("wind");
        m_Made.push_back(g);
        g->GetTransformComponent()->SetPosition(position);
        WindZone zone;
        zone.gameObject = g;
        zone.mode = mode;
        zone.radius = 5.0f;
        zone.windMain = 2.0f;
        zone.windTurbulence = 0.5f;
        zone.windPulseMagnitude = 0.0f;
        return zone;
    }

private:
    std::vector<GameObject*> m_Made;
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
        WindZone zone = MakeZone(c.mode, c.position);
        zone.radius = c.radius;
        const Vector4f f = WindZone::ComputeWindForce(zone, box, 3.0f);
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
    WindZone zone = MakeZone(0, Vector3f(0, 0, 0));
    zone.windPulseFrequency = 1.0f;
    EXPECT_EQ(WindZone::ComputeWindForce(zone, box, 0.0f).z, WindZone::ComputeWindForce(zone, box, 1.3f).z);
    zone.windPulseMagnitude = 1.0f;
    EXPECT_NE(WindZone::ComputeWindForce(zone, box, 0.0f).z, WindZone::ComputeWindForce(zone, box, 1.3f).z);
}

// The list sums its zones; empty it sums to zero, and a zone that goes away leaves it.
TEST_F(WindZoneTest, ListSumsItsZones)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    WindZoneList& list = GetWindZoneList();
    const Vector4f none = SumWindForces(list, box);
    EXPECT_EQ(none.x + none.y + none.z + none.w, 0.0f);
    WindZone a = MakeZone(0, Vector3f(0, 0, 0));
    WindZone b = MakeZone(0, Vector3f(0, 0, 0));
    WindZoneListNode nodeA(&a);
    {
        WindZoneListNode nodeB(&b);
        list.PushBack(nodeA);
        list.PushBack(nodeB);
        EXPECT_FLOAT_EQ(SumWindForces(list, box).z, 4.0f);
    }
    EXPECT_FLOAT_EQ(SumWindForces(list, box).z, 2.0f);
    list.Clear();
    EXPECT_FALSE(nodeA.IsInList());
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
