#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightEffectDrawing.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/RaycastInterface.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/RenderLoops/CameraRendering.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// Records every ray and answers "hit" while told to.
class RecordingRaycast : public IRaycast
{
public:
    int RaycastBatch(const RaycastSegment*, int, std::vector<RaycastSegmentHit>&, int, bool) override { return 0; }
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastCompactHit&) override
    {
        rays.push_back(ray);
        distances.push_back(maxDistance);
        masks.push_back(layerMask);
        return hit;
    }
    std::vector<Ray> rays;
    std::vector<float> distances;
    std::vector<int> masks;
    bool hit = false;
};

// A camera at the origin looking down +z (view space: (x, y, -z)) on the null device, the current camera of the
// registry, with the built-in halo and flare shaders known to the script mapper.
class LightEffectsTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        Tintora::InitializeShaderSystem();
        Camera::InitializeClass();
        CreateCameraRegistry();
        SetCameraWindowRect(Rectf(0, 0, 200, 200));
        m_Mapper = CreateObjectFromCode<ScriptMapper>();
        SetManagerInSlot(kScriptMapperSlot, m_Mapper);
        for (const char* name : {"Hidden/Internal-Halo", "Hidden/Internal-Flare"})
        {
            const std::string file = std::string(name).substr(7);
            Shader* shader = CreateObjectFromCode<Shader>();
            shader->Reset();
            shader->SetShaderText(ReadWholeFile(GRUM_SOURCE_DIR "/Content/BuiltinShaders/" + file + ".shader"));
            m_Made.push_back(shader);
            m_Mapper->AddShader(shader, name);
            m_Made.push_back(Orrin::GetHiddenEngineMaterial(name));
        }
        Orrin::GameObject* go = CreateGameObjectWithTransform("camera");
        m_Objects.push_back(go);
        camera = static_cast<Camera*>(AddComponentToGameObject(go, Camera::kClassID));
        GetCameraRegistry().SetCurrentCamera(camera);
        vbo().SetKeepDrawnData(true);
    }
    void TearDown() override
    {
        LogCapture quiet;
        SetRaycastInterface(nullptr);
        // The flares publish their texture on the global sheet, which outlives the test's textures.
        Tintora::SetGlobalTexture(FastPropertyName("_FlareTexture").index, nullptr);
        for (Orrin::GameObject* go : m_Objects)
            DestroyObjectImmediately(go);
        for (Object* made : m_Made)
            if (made != nullptr)
                DestroyObjectImmediately(made);
        SetManagerInSlot(kScriptMapperSlot, nullptr);
        DestroyObjectImmediately(m_Mapper);
        DestroyCameraRegistry();
        ClearCameraWindowRect();
        RendererTest::TearDown();
    }
    NullDynamicVBO& vbo() { return static_cast<NullDynamicVBO&>(device.GetDynamicVBO()); }
    std::vector<LightEffectVertex> DrawnVertices()
    {
        const std::vector<uint8_t>& bytes = vbo().GetLastDrawnVertices();
        std::vector<LightEffectVertex> vertices(bytes.size() / sizeof(LightEffectVertex));
        if (!vertices.empty())
            std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(LightEffectVertex));
        return vertices;
    }
    HaloManager* MakeHaloManager()
    {
        HaloManager* manager = CreateObjectFromCode<HaloManager>();
        m_Made.push_back(manager);
        return manager;
    }
    int Draws() const { return device.CountCalls(NullGfxCall::Draw); }

    Camera* camera = nullptr;
    std::vector<Orrin::GameObject*> m_Objects;
    std::vector<Object*> m_Made;
    ScriptMapper* m_Mapper = nullptr;
};

// Handles follow the last record, so deleting the last one gives its handle out again; updates and deletes of
// handles not in the list change nothing.
TEST_F(LightEffectsTest, HaloHandlesFollowTheLastRecord)
{
    struct Case
    {
        const char* ops; // a: add, dN: delete handle N, uN: update handle N
        std::vector<int> handles;
    };
    const Case cases[] = {
        {"a a d2 a", {1, 2}},
        {"a a d1 a", {2, 3}},
        {"a a a d2 a", {1, 3, 4}},
        {"a d1 a", {1}},
        {"a d9 u9 a", {1, 2}},
    };
    for (const Case& c : cases)
    {
        HaloManager* manager = MakeHaloManager();
        for (const char* op = c.ops; *op != '\0'; ++op)
        {
            if (*op == 'a')
                manager->AddHalo();
            else if (*op == 'd')
                manager->DeleteHalo(op[1] - '0');
            else if (*op == 'u')
                manager->UpdateHalo(op[1] - '0', Vector3f(1, 2, 3), ColorRGBA32(1, 2, 3, 4), 5.0f, 8u);
        }
        std::vector<int> handles;
        for (const HaloRecord& h : manager->GetHalos())
        {
            handles.push_back(h.handle);
            EXPECT_EQ(h.size, 1.0f) << c.ops;
            EXPECT_EQ(h.layers, 1u) << c.ops;
        }
        EXPECT_EQ(handles, c.handles) << c.ops;
    }
    HaloManager* manager = MakeHaloManager();
    const int first = manager->AddHalo();
    const int second = manager->AddHalo();
    manager->UpdateHalo(second, Vector3f(1, 2, 3), ColorRGBA32(10, 20, 30, 40), 2.5f, 16u);
    EXPECT_EQ(manager->GetHalos()[0].handle, first);
    EXPECT_EQ(manager->GetHalos()[0].color.a, 255);
    EXPECT_EQ(manager->GetHalos()[1].position.z, 3.0f);
    EXPECT_EQ(manager->GetHalos()[1].color.g, 20);
    EXPECT_EQ(manager->GetHalos()[1].size, 2.5f);
    EXPECT_EQ(manager->GetHalos()[1].layers, 16u);
}

// Depth in radii decides whether a halo is drawn and how faded; a layer the camera does not see is skipped;
// the committed vertex count is 21 per halo appended.
TEST_F(LightEffectsTest, HaloDepthAndLayerDecideWhatIsDrawn)
{
    struct Case
    {
        float z;
        uint32_t layers;
        bool drawn;
        ColorRGBA32 color;
    };
    const ColorRGBA32 full(200, 100, 50, 255);
    const Case cases[] = {
        {1.5f, 1, true, ColorRGBA32(100, 50, 25, 128)}, // f = 128: every channel x 129 / 256
        {2.0f, 1, true, full},
        {9.0f, 1, true, full},
        {1.0f, 1, true, ColorRGBA32(0, 0, 0, 0)}, // one radius: f = 0
        {0.5f, 1, false, full},
        {-3.0f, 1, false, full},
        {5.0f, 1u << 3, false, full},
    };
    camera->SetCullingMask(~(1u << 3));
    for (const Case& c : cases)
    {
        HaloManager* manager = MakeHaloManager();
        manager->UpdateHalo(manager->AddHalo(), Vector3f(0.5f, -0.25f, c.z), full, 1.0f, c.layers);
        CullResults results;
        device.ClearCalls();
        manager->RenderHalos(results);
        SCOPED_TRACE(testing::Message() << "z " << c.z << " layers " << c.layers);
        EXPECT_EQ(vbo().GetLastChunkVertexCount(), c.drawn ? 21u : 0u);
        EXPECT_EQ(Draws(), c.drawn ? 1 : 0);
        if (!c.drawn)
            continue;
        const std::vector<LightEffectVertex> v = DrawnVertices();
        ASSERT_EQ(v.size(), 21u);
        EXPECT_EQ(v[0].color.r, c.color.r);
        EXPECT_EQ(v[0].color.g, c.color.g);
        EXPECT_EQ(v[0].color.b, c.color.b);
        EXPECT_EQ(v[20].color.a, c.color.a);
    }
}

// One strip of 21 vertices per halo in view space: the centre raised a third of the radius towards the camera,
// the rim at the halo's depth, doubled centres at both ends; the device's view and world matrices come back.
TEST_F(LightEffectsTest, HaloStripsFaceTheCamera)
{
    HaloManager* manager = MakeHaloManager();
    const ColorRGBA32 white(255, 255, 255, 255);
    manager->UpdateHalo(manager->AddHalo(), Vector3f(1, 2, 10), white, 2.0f, 1);
    manager->UpdateHalo(manager->AddHalo(), Vector3f(0, 0, 0.5f), white, 1.0f, 1); // too near: skipped
    manager->UpdateHalo(manager->AddHalo(), Vector3f(-1, 0, 6), white, 1.0f, 1);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -3));
    Matrix4x4f world;
    world.SetTranslate(Vector3f(4, 0, 0));
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    CullResults results;
    manager->RenderHalos(results);
    const std::vector<LightEffectVertex> v = DrawnVertices();
    ASSERT_EQ(v.size(), 42u);
    EXPECT_EQ(vbo().GetLastRenderMode(), DynamicVBO::kDrawTriangleStrip);
    const float expected[21][4] = {
        {1, 2, -10 + 0.666f, 0.5f}, {1, 2, -10 + 0.666f, 0.5f}, {-1, 2, -10, 0}, {1, 2, -9.334f, 0.5f},
        {-1, 0, -10, 0},            {1, 2, -9.334f, 0.5f},      {1, 0, -10, 0.5f}, {1, 2, -9.334f, 0.5f},
        {3, 0, -10, 1},             {1, 2, -9.334f, 0.5f},      {3, 2, -10, 1},    {1, 2, -9.334f, 0.5f},
        {3, 4, -10, 1},             {1, 2, -9.334f, 0.5f},      {1, 4, -10, 0.5f}, {1, 2, -9.334f, 0.5f},
        {-1, 4, -10, 0},            {1, 2, -9.334f, 0.5f},      {-1, 2, -10, 0},   {1, 2, -9.334f, 0.5f},
        {1, 2, -9.334f, 0.5f},
    };
    for (int i = 0; i < 21; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(v[i].x, expected[i][0], 1e-4f);
        EXPECT_NEAR(v[i].y, expected[i][1], 1e-4f);
        EXPECT_NEAR(v[i].z, expected[i][2], 1e-4f);
        EXPECT_EQ(v[i].u, expected[i][3]);
    }
    EXPECT_NEAR(v[21].x, -1.0f, 1e-5f);
    EXPECT_NEAR(v[21].z, -6.0f + 0.333f, 1e-5f);
    EXPECT_EQ(device.GetViewMatrix().GetPosition().z, -3.0f);
    EXPECT_EQ(device.GetWorldMatrix().GetPosition().x, 4.0f);
}

// A camera rendering with a replacement shader shows no halos, and neither does one without the halo shader.
TEST_F(LightEffectsTest, NoHalosWithAReplacementShaderOrWithoutTheShader)
{
    HaloManager* manager = MakeHaloManager();
    manager->UpdateHalo(manager->AddHalo(), Vector3f(0, 0, 5), ColorRGBA32(255, 255, 255, 255), 1.0f, 1);
    CullResults results;
    results.replacementShader = Orrin::GetHiddenEngineMaterial("Hidden/Internal-Flare")->GetShader();
    manager->RenderHalos(results);
    EXPECT_EQ(Draws(), 0);
    results.replacementShader = nullptr;
    // Neither the engine's halo material nor a shader to make it again.
    Orrin::Material* halo = Orrin::GetHiddenEngineMaterial("Hidden/Internal-Halo");
    m_Made.erase(std::find(m_Made.begin(), m_Made.end(), halo));
    DestroyObjectImmediately(halo);
    ScriptMapper* empty = CreateObjectFromCode<ScriptMapper>();
    m_Made.push_back(empty);
    SetManagerInSlot(kScriptMapperSlot, empty);
    manager->RenderHalos(results);
    EXPECT_EQ(Draws(), 0);
}

// The manager draws from the registry's render-queue callbacks at 3000, once however often it is awakened,
// and leaves them when destroyed.
TEST_F(LightEffectsTest, HaloManagerRegistersOneQueueCallback)
{
    HaloManager* manager = MakeHaloManager();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    const auto& callbacks = GetCameraRegistry().GetRenderQueueCallbacks();
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks.begin()->first, 3000);
    EXPECT_EQ(callbacks.begin()->second, static_cast<RenderQueueCallback*>(manager));
    m_Made.pop_back();
    DestroyObjectImmediately(manager);
    EXPECT_TRUE(callbacks.empty());
}

// A haloed light keeps a record in the level's halo manager while it is enabled, with
// its position, its colour scaled by the halo strength and its range times that strength as size.
TEST_F(LightEffectsTest, LightsKeepTheirHaloRecords)
{
    HaloManager* manager = MakeHaloManager();
    SetManagerInSlot(kHaloManagerSlot, manager);
    Orrin::GameObject* go = CreateGameObjectWithTransform("light");
    m_Objects.push_back(go);
    go->GetTransformComponent()->SetPosition(Vector3f(1, 2, 3));
    auto* light = static_cast<Light*>(AddComponentToGameObject(go, Light::kClassID));
    light->SetRange(4.0f);
    light->SetDrawHalo(true);
    ASSERT_EQ(manager->GetHalos().size(), 1u);
    const HaloRecord& halo = manager->GetHalos()[0];
    EXPECT_EQ(halo.handle, light->GetHaloHandle());
    EXPECT_EQ(halo.position.z, 3.0f);
    // Without render settings the strength is 0: a black, empty disc.
    EXPECT_EQ(halo.size, 0.0f);
    light->SetEnabled(false);
    EXPECT_TRUE(manager->GetHalos().empty());
    EXPECT_EQ(light->GetHaloHandle(), 0);
    SetManagerInSlot(kHaloManagerSlot, nullptr);
}

// Flare handles are entry indices; a deleted entry is reused by the next add, with every camera's brightness
// for it back at 0.
TEST_F(LightEffectsTest, FlareHandlesReuseDeletedEntries)
{
    FlareManager flares;
    EXPECT_EQ(flares.AddFlare(), 0);
    EXPECT_EQ(flares.AddFlare(), 1);
    EXPECT_EQ(flares.GetEntries()[1].ignoreLayers, 0xFFFFFFFFu);
    EXPECT_EQ(flares.GetEntries()[1].fadeSpeed, 3.0f);
    for (int h : {0, 1})
        flares.UpdateFlare(h, 0, Vector3f(0, 0, 5), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
    flares.RenderFlares();
    ASSERT_NE(flares.GetBrightness(*camera), nullptr);
    EXPECT_EQ((*flares.GetBrightness(*camera))[0], 1.0f);
    flares.DeleteFlare(0);
    EXPECT_FALSE(flares.GetEntries()[0].used);
    EXPECT_EQ(flares.AddFlare(), 0);
    EXPECT_TRUE(flares.GetEntries()[0].used);
    EXPECT_EQ((*flares.GetBrightness(*camera))[0], 0.0f);
    EXPECT_EQ((*flares.GetBrightness(*camera))[1], 1.0f);
    EXPECT_EQ(flares.AddFlare(), 2);
    EXPECT_EQ(flares.GetBrightness(*camera)->size(), 3u);
}

// A flare is on screen strictly inside the viewport, in front of the camera and (for a point flare) nearer than
// the far plane; an infinite flare is the sun opposite the light's forward direction, whatever the far plane.
TEST_F(LightEffectsTest, FlareVisibilityFromTheViewport)
{
    camera->SetFarClipPlane(50.0f);
    // Orthographic, so that the viewport's edges lie exactly at x, y = -4 and 4.
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4.0f);
    const float edge = 4.0f;
    struct Case
    {
        const char* what;
        Vector3f position;
        bool infinite;
        uint32_t layers;
        bool visible;
    };
    const Case cases[] = {
        {"centre", Vector3f(0, 0, 10), false, 1, true},
        {"near the left edge", Vector3f(-edge * 0.99f, 0, 10), false, 1, true},
        {"on the left edge", Vector3f(-edge, 0, 10), false, 1, false},
        {"on the top edge", Vector3f(0, edge, 10), false, 1, false},
        {"on the right edge", Vector3f(edge, 0, 10), false, 1, false},
        {"beyond the far plane", Vector3f(0, 0, 60), false, 1, false},
        {"behind the camera", Vector3f(0, 0, -10), false, 1, false},
        {"sun ahead (light shining back at the camera)", Vector3f(0, 0, -1), true, 1, true},
        {"sun behind (light shining the camera's way)", Vector3f(0, 0, 1), true, 1, false},
        {"on layer 1", Vector3f(0, 0, 10), false, 1u << 1, false},
        {"on layer 2", Vector3f(0, 0, 10), false, 1u << 2, false},
    };
    for (const Case& c : cases)
    {
        FlareManager flares;
        flares.UpdateFlare(flares.AddFlare(), 0, c.position, c.infinite, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f,
                           c.layers, 6);
        flares.RenderFlares();
        EXPECT_EQ((*flares.GetBrightness(*camera))[0], c.visible ? 1.0f : 0.0f) << c.what;
    }
}

// A collider between the camera and the flare hides it: point flares cast exactly to the flare, infinite ones
// 10000 units towards the sun, both with every layer but the ignored ones.
TEST_F(LightEffectsTest, CollidersHideFlares)
{
    RecordingRaycast raycast;
    SetRaycastInterface(&raycast);
    camera->SetFarClipPlane(50.0f);
    FlareManager flares;
    flares.UpdateFlare(flares.AddFlare(), 0, Vector3f(0, 7, 24), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
    flares.UpdateFlare(flares.AddFlare(), 0, Vector3f(0, 0, -1), true, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
    flares.RenderFlares();
    ASSERT_EQ(raycast.rays.size(), 2u);
    EXPECT_NEAR(raycast.rays[0].direction.y, 0.28f, 1e-6f);
    EXPECT_NEAR(raycast.rays[0].direction.z, 0.96f, 1e-6f);
    EXPECT_NEAR(raycast.distances[0], 25.0f, 1e-5f);
    EXPECT_EQ(raycast.rays[1].direction.z, 1.0f);
    EXPECT_EQ(raycast.distances[1], 10000.0f);
    EXPECT_EQ(raycast.masks[0], ~6);
    EXPECT_EQ((*flares.GetBrightness(*camera))[0], 1.0f);
    raycast.hit = true;
    flares.RenderFlares();
    EXPECT_EQ((*flares.GetBrightness(*camera))[0], 0.0f);
    EXPECT_EQ((*flares.GetBrightness(*camera))[1], 0.0f);
}

// At 60 frames a second a flare of fade speed 3 fades in over 20 frames and out over 40; a camera that never
// rendered flares has no values and fades nothing.
TEST_F(LightEffectsTest, FlaresFadeInTwiceAsFastAsTheyFadeOut)
{
    TimeManager* time = CreateObjectFromCode<TimeManager>();
    m_Made.push_back(time);
    time->SetCaptureFramerate(60);
    for (int i = 0; i < 3; ++i)
        time->Update();
    ASSERT_NEAR(time->GetDeltaTime(), 1.0f / 60.0f, 1e-7f);
    SetManagerInSlot(kTimeManagerSlot, time);

    FlareManager flares;
    const int handle = flares.AddFlare();
    auto place = [&](float z) {
        flares.UpdateFlare(handle, 0, Vector3f(0, 0, z), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
    };
    place(10);
    flares.Update();
    EXPECT_EQ(flares.GetBrightness(*camera), nullptr);
    std::vector<float> seen;
    for (int frame = 0; frame < 21; ++frame)
    {
        flares.RenderFlares();
        seen.push_back((*flares.GetBrightness(*camera))[0]);
    }
    EXPECT_NEAR(seen[0], 0.05f, 1e-6f);
    EXPECT_LT(seen[18], 1.0f);
    EXPECT_NEAR(seen[19], 1.0f, 1e-5f);
    EXPECT_EQ(seen[20], 1.0f);
    place(-10);
    seen.clear();
    for (int frame = 0; frame < 41; ++frame)
    {
        flares.RenderFlares();
        seen.push_back((*flares.GetBrightness(*camera))[0]);
    }
    EXPECT_NEAR(seen[0], 0.975f, 1e-5f);
    EXPECT_GT(seen[38], 0.0f);
    EXPECT_NEAR(seen[39], 0.0f, 1e-5f);
    EXPECT_EQ(seen[40], 0.0f);
    SetManagerInSlot(kTimeManagerSlot, nullptr);
}

// The image rectangles of the three texture layouts.
TEST(FlareImageRects, EveryLayout)
{
    const float hx = 0.01f, hy = 0.02f;
    struct Case
    {
        int layout, index;
        FlareImageRect rect;
    };
    const Case cases[] = {
        {0, 0, {hx, 1 - hx, 0.5f + hy, 1 - hy}},
        {0, 1, {hx, 0.5f - hx, 0.25f + hy, 0.5f - hy}},
        {0, 2, {0.5f + hx, 1 - hx, 0.25f + hy, 0.5f - hy}},
        {0, 3, {hx, 0.5f - hx, hy, 0.25f - hy}},
        {1, 0, {0, 1 - hx, 0.5f + hy, 1}},
        {1, 1, {0, 0.5f - hx, 0.25f + hy, 0.5f}},
        {1, 2, {0, 0.5f - hx, hy, 0.25f}},
        {1, 3, {0.5f + hx, 0.75f - hx, 0.375f + hy, 0.5f - hy}},
        {1, 6, {0.75f + hx, 1 - hx, 0.25f + hy, 0.375f - hy}},
        {3, 0, {hx, 0.5f - hx, 0.5f + hy, 1 - hy}},
        {3, 3, {0.5f + hx, 1 - hx, hy, 0.5f - hy}},
        {5, 5, {0.25f + hx, 0.5f - hx, 0.5f + hy, 0.75f - hy}},
    };
    for (const Case& c : cases)
    {
        const FlareImageRect r = GetFlareImageRect(c.layout, c.index, hx, hy);
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " image " << c.index);
        EXPECT_NEAR(r.left, c.rect.left, 1e-6f);
        EXPECT_NEAR(r.right, c.rect.right, 1e-6f);
        EXPECT_NEAR(r.bottom, c.rect.bottom, 1e-6f);
        EXPECT_NEAR(r.top, c.rect.top, 1e-6f);
    }
}

// A visible flare draws four vertices per element after its texture went to "_FlareTexture": images centred on
// the line through the screen centre, sized by depth, coloured by the light and the brightness.
TEST_F(LightEffectsTest, FlareElementsAsQuads)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    m_Made.push_back(texture);
    ASSERT_TRUE(texture->InitTexture(8, 4, TextureFormat::RGBA32));
    Flare* flare = CreateObjectFromCode<Flare>();
    m_Made.push_back(flare);
    flare->SetTexture(texture->GetInstanceID());
    flare->m_TextureLayout = 3;
    flare->m_UseFog = false;
    FlareElement atLight;
    atLight.m_ImageIndex = 3;
    atLight.m_Size = 10;
    atLight.m_UseLightColor = true;
    atLight.m_Fade = false;
    FlareElement pastCentre;
    pastCentre.m_Position = 2.0f;
    pastCentre.m_Size = 20;
    pastCentre.m_Color = ColorRGBAf(1, 0.5f, 0, 1);
    pastCentre.m_UseLightColor = false;
    pastCentre.m_Rotate = true;
    flare->m_Elements = {atLight, pastCentre};

    FlareManager flares;
    flares.UpdateFlare(flares.AddFlare(), flare->GetInstanceID(), Vector3f(3, 4, 10), false, 0.5f,
                       ColorRGBAf(1, 0.8f, 0.6f, 1), 3.0f, 1, 6);
    device.ClearCalls();
    flares.RenderFlares();
    const Tintora::TexEnv* bound = Tintora::GetGlobalProperties()->FindTexEnv(FastPropertyName("_FlareTexture").index);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetTexture(), texture);
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(vbo().GetLastRenderMode(), DynamicVBO::kDrawQuads);
    const std::vector<LightEffectVertex> v = DrawnVertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(flare->m_HalfTexelU, 1.0f / 16);
    EXPECT_EQ(flare->m_HalfTexelV, 1.0f / 8);
    // At the light (view (3, 4, -10)), half extents 10 x -10 x 0.01 = -1: the first corner is the top right.
    EXPECT_NEAR(v[0].x, 4.0f, 1e-5f);
    EXPECT_NEAR(v[0].y, 5.0f, 1e-5f);
    EXPECT_NEAR(v[2].x, 2.0f, 1e-5f);
    EXPECT_EQ(v[0].z, -10.0f);
    EXPECT_NEAR(v[0].u, 1.0f - 1.0f / 16, 1e-6f);
    EXPECT_NEAR(v[0].v, 0.5f - 1.0f / 8, 1e-6f);
    EXPECT_EQ(v[0].color.g, 204);
    EXPECT_EQ(v[0].color.b, 153);
    // Mirrored through the centre to (-3, -4), turned along the direction to the flare: (a, b) = 1.4 s (0.6, 0.8).
    const float s = 20 * -10 * 0.01f;
    EXPECT_NEAR(v[4].x, -3.0f - 1.4f * s * 0.6f, 1e-5f);
    EXPECT_NEAR(v[4].y, -4.0f - 1.4f * s * 0.8f, 1e-5f);
    EXPECT_NEAR(v[5].x, -3.0f + 1.4f * s * 0.8f, 1e-5f);
    EXPECT_EQ(v[4].color.r, 128);
    EXPECT_EQ(v[4].color.g, 64);
    EXPECT_EQ(v[4].color.a, 128);
}

// A camera draws the flares after its scene only while its game object carries an enabled flare layer.
TEST_F(LightEffectsTest, OnlyCamerasWithAFlareLayerDrawFlares)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    m_Made.push_back(texture);
    ASSERT_TRUE(texture->InitTexture(4, 4, TextureFormat::RGBA32));
    Flare* flare = CreateObjectFromCode<Flare>();
    m_Made.push_back(flare);
    flare->SetTexture(texture->GetInstanceID());
    flare->m_Elements.resize(3);
    FlareManager& flares = GetFlareManager();
    const int handle = flares.AddFlare();
    flares.UpdateFlare(handle, flare->GetInstanceID(), Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1),
                       3.0f, 1, 6);
    InstallCameraRendering();
    auto framesDrawingFlares = [&] {
        vbo().SetKeepDrawnData(true);
        device.ClearCalls();
        device.BeginFrame();
        RenderAllCameras();
        device.EndFrame();
        return vbo().GetLastRenderMode() == DynamicVBO::kDrawQuads && vbo().GetLastChunkVertexCount() == 12u;
    };
    EXPECT_FALSE(framesDrawingFlares());
    auto* layer = static_cast<FlareLayer*>(AddComponentToGameObject(&camera->GetGameObject(), FlareLayer::kClassID));
    EXPECT_TRUE(framesDrawingFlares());
    layer->SetEnabled(false);
    vbo().ReleaseChunk(0, 0);
    EXPECT_FALSE(framesDrawingFlares());
    UninstallCameraRendering();
    flares.DeleteFlare(handle);
}
} // namespace
