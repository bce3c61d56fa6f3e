/*
 * Tests whether a screen point lies in an element's world quad, and snaps points and rectangles to
 * whole canvas pixels. Snapping shares a SnapSpace between two steps: PrepareSnap fills in the
 * matrices, scale and ancestor offset, then Snap carries a point into canvas space, rounds it and
 * carries it back. Snap may run only after PrepareSnap has returned true.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"

namespace UI
{
namespace
{
float SegmentDistance(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // An edge of zero length has no direction, so t stays 0 and the distance is taken to a.
    float t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Sums the rounding shift of each ancestor strictly between the element and the canvas. A local x
// of 10.3 at scale 2 is 20.6 pixels, rounds to 21 and adds 0.4, or 0.2 units after the final
// division. Adding 0.4999 rather than 0.5 sends an exact half such as 20.5 down to 20.
Vector3f PixelAdjustOffset(Transform* element, Transform* canvasTransform, float s)
{
    Vector3f offset(0, 0, 0);
    for (Transform* t = element->GetParent(); t != nullptr && t != canvasTransform; t = t->GetParent())
    {
        const Vector3f& p = t->GetLocalPosition();
        offset.x += std::floor(p.x * s + 0.4999f) - p.x * s;
        offset.y += std::floor(p.y * s + 0.4999f) - p.y * s;
    }
    return Vector3f(offset.x / s, offset.y / s, offset.z / s);
}

// What the snapping needs of the canvas; false where snapping leaves the input as it is.
struct SnapSpace
{
    Matrix4x4f toCanvas;
    Matrix4x4f fromCanvas;
    Rectf canvasRect;
    float scale = 1;
    Vector3f offset;
};

bool PrepareSnap(Transform* element, Canvas* canvas, SnapSpace& space)
{
    if (element == nullptr || canvas == nullptr || canvas->GetRenderMode() == kWorldSpace)
        return false;
    space.scale = canvas->GetRootCanvas()->GetScaleFactor();
    Orrin::GameObject* go = canvas->GetGameObjectPtr();
    RectTransform* canvasRect = go != nullptr ? AsRectTransform(go->GetTransformComponent()) : nullptr;
    // A zero scale has to be refused here, because both PixelAdjustOffset and Snap divide by it.
    if (space.scale == 0 || canvasRect == nullptr)
        return false;
    space.toCanvas = canvasRect->GetWorldToLocalMatrix() * element->GetLocalToWorldMatrix();
    Matrix4x4f::Invert(space.toCanvas, space.fromCanvas);
    space.canvasRect = canvasRect->GetRect();
    space.offset = PixelAdjustOffset(element, canvasRect, space.scale);
    return true;
}

Vector3f Project(const Matrix4x4f& m, const Vector3f& v)
{
    const float w = m.Get(3, 0) * v.x + m.Get(3, 1) * v.y + m.Get(3, 2) * v.z + m.Get(3, 3);
    // A w this close to zero cannot be divided by, so the result falls back to the origin.
    if (std::fabs(w) <= 0.0000001f)
        return Vector3f(0, 0, 0);
    const Vector3f p = m.MultiplyPoint3(v);
    return Vector3f(p.x / w, p.y / w, p.z / w);
}

Vector2f Snap(const SnapSpace& space, const Vector2f& point)
{
    const Vector3f q =
        Project(space.toCanvas, Vector3f(point.x + space.offset.x, point.y + space.offset.y, space.offset.z));
    const float s = space.scale;
    // Rounds on a grid that starts at the canvas rectangle's corner. With scale 2, a corner at
    // -400 and q.x 10.3, floor(20.6 + 400 + 0.5) is 421, so x is (-400 + 421) / 2 = 10.5.
    const float x = (space.canvasRect.x + std::floor(s * q.x - space.canvasRect.x + 0.5f)) * (1 / s);
    const float y = (space.canvasRect.y + std::floor(s * q.y - space.canvasRect.y + 0.5f)) * (1 / s);
    const Vector3f back = Project(space.fromCanvas, Vector3f(x, y, q.z));
    return Vector2f(back.x, back.y);
}
} // namespace

bool RectangleContainsScreenPoint(const Vector2f& screenPoint, RectTransform* rect, Camera* camera)
{
    if (rect == nullptr)
        return true;
    const Rectf r = rect->GetRect();
    // The corners run round the quad in order, which both the two triangles sharing diagonal 0-2
    // and the edge loop below rely on.
    Vector3f corners[4] = {Vector3f(r.x, r.y, 0), Vector3f(r.x, r.y + r.height, 0),
                           Vector3f(r.x + r.width, r.y + r.height, 0), Vector3f(r.x + r.width, r.y, 0)};
    for (Vector3f& corner : corners)
        corner = rect->TransformPoint(corner);
    if (camera != nullptr)
    {
        const Ray ray = camera->ScreenPointToRay(Vector3f(screenPoint.x, screenPoint.y, 0));
        float distance;
        return IntersectRayTriangle(ray, corners[0], corners[1], corners[2], distance) ||
               IntersectRayTriangle(ray, corners[0], corners[2], corners[3], distance);
    }
    int crossings = 0;
    float nearest = INFINITY;
    for (int i = 0; i < 4; ++i)
    {
        const Vector2f a(corners[i].x, corners[i].y);
        const Vector2f b(corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
        // An odd number of edges to the right means inside. The strict test on both ends skips
        // horizontal edges, which would divide by zero, and counts a shared corner once.
        if ((a.y < screenPoint.y) != (b.y < screenPoint.y))
        {
            const float x = a.x + (screenPoint.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (screenPoint.x < x)
                ++crossings;
        }
        nearest = std::min(nearest, SegmentDistance(screenPoint, a, b));
    }
    // The crossing count alone would miss points on some borders, so a distance of exactly zero
    // also counts as inside.
    return (crossings & 1) != 0 || nearest == 0;
}

Vector2f PixelAdjustPoint(const Vector2f& point, Transform* elementTransform, Canvas* canvas)
{
    SnapSpace space;
    if (!PrepareSnap(elementTransform, canvas, space))
        return point;
    return Snap(space, point);
}

Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas)
{
    if (rect == nullptr)
        return Rectf(0, 0, 0, 0);
    const Rectf r = rect->GetRect();
    SnapSpace space;
    if (!PrepareSnap(rect, canvas, space))
        return r;
    // Each edge is snapped through its midpoint and the size is taken between snapped edges. On a
    // whole-pixel grid at scale 1, edges at 0.4 and 10.6 become 0 and 11, giving width 11, where
    // rounding the width 10.2 itself would give 10.
    const Vector2f left = Snap(space, Vector2f(r.x, r.y + r.height / 2));
    const Vector2f bottom = Snap(space, Vector2f(r.x + r.width / 2, r.y));
    const Vector2f right = Snap(space, Vector2f(r.x + r.width, r.y + r.height / 2));
    const Vector2f top = Snap(space, Vector2f(r.x + r.width / 2, r.y + r.height));
    return Rectf(left.x, bottom.y, right.x - left.x, top.y - bottom.y);
}
} // namespace UI
