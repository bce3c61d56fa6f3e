/*
 * Registers the BendySpline class with the script runtime, so that script code can find it by
 * name, reach its state and call it. The definition ties the C++ type to its base class and image,
 * then adds lifecycle methods, fields, methods and finally overrides of inherited methods. Nothing
 * is computed here. C++ members are checked at compile time, but names given as strings are plain
 * text and have to be kept right by hand.
 */
#include "Game/Splines/BendySpline.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

// The bendy spline as the script runtime sees it.

SCRIPT_DEFINE_CLASS(Game::BendySpline, Game::BendySplineBase, "", "BendySpline", Game::GetScriptImage)
{
    SCRIPT_METHOD(OnEnable, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDisable, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Start, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Update, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDestroy, ScriptRuntime::kMethodPrivate);
    using namespace ScriptRuntime;
    using Self = Game::BendySpline;
    using Game::BendyClamping;
    using Game::BendySplineSegment;
    using Vector3 = OrrinEngine::Vector3;
    // The settings from here to ShowConnections pass no flag. Segments read several of them
    // directly, such as Granularity and Interpolation, so samples already stored keep the old
    // setting until they are rebuilt.
    SCRIPT_FIELD(Interpolation);
    SCRIPT_FIELD(Closed);
    SCRIPT_FIELD(AutoEndTangents);
    SCRIPT_FIELD(InitialUpVector);
    SCRIPT_FIELD(Orientation);
    SCRIPT_FIELD(SetControlPointRotation);
    SCRIPT_FIELD(Swirl);
    SCRIPT_FIELD(SwirlTurns);
    SCRIPT_FIELD(Granularity);
    SCRIPT_FIELD(ShowApproximation);
    SCRIPT_FIELD(ShowOrientation);
    SCRIPT_FIELD(ShowTangents);
    SCRIPT_FIELD(AutoRefresh);
    SCRIPT_FIELD(AutoRefreshLength);
    SCRIPT_FIELD(AutoRefreshOrientation);
    SCRIPT_FIELD(UserValueSize);
    SCRIPT_FIELD(ShowUserValues);
    SCRIPT_FIELD(ShowLabels);
    SCRIPT_FIELD(Tension);
    SCRIPT_FIELD(Continuity);
    SCRIPT_FIELD(Bias);
    SCRIPT_FIELD(ShowGizmos);
    SCRIPT_FIELD(ShowControlPoints);
    SCRIPT_FIELD(ShowConnections);
    // Private, yet without the not-serialized flag that the next two fields carry. A segment looks
    // itself up in mControlPoints and mSegments to learn its two indices.
    SCRIPT_FIELD(mControlPoints, kFieldPrivate);
    SCRIPT_FIELD(mSegments, kFieldPrivate);
    SCRIPT_FIELD(mStepSize, kFieldPrivate);
    // The flags are joined with a bitwise or: visible, but kept out of serialized data.
    // isRefreshing is passing state that a segment reads before it starts a hierarchy refresh on a
    // connected spline.
    SCRIPT_FIELD(skipDeinitialiseOnDisable, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(isRefreshing, kFieldPublic | kFieldNotSerialized);
    builder.StaticField<&Self::ShowGizmosGlobal>("ShowGizmosGlobal");
    builder.StaticField<&Self::GizmoColor>("GizmoColor");
    builder.StaticField<&Self::GizmoSelectionColor>("GizmoSelectionColor");
    builder.StaticField<&Self::GizmoControlPointSize>("GizmoControlPointSize");
    builder.StaticField<&Self::GizmoOrientationLength>("GizmoOrientationLength");
    builder.StaticField<&Self::s_NameComparison>("s_NameComparison", kFieldPrivate);

    // Create is overloaded, so its bare address is ambiguous in C++ and a cast has to pick the
    // signature. Both versions share one script name and differ there only by their parameters, as
    // Add and Delete do below.
    builder.Method<static_cast<Self* (*)()>(&Self::Create)>("Create");
    builder.Method<static_cast<Self* (*)(Self*)>(&Self::Create)>("Create");
    builder.Method<static_cast<BendySplineSegment* (Self::*)()>(&Self::Add)>("Add");
    builder.Method<static_cast<BendySplineSegment* (Self::*)(BendySplineSegment*)>(&Self::Add)>("Add");
    // This overload and the next take the same two types in opposite order, so the order of the
    // arguments alone decides which one a caller reaches.
    builder.Method<static_cast<BendySplineSegment* (Self::*)(BendySplineSegment*, bool)>(&Self::Add)>("Add");
    builder.Method<static_cast<BendySplineSegment* (Self::*)(bool, BendySplineSegment*)>(&Self::Add)>("Add");
    builder.Method<static_cast<ScriptRuntime::ArrayOf<BendySplineSegment*>* (Self::*)(Self::Vector3Array*)>(
        &Self::Add)>("Add");
    builder.Method<static_cast<void (Self::*)(BendySplineSegment*)>(&Self::Delete)>("Delete");
    builder.Method<static_cast<void (Self::*)(BendySplineSegment*, bool)>(&Self::Delete)>("Delete");
    SCRIPT_METHOD(get_Count);
    SCRIPT_METHOD(get_ControlPointCount);
    SCRIPT_METHOD(get_Item);
    SCRIPT_METHOD(get_Segments);
    SCRIPT_METHOD(get_ControlPoints);
    SCRIPT_METHOD(get_ApproximationPointCount);
    builder.Method<static_cast<BendySplineSegment* (Self::*)(float, float&)>(&Self::TFToSegment)>("TFToSegment");
    builder.Method<static_cast<BendySplineSegment* (Self::*)(float)>(&Self::TFToSegment)>("TFToSegment");
    builder.Method<static_cast<float (Self::*)(BendySplineSegment*)>(&Self::SegmentToTF)>("SegmentToTF");
    builder.Method<static_cast<float (Self::*)(BendySplineSegment*, float)>(&Self::SegmentToTF)>("SegmentToTF");
    // The neighbour getters of a segment forward to these six with the segment itself as argument,
    // so what counts as next or previous is decided by the spline.
    SCRIPT_METHOD(NextControlPoint);
    SCRIPT_METHOD(PreviousControlPoint);
    SCRIPT_METHOD(NextSegment);
    SCRIPT_METHOD(PreviousSegment);
    SCRIPT_METHOD(NextTransform);
    SCRIPT_METHOD(PreviousTransform);
    builder.Method<static_cast<BendySplineSegment* (Self::*)(float, float&)>(&Self::DistanceToSegment)>(
        "DistanceToSegment");
    builder.Method<static_cast<BendySplineSegment* (Self::*)(float)>(&Self::DistanceToSegment)>("DistanceToSegment");
    SCRIPT_METHOD(GetNearestPointTFExt);
    SCRIPT_METHOD(iterateApproximationPoints);
    SCRIPT_METHOD(LinePointDistanceSqr);
    // The evaluators take their points in different orders. CatmulRom gets previous, start, end
    // and the point after; Bezier gets the outgoing handle before the start, and the end before
    // the incoming handle.
    SCRIPT_METHOD(CatmulRom);
    SCRIPT_METHOD(Bezier);
    SCRIPT_METHOD(TCB);
    SCRIPT_METHOD(minAxis);
    SCRIPT_METHOD(AngleSigned);
    SCRIPT_METHOD(GetUpVector);
    builder.Method<static_cast<Vector3 (*)(Vector3, Vector3, Vector3, float, float)>(&Self::GetExtrusionPoint)>(
        "GetExtrusionPoint");
    SCRIPT_METHOD(GetConnectionsWithin);
    SCRIPT_METHOD(MoveConnection);
    SCRIPT_METHOD(MoveConnectionFast);
    using MoveByConnectionFn = Vector3 (Self::*)(Self*&, float&, int32_t&, float, BendyClamping, int32_t,
                                                 Self::TagArray*);
    using MoveByConnectionStepFn = Vector3 (Self::*)(Self*&, float&, int32_t&, float, BendyClamping, int32_t, float,
                                                     Self::TagArray*);
    // The step form differs only by one more float ahead of the tag array. The first three
    // parameters are references, so a call can change the caller's spline pointer, float and
    // integer.
    builder.Method<static_cast<MoveByConnectionFn>(&Self::MoveByConnection)>("MoveByConnection");
    builder.Method<static_cast<MoveByConnectionStepFn>(&Self::MoveByConnection)>("MoveByConnection");
    builder.Method<static_cast<MoveByConnectionFn>(&Self::MoveByConnectionFast)>("MoveByConnectionFast");
    builder.Method<static_cast<MoveByConnectionStepFn>(&Self::MoveByConnectionFast)>("MoveByConnectionFast");
    SCRIPT_METHOD(_RefreshHierarchy);
    SCRIPT_METHOD(_RenameControlPointsByIndex);
    SCRIPT_METHOD(doRefreshTangents);
    SCRIPT_METHOD(doRefreshLength);
    SCRIPT_METHOD(doRefreshOrientation);

    // Each C++ function from here on has a name of its own, so no cast is needed. Overloads meet
    // again in the script name: this line and the next both register as Interpolate.
    builder.Override<&Self::SplineInterpolate>("Interpolate");
    builder.Override<&Self::SplineInterpolateWith>("Interpolate");
    builder.Override<&Self::SplineInterpolateFast>("InterpolateFast");
    builder.Override<&Self::SplineInterpolateUserValue>("InterpolateUserValue");
    builder.Override<&Self::SplineInterpolateScale>("InterpolateScale");
    builder.Override<&Self::SplineGetOrientationUpFast>("GetOrientationUpFast");
    builder.Override<&Self::SplineGetOrientationFast>("GetOrientationFast");
    builder.Override<&Self::SplineGetTangent>("GetTangent");
    builder.Override<&Self::SplineGetTangentAt>("GetTangent");
    builder.Override<&Self::SplineGetTangentFast>("GetTangentFast");
    builder.Override<&Self::SplineTFToDistance>("TFToDistance");
    builder.Override<&Self::SplineDistanceToTF>("DistanceToTF");
    builder.Override<&Self::SplineGetNearestPointTF>("GetNearestPointTF");
    builder.Override<&Self::SplineClear>("Clear");
    builder.Override<&Self::SplineGetApproximation>("GetApproximation");
    builder.Override<&Self::SplineGetApproximationLocal>("GetApproximation");
    builder.Override<&Self::SplineGetApproximationT>("GetApproximationT");
    builder.Override<&Self::SplineGetApproximationUpVectors>("GetApproximationUpVectors");
    builder.Override<&Self::SplineRefresh>("Refresh");
    builder.Override<&Self::SplineRefreshImmediately>("RefreshImmediately");
    builder.Override<&Self::SplineRefreshImmediatelyWith>("RefreshImmediately");
}
