/*
 * Computes points on curves through or guided by a list of keyframes. Build measures the path,
 * after which GetPositionOnPath can turn a fraction of its length into a point; GetPosition takes
 * the raw curve parameter, which does not advance at even speed. The base solver samples its curve
 * into a table of parameter against length, and the quadratic, cubic and Catmull-Rom solvers rely
 * on that table. The linear solver replaces it with exact segment lengths. Solvers work on the
 * shared node list directly, so Reverse and the Close methods here edit it in place.
 */
#include "Game/Sequencer/SplineSolvers.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/Kit/Scopes.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Mathf.h"

#include <algorithm>
#include <cmath>

namespace RevuRizad
{

using ScriptRuntime::Ref;
using OrrinEngine::Vector3;

Vector3 AbstractSplineSolver::NodePosition(int32_t index)
{
    return Ref<SplineKeyframe>((*Ref<Nodes>(nodes))[index])->position;
}

void AbstractSplineSolver::OnEnable()
{
    // A list that is already assigned survives being enabled again.
    if (!nodes)
        nodes = ScriptRuntime::New<Nodes>();
}

void AbstractSplineSolver::Reverse()
{
    Nodes* list = Ref<Nodes>(nodes).Get();
    // Swaps the keyframe pointers from both ends inwards; the middle one of an odd count stays
    // where it is, and no keyframe object is changed.
    for (int32_t i = 0, j = list->get_Count() - 1; i < j; ++i, --j)
        std::swap((*list)[i], (*list)[j]);
}

void AbstractSplineSolver::BaseBuild()
{
    const int32_t n = Ref<Nodes>(nodes)->get_Count();
    // More nodes give more samples, so the detail per node stays the same however long the path
    // is.
    const int32_t total = n * TOTAL_SUBDIVISIONS_PER_NODE;
    PathLength = 0.0f;
    segmentTimeForDistance = ScriptRuntime::New<LengthTable>(total);
    Vector3 last = GetPosition(0.0f);
    if (n < 1)
        return;
    const float step = 1.0f / float(total);
    // Starts at 1, so the table has no entry for parameter 0; the lookup supplies that origin
    // itself.
    for (int32_t i = 1; i <= total; ++i)
    {
        const float time = step * float(i);
        const Vector3 p = GetPosition(time);
        PathLength += Vector3::Distance(p, last);
        // The stored length is the running total of straight chords up to this parameter, so
        // values never fall from one entry to the next. The lookup depends on that order.
        segmentTimeForDistance->Add(time, PathLength);
        last = p;
    }
}

Vector3 AbstractSplineSolver::BaseGetPositionOnPath(float time)
{
    LengthTable* table = Ref<LengthTable>(segmentTimeForDistance).Get();
    // The fraction becomes a distance, which the loop looks for as the first entry at or beyond
    // it.
    const float target = PathLength * time;
    float lastTime = 0.0f;
    float lastLength = 0.0f;
    float nextTime = 0.0f;
    float nextLength = 0.0f;
    bool reached = false;
    for (const auto& entry : *table)
    {
        if (entry.value >= target)
        {
            nextTime = entry.key;
            nextLength = entry.value;
            // The key was taken from this same table, so the exact float lookup finds it. A
            // lastTime of 0 means the first entry already reached the target, and the span then
            // starts at length 0.
            lastLength = lastTime > 0.0f ? table->get_Item(lastTime) : 0.0f;
            reached = true;
            break;
        }
        lastTime = entry.key;
    }
    // Past the table the path's end stands; a span of no length (coincident nodes) is taken at its end.
    if (!reached)
        return GetPosition(table->get_Count() > 0 ? 1.0f : 0.0f);
    // Earlier entries lie below the target, so equal lengths can only occur at the first entry;
    // the test avoids dividing by zero there.
    if (nextLength == lastLength)
        return GetPosition(nextTime);
    // Interpolates inside the span. With a path length of 10 and a fraction of 0.5 the target is
    // 5; between entries (0.4, 4) and (0.5, 6) the parameter is 0.4 + 1 / 2 * 0.1 = 0.45.
    return GetPosition(lastTime + (target - lastLength) / (nextLength - lastLength) * (nextTime - lastTime));
}

void AbstractSplineSolver::OnInternalDrawGizmos(OrrinEngine::Color splineColor, float displayResolution)
{
    // Comes before the colour scope because the Display methods here set the gizmo colour
    // themselves, which would otherwise override the curve's colour.
    Display(splineColor);
    Ref<Shared::GizmosChangeColor> scope(ScriptRuntime::New<Shared::GizmosChangeColor>(splineColor));
    try
    {
        // Five nodes at a resolution of 20 give 100 lines; with no steps the loop draws nothing.
        const float steps = float(Ref<Nodes>(nodes)->get_Count()) * displayResolution;
        Vector3 p = GetPosition(0.0f);
        for (int32_t i = 1; float(i) <= steps; ++i)
        {
            const Vector3 q = GetPosition(float(i) / steps);
            OrrinEngine::Gizmos::DrawLine(p, q);
            p = q;
        }
    }
    catch (...)
    {
        // The scope is a script object with an explicit Dispose, so it has to be ended on the
        // failing path as well as the normal one.
        scope->Dispose();
        throw;
    }
    scope->Dispose();
}

void LinearSplineSolver::Build()
{
    const int32_t n = Ref<Nodes>(nodes)->get_Count();
    // Segment 0 starts at 0 and is not stored, which leaves n - 2 starts for n - 1 segments. The
    // max keeps the capacity from going negative for short lists.
    segmentStartLocations = ScriptRuntime::New<SegmentTable>(std::max(n - 2, 0));
    segmentDistances = ScriptRuntime::New<SegmentTable>(std::max(n - 1, 0));
    PathLength = 0.0f;
    for (int32_t k = 0; k + 1 < n; ++k)
    {
        const float length = Vector3::Distance(NodePosition(k), NodePosition(k + 1));
        segmentDistances->Add(k, length);
        PathLength += length;
    }
    float sum = 0.0f;
    for (int32_t k = 0; k + 1 < segmentDistances->get_Count(); ++k)
    {
        sum += segmentDistances->get_Item(k);
        // A path of no length starts every segment at its beginning.
        segmentStartLocations->Add(k + 1, PathLength > 0.0f ? sum / PathLength : 0.0f);
    }
}

Vector3 LinearSplineSolver::GetPositionOnPath(float time)
{
    const int32_t n = Ref<Nodes>(nodes)->get_Count();
    // With a single segment the fraction of length is the interpolation factor, so no table is
    // needed; two nodes must exist.
    if (n <= 2)
        return Vector3::Lerp(NodePosition(0), NodePosition(1), time);
    currentSegment = 0;
    for (const auto& start : *Ref<SegmentTable>(segmentStartLocations))
    {
        // Starts were added in rising order, so the first one not below the fraction ends the
        // search. A fraction exactly on a start stays with the earlier segment and lands on its
        // end, which is the same point.
        if (!(start.value < time))
            break;
        currentSegment = start.key;
    }
    // What is left after whole segments are taken off is the distance into the current one. With
    // lengths 2, 3 and 5 and a fraction of 0.4, the distance 4 less 2 leaves 2, two thirds of the
    // way along segment 1.
    float remaining = PathLength * time;
    for (int32_t k = 0; k < currentSegment; ++k)
        remaining -= segmentDistances->get_Item(k);
    const float length = segmentDistances->get_Item(currentSegment);
    return Vector3::Lerp(NodePosition(currentSegment), NodePosition(currentSegment + 1),
                         length > 0.0f ? remaining / length : 0.0f);
}

void LinearSplineSolver::Close()
{
    Nodes* list = Ref<Nodes>(nodes).Get();
    // Compares squared distance, so ends within about 0.00001 of each other count as already
    // closed. Otherwise the first keyframe itself is added again, and moving it later moves both
    // ends.
    if ((NodePosition(0) - NodePosition(list->get_Count() - 1)).get_sqrMagnitude() >= 9.99999944e-11f)
        list->Add((*list)[0]);
}

Vector3 QuadraticSplineSolver::GetPosition(float t)
{
    const float d = 1.0f - t;
    // Nodes 0 and 2 are the ends and node 1 is the control that bends the curve. The weights sum
    // to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return NodePosition(0) * (d * d) + NodePosition(1) * (2.0f * d * t) + NodePosition(2) * (t * t);
}

void QuadraticSplineSolver::Display(OrrinEngine::Color)
{
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Draws the two legs to the control point in red, ignoring the spline's own colour.
    OrrinEngine::Gizmos::DrawLine(NodePosition(0), NodePosition(1));
    OrrinEngine::Gizmos::DrawLine(NodePosition(1), NodePosition(2));
}

float QuadraticSplineSolver::quadBezierLength(Vector3 startPoint, Vector3 controlPoint, Vector3 endPoint)
{
    const Vector3 c0 = controlPoint - startPoint;
    const Vector3 c1 = startPoint - controlPoint * 2.0f + endPoint;
    // The control is midway between the ends, so the curve is a straight line covered at constant
    // speed. Start 0, control 1 and end 2 give 2 * 1 = 2. The general formula would divide by a
    // zero a.
    if (c1 == Vector3(0.0f, 0.0f, 0.0f))
        return 2.0f * c0.get_magnitude();
    // The squared speed along the curve is a * t * t + b * t + c; the return below is the exact
    // integral of its square root from 0 to 1.
    const float a = 4.0f * Vector3::Dot(c1, c1);
    const float b = 8.0f * Vector3::Dot(c0, c1);
    const float c = 4.0f * Vector3::Dot(c0, c0);
    const float abc = std::sqrt(a + b + c);
    const float ac = std::sqrt(a * c);
    return ((2.0f * a + b) * abc - b * std::sqrt(c)) / (4.0f * a) +
           (4.0f * a * c - b * b) / (8.0f * std::pow(a, 1.5f)) *
               (std::log(2.0f * a + b + 2.0f * std::sqrt(a * (a + b + c))) - std::log(b + 2.0f * ac));
}

Vector3 CubicBezierSplineSolver::GetPosition(float t)
{
    const float d = 1.0f - t;
    // The node order is start, end, first control, second control, so nodes 2 and 3 take the
    // middle weights and the curve ends on node 1. At t = 0.5 the ends weigh 0.125 each and the
    // controls 0.375 each.
    return NodePosition(0) * (d * d * d) + NodePosition(2) * (3.0f * d * d * t) + NodePosition(3) * (3.0f * d * t * t) +
           NodePosition(1) * (t * t * t);
}

void CubicBezierSplineSolver::Display(OrrinEngine::Color)
{
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Each handle joins an end to its own control: start with node 2, end with node 3.
    OrrinEngine::Gizmos::DrawLine(NodePosition(0), NodePosition(2));
    OrrinEngine::Gizmos::DrawLine(NodePosition(3), NodePosition(1));
}

Vector3 CatmullRomSplineSolver::GetPosition(float t)
{
    const int32_t n = Ref<Nodes>(nodes)->get_Count();
    // The first and last nodes only shape the curve, which runs from node 1 to node n - 2. Six
    // nodes therefore give three sections.
    const int32_t sections = n - 3;
    // A parameter below 0 stays on the first section instead of reaching a negative node.
    const int32_t i = std::clamp(int32_t(std::floor(t * float(sections))), 0, std::max(n - 4, 0));
    // Position within the section. With six nodes, t = 0.5 gives 1.5, so section 1 and u = 0.5. At
    // t = 1 the clamp holds section 2 with u = 1, which lands on node 4 without reading past the
    // list.
    const float u = t * float(sections) - float(i);
    const Vector3 a = NodePosition(i);
    const Vector3 b = NodePosition(i + 1);
    const Vector3 c = NodePosition(i + 2);
    const Vector3 d = NodePosition(i + 3);
    // The cubic gives b at u = 0 and c at u = 1, so neighbouring sections meet on their shared
    // node.
    return ((a * -1.0f + b * 3.0f - c * 3.0f + d) * (u * u * u) + (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) +
            (c - a) * u + b * 2.0f) *
           0.5f;
}

void CatmullRomSplineSolver::Display(OrrinEngine::Color)
{
    const int32_t n = Ref<Nodes>(nodes)->get_Count();
    if (n < 2)
        return;
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Shows the two outer control legs, which the curve itself does not follow.
    OrrinEngine::Gizmos::DrawLine(NodePosition(0), NodePosition(1));
    OrrinEngine::Gizmos::DrawLine(NodePosition(n - 1), NodePosition(n - 2));
}

void CatmullRomSplineSolver::Close()
{
    Nodes* list = Ref<Nodes>(nodes).Get();
    // Takes off the old outer control nodes, as a loop needs new ones. The second index is
    // computed after the first removal has shortened the list.
    list->RemoveAt(0);
    list->RemoveAt(list->get_Count() - 1);
    // Compares keyframe objects and not positions: a different keyframe at the same place still
    // gets the first one added after it.
    if ((*list)[0] != (*list)[list->get_Count() - 1])
        list->Add((*list)[0]);
    const int32_t m = list->get_Count();
    const Vector3 n0 = NodePosition(0);
    const Vector3 n1 = NodePosition(1);
    // The entry at m - 1 is the first keyframe again, so m - 2 is the last node before the loop
    // closes.
    const Vector3 nl = NodePosition(m - 2);
    const float d01 = Vector3::Distance(n0, n1);
    const float d0l = Vector3::Distance(n0, nl);
    // A node on top of the first one would make the ratios infinite and the controls not numbers: the controls
    // then sit on the first node, which keeps the loop through its nodes.
    const auto ratio = [](float over, float under) { return under > 0.0f ? over / under : 0.0f; };
    Ref<SplineKeyframe> endControl(ScriptRuntime::New<SplineKeyframe>());
    // Each new control lies on the line from the first node to one neighbour, at the other
    // neighbour's distance. With n1 at distance 2 and nl at 4, this one sits 4 towards n1 and the
    // start control 2 towards nl. The curve then leaves and re-enters the first node in the same
    // direction, without a corner.
    endControl->position = n0 + (n1 - n0) * ratio(d0l, d01);
    Ref<SplineKeyframe> startControl(ScriptRuntime::New<SplineKeyframe>());
    startControl->position = n0 + (nl - n0) * ratio(d01, d0l);
    // Inserted only after the positions were read, because it shifts every index by one. A list of
    // 6 nodes ends up with 7: four kept, the repeated first and two controls.
    list->Insert(0, startControl.Get());
    list->Add(endControl.Get());
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::SplineKeyframe, OrrinEngine::ScriptableObject, "RevuRizad", "SplineKeyframe",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(position);
    SCRIPT_METHOD(get_Position);
    SCRIPT_METHOD(set_Position);
}

SCRIPT_DEFINE_ABSTRACT_CLASS(RevuRizad::AbstractSplineSolver, OrrinEngine::ScriptableObject, "RevuRizad",
                             "AbstractSplineSolver", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::AbstractSplineSolver;
    SCRIPT_FIELD(nodes, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(segmentTimeForDistance, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(PathLength, kFieldPublic | kFieldNotSerialized);
    // The base versions are registered under the plain script names, and a solver's Override must
    // use the same name to replace one.
    builder.Virtual<&Self::BaseBuild>("Build");
    builder.Virtual<&Self::BaseGetPositionOnPath>("GetPositionOnPath");
    builder.Virtual<&Self::BaseDisplay>("Display");
    builder.Virtual<&Self::BaseClose>("Close");
    builder.Virtual<&Self::BaseGetPosition>("GetPosition");
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Reverse);
}

SCRIPT_DEFINE_CLASS(RevuRizad::LinearSplineSolver, RevuRizad::AbstractSplineSolver, "RevuRizad", "LinearSplineSolver",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::LinearSplineSolver;
    SCRIPT_FIELD(segmentStartLocations, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(segmentDistances, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(currentSegment, kFieldPrivate | kFieldNotSerialized);
    // Replaces both the measuring and the lookup, which belong together because they share the two
    // segment tables.
    builder.Override<&Self::Build>("Build");
    builder.Override<&Self::GetPositionOnPath>("GetPositionOnPath");
    builder.Override<&Self::GetPosition>("GetPosition");
    builder.Override<&Self::Close>("Close");
    builder.Override<&Self::Display>("Display");
}

SCRIPT_DEFINE_CLASS(RevuRizad::QuadraticSplineSolver, RevuRizad::AbstractSplineSolver, "RevuRizad",
                    "QuadraticSplineSolver", Game::GetScriptImage)
{
    using Self = RevuRizad::QuadraticSplineSolver;
    // Build and GetPositionOnPath are not overridden here, so lengths for this solver come from
    // the base's sampled table.
    builder.Override<&Self::GetPosition>("GetPosition");
    builder.Override<&Self::Display>("Display");
    builder.Override<&Self::Close>("Close");
    SCRIPT_METHOD(quadBezierLength);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CubicBezierSplineSolver, RevuRizad::AbstractSplineSolver, "RevuRizad",
                    "CubicBezierSplineSolver", Game::GetScriptImage)
{
    using Self = RevuRizad::CubicBezierSplineSolver;
    builder.Override<&Self::GetPosition>("GetPosition");
    builder.Override<&Self::Display>("Display");
    builder.Override<&Self::Close>("Close");
}

SCRIPT_DEFINE_CLASS(RevuRizad::CatmullRomSplineSolver, RevuRizad::AbstractSplineSolver, "RevuRizad",
                    "CatmullRomSplineSolver", Game::GetScriptImage)
{
    using Self = RevuRizad::CatmullRomSplineSolver;
    builder.Override<&Self::GetPosition>("GetPosition");
    builder.Override<&Self::Display>("Display");
    builder.Override<&Self::Close>("Close");
}
