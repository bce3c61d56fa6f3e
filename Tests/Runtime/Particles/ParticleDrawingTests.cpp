#include "Tests/Runtime/Particles/ParticleSceneTest.h"

#include <algorithm>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/UVModule.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Particle systems drawn on the null device under a current camera at the origin looking down +z.
class ParticleDrawingTest : public ParticleSceneTest
{
protected:
    void SetUp() override
    {
        ParticleSceneTest::SetUp();
        SetGfxDevice(&device);
        Camera::InitializeClass();
        CreateCameraRegistry();
        SetCameraWindowRect(Rectf(0, 0, 200, 200));
        camera = Add<Camera>(Make("Camera"));
        GetCameraRegistry().SetCurrentCamera(camera);
        channels.sourceMap = 0x2F;
    }
    void TearDown() override
    {
        {
            LogCapture quiet;
            DestroyAllGameObjects();
        }
        DestroyCameraRegistry();
        ClearCameraWindowRect();
        SetGfxDevice(nullptr);
        ParticleSceneTest::TearDown();
    }

    // A system of n particles 5 in front of the camera, not emitting.
    ParticleSystem* SystemOf(uint32_t n, const char* name = "Drawn")
    {
        ParticleSystem* system = MakeSystem(name, Vector3f(0, 0, 5));
        SilenceEmission(*system);
        FillAtRest(system->GetMainBuffer(), n);
        return system;
    }
    ParticleSystemRenderer& RendererOf(ParticleSystem* system)
    {
        return *system->GetGameObject().QueryComponent<ParticleSystemRenderer>();
    }
    // (vertices) of each draw recorded since the last call.
    std::vector<int> Draws()
    {
        std::vector<int> vertices;
        for (const NullGfxCallRecord& record : device.GetCalls())
            if (record.call == NullGfxCall::Draw)
                vertices.push_back(record.c);
        device.ClearCalls();
        return vertices;
    }
    void Stop(std::initializer_list<ParticleSystem*> systems)
    {
        for (ParticleSystem* s : systems)
        {
            s->GetMainBuffer().Resize(0);
            s->Stop();
            s->Clear();
        }
    }

    NullGfxDevice device;
    Camera* camera = nullptr;
    VertexChannelMap channels;
};

// More than 5,333 particles are drawn in chunks of at most 5,333 quads; no particles, no camera or no system
// draw nothing.
TEST_F(ParticleDrawingTest, ChunksOfAtMost5333)
{
    ParticleSystem* system = SystemOf(12000);
    device.ClearCalls();
    RendererOf(system).Render(0, channels);
    EXPECT_EQ(Draws(), (std::vector<int>{4 * 5333, 4 * 5333, 4 * 1334}));

    system->GetMainBuffer().Resize(0);
    RendererOf(system).Render(0, channels);
    EXPECT_TRUE(Draws().empty());

    system->GetMainBuffer().Resize(3);
    GetCameraRegistry().SetCurrentCamera(nullptr);
    RendererOf(system).Render(0, channels);
    EXPECT_TRUE(Draws().empty());
    Stop({system});
}

// A batch draws consecutive small systems in one chunk and one draw; a system above one chunk goes alone; a
// renderer-less child system is drawn with its parent.
TEST_F(ParticleDrawingTest, BatchesAndChildren)
{
    ParticleSystem* a = SystemOf(100, "A");
    ParticleSystem* b = SystemOf(200, "B");
    ParticleSystem* big = SystemOf(6000, "Big");
    ParticleSystem* c = SystemOf(300, "C");
    std::vector<BatchInstance> items;
    for (ParticleSystem* s : {a, b, big, c})
        items.push_back(BatchInstance{Matrix4x4f::identity, &RendererOf(s), 0, 0});
    device.ClearCalls();
    ParticleSystemRenderer::RenderBatch(items.data(), items.size(), channels);
    EXPECT_EQ(Draws(), (std::vector<int>{4 * 300, 4 * 5333, 4 * 667, 4 * 300}));

    Orrin::GameObject* child = Make("Child", &a->GetGameObject());
    ParticleSystem* childSystem = Add<ParticleSystem>(child);
    DestroyObjectNow(child->QueryComponent<ParticleSystemRenderer>());
    SilenceEmission(*childSystem);
    FillAtRest(childSystem->GetMainBuffer(), 50);
    EXPECT_EQ(ParticleSystemRenderer::CountParticlesInHierarchy(*a, true), 150u);
    RendererOf(a).Render(0, channels);
    EXPECT_EQ(Draws(), (std::vector<int>{4 * 150}));
    Stop({a, b, big, c, childSystem});
}

// Sorting by distance in the system's own buffer leaves its particles in the new order.
TEST_F(ParticleDrawingTest, OwnBufferStaysSorted)
{
    ParticleSystem* system = SystemOf(3);
    ParticleBuffer& buffer = system->GetMainBuffer();
    const float z[3] = {1.0f, 3.0f, 2.0f};
    for (uint32_t i = 0; i < 3; ++i)
        buffer.position[i] = Vector3f(0, 0, z[i]);
    RendererOf(system).m_SortMode = ParticleSystemRenderer::kSortByDistance;
    // The camera's view, as the camera's render sets it before drawing.
    device.SetViewMatrix(camera->GetWorldToCameraMatrix());
    RendererOf(system).Render(0, channels);
    // Farthest first.
    EXPECT_EQ(buffer.position[0].z, 3.0f);
    EXPECT_EQ(buffer.position[1].z, 2.0f);
    EXPECT_EQ(buffer.position[2].z, 1.0f);
    Stop({system});
}

// A system simulating in its own space is drawn with its transform's position and rotation, not its scale.
TEST_F(ParticleDrawingTest, ALocalSystemIsDrawnWithoutItsScale)
{
    ParticleSystem* system = SystemOf(1);
    ASSERT_TRUE(system->GetSettings().moveWithTransform);
    system->GetGameObject().GetTransformComponent()->SetLocalScale(Vector3f(3, 3, 3));
    system->GetMainBuffer().position[0] = Vector3f(1, 0, 0);
    device.SetViewMatrix(camera->GetWorldToCameraMatrix());
    ParticleQuadVertex quad[4] = {};
    RendererOf(system).DrawParticles(*system, channels, quad, 1);
    const Vector3f centre = (quad[0].position + quad[2].position) * 0.5f;
    const Vector3f expected = camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(1, 0, 5));
    EXPECT_NEAR(centre.x, expected.x, 1e-5f);
    EXPECT_NEAR(centre.z, expected.z, 1e-5f);
    Stop({system});
}

// An enabled sheet of a single tile still fills the next-frame slot (the cell beyond the sheet); without the
// module the slot holds the plain corners. Drawn with a renderer-less child, the set has frames only when one of
// its systems animates a sheet, the child's own included.
TEST_F(ParticleDrawingTest, OneTileSheetFillsTheNextFrameSlot)
{
    ParticleSystem* system = SystemOf(1);
    ParticleQuadVertex quad[8] = {};
    RendererOf(system).DrawParticles(*system, channels, quad, 1);
    EXPECT_EQ(quad[0].tangent[1], 1.0f);
    system->GetUVModule().enabled = true;
    RendererOf(system).DrawParticles(*system, channels, quad, 1);
    EXPECT_EQ(quad[0].tangent[1], 0.0f);
    EXPECT_EQ(quad[2].tangent[1], -1.0f);

    system->GetUVModule().enabled = false;
    Orrin::GameObject* child = Make("Child", &system->GetGameObject());
    ParticleSystem* childSystem = Add<ParticleSystem>(child);
    DestroyObjectNow(child->QueryComponent<ParticleSystemRenderer>());
    SilenceEmission(*childSystem);
    FillAtRest(childSystem->GetMainBuffer(), 1);
    RendererOf(system).DrawParticles(*system, channels, quad, 2);
    EXPECT_EQ(quad[0].tangent[1], 1.0f);
    EXPECT_EQ(quad[4].tangent[1], 1.0f);
    childSystem->GetUVModule().enabled = true;
    RendererOf(system).DrawParticles(*system, channels, quad, 2);
    EXPECT_EQ(quad[4].tangent[1], 0.0f) << "the child's sheet";
    EXPECT_EQ(quad[0].tangent[1], 0.0f) << "frame 0 of the root, which animates none";
    Stop({system, childSystem});
}

// Defaults and repairs of the renderer, and mesh slots that pack the usable meshes to the front.
TEST_F(ParticleDrawingTest, RendererSettings)
{
    ParticleSystem* system = SystemOf(0);
    ParticleSystemRenderer& renderer = RendererOf(system);
    renderer.Reset();
    EXPECT_EQ(renderer.m_RenderMode, ParticleSystemRenderer::kBillboard);
    EXPECT_EQ(renderer.m_MaxParticleSize, 0.5f);
    EXPECT_EQ(renderer.m_LengthScale, 2.0f);
    EXPECT_EQ(renderer.m_NormalDirection, 1.0f);
    renderer.m_NormalDirection = -0.5f;
    renderer.m_MaxParticleSize = -1.0f;
    renderer.CheckConsistency();
    EXPECT_EQ(renderer.m_NormalDirection, 0.0f);
    EXPECT_EQ(renderer.m_MaxParticleSize, 0.0f);
    renderer.m_NormalDirection = 1.5f;
    renderer.CheckConsistency();
    EXPECT_EQ(renderer.m_NormalDirection, 1.0f);
    Stop({system});
}

// Mesh particles draw the usable meshes of the slots, packed to the front (a two-submesh mesh and an empty slot
// give none); a mesh that is deleted leaves its slot at once, and the rest are drawn without it; a mesh of
// another topology than triangles keeps a slot without indices, where drawing stops.
TEST_F(ParticleDrawingTest, ADeletedMeshLeavesTheMeshCacheAtOnce)
{
    auto meshOf = [](std::vector<int32_t> indices, int submeshes) {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        const Vector3f vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        mesh->SetVertices(vertices, indices.size() > 3 ? 4 : 3);
        mesh->SetSubMeshCount(uint32_t(submeshes), false);
        for (int k = 0; k < submeshes; ++k)
            mesh->SetTriangles(indices.data(), uint32_t(indices.size()), uint32_t(k));
        return mesh;
    };
    Mesh* split = meshOf({0, 1, 2}, 2);
    Mesh* triangle = meshOf({0, 1, 2}, 1);
    Mesh* quad = meshOf({0, 1, 2, 2, 1, 3}, 1);
    ParticleSystem* system = SystemOf(10);
    ParticleSystemRenderer& renderer = RendererOf(system);
    renderer.m_RenderMode = ParticleSystemRenderer::kMesh;
    renderer.m_Mesh[0] = split;
    renderer.m_Mesh[1] = triangle;
    renderer.m_Mesh[3] = quad;
    renderer.UpdateCachedMeshes();
    EXPECT_EQ(renderer.GetCachedMeshCount(), 2);
    device.ClearCalls();
    renderer.Render(0, channels);
    const std::vector<int> both = Draws();
    ASSERT_EQ(both.size(), 1u);
    EXPECT_GT(both[0], 3 * 10) << "some particles draw the quad";
    EXPECT_LT(both[0], 4 * 10) << "some particles draw the triangle";

    DestroyObjectNow(quad);
    EXPECT_EQ(renderer.GetCachedMeshCount(), 1);
    renderer.Render(0, channels);
    EXPECT_EQ(Draws(), (std::vector<int>{3 * 10}));

    DestroyObjectNow(triangle);
    EXPECT_EQ(renderer.GetCachedMeshCount(), 0);
    renderer.Render(0, channels);
    EXPECT_TRUE(Draws().empty());

    // A mesh of lines takes its slot without indices, quietly; drawing stops there.
    Mesh* lines = CreateObjectFromCode<Mesh>();
    const Vector3f ends[] = {{0, 0, 0}, {1, 0, 0}};
    lines->SetVertices(ends, 2);
    const int32_t segment[] = {0, 1};
    lines->SetTriangles(segment, 2, 0, kTopologyLines);
    Mesh* last = meshOf({0, 1, 2}, 1);
    renderer.m_Mesh[0] = lines;
    renderer.m_Mesh[1] = last;
    renderer.m_Mesh[3] = nullptr;
    {
        LogCapture log;
        renderer.UpdateCachedMeshes();
        EXPECT_TRUE(log.Messages().empty());
    }
    EXPECT_EQ(renderer.GetCachedMeshCount(), 2);
    renderer.Render(0, channels);
    EXPECT_TRUE(Draws().empty());
    for (Mesh* mesh : {split, lines, last})
        DestroyObjectNow(mesh);
    Stop({system});
}

// Culling: an invisible system that may cull stops and empties and comes back with the particles a continuous
// run would have; a stretched one never culls; one that can no longer cull starts over with Play.
TEST_F(ParticleDrawingTest, CullingAndResuming)
{
    ParticleSystem* system = MakeSystem("Culled", Vector3f(0, 0, 5));
    system->GetEmissionModule().rate.SetScalar(10.0f);
    system->GetInitialModule().startLifetime.SetScalar(1.0f);
    ParticleSystemRenderer& renderer = RendererOf(system);
    for (int frame = 0; frame < 10; ++frame)
        ParticleFrame(50);
    Renderer::FlushUpdateList();
    ASSERT_TRUE(renderer.IsInScene());
    ASSERT_TRUE(system->CanCull());

    renderer.m_RenderMode = ParticleSystemRenderer::kStretched;
    system->RendererBecameInvisible();
    EXPECT_FALSE(system->IsCulled());
    renderer.m_RenderMode = ParticleSystemRenderer::kBillboard;

    system->RendererBecameInvisible();
    EXPECT_TRUE(system->IsCulled());
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(system->IsInActiveList());
    for (int frame = 0; frame < 50; ++frame)
        ParticleFrame(50);
    system->RendererBecameVisible();
    EXPECT_FALSE(system->IsCulled());
    EXPECT_TRUE(system->IsInActiveList());
    EXPECT_NEAR(double(system->GetParticleCount()), 10.0, 1.5);

    // A script emits while it is culled: the jump is no longer valid, so the system restarts instead.
    system->RendererBecameInvisible();
    ASSERT_TRUE(system->IsCulled());
    system->GetRuntime().fastForwardInvalid = true;
    system->RendererBecameVisible();
    EXPECT_TRUE(system->IsInActiveList());
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->GetRuntime().cycleTime, 0.0f);
    Stop({system});
}

// Simulate(10, restart) of a loop of 2 s with lifetime 3 simulates only the last 3 s: the cycle ends at 10 mod 2
// with the particles of 3 s of emission; a prewarm of a 5 s loop with lifetime 2 starts at cycle time 3, and
// Play then keeps the prewarmed particles.
TEST_F(ParticleDrawingTest, FastForwardWindows)
{
    ParticleSystem* system = MakeSystem("Jump");
    system->GetSettings().lengthInSec = 2.0f;
    system->GetInitialModule().startLifetime.SetScalar(3.0f);
    system->GetEmissionModule().rate.SetScalar(10.0f);
    system->Simulate(10.0f, true);
    // 10 mod 2: the cycle time ends at a whole number of loops (0, or just short of 2 in float steps).
    const float cycle = system->GetRuntime().cycleTime;
    EXPECT_NEAR(std::min(cycle, 2.0f - cycle), 0.0f, 0.05f);
    EXPECT_NEAR(double(system->GetParticleCount()), 30.0, 1.5);
    EXPECT_FALSE(system->IsPlaying());

    ParticleSystem* warm = Add<ParticleSystem>(Make("Warm", nullptr, false));
    warm->GetSettings().lengthInSec = 5.0f;
    warm->GetSettings().prewarm = true;
    warm->GetInitialModule().startLifetime.SetScalar(2.0f);
    warm->GetEmissionModule().rate.SetScalar(10.0f);
    warm->GetGameObject().Activate();
    EXPECT_TRUE(warm->IsPlaying());
    EXPECT_EQ(warm->GetRuntime().cycleTime, 0.0f);
    EXPECT_NEAR(double(warm->GetParticleCount()), 20.0, 1.5);
    Stop({system, warm});
}
} // namespace
