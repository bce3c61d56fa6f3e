#include <string>
#include <vector>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"

namespace
{
void RecordEvent(void* userData, Object*, int kind)
{
    static_cast<std::vector<int>*>(userData)->push_back(kind);
}

// A new mesh renderer gets one empty material slot and waits in the update list: it joins the scene only at
// the flush, with the mesh's bounds moved by its transform.
TEST_F(RendererTest, RendererJoinsTheSceneAtTheFlushWithWorldBounds)
{
    MeshRenderer* renderer = MakeMeshObject(MakeQuadMesh(2.0f));
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterialID(0), 0);
    EXPECT_TRUE(renderer->IsInUpdateList());
    EXPECT_FALSE(renderer->IsInScene());
    renderer->GetGameObject().GetTransformComponent()->SetPosition(Vector3f(10, 0, 0));

    FlushRendererUpdates();
    ASSERT_TRUE(renderer->IsInScene());
    EXPECT_TRUE(Renderer::IsUpdateListEmpty());
    const AABB& bounds = GetRendererScene().GetBounds(renderer->GetSceneHandle());
    EXPECT_EQ(bounds.GetCenter(), Vector3f(11, 1, 0));
    EXPECT_EQ(bounds.GetExtent(), Vector3f(1, 1, 0));
    EXPECT_EQ(GetRendererScene().GetNode(renderer->GetSceneHandle()).renderer, renderer);
}

// Leaving is immediate (once, with "became invisible" when visible); coming back waits for the next flush.
TEST_F(RendererTest, DisablingAVisibleRendererLeavesAtOnceAndReturnsAtTheFlush)
{
    MeshRenderer* renderer = MakeMeshObject(MakeQuadMesh());
    FlushRendererUpdates();
    std::vector<int> events;
    renderer->AddEventListener(&RecordEvent, &events);
    renderer->BecameVisible();
    EXPECT_TRUE(renderer->IsVisible());

    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_FALSE(renderer->IsVisible());
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 0);
    renderer->SetEnabled(false);
    // Visible (0), then one "became invisible" (1) from the removal and one from leaving the scene.
    EXPECT_EQ(events, (std::vector<int>{0, 1, 1}));

    renderer->SetEnabled(true);
    EXPECT_FALSE(renderer->IsInScene());
    FlushRendererUpdates();
    EXPECT_TRUE(renderer->IsInScene());
    renderer->RemoveEventListener(&RecordEvent, &events);
}

// Removing a node moves the last one into its slot and tells that renderer; a bad handle is reported.
TEST_F(RendererTest, SceneRemovalMovesTheLastNodeAndUpdatesItsHandle)
{
    Mesh* mesh = MakeQuadMesh();
    MeshRenderer* a = MakeMeshObject(mesh, "A");
    MeshRenderer* b = MakeMeshObject(mesh, "B");
    MeshRenderer* c = MakeMeshObject(mesh, "C");
    FlushRendererUpdates();
    ASSERT_EQ(c->GetSceneHandle(), 2);
    a->GetGameObject().SetActive(false);
    EXPECT_EQ(c->GetSceneHandle(), 0);
    EXPECT_EQ(b->GetSceneHandle(), 1);
    EXPECT_EQ(GetRendererScene().GetNode(0).renderer, c);

    LogCapture log;
    EXPECT_EQ(GetRendererScene().RemoveRenderer(7), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Invalid SceneHandle"});
}

// Bounds changes while in the scene queue the node once; the refresh reads the new world bounds.
TEST_F(RendererTest, TransformChangesQueueTheNodeOnce)
{
    MeshRenderer* renderer = MakeMeshObject(MakeQuadMesh());
    FlushRendererUpdates();
    Transform* transform = renderer->GetGameObject().GetTransformComponent();
    transform->SetPosition(Vector3f(0, 5, 0));
    transform->SetPosition(Vector3f(0, 6, 0));
    EXPECT_EQ(GetRendererScene().GetDirtyNodes().size(), 1u);
    GetRendererScene().UpdateDirtyBounds();
    EXPECT_EQ(GetRendererScene().GetBounds(renderer->GetSceneHandle()).GetCenter(), Vector3f(0.5f, 6.5f, 0));
}

TEST_F(RendererTest, LightmapIndexAndSortingKey)
{
    MeshRenderer* renderer = MakeMeshObject(nullptr);
    struct Case
    {
        int index;
        int stored;
        bool logged;
    };
    for (const Case& c : {Case{-1, 255, false}, Case{3, 3, false}, Case{300, 255, true}, Case{-2, 255, true}})
    {
        LogCapture log;
        renderer->SetLightmapIndex(c.index);
        EXPECT_EQ(renderer->GetLightmapIndex(), c.stored == 255 ? -1 : c.stored) << c.index;
        EXPECT_EQ(log.Messages().size(), c.logged ? 1u : 0u) << c.index;
        if (c.logged)
        {
            EXPECT_EQ(log.Messages()[0], "Lightmap index must be less than 256");
        }
    }
    renderer->SetSortingOrder(5);
    EXPECT_EQ(uint32_t(renderer->GetSortingData()), 0x00050000u);
    renderer->SetSortingOrder(-1);
    EXPECT_EQ(uint32_t(renderer->GetSortingData()), 0xFFFF0000u);
}

// Static batching: shrinking the materials keeps the first subsets, the bounds are the union of the
// sub-meshes drawn, an index outside the table changes nothing, and a new mesh drops the batching.
TEST_F(RendererTest, StaticBatchSubsetsAndTheirBounds)
{
    Mesh* combined = MakeQuadMesh();
    const int32_t second[3] = {1, 2, 3};
    combined->SetSubMeshCount(2, true);
    const Vector3f far[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    combined->SetVertices(far, 4);
    const int32_t first[3] = {0, 1, 3};
    combined->SetTriangles(first, 3, 0);
    combined->SetTriangles(second, 3, 1);
    MeshRenderer* renderer = MakeMeshObject(combined);
    renderer->SetMaterialCount(3);
    renderer->SetSubsetIndex(0, 1);
    renderer->SetSubsetIndex(9, 0);
    EXPECT_EQ(renderer->GetSubsetIndices(), (std::vector<uint32_t>{1, 1, 2}));
    renderer->SetMaterialCount(2);
    EXPECT_EQ(renderer->GetSubsetIndices(), (std::vector<uint32_t>{1, 1}));
    renderer->SetSubsetIndex(1, 0);

    renderer->UpdateLocalAABB();
    const AABB& local = renderer->GetTransformInfo().localAABB;
    EXPECT_EQ(local.GetCenter(), Vector3f(2, 2, 0));
    EXPECT_EQ(local.GetExtent(), Vector3f(2, 2, 0));

    renderer->SetSharedMesh(MakeQuadMesh()->GetInstanceID());
    EXPECT_FALSE(renderer->IsStaticBatched());
}

// A non-uniform scale draws a private scaled copy; a uniform one frees it again.
TEST_F(RendererTest, NonUniformScaleDrawsAScaledCopy)
{
    Mesh* mesh = MakeQuadMesh();
    MeshRenderer* renderer = MakeMeshObject(mesh);
    Transform* transform = renderer->GetGameObject().GetTransformComponent();
    transform->SetLocalScale(Vector3f(2, 1, 1));
    Mesh* drawn = renderer->GetMeshForRendering();
    ASSERT_NE(drawn, mesh);
    Vector3f corner[4];
    drawn->GetVertices(corner);
    EXPECT_EQ(corner[2], Vector3f(2, 1, 0));
    EXPECT_EQ(renderer->GetMeshForRendering(), drawn);

    transform->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(renderer->GetMeshForRendering(), mesh);
    EXPECT_FALSE(renderer->HasScaledCopy());
}

// A deleted mesh only clears the renderer's pointer: nothing is drawn and the bounds are zero.
TEST_F(RendererTest, DeletedMeshDrawsNothing)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    MeshRenderer* renderer = MakeMeshObject(mesh);
    EXPECT_EQ(renderer->GetCachedMesh(), mesh);
    DestroyObjectImmediately(mesh);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer->GetMeshForRendering(), nullptr);
    renderer->UpdateLocalAABB();
    EXPECT_EQ(renderer->GetTransformInfo().localAABB.GetExtent(), Vector3f(0, 0, 0));
}

TEST_F(RendererTest, DynamicBatchLimits)
{
    Mesh* mesh = MakeQuadMesh(1.0f, 200);
    struct Case
    {
        uint32_t channels;
        uint32_t vertices;
        bool batched;
    };
    for (const Case& c : {Case{0x0B, 200, true}, Case{0x2F, 200, false}, Case{0x01, 301, false}, Case{0x07, 300, true}})
        EXPECT_EQ(CanDynamicBatch(*mesh, c.channels, c.vertices), c.batched) << c.channels << " " << c.vertices;
    mesh->SetStreamCompression(1);
    EXPECT_FALSE(CanDynamicBatch(*mesh, 0x01, 4));
}

// Two small meshes of one pass become one dynamic batch (one draw); meshes that may not batch are drawn one
// by one, and so are those of a pass reading tangents on a device that forbids batching them.
TEST_F(RendererTest, RunsOfSmallMeshesAreDrawnAsOneBatch)
{
    auto drawsFor = [&](uint8_t streamCompression, bool readsTangents = false, bool tangentsForbidBatching = false)
    {
        VertexChannelMap channels;
        channels.Bind(0, kShaderInputVertex);
        if (readsTangents)
            channels.Bind(kVertexChannelTangent, kShaderInputTexCoord7);
        GetGraphicsCaps().meshFormatFlag = tangentsForbidBatching;
        Mesh* mesh = MakeQuadMesh();
        mesh->SetStreamCompression(streamCompression);
        std::vector<BatchInstance> items;
        for (int i = 0; i < 2; ++i)
        {
            MeshRenderer* r = MakeMeshObject(mesh);
            items.push_back(BatchInstance{Matrix4x4f::identity, r, 0, 0});
        }
        const size_t before = device.GetCalls().size();
        MeshRenderer::RenderMultiple(items.data(), items.size(), channels);
        int draws = 0;
        for (size_t i = before; i < device.GetCalls().size(); ++i)
            draws += device.GetCalls()[i].call == NullGfxCall::Draw;
        return draws;
    };
    EXPECT_EQ(drawsFor(0), 1);
    EXPECT_EQ(drawsFor(1), 2);
    EXPECT_EQ(drawsFor(0, true), 1);
    EXPECT_EQ(drawsFor(0, false, true), 1);
    EXPECT_EQ(drawsFor(0, true, true), 2);
    GetGraphicsCaps().meshFormatFlag = false;
}
} // namespace
