/*
 * Registers the segment component with the script runtime: its class, its fields and its methods,
 * each under the name scripts use. The body runs on one implicit builder that the macros and the
 * explicit Method calls share. Field flags decide two things, script visibility and what is saved
 * with a level, so the authored settings stay public while the cached bookkeeping is private.
 * Overloaded methods are registered by hand, because a bare member name cannot say which overload
 * is meant.
 */
#include "Game/Splines/BendySplineSegment.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySpline.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>

// A bendy spline's segment as the script runtime sees it.

SCRIPT_DEFINE_CLASS(Game::BendySplineSegment, OrrinEngine::ScriptBehaviour, "", "BendySplineSegment",
                    Game::GetScriptImage)
{
    // The engine's messages are private to other scripts, although the C++ methods are public. The
    // flag is spelled with its namespace because the using directive only comes further down.
    SCRIPT_METHOD(OnEnable, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDestroy, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDrawGizmos, ScriptRuntime::kMethodPrivate);
    using namespace ScriptRuntime;
    using Game::BendySplineSegment;
    using Self = BendySplineSegment;
    using Vector3 = OrrinEngine::Vector3;
    SCRIPT_FIELD(SynchronizeTCB);
    SCRIPT_FIELD(SmoothEdgeTangent);
    SCRIPT_FIELD(OverrideGlobalTension);
    SCRIPT_FIELD(OverrideGlobalContinuity);
    SCRIPT_FIELD(OverrideGlobalBias);
    // The tension, continuity and bias values are registered apart from their override switches,
    // so a value is kept even while its switch is off.
    SCRIPT_FIELD(StartTension);
    SCRIPT_FIELD(StartContinuity);
    SCRIPT_FIELD(StartBias);
    SCRIPT_FIELD(EndTension);
    SCRIPT_FIELD(EndContinuity);
    SCRIPT_FIELD(EndBias);
    SCRIPT_FIELD(UserValues);
    // The sample arrays are public like the authored settings, but the step size that turns a
    // sample index into a localF is private. Loaded arrays therefore do not arrive with their step
    // size.
    SCRIPT_FIELD(Approximation);
    SCRIPT_FIELD(ApproximationDistances);
    SCRIPT_FIELD(ApproximationUp);
    SCRIPT_FIELD(ApproximationT);
    SCRIPT_FIELD(HandleIn);
    SCRIPT_FIELD(HandleOut);
    SCRIPT_FIELD(HandleScale);
    SCRIPT_FIELD(FreeHandles);
    // Serialized with the level, so junctions are authored; the serializer writes public fields only.
    SCRIPT_FIELD(mConnection);
    // The reverse side of mConnection: it holds segments rather than connections, and it is public
    // too, so both directions of a junction are saved.
    SCRIPT_FIELD(ConnectedBy);
    // From here on the fields are private to scripts only; C++ code such as the spline utilities
    // reads mControlPointIndex directly. Being private, they are not written with the level and
    // must be worked out again after loading. Both indices start at -1, meaning no place in a
    // spline yet.
    SCRIPT_FIELD(mTransform, kFieldPrivate);
    SCRIPT_FIELD(mPosition, kFieldPrivate);
    SCRIPT_FIELD(mRotation, kFieldPrivate);
    SCRIPT_FIELD(mSpline, kFieldPrivate);
    SCRIPT_FIELD(mStepSize, kFieldPrivate);
    SCRIPT_FIELD(mControlPointIndex, kFieldPrivate);
    SCRIPT_FIELD(mSegmentIndex, kFieldPrivate);
    SCRIPT_FIELD(mSegmentLength, kFieldPrivate);
    SCRIPT_FIELD(mSegmentDistance, kFieldPrivate);
    // A running-state mark that must not outlive the session, so it is kept out of serialization
    // explicitly and not just by being private.
    SCRIPT_FIELD(mDeleted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_Spline);
    SCRIPT_METHOD(get_Transform);
    SCRIPT_METHOD(get_Position);
    SCRIPT_METHOD(set_Position);
    SCRIPT_METHOD(get_ControlPointIndex);
    SCRIPT_METHOD(get_SegmentIndex);
    SCRIPT_METHOD(get_Length);
    SCRIPT_METHOD(get_Distance);
    SCRIPT_METHOD(get_IsValidSegment);
    SCRIPT_METHOD(get_IsFirstSegment);
    SCRIPT_METHOD(get_IsLastSegment);
    SCRIPT_METHOD(get_IsFirstControlPoint);
    SCRIPT_METHOD(get_IsLastControlPoint);
    SCRIPT_METHOD(get_NextControlPoint);
    SCRIPT_METHOD(get_PreviousControlPoint);
    SCRIPT_METHOD(get_NextSegment);
    SCRIPT_METHOD(get_PreviousSegment);
    SCRIPT_METHOD(get_NextTransform);
    SCRIPT_METHOD(get_PreviousTransform);
    SCRIPT_METHOD(LocalFToTF);
    SCRIPT_METHOD(get_HandleInPosition);
    SCRIPT_METHOD(set_HandleInPosition);
    SCRIPT_METHOD(get_HandleOutPosition);
    SCRIPT_METHOD(set_HandleOutPosition);
    SCRIPT_METHOD(get_HandleInScaled);
    SCRIPT_METHOD(get_HandleOutScaled);
    SCRIPT_METHOD(get_Connection);
    SCRIPT_METHOD(get_ConnectionAny);
    // Both overloads share one script name. The cast selects the C++ function by its exact
    // parameter list, so a changed signature in the header must be changed here as well or this
    // stops compiling.
    builder.Method<static_cast<void (Self::*)(Self*)>(&Self::ConnectTo)>("ConnectTo");
    builder.Method<static_cast<void (Self::*)(Self*, Game::HeadingMode, Game::SyncMode, Self::TagArray*)>(
        &Self::ConnectTo)>("ConnectTo");
    SCRIPT_METHOD(ClearConnections);
    SCRIPT_METHOD(SyncConnections);
    SCRIPT_METHOD(GetAllConnections);
    SCRIPT_METHOD(GetPrevPosition);
    SCRIPT_METHOD(GetNextPosition);
    SCRIPT_METHOD(GetNextNextPosition);
    builder.Method<static_cast<Vector3 (Self::*)(float)>(&Self::Interpolate)>("Interpolate");
    builder.Method<static_cast<Vector3 (Self::*)(float, Game::BendyInterpolation)>(&Self::Interpolate)>(
        "Interpolate");
    SCRIPT_METHOD(InterpolateFast);
    SCRIPT_METHOD(InterpolateUserValue);
    SCRIPT_METHOD(InterpolateScale);
    builder.Method<static_cast<Vector3 (Self::*)(float)>(&Self::GetTangent)>("GetTangent");
    builder.Method<static_cast<Vector3 (Self::*)(float, Vector3)>(&Self::GetTangent)>("GetTangent");
    SCRIPT_METHOD(GetTangentFast);
    SCRIPT_METHOD(LocalFToDistance);
    SCRIPT_METHOD(DistanceToLocalF);
    SCRIPT_METHOD(GetOrientationUpFast);
    SCRIPT_METHOD(GetOrientationFast);
    // The fraction comes back through a reference parameter. With ten steps, localF 0.35 lies
    // between samples 3 and 4 with a fraction of 0.5.
    SCRIPT_METHOD(getApproximationIndex);
    // Multiplies the index by the step size without clamping: with a step of 0.1, index 3 gives
    // 0.3.
    SCRIPT_METHOD(_getApproximationLocalF);
    SCRIPT_METHOD(_InitializeControlPoint);
    SCRIPT_METHOD(_ReSettle);
    SCRIPT_METHOD(_PositionHasChanged);
    SCRIPT_METHOD(_RotationHasChanged);
    SCRIPT_METHOD(_UpdateApproximation);
    SCRIPT_METHOD(_UpdateTangents);
    SCRIPT_METHOD(_UpdateLength);
    SCRIPT_METHOD(_UpdateOrientation);
    SCRIPT_METHOD(_SmoothOrientation);
    SCRIPT_METHOD(ParallelTransportFrame);
    SCRIPT_METHOD(OnDrawGizmosSelected);
    SCRIPT_METHOD(Delete);
    SCRIPT_METHOD(SnapToFitSplineLength);
}
