/*
 * Turns, scales and maps axis-aligned boxes and tests them against planes, mostly by way of their
 * eight corners. Rotate and Tranform differ just in the function they hand to the shared helper,
 * which maps each corner and fits a new box around the results. The plane test asks whether those
 * corners all lie on one side.
 */
#include "Game/Shared/Extensions/GeometryExtensions.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <cmath>

namespace Game
{

using OrrinEngine::Bounds;
using OrrinEngine::Vector3;

namespace
{
// The result fits the mapped corners, not the original volume, so it can grow: a cube of side 2
// turned 45 degrees about z comes out about 2.83 wide in x and y.
template <class Map>
Bounds AroundMappedCorners(const Bounds& b, Map map)
{
    Vector3 points[8];
    Vector3 sum;
    for (int32_t i = 0; i < 8; ++i)
    {
        points[i] = map(Bounds_ToPoints::Corner(b, i));
        sum = sum + points[i];
    }
    Bounds result;
    // The mean of the corners lies among them, so the still empty box starts inside its final
    // extent. Left at the origin, it would stretch the result to include the origin.
    result.set_center(sum / 8.0f);
    for (const Vector3& point : points)
        result.Encapsulate(point);
    return result;
}
}

Vector3 Bounds_ToPoints::Corner(const Bounds& b, int32_t i)
{
    const Vector3 min = b.get_min();
    const Vector3 max = b.get_max();
    // For example i = 5 has bits 0 and 2 set and gives (max.x, min.y, max.z).
    return Vector3((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
}

ScriptRuntime::ArrayOf<Vector3>* Bounds_ToPoints::ToPoints(Bounds b)
{
    auto* points = ScriptRuntime::ArrayOf<Vector3>::New(8);
    for (int32_t i = 0; i < 8; ++i)
        points->Data()[i] = Corner(b, i);
    return points;
}

Bounds Bounds_ToPoints::Scale(Bounds b, Vector3 scale, Vector3 pivot)
{
    Bounds result;
    // On one axis, centre 4, pivot 2 and factor 3 give 2 + (4 - 2) * 3 = 8; the extent is scaled
    // without the pivot.
    result.set_center(pivot + Vector3::Scale(b.get_center() - pivot, scale));
    result.set_extents(Vector3::Scale(b.get_extents(), scale));
    return result;
}

Bounds Bounds_Rotate::Rotate(Bounds b, OrrinEngine::Quaternion rot, Vector3 pivot)
{
    return AroundMappedCorners(b, [&](Vector3 p) { return pivot + rot * (p - pivot); });
}

Bounds Bounds_Rotate::Tranform(Bounds b, const OrrinEngine::Matrix4x4& trans)
{
    return AroundMappedCorners(b, [&](Vector3 p) { return trans.MultiplyPoint(p); });
}

float Matrix44_GetRotation::MaxDiff(OrrinEngine::Quaternion a, OrrinEngine::Quaternion b)
{
    // Equal unit rotations give the identity (0, 0, 0, 1), which is why 1 is taken from w below.
    const OrrinEngine::Quaternion d = OrrinEngine::Quaternion::Inverse(a) * b;
    return std::fmax(std::fmax(std::fabs(d.x), std::fabs(d.y)), std::fmax(std::fabs(d.z), std::fabs(d.w - 1.0f)));
}

bool Plane_SameSideArray::SameSide(OrrinEngine::Plane plane, ScriptRuntime::ArrayOf<Vector3>* points)
{
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<Vector3>> all(points);
    if (all->get_Length() == 0)
        return true;
    const bool first = plane.GetSide((*all)[0]);
    for (int32_t i = 1; i < all->get_Length(); ++i)
        if (plane.GetSide((*all)[i]) != first)
            return false;
    return true;
}

bool Plane_IntersectsBounds::IntersectsBounds(OrrinEngine::Plane plane, Bounds bounds)
{
    // Touching counts by side: a box resting on the plane from the positive side intersects it,
    // one touching from the negative side does not.
    return !Plane_SameSideArray::SameSide(plane, Bounds_ToPoints::ToPoints(bounds));
}

}
