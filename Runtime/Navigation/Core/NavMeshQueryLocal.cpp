/*
 * Walks outwards from a known polygon through the links between mesh polygons, without a path
 * search. The slide and the neighbourhood search visit polygons breadth first and mark them in the
 * small node pool, which both clear at their start, so two such calls must not run at once on one
 * query object. The two ray walks hold a single current polygon and step through the edge where
 * the ray leaves it, so they need no pool. The wall collection looks at one polygon and turns the
 * parts of its edges without a passable neighbour into segments.
 */
#include <cmath>
#include <cstring>

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMath.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

// The local walks of the query: sliding over the surface, rays, and the polygons and walls around a point. They
// use the query's small node pool and fixed queues of 48.

namespace
{
// Bounds the pointer arrays that the two breadth-first searches keep on the call stack. A polygon
// that finds no room is not expanded, so a search over many tiny polygons ends early instead of
// failing.
constexpr int kLocalQueueSize = 48;

// One shared bit is enough: a walkMask of 6 passes an includeMask of 2. A polygon whose walkMask
// is 0 passes no filter.
bool LocalPasses(const dtPolygon& poly, const dtQueryFilter* filter)
{
    return (poly.walkMask & filter->includeMask) != 0;
}

// A stretch of a border edge in portal units, where 0 is the start of the edge and 255 its end.
// The bounds are signed 16-bit because the end markers use -1 and 256, which a byte cannot hold. A
// ref of 0 marks a stretch that leads nowhere.
struct LocalInterval
{
    dtPolyHandle ref;
    int16_t start;
    int16_t end;
};

// Keeps the list ordered along the edge by inserting before the first interval that starts at or
// after the new end. A list that is already full stays as it is and the new interval is dropped.
void LocalInsertInterval(LocalInterval* intervals, int& count, int maximum, int16_t start, int16_t end,
                         dtPolyHandle ref)
{
    if (count + 1 > maximum)
        return;
    int at = 0;
    while (at < count && end > intervals[at].start)
        ++at;
    if (count - at > 0)
        std::memmove(intervals + at + 1, intervals + at, sizeof(LocalInterval) * size_t(count - at));
    intervals[at] = LocalInterval{ref, start, end};
    ++count;
}

// Damaged links can send a ray's walk round a ring of polygons without getting further: past this many the ray
// stops where it got, as at a wall.
constexpr int kMaxPolysCrossed = 4096;
} // namespace

// Searches breadth first from the start polygon until one contains endPos; otherwise the result is
// the edge point nearest to endPos in the x–z plane among the polygons reached. The height of the
// result comes from endPos or from the edge, not from a lookup on the surface. The parent links in
// the pool then give the polygons passed, in order from the start. A start polygon that the filter
// rejects fails without writing result.
dtResult dtNavMeshQuery::slideAlongSurface(dtPolyHandle startRef, const float* startPos, const float* endPos,
                                           const dtQueryFilter* filter, float* result, dtPolyHandle* visited,
                                           int* visitedCount, int maxVisited)
{
    *visitedCount = 0;
    const dtPolygon* startPoly = nullptr;
    if (startRef == 0 || dtFailed(m_Mesh->resolvePolyRef(startRef, nullptr, &startPoly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    if (!LocalPasses(*startPoly, filter))
        return DT_FAILURE;
    dtSearchNodePool& pool = *m_SmallPool;
    pool.clear();
    dtSearchNode* startNode = pool.getNode(startRef);
    // Zero means no parent, because parents are stored as pool index plus one. Nodes are closed
    // when queued, not when taken out, so no polygon enters the queue twice.
    startNode->parentAndState = 0;
    startNode->SetClosed(true);
    dtSearchNode* queue[kLocalQueueSize];
    int queued = 0;
    queue[queued++] = startNode;

    float bestPos[3];
    dtVcopy(bestPos, startPos);
    float bestDistance = DT_FLOAT_MAX;
    dtSearchNode* bestNode = nullptr;
    float centre[3];
    dtVlerp(centre, startPos, endPos, 0.5f);
    // The search may cross only edges that touch the circle around the middle of the move. From x
    // 0 to x 4 the centre lies at 2 and the radius is 2.001; the small extra keeps edges that run
    // exactly through an end point and a move of zero length from being lost to rounding.
    const float radius = dtVdist(startPos, endPos) * 0.5f + 0.001f;
    const float radiusSq = radius * radius;
    float verts[DT_MAX_POLY_VERTS * 3];

    while (queued > 0)
    {
        dtSearchNode* node = queue[0];
        std::memmove(queue, queue + 1, sizeof(dtSearchNode*) * size_t(queued - 1));
        --queued;
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        m_Mesh->resolvePolyRefFast(node->ref, &tile, &poly);
        const int count = dtCopyPolyVerts(tile, poly, verts);
        // The goal lies in this polygon, so no edge point can be nearer and the remaining queue
        // does not matter.
        if (dtPointInConvexPoly2D(endPos, verts, count))
        {
            bestNode = node;
            dtVcopy(bestPos, endPos);
            break;
        }
        const dtPolyHandle base = m_Mesh->polyRefBase(tile);
        for (int i = 0, j = count - 1; i < count; j = i++)
        {
            dtPolyHandle neighbours[8];
            int neighbourCount = 0;
            // Edge j runs from vertex j to vertex i. A code of 0 is a wall, a code with the border
            // bit has its neighbours in the link list, and another code is the index of a polygon
            // in the same tile plus one, so 5 means polygon 4.
            const uint16_t code = poly->neighbours[j];
            if (code & DT_BORDER_EDGE)
            {
                // One border edge can touch several polygons of the next tile, so all its links
                // are gathered, up to the eight that the array holds.
                for (uint32_t l = poly->firstLink; l != DT_NULL_LINK && neighbourCount < 8; l = tile->links[l].next)
                {
                    const dtPolyLink& link = tile->links[l];
                    if (link.edge != j || link.target == 0)
                        continue;
                    const dtPolygon* target = nullptr;
                    if (!dtFailed(m_Mesh->resolvePolyRef(link.target, nullptr, &target)) &&
                        LocalPasses(*target, filter))
                        neighbours[neighbourCount++] = link.target;
                }
            }
            else if (code != 0 && LocalPasses(tile->polys[code - 1], filter))
                neighbours[neighbourCount++] = base | uint32_t(code - 1);

            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float t;
            // Every edge competes for the nearest point, passable or not. If the neighbour is
            // reached later and gets closer, it replaces this point.
            const float distance = dtSegmentDistanceSq2D(endPos, vj, vi, t);
            if (distance < bestDistance)
            {
                dtVlerp(bestPos, vj, vi, t);
                bestDistance = distance;
                bestNode = node;
            }
            for (int k = 0; k < neighbourCount; ++k)
            {
                // The pool gives the same node for a polygon seen before, so the closed mark shows
                // that it was already queued. A null node means that the pool has no more room,
                // and the neighbour is left out.
                dtSearchNode* next = pool.getNode(neighbours[k]);
                if (next == nullptr || next->IsClosed())
                    continue;
                float unused;
                if (dtSegmentDistanceSq2D(centre, vj, vi, unused) > radiusSq)
                    continue;
                if (queued < kLocalQueueSize)
                {
                    // Marked only once a place in the queue is certain; a neighbour turned away by
                    // a full queue stays open and can still be queued through another edge.
                    next->SetParent(pool.indexOf(node) + 1);
                    next->SetClosed(true);
                    queue[queued++] = next;
                }
            }
        }
    }
    dtVcopy(result, bestPos);
    dtResult details = 0;
    int written = 0;
    if (bestNode != nullptr)
    {
        // The chain from the best node back to the start, written from the start.
        dtPolyHandle chain[64];
        int chainLength = 0;
        for (dtSearchNode* node = bestNode; node != nullptr && chainLength < 64;
             node = node->Parent() != 0 ? pool.nodeAt(node->Parent() - 1) : nullptr)
            chain[chainLength++] = node->ref;
        // The chain was gathered backwards, so it is copied from its end. The bit for a small
        // buffer is raised as soon as visited is full, also when the last polygon just fitted.
        for (int i = chainLength - 1; i >= 0; --i)
        {
            if (written < maxVisited)
                visited[written++] = chain[i];
            if (written >= maxVisited)
            {
                details |= DT_BUFFER_TOO_SMALL;
                break;
            }
        }
    }
    *visitedCount = written;
    return DT_SUCCESS | details;
}

// Follows the ray by clipping it against each polygon and stepping over the edge where it leaves.
// On return t is DT_FLOAT_MAX if the end was reached, else the fraction of the ray covered. hitPos
// is written only when the walk stops at an edge, so callers must look at t first. The filter is
// applied to the polygons entered, not to the start polygon.
dtResult dtNavMeshQuery::traceRayPath(dtPolyHandle startRef, const float* startPos, const float* endPos,
                                      const dtQueryFilter* filter, float* t, float* hitPos, float* hitNormal,
                                      dtPolyHandle* polys, int* polyCount, int maxPolys) const
{
    *t = 0.0f;
    if (polyCount != nullptr)
        *polyCount = 0;
    if (startRef == 0 || !m_Mesh->polyRefIsValid(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtVset(hitNormal, 0.0f, 0.0f, 0.0f);
    dtResult result = DT_SUCCESS;
    int count = 0;
    float verts[DT_MAX_POLY_VERTS * 3];
    dtPolyHandle current = startRef;
    for (int crossed = 0; current != 0; ++crossed)
    {
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        m_Mesh->resolvePolyRefFast(current, &tile, &poly);
        const int n = dtCopyPolyVerts(tile, poly, verts);
        float tmin, tmax;
        int entry, exit;
        // The ray misses this polygon altogether. The walk ends with the t reached so far and a
        // zero normal.
        if (!dtClipSegmentByPoly2D(startPos, endPos, verts, n, tmin, tmax, entry, exit))
            break;
        // t only grows, so a polygon that clips slightly short at a shared corner cannot move the
        // ray backwards.
        if (tmax > *t)
            *t = tmax;
        // A full array cuts only the list; the walk goes on, so t and the hit are still those of
        // the whole ray.
        if (polys != nullptr && count < maxPolys)
            polys[count++] = current;
        else
            result |= DT_BUFFER_TOO_SMALL;
        // No exit edge means that the ray ends inside this polygon.
        if (exit == -1)
        {
            *t = DT_FLOAT_MAX;
            break;
        }
        dtPolyHandle next = 0;
        for (uint32_t l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
        {
            const dtPolyLink& link = tile->links[l];
            if (int(link.edge) != exit)
                continue;
            const dtMeshTile* nextTile = nullptr;
            const dtPolygon* nextPoly = nullptr;
            if (dtFailed(m_Mesh->resolvePolyRef(link.target, &nextTile, &nextPoly)) ||
                nextPoly->GetType() != DT_POLY_GROUND || !LocalPasses(*nextPoly, filter))
                continue;
            // A link inside the tile, or one that covers the whole edge, needs no test of where
            // the ray crosses.
            if (link.side == DT_NO_SIDE || (link.portalMin == 0 && link.portalMax == 255))
            {
                next = link.target;
                break;
            }
            const float* va = &verts[exit * 3];
            const float* vb = &verts[((exit + 1) % n) * 3];
            const float s = float(link.portalMin) / 255.0f;
            const float e = float(link.portalMax) / 255.0f;
            // Sides 0 and 4 have borders that run along z, sides 2 and 6 along x, and only that
            // coordinate is compared. Links with another side are passed over here.
            int axis = -1;
            if (link.side == 0 || link.side == 4)
                axis = 2;
            else if (link.side == 2 || link.side == 6)
                axis = 0;
            if (axis < 0)
                continue;
            // Turns the portal range into world coordinates. On an edge from z 0 to z 10, a range
            // of 51 to 204 opens z 2 to 8, so a ray crossing at z 3 passes and one at z 9 tries
            // the next link. The bounds are swapped when the edge runs towards smaller
            // coordinates.
            float lo = va[axis] + (vb[axis] - va[axis]) * s;
            float hi = va[axis] + (vb[axis] - va[axis]) * e;
            if (lo > hi)
            {
                const float swap = lo;
                lo = hi;
                hi = swap;
            }
            const float at = startPos[axis] + (endPos[axis] - startPos[axis]) * tmax;
            if (at >= lo && at <= hi)
            {
                next = link.target;
                break;
            }
        }
        // Nothing passable lies behind the exit edge, or the limit on crossed polygons is reached.
        // Both are reported as a hit on this edge.
        if (next == 0 || crossed + 1 == kMaxPolysCrossed)
        {
            const float* va = &verts[exit * 3];
            const float* vb = &verts[((exit + 1) % n) * 3];
            // The normal is the edge direction turned by a quarter in the x–z plane: an edge from
            // (0, 0) to (0, 2) gives (1, 0, 0). An edge without length leaves the normal at zero.
            const float dx = vb[0] - va[0];
            const float dz = vb[2] - va[2];
            const float length = std::sqrt(dx * dx + dz * dz);
            if (length > 0.0f)
                dtVset(hitNormal, dz / length, 0.0f, -dx / length);
            dtVlerp(hitPos, startPos, endPos, *t);
            // The height of the hit is taken from the edge instead of the ray, which may run above
            // or below the surface. On an edge of length 4 that rises from 1 to 3, a hit 1 along
            // it gets height 1.5.
            const float along = length > 0.0f ? std::sqrt(dtVdist2DSqr(va, hitPos)) : 0.0f;
            hitPos[1] = length > 0.0f ? va[1] + (vb[1] - va[1]) * along / length : va[1];
            break;
        }
        current = next;
    }
    if (polyCount != nullptr)
        *polyCount = count;
    return result;
}

// Adds up the cost of a straight move, each stretch weighted by the area of the polygon it
// crosses. With a length of 10, an exit at 0.4 from an area of cost 1 and the rest at cost 2, the
// total is 4 + 12 = 16. Lengths are measured in the x–z plane. Unlike traceRayPath, it reports a
// reached end as t 1 and tests the start polygon against the filter too.
dtResult dtNavMeshQuery::traceRayCost(dtPolyHandle startRef, const float* startPos, const float* endPos,
                                      const dtQueryFilter* filter, float* t, float* hitNormal, uint32_t* stopMask,
                                      float* cost, float* hitHeight) const
{
    if (startRef == 0 || !m_Mesh->polyRefIsValid(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    const float d[3] = {endPos[0] - startPos[0], 0.0f, endPos[2] - startPos[2]};
    const float lengthSq = d[0] * d[0] + d[2] * d[2];
    const float length = std::sqrt(lengthSq);
    float travelled = 0.0f;
    float total = 0.0f;
    uint32_t mask = 0;
    bool haveExit = false;
    float exitEdge[2] = {0, 0}; // (vi.z - vj.z, vj.x - vi.x) of the last exit edge
    dtPolyHandle current = startRef;
    dtPolyHandle stopRef = startRef;
    float verts[DT_MAX_POLY_VERTS * 3];
    float c[DT_MAX_POLY_VERTS];
    for (int crossed = 0;; ++crossed)
    {
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        m_Mesh->resolvePolyRefFast(current, &tile, &poly);
        stopRef = current;
        // The limit is reported like a wall, with mask 0, and the cost so far is kept.
        if (crossed == kMaxPolysCrossed)
        {
            mask = 0;
            break;
        }
        // Entering a polygon that the filter rejects makes the move impossible: the cost becomes
        // DT_FLOAT_MAX and the mask tells the caller what kind of polygon blocked it.
        if (!LocalPasses(*poly, filter))
        {
            total = DT_FLOAT_MAX;
            mask = poly->walkMask;
            break;
        }
        const int n = dtCopyPolyVerts(tile, poly, verts);
        // The sign of c tells on which side of the ray a vertex lies, and 0 means on its line. A
        // ray of zero length makes every c zero, so no exit is found and it ends here with t 1.
        for (int k = 0; k < n; ++k)
            c[k] = d[0] * (verts[k * 3 + 2] - startPos[2]) - d[2] * (verts[k * 3 + 0] - startPos[0]);
        int exit = -1;
        float exitParam = 1.0f;
        dtPolyHandle neighbour = 0;
        for (int i = 0, j = n - 1; i < n; j = i++)
        {
            // Only edges that pass from the positive to the negative side are exits; the opposite
            // change is where the ray enters. The small tolerance ignores edges that lie along the
            // ray.
            const bool exits = (c[j] > 0.0001f && c[i] <= 0.0f) || (c[j] >= 0.0f && c[i] < -0.0001f);
            if (!exits)
                continue;
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            const float dvi = d[0] * (vi[0] - startPos[0]) + d[2] * (vi[2] - startPos[2]);
            const float dvj = d[0] * (vj[0] - startPos[0]) + d[2] * (vj[2] - startPos[2]);
            // Interpolates the position along the ray to the point of the edge where c is 0. For a
            // ray from x 0 to x 4 and an edge at x 2 from z 1 to z -1, c is 4 and -4 and both
            // products are 8, giving 64 / 8 / 16 = 0.5.
            const float param = (c[j] * dvi - c[i] * dvj) / (c[j] - c[i]) / lengthSq;
            // Written as a negation so that a NaN is passed over as well. An exit at or beyond 1
            // means that the ray ends before this edge.
            if (!(param < 1.0f))
                continue;
            dtPolyHandle target = 0;
            for (uint32_t l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
                if (tile->links[l].edge == j)
                {
                    target = tile->links[l].target;
                    break;
                }
            // The earliest exit wins. When the ray leaves through a corner, two edges have the
            // same param, and the one with a neighbour is preferred so that the corner does not
            // act as a wall.
            if (exit == -1 || param < exitParam || (param == exitParam && neighbour == 0))
            {
                exit = j;
                exitParam = param;
                neighbour = target;
                exitEdge[0] = vi[2] - vj[2];
                exitEdge[1] = vj[0] - vi[0];
            }
        }
        const float share = exit != -1 ? length * (exitParam - travelled) : length * (1.0f - travelled);
        total += share * filter->areaCost[poly->GetArea() & 31];
        if (exit == -1 || exitParam > 0.9999f)
        {
            travelled = 1.0f;
            mask = poly->walkMask;
            break;
        }
        haveExit = true;
        // A start slightly outside its polygon can give a negative exit, which must not turn into
        // a negative t.
        travelled = exitParam > 0.0f ? exitParam : 0.0f;
        if (neighbour == 0)
        {
            mask = 0;
            break;
        }
        current = neighbour;
    }
    *t = travelled;
    if (hitNormal != nullptr)
    {
        // A normal exists only if an edge stopped the ray or led into the blocking polygon; a
        // start polygon that is itself rejected has none.
        if (travelled == 1.0f || !haveExit)
            dtVset(hitNormal, 0.0f, 0.0f, 0.0f);
        else
        {
            dtVset(hitNormal, exitEdge[0], 0.0f, exitEdge[1]);
            dtVnormalize(hitNormal);
        }
    }
    if (stopMask != nullptr)
        *stopMask = mask;
    if (cost != nullptr)
        *cost = total;
    // The height is read on the polygon where the walk stopped, which for a rejected polygon is
    // the blocking one. If it has no height there, the height of the ray itself is used.
    if (hitHeight != nullptr)
    {
        float point[3];
        dtVlerp(point, startPos, endPos, travelled);
        float height;
        *hitHeight = dtFailed(surfaceHeightAt(stopRef, point, &height)) ? point[1] : height;
    }
    return DT_SUCCESS;
}

// Collects breadth first the polygons that can be reached through portals within radius of centre,
// measured in the x–z plane. Each entry comes after its parent, and the start comes first with
// parent 0. The start polygon is not tested against the filter.
dtResult dtNavMeshQuery::collectNeighbourhood(dtPolyHandle startRef, const float* centre, float radius,
                                              const dtQueryFilter* filter, dtPolyHandle* refs, dtPolyHandle* parents,
                                              int* count, int maxCount)
{
    *count = 0;
    if (startRef == 0 || !m_Mesh->polyRefIsValid(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtSearchNodePool& pool = *m_SmallPool;
    pool.clear();
    dtSearchNode* startNode = pool.getNode(startRef);
    startNode->parentAndState = 0;
    startNode->SetClosed(true);
    dtResult result = DT_SUCCESS;
    int found = 0;
    if (maxCount > 0)
    {
        refs[found] = startRef;
        if (parents != nullptr)
            parents[found] = 0;
        ++found;
    }
    else
        result |= DT_BUFFER_TOO_SMALL;
    dtSearchNode* stack[kLocalQueueSize];
    int stacked = 0;
    stack[stacked++] = startNode;
    const float radiusSq = radius * radius;
    float currentVerts[DT_MAX_POLY_VERTS * 3];
    float pastVerts[DT_MAX_POLY_VERTS * 3];
    while (stacked > 0)
    {
        // Despite its name the array is used as a queue: entries leave at the front and join at
        // the back, which gives the breadth-first order.
        dtSearchNode* node = stack[0];
        std::memmove(stack, stack + 1, sizeof(dtSearchNode*) * size_t(stacked - 1));
        --stacked;
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        m_Mesh->resolvePolyRefFast(node->ref, &tile, &poly);
        for (uint32_t l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
        {
            const dtPolyHandle neighbourRef = tile->links[l].target;
            if (neighbourRef == 0)
                continue;
            dtSearchNode* next = pool.getNode(neighbourRef);
            if (next == nullptr || next->IsClosed())
                continue;
            const dtMeshTile* neighbourTile = nullptr;
            const dtPolygon* neighbourPoly = nullptr;
            if (dtFailed(m_Mesh->resolvePolyRef(neighbourRef, &neighbourTile, &neighbourPoly)) ||
                neighbourPoly->GetType() == DT_POLY_OFFMESH || !LocalPasses(*neighbourPoly, filter))
                continue;
            float left[3], right[3];
            if (dtFailed(portalOfPolys(node->ref, poly, tile, neighbourRef, neighbourPoly, neighbourTile, left, right)))
                continue;
            float t;
            if (dtSegmentDistanceSq2D(centre, left, right, t) > radiusSq)
                continue;
            next->SetParent(pool.indexOf(node) + 1);
            // Closed before the overlap test, so a polygon turned down there is not tried again
            // from another neighbour.
            next->SetClosed(true);
            const int n = dtCopyPolyVerts(neighbourTile, neighbourPoly, currentVerts);
            bool overlaps = false;
            // Compares the candidate with the polygons already found, except those that the
            // expanded polygon links to. An overlap in the x–z plane means another layer, such as
            // a floor above, and the candidate is left out.
            for (int k = 0; k < found && !overlaps; ++k)
            {
                bool connected = false;
                for (uint32_t m = poly->firstLink; m != DT_NULL_LINK; m = tile->links[m].next)
                    if (tile->links[m].target == refs[k])
                    {
                        connected = true;
                        break;
                    }
                if (connected)
                    continue;
                const dtMeshTile* pastTile = nullptr;
                const dtPolygon* pastPoly = nullptr;
                m_Mesh->resolvePolyRefFast(refs[k], &pastTile, &pastPoly);
                const int pn = dtCopyPolyVerts(pastTile, pastPoly, pastVerts);
                overlaps = dtPolysOverlap2D(currentVerts, n, pastVerts, pn);
            }
            if (overlaps)
                continue;
            // A full result does not stop the search; the bit tells the caller that more polygons
            // were found than fitted.
            if (found < maxCount)
            {
                refs[found] = neighbourRef;
                if (parents != nullptr)
                    parents[found] = node->ref;
                ++found;
            }
            else
                result |= DT_BUFFER_TOO_SMALL;
            if (stacked < kLocalQueueSize)
                stack[stacked++] = next;
        }
    }
    *count = found;
    return result;
}

// Writes six floats for each segment, its start and then its end. Without segmentRefs only walls
// are written; with it, passages are written too and carry the ref of the neighbour, while walls
// carry 0.
dtResult dtNavMeshQuery::collectWallSegments(dtPolyHandle ref, const dtQueryFilter* filter, float* segments,
                                             dtPolyHandle* segmentRefs, int* count, int maxSegments) const
{
    *count = 0;
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtFailed(m_Mesh->resolvePolyRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtResult result = DT_SUCCESS;
    int written = 0;
    const dtPolyHandle base = m_Mesh->polyRefBase(tile);
    // Both ends are given as fractions of the edge from va to vb, so the same helper writes whole
    // edges and parts of border edges.
    auto write = [&](const float* va, const float* vb, float tmin, float tmax, dtPolyHandle segmentRef) {
        if (written >= maxSegments)
        {
            result |= DT_BUFFER_TOO_SMALL;
            return;
        }
        float* segment = &segments[written * 6];
        dtVlerp(segment, va, vb, tmin);
        dtVlerp(segment + 3, va, vb, tmax);
        if (segmentRefs != nullptr)
            segmentRefs[written] = segmentRef;
        ++written;
    };
    for (int i = 0, j = int(poly->vertCount) - 1; i < int(poly->vertCount); j = i++)
    {
        const float* vj = &tile->verts[size_t(poly->verts[j]) * 3];
        const float* vi = &tile->verts[size_t(poly->verts[i]) * 3];
        const uint16_t code = poly->neighbours[j];
        if ((code & DT_BORDER_EDGE) == 0)
        {
            const dtPolyHandle neighbourRef = code != 0 ? (base | uint32_t(code - 1)) : 0;
            if (segmentRefs != nullptr)
                write(vj, vi, 0.0f, 1.0f, neighbourRef);
            else if (code == 0 || !LocalPasses(tile->polys[code - 1], filter))
                write(vj, vi, 0.0f, 1.0f, 0);
            continue;
        }
        LocalInterval intervals[16];
        int intervalCount = 0;
        for (uint32_t l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
        {
            const dtPolyLink& link = tile->links[l];
            if (link.edge != j)
                continue;
            const dtPolygon* target = nullptr;
            if (link.target == 0 || dtFailed(m_Mesh->resolvePolyRef(link.target, nullptr, &target)) ||
                !LocalPasses(*target, filter))
                continue;
            LocalInsertInterval(intervals, intervalCount, 16, int16_t(link.portalMin), int16_t(link.portalMax),
                                link.target);
        }
        // The two markers just outside the edge make the gaps at its ends appear like those
        // between links. A single link from 64 to 191 leaves the walls 0 to 64 and 191 to 255;
        // without links one gap covers the whole edge.
        LocalInsertInterval(intervals, intervalCount, 16, -1, 0, 0);
        LocalInsertInterval(intervals, intervalCount, 16, 255, 256, 0);
        // Begins at 1 because each round looks back at the end of the previous interval. The
        // markers have ref 0 and are therefore not written as passages.
        for (int k = 1; k < intervalCount; ++k)
        {
            if (segmentRefs != nullptr && intervals[k].ref != 0)
                write(vj, vi, float(intervals[k].start) / 255.0f, float(intervals[k].end) / 255.0f,
                      intervals[k].ref);
            const int16_t gapStart = intervals[k - 1].end;
            const int16_t gapEnd = intervals[k].start;
            if (gapStart != gapEnd)
                write(vj, vi, float(gapStart) / 255.0f, float(gapEnd) / 255.0f, 0);
        }
    }
    *count = written;
    return result;
}
