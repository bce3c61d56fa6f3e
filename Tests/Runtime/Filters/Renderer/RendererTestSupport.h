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
#include "Runtime/Filters/Renderer/MeshFilter.h"
#include "Runtime/Filters/Renderer/MeshRenderer.h"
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
        ResolveClassMessageHandlers();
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
        Renderer::CleanupClass();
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
