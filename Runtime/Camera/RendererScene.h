#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"

class BaseRenderer;
namespace Occlusion
{
struct Tome;
struct Query;
} // namespace Occlusion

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

// A run of nodes with their bounds, as culling reads it.
struct RendererCullList
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    int32_t count = 0;
};

// One-frame renderers with their world bounds (same index). The scene holds the list every camera culls; each
// camera holds one of its own.
struct IntermediateRendererList
{
    IntermediateRendererList() = default;
    ~IntermediateRendererList();
    IntermediateRendererList(const IntermediateRendererList&) = delete;
    IntermediateRendererList& operator=(const IntermediateRendererList&) = delete;

    std::vector<SceneNode> entries;
    std::vector<AABB> worldBounds;

    // The renderer's layer is taken now; its bounds are fixed for the frame.
    void Add(BaseRenderer* renderer, const AABB& bounds);
    // Destroys the renderers from index `from` on and drops their entries.
    void Clear(int from = 0);
    int GetCount() const { return int(entries.size()); }
    RendererCullList GetCullList() const;
};

// Visibility bits per node.
enum SceneNodeVisibility : uint8_t
{
    kVisibleThisFrame = 1,
    kVisibleLastFrame = 2,
    kBecameVisibleNotified = 4,
};

// The culling registry of everything that can be drawn: a compact array of nodes with their world bounds and
// visibility. Renderers add and remove themselves and queue bounds changes; culling reads the arrays in bulk.
// The first nodes (the static part) are the objects of the scene's occlusion data, node i being object i.
class RendererScene
{
public:
    RendererScene() = default;
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // The node index, or -1 while renderer callbacks run; the renderer's world bounds are taken at once.
    int AddRenderer(BaseRenderer* renderer);
    // Moves the last node into a freed dynamic slot (telling its renderer); a static slot becomes a hole. While
    // callbacks run the removal waits for ApplyPendingRemovals. "Invalid SceneHandle" and null for a bad index.
    BaseRenderer* RemoveRenderer(int index);
    // Queues the node once until the next UpdateDirtyBounds.
    void MarkBoundsDirty(int index);
    void UpdateDirtyBounds();

    int GetNodeCount() const { return int(m_Nodes.size()); }
    SceneNode& GetNode(int index) { return m_Nodes[index]; }
    const AABB& GetBounds(int index) const { return m_Bounds[index]; }
    AABB& GetBoundsForWrite(int index) { return m_Bounds[index]; }
    uint8_t GetVisibility(int index) const { return m_Visibility[index]; }
    const std::vector<int32_t>& GetDirtyNodes() const { return m_DirtyNodes; }

    // Bulk views for culling.
    int GetStaticObjectCount() const;
    int GetDynamicObjectCount() const { return GetNodeCount() - GetStaticObjectCount(); }
    RendererCullList GetStaticCullList() const;
    RendererCullList GetDynamicCullList() const;

    // Renderer callbacks (became visible, will render) run between these; removals wait and additions fail.
    void BeginCallbacks() { ++m_CallbackDepth; }
    void EndCallbacks() { --m_CallbackDepth; }
    bool IsInCallbacks() const { return m_CallbackDepth > 0; }

    // Marks the nodes visible and tells the renderers that were not visible before.
    // Dynamic indices count from node firstDynamicNode: the scene's static count when the cull took its static
    // part as list 0, 0 when a cull without occlusion data listed every node as dynamic.
    void NotifyVisible(const int32_t* staticIndices, int staticCount, const int32_t* dynamicIndices, int dynamicCount,
                       int firstDynamicNode);
    // Once per frame: tells the renderers no camera saw this frame and rolls the bits over.
    void EndFrameVisibility();
    // Before each camera culls: rebuilds the static part when the occlusion data changed.
    void BeginCameraRender();
    // After each camera render.
    void ApplyPendingRemovals();
    int GetPendingRemovalCount() const { return int(m_PendingRemovals.size()); }

    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    void ClearIntermediateRenderers() { m_IntermediateRenderers.Clear(); }

    // The scene settings loaded or replaced their occlusion data.
    void OcclusionDataChanged();
    const Occlusion::Tome* GetOcclusionData() const { return m_OcclusionData; }
    int GetOcclusionDataSize() const { return m_OcclusionDataSize; }
    Occlusion::Query* GetOcclusionQuery() const { return m_OcclusionQuery; }

private:
    void RemoveNodeNow(int index);
    void MoveNode(int from, int to);
    void SwapNodes(int a, int b);
    void DropOcclusionState();
    void RebuildForOcclusionData();

    IntermediateRendererList m_IntermediateRenderers;
    std::vector<int32_t> m_PendingRemovals;
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<uint8_t> m_Visibility;
    std::vector<int32_t> m_DirtyNodes;
    Occlusion::Query* m_OcclusionQuery = nullptr;
    std::vector<uint8_t> m_GateStates;
    const Occlusion::Tome* m_OcclusionData = nullptr;
    int32_t m_OcclusionDataSize = 0;
    int32_t m_CallbackDepth = 0;
    bool m_RebuildRequested = false;
};

RendererScene& GetRendererScene();
