#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/TileSetWriter.h"

// Grids of walkable cells drawn as text ('.' walkable area 0, digits 1..9 that area, '#' solid, rows along +z),
// and a mesh with a query and an all-areas filter made from them.
dtGridSource NavGrid(const std::vector<std::string>& rows, int tileCells, float cellSize = 1.0f);

struct NavWorld
{
    explicit NavWorld(const dtGridSource& source, int nodes = 2048);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The polygon under the point (searching 1 up and down), 0 when none.
    dtPolyHandle PolyAt(float x, float z, float y = 0.0f) const;
    // A path search run to the end; the references.
    std::vector<dtPolyHandle> Path(float x0, float z0, float x1, float z1, dtResult* result = nullptr);

    std::vector<uint8_t> blob;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter{};
    dtResult loaded = 0;
};

// The filter every area passes, each at cost 1.
dtQueryFilter NavAllAreas();
// The block of entry `index` of a tile set (its reference too).
std::vector<uint8_t> NavTileSetEntry(const std::vector<uint8_t>& blob, int index, uint32_t* ref = nullptr);
