#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Renderer/Renderer.h"

class Mesh;
struct BatchInstance;

// Draws the mesh its filter gives it, one sub-mesh per material. It follows its mesh through the mesh's user
// list and keeps a CPU-scaled copy of it while the object's scale is not uniform.
class MeshRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(MeshRenderer, Renderer, 23)

    MeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateLocalAABB() override;
    void SetSubsetIndex(int index, int value) override;
    void Render(int subsetIndex, const VertexChannelMap& channels) override;
    int GetStaticBatchIndex() const override;
    int GetMeshBatchKey() const override;

    void SetSharedMesh(int meshInstanceID);
    int GetSharedMeshID() const { return m_MeshReference; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();
    // The cached mesh, or the scaled copy when the scale is not uniform and the mesh keeps its vertices.
    Mesh* GetMeshForRendering();
    bool HasScaledCopy() const { return m_ScaledCopy != nullptr; }
    void FreeScaledMesh();

    // A run of mesh items from the draw batcher: dynamic or static batches where they may, else one by one.
    static void RenderMultiple(BatchInstance* items, size_t count, const VertexChannelMap& channels);

private:
    struct ScaledCopy;

    void OnTransformChanged(MessagePayload& payload);
    void OnMeshBoundsChanged();
    void OnMeshDeleted();
    // Told directly by the mesh, so the cached pointer is dropped even where no message reaches the renderer.
    static void OnCachedMeshUser(void* renderer, Mesh& mesh, bool deleted);
    void OnMeshChanged();

    Mesh* m_CachedMesh = nullptr;
    int32_t m_MeshReference = 0;
    ScaledCopy* m_ScaledCopy = nullptr;
    bool m_CheckScale = true;
    bool m_ScaledCopyStale = false;
};

// Whether small meshes are joined into dynamic batches (on unless the build turns it off).
void SetDynamicBatchingEnabled(bool enabled);
bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);
// Draws one sub-mesh of the mesh through its shared device buffer; nothing when the buffer cannot be made.
void DrawMeshSubset(Mesh& mesh, int subsetIndex, const VertexChannelMap& channels);
