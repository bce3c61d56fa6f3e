#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class NavMesh;
class NavMeshObstacle;
struct dtMeshTile;
class dtNavMesh;

// One registered carving obstacle as last carved.
struct NavMeshCarveRecord
{
    Matrix4x4f matrix;
    Vector3f extents;
    Vector3f boundsMin;
    Vector3f boundsMax;
    NavMeshObstacle* obstacle;
};

// Cuts the boxes of carving obstacles out of the scene's mesh while the game runs. Each frame the obstacles that
// moved past their threshold are refreshed, every tile under a new or an old box gets its baked data back from
// the asset, and the tiles that still have obstacles over them are carved and swapped in. The asset's tile set is
// never changed. Main thread only, before the crowd update.
class NavMeshCarving
{
public:
    struct Box
    {
        Vector3f min;
        Vector3f max;
    };

    void AddObstacle(NavMeshObstacle& obstacle, int& handle);
    void RemoveObstacle(int& handle);
    // True when a tile was restored or carved this frame; false without a scene mesh.
    bool Update();
    // The frame's work on an asset, for the update and the tests.
    bool UpdateWith(NavMesh& asset);

    int GetRecordCount() const { return int(m_Records.size()); }
    const NavMeshCarveRecord& GetRecord(int i) const { return m_Records[i]; }
    int GetPendingBoxCount() const { return int(m_PendingBoxes.size()); }

private:
    enum Verdict
    {
        kNone,
        kRestore,
        kCarve,
    };

    void UpdateObstacles(std::vector<int>& changed);
    bool UpdateTiles(NavMesh& asset, const std::vector<int>& changed);
    Verdict ClassifyTile(const Box& tileBox, const std::vector<int>& changed);
    void CollectTileObstacles(const Box& tileBox);
    void CarveTile(dtMeshTile* tile, dtNavMesh& mesh, NavMesh& asset, int entry, int slot);
    void MapSlots(NavMesh& asset);

    std::vector<NavMeshCarveRecord> m_Records;
    std::vector<Box> m_PendingBoxes;
    std::vector<int> m_TileObstacles;
    // Which tile set entry each slot of the asset's mesh holds.
    std::vector<int> m_SlotEntries;
    const dtNavMesh* m_MappedMesh = nullptr;
};
