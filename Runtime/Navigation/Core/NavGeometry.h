#pragma once

#include <cstdint>

// The 2D (x–z plane) and 3D geometry the navigation core shares; points are float[3], polygons arrays of them.

void dtClosestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c);
// The triangle's height at p's x–z when p lies over it (with a small tolerance).
bool dtHeightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& height);
// Clips the segment p0–p1 by a convex polygon; every output is written in every case.
bool dtClipSegmentByPoly2D(const float* p0, const float* p1, const float* verts, int count, float& tmin, float& tmax,
                           int& entryEdge, int& exitEdge);
// The squared x–z distance from the point to the segment p–q, with the parameter of the nearest point.
float dtSegmentDistanceSq2D(const float* point, const float* p, const float* q, float& t);
bool dtPointInConvexPoly2D(const float* point, const float* verts, int count);
// Inside by crossing number; per edge j (vertex j to j + 1) the squared distance and its parameter.
bool dtPolyEdgeDistances2D(const float* point, const float* verts, int count, float* distances, float* params);
void dtProjectPolyOnAxis(const float* axis, const float* verts, int count, float& min, float& max);
bool dtPolysOverlap2D(const float* a, int countA, const float* b, int countB);
// The direction 0..7 of a point outside the box (x, then z), or 0xFF inside.
uint8_t dtOffMeshSideOf(const float* point, const float* boundsMin, const float* boundsMax);
