/*
 * Ray, segment and plane hit tests plus a triangle area, each a stateless function. Each hit test
 * rejects a near-zero determinant or denominator before dividing by it, then range-checks the
 * solved parameter.
 */
#include "Runtime/Math/Intersection.h"

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& distance)
{
    Vector3f e1 = b - a;
    Vector3f e2 = c - a;
    Vector3f p = Cross(ray.direction, e2);
    float det = Dot(e1, p);
    // The absolute value lets both windings through, so either face can be hit.
    if (std::fabs(det) < 0.000001f)
        return false;
    float inv = 1.0f / det;
    Vector3f s = ray.origin - a;
    float u = Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f)
        return false;
    Vector3f q = Cross(s, e1);
    float v = Dot(ray.direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    float t = Dot(e2, q) * inv;
    if (t < 0.0f)
        return false;
    // Measured in multiples of the direction's length, so it is a true distance for a unit
    // direction.
    distance = t;
    return true;
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return Magnitude(Cross(b - a, c - a)) * 0.5f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& point)
{
    Vector3f ab = b - a;
    float denominator = Dot(plane.normal, ab);
    if (std::fabs(denominator) < 0.000001f)
        return false;
    // Normal (0,1,0), distance -2, a.y = 0 and b.y = 4 give t = 2 / 4 = 0.5.
    float t = -(Dot(plane.normal, a) + plane.distance) / denominator;
    if (t < 0.0f || t > 1.0f)
        return false;
    point = a + ab * t;
    return true;
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& distance)
{
    const float denominator = Dot(plane.normal, ray.direction);
    if (std::fabs(denominator) < 0.000001f)
        return false;
    distance = (-Dot(plane.normal, ray.origin) - plane.distance) / denominator;
    return distance > 0.0f;
}
