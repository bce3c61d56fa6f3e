#pragma once

#include <memory>
#include <vector>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Utilities/BlockArena.h"

class AABB;
class Camera;
class Light;
class Matrix4x4f;
class Mesh;
class MeshIntermediateRenderer;
class Plane;
class TreeDatabase;
class TreeImposterAtlas;
struct SceneNode;
struct TreeCullingNode;
namespace Orrin
{
class Material;
}

// Draws the trees of one terrain for one camera, chosen each frame by their horizontal distance: near trees as
// their prototype meshes (one renderer per submesh, made once and re-configured per frame), trees in the
// cross-fade band as the same meshes squashed toward a camera-facing plane, far trees as camera-facing
// billboards from the imposter atlas: whole culling-tree leaves as one mesh each, single trees near the
// billboard distance as one dynamic mesh sorted far to near.
class TerrainTreeRenderer
{
public:
    static constexpr int kLeafCapacity = 500;
    // 16-bit indices reach 65,536 vertices: 16,384 trees of four each.
    static constexpr int kTreesPerBillboardMesh = 16384;

    TerrainTreeRenderer(TreeDatabase* database, const Vector3f& terrainPosition, int lightmapIndex);
    ~TerrainTreeRenderer();
    TerrainTreeRenderer(const TerrainTreeRenderer&) = delete;
    TerrainTreeRenderer& operator=(const TerrainTreeRenderer&) = delete;

    // The database has gained one instance, at its end.
    void AddTree();
    // The database's instances changed as a whole.
    void ReloadTrees();
    // Trees went around the point (normalised x, z, 0): the renderer reloads them.
    void RemoveTrees(const Vector3f& point, float radius, int prototypeIndex);
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    // maximumFullLODCount is accepted and not used: the number of mesh trees is not capped.
    void Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance, float treeDistance,
                float crossFadeLength, int maximumFullLODCount, int layer);
    // The culling pass of Render for a camera at the position with the world-to-clip matrix: fills the mesh trees,
    // the billboard leaves (their meshes made or re-sorted) and the near billboards sorted far to near, and drops
    // the meshes of leaves no longer drawn. Render sets the distances first.
    void CullTrees(const Vector3f& cameraPosition, const Matrix4x4f& worldToClip);
    void SetDistances(float sqrTreeDistance, float crossFadeLength, float sqrMeshDistance);
    // The mesh-tree renderers of the last Render, appended to a camera's one-frame lists.
    void CollectTreeRenderers(std::vector<SceneNode>& entries, std::vector<AABB>& bounds) const;

    // Fills the mesh with four vertices per listed tree (the shader spreads them to face the camera) and, with
    // indices, the triangles in list order. At most kTreesPerBillboardMesh trees.
    void BuildBillboardMesh(Mesh& mesh, const int* trees, int count, bool withIndices) const;
    // Indices of a leaf's billboard mesh, back to front for a camera in the region around the leaf (0 to 8).
    void SortLeafBillboard(TreeCullingNode& leaf, int region) const;
    // The five billboard vectors for the camera, when billboards are on.
    void SetBillboardCameraProperties(Camera& camera);
    // The first four lights as the global tree light directions and colours; the other colour slots zeroed.
    static void SetTreeLightGlobals(const std::vector<Light*>& lights);

    bool IsInert() const { return m_Database == nullptr; }
    int GetReloadCount() const { return m_ReloadCount; }
    const TreeCullingNode* GetCullingTree() const { return m_CullingTree.get(); }
    const std::vector<int>& GetMeshTrees() const { return m_MeshTrees; }
    const std::vector<TreeCullingNode*>& GetBillboardLeaves() const { return m_BillboardLeaves; }
    const std::vector<int>& GetNearBillboards() const { return m_NearBillboards; }
    // One per kTreesPerBillboardMesh near billboards; built meshes beyond those of the last frame stay empty.
    const std::vector<Mesh*>& GetNearBillboardMeshes() const { return m_NearBillboardMeshes; }
    Orrin::Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    const PropertyValueList& GetBillboardProperties() const { return m_BillboardProperties; }
    TreeImposterAtlas* GetImposter() const { return m_Imposter.get(); }
    // The renderers of tree i (none for a tree without a mesh).
    int GetRendererCount(int tree) const;
    MeshIntermediateRenderer* GetRenderer(int tree, int submesh) const;
    float GetSqrTreeDistance() const { return m_SqrTreeDistance; }
    float GetSqrMeshDistance() const { return m_SqrMeshDistance; }
    float GetCrossFadeLength() const { return m_CrossFadeLength; }

private:
    struct TreeRenderers
    {
        int firstRenderer = -1;
        int rendererCount = 0;
    };

    void CreateTreeRenderers(int tree);
    void DeleteTreeRenderers();
    void DestroyBillboardLeaves();
    void RebuildCullingTree();
    void CullNode(TreeCullingNode* node, const Plane planes[6], const Vector3f& cameraPosition);
    void UpdateLeafBillboard(TreeCullingNode& leaf);
    void QueueBillboards(Camera& camera, int layer);
    void RenderMeshTrees(Camera& camera, int layer, float meshEnd);
    void BindAtlas();

    TreeDatabase* m_Database = nullptr;
    Orrin::Material* m_BillboardMaterial = nullptr;
    PropertyValueList m_BillboardProperties;
    Vector3f m_TerrainSize{0, 0, 0};
    Vector3f m_TerrainPosition{0, 0, 0};
    std::unique_ptr<TreeCullingNode> m_CullingTree;
    float m_SqrTreeDistance = 0.0f;
    float m_CrossFadeLength = 0.0f;
    float m_SqrMeshDistance = 0.0f;
    int m_LightmapIndex;
    std::vector<Mesh*> m_NearBillboardMeshes;
    std::vector<int> m_MeshTrees;
    std::vector<TreeCullingNode*> m_BillboardLeaves;
    std::vector<int> m_NearBillboards;
    std::unique_ptr<TreeImposterAtlas> m_Imposter;
    // Holds every mesh-tree renderer; released in bulk, after the list below has destroyed them.
    BlockArena m_RendererPool{8192, kMemTerrain};
    IntermediateRendererList m_TreeRenderers;
    std::vector<TreeRenderers> m_PerTree;
    int m_ReloadCount = 0;
};
