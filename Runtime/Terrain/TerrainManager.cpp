/*
 * Keeps the enabled terrains in a list and runs the terrain pass over them for a camera.
 * CullAllTerrains works in separate loops: it selects levels of detail, links neighbours, evens
 * out patch levels across terrain borders and finally renders, since a later stage reads what the
 * earlier ones left in neighbouring renderers. The manager sits in an engine-wide slot that
 * CreateTerrainManager fills and DestroyTerrainManager empties. Terrains are held as plain
 * pointers, so one has to leave through RemoveTerrain before it is destroyed.
 */
#include "Runtime/Terrain/TerrainManager.h"

#include <algorithm>
#include <cfloat>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Terrain/DetailPatchRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TerrainTreeRenderer.h"

namespace
{
// The pass draws details and trees only past this distance.
constexpr double kTerrainMinimumDrawDistance = 0.001;

bool TerrainLayerInMask(int layer, int mask)
{
    // The range test comes first because shifting a 32-bit value by a negative count, or by 32 and
    // more, is undefined. Layer 8 gives the bit 0x100, so a mask of 0x300 accepts it and 0x200
    // does not.
    return layer >= 0 && layer < 32 && (uint32_t(mask) & (1u << layer)) != 0;
}

bool TerrainDrawsTrees(const TerrainInstance& terrain)
{
    // The comparison is strict: a tree distance of 0 switches trees off even with the flag and
    // drawTreesAndFoliage set.
    return (terrain.editorRenderFlags & kTerrainRenderTrees) != 0 && terrain.drawTreesAndFoliage &&
           double(terrain.treeDistance) > kTerrainMinimumDrawDistance;
}

bool TerrainDrawsDetails(const TerrainInstance& terrain)
{
    return (terrain.editorRenderFlags & kTerrainRenderDetails) != 0 && terrain.drawTreesAndFoliage &&
           double(terrain.detailObjectDistance) > kTerrainMinimumDrawDistance;
}

TerrainRenderer* CurrentTerrainRendererOf(TerrainInstance* terrain)
{
    return terrain != nullptr ? terrain->GetRenderers() : nullptr;
}
} // namespace

TerrainManager* CreateTerrainManager()
{
    auto* manager = new TerrainManager();
    SetTerrainManagerInterface(manager);
    return manager;
}

int DestroyTerrainManager()
{
    // Deletion goes through the interface pointer and relies on its virtual destructor. Clearing
    // the slot afterwards keeps GetTerrainManager from handing out the deleted object.
    if (ITerrainManager* manager = GetTerrainManagerInterface())
        delete manager;
    SetTerrainManagerInterface(nullptr);
    return 0;
}

TerrainManager* GetTerrainManager()
{
    // An unchecked downcast, valid as long as the slot holds what CreateTerrainManager put there.
    // Null stays null.
    return static_cast<TerrainManager*>(GetTerrainManagerInterface());
}

PhysicsHeightField* TerrainManager::GetNxHeightField(Heightmap& heightmap)
{
    return heightmap.GetNxHeightField();
}

int TerrainManager::GetMaterialIndex(Heightmap& heightmap)
{
    return heightmap.GetMaterialIndex();
}

Vector3f TerrainManager::GetTerrainSize(Heightmap& heightmap)
{
    return heightmap.GetSize();
}

// Returns false and leaves height untouched when the object is null, is no TerrainData, or the
// point lies outside the terrain in x or z. The world position's y plays no part.
bool TerrainManager::SampleTerrainHeight(Object* object, const Vector3f& terrainPosition,
                                         const Vector3f& worldPosition, float& height)
{
    if (object == nullptr || !object->IsDerivedFrom(TerrainData::kClassID))
        return false;
    const Heightmap& h = static_cast<TerrainData*>(object)->GetHeightmap();
    // Turns the offset from the terrain's corner into a fraction of its width. N samples span N -
    // 1 cells: with 513 samples at a scale of 2 the terrain is 1024 wide, and an offset of 256
    // gives u = 0.25. Both ends, 0 and 1, count as inside.
    const float u = (worldPosition.x - terrainPosition.x) * (1.0f / (h.GetScale().x * float(h.GetWidth() - 1)));
    if (u > 1.0f || u < 0.0f)
        return false;
    const float v = (worldPosition.z - terrainPosition.z) * (1.0f / (h.GetScale().z * float(h.GetHeight() - 1)));
    if (v > 1.0f || v < 0.0f)
        return false;
    height = terrainPosition.y + h.GetInterpolatedHeight(u, v);
    return true;
}

void TerrainManager::CullAllTerrains(int cullingMask)
{
    m_TempCulledTerrains.clear();
    for (TerrainInstance* terrain : m_ActiveTerrains)
    {
        if (!TerrainLayerInMask(terrain->GetLayer(), cullingMask))
            continue;
        // Added before the renderers are known to exist, so the loops below test for null again.
        m_TempCulledTerrains.push_back(terrain);
        const Vector3f position = terrain->GetPosition();
        // Patch bounds have the terrain position added when the nodes are built, so a moved
        // terrain is flushed. Recording the position first keeps the next pass from flushing
        // again.
        if (position != terrain->GetLastPosition())
        {
            terrain->SetLastPosition(position);
            terrain->Flush();
        }
        terrain->GarbageCollectRenderers();
        terrain->ApplyPendingChanges();
        TerrainCameraRenderers* set = terrain->GetOrCreateRenderers();
        if (set == nullptr)
            continue;
        terrain->GetTerrainData()->GetSplatDatabase().RebuildBaseMapIfDirty();
        // With the heightmap as the sole flag, FLT_MAX squares to infinity in PrepareLod, so
        // patches at any finite distance count as near and get the splat passes instead of the
        // base map.
        if ((terrain->editorRenderFlags & kTerrainRenderHeightmap) != 0)
            set->heightmap->PrepareLod(*set->camera, terrain->heightmapMaximumLOD, terrain->heightmapPixelError,
                                       terrain->editorRenderFlags == kTerrainRenderHeightmap ? FLT_MAX
                                                                                             : terrain->basemapDistance);
    }
    // Every neighbour is linked before any stitching starts.
    for (TerrainInstance* terrain : m_TempCulledTerrains)
    {
        TerrainRenderer* renderer = terrain->GetRenderers();
        if (renderer == nullptr || (terrain->editorRenderFlags & kTerrainRenderHeightmap) == 0)
            continue;
        renderer->SetNeighbors(CurrentTerrainRendererOf(terrain->GetTopNeighbor()),
                               CurrentTerrainRendererOf(terrain->GetRightNeighbor()),
                               CurrentTerrainRendererOf(terrain->GetBottomNeighbor()),
                               CurrentTerrainRendererOf(terrain->GetLeftNeighbor()));
    }
    // Forced splits can reach into a neighbour's tree, including one already handled in this loop.
    // Rendering therefore waits for a loop of its own, when the patch states are final.
    for (TerrainInstance* terrain : m_TempCulledTerrains)
    {
        TerrainRenderer* renderer = terrain->GetRenderers();
        if (renderer != nullptr && (terrain->editorRenderFlags & kTerrainRenderHeightmap) != 0)
            renderer->ForceSplits();
    }
    for (TerrainInstance* terrain : m_TempCulledTerrains)
    {
        TerrainCameraRenderers* set = terrain->GetOrCreateRenderers();
        if (set == nullptr)
            continue;
        const int layer = terrain->GetLayer();
        const std::vector<Light*> lights = GetLightManager().GetLights(kLightDirectional, layer);
        if ((terrain->editorRenderFlags & kTerrainRenderHeightmap) != 0)
            set->heightmap->Render(*set->camera, layer, terrain->castShadows, terrain->GetMaterialTemplate());
        if (TerrainDrawsDetails(*terrain))
            set->details->Render(*set->camera, terrain->detailObjectDistance, layer,
                                 terrain->GetDetailObjectDensity(), terrain->collectDetailPatches);
        if (TerrainDrawsTrees(*terrain))
            set->trees->Render(*set->camera, lights, terrain->treeBillboardDistance, terrain->treeDistance,
                               terrain->treeCrossFadeLength, terrain->treeMaximumFullLODCount, layer);
    }
}

void TerrainManager::SetLightmapIndexOnAllTerrains(int lightmapIndex)
{
    for (TerrainInstance* terrain : m_ActiveTerrains)
        terrain->SetLightmapIndex(lightmapIndex);
}

void TerrainManager::AddTerrainAndSetActive(TerrainInstance* terrain)
{
    // Adding a terrain twice keeps its one entry and place in the list but still makes it the
    // active one.
    if (std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), terrain) == m_ActiveTerrains.end())
        m_ActiveTerrains.push_back(terrain);
    m_ActiveTerrain = terrain;
}

// Also clears the terrain from the culled list, which keeps its pointers after a pass until the
// next one starts. If the active terrain goes, none takes its place until another is added.
void TerrainManager::RemoveTerrain(TerrainInstance* terrain)
{
    const auto found = std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), terrain);
    if (found != m_ActiveTerrains.end())
        m_ActiveTerrains.erase(found);
    m_TempCulledTerrains.remove(terrain);
    if (m_ActiveTerrain == terrain)
        m_ActiveTerrain = nullptr;
}

void TerrainManager::UnloadTerrainsFromGfxDevice()
{
    // Goes through the renderer sets of each terrain, not just the current camera's, as each set
    // has a heightmap renderer of its own.
    for (TerrainInstance* terrain : m_ActiveTerrains)
        for (const TerrainCameraRenderers& set : terrain->GetRendererSets())
            set.heightmap->UnloadVBOs();
}

void TerrainManager::ReloadTerrainsToGfxDevice()
{
    for (TerrainInstance* terrain : m_ActiveTerrains)
        for (const TerrainCameraRenderers& set : terrain->GetRendererSets())
            set.heightmap->ReloadVBOs();
}

void TerrainManager::CollectTerrainTreeRenderers(std::vector<SceneNode>& entries, std::vector<AABB>& bounds)
{
    for (TerrainInstance* terrain : m_ActiveTerrains)
    {
        // Uses the same test as the render pass but no layer mask, so the caller also gets trees
        // of terrains that a camera's mask would leave out.
        if (!TerrainDrawsTrees(*terrain))
            continue;
        TerrainCameraRenderers* set = terrain->GetOrCreateRenderers();
        if (set != nullptr && set->trees != nullptr)
            set->trees->CollectTreeRenderers(entries, bounds);
    }
}
