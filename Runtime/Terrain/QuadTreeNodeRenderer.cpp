/*
 * Draws one terrain patch through a renderer that lives for a frame and comes from a fixed-block
 * pool. Create queues the renderer without a patch, SetNode then ties it to a quadtree node, and
 * Render refreshes the node's buffer and draws it. The mesh, the draw parameters and the stale
 * flags are kept in the node, so they carry over to the renderers of later frames.
 */
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"

#include <new>

#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Renderer/RendererProperties.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Utilities/FixedBlockPool.h"
#include "Runtime/Utilities/InitCallbacks.h"

namespace
{
constexpr int32_t kQuadTreeNodePoolBubbleSize = 65536;

FixedBlockPool* s_QuadTreeNodePool = nullptr;

// Does nothing when the pool exists, so the start-up callback and QuadTreeNodePool can both call
// it.
void CreateQuadTreeNodePool()
{
    if (s_QuadTreeNodePool == nullptr)
        s_QuadTreeNodePool = new (std::align_val_t(16)) FixedBlockPool(
            "QuadTreeNodeRenderer", sizeof(QuadTreeNodeRenderer), kQuadTreeNodePoolBubbleSize, kMemTerrain);
}

void DestroyQuadTreeNodePool()
{
    if (s_QuadTreeNodePool == nullptr)
        return;
    // The pool came from the aligned operator new, so its memory must go back through the matching
    // aligned delete; a plain delete expression could pick the unaligned one.
    s_QuadTreeNodePool->~FixedBlockPool();
    ::operator delete(s_QuadTreeNodePool, std::align_val_t(16));
    s_QuadTreeNodePool = nullptr;
}

[[maybe_unused]] const int s_QuadTreeNodePoolCallbacks =
    RegisterInitAndCleanupCallbacks(0, &CreateQuadTreeNodePool, &DestroyQuadTreeNodePool, 0);

// Made at engine start-up; reached before it only by tests, which get the pool then rather than a crash.
FixedBlockPool& QuadTreeNodePool()
{
    CreateQuadTreeNodePool();
    return *s_QuadTreeNodePool;
}
} // namespace

QuadTreeNodeRenderer* QuadTreeNodeRenderer::Create(const Matrix4x4f& matrix, const AABB& localBounds,
                                                   int materialInstanceID, int layer, bool castShadows,
                                                   bool receiveShadows, Camera* camera)
{
    auto* renderer = new QuadTreeNodeRenderer();
    // Initialize gets the matrix and local bounds before the list is given the world bounds.
    renderer->Initialize(matrix, nullptr, localBounds, materialInstanceID, layer, castShadows, receiveShadows, 0);
    IntermediateRendererList& list =
        camera != nullptr ? camera->GetIntermediateRenderers() : GetRendererScene().GetIntermediateRenderers();
    list.Add(renderer, renderer->GetWorldAABB());
    return renderer;
}

void QuadTreeNodeRenderer::SetNode(TerrainRenderer* terrainRenderer, QuadTreeNode* node)
{
    m_TerrainRenderer = terrainRenderer;
    m_Node = node;
    // The generation is taken along with the pointer, so that Render can tell this terrain
    // renderer from one that has gone since.
    m_Generation = terrainRenderer != nullptr ? terrainRenderer->GetGeneration() : 0;
}

void QuadTreeNodeRenderer::Render(int, const VertexChannelMap& channels)
{
    // IsAlive is asked before either pointer is dereferenced, because the terrain renderer may be
    // destroyed between queueing and drawing.
    if (m_TerrainRenderer == nullptr || m_Node == nullptr || !TerrainRenderer::IsAlive(m_TerrainRenderer, m_Generation))
        return;
    QuadTreeNode& node = *m_Node;
    if (node.mesh == nullptr)
        node.mesh = m_TerrainRenderer->AcquireMesh();
    // The stale flags stay set on this return, as on those below, so the next draw tries again.
    if (node.mesh == nullptr)
        return;
    if ((node.flags & QuadTreeNode::kVerticesStale) != 0)
    {
        TerrainData* data = m_TerrainRenderer->GetTerrainData();
        if (data == nullptr)
            return;
        // Fills node.draw and the node's bounds as well as the vertices; on frames with nothing
        // stale the draw call below reuses the stored values.
        data->GetHeightmap().UpdatePatchMesh(*node.mesh, node.draw, node.localBounds, node.x, node.y, node.level,
                                             node.edgeMask, m_TerrainRenderer);
        node.flags &= uint8_t(~QuadTreeNode::kVerticesStale);
    }
    if ((node.flags & QuadTreeNode::kIndicesStale) != 0)
    {
        TerrainData* data = m_TerrainRenderer->GetTerrainData();
        if (data == nullptr)
            return;
        data->GetHeightmap().UpdatePatchIndices(*node.mesh, node.draw, node.x, node.y, node.level, node.edgeMask);
        node.flags &= uint8_t(~QuadTreeNode::kIndicesStale);
    }
    if (m_CustomProperties != nullptr)
        ApplyRendererProperties(*m_CustomProperties);
    node.mesh->DrawVBO(channels, node.draw.firstIndexByte, node.draw.indexCount, GfxPrimitiveType(node.draw.topology),
                       node.draw.firstVertex, node.draw.vertexCount);
}

void* QuadTreeNodeRenderer::operator new(size_t size)
{
    // The pool's blocks are sizeof(QuadTreeNodeRenderer) big, so a derived class with more fields
    // would ask for more than a block.
    return QuadTreeNodePool().Allocate(uint32_t(size));
}

void QuadTreeNodeRenderer::operator delete(void* memory)
{
    QuadTreeNodePool().Deallocate(memory);
}
