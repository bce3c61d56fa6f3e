#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Physics/Physics.h"

// OrrinEngine.Terrain, the component that draws a terrain asset, with the asset's script face TerrainData, the
// placed-tree record TreeInstance and the terrain's collider. The settings live in the script object: they are
// serialized with it and pushed into the native terrain instance when it is made, and again whenever a getter
// finds the native value different.

namespace OrrinEngine
{
class Material;

#define ORRIN_ENUM_TerrainRenderFlags(ENTRY) \
    ENTRY(heightmap, 1) \
    ENTRY(trees, 2) \
    ENTRY(details, 4) \
    ENTRY(all, 7)
enum class TerrainRenderFlags : int32_t
{
    ORRIN_ENUM_TerrainRenderFlags(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TerrainRenderFlags);

#define ORRIN_ENUM_TerrainChangedFlags(ENTRY) \
    ENTRY(NoChange, 0) \
    ENTRY(Heightmap, 1) \
    ENTRY(TreeInstances, 2) \
    ENTRY(DelayedHeightmapUpdate, 4) \
    ENTRY(FlushEverythingImmediately, 8) \
    ENTRY(RemoveDirtyDetailsImmediately, 16) \
    ENTRY(WillBeDestroyed, 256)
enum class TerrainChangedFlags : int32_t
{
    ORRIN_ENUM_TerrainChangedFlags(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TerrainChangedFlags);

// A placed tree: its position in the terrain's normalised coordinates, its scales, colours and prototype.
struct TreeInstance
{
    Vector3 m_Position;
    float m_WidthScale = 0;
    float m_HeightScale = 0;
    Color32 m_Color;
    Color32 m_LightmapColor;
    int32_t m_Index = 0;
    float m_TemporaryDistance = 0;
};
SCRIPT_STRUCT(TreeInstance);

class TerrainData : public Object
{
    SCRIPT_CLASS(TerrainData)
public:
    TerrainData() {}
    // Whether the game object is among the asset's users (the enabled terrains that draw it).
    bool HasUser(GameObject* user);
};

class TerrainCollider : public Collider
{
    SCRIPT_CLASS(TerrainCollider)
public:
    TerrainCollider() {}
    TerrainData* get_terrainData();
    // A new asset rebuilds the collider's shapes.
    void set_terrainData(TerrainData* value);
};

class Terrain : public ScriptBehaviour
{
    SCRIPT_CLASS(Terrain)
public:
    Terrain() {}

    // The native instance, made on first use with the cached settings pushed into it.
    intptr_t get_InstanceObject();
    void set_InstanceObject(intptr_t value) { m_TerrainInstance = value; }

    TerrainData* get_terrainData();
    void set_terrainData(TerrainData* value);
    float get_treeDistance();
    void set_treeDistance(float value);
    float get_treeBillboardDistance();
    void set_treeBillboardDistance(float value);
    float get_treeCrossFadeLength();
    void set_treeCrossFadeLength(float value);
    int32_t get_treeMaximumFullLODCount();
    void set_treeMaximumFullLODCount(int32_t value);
    float get_detailObjectDistance();
    void set_detailObjectDistance(float value);
    float get_detailObjectDensity();
    void set_detailObjectDensity(float value);
    float get_heightmapPixelError();
    void set_heightmapPixelError(float value);
    float get_basemapDistance();
    void set_basemapDistance(float value);
    float get_splatmapDistance() { return get_basemapDistance(); }
    void set_splatmapDistance(float value) { set_basemapDistance(value); }
    int32_t get_heightmapMaximumLOD();
    void set_heightmapMaximumLOD(int32_t value);
    bool get_castShadows();
    void set_castShadows(bool value);
    int32_t get_lightmapIndex();
    void set_lightmapIndex(int32_t value);
    int32_t get_lightmapSize();
    void set_lightmapSize(int32_t value);
    bool get_drawTreesAndFoliage();
    void set_drawTreesAndFoliage(bool value);
    bool get_collectDetailPatches();
    void set_collectDetailPatches(bool value);
    Material* get_materialTemplate();
    void set_materialTemplate(Material* value);
    TerrainRenderFlags get_editorRenderFlags();
    void set_editorRenderFlags(TerrainRenderFlags value);

    void SetLightmapIndex(int32_t value) { set_lightmapIndex(value); }
    void ShiftLightmapIndex(int32_t offset) { set_lightmapIndex(get_lightmapIndex() + offset); }
    // The height of the terrain under the point, measured from the terrain's own position.
    float SampleHeight(Vector3 worldPosition);
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(TreeInstance instance);
    // Trees of the prototype (any for -1) within the radius of the point, in the trees' normalised coordinates.
    void RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex);
    void SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom);
    Vector3 GetPosition();
    void Flush();
    void OnTerrainChanged(TerrainChangedFlags flags);

    void OnEnable();
    void OnDisable();
    void OnDestroy();

    static Terrain* get_activeTerrain();
    static ScriptRuntime::ArrayOf<Terrain*>* get_activeTerrains();
    static GameObject* CreateTerrainGameObject(TerrainData* assignTerrain);
    static void ReconnectTerrainData();

    TerrainData* m_TerrainData = nullptr;
    float m_TreeDistance = 5000;
    float m_TreeBillboardDistance = 50;
    float m_TreeCrossFadeLength = 5;
    int32_t m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80;
    float m_DetailObjectDensity = 1;
    float m_HeightmapPixelError = 5;
    float m_SplatMapDistance = 1000;
    int32_t m_HeightmapMaximumLOD = 0;
    bool m_CastShadows = true;
    int32_t m_LightmapIndex = -1;
    int32_t m_LightmapSize = 1024;
    bool m_DrawTreesAndFoliage = true;
    bool m_CollectDetailPatches = true;
    Material* m_MaterialTemplate = nullptr;

private:
    intptr_t m_TerrainInstance = 0;
};

}
