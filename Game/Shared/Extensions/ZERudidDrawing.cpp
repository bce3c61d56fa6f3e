/*
 * Breaks shapes into straight segments in world space and hands them to Debug::DrawLine. Circles
 * and ellipses first compute an array of points and pass it to DrawPath, whose two forms share one
 * polyline helper; the ellipse also marks its ends with crosses. The only thing kept between calls
 * is a cached one-pixel texture, which the line drawing does not use. One further method scales a
 * viewport rectangle to pixels.
 */
#include "Game/Shared/Extensions/ZERudid.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using OrrinEngine::Debug;
using OrrinEngine::Quaternion;
using ScriptRuntime::ArrayOf;
using ScriptRuntime::Ref;

namespace
{
const OrrinEngine::Color kDrawRed(1, 0, 0, 1);
const OrrinEngine::Color kDrawGreen(0, 1, 0, 1);
const OrrinEngine::Color kDrawBlue(0, 0, 1, 1);
const OrrinEngine::Color kDrawCyan(0, 1, 1, 1);
const OrrinEngine::Color kDrawBlack(0, 0, 0, 1);

// The function-local static is constructed on the first call, not at program start. Returning a
// reference lets get_pixel replace the held texture in place.
ScriptRuntime::StrongRef<OrrinEngine::Texture2D>& DrawPixelSlot()
{
    static ScriptRuntime::StrongRef<OrrinEngine::Texture2D> s_Pixel;
    return s_Pixel;
}
}

OrrinEngine::Texture2D* ZERudid::get_pixel()
{
    auto& slot = DrawPixelSlot();
    // One test covers both an empty slot and a texture destroyed while the slot still refers to
    // it.
    if (!OrrinEngine::Object::op_Implicit(slot.Get()))
    {
        auto* pixel = ScriptRuntime::New<OrrinEngine::Texture2D>(1, 1);
        pixel->SetPixel(0, 0, OrrinEngine::Color(1, 1, 1, 1));
        pixel->Apply();
        slot.Reset(pixel);
    }
    return slot.Get();
}

// The second argument is an offset, not an end point: start (1, 0, 0) with (0, 2, 0) ends at (1,
// 2, 0).
void ZERudid::DrawLine(Vector3 start, Vector3 lineVector, Color colour)
{
    Debug::DrawLine(start, start + lineVector, colour);
}

void ZERudid::DrawCross(Vector3 center, float size, Color col)
{
    DrawCross(center, size, col, Quaternion::get_identity());
}

// The size is the full length of an arm, so each reaches half of it either side of the centre. The
// arms lie in the XZ plane before the rotation turns them about the centre.
void ZERudid::DrawCross(Vector3 center, float size, Color col, Quaternion rotation)
{
    const float half = size * 0.5f;
    Debug::DrawLine(center + (rotation * Vector3(-1, 0, 0)) * half, center + (rotation * Vector3(1, 0, 0)) * half, col);
    Debug::DrawLine(center + (rotation * Vector3(0, 0, 1)) * half, center + (rotation * Vector3(0, 0, -1)) * half, col);
}

void ZERudid::DrawFullCross(Vector3 center, float size, Color col)
{
    const float half = size * 0.5f;
    Debug::DrawLine(center + Vector3(-1, 0, 0) * half, center + Vector3(1, 0, 0) * half, col);
    Debug::DrawLine(center + Vector3(0, 0, 1) * half, center + Vector3(0, 0, -1) * half, col);
    Debug::DrawLine(center + Vector3(0, 1, 0) * half, center + Vector3(0, -1, 0) * half, col);
}

void ZERudid::DrawAxis(OrrinEngine::Transform* transform, float size)
{
    Ref<OrrinEngine::Transform> t(transform);
    DrawAxis(t->get_position(), t->get_up(), t->get_right(), t->get_forward(), size);
}

// The directions are not normalised: an up vector of length 2 with size 3 draws a line of length
// 6.
void ZERudid::DrawAxis(Vector3 position, Vector3 up, Vector3 right, Vector3 forward, float size)
{
    Debug::DrawLine(position, position + up * size, kDrawGreen);
    Debug::DrawLine(position, position + forward * size, kDrawBlue);
    Debug::DrawLine(position, position + right * size, kDrawRed);
}

namespace
{
// The callable maps an index to a position, so one loop serves both points and transforms. Four
// points give three segments, or four when closed; fewer than two draw nothing.
template <class PointAt>
void DrawPolyline(int32_t n, PointAt point, OrrinEngine::Color col, bool closePath)
{
    if (n < 2)
        return;
    for (int32_t i = 0; i + 1 < n; ++i)
        Debug::DrawLine(point(i), point(i + 1), col);
    if (closePath)
        Debug::DrawLine(point(0), point(n - 1), col);
}
}

void ZERudid::DrawPath(ArrayOf<Vector3>* path, Color col, bool closePath)
{
    Ref<ArrayOf<Vector3>> points(path);
    DrawPolyline(points->get_Length(), [&](int32_t i) { return (*points)[i]; }, col, closePath);
}

// Positions are read as each segment is drawn, so a null element raises only after the segments
// before it were issued.
void ZERudid::DrawPath(ArrayOf<OrrinEngine::Transform*>* path, Color col, bool closePath)
{
    Ref<ArrayOf<OrrinEngine::Transform*>> points(path);
    DrawPolyline(points->get_Length(), [&](int32_t i) { return Ref<OrrinEngine::Transform>((*points)[i])->get_position(); },
                 col, closePath);
}

void ZERudid::DrawCircle(Vector3 center, float radius, int32_t detail, Color col)
{
    DrawCircle(center, radius, detail, col, Quaternion::get_identity());
}

// Points lie in the XZ plane before rotation. Detail 4 with radius 1 gives steps of a quarter
// turn: (1, 0, 0), (0, 0, 1), (-1, 0, 0), (0, 0, -1). Detail 0 or 1 draws nothing.
void ZERudid::DrawCircle(Vector3 center, float radius, int32_t detail, Color col, Quaternion rotation)
{
    auto* points = ArrayOf<Vector3>::New(detail);
    const float step = 6.2831855f / float(detail);
    for (int32_t i = 0; i < detail; ++i)
    {
        const float angle = step * float(i);
        points->Data()[i] = center + rotation * Vector3(radius * std::cos(angle), 0, radius * std::sin(angle));
    }
    // The last point stops one step short of the first, so the path has to be closed to complete
    // the ring.
    DrawPath(points, col, true);
}

void ZERudid::DrawEllipse(Vector3 p1, Vector3 p2, float height, Vector3 up)
{
    // Equal points leave no direction for LookRotation to face.
    if (p1 == p2)
        return;
    // Local z now runs from p1 to p2 and local y follows up, so the curve below is computed in the
    // local YZ plane.
    const Quaternion orientation = Quaternion::LookRotation(p2 - p1, up);
    auto* first = ArrayOf<Vector3>::New(25);
    auto* second = ArrayOf<Vector3>::New(25);
    Vector3 start;
    for (int32_t i = 0; i < 50; ++i)
    {
        const float d = Vector3::Distance(p1, p2);
        const float angle = (float(i) / 50.0f) * 6.2831855f;
        const Vector3 local(0, height * std::sin(angle), -0.5f * d * std::cos(angle));
        if (i == 0)
            start = local;
        // Subtracting the first local point moves the curve's start onto p1. At i = 25 the angle
        // is half a turn and local z has advanced by d, so the second half starts at p2.
        const Vector3 world = p1 + orientation * (local - start);
        (i < 25 ? first : second)->Data()[i % 25] = world;
    }
    DrawPath(first, kDrawCyan, false);
    DrawPath(second, kDrawRed, false);
    Debug::DrawLine(p1, p2, kDrawBlack);
    // These crosses therefore mark p1 in cyan and p2 in red.
    DrawCross((*first)[0], 0.2f, kDrawCyan);
    DrawCross((*second)[0], 0.2f, kDrawRed);
}

void ZERudid::DrawBounds(OrrinEngine::Bounds b, Color col)
{
    const Vector3 min = b.get_min();
    const Vector3 max = b.get_max();
    // Both rings list their corners in the same order, so equal indices are the two ends of one
    // vertical edge.
    const Vector3 bottom[4] = {min, {min.x, min.y, max.z}, {max.x, min.y, max.z}, {max.x, min.y, min.z}};
    const Vector3 top[4] = {{min.x, max.y, min.z}, {min.x, max.y, max.z}, max, {max.x, max.y, min.z}};
    // The modulo joins corner 3 back to corner 0; the three loops together draw the twelve edges.
    for (int i = 0; i < 4; ++i)
        Debug::DrawLine(bottom[i], bottom[(i + 1) % 4], col);
    for (int i = 0; i < 4; ++i)
        Debug::DrawLine(top[i], top[(i + 1) % 4], col);
    for (int i = 0; i < 4; ++i)
        Debug::DrawLine(bottom[i], top[i], col);
}

// Fractions of the screen become pixels: a width of 0.5 on an 800-pixel screen gives 400. Values
// outside 0..1 are scaled without clamping.
OrrinEngine::Rect ZERudid::ViewportRectToScreenRect(OrrinEngine::Rect rect)
{
    const float width = float(OrrinEngine::Screen::get_width());
    const float height = float(OrrinEngine::Screen::get_height());
    return OrrinEngine::Rect(rect.m_XMin * width, rect.m_YMin * height, rect.m_Width * width, rect.m_Height * height);
}

}
