#pragma once

#include <cstddef>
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
    // For renderers kept across frames (terrain trees); layers of 32 and above become 0.
    void SetLayer(int layer) { m_Layer = layer >= 0 && layer < 32 ? layer : 0; }

    // The used asset is being deleted / changed (the mesh tells its users).
    virtual void OnAssetDeleted() = 0;
    virtual void OnAssetChanged() {}

    // A copy of a property block (its entry records and value words, as the shaders module lays them out),
    // handed to the device before the draw.
    void SetPropertyBlock(const void* entries, int entryCount, int entrySize, const uint32_t* words, int wordCount);
    bool HasPropertyBlock() const { return m_PropertyEntryCount != 0; }
    const void* GetPropertyEntries() const { return m_PropertyEntries.data(); }
    int GetPropertyEntryCount() const { return m_PropertyEntryCount; }
    const uint32_t* GetPropertyWords() const { return m_PropertyWords.data(); }
    int GetPropertyWordCount() const { return int(m_PropertyWords.size()); }

protected:
    IntermediateRenderer();

    int m_Material = 0;
    int m_Layer = 0;
    std::vector<uint8_t> m_PropertyEntries;
    std::vector<uint32_t> m_PropertyWords;
    int m_PropertyEntryCount = 0;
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

    // From the class's fixed-block pool: lists destroy their renderers with delete.
    static void* operator new(size_t size);
    static void operator delete(void* memory);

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

    static void* operator new(size_t size);
    static void operator delete(void* memory);

private:
    int m_SortingOrder;
};

// Queues mesh at matrix with the material for this frame: into the camera's own list, or the renderer scene's
// (drawn by every camera) when it is null. Out-of-range submeshes become 0, layers of 32 and above 0.
MeshIntermediateRenderer* QueueMeshDraw(const Matrix4x4f& matrix, Mesh* mesh, int materialInstanceID, int layer,
                                        bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera);
MeshIntermediateRenderer* QueueMeshDrawWithSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, int sortingOrder,
                                                        const AABB& localBounds, int materialInstanceID, int layer,
                                                        bool castShadows, bool receiveShadows, int subMeshIndex,
                                                        Camera* camera);

// Drawing a mesh subset with the renderer's property block, installed by the renderers module (meshes draw
// through their vertex buffers there).
using MeshSubsetDrawer = void (*)(const IntermediateRenderer& renderer, Mesh& mesh, int subsetIndex,
                                  const VertexChannelMap& channels);
void SetMeshSubsetDrawer(MeshSubsetDrawer drawer);
