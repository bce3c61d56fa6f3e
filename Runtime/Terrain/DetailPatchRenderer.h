#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"

class Camera;

// Draws the grass and detail objects of one terrain around one camera, patch by patch.
class DetailPatchRenderer
{
public:
    DetailPatchRenderer(int terrainDataID, const Vector3f& position, int lightmapIndex);
    ~DetailPatchRenderer();
    DetailPatchRenderer(const DetailPatchRenderer&) = delete;
    DetailPatchRenderer& operator=(const DetailPatchRenderer&) = delete;

    // Drops every cached patch mesh.
    void ResetAllPatches();
    // Drops the cached meshes of the patches the detail database marks dirty.
    void ResetDirtyPatches();
    void SetLightmapIndex(int index) { m_LightmapIndex = uint8_t(index); }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void Render(Camera& camera, float viewDistance, int layer, float detailDensity, bool collectDetailPatches);

    int GetResetCount() const { return m_ResetCount; }
    int GetDirtyResetCount() const { return m_DirtyResetCount; }

private:
    int m_TerrainData;
    Vector3f m_Position;
    uint8_t m_LightmapIndex;
    int m_ResetCount = 0;
    int m_DirtyResetCount = 0;
};
