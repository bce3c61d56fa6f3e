#pragma once

#include "Runtime/Navigation/Core/NavMeshTypes.h"

// The walkable surface of a scene as a grid of tiles: tile slots found by grid cell through a hash, polygons named
// by references that stay checkable after tiles come and go (a salt per slot), the polygons of neighbouring tiles
// linked to each other, baked off-mesh connections and off-mesh links added at run time. Changes must not overlap
// any other use of the same mesh.

struct dtMeshTile
{
    uint32_t salt;
    uint32_t firstFreeLink;
    dtTileHeader* header;
    dtPolygon* polys;
    float* verts;
    dtPolyLink* links;
    dtDetailRange* detailRanges;
    float* detailVerts;
    uint16_t* detailTris;
    dtBoundsNode* boundsTree;
    dtOffMeshRecord* offMeshRecords;
    uint8_t* data;
    int32_t dataSize;
    uint32_t flags; // bit 0: the mesh owns the data
    dtMeshTile* next;
};
constexpr uint32_t DT_TILE_OWNS_DATA = 1;

// An off-mesh link added at run time; its polygon reference lies above every real polygon of its start tile.
struct dtRuntimeOffMeshLink
{
    float start[3];
    float end[3];
    float radius;
    float cost;
    uint16_t reserved0;
    uint8_t bidirectional;
    uint8_t side;
    uint32_t userValue;
    int32_t firstLink; // -1 when the record is not in use
    float startOnMesh[3];
    float endOnMesh[3];
    uint16_t reserved1;
    uint32_t walkMask;
    uint8_t area;
    int32_t next;
};

// The run-time links of one tile slot.
struct dtTileRuntimeLinks
{
    int32_t polyCount;
    uint32_t* polyFirstLink;
    uint32_t linkFree;
    int32_t linkCapacity;
    dtPolyLink* links;
    uint32_t recordFree;
    int32_t recordCapacity;
    dtRuntimeOffMeshLink* records;
    uint32_t activeHead;
};

// Receives the polygons of a box query, at most 32 a call.
class dtQueryCallback
{
public:
    virtual ~dtQueryCallback() = default;
    virtual void onPolys(const dtMeshTile* tile, const dtPolyHandle* refs, dtPolygon** polys, int count) = 0;
};

constexpr int DT_MAX_CELL_TILES = 32;

class dtNavMesh
{
public:
    // Null when out of memory. Memory of the core is labelled "Navigation".
    static dtNavMesh* Create();
    static void Destroy(dtNavMesh* mesh);

    dtResult configure(const dtMeshGrid& grid, int capacity);
    dtResult loadTileSet(const uint8_t* blob, size_t size);
    // Detaches slot `index` and attaches entry `index` of the blob in its place.
    dtResult reloadTile(const uint8_t* blob, size_t size, int index);
    // The slot each entry of a tile set lands in (-1 for an empty entry or one outside the mesh), for `count`
    // entries at most; the number of entries, or -1 for a damaged set.
    int tileSetEntrySlots(const uint8_t* blob, size_t size, int* slots, int count) const;
    // Puts entry `entry` of the blob into slot `slot`, detaching what the slot holds; the slot gets a new salt.
    dtResult reloadTileEntry(const uint8_t* blob, size_t size, int entry, int slot);
    // The block is checked before anything changes; a bad block is refused and nothing is attached.
    dtResult attachTile(uint8_t* data, int32_t dataSize, uint32_t flags, dtTileHandle lastRef, dtTileHandle* result);
    dtResult detachTile(dtTileHandle ref, uint8_t** data, int32_t* dataSize);

    void tileCoordOf(const float* position, int& tx, int& ty) const;
    dtMeshTile* tileAt(int x, int y, int layer) const;
    int tilesInCell(int x, int y, dtMeshTile** tiles, int maximum) const;
    int tilesInNeighbourCell(int x, int y, int side, dtMeshTile** tiles, int maximum) const;
    dtMeshTile* tileSlot(int index) const { return &m_Tiles[index]; }
    int tileCapacity() const { return m_TileCapacity; }
    int tileCount() const { return m_TileCount; }
    int hashSize() const { return m_HashSize; }
    uint32_t saltBits() const { return m_SaltBits; }
    dtTileHandle refOfTile(const dtMeshTile* tile) const;
    dtPolyHandle polyRefBase(const dtMeshTile* tile) const;
    dtMeshTile* tileOfRef(dtPolyHandle ref) const;
    dtResult resolvePolyRef(dtPolyHandle ref, const dtMeshTile** tile, const dtPolygon** poly) const;
    void resolvePolyRefFast(dtPolyHandle ref, const dtMeshTile** tile, const dtPolygon** poly) const;
    bool polyRefIsValid(dtPolyHandle ref) const;
    void visitPolysInTile(const dtMeshTile* tile, const float* centre, const float* halfExtents,
                          dtQueryCallback& callback) const;
    dtResult visitPolys(const float* centre, const float* halfExtents, dtQueryCallback& callback) const;
    dtPolyHandle findNearestPolyInTile(const dtMeshTile* tile, const float* centre, const float* halfExtents,
                                       float* nearest) const;
    void nearestPointOnPolyInTile(const dtMeshTile* tile, const dtPolygon* poly, const float* position,
                                  float* out) const;

    void decodeRef(dtPolyHandle ref, uint32_t& salt, uint32_t& tile, uint32_t& poly) const;
    dtPolyHandle encodeRef(uint32_t salt, uint32_t tile, uint32_t poly) const;
    const float* gridOrigin() const { return m_Origin; }
    float tileWidth() const { return m_TileWidth; }
    float tileDepth() const { return m_TileDepth; }
    uint32_t stamp() const { return m_Stamp; }

    // Baked off-mesh connections.
    bool offMeshRecordOf(dtPolyHandle ref, const dtOffMeshRecord** record, const dtPolygon** poly) const;
    dtResult offMeshEndsOf(dtPolyHandle previousRef, dtPolyHandle ref, float* start, float* end) const;
    int offMeshIndexOf(dtPolyHandle ref) const;
    dtPolyHandle offMeshRefOf(int slot, int index) const;
    dtResult setOffMeshUserValue(dtPolyHandle ref, uint32_t value);
    dtResult offMeshUserValue(dtPolyHandle ref, uint32_t& value) const;
    dtResult setOffMeshActive(dtPolyHandle ref, int active);
    dtResult setOffMeshCost(dtPolyHandle ref, float cost);
    // The record's cost, or -1; false when the reference names no connection.
    bool offMeshCostOf(dtPolyHandle ref, float& cost, uint8_t& area) const;

    // Off-mesh links added at run time.
    dtPolyHandle attachRuntimeLink(const float* start, const float* end, uint32_t userValue, int bidirectional,
                                   int area);
    void detachRuntimeLink(dtPolyHandle ref);
    void clearRuntimeLinks();
    bool decodeRuntimeRef(dtPolyHandle ref, int& slot, int& index) const;
    const dtRuntimeOffMeshLink* runtimeLinkOf(dtPolyHandle ref) const;
    const dtPolyLink* firstRuntimeLink(const dtMeshTile* tile, dtPolyHandle ref) const;
    const dtPolyLink* nextRuntimeLink(const dtMeshTile* tile, const dtPolyLink* link) const;
    bool runtimeLinkReaches(dtPolyHandle polyRef, dtPolyHandle linkRef) const;
    const dtTileRuntimeLinks* runtimeLinksOf(int slot) const { return m_RuntimeLinks ? &m_RuntimeLinks[slot] : nullptr; }

private:
    dtNavMesh() = default;
    ~dtNavMesh();

    void linkInnerEdges(dtMeshTile* tile);
    void linkBorderEdges(dtMeshTile* tile, dtMeshTile* target, int side);
    int matchBorderPolys(const float* va, const float* vb, const dtMeshTile* target, int side, dtPolyHandle* refs,
                         float* intervals, int maximum) const;
    void unlinkFromTile(dtMeshTile* tile, dtMeshTile* target);
    void anchorOffMeshRecords(dtMeshTile* tile);
    void linkOffMeshLandings(dtMeshTile* tile, dtMeshTile* target, int side);
    bool resetRuntimeLinks(int slot, int polyCount);
    void dropRuntimeLinksInto(dtMeshTile* tile);
    void bumpStamp();

    dtTileRuntimeLinks* m_RuntimeLinks = nullptr;
    float m_Origin[3] = {0, 0, 0};
    float m_TileWidth = 0.0f;
    float m_TileDepth = 0.0f;
    int32_t m_TileCapacity = 0;
    int32_t m_HashSize = 0;
    int32_t m_HashMask = 0;
    int32_t m_TileCount = 0;
    dtMeshTile** m_Hash = nullptr;
    dtMeshTile* m_FreeList = nullptr;
    dtMeshTile* m_Tiles = nullptr;
    uint32_t m_SaltBits = 0;
    uint32_t m_TileBits = 0;
    uint32_t m_PolyBits = 0;
    uint32_t m_Stamp = 1;
    int32_t m_TileMinX = INT32_MAX;
    int32_t m_TileMinY = INT32_MAX;
    int32_t m_TileMaxX = INT32_MIN;
    int32_t m_TileMaxY = INT32_MIN;
};

// Reference checks run for every polygon a search or a corner path touches, so they are inline.
inline void dtNavMesh::decodeRef(dtPolyHandle ref, uint32_t& salt, uint32_t& tile, uint32_t& poly) const
{
    const uint32_t saltMask = (1u << m_SaltBits) - 1;
    const uint32_t tileMask = m_TileBits >= 32 ? 0xffffffffu : (1u << m_TileBits) - 1;
    const uint32_t polyMask = m_PolyBits >= 32 ? 0xffffffffu : (1u << m_PolyBits) - 1;
    salt = (ref >> (m_PolyBits + m_TileBits)) & saltMask;
    tile = (ref >> m_PolyBits) & tileMask;
    poly = ref & polyMask;
}

inline dtMeshTile* dtNavMesh::tileOfRef(dtPolyHandle ref) const
{
    if (ref == 0 || m_Tiles == nullptr)
        return nullptr;
    uint32_t salt, tileIndex, poly;
    decodeRef(ref, salt, tileIndex, poly);
    if (tileIndex >= uint32_t(m_TileCapacity))
        return nullptr;
    dtMeshTile* tile = &m_Tiles[tileIndex];
    if (tile->salt != salt || tile->header == nullptr)
        return nullptr;
    return tile;
}

inline dtResult dtNavMesh::resolvePolyRef(dtPolyHandle ref, const dtMeshTile** tile, const dtPolygon** poly) const
{
    if (ref == 0)
        return DT_FAILURE;
    uint32_t salt, tileIndex, polyIndex;
    decodeRef(ref, salt, tileIndex, polyIndex);
    if (m_Tiles == nullptr || tileIndex >= uint32_t(m_TileCapacity))
        return DT_FAILURE | DT_INVALID_PARAM;
    const dtMeshTile* found = &m_Tiles[tileIndex];
    if (found->salt != salt || found->header == nullptr || polyIndex >= uint32_t(found->header->polyCount))
        return DT_FAILURE | DT_INVALID_PARAM;
    if (tile != nullptr)
        *tile = found;
    if (poly != nullptr)
        *poly = &found->polys[polyIndex];
    return DT_SUCCESS;
}

inline bool dtNavMesh::polyRefIsValid(dtPolyHandle ref) const
{
    return !dtFailed(resolvePolyRef(ref, nullptr, nullptr));
}

// Allocations of the navigation core, 16-byte aligned under the "Navigation" label; null when out of memory.
void* dtAlloc(size_t size);
void* dtRealloc(void* pointer, size_t size);
void dtFree(void* pointer);
// For tests of the out-of-memory paths: that many more allocations succeed, then every one fails; negative lifts
// the limit.
void dtSetAllocationBudget(int allocations);
