// Fuzz target for the navigation tile set a NavMesh asset stores: any bytes either load into a mesh that answers
// queries, or are refused; nothing reads or writes outside the blob or the mesh.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

// A refused blob skips the queries and still reaches the mesh's Destroy. Query results are
// otherwise ignored: apart from the path count, the run relies on a bad read or write faulting by
// itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dtNavMesh* mesh = dtNavMesh::Create();
    if (mesh == nullptr)
        return 0;
    const dtResult loaded = mesh->loadTileSet(data, size);
    if (!dtFailed(loaded) && mesh->tileCount() > 0)
    {
        dtNavMeshQuery* query = dtNavMeshQuery::Create(mesh, 256);
        dtQueryFilter filter{};
        // Equal costs of 1 keep area types from weighting the search.
        for (float& cost : filter.areaCost)
            cost = 1.0f;
        filter.includeMask = 0xffffffffu;
        // The first and last attached tiles' first polygons, searched between.
        dtPolyHandle first = 0, last = 0;
        float firstPos[3] = {0, 0, 0}, lastPos[3] = {0, 0, 0};
        for (int i = 0; i < mesh->tileCapacity(); ++i)
        {
            const dtMeshTile* tile = mesh->tileSlot(i);
            // The loop covers capacity, not attached tiles, so empty slots turn up here; the
            // polyCount test also guards polys[0] below.
            if (tile->header == nullptr || tile->header->polyCount == 0)
                continue;
            const dtPolyHandle ref = mesh->polyRefBase(tile);
            // Vertices are packed as three floats, so vertex index 5 starts at float 15.
            const float* v = &tile->verts[size_t(tile->polys[0].verts[0]) * 3];
            // Zero means not yet set, so first sticks while last moves on; with one usable tile
            // both name the same polygon.
            if (first == 0)
            {
                first = ref;
                std::memcpy(firstPos, v, sizeof(firstPos));
            }
            last = ref;
            std::memcpy(lastPos, v, sizeof(lastPos));
        }
        if (query != nullptr && first != 0)
        {
            const float extents[3] = {2.0f, 2.0f, 2.0f};
            dtPolyHandle nearest = 0;
            float point[3];
            query->findNearestPoly(firstPos, extents, &filter, &nearest, point);
            query->beginPathSearch(first, last, firstPos, lastPos, &filter);
            query->stepPathSearch(1000, nullptr);
            dtPolyHandle path[64];
            int count = 0;
            query->endPathSearch(path, &count, 64);
            // Checked before count is passed on as the length of path, which has 64 entries.
            if (count < 0 || count > 64)
                abort();
            if (count > 0)
            {
                // Three floats per corner, sized for the limit of 16 passed below.
                float corners[16 * 3];
                uint8_t flags[16];
                dtPolyHandle refs[16];
                int cornerCount = 0;
                query->buildCornerPath(firstPos, lastPos, path, count, corners, flags, refs, &cornerCount, 16);
            }
            float t = 0.0f, hit[3], normal[3];
            dtPolyHandle crossed[32];
            int crossedCount = 0;
            query->traceRayPath(first, firstPos, lastPos, &filter, &t, hit, normal, crossed, &crossedCount, 32);
        }
        // The query was created over the mesh, so it goes first.
        dtNavMeshQuery::Destroy(query);
    }
    dtNavMesh::Destroy(mesh);
    return 0;
}
