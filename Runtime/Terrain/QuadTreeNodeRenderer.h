#pragma once

#include "Runtime/Camera/IntermediateRenderer.h"

struct QuadTreeNode;
class TerrainRenderer;

// The one-frame renderer of one terrain patch and material: when the render loop draws it, it brings the patch's
// buffer up to date (vertices, then indices, each only when the patch says they are stale) and draws the patch.
// From a pool of its own, never the general heap.
class QuadTreeNodeRenderer : public MeshIntermediateRenderer
{
public:
    // Queued on the camera's list of one-frame renderers, or the scene's without a camera.
    static QuadTreeNodeRenderer* Create(const Matrix4x4f& matrix, const AABB& localBounds, int materialInstanceID,
                                        int layer, bool castShadows, bool receiveShadows, Camera* camera);

    void SetNode(TerrainRenderer* terrainRenderer, QuadTreeNode* node);
    void Render(int subsetIndex, const VertexChannelMap& channels) override;

    static void* operator new(size_t size);
    static void operator delete(void* memory);

private:
    TerrainRenderer* m_TerrainRenderer = nullptr;
    QuadTreeNode* m_Node = nullptr;
    uint32_t m_Generation = 0;
};
