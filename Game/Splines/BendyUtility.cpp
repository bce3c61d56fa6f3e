/*
 * Static helpers that edit whole splines: flattening, recentring, scaling, reordering, splitting,
 * joining and deriving Bezier handles. Edits of shape move control points and leave the list
 * alone, while edits of structure change mControlPoints and then rename the points by index before
 * refreshing at once. That order matters because the list decides the sequence and the names
 * follow it. Points that change owner are reparented as well, since a segment finds its spline
 * through its transform's parent.
 */
#include "Game/Splines/BendyUtility.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineGroup.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Bendy::Utils
{

using Game::BendySpline;
using Game::BendySplineSegment;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;
using SegmentArray = ScriptRuntime::ArrayOf<BendySplineSegment*>;

// Gives a size for handles drawn at a position, taken from the camera that is current during the
// call. Without a live camera it is 1.
float BendyUtility::GetHandleSize(Vector3 position)
{
    OrrinEngine::Camera* camera = OrrinEngine::Camera::get_current();
    if (!Game::ObjectAlive(camera))
        return 1.0f;
    // An orthographic view has no perspective, so the position plays no part: an orthographic size
    // of 4 gives 10.
    if (camera->get_orthographic())
        return camera->get_orthographicSize() * 2.5f;
    Transform* view = camera->get_transform().Get();
    const Vector3 forward = view->get_forward();
    const OrrinEngine::Plane plane(forward, view->get_position());
    float distance = 0.0f;
    plane.Raycast(OrrinEngine::Ray(position, forward), distance);
    return distance;
}

// Compares each control point with the first one, axis by axis; a flag stays true while that
// coordinate is approximately constant. Several flags can be true at once, as for a straight line
// along an axis. An empty spline returns false with all three flags still true, so check the
// result before the flags.
bool BendyUtility::isPlanar(BendySpline* spline, bool& xplanar, bool& yplanar, bool& zplanar)
{
    xplanar = yplanar = zplanar = true;
    ScriptRuntime::Ref<BendySpline> checked(spline);
    const int32_t count = checked->get_ControlPointCount();
    if (count == 0)
        return false;
    const Vector3 p0 = checked->get_ControlPoints()->get_Item(0)->get_Position();
    for (int32_t i = 1; i < count; ++i)
    {
        const Vector3 p = checked->get_ControlPoints()->get_Item(i)->get_Position();
        xplanar = xplanar && OrrinEngine::Mathf::Approximately(p.x, p0.x);
        yplanar = yplanar && OrrinEngine::Mathf::Approximately(p.y, p0.y);
        zplanar = zplanar && OrrinEngine::Mathf::Approximately(p.z, p0.z);
        // Once all three axes have varied, no later point can make the spline planar again.
        if (!xplanar && !yplanar && !zplanar)
            return false;
    }
    return true;
}

bool BendyUtility::isPlanar(BendySpline* spline, int32_t& ignoreAxis)
{
    bool x, y, z;
    const bool planar = isPlanar(spline, x, y, z);
    // The first flat axis wins, in the order x, y, z. Axis 2 is also what comes out when no axis
    // is flat, so ignoreAxis means something only when the result is true.
    ignoreAxis = x ? 0 : y ? 1 : 2;
    return planar;
}

// Flattens the spline onto the first point's coordinate: with axis 1 and heights 3, 5 and 8, all
// end at 3. An axis outside 0 to 2 moves nothing, but the refresh still runs.
void BendyUtility::makePlanar(BendySpline* spline, int32_t axis)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    const int32_t count = checked->get_ControlPointCount();
    if (count > 0 && axis >= 0 && axis <= 2)
    {
        const float value = checked->get_ControlPoints()->get_Item(0)->get_Position().get_Item(axis);
        for (int32_t i = 1; i < count; ++i)
        {
            BendySplineSegment* cp = checked->get_ControlPoints()->get_Item(i);
            Vector3 p = cp->get_Position();
            p.set_Item(axis, value);
            cp->set_Position(p);
        }
    }
    checked->Refresh();
}

// Moves the spline's own transform to the centre of its bounds while the curve stays where it is
// in the world.
void BendyUtility::centerPivot(BendySpline* spline)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    Transform* own = checked->get_Transform();
    // Taken once, before anything moves. With the pivot at 0 and the centre at 10 the offset is
    // -10: a point at 10 goes to 0, then the pivot moves to 10 and carries its child back to 10.
    const Vector3 offset = own->get_position() - checked->GetBounds(false).get_center();
    for (int32_t i = 0; i < checked->get_ControlPointCount(); ++i)
    {
        Transform* cp = checked->get_ControlPoints()->get_Item(i)->get_Transform();
        cp->set_position(cp->get_position() + offset);
    }
    own->set_position(own->get_position() - offset);
    checked->Refresh();
}

// Scales the control points about a center. Despite its name, growByPercent is a plain factor:
// with center 10 and factor 2, a coordinate of 13 becomes 16. It does not call Refresh itself.
void BendyUtility::Grow(Game::BendySplineBase* spline, Vector3 center, float growByPercent)
{
    auto* object = reinterpret_cast<System::Object*>(spline);
    // The runtime type decides: a group passes the same center and factor on to its members, so
    // they scale as one body and keep their relative layout.
    if (auto* group = ScriptRuntime::As<Game::BendySplineGroup>(object))
    {
        for (int32_t i = 0; i < group->get_Count(); ++i)
            Grow(reinterpret_cast<Game::BendySplineBase*>(group->Splines->get_Item(i)), center, growByPercent);
        return;
    }
    auto* single = ScriptRuntime::As<BendySpline>(object);
    if (single == nullptr)
        return;
    // The offset is taken from the center outwards, so a factor of 1 leaves a point where it is.
    for (int32_t i = 0; i < single->get_ControlPointCount(); ++i)
    {
        BendySplineSegment* cp = single->get_ControlPoints()->get_Item(i);
        cp->set_Position(center + (cp->get_Position() - center) * growByPercent);
    }
}

// Rotates the control point order so that newStartCP comes first, without moving a point in space.
// An index below 1 means it is already first or has no place yet, and nothing changes.
void BendyUtility::setFirstCP(BendySplineSegment* newStartCP)
{
    ScriptRuntime::Ref<BendySplineSegment> start(newStartCP);
    ScriptRuntime::Ref<BendySpline> spline(start->get_Spline());
    const int32_t n = start->mControlPointIndex;
    if (n < 1)
        return;
    // The leading points are copied out first because the next loop reorders the list they come
    // from. For A, B, C, D starting at C, A and B are taken and appended in turn, giving C, D, A,
    // B.
    ScriptRuntime::Ref<SegmentArray> moved = SegmentArray::New(n);
    for (int32_t i = 0; i < n; ++i)
        (*moved)[i] = spline->mControlPoints->get_Item(i);
    for (BendySplineSegment* cp : *moved)
    {
        spline->mControlPoints->Remove(cp);
        spline->mControlPoints->Add(cp);
    }
    spline->_RenameControlPointsByIndex();
    spline->RefreshImmediately(true, true, false);
}

// Reverses the order of the control points, so A, B, C becomes C, B, A; their positions are not
// touched.
void BendyUtility::FlipSpline(BendySpline* spline)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    checked->mControlPoints->Reverse();
    checked->_RenameControlPointsByIndex();
    checked->RefreshImmediately(true, true, false);
}

namespace
{
void MoveUnder(BendySplineSegment* cp, Transform* parent)
{
    // The parent must change before the point settles again, because the owning spline is looked
    // up from the parent.
    cp->get_Transform()->SetParent(parent);
    cp->_ReSettle();
}
}

// Moves firstCP and the points after it to a new spline, which is returned; the earlier points
// stay. Splitting A, B, C, D at C leaves A, B and yields C, D.
BendySpline* BendyUtility::SplitSpline(BendySplineSegment* firstCP)
{
    ScriptRuntime::Ref<BendySplineSegment> first(firstCP);
    ScriptRuntime::Ref<BendySpline> old(first->get_Spline());
    ScriptRuntime::Ref<BendySpline> parted(BendySpline::Create(old.Get()));
    parted->get_gameObject()->set_name(
        System::String::Concat(old->get_gameObject()->get_name(), System::String::New("_parted")));
    const int32_t k = first->mControlPointIndex;
    for (int32_t i = std::max(0, k); i < old->get_ControlPointCount(); ++i)
        MoveUnder(old->mControlPoints->get_Item(i), parted->get_Transform());
    // The old list still names the points that have left, so it is emptied before the refresh.
    old->mControlPoints->Clear();
    old->RefreshImmediately(true, true, false);
    parted->_RenameControlPointsByIndex();
    parted->RefreshImmediately(true, true, false);
    return parted.Get();
}

// Moves all of the source's points in behind destCP and destroys the source spline. sourceCP only
// identifies its spline; its position within it has no influence. Dead arguments, or two points of
// the same spline, leave everything as it was.
void BendyUtility::JoinSpline(BendySplineSegment* sourceCP, BendySplineSegment* destCP)
{
    if (!Game::ObjectAlive(sourceCP) || !Game::ObjectAlive(destCP))
        return;
    BendySpline* source = sourceCP->get_Spline();
    BendySpline* destination = destCP->get_Spline();
    if (!Game::ObjectAlive(source) || !Game::ObjectAlive(destination) ||
        OrrinEngine::Object::op_Equality(source, destination))
        return;
    ScriptRuntime::Ref<SegmentArray> moved(source->mControlPoints->ToArray());
    for (BendySplineSegment* cp : *moved)
        MoveUnder(cp, destination->get_Transform());
    // Inserting X, Y behind B in A, B, C starts at 2 and gives A, B, X, Y, C. The clamp keeps the
    // start inside the list when the stored index does not match it.
    const int32_t at = std::clamp(destCP->mControlPointIndex + 1, 0, destination->get_ControlPointCount());
    for (int32_t i = 0; i < moved->get_Length(); ++i)
        destination->mControlPoints->Insert(at + i, (*moved)[i]);
    destination->_RenameControlPointsByIndex();
    destination->RefreshImmediately(true, true, false);
    // The emptied spline's destruction would otherwise clear the connections of the points it gave away.
    source->mControlPoints->Clear();
    source->Destroy();
}

// Places Bezier handles on the curve that another interpolation would draw. With offset 0.25, the
// in-handle sits at 0.75 of the previous segment and a free out-handle at 0.25 of the point's own.
void BendyUtility::InterpolateBezierHandles(Game::BendyInterpolation interpolation, float offset,
                                            bool freeMoveHandles, SegmentArray* controlPoints)
{
    ScriptRuntime::Ref<SegmentArray> points(controlPoints);
    if (points->get_Length() == 0)
        return;
    offset = std::clamp(offset, 0.0f, 1.0f);
    for (BendySplineSegment* cp : *points)
    {
        ScriptRuntime::Ref<BendySplineSegment> point(cp);
        // Must be set before the handles, since the handle setters read it to decide whether to
        // mirror. Without free handles, setting the in-handle therefore places the out-handle too,
        // and the rest of the loop is skipped.
        point->FreeHandles = freeMoveHandles;
        BendySplineSegment* previous = point->get_PreviousSegment();
        point->set_HandleInPosition(Game::ObjectAlive(previous) ? previous->Interpolate(1.0f - offset, interpolation)
                                                                : point->Interpolate(0.0f, interpolation));
        if (!freeMoveHandles)
            continue;
        if (point->get_IsValidSegment())
            point->set_HandleOutPosition(point->Interpolate(offset, interpolation));
        else
            // The end of the curve has nothing to lead out to: its out-handle collapses onto the point.
            point->HandleOut = Vector3();
    }
    // Only the first point's spline is refreshed, so the array should hold points of a single
    // spline.
    ScriptRuntime::Ref<BendySpline>((*points)[0]->get_Spline())->Refresh();
}

// Replaces NaN component by component and lets infinities through: (NaN, 2, 5) becomes (0, 2, 5).
Vector3 BendyUtility::FixNaN(Vector3 v)
{
    return Vector3(std::isnan(v.x) ? 0.0f : v.x, std::isnan(v.y) ? 0.0f : v.y, std::isnan(v.z) ? 0.0f : v.z);
}

}

SCRIPT_DEFINE_CLASS(Bendy::Utils::BendyUtility, System::Object, "Bendy.Utils", "BendyUtility", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Bendy::Utils::BendyUtility;
    using Game::BendySpline;
    SCRIPT_METHOD(GetHandleSize);
    // The casts are to plain function pointers, not member pointers, because these methods are
    // static; they also tell the two isPlanar overloads apart.
    builder.Method<static_cast<bool (*)(BendySpline*, bool&, bool&, bool&)>(&Self::isPlanar)>("isPlanar");
    builder.Method<static_cast<bool (*)(BendySpline*, int32_t&)>(&Self::isPlanar)>("isPlanar");
    SCRIPT_METHOD(makePlanar);
    SCRIPT_METHOD(centerPivot);
    SCRIPT_METHOD(Grow);
    SCRIPT_METHOD(setFirstCP);
    SCRIPT_METHOD(FlipSpline);
    SCRIPT_METHOD(SplitSpline);
    SCRIPT_METHOD(JoinSpline);
    SCRIPT_METHOD(InterpolateBezierHandles);
    SCRIPT_METHOD(FixNaN);
}
