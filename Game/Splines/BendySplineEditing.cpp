/*
 * Edits the set of control points on a spline and keeps its lists, child objects and computed
 * curve in step. An insertion creates a child object, puts its segment into mControlPoints,
 * renames the points and refreshes the hierarchy before the curve is rebuilt; a deletion takes the
 * point out of the lists and marks it deleted before its object is destroyed. Batch edits pass
 * false for the refresh and rebuild once at the end, since lengths and samples are stale until
 * then. Length snapping is built on the same rebuild: it moves a point, refreshes and measures.
 * The gizmo drawing only reads the results.
 */
#include "Game/Splines/BendySpline.h"

#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/BendyUtility.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

// Creating, extending, deleting and clearing splines, snapping a control point to a spline length, and the
// editor drawing of control points.

namespace Game
{

using OrrinEngine::Color;
using OrrinEngine::GameObject;
using OrrinEngine::Gizmos;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;

namespace
{
// Deferred while the game runs, so that a frame's other users still find the object.
void DestroyWithEngine(OrrinEngine::Object* object)
{
    if (OrrinEngine::Application::get_isPlaying())
        OrrinEngine::Object::Destroy(object);
    else
        OrrinEngine::Object::DestroyImmediate(object);
}
}

BendySpline* BendySpline::Create()
{
    ScriptRuntime::Ref<GameObject> owner = ScriptRuntime::New<GameObject>(System::String::New("Bendy Spline"));
    return owner->AddComponent<BendySpline>().Get();
}

// Options are carried over field by field and control points are not, so the new spline starts
// without any. Without a living source it keeps its default options. An option missing from this
// list keeps its default too, so a new field has to be added here by hand.
BendySpline* BendySpline::Create(BendySpline* takeOptionsFrom)
{
    BendySpline* spline = Create();
    if (!ObjectAlive(takeOptionsFrom))
        return spline;
    spline->Interpolation = takeOptionsFrom->Interpolation;
    spline->Closed = takeOptionsFrom->Closed;
    spline->AutoEndTangents = takeOptionsFrom->AutoEndTangents;
    spline->Granularity = takeOptionsFrom->Granularity;
    spline->Orientation = takeOptionsFrom->Orientation;
    spline->InitialUpVector = takeOptionsFrom->InitialUpVector;
    spline->Swirl = takeOptionsFrom->Swirl;
    spline->SwirlTurns = takeOptionsFrom->SwirlTurns;
    spline->AutoRefresh = takeOptionsFrom->AutoRefresh;
    spline->AutoRefreshLength = takeOptionsFrom->AutoRefreshLength;
    spline->AutoRefreshOrientation = takeOptionsFrom->AutoRefreshOrientation;
    spline->UserValueSize = takeOptionsFrom->UserValueSize;
    spline->ShowApproximation = takeOptionsFrom->ShowApproximation;
    spline->ShowGizmos = takeOptionsFrom->ShowGizmos;
    spline->ShowOrientation = takeOptionsFrom->ShowOrientation;
    spline->ShowTangents = takeOptionsFrom->ShowTangents;
    spline->ShowUserValues = takeOptionsFrom->ShowUserValues;
    return spline;
}

namespace
{
// A control point on a new object under the spline, left at the world origin.
BendySplineSegment* NewControlPoint(BendySpline* spline)
{
    ScriptRuntime::Ref<GameObject> owner = ScriptRuntime::New<GameObject>(System::String::New("NewCP"));
    ScriptRuntime::Ref<BendySplineSegment> cp = owner->AddComponent<BendySplineSegment>();
    // Passing true keeps the world position while parenting, so a moved or rotated spline does not
    // drag the new point along with it.
    owner->get_transform()->SetParent(spline->get_Transform(), true);
    return cp.Get();
}

// Halfway to the neighbour's transform; the point stays where it is without one.
void PlaceHalfwayTo(BendySplineSegment* cp, Transform* neighbour, BendySplineSegment* from)
{
    if (ObjectAlive(neighbour))
        cp->set_Position((neighbour->get_position() + from->get_Position()) * 0.5f);
}
}

BendySplineSegment* BendySpline::Add()
{
    return Add(nullptr, true);
}

BendySplineSegment* BendySpline::Add(BendySplineSegment* insertAfter)
{
    return Add(insertAfter, true);
}

// Without a living insertAfter the point is appended and stays at the world origin, for the caller
// to place. Otherwise it lands in the middle of the curve that starts at insertAfter, or halfway
// to the next transform when there is no such curve. The position is worked out before the list
// changes, while insertAfter still has its old neighbour.
BendySplineSegment* BendySpline::Add(BendySplineSegment* insertAfter, bool refresh)
{
    BendySplineSegment* cp = NewControlPoint(this);
    int32_t index = get_ControlPointCount();
    if (ObjectAlive(insertAfter))
    {
        if (insertAfter->get_IsValidSegment())
            cp->set_Position(insertAfter->Interpolate(0.5f));
        else
            PlaceHalfwayTo(cp, insertAfter->get_NextTransform(), insertAfter);
        // A point that is not in the list has index -1, which becomes 0 here and so puts the new
        // point at the front.
        index = insertAfter->get_ControlPointIndex() + 1;
    }
    mControlPoints->Insert(std::clamp(index, 0, get_ControlPointCount()), cp);
    // Inserting in the middle shifts the index of the points behind it, so the renaming has to
    // follow the insert.
    _RenameControlPointsByIndex();
    _RefreshHierarchy();
    if (refresh)
        RefreshImmediately();
    return cp;
}

// The mirror of the insertAfter overload: without a living insertBefore the point goes to the
// front instead of the end. The swapped parameter order is what tells the two overloads apart.
BendySplineSegment* BendySpline::Add(bool refresh, BendySplineSegment* insertBefore)
{
    BendySplineSegment* cp = NewControlPoint(this);
    int32_t index = 0;
    if (ObjectAlive(insertBefore))
    {
        BendySplineSegment* previous = insertBefore->get_PreviousSegment();
        if (ObjectAlive(previous))
            cp->set_Position(previous->Interpolate(0.5f));
        else
            PlaceHalfwayTo(cp, insertBefore->get_PreviousTransform(), insertBefore);
        // The new point takes over the index of insertBefore and pushes it up by one: inserting
        // before index 2 puts the new point at 2 and the old one at 3.
        index = std::max(0, insertBefore->get_ControlPointIndex());
    }
    mControlPoints->Insert(std::clamp(index, 0, get_ControlPointCount()), cp);
    _RenameControlPointsByIndex();
    _RefreshHierarchy();
    if (refresh)
        RefreshImmediately();
    return cp;
}

ScriptRuntime::ArrayOf<BendySplineSegment*>* BendySpline::Add(Vector3Array* controlPoints)
{
    ScriptRuntime::Ref<Vector3Array> positions(controlPoints);
    auto* added = ScriptRuntime::ArrayOf<BendySplineSegment*>::New(positions->get_Length());
    for (int32_t i = 0; i < positions->get_Length(); ++i)
    {
        // Each point is appended without a refresh, so a long array costs one rebuild after the
        // loop instead of one per point. The returned array has the same order as the positions.
        BendySplineSegment* cp = Add(nullptr, false);
        cp->set_Position((*positions)[i]);
        (*added)[i] = cp;
    }
    RefreshImmediately();
    return added;
}

void BendySpline::Delete(BendySplineSegment* controlPoint)
{
    Delete(controlPoint, true);
}

// With refreshSpline false the lists are already correct on return, but the curve still has its
// old shape until the caller refreshes.
void BendySpline::Delete(BendySplineSegment* controlPoint, bool refreshSpline)
{
    // Holds the segment for the whole method, because the list entries that refer to it are
    // removed next.
    ScriptRuntime::Ref<BendySplineSegment> cp(controlPoint);
    mControlPoints->Remove(cp.Get());
    mSegments->Remove(cp.Get());
    // The object lives on until the engine destroys it; nothing may find it as a control point meanwhile, not
    // a rebuild from the children nor a connected spline.
    cp->mDeleted = true;
    cp->ClearConnections();
    cp->_ReSettle();
    DestroyWithEngine(cp->get_gameObject().Get());
    _RefreshHierarchy();
    if (refreshSpline)
        RefreshImmediately();
}

void BendySpline::SplineClear()
{
    for (int32_t i = 0; i < mControlPoints->get_Count(); ++i)
    {
        BendySplineSegment* cp = mControlPoints->get_Item(i);
        if (!ObjectAlive(cp))
            continue;
        // The same marking and disconnecting as in Delete, but without a hierarchy refresh for
        // each point.
        cp->mDeleted = true;
        cp->ClearConnections();
        DestroyWithEngine(cp->get_gameObject().Get());
    }
    // The lists are emptied only after the loop, so the indices stay steady while it runs. This
    // also drops the entries of dead points that the loop skipped.
    mControlPoints->Clear();
    mSegments->Clear();
    RefreshImmediately();
}

void BendySplineSegment::Delete()
{
    // Goes through the spline so that its lists are updated along with the object.
    ScriptRuntime::Ref<BendySpline>(get_Spline())->Delete(this, true);
}

// Moves the point for real, not as a trial: a caller that only wants to measure has to move it
// back. The refresh must sit between the move and the reading, or the old length is returned.
float BendySplineSegment::LengthWithPointAt(Vector3 position)
{
    set_Position(position);
    BendySpline* spline = get_Spline();
    spline->RefreshImmediately(true, false, false);
    return spline->get_Length();
}

// Walks the point along its own up axis in steps of stepSize until the spline length reaches or
// passes the target. The result can overshoot: from length 10 to a target of 8, lengths of 9.4,
// 8.8, 8.2 and 7.6 stop at 7.6. A step of 0 returns true without moving anything. When false is
// returned, the point stays where the last step left it.
bool BendySplineSegment::SnapToFitSplineLength(float newSplineLength, float stepSize)
{
    ScriptRuntime::Ref<BendySpline> spline(get_Spline());
    if (stepSize == 0.0f || OrrinEngine::Mathf::Approximately(newSplineLength, spline->get_Length()))
        return true;
    const float current = spline->get_Length();
    const Vector3 start = get_Position();
    Vector3 step = get_Transform()->get_up() * stepSize;
    // One trial step shows whether this direction lengthens or shortens the spline; the point is
    // then put back and the spline measured again, so the loop starts from the original state.
    const float probe = LengthWithPointAt(start + step);
    LengthWithPointAt(start);
    const bool shrinking = newSplineLength <= current;
    // Turns the step round when the trial went the wrong way. For a target of 8 from 10, a trial
    // length of 10.6 flips it.
    if (shrinking ? current < probe : current >= probe)
        step = -step;
    for (int iteration = 0; iteration < 30000; ++iteration)
    {
        const float length = spline->get_Length();
        if (shrinking ? newSplineLength >= length : newSplineLength <= length)
            return true;
        const float now = LengthWithPointAt(get_Position() + step);
        // The length has turned away from the target, so further steps this way are given up. An
        // unchanged length does not count as turning, which is why the loop also needs its
        // iteration limit.
        if (shrinking ? now > length : now < length)
            return false;
    }
    OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::New(
        "BendySplineSegment.SnapToFitSplineLength exceeds 30000 loops, considering this a dead loop! This shouldn't "
        "happen, please report this as an error!")));
    return false;
}

namespace
{
Color SyncColor(SyncMode sync)
{
    switch (sync)
    {
    case SyncMode::SyncPos:
        return BendySpline::GizmoColor;
    case SyncMode::SyncRot:
        return Color(1.0f, 1.0f, 0.0f, 0.6f);
    case SyncMode::SyncPosAndRot:
        return Color(1.0f, 1.0f, 1.0f, 0.6f);
    default:
        return Color(0.0f, 0.0f, 0.0f, 0.6f);
    }
}
}

void BendySplineSegment::DrawGizmos(bool selected)
{
    BendySpline* spline = get_Spline();
    if (!BendySpline::ShowGizmosGlobal || !ObjectAlive(spline) || spline->ShowGizmos == GizmoVisibility::Never ||
        (spline->ShowGizmos == GizmoVisibility::OnlySelected && !selected))
        return;
    const Color color = selected ? BendySpline::GizmoSelectionColor : BendySpline::GizmoColor;
    Gizmos::set_color(color);
    const Vector3 position = get_Position();
    const float handleSize = Bendy::Utils::BendyUtility::GetHandleSize(position);
    if (spline->ShowControlPoints)
        Gizmos::DrawSphere(position, BendySpline::GizmoControlPointSize * 0.1f * handleSize);
    if (BendyConnection* connection = get_ConnectionAny(); connection != nullptr && spline->ShowConnections)
    {
        Gizmos::set_color(SyncColor(connection->Sync));
        Gizmos::DrawWireSphere(position, handleSize * 0.3f * BendySpline::GizmoControlPointSize);
        // The gizmo colour is shared state, so the curve below would otherwise be drawn in the
        // connection's colour.
        Gizmos::set_color(color);
    }
    if (!get_IsValidSegment())
        return;
    Vector3 last = position;
    // Draws the curve in chords of 0.05. The last chord is drawn after the loop to the next
    // transform itself, so rounding in the repeated addition leaves no gap at the end.
    for (float t = 0.05f; t < 1.0f; t += 0.05f)
    {
        const Vector3 next = Interpolate(t);
        Gizmos::DrawLine(last, next);
        last = next;
    }
    if (Transform* end = get_NextTransform(); ObjectAlive(end))
        Gizmos::DrawLine(last, end->get_position());
    const int32_t samples = Approximation->get_Length();
    if (spline->ShowApproximation)
    {
        Gizmos::set_color(Color(0.5f, 0.5f, 0.5f, 1.0f));
        for (int32_t i = 0; i < samples; ++i)
        {
            Gizmos::DrawCube((*Approximation)[i], Vector3(0.1f, 0.1f, 0.1f));
            if (i > 0)
                Gizmos::DrawLine((*Approximation)[i - 1], (*Approximation)[i]);
        }
    }
    if (spline->ShowOrientation && spline->Orientation != BendyOrientation::None)
    {
        Gizmos::set_color(Color(1.0f, 0.92f, 0.016f, 1.0f));
        // Bounded by both arrays, because the up vectors may be fewer than the sampled positions;
        // the tangents below are guarded in the same way.
        for (int32_t i = 0; i < samples && i < ApproximationUp->get_Length(); ++i)
            Gizmos::DrawLine((*Approximation)[i],
                             (*Approximation)[i] + (*ApproximationUp)[i] * BendySpline::GizmoOrientationLength);
    }
    if (spline->ShowTangents)
    {
        Gizmos::set_color(Color(0.0f, 0.7f, 0.0f, 1.0f));
        for (int32_t i = 0; i < samples && i < ApproximationT->get_Length(); ++i)
            Gizmos::DrawLine((*Approximation)[i], (*Approximation)[i] + (*ApproximationT)[i]);
    }
}

}
