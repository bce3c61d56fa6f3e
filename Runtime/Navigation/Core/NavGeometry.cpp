/*
 * Answers the geometric questions of the navigation core: nearest point and height on a triangle,
 * clipping, containment and overlap of convex polygons, and the side of a box a point lies on.
 * Apart from the nearest point, the tests work in the x–z plane and ignore y. Clipping and
 * containment expect the same winding, with the inside where dtVperp2D(edge, point − edge start)
 * is not negative. The functions share no state and write only to their outputs.
 */
#include "Runtime/Navigation/Core/NavGeometry.h"

#include <cmath>

#include "Runtime/Navigation/Core/NavMath.h"

// Sorts p into one of seven regions: three corners, three edges and the face. Each early return
// relies on the earlier regions having been ruled out, so the order of the tests matters.
void dtClosestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c)
{
    float ab[3], ac[3], ap[3];
    dtVsub(ab, b, a);
    dtVsub(ac, c, a);
    dtVsub(ap, p, a);
    const float d1 = dtVdot(ab, ap);
    const float d2 = dtVdot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        dtVcopy(out, a);
        return;
    }
    float bp[3];
    dtVsub(bp, p, b);
    const float d3 = dtVdot(ab, bp);
    const float d4 = dtVdot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
    {
        dtVcopy(out, b);
        return;
    }
    // vc, vb and va are the unnormalised weights of c, b and a; one that is not positive puts p on
    // or beyond the opposite edge.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        dtVmad(out, a, ab, d1 / (d1 - d3));
        return;
    }
    float cp[3];
    dtVsub(cp, p, c);
    const float d5 = dtVdot(ab, cp);
    const float d6 = dtVdot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
    {
        dtVcopy(out, c);
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        dtVmad(out, a, ac, d2 / (d2 - d6));
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        float bc[3];
        dtVsub(bc, c, b);
        dtVmad(out, b, bc, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
        return;
    }
    // Only the face is left here, so the three weights are positive and their sum can be divided
    // by.
    const float denominator = 1.0f / (va + vb + vc);
    const float v = vb * denominator;
    const float w = vc * denominator;
    out[0] = a[0] + ab[0] * v + ac[0] * w;
    out[1] = a[1] + ab[1] * v + ac[1] * w;
    out[2] = a[2] + ab[2] * v + ac[2] * w;
}

bool dtHeightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& height)
{
    float ca[3], ba[3], pa[3];
    dtVsub(ca, c, a);
    dtVsub(ba, b, a);
    dtVsub(pa, p, a);
    const float caca = dtVdot2D(ca, ca);
    const float caba = dtVdot2D(ca, ba);
    const float capa = dtVdot2D(ca, pa);
    const float baba = dtVdot2D(ba, ba);
    const float bapa = dtVdot2D(ba, pa);
    // The determinant is zero when the triangle has no area seen from above, such as a vertical
    // one, and no height can be given.
    const float d = caca * baba - caba * caba;
    if (d == 0.0f)
        return false;
    const float u = (baba * capa - caba * bapa) / d;
    const float w = (caca * bapa - caba * capa) / d;
    // The tolerance lets a point on an edge shared by two triangles hit at least one of them
    // despite rounding.
    const float eps = 0.0001f;
    if (u >= -eps && w >= -eps && u + w <= 1.0f + eps)
    {
        height = a[1] + ca[1] * u + ba[1] * w;
        return true;
    }
    return false;
}

// Take the square (0,0), (0,1), (1,1), (1,0) in x–z and a segment from (−1, 0.5) to (3, 0.5). Edge
// 0 gives −1 / −4, so tmin = 0.25, and edge 2 gives 2 / 4, so tmax = 0.5. An edge index stays −1
// when that end of the segment is already inside.
bool dtClipSegmentByPoly2D(const float* p0, const float* p1, const float* verts, int count, float& tmin, float& tmax,
                           int& entryEdge, int& exitEdge)
{
    tmin = 0.0f;
    tmax = 1.0f;
    entryEdge = exitEdge = -1;
    float dir[3];
    dtVsub(dir, p1, p0);
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        float edge[3], w[3];
        dtVsub(edge, &verts[i * 3], &verts[j * 3]);
        dtVsub(w, p0, &verts[j * 3]);
        const float numerator = dtVperp2D(edge, w);
        const float denominator = dtVperp2D(dir, edge);
        // A segment parallel to the edge never crosses its line: it is outside altogether or this
        // edge does not limit it.
        if (std::fabs(denominator) < 0.00000001f)
        {
            if (numerator < 0.0f)
                return false;
            continue;
        }
        const float t = numerator / denominator;
        // A negative denominator means the segment heads inwards through this edge, so the latest
        // entry counts; otherwise the earliest exit does.
        if (denominator < 0.0f)
        {
            if (t > tmin)
            {
                tmin = t;
                entryEdge = j;
                if (tmin > tmax)
                    return false;
            }
        }
        else if (t < tmax)
        {
            tmax = t;
            exitEdge = j;
            if (tmax < tmin)
                return false;
        }
    }
    return true;
}

// The comparison is strict, so a point on the border counts as inside.
bool dtPointInConvexPoly2D(const float* point, const float* verts, int count)
{
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if ((point[0] - vj[0]) * (vi[2] - vj[2]) < (point[2] - vj[2]) * (vi[0] - vj[0]))
            return false;
    }
    return true;
}

// Needs at least one vertex. The axis is not normalised, so the range is scaled by its length.
void dtProjectPolyOnAxis(const float* axis, const float* verts, int count, float& min, float& max)
{
    min = max = dtVdot2D(axis, &verts[0]);
    for (int i = 1; i < count; ++i)
    {
        const float d = dtVdot2D(axis, &verts[i * 3]);
        min = d < min ? d : min;
        max = d > max ? d : max;
    }
}

namespace
{
bool NavAxesSeparate(const float* edges, int edgeCount, const float* a, int countA, const float* b, int countB)
{
    for (int i = 0, j = edgeCount - 1; i < edgeCount; j = i++)
    {
        const float* vi = &edges[i * 3];
        const float* vj = &edges[j * 3];
        const float normal[3] = {vi[2] - vj[2], 0.0f, -(vi[0] - vj[0])};
        float amin, amax, bmin, bmax;
        dtProjectPolyOnAxis(normal, a, countA, amin, amax);
        dtProjectPolyOnAxis(normal, b, countB, bmin, bmax);
        // Polygons that merely touch count as apart: for unit squares sharing an edge, amax and
        // bmin are both 1, and 1 > 0.9999.
        if (bmax < amin + 0.0001f || bmin > amax - 0.0001f)
            return true;
    }
    return false;
}
} // namespace

bool dtPolysOverlap2D(const float* a, int countA, const float* b, int countB)
{
    // The edge normals of both polygons are needed, since a gap may show only along a normal of
    // the second.
    return !NavAxesSeparate(a, countA, a, countA, b, countB) && !NavAxesSeparate(b, countB, a, countA, b, countB);
}

uint8_t dtOffMeshSideOf(const float* point, const float* boundsMin, const float* boundsMax)
{
    // The upper bound is outside and the lower one inside, so a point on the border between two
    // boxes belongs to just one.
    const bool xp = point[0] >= boundsMax[0];
    const bool zp = point[2] >= boundsMax[2];
    const bool xm = point[0] < boundsMin[0];
    const bool zm = point[2] < boundsMin[2];
    const int code = (xp ? 1 : 0) | (zp ? 2 : 0) | (xm ? 4 : 0) | (zm ? 8 : 0);
    // Sides are numbered in eighth turns from +x towards +z, so opposite sides differ by 4.
    switch (code)
    {
    case 1:
        return 0;
    case 1 | 2:
        return 1;
    case 2:
        return 2;
    case 4 | 2:
        return 3;
    case 4:
        return 4;
    case 4 | 8:
        return 5;
    case 8:
        return 6;
    case 1 | 8:
        return 7;
    default:
        return 0xFF;
    }
}
