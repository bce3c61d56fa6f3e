#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/Heightmap.h"

class Camera;
class SplatMaterialCache;
class TerrainData;
class VBO;
namespace Orrin
{
class Material;
}

// One patch of the quadtree: the node's buffer while it is drawn, what it draws, and its selection state. What
// the selection reads comes first, in one cache line.
struct alignas(64) QuadTreeNode
{
    enum State
    {
        kHidden = 0,
        kSplit = 1,
        kDrawn = 2,
    };
    enum Flags : uint8_t
    {
        kNear = 1,
        kVerticesStale = 2,
        kIndicesStale = 4,
    };

    AABB worldBounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    float maxError = 1.0f;
    int32_t state = kHidden;
    int32_t x = 0;
    int32_t y = 0;
    int32_t level = 0;
    uint8_t flags = 0;

    int32_t previousState = kHidden;
    int32_t edgeMask = -1;
    VBO* mesh = nullptr;
    PatchDrawParams draw;
    AABB localBounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
};

// What the patch selection takes of a camera.
struct TerrainLodView
{
    Vector3f position{0, 0, 0};
    float fieldOfView = 60.0f; // vertical, in degrees
    float nearPlane = 0.3f;
    float pixelHeight = 1.0f;
};

// Draws one terrain's heightmap for one camera: a complete quadtree of 17 x 17 patches, of which each frame
// selects the ones to draw by camera distance and geometric error, restricted so that touching drawn patches
// (across neighbour terrains too) are at most one level apart, with the borders to coarser patches stitched.
// Each drawn patch is one intermediate renderer per material. Main thread.
class TerrainRenderer
{
public:
    enum Direction
    {
        kLeft = 0,
        kRight = 1,
        kTop = 2,
        kBottom = 3,
    };

    TerrainRenderer(int terrainDataID, const Vector3f& position, int lightmapIndex);
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    void SetNeighbors(TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom, TerrainRenderer* left);
    const TerrainRenderer* GetNeighbor(int direction) const;
    void PrepareLod(Camera& camera, int maximumLOD, float pixelError, float basemapDistance);
    void PrepareLod(const TerrainLodView& view, int maximumLOD, float pixelError, float basemapDistance);
    void ForceSplits();
    void Render(Camera& camera, int layer, bool castShadows, Orrin::Material* materialTemplate);

    VBO* AcquireMesh();
    void ReleaseNodeMesh(QuadTreeNode& node);
    void ReloadAll();
    void ReloadPrecomputedError();
    void ReloadBounds();
    void ReleaseAllMeshes();
    void InvalidateAll();
    void UnloadVBOs() { InvalidateAll(); }
    // Buffers are made again on demand.
    void ReloadVBOs() {}

    QuadTreeNode* GetNode(int x, int y, int level);
    QuadTreeNode* GetNodeAndOwner(int x, int y, int level, TerrainRenderer*& owner)
    {
        owner = nullptr;
        if (level < 0 || level > m_Levels || m_Nodes.empty())
            return nullptr;
        const int d = 1 << (m_Levels - level);
        if (x >= 0 && x < d && y >= 0 && y < d)
        {
            owner = this;
            return &m_Nodes[size_t(NodeIndex(x, y, level))];
        }
        return GetNodeAcrossBorder(x, y, level, d, owner);
    }
    // A child is always inside this terrain.
    QuadTreeNode* GetChildNode(const QuadTreeNode& node, int child)
    {
        if (node.level <= 0 || node.level > m_Levels || m_Nodes.empty())
            return nullptr;
        return &m_Nodes[size_t(NodeIndex(2 * node.x + (child & 1), 2 * node.y + (child >> 1), node.level - 1))];
    }
    QuadTreeNode* GetNeighborNode(const QuadTreeNode& node, int direction);
    QuadTreeNode* GetNeighborNodeAndOwner(const QuadTreeNode& node, int direction, TerrainRenderer*& owner);
    int GetEdgeMask(const QuadTreeNode& node);

    TerrainData* GetTerrainData() const;
    // Whether the renderer still exists with the nodes of that generation: a one-frame renderer queued by a
    // camera that has not drawn yet may outlive the renderer or a rebuild of its nodes.
    static bool IsAlive(const TerrainRenderer* renderer, uint32_t generation);
    uint32_t GetGeneration() const { return m_Generation; }
    int GetTerrainDataID() const { return m_TerrainData; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    int GetLevels() const { return m_Levels; }
    int GetFinestLevel() const { return m_FinestLevel; }
    float GetLodScale() const { return m_LodScale; }
    const Vector3f& GetPosition() const { return m_Position; }
    std::vector<QuadTreeNode>& GetNodes() { return m_Nodes; }
    size_t GetFreeMeshCount() const { return m_FreeMeshes.size(); }
    // What the per-patch renderers of this frame draw with.
    Orrin::Material* GetBaseMapMaterial() const { return m_BaseMapMaterial; }
    int GetPassCount() const { return m_PassCount; }

private:
    void BuildNodes();
    QuadTreeNode* GetNodeAcrossBorder(int x, int y, int level, int d, TerrainRenderer*& owner);
    int NodeIndex(int x, int y, int level) const
    {
        return m_LevelStarts[size_t(level)] + x + y * (1 << (m_Levels - level));
    }
    QuadTreeNode& Root() { return m_Nodes.back(); }
    bool IsNear(const QuadTreeNode& node) const;
    float SquaredDistanceTo(const QuadTreeNode& node) const;
    void SelectNode(QuadTreeNode& node);
    void SetChildrenState(QuadTreeNode& node, int state);
    void ForceSplits(QuadTreeNode& node);
    int SidesToRestrict(const QuadTreeNode& node, QuadTreeNode* const children[4]) const;
    void RestrictSides(QuadTreeNode& node, int sides);
    void ForceSplitParent(QuadTreeNode& node);
    void RenderNode(QuadTreeNode& node);
    void HideNode(QuadTreeNode& node);
    void UpdateNodeMesh(QuadTreeNode& node);
    void DrawNode(QuadTreeNode& node);

    TerrainRenderer* m_Neighbors[4] = {};
    Vector3f m_Scale{1, 1, 1};
    std::vector<QuadTreeNode> m_Nodes;
    // The patches the last selection split with drawn children against another parent's patches, and those sides.
    struct SplitNode
    {
        QuadTreeNode* node;
        int sides;
    };
    std::vector<SplitNode> m_SplitNodes;
    // Where each level's nodes start in m_Nodes, finest first.
    std::vector<int> m_LevelStarts;
    int m_Levels = 0;
    std::unique_ptr<SplatMaterialCache> m_SplatMaterials;
    Vector3f m_Position;
    bool m_CastShadows = true;
    Vector3f m_CameraPosition{0, 0, 0};
    int m_FinestLevel = 0;
    float m_LodScale = 1.0f;
    float m_SquaredBasemapDistance = 0.0f;
    int m_Layer = 0;
    Camera* m_Camera = nullptr;
    Orrin::Material* m_BaseMapMaterial = nullptr;
    int m_PassCount = 0;
    Orrin::Material* const* m_PassMaterials = nullptr;
    int m_TerrainData;
    int m_LightmapIndex;
    std::list<VBO*> m_FreeMeshes;
    uint32_t m_Generation;
};
