/*
 * Rebuilds a spline from the corners of a mesh's triangles. Create clears the spline, collects one
 * list of distinct points in triangle order, reverses it if asked, then adds a control point for
 * each and turns it towards its successor. OrientSplineCPsInDirection repeats just the turning
 * step for a spline that already has its points. Both take their directions from the same helper,
 * so they orient equal points alike.
 */
#include "Game/Track/Deform/CreateSplineFromTriStrip.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <vector>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

namespace
{
// Towards the next point; the last looks on from the one before it; a lone point faces +z.
Vector3 TriStripDirection(const std::vector<Vector3>& points, size_t i)
{
    if (i + 1 < points.size())
        return points[i + 1] - points[i];
    if (points.size() >= 2)
        return points[i] - points[i - 1];
    return Vector3(0.0f, 0.0f, 1.0f);
}
}

void CreateSplineFromTriStrip::Create(BendySpline* spl, OrrinEngine::Mesh* mesh, OrrinEngine::Transform* localTransform,
                                      int32_t startVert, int32_t skipVert, bool clockwise, bool flippedDirection)
{
    Ref<BendySpline> spline(spl);
    // The old control points go first, so a mesh without triangles leaves the spline empty.
    spline->Clear();
    Ref<OrrinEngine::Mesh> source(mesh);
    ScriptRuntime::ArrayOf<int32_t>* triangles = source->get_triangles();
    ScriptRuntime::ArrayOf<Vector3>* vertices = source->get_vertices();
    const int32_t total = triangles->get_Length();
    const bool carried = OrrinEngine::Object::op_Implicit(localTransform);
    std::vector<Vector3> points;
    if (total > 2)
    {
        const float step = clockwise ? 1.0f : -1.0f;
        for (int32_t t = 0; t < total / 3; ++t)
        {
            // Each triangle starts again at startVert, so the same corners are chosen in all of
            // them. startVert is an offset of 0 to 2 within the triangle.
            int32_t k = startVert;
            for (int32_t n = 0; n < 3; ++n)
            {
                if (k != skipVert)
                {
                    Vector3 p = (*vertices)[(*triangles)[k + 3 * t]];
                    if (carried)
                        p = localTransform->TransformPoint(p);
                    // Neighbouring triangles share corners, and this keeps the first sighting of
                    // each. The comparison is exact, which works because equal vertices stay equal
                    // after the same transform. Every new point is checked against the whole list,
                    // so the cost grows with the square of its length.
                    bool seen = false;
                    for (const Vector3& q : points)
                        seen = seen || (q.x == p.x && q.y == p.y && q.z == p.z);
                    if (!seen)
                        points.push_back(p);
                }
                // Repeat wraps the corner into 0 to 2 in either direction: starting from 0,
                // stepping back visits 0, 2, 1 and stepping on visits 0, 1, 2.
                k = int32_t(OrrinEngine::Mathf::Repeat(float(k) + step, 3.0f));
            }
        }
    }
    // Reversing has to happen before the rotations are worked out, since each point faces the next
    // one in the final order.
    if (flippedDirection)
        std::reverse(points.begin(), points.end());
    BendySplineSegment* previous = nullptr;
    for (size_t i = 0; i < points.size(); ++i)
    {
        // Passing the previous point chains the new one to it; the first has none. Refreshing is
        // put off until all points stand.
        Ref<BendySplineSegment> cp(spline->Add(previous, false));
        cp->set_Position(points[i]);
        Ref<OrrinEngine::Transform>(cp->get_Transform())
            ->set_rotation(Quaternion::LookRotation(TriStripDirection(points, i), Vector3(0.0f, 1.0f, 0.0f)));
        previous = cp.Get();
    }
    spline->Granularity = 4;
    spline->Refresh();
}

void CreateSplineFromTriStrip::OrientSplineCPsInDirection(BendySpline* spl)
{
    Ref<BendySpline> spline(spl);
    auto* controlPoints = spline->get_ControlPoints();
    // All positions are copied before the first rotation is written, so the directions come from
    // the points as they were on entry. Positions are not changed.
    std::vector<Vector3> points;
    for (int32_t i = 0; i < controlPoints->get_Count(); ++i)
        points.push_back(Ref<BendySplineSegment>(controlPoints->get_Item(i))->get_Position());
    for (size_t i = 0; i < points.size(); ++i)
        Ref<OrrinEngine::Transform>(Ref<BendySplineSegment>(controlPoints->get_Item(int32_t(i)))->get_Transform())
            ->set_rotation(Quaternion::LookRotation(TriStripDirection(points, i), Vector3(0.0f, 1.0f, 0.0f)));
}

}

SCRIPT_DEFINE_CLASS(Game::CreateSplineFromTriStrip, System::Object, "", "CreateSplineFromTriStrip",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(Create);
    SCRIPT_METHOD(OrientSplineCPsInDirection);
}
