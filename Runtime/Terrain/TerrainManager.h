#pragma once

#include <list>

#include "Runtime/Core/TerrainManagerInterface.h"

// The terrain module's interface object: the enabled terrains in the order they were enabled, the one enabled
// last, height and size answers for physics and navigation, and the per-camera terrain pass.
class TerrainManager : public ITerrainManager
{
public:
    TerrainManager() = default;
    ~TerrainManager() override = default;

    PhysicsHeightField* GetNxHeightField(Heightmap& heightmap) override;
    int GetMaterialIndex(Heightmap& heightmap) override;
    Vector3f GetTerrainSize(Heightmap& heightmap) override;
    bool SampleTerrainHeight(Object* terrainData, const Vector3f& terrainPosition, const Vector3f& worldPosition,
                             float& height) override;
    void CullAllTerrains(int cullingMask) override;
    void SetLightmapIndexOnAllTerrains(int lightmapIndex) override;
    void AddTerrainAndSetActive(TerrainInstance* terrain) override;
    void RemoveTerrain(TerrainInstance* terrain) override;
    TerrainInstance* GetActiveTerrain() override { return m_ActiveTerrain; }
    const std::list<TerrainInstance*>& GetActiveTerrains() override { return m_ActiveTerrains; }
    void UnloadTerrainsFromGfxDevice() override;
    void ReloadTerrainsToGfxDevice() override;
    void CollectTerrainTreeRenderers(std::vector<SceneNode>& entries, std::vector<AABB>& bounds) override;

private:
    std::list<TerrainInstance*> m_TempCulledTerrains;
    std::list<TerrainInstance*> m_ActiveTerrains;
    TerrainInstance* m_ActiveTerrain = nullptr;
};

// Made at the terrain asset's class start-up and kept in the engine's terrain-manager slot.
TerrainManager* CreateTerrainManager();
int DestroyTerrainManager();
// The manager in the slot, or null.
TerrainManager* GetTerrainManager();
