/*
 * Turns the guide meshes under a track reference's guide groups into splines and joins those that
 * meet. CreateSplinesFromGuides picks the guide and target groups by type, empties the target if
 * asked, and hands the mesh filters to CreateSplinesFromTriStrips, which builds one spline per
 * filter and connects them. The results then move to the target group.
 */
#include "Game/Track/Pieces/TrackRefBase.h"

#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Deform/CreateSplineFromTriStrip.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using ScriptRuntime::Ref;

TrackRefBase::SplineList* TrackRefBase::CreateSplinesFromGuides(SplineType type, bool flippedDirection,
                                                               bool destroyExisting)
{
    OrrinEngine::Transform* guides = nullptr;
    OrrinEngine::Transform* target = nullptr;
    if (type == SplineType::Lane)
    {
        guides = get_laneSplineGuideGroup();
        target = get_laneSplineGroup();
    }
    else if (type == SplineType::Alignment)
    {
        guides = get_alignmentSplineGuideGroup();
        target = get_alignmentSplineGroup();
    }
    else
        return ScriptRuntime::New<SplineList>();
    Ref<OrrinEngine::Transform> group(target);
    // Clearing has to come before the build, because new splines are first parented to the lane
    // group and would be destroyed with the old ones there. DestroyImmediate takes the child away
    // at once; the loop runs until the count is zero, which a deferred destroy would not bring
    // about within it.
    if (destroyExisting)
        while (group->get_childCount() > 0)
            OrrinEngine::Object::DestroyImmediate(group->GetChild(group->get_childCount() - 1)->get_gameObject().Get());
    auto* filters = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>*>(
        Ref<OrrinEngine::Transform>(guides)->GetComponentsInChildren(
            ScriptRuntime::TypeObjectOf<OrrinEngine::MeshFilter>(), false));
    SplineList* splines = CreateSplinesFromTriStrips(filters, flippedDirection);
    for (int32_t i = 0; i < splines->get_Count(); ++i)
    {
        Ref<TrackRefSpline> spline(splines->get_Item(i));
        // The builder puts its splines under the lane group whatever the type, so alignment
        // splines reach their own group only here.
        spline->get_transform()->SetParent(target);
        spline->ShowGizmos = GizmoVisibility::OnlySelected;
    }
    return splines;
}

TrackRefBase::SplineList* TrackRefBase::CreateSplinesFromTriStrips(
    ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>* splineGuides, bool flippedDirection)
{
    auto* splines = ScriptRuntime::New<SplineList>();
    for (OrrinEngine::MeshFilter* guide : *Ref<ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>>(splineGuides))
    {
        Ref<OrrinEngine::MeshFilter> filter(guide);
        Ref<TrackRefSpline> spline(TrackRefSpline::CreateDefault());
        CreateSplineFromTriStrip::Create(spline.Get(), filter->get_sharedMesh(), filter->get_transform().Get(), 0, 0,
                                         true, flippedDirection);
        // The guide's name is carried over, so the log lines below tell which guides were joined.
        spline->get_gameObject()->set_name(filter->get_gameObject()->get_name());
        spline->get_transform()->SetParent(get_laneSplineGroup());
        splines->Add(spline.Get());
    }
    // Coincident ends become connections; both orders of a pair are visited, so each join is made from both sides.
    for (int32_t a = 0; a < splines->get_Count(); ++a)
        for (int32_t b = 0; b < splines->get_Count(); ++b)
        {
            // A spline is not compared with itself, so two of its own control points that lie
            // close together are not joined here.
            if (a == b)
                continue;
            Ref<TrackRefSpline> from(splines->get_Item(a));
            Ref<TrackRefSpline> to(splines->get_Item(b));
            for (BendySplineSegment* p : *from->get_ControlPoints())
                for (BendySplineSegment* q : *to->get_ControlPoints())
                {
                    const OrrinEngine::Vector3 pp = p->get_transform()->get_position();
                    const OrrinEngine::Vector3 qp = q->get_transform()->get_position();
                    const double dx = double(pp.x) - qp.x, dy = double(pp.y) - qp.y, dz = double(pp.z) - qp.z;
                    // Squared distances are compared, which saves the root. Control points 0.06
                    // apart on two axes give 0.0072, below 0.01, and are joined; 0.08 apart on two
                    // axes gives 0.0128, which is too far.
                    if (dx * dx + dy * dy + dz * dz >= 0.1 * 0.1)
                        continue;
                    p->ConnectTo(q, HeadingMode::Sharp, SyncMode::SyncPos, nullptr);
                    GameLog("Connected: " + TrackText(from->get_name()) + "[" + TrackText(p->get_name()) + "] to " +
                            TrackText(to->get_name()) + "[" + TrackText(q->get_name()) + "]");
                }
        }
    return splines;
}

}
