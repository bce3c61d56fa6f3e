/*
 * Builds and frees the runtime objects behind a serialized navigation mesh and answers surface
 * height queries on it. After loading, AwakeFromLoad calls Create, which loads the tile set, makes
 * a query over it and, if the first tile's flags or the terrain list call for it, attaches a
 * HeightMeshQuery. That height query points into the NavMesh's own terrain list, so it must not
 * outlive the NavMesh. Cleanup takes everything down in dependency order and may run repeatedly.
 */
#include "Runtime/Navigation/Components/NavMesh.h"

#include <cmath>

#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TerrainManagerInterface.h"
#include "Runtime/Navigation/Components/NavMeshManager.h"
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(NavMesh)

namespace
{
// The ground stands this far below the agent's feet at most; probing from above it finds the surface the agent
// is on rather than one below it.
constexpr float kProbeRaise = 1.05f;
constexpr uint32_t kHasHeightMesh = DT_TILE_NO_DETAIL;

// Indices below the corner count name the polygon's own vertices; the rest count on from the
// range's first detail vertex. For a quad with firstVert 20, index 5 is detail vertex 21.
const float* DetailVertex(const dtMeshTile& tile, const dtPolygon& poly, const dtDetailRange& range, uint16_t index)
{
    if (index < poly.vertCount)
        return tile.verts + size_t(poly.verts[index]) * 3;
    return tile.detailVerts + size_t(range.firstVert + uint32_t(index - poly.vertCount)) * 3;
}

void KeepNearest(float candidate, float probeY, float& best, float& bestDistance)
{
    const float distance = std::fabs(candidate - probeY);
    // On a tie the earlier candidate stays. The caller starts with an infinite distance, so the
    // first finite height is always taken.
    if (distance < bestDistance)
    {
        best = candidate;
        bestDistance = distance;
    }
}
} // namespace

// Only the pointer to the list is kept, so the list must outlive this object.
void HeightMeshQuery::Init(const std::vector<HeightmapData>* heightmaps, float offset)
{
    m_Heightmaps = heightmaps;
    m_Offset = offset;
    ResolveTerrains();
}

void HeightMeshQuery::ResolveTerrains()
{
    m_Terrains.clear();
    if (m_Heightmaps == nullptr)
        return;
    m_Terrains.reserve(m_Heightmaps->size());
    // One entry per heightmap, null ones included, so that both lists share their indices.
    for (const HeightmapData& entry : *m_Heightmaps)
        m_Terrains.push_back(entry.terrainData.Get());
}

// Finds the nearest detail triangle height and the nearest terrain height to the raised probe,
// then takes the closer of the two. At y 10 with offset 1, surfaces at 10.2 and 8 lie 0.8 and 3
// away, so 10.2 wins. When nothing is found, height receives the position's own y along with the
// failure.
dtResult HeightMeshQuery::GetHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* position,
                                    float* height) const
{
    const float probe[3] = {position[0], position[1] + m_Offset, position[2]};
    const float infinity = INFINITY;
    float detail = 0.0f, detailDistance = infinity;
    if (tile != nullptr && poly != nullptr && tile->header != nullptr)
    {
        // The polygon must come from this tile's array. One beyond the detail ranges, such as an
        // off-mesh polygon, has no triangles to test and leaves only the terrains.
        const int index = int(poly - tile->polys);
        if (index >= 0 && index < tile->header->detailRangeCount)
        {
            const dtDetailRange& range = tile->detailRanges[index];
            for (uint32_t t = 0; t < range.triCount; ++t)
            {
                const uint16_t* tri = tile->detailTris + size_t(range.firstTri + t) * 4;
                float h = 0.0f;
                if (dtHeightOnTriangle(probe, DetailVertex(*tile, *poly, range, tri[0]),
                                       DetailVertex(*tile, *poly, range, tri[1]),
                                       DetailVertex(*tile, *poly, range, tri[2]), h))
                    KeepNearest(h, probe[1], detail, detailDistance);
            }
        }
    }

    float terrain = 0.0f, terrainDistance = infinity;
    ITerrainManager* terrains = GetTerrainManagerInterface();
    if (terrains != nullptr && m_Heightmaps != nullptr)
    {
        const Vector3f at(probe);
        // Checks both sizes, since the list may have changed length since the terrains were last
        // resolved.
        for (size_t i = 0; i < m_Terrains.size() && i < m_Heightmaps->size(); ++i)
        {
            float h = 0.0f;
            if (m_Terrains[i] != nullptr && terrains->SampleTerrainHeight(m_Terrains[i], (*m_Heightmaps)[i].position, at, h))
                KeepNearest(h, probe[1], terrain, terrainDistance);
        }
    }

    const bool haveDetail = detailDistance < infinity;
    const bool haveTerrain = terrainDistance < infinity;
    // At equal distance the terrain wins.
    if (haveDetail && (!haveTerrain || detailDistance < terrainDistance))
        *height = detail;
    else if (haveTerrain)
        *height = terrain;
    else
    {
        *height = position[1];
        return DT_FAILURE;
    }
    return DT_SUCCESS;
}

NavMesh::NavMesh(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

NavMesh::~NavMesh()
{
    Cleanup();
}

template <class TransferFunction>
void NavMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_MeshData);
    // The byte array can end at any length, so the stream is aligned before the next field.
    transfer.Align();
    // Always read element by element, references converted like any other: never in place from a resource image.
    TRANSFER(m_Heightmaps);
}

IMPLEMENT_TRANSFER_FUNCTIONS(NavMesh)

void NavMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Create();
}

void NavMesh::Cleanup()
{
    // The manager is told while the mesh still exists. Below, the query lets go of the height
    // query before that is deleted, and is itself destroyed before the mesh it was created on.
    if (NavMeshManager* manager = GetNavMeshManager(); manager != nullptr && m_Mesh != nullptr)
        manager->OnNavMeshDestroyed(m_Mesh);
    if (m_Query != nullptr)
        m_Query->setHeightQuery(nullptr);
    delete m_HeightQuery;
    m_HeightQuery = nullptr;
    dtNavMeshQuery::Destroy(m_Query);
    m_Query = nullptr;
    dtNavMesh::Destroy(m_Mesh);
    m_Mesh = nullptr;
}

// Starts from nothing each time, so it can be called again after the fields change. If loading the
// tiles or making the query fails, Cleanup leaves all runtime members null.
void NavMesh::Create()
{
    Cleanup();
    if (m_MeshData.empty())
        return;
    m_Mesh = dtNavMesh::Create();
    if (m_Mesh == nullptr || dtFailed(m_Mesh->loadTileSet(m_MeshData.data(), m_MeshData.size())))
    {
        ErrorString("Creating NavMesh failed");
        Cleanup();
        return;
    }
    // A tile set without tiles is no error: nothing is logged and no runtime members remain.
    if (m_Mesh->tileCount() == 0)
    {
        Cleanup();
        return;
    }
    m_Query = dtNavMeshQuery::Create(m_Mesh, kQueryNodes);
    if (m_Query == nullptr)
    {
        ErrorString("Creating NavMesh failed");
        Cleanup();
        return;
    }
    // Slot 0 alone decides on the height query and supplies the agent's climb. If it is empty, the
    // mesh and query stay usable without a height query.
    const dtMeshTile* first = m_Mesh->tileCapacity() > 0 ? m_Mesh->tileSlot(0) : nullptr;
    if (first == nullptr || first->header == nullptr)
        return;
    const bool wanted = (first->header->flags & 0xff & kHasHeightMesh) != 0 || !m_Heightmaps.empty();
    if (wanted)
    {
        if (m_HeightQuery == nullptr)
            m_HeightQuery = new HeightMeshQuery();
        // A climb of 0.4 raises the probe by 0.42.
        m_HeightQuery->Init(&m_Heightmaps, kProbeRaise * first->header->agentClimb);
        m_Query->setHeightQuery(m_HeightQuery);
    }
    else
    {
        m_Query->setHeightQuery(nullptr);
        delete m_HeightQuery;
        m_HeightQuery = nullptr;
    }
}
