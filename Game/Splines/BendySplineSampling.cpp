/*
 * Evaluates a spline made of segments, either through the segments' own methods or from the sample
 * arrays they cache. A TF is turned into a segment and a local F, a distance is found by walking
 * the segments' start distances, and the nearest point is searched among the cached positions. The
 * refresh steps update what these queries read, carrying the up vector from one segment into the
 * next and evening out the seam of a closed spline. Distances, nearest points and exports are
 * therefore as current as the last refresh.
 */
#include "Game/Splines/BendySpline.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySplineSegment.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>

// The spline-wide queries: each maps TF to a segment and asks it. Also the curve formulas, the refresh steps
// for tangents, lengths and up vectors, and the export of the cached samples.

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
using Vector3Array = ScriptRuntime::ArrayOf<Vector3>;

// This and the two functions below share one signature, so that ExportSamples can take any of
// them.
Vector3Array* PositionSamples(BendySplineSegment* segment)
{
    return segment->Approximation;
}

Vector3Array* TangentSamples(BendySplineSegment* segment)
{
    return segment->ApproximationT;
}

Vector3Array* UpSamples(BendySplineSegment* segment)
{
    return segment->ApproximationUp;
}

// Per component in double precision, stored as single precision.
template <class Formula>
Vector3 PerComponent(Formula formula, Vector3 T0, Vector3 P0, Vector3 P1, Vector3 T1)
{
    return Vector3(float(formula(T0.x, P0.x, P1.x, T1.x)), float(formula(T0.y, P0.y, P1.y, T1.y)),
                   float(formula(T0.z, P0.z, P1.z, T1.z)));
}
}

// T0 and T1 are the neighbouring points, not tangents. The curve starts at P0 with the slope (P1 -
// T0) / 2 and reaches P1 at f = 1, where the terms of the other three points cancel out.
Vector3 BendySpline::CatmulRom(Vector3 T0, Vector3 P0, Vector3 P1, Vector3 T1, float f)
{
    const double t = f;
    return PerComponent(
        [t](double t0, double p0, double p1, double t1)
        {
            return p0 + t * (-0.5 * t0 + 0.5 * p1) + t * t * (t0 - 2.5 * p0 + 2.0 * p1 - 0.5 * t1) +
                   t * t * t * (-0.5 * t0 + 1.5 * p0 - 1.5 * p1 + 0.5 * t1);
        },
        T0, P0, P1, T1);
}

// T0 and T1 are the handles as positions, not as offsets from their points. The curve is pulled
// towards them without passing through: in one component, points at 0 and handles at 1 give 1.5 -
// 0.75 = 0.75 at f = 0.5.
Vector3 BendySpline::Bezier(Vector3 T0, Vector3 P0, Vector3 P1, Vector3 T1, float f)
{
    const double t = f;
    return PerComponent(
        [t](double t0, double p0, double p1, double t1)
        {
            return p0 + t * (3.0 * t0 - 3.0 * p0) + t * t * (3.0 * p0 - 6.0 * t0 + 3.0 * t1) +
                   t * t * t * (p1 - p0 + 3.0 * t0 - 3.0 * t1);
        },
        T0, P0, P1, T1);
}

// Blends from P0 to P1 with a slope for each end, m0 and m1, weighted from the chords on both
// sides. With all six factors 0, a to d are 1 and the slopes are those of CatmulRom; FT0 or FT1 at
// 1 makes the slope at its end 0.
Vector3 BendySpline::TCB(Vector3 T0, Vector3 P0, Vector3 P1, Vector3 T1, float f, float FT0, float FC0, float FB0,
                         float FT1, float FC1, float FB1)
{
    const float a = (1.0f - FT0) * (1.0f + FC0) * (1.0f + FB0);
    const float b = (1.0f - FT0) * (1.0f - FC0) * (1.0f - FB0);
    const float c = (1.0f - FT1) * (1.0f - FC1) * (1.0f + FB1);
    const float d = (1.0f - FT1) * (1.0f + FC1) * (1.0f - FB1);
    const double t = f;
    return PerComponent(
        [=](double t0, double p0, double p1, double t1)
        {
            const double m0 = (double(a) * (p0 - t0) + double(b) * (p1 - p0)) / 2.0;
            const double m1 = (double(c) * (p1 - p0) + double(d) * (t1 - p1)) / 2.0;
            return p0 + t * m0 + t * t * (3.0 * (p1 - p0) - 2.0 * m0 - m1) + t * t * t * (2.0 * (p0 - p1) + m0 + m1);
        },
        T0, P0, P1, T1);
}

// Projects p onto the segment and clamps to its ends; frag is the place from l1 (0) to l2 (1). For
// l1 = (0,0,0), l2 = (4,0,0) and p = (1,3,0), c1 is 4 and c2 is 16, so frag is 0.25 and the result
// 9. A segment of no length has c1 = 0 and leaves by the first branch, so the division never meets
// a zero c2.
float BendySpline::LinePointDistanceSqr(Vector3 l1, Vector3 l2, Vector3 p, float& frag)
{
    const Vector3 v = l2 - l1;
    const float c1 = Vector3::Dot(p - l1, v);
    if (c1 <= 0.0f)
    {
        frag = 0.0f;
        return Vector3::SqrMagnitude(p - l1);
    }
    const float c2 = Vector3::Dot(v, v);
    if (c2 <= c1)
    {
        frag = 1.0f;
        return Vector3::SqrMagnitude(p - l2);
    }
    frag = c1 / c2;
    return Vector3::SqrMagnitude(p - (l1 + v * frag));
}

template <class R, class Ask>
R BendySpline::AtTF(float tf, R none, Ask ask)
{
    float localF;
    BendySplineSegment* segment = TFToSegment(tf, localF);
    return segment != nullptr ? ask(segment, localF) : none;
}

Vector3 BendySpline::SplineInterpolate(float tf)
{
    return Interpolate(tf, Interpolation);
}

Vector3 BendySpline::SplineInterpolateWith(float tf, BendyInterpolation interpolation)
{
    return AtTF(tf, Vector3(),
                [interpolation](BendySplineSegment* s, float f) { return s->Interpolate(f, interpolation); });
}

Vector3 BendySpline::SplineInterpolateFast(float tf)
{
    return AtTF(tf, Vector3(), [](BendySplineSegment* s, float f) { return s->InterpolateFast(f); });
}

Vector3 BendySpline::SplineInterpolateUserValue(float tf, int32_t index)
{
    return AtTF(tf, Vector3(), [index](BendySplineSegment* s, float f) { return s->InterpolateUserValue(f, index); });
}

Vector3 BendySpline::SplineInterpolateScale(float tf)
{
    return AtTF(tf, Vector3(), [](BendySplineSegment* s, float f) { return s->InterpolateScale(f); });
}

Vector3 BendySpline::SplineGetOrientationUpFast(float tf)
{
    return AtTF(tf, Vector3(), [](BendySplineSegment* s, float f) { return s->GetOrientationUpFast(f); });
}

Quaternion BendySpline::SplineGetOrientationFast(float tf)
{
    return AtTF(tf, Quaternion::get_identity(),
                [](BendySplineSegment* s, float f) { return s->GetOrientationFast(f); });
}

Vector3 BendySpline::SplineGetTangent(float tf)
{
    return AtTF(tf, Vector3(), [](BendySplineSegment* s, float f) { return s->GetTangent(f); });
}

Vector3 BendySpline::SplineGetTangentAt(float tf, Vector3 position)
{
    return AtTF(tf, Vector3(), [position](BendySplineSegment* s, float f) { return s->GetTangent(f, position); });
}

Vector3 BendySpline::SplineGetTangentFast(float tf)
{
    return AtTF(tf, Vector3(), [](BendySplineSegment* s, float f) { return s->GetTangentFast(f); });
}

float BendySpline::SplineTFToDistance(float tf)
{
    // The segment's start on the spline plus the length covered within it; DistanceToSegment takes
    // the same sum apart.
    return AtTF(tf, 0.0f, [](BendySplineSegment* s, float f) { return s->get_Distance() + s->LocalFToDistance(f); });
}

// Walks from the first segment until one ends at or after the distance, so a boundary belongs to
// the earlier segment. With lengths 10 and 20, distance 10 is the first segment at 10, and 12 is
// the second at 2.
BendySplineSegment* BendySpline::DistanceToSegment(float distance, float& localDistance)
{
    const float d = std::clamp(distance, 0.0f, mLength);
    localDistance = 0.0f;
    const int32_t count = get_Count();
    if (count == 0)
        return nullptr;
    BendySplineSegment* segment = mSegments->get_Item(0);
    // At most once around: on a closed spline with stale lengths the walk would not end.
    for (int32_t steps = 1; ObjectAlive(segment) && d > segment->get_Distance() + segment->get_Length(); ++steps)
    {
        segment = steps < count ? NextSegment(segment) : nullptr;
    }
    // The walk can run off the end when mLength is slightly more than the last segment's start
    // plus its length; the rest then counts as part of the last segment.
    if (segment == nullptr)
        segment = mSegments->get_Item(count - 1);
    localDistance = d - segment->get_Distance();
    return segment;
}

BendySplineSegment* BendySpline::DistanceToSegment(float distance)
{
    float localDistance;
    return DistanceToSegment(distance, localDistance);
}

float BendySpline::SplineDistanceToTF(float distance)
{
    float localDistance;
    BendySplineSegment* segment = DistanceToSegment(distance, localDistance);
    if (!ObjectAlive(segment))
        return 0.0f;
    return SegmentToTF(segment, segment->DistanceToLocalF(localDistance));
}

float BendySpline::SplineGetNearestPointTF(Vector3 p)
{
    return GetNearestPointTFExt(p, mSegments->ToArray());
}

// Finds the cached sample nearest p, then refines on the two chords that meet at it. The result is
// a TF of the spline, or -1, outside the TF range, when there is nothing to search.
float BendySpline::GetNearestPointTFExt(Vector3 p, ScriptRuntime::ArrayOf<BendySplineSegment*>* segmentsToCheck)
{
    if (get_Count() == 0 || segmentsToCheck == nullptr || segmentsToCheck->get_Length() == 0)
        return -1.0f;
    // A neighbouring segment may take part in the refinement only when it is alive and among those
    // to check, so the answer does not leave the caller's selection.
    auto checked = [segmentsToCheck](BendySplineSegment* segment)
    {
        if (!ObjectAlive(segment))
            return false;
        for (BendySplineSegment* candidate : *segmentsToCheck)
            if (candidate == segment)
                return true;
        return false;
    };
    BendySplineSegment* s1 = nullptr;
    int32_t i1 = 0;
    float best = 0.0f;
    for (BendySplineSegment* segment : *segmentsToCheck)
    {
        ScriptRuntime::Ref<Vector3Array> samples(segment->Approximation);
        for (int32_t j = 0; j < samples->get_Length(); ++j)
        {
            const float d = Vector3::SqrMagnitude((*samples)[j] - p);
            // The first sample is taken whatever its distance. On a tie the earlier one stays, so
            // at a joint the last sample of one segment wins over the equal first sample of the
            // next.
            if (s1 == nullptr || d < best)
            {
                s1 = segment;
                i1 = j;
                best = d;
            }
        }
    }
    if (s1 == nullptr)
        return -1.0f;
    // Without a usable neighbour the chord begins and ends at the sample itself;
    // LinePointDistanceSqr then gives frag 0, which stands for the sample.
    BendySplineSegment* s0 = s1;
    int32_t i0 = i1;
    if (i1 > 0)
        i0 = i1 - 1;
    else if (BendySplineSegment* before = PreviousSegment(s1); checked(before))
    {
        s0 = before;
        // The last sample of the segment before is the same point as sample 0 here, so the chord
        // has to start one further back.
        i0 = before->Approximation->get_Length() - 2;
    }
    BendySplineSegment* s2 = s1;
    int32_t i2 = i1;
    if (i1 + 1 < s1->Approximation->get_Length())
        i2 = i1 + 1;
    else if (BendySplineSegment* after = NextSegment(s1); checked(after))
    {
        s2 = after;
        // Sample 0 of the next segment repeats the current point, so the chord goes on to sample
        // 1.
        i2 = 1;
    }
    float frag0, frag1;
    const float d0 = LinePointDistanceSqr((*s0->Approximation)[i0], (*s1->Approximation)[i1], p, frag0);
    const float d1 = LinePointDistanceSqr((*s1->Approximation)[i1], (*s2->Approximation)[i2], p, frag1);
    // When p is nearest to the sample itself, both chords give the same distance and the later one
    // is used with frag1 = 0. With both step sizes at 0.1, i1 = 3 and frag1 = 0.5 make a local F
    // of 0.35.
    if (d0 >= d1)
        return s1->LocalFToTF(s1->mStepSize * float(i1) + mStepSize * frag1);
    return s0->LocalFToTF(s0->mStepSize * float(i0) + mStepSize * frag0);
}

// Moves seg and idx on to the next cached sample. A new segment starts at 1, because its sample 0
// repeats the end of the one before. On false the walk is over and seg may be null, so the caller
// must not read through it.
bool BendySpline::iterateApproximationPoints(BendySplineSegment*& seg, int32_t& idx)
{
    ++idx;
    if (idx < ScriptRuntime::Ref<Vector3Array>(seg->Approximation)->get_Length())
        return true;
    seg = NextSegment(seg);
    idx = 1;
    if (seg == nullptr)
        return false;
    // A closed spline is walked once around.
    return !OrrinEngine::Object::op_Equality(seg, get_Item(0));
}

BendySpline::Vector3Array* BendySpline::ExportSamples(Vector3Array* (*samples)(BendySplineSegment*))
{
    const int32_t count = get_Count();
    // Neighbouring segments share one sample: 3 segments of granularity 10 give 31 entries, not
    // 33. An empty spline gives an array of one.
    Vector3Array* result = Vector3Array::New(count * Granularity + 1);
    int32_t offset = 0;
    // The last sample of a segment is overwritten by the first one of the next.
    for (int32_t s = 0; s < count; ++s)
    {
        Vector3Array* own = samples(mSegments->get_Item(s));
        const int32_t length = own != nullptr ? own->get_Length() : 0;
        // The second bound keeps the copy inside the result when the segments hold more samples
        // than the current Granularity allows for.
        for (int32_t i = 0; i < length && offset + i < result->get_Length(); ++i)
            (*result)[offset + i] = (*own)[i];
        // Advances by one less than was copied, to land on the shared sample. The max keeps a
        // missing or empty array from moving the offset back.
        offset += std::max(0, length - 1);
    }
    return result;
}

BendySpline::Vector3Array* BendySpline::SplineGetApproximation()
{
    return GetApproximation(false);
}

BendySpline::Vector3Array* BendySpline::SplineGetApproximationLocal(bool local)
{
    Vector3Array* result = ExportSamples(&PositionSamples);
    if (local)
    {
        // Local means the spline's own transform, not that of each control point.
        const OrrinEngine::Matrix4x4 toLocal = get_Transform()->get_worldToLocalMatrix();
        for (Vector3& point : *result)
            point = toLocal.MultiplyPoint3x4(point);
    }
    return result;
}

BendySpline::Vector3Array* BendySpline::SplineGetApproximationT()
{
    return ExportSamples(&TangentSamples);
}

BendySpline::Vector3Array* BendySpline::SplineGetApproximationUpVectors()
{
    return ExportSamples(&UpSamples);
}

void BendySpline::doRefreshTangents()
{
    for (int32_t i = 0; i < get_Count(); ++i)
        mSegments->get_Item(i)->_UpdateTangents();
}

void BendySpline::doRefreshLength()
{
    mLength = 0.0f;
    for (int32_t i = 0; i < get_Count(); ++i)
        mLength += mSegments->get_Item(i)->_UpdateLength();
}

// Returns the axis along which v is smallest, which cannot be parallel to a v that has a
// direction: (0, 0, -1) gives (0, 1, 0). The result is a start for the up vector and need not be
// perpendicular to v.
Vector3 BendySpline::minAxis(Vector3 v)
{
    // By magnitude: a signed comparison picks the axis of a negative direction itself, parallel to it.
    const float x = std::fabs(v.x), y = std::fabs(v.y), z = std::fabs(v.z);
    if (x >= y)
        return y >= z ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    return x >= z ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
}

// The angle from v1 to v2 in degrees, positive when it turns about n: from (1,0,0) to (0,1,0) it
// is 90 about (0,0,1) and -90 about (0,0,-1). v1 and v2 may have any length as it cancels out in
// atan2, but n should be a unit vector.
float BendySpline::AngleSigned(Vector3 v1, Vector3 v2, Vector3 n)
{
    return std::atan2(Vector3::Dot(n, Vector3::Cross(v1, v2)), Vector3::Dot(v1, v2)) * 57.29578f;
}

// Takes out of LastUp the part that runs along the direction from P1 to P. For the direction
// (1,0,0) and LastUp (0.6, 0.8, 0), b is (0,0,1) and the result (0,1,0). P and P1 must differ and
// LastUp must not lie along the direction, or the cross product has none.
Vector3 BendySpline::GetUpVector(Vector3 P, Vector3 P1, Vector3 LastUp)
{
    const Vector3 t = Vector3::Normalize(P - P1);
    const Vector3 b = Vector3::Normalize(Vector3::Cross(t, LastUp));
    return Vector3::Normalize(Vector3::Cross(b, t));
}

Vector3 BendySpline::GetExtrusionPoint(Vector3 P, Vector3 Tangent, Vector3 Up, float radius, float angle)
{
    return P + (Quaternion::AngleAxis(angle, Tangent) * Up) * radius;
}

// Passes the up vector through the segments in order: each starts from the one its predecessor
// returned, so a change to the first carries on down the spline.
void BendySpline::doRefreshOrientation()
{
    const int32_t count = get_Count();
    if (count == 0)
        return;
    BendySplineSegment* first = mSegments->get_Item(0);
    Vector3 up = InitialUpVector == BendyInitialUpDefinition::MinAxis ? minAxis(first->GetTangent(0.0f))
                                                                      : first->get_Transform()->get_up();
    const bool turnControlPoints = SetControlPointRotation && Orientation == BendyOrientation::Tangent;
    for (int32_t i = 0; i < count; ++i)
    {
        BendySplineSegment* segment = mSegments->get_Item(i);
        up = segment->_UpdateOrientation(up);
        if (turnControlPoints)
            segment->get_Transform()->set_up((*segment->ApproximationUp)[0]);
    }
    BendySplineSegment* last = mSegments->get_Item(count - 1);
    const int32_t g = Granularity;
    if (!Closed)
    {
        // On an open spline the last control point is only the end of a segment and was not
        // reached by the loop, so it takes the last sample's up vector.
        if (turnControlPoints)
            if (BendySplineSegment* end = last->get_NextControlPoint(); ObjectAlive(end))
                end->get_Transform()->set_up((*last->ApproximationUp)[g]);
        return;
    }
    if (Orientation != BendyOrientation::Tangent)
        return;
    // Parallel transport leaves a twist at the seam; it is spread evenly over the whole loop.
    const float angle =
        AngleSigned((*last->ApproximationUp)[g - 1], (*first->ApproximationUp)[0], (*first->ApproximationT)[0]) /
        float(count * g);
    // One share of the twist per sample step: 90 degrees over 4 segments of granularity 10 is 2.25
    // each. The second pass starts at the first up vector with one share, and the closing sample
    // is then set to the first one, since both are the same point.
    float accu = angle;
    up = (*first->ApproximationUp)[0];
    for (int32_t i = 0; i < count; ++i)
        up = mSegments->get_Item(i)->_SmoothOrientation(up, accu, angle);
    (*last->ApproximationUp)[g] = (*first->ApproximationUp)[0];
}

}
