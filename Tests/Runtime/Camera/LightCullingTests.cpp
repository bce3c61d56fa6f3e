#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Tests/Runtime/Camera/CullingTestSupport.h"

namespace
{
class LightCullingTest : public CullingTest
{
protected:
    // The camera's active lights, culled as the frame loop does.
    const ActiveLights& Cull()
    {
        m_Results = std::make_unique<CullResults>();
        camera->Cull(*m_Results);
        return m_Results->activeLights;
    }
    std::vector<Light*> Order(const ActiveLights& active) const
    {
        std::vector<Light*> out;
        for (const ActiveLight& a : active.lights)
            out.push_back(a.light);
        return out;
    }
    Light* MakeDirectional(float intensity, bool shadows = false, int renderMode = kLightRenderModeAuto)
    {
        Light* light = MakeLight(kLightDirectional, Vector3f(0, 0, 0), Vector3f(50, 0, 0));
        light->SetIntensity(intensity);
        light->SetShadowType(shadows ? 1 : 0);
        light->SetRenderMode(renderMode);
        return light;
    }
    std::unique_ptr<CullResults> m_Results;
};

// The main directional light: the most important, the earlier on a tie, shadows weighing 16 times, never one
// forced to vertex lighting.
TEST_F(LightCullingTest, MainDirectionalLightSelection)
{
    struct Case
    {
        const char* name;
        float intensities[2];
        bool shadows[2];
        int renderModes[2];
        int expectedMain; // -1: no main light
    };
    const Case cases[] = {
        {"tie goes to the first added", {1, 1}, {false, false}, {0, 0}, 0},
        {"brighter wins", {0.5f, 1}, {false, false}, {0, 0}, 1},
        {"shadows weigh 16 times", {1, 0.5f}, {false, true}, {0, 0}, 1},
        {"forced vertex is never main", {2, 1}, {false, false}, {kLightRenderModeForceVertex, 0}, 1},
        {"only forced vertex: no main", {1, 1}, {false, false}, {2, 2}, -1},
    };
    for (const Case& c : cases)
    {
        Light* a = MakeDirectional(c.intensities[0], c.shadows[0], c.renderModes[0]);
        Light* b = MakeDirectional(c.intensities[1], c.shadows[1], c.renderModes[1]);
        const ActiveLights& active = Cull();
        EXPECT_EQ(active.numDirLights, 2) << c.name;
        EXPECT_EQ(active.hasMainLight, c.expectedMain >= 0) << c.name;
        const std::vector<Light*> expected = c.expectedMain == 1 ? std::vector<Light*>{b, a} : std::vector<Light*>{a, b};
        EXPECT_EQ(Order(active), expected) << c.name;
        EXPECT_EQ(active.lights[0].screenRect, Rectf(0, 0, 1, 1));
        a->SetEnabled(false);
        b->SetEnabled(false);
    }
}

// A local light by how far its centre lies behind a frustum plane, in radii: in view below one radius, off screen
// with a falling fade weight below two, dropped beyond.
TEST_F(LightCullingTest, PointLightRangeAgainstTheFrustum)
{
    SceneCullParameters view;
    FillSceneCullParameters(*camera, view);
    const Plane right = view.cullingPlanes[1];
    const Vector3f onPlane = Vector3f(0, 0, 50) - right.normal * right.GetDistanceToPoint(Vector3f(0, 0, 50));
    struct Case
    {
        float radiiBehind;
        int onScreen;
        int offscreen;
        float fade;
    };
    const Case cases[] = {{-1.0f, 1, 0, 1.0f}, {0.5f, 1, 0, 1.0f}, {1.5f, 0, 1, 0.5f}, {1.75f, 0, 1, 0.25f},
                          {2.01f, 0, 0, 0.0f}};
    for (const Case& c : cases)
    {
        const float range = 2.0f;
        Light* light = MakeLight(kLightPoint, onPlane - right.normal * (c.radiiBehind * range));
        light->SetRange(range);
        const ActiveLights& active = Cull();
        EXPECT_EQ(active.numPointLights, c.onScreen) << c.radiiBehind;
        EXPECT_EQ(active.numOffscreenPointLights, c.offscreen) << c.radiiBehind;
        if (c.onScreen == 1)
        {
            EXPECT_TRUE(active.lights[0].isPixelVisible);
            EXPECT_GT(active.lights[0].screenRect.width, 0.0f);
            EXPECT_EQ(active.lights[0].worldBounds.GetExtent(), Vector3f(range, range, range));
        }
        if (c.offscreen == 1)
        {
            EXPECT_TRUE(active.lights[0].isOffscreen);
            EXPECT_FALSE(active.lights[0].isPixelVisible);
            EXPECT_NEAR(active.lights[0].fadeWeight, c.fade, 1e-4f) << c.radiiBehind;
        }
        light->SetEnabled(false);
    }
}

// A camera inside a point light's cube still gets a rectangle covering the whole view.
TEST_F(LightCullingTest, CameraInsideAPointLightCoversTheScreen)
{
    MakeLight(kLightPoint, Vector3f(0, 0, 1))->SetRange(5);
    const ActiveLights& active = Cull();
    ASSERT_EQ(active.numPointLights, 1);
    const Rectf& r = active.lights[0].screenRect;
    EXPECT_LE(r.x, 0.0f);
    EXPECT_LE(r.y, 0.0f);
    EXPECT_GE(r.x + r.width, 1.0f);
    EXPECT_GE(r.y + r.height, 1.0f);
    EXPECT_TRUE(active.lights[0].intersectsNear);
}

// Lights the camera cannot use are not candidates: masked out, too dim, without extent, baked only.
TEST_F(LightCullingTest, CandidateFilters)
{
    Light* masked = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    masked->SetCullingMask(1u << 7);
    camera->SetCullingMask(~(1u << 7));
    MakeLight(kLightPoint, Vector3f(0, 0, 10))->SetIntensity(0.005f);
    MakeLight(kLightPoint, Vector3f(0, 0, 10))->SetRange(0.0f);
    Light* baked = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    baked->SetLightmapping(kLightmappingBakedOnly);
    baked->SetActuallyLightmapped(true);
    Light* narrow = MakeLight(kLightSpot, Vector3f(0, 0, 10));
    narrow->SetSpotAngle(0.0005f);
    Light* kept = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    const ActiveLights& active = Cull();
    EXPECT_EQ(Order(active), (std::vector<Light*>{kept}));
}

// The records stand as directional, spot, point, off-screen spot, off-screen point, and each object's list
// follows that order with only the lights that touch it.
TEST_F(LightCullingTest, PerObjectListsFollowRecordOrder)
{
    Light* point = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    point->SetRange(3);
    Light* spot = MakeLight(kLightSpot, Vector3f(0, 0, 5));
    spot->SetRange(10);
    Light* farPoint = MakeLight(kLightPoint, Vector3f(0, 0, 40));
    farPoint->SetRange(3);
    Light* sun = MakeDirectional(1);

    TestRenderer& nearBox = AddRenderer({0, 0, 10}, {0.5f, 0.5f, 0.5f});
    TestRenderer& farBox = AddRenderer({0, 0, 40}, {0.5f, 0.5f, 0.5f});
    TestRenderer& otherLayer = AddRenderer({0, 0, 10}, {0.5f, 0.5f, 0.5f}, 9);
    point->SetCullingMask(~(1u << 9));
    spot->SetCullingMask(~(1u << 9));

    const ActiveLights& active = Cull();
    ASSERT_EQ(Order(active), (std::vector<Light*>{sun, spot, point, farPoint}));
    EXPECT_EQ(active.numSpotLights, 1);
    EXPECT_EQ(active.numPointLights, 2);
    const CullResults& r = *m_Results;
    ASSERT_EQ(Visible(r), (std::vector<const BaseRenderer*>{&nearBox, &farBox, &otherLayer}));
    ASSERT_EQ(r.perObjectLightOffsets, (std::vector<int32_t>{0, 3, 5, 6}));
    EXPECT_EQ(r.perObjectLightIndices, (std::vector<int32_t>{0, 1, 2, /**/ 0, 3, /**/ 0}));
}

// Culling sets no per-object limit: the three entries reserved per object are room, not a cap, so an object under
// more lights lists every one in record order (in view before off screen, each run in light-list order), and the
// forward lights pick their pixel and vertex lights from that order.
TEST_F(LightCullingTest, PerObjectListHasNoLimitAndKeepsRecordOrder)
{
    // An object straddling the left frustum plane, five point lights on it and one just outside the view.
    SceneCullParameters view;
    FillSceneCullParameters(*camera, view);
    const Plane left = view.cullingPlanes[0];
    const Vector3f onPlane = Vector3f(0, 0, 10) - left.normal * left.GetDistanceToPoint(Vector3f(0, 0, 10));
    Light* offscreen = MakeLight(kLightPoint, onPlane - left.normal * 4.5f);
    offscreen->SetRange(4);
    std::vector<Light*> points;
    for (int i = 0; i < 5; ++i)
    {
        points.push_back(MakeLight(kLightPoint, onPlane + Vector3f(0, float(i) * 0.3f - 0.6f, 0)));
        points.back()->SetRange(4);
    }
    Light* sun = MakeDirectional(1);
    AddRenderer(onPlane, {1, 1, 1});

    const ActiveLights& active = Cull();
    std::vector<Light*> expected = {sun};
    expected.insert(expected.end(), points.begin(), points.end());
    expected.push_back(offscreen);
    ASSERT_EQ(Order(active), expected);
    EXPECT_EQ(active.numOffscreenPointLights, 1);
    const CullResults& r = *m_Results;
    ASSERT_EQ(r.perObjectLightOffsets, (std::vector<int32_t>{0, 7}));
    EXPECT_EQ(r.perObjectLightIndices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

// The spot cone: inside the cone and range the object is lit; beside the cone or past the range it is not.
TEST_F(LightCullingTest, SpotConeDecidesPerObject)
{
    Light* spot = MakeLight(kLightSpot, Vector3f(0, 0, 2));
    spot->SetRange(10);
    spot->SetSpotAngle(30);
    struct Case
    {
        Vector3f center;
        bool lit;
    };
    const Case cases[] = {{{0, 0, 6}, true}, {{1, 0, 8}, true}, {{4, 0, 6}, false}, {{0, 0, 13}, false},
                          {{0, 0, 1}, false}};
    for (const Case& c : cases)
        AddRenderer(c.center, {0.25f, 0.25f, 0.25f});
    Cull();
    const CullResults& r = *m_Results;
    ASSERT_EQ(r.activeLights.numSpotLights, 1);
    ASSERT_EQ(r.visibleNodes.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(r.perObjectLightOffsets[i + 1] - r.perObjectLightOffsets[i], cases[i].lit ? 1 : 0) << i;
}

// Lightmapped objects skip lights already baked for them unless dual lightmaps are on; sprites take a point
// light whose range box overlaps theirs even when the sphere misses their local box.
TEST_F(LightCullingTest, LightmappedObjectsAndSprites)
{
    Light* baked = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    baked->SetRange(4);
    baked->SetLightmapping(kLightmappingAuto);
    baked->SetActuallyLightmapped(true);
    const ActiveLights& active = Cull();
    ASSERT_EQ(active.lights.size(), 1u);
    EXPECT_EQ(active.lights[0].lightmappingMode, kLightmappingAuto);

    const AABB box({0, 0, 10}, {1, 1, 1});
    Matrix4x4f at;
    at.SetTranslate(Vector3f(0, 0, 10));
    const AABB local({0, 0, 0}, {1, 1, 1});
    std::vector<int32_t> out;
    CollectObjectLightIndices(active, box, local, at, 1.0f, kRendererMesh, 1, true, false, out);
    EXPECT_TRUE(out.empty());
    CollectObjectLightIndices(active, box, local, at, 1.0f, kRendererMesh, 1, true, true, out);
    EXPECT_EQ(out, (std::vector<int32_t>{0}));

    // A box in the corner of the light's range box, outside its sphere.
    const AABB corner({3.4f, 3.4f, 13.4f}, {0.5f, 0.5f, 0.5f});
    Matrix4x4f cornerAt;
    cornerAt.SetTranslate(corner.GetCenter());
    const AABB cornerLocal({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    out.clear();
    CollectObjectLightIndices(active, corner, cornerLocal, cornerAt, 1.0f, kRendererMesh, 1, false, false, out);
    EXPECT_TRUE(out.empty());
    CollectObjectLightIndices(active, corner, cornerLocal, cornerAt, 1.0f, kRendererSprite, 1, false, false, out);
    EXPECT_EQ(out, (std::vector<int32_t>{0}));
}

// The light list: insertion order, re-adding moves to the end, and per-type, per-layer queries.
TEST_F(LightCullingTest, LightManagerKeepsInsertionOrder)
{
    Light* a = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    Light* b = MakeLight(kLightSpot, Vector3f(0, 0, 0));
    Light* c = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    c->SetCullingMask(1u << 4);
    LightManager& manager = GetLightManager();
    manager.AddLight(a);
    EXPECT_EQ(manager.GetLights(kLightPoint, 4), (std::vector<Light*>{c, a}));
    EXPECT_EQ(manager.GetLights(kLightPoint, 3), (std::vector<Light*>{a}));
    EXPECT_EQ(manager.GetLights(kLightSpot, 0), (std::vector<Light*>{b}));
    EXPECT_TRUE(manager.GetLights(kLightPoint, 32).empty());
    b->SetEnabled(false);
    EXPECT_TRUE(manager.GetLights(kLightSpot, 0).empty());
    EXPECT_EQ(manager.GetLightCount(), 2);
}
} // namespace
