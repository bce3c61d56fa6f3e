/*
 * Answers questions about points on single polygons and turns a polygon path into a list of
 * corners. Nearest points are first clamped to the outline in the x–z plane and then lifted to a
 * surface height, which comes from the height provider if one is set, else from the detail
 * triangles. Portals give the shared stretch between two polygons, and for off-mesh links both of
 * their ends fall on one point. The corner path pulls a funnel through these portals and uses
 * appendCorner both to store a corner and to learn whether to go on. These methods change nothing
 * in the query and need no node pool.
 */
#include <cmath>

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMath.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

// The point, height, portal and corner operations of the query.

namespace
{
// The point of a ground polygon nearest to the position in the x–z plane: the position itself inside, else the
// nearest edge point (the first of equal ones).
void PointsClampToPoly(const dtMeshTile* tile, const dtPolygon* poly, const float* position, float* out,
                       bool& inside)
{
    float verts[DT_MAX_POLY_VERTS * 3];
    float distances[DT_MAX_POLY_VERTS];
    float params[DT_MAX_POLY_VERTS];
    const int count = dtCopyPolyVerts(tile, poly, verts);
    // An outside position also gets its distance to each edge and the parameter of the nearest
    // point on that edge. Entry i belongs to the edge from vertex i to the next, as the lerp below
    // relies on.
    inside = dtPolyEdgeDistances2D(position, verts, count, distances, params);
    if (inside)
    {
        // The height stays that of the position here; a clamped point gets the height of the edge
        // instead. Callers that need the surface must look it up afterwards.
        dtVcopy(out, position);
        return;
    }
    int nearest = 0;
    for (int i = 1; i < count; ++i)
        if (distances[i] < distances[nearest])
            nearest = i;
    dtVlerp(out, &verts[nearest * 3], &verts[((nearest + 1) % count) * 3], params[nearest]);
}

// Keeps the nearest polygon over all the batches that the mesh hands in, so one object serves one
// search. It stores the centre and filter as pointers, and both must outlive it. If nothing passes
// the filter, nearest stays 0 and point stays at the origin.
class PointsNearestQuery final : public dtQueryCallback
{
public:
    PointsNearestQuery(const dtNavMeshQuery& query, const float* centre, const dtQueryFilter* filter)
        : m_Query(query), m_Centre(centre), m_Filter(filter)
    {
    }
    void onPolys(const dtMeshTile*, const dtPolyHandle* refs, dtPolygon** polys, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            if ((polys[i]->walkMask & m_Filter->includeMask) == 0)
                continue;
            float point[3];
            m_Query.nearestPointOnPoly(refs[i], m_Centre, point);
            // The distance includes the height, so of two floors above each other the one closer
            // in height wins. The strict comparison keeps the first of equal candidates.
            const float d = dtVdistSqr(m_Centre, point);
            if (d < distance)
            {
                distance = d;
                nearest = refs[i];
                dtVcopy(this->point, point);
            }
        }
    }
    dtPolyHandle nearest = 0;
    float distance = DT_FLOAT_MAX;
    float point[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& m_Query;
    const float* m_Centre;
    const dtQueryFilter* m_Filter;
};
} // namespace

// Splits the polygon into triangles that share vertex 0 and takes the height from the first one
// that covers the position: five vertices give (0,1,2), (0,2,3) and (0,3,4). Height is meaningful
// only when the result is true.
bool dtNavMeshQuery::polyFanHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* position,
                                   float& height) const
{
    float verts[DT_MAX_POLY_VERTS * 3];
    const int count = dtCopyPolyVerts(tile, poly, verts);
    for (int i = 2; i < count; ++i)
        if (dtHeightOnTriangle(position, &verts[0], &verts[(i - 1) * 3], &verts[i * 3], height))
            return true;
    return false;
}

dtResult dtNavMeshQuery::nearestPointOnPoly(dtPolyHandle ref, const float* position, float* out) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtFailed(m_Mesh->resolvePolyRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    closestPointOnPoly(tile, poly, position, out);
    return DT_SUCCESS;
}

// An off-mesh polygon has no area, so the nearer of its two ends is the answer, and the second end
// if both are equally far. For ground the point is clamped first, because the height lookup needs
// a position on the polygon.
void dtNavMeshQuery::closestPointOnPoly(const dtMeshTile* tile, const dtPolygon* poly, const float* position,
                                        float* out) const
{
    if (poly->GetType() == DT_POLY_OFFMESH)
    {
        const float* a = &tile->verts[size_t(poly->verts[0]) * 3];
        const float* b = &tile->verts[size_t(poly->verts[1]) * 3];
        dtVcopy(out, dtVdistSqr(position, a) < dtVdistSqr(position, b) ? a : b);
        return;
    }
    bool inside;
    PointsClampToPoly(tile, poly, position, out, inside);
    float height;
    // If the lookup fails and the tile is marked as having no detail, the flat outline serves
    // instead. If that fails too, the height left by the clamping stays.
    if (!dtFailed(surfaceHeightOnPoly(tile, poly, out, &height)))
        out[1] = height;
    else if ((tile->header->flags & 0xff & DT_TILE_NO_DETAIL) && polyFanHeight(tile, poly, out, height))
        out[1] = height;
}

// Does the clamping without the height lookup. An inside position comes back unchanged, and only
// an outside one moves to the edge.
dtResult dtNavMeshQuery::nearestPointOnPolyEdge(dtPolyHandle ref, const float* position, float* out) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtFailed(m_Mesh->resolvePolyRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    bool inside;
    PointsClampToPoly(tile, poly, position, out, inside);
    return DT_SUCCESS;
}

dtResult dtNavMeshQuery::surfaceHeightAt(dtPolyHandle ref, const float* position, float* height) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtFailed(m_Mesh->resolvePolyRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    return surfaceHeightOnPoly(tile, poly, position, height);
}

// Tries the sources in a fixed order: the two ends of an off-mesh polygon, the height provider,
// then the detail triangles. poly must lie in the polygon array of tile, because its index is
// taken from its address.
dtResult dtNavMeshQuery::surfaceHeightOnPoly(const dtMeshTile* tile, const dtPolygon* poly, const float* position,
                                             float* height) const
{
    if (poly->GetType() == DT_POLY_OFFMESH)
    {
        if (height == nullptr)
            return DT_SUCCESS;
        const float* a = &tile->verts[size_t(poly->verts[0]) * 3];
        const float* b = &tile->verts[size_t(poly->verts[1]) * 3];
        // Weights the end heights by the distances to both ends. With ends at heights 0 and 4 and
        // distances 1 and 3, the height is 4 * 1 / 4 = 1. The sum is tested first because it would
        // be a zero divisor if both ends and the position coincide.
        const float da = dtVdist(position, a);
        const float db = dtVdist(position, b);
        *height = da + db > 0.0f ? a[1] + (b[1] - a[1]) * da / (da + db) : a[1];
        return DT_SUCCESS;
    }
    // A height provider replaces the detail data completely for ground polygons; if it fails, its
    // result is returned and the triangles are not tried.
    if (m_Heights != nullptr)
        return m_Heights->GetHeight(tile, poly, position, height);
    if (tile->header->flags & 0xff & DT_TILE_NO_DETAIL)
        return DT_FAILURE;
    const int index = int(poly - tile->polys);
    if (index >= tile->header->detailRangeCount || tile->detailRanges[index].triCount == 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    const dtDetailRange& range = tile->detailRanges[index];
    for (uint32_t t = 0; t < range.triCount; ++t)
    {
        // Each triangle takes four values, of which the first three are corners. A value below
        // vertCount names a vertex of the polygon, a higher one a detail vertex: with four
        // vertices, 6 means the detail vertex at firstVert + 2.
        const uint16_t* tri = &tile->detailTris[size_t(range.firstTri + t) * 4];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = tri[k] < poly->vertCount
                       ? &tile->verts[size_t(poly->verts[tri[k]]) * 3]
                       : &tile->detailVerts[size_t(range.firstVert + (tri[k] - poly->vertCount)) * 3];
        float h;
        if (dtHeightOnTriangle(position, v[0], v[1], v[2], h))
        {
            if (height != nullptr)
                *height = h;
            return DT_SUCCESS;
        }
    }
    return DT_FAILURE | DT_INVALID_PARAM;
}

// The result is that of the mesh visit alone. Finding no polygon does not turn it into a failure,
// so callers must test ref for 0 before they use point.
dtResult dtNavMeshQuery::findNearestPoly(const float* centre, const float* halfExtents, const dtQueryFilter* filter,
                                         dtPolyHandle* ref, float* point) const
{
    PointsNearestQuery query(*this, centre, filter);
    const dtResult result = m_Mesh->visitPolys(centre, halfExtents, query);
    if (ref != nullptr)
        *ref = query.nearest;
    if (point != nullptr)
        dtVcopy(point, query.point);
    return result;
}

// Resolves both refs and passes them to portalOfPolys. A ref that names no polygon but still has a
// tile is taken as a runtime off-mesh link, with a null polygon and the off-mesh type. The types
// are written before the portal is looked up, so they are set even if that fails.
dtResult dtNavMeshQuery::portalBetween(dtPolyHandle from, dtPolyHandle to, float* left, float* right,
                                       uint8_t* fromType, uint8_t* toType) const
{
    const dtMeshTile* fromTile = nullptr;
    const dtPolygon* fromPoly = nullptr;
    const dtMeshTile* toTile = nullptr;
    const dtPolygon* toPoly = nullptr;
    uint8_t typeFrom = DT_POLY_OFFMESH, typeTo = DT_POLY_OFFMESH;
    if (dtFailed(m_Mesh->resolvePolyRef(from, &fromTile, &fromPoly)))
    {
        fromPoly = nullptr;
        fromTile = m_Mesh->tileOfRef(from);
        if (fromTile == nullptr)
            return DT_FAILURE | DT_INVALID_PARAM;
    }
    else
        typeFrom = fromPoly->GetType();
    if (dtFailed(m_Mesh->resolvePolyRef(to, &toTile, &toPoly)))
    {
        toPoly = nullptr;
        toTile = m_Mesh->tileOfRef(to);
        if (toTile == nullptr)
            return DT_FAILURE | DT_INVALID_PARAM;
    }
    else
        typeTo = toPoly->GetType();
    if (fromType != nullptr)
        *fromType = typeFrom;
    if (toType != nullptr)
        *toType = typeTo;
    return portalOfPolys(from, fromPoly, fromTile, to, toPoly, toTile, left, right);
}

// Finds the link that leads from one polygon to the other and turns it into two points. The cases
// must be tested in this order, since the later ones read polygons that are null for a runtime
// link.
dtResult dtNavMeshQuery::portalOfPolys(dtPolyHandle from, const dtPolygon* fromPoly, const dtMeshTile* fromTile,
                                       dtPolyHandle to, const dtPolygon* toPoly, const dtMeshTile* toTile,
                                       float* left, float* right) const
{
    if (fromPoly == nullptr || toPoly == nullptr)
    {
        const dtPolyLink* found = nullptr;
        for (const dtPolyLink* link = m_Mesh->firstRuntimeLink(fromTile, from); link != nullptr;
             link = m_Mesh->nextRuntimeLink(fromTile, link))
            if (link->target == to)
            {
                found = link;
                break;
            }
        if (found == nullptr)
            return DT_FAILURE;
        // Only one of the two refs needs to be the runtime link, so the record is sought under
        // from and then under to. The edge of the link tells which end is touched: 0 is the start,
        // other values the end.
        const dtRuntimeOffMeshLink* record = m_Mesh->runtimeLinkOf(from);
        if (record == nullptr)
            record = m_Mesh->runtimeLinkOf(to);
        if (record == nullptr)
            return DT_FAILURE;
        const float* point = found->edge == 0 ? record->start : record->end;
        dtVcopy(left, point);
        dtVcopy(right, point);
        return DT_SUCCESS;
    }
    const dtPolyLink* link = nullptr;
    for (uint32_t l = fromPoly->firstLink; l != DT_NULL_LINK; l = fromTile->links[l].next)
        if (fromTile->links[l].target == to)
        {
            link = &fromTile->links[l];
            break;
        }
    if (link == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (fromPoly->GetType() == DT_POLY_OFFMESH)
    {
        // For an off-mesh polygon the edge of a link names one of its two ends, and the mask keeps
        // the index at 0 or 1. Both portal points are equal, which forces a path through that
        // exact point.
        const float* point = &fromTile->verts[size_t(fromPoly->verts[link->edge & 1]) * 3];
        dtVcopy(left, point);
        dtVcopy(right, point);
        return DT_SUCCESS;
    }
    if (toPoly->GetType() == DT_POLY_OFFMESH)
    {
        // When going from ground onto an off-mesh polygon, the end is recorded in the link that
        // leads back, so that one is searched for. Without a link back there is no portal.
        for (uint32_t l = toPoly->firstLink; l != DT_NULL_LINK; l = toTile->links[l].next)
            if (toTile->links[l].target == from)
            {
                const float* point = &toTile->verts[size_t(toPoly->verts[toTile->links[l].edge & 1]) * 3];
                dtVcopy(left, point);
                dtVcopy(right, point);
                return DT_SUCCESS;
            }
        return DT_FAILURE | DT_INVALID_PARAM;
    }
    const int edge = link->edge;
    // A damaged tile's link may name an edge the polygon does not have.
    if (edge >= fromPoly->vertCount)
        return DT_FAILURE | DT_INVALID_PARAM;
    const float* va = &fromTile->verts[size_t(fromPoly->verts[edge]) * 3];
    const float* vb = &fromTile->verts[size_t(fromPoly->verts[(edge + 1) % fromPoly->vertCount]) * 3];
    dtVcopy(left, va);
    dtVcopy(right, vb);
    // The link covers only part of the edge at a tile border. A range of 51 to 204 narrows the
    // portal to the stretch from 0.2 to 0.8 of the edge.
    if (link->side != DT_NO_SIDE && (link->portalMin != 0 || link->portalMax != 255))
    {
        const float tmin = std::fmax(float(link->portalMin) / 255.0f, 0.0f);
        const float tmax = std::fmin(float(link->portalMax) / 255.0f, 1.0f);
        dtVlerp(left, va, vb, tmin);
        dtVlerp(right, va, vb, tmax);
    }
    return DT_SUCCESS;
}

// Returns DT_IN_PROGRESS while the caller should go on; any other value is the final result of the
// path. The caller must make sure that there is room for one more point, since the limit is tested
// only after writing.
dtResult dtNavMeshQuery::appendCorner(const float* point, uint8_t flag, dtPolyHandle ref, float* points,
                                      uint8_t* flags, dtPolyHandle* refs, int& count, int maxPoints) const
{
    // A point equal to the last one replaces its flag and ref instead of being stored twice, so a
    // later and more telling flag, such as that of an off-mesh link, wins.
    if (count > 0 && dtVsame(&points[(count - 1) * 3], point))
    {
        if (flags != nullptr)
            flags[count - 1] = flag;
        if (refs != nullptr)
            refs[count - 1] = ref;
        return DT_IN_PROGRESS;
    }
    dtVcopy(&points[count * 3], point);
    if (flags != nullptr)
        flags[count] = flag;
    if (refs != nullptr)
        refs[count] = ref;
    ++count;
    if (count >= maxPoints)
        return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
    if (flag == DT_CORNER_END)
        return DT_SUCCESS;
    return DT_IN_PROGRESS;
}

// Pulls a string through the portals of the path. The funnel consists of an apex and a left and
// right side, and each portal narrows it; when one side crosses the other, the crossed side
// becomes a corner and the new apex. The scan then restarts just after the portal that gave this
// corner. flags and refs may be null.
dtResult dtNavMeshQuery::buildCornerPath(const float* startPos, const float* endPos, const dtPolyHandle* path,
                                         int pathCount, float* points, uint8_t* flags, dtPolyHandle* refs,
                                         int* count, int maxPoints) const
{
    *count = 0;
    if (pathCount < 1 || path[0] == 0 || maxPoints < 1)
        return DT_FAILURE | DT_INVALID_PARAM;
    int written = 0;
    dtResult step = appendCorner(startPos, DT_CORNER_START, path[0], points, flags, refs, written, maxPoints);
    if (step != DT_IN_PROGRESS)
    {
        *count = written;
        return step;
    }
    float closestEnd[3];
    dtVcopy(closestEnd, endPos);
    if (pathCount >= 2)
    {
        float apex[3], left[3], right[3];
        dtVcopy(apex, startPos);
        dtVcopy(left, startPos);
        dtVcopy(right, startPos);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        dtPolyHandle leftRef = path[0], rightRef = path[0];
        uint8_t leftType = 0, rightType = 0;
        // The last round has no portal ahead and uses the end point for both sides, which closes
        // the funnel and brings out the last corners.
        for (int i = 0; i < pathCount; ++i)
        {
            float newLeft[3], newRight[3];
            uint8_t toType = 0;
            if (i + 1 < pathCount)
            {
                uint8_t fromType;
                if (dtFailed(portalBetween(path[i], path[i + 1], newLeft, newRight, &fromType, &toType)))
                {
                    // The path is broken after path[i]. The list ends with the point of that
                    // polygon nearest to the end, and the result is marked as partial. There is
                    // still room for it, because a full list would have returned already.
                    if (dtFailed(nearestPointOnPolyEdge(path[i], endPos, closestEnd)))
                        return DT_FAILURE | DT_INVALID_PARAM;
                    dtVcopy(&points[written * 3], closestEnd);
                    if (flags != nullptr)
                        flags[written] = 0;
                    if (refs != nullptr)
                        refs[written] = path[i];
                    ++written;
                    *count = written;
                    return DT_SUCCESS | DT_PARTIAL_RESULT | (written >= maxPoints ? DT_BUFFER_TOO_SMALL : 0);
                }
                if (i == 0)
                {
                    float t;
                    // A start that lies on the first portal, within about 0.001, would give a
                    // funnel without a usable direction, so this portal is skipped.
                    if (dtSegmentDistanceSq2D(apex, newLeft, newRight, t) < 1.0000001e-6f)
                        continue;
                }
            }
            else
            {
                dtVcopy(newLeft, closestEnd);
                dtVcopy(newRight, closestEnd);
                toType = 0;
            }
            const dtPolyHandle nextRef = i + 1 < pathCount ? path[i + 1] : 0;
            // The sign of the area tells whether the new right point narrows the funnel. A point
            // that would widen it leaves the right side as it is.
            if (dtArea2D(apex, right, newRight) <= 0.0f)
            {
                // A side equal to the apex has not opened yet, so any point may replace it.
                // Otherwise the new point must not have crossed the left side.
                if (dtVsame(apex, right) || dtArea2D(apex, left, newRight) > 0.0f)
                {
                    dtVcopy(right, newRight);
                    rightRef = nextRef;
                    rightType = toType;
                    rightIndex = i;
                }
                else
                {
                    // The right side crossed the left one, so the string bends at the left point.
                    // A leftRef of 0 means that this point came from the end of the path, and the
                    // corner then ends the list.
                    dtVcopy(apex, left);
                    apexIndex = leftIndex;
                    const uint8_t flag =
                        leftRef == 0 ? DT_CORNER_END : (leftType == DT_POLY_OFFMESH ? DT_CORNER_OFFMESH : 0);
                    step = appendCorner(apex, flag, leftRef, points, flags, refs, written, maxPoints);
                    if (step != DT_IN_PROGRESS)
                    {
                        *count = written;
                        return step;
                    }
                    // Collapses the funnel on the new apex and goes back to the portal it came
                    // from. The increment of the loop then moves to the next portal; those already
                    // scanned are read again, because they were judged from the old apex.
                    dtVcopy(left, apex);
                    dtVcopy(right, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
            // The mirror of the right side: the comparisons are turned round, and a crossing makes
            // the right point the corner.
            if (dtArea2D(apex, left, newLeft) >= 0.0f)
            {
                if (dtVsame(apex, left) || dtArea2D(apex, right, newLeft) < 0.0f)
                {
                    dtVcopy(left, newLeft);
                    leftRef = nextRef;
                    leftType = toType;
                    leftIndex = i;
                }
                else
                {
                    dtVcopy(apex, right);
                    apexIndex = rightIndex;
                    const uint8_t flag =
                        rightRef == 0 ? DT_CORNER_END : (rightType == DT_POLY_OFFMESH ? DT_CORNER_OFFMESH : 0);
                    step = appendCorner(apex, flag, rightRef, points, flags, refs, written, maxPoints);
                    if (step != DT_IN_PROGRESS)
                    {
                        *count = written;
                        return step;
                    }
                    dtVcopy(left, apex);
                    dtVcopy(right, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    // If the last corner already lies at the end, it is taken back and written again, so that it
    // carries DT_CORNER_END and ref 0. With start and end in the same place the list thus holds
    // one point, marked as the end.
    if (written > 0 && dtVsame(&points[(written - 1) * 3], closestEnd))
        --written;
    if (written < maxPoints)
    {
        dtVcopy(&points[written * 3], closestEnd);
        if (flags != nullptr)
            flags[written] = DT_CORNER_END;
        if (refs != nullptr)
            refs[written] = 0;
        ++written;
    }
    *count = written;
    // The bit for a small buffer is also set when the end takes exactly the last place.
    return DT_SUCCESS | (written >= maxPoints ? DT_BUFFER_TOO_SMALL : 0);
}
