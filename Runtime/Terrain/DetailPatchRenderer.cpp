#include "Runtime/Terrain/DetailPatchRenderer.h"

DetailPatchRenderer::DetailPatchRenderer(int terrainDataID, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(terrainDataID), m_Position(position), m_LightmapIndex(uint8_t(lightmapIndex))
{
}

DetailPatchRenderer::~DetailPatchRenderer() = default;

void DetailPatchRenderer::ResetAllPatches()
{
    ++m_ResetCount;
}

void DetailPatchRenderer::ResetDirtyPatches()
{
    ++m_DirtyResetCount;
}

void DetailPatchRenderer::Render(Camera&, float, int, float, bool) {}
