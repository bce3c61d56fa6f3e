/*
 * Checks how mesh draws queued for later rendering are stored, clamped, bounded and released. Each
 * test queues draws through QueueMeshDraw on a fixture that builds a two-submesh mesh and a
 * camera. A draw lands in the camera's list or, without a camera, in the scene's. Render is called
 * directly, and a recording callback in place of the real subset drawer notes which subsets were
 * reached.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

using Orrin::GameObject;

namespace
{
// Shared between the free callback and the tests, so SetUp empties it to keep one test's draws out
// of the next.
std::vector<int> s_DrawnSubsets;

void RecordMeshDraw(const IntermediateRenderer&, Mesh&, int subset, const VertexChannelMap&)
{
    s_DrawnSubsets.push_back(subset);
}

class IntermediateRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<GameObject, Orrin::Component, Transform, Behaviour, Camera, Mesh>();
        GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        Camera::InitializeClass();
        ResolveClassMessageHandlers();
        SetGfxDevice(&device);
        SetMeshSubsetDrawer(&RecordMeshDraw);
        s_DrawnSubsets.clear();
        mesh = CreateObjectFromCode<Mesh>();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // A unit square in the z = 0 plane, so the local bounds run from 0 to 1 in x and centre on
        // 0.5. Both submeshes use the same triangle; they differ only by index, which is all the
        // recorder notes.
        const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        const int32_t triangles[3] = {0, 1, 2};
        mesh->SetVertices(positions, 4);
        mesh->SetSubMeshCount(2, true);
        mesh->SetTriangles(triangles, 3, 0);
        mesh->SetTriangles(triangles, 3, 1);
        m_CameraObject = CreateGameObjectWithTransform("camera");
        camera = static_cast<Camera*>(AddComponentToGameObject(m_CameraObject, Camera::kClassID));
    }
    void TearDown() override
    {
        // Lives until the end of TearDown, so it covers log output from all the teardown steps
        // below.
        LogCapture quiet;
        // Queued renderers refer to the mesh, so the scene's list is emptied before the mesh is
        // destroyed.
        GetRendererScene().ClearIntermediateRenderers();
        DestroyObjectImmediately(m_CameraObject);
        // Null when a test has already destroyed the mesh itself.
        if (mesh != nullptr)
            DestroyObjectNow(mesh);
        SetMeshSubsetDrawer(nullptr);
        // The device is a member of the fixture, so the global pointer must be dropped before the
        // fixture goes away.
        SetGfxDevice(nullptr);
        DestroyBehaviourManagers();
        GameObject::CleanupClass();
    }

    NullGfxDevice device;
    Mesh* mesh = nullptr;
    Camera* camera = nullptr;

private:
    GameObject* m_CameraObject = nullptr;
};

// Out-of-range submeshes draw submesh 0 and out-of-range layers become layer 0; bounds follow the matrix.
TEST_F(IntermediateRendererTest, SubmeshAndLayerAreClampedAndBoundsFollowTheMatrix)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(5, 0, 0));
    // The mesh has submeshes 0 and 1, so 5 is out of range, and layer 40 does not fit a 32-bit
    // layer mask.
    MeshIntermediateRenderer* renderer = QueueMeshDraw(matrix, mesh, 7, 40, true, false, 5, nullptr);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetSubsetIndex(0), 0);
    EXPECT_EQ(renderer->GetLayer(), 0);
    EXPECT_EQ(renderer->GetLayerMask(), 1u);
    EXPECT_EQ(renderer->GetMaterialID(0), 7);
    EXPECT_FALSE(renderer->GetReceiveShadows());
    EXPECT_EQ(renderer->GetRendererType(), kRendererIntermediate);
    // The local centre 0.5 moved by the translation of 5.
    EXPECT_FLOAT_EQ(renderer->GetWorldAABB().GetCenter().x, 5.5f);
    EXPECT_TRUE(renderer->IsVisibleInScene());

    MeshIntermediateRenderer* second = QueueMeshDraw(matrix, mesh, 7, 3, true, true, 1, nullptr);
    EXPECT_EQ(second->GetSubsetIndex(0), 1);
    // Layer 3 gives 1 << 3 = 8.
    EXPECT_EQ(second->GetLayerMask(), 8u);
    second->Render(second->GetSubsetIndex(0), VertexChannelMap());
    // The first renderer was queued but never rendered, so only the second one's subset appears.
    EXPECT_EQ(s_DrawnSubsets, std::vector<int>{1});
}

// A draw for one camera lands in that camera's list only; a draw without one in the scene's list, which the end
// of the frame empties.
TEST_F(IntermediateRendererTest, CameraDrawsAndSceneDrawsGoToTheirOwnLists)
{
    IntermediateRendererList& scene = GetRendererScene().GetIntermediateRenderers();
    QueueMeshDraw(Matrix4x4f::identity, mesh, 0, 0, true, true, 0, camera);
    QueueMeshDraw(Matrix4x4f::identity, mesh, 0, 0, true, true, 0, nullptr);
    // A null mesh is still queued, which makes the scene's count 2.
    QueueMeshDraw(Matrix4x4f::identity, nullptr, 0, 0, true, true, 0, nullptr);
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 1);
    EXPECT_EQ(scene.GetCount(), 2);
    GetRendererScene().ClearIntermediateRenderers();
    EXPECT_EQ(scene.GetCount(), 0);
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 1);
    // TearDown clears only the scene's list directly, so the camera's is emptied here.
    camera->GetIntermediateRenderers().Clear();
}

// A queued renderer whose mesh is deleted stays queued and draws nothing; the list clears it safely after.
TEST_F(IntermediateRendererTest, DeletedMeshDrawsNothing)
{
    MeshIntermediateRenderer* renderer = QueueMeshDraw(Matrix4x4f::identity, mesh, 0, 0, true, true, 0, nullptr);
    DestroyObjectNow(mesh);
    // Keeps TearDown from destroying the mesh a second time.
    mesh = nullptr;
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    renderer->Render(0, VertexChannelMap());
    EXPECT_TRUE(s_DrawnSubsets.empty());
    GetRendererScene().ClearIntermediateRenderers();
}
} // namespace
