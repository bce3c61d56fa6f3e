/*
 * Computes where a lane walker starts, meets the hero and stops, and how far its model stands off
 * the lane on the way. Distances walked count up from the start whatever the direction, and the
 * speed's sign turns them into spline distances. The activator offset is the central value: the
 * walk length and the pooling range of an oncoming walker are built on it. The formulas divide by
 * expressions in the speed factor and start distance, so validation refuses records for which they
 * have no finite result.
 */
#include "Game/Track/Objects/LaneWalkerDataV2.h"

#include "Game/GameImage.h"
#include "Game/Shared/IntegerAnimCurve.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/TrackLog.h"
#include "Game/Track/Objects/TrackObjectAssets.h"
#include "Game/Track/Objects/TrackSplineWalker.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"

#include <string>

namespace Game
{

LaneWalkerDataV2::LaneWalkerDataV2()
    : splineOffsetCurveX(ScriptRuntime::New<OrrinEngine::AnimationCurve>()),
      splineOffsetCurveY(ScriptRuntime::New<OrrinEngine::AnimationCurve>())
{
}

// With s as the signed start distance and a as the speed factor, this equals s * (a - 1) / a. For
// a = -0.8 and a start distance of 50, s is -50 and the result -112.5. The hero is then 62.5 short
// of the meeting point, and the walker covers its 50 in the same time. For a = 2 the result is 25:
// the hero is already past the start.
float LaneWalkerDataV2::CalculateActivatorOffsetFromStart(float pSpeedFactor, float pStartDistance)
{
    const float signedStart = pStartDistance * (pSpeedFactor >= 0.0f ? 1.0f : -1.0f);
    return 1.0f / (1.0f / signedStart + 1.0f / (signedStart * (pSpeedFactor - 1.0f)));
}

void LaneWalkerDataV2::DrawGizmoSplineOffsetCurve(IBendyBaked* spline, OrrinEngine::Matrix4x4 transform)
{
    ScriptRuntime::Ref<IBendyBaked> baked(spline);
    const float walk = get_maxDistance();
    // A walk of 50 gives 166 segments, stretched slightly so that the last one ends exactly at the
    // walk's end. A walk shorter than 0.3 draws nothing.
    const int32_t n = int32_t(walk / 0.3f);
    if (n < 1)
        return;
    // For a negative speed factor, layer distance 100 and start distance 50, the walk begins at
    // 150 and reaches 100 after 50 walked. The offset is turned by the spline's orientation before
    // the transform is applied.
    auto at = [&](float walked)
    {
        const float tf = baked->DistanceToTF(get_layerSplineDist() + get_startOffset() + walked * get_speedDirection());
        OrrinEngine::Vector3 offset;
        OrrinEngine::Quaternion turn;
        GetLaneWalkerTotalSplineOffset(walked, offset, turn);
        return transform.MultiplyPoint3x4(baked->InterpolateFast(tf) + baked->GetOrientationFast(tf) * offset);
    };
    OrrinEngine::Vector3 from = at(0.0f);
    for (int32_t i = 0; i < n; ++i)
    {
        const OrrinEngine::Vector3 to = at(walk * float(i + 1) / float(n));
        OrrinEngine::Gizmos::DrawLine(from, to);
        from = to;
    }
}

// The inverse of the activator formula: -112.5 at a speed factor of -0.8 gives -112.5 + 62.5 =
// -50.
float LaneWalkerDataV2::CalculateIntersectionOffsetFromStart(float pActivatorDistFromStart, float pSpeedFactor)
{
    return pActivatorDistFromStart + pActivatorDistFromStart / (pSpeedFactor - 1.0f);
}

// An oncoming walker goes on past the meeting point by the length of its activator offset: the
// default values give 50 + 112.5 = 162.5. One moving with the hero stops at the meeting point plus
// the overrun.
float LaneWalkerDataV2::get_maxDistance()
{
    if (speedFactor >= 0.0f)
        return startDistance + overrun;
    return (startDistance - CalculateActivatorOffsetFromStart()) + overrun;
}

bool LaneWalkerDataV2::IsWalkable(float pSpeedFactor, float pStartDistance, const char** pReason)
{
    const char* reason = nullptr;
    if (pSpeedFactor == 0.0f)
        reason = "a speedFactor of 0 never reaches the meeting point";
    else if (pSpeedFactor == 1.0f)
        reason = "a speedFactor of 1 keeps pace with the hero and never meets him";
    else if (!(pStartDistance > 0.0f))
        reason = "a startDistance of 0 or less has no start position";
    // Written on success too, as null, so a caller's old reason does not survive. Values close to
    // the limits still pass: a speed factor of 0.99 is walkable and gives a scale of 100.
    if (pReason != nullptr)
        *pReason = reason;
    return reason == nullptr;
}

// For a start distance of 50, a speed factor of -0.8 with overrun 10 gives -122.5, 0.5 gives -50
// and 2 gives -50. Slower walkers in the hero's direction need a longer lead: 0.2 gives -200.
float LaneWalkerDataV2::WalkerPoolingRangeMin()
{
    if (speedFactor < 0.0f)
        return CalculateActivatorOffsetFromStart() - overrun;
    if (speedFactor < 1.0f)
        return CalculateActivatorOffsetFromStart();
    return -startDistance;
}

namespace
{
// A curve without keys adds nothing.
float WalkerCurveValue(OrrinEngine::AnimationCurve* curve, float at)
{
    if (curve == nullptr || curve->get_length() == 0)
        return 0.0f;
    return curve->Evaluate(at);
}
}

void LaneWalkerDataV2::GetLaneWalkerTotalSplineOffset(float distanceTravelled, OrrinEngine::Vector3& posOffset,
                                                      OrrinEngine::Quaternion& rotOffset)
{
    // Relative to the meeting point: negative on the approach, positive in the overrun. The model leans along
    // the curves' slope as it follows them sideways and up.
    const float t = distanceTravelled - startDistance;
    // On a pipe the sideways sum goes through GetPipeOffset, which supplies both position and
    // rotation. Height is added afterwards along the turned up axis, so it must follow that call.
    // The curves' slope is not used here.
    if (_usePipeBend)
    {
        const float x = WalkerCurveValue(splineOffsetCurveX, t);
        const float y = WalkerCurveValue(splineOffsetCurveY, t);
        GetPipeOffset(x + _splineOffsetPos.x, posOffset, rotOffset);
        posOffset = posOffset + rotOffset * OrrinEngine::Vector3(0.0f, y + _splineOffsetPos.y, 0.0f);
        rotOffset = rotOffset * OrrinEngine::Quaternion::Euler(_splineOffsetRot);
        return;
    }
    OrrinEngine::Vector2 curve;
    OrrinEngine::Quaternion tilt = OrrinEngine::Quaternion::get_identity();
    // The walk length and direction are passed along with the curves, and the tilt that comes back
    // is applied inside the record's fixed rotation.
    TrackSplineWalker::GetCurvePosRot(splineOffsetCurveX, splineOffsetCurveY, t, get_maxDistance(), speedFactor > 0.0f,
                                      curve, tilt);
    posOffset = OrrinEngine::Vector3(_splineOffsetPos.x + curve.x, _splineOffsetPos.y + curve.y, 0.0f);
    rotOffset = OrrinEngine::Quaternion::Euler(_splineOffsetRot) * tilt;
}

void LaneWalkerDataV2::WalkerAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object*, float)
{
    // Up to three walkers of one record can be live at once on repeated layers.
    if (!System::String::IsNullOrEmpty(_modelPrefabPath))
        AddAssetRequirement(pAssetCounts, _modelPrefabPath, kLaneWalkerAssetMultiplier);
    if (!System::String::IsNullOrEmpty(_collisionPrefabPath))
        AddAssetRequirement(pAssetCounts, _collisionPrefabPath, kLaneWalkerAssetMultiplier);
}

// Only the sideways curve is mirrored, because height is the same on both sides of the spline.
void LaneWalkerDataV2::WalkerMirrorAboutSpline()
{
    BaseMirrorAboutSpline();
    if (splineOffsetCurveX != nullptr)
        splineOffsetCurveX = AnimationCurveExtensions::MirrorY(splineOffsetCurveX);
}

void LaneWalkerDataV2::WalkerRunValidation()
{
    const char* reason = nullptr;
    if (IsWalkable(&reason))
        return;
    // A reason is set whenever IsWalkable returns false, so the message has its text.
    const std::string message = "Lane walker " + TrackText(get_name()) + ": " + reason;
    ScriptRuntime::Throw(
        ScriptRuntime::New<ValidationException>(System::String::New(message), get_gameObject().Get(), nullptr));
}

}

SCRIPT_DEFINE_CLASS(Game::LaneWalkerDataV2, Game::TrackObjectData, "", "LaneWalkerDataV2", Game::GetScriptImage)
{
    using Self = Game::LaneWalkerDataV2;
    SCRIPT_FIELD(speedFactor);
    SCRIPT_FIELD(startDistance);
    SCRIPT_FIELD(overrun);
    SCRIPT_FIELD(hideWhenFinished);
    SCRIPT_FIELD(hideBeforeStart);
    SCRIPT_FIELD(splineOffsetCurveX);
    SCRIPT_FIELD(splineOffsetCurveY);
    SCRIPT_METHOD(get_speedDirection);
    SCRIPT_METHOD(get_startOffset);
    SCRIPT_METHOD(get_maxDistance);
    // The cast picks the overload without arguments, which reads the record's own fields; the
    // static one shares its name.
    builder.Method<static_cast<float (Self::*)()>(&Self::CalculateActivatorOffsetFromStart)>(
        "CalculateActivatorOffsetFromStart");
    SCRIPT_METHOD(CalculateScaleZRelativeToGrum);
    SCRIPT_METHOD(CalculateIntersectionOffsetFromStart);
    SCRIPT_METHOD(GetLaneWalkerTotalSplineOffset);
    SCRIPT_METHOD(DrawGizmoSplineOffsetCurve);
    builder.Override<&Self::WalkerVisibleDuringBoost>("get_visibleDuringBoost");
    builder.Override<&Self::WalkerDestroyOnBoostEnd>("get_destroyOnBoostEnd");
    builder.Override<&Self::WalkerPoolingRangeMin>("get_poolingRangeMin");
    // Both range setters go to one method that ignores its value, since the range follows from
    // speed, start and overrun.
    builder.Override<&Self::WalkerSetPoolingRange>("set_poolingRangeMin");
    builder.Override<&Self::WalkerPoolingRangeMax>("get_poolingRangeMax");
    builder.Override<&Self::WalkerSetPoolingRange>("set_poolingRangeMax");
    builder.Override<&Self::WalkerGetTotalSplineOffset>("GetTotalSplineOffset");
    builder.Override<&Self::WalkerAddAssetPoolRequirements>("AddAssetPoolRequirements");
    builder.Override<&Self::WalkerMirrorAboutSpline>("MirrorAboutSpline");
    builder.Override<&Self::WalkerRunValidation>("RunValidation");
}
