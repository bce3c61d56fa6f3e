/*
 * Runs a sliced A* search across the polygons of one navigation mesh and turns its outcome into a
 * list of polygon handles. beginPathSearch seeds the node pool and the open heap, stepPathSearch
 * pops the cheapest node and hands its neighbours to expandLink, and endPathSearch or
 * endPathSearchNear writes the path and clears the search. m_Search carries the state between
 * slices, so the calls must come in that order. The pool owns the nodes; the heap and m_Search
 * only point into them, so clearing or reallocating the pool leaves both stale. stepCost and
 * admits apply the caller's filter.
 */
#include "Runtime/Navigation/Core/NavMeshQuery.h"

#include <cstring>
#include <initializer_list>
#include <new>

#include "Runtime/Navigation/Core/NavMath.h"
#include "Runtime/Navigation/Core/NavMesh.h"

namespace
{
// Ends a bucket chain. It is all one bits, so a memset with 0xff empties every bucket at once.
constexpr uint16_t kQueryNoNode = 0xffff;

uint32_t QueryHashRef(dtPolyHandle ref)
{
    // Shifts and adds in wrapping unsigned arithmetic spread the handle's high bits downwards,
    // because the callers keep only the low bits of the result as the bucket number.
    uint32_t h = ref;
    h += ~(h << 15);
    h ^= (h >> 10);
    h += (h << 3);
    h ^= (h >> 6);
    h += ~(h << 11);
    h ^= (h >> 16);
    return h;
}
} // namespace

// buckets must be a power of two, since lookups mask the hash with buckets - 1 instead of
// dividing. With 32 buckets the mask is 31 and every bucket can be reached.
bool dtSearchNodePool::Init(int maxNodes, int buckets)
{
    Release();
    // Node numbers are 16 bits wide. With at most 65535 nodes the highest index is 65534, which
    // keeps 0xffff free as the end-of-chain mark.
    if (maxNodes < 1 || maxNodes > 65535 || buckets < 1)
        return false;
    m_Nodes = static_cast<dtSearchNode*>(dtAlloc(sizeof(dtSearchNode) * size_t(maxNodes)));
    m_Heuristics = static_cast<float*>(dtAlloc(sizeof(float) * size_t(maxNodes)));
    m_Next = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * size_t(maxNodes)));
    m_Buckets = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * size_t(buckets)));
    if (m_Nodes == nullptr || m_Heuristics == nullptr || m_Next == nullptr || m_Buckets == nullptr)
    {
        Release();
        return false;
    }
    m_MaxNodes = maxNodes;
    m_BucketCount = buckets;
    std::memset(m_Nodes, 0, sizeof(dtSearchNode) * size_t(maxNodes));
    std::memset(m_Next, 0xff, sizeof(uint16_t) * size_t(maxNodes));
    clear();
    return true;
}

// Also serves as the cleanup for a half-finished Init. Afterwards the pool still answers calls:
// findNode stops at the null bucket array, and getNode returns null because 0 nodes are used out
// of 0.
void dtSearchNodePool::Release()
{
    dtFree(m_Nodes);
    dtFree(m_Heuristics);
    dtFree(m_Next);
    dtFree(m_Buckets);
    m_Nodes = nullptr;
    m_Heuristics = nullptr;
    m_Next = nullptr;
    m_Buckets = nullptr;
    m_MaxNodes = m_BucketCount = m_NodeCount = 0;
}

// Forgets the nodes without touching their memory: with empty buckets none can be found, and
// getNode hands out indices from 0 again. Node pointers kept from an earlier search then refer to
// reused slots.
void dtSearchNodePool::clear()
{
    if (m_Buckets != nullptr)
        std::memset(m_Buckets, 0xff, sizeof(uint16_t) * size_t(m_BucketCount));
    m_NodeCount = 0;
}

dtSearchNode* dtSearchNodePool::findNode(dtPolyHandle ref) const
{
    if (m_Buckets == nullptr)
        return nullptr;
    for (uint16_t i = m_Buckets[QueryHashRef(ref) & uint32_t(m_BucketCount - 1)]; i != kQueryNoNode; i = m_Next[i])
        if (m_Nodes[i].ref == ref)
            return &m_Nodes[i];
    return nullptr;
}

dtSearchNode* dtSearchNodePool::getNode(dtPolyHandle ref)
{
    if (dtSearchNode* found = findNode(ref))
        return found;
    // Nodes are never evicted, so a full pool still returns the ones it already holds and refuses
    // only new handles.
    if (m_NodeCount >= m_MaxNodes)
        return nullptr;
    const uint16_t index = uint16_t(m_NodeCount++);
    dtSearchNode& node = m_Nodes[index];
    // position is not reset, so it may hold a value from an earlier search. The caller has to set
    // it before reading it.
    node.cost = 0.0f;
    node.total = 0.0f;
    node.parentAndState = 0;
    node.ref = ref;
    // Distances are never negative, so -1 marks a heuristic not yet worked out. It must be reset
    // here because the slot may come from an earlier search.
    m_Heuristics[index] = -1.0f;
    const uint32_t bucket = QueryHashRef(ref) & uint32_t(m_BucketCount - 1);
    // The new node goes to the front of its chain: it takes over the old head as its successor
    // before the bucket is pointed at it.
    m_Next[index] = m_Buckets[bucket];
    m_Buckets[bucket] = index;
    return &node;
}

bool dtSearchHeap::Init(int capacity, dtSearchNode* nodes)
{
    Release();
    // One slot more than capacity, matching push, which still accepts an entry when m_Count equals
    // m_Capacity and writes it at index m_Capacity.
    m_Heap = static_cast<Entry*>(dtAlloc(sizeof(Entry) * size_t(capacity + 1)));
    m_Places = static_cast<int32_t*>(dtAlloc(sizeof(int32_t) * size_t(capacity + 1)));
    if (m_Heap == nullptr || m_Places == nullptr)
    {
        Release();
        return false;
    }
    m_Nodes = nodes;
    m_Capacity = capacity;
    m_Count = 0;
    return true;
}

void dtSearchHeap::Release()
{
    dtFree(m_Heap);
    dtFree(m_Places);
    m_Heap = nullptr;
    m_Places = nullptr;
    m_Capacity = m_Count = 0;
}

// Moves larger parents down into the hole and writes the entry once at the end. Each move goes
// through place, so m_Places stays right for every node that shifts.
void dtSearchHeap::siftUp(int index, Entry entry)
{
    int parent = (index - 1) / 2;
    while (index > 0 && m_Heap[parent].total > entry.total)
    {
        place(index, m_Heap[parent]);
        index = parent;
        parent = (index - 1) / 2;
    }
    place(index, entry);
}

// Sinks the hole to a leaf along the smaller children without comparing them with the entry, then
// lets siftUp raise the entry to its place. This suits pop, whose entry comes from the bottom.
// With totals 1, 3, 2, 5, popping 1 lifts 2 to the root, and 5 settles in the slot 2 left, giving
// 2, 3, 5.
void dtSearchHeap::siftDown(int index, Entry entry)
{
    int child = index * 2 + 1;
    while (child < m_Count)
    {
        if (child + 1 < m_Count && m_Heap[child].total > m_Heap[child + 1].total)
            ++child;
        place(index, m_Heap[child]);
        index = child;
        child = index * 2 + 1;
    }
    siftUp(index, entry);
}

void dtSearchHeap::push(dtSearchNode* node)
{
    if (m_Count > m_Capacity)
        return;
    ++m_Count;
    siftUp(m_Count - 1, Entry{node->total, node});
}

// The heap must not be empty; callers check empty() first. The last entry fills the gap at the
// root, and with a single entry there is nothing left to sift.
dtSearchNode* dtSearchHeap::pop()
{
    dtSearchNode* result = m_Heap[0].node;
    --m_Count;
    if (m_Count > 0)
        siftDown(0, m_Heap[m_Count]);
    return result;
}

void dtSearchHeap::modify(dtSearchNode* node)
{
    // The node's place is kept as it moves, so it is found without a scan of the heap.
    const int32_t at = m_Places[node - m_Nodes];
    // A popped node keeps its old number in m_Places, so the slot is checked to still hold this
    // node. Sifting up alone is enough because the total may only have dropped; a raised total
    // would break the heap order.
    if (at >= 0 && at < m_Count && m_Heap[at].node == node)
        siftUp(at, Entry{node->total, node});
}

dtNavMeshQuery* dtNavMeshQuery::Create(const dtNavMesh* mesh, int maxNodes)
{
    void* memory = dtAlloc(sizeof(dtNavMeshQuery));
    if (memory == nullptr)
        return nullptr;
    dtNavMeshQuery* query = new (memory) dtNavMeshQuery();
    // A failed init can leave some pools built and others null. Destroy copes with either, so
    // nothing needs undoing here.
    if (dtFailed(query->init(mesh, maxNodes)))
    {
        Destroy(query);
        return nullptr;
    }
    return query;
}

void dtNavMeshQuery::Destroy(dtNavMeshQuery* query)
{
    if (query == nullptr)
        return;
    query->~dtNavMeshQuery();
    dtFree(query);
}

dtNavMeshQuery::~dtNavMeshQuery()
{
    for (dtSearchNodePool* pool : {m_SmallPool, m_NodePool})
        if (pool != nullptr)
        {
            // The pool was built with placement new and has no destructor that frees its arrays,
            // so Release must run before its own block is freed.
            pool->Release();
            dtFree(pool);
        }
    if (m_OpenList != nullptr)
    {
        m_OpenList->Release();
        dtFree(m_OpenList);
    }
}

dtResult dtNavMeshQuery::init(const dtNavMesh* mesh, int maxNodes)
{
    // Can be called again on the same query: existing pools are kept, and the node pool is rebuilt
    // only when it is too small for maxNodes.
    if (maxNodes < 0 || maxNodes > 65535)
        return DT_FAILURE | DT_INVALID_PARAM;
    m_Mesh = mesh;
    if (m_SmallPool == nullptr)
    {
        void* memory = dtAlloc(sizeof(dtSearchNodePool));
        if (memory == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        m_SmallPool = new (memory) dtSearchNodePool();
        if (!m_SmallPool->Init(64, 32))
            return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    // Without nodes a new query gets neither node pool nor open list, and beginPathSearch turns it
    // down by testing for those null pointers.
    if (maxNodes == 0)
        return DT_SUCCESS;
    if (m_NodePool == nullptr || m_NodePool->capacity() < maxNodes)
    {
        if (m_NodePool == nullptr)
        {
            void* memory = dtAlloc(sizeof(dtSearchNodePool));
            if (memory == nullptr)
                return DT_FAILURE | DT_OUT_OF_MEMORY;
            m_NodePool = new (memory) dtSearchNodePool();
        }
        // About four nodes per bucket, rounded up to the power of two the pool needs: 2048 nodes
        // give 512 buckets, 100 nodes give 25 and then 32. Fewer than four nodes divide to 0,
        // hence the floor of one bucket below.
        int buckets = int(dtNextPow2(unsigned(maxNodes / 4)));
        if (buckets < 1)
            buckets = 1;
        if (!m_NodePool->Init(maxNodes, buckets))
            return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    if (m_OpenList == nullptr)
    {
        void* memory = dtAlloc(sizeof(dtSearchHeap));
        if (memory == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        m_OpenList = new (memory) dtSearchHeap();
    }
    // Runs on every call, because a rebuilt pool has a new node array and the heap finds a node's
    // index by subtracting that array's base.
    if (!m_OpenList->Init(maxNodes, m_NodePool->nodes()))
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    return DT_SUCCESS;
}

float dtNavMeshQuery::stepCost(const dtQueryFilter* filter, dtPolyHandle ref) const
{
    // One decode: a polygon of the tile, else one of its run-time links.
    uint32_t salt, tileIndex, polyIndex;
    m_Mesh->decodeRef(ref, salt, tileIndex, polyIndex);
    if (ref == 0 || tileIndex >= uint32_t(m_Mesh->tileCapacity()))
        return DT_FLOAT_MAX;
    const dtMeshTile* tile = m_Mesh->tileSlot(int(tileIndex));
    if (tile->header == nullptr)
        return DT_FLOAT_MAX;
    if (polyIndex < uint32_t(tile->header->polyCount))
    {
        // A handle whose salt differs from the tile's does not belong to what the slot holds now,
        // so it gets the prohibitive cost instead of another polygon's.
        if (tile->salt != salt)
            return DT_FLOAT_MAX;
        const dtPolygon& poly = tile->polys[polyIndex];
        if (poly.GetType() == DT_POLY_OFFMESH)
        {
            // Off-mesh polygons are numbered from offMeshBase, so with a base of 40 polygon 42
            // uses record 2. A record cost of -1 means it has none of its own, and the area cost
            // applies.
            const int record = int(polyIndex) - tile->header->offMeshBase;
            if (record >= 0 && record < tile->header->offMeshCount && tile->offMeshRecords[record].cost != -1.0f)
                return tile->offMeshRecords[record].cost;
        }
        // The mask keeps the index inside the 32 entries of areaCost.
        return filter->areaCost[poly.GetArea() & 31];
    }
    if (const dtRuntimeOffMeshLink* link = m_Mesh->runtimeLinkOf(ref))
        return link->cost != -1.0f ? link->cost : filter->areaCost[link->area & 31];
    return DT_FLOAT_MAX;
}

// Polygons are tested by their walkMask, run-time links by the bit of their area: area 3 needs bit
// 8 in includeMask. A link whose firstLink is -1 is refused whatever the filter says.
bool dtNavMeshQuery::admits(const dtQueryFilter* filter, dtPolyHandle ref) const
{
    uint32_t salt, tileIndex, polyIndex;
    m_Mesh->decodeRef(ref, salt, tileIndex, polyIndex);
    if (ref == 0 || tileIndex >= uint32_t(m_Mesh->tileCapacity()))
        return false;
    const dtMeshTile* tile = m_Mesh->tileSlot(int(tileIndex));
    if (tile->header == nullptr)
        return false;
    if (polyIndex < uint32_t(tile->header->polyCount))
        return tile->salt == salt && (tile->polys[polyIndex].walkMask & filter->includeMask) != 0;
    if (const dtRuntimeOffMeshLink* link = m_Mesh->runtimeLinkOf(ref))
        return (filter->includeMask & (1u << (link->area & 31))) != 0 && link->firstLink != -1;
    return false;
}

void dtNavMeshQuery::clearSearch()
{
    std::memset(&m_Search, 0, sizeof(m_Search));
}

dtResult dtNavMeshQuery::beginPathSearch(dtPolyHandle startRef, dtPolyHandle endRef, const float* startPos,
                                         const float* endPos, const dtQueryFilter* filter)
{
    clearSearch();
    // Failure is stored first, so after any early return below stepPathSearch does no work and
    // endPathSearch reports failure.
    m_Search.result = DT_FAILURE;
    m_Search.startRef = startRef;
    m_Search.endRef = endRef;
    dtVcopy(m_Search.startPos, startPos);
    dtVcopy(m_Search.endPos, endPos);
    // Only the pointer is kept, so the filter must outlive the search and stay unchanged between
    // slices.
    m_Search.filter = filter;
    if (m_NodePool == nullptr || m_OpenList == nullptr || filter == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (startRef == 0 || endRef == 0 || !m_Mesh->polyRefIsValid(startRef) || !m_Mesh->polyRefIsValid(endRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    const dtPolygon* start = nullptr;
    m_Mesh->resolvePolyRef(startRef, nullptr, &start);
    if ((start->walkMask & filter->includeMask) == 0)
        return DT_FAILURE;
    // No nodes are needed here. The end calls recognise equal handles and write the one-polygon
    // path themselves.
    if (startRef == endRef)
    {
        m_Search.result = DT_SUCCESS;
        return DT_SUCCESS;
    }
    m_NodePool->clear();
    m_OpenList->clear();
    float nearest[3];
    nearestPointOnPoly(startRef, endPos, nearest);
    // Scaled to just under the straight distance, so the estimate does not quite reach it.
    const float heuristic = dtVdist(endPos, nearest) * 0.999f;
    dtSearchNode* node = m_NodePool->getNode(startRef);
    dtVcopy(node->position, startPos);
    node->cost = 0.0f;
    node->total = heuristic;
    node->parentAndState = 0;
    node->SetOpen(true);
    m_NodePool->setHeuristic(node, heuristic);
    m_OpenList->push(node);
    // The start is the first fallback: if nothing gets nearer to the end, the path is the start
    // polygon alone.
    m_Search.bestNode = node;
    m_Search.bestHeuristic = heuristic;
    m_Search.result = DT_IN_PROGRESS;
    return DT_IN_PROGRESS;
}

void dtNavMeshQuery::expandLink(dtSearchNode* best, const dtMeshTile* bestTile, const dtPolygon* bestPoly,
                                float bestCost, dtPolyHandle parentRef, dtPolyHandle neighbour)
{
    const dtQueryFilter* filter = m_Search.filter;
    // Going straight back to the polygon the search came from cannot shorten a path, so it is
    // dropped before any lookup.
    if (neighbour == 0 || neighbour == parentRef)
        return;
    // A polygon is resolved once here for the filter, the portal and the heuristic; run-time links take the
    // general paths.
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtFailed(m_Mesh->resolvePolyRef(neighbour, &tile, &poly)))
    {
        // A null poly marks the neighbour as a run-time link for the rest of the method.
        poly = nullptr;
        if (!admits(filter, neighbour))
            return;
    }
    else if ((poly->walkMask & filter->includeMask) == 0)
        return;
    dtSearchNode* node = m_NodePool->getNode(neighbour);
    if (node == nullptr)
    {
        // Only a detail bit is added, so the search stays in progress and goes on with the nodes
        // it has. The bit survives into the final result.
        m_Search.result |= DT_OUT_OF_NODES;
        return;
    }
    // The position is chosen on the first visit only. Later, cheaper routes into the node reuse
    // it, though it was picked from the first route's side.
    if (!node->IsOpen() && !node->IsClosed())
    {
        float left[3], right[3];
        if (poly == nullptr)
            tile = m_Mesh->tileOfRef(neighbour);
        if (tile == nullptr ||
            dtFailed(portalOfPolys(best->ref, bestPoly, bestTile, neighbour, poly, tile, left, right)))
            return;
        float d[3];
        dtVsub(d, right, left);
        const float lengthSq = dtVlenSqr(d);
        if (lengthSq > 0.0001f)
        {
            float toBest[3];
            dtVsub(toBest, best->position, left);
            // Takes the point of the portal nearest to the previous position, kept 5% away from
            // either end. For a portal from x = 0 to x = 10 and a previous x of 12, t is 120 / 100
            // = 1.2, clamped to 0.95, so the node sits at x = 9.5. Portals up to 0.01 long count
            // as a point, which avoids dividing by almost nothing.
            const float t = dtClamp(dtVdot(toBest, d) / lengthSq, 0.05f, 0.95f);
            dtVmad(node->position, left, d, t);
        }
        else
            dtVcopy(node->position, left);
    }
    // The stretch between the two positions lies in the polygon being left, so its cost applies.
    // From a cost of 5, 4 units at 2 per unit give 13.
    float cost = best->cost + dtVdist(node->position, best->position) * bestCost;
    float heuristic;
    if (neighbour == m_Search.endRef)
    {
        // The last leg inside the end polygon is charged at that polygon's own rate. The total is
        // then the full path cost, with nothing left to estimate.
        cost += dtVdist(m_Search.endPos, node->position) * stepCost(filter, neighbour);
        heuristic = 0.0f;
    }
    else if ((heuristic = m_NodePool->heuristicOf(node)) < 0.0f)
    {
        float nearest[3];
        if (poly != nullptr)
        {
            closestPointOnPoly(tile, poly, m_Search.endPos, nearest);
            heuristic = dtVdist(m_Search.endPos, nearest) * 0.999f;
        }
        else if (const dtRuntimeOffMeshLink* link = m_Mesh->runtimeLinkOf(neighbour))
        {
            const float toStart = dtVdist(m_Search.endPos, link->start);
            const float toEnd = dtVdist(m_Search.endPos, link->end);
            heuristic = toStart < toEnd ? toStart : toEnd;
        }
        else
            heuristic = 0.0f;
        m_NodePool->setHeuristic(node, heuristic);
    }
    // Remembers the node closest to the end, which becomes the end of a partial path when the end
    // itself is not reached. On a tie the earlier node stays.
    if (heuristic < m_Search.bestHeuristic)
    {
        m_Search.bestHeuristic = heuristic;
        m_Search.bestNode = node;
    }
    const float total = cost + heuristic;
    // A known node is changed only for a strictly lower total. This also guarantees the falling
    // key that modify relies on.
    if ((node->IsOpen() || node->IsClosed()) && total >= node->total)
        return;
    // Read before the flags change: an open node is already in the heap and must be moved, while a
    // new or closed one must be pushed. Pushing an open node would put it in twice.
    const bool wasOpen = node->IsOpen();
    // Parents are stored as index + 1, so that 0 can mean no parent.
    node->SetParent(m_NodePool->indexOf(best) + 1);
    node->ref = neighbour;
    node->cost = cost;
    node->total = total;
    // A closed node reached more cheaply is opened again, so its neighbours are later revisited
    // with the lower cost.
    node->SetClosed(false);
    if (wasOpen)
        m_OpenList->modify(node);
    else
    {
        node->SetOpen(true);
        m_OpenList->push(node);
    }
}

dtResult dtNavMeshQuery::stepPathSearch(int maxIterations, int* done)
{
    int iterations = 0;
    // Every exit goes through here, so done receives the number of nodes expanded even when the
    // search fails or had already finished.
    auto report = [&](dtResult result) {
        if (done != nullptr)
            *done = iterations;
        return result;
    };
    if (!dtInProgress(m_Search.result))
        return report(m_Search.result);
    // The mesh may have changed since the last slice, so both ends are checked again before any
    // node is expanded.
    if (!m_Mesh->polyRefIsValid(m_Search.startRef) || !m_Mesh->polyRefIsValid(m_Search.endRef))
    {
        m_Search.result = DT_FAILURE;
        return report(m_Search.result);
    }
    while (iterations < maxIterations && !m_OpenList->empty())
    {
        dtSearchNode* best = m_OpenList->pop();
        best->SetOpen(false);
        best->SetClosed(true);
        ++iterations;
        // The end is accepted when popped, not when first reached, since a cheaper way into it may
        // still turn up while it is open.
        if (best->ref == m_Search.endRef)
        {
            m_Search.bestNode = best;
            m_Search.result = DT_SUCCESS | (m_Search.result & DT_DETAIL_MASK);
            return report(m_Search.result);
        }
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        if (dtFailed(m_Mesh->resolvePolyRef(best->ref, &tile, &poly)))
        {
            poly = nullptr;
            tile = m_Mesh->tileOfRef(best->ref);
        }
        if (tile == nullptr)
        {
            m_Search.result = DT_FAILURE;
            return report(m_Search.result);
        }
        dtPolyHandle parentRef = 0;
        if (best->Parent() != 0)
        {
            parentRef = m_NodePool->nodeAt(best->Parent() - 1)->ref;
            // The parent may be a polygon or a run-time link. If it is neither any more, the chain
            // behind this node is broken and the whole search fails.
            if (m_Mesh->tileOfRef(parentRef) == nullptr ||
                (!m_Mesh->polyRefIsValid(parentRef) && m_Mesh->runtimeLinkOf(parentRef) == nullptr))
            {
                m_Search.result = DT_FAILURE;
                return report(m_Search.result);
            }
        }
        // The cost per unit of leaving the polygon is the same for every neighbour.
        const float bestCost = stepCost(m_Search.filter, best->ref);
        for (const dtPolyLink* link = m_Mesh->firstRuntimeLink(tile, best->ref); link != nullptr;
             link = m_Mesh->nextRuntimeLink(tile, link))
            expandLink(best, tile, poly, bestCost, parentRef, link->target);
        // A run-time link has no polygon and so no links of this kind; its neighbours come from
        // the loop above alone.
        if (poly != nullptr)
            for (uint32_t l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
                expandLink(best, tile, poly, bestCost, parentRef, tile->links[l].target);
    }
    // Running out of open nodes counts as success even though the end was not reached.
    // endPathSearch then reports a partial path to bestNode.
    if (m_OpenList->empty())
        m_Search.result = DT_SUCCESS | (m_Search.result & DT_DETAIL_MASK);
    return report(m_Search.result);
}

namespace
{
// Turns the parent chain ending at `last` around so it runs from the start; the first node of the chain.
dtSearchNode* QueryReverseChain(dtSearchNodePool& pool, dtSearchNode* last)
{
    dtSearchNode* previous = nullptr;
    dtSearchNode* node = last;
    do
    {
        // The next node is read before SetParent overwrites the only reference to it. For a chain
        // E to A to S the parents become S to A to E, E ends with 0, and S is returned.
        dtSearchNode* next = node->Parent() != 0 ? pool.nodeAt(node->Parent() - 1) : nullptr;
        node->SetParent(previous != nullptr ? pool.indexOf(previous) + 1 : 0);
        previous = node;
        node = next;
    } while (node != nullptr);
    return previous;
}

dtResult QueryWriteChain(dtSearchNodePool& pool, dtSearchNode* first, dtPolyHandle* path, int& written, int maxPath)
{
    written = 0;
    for (dtSearchNode* node = first; node != nullptr;
         node = node->Parent() != 0 ? pool.nodeAt(node->Parent() - 1) : nullptr)
    {
        if (written < maxPath)
            path[written++] = node->ref;
        // Tested right after the write, so a path that fills the buffer exactly carries the bit as
        // well.
        if (written >= maxPath)
            return DT_BUFFER_TOO_SMALL;
    }
    return 0;
}
} // namespace

dtResult dtNavMeshQuery::endPathSearch(dtPolyHandle* path, int* count, int maxPath)
{
    *count = 0;
    if (dtFailed(m_Search.result))
    {
        clearSearch();
        return DT_FAILURE;
    }
    dtResult details = m_Search.result & DT_DETAIL_MASK;
    int written = 0;
    if (m_Search.startRef == m_Search.endRef)
    {
        if (maxPath > 0)
            path[written++] = m_Search.startRef;
    }
    else if (m_Search.bestNode != nullptr)
    {
        // Holds both when the open list ran dry and when the caller stops a search still in
        // progress; either way the path leads to the closest node so far.
        if (m_Search.bestNode->ref != m_Search.endRef)
            details |= DT_PARTIAL_RESULT;
        // Reversing overwrites the parent fields the search depends on, so it cannot be resumed
        // afterwards and its state is cleared below.
        dtSearchNode* first = QueryReverseChain(*m_NodePool, m_Search.bestNode);
        details |= QueryWriteChain(*m_NodePool, first, path, written, maxPath);
    }
    clearSearch();
    *count = written;
    return DT_SUCCESS | details;
}

dtResult dtNavMeshQuery::endPathSearchNear(const dtPolyHandle* existing, int existingCount, dtPolyHandle* path,
                                           int* count, int maxPath)
{
    *count = 0;
    if (existingCount == 0)
        return DT_FAILURE;
    if (dtFailed(m_Search.result))
    {
        clearSearch();
        return DT_FAILURE;
    }
    dtResult details = m_Search.result & DT_DETAIL_MASK;
    int written = 0;
    if (m_Search.startRef == m_Search.endRef)
    {
        if (maxPath > 0)
            path[written++] = m_Search.startRef;
    }
    else
    {
        dtSearchNode* node = nullptr;
        // Walks the existing path from its far end, so the result leads to the furthest of its
        // polygons that has a node in this search.
        for (int i = existingCount - 1; i >= 0 && node == nullptr; --i)
            node = m_NodePool->findNode(existing[i]);
        if (node == nullptr)
            return DT_FAILURE;
        dtSearchNode* first = QueryReverseChain(*m_NodePool, node);
        details |= QueryWriteChain(*m_NodePool, first, path, written, maxPath);
    }
    clearSearch();
    *count = written;
    return DT_SUCCESS | details;
}

// Vertices are stored once per tile and the polygon holds indices into them. out needs three
// floats per vertex, so 18 for a polygon of 6.
int dtCopyPolyVerts(const dtMeshTile* tile, const dtPolygon* poly, float* out)
{
    for (int i = 0; i < poly->vertCount; ++i)
        dtVcopy(&out[i * 3], &tile->verts[size_t(poly->verts[i]) * 3]);
    return poly->vertCount;
}
