/*
 * Bakes a curve through control points into sampled tables and answers queries by position along
 * it. The Initialise methods fill the control point arrays and counts and end in
 * CreateApproximations, which evaluates the Catmull-Rom curve at even steps of tf, from 0 to 1,
 * and stores position, running distance, tangent, up vector and rotation under the same index. The
 * Fast queries, distance conversion, nearest-point search and bounds read these tables, while
 * Interpolate evaluates the curve itself. Moving a control point afterwards changes nothing until
 * the curve is baked again.
 */
#include "Game/Splines/BendyBaked.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/BendyUtility.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game
{

using OrrinEngine::Color;
using OrrinEngine::Gizmos;
using OrrinEngine::Matrix4x4;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

BendyBaked::BendyBaked(Vector3Array* controlPointPositions, QuaternionArray* controlPointRotations,
                       int32_t granularity)
{
    InitialiseWithControlPoints(controlPointPositions, controlPointRotations, granularity);
}

BendyBaked::BendyBaked(BendySpline* source, int32_t granularity)
{
    InitialiseWithBendy(source, Matrix4x4::get_identity(), granularity);
}

BendyBaked::BendyBaked(BendySpline* source, Matrix4x4 transform, int32_t)
{
    // -1 makes the bake take the source spline's own Granularity, whatever the caller passed.
    InitialiseWithBendy(source, transform, -1);
}

namespace
{
// A table baked again keeps its memory when its size has not changed: pooled track pieces bake their splines
// each time they are placed.
template <class T>
ScriptRuntime::ArrayOf<T>* Sized(ScriptRuntime::ArrayOf<T>* table, int32_t length)
{
    // A table that is kept still holds the previous bake's values, so callers have to write every
    // element. Anyone still holding the array sees it change in place.
    return table != nullptr && table->get_Length() == length ? table : ScriptRuntime::ArrayOf<T>::New(length);
}

bool HeadsOn(BendySplineSegment* cp)
{
    // A Sharp heading is treated like no connection: that end gets no ghost points, and the curve
    // there is shaped by its own points alone.
    BendyConnection* connection = cp->get_ConnectionAny();
    return connection != nullptr && connection->Heading != HeadingMode::Sharp;
}
}

// Lays out pos as leading ghosts, real points, trailing ghosts. Four points make 1 + 4 + 3 = 8
// entries and 4 segments when closed, or 1 + 4 + 2 = 7 entries and 3 segments when open with both
// ends heading on to a neighbour. Ghosts only shape the curve and are not counted as real points.
void BendyBaked::InitialiseWithBendy(BendySpline* source, Matrix4x4 transform, int32_t granularity)
{
    ScriptRuntime::Ref<BendySpline> spline(source);
    ScriptRuntime::Ref<OrrinEngine::GameObject> owner(spline->get_gameObject());
    // Keeps the string already held when the object's name has not changed.
    if (name == nullptr || !owner->NameEquals(name))
        name = owner->get_name();
    ShowControlPoints = spline->ShowControlPoints;
    ShowApproximation = spline->ShowApproximation;
    ShowOrientation = spline->ShowOrientation;
    ShowTangents = spline->ShowTangents;
    prevGhostCPCount = 0;
    nextGhostCPCount = 0;
    // Positions go through the whole matrix, but control point rotations can take only its turning
    // part.
    const Quaternion turn = Matrix44_GetRotation::GetRotation(transform);
    const int32_t count = spline->get_ControlPointCount();
    BendySplineSegment* first = BendySpline_GetLastControlPoint::GetFirstControlPoint(spline.Get());
    BendySplineSegment* last = BendySpline_GetLastControlPoint::GetLastControlPoint(spline.Get());
    // A closed spline wraps: the last point leads in, the first three follow, so that the closing segment and
    // the tangent at its end are those of the loop.
    closed = spline->Closed && count >= 2;
    if (closed)
    {
        prevGhostCPCount = 1;
        nextGhostCPCount = 3;
    }
    else if (count >= 2)
    {
        if (HeadsOn(first))
            prevGhostCPCount = 1;
        if (HeadsOn(last))
            nextGhostCPCount = 2;
    }
    realControlPointCount = count;
    totalControlPointCount = count + prevGhostCPCount + nextGhostCPCount;
    realSegmentCount = closed ? count : std::max(count - 1, 0);
    if (pos == ControlPointPos)
        pos = nullptr; // shared by a curve baked from control points
    pos = Sized(pos, totalControlPointCount);
    const int32_t total = totalControlPointCount;
    if (closed)
    {
        (*pos)[0] = transform.MultiplyPoint(last->get_Position());
        // With four points, slots 5 to 7 repeat points 0 to 2. The remainder is for short loops:
        // with two points the ghosts are points 0, 1 and 0.
        for (int32_t k = 0; k < nextGhostCPCount; ++k)
            (*pos)[total - nextGhostCPCount + k] =
                transform.MultiplyPoint(spline->get_ControlPoints()->get_Item(k % count)->get_Position());
    }
    else
    {
        if (prevGhostCPCount > 0)
            (*pos)[0] = transform.MultiplyPoint(first->GetPrevPosition());
        if (nextGhostCPCount > 0)
        {
            (*pos)[total - 2] = transform.MultiplyPoint(last->GetNextPosition());
            (*pos)[total - 1] = transform.MultiplyPoint(last->GetNextNextPosition());
        }
    }
    // These two tables hold real points only, so entry i here corresponds to entry i +
    // prevGhostCPCount in pos.
    ControlPointPos = Sized(ControlPointPos, count);
    ControlPointRot = Sized(ControlPointRot, count);
    for (int32_t i = 0; i < count; ++i)
    {
        BendySplineSegment* cp = spline->get_ControlPoints()->get_Item(i);
        const Vector3 p = transform.MultiplyPoint(cp->get_Position());
        (*pos)[i + prevGhostCPCount] = p;
        (*ControlPointPos)[i] = p;
        (*ControlPointRot)[i] = turn * cp->get_Transform()->get_rotation();
    }
    // Comes after the points, rotations and counts are in place, because the sampling reads them
    // all.
    CreateApproximations(granularity == -1 ? spline->Granularity : granularity);
    IsStraightLine = false;
}

// Bakes an open curve without ghosts. Null rotations stand for identity; an array that is given
// needs at least as many entries as there are positions.
void BendyBaked::InitialiseWithControlPoints(Vector3Array* controlPointPositions,
                                             QuaternionArray* controlPointRotations, int32_t granularity)
{
    ScriptRuntime::Ref<Vector3Array> positions(controlPointPositions);
    IsStraightLine = false;
    closed = false;
    prevGhostCPCount = 0;
    nextGhostCPCount = 0;
    const int32_t count = positions->get_Length();
    realControlPointCount = totalControlPointCount = count;
    realSegmentCount = std::max(count - 1, 0);
    ControlPointPos = Sized(ControlPointPos, count);
    ControlPointRot = Sized(ControlPointRot, count);
    for (int32_t i = 0; i < count; ++i)
    {
        (*ControlPointPos)[i] = (*positions)[i];
        (*ControlPointRot)[i] = controlPointRotations != nullptr ? (*controlPointRotations)[i]
                                                                 : Quaternion::get_identity();
    }
    // Without ghosts both layouts are the same, so one array serves as both.
    pos = ControlPointPos;
    CreateApproximations(granularity);
}

void BendyBaked::InitialiseStraightLine(Vector3 posA, Quaternion rotA, Vector3 posB, Quaternion rotB,
                                        Matrix4x4 transform, Quaternion transformRot)
{
    ScriptRuntime::Ref<Vector3Array> positions = Vector3Array::New(2);
    ScriptRuntime::Ref<QuaternionArray> rotations = QuaternionArray::New(2);
    (*positions)[0] = transform.MultiplyPoint(posA);
    (*positions)[1] = transform.MultiplyPoint(posB);
    (*rotations)[0] = transformRot * rotA;
    (*rotations)[1] = transformRot * rotB;
    // Granularity 1 gives just two samples, the end points, so the Fast queries blend evenly
    // between them. Interpolate still eases along the line: at tf 0.25 it has covered about 0.203
    // of it, where InterpolateFast gives 0.25.
    InitialiseWithControlPoints(positions.Get(), rotations.Get(), 1);
}

// The curve passes through P0 at f = 0 and P1 at f = 1; T0 and T1 only bend it. The sums are done
// in double and rounded once at the end.
Vector3 BendyBaked::CatmulRom(Vector3 T0, Vector3 P0, Vector3 P1, Vector3 T1, float f)
{
    const double t = f, t2 = t * t, t3 = t2 * t;
    auto component = [&](double a, double b, double c, double d) {
        return float(b + t * (-0.5 * a + 0.5 * c) + t2 * (a - 2.5 * b + 2.0 * c - 0.5 * d) +
                     t3 * (-0.5 * a + 1.5 * b - 1.5 * c + 0.5 * d));
    };
    return Vector3(component(T0.x, P0.x, P1.x, T1.x), component(T0.y, P0.y, P1.y, T1.y),
                   component(T0.z, P0.z, P1.z, T1.z));
}

Vector3 BendyBaked::InterpolateLocal(int32_t cpId, float localF)
{
    const int32_t a = cpId + prevGhostCPCount;
    const int32_t last = totalControlPointCount - 1;
    // At an end without ghosts the end point stands in for its missing neighbour. On an open curve
    // of three points, segment 0 uses points 0, 0, 1, 2 and segment 1 uses 0, 1, 2, 2.
    const int32_t i0 = a <= 0 ? 0 : a - 1;
    const int32_t i2 = std::min(a + 1, last);
    const int32_t i3 = std::min(a + 2, last);
    Vector3Array& array = *ScriptRuntime::Ref<Vector3Array>(pos);
    // One index check, of the start: the neighbours are clamped into the points (this runs for every lane and
    // walker each frame).
    const Vector3& start = array[a];
    const Vector3* points = array.Data();
    return CatmulRom(points[i0], start, points[i2], points[i3], localF);
}

// Splits tf into a segment and the fraction within it. With four segments, 0.6 becomes 2.4, which
// is segment 2 at 0.4. Returns -1 when there is no segment.
int32_t BendyBaked::TFToSegment(float tf, float& localF)
{
    tf = std::clamp(tf, 0.0f, 1.0f);
    localF = 0.0f;
    if (realSegmentCount == 0)
        return -1;
    const float x = tf * float(realSegmentCount);
    const int32_t segment = int32_t(x);
    localF = x - float(segment);
    // tf 1 lands one past the last segment and is turned into the end of that segment, so the
    // index stays usable.
    if (segment == realSegmentCount)
    {
        localF = 1.0f;
        return realSegmentCount - 1;
    }
    return segment;
}

Vector3 BendyBaked::Interpolate(float tf)
{
    float localF;
    const int32_t segment = TFToSegment(tf, localF);
    // Fewer than two control points: the table's one zero sample.
    if (segment < 0)
        return (*Approximation)[0];
    return InterpolateLocal(segment, localF);
}

// Estimates the direction by a small finite difference. The position must be the curve's point at
// tf; passing it in saves evaluating it again.
Vector3 BendyBaked::GetTangent(float tf, Vector3 position)
{
    const float h = 0.01f / float(get_Count());
    if (tf + h <= 1.0f)
        return Vector3::Normalize(Interpolate(tf + h) - position);
    // Past the end there is no tf, so the ghosts supply the next point. On a closed curve this
    // index is the first point again, and the sample lies just beyond the seam.
    if (nextGhostCPCount > 0)
        return Vector3::Normalize(InterpolateLocal(realControlPointCount, 0.01f) - position);
    // Without ghosts it steps backwards, with the operands swapped so that the result still points
    // forwards.
    return Vector3::Normalize(position - Interpolate(tf - h));
}

void BendyBaked::CreateApproximations(int32_t granularity)
{
    _granularity = granularity;
    // The tf between neighbouring samples, which DistanceToTF uses. Three segments at a
    // granularity of 10 give 30 steps, 31 samples and a StepSize of 1/30.
    StepSize = 1.0f / float(get_Granularity() * realSegmentCount);
    const int32_t c = get_Granularity() * realSegmentCount;
    const int32_t n = c + 1;
    Approximation = Sized(Approximation, n);
    ApproximationDistances = Sized(ApproximationDistances, n);
    ApproximationT = Sized(ApproximationT, n);
    ApproximationUp = Sized(ApproximationUp, n);
    ApproximationRot = Sized(ApproximationRot, n);
    _Length = 0.0f;
    // The zeros are written out because Sized may have returned a table from an earlier bake.
    if (realSegmentCount == 0)
    {
        // The one sample stays zero, as in a new table.
        (*Approximation)[0] = Vector3();
        (*ApproximationDistances)[0] = 0.0f;
        (*ApproximationT)[0] = Vector3();
        (*ApproximationUp)[0] = Vector3();
        (*ApproximationRot)[0] = Quaternion();
        return;
    }
    const int32_t g = get_Granularity();
    const Vector3 worldUp(0.0f, 1.0f, 0.0f);
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i)
    {
        const float t = float(i) / float(c);
        const Vector3 p = Interpolate(t);
        (*Approximation)[i] = p;
        // Adds up the straight pieces between samples, so distances never decrease, which the
        // binary search in DistanceToTF needs. The total is at most the true length of the curve,
        // and a finer granularity brings it closer.
        if (i > 0)
            sum += Vector3::Distance((*Approximation)[i - 1], p);
        (*ApproximationDistances)[i] = sum;
        const Vector3 tangent = GetTangent(t, p);
        (*ApproximationT)[i] = tangent;
        // With a granularity of 10, sample 25 belongs to segment 2 and blends the up vectors of
        // points 2 and 3 half and half.
        const int32_t s = i / g;
        // A closed curve blends its last segment back into the first point.
        const int32_t from = closed ? s % realControlPointCount : s;
        // On an open curve the final sample has s equal to the last point's index; the limit makes
        // both ends of the blend that point.
        const int32_t to = closed ? (s + 1) % realControlPointCount : std::min(s + 1, realControlPointCount - 1);
        const Vector3 up0 = (*ControlPointRot)[from] * worldUp;
        const Vector3 up1 = (*ControlPointRot)[to] * worldUp;
        // A linear blend of two directions, so between points that are rolled differently the up
        // vector is shorter than one unit.
        const Vector3 up = Vector3::Lerp(up0, up1, float(i - g * s) / float(g));
        (*ApproximationUp)[i] = up;
        (*ApproximationRot)[i] =
            tangent == Vector3() ? Quaternion::get_identity() : Quaternion::LookRotation(tangent, up);
    }
    _Length = (*ApproximationDistances)[n - 1];
}

// Returns the sample before tf and the fraction towards the next: with 31 samples, 0.55 gives
// 16.5, so index 16 and 0.5. Needs a table of at least two samples, which Lookup checks first.
int32_t BendyBaked::GetApproximationIndex(float tf, float& frag)
{
    const int32_t n = Approximation->get_Length();
    // Written as a negated test so that not-a-number is also sent to the start.
    if (!(tf >= 1.4e-45f))
    {
        frag = 0.0f;
        return 0;
    }
    if (tf >= 1.0f)
    {
        frag = 1.0f;
        // The last pair with a fraction of 1, not the last sample, so that reading index + 1 stays
        // inside the table.
        return n - 2;
    }
    const float x = tf * float(n - 1);
    const int32_t index = int32_t(x);
    frag = x - float(index);
    return index;
}

template <class T, class Blend>
T BendyBaked::Lookup(ScriptRuntime::ArrayOf<T>* table, float tf, Blend blend)
{
    // The entries are read without index checks. That holds because the tables have equal lengths
    // and the index returned always has a successor.
    T* entries = table->Data();
    if (table->get_Length() < 2)
        return entries[0];
    float frag;
    const int32_t index = GetApproximationIndex(tf, frag);
    return blend(entries[index], entries[index + 1], frag);
}

Vector3 BendyBaked::InterpolateFast(float tf)
{
    return Lookup(Approximation, tf, [](Vector3 a, Vector3 b, float f) { return Vector3::Lerp(a, b, f); });
}

float BendyBaked::TFToDistance(float tf)
{
    return Lookup(ApproximationDistances, tf,
                  [](float a, float b, float f) { return OrrinEngine::Mathf::Lerp(a, b, f); });
}

Vector3 BendyBaked::GetTangentFast(float tf)
{
    // Not normalised again after blending, so between samples whose directions differ the result
    // is shorter than one unit.
    return Lookup(ApproximationT, tf, [](Vector3 a, Vector3 b, float f) { return Vector3::Lerp(a, b, f); });
}

Vector3 BendyBaked::GetOrientationUpFast(float tf)
{
    return Lookup(ApproximationUp, tf, [](Vector3 a, Vector3 b, float f) { return Vector3::Lerp(a, b, f); });
}

Quaternion BendyBaked::GetOrientationFast(float tf)
{
    return Lookup(ApproximationRot, tf,
                  [](const Quaternion& a, const Quaternion& b, float f) { return Quaternion::Slerp(a, b, f); });
}

// The inverse of TFToDistance. With distances 0, 2, 6, 8 and a StepSize of 1/3, a distance of 4
// lies halfway between samples 1 and 2 and gives 1/3 + 0.5 / 3 = 0.5.
float BendyBaked::DistanceToTF(float distance)
{
    // Without a segment there is only the start to map to.
    if (!(distance > 0.0f) || realSegmentCount == 0)
        return 0.0f;
    // Distances at or past the end stop here, so the search below always finds a larger entry.
    if (!(distance < _Length))
        return 1.0f;
    const float* d = ApproximationDistances->Data();
    const int32_t n = ApproximationDistances->get_Length();
    // The last sample at or before the distance; the first is 0 and the last the length, so it has a successor.
    const int32_t i = int32_t(std::upper_bound(d, d + n, distance) - d) - 1;
    // The next entry is strictly greater than the distance and this one is not, so the divisor is
    // above zero even where samples repeat.
    return float(i) / float(n - 1) + (distance - d[i]) / (d[i + 1] - d[i]) * StepSize;
}

float BendyBaked::GetNearestPointTFCatmulRom(Vector3 p)
{
    Vector3 unused;
    return GetNearestPointTFCatmulRom(p, unused);
}

Vector3 BendyBaked::GetNearestPointOnApproximation(Vector3 p, float& approxTf)
{
    Vector3 position;
    approxTf = GetNearestPointTFCatmulRom(p, position);
    return position;
}

// Works in two stages: find the nearest control point, then project onto the sampled pieces of the
// segments touching it. Other segments are not examined, so a curve that passes close to p far
// from its nearest control point is not noticed there.
float BendyBaked::GetNearestPointTFCatmulRom(Vector3 p, Vector3& approximationPosition)
{
    // The track builder asks this for every lane of every nearby piece, so the tables are read through plain
    // pointers once their lengths have been checked.
    const int32_t points = realControlPointCount;
    // Without points there is no index to check, and the loop below reads nothing.
    if (points > 0)
        ControlPointPos->CheckIndex(points - 1);
    const Vector3* control = ControlPointPos->Data();
    int32_t k = -1;
    float best = 3.4028235e38f;
    for (int32_t i = 0; i < points; ++i)
    {
        const float dx = control[i].x - p.x, dy = control[i].y - p.y, dz = control[i].z - p.z;
        const float d = dx * dx + dy * dy + dz * dz;
        if (d < best)
        {
            best = d;
            k = i;
        }
    }
    approximationPosition = Vector3();
    // The segments on either side of point k. On an open curve of four points, k = 2 gives
    // segments 1 and 2, k = 0 only segment 0 and k = 3 only segment 2.
    const int32_t s0 = std::max(0, k - 1);
    const int32_t s1 = std::min(k, realSegmentCount - 1);
    // Reached with fewer than two control points: the answer is tf 0 and a zero position.
    if (s1 < s0)
        return 0.0f;
    const int32_t g = get_Granularity();
    // Every segment searched, the closing one of a loop included, lies below the last real segment's end.
    Approximation->CheckIndex(realSegmentCount * g);
    const Vector3* samples = Approximation->Data();
    // On a loop the first point also ends the closing segment, searched before the others.
    int32_t order[3];
    int32_t count = 0;
    // The comparison below is strict, so on an exact tie at the seam the closing segment wins and
    // tf comes out as 1, not 0.
    if (closed && k == 0)
        order[count++] = realSegmentCount - 1;
    for (int32_t s = s0; s <= s1; ++s)
        order[count++] = s;
    // Kept in locals, not behind the reference, so the samples need not be read again after every improvement.
    const float px = p.x, py = p.y, pz = p.z;
    float tf = 0.0f, qbx = 0.0f, qby = 0.0f, qbz = 0.0f;
    best = 3.4028235e38f;
    for (int32_t o = 0; o < count; ++o)
    {
        const int32_t s = order[o];
        // A segment's samples start at s * g, and its last piece ends on the first sample of the
        // next segment.
        const Vector3* a = samples + s * g;
        for (int32_t m = 0; m < g; ++m, ++a)
        {
            const float abx = a[1].x - a->x, aby = a[1].y - a->y, abz = a[1].z - a->z;
            // Projects p onto the line through two samples. From (0,0,0) to (2,0,0), the point
            // (1,3,0) gives 2 / 4 = 0.5 and so (1,0,0). Limiting u to 0..1 keeps the result on the
            // piece.
            float u = ((px - a->x) * abx + (py - a->y) * aby + (pz - a->z) * abz) / (abx * abx + aby * aby + abz * abz);
            // One select, not two jumps a query cannot predict; no number (a sample repeated) counts as 0.
            u = u >= 0.0f ? std::min(u, 1.0f) : 0.0f;
            const float qx = a->x + abx * u, qy = a->y + aby * u, qz = a->z + abz * u;
            const float d = (qx - px) * (qx - px) + (qy - py) * (qy - py) + (qz - pz) * (qz - pz);
            if (d < best)
            {
                best = d;
                qbx = qx;
                qby = qy;
                qbz = qz;
                // Segment 2, piece 5 and u = 0.5 at a granularity of 10 on four segments give (2 +
                // 0.55) / 4 = 0.6375.
                tf = (float(s) + (u + float(m)) / float(g)) / float(realSegmentCount);
            }
        }
    }
    approximationPosition = Vector3(qbx, qby, qbz);
    return tf;
}

// Transforms the samples before taking the extremes, which gives a tighter box than turning a
// finished one would. Only samples are measured, so the curve may bulge slightly past the box
// between them.
OrrinEngine::Bounds BendyBaked::GetBounds(Matrix4x4 transform)
{
    constexpr float kMax = 3.4028235e38f;
    // Starts inside out, so the first sample sets both corners.
    Vector3 low(kMax, kMax, kMax), high(-kMax, -kMax, -kMax);
    for (const Vector3& sample : *Approximation)
    {
        const Vector3 p = transform.MultiplyPoint(sample);
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    return OrrinEngine::Bounds(low + (high - low) / 2.0f, high - low);
}

void BendyBaked::DrawGizmos(bool selected)
{
    DrawGizmos(selected, Color(0.0f, 1.0f, 0.0f, 1.0f), -1);
}

void BendyBaked::DrawGizmos(bool, Color colSpline, int32_t samples)
{
    Gizmos::set_color(colSpline);
    // -1 gives at least two lines for each step of the tables, so the drawn curve follows
    // Interpolate more closely than the grey approximation does.
    if (samples == -1)
        samples = get_ControlPointCount() * get_Granularity() * 2;
    if (get_ControlPointCount() == 0)
        return;
    if (ShowControlPoints)
        for (int32_t i = prevGhostCPCount; i < totalControlPointCount; ++i)
            Gizmos::DrawSphere((*pos)[i], Bendy::Utils::BendyUtility::GetHandleSize((*pos)[i]) * 0.1f *
                                              BendySpline::GizmoControlPointSize);
    Vector3 last = Interpolate(0.0f);
    for (int32_t i = 1; i <= samples; ++i)
    {
        const Vector3 next = Interpolate(float(i) / float(samples));
        Gizmos::DrawLine(last, next);
        last = next;
    }
    const int32_t n = Approximation->get_Length();
    if (ShowApproximation)
    {
        Gizmos::set_color(Color(0.5f, 0.5f, 0.5f, 1.0f));
        for (int32_t i = 1; i < n; ++i)
            Gizmos::DrawLine((*Approximation)[i - 1], (*Approximation)[i]);
    }
    if (ShowOrientation)
    {
        Gizmos::set_color(Color(1.0f, 0.92f, 0.016f, 1.0f));
        for (int32_t i = 0; i < n; ++i)
            Gizmos::DrawLine((*Approximation)[i],
                             (*Approximation)[i] + (*ApproximationUp)[i] * BendySpline::GizmoOrientationLength);
    }
    if (ShowTangents)
    {
        Gizmos::set_color(Color(0.0f, 0.7f, 0.0f, 1.0f));
        for (int32_t i = 0; i < n; ++i)
            Gizmos::DrawLine((*Approximation)[i], (*Approximation)[i] + (*ApproximationT)[i]);
    }
}

void BendyBaked::DrawSegmentGizmos(Color colSpline, float tfStart, float tfEnd, OrrinEngine::Vector2 offset,
                                   int32_t samples)
{
    Gizmos::set_color(colSpline);
    // The offset lies across the curve and is turned by the rotation at tf; without one, that
    // lookup is skipped.
    const bool shifted = offset.x != 0.0f || offset.y != 0.0f;
    Vector3 last;
    for (int32_t i = 0; i <= samples; ++i)
    {
        // From 0.2 to 0.6 with 4 samples this visits 0.2, 0.3, 0.4, 0.5 and 0.6. The lower limit
        // of 1 avoids dividing by zero; with 0 samples only the start is evaluated and no line is
        // drawn.
        const float tf = tfStart + (tfEnd - tfStart) * float(i) / float(std::max(1, samples));
        Vector3 p = Interpolate(tf);
        if (shifted)
            p = p + GetOrientationFast(tf) * Vector3(offset.x, offset.y, 0.0f);
        if (i > 0)
            Gizmos::DrawLine(last, p);
        last = p;
    }
}

}

SCRIPT_DEFINE_CLASS(Game::BendyBaked, System::Object, "", "BendyBaked", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::BendyBaked;
    using Vector3 = OrrinEngine::Vector3;
    builder.Implements<Game::IBendyBaked>();
    // The argument lists have to match the C++ constructors, since they are what selects one.
    builder.Constructor<Self::Vector3Array*, Self::QuaternionArray*, int32_t>();
    builder.Constructor<Game::BendySpline*, int32_t>();
    builder.Constructor<Game::BendySpline*, OrrinEngine::Matrix4x4, int32_t>();
    SCRIPT_FIELD(prevGhostCPCount);
    SCRIPT_FIELD(nextGhostCPCount);
    SCRIPT_FIELD(realSegmentCount);
    SCRIPT_FIELD(totalControlPointCount);
    SCRIPT_FIELD(realControlPointCount);
    SCRIPT_FIELD(pos);
    SCRIPT_FIELD(_granularity);
    SCRIPT_FIELD(ApproximationDistances);
    SCRIPT_FIELD(Approximation);
    SCRIPT_FIELD(ApproximationT);
    SCRIPT_FIELD(ApproximationUp);
    SCRIPT_FIELD(ApproximationRot);
    SCRIPT_FIELD(ControlPointPos);
    SCRIPT_FIELD(ControlPointRot);
    SCRIPT_FIELD(StepSize);
    SCRIPT_FIELD(_Length);
    SCRIPT_FIELD(ShowControlPoints);
    SCRIPT_FIELD(ShowApproximation);
    SCRIPT_FIELD(ShowOrientation);
    SCRIPT_FIELD(ShowTangents);
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(IsStraightLine);
    SCRIPT_FIELD(closed, kFieldPrivate);
    SCRIPT_METHOD(InitialiseWithBendy);
    SCRIPT_METHOD(InitialiseWithControlPoints);
    SCRIPT_METHOD(InitialiseStraightLine);
    SCRIPT_METHOD(CreateApproximations);
    SCRIPT_METHOD(get_Orientation);
    SCRIPT_METHOD(get_Granularity);
    SCRIPT_METHOD(set_Granularity);
    SCRIPT_METHOD(get_ControlPointCount);
    SCRIPT_METHOD(get_Count);
    SCRIPT_METHOD(get_ShowControlPoints);
    SCRIPT_METHOD(set_ShowControlPoints);
    SCRIPT_METHOD(get_ShowApproximation);
    SCRIPT_METHOD(set_ShowApproximation);
    SCRIPT_METHOD(get_ShowOrientation);
    SCRIPT_METHOD(set_ShowOrientation);
    SCRIPT_METHOD(get_ShowTangents);
    SCRIPT_METHOD(set_ShowTangents);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(set_name);
    SCRIPT_METHOD(get_IsStraightLine);
    SCRIPT_METHOD(set_IsStraightLine);
    SCRIPT_METHOD(get_Length);
    SCRIPT_METHOD(GetControlPointPos);
    SCRIPT_METHOD(GetControlPointRot);
    SCRIPT_METHOD(GetFirstControlPointPos);
    SCRIPT_METHOD(GetFirstControlPointRot);
    SCRIPT_METHOD(GetLastControlPointPos);
    SCRIPT_METHOD(GetLastControlPointRot);
    SCRIPT_METHOD(InterpolateLocal);
    SCRIPT_METHOD(TFToSegment);
    SCRIPT_METHOD(Interpolate);
    SCRIPT_METHOD(InterpolateFast);
    SCRIPT_METHOD(DistanceToTF);
    SCRIPT_METHOD(TFToDistance);
    SCRIPT_METHOD(GetTangentFast);
    SCRIPT_METHOD(GetOrientationFast);
    SCRIPT_METHOD(GetOrientationUpFast);
    // Both overloads carry the same script name, so the cast settles which signature is bound
    // here.
    builder.Method<static_cast<float (Self::*)(Vector3)>(&Self::GetNearestPointTFCatmulRom)>(
        "GetNearestPointTFCatmulRom");
    SCRIPT_METHOD(GetNearestPointOnApproximation);
    builder.Method<static_cast<float (Self::*)(Vector3, Vector3&)>(&Self::GetNearestPointTFCatmulRom)>(
        "GetNearestPointTFCatmulRom");
    SCRIPT_METHOD(GetBounds);
    builder.Method<static_cast<void (Self::*)(bool, OrrinEngine::Color, int32_t)>(&Self::DrawGizmos)>("DrawGizmos");
    builder.Method<static_cast<void (Self::*)(bool)>(&Self::DrawGizmos)>("DrawGizmos");
    SCRIPT_METHOD(DrawSegmentGizmos);
    SCRIPT_METHOD(GetApproximationIndex);
    SCRIPT_METHOD(GetTangent);
    SCRIPT_METHOD(CatmulRom);
}
