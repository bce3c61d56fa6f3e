#pragma once

#include <cstdint>

#include "Runtime/Navigation/Core/NavMath.h"

// The 2D (x–z plane) and 3D geometry the navigation core shares; points are float[3], polygons arrays of them.

void dtClosestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c);
// The triangle's height at p's x–z when p lies over it (with a small tolerance).
bool dtHeightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& height);
// Clips the segment p0–p1 by a convex polygon; every output is written in every case.
bool dtClipSegmentByPoly2D(const float* p0, const float* p1, const float* verts, int count, float& tmin, float& tmax,
                           int& entryEdge, int& exitEdge);
bool dtPointInConvexPoly2D(const float* point, const float* verts, int count);
void dtProjectPolyOnAxis(const float* axis, const float* verts, int count, float& min, float& max);
bool dtPolysOverlap2D(const float* a, int countA, const float* b, int countB);
// The direction 0..7 of a point outside the box (x, then z), or 0xFF inside.
uint8_t dtOffMeshSideOf(const float* point, const float* boundsMin, const float* boundsMax);

// Inline: the path search's heuristic and the corner queries call these for every polygon they touch.

// The squared x–z distance from the point to the segment p–q, with the parameter of the nearest point.
inline float dtSegmentDistanceSq2D(const float* point, const float* p, const float* q, float& t)
{
    const float pqx = q[0] - p[0];
    const float pqz = q[2] - p[2];
    const float dx = point[0] - p[0];
    const float dz = point[2] - p[2];
    const float lengthSq = pqx * pqx + pqz * pqz;
    t = pqx * dx + pqz * dz;
    if (lengthSq > 0.0f)
        t /= lengthSq;
    else
        t = 0.0f;
    t = dtClamp(t, 0.0f, 1.0f);
    const float ex = p[0] + t * pqx - point[0];
    const float ez = p[2] + t * pqz - point[2];
    return ex * ex + ez * ez;
}

// Inside by crossing number; per edge j (vertex j to j + 1) the squared distance and its parameter.
inline bool dtPolyEdgeDistances2D(const float* point, const float* verts, int count, float* distances, float* params)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if (((vi[2] > point[2]) != (vj[2] > point[2])) &&
            (point[0] < (vj[0] - vi[0]) * (point[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        distances[j] = dtSegmentDistanceSq2D(point, vj, vi, params[j]);
    }
    return inside;
}
