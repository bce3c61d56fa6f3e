#pragma once

#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Vector3.h"

// Möller-Trumbore; a ray nearly parallel to the triangle misses, and so does a triangle behind the origin.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& distance);

// Half the length of the cross product of the edges from a.
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);

// Where the ray meets the plane: false when it is nearly parallel (distance untouched) or the hit is not in
// front of the origin (the distance is still stored).
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& distance);

// The point where the segment a-b crosses the plane; false when it is nearly parallel or does not reach it.
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& point);
