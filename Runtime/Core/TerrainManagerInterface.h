#pragma once

#include <list>
#include <vector>

#include "Runtime/Math/Vector3.h"

class AABB;
class Heightmap;
class Object;
class PhysicsHeightField;
class TerrainInstance;
struct SceneNode;

// The terrain module as the rest of the engine reaches it (GetTerrainManagerInterface); null without it. The
// cameras ask it to cull and queue what they see of every terrain, physics asks for height fields and sizes,
// and navigation for heights. Main thread only.
class ITerrainManager
{
public:
    virtual ~ITerrainManager() {}

    // The heightmap's height field in the physics kit, made on first use; null without a physics module.
    virtual PhysicsHeightField* GetNxHeightField(Heightmap& heightmap) = 0;
    // The kit index of the heightmap's default physic material, 0 without one.
    virtual int GetMaterialIndex(Heightmap& heightmap) = 0;
    // (scale.x * (width - 1), scale.y, scale.z * (height - 1)).
    virtual Vector3f GetTerrainSize(Heightmap& heightmap) = 0;
    // The world height under worldPosition of a terrain asset placed at terrainPosition; false for an object
    // that is no terrain asset or a point outside it (its edges belong to it).
    virtual bool SampleTerrainHeight(Object* terrainData, const Vector3f& terrainPosition,
                                     const Vector3f& worldPosition, float& height) = 0;
    // The current camera's pass over every enabled terrain on a layer of the mask.
    virtual void CullAllTerrains(int cullingMask) = 0;
    virtual void SetLightmapIndexOnAllTerrains(int lightmapIndex) = 0;
    virtual void AddTerrainAndSetActive(TerrainInstance* terrain) = 0;
    virtual void RemoveTerrain(TerrainInstance* terrain) = 0;
    virtual TerrainInstance* GetActiveTerrain() = 0;
    virtual const std::list<TerrainInstance*>& GetActiveTerrains() = 0;
    virtual void UnloadTerrainsFromGfxDevice() = 0;
    virtual void ReloadTerrainsToGfxDevice() = 0;
    // Appends the current camera's tree renderers of its last pass to the camera's cull lists.
    virtual void CollectTerrainTreeRenderers(std::vector<SceneNode>& entries, std::vector<AABB>& bounds) = 0;
};
