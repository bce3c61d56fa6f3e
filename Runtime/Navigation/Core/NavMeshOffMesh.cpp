/*
 * Joins ground polygons through connections that act as polygons of their own: a connection's
 * links lead to the ground at its ends, and ground polygons hold links to the connection, so a
 * walk goes ground, connection, ground. Baked links come out of the tile's own link array, while
 * run-time links and records come out of growable pools chained by index. A run-time reference
 * carries the start tile's polygon count plus the record index, which is how the accessors tell
 * the two kinds apart. Attaching a run-time link writes to the start tile's store and, for a
 * two-way link, to the end tile's store as well.
 */
#include <cmath>
#include <cstring>

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMath.h"
#include "Runtime/Navigation/Core/NavMesh.h"

// Baked off-mesh connections (linked when their tile is attached) and the off-mesh links added at run time, kept in
// a store per tile slot beside the tile data.

namespace
{
// Cell step for each of the eight sides. Side s and side (s + 4) & 7 are opposite: side 1 is (1,
// 1) and side 5 is (-1, -1). The code below relies on this to turn a direction round.
constexpr int kOffMeshCellOffsets[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// Pops the head of the tile's free list. This pool is not grown here, so callers must handle
// DT_NULL_LINK and go without the link.
uint32_t OffMeshTakeTileLink(dtMeshTile* tile)
{
    if (tile->firstFreeLink == DT_NULL_LINK)
        return DT_NULL_LINK;
    const uint32_t link = tile->firstFreeLink;
    tile->firstFreeLink = tile->links[link].next;
    return link;
}

// Prepends a taken link to the polygon's list. It overwrites `next`, which still held the
// free-list chain, so the link must already have been taken off that list.
void OffMeshPushTileLink(dtMeshTile* tile, dtPolygon& poly, uint32_t link, dtPolyHandle target, uint8_t edge,
                         uint8_t side)
{
    dtPolyLink& record = tile->links[link];
    record.target = target;
    record.edge = edge;
    record.side = side;
    record.portalMin = 0;
    record.portalMax = 0;
    record.next = poly.firstLink;
    poly.firstLink = link;
}

// Takes a record from a pool chained through `next`; grows it to twice its capacity (4 when empty) first. -1 when
// the pool cannot grow.
template <class Record>
int32_t OffMeshTake(uint32_t& freeHead, int32_t& capacity, Record*& records)
{
    if (freeHead == DT_NULL_LINK)
    {
        // Growth may move the array, so pointers and references into the pool do not survive a
        // take; indexes do. With capacity 4 used up, the pool grows to 8, entries 4 to 7 are
        // chained, 4 is handed out and 5 becomes the free head.
        const int32_t grown = capacity > 0 ? capacity * 2 : 4;
        auto* larger = static_cast<Record*>(dtRealloc(records, sizeof(Record) * size_t(grown)));
        if (larger == nullptr)
            return -1;
        std::memset(static_cast<void*>(larger + capacity), 0, sizeof(Record) * size_t(grown - capacity));
        for (int32_t i = capacity; i < grown; ++i)
            larger[i].next = i + 1 < grown ? uint32_t(i + 1) : DT_NULL_LINK;
        records = larger;
        // The old capacity is the index of the first new entry, so it has to be read before it is
        // replaced.
        freeHead = uint32_t(capacity);
        capacity = grown;
    }
    const int32_t taken = int32_t(freeHead);
    freeHead = records[taken].next;
    records[taken].next = 0;
    return taken;
}

// Puts every entry of a pool back on the free list in index order and keeps the memory. Lists that
// still point into the pool become meaningless, so callers must reset their heads too.
template <class Record>
void OffMeshRechain(uint32_t& freeHead, int32_t capacity, Record* records)
{
    for (int32_t i = 0; i < capacity; ++i)
        records[i].next = i + 1 < capacity ? uint32_t(i + 1) : DT_NULL_LINK;
    freeHead = capacity > 0 ? 0 : DT_NULL_LINK;
}

// Removes from a run-time link list every link the predicate accepts; the links go back to the store's free list.
template <class Accept>
void OffMeshUnlink(dtTileRuntimeLinks& store, uint32_t& head, Accept accept)
{
    uint32_t previous = DT_NULL_LINK;
    uint32_t link = head;
    while (link != DT_NULL_LINK)
    {
        dtPolyLink& record = store.links[link];
        // Read before the record is touched, because freeing it reuses `next` for the free list.
        const uint32_t next = record.next;
        if (accept(record))
        {
            if (previous == DT_NULL_LINK)
                head = next;
            else
                store.links[previous].next = next;
            record.next = store.linkFree;
            store.linkFree = link;
        }
        else
            previous = link;
        // `previous` moves only past links that stay, so a run of removed neighbours is still
        // bridged correctly.
        link = next;
    }
}
} // namespace

// Links each baked connection of a tile to ground in the same tile. The start is always tried
// here; the end only when it lies inside the tile, since ends beyond a border are handled by
// linkOffMeshLandings once the neighbour is there. An end that finds no ground stays unlinked
// without affecting the other end.
void dtNavMesh::anchorOffMeshRecords(dtMeshTile* tile)
{
    const dtTileHeader* header = tile->header;
    const dtPolyHandle base = polyRefBase(tile);
    for (int32_t i = 0; i < header->offMeshCount; ++i)
    {
        dtOffMeshRecord& record = tile->offMeshRecords[i];
        dtPolygon& poly = tile->polys[record.poly];
        const float extents[3] = {record.radius, header->agentClimb, record.radius};
        for (int end = 0; end < 2; ++end)
        {
            if (end == 1 && record.side != DT_NO_SIDE)
                continue;
            const float* point = end == 0 ? record.start : record.end;
            float nearest[3];
            const dtPolyHandle ref = findNearestPolyInTile(tile, point, extents, nearest);
            // The box search can return a point in the corner of the box, farther away than the
            // radius, so the horizontal distance is checked again. With radius 1, a point 0.9 off
            // on both axes has squared distance 1.62 and is refused.
            if (ref == 0 || dtVdist2DSqr(nearest, point) > record.radius * record.radius)
                continue;
            // The connection's own vertex moves onto the ground found; offMeshEndsOf later reports
            // these vertices, not the record's points.
            dtVcopy(&tile->verts[size_t(poly.verts[end]) * 3], nearest);
            const uint32_t link = OffMeshTakeTileLink(tile);
            if (link == DT_NULL_LINK)
                continue;
            OffMeshPushTileLink(tile, poly, link, ref, uint8_t(end), DT_NO_SIDE);
            // Ground at the start always gets a link into the connection. Ground at the end gets
            // one only when travel is allowed both ways.
            if (end == 1 && (record.flags & DT_OFFMESH_BIDIRECTIONAL) == 0)
                continue;
            const uint32_t back = OffMeshTakeTileLink(tile);
            if (back == DT_NULL_LINK)
                continue;
            uint32_t salt, tileIndex, polyIndex;
            decodeRef(ref, salt, tileIndex, polyIndex);
            // Edge 0xFF sets a ground polygon's link to a connection apart from the connection's
            // own links, whose edge 0 or 1 names the end they lead to.
            OffMeshPushTileLink(tile, tile->polys[polyIndex], back, base | record.poly, 0xFF, DT_NO_SIDE);
        }
    }
}

// Joins connections that start in `target` to ground in `tile`. `side` is the direction from
// `tile` to `target`, or -1 when there is no direction between them. Links are taken from both
// tiles: the landing link from `target`, the way back from `tile`.
void dtNavMesh::linkOffMeshLandings(dtMeshTile* tile, dtMeshTile* target, int side)
{
    if (tile == nullptr || target == nullptr)
        return;
    const uint8_t opposite = side == -1 ? DT_NO_SIDE : uint8_t((side + 4) & 7);
    const dtPolyHandle targetBase = polyRefBase(target);
    for (int32_t i = 0; i < target->header->offMeshCount; ++i)
    {
        dtOffMeshRecord& record = target->offMeshRecords[i];
        // The record stores the side by which its end leaves `target`, so it must be the reverse
        // of `side`. For side 2 only records with side 6 land in `tile`.
        if (record.side != opposite)
            continue;
        dtPolygon& poly = target->polys[record.poly];
        const float extents[3] = {record.radius, target->header->agentClimb, record.radius};
        float nearest[3];
        const dtPolyHandle ref = findNearestPolyInTile(tile, record.end, extents, nearest);
        if (ref == 0 || dtVdist2DSqr(nearest, record.end) > record.radius * record.radius)
            continue;
        dtVcopy(&target->verts[size_t(poly.verts[1]) * 3], nearest);
        const uint32_t link = OffMeshTakeTileLink(target);
        if (link != DT_NULL_LINK)
            OffMeshPushTileLink(target, poly, link, ref, 1, opposite);
        if ((record.flags & DT_OFFMESH_BIDIRECTIONAL) == 0)
            continue;
        const uint32_t back = OffMeshTakeTileLink(tile);
        if (back == DT_NULL_LINK)
            continue;
        uint32_t salt, tileIndex, polyIndex;
        decodeRef(ref, salt, tileIndex, polyIndex);
        OffMeshPushTileLink(tile, tile->polys[polyIndex], back, targetBase | record.poly, 0xFF,
                            side == -1 ? DT_NO_SIDE : uint8_t(side));
    }
}

// Prepares a slot's store for a tile with `polyCount` polygons and forgets all links it held. Pool
// memory is kept for reuse. The result must be checked, as false means the store still describes
// its former contents.
bool dtNavMesh::resetRuntimeLinks(int slot, int polyCount)
{
    dtTileRuntimeLinks& store = m_RuntimeLinks[slot];
    // Allocated before anything is changed, so a failure leaves the store as it was. At least one
    // element is requested, even for a tile without polygons.
    auto* heads = static_cast<uint32_t*>(dtAlloc(sizeof(uint32_t) * size_t(polyCount > 0 ? polyCount : 1)));
    if (heads == nullptr)
        return false;
    for (int i = 0; i < polyCount; ++i)
        heads[i] = DT_NULL_LINK;
    dtFree(store.polyFirstLink);
    store.polyFirstLink = heads;
    store.polyCount = polyCount;
    OffMeshRechain(store.linkFree, store.linkCapacity, store.links);
    for (int32_t i = 0; i < store.recordCapacity; ++i)
        store.records[i].firstLink = -1;
    OffMeshRechain(store.recordFree, store.recordCapacity, store.records);
    store.activeHead = DT_NULL_LINK;
    return true;
}

// Removes from the eight surrounding cells the ground links that lead to run-time links starting
// in this tile. It reads the cell position from the header, so the header must still be in place.
// Such links are recognised by the side attachRuntimeLink gave them, which is why every polygon
// list of each neighbour is walked.
void dtNavMesh::dropRuntimeLinksInto(dtMeshTile* tile)
{
    dtMeshTile* neighbours[DT_MAX_CELL_TILES];
    for (int side = 0; side < 8; ++side)
    {
        const int count = tilesInCell(tile->header->x + kOffMeshCellOffsets[side][0],
                                      tile->header->y + kOffMeshCellOffsets[side][1], neighbours, DT_MAX_CELL_TILES);
        // Direction as seen from the neighbour: the one at side 0 holds links marked 4.
        const uint8_t back = uint8_t((side + 4) & 7);
        for (int n = 0; n < count; ++n)
        {
            dtTileRuntimeLinks& store = m_RuntimeLinks[neighbours[n] - m_Tiles];
            for (int32_t p = 0; p < store.polyCount; ++p)
                OffMeshUnlink(store, store.polyFirstLink[p], [back](const dtPolyLink& link) { return link.side == back; });
        }
    }
}

// Finds the record behind a baked connection; either output may be null. References to run-time
// links fail here, because their index lies past the tile's polygon count and resolvePolyRef
// refuses it.
bool dtNavMesh::offMeshRecordOf(dtPolyHandle ref, const dtOffMeshRecord** record, const dtPolygon** poly) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* found = nullptr;
    if (dtFailed(resolvePolyRef(ref, &tile, &found)) || found->GetType() != DT_POLY_OFFMESH)
        return false;
    // Connection polygons sit together from offMeshBase on, in record order. With a base of 40,
    // polygon 42 belongs to record 2.
    const int index = int(found - tile->polys) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshCount)
        return false;
    if (record != nullptr)
        *record = &tile->offMeshRecords[index];
    if (poly != nullptr)
        *poly = found;
    return true;
}

// Gives the two ends in travel order, depending on the polygon the traveller comes from. A
// run-time link fails when `previousRef` is not one of its ends; a baked connection does not check
// that and falls back on a direction.
dtResult dtNavMesh::offMeshEndsOf(dtPolyHandle previousRef, dtPolyHandle ref, float* start, float* end) const
{
    int slot, index;
    if (decodeRuntimeRef(ref, slot, index))
    {
        const dtTileRuntimeLinks& store = m_RuntimeLinks[slot];
        const dtRuntimeOffMeshLink& link = store.records[index];
        for (int32_t l = link.firstLink; l != -1 && uint32_t(l) != DT_NULL_LINK; l = int32_t(store.links[l].next))
        {
            // The link's edge tells which end the previous polygon is at: 0 means entering at the
            // start, 1 means entering at the end, so the points are swapped.
            if (store.links[l].target != previousRef)
                continue;
            if (store.links[l].edge == 0)
            {
                dtVcopy(start, link.startOnMesh);
                dtVcopy(end, link.endOnMesh);
                return DT_SUCCESS;
            }
            if (store.links[l].edge == 1)
            {
                dtVcopy(start, link.endOnMesh);
                dtVcopy(end, link.startOnMesh);
                return DT_SUCCESS;
            }
            return DT_FAILURE;
        }
        return DT_FAILURE;
    }
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtFailed(resolvePolyRef(ref, &tile, &poly)) || poly->GetType() != DT_POLY_OFFMESH)
        return DT_FAILURE;
    int first = 0, second = 1;
    // Only the link to the start ground is examined. If it leads somewhere other than
    // `previousRef`, travel is taken to run from end to start; without such a link the order stays
    // start to end.
    for (uint32_t l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
        if (tile->links[l].edge == 0)
        {
            if (tile->links[l].target != previousRef)
            {
                first = 1;
                second = 0;
            }
            break;
        }
    dtVcopy(start, &tile->verts[size_t(poly->verts[first]) * 3]);
    dtVcopy(end, &tile->verts[size_t(poly->verts[second]) * 3]);
    return DT_SUCCESS;
}

int dtNavMesh::offMeshIndexOf(dtPolyHandle ref) const
{
    const dtOffMeshRecord* record = nullptr;
    const dtPolygon* poly = nullptr;
    if (!offMeshRecordOf(ref, &record, &poly))
        return -1;
    return int(record - tileOfRef(ref)->offMeshRecords);
}

// The inverse of offMeshIndexOf. The slot must hold a tile, as its header is read without a check,
// and the index is not range-checked.
dtPolyHandle dtNavMesh::offMeshRefOf(int slot, int index) const
{
    const dtMeshTile* tile = &m_Tiles[slot];
    return encodeRef(tile->salt, uint32_t(slot), uint32_t(index + tile->header->offMeshBase));
}

// Writes into the tile's data block, for baked connections only. The mesh stamp is left alone,
// unlike in the setters for cost and active state.
dtResult dtNavMesh::setOffMeshUserValue(dtPolyHandle ref, uint32_t value)
{
    const dtOffMeshRecord* record = nullptr;
    if (!offMeshRecordOf(ref, &record, nullptr))
        return DT_FAILURE;
    const_cast<dtOffMeshRecord*>(record)->userValue = value;
    return DT_SUCCESS;
}

dtResult dtNavMesh::offMeshUserValue(dtPolyHandle ref, uint32_t& value) const
{
    if (const dtRuntimeOffMeshLink* link = runtimeLinkOf(ref))
    {
        value = link->userValue;
        return DT_SUCCESS;
    }
    const dtOffMeshRecord* record = nullptr;
    if (!offMeshRecordOf(ref, &record, nullptr))
        return DT_FAILURE;
    value = record->userValue;
    return DT_SUCCESS;
}

// Switches a baked connection through its walk mask, leaving its links in place so that it can be
// turned on again. Run-time links are refused.
dtResult dtNavMesh::setOffMeshActive(dtPolyHandle ref, int active)
{
    const dtPolygon* poly = nullptr;
    if (!offMeshRecordOf(ref, nullptr, &poly))
        return DT_FAILURE;
    dtPolygon* writable = const_cast<dtPolygon*>(poly);
    // The mask is rebuilt from the area, so nothing has to be remembered while it is off: area 3
    // gives 8. Any value of `active` other than 1 turns it off.
    if (active == 1)
        writable->walkMask = 1u << writable->GetArea();
    else if (writable->walkMask != 0)
        writable->walkMask = 0;
    bumpStamp();
    return DT_SUCCESS;
}

dtResult dtNavMesh::setOffMeshCost(dtPolyHandle ref, float cost)
{
    // Every negative cost becomes exactly -1, the value a new run-time link starts with: -5 is
    // stored as -1, while 0 stays 0.
    const float stored = cost < 0.0f ? -1.0f : cost;
    int slot, index;
    // Run-time references are tried first, since the baked lookup would reject them.
    if (decodeRuntimeRef(ref, slot, index))
        m_RuntimeLinks[slot].records[index].cost = stored;
    else
    {
        const dtOffMeshRecord* record = nullptr;
        if (!offMeshRecordOf(ref, &record, nullptr))
            return DT_FAILURE;
        const_cast<dtOffMeshRecord*>(record)->cost = stored;
    }
    bumpStamp();
    return DT_SUCCESS;
}

bool dtNavMesh::offMeshCostOf(dtPolyHandle ref, float& cost, uint8_t& area) const
{
    if (const dtRuntimeOffMeshLink* link = runtimeLinkOf(ref))
    {
        cost = link->cost;
        area = link->area;
        return true;
    }
    const dtOffMeshRecord* record = nullptr;
    const dtPolygon* poly = nullptr;
    if (!offMeshRecordOf(ref, &record, &poly))
        return false;
    cost = record->cost;
    area = poly->GetArea();
    return true;
}

// Adds a link between two points and returns its reference, or 0 on failure. Both ends must be
// found on layer 0, the end in the start's tile or in an adjacent cell. Everything that can fail
// is done before the record is filled in or any list points to it, so a failed call adds no link,
// though pools may have grown.
dtPolyHandle dtNavMesh::attachRuntimeLink(const float* start, const float* end, uint32_t userValue,
                                          int bidirectional, int area)
{
    if (m_TileCount == 0 || m_RuntimeLinks == nullptr)
        return 0;
    int tx, ty;
    tileCoordOf(start, tx, ty);
    dtMeshTile* startTile = tileAt(tx, ty, 0);
    if (startTile == nullptr)
        return 0;
    const uint8_t side = dtOffMeshSideOf(end, startTile->header->boundsMin, startTile->header->boundsMax);
    dtMeshTile* endTile = startTile;
    if (side != DT_NO_SIDE)
    {
        // The end lies outside the start tile's bounds, so only the neighbouring cell on that side
        // is searched, and only its layer 0 tile will do.
        endTile = nullptr;
        dtMeshTile* tiles[DT_MAX_CELL_TILES];
        const int count = tilesInNeighbourCell(tx, ty, side, tiles, DT_MAX_CELL_TILES);
        for (int i = 0; i < count && endTile == nullptr; ++i)
            if (tiles[i]->header->layer == 0)
                endTile = tiles[i];
        if (endTile == nullptr)
            return 0;
    }
    const float r = startTile->header->agentRadius;
    const float c = startTile->header->agentClimb;
    const float extents[3] = {r, c, r};
    float startOnMesh[3], endOnMesh[3];
    const dtPolyHandle startPoly = findNearestPolyInTile(startTile, start, extents, startOnMesh);
    const dtPolyHandle endPoly = findNearestPolyInTile(endTile, end, extents, endOnMesh);
    if (startPoly == 0 || endPoly == 0)
        return 0;
    // Each end must be within the agent radius horizontally and within the climb height
    // vertically; otherwise the link would start or land away from the requested point.
    if (dtVdist2DSqr(startOnMesh, start) > r * r || std::fabs(startOnMesh[1] - start[1]) > c ||
        dtVdist2DSqr(endOnMesh, end) > r * r || std::fabs(endOnMesh[1] - end[1]) > c)
        return 0;

    const int startSlot = int(startTile - m_Tiles);
    const int endSlot = int(endTile - m_Tiles);
    dtTileRuntimeLinks& store = m_RuntimeLinks[startSlot];
    const int32_t recordIndex = OffMeshTake(store.recordFree, store.recordCapacity, store.records);
    if (recordIndex < 0)
        return 0;
    // The reference must fit the polygon bits of the mesh.
    const uint32_t polyIndex = uint32_t(startTile->header->polyCount + recordIndex);
    // With 8 polygon bits and 250 polygons, record 5 gives 255 and fits, while record 6 gives 256
    // and would spill into the tile bits. The record then goes back to the free list.
    if (m_PolyBits < 32 && polyIndex >= (1u << m_PolyBits))
    {
        store.records[recordIndex].next = store.recordFree;
        store.recordFree = uint32_t(recordIndex);
        return 0;
    }
    // Slots 0 and 1 are the record's own links to the start and end ground, slot 2 is the start
    // polygon's link to the record, and slot 3, for two-way links only, is the end polygon's. Slot
    // 3 comes from the end tile's store because a polygon's list can only index its own store.
    int32_t links[4] = {-1, -1, -1, -1};
    const int needed = bidirectional == 1 ? 4 : 3;
    for (int i = 0; i < needed; ++i)
    {
        dtTileRuntimeLinks& owner = (i == 3) ? m_RuntimeLinks[endSlot] : store;
        links[i] = OffMeshTake(owner.linkFree, owner.linkCapacity, owner.links);
        if (links[i] < 0)
        {
            // Returns the links taken so far, then the record, to the pools they came from.
            for (int k = 0; k < i; ++k)
            {
                dtTileRuntimeLinks& back = (k == 3) ? m_RuntimeLinks[endSlot] : store;
                back.links[links[k]].next = back.linkFree;
                back.linkFree = uint32_t(links[k]);
            }
            store.records[recordIndex].next = store.recordFree;
            store.recordFree = uint32_t(recordIndex);
            return 0;
        }
    }

    // The reference is taken only now that no more takes follow, as a growing pool could have
    // moved the array under it.
    dtRuntimeOffMeshLink& record = store.records[recordIndex];
    std::memset(&record, 0, sizeof(record));
    dtVcopy(record.start, start);
    dtVcopy(record.end, end);
    record.radius = r;
    record.cost = -1.0f;
    record.bidirectional = uint8_t(bidirectional);
    record.side = side;
    record.userValue = userValue;
    dtVcopy(record.startOnMesh, startOnMesh);
    dtVcopy(record.endOnMesh, endOnMesh);
    // Kept to 0..31 so that the shift below stays within the 32-bit mask: 33 becomes area 1 with
    // mask 2.
    record.area = uint8_t(area & 31);
    record.walkMask = 1u << record.area;
    record.next = int32_t(store.activeHead);
    store.activeHead = uint32_t(recordIndex);

    const dtPolyHandle ref = polyRefBase(startTile) | polyIndex;
    auto fill = [](dtPolyLink& link, dtPolyHandle target, uint8_t edge, uint8_t linkSide, uint32_t next) {
        link.target = target;
        link.edge = edge;
        link.side = linkSide;
        link.portalMin = 0;
        link.portalMax = 0;
        link.next = next;
    };
    // The record's own links: first to the start polygon, then to the end polygon, pushed in that order.
    fill(store.links[links[0]], startPoly, 0, DT_NO_SIDE, DT_NULL_LINK);
    // Chained in front of the start link, so a walk from firstLink meets the end polygon first and
    // the start polygon second.
    fill(store.links[links[1]], endPoly, 1, DT_NO_SIDE, uint32_t(links[0]));
    record.firstLink = links[1];

    uint32_t salt, tileIndex, startIndex, endIndex;
    decodeRef(startPoly, salt, tileIndex, startIndex);
    decodeRef(endPoly, salt, tileIndex, endIndex);
    fill(store.links[links[2]], ref, 0, DT_NO_SIDE, store.polyFirstLink[startIndex]);
    store.polyFirstLink[startIndex] = uint32_t(links[2]);
    if (bidirectional == 1)
    {
        dtTileRuntimeLinks& endStore = m_RuntimeLinks[endSlot];
        // The side points from the end tile back to the start tile, so a link that left through
        // side 2 is marked 6 here. dropRuntimeLinksInto looks for exactly this mark.
        fill(endStore.links[links[3]], ref, 1, side == DT_NO_SIDE ? DT_NO_SIDE : uint8_t((side + 4) & 7),
             endStore.polyFirstLink[endIndex]);
        endStore.polyFirstLink[endIndex] = uint32_t(links[3]);
    }
    bumpStamp();
    return ref;
}

// Undoes attachRuntimeLink: ground polygons lose their links to the record first, then the
// record's own links, its place in the active list and the record itself are released. References
// outside the run-time range and records whose firstLink is -1 are ignored.
void dtNavMesh::detachRuntimeLink(dtPolyHandle ref)
{
    int slot, index;
    if (!decodeRuntimeRef(ref, slot, index))
        return;
    dtTileRuntimeLinks& store = m_RuntimeLinks[slot];
    dtRuntimeOffMeshLink& record = store.records[index];
    if (record.firstLink == -1)
        return;
    // The record's own links are the only way to find the ground polygons, so they must stay
    // intact until this loop ends. A target whose tile has gone or been replaced no longer
    // resolves and is skipped. For a one-way link the end polygon simply has nothing to remove.
    for (uint32_t l = uint32_t(record.firstLink); l != DT_NULL_LINK; l = store.links[l].next)
    {
        const dtMeshTile* targetTile = tileOfRef(store.links[l].target);
        if (targetTile == nullptr)
            continue;
        uint32_t salt, tileIndex, polyIndex;
        decodeRef(store.links[l].target, salt, tileIndex, polyIndex);
        dtTileRuntimeLinks& targetStore = m_RuntimeLinks[tileIndex];
        if (polyIndex >= uint32_t(targetStore.polyCount))
            continue;
        OffMeshUnlink(targetStore, targetStore.polyFirstLink[polyIndex],
                      [ref](const dtPolyLink& link) { return link.target == ref; });
    }
    for (uint32_t l = uint32_t(record.firstLink); l != DT_NULL_LINK;)
    {
        const uint32_t next = store.links[l].next;
        store.links[l].next = store.linkFree;
        store.linkFree = l;
        l = next;
    }
    record.firstLink = -1;
    uint32_t previous = DT_NULL_LINK;
    // The active list is singly linked, so the predecessor has to be found by walking from the
    // head. This comes before `next` is reused for the free list below.
    for (uint32_t r = store.activeHead; r != DT_NULL_LINK; previous = r, r = uint32_t(store.records[r].next))
        if (r == uint32_t(index))
        {
            if (previous == DT_NULL_LINK)
                store.activeHead = uint32_t(record.next);
            else
                store.records[previous].next = record.next;
            break;
        }
    record.next = int32_t(store.recordFree);
    store.recordFree = uint32_t(index);
    bumpStamp();
}

// Empties the stores of all slots at once, including those without a tile. Pools and list heads
// are reset together, so no polygon is left pointing at a freed link, and the memory stays for
// later links.
void dtNavMesh::clearRuntimeLinks()
{
    if (m_RuntimeLinks == nullptr)
        return;
    for (int i = 0; i < m_TileCapacity; ++i)
    {
        dtTileRuntimeLinks& store = m_RuntimeLinks[i];
        OffMeshRechain(store.linkFree, store.linkCapacity, store.links);
        for (int32_t r = 0; r < store.recordCapacity; ++r)
            store.records[r].firstLink = -1;
        OffMeshRechain(store.recordFree, store.recordCapacity, store.records);
        store.activeHead = DT_NULL_LINK;
        for (int32_t p = 0; p < store.polyCount; ++p)
            store.polyFirstLink[p] = DT_NULL_LINK;
    }
}

// Splits a run-time reference into tile slot and record index. True only means that the index
// falls inside the record pool, not that the record is in use. The outputs are untouched on false.
bool dtNavMesh::decodeRuntimeRef(dtPolyHandle ref, int& slot, int& index) const
{
    if (ref == 0 || m_Tiles == nullptr || m_RuntimeLinks == nullptr)
        return false;
    uint32_t salt, tileIndex, polyIndex;
    decodeRef(ref, salt, tileIndex, polyIndex);
    if (tileIndex >= uint32_t(m_TileCapacity) || m_Tiles[tileIndex].header == nullptr)
        return false;
    const uint32_t polyCount = uint32_t(m_Tiles[tileIndex].header->polyCount);
    // Indexes below the polygon count are real polygons. In a tile with 100 polygons, index 103
    // means record 3.
    if (polyIndex < polyCount)
        return false;
    const uint32_t record = polyIndex - polyCount;
    if (record >= uint32_t(m_RuntimeLinks[tileIndex].recordCapacity))
        return false;
    slot = int(tileIndex);
    index = int(record);
    return true;
}

// The pointer leads into a growable pool, so it must not be kept across attachRuntimeLink.
const dtRuntimeOffMeshLink* dtNavMesh::runtimeLinkOf(dtPolyHandle ref) const
{
    int slot, index;
    if (!decodeRuntimeRef(ref, slot, index))
        return nullptr;
    return &m_RuntimeLinks[slot].records[index];
}

// Starts a walk over run-time links for either kind of reference: a ground polygon yields its
// links to records, a run-time link yields its links to the ground. The store is chosen by `tile`
// alone and `ref` supplies just the index, so the two must belong together. Null means there are
// no links.
const dtPolyLink* dtNavMesh::firstRuntimeLink(const dtMeshTile* tile, dtPolyHandle ref) const
{
    if (m_RuntimeLinks == nullptr || tile == nullptr)
        return nullptr;
    const dtTileRuntimeLinks& store = m_RuntimeLinks[tile - m_Tiles];
    uint32_t salt, tileIndex, polyIndex;
    decodeRef(ref, salt, tileIndex, polyIndex);
    uint32_t first = DT_NULL_LINK;
    if (polyIndex < uint32_t(store.polyCount))
        first = store.polyFirstLink[polyIndex];
    else
    {
        const uint32_t record = polyIndex - uint32_t(store.polyCount);
        if (record < uint32_t(store.recordCapacity) && store.records[record].firstLink != -1)
            first = uint32_t(store.records[record].firstLink);
    }
    return first != DT_NULL_LINK ? &store.links[first] : nullptr;
}

// `next` is an index into one store, so `tile` must be the one the link was obtained from; with
// another tile it would select an unrelated link.
const dtPolyLink* dtNavMesh::nextRuntimeLink(const dtMeshTile* tile, const dtPolyLink* link) const
{
    if (link == nullptr || link->next == DT_NULL_LINK)
        return nullptr;
    return &m_RuntimeLinks[tile - m_Tiles].links[link->next];
}

// Tells whether a run-time link can be entered from a polygon. For a one-way link this is true at
// the start polygon and false at the end polygon, which holds no link to it.
bool dtNavMesh::runtimeLinkReaches(dtPolyHandle polyRef, dtPolyHandle linkRef) const
{
    int slot, index;
    // The question only applies to a step from ground onto a run-time link; any other pair passes.
    // `slot` and `index` are mere scratch space here.
    if (!decodeRuntimeRef(linkRef, slot, index) || decodeRuntimeRef(polyRef, slot, index))
        return true;
    const dtMeshTile* tile = tileOfRef(polyRef);
    for (const dtPolyLink* link = firstRuntimeLink(tile, polyRef); link != nullptr; link = nextRuntimeLink(tile, link))
        if (link->target == linkRef)
            return true;
    return false;
}
