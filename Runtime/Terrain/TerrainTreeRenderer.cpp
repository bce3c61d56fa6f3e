#include "Runtime/Terrain/TerrainTreeRenderer.h"

#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Math/AABB.h"

TerrainTreeRenderer::TerrainTreeRenderer(TreeDatabase* database, const Vector3f& terrainPosition, int lightmapIndex)
    : m_Database(database), m_TerrainPosition(terrainPosition), m_LightmapIndex(lightmapIndex)
{
}

TerrainTreeRenderer::~TerrainTreeRenderer() = default;

void TerrainTreeRenderer::AddTree()
{
    ReloadTrees();
}

void TerrainTreeRenderer::ReloadTrees()
{
    ++m_ReloadCount;
}

void TerrainTreeRenderer::RemoveTrees(const Vector3f&, float, int)
{
    ReloadTrees();
}

void TerrainTreeRenderer::Render(Camera&, const std::vector<Light*>&, float, float, float, int, int) {}

void TerrainTreeRenderer::CollectTreeRenderers(std::vector<SceneNode>&, std::vector<AABB>&) const {}
