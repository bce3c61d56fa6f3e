#include "Tests/Runtime/Particles/ParticleSceneTest.h"

#include <vector>

#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Particles/TrailRenderer.h"
#include "Runtime/Particles/TrailStrip.h"

namespace
{
const ColorRGBA32 kDefaultRamp[5] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                                     ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                                     ColorRGBA32(255, 255, 255, 0)};

// The ramp runs head to tail and a falling channel is floored: the default ramp's head is opaque white and its
// tail alpha 0 (not 1, as truncation would give); a rising one stops 255/256 short (black to white ends at 254).
TEST(TrailStrip, RampHeadToTail)
{
    EXPECT_EQ(TrailRampColor(kDefaultRamp, 0.0f).GetUInt32(), ColorRGBA32(255, 255, 255, 255).GetUInt32());
    EXPECT_EQ(TrailRampColor(kDefaultRamp, 1.0f).a, 0);
    const ColorRGBA32 rising[5] = {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(0, 0, 0, 0), ColorRGBA32(0, 0, 0, 0),
                                   ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 255, 255, 255)};
    EXPECT_EQ(TrailRampColor(rising, 1.0f).r, 254);
}

// Two points draw four vertices facing the camera, both along the same direction; widths 2 -> 0 put the head's
// vertices 1 either side and close at the tail; the bounds cover the centre line.
TEST(TrailStrip, TwoPoints)
{
    const Vector3f points[2] = {{0, 0, -5}, {2, 0, -5}};
    std::vector<TrailVertex> vertices(4);
    Vector3f boundsMin(100, 100, 100), boundsMax(-100, -100, -100);
    TrailStripParams params;
    params.vertices = vertices.data();
    params.boundsMin = &boundsMin;
    params.boundsMax = &boundsMax;
    params.colors = kDefaultRamp;
    params.startWidth = 2.0f;
    params.endWidth = 0.0f;
    BuildTrailStrip(params, points, 2);
    EXPECT_NEAR(Distance(vertices[0].position, vertices[1].position), 2.0f, 1e-5f);
    EXPECT_NEAR(Distance(vertices[2].position, vertices[3].position), 0.0f, 1e-5f);
    EXPECT_EQ(vertices[0].position.z, -5.0f);
    EXPECT_EQ(vertices[0].uv[0], 0.0f);
    EXPECT_EQ(vertices[0].uv[1], 1.0f);
    EXPECT_EQ(vertices[3].uv[0], 1.0f);
    EXPECT_EQ(vertices[3].uv[1], 0.0f);
    EXPECT_EQ(vertices[3].color.a, 0);
    EXPECT_EQ(boundsMin.x, 0.0f);
    EXPECT_EQ(boundsMax.x, 2.0f);
}

using TrailRendererTest = ParticleSceneTest;

// Points: the first update records one; a move of exactly the minimum distance adds none, a longer one adds
// one; the bounds grow by half the larger width; points die once now passes their time + m_Time.
TEST_F(TrailRendererTest, RecordsAndForgetsPoints)
{
    TrailRenderer::InitializeClass();
    ResolveClassMessageHandlers();
    Orrin::GameObject* mover = Make("Mover");
    TrailRenderer* trail = Add<TrailRenderer>(mover);
    trail->Reset();
    trail->m_Time = 0.1f;
    trail->m_MinVertexDistance = 0.5f;
    trail->m_StartWidth = 2.0f;
    trail->m_EndWidth = 0.0f;
    trail->UpdateRenderer();
    EXPECT_EQ(trail->GetPointCount(), 1);
    T(mover).SetPosition(Vector3f(0.5f, 0, 0));
    trail->UpdateRenderer();
    EXPECT_EQ(trail->GetPointCount(), 1);
    T(mover).SetPosition(Vector3f(1.0f, 0, 0));
    trail->UpdateRenderer();
    ASSERT_EQ(trail->GetPointCount(), 2);
    EXPECT_TRUE(trail->HasLived());
    EXPECT_EQ(trail->GetBoundsMax().x, 2.0f);
    EXPECT_EQ(trail->GetBoundsMin().y, -1.0f);

    // Still: nothing new, and the points age out.
    for (int frame = 0; frame < 10; ++frame)
    {
        AdvanceFrame(50);
        trail->UpdateRenderer();
    }
    EXPECT_EQ(trail->GetPointCount(), 0);
}
} // namespace
