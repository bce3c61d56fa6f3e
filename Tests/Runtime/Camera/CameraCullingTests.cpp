#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Tests/Runtime/Camera/CullingTestSupport.h"

namespace
{
struct LayerCase
{
    const char* name;
    int layer;
    uint32_t cullingMask;
    Vector3f center;
    float extent;
    float layerDistance;
    bool spherical;
    bool visible;
};

// Layers and culling masks, per-layer distances planar (along the view axis, the box counts) and spherical (the
// centre counts), and the far plane standing in for a distance of 0.
const LayerCase kLayerCases[] = {
    {"in view", 0, ~0u, {0, 0, 10}, 0.5f, 0, false, true},
    {"behind the camera", 0, ~0u, {0, 0, -10}, 0.5f, 0, false, false},
    {"layer 31 masked out", 31, 0x7FFFFFFFu, {0, 0, 10}, 0.5f, 0, false, false},
    {"layer 31 masked in", 31, 0x80000000u, {0, 0, 10}, 0.5f, 0, false, true},
    {"empty mask", 3, 0u, {0, 0, 10}, 0.5f, 0, false, false},
    {"distance 0 is the far plane: inside", 2, ~0u, {0, 0, 99}, 0.5f, 0, false, true},
    {"distance 0 is the far plane: beyond", 2, ~0u, {0, 0, 101}, 0.5f, 0, false, false},
    {"planar 20: short of it", 4, ~0u, {0, 0, 19}, 0.5f, 20, false, true},
    {"planar 20: beyond it", 4, ~0u, {0, 0, 21}, 0.5f, 20, false, false},
    {"planar 20: centre beyond, box reaching in", 4, ~0u, {0, 0, 20.4f}, 0.5f, 20, false, true},
    {"planar 20: off axis, depth counts", 4, ~0u, {8, 0, 18}, 0.5f, 20, false, true},
    {"spherical 10: centre at 10.5, box reaching closer", 5, ~0u, {0, 0, 10.5f}, 2.0f, 10, true, false},
    {"spherical 10: centre at 9.5", 5, ~0u, {0, 0, 9.5f}, 0.5f, 10, true, true},
    {"spherical 10: off axis, distance counts", 5, ~0u, {6, 0, 9}, 0.5f, 10, true, false},
    {"spherical 0 never culls", 5, ~0u, {0, 0, 99}, 0.5f, 0, true, true},
};

class LayerCullingTest : public CullingTest, public testing::WithParamInterface<LayerCase>
{
};

TEST_P(LayerCullingTest, DecidesVisibility)
{
    const LayerCase& c = GetParam();
    camera->SetCullingMask(c.cullingMask);
    float distances[32] = {};
    distances[c.layer] = c.layerDistance;
    camera->SetLayerCullDistances(distances);
    camera->SetLayerCullSpherical(c.spherical);
    TestRenderer& r = AddRenderer(c.center, Vector3f(c.extent, c.extent, c.extent), c.layer);

    CullResults results;
    camera->Cull(results);
    ASSERT_TRUE(results.isValid);
    EXPECT_EQ(Visible(results).size() == 1 && Visible(results)[0] == &r, c.visible) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerCullingTest, testing::ValuesIn(kLayerCases),
                         [](const testing::TestParamInfo<LayerCase>& info) { return std::to_string(info.index); });

// Without occlusion data every scene renderer goes through list 1 and the plane test; list 0 stays empty, and
// the visible nodes carry the renderer's transform information.
TEST_F(CullingTest, WithoutOcclusionDataEveryRendererIsDynamic)
{
    TestRenderer& a = AddRenderer({0, 0, 10}, {1, 1, 1});
    AddRenderer({0, 0, -10}, {1, 1, 1});
    TestRenderer& c = AddRenderer({2, 0, 30}, {1, 1, 1});
    CullResults results;
    camera->Cull(results);
    EXPECT_EQ(results.sceneCull.rendererLists[kStaticRenderers].count, 0);
    EXPECT_EQ(results.sceneCull.rendererLists[kDynamicRenderers].count, 3);
    EXPECT_EQ(results.visibleIndices[kStaticRenderers].size, 0);
    ASSERT_EQ(results.visibleIndices[kDynamicRenderers].size, 2);
    EXPECT_EQ(results.visibleIndices[kDynamicRenderers][0], 0);
    EXPECT_EQ(results.visibleIndices[kDynamicRenderers][1], 2);
    EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&a, &c}));
    EXPECT_EQ(results.visibleNodes[1].worldAABB.GetCenter(), Vector3f(2, 0, 30));
    EXPECT_FALSE(results.sceneCull.useOcclusionCulling);
}

// The camera's own view keeps near and far exactly perpendicular to its axis; a custom view matrix keeps the
// planes extracted from it, so culling follows the matrix and not the transform.
TEST_F(CullingTest, CustomViewMatrixKeepsTheExtractedNearAndFarPlanes)
{
    TransformOf(*camera).SetPosition(Vector3f(0, 0, 5));
    SceneCullParameters implicitView;
    FillSceneCullParameters(*camera, implicitView);
    EXPECT_EQ(implicitView.cullingPlanes[4].normal, Vector3f(0, 0, 1));
    EXPECT_FLOAT_EQ(implicitView.cullingPlanes[4].distance, -5.0f - 0.3f);
    EXPECT_EQ(implicitView.cullingPlanes[5].normal, Vector3f(0, 0, -1));
    EXPECT_FLOAT_EQ(implicitView.cullingPlanes[5].distance, 5.0f + 100.0f);

    // The custom view sits 50 units behind the transform.
    Matrix4x4f view;
    view.SetScale(Vector3f(1, 1, -1));
    view.Translate(Vector3f(0, 0, 50));
    camera->SetWorldToCameraMatrix(view);
    SceneCullParameters custom;
    FillSceneCullParameters(*camera, custom);
    Plane extracted[6];
    ExtractFrustumPlanes(camera->GetWorldToClipMatrix(), extracted);
    for (int i = 4; i < 6; ++i)
    {
        EXPECT_EQ(custom.cullingPlanes[i].normal, extracted[i].normal);
        EXPECT_EQ(custom.cullingPlanes[i].distance, extracted[i].distance);
    }
    EXPECT_NEAR(custom.cullingPlanes[4].GetDistanceToPoint(Vector3f(0, 0, -49.7f)), 0.0f, 1e-3f);
    // Layer distances start from the extracted far plane: distance 0 is that far plane again.
    EXPECT_NEAR(custom.layerCullDistances[0], extracted[5].distance, 1e-4f);

    TestRenderer& seenByMatrix = AddRenderer({0, 0, -45}, {0.5f, 0.5f, 0.5f});
    CullResults results;
    camera->Cull(results);
    EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&seenByMatrix}));
}

// A camera with an empty mask still culls (everything is rejected by the mask); an invalid camera leaves the
// results invalid without a message.
TEST_F(CullingTest, EmptyMaskCullsNothingAndInvalidCameraStaysInvalid)
{
    AddRenderer({0, 0, 10}, {1, 1, 1});
    camera->SetCullingMask(0);
    CullResults results;
    camera->Cull(results);
    EXPECT_TRUE(results.isValid);
    EXPECT_TRUE(results.visibleNodes.empty());

    LogCapture log;
    camera->SetNormalizedViewportRect(Rectf(0, 0, 0, 0));
    CullResults invalid;
    camera->Cull(invalid);
    EXPECT_FALSE(invalid.isValid);
    EXPECT_TRUE(log.Messages().empty());
}

Camera* s_ReenteredCamera = nullptr;
CullResults* s_InnerResults = nullptr;
int s_Reentries = 0;

void CullAgainFromHandler()
{
    ++s_Reentries;
    CullResults inner;
    s_ReenteredCamera->Cull(inner);
    if (s_InnerResults != nullptr)
        s_InnerResults->isValid = inner.isValid;
}

void CullAgainFromWillRender(BaseRenderer&)
{
    CullAgainFromHandler();
}

// Culling the same camera from its own "OnWillRenderObject" logs the recursion error and leaves the inner
// results invalid; the outer cull completes.
TEST_F(CullingTest, RecursiveCullFromWillRenderObjectIsRefused)
{
    TestRenderer& r = AddRenderer({0, 0, 10}, {1, 1, 1});
    GetRendererScene().GetNode(r.sceneHandle).wantsWillRender = true;
    r.onWillRender = &CullAgainFromWillRender;
    s_ReenteredCamera = camera;
    CullResults innerState;
    innerState.isValid = true;
    s_InnerResults = &innerState;
    s_Reentries = 0;

    LogCapture log;
    CullResults outer;
    camera->Cull(outer);
    EXPECT_EQ(s_Reentries, 1);
    EXPECT_FALSE(innerState.isValid);
    EXPECT_TRUE(outer.isValid);
    EXPECT_EQ(Visible(outer), (std::vector<const BaseRenderer*>{&r}));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Recursive culling with the same camera is not possible."}));
    EXPECT_FALSE(camera->IsCulling());
}

void CameraPreCull(Object* receiver, int, MessagePayload&)
{
    if (s_Reentries < 3)
        CullAgainFromHandler();
    (void)receiver;
}

class PreCullTest : public CullingTest
{
protected:
    void RegisterExtraMessageHandlers() override { AddMessageCallback(Camera::kClassID, kOnPreCull, &CameraPreCull, 0); }
};

// An "OnPreCull" handler that culls its own camera again is refused with the recursion error instead of
// recursing without end (the guard also covers "OnPreCull").
TEST_F(PreCullTest, RecursiveCullFromPreCullIsRefused)
{
    AddRenderer({0, 0, 10}, {1, 1, 1});
    s_ReenteredCamera = camera;
    CullResults innerState;
    s_InnerResults = &innerState;
    s_Reentries = 0;
    LogCapture log;
    CullResults outer;
    camera->Cull(outer);
    EXPECT_EQ(s_Reentries, 1);
    EXPECT_FALSE(innerState.isValid);
    EXPECT_TRUE(outer.isValid);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(camera->IsCulling());
}

void DisableCameraPreCull(Object* receiver, int, MessagePayload&)
{
    static_cast<Camera*>(receiver)->SetEnabled(false);
}

class DisablingPreCullTest : public CullingTest
{
protected:
    void RegisterExtraMessageHandlers() override
    {
        AddMessageCallback(Camera::kClassID, kOnPreCull, &DisableCameraPreCull, 0);
    }
};

// An "OnPreCull" that disables the camera stops the frame loop's cull but not an on-demand one.
TEST_F(DisablingPreCullTest, DisabledCameraStopsOnlyTheFrameLoopCull)
{
    AddRenderer({0, 0, 10}, {1, 1, 1});
    CullResults frame;
    camera->Cull(frame);
    EXPECT_FALSE(frame.isValid);
    EXPECT_FALSE(camera->IsCulling());
    CullResults onDemand;
    CullWithReplacement(*camera, nullptr, "", onDemand);
    EXPECT_TRUE(onDemand.isValid);
    EXPECT_EQ(onDemand.visibleNodes.size(), 1u);
}

TestRenderer* s_Victim = nullptr;
std::vector<const BaseRenderer*> s_WillRenderSent;

void DestroyVictimOnWillRender(BaseRenderer& renderer)
{
    s_WillRenderSent.push_back(&renderer);
    if (s_Victim != nullptr)
    {
        GetRendererScene().RemoveRenderer(s_Victim->sceneHandle);
        s_Victim->sceneHandle = -1;
        s_Victim = nullptr;
    }
}

// A renderer removed by another renderer's "OnWillRenderObject" (a script destroying it) neither hears the
// message nor stays among the visible nodes, and the per-object light lists stay in step with the nodes; the
// render would otherwise reach a destroyed renderer.
TEST_F(CullingTest, RendererRemovedDuringWillRenderLeavesTheResults)
{
    MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    Light* point = MakeLight(kLightPoint, Vector3f(3, 0, 10));
    point->SetRange(2);
    TestRenderer& first = AddRenderer({0, 0, 10}, {1, 1, 1});
    TestRenderer& victim = AddRenderer({1, 0, 10}, {1, 1, 1});
    TestRenderer& last = AddRenderer({3, 0, 10}, {1, 1, 1});
    RendererScene& scene = GetRendererScene();
    for (TestRenderer* r : {&first, &victim, &last})
        scene.GetNode(r->sceneHandle).wantsWillRender = true;
    for (TestRenderer* r : {&first, &victim, &last})
        r->onWillRender = &DestroyVictimOnWillRender;
    s_Victim = &victim;
    s_WillRenderSent.clear();

    CullResults results;
    camera->Cull(results);
    EXPECT_EQ(s_WillRenderSent, (std::vector<const BaseRenderer*>{&first, &last}));
    EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&first, &last}));
    EXPECT_EQ(results.visibleIndices[kDynamicRenderers].size, 2);
    ASSERT_EQ(results.perObjectLightOffsets, (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(results.perObjectLightIndices, (std::vector<int32_t>{0, 0, 1}));
    scene.ApplyPendingRemovals();
    EXPECT_EQ(scene.GetNodeCount(), 2);
    EXPECT_EQ(last.sceneHandle, 1);
}

// The scene's own intermediate renderers and the camera's are culled as lists 2 and 3, and the visible nodes
// follow list order.
TEST_F(CullingTest, IntermediateRenderersAreCulledAfterSceneRenderers)
{
    TestRenderer& scene = AddRenderer({0, 0, 10}, {1, 1, 1});
    auto* shared = new TestRenderer(AABB({1, 0, 10}, {1, 1, 1}), 0, kRendererIntermediate);
    auto* own = new TestRenderer(AABB({-1, 0, 10}, {1, 1, 1}), 0, kRendererIntermediate);
    auto* hidden = new TestRenderer(AABB({0, 0, -10}, {1, 1, 1}), 0, kRendererIntermediate);
    GetRendererScene().GetIntermediateRenderers().Add(shared, AABB({1, 0, 10}, {1, 1, 1}));
    camera->GetIntermediateRenderers().Add(hidden, AABB({0, 0, -10}, {1, 1, 1}));
    camera->GetIntermediateRenderers().Add(own, AABB({-1, 0, 10}, {1, 1, 1}));
    CullResults results;
    camera->Cull(results);
    EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&scene, shared, own}));
    GetRendererScene().ClearIntermediateRenderers();
    camera->GetIntermediateRenderers().Clear();
}

// The frustum planes of a matrix are its row sums, normalised, in the order left, right, bottom, top, near, far.
TEST(RenderUtilitiesTest, ExtractsNormalisedFrustumPlanes)
{
    Matrix4x4f m;
    m.SetOrtho(-2, 2, -1, 1, 1, 11);
    Plane planes[6];
    ExtractFrustumPlanes(m, planes);
    const Vector3f normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}};
    const float distances[6] = {2, 2, 1, 1, -1, 11};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(Distance(planes[i].normal, normals[i]), 0.0f, 1e-6f) << i;
        EXPECT_NEAR(planes[i].distance, distances[i], 1e-5f) << i;
    }
}

// Rounding keeps adjacent rectangles adjacent: edges are rounded, not sizes.
TEST(RenderUtilitiesTest, RoundsRectEdgesToPixels)
{
    struct Case
    {
        Rectf in;
        int x, y, width, height;
    };
    const Case cases[] = {
        {{0.4f, 0.4f, 10.2f, 10.2f}, 0, 0, 11, 11},
        {{-0.6f, 0, 1, 1}, -1, 0, 1, 1},
        {{2.5f, 1.49f, 3.0f, 2.0f}, 3, 1, 3, 2},
        {{10.6f, 0, 0.3f, 0}, 11, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const RectInt r = RoundRectToPixels(c.in);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
    }
}

// Rectangles flip only while the device renders upside down to the back buffer; a flipped rectangle is clipped to
// the screen.
TEST(RenderUtilitiesTest, FlipsRectsOnlyWhenTheDeviceIsInverted)
{
    NullGfxDevice device;
    const int savedHeight = GetScriptPlatformServices().screen.height;
    GetScriptPlatformServices().screen.height = 100;
    struct Case
    {
        bool inverted;
        RectInt in, out;
    };
    const Case cases[] = {{false, {0, 10, 50, 20}, {0, 10, 50, 20}},
                          {true, {0, 10, 50, 20}, {0, 70, 50, 20}},
                          {true, {0, 90, 50, 20}, {0, 0, 50, 10}}};
    for (const Case& c : cases)
    {
        device.SetInvertProjectionMatrix(c.inverted);
        RectInt r = c.in;
        FlipRectToDeviceOrigin(device, r);
        EXPECT_EQ(r.x, c.out.x);
        EXPECT_EQ(r.y, c.out.y);
        EXPECT_EQ(r.width, c.out.width);
        EXPECT_EQ(r.height, c.out.height);
    }
    GetScriptPlatformServices().screen.height = savedHeight;
}

// A point on the camera plane (w = 0) does not project; unprojecting at the near distance lands on the near plane.
TEST(RenderUtilitiesTest, ProjectAndUnprojectEdgeCases)
{
    Matrix4x4f projection;
    projection.SetPerspective(60, 1, 0.5f, 50);
    Matrix4x4f view;
    view.SetScale(Vector3f(1, 1, -1));
    const Matrix4x4f worldToClip = projection * view;
    Matrix4x4f cameraToWorld, clipToWorld;
    Matrix4x4f::Invert(view, cameraToWorld);
    Matrix4x4f::Invert(worldToClip, clipToWorld);
    const RectInt viewport{0, 0, 100, 100};

    Vector3f out(9, 9, 9);
    EXPECT_FALSE(ProjectPoint(Vector3f(3, 1, 0), cameraToWorld, worldToClip, viewport, out));
    EXPECT_EQ(out, Vector3f(0, 0, 0));
    ASSERT_TRUE(ProjectPoint(Vector3f(0, 0, 7), cameraToWorld, worldToClip, viewport, out));
    EXPECT_NEAR(Distance(out, Vector3f(50, 50, 7)), 0.0f, 1e-4f);

    ASSERT_TRUE(UnprojectPoint(Vector3f(20, 80, 0.5f), cameraToWorld, clipToWorld, viewport, out));
    EXPECT_NEAR(out.z, 0.5f, 1e-5f);
    Vector3f back;
    ASSERT_TRUE(ProjectPoint(out, cameraToWorld, worldToClip, viewport, back));
    EXPECT_NEAR(back.x, 20, 1e-3f);
    EXPECT_NEAR(back.y, 80, 1e-3f);
}
} // namespace

namespace
{
// With quality settings that draw shadows and the build settings in their slot.
class ShadowedLightsTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        RegisterTestClasses<QualitySettings, BuildSettings>();
        m_Quality = CreateObjectFromCode<QualitySettings>();
        m_Quality->GetCurrent().shadows = 2;
        m_Quality->GetCurrent().shadowDistance = 50;
        SetManagerInSlot(kQualitySettingsSlot, m_Quality);
        m_Build = CreateObjectFromCode<BuildSettings>();
        SetManagerInSlot(kBuildSettingsSlot, m_Build);
    }
    void TearDown() override
    {
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        SetManagerInSlot(kBuildSettingsSlot, nullptr);
        DestroyObjectNow(m_Quality);
        DestroyObjectNow(m_Build);
        CullingTest::TearDown();
    }
    // The types of the lights that cast shadows in the camera's view, in light order.
    std::vector<int> ShadowedLightTypes()
    {
        CullResults results;
        camera->Cull(results);
        std::vector<int> types;
        for (const ActiveLight& light : results.activeLights.lights)
            if (light.shadowedLight != nullptr)
                types.push_back(light.light->GetType());
        return types;
    }
    QualitySettings* m_Quality = nullptr;
    BuildSettings* m_Build = nullptr;
};
} // namespace

// The build's flags decide which lights may cast shadows: all of them, only directional ones without local-light
// shadows, none without shadows.
TEST_F(ShadowedLightsTest, BuildSettingsDecideWhichLightsCastShadows)
{
    AddRenderer({0, 0, 10}, {1, 1, 1});
    for (int type : {kLightDirectional, kLightPoint, kLightSpot})
    {
        Light* light = MakeLight(type, {0, 1, 8}, type == kLightSpot ? Vector3f(90, 0, 0) : Vector3f(30, 0, 0));
        light->SetRange(10);
        light->SetShadowType(1);
    }
    const std::vector<int> all = ShadowedLightTypes();
    ASSERT_EQ(all.size(), 3u) << "every light casts shadows by default";
    m_Build->hasLocalLightShadows = false;
    EXPECT_EQ(ShadowedLightTypes(), std::vector<int>{kLightDirectional});
    m_Build->hasLocalLightShadows = true;
    m_Build->hasShadows = false;
    EXPECT_TRUE(ShadowedLightTypes().empty());
}
