#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"

class BaseRenderer;

// One renderer in the scene, as culling reads it.
struct SceneNode
{
    BaseRenderer* renderer = nullptr;
    int32_t layer = 0;
    int32_t occlusionIndex = -1;
    int32_t lodGroupIndex = 0;
    uint32_t lodMask = 0;
    bool wantsWillRender = false;
    bool boundsDirty = false;
    bool pendingRemoval = false;
};

// The culling registry of everything that can be drawn: a compact array of nodes with their world bounds.
// Renderers add and remove themselves and queue bounds changes; culling reads the arrays in bulk.
class RendererScene
{
public:
    // The node index; the renderer's world bounds are taken at once.
    int AddRenderer(BaseRenderer* renderer);
    // Moves the last node into the freed slot (telling its renderer); "Invalid SceneHandle" and null for a bad
    // index.
    BaseRenderer* RemoveRenderer(int index);
    // Queues the node once until the next UpdateDirtyBounds.
    void MarkBoundsDirty(int index);
    void UpdateDirtyBounds();

    int GetNodeCount() const { return int(m_Nodes.size()); }
    SceneNode& GetNode(int index) { return m_Nodes[index]; }
    const AABB& GetBounds(int index) const { return m_Bounds[index]; }
    AABB& GetBoundsForWrite(int index) { return m_Bounds[index]; }
    const std::vector<int32_t>& GetDirtyNodes() const { return m_DirtyNodes; }

private:
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<uint8_t> m_Visibility;
    std::vector<int32_t> m_DirtyNodes;
};

RendererScene& GetRendererScene();

