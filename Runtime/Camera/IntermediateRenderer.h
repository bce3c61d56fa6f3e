#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RendererScene.h"

class Camera;
class Mesh;
class Object;

// A one-frame renderer: one mesh, one material and a fixed matrix, with no game object. Queued by mesh draws
// from scripts, terrain and canvases, destroyed when its list is cleared.
class IntermediateRenderer : public BaseRenderer
{
public:
    ~IntermediateRenderer() override;

    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int materialInstanceID, int layer,
                    bool castShadows, bool receiveShadows);

    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    int GetMaterialID(int /*index*/) const override { return m_Material; }
    uint32_t GetLayerMask() const { return m_Layer < 32 ? 1u << m_Layer : 0u; }

    // The used asset is being deleted / changed (the mesh tells its users).
    virtual void OnAssetDeleted() = 0;
    virtual void OnAssetChanged() {}

    // A copy of the caller's property values (value words and name indices), shown to the device at draw.
    void SetPropertyBlock(const Vector4f* values, const int32_t* names, int count);
    bool HasPropertyBlock() const { return !m_PropertyNames.empty(); }

    // Back to its pool.
    virtual void Destroy() = 0;

protected:
    IntermediateRenderer();

    int m_Material = 0;
    int m_Layer = 0;
    std::vector<Vector4f> m_PropertyValues;
    std::vector<int32_t> m_PropertyNames;
};

class MeshIntermediateRenderer : public IntermediateRenderer
{
public:
    MeshIntermediateRenderer();
    ~MeshIntermediateRenderer() override;

    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, int materialInstanceID,
                    int layer, bool castShadows, bool receiveShadows, int subMeshIndex);

    void Render(int subsetIndex, const VertexChannelMap& channels) override;
    int GetSubsetIndex(int /*materialIndex*/) const override { return m_SubMeshIndex; }
    void OnAssetDeleted() override { m_Mesh = nullptr; }
    void Destroy() override;

    Mesh* GetMesh() const { return m_Mesh; }

private:
    Mesh* m_Mesh = nullptr;
    int m_SubMeshIndex = 0;
};

class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer
{
public:
    explicit MeshIntermediateRendererWithDistanceSortingOrder(int sortingOrder) : m_SortingOrder(sortingOrder) {}
    int16_t GetDistanceSortingOrder() const override { return int16_t(m_SortingOrder); }
    void Destroy() override;

private:
    int m_SortingOrder;
};


// The scene's shared list, drawn by every camera; the frame loop clears it once per frame.
IntermediateRendererList& GetSceneIntermediateRenderers();

// Set by the camera class: the camera's own list, for draws queued for one camera.
using CameraIntermediateListGetter = IntermediateRendererList& (*)(Camera& camera);
void SetCameraIntermediateListGetter(CameraIntermediateListGetter getter);

// Queues mesh at matrix with the material for this frame: for the camera only, or for every camera when it is
// null. Out-of-range submeshes become 0, layers of 32 and above 0.
MeshIntermediateRenderer* QueueMeshDraw(const Matrix4x4f& matrix, Mesh* mesh, int materialInstanceID, int layer,
                                        bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera);
MeshIntermediateRenderer* QueueMeshDrawWithSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, int sortingOrder,
                                                        const AABB& localBounds, int materialInstanceID, int layer,
                                                        bool castShadows, bool receiveShadows, int subMeshIndex,
                                                        Camera* camera);

// Drawing a mesh subset, installed by the renderers module (meshes draw through their vertex buffers there).
using MeshSubsetDrawer = void (*)(Mesh& mesh, int subsetIndex, const VertexChannelMap& channels);
void SetMeshSubsetDrawer(MeshSubsetDrawer drawer);
