/*
 * Works out where a side popper stands, and how it is turned, from its distance to the hero.
 * GetSidePopperSplineOffset starts from the linear parameter of GetAnimParam, lets the easing
 * curves replace it, turns the result into a displacement along `direction`, and has
 * GetSidePopperOffsetFor place that on the flat track or around a pipe before any shake is added.
 * The record also reports the assets its carriages need, mirrors itself and validates its
 * settings.
 */
#include "Game/Track/Objects/SidePopperData.h"

#include "Game/GameImage.h"
#include "Game/Track/Objects/TrackObjectAssets.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Random.h"

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// Linear progress over the whole run, not clamped. With a start of 30, an overrun of 10 and a
// speed factor of 1, distance -30 gives 0, distance 0 gives 0.75 and distance 10 gives 1; -50
// gives -0.5. A factor of 2 reaches 0 already at -15.
float SidePopperData::GetAnimParam(float pDistViewToGrum)
{
    const float span = startDistance + overrunDistance;
    if (span == 0.0f)
        return 0.0f;
    return 1.0f - (overrunDistance - pDistViewToGrum * speedFactor) / span;
}

// Null counts as no carriages. Loops use this capped count rather than the array's length, so
// entries past the cap are ignored.
int32_t SidePopperData::get_carriageCount()
{
    const int32_t count = carriages != nullptr ? carriages->get_Length() : 0;
    return count < kMaxCarriages ? count : kMaxCarriages;
}

void SidePopperData::GetSidePopperOffsetFor(Vector3 offset, Vector3& posOffset, Quaternion& rotOffset)
{
    // A zero direction gives nothing to look along, so it falls back to no turn.
    const Quaternion look =
        direction.get_sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction) : Quaternion::get_identity();
    if (_usePipeBend)
    {
        // On a pipe the sideways offset decides the place and turn around it, and the height is
        // then applied along the turned up axis. The authored rotation is multiplied in last,
        // after the height, so that it turns the object without moving it.
        GetPipeOffset(offset.x + _splineOffsetPos.x, posOffset, rotOffset);
        rotOffset = rotOffset * look;
        posOffset = posOffset + rotOffset * Vector3(0.0f, offset.y + _splineOffsetPos.y, 0.0f);
        rotOffset = rotOffset * Quaternion::Euler(_splineOffsetRot);
        return;
    }
    posOffset = Vector3(_splineOffsetPos.x + offset.x, _splineOffsetPos.y + offset.y, offset.z);
    rotOffset = look * Quaternion::Euler(_splineOffsetRot);
}

void SidePopperData::GetSidePopperSplineOffset(float distanceFromGrum, Vector3& posOffset, Quaternion& rotOffset)
{
    const float span = startDistance + overrunDistance;
    float p = GetAnimParam(distanceFromGrum);
    float shake = 0.0f;
    // A phase of length 0 has no parameter of its own: the linear one stands.
    if (distanceFromGrum < 0.0f && startDistance != 0.0f)
    {
        // Runs from 0 at the start distance to 1 at the hero: with a start of 30, distance -15
        // gives 0.5. It uses the plain distance, so speedFactor acts only where the linear
        // parameter stands.
        const float t = distanceFromGrum / startDistance + 1.0f;
        if (CurveHasKeys(animEasingIn))
            p = GetAnimInRatio() * animEasingIn->Evaluate(t);
        if (CurveHasKeys(shakeIn))
            shake = shakeIn->Evaluate(t);
    }
    else if (distanceFromGrum >= 0.0f && overrunDistance != 0.0f)
    {
        const float t = distanceFromGrum / overrunDistance;
        // The curve covers only the part of the run after the start phase. With 30 and 10, a curve
        // value of 0.5 gives 0.75 + 0.25 * 0.5 = 0.875.
        if (CurveHasKeys(animEasingOut))
            p = startDistance / span + overrunDistance / span * animEasingOut->Evaluate(t);
        if (CurveHasKeys(shakeOut))
            shake = shakeOut->Evaluate(t);
    }
    // Parameter 0 lies startDistance behind the centre and 1 lies overrunDistance past it. With 30
    // and 10, 0.875 gives -30 + 35, so 5 along the direction for a unit vector.
    const Vector3 v = direction * -startDistance + direction * (p * span);
    GetSidePopperOffsetFor(v, posOffset, rotOffset);
    // Zero or negative curve values give no shake. New random values are drawn on each call, so
    // asking twice for the same distance gives different results while shaking.
    if (shake > 0.0f)
    {
        posOffset = posOffset + OrrinEngine::Random::get_insideUnitSphere() * (shake * shakePositionAmplituteMax);
        const Vector3 r = OrrinEngine::Random::get_insideUnitSphere();
        const Vector3 euler(r.x * shakeRotationAmplituteMax.x * shake, r.y * shakeRotationAmplituteMax.y * shake,
                            r.z * shakeRotationAmplituteMax.z * shake);
        rotOffset = Quaternion::Euler(euler) * rotOffset;
    }
}

// Counts one of each path per carriage, so two carriages sharing a model ask for two. Null entries
// and empty paths are skipped.
void SidePopperData::PopperAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object*, float)
{
    for (int32_t i = 0; i < get_carriageCount(); ++i)
    {
        ModelCollisionPaths* paths = (*carriages)[i];
        if (paths == nullptr)
            continue;
        if (!System::String::IsNullOrEmpty(paths->model))
            AddAssetRequirement(pAssetCounts, paths->model, 1);
        if (!System::String::IsNullOrEmpty(paths->collision))
            AddAssetRequirement(pAssetCounts, paths->collision, 1);
    }
}

void SidePopperData::PopperMirrorAboutSpline()
{
    BaseMirrorAboutSpline();
    // Only the sideways part flips: (1, 0, 2) becomes (-1, 0, 2), so the popper comes from the
    // other side at the same slant.
    direction.x = -direction.x;
}

// Reports one problem at a time: a direction that is too short hides the carriage check until it
// is put right.
void SidePopperData::PopperRunValidation()
{
    const char* message = nullptr;
    if (direction.get_magnitude() < 0.01f)
        message = "SidePopperData.Direction is not set! It must be non zero";
    else if (carriages != nullptr && carriages->get_Length() > kMaxCarriages)
        message = "SidePopperData has more than 20 carriages";
    if (message != nullptr)
        ScriptRuntime::Throw(
            ScriptRuntime::New<ValidationException>(System::String::New(message), get_gameObject().Get(), nullptr));
}

}

SCRIPT_DEFINE_CLASS(Game::SidePopperData, Game::TrackObjectData, "", "SidePopperData", Game::GetScriptImage)
{
    using Self = Game::SidePopperData;
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(startDistance);
    SCRIPT_FIELD(overrunDistance);
    SCRIPT_FIELD(speedFactor);
    SCRIPT_FIELD(carriages);
    SCRIPT_FIELD(animEasingIn);
    SCRIPT_FIELD(animEasingOut);
    SCRIPT_FIELD(shakeIn);
    SCRIPT_FIELD(shakeOut);
    SCRIPT_FIELD(shakePositionAmplituteMax);
    SCRIPT_FIELD(shakeRotationAmplituteMax);
    SCRIPT_METHOD(get_speedDirection);
    SCRIPT_METHOD(get_startOffset);
    SCRIPT_METHOD(get_endOffset);
    SCRIPT_METHOD(GetAnimParam);
    SCRIPT_METHOD(GetAnimInRatio);
    SCRIPT_METHOD(GetAnimOutRatio);
    SCRIPT_METHOD(GetActivatorDistance);
    SCRIPT_METHOD(GetOverrunGrumDistance);
    // Registered as virtual so that a derived script class can supply its own motion. The entries
    // below bind the Popper-named methods to the base record's names, so calls made through those
    // names reach them.
    builder.Virtual<&Self::GetSidePopperSplineOffset>("GetSidePopperSplineOffset");
    builder.Override<&Self::PopperVisibleDuringBoost>("get_visibleDuringBoost");
    builder.Override<&Self::PopperDestroyOnBoostEnd>("get_destroyOnBoostEnd");
    builder.Override<&Self::PopperAddAssetPoolRequirements>("AddAssetPoolRequirements");
    builder.Override<&Self::PopperMirrorAboutSpline>("MirrorAboutSpline");
    builder.Override<&Self::PopperRunValidation>("RunValidation");
}
