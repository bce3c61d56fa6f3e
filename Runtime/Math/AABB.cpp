/*
 * Implements the tests and transforms of the two box forms, center with extent and min with max.
 * Overlap tests use the first form, comparing center distances with summed extents. Growing and
 * uniting use the second, where an empty box is held as reversed infinities, so GrowToInclude and
 * the corner transform gather points there and convert back. The transforms return the
 * axis-aligned box around the turned one, so turning a box and turning it back can leave it
 * larger.
 */
#include "Runtime/Math/AABB.h"

#include <utility>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/QuaternionMath.h"

void AABB::GetCorners(Vector3f corners[8]) const
{
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3f(m_Center.x + ((i & 1) ? m_Extent.x : -m_Extent.x),
                              m_Center.y + ((i & 2) ? m_Extent.y : -m_Extent.y),
                              m_Center.z + ((i & 4) ? m_Extent.z : -m_Extent.z));
}

bool AABB::Contains(const Vector3f& p) const
{
    for (int i = 0; i < 3; ++i)
        if (p[i] < m_Center[i] - m_Extent[i] || p[i] > m_Center[i] + m_Extent[i])
            return false;
    return true;
}

float AABB::SqrDistanceToPoint(const Vector3f& p) const
{
    // Sums the squared overshoot past the nearer face on each axis. With center 0, extent 1 and p
    // at 3, delta is 3 and d is 2, adding 4; an axis within the extent adds nothing.
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        float delta = p[i] - m_Center[i];
        if (delta < -m_Extent[i])
        {
            float d = delta + m_Extent[i];
            sum += d * d;
        }
        else if (delta > m_Extent[i])
        {
            float d = delta - m_Extent[i];
            sum += d * d;
        }
    }
    return sum;
}

void AABB::GrowToInclude(const Vector3f& p)
{
    // Both center and extent change: -1 to 1 grown to include 3 becomes -1 to 3, so center 1 and
    // extent 2.
    MinMaxAABB box(*this);
    box.Encapsulate(p);
    FromMinMaxAABB(box);
}

bool AABB::Intersects(const AABB& other) const
{
    // The negated comparison also rejects NaN. Being strict, it keeps two zero-extent boxes at the
    // same point from intersecting, while IntersectsInclusive accepts them.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(m_Center[i] - other.m_Center[i]) < m_Extent[i] + other.m_Extent[i]))
            return false;
    return true;
}

bool AABB::IntersectsInclusive(const AABB& other) const
{
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(m_Center[i] - other.m_Center[i]) <= m_Extent[i] + other.m_Extent[i]))
            return false;
    return true;
}

// The planes array must reach the highest set bit. Mask 5 tests planes 0 and 2 and stops at i = 3,
// since 8 is above 5; mask 0 tests nothing and answers true.
bool AABB::IntersectsPlanesMasked(const Plane* planes, uint32_t mask) const
{
    // 64-bit so that bit 31 set does not make the shifted bit wrap to zero.
    for (int i = 0; i < 32 && (uint64_t(1) << i) <= mask; ++i)
        if ((mask >> i) & 1u)
            if (!IntersectsPlanes(planes + i, 1))
                return false;
    return true;
}

bool AABB::IntersectRay(const Ray& ray, float& distance) const
{
    // On a miss distance keeps its old value, as IntersectRayAABB writes its results just before
    // returning true.
    float exit;
    return IntersectRayAABB(ray, *this, distance, exit);
}

bool MinMaxAABB::IsValid() const
{
    // Looks for the initial infinities, not for min below max, so a finite box with swapped sides
    // still counts as valid.
    const float inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i)
        if (min[i] == inf || max[i] == -inf)
            return false;
    return true;
}

void MinMaxAABB::GetCorners(Vector3f corners[8]) const
{
    corners[0] = Vector3f(min.x, min.y, min.z);
    corners[1] = Vector3f(max.x, min.y, min.z);
    corners[2] = Vector3f(max.x, max.y, min.z);
    corners[3] = Vector3f(min.x, max.y, min.z);
    for (int i = 0; i < 4; ++i)
        corners[4 + i] = Vector3f(corners[i].x, corners[i].y, max.z);
}

bool MinMaxAABB::IntersectsAnyInclusive(const AABB* boxes, int count) const
{
    // An empty box converts to a NaN center (+infinity plus -infinity), which IntersectsInclusive
    // rejects, so it hits nothing.
    AABB self(*this);
    for (int i = 0; i < count; ++i)
        if (self.IntersectsInclusive(boxes[i]))
            return true;
    return false;
}

MinMaxAABB MinMaxAABB::FromItems(const Item* items, int count)
{
    MinMaxAABB box;
    for (int i = 0; i < count; ++i)
        box = CombineMinMaxBoxes(box, MinMaxAABB(items[i].min, items[i].max));
    return box;
}

MinMaxAABB CombineMinMaxBoxes(const MinMaxAABB& a, const MinMaxAABB& b)
{
    // The validity checks matter for a box that is infinite on one axis: without them its other
    // axes would still widen the result.
    MinMaxAABB out;
    if (a.IsValid())
        out.Encapsulate(a);
    if (b.IsValid())
        out.Encapsulate(b);
    return out;
}

namespace
{
// Half size of the turned box along each axis: the absolute values add up the farthest reach of
// the three edges whatever their signs. A quarter turn about z takes extents (1, 2, 3) to (2, 1,
// 3).
Vector3f RotatedExtent(const Matrix3x3f& m, const Vector3f& e)
{
    Vector3f out;
    for (int i = 0; i < 3; ++i)
        out[i] = std::fabs(m.Get(i, 0)) * e.x + std::fabs(m.Get(i, 1)) * e.y + std::fabs(m.Get(i, 2)) * e.z;
    return out;
}
}

void TransformBox(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    Vector3f center = m.MultiplyPoint3(box.m_Center);
    Vector3f extent;
    for (int i = 0; i < 3; ++i)
        extent[i] = std::fabs(m.Get(i, 0)) * box.m_Extent.x + std::fabs(m.Get(i, 1)) * box.m_Extent.y +
                    std::fabs(m.Get(i, 2)) * box.m_Extent.z;
    // Written last, from locals, so out may be the same object as box.
    out = AABB(center, extent);
}

void TransformBoxByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f m;
    QuaternionToMatrix(rotation, m);
    Vector3f extent = RotatedExtent(m, box.m_Extent);
    out = AABB(m.MultiplyVector3(box.m_Center) + position, extent);
}

void InverseTransformBox(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f m;
    // The conjugate is the inverse for a unit quaternion. The position is subtracted before
    // rotating, the reverse order of TransformBoxByPositionRotation.
    QuaternionToMatrix(Conjugate(rotation), m);
    Vector3f extent = RotatedExtent(m, box.m_Extent);
    out = AABB(m.MultiplyVector3(box.m_Center - position), extent);
}

void TransformBoxByCorners(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    Vector3f corners[8];
    box.GetCorners(corners);
    MinMaxAABB result;
    for (int i = 0; i < 8; ++i)
        result.Encapsulate(m.MultiplyPoint3(corners[i]));
    out = AABB(result);
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& enter, float& exit)
{
    // The range of distances inside all slabs so far; each axis can just narrow it. Distances
    // count in lengths of the direction, so they are world units for a unit vector.
    float nearT = -std::numeric_limits<float>::infinity();
    float farT = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i)
    {
        float delta = box.m_Center[i] - ray.origin[i];
        if (ray.direction[i] == 0.0f)
        {
            // The infinities of a zero direction, decided directly: 0 / 0 on a face would give NaN.
            if (delta - box.m_Extent[i] > 0.0f || delta + box.m_Extent[i] < 0.0f)
                return false;
            continue;
        }
        // Distances to the two faces of this axis. From x = -5 along +1 to a box at 0 with extent
        // 1, delta is 5, giving 4 and 6; a negative direction yields them in reverse, hence the
        // swap.
        float t1 = (delta - box.m_Extent[i]) / ray.direction[i];
        float t2 = (delta + box.m_Extent[i]) / ray.direction[i];
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > nearT)
            nearT = t1;
        if (t2 < farT)
            farT = t2;
        // An empty range means the ray passes beside the box; a negative far end means the box
        // lies behind the origin.
        if (farT < nearT || farT < 0.0f)
            return false;
    }
    enter = nearT;
    exit = farT;
    return true;
}
