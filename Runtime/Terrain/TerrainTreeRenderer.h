#pragma once

#include <vector>

#include "Runtime/Math/Vector3.h"

class AABB;
class Camera;
class Light;
class TreeDatabase;
struct SceneNode;

// Draws the trees of one terrain for one camera: near trees as their meshes, far ones as billboards.
class TerrainTreeRenderer
{
public:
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
    void Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance, float treeDistance,
                float crossFadeLength, int maximumFullLODCount, int layer);
    // The mesh-tree renderers of the last Render, appended to a camera's one-frame lists.
    void CollectTreeRenderers(std::vector<SceneNode>& entries, std::vector<AABB>& bounds) const;

    int GetReloadCount() const { return m_ReloadCount; }

private:
    TreeDatabase* m_Database;
    Vector3f m_TerrainPosition;
    int m_LightmapIndex;
    int m_ReloadCount = 0;
};
