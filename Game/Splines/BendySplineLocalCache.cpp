/*
 * Carries a spline's cached samples from world space into the local space of its control points
 * and back. Capture stores them relative to each control point's transform, and Restore sends them
 * through that transform as it stands then, writing into the segment's existing arrays. Capture
 * has to come first.
 */
#include "Game/Splines/BendySplineLocalCache.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Matrix4x4;
using OrrinEngine::Vector3;

void ControlPointCache::Capture(BendySplineSegment* cp)
{
    ScriptRuntime::Ref<BendySplineSegment> point(cp);
    const int32_t g = ScriptRuntime::Ref<BendySpline>(point->get_Spline())->Granularity;
    // Granularity counts steps, and both ends are sampled: 10 steps need 11 entries.
    Approximation = Vector3Array::New(g + 1);
    ApproximationUp = Vector3Array::New(g + 1);
    ApproximationT = Vector3Array::New(g + 1);
    // Positions take the full transform, up vectors and tangents leave out its translation.
    // Nothing is renormalised, so a scale that differs at Restore changes their length.
    const Matrix4x4 toLocal = point->get_Transform()->get_worldToLocalMatrix();
    for (int32_t i = 0; i <= g; ++i)
    {
        (*Approximation)[i] = toLocal.MultiplyPoint3x4((*point->Approximation)[i]);
        (*ApproximationUp)[i] = toLocal.MultiplyVector((*point->ApproximationUp)[i]);
        (*ApproximationT)[i] = toLocal.MultiplyVector((*point->ApproximationT)[i]);
    }
}

void ControlPointCache::Restore(BendySplineSegment* cp)
{
    ScriptRuntime::Ref<BendySplineSegment> point(cp);
    // All samples of a segment follow the control point it starts at, its last one too, so a joint
    // stays closed only when both neighbours move alike.
    const Matrix4x4 toWorld = point->get_Transform()->get_localToWorldMatrix();
    const int32_t g = ScriptRuntime::Ref<BendySpline>(point->get_Spline())->Granularity;
    for (int32_t i = 0; i <= g; ++i)
    {
        (*point->Approximation)[i] = toWorld.MultiplyPoint3x4((*Approximation)[i]);
        (*point->ApproximationUp)[i] = toWorld.MultiplyVector((*ApproximationUp)[i]);
        (*point->ApproximationT)[i] = toWorld.MultiplyVector((*ApproximationT)[i]);
    }
}

void BendySplineLocalCache::Capture(BendySpline* spline)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    const int32_t count = checked->get_Count();
    segments = ScriptRuntime::ArrayOf<ControlPointCache*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        ControlPointCache* cache = ScriptRuntime::New<ControlPointCache>();
        (*segments)[i] = cache;
        cache->Capture(checked->get_Item(i));
    }
}

void BendySplineLocalCache::Restore(BendySpline* spline)
{
    ScriptRuntime::Ref<BendySpline> checked(spline);
    // Runs over the captured segments, so the spline needs at least that many.
    for (int32_t i = 0; i < ScriptRuntime::Ref<ScriptRuntime::ArrayOf<ControlPointCache*>>(segments)->get_Length();
         ++i)
        (*segments)[i]->Restore(checked->get_Item(i));
}

}

SCRIPT_DEFINE_CLASS(Game::ControlPointCache, System::Object, "", "ControlPointCache", Game::GetScriptImage)
{
    SCRIPT_FIELD(Approximation);
    SCRIPT_FIELD(ApproximationUp);
    SCRIPT_FIELD(ApproximationT);
    SCRIPT_METHOD(Capture);
    SCRIPT_METHOD(Restore);
}

SCRIPT_DEFINE_CLASS(Game::BendySplineLocalCache, System::Object, "", "BendySplineLocalCache", Game::GetScriptImage)
{
    SCRIPT_FIELD(segments);
    SCRIPT_METHOD(Capture);
    SCRIPT_METHOD(Restore);
}
