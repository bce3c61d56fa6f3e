#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/Persistent/PoolAllocator.h"

class Camera;
class DetailDatabase;
class Mesh;
namespace Orrin
{
class Material;
}

// Draws the grass and detail objects of one terrain around one camera, patch by patch: one material per render
// mode, the meshes of the patches built lazily by the detail database and cached, the visible ones queued for
// the camera each frame with the waving and camera-facing values.
class DetailPatchRenderer
{
public:
    static constexpr int kModeCount = 3;

    struct PatchCacheEntry
    {
        Mesh* mesh = nullptr;
        bool visible = false;
        bool noMesh = false;
        bool built = false;
        int32_t lastUsed = 0;
        int32_t x = 0;
        int32_t y = 0;
    };
    using PatchCache = std::map<int32_t, PatchCacheEntry, std::less<int32_t>,
                                PoolAllocator<std::pair<const int32_t, PatchCacheEntry>>>;

    DetailPatchRenderer(int terrainDataID, const Vector3f& position, int lightmapIndex);
    ~DetailPatchRenderer();
    DetailPatchRenderer(const DetailPatchRenderer&) = delete;
    DetailPatchRenderer& operator=(const DetailPatchRenderer&) = delete;

    // Drops every cached patch mesh.
    void ResetAllPatches();
    // Drops the cached meshes of the patches the detail database marks dirty.
    void DropDirtyPatches();
    // Destroys the materials and every cached mesh; the entries stay, unbuilt.
    void ReleaseMaterialsAndMeshes();
    void SetLightmapIndex(int index) { m_LightmapIndex = uint8_t(index); }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void Render(Camera& camera, float viewDistance, int layer, float detailDensity, bool collectDetailPatches);
    // The cache entry of a patch and mode, its mesh built on first use.
    PatchCacheEntry& GetPatchEntry(DetailDatabase& database, int x, int y, int mode, float density);

    const PatchCache& GetCache(int mode) const { return m_Caches[mode]; }
    Orrin::Material* GetMaterial(int mode) const { return m_Materials[mode]; }
    int GetResetCount() const { return m_ResetCount; }
    int GetDirtyDropCount() const { return m_DirtyDropCount; }
    // The patch window of the last Render, inclusive.
    void GetLastWindow(int& minX, int& maxX, int& minZ, int& maxZ) const;

private:
    void Erase(int mode, PatchCache::iterator it);

    Orrin::Material* m_Materials[kModeCount] = {nullptr, nullptr, nullptr};
    int m_TerrainData;
    Vector3f m_TerrainSize{0, 0, 0};
    uint8_t m_LightmapIndex;
    PatchCache m_Caches[kModeCount];
    Vector3f m_Position;
    int32_t m_FrameCounter = 0;
    float m_WaveTime = 0.0f;
    int m_ResetCount = 0;
    int m_DirtyDropCount = 0;
    int m_Window[4] = {0, -1, 0, -1};
};
