/*
 * Turns text grids into navigation meshes that tests can query. NavGrid makes the cell source, and
 * NavWorld writes it to a tile set blob, loads that into a mesh and creates a query on it. The
 * lookups and path searches then share that query and the all-areas filter, so one search runs at
 * a time.
 */
#include "Tests/Runtime/Navigation/NavTestSupport.h"

#include <cstring>

dtGridSource NavGrid(const std::vector<std::string>& rows, int tileCells, float cellSize)
{
    dtGridSource source;
    source.cellSize = cellSize;
    source.tileCells = tileCells;
    source.depth = int(rows.size());
    // The first row sets the width, so the other rows must be at least as long.
    source.width = rows.empty() ? 0 : int(rows[0].size());
    source.cells.assign(size_t(source.width) * size_t(source.depth), 0);
    for (int z = 0; z < source.depth; ++z)
        for (int x = 0; x < source.width; ++x)
        {
            // A cell stores its area plus 1, leaving 0 for solid: '.' gives 1 and '3' gives 4.
            // Other characters, '0' included, are solid.
            const char c = rows[size_t(z)][size_t(x)];
            source.cells[size_t(z) * size_t(source.width) + size_t(x)] =
                c == '.' ? 1 : (c >= '1' && c <= '9' ? uint8_t(c - '0' + 1) : 0);
        }
    return source;
}

dtQueryFilter NavAllAreas()
{
    dtQueryFilter filter{};
    for (float& cost : filter.areaCost)
        cost = 1.0f;
    filter.includeMask = 0xffffffffu;
    return filter;
}

NavWorld::NavWorld(const dtGridSource& source, int nodes) : blob(dtWriteTileSet(source))
{
    mesh = dtNavMesh::Create();
    // The result is kept so that a test can check the load.
    loaded = mesh->loadTileSet(blob.data(), blob.size());
    query = dtNavMeshQuery::Create(mesh, nodes);
    filter = NavAllAreas();
}

NavWorld::~NavWorld()
{
    // The query was created on the mesh, so it goes first.
    dtNavMeshQuery::Destroy(query);
    dtNavMesh::Destroy(mesh);
}

dtPolyHandle NavWorld::PolyAt(float x, float z, float y) const
{
    const float centre[3] = {x, y, z};
    const float extents[3] = {0.01f, 1.0f, 0.01f};
    dtPolyHandle ref = 0;
    query->findNearestPoly(centre, extents, &filter, &ref, nullptr);
    return ref;
}

std::vector<dtPolyHandle> NavWorld::Path(float x0, float z0, float x1, float z1, dtResult* result)
{
    const float start[3] = {x0, 0.0f, z0};
    const float end[3] = {x1, 0.0f, z1};
    query->beginPathSearch(PolyAt(x0, z0), PolyAt(x1, z1), start, end, &filter);
    // The large step limit lets one call finish the search.
    query->stepPathSearch(1 << 20, nullptr);
    std::vector<dtPolyHandle> path(256);
    int count = 0;
    const dtResult ended = query->endPathSearch(path.data(), &count, int(path.size()));
    if (result != nullptr)
        *result = ended;
    path.resize(size_t(count));
    return path;
}

std::vector<uint8_t> NavTileSetEntry(const std::vector<uint8_t>& blob, int index, uint32_t* ref)
{
    size_t at = sizeof(dtTileSetHeader);
    for (int i = 0;; ++i)
    {
        uint32_t entryRef, size;
        std::memcpy(&entryRef, blob.data() + at, 4);
        std::memcpy(&size, blob.data() + at + 4, 4);
        if (i == index)
        {
            if (ref != nullptr)
                *ref = entryRef;
            return std::vector<uint8_t>(blob.begin() + long(at + 8), blob.begin() + long(at + 8 + size));
        }
        // An entry is 4 bytes of reference, 4 of size, then the block, so a block of 100 bytes
        // advances by 108. The index must name an existing entry, as only a match ends the loop.
        at += 8 + size;
    }
}
