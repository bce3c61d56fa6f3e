/*
 * Helpers that work on splines from outside: reading a rotation out of a matrix, testing for
 * straightness, copying points and options, finding the nearest point and banking control points.
 * The nearest-point searches trade speed for accuracy in different ways, but all of them return a
 * position as a TF over the whole spline, and three of them share the same projection onto a
 * chord. The copying helpers edit without refreshing and ask for one refresh at the end if
 * something changed. The blocks at the bottom register the classes and their methods with the
 * script runtime, so a new method needs an entry there as well.
 */
#include "Game/Splines/BendySplineExtensions.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game
{

using OrrinEngine::Matrix4x4;
using OrrinEngine::Quaternion;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;

Quaternion Matrix44_GetRotation::GetRotation(Matrix4x4 m)
{
    // Gram-Schmidt over the axes: a scaled or sheared matrix still gives a unit rotation.
    const Vector3 x = Vector3::Normalize(Vector3(m.get_Item(0, 0), m.get_Item(1, 0), m.get_Item(2, 0)));
    Vector3 y(m.get_Item(0, 1), m.get_Item(1, 1), m.get_Item(2, 1));
    // Takes out the part of y that lies along x; what remains is at a right angle to it.
    y = Vector3::Normalize(y - x * Vector3::Dot(x, y));
    // The third axis is built from the other two, and the matrix's own third column is never read.
    // The result is therefore right-handed even for a mirrored matrix.
    const Vector3 z = Vector3::Cross(x, y);
    const float m00 = x.x, m10 = x.y, m20 = x.z;
    const float m01 = y.x, m11 = y.y, m21 = y.z;
    const float m02 = z.x, m12 = z.y, m22 = z.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch first finds one quaternion component from the diagonal, with s being four times
    // that component, and divides by s for the others. Choosing the branch by the trace or the
    // largest diagonal entry keeps s well away from zero. A quarter turn about z has trace 1, so s
    // is 2.828 and both w and z come out as 0.7071.
    if (trace > 0.0f)
    {
        const float s = 2.0f * std::sqrt(trace + 1.0f);
        q = Quaternion((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4.0f);
    }
    else if (m00 > m11 && m00 > m22)
    {
        // A half turn about x has the diagonal 1, -1, -1 and trace -1, so it lands here: s is 4
        // and x is 1, where the first branch would have had a square root of zero to divide by.
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = Quaternion(s / 4.0f, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    else if (m11 > m22)
    {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = Quaternion((m01 + m10) / s, s / 4.0f, (m12 + m21) / s, (m02 - m20) / s);
    }
    else
    {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = Quaternion((m02 + m20) / s, (m12 + m21) / s, s / 4.0f, (m10 - m01) / s);
    }
    return q;
}

// A spline without control points gives null, here and in GetLastControlPoint, so callers have to
// check.
BendySplineSegment* BendySpline_GetLastControlPoint::GetFirstControlPoint(BendySpline* spline)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    return checked->get_ControlPointCount() < 1 ? nullptr : checked->get_ControlPoints()->get_Item(0);
}

BendySplineSegment* BendySpline_GetLastControlPoint::GetLastControlPoint(BendySpline* spline)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    const int32_t count = checked->get_ControlPointCount();
    return count < 1 ? nullptr : checked->get_ControlPoints()->get_Item(count - 1);
}

namespace
{
// A Sharp connection is allowed to have a corner, so the straightness test does not look past it.
bool ContinuesAcross(BendySplineSegment* cp)
{
    BendyConnection* connection = cp->get_ConnectionAny();
    return connection != nullptr && connection->Heading != HeadingMode::Sharp;
}

// An angle equal to the limit passes.
bool Within(Vector3 a, Vector3 b, float maxAngle)
{
    return !(Vector3::Angle(a, b) > maxAngle);
}
}

// Compares neighbouring pairs only, so small bends can add up: twelve points that each turn 4
// degrees pass a limit of 5, though the ten inner joints add up to 40. Fewer than two points do
// not count as a line. The local rotations must agree within the same limit, even when the
// positions are perfectly in line.
bool BendySpline_IsStraightLine::IsStraightLine(BendySpline* spline, float maxAngle)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    const int32_t n = checked->get_ControlPointCount();
    if (n < 2)
        return false;
    auto cp = [&](int32_t i) { return checked->get_ControlPoints()->get_Item(i); };
    BendySplineSegment* first = cp(0);
    BendySplineSegment* last = cp(n - 1);
    // The way into the first point across its connection must line up with the first chord; the
    // next test does the same for the way out of the last point.
    if (ContinuesAcross(first) &&
        !Within(first->get_Position() - first->GetPrevPosition(), cp(1)->get_Position() - first->get_Position(),
                maxAngle))
        return false;
    if (ContinuesAcross(last) &&
        !Within(last->get_Position() - cp(n - 2)->get_Position(), last->GetNextPosition() - last->get_Position(),
                maxAngle))
        return false;
    // Starts at 2 because a bend needs three points; with two points only the connections and
    // rotations decide.
    for (int32_t i = 2; i < n; ++i)
    {
        const Vector3 a = cp(i - 2)->get_Transform()->get_localPosition();
        const Vector3 b = cp(i - 1)->get_Transform()->get_localPosition();
        const Vector3 c = cp(i)->get_Transform()->get_localPosition();
        if (!Within(b - a, c - b, maxAngle))
            return false;
    }
    for (int32_t j = 1; j < n; ++j)
        if (Quaternion::Angle(cp(j - 1)->get_Transform()->get_localRotation(),
                              cp(j)->get_Transform()->get_localRotation()) > maxAngle)
            return false;
    return true;
}

bool BendySpline_IsStraightLine::IsStraightLine(Vector3Array* points, QuaternionArray* rotations, float maxAngle)
{
    ScriptRuntime::Ref<Vector3Array> checked(points);
    const int32_t n = checked->get_Length();
    if (n < 2)
        return false;
    // Two points have no bend, and this returns before the rotations are looked at, unlike the
    // spline overload.
    if (n == 2)
        return true;
    for (int32_t i = 2; i < n; ++i)
        if (!Within((*checked)[i - 1] - (*checked)[i - 2], (*checked)[i] - (*checked)[i - 1], maxAngle))
            return false;
    // Rotations are optional and are walked by their own length, so the array need not match the
    // points in size.
    if (rotations != nullptr)
        for (int32_t j = 1; j < rotations->get_Length(); ++j)
            if (Quaternion::Angle((*rotations)[j - 1], (*rotations)[j]) > maxAngle)
                return false;
    return true;
}

// Makes the target's points match the source's in number and local transform. Points are added or
// removed at the end, so the existing ones keep their index and are reused. Connections of the
// target's points are cleared even when nothing else differs.
void BendySpline_CopyControlPoints::CopyControlPointsFrom(BendySpline* target, BendySpline* source)
{
    ScriptRuntime::Ref<BendySpline> to(target);
    ScriptRuntime::Ref<BendySpline> from(source);
    bool changed = false;
    while (to->get_ControlPointCount() < from->get_ControlPointCount())
    {
        // Left at the world origin for now; the loop below gives it its transform.
        to->Add(nullptr, false);
        changed = true;
    }
    while (to->get_ControlPointCount() > from->get_ControlPointCount())
    {
        BendySplineSegment* last = to->get_ControlPoints()->get_Item(to->get_ControlPointCount() - 1);
        to->Delete(last, false);
        // While the game runs, Delete only queues the object for destruction; this removes the
        // segment component at once.
        OrrinEngine::Object::DestroyImmediate(last);
        changed = true;
    }
    for (int32_t i = 0; i < to->get_ControlPointCount(); ++i)
    {
        BendySplineSegment* mine = to->get_ControlPoints()->get_Item(i);
        mine->ClearConnections();
        Transform* a = mine->get_Transform();
        Transform* b = from->get_ControlPoints()->get_Item(i)->get_Transform();
        // Has to be compared before the setters run, as afterwards the two sides would match and
        // no refresh would follow.
        if (a->get_localPosition() != b->get_localPosition() || a->get_localRotation() != b->get_localRotation() ||
            a->get_localScale() != b->get_localScale())
            changed = true;
        a->set_localPosition(b->get_localPosition());
        a->set_localRotation(b->get_localRotation());
        a->set_localScale(b->get_localScale());
    }
    if (changed)
        to->Refresh();
}

namespace
{
// Changed is only ever set, never reset, so one flag collects the outcome of a whole run of
// copies. The type needs nothing more than an equality test and assignment.
template <class T>
void CopyField(T& to, const T& from, bool& changed)
{
    if (!(to == from))
        changed = true;
    to = from;
}
}

// Returns whether an option that affects the curve or its refreshing differed, and refreshes the
// target in that case only.
bool BendySpline_CopyProperties::CopyPropertiesFrom(BendySpline* target, BendySpline* source, bool copyAutoRefresh)
{
    ScriptRuntime::Ref<BendySpline> to(target);
    ScriptRuntime::Ref<BendySpline> from(source);
    bool changed = false;
    CopyField(to->Interpolation, from->Interpolation, changed);
    CopyField(to->Closed, from->Closed, changed);
    CopyField(to->AutoEndTangents, from->AutoEndTangents, changed);
    CopyField(to->Granularity, from->Granularity, changed);
    CopyField(to->InitialUpVector, from->InitialUpVector, changed);
    CopyField(to->Orientation, from->Orientation, changed);
    CopyField(to->SetControlPointRotation, from->SetControlPointRotation, changed);
    CopyField(to->Swirl, from->Swirl, changed);
    CopyField(to->SwirlTurns, from->SwirlTurns, changed);
    CopyField(to->UserValueSize, from->UserValueSize, changed);
    if (copyAutoRefresh)
    {
        CopyField(to->AutoRefresh, from->AutoRefresh, changed);
        CopyField(to->AutoRefreshLength, from->AutoRefreshLength, changed);
        CopyField(to->AutoRefreshOrientation, from->AutoRefreshOrientation, changed);
    }
    // The display flags are copied without touching changed, since they steer the drawing and not
    // the curve. A call that alters nothing else returns false and does not refresh.
    to->ShowApproximation = from->ShowApproximation;
    to->ShowGizmos = from->ShowGizmos;
    to->ShowOrientation = from->ShowOrientation;
    to->ShowTangents = from->ShowTangents;
    if (changed)
        to->Refresh();
    return changed;
}

namespace
{
float SqrDistance(Vector3 a, Vector3 b)
{
    return (a - b).get_sqrMagnitude();
}

// The parameter of p's projection onto a-b, clamped to the segment; 0 for a segment of no length.
float ProjectOnSegment(Vector3 a, Vector3 b, Vector3 p)
{
    const Vector3 span = b - a;
    const float lengthSqr = span.get_sqrMagnitude();
    if (!(lengthSqr > 0.0f))
        return 0.0f;
    const float u = Vector3::Dot(p - a, span) / lengthSqr;
    // Written as a negated test so that NaN also ends up at 0 and not in the result.
    return !(u >= 0.0f) ? 0.0f : u > 1.0f ? 1.0f : u;
}
}

// Halves the step each round and moves to whichever side is nearer, without ever comparing against
// staying put. It makes one more move than iterations says: from 0.5 with step 0.2 and 2
// iterations the moves are 0.1, 0.05 and 0.025. The moves together stay below step, so the start
// must lie within that distance of the wanted point. It follows the nearer side locally and can
// settle on a point that is not the nearest overall.
float BendySplineBase_GetNearestPointTFExt::GetNearestPointTFFastWalk(BendySplineBase* spline, Vector3 p,
                                                                      float startTF, float step, int32_t iterations)
{
    ScriptRuntime::Ref<BendySplineBase> path(spline);
    float t = std::clamp(startTF, 0.0f, 1.0f);
    for (;;)
    {
        const float h = step * 0.5f;
        const float t0 = std::max(t - h, 0.0f);
        const float t1 = std::min(t + h, 1.0f);
        // On a tie the walk goes forward.
        t = SqrDistance(path->InterpolateFast(t1), p) <= SqrDistance(path->InterpolateFast(t0), p) ? t1 : t0;
        if (iterations < 1)
            return t;
        step = h;
        --iterations;
    }
}

// Finds the nearest control point first and then searches only the segments on either side of it.
// This is quick, but on a curve that bulges far from its points the nearest place may lie in a
// segment that is not searched. It reads the stored Approximation, so the answer is only as
// current as those samples.
float BendySplineBase_GetNearestPointTFExt::GetNearestPointTFCatmulRom(BendySpline* spline, Vector3 p)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    int32_t k = -1;
    float best = 3.4028235e38f;
    for (int32_t i = 0; i < checked->get_ControlPointCount(); ++i)
        if (const float d = SqrDistance(checked->get_ControlPoints()->get_Item(i)->get_Position(), p); d < best)
        {
            best = d;
            k = i;
        }
    // Point k lies between segments k - 1 and k. With 5 points and 4 segments, k = 4 gives the
    // range 3 to 3, and k = 0 gives 0 to 0. With no points k stays -1, the range is empty and 0 is
    // returned.
    const int32_t s0 = std::max(0, k - 1);
    const int32_t s1 = std::min(k, checked->get_Count() - 1);
    if (s1 < s0)
        return 0.0f;
    best = 3.4028235e38f;
    float tf = 0.0f;
    const float granularity = float(checked->Granularity);
    for (int32_t s = s0; s <= s1; ++s)
    {
        BendySplineSegment* segment = checked->get_Item(s);
        ScriptRuntime::ArrayOf<Vector3>& samples = *segment->Approximation;
        for (int32_t j = 0; j + 1 < samples.get_Length(); ++j)
        {
            const Vector3 a = samples[j];
            const Vector3 b = samples[j + 1];
            const float u = ProjectOnSegment(a, b, p);
            if (const float d = SqrDistance(a + (b - a) * u, p); d < best)
            {
                best = d;
                // The sample index plus the fraction along the chord, over the granularity, is the
                // local position: j = 5 and u = 0.5 with a granularity of 20 give 0.275. This
                // relies on the samples being spaced 1 / Granularity apart.
                tf = segment->LocalFToTF((float(j) + u) / granularity);
            }
        }
    }
    return tf;
}

// Evaluates the curve afresh, with steps chords in each segment, so the cost grows with the
// segment count times steps. Short and long segments get the same number of chords. Fewer than one
// step returns 0.
float BendySplineBase_GetNearestPointTFExt::GetNearestPointTFWithGranularity(BendySpline* spline, Vector3 p,
                                                                             int32_t steps)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    if (steps < 1)
        return 0.0f;
    // Carried over from one segment to the next, so the first chord of a segment starts at the end
    // of the one before it.
    Vector3 previous = checked->Interpolate(0.0f);
    float best = 3.4028235e38f;
    float result = 0.0f;
    for (int32_t i = 0; i < checked->get_Count(); ++i)
    {
        BendySplineSegment* segment = checked->get_Item(i);
        float f0 = 0.0f;
        for (int32_t l = 0; l < steps; ++l)
        {
            const float f1 = float(l + 1) / float(steps);
            const Vector3 current = segment->Interpolate(f1);
            const float u = ProjectOnSegment(previous, current, p);
            if (const float d = SqrDistance(previous + (current - previous) * u, p); d < best)
            {
                best = d;
                // With 10 steps, halfway along the fourth chord is 0.3 + 0.05 = 0.35 of the
                // segment, which is then converted to a TF.
                result = segment->LocalFToTF(u / float(steps) + f0);
            }
            previous = current;
            f0 = f1;
        }
    }
    return result;
}

// Spreads the samples evenly over the TF of the whole spline, so the cost does not depend on the
// segment count; with many segments, each of them gets fewer chords.
float BendySplineBase_GetNearestPointTFExt::GetNearestPointTFWithGlobalSamples(BendySpline* spline, Vector3 p,
                                                                               int32_t samples)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    if (samples < 1)
        return 0.0f;
    Vector3 previous = checked->InterpolateFast(0.0f);
    float previousTF = 0.0f;
    float best = 3.4028235e38f;
    float result = 0.0f;
    for (int32_t g = 1; g <= samples; ++g)
    {
        const float tf = float(g) / float(samples);
        const Vector3 current = checked->InterpolateFast(tf);
        const float u = ProjectOnSegment(previous, current, p);
        if (const float d = SqrDistance(previous + (current - previous) * u, p); d < best)
        {
            best = d;
            // With 4 samples, halfway along the third chord is 0.5 + 0.125 = 0.625.
            result = previousTF + u / float(samples);
        }
        previous = current;
        previousTF = tf;
    }
    return result;
}

// With clamp the answer stays between a and b, without it the line runs on in both directions. For
// a = (0,0,0), b = (10,0,0) and p = (15,3,0) that gives (10,0,0) or (15,0,0). If a and b coincide
// there is no direction to project on, and a is returned.
Vector3 BendySplineBase_GetNearestPointTFExt::GetClosetPoint(Vector3 a, Vector3 b, Vector3 p, bool clamp)
{
    const Vector3 span = b - a;
    const float lengthSqr = span.get_sqrMagnitude();
    if (!(lengthSqr > 0.0f))
        return a;
    if (clamp)
        return a + span * ProjectOnSegment(a, b, p);
    return a + span * (Vector3::Dot(p - a, span) / lengthSqr);
}

float BendySplineExt::DistanceToTFSafe(BendySpline* spline, float distance)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    // A distance that equals the length up to rounding is pinned to exactly 1 and does not depend
    // on the conversion. On a spline of length 0, distance 0 therefore gives 1 as well.
    if (OrrinEngine::Mathf::Approximately(checked->get_Length(), distance))
        return 1.0f;
    return checked->DistanceToTF(distance);
}

// Index -1 counts only once the spline is initialized; before that the answer is false whatever
// the index.
bool BendySplineExt::IsControlPointOrphaned(BendySplineSegment* cp)
{
    ScriptRuntime::Ref<BendySplineSegment> checked(cp);
    return ScriptRuntime::Ref<BendySpline>(checked->get_Spline())->get_IsInitialized() &&
           checked->get_ControlPointIndex() == -1;
}

// The signed angle about up between the way out of the point and the way into it, used as a roll
// in degrees. Coming in along +Z and leaving along +X with up = +Y gives -90. A side without a
// neighbour falls back to the point's own tangent, so a point with none on either side gets 0.
float BendyUtilityExt::GetBank(BendySplineSegment* cp, bool useTangents, Vector3 up)
{
    ScriptRuntime::Ref<BendySplineSegment> point(cp);
    BendySplineSegment* next = point->get_NextControlPoint();
    BendySplineSegment* previous = point->get_PreviousControlPoint();
    const Vector3 t0 = point->GetTangent(0.0f);
    BendyConnection* connection = point->get_ConnectionAny();
    // At an end of the spline the missing neighbour is taken from the connected point, so the bank
    // carries on across the connection. Only one side is filled in this way, the next one first.
    if (!ObjectAlive(next) && connection != nullptr)
    {
        if (BendySplineSegment* other = connection->GetCounterpart(point.Get()); ObjectAlive(other))
            next = other->get_NextControlPoint();
    }
    else if (!ObjectAlive(previous) && connection != nullptr)
    {
        if (BendySplineSegment* other = connection->GetCounterpart(point.Get()); ObjectAlive(other))
            previous = other->get_PreviousControlPoint();
    }
    const Vector3 here = point->get_Transform()->get_position();
    Vector3 a = t0;
    if (ObjectAlive(next))
        a = useTangents ? point->GetTangent(0.5f) : next->get_Transform()->get_position() - here;
    Vector3 b = t0;
    if (ObjectAlive(previous))
        b = useTangents ? previous->GetTangent(0.5f) : here - previous->get_Transform()->get_position();
    // Flattens both directions onto the plane across up, so that a climb or drop does not count as
    // a turn. The subtraction is only exact for an up of unit length.
    a = a - up * Vector3::Dot(a, up);
    b = b - up * Vector3::Dot(b, up);
    return Vector3Utilities::SignedAngle(a, b, up);
}

// Overwrites the rotation of the control points: each is aimed along its tangent and then rolled
// by its bank. The warning does not stop this, so rotations are replaced in the other orientation
// modes too.
void BendyUtilityExt::SetBank(BendySpline* spline, bool useTangents, Vector3 up, float blend)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    if (checked->Orientation != BendyOrientation::ControlPoints)
        OrrinEngine::Debug::LogWarning(
            reinterpret_cast<System::Object*>(System::String::New(
                "Setting bank on spline will have no effect unless orientation is set to "
                "BendyOrientation.ControlPoints")),
            reinterpret_cast<System::Object*>(checked.Get()));
    // The aiming uses the spline's own up axis, while the up parameter only serves to measure the
    // bank.
    const Vector3 splineUp = checked->get_Transform()->get_up();
    for (int32_t i = 0; i < checked->get_ControlPointCount(); ++i)
    {
        BendySplineSegment* cp = checked->get_ControlPoints()->get_Item(i);
        const float bank = GetBank(cp, useTangents, up);
        // Blend scales the roll and not the aiming: a bank of 30 with blend 0.5 rolls by 15, and
        // blend 0 leaves the point aimed along the tangent without any roll.
        const Quaternion roll =
            Quaternion::Slerp(Quaternion::get_identity(), Quaternion::Euler(0.0f, 0.0f, bank), blend);
        // The roll is multiplied on the right, so it turns about the new forward axis, which is
        // the tangent, and not about the world's z axis.
        cp->get_Transform()->set_rotation(Quaternion::LookRotation(cp->GetTangent(0.0f), splineUp) * roll);
    }
}

// Angle alone gives 0 to 180 and cannot tell left from right; the side of the cross product
// relative to axis supplies the sign. Swapping from and to flips it.
float Vector3Utilities::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    return Vector3::Angle(from, to) * OrrinEngine::Mathf::Sign(Vector3::Dot(axis, Vector3::Cross(from, to)));
}

// Orders objects by name alone, so different objects with the same name compare as equal and their
// relative order is up to the sort.
int32_t CSSSorter::Compare(OrrinEngine::Object* a, OrrinEngine::Object* b)
{
    return System::String::Compare(ScriptRuntime::Ref<OrrinEngine::Object>(a)->get_name(),
                                   ScriptRuntime::Ref<OrrinEngine::Object>(b)->get_name());
}

}

SCRIPT_DEFINE_CLASS(Game::Matrix44_GetRotation, System::Object, "", "Matrix44_GetRotation", Game::GetScriptImage)
{
    SCRIPT_METHOD(GetRotation);
}

SCRIPT_DEFINE_CLASS(Game::BendySpline_GetLastControlPoint, System::Object, "", "BendySpline_GetLastControlPoint",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(GetFirstControlPoint);
    SCRIPT_METHOD(GetLastControlPoint);
}

SCRIPT_DEFINE_CLASS(Game::BendySpline_IsStraightLine, System::Object, "", "BendySpline_IsStraightLine",
                    Game::GetScriptImage)
{
    using Self = Game::BendySpline_IsStraightLine;
    // The name is overloaded, so the cast has to pick the function. Both are registered under the
    // same script name and differ only in their parameters.
    builder.Method<static_cast<bool (*)(Game::BendySpline*, float)>(&Self::IsStraightLine)>("IsStraightLine");
    builder.Method<static_cast<bool (*)(Self::Vector3Array*, Self::QuaternionArray*, float)>(&Self::IsStraightLine)>(
        "IsStraightLine");
}

SCRIPT_DEFINE_CLASS(Game::BendySpline_CopyControlPoints, System::Object, "", "BendySpline_CopyControlPoints",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(CopyControlPointsFrom);
}

SCRIPT_DEFINE_CLASS(Game::BendySpline_CopyProperties, System::Object, "", "BendySpline_CopyProperties",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(CopyPropertiesFrom);
}

SCRIPT_DEFINE_CLASS(Game::BendySplineBase_GetNearestPointTFExt, System::Object, "",
                    "BendySplineBase_GetNearestPointTFExt", Game::GetScriptImage)
{
    SCRIPT_METHOD(GetNearestPointTFFastWalk);
    SCRIPT_METHOD(GetNearestPointTFCatmulRom);
    SCRIPT_METHOD(GetNearestPointTFWithGranularity);
    SCRIPT_METHOD(GetNearestPointTFWithGlobalSamples);
    SCRIPT_METHOD(GetClosetPoint);
}

SCRIPT_DEFINE_CLASS(Game::BendySplineExt, System::Object, "", "BendySplineExt", Game::GetScriptImage)
{
    SCRIPT_METHOD(DistanceToTFSafe);
    SCRIPT_METHOD(IsControlPointOrphaned);
}

SCRIPT_DEFINE_CLASS(Game::BendyUtilityExt, System::Object, "", "BendyUtilityExt", Game::GetScriptImage)
{
    SCRIPT_METHOD(GetBank);
    SCRIPT_METHOD(SetBank);
}

SCRIPT_DEFINE_CLASS(Game::Vector3Utilities, System::Object, "", "Vector3Utilities", Game::GetScriptImage)
{
    SCRIPT_METHOD(SignedAngle);
}

SCRIPT_DEFINE_CLASS(Game::CSSSorter, System::Object, "", "CSSSorter", Game::GetScriptImage)
{
    // Declares the interface to the runtime, so that an instance can be handed to script code that
    // expects a comparer.
    builder.Implements<System::Collections::Generic::IComparer<OrrinEngine::Object*>>();
    SCRIPT_METHOD(Compare);
}
