#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

// Game objects with mesh filters and renderers, with the renderers' message handlers in the table. Clear
// destroys what was made (while the device that holds their buffers still exists) and leaves the scene empty.
class RendererWorld
{
public:
    RendererWorld()
    {
        EnsureEngineClassesRegistered();
        Orrin::GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        Renderer::InitializeClass();
        MeshRenderer::InitializeClass();
        MeshFilter::InitializeClass();
        SkinnedMeshRenderer::InitializeClass();
        ResolveClassMessageHandlers();
        GetRendererScene().UpdateDirtyBounds();
    }
    void Clear()
    {
        LogCapture quiet;
        for (Orrin::GameObject* go : m_Objects)
            DestroyObjectImmediately(go);
        for (Mesh* mesh : m_Meshes)
            DestroyObjectImmediately(mesh);
        m_Objects.clear();
        m_Meshes.clear();
        // Handles queued by renderers that are gone now.
        GetRendererScene().UpdateDirtyBounds();
        Renderer::CleanupClass();
        SkinnedMeshRenderer::CleanupClass();
        DestroyBehaviourManagers();
        Orrin::GameObject::CleanupClass();
    }

    // A game object with a filter showing the mesh and a mesh renderer.
    MeshRenderer* MakeMeshObject(Mesh* mesh, const char* name = "Shown")
    {
        Orrin::GameObject* go = CreateGameObjectWithTransform(name);
        m_Objects.push_back(go);
        auto* filter = static_cast<MeshFilter*>(AddComponentToGameObject(go, MeshFilter::kClassID));
        auto* renderer = static_cast<MeshRenderer*>(AddComponentToGameObject(go, MeshRenderer::kClassID));
        if (mesh != nullptr)
            filter->SetSharedMesh(mesh->GetInstanceID());
        return renderer;
    }

    // A quad from the origin of the given size, with as many vertices as asked (extra ones sit at the origin).
    Mesh* MakeQuadMesh(float size = 1.0f, uint32_t vertexCount = 4)
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        std::vector<Vector3f> positions(vertexCount, Vector3f(0, 0, 0));
        positions[1] = Vector3f(size, 0, 0);
        positions[2] = Vector3f(size, size, 0);
        positions[3] = Vector3f(0, size, 0);
        const int32_t triangles[6] = {0, 1, 2, 0, 2, 3};
        mesh->SetVertices(positions.data(), vertexCount);
        mesh->SetTriangles(triangles, 6, 0);
        m_Meshes.push_back(mesh);
        return mesh;
    }

    // A bar from x = -0.8 to 0.8, 0.3 high, facing -z, in five columns: the two left ones follow bone 0 (at
    // x = -0.8), the two right ones bone 1 (at the origin), the middle one both by half.
    Mesh* MakeBarMesh()
    {
        Mesh* mesh = MakeQuadMesh();
        std::vector<Vector3f> positions, normals;
        std::vector<BoneInfluence4> skin;
        for (int column = 0; column < 5; ++column)
            for (float y : {-0.15f, 0.15f})
            {
                positions.push_back(Vector3f(-0.8f + 0.4f * float(column), y, 0));
                normals.push_back(Vector3f(0, 0, -1));
                const float right = column < 2 ? 0.0f : column == 2 ? 0.5f : 1.0f;
                skin.push_back(BoneInfluence4{{1.0f - right, right, 0, 0}, {0, 1, 0, 0}});
            }
        std::vector<int32_t> triangles;
        for (int32_t c = 0; c < 4; ++c)
            for (int32_t k : {0, 1, 3, 0, 3, 2})
                triangles.push_back(2 * c + k);
        mesh->Clear(false);
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        mesh->SetNormals(normals.data(), uint32_t(normals.size()));
        mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0);
        Matrix4x4f bindposes[2];
        bindposes[0].SetTranslate(Vector3f(0.8f, 0, 0));
        bindposes[1].SetIdentity();
        mesh->SetBindposes(bindposes, 2);
        mesh->SetBoneWeights(skin.data(), uint32_t(skin.size()));
        return mesh;
    }

    // A skinned renderer drawing the bar, with its two bones as children; bone 1 turned about z.
    SkinnedMeshRenderer* MakeBentBar(float degrees)
    {
        Orrin::GameObject* go = CreateGameObjectWithTransform("Bar");
        m_Objects.push_back(go);
        std::vector<int32_t> bones;
        for (int i = 0; i < 2; ++i)
        {
            Orrin::GameObject* bone = CreateGameObjectWithTransform(i == 0 ? "Bone 0" : "Bone 1");
            Transform* t = bone->GetTransformComponent();
            t->SetParent(go->GetTransformComponent());
            t->SetLocalPosition(Vector3f(i == 0 ? -0.8f : 0.0f, 0, 0));
            if (i == 1)
                t->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), degrees * 3.14159265f / 180.0f));
            bones.push_back(t->GetInstanceID());
        }
        auto* renderer = static_cast<SkinnedMeshRenderer*>(AddComponentToGameObject(go, SkinnedMeshRenderer::kClassID));
        renderer->SetQuality(2);
        renderer->SetBones(bones);
        renderer->SetMesh(MakeBarMesh()->GetInstanceID());
        renderer->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return renderer;
    }

    // A bare game object with a transform, destroyed by Clear.
    Orrin::GameObject* MakeTrackedObject(const char* name)
    {
        Orrin::GameObject* go = CreateGameObjectWithTransform(name);
        m_Objects.push_back(go);
        return go;
    }
    // Destroys one object made here now, before Clear.
    void DestroyTracked(Orrin::GameObject* go)
    {
        std::erase(m_Objects, go);
        DestroyObjectImmediately(go);
    }

private:
    std::vector<Orrin::GameObject*> m_Objects;
    std::vector<Mesh*> m_Meshes;
};

// The world on the null device.
class RendererTest : public testing::Test, public RendererWorld
{
protected:
    void SetUp() override { SetGfxDevice(&device); }
    void TearDown() override
    {
        Clear();
        SetGfxDevice(nullptr);
    }

    NullGfxDevice device;
};

// A unit cube of 24 vertices with face normals, centred on the origin and wound clockwise seen from outside.
inline Mesh* MakeCube(RendererWorld& world)
{
    Mesh* mesh = world.MakeQuadMesh();
    std::vector<Vector3f> positions, normals;
    std::vector<int32_t> triangles;
    const Vector3f axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f})
        {
            const Vector3f n = axes[axis] * side;
            const Vector3f u = axes[(axis + 1) % 3] * 0.5f;
            const Vector3f v = axes[(axis + 2) % 3] * (0.5f * side);
            const int32_t base = int32_t(positions.size());
            for (const Vector3f& corner : {n * 0.5f - u - v, n * 0.5f + u - v, n * 0.5f + u + v, n * 0.5f - u + v})
            {
                positions.push_back(corner);
                normals.push_back(n);
            }
            for (int32_t k : {0, 1, 2, 0, 2, 3})
                triangles.push_back(base + k);
        }
    mesh->Clear(false);
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0);
    return mesh;
}
