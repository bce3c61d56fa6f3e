/*
 * Stores navigation tiles in a fixed array of slots and joins their polygons into one graph. Tile
 * data arrives as a block, is validated, and is then used in place through pointers, while a hash
 * on the cell coordinates finds tiles by position. Attaching builds links inside the tile and both
 * ways with its neighbours; detaching removes the links pointing at it and raises the slot's salt,
 * so older references stop matching. configure has to run before any tile is attached, and
 * loadTileSet calls it itself. Box queries go from cells to tiles to batches of polygons handed to
 * a callback.
 */
#include "Runtime/Navigation/Core/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMath.h"

namespace
{
// A test's allocation budget: that many more allocations succeed, then each fails (negative: no limit).
int g_NavAllocationsLeft = -1;

// A budget of 2 lets two calls through, counting down to 0, and then refuses until the budget is
// set again.
bool NavAllocationRefused()
{
    if (g_NavAllocationsLeft < 0)
        return false;
    if (g_NavAllocationsLeft == 0)
        return true;
    --g_NavAllocationsLeft;
    return false;
}
} // namespace

void dtSetAllocationBudget(int allocations)
{
    g_NavAllocationsLeft = allocations;
}

// Exhausted memory comes back as null, not as a fatal error, so callers have to test the result.
void* dtAlloc(size_t size)
{
    if (NavAllocationRefused())
        return nullptr;
    return LabeledMalloc(size, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}

void* dtRealloc(void* pointer, size_t size)
{
    // A refusal comes before the old block is touched, so the caller still owns it and its
    // contents.
    if (NavAllocationRefused())
        return nullptr;
    return LabeledRealloc(pointer, size, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                          __LINE__);
}

void dtFree(void* pointer)
{
    if (pointer != nullptr)
        LabeledFree(pointer, kMemNavigation);
}

namespace
{
// Cell steps for the eight sides, in the same order dtOffMeshSideOf numbers them; entries four
// apart point in opposite directions.
constexpr int kNavCellOffsets[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

int NavOpposite(int side)
{
    // Side 1 gives 5, and side 6 gives 10 & 7 = 2.
    return (side + 4) & 7;
}

// The multiplication is unsigned so that it wraps, which also covers negative coordinates. The
// mask must be a power of two less one. Different cells can share a bucket, so users of a chain
// compare the coordinates as well.
uint32_t NavHashCell(int x, int y, int mask)
{
    return (uint32_t(x) * 0x8DA6B343u + uint32_t(y) * 0xD8163841u) & uint32_t(mask);
}

// Takes a record from the tile's fixed pool, whose free entries are chained through next. An
// exhausted pool yields DT_NULL_LINK, and the connection is then left out.
uint32_t NavAllocLink(dtMeshTile* tile)
{
    if (tile->firstFreeLink == DT_NULL_LINK)
        return DT_NULL_LINK;
    const uint32_t link = tile->firstFreeLink;
    tile->firstFreeLink = tile->links[link].next;
    return link;
}

void NavFreeLink(dtMeshTile* tile, uint32_t link)
{
    tile->links[link].next = tile->firstFreeLink;
    tile->firstFreeLink = link;
}

// Adds at the head, so a polygon's links are walked in the reverse order of their insertion.
void NavPushLink(dtMeshTile* tile, dtPolygon& poly, uint32_t link, dtPolyHandle target, uint8_t edge, uint8_t side,
                 uint8_t portalMin, uint8_t portalMax)
{
    dtPolyLink& record = tile->links[link];
    record.target = target;
    record.edge = edge;
    record.side = side;
    record.portalMin = portalMin;
    record.portalMax = portalMax;
    record.next = poly.firstLink;
    poly.firstLink = link;
}

// The ends of a border edge as (coordinate along the border, y), ordered along the border.
void NavSlab(const float* va, const float* vb, int side, float* a, float* b)
{
    // Sides 2 and 6 face along z, so their borders run along x; the others are measured along z.
    const int axis = (side == 2 || side == 6) ? 0 : 2;
    if (va[axis] < vb[axis])
    {
        a[0] = va[axis];
        a[1] = va[1];
        b[0] = vb[axis];
        b[1] = vb[1];
    }
    else
    {
        a[0] = vb[axis];
        a[1] = vb[1];
        b[0] = va[axis];
        b[1] = va[1];
    }
}

// The coordinate that stays constant along the border, used to test that two edges lie on the same
// line.
float NavSlabPosition(const float* v, int side)
{
    return (side == 2 || side == 6) ? v[2] : v[0];
}

// The height at u on the line through both ends; an edge without length has just the one height.
float NavSlabY(const float* a, const float* b, float u)
{
    const float span = b[0] - a[0];
    if (span == 0.0f)
        return a[1];
    return a[1] + (b[1] - a[1]) * (u - a[0]) / span;
}

// Tests whether two border edges share a stretch that can be walked across. The spans are
// shortened by px at each end, so edges 0..4 and 4..8 with px = 0.01 give 4.01 > 3.99 and do not
// connect at their common corner.
bool NavSlabsOverlap(const float* amin, const float* amax, const float* bmin, const float* bmax, float px, float py)
{
    const float minx = std::fmax(amin[0] + px, bmin[0] + px);
    const float maxx = std::fmin(amax[0] - px, bmax[0] - px);
    if (minx > maxx)
        return false;
    const float dmin = NavSlabY(bmin, bmax, minx) - NavSlabY(amin, amax, minx);
    const float dmax = NavSlabY(bmin, bmax, maxx) - NavSlabY(amin, amax, maxx);
    const float limit = (2.0f * py) * (2.0f * py);
    // The edges match if they cross in height or come within 2 · py at either end of the shared
    // stretch. With py = 0.5 the limit is 1, so a step of up to 1 is accepted.
    return dmin * dmax < 0.0f || dmax * dmax <= limit || dmin * dmin <= limit;
}

const float* NavVertex(const dtMeshTile* tile, uint16_t index)
{
    return &tile->verts[size_t(index) * 3];
}

// Detail triangle vertex k of a ground polygon: a polygon vertex below its count, else a detail vertex.
const float* NavDetailVertex(const dtMeshTile* tile, const dtPolygon* poly, const dtDetailRange& range, uint16_t k)
{
    if (k < poly->vertCount)
        return NavVertex(tile, poly->verts[k]);
    // With four polygon vertices, k = 5 is the second detail vertex of this polygon.
    return &tile->detailVerts[size_t(range.firstVert + (k - poly->vertCount)) * 3];
}

// Keeps the polygon nearest to the centre over all the batches it is handed. The comparison is
// strict, so of two equally near polygons the first one visited wins.
class NavNearestQuery final : public dtQueryCallback
{
public:
    NavNearestQuery(const dtNavMesh& mesh, const float* centre) : m_Mesh(mesh), m_Centre(centre) {}
    void onPolys(const dtMeshTile* tile, const dtPolyHandle* refs, dtPolygon** polys, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            float point[3];
            m_Mesh.nearestPointOnPolyInTile(tile, polys[i], m_Centre, point);
            // All three at DT_FLOAT_MAX is how nearestPointOnPolyInTile says that the polygon
            // offered no triangle.
            if (point[0] == DT_FLOAT_MAX && point[1] == DT_FLOAT_MAX && point[2] == DT_FLOAT_MAX)
                continue;
            const float d = dtVdistSqr(m_Centre, point);
            if (d < distance)
            {
                distance = d;
                nearest = refs[i];
                // The local point hides the member of the same name, hence the explicit this.
                dtVcopy(this->point, point);
            }
        }
    }
    // Stays 0 when nothing was found, and point is then still the origin, so test this before
    // using the point.
    dtPolyHandle nearest = 0;
    float distance = DT_FLOAT_MAX;
    float point[3] = {0, 0, 0};

private:
    const dtNavMesh& m_Mesh;
    const float* m_Centre;
};
} // namespace

// The object is built in memory from dtAlloc, so it has to be released through Destroy and not
// with delete.
dtNavMesh* dtNavMesh::Create()
{
    void* memory = dtAlloc(sizeof(dtNavMesh));
    return memory != nullptr ? new (memory) dtNavMesh() : nullptr;
}

void dtNavMesh::Destroy(dtNavMesh* mesh)
{
    if (mesh == nullptr)
        return;
    mesh->~dtNavMesh();
    dtFree(mesh);
}

dtNavMesh::~dtNavMesh()
{
    // The arrays are null when configure did not run or failed, so there may be no slots to go
    // through.
    if (m_RuntimeLinks != nullptr)
        for (int i = 0; i < m_TileCapacity; ++i)
        {
            dtFree(m_RuntimeLinks[i].polyFirstLink);
            dtFree(m_RuntimeLinks[i].links);
            dtFree(m_RuntimeLinks[i].records);
        }
    dtFree(m_RuntimeLinks);
    // Only blocks handed over with DT_TILE_OWNS_DATA are freed; others still belong to whoever
    // attached them.
    if (m_Tiles != nullptr)
        for (int i = 0; i < m_TileCapacity; ++i)
            if (m_Tiles[i].flags & DT_TILE_OWNS_DATA)
                dtFree(m_Tiles[i].data);
    dtFree(m_Hash);
    dtFree(m_Tiles);
}

// Sets up the slots, the hash and the bit layout of references. It works once per mesh: with slots
// already present it refuses, since a new layout would change the meaning of references in use.
dtResult dtNavMesh::configure(const dtMeshGrid& grid, int capacity)
{
    if (capacity < 1 || m_Tiles != nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    // Positions become tile coordinates through the origin and the tile sizes.
    if (!std::isfinite(grid.origin[0]) || !std::isfinite(grid.origin[1]) || !std::isfinite(grid.origin[2]) ||
        !std::isfinite(grid.tileWidth) || !std::isfinite(grid.tileDepth) || !(grid.tileWidth > 0.0f) ||
        !(grid.tileDepth > 0.0f))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtVcopy(m_Origin, grid.origin);
    m_TileWidth = grid.tileWidth;
    m_TileDepth = grid.tileDepth;
    // For 100 tiles and 1000 polygons the counts round up to 128 and 1024, giving 7 and 10 bits
    // and leaving 15 for the salt.
    const unsigned tileBits = dtIntLog2(dtNextPow2(unsigned(grid.maxTiles > 0 ? grid.maxTiles : 1)));
    const unsigned polyBits = dtIntLog2(dtNextPow2(unsigned(grid.maxPolys > 0 ? grid.maxPolys : 1)));
    // At least 10 salt bits are required, so that a reused slot goes through many values before an
    // old reference could match again.
    if (tileBits + polyBits > 32 || 32 - int(tileBits + polyBits) < 10)
        return DT_FAILURE | DT_INVALID_PARAM;
    // About one bucket per four slots. A capacity below 4 gives 0 here, which is raised to 1 so
    // that the mask is valid.
    int hashSize = int(dtNextPow2(unsigned(capacity / 4)));
    if (hashSize < 1)
        hashSize = 1;
    auto* stores = static_cast<dtTileRuntimeLinks*>(dtAlloc(sizeof(dtTileRuntimeLinks) * size_t(capacity)));
    auto* tiles = static_cast<dtMeshTile*>(dtAlloc(sizeof(dtMeshTile) * size_t(capacity)));
    auto* hash = static_cast<dtMeshTile**>(dtAlloc(sizeof(dtMeshTile*) * size_t(hashSize)));
    // All three blocks are obtained before any pointer member is set, so a failure leaves the mesh
    // unconfigured and configure can be called again.
    if (stores == nullptr || tiles == nullptr || hash == nullptr)
    {
        dtFree(stores);
        dtFree(tiles);
        dtFree(hash);
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    std::memset(stores, 0, sizeof(dtTileRuntimeLinks) * size_t(capacity));
    // Index 0 is a real link, so the zeroing above does not make these lists empty; they need the
    // explicit null value.
    for (int i = 0; i < capacity; ++i)
        stores[i].linkFree = stores[i].recordFree = stores[i].activeHead = DT_NULL_LINK;
    std::memset(tiles, 0, sizeof(dtMeshTile) * size_t(capacity));
    std::memset(hash, 0, sizeof(dtMeshTile*) * size_t(hashSize));
    m_RuntimeLinks = stores;
    m_Tiles = tiles;
    m_Hash = hash;
    m_TileCapacity = capacity;
    m_HashSize = hashSize;
    m_HashMask = hashSize - 1;
    m_FreeList = nullptr;
    // Built backwards so that the free list hands out slot 0 first.
    for (int i = capacity - 1; i >= 0; --i)
    {
        // Salts start at 1 because a zero salt would make the reference of slot 0 equal to 0,
        // which means none.
        m_Tiles[i].salt = 1;
        m_Tiles[i].firstFreeLink = DT_NULL_LINK;
        m_Tiles[i].next = m_FreeList;
        m_FreeList = &m_Tiles[i];
    }
    m_TileBits = tileBits;
    m_PolyBits = polyBits;
    m_SaltBits = 32 - tileBits - polyBits;
    // When both other fields need no bits the salt would take 32, and the shift by m_SaltBits in
    // detachTile would be undefined.
    if (m_SaltBits > 31)
        m_SaltBits = 31;
    return DT_SUCCESS;
}

namespace
{
struct NavTileSetEntry
{
    // Holds the slot and salt the tile had when it was saved; 0 marks an unused entry.
    dtTileHandle ref;
    uint32_t size;
    // Points into the blob, so it is usable only as long as the blob is.
    const uint8_t* data;
};

// Walks the entries of a tile set after its header; false when an entry runs past the blob.
template <class Visit>
bool NavWalkTileSet(const uint8_t* blob, size_t size, int count, Visit visit)
{
    size_t at = sizeof(dtTileSetHeader);
    for (int i = 0; i < count; ++i)
    {
        // The subtraction wraps if at is past the end, which the second test catches.
        if (size - at < 8 || at > size)
            return false;
        NavTileSetEntry entry;
        // Copied bytewise because an entry can start at an address not aligned for a 32-bit read.
        std::memcpy(&entry.ref, blob + at, 4);
        std::memcpy(&entry.size, blob + at + 4, 4);
        at += 8;
        // Compared with what is left rather than added to the position, so a huge size cannot
        // overflow the sum.
        if (entry.size > size - at)
            return false;
        entry.data = blob + at;
        at += entry.size;
        // A visitor that stops early is not an error: the walk still answers true, and the visitor
        // has to keep its own result.
        if (!visit(i, entry))
            return true;
    }
    return true;
}

dtResult NavCheckTileSetHeader(const uint8_t* blob, size_t size, dtTileSetHeader& header)
{
    if (blob == nullptr || size < sizeof(dtTileSetHeader))
        return DT_FAILURE | DT_INVALID_PARAM;
    std::memcpy(&header, blob, sizeof(header));
    if (header.magic != DT_TILE_SET_MAGIC)
        return DT_FAILURE | DT_WRONG_MAGIC;
    if (header.version != DT_TILE_SET_VERSION)
        return DT_FAILURE | DT_WRONG_VERSION;
    // The count bounds the walk and becomes the slot capacity, so a negative one is refused here
    // for all callers.
    if (header.tileCount < 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    return DT_SUCCESS;
}

// Gives the mesh a block of its own, so the blob can go away afterwards, and one aligned for the
// structures attachTile lays over it. The caller owns it until an attach succeeds.
uint8_t* NavCopyBlock(const uint8_t* data, uint32_t size)
{
    auto* copy = static_cast<uint8_t*>(dtAlloc(size));
    if (copy != nullptr)
        std::memcpy(copy, data, size);
    return copy;
}
} // namespace

dtResult dtNavMesh::loadTileSet(const uint8_t* blob, size_t size)
{
    dtTileSetHeader header;
    const dtResult checked = NavCheckTileSetHeader(blob, size, header);
    if (dtFailed(checked))
        return checked;
    // An empty set is a success but does not call configure, so it provides no slots.
    if (header.tileCount == 0)
    {
        m_TileCount = 0;
        return DT_SUCCESS;
    }
    // Every entry is checked before the first one is attached, so a damaged set attaches nothing.
    dtResult bad = DT_SUCCESS;
    const bool inside = NavWalkTileSet(blob, size, header.tileCount, [&](int, const NavTileSetEntry& entry) {
        // Unused entries are skipped in both passes; they still count towards the capacity.
        if (entry.ref == 0 || entry.size == 0)
            return true;
        const dtResult result = dtValidateTileData(entry.data, entry.size);
        if (dtFailed(result))
        {
            bad = result;
            return false;
        }
        return true;
    });
    // A walk off the end is reported before a bad tile, because bad is set only when the visitor
    // itself stopped the walk.
    if (!inside)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (dtFailed(bad))
        return bad;
    // One slot per entry, so a stored reference whose slot index is not below the entry count
    // fails to attach.
    const dtResult configured = configure(header.grid, header.tileCount);
    if (dtFailed(configured))
        return configured;
    dtResult result = DT_SUCCESS;
    NavWalkTileSet(blob, size, header.tileCount, [&](int, const NavTileSetEntry& entry) {
        if (entry.ref == 0 || entry.size == 0)
            return true;
        uint8_t* copy = NavCopyBlock(entry.data, entry.size);
        if (copy == nullptr)
        {
            result = DT_FAILURE | DT_OUT_OF_MEMORY;
            return false;
        }
        // Passing the stored reference puts the tile back into its old slot with its old salt, so
        // references saved along with the set still resolve.
        const dtResult attached = attachTile(copy, int32_t(entry.size), DT_TILE_OWNS_DATA, entry.ref, nullptr);
        if (dtFailed(attached))
        {
            // A failed attach has not taken the block over, so it is freed here. Tiles attached
            // before it stay in the mesh.
            dtFree(copy);
            result = attached;
            return false;
        }
        return true;
    });
    return result;
}

// Replaces one tile, with index naming both the entry in the set and the slot to empty.
dtResult dtNavMesh::reloadTile(const uint8_t* blob, size_t size, int index)
{
    dtTileSetHeader header;
    const dtResult checked = NavCheckTileSetHeader(blob, size, header);
    if (dtFailed(checked))
        return checked;
    // The range is checked before the slot is touched.
    if (index < 0 || index >= header.tileCount || index >= m_TileCapacity)
        return DT_FAILURE;
    NavTileSetEntry found{};
    bool have = false;
    if (!NavWalkTileSet(blob, size, header.tileCount, [&](int i, const NavTileSetEntry& entry) {
            if (i != index)
                return true;
            found = entry;
            have = true;
            return false;
        }) ||
        !have || found.ref == 0 || found.size == 0)
        return DT_FAILURE;
    // Checked before the detach, so damaged data leaves the present tile in place.
    const dtResult valid = dtValidateTileData(found.data, found.size);
    if (dtFailed(valid))
        return valid;
    dtMeshTile* slot = &m_Tiles[index];
    // The reference is built from the slot's present salt so that it matches. For an empty slot
    // the call fails and is ignored.
    detachTile(encodeRef(slot->salt, uint32_t(index), 0), nullptr, nullptr);
    uint8_t* copy = NavCopyBlock(found.data, found.size);
    if (copy == nullptr)
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    // With reference 0 the head of the free list is taken. A slot detached just above is that
    // head, so the tile returns to it under the raised salt.
    const dtResult attached = attachTile(copy, int32_t(found.size), DT_TILE_OWNS_DATA, 0, nullptr);
    if (dtFailed(attached))
        dtFree(copy);
    return attached;
}

// Tells which slot each entry was saved from, or −1 for an unused entry or a slot this mesh does
// not have. It answers the number of entries in the set, which can exceed count, or −1 for a
// damaged set. Decoding uses this mesh's bit layout, so the mesh must be configured alike.
int dtNavMesh::tileSetEntrySlots(const uint8_t* blob, size_t size, int* slots, int count) const
{
    dtTileSetHeader header;
    if (dtFailed(NavCheckTileSetHeader(blob, size, header)))
        return -1;
    const bool inside = NavWalkTileSet(blob, size, header.tileCount, [&](int i, const NavTileSetEntry& entry) {
        // Stops once the caller's array is full; later entries are neither read nor checked.
        if (i >= count)
            return false;
        uint32_t salt, tile, poly;
        decodeRef(entry.ref, salt, tile, poly);
        slots[i] = entry.ref != 0 && entry.size != 0 && tile < uint32_t(m_TileCapacity) ? int(tile) : -1;
        return true;
    });
    return inside ? header.tileCount : -1;
}

// Like reloadTile, but the entry and the slot are chosen separately, so a set whose entries are
// not in slot order can be used.
dtResult dtNavMesh::reloadTileEntry(const uint8_t* blob, size_t size, int entry, int slot)
{
    dtTileSetHeader header;
    const dtResult checked = NavCheckTileSetHeader(blob, size, header);
    if (dtFailed(checked))
        return checked;
    if (entry < 0 || entry >= header.tileCount || slot < 0 || slot >= m_TileCapacity)
        return DT_FAILURE | DT_INVALID_PARAM;
    NavTileSetEntry found{};
    bool have = false;
    if (!NavWalkTileSet(blob, size, header.tileCount, [&](int i, const NavTileSetEntry& e) {
            if (i != entry)
                return true;
            found = e;
            have = true;
            return false;
        }) ||
        !have || found.ref == 0 || found.size == 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    const dtResult valid = dtValidateTileData(found.data, found.size);
    if (dtFailed(valid))
        return valid;
    dtMeshTile* tile = &m_Tiles[slot];
    // After this the old tile is gone, so a failed copy or attach leaves the slot empty.
    if (tile->header != nullptr)
        detachTile(refOfTile(tile), nullptr, nullptr);
    uint8_t* copy = NavCopyBlock(found.data, found.size);
    if (copy == nullptr)
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    // The detach has already raised the salt, so the new tile gets a reference that older ones do
    // not match, while the slot stays the chosen one.
    const dtResult attached =
        attachTile(copy, int32_t(found.size), DT_TILE_OWNS_DATA, encodeRef(tile->salt, uint32_t(slot), 0), nullptr);
    if (dtFailed(attached))
        dtFree(copy);
    return attached;
}

// Puts a validated block into a free slot and links it with its surroundings. With lastRef 0 any
// free slot is taken, otherwise exactly the slot and salt it names. On success a block flagged
// DT_TILE_OWNS_DATA belongs to the mesh; on failure it remains the caller's.
dtResult dtNavMesh::attachTile(uint8_t* data, int32_t dataSize, uint32_t flags, dtTileHandle lastRef,
                               dtTileHandle* result)
{
    if (m_Tiles == nullptr || dataSize < 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    const dtResult valid = dtValidateTileData(data, size_t(dataSize));
    if (dtFailed(valid))
        return valid;
    auto* header = reinterpret_cast<dtTileHeader*>(data);
    // One tile per cell and layer: a second at the same place has to wait until the first is
    // detached.
    if (tileAt(header->x, header->y, header->layer) != nullptr)
        return DT_FAILURE;

    dtMeshTile* tile = nullptr;
    dtMeshTile* previous = nullptr;
    if (lastRef == 0)
    {
        tile = m_FreeList;
        if (tile == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    else
    {
        uint32_t salt, tileIndex, poly;
        decodeRef(lastRef, salt, tileIndex, poly);
        if (tileIndex >= uint32_t(m_TileCapacity))
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        dtMeshTile* target = &m_Tiles[tileIndex];
        // The wanted slot has to be on the free list, so an occupied one is refused. previous is
        // kept to unhook it from the middle of the list.
        for (dtMeshTile* walk = m_FreeList; walk != nullptr; previous = walk, walk = walk->next)
            if (walk == target)
            {
                tile = walk;
                break;
            }
        if (tile == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    const int slot = int(tile - m_Tiles);
    // The per-polygon array of the run-time link store is the one allocation: made first, so a failure changes
    // nothing.
    if (!resetRuntimeLinks(slot, header->polyCount))
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    // From here on nothing fails, so the free list and the hash can be changed without a way back.
    if (lastRef == 0)
        m_FreeList = tile->next;
    else
    {
        if (previous == nullptr)
            m_FreeList = tile->next;
        else
            previous->next = tile->next;
        uint32_t salt, tileIndex, poly;
        decodeRef(lastRef, salt, tileIndex, poly);
        tile->salt = salt;
    }
    tile->next = nullptr;

    const uint32_t bucket = NavHashCell(header->x, header->y, m_HashMask);
    // next serves both the free list and the hash chain, so a slot has to leave the one before it
    // joins the other.
    tile->next = m_Hash[bucket];
    m_Hash[bucket] = tile;

    // The pointers lead into the block itself, so it must not move or be freed while the tile is
    // attached.
    dtTileSections sections;
    dtTileSectionOffsets(*header, sections);
    tile->header = header;
    tile->verts = reinterpret_cast<float*>(data + sections.verts);
    tile->polys = reinterpret_cast<dtPolygon*>(data + sections.polys);
    tile->links = reinterpret_cast<dtPolyLink*>(data + sections.links);
    tile->detailRanges = reinterpret_cast<dtDetailRange*>(data + sections.detailRanges);
    tile->detailVerts = reinterpret_cast<float*>(data + sections.detailVerts);
    tile->detailTris = reinterpret_cast<uint16_t*>(data + sections.detailTris);
    tile->boundsTree = header->boundsNodeCount > 0 ? reinterpret_cast<dtBoundsNode*>(data + sections.boundsNodes)
                                                   : nullptr;
    tile->offMeshRecords = reinterpret_cast<dtOffMeshRecord*>(data + sections.offMeshRecords);
    tile->firstFreeLink = DT_NULL_LINK;
    if (header->linkCapacity > 0)
    {
        // Chains the link pool: with a capacity of 3 the order is 0, 1, 2, then DT_NULL_LINK.
        tile->firstFreeLink = 0;
        for (int32_t i = 0; i < header->linkCapacity; ++i)
            tile->links[i].next = i + 1 < header->linkCapacity ? uint32_t(i + 1) : DT_NULL_LINK;
    }
    tile->data = data;
    tile->dataSize = dataSize;
    tile->flags = flags;

    // Has to be first among the link steps, because it empties each polygon's list before anything
    // is added.
    linkInnerEdges(tile);
    anchorOffMeshRecords(tile);

    dtMeshTile* others[DT_MAX_CELL_TILES];
    int count = tilesInCell(header->x, header->y, others, DT_MAX_CELL_TILES);
    for (int i = 0; i < count; ++i)
    {
        if (others[i] == tile)
            continue;
        // A link goes one way and lives in the tile it leaves from, so each pair is joined in both
        // directions. Side −1 accepts every border edge, since tiles on other layers of the same
        // cell have no direction between them.
        linkBorderEdges(tile, others[i], -1);
        linkBorderEdges(others[i], tile, -1);
        linkOffMeshLandings(tile, others[i], -1);
        linkOffMeshLandings(others[i], tile, -1);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = tilesInNeighbourCell(header->x, header->y, side, others, DT_MAX_CELL_TILES);
        for (int i = 0; i < count; ++i)
        {
            linkBorderEdges(tile, others[i], side);
            // Seen from the neighbour, this tile lies on the opposite side.
            linkBorderEdges(others[i], tile, NavOpposite(side));
            linkOffMeshLandings(tile, others[i], side);
            linkOffMeshLandings(others[i], tile, NavOpposite(side));
        }
    }
    if (result != nullptr)
        *result = refOfTile(tile);
    ++m_TileCount;
    // The range of occupied cells limits visitPolys. It only grows; a detach does not narrow it.
    m_TileMinX = header->x < m_TileMinX ? header->x : m_TileMinX;
    m_TileMinY = header->y < m_TileMinY ? header->y : m_TileMinY;
    m_TileMaxX = header->x > m_TileMaxX ? header->x : m_TileMaxX;
    m_TileMaxY = header->y > m_TileMaxY ? header->y : m_TileMaxY;
    return DT_SUCCESS;
}

// Takes a tile out, and hands the block back through data and dataSize if the mesh does not own
// it. Both outputs may be null.
dtResult dtNavMesh::detachTile(dtTileHandle ref, uint8_t** data, int32_t* dataSize)
{
    if (ref == 0 || m_Tiles == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    uint32_t salt, tileIndex, poly;
    decodeRef(ref, salt, tileIndex, poly);
    if (tileIndex >= uint32_t(m_TileCapacity))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtMeshTile* tile = &m_Tiles[tileIndex];
    // A different salt means the reference is to an earlier tenant of the slot; no header means
    // the slot is empty.
    if (tile->salt != salt || tile->header == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;

    // Has to happen while the tile still has its header and polygons, before the slot is cleared
    // below.
    dropRuntimeLinksInto(tile);
    dtTileRuntimeLinks& store = m_RuntimeLinks[tileIndex];
    dtFree(store.polyFirstLink);
    store.polyFirstLink = nullptr;
    store.polyCount = 0;
    store.activeHead = DT_NULL_LINK;

    // The header lies inside the tile's block, so its coordinates are needed before the block is
    // freed.
    const dtTileHeader* header = tile->header;
    const uint32_t bucket = NavHashCell(header->x, header->y, m_HashMask);
    dtMeshTile* previous = nullptr;
    for (dtMeshTile* walk = m_Hash[bucket]; walk != nullptr; previous = walk, walk = walk->next)
        if (walk == tile)
        {
            if (previous != nullptr)
                previous->next = walk->next;
            else
                m_Hash[bucket] = walk->next;
            break;
        }

    // Only links held by other tiles have to be undone; the tile's own links vanish with its
    // block.
    dtMeshTile* others[DT_MAX_CELL_TILES];
    int count = tilesInCell(header->x, header->y, others, DT_MAX_CELL_TILES);
    for (int i = 0; i < count; ++i)
        if (others[i] != tile)
            unlinkFromTile(others[i], tile);
    for (int side = 0; side < 8; ++side)
    {
        count = tilesInNeighbourCell(header->x, header->y, side, others, DT_MAX_CELL_TILES);
        for (int i = 0; i < count; ++i)
            unlinkFromTile(others[i], tile);
    }

    if (tile->flags & DT_TILE_OWNS_DATA)
    {
        // An owned block is freed here, so the caller gets null and size 0 instead of a pointer to
        // released memory.
        dtFree(tile->data);
        if (data != nullptr)
            *data = nullptr;
        if (dataSize != nullptr)
            *dataSize = 0;
    }
    else
    {
        if (data != nullptr)
            *data = tile->data;
        if (dataSize != nullptr)
            *dataSize = tile->dataSize;
    }
    // The salt has to outlive the clearing of the slot, or the next tile could answer to
    // references to this one.
    const uint32_t keptSalt = tile->salt;
    std::memset(tile, 0, sizeof(*tile));
    tile->firstFreeLink = DT_NULL_LINK;
    // Wraps within the salt's bits and skips 0: with 10 bits, 1023 + 1 masks to 0 and becomes 1.
    tile->salt = (keptSalt + 1) & ((1u << m_SaltBits) - 1);
    if (tile->salt == 0)
        tile->salt = 1;
    tile->next = m_FreeList;
    m_FreeList = tile;
    --m_TileCount;
    return DT_SUCCESS;
}

void dtNavMesh::linkInnerEdges(dtMeshTile* tile)
{
    const dtTileHeader* header = tile->header;
    const dtPolyHandle base = polyRefBase(tile);
    // All lists are emptied first, off-mesh polygons included, since the loop below skips those.
    for (int32_t i = 0; i < header->polyCount; ++i)
        tile->polys[i].firstLink = DT_NULL_LINK;
    for (int32_t i = 0; i < header->polyCount; ++i)
    {
        dtPolygon& poly = tile->polys[i];
        if (poly.GetType() != DT_POLY_GROUND)
            continue;
        // Edges are taken from last to first because links are added at the head; the finished
        // list runs in ascending edge order.
        for (int edge = poly.vertCount - 1; edge >= 0; --edge)
        {
            const uint16_t code = poly.neighbours[edge];
            // 0 means no neighbour and the flag a tile border. Any other code is the neighbour's
            // index plus one, so 5 leads to polygon 4.
            if (code == 0 || (code & DT_BORDER_EDGE))
                continue;
            const uint32_t link = NavAllocLink(tile);
            if (link != DT_NULL_LINK)
                NavPushLink(tile, poly, link, base | uint32_t(code - 1), uint8_t(edge), DT_NO_SIDE, 0, 0);
        }
    }
}

// Collects the polygons of target whose border edge on the given side meets the edge va–vb, with
// the shared stretch of each as two coordinates along the border. Matches beyond maximum are
// dropped.
int dtNavMesh::matchBorderPolys(const float* va, const float* vb, const dtMeshTile* target, int side,
                                dtPolyHandle* refs, float* intervals, int maximum) const
{
    if (target == nullptr)
        return 0;
    float amin[2], amax[2];
    NavSlab(va, vb, side, amin, amax);
    const float apos = NavSlabPosition(va, side);
    const dtPolyHandle base = polyRefBase(target);
    const uint16_t code = uint16_t(DT_BORDER_EDGE | side);
    int found = 0;
    for (int32_t i = 0; i < target->header->polyCount; ++i)
    {
        const dtPolygon& poly = target->polys[i];
        if (poly.GetType() != DT_POLY_GROUND)
            continue;
        for (int j = 0; j < poly.vertCount; ++j)
        {
            if (poly.neighbours[j] != code)
                continue;
            const float* vc = NavVertex(target, poly.verts[j]);
            const float* vd = NavVertex(target, poly.verts[(j + 1) % poly.vertCount]);
            // Both edges have to lie on the same border line, give or take 0.01.
            if (std::fabs(apos - NavSlabPosition(vc, side)) > 0.01f)
                continue;
            float bmin[2], bmax[2];
            NavSlab(vc, vd, side, bmin, bmax);
            if (!NavSlabsOverlap(amin, amax, bmin, bmax, 0.01f, target->header->agentClimb))
                continue;
            if (found < maximum)
            {
                intervals[found * 2 + 0] = std::fmax(amin[0], bmin[0]);
                intervals[found * 2 + 1] = std::fmin(amax[0], bmax[0]);
                refs[found] = base | uint32_t(i);
                ++found;
            }
            // One match is enough: a polygon is reported at most once, even if it has several
            // edges on this border.
            break;
        }
    }
    return found;
}

// Adds links from tile to target only; the caller swaps the two for the way back.
void dtNavMesh::linkBorderEdges(dtMeshTile* tile, dtMeshTile* target, int side)
{
    if (tile == nullptr || target == nullptr)
        return;
    for (int32_t i = 0; i < tile->header->polyCount; ++i)
    {
        dtPolygon& poly = tile->polys[i];
        if (poly.GetType() != DT_POLY_GROUND)
            continue;
        for (int j = 0; j < poly.vertCount; ++j)
        {
            const uint16_t code = poly.neighbours[j];
            if ((code & DT_BORDER_EDGE) == 0)
                continue;
            // The low byte of the code is the side the edge faces.
            const int direction = code & 0xff;
            if (side != -1 && direction != side)
                continue;
            const float* va = NavVertex(tile, poly.verts[j]);
            const float* vb = NavVertex(tile, poly.verts[(j + 1) % poly.vertCount]);
            dtPolyHandle refs[4];
            float intervals[4 * 2];
            // The edge in the other tile has to face back, hence the opposite side.
            const int matches = matchBorderPolys(va, vb, target, NavOpposite(direction), refs, intervals, 4);
            for (int k = 0; k < matches; ++k)
            {
                const uint32_t link = NavAllocLink(tile);
                if (link == DT_NULL_LINK)
                    continue;
                // Border edges face the axis directions only (the block was checked on attach).
                uint8_t portalMin = 0, portalMax = 0;
                {
                    const int axis = (direction == 0 || direction == 4) ? 2 : 0;
                    const float span = vb[axis] - va[axis];
                    float t0 = span != 0.0f ? (intervals[k * 2 + 0] - va[axis]) / span : 0.0f;
                    float t1 = span != 0.0f ? (intervals[k * 2 + 1] - va[axis]) / span : 0.0f;
                    // An edge running against the axis yields its parameters in reverse. From z =
                    // 10 to 0 with a shared stretch of 2..5 they are 0.8 and 0.5, which are
                    // swapped so that the minimum comes first.
                    if (t0 > t1)
                    {
                        const float swap = t0;
                        t0 = t1;
                        t1 = swap;
                    }
                    portalMin = dtPortalByte(t0);
                    portalMax = dtPortalByte(t1);
                }
                NavPushLink(tile, poly, link, refs[k], uint8_t(j), uint8_t(direction), portalMin, portalMax);
            }
        }
    }
}

// Removes the links from tile that cross into target and returns them to the pool. Slots are
// compared without the salt, as a slot holds one tile at a time.
void dtNavMesh::unlinkFromTile(dtMeshTile* tile, dtMeshTile* target)
{
    const uint32_t targetIndex = uint32_t(target - m_Tiles);
    for (int32_t i = 0; i < tile->header->polyCount; ++i)
    {
        dtPolygon& poly = tile->polys[i];
        uint32_t previous = DT_NULL_LINK;
        uint32_t link = poly.firstLink;
        while (link != DT_NULL_LINK)
        {
            // Read before the link is freed, because NavFreeLink reuses the field for the free
            // list.
            const uint32_t next = tile->links[link].next;
            uint32_t salt, tileIndex, polyIndex;
            decodeRef(tile->links[link].target, salt, tileIndex, polyIndex);
            // Links without a side, such as those between polygons of the same tile, are not
            // border links and stay.
            if (tile->links[link].side != DT_NO_SIDE && tileIndex == targetIndex)
            {
                if (previous == DT_NULL_LINK)
                    poly.firstLink = next;
                else
                    tile->links[previous].next = next;
                NavFreeLink(tile, link);
            }
            else
                previous = link;
            link = next;
        }
    }
}

void dtNavMesh::tileCoordOf(const float* position, int& tx, int& ty) const
{
    // Written so that a position that is not a number lands at the low end rather than in the conversion.
    constexpr float limit = float(kNavMaxTileCoordinate);
    // floor rather than truncation: with an origin of 0 and a width of 10, x = −0.5 belongs to
    // cell −1, not 0.
    const float fx = std::floor((position[0] - m_Origin[0]) / m_TileWidth);
    const float fz = std::floor((position[2] - m_Origin[2]) / m_TileDepth);
    tx = fx > -limit ? (fx < limit ? int(fx) : kNavMaxTileCoordinate) : -kNavMaxTileCoordinate;
    ty = fz > -limit ? (fz < limit ? int(fz) : kNavMaxTileCoordinate) : -kNavMaxTileCoordinate;
}

// The bucket also holds tiles of other cells, so all three coordinates are compared. Before
// configure there is no hash and the answer is null.
dtMeshTile* dtNavMesh::tileAt(int x, int y, int layer) const
{
    if (m_Hash == nullptr)
        return nullptr;
    for (dtMeshTile* tile = m_Hash[NavHashCell(x, y, m_HashMask)]; tile != nullptr; tile = tile->next)
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && tile->header->layer == layer)
            return tile;
    return nullptr;
}

int dtNavMesh::tilesInCell(int x, int y, dtMeshTile** tiles, int maximum) const
{
    if (m_Hash == nullptr)
        return 0;
    int count = 0;
    // Collects the tiles of all layers; those beyond maximum are left out without notice.
    for (dtMeshTile* tile = m_Hash[NavHashCell(x, y, m_HashMask)]; tile != nullptr; tile = tile->next)
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && count < maximum)
            tiles[count++] = tile;
    return count;
}

int dtNavMesh::tilesInNeighbourCell(int x, int y, int side, dtMeshTile** tiles, int maximum) const
{
    const int s = side & 7;
    return tilesInCell(x + kNavCellOffsets[s][0], y + kNavCellOffsets[s][1], tiles, maximum);
}

// Salt on top, tile in the middle, polygon at the bottom. With 7 tile bits and 10 polygon bits,
// salt 3, tile 2 and polygon 5 give 393216 + 2048 + 5 = 395269. Nothing is masked, so each value
// must fit its field.
dtPolyHandle dtNavMesh::encodeRef(uint32_t salt, uint32_t tile, uint32_t poly) const
{
    return (salt << (m_PolyBits + m_TileBits)) | (tile << m_PolyBits) | poly;
}

dtTileHandle dtNavMesh::refOfTile(const dtMeshTile* tile) const
{
    if (tile == nullptr)
        return 0;
    return encodeRef(tile->salt, uint32_t(tile - m_Tiles), 0);
}

// The reference of polygon 0: its low bits are zero, so a polygon index can simply be or-ed in.
dtPolyHandle dtNavMesh::polyRefBase(const dtMeshTile* tile) const
{
    return refOfTile(tile);
}

// Checks neither salt nor range, so it is only for references already known to be valid.
void dtNavMesh::resolvePolyRefFast(dtPolyHandle ref, const dtMeshTile** tile, const dtPolygon** poly) const
{
    uint32_t salt, tileIndex, polyIndex;
    decodeRef(ref, salt, tileIndex, polyIndex);
    *tile = &m_Tiles[tileIndex];
    *poly = &m_Tiles[tileIndex].polys[polyIndex];
}

// Hands the callback the polygons whose boxes overlap the query box, up to 32 at a time. The
// arrays are reused, so a callback has to copy what it wants to keep.
void dtNavMesh::visitPolysInTile(const dtMeshTile* tile, const float* centre, const float* halfExtents,
                                 dtQueryCallback& callback) const
{
    float qmin[3], qmax[3];
    dtVsub(qmin, centre, halfExtents);
    dtVadd(qmax, centre, halfExtents);
    const dtPolyHandle base = polyRefBase(tile);
    dtPolyHandle refs[32];
    dtPolygon* polys[32];
    int batch = 0;
    auto add = [&](int index) {
        // A full batch is delivered when the next polygon arrives, so the rest has to be sent
        // after the loops.
        if (batch == 32)
        {
            callback.onPolys(tile, refs, polys, batch);
            batch = 0;
        }
        refs[batch] = base | uint32_t(index);
        polys[batch] = &tile->polys[index];
        ++batch;
    };
    const dtTileHeader* header = tile->header;
    if (tile->boundsTree != nullptr)
    {
        const float* tmin = header->boundsMin;
        const float* tmax = header->boundsMax;
        const float factor = header->boundsQuantFactor;
        uint16_t bmin[3], bmax[3];
        for (int k = 0; k < 3; ++k)
        {
            // The tile's values are checked when it is read; a query box that is not a number counts as 0.
            const float lo = (dtClamp(qmin[k], tmin[k], tmax[k]) - tmin[k]) * factor;
            const float hi = (dtClamp(qmax[k], tmin[k], tmax[k]) - tmin[k]) * factor + 1.0f;
            // The lower bound is rounded down to even and the upper one up to odd, so quantising
            // can only widen the box. With factor 8 and tile minimum 0, 1.625 gives 13 and becomes
            // 12, and 2.625 gives 22 and becomes 23.
            bmin[k] = uint16_t(uint32_t(lo > 0.0f ? lo : 0.0f) & 0xfffe);
            bmax[k] = uint16_t(uint32_t(hi > 0.0f ? hi : 0.0f) | 1);
        }
        for (int32_t i = 0; i < header->boundsNodeCount;)
        {
            const dtBoundsNode& node = tile->boundsTree[i];
            const bool overlap = bmin[0] <= node.boundsMax[0] && bmax[0] >= node.boundsMin[0] &&
                                 bmin[1] <= node.boundsMax[1] && bmax[1] >= node.boundsMin[1] &&
                                 bmin[2] <= node.boundsMax[2] && bmax[2] >= node.boundsMin[2];
            // A leaf stores its polygon index; an inner node stores a negative number, the
            // distance to the node after its subtree.
            const bool leaf = node.index >= 0;
            if (leaf && overlap)
                add(node.index);
            // Nodes are stored parent first, so the next index enters the subtree. An inner node
            // at 3 holding −5 that does not overlap is left for node 8.
            if (overlap || leaf)
                ++i;
            else
                i += -node.index;
        }
    }
    else
    {
        for (int32_t i = 0; i < header->polyCount; ++i)
        {
            const dtPolygon& poly = tile->polys[i];
            // Without a tree each ground polygon is measured from its vertices; off-mesh polygons
            // are not reported on this path.
            if (poly.GetType() == DT_POLY_OFFMESH)
                continue;
            float pmin[3], pmax[3];
            dtVcopy(pmin, NavVertex(tile, poly.verts[0]));
            dtVcopy(pmax, pmin);
            for (int j = 1; j < poly.vertCount; ++j)
            {
                dtVmin(pmin, NavVertex(tile, poly.verts[j]));
                dtVmax(pmax, NavVertex(tile, poly.verts[j]));
            }
            if (qmin[0] <= pmax[0] && qmax[0] >= pmin[0] && qmin[1] <= pmax[1] && qmax[1] >= pmin[1] &&
                qmin[2] <= pmax[2] && qmax[2] >= pmin[2])
                add(i);
        }
    }
    // Delivers the remainder; the callback is not called for an empty batch.
    if (batch > 0)
        callback.onPolys(tile, refs, polys, batch);
}

// Visits the tiles of all cells the box touches, row by row. Finding nothing is also a success, so
// the callback has to record whether it was called.
dtResult dtNavMesh::visitPolys(const float* centre, const float* halfExtents, dtQueryCallback& callback) const
{
    float bmin[3], bmax[3];
    dtVsub(bmin, centre, halfExtents);
    dtVadd(bmax, centre, halfExtents);
    int minx, miny, maxx, maxy;
    tileCoordOf(bmin, minx, miny);
    tileCoordOf(bmax, maxx, maxy);
    // Limited to the cells that have held tiles, so a huge query box does not walk empty space.
    minx = minx > m_TileMinX ? minx : m_TileMinX;
    miny = miny > m_TileMinY ? miny : m_TileMinY;
    maxx = maxx < m_TileMaxX ? maxx : m_TileMaxX;
    maxy = maxy < m_TileMaxY ? maxy : m_TileMaxY;
    if (minx > maxx || miny > maxy)
        return DT_SUCCESS;
    dtMeshTile* tiles[DT_MAX_CELL_TILES];
    auto visitCell = [&](int x, int y) {
        const int count = tilesInCell(x, y, tiles, DT_MAX_CELL_TILES);
        for (int i = 0; i < count; ++i)
            visitPolysInTile(tiles[i], centre, halfExtents, callback);
    };
    // Tiles far apart leave billions of empty cells between them: a box with more cells than the mesh has slots
    // visits only the cells that hold a tile, in the same order.
    const int64_t cells = (int64_t(maxx) - minx + 1) * (int64_t(maxy) - miny + 1);
    // The count is 64-bit because a wide range would overflow an int. With 16 slots the limit is
    // 80, so a box of 9 × 9 = 81 cells takes the other way.
    if (cells <= int64_t(m_TileCapacity) + 64)
    {
        for (int y = miny; y <= maxy; ++y)
            for (int x = minx; x <= maxx; ++x)
                visitCell(x, y);
        return DT_SUCCESS;
    }
    std::vector<std::pair<int, int>> occupied;
    occupied.reserve(size_t(m_TileCount));
    for (int32_t i = 0; i < m_TileCapacity; ++i)
    {
        const dtTileHeader* header = m_Tiles[i].header;
        // Row before column, so that sorting the pairs gives the order of the plain loops.
        if (header != nullptr && header->x >= minx && header->x <= maxx && header->y >= miny && header->y <= maxy)
            occupied.emplace_back(header->y, header->x);
    }
    std::sort(occupied.begin(), occupied.end());
    // Several layers in one cell produce equal pairs, and visitCell already covers all layers, so
    // without this they would be visited repeatedly.
    occupied.erase(std::unique(occupied.begin(), occupied.end()), occupied.end());
    for (const auto& [y, x] : occupied)
        visitCell(x, y);
    return DT_SUCCESS;
}

// Returns 0 when no polygon is found in the box. nearest is written even then, so the reference
// has to be tested first.
dtPolyHandle dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* centre, const float* halfExtents,
                                              float* nearest) const
{
    NavNearestQuery query(*this, centre);
    visitPolysInTile(tile, centre, halfExtents, query);
    if (nearest != nullptr)
        dtVcopy(nearest, query.point);
    return query.nearest;
}

// Tries each triangle of the polygon and keeps the closest point. Without triangles out keeps
// DT_FLOAT_MAX in all components, which NavNearestQuery tests for.
void dtNavMesh::nearestPointOnPolyInTile(const dtMeshTile* tile, const dtPolygon* poly, const float* position,
                                         float* out) const
{
    dtVset(out, DT_FLOAT_MAX, DT_FLOAT_MAX, DT_FLOAT_MAX);
    float best = DT_FLOAT_MAX;
    auto consider = [&](const float* a, const float* b, const float* c) {
        float point[3];
        dtClosestPointOnTriangle(point, position, a, b, c);
        const float d = dtVdistSqr(point, position);
        if (d < best)
        {
            best = d;
            dtVcopy(out, point);
        }
    };
    if (tile->header->flags & 0xff & DT_TILE_NO_DETAIL)
    {
        // Without detail the polygon is split into a fan: five vertices give (0,1,2), (0,2,3) and
        // (0,3,4). This relies on the polygon being convex.
        for (int i = 1; i + 1 < poly->vertCount; ++i)
            consider(NavVertex(tile, poly->verts[0]), NavVertex(tile, poly->verts[i]),
                     NavVertex(tile, poly->verts[i + 1]));
        return;
    }
    // Detail ranges are matched to polygons by index, and polygons past the last range have no
    // surface to offer.
    const int index = int(poly - tile->polys);
    if (index >= tile->header->detailRangeCount)
        return;
    const dtDetailRange& range = tile->detailRanges[index];
    for (uint32_t t = 0; t < range.triCount; ++t)
    {
        // Each triangle takes four values, of which the first three are its corners.
        const uint16_t* tri = &tile->detailTris[size_t(range.firstTri + t) * 4];
        consider(NavDetailVertex(tile, poly, range, tri[0]), NavDetailVertex(tile, poly, range, tri[1]),
                 NavDetailVertex(tile, poly, range, tri[2]));
    }
}

// Marks the mesh as changed, so corridors holding an older stamp become stale. Wrapping skips 0,
// which corridors keep for stale.
void dtNavMesh::bumpStamp()
{
    if (++m_Stamp == 0)
        m_Stamp = 1;
}
