#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Tests/Runtime/Camera/CullingTestSupport.h"

namespace
{
// Split borders: four splits double (1, 3, 7 of 15), two take a third, one spans the range.
TEST(ShadowSplitDistancesTest, BordersOfTheShadowRange)
{
    struct Case
    {
        int count;
        float nearPlane, farPlane;
        std::vector<float> distances;
    };
    const Case cases[] = {
        {4, 0.3f, 150.3f, {0.3f, 10.3f, 30.3f, 70.3f, 150.3f}},
        {2, 0.3f, 150.3f, {0.3f, 50.3f, 150.3f}},
        {1, 0.3f, 150.3f, {0.3f, 150.3f}},
        {4, 1.0f, 16.0f, {1.0f, 2.0f, 4.0f, 8.0f, 16.0f}},
        {2, 0.0f, 30.0f, {0.0f, 10.0f, 30.0f}},
    };
    for (const Case& c : cases)
    {
        float distances[5] = {-1, -1, -1, -1, -1};
        float percentages[5] = {-1, -1, -1, -1, -1};
        CalculateSplitDistances(c.nearPlane, c.farPlane, c.count, distances, percentages);
        for (size_t i = 0; i < c.distances.size(); ++i)
            EXPECT_NEAR(distances[i], c.distances[i], 1e-4f) << c.count << " splits, border " << i;
        EXPECT_EQ(percentages[0], 0.0f);
        EXPECT_EQ(percentages[c.count], 1.0f);
    }
}

class ShadowCullDataTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        RegisterTestClasses<QualitySettings>();
        m_Quality = CreateObjectFromCode<QualitySettings>();
        SetManagerInSlot(kQualitySettingsSlot, m_Quality);
        Level().shadows = 2;
        Level().shadowDistance = 40.0f;
        Level().shadowProjection = 1;
    }
    void TearDown() override
    {
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        DestroyObjectNow(m_Quality);
        ResetGraphicsCaps();
        CullingTest::TearDown();
    }
    QualitySetting& Level() { return m_Quality->GetCurrent(); }
    ShadowCullData Build()
    {
        ShadowCullData data;
        BuildShadowCullData(*camera, camera->GetPosition(), nullptr, 0, false, m_SceneCull, data);
        return data;
    }

    QualitySettings* m_Quality = nullptr;
    SceneCullParameters m_SceneCull;
};

// The record of a camera at the origin looking down +z: the range is the quality level's distance clipped by
// the far plane, the far planes sit at the two distances and the stable-fit sphere leans forward.
TEST_F(ShadowCullDataTest, CameraRecord)
{
    ShadowCullData data = Build();
    EXPECT_FLOAT_EQ(data.shadowDistance, 40.0f);
    EXPECT_NEAR(data.viewDirection.z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(data.viewportWidth, 800.0f);
    EXPECT_FLOAT_EQ(data.shadowDistanceRatio, 40.0f / data.projectionFar);
    EXPECT_NEAR(data.shadowCullPlanes[5].GetDistanceToPoint(Vector3f(0, 0, 40)), 0.0f, 1e-4f);
    EXPECT_NEAR(data.cameraCullPlanes[5].GetDistanceToPoint(Vector3f(0, 0, 100)), 0.0f, 1e-4f);
    EXPECT_NEAR(data.shadowCullPlanes[4].GetDistanceToPoint(Vector3f(0, 0, camera->GetNear())), 0.0f, 1e-4f);
    const float k = 0.4f * (1.0f - 60.0f / 180.0f);
    EXPECT_TRUE(data.useShadowSphere);
    EXPECT_NEAR(data.shadowSphereCenter.z, k * 40.0f, 1e-4f);
    EXPECT_NEAR(data.shadowSphereRadius, (1.0f - k) * 40.0f, 1e-4f);

    Level().shadowProjection = 0;
    data = Build();
    EXPECT_FALSE(data.useShadowSphere);
    EXPECT_TRUE(IsInShadowRange(data, AABB(Vector3f(0, 0, 39), Vector3f(1, 1, 1))));
    EXPECT_FALSE(IsInShadowRange(data, AABB(Vector3f(0, 0, 45), Vector3f(1, 1, 1))));

    camera->SetFarClipPlane(25.0f);
    EXPECT_FLOAT_EQ(Build().shadowDistance, 25.0f);
}

// The forward factor runs from 0.4 at a field of view of 0 to 0 at 180 and beyond.
TEST_F(ShadowCullDataTest, SphereForwardFactor)
{
    const float cases[][2] = {{0.0f, 0.4f}, {90.0f, 0.2f}, {180.0f, 0.0f}, {200.0f, 0.0f}};
    for (const auto& c : cases)
    {
        camera->SetFieldOfView(c[0]);
        EXPECT_NEAR(ShadowSphereForwardFactor(*camera), c[1], 1e-6f) << "fov " << c[0];
    }
}

// Shadows fade over the last fifth of the range; strength 1 leaves no light in the shadow.
TEST_F(ShadowCullDataTest, FadeParameters)
{
    Vector4f shadowData, fade;
    Level().shadowProjection = 0;
    CalculateShadowFade(*camera, 0.75f, shadowData, fade);
    EXPECT_FLOAT_EQ(shadowData.x, 0.25f);
    EXPECT_FLOAT_EQ(shadowData.y, 100.0f / 40.0f);
    EXPECT_FLOAT_EQ(shadowData.z, 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(shadowData.w, -(40.0f - 8.0f) / 8.0f);
    EXPECT_EQ(fade.w, 0.0f);
    Level().shadowProjection = 1;
    CalculateShadowFade(*camera, 1.0f, shadowData, fade);
    EXPECT_EQ(shadowData.x, 0.0f);
    EXPECT_EQ(fade.w, 1.0f);
    EXPECT_GT(fade.z, 0.0f);
}

// Every split slot holds a defined value: the ones past the light's count continue the series (1.1 each) for a
// directional light, keep the previous light's for the others, and the spheres start empty.
TEST_F(ShadowCullDataTest, EverySplitSlotIsDefined)
{
    ShadowLightCullData fresh;
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(std::isfinite(fresh.splitPercentages[i])) << i;
        EXPECT_TRUE(std::isfinite(fresh.splitDistances[i])) << i;
    }

    ShadowLightCullData data(Build());
    GraphicsCaps caps;
    Light* sun = MakeLight(kLightDirectional, Vector3f(0, 10, 0), Vector3f(50, 0, 0));
    Level().shadowCascades = 4;
    caps.screenShadowCollect = false;
    CalculateLightSplits(*sun, *camera, caps, Level(), data);
    EXPECT_EQ(data.splitCount, 1);
    const float expected[5] = {0.0f, 1.0f, 1.1f, 1.21f, 1.331f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(data.splitPercentages[i], expected[i], 1e-5f) << i;
    EXPECT_NEAR(data.splitDistances[2], data.splitDistances[1] * 1.1f, 1e-4f);
    EXPECT_NEAR(data.splitDistances[4], data.splitDistances[3] * 1.1f, 1e-4f);
    for (const Vector4f& s : data.splitSpheres)
        EXPECT_EQ(s.w, -std::numeric_limits<float>::infinity());

    caps.screenShadowCollect = true;
    CalculateLightSplits(*sun, *camera, caps, Level(), data);
    EXPECT_EQ(data.splitCount, 4);
    Light* spot = MakeLight(kLightSpot, Vector3f(0, 5, 0));
    const float before = data.splitDistances[3];
    CalculateLightSplits(*spot, *camera, caps, Level(), data);
    EXPECT_EQ(data.splitCount, 1);
    EXPECT_FLOAT_EQ(data.splitDistances[1], 40.0f);
    EXPECT_FLOAT_EQ(data.splitDistances[3], before);

    // An orthographic camera never gets cascades.
    camera->SetOrthographic(true);
    CalculateLightSplits(*sun, *camera, caps, Level(), data);
    EXPECT_EQ(data.splitCount, 1);
}

// A scene much smaller than the shadow range still lies inside the light's depth range under both fits: under
// stable fit the range once centred on the split sphere, far ahead of the scene, and every caster fell out of
// the map.
TEST_F(ShadowCullDataTest, DirectionalDepthRangeHoldsTheCastersAndReceivers)
{
    Light* sun = MakeLight(kLightDirectional, Vector3f(0, 10, 0), Vector3f(50, 30, 0));
    Matrix4x4f lightToWorld;
    ASSERT_TRUE(InvertAffineMatrix(sun->GetWorldToLightMatrix(), lightToWorld));
    const MinMaxAABB receivers(Vector3f(-4, -0.2f, 3), Vector3f(4, 0, 11));
    const MinMaxAABB casters(Vector3f(-1, 0, 5), Vector3f(1, 2, 7));
    for (int projection : {0, 1})
    {
        Level().shadowProjection = projection;
        ShadowLightCullData data(Build());
        GraphicsCaps caps;
        caps.screenShadowCollect = false;
        CalculateLightSplits(*sun, *camera, caps, Level(), data);
        ShadowSplit split;
        Vector4f sphere;
        CalculateDirectionalSplit(0, data, receivers, casters, lightToWorld, 512, 512, projection, split, sphere);
        ASSERT_TRUE(split.enabled) << "projection " << projection;
        for (const MinMaxAABB& box : {receivers, casters})
        {
            Vector3f corners[8];
            box.GetCorners(corners);
            for (const Vector3f& corner : corners)
            {
                const float z = split.shadowMatrix.MultiplyPoint3(corner).z;
                EXPECT_GT(z, 0.0f) << "projection " << projection;
                EXPECT_LT(z, 1.0f) << "projection " << projection;
            }
        }
    }
}

// Map sides by light type, viewport, video memory, limits and resolution.
TEST(ShadowMapSizeTest, SidesByLightAndDevice)
{
    struct Case
    {
        const char* name;
        int lightType;
        float viewportW, viewportH, rectW, rectH, videoMB;
        int maxRT, maxCube, shift, expected;
    };
    const Case cases[] = {
        {"directional, big memory", kLightDirectional, 960, 640, 1, 1, 512, 8192, 8192, 0, 4096},
        {"directional, small memory", kLightDirectional, 960, 640, 1, 1, 16, 8192, 8192, 0, 2048},
        {"directional, render-texture limit", kLightDirectional, 960, 640, 1, 1, 512, 1024, 8192, 0, 1024},
        {"directional, quarter resolution", kLightDirectional, 960, 640, 1, 1, 512, 8192, 8192, 2, 1024},
        {"directional, tiny viewport", kLightDirectional, 4, 4, 1, 1, 16, 8192, 8192, 3, 32},
        {"spot, half the screen", kLightSpot, 800, 600, 0.5f, 0.5f, 16, 8192, 8192, 0, 1024},
        {"spot, a speck", kLightSpot, 800, 600, 0.001f, 0.001f, 16, 8192, 8192, 0, 16},
        {"point, cube limit", kLightPoint, 800, 600, 1, 1, 512, 8192, 256, 0, 256},
        {"point, small memory", kLightPoint, 800, 600, 1, 1, 16, 8192, 8192, 0, 512},
        {"area", 3, 800, 600, 1, 1, 16, 8192, 8192, 0, 128},
    };
    for (const Case& c : cases)
    {
        ShadowLightCullData data;
        data.viewportWidth = c.viewportW;
        data.viewportHeight = c.viewportH;
        data.resolutionShift = c.shift;
        ActiveLight light;
        light.lightType = c.lightType;
        light.screenRect = Rectf(0, 0, c.rectW, c.rectH);
        GraphicsCaps caps;
        caps.videoMemoryMB = c.videoMB;
        caps.maxRenderTextureSize = c.maxRT;
        caps.maxCubeMapSize = c.maxCube;
        EXPECT_EQ(CalculateShadowMapSize(data, light, caps), c.expected) << c.name;
    }
}

// The map is halved until it fits three tenths of the video memory left.
TEST(ShadowMapSizeTest, MemoryBudget)
{
    GraphicsCaps caps;
    caps.videoMemoryMB = 16.0f;
    int w = 2048, h = 2048;
    // A 16-bit depth map of 2048 x 2048 is 8 MB; 4.8 MB are allowed.
    ASSERT_TRUE(FitShadowMapToMemory(w, h, kRTFormatShadowMap, false, caps, 0));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 1024);
    w = h = 512;
    EXPECT_TRUE(FitShadowMapToMemory(w, h, kRTFormatShadowMap, false, caps, 0));
    EXPECT_EQ(w, 512);
    // With nothing left the halving stops below 10 texels; a map that starts below 5 is refused.
    w = h = 2048;
    EXPECT_TRUE(FitShadowMapToMemory(w, h, kRTFormatShadowMap, false, caps, uint64_t(16) << 20));
    EXPECT_EQ(w, 8);
    w = h = 4;
    EXPECT_FALSE(FitShadowMapToMemory(w, h, kRTFormatShadowMap, false, caps, uint64_t(16) << 20));
}

// Formats: cube maps of colour for point lights (none without cube targets), native maps where the device
// compares in the sampler, plain depth elsewhere.
TEST(ShadowMapFormatTest, ByLightAndDevice)
{
    GraphicsCaps caps;
    caps.hasRenderToCubemap = true;
    caps.hasShadowSamplers = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint, caps), kRTFormatARGB32);
    EXPECT_EQ(ChooseShadowMapFormat(kLightDirectional, caps), kRTFormatShadowMap);
    EXPECT_EQ(ChooseShadowMapFormat(kLightSpot, caps), kRTFormatShadowMap);
    caps.hasShadowSamplers = false;
    caps.hasRenderToCubemap = false;
    EXPECT_EQ(ChooseShadowMapFormat(kLightSpot, caps), kRTFormatDepth);
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint, caps), -1);
}

// The caster volume: never more than ten planes; a caster between the light and the view is kept, one beyond
// the view on the far side of the light is dropped.
TEST_F(ShadowCullDataTest, CasterVolume)
{
    const ShadowCullData data = Build();
    const bool noSkip[6] = {};
    for (int yaw = 0; yaw < 360; yaw += 15)
        for (int pitch = -80; pitch <= 80; pitch += 20)
        {
            const float y = float(yaw) * 3.14159265f / 180.0f, p = float(pitch) * 3.14159265f / 180.0f;
            const Vector3f direction(std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y));
            ShadowCullPlanes volume;
            CalculateShadowCasterCullPlanes(data.shadowCullPlanes, data.cullingClipToWorld, data.cameraPosition,
                                            1.0f, data.shadowDistanceRatio, kLightDirectional, direction, volume,
                                            noSkip);
            EXPECT_LE(volume.count, ShadowCullPlanes::kMaxPlanes) << yaw << " " << pitch;
            ShadowCullPlanes positional;
            CalculateShadowCasterCullPlanes(data.shadowCullPlanes, data.cullingClipToWorld, data.cameraPosition,
                                            1.0f, data.shadowDistanceRatio, kLightPoint, direction * 30.0f,
                                            positional, noSkip);
            EXPECT_LE(positional.count, ShadowCullPlanes::kMaxPlanes) << yaw << " " << pitch;
        }

    // Light shining straight down: a box above the view casts into it, one below the ground does not.
    ShadowCullPlanes volume;
    CalculateShadowCasterCullPlanes(data.shadowCullPlanes, data.cullingClipToWorld, data.cameraPosition, 1.0f,
                                    data.shadowDistanceRatio, kLightDirectional, Vector3f(0, -1, 0), volume, noSkip);
    EXPECT_TRUE(AABB(Vector3f(0, 50, 20), Vector3f(1, 1, 1)).IntersectsPlanes(volume.planes, volume.count));
    EXPECT_FALSE(AABB(Vector3f(0, -50, 20), Vector3f(1, 1, 1)).IntersectsPlanes(volume.planes, volume.count));
    EXPECT_FALSE(AABB(Vector3f(0, 50, 80), Vector3f(1, 1, 1)).IntersectsPlanes(volume.planes, volume.count));
}

// Which renderers may cast: the flag, lightmaps, both layer masks, and the layer cull distance (0 never culls).
TEST_F(ShadowCullDataTest, CasterVisibility)
{
    ShadowCullData data = Build();
    TestRenderer& near = AddRenderer(Vector3f(0, 0, 10), Vector3f(1, 1, 1), 3);
    TestRenderer& far = AddRenderer(Vector3f(0, 0, 60), Vector3f(1, 1, 1), 3);
    SceneNode node;
    node.renderer = &near;
    node.layer = 3;
    const AABB nearBox(Vector3f(0, 0, 10), Vector3f(1, 1, 1));
    const AABB farBox(Vector3f(0, 0, 60), Vector3f(1, 1, 1));
    EXPECT_TRUE(IsShadowCasterVisible(data, false, ~0u, node, nearBox));
    EXPECT_FALSE(IsShadowCasterVisible(data, false, ~(1u << 3), node, nearBox));
    near.SetLightmapIndex(2);
    EXPECT_FALSE(IsShadowCasterVisible(data, true, ~0u, node, nearBox));
    EXPECT_TRUE(IsShadowCasterVisible(data, false, ~0u, node, nearBox));
    near.SetCastShadows(false);
    EXPECT_FALSE(IsShadowCasterVisible(data, false, ~0u, node, nearBox));

    node.renderer = &far;
    EXPECT_TRUE(IsShadowCasterVisible(data, false, ~0u, node, farBox));
    data.layerCullDistances[3] = 20.0f;
    EXPECT_FALSE(IsShadowCasterVisible(data, false, ~0u, node, farBox));
    data.layerCullSpherical = true;
    EXPECT_FALSE(IsShadowCasterVisible(data, false, ~0u, node, farBox));
    data.layerCullDistances[3] = 61.0f;
    EXPECT_TRUE(IsShadowCasterVisible(data, false, ~0u, node, farBox));
}
} // namespace
