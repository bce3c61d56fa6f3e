/*
 * Draws a spline's baked form as gizmos and, on each update, fills fields that show how the spline
 * converts between its own parameter and distance. Both paths first ask SplineWith for a usable
 * spline and do nothing without one. Drawing bakes anew on every call, as a straight line or as a
 * full curve, so no baked state is kept between calls.
 */
#include "Game/Splines/BendyBakedTests.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyBaked.h"
#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/BendyBakedLine.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/BendySplineSegment.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Color;
using OrrinEngine::Gizmos;
using OrrinEngine::Vector3;

// The alive test has to come first, because the other two call into the spline. Drawing passes
// false for initialised and so also accepts a spline that does not yet report itself initialised.
BendySpline* BendyBakedTests::SplineWith(int32_t minimumPoints, bool initialised)
{
    ScriptRuntime::Ref<BendySpline> spline = get_gameObject()->GetComponent<BendySpline>();
    if (!ObjectAlive(spline.Get()) || (initialised && !spline->get_IsInitialized()) ||
        spline->get_ControlPointCount() < minimumPoints)
        return nullptr;
    return spline.Get();
}

void BendyBakedTests::Update()
{
    BendySpline* spline = SplineWith(2, true);
    if (spline == nullptr)
        return;
    isStraight = BendySpline_IsStraightLine::IsStraightLine(spline, BendyBakedFactory::kStraightAngle);
    // A round trip: t becomes a distance, and that distance becomes a parameter again.
    // distanceFromT therefore holds a TF to compare with t, not a distance.
    distanceToT = spline->TFToDistance(t);
    distanceFromT = spline->DistanceToTF(distanceToT);
}

void BendyBakedTests::OnDrawGizmos()
{
    if (ShowGizmos)
        DrawBaked(false);
}

void BendyBakedTests::OnDrawGizmosSelected()
{
    if (ShowGizmos)
        DrawBaked(true);
}

void BendyBakedTests::DrawBaked(bool selected)
{
    BendySpline* spline = SplineWith(2, false);
    if (spline == nullptr)
        return;
    IBendyBaked* baked = nullptr;
    BendySplineSegment* first = BendySpline_GetLastControlPoint::GetFirstControlPoint(spline);
    BendySplineSegment* last = BendySpline_GetLastControlPoint::GetLastControlPoint(spline);
    Color color(0.0f, 1.0f, 0.0f, 1.0f);
    // Uses the same angle limit as Update. Orange marks the straight line, green the full curve.
    if (UseStraightLineOptimisations &&
        BendySpline_IsStraightLine::IsStraightLine(spline, BendyBakedFactory::kStraightAngle))
    {
        baked = ScriptRuntime::New<BendyBakedLine>(spline->get_gameObject()->get_name(), first->get_Position(),
                                                  last->get_Position(), first->get_Transform()->get_rotation());
        color = Color(1.0f, 0.5f, 0.0f, 1.0f);
    }
    else
        baked = ScriptRuntime::New<BendyBaked>(spline, -1);
    ScriptRuntime::Ref<IBendyBaked> shown(baked);
    shown->set_ShowApproximation(true);
    shown->set_ShowOrientation(true);
    shown->set_ShowTangents(true);
    shown->DrawGizmos(selected, color, -1);
    // The markers below are given in world positions, so any matrix left over from DrawGizmos is
    // reset first.
    Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
    if (!ObjectAlive(nearestTest))
        return;
    const Vector3 p = nearestTest->get_position();
    float tf = 0.0f;
    // This call fills tf, which the sphere then uses. Red shows the baked answer and green the
    // spline's own; where both agree, the 1.1 wide red cube encloses the 1.0 wide green one.
    const Vector3 nearest = shown->GetNearestPointOnApproximation(p, tf);
    Gizmos::set_color(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Gizmos::DrawWireCube(nearest, Vector3(1.1f, 1.1f, 1.1f));
    Gizmos::DrawSphere(shown->Interpolate(tf), 0.125f);
    Gizmos::set_color(Color(0.0f, 1.0f, 0.0f, 1.0f));
    Gizmos::DrawWireCube(spline->Interpolate(spline->GetNearestPointTF(p)), Vector3(1.0f, 1.0f, 1.0f));
}

}

SCRIPT_DEFINE_CLASS(Game::BendyBakedTests, OrrinEngine::ScriptBehaviour, "", "BendyBakedTests", Game::GetScriptImage)
{
    SCRIPT_METHOD(Update, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDrawGizmos, ScriptRuntime::kMethodPrivate);
    SCRIPT_FIELD(ShowGizmos);
    SCRIPT_FIELD(UseStraightLineOptimisations);
    SCRIPT_FIELD(nearestTest);
    SCRIPT_FIELD(t);
    SCRIPT_FIELD(distanceToT);
    SCRIPT_FIELD(distanceFromT);
    SCRIPT_FIELD(isStraight);
    SCRIPT_METHOD(OnDrawGizmosSelected);
    SCRIPT_METHOD(DrawBaked);
}
