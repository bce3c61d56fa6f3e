#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"

// The library's preconditions of a polygon, checked before it sees one: 3 to 8 vertices that stay 0.05 apart,
// a convex hull of edges longer than the float epsilon and an area above it.
bool ValidatePolygonShape(const Vector2f* vertices, int count);

// Triangles (three indices each, counter-clockwise) merged into convex polygons of at most maxVertices.
std::vector<std::vector<int32_t>> MergeTrianglesToConvex(const std::vector<Vector2f>& vertices,
                                                         const std::vector<int32_t>& triangles, int maxVertices);
