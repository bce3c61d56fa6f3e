/*
 * Answers curve queries for a straight segment in closed form, without sampling. Reset stores the
 * two ends and derives the tangent, up vector and length from them; the queries then read those
 * stored values and must come after it, which the constructor ensures by calling it. A position
 * along the line is the fraction tf from 0 to 1, and since the line has one segment, tf is also
 * the local fraction within that segment. Inputs beyond the ends are held to the ends instead of
 * extending the line.
 */
#include "Game/Splines/BendyBakedLine.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendyUtility.h"
#include "ScriptApi/Maths/Gizmos.h"

#include <algorithm>

namespace Game
{

using OrrinEngine::Color;
using OrrinEngine::Gizmos;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

BendyBakedLine::BendyBakedLine(System::String* lineName, Vector3 pos0, Vector3 pos1, Quaternion lineRot)
{
    Reset(lineName, pos0, pos1, lineRot);
}

void BendyBakedLine::Reset(System::String* lineName, Vector3 pos0, Vector3 pos1, Quaternion lineRot)
{
    // The two-element array is made once and overwritten by later resets, so a reused line
    // allocates no new one and anyone holding the array sees the new ends.
    if (pos == nullptr)
        pos = ScriptRuntime::ArrayOf<Vector3>::New(2);
    (*pos)[0] = pos0;
    (*pos)[1] = pos1;
    rot = lineRot;
    // Tangent, up and Length are computed here and not again, so writing to pos directly would
    // leave them behind. Ends (0,0,0) and (3,0,4) give tangent (0.6, 0, 0.8) and Length 5.
    tangent = Vector3::Normalize(pos1 - pos0);
    up = lineRot * Vector3(0.0f, 1.0f, 0.0f);
    ShowControlPoints = ShowApproximation = ShowOrientation = ShowTangents = false;
    name = lineName;
    Length = Vector3::Distance(pos0, pos1);
}

Vector3 BendyBakedLine::InterpolateLocal(int32_t cpId, float localF)
{
    // Segment 0 is the only real one; any other index, negative ones included, answers the end
    // point whatever localF is.
    if (cpId != 0)
        return (*pos)[1];
    return Vector3::Lerp((*pos)[0], (*pos)[1], std::clamp(localF, 0.0f, 1.0f));
}

int32_t BendyBakedLine::TFToSegment(float tf, float& localF)
{
    localF = std::clamp(tf, 0.0f, 1.0f);
    return 0;
}

Vector3 BendyBakedLine::Interpolate(float tf)
{
    return Vector3::Lerp((*pos)[0], (*pos)[1], std::clamp(tf, 0.0f, 1.0f));
}

float BendyBakedLine::DistanceToTF(float distance)
{
    // A line of no length has nowhere to go: every distance is its start.
    if (!(distance >= 0.0f) || !(Length > 0.0f))
        return 0.0f;
    if (distance > Length)
        return 1.0f;
    return distance / Length;
}

float BendyBakedLine::TFToDistance(float tf)
{
    // Inverse of DistanceToTF within the line: with Length 5, tf 0.4 gives 2, and tf 1.5 is held
    // to 1 and gives 5.
    return Length * std::clamp(tf, 0.0f, 1.0f);
}

Vector3 BendyBakedLine::GetNearestPointOnApproximation(Vector3 p, float& approxTf)
{
    const Vector3 start = (*pos)[0];
    const Vector3 span = (*pos)[1] - start;
    // Projects p onto the line as a fraction of the span. From (0,0,0) to (4,0,0), p = (1,3,0)
    // gives 4 / 16 = 0.25 and the point (1,0,0); p = (6,0,0) gives 1.5, held to 1.
    float u = Vector3::Dot(p - start, span) / span.get_sqrMagnitude();
    // When both ends coincide the division is 0 / 0; the resulting NaN fails this comparison and
    // becomes 0, so the start point is returned.
    if (!(u >= 0.0f))
        u = 0.0f;
    else if (u > 1.0f)
        u = 1.0f;
    approxTf = u;
    return start + span * u;
}

float BendyBakedLine::GetNearestPointTFCatmulRom(Vector3 p)
{
    // The position is discarded here; the fraction comes back through the out parameter.
    float tf;
    GetNearestPointOnApproximation(p, tf);
    return tf;
}

float BendyBakedLine::GetNearestPointTFCatmulRom(Vector3 p, Vector3& approximationPosition)
{
    float tf;
    approximationPosition = GetNearestPointOnApproximation(p, tf);
    return tf;
}

OrrinEngine::Bounds BendyBakedLine::GetBounds(OrrinEngine::Matrix4x4 transform)
{
    const Vector3 a = transform.MultiplyPoint((*pos)[0]);
    const Vector3 b = transform.MultiplyPoint((*pos)[1]);
    // The box of a segment is the box of its ends, taken after the transform because a rotation
    // can swap which end is lower on an axis. Ends (4,0,2) and (0,2,2) give centre (2,1,2) and
    // size (4,2,0).
    const Vector3 low = Vector3::Min(a, b), high = Vector3::Max(a, b);
    return OrrinEngine::Bounds(low + (high - low) / 2.0f, high - low);
}

void BendyBakedLine::DrawGizmos(bool, Color colSpline, int32_t)
{
    // The spheres and the line are drawn before the loop, which changes the current colour. Inside
    // it each mark sets its own colour first, since the previous mark may have left another one.
    Gizmos::set_color(colSpline);
    if (ShowControlPoints)
        for (const Vector3& p : *pos)
            Gizmos::DrawSphere(p, Bendy::Utils::BendyUtility::GetHandleSize(p) * 0.1f *
                                      BendySpline::GizmoControlPointSize);
    Gizmos::DrawLine((*pos)[0], (*pos)[1]);
    for (const Vector3& p : *pos)
    {
        if (ShowOrientation)
        {
            Gizmos::set_color(Color(1.0f, 0.92f, 0.016f, 1.0f));
            Gizmos::DrawLine(p, p + up * BendySpline::GizmoOrientationLength);
        }
        if (ShowTangents)
        {
            Gizmos::set_color(Color(0.0f, 0.7f, 0.0f, 1.0f));
            Gizmos::DrawLine(p, p + tangent);
        }
    }
}

}

// Registers the class, its interface, fields and methods with the script runtime under these
// names.
SCRIPT_DEFINE_CLASS(Game::BendyBakedLine, System::Object, "", "BendyBakedLine", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::BendyBakedLine;
    using Vector3 = OrrinEngine::Vector3;
    builder.Implements<Game::IBendyBaked>();
    builder.Constructor<System::String*, Vector3, Vector3, OrrinEngine::Quaternion>();
    SCRIPT_FIELD(pos);
    SCRIPT_FIELD(rot);
    SCRIPT_FIELD(tangent);
    SCRIPT_FIELD(up);
    SCRIPT_FIELD(ShowControlPoints);
    SCRIPT_FIELD(ShowApproximation);
    SCRIPT_FIELD(ShowOrientation);
    SCRIPT_FIELD(ShowTangents);
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(Length);
    SCRIPT_METHOD(get_Orientation);
    SCRIPT_METHOD(get_Granularity);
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
    SCRIPT_METHOD(get_Length);
    SCRIPT_METHOD(set_Length);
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
    // The two overloads share one script name and differ by signature, so each is selected by a
    // cast.
    builder.Method<static_cast<float (Self::*)(Vector3)>(&Self::GetNearestPointTFCatmulRom)>(
        "GetNearestPointTFCatmulRom");
    SCRIPT_METHOD(GetNearestPointOnApproximation);
    builder.Method<static_cast<float (Self::*)(Vector3, Vector3&)>(&Self::GetNearestPointTFCatmulRom)>(
        "GetNearestPointTFCatmulRom");
    SCRIPT_METHOD(GetBounds);
    SCRIPT_METHOD(DrawGizmos);
}
