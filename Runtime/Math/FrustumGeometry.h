#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Vector3.h"

class Matrix4x4f;
class MinMaxAABB;

// Exact convex geometry for the camera, light and shadow code.
// Frustum corners are 8 points: 0 to 3 the near face, 4 to 7 the far face, each in the clip-space order
// (-x,-y), (+x,-y), (+x,+y), (-x,+y).

// The clip-space cube through the matrix (given an inverse view-projection: the world-space frustum).
// A corner whose w is (nearly) 0 becomes the origin.
void GetFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f corners[8]);
// The slice between fractions a and b of the near-to-far distance.
void GetFrustumSlice(const Vector3f corners[8], float a, float b, Vector3f slice[8]);
// A sphere around corners 0, 3, 5 and 7 of a slice.
void GetFrustumSliceBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius);

// Where clipping collects the points at which polygons cross the plane.
struct ClipPointList
{
    Vector3f* points;
    int count;
    int capacity;
};

// Sutherland-Hodgman clipping of one convex polygon against the front side of the plane. out must hold
// outCapacity vertices (inCount + 1 suffice for a convex polygon, 2 * inCount for any). Crossing points are also
// appended to caps when given. Returns whether anything is left; a polygon of 2 vertices or fewer gives nothing,
// and so does a result that would not fit out, caps or the one-byte vertex count of a polygon list.
bool ClipPolygonByPlane(int inCount, const Vector3f* in, const Plane& plane, int& outCount, Vector3f* out,
                        int outCapacity, ClipPointList* caps);

// The part of the frustum inside the box and its extrusion along -lightDirection onto the box: every vertex of the
// clipped solid, each followed by the point where its ray toward the light leaves the box. Appends to points.
void ClipFrustumToBoxAndExtrude(const Vector3f corners[8], const Vector3f& lightDirection, const MinMaxAABB& box,
                                std::vector<Vector3f>& points);

// Each polygon (vertexCounts[i] vertices, packed one after another) is clipped by the plane; its vertices go
// through the matrix with a perspective divide into the box, whose x and y are then limited to [-1, 1].
void GetClippedPolygonsScreenRect(const uint8_t* vertexCounts, const Vector3f* vertices, int polygonCount,
                                  const Plane& plane, const Matrix4x4f& matrix, MinMaxAABB& box);

// Point 0 is the light position, 1 to 4 the far corners at range in the order (-,-), (+,-), (+,+), (-,+).
void GetSpotLightPyramid(float range, float cotanHalfAngle, const Matrix4x4f& lightMatrix, Vector3f points[5]);

// Among the planes with the point behind them, the distance nearest 0, as a positive number; 0 when in front of all.
float DistanceOutsidePlanes(const Vector3f& point, const Plane* planes, int count);
