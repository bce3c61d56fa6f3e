/*
 * Decides between two baked forms by one straightness test and hands the result back through the
 * shared interface, so callers need not know which they hold. Create builds a new object. Rebake
 * runs the same test first, then checks whether the previous object has the chosen form; if so it
 * is refilled in place and returned, otherwise the call falls through to Create. A rebake
 * therefore changes what every holder of the previous object sees, and callers must keep the
 * returned pointer because it may be a different object.
 */
#include "Game/Splines/BendyBakedFactory.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendyBaked.h"
#include "Game/Splines/BendyBakedLine.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/BendySplineSegment.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Matrix4x4;
using OrrinEngine::Quaternion;

IBendyBaked* BendyBakedFactory::Create(BendySpline* source, int32_t granularity)
{
    return Create(source, Matrix4x4::get_identity(), granularity);
}

IBendyBaked* BendyBakedFactory::Create(BendySpline* source, Matrix4x4 transform, int32_t granularity)
{
    ScriptRuntime::Ref<BendySpline> spline(source);
    // The flag is read first, so while it is set the straightness test is not run and the source
    // goes on to the sampled form.
    if (!disableStraightLines && BendySpline_IsStraightLine::IsStraightLine(spline.Get(), kStraightAngle))
    {
        BendySplineSegment* first = BendySpline_GetLastControlPoint::GetFirstControlPoint(spline.Get());
        BendySplineSegment* last = BendySpline_GetLastControlPoint::GetLastControlPoint(spline.Get());
        // Only the two end control points survive in a line. Their positions go through the whole
        // matrix, while the rotation takes just the matrix's rotation part, placed in front of the
        // first point's own; the last point's rotation is not used. A matrix that only moves by
        // (0, 5, 0) shifts both ends and leaves the rotation alone.
        return ScriptRuntime::New<BendyBakedLine>(
            spline->get_gameObject()->get_name(), transform.MultiplyPoint(first->get_Position()),
            transform.MultiplyPoint(last->get_Position()),
            Matrix44_GetRotation::GetRotation(transform) * first->get_Transform()->get_rotation());
    }
    return ScriptRuntime::New<BendyBaked>(spline.Get(), transform, granularity);
}

IBendyBaked* BendyBakedFactory::Rebake(IBendyBaked* previous, BendySpline* source)
{
    System::Object* old = previous != nullptr ? previous->AsObject() : nullptr;
    ScriptRuntime::Ref<BendySpline> spline(source);
    if (!disableStraightLines && BendySpline_IsStraightLine::IsStraightLine(spline.Get(), kStraightAngle))
    {
        auto* line = ScriptRuntime::As<BendyBakedLine>(old);
        // With no previous object, or one that is a sampled curve, there is no line to refill, so
        // a new one is made.
        if (line == nullptr)
            return Create(source, -1);
        ScriptRuntime::Ref<OrrinEngine::GameObject> owner(spline->get_gameObject());
        BendySplineSegment* first = BendySpline_GetLastControlPoint::GetFirstControlPoint(spline.Get());
        BendySplineSegment* last = BendySpline_GetLastControlPoint::GetLastControlPoint(spline.Get());
        // Create without a matrix bakes with the identity too, which keeps a refilled line equal
        // to a new one.
        const Matrix4x4 transform = Matrix4x4::get_identity();
        // The name string already held is kept while it still matches the object's name; get_name
        // is called only when the name is null or has changed.
        line->Reset(line->name != nullptr && owner->NameEquals(line->name) ? line->name : owner->get_name(),
                    transform.MultiplyPoint(first->get_Position()), transform.MultiplyPoint(last->get_Position()),
                    Matrix44_GetRotation::GetRotation(transform) * first->get_Transform()->get_rotation());
        return line;
    }
    auto* curve = ScriptRuntime::As<BendyBaked>(old);
    if (curve == nullptr)
        return Create(source, -1);
    // Granularity -1 selects the spline's own, as in the Create call above.
    curve->InitialiseWithBendy(source, Matrix4x4::get_identity(), -1);
    return curve;
}

IBendyBaked* BendyBakedFactory::Rebake(IBendyBaked* previous, Vector3Array* controlPointPositions,
                                       QuaternionArray* controlPointRotations, int32_t granularity)
{
    System::Object* old = previous != nullptr ? previous->AsObject() : nullptr;
    ScriptRuntime::Ref<Vector3Array> points(controlPointPositions);
    if (!disableStraightLines &&
        BendySpline_IsStraightLine::IsStraightLine(points.Get(), controlPointRotations, kStraightAngle))
    {
        auto* line = ScriptRuntime::As<BendyBakedLine>(old);
        if (line == nullptr)
            return Create(controlPointPositions, controlPointRotations, granularity);
        // Points between the first and last are dropped. If (0,0,0), (1,0,0), (3,0,0) passes as
        // straight, the line has length 3 and two control points, and tf 0.5 is x = 1.5, not the
        // old middle point.
        line->Reset(nullptr, (*points)[0], (*points)[points->get_Length() - 1],
                    controlPointRotations != nullptr ? (*controlPointRotations)[0] : Quaternion::get_identity());
        return line;
    }
    auto* curve = ScriptRuntime::As<BendyBaked>(old);
    if (curve == nullptr)
        return Create(controlPointPositions, controlPointRotations, granularity);
    // The name and the four drawing flags go back to their declared defaults, since a curve made
    // from bare points has no source to name it; otherwise the values of the previous bake would
    // carry over.
    curve->name = nullptr;
    curve->ShowControlPoints = curve->ShowApproximation = curve->ShowOrientation = curve->ShowTangents = false;
    curve->InitialiseWithControlPoints(points.Get(), controlPointRotations, granularity);
    return curve;
}

IBendyBaked* BendyBakedFactory::Create(Vector3Array* controlPointPositions, QuaternionArray* controlPointRotations,
                                       int32_t granularity)
{
    ScriptRuntime::Ref<Vector3Array> points(controlPointPositions);
    // This must stay the same test, with the same angle, as in the matching Rebake, or the two
    // would choose different forms for the same points.
    if (!disableStraightLines &&
        BendySpline_IsStraightLine::IsStraightLine(points.Get(), controlPointRotations, kStraightAngle))
        return ScriptRuntime::New<BendyBakedLine>(
            nullptr, (*points)[0], (*points)[points->get_Length() - 1],
            controlPointRotations != nullptr ? (*controlPointRotations)[0] : Quaternion::get_identity());
    return ScriptRuntime::New<BendyBaked>(points.Get(), controlPointRotations, granularity);
}

}

// Makes the flag and the three Create overloads known to the script runtime.
SCRIPT_DEFINE_CLASS(Game::BendyBakedFactory, System::Object, "", "BendyBakedFactory", Game::GetScriptImage)
{
    using Self = Game::BendyBakedFactory;
    using Game::BendySpline;
    using Game::IBendyBaked;
    builder.StaticField<&Self::disableStraightLines>("disableStraightLines");
    // Create is overloaded, so each cast picks one signature before its address can be a template
    // argument.
    builder.Method<static_cast<IBendyBaked* (*)(BendySpline*, int32_t)>(&Self::Create)>("Create");
    builder.Method<static_cast<IBendyBaked* (*)(BendySpline*, OrrinEngine::Matrix4x4, int32_t)>(&Self::Create)>(
        "Create");
    builder.Method<static_cast<IBendyBaked* (*)(Self::Vector3Array*, Self::QuaternionArray*, int32_t)>(
        &Self::Create)>("Create");
}
