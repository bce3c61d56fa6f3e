/*
 * Moves the end control points of a spline so that it continues one neighbour and runs into
 * another. Update triggers the work, and each Align overload reduces its input to the next: first
 * a component with its fields, then three splines, then plain end poses. The pose overload makes
 * sure there are enough control points, lays out the two ends separately and refreshes the target
 * once at the end. With no live target, or with neither side to align, nothing is changed.
 */
#include "Game/Track/Deform/AlignSpline.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

namespace
{

// Control points and poses are read only after this, so a spline that has not been initialised yet
// gets its refresh first.
void AlignSplineReady(BendySpline* spline)
{
    if (!spline->get_IsInitialized())
        spline->RefreshImmediately();
}

// The pose of an end control point of a neighbour, refreshed first when it is not ready.
void AlignSplineEnd(BendySpline* spline, bool last, Vector3& position, Quaternion& rotation)
{
    AlignSplineReady(spline);
    auto* points = spline->get_ControlPoints();
    Ref<BendySplineSegment> end(points->get_Item(last ? points->get_Count() - 1 : 0));
    position = end->get_Position();
    rotation = Ref<OrrinEngine::Transform>(end->get_Transform())->get_rotation();
}

// How far along the laid-out stretch point i of n lies, 0 to 1; a single point sits on the end.
float AlignSplineFraction(int32_t i, int32_t n)
{
    return n > 1 ? float(i) / float(n - 1) : 0.0f;
}

// A null rotation moves the point and leaves its present rotation alone.
void AlignSplinePlace(BendySpline* target, int32_t index, Vector3 position, const Quaternion* rotation)
{
    Ref<BendySplineSegment> cp(target->get_ControlPoints()->get_Item(index));
    Ref<OrrinEngine::Transform> t(cp->get_Transform());
    t->set_position(position);
    if (rotation != nullptr)
        t->set_rotation(*rotation);
}
}

void AlignSpline::Update()
{
    // execute is a one-shot request, cleared below after the alignment, while executeAlways
    // repeats the work on every Update until it is switched off.
    if (!execute && !executeAlways)
        return;
    Align(alignDistance);
    execute = false;
}

void AlignSpline::Align(float distance)
{
    // The target is looked up again on each call, so whatever was stored in targetSpline is
    // replaced by the spline on this object.
    targetSpline = get_gameObject()->GetComponent<BendySpline>().Get();
    Align(targetSpline, incommingAlign, outgoingAlign, distance, kMinCPsPerConn);
}

void AlignSpline::Align(BendySpline* target, BendySpline* incomming, BendySpline* outgoing, float distance,
                        int32_t minCPsPerConn)
{
    const bool alignIn = ObjectAlive(incomming);
    const bool alignOut = ObjectAlive(outgoing);
    if (!ObjectAlive(target) || (!alignIn && !alignOut))
        return;
    Vector3 posIn, posOut;
    Quaternion rotIn = Quaternion::get_identity();
    Quaternion rotOut = Quaternion::get_identity();
    // The incoming neighbour is met at its last control point and the outgoing one at its first. A
    // side without a live spline keeps its default pose, which is not read because its flag is
    // false.
    if (alignIn)
        AlignSplineEnd(incomming, true, posIn, rotIn);
    if (alignOut)
        AlignSplineEnd(outgoing, false, posOut, rotOut);
    Align(target, alignIn, posIn, rotIn, alignOut, posOut, rotOut, distance, distance, minCPsPerConn);
}

void AlignSpline::Align(BendySpline* target, bool alignIn, Vector3 posIncomming, Quaternion rotIncomming,
                        bool alignOut, Vector3 posOutgoing, Quaternion rotOutgoing, float alignDistanceIn,
                        float alignDistanceOut, int32_t minCPsPerConn)
{
    if (!ObjectAlive(target) || (!alignIn && !alignOut))
        return;
    AlignSplineReady(target);
    // One point per connection would space the points by 0 / 0.
    const int32_t perConnection = minCPsPerConn < 2 ? 2 : minCPsPerConn;
    const int32_t connections = (alignIn ? 1 : 0) + (alignOut ? 1 : 0);
    // Both sides together need two full groups, so 3 per connection gives 6 points and the groups
    // cannot overlap. A single side needs one more than its group, here 4, which leaves a point to
    // shape the rest of the spline.
    const int32_t needed = connections * perConnection + (connections == 1 ? 1 : 0);
    // Points are only added, and a longer spline keeps its extra ones where they are. Each
    // addition refers to point 0, so a target that is too short must already have at least one
    // point.
    while (target->get_ControlPointCount() < needed)
        target->Add(target->get_ControlPoints()->get_Item(0), false);
    if (alignIn)
        AlignToIncommingSpline(target, posIncomming, rotIncomming, perConnection, alignDistanceIn);
    if (alignOut)
        AlignToOutgoingSpline(target, posOutgoing, rotOutgoing, perConnection, alignDistanceOut);
    // The additions above were told not to refresh, so this one call brings the spline up to date
    // with all the moved points.
    target->RefreshImmediately();
}

void AlignSpline::AlignToIncommingSpline(BendySpline* target, Vector3 posIn, Quaternion rotIn, int32_t alignCPs,
                                         float distance)
{
    Ref<BendySpline> spline(target);
    // The incoming end's forward axis. Squaring the fraction below packs the points near the
    // joint: with 3 points and a distance of 5 they lie 0, 1.25 and 5 along it. Only the point on
    // the joint also takes the neighbour's rotation.
    const Vector3 u = (rotIn * Vector3(0.0f, 0.0f, 1.0f)).get_normalized();
    for (int32_t i = 0; i < alignCPs; ++i)
    {
        const float f = AlignSplineFraction(i, alignCPs);
        AlignSplinePlace(spline.Get(), i, posIn + u * (distance * f * f), i == 0 ? &rotIn : nullptr);
    }
}

void AlignSpline::AlignToOutgoingSpline(BendySpline* target, Vector3 posOut, Quaternion rotOut, int32_t alignCPs,
                                        float distance)
{
    Ref<BendySpline> spline(target);
    // Points backwards from the outgoing start, because this group has to lie before it.
    const Vector3 w = (rotOut * Vector3(0.0f, 0.0f, -1.0f)).get_normalized();
    for (int32_t i = 0; i < alignCPs; ++i)
    {
        const float f = AlignSplineFraction(i, alignCPs);
        // Counts from the far end: in a spline of 6 points, i = 0, 1, 2 places points 5, 4 and 3.
        const int32_t index = spline->get_ControlPointCount() - 1 - i;
        AlignSplinePlace(spline.Get(), index, posOut + w * (distance * f * f), i == 0 ? &rotOut : nullptr);
    }
}

}

SCRIPT_DEFINE_CLASS(Game::AlignSpline, OrrinEngine::ScriptBehaviour, "", "AlignSpline", Game::GetScriptImage)
{
    using Self = Game::AlignSpline;
    using OrrinEngine::Quaternion;
    using OrrinEngine::Vector3;
    SCRIPT_FIELD(incommingAlign);
    SCRIPT_FIELD(outgoingAlign);
    SCRIPT_FIELD(targetSpline);
    SCRIPT_FIELD(alignDistance);
    SCRIPT_FIELD(execute);
    SCRIPT_FIELD(executeAlways);
    builder.Constant("kMinCPsPerConn", Self::kMinCPsPerConn);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    // Three overloads share the script name "Align", so each cast picks out one signature.
    builder.Method<static_cast<void (Self::*)(float)>(&Self::Align)>("Align");
    builder.Method<static_cast<void (*)(Game::BendySpline*, Game::BendySpline*, Game::BendySpline*, float, int32_t)>(
        &Self::Align)>("Align");
    builder.Method<static_cast<void (*)(Game::BendySpline*, bool, Vector3, Quaternion, bool, Vector3, Quaternion, float,
                                        float, int32_t)>(&Self::Align)>("Align");
    SCRIPT_METHOD(AlignToIncommingSpline);
    SCRIPT_METHOD(AlignToOutgoingSpline);
}
