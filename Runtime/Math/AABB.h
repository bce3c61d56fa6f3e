#pragma once

#include <cstdint>
#include <limits>

#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Sphere.h"
#include "Runtime/Math/Vector3.h"

class Matrix4x4f;
class MinMaxAABB;

// A center-and-extents box covering m_Center - m_Extent to m_Center + m_Extent (extents 0 or positive).
class AABB
{
public:
    Vector3f m_Center;
    Vector3f m_Extent;

    AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}
    explicit AABB(const MinMaxAABB& box) { FromMinMaxAABB(box); }

    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetExtent() const { return m_Extent; }
    Vector3f& GetCenter() { return m_Center; }
    Vector3f& GetExtent() { return m_Extent; }
    void SetCenterAndExtent(const Vector3f& c, const Vector3f& e) { m_Center = c; m_Extent = e; }
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }
    inline void FromMinMaxAABB(const MinMaxAABB& box);

    // Point i has +extent on x if bit 0 of i is set, on y if bit 1, on z if bit 2.
    void GetCorners(Vector3f corners[8]) const;

    // Both faces inclusive.
    bool Contains(const Vector3f& p) const;
    // 0 inside.
    float SqrDistanceToPoint(const Vector3f& p) const;
    void GrowToInclude(const Vector3f& p);

    // Touching boxes do not intersect.
    bool Intersects(const AABB& other) const;
    // Touching boxes intersect.
    bool IntersectsInclusive(const AABB& other) const;
    bool IntersectsSphere(const Sphere& sphere) const { return SqrDistanceToPoint(sphere.center) < sphere.radius * sphere.radius; }

    // False as soon as one plane has the whole box behind it. Conservative near frustum corners.
    bool IntersectsPlanes(const Plane* planes, int count) const
    {
        for (int i = 0; i < count; ++i)
        {
            const Plane& p = planes[i];
            float distance = Dot(p.normal, m_Center) + p.distance;
            float radius = std::fabs(p.normal.x) * m_Extent.x + std::fabs(p.normal.y) * m_Extent.y +
                           std::fabs(p.normal.z) * m_Extent.z;
            if (distance + radius < 0.0f)
                return false;
        }
        return true;
    }
    bool IntersectsFrustum(const Plane planes[6]) const { return IntersectsPlanes(planes, 6); }
    // Only plane i with bit i of the mask set is tested.
    bool IntersectsPlanesMasked(const Plane* planes, uint32_t mask) const;
    bool IntersectsMaskedPlanes(const Plane* planes, uint32_t mask) const { return IntersectsPlanesMasked(planes, mask); }

    // Entry distance of the ray (negative when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const;

    static const AABB zero;
};

inline constexpr AABB AABB::zero(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));

// A min-and-max box; the default one is empty (min +infinity, max -infinity).
class MinMaxAABB
{
public:
    Vector3f min;
    Vector3f max;

    MinMaxAABB() { Init(); }
    constexpr MinMaxAABB(const Vector3f& inMin, const Vector3f& inMax) : min(inMin), max(inMax) {}
    explicit MinMaxAABB(const AABB& box) : min(box.GetMin()), max(box.GetMax()) {}

    void Init()
    {
        const float inf = std::numeric_limits<float>::infinity();
        min = Vector3f(inf, inf, inf);
        max = Vector3f(-inf, -inf, -inf);
    }
    // Empty when min or max still holds the empty box's value on any axis.
    bool IsValid() const;

    Vector3f GetCenter() const { return (min + max) * 0.5f; }
    Vector3f GetExtent() const { return (max - min) * 0.5f; }
    Vector3f GetSize() const { return max - min; }

    void Encapsulate(const Vector3f& p)
    {
        min = Min(min, p);
        max = Max(max, p);
    }
    void Encapsulate(const MinMaxAABB& other)
    {
        min = Min(min, other.min);
        max = Max(max, other.max);
    }

    // Ring order per face: (min,min,min), (max,min,min), (max,max,min), (min,max,min), then the same with max z.
    void GetCorners(Vector3f corners[8]) const;

    // True at the first box of the array that this box intersects inclusively.
    bool IntersectsAnyInclusive(const AABB* boxes, int count) const;

    // Each record is a 32-bit value followed by its box.
    struct Item
    {
        int32_t value;
        Vector3f min;
        Vector3f max;
    };
    static MinMaxAABB FromItems(const Item* items, int count);
};

inline void AABB::FromMinMaxAABB(const MinMaxAABB& box)
{
    m_Center = box.GetCenter();
    m_Extent = box.GetExtent();
}

// Union; empty inputs contribute nothing.
MinMaxAABB CombineMinMaxBoxes(const MinMaxAABB& a, const MinMaxAABB& b);

// Center through the matrix; extent through the absolute upper 3x3.
void TransformBox(const AABB& box, const Matrix4x4f& m, AABB& out);
void TransformBoxByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
// Into the space of the inverse of position and rotation.
void InverseTransformBox(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
// The box of the 8 transformed corners (no perspective divide), for matrices that may shear.
void TransformBoxByCorners(const AABB& box, const Matrix4x4f& m, AABB& out);
inline AABB TransformBoxByCorners(const AABB& box, const Matrix4x4f& m)
{
    AABB out;
    TransformBoxByCorners(box, m, out);
    return out;
}

// Slab test: entry and exit distances along the ray.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& enter, float& exit);

static_assert(sizeof(AABB) == 24);
static_assert(sizeof(MinMaxAABB) == 24);
static_assert(sizeof(MinMaxAABB::Item) == 28);
