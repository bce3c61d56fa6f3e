/*
 * Samples, measures and moves along a path addressed by TF, and registers the class with the
 * script runtime. A query enters through a thin C++ wrapper, which dispatches through the runtime
 * to the Base body or to a derived override. Distance moves first turn a length into TF, by a
 * measured speed or by TFToDistance and DistanceToTF, then update the caller's tf and direction
 * and sample the new point. The refresh flags and mLength are shared state: Refresh sets the
 * flags, BaseRefreshImmediatelyWith settles them, and MoveByLengthFast needs an mLength that
 * agrees with the two distance queries.
 */
#include "Game/Splines/BendySplineBase.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
System::Object* AsScriptObject(BendySplineBase* path)
{
    return reinterpret_cast<System::Object*>(path);
}
}

OrrinEngine::Transform* BendySplineBase::get_Transform()
{
    // The engine's own conversion decides whether the cached object still counts, so a pointer
    // that is not null can also lead to a new fetch.
    if (!OrrinEngine::Object::op_Implicit(mTransform))
        mTransform = get_transform();
    return mTransform;
}

// The slot is looked up by BaseInterpolate, so a derived override runs in its place. Callers in
// this class must use the wrapper: a direct call to BaseInterpolate would bypass the override.
Vector3 BendySplineBase::Interpolate(float tf)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseInterpolate>(AsScriptObject(this), tf);
}

// The overloads dispatch to Base bodies with different names, because a pointer to an overloaded
// member would be ambiguous as a template argument.
Vector3 BendySplineBase::Interpolate(float tf, BendyInterpolation interpolation)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseInterpolateWith>(AsScriptObject(this), tf, interpolation);
}

Vector3 BendySplineBase::InterpolateFast(float tf)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseInterpolateFast>(AsScriptObject(this), tf);
}

Vector3 BendySplineBase::InterpolateUserValue(float tf, int32_t index)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseInterpolateUserValue>(AsScriptObject(this), tf, index);
}

Vector3 BendySplineBase::InterpolateScale(float tf)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseInterpolateScale>(AsScriptObject(this), tf);
}

Vector3 BendySplineBase::GetOrientationUpFast(float tf)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseGetOrientationUpFast>(AsScriptObject(this), tf);
}

Quaternion BendySplineBase::GetOrientationFast(float tf)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseGetOrientationFast>(AsScriptObject(this), tf);
}

Vector3 BendySplineBase::GetTangent(float tf)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseGetTangent>(AsScriptObject(this), tf);
}

// Callers that have already sampled tf pass the point along, as MoveByAngleWith and
// GetExtrusionPoint do.
Vector3 BendySplineBase::GetTangent(float tf, Vector3 position)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseGetTangentAt>(AsScriptObject(this), tf, position);
}

Vector3 BendySplineBase::GetTangentFast(float tf)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseGetTangentFast>(AsScriptObject(this), tf);
}

// Must be the inverse of DistanceToTF and stay within 0 to mLength, since MoveByLengthFast adds
// its step to this result and converts the sum back.
float BendySplineBase::TFToDistance(float tf)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseTFToDistance>(AsScriptObject(this), tf);
}

float BendySplineBase::DistanceToTF(float distance)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseDistanceToTF>(AsScriptObject(this), distance);
}

float BendySplineBase::GetNearestPointTF(Vector3 p)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseGetNearestPointTF>(AsScriptObject(this), p);
}

void BendySplineBase::Clear()
{
    ScriptRuntime::CallVirtual<&BendySplineBase::BaseClear>(AsScriptObject(this));
}

// The Base body calls GetApproximation(false), which dispatches again, so a derived path that
// overrides only the bool overload also serves this one.
BendySplineBase::Vector3Array* BendySplineBase::GetApproximation()
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseGetApproximation>(AsScriptObject(this));
}

BendySplineBase::Vector3Array* BendySplineBase::GetApproximation(bool local)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseGetApproximationLocal>(AsScriptObject(this), local);
}

BendySplineBase::Vector3Array* BendySplineBase::GetApproximationT()
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseGetApproximationT>(AsScriptObject(this));
}

BendySplineBase::Vector3Array* BendySplineBase::GetApproximationUpVectors()
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseGetApproximationUpVectors>(AsScriptObject(this));
}

// The Base body forwards to the three-argument Refresh with (true, true, false): both parts are
// requested and the skip flag is lowered.
void BendySplineBase::Refresh()
{
    ScriptRuntime::CallVirtual<&BendySplineBase::BaseRefresh>(AsScriptObject(this));
}

// The Base body dispatches a second time, to the three-argument overload with (true, true, false),
// so overriding that overload is enough to change both.
void BendySplineBase::RefreshImmediately()
{
    ScriptRuntime::CallVirtual<&BendySplineBase::BaseRefreshImmediately>(AsScriptObject(this));
}

void BendySplineBase::RefreshImmediately(bool refreshLength, bool refreshOrientation, bool skipIfInitialized)
{
    ScriptRuntime::CallVirtual<&BendySplineBase::BaseRefreshImmediatelyWith>(AsScriptObject(this), refreshLength,
                                                                           refreshOrientation, skipIfInitialized);
}

// The arguments are ignored. Raising the skip flag here opens a new round of requests: Refresh can
// only lower it, so without this step a skipIfInitialized of true would have no effect.
void BendySplineBase::BaseRefreshImmediatelyWith(bool, bool, bool)
{
    mNeedLengthRefresh = false;
    mNeedOrientationRefresh = false;
    mSkipRefreshIfInitialized = true;
}

void BendySplineBase::Refresh(bool refreshLength, bool refreshOrientation, bool skipIfInitialized)
{
    mNeedLengthRefresh = refreshLength;
    mNeedOrientationRefresh = refreshOrientation;
    // Works as a logical AND over the requests since the last settling. With the flag at true,
    // requests of true, false, true leave it false, so one caller that insists on a refresh is not
    // overruled by a later one that does not.
    if (mSkipRefreshIfInitialized)
        mSkipRefreshIfInitialized = skipIfInitialized;
}

// Brings tf back into 0 to 1 and reports whether it wrapped. Exactly 0 and exactly 1 count as
// inside in each mode, so a path can rest on its end without jumping to its start.
bool BendySplineBase::ClampTF(float& tf, int32_t& dir, BendyClamping clamping)
{
    switch (clamping)
    {
    case BendyClamping::Loop:
        if (tf < 0.0f)
        {
            // fmod keeps the sign of tf, hence fabs: -0.25 gives 1 - 0.25 = 0.75, the same
            // distance back from the end.
            tf = 1.0f - std::fabs(std::fmod(tf, 1.0f));
            return true;
        }
        if (tf > 1.0f)
        {
            tf = std::fmod(tf, 1.0f);
            return true;
        }
        return false;
    case BendyClamping::PingPong:
        if (tf < 0.0f)
        {
            // fmod of a negative tf is zero or negative, so the minus sign mirrors it at the
            // start: -0.25 becomes 0.25, and dir flips so that the next move leads away from that
            // end.
            tf = -std::fmod(tf, 1.0f);
            dir = -dir;
            return true;
        }
        if (tf > 1.0f)
        {
            // Mirrored at the end: 1.25 becomes 1 - 0.25 = 0.75.
            tf = 1.0f - std::fmod(tf, 1.0f);
            dir = -dir;
            return true;
        }
        return false;
    // Takes Clamp and any other value. The answer is false even when tf was cut back, so the
    // result tells of wrapping, not of a changed tf.
    default:
        tf = std::clamp(tf, 0.0f, 1.0f);
        return false;
    }
}

// fDistance is a TF amount, not a length; MoveBy converts lengths first. direction is a factor of
// 1 or -1, and another value would scale the move as well.
Vector3 BendySplineBase::Move(float& tf, int32_t& direction, float fDistance, BendyClamping clamping)
{
    tf += fDistance * float(direction);
    // Must come before the sampling, so that the point returned belongs to the tf the caller gets
    // back. A PingPong flip is kept in direction for the next call.
    ClampTF(tf, direction, clamping);
    return Interpolate(tf);
}

Vector3 BendySplineBase::MoveFast(float& tf, int32_t& direction, float fDistance, BendyClamping clamping)
{
    tf += fDistance * float(direction);
    ClampTF(tf, direction, clamping);
    return InterpolateFast(tf);
}

namespace
{
// The speed measured over one small step from tf (backwards from the very end), applied to the whole distance.
template <class Sample>
float ExtrapolateWith(Sample sample, float tf, float distance, float stepSize)
{
    // The floor keeps the two samples apart when stepSize is zero or negative.
    const float step = std::max(0.0001f, stepSize);
    const Vector3 p0 = sample(tf);
    // At the very end a forward step would be cut back to 1 and measure no movement, so the sample
    // is taken behind tf instead.
    float t1 = tf == 1.0f ? tf - step : tf + step;
    // Close to the end the step shrinks: from 0.999 with a step of 0.002, t1 is 1. That is why the
    // result below uses the real span t1 - tf and not step.
    t1 = std::min(1.0f, t1);
    const float m = (sample(t1) - p0).get_magnitude();
    // Coinciding samples give no speed to divide by. The answer 0 makes the move stay where it is.
    if (m == 0.0f)
        return 0.0f;
    // TF per unit of length, times the distance: if a step of 0.002 covers 0.1 units, a distance
    // of 5 gives 10 * 0.002 * 5 = 0.1 TF.
    return (1.0f / m) * std::fabs(t1 - tf) * distance;
}
}

float BendySplineBase::ExtrapolateDistanceToTF(float tf, float distance, float stepSize)
{
    return ExtrapolateWith([this](float t) { return Interpolate(t); }, tf, distance, stepSize);
}

float BendySplineBase::ExtrapolateDistanceToTFFast(float tf, float distance, float stepSize)
{
    return ExtrapolateWith([this](float t) { return InterpolateFast(t); }, tf, distance, stepSize);
}

Vector3 BendySplineBase::MoveBy(float& tf, int32_t& direction, float distance, BendyClamping clamping)
{
    return MoveBy(tf, direction, distance, clamping, 0.002f);
}

// Dispatches to the five-argument slot, whose Base body is BaseMoveBy; the shorter overload comes
// through here too, so one override covers both.
Vector3 BendySplineBase::MoveBy(float& tf, int32_t& direction, float distance, BendyClamping clamping, float stepSize)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseMoveBy>(AsScriptObject(this), tf, direction, distance,
                                                                   clamping, stepSize);
}

Vector3 BendySplineBase::MoveByFast(float& tf, int32_t& direction, float distance, BendyClamping clamping)
{
    return MoveByFast(tf, direction, distance, clamping, 0.002f);
}

Vector3 BendySplineBase::MoveByFast(float& tf, int32_t& direction, float distance, BendyClamping clamping,
                                    float stepSize)
{
    return ScriptRuntime::CallVirtual<&BendySplineBase::BaseMoveByFast>(AsScriptObject(this), tf, direction,
                                                                       distance, clamping, stepSize);
}

// The speed is measured at the old tf, before Move changes it, and is held for the whole distance.
// Short moves are therefore more exact than long ones where the speed varies along the path.
Vector3 BendySplineBase::BaseMoveBy(float& tf, int32_t& direction, float distance, BendyClamping clamping,
                                    float stepSize)
{
    return Move(tf, direction, ExtrapolateDistanceToTF(tf, distance, stepSize), clamping);
}

Vector3 BendySplineBase::BaseMoveByFast(float& tf, int32_t& direction, float distance, BendyClamping clamping,
                                        float stepSize)
{
    return MoveFast(tf, direction, ExtrapolateDistanceToTFFast(tf, distance, stepSize), clamping);
}

// Works in lengths instead of extrapolated TF. Loop and PingPong need an mLength above zero,
// because fmod by zero yields NaN.
Vector3 BendySplineBase::MoveByLengthFast(float& tf, int32_t& direction, float distance, BendyClamping clamping)
{
    const float length = mLength;
    const float d0 = TFToDistance(tf);
    // Wrapping modes move by the remainder: the direction is applied after it is taken.
    const float step = clamping == BendyClamping::Clamp ? float(direction) * distance
                                                        : std::fmod(distance, length) * float(direction);
    // In the wrapping modes step is shorter than the path, so d1 passes an end by less than one
    // length and a single correction below is enough.
    const float d1 = d0 + step;
    if (d1 >= 0.0f && d1 <= length)
        tf = DistanceToTF(d1);
    else
        switch (clamping)
        {
        case BendyClamping::Clamp:
            // The sign of step, not of distance, tells which end was passed, since a negative
            // direction turns a positive distance round.
            tf = step < 0.0f ? 0.0f : 1.0f;
            break;
        case BendyClamping::Loop:
            // With length 10, d0 8 and distance 25, step is 5 and d1 is 13, which wraps to 3.
            tf = DistanceToTF(d1 < 0.0f ? d1 + length : d1 - length);
            break;
        case BendyClamping::PingPong:
            direction = -direction;
            // Mirrors d1 at the end that was passed. With length 10, 8 + 5 = 13 becomes 20 - 13 =
            // 7, and 2 - 5 = -3 becomes 3.
            tf = DistanceToTF(step >= 0.0f ? 2.0f * length - d1 : -d1);
            break;
        default:
            break;
        }
    return InterpolateFast(tf);
}

// Walks tf in small steps, compares the chord from the start point with the start tangent each
// time, and interpolates back once the angle is reached. One body serves both variants; Fast
// selects the sampling and tangent queries.
template <bool Fast>
Vector3 BendySplineBase::MoveByAngleWith(float& tf, int32_t& direction, float angle, BendyClamping clamping,
                                         float stepSize)
{
    // Refused before anything is changed: tf and direction keep their values, and the returned
    // vector is not a point on the path.
    if (clamping == BendyClamping::PingPong)
    {
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(
            System::String::New("BendySplineBase.MoveByAngle: PingPong clamping isn't supported!")));
        return Vector3();
    }
    auto sample = [this](float t) { return Fast ? InterpolateFast(t) : Interpolate(t); };
    const float step = std::max(0.0001f, stepSize);
    const float t0 = tf;
    const Vector3 p0 = sample(tf);
    const Vector3 tangent = Fast ? GetTangentFast(tf) : GetTangent(tf, p0);
    Vector3 last;
    // Bounds the walk on a path that never turns far enough, such as a straight one under Loop. At
    // the smallest step of 0.0001, 10000 rounds add up to a TF of 1, one full lap.
    for (int i = 0; i < 10000; ++i)
    {
        tf += step * float(direction);
        if (tf > 1.0f)
        {
            // Without Loop the walk stops at the end and returns the end point, even though the
            // angle was not reached.
            if (clamping != BendyClamping::Loop)
            {
                tf = 1.0f;
                return sample(1.0f);
            }
            // Subtracting keeps the overshoot, so 1.001 continues at 0.001.
            tf -= 1.0f;
        }
        if (tf < 0.0f)
        {
            if (clamping != BendyClamping::Loop)
            {
                tf = 0.0f;
                return sample(0.0f);
            }
            tf += 1.0f;
        }
        last = sample(tf);
        const float a = Vector3::Angle(tangent, last - p0);
        if (a >= angle)
        {
            // The last step usually overshoots, so tf is scaled back as if the angle grew evenly
            // from t0. With t0 0.2, tf 0.3, a measured 40 and a wanted 30, it becomes 0.2 + 0.1 *
            // 30 / 40 = 0.275.
            tf = t0 + ((tf - t0) * angle) / a;
            return sample(tf);
        }
    }
    // Reached only when the rounds run out; tf stays at the last sampled place, which matches the
    // returned point.
    return last;
}

Vector3 BendySplineBase::MoveByAngle(float& tf, int32_t& direction, float angle, BendyClamping clamping,
                                     float stepSize)
{
    return MoveByAngleWith<false>(tf, direction, angle, clamping, stepSize);
}

Vector3 BendySplineBase::MoveByAngleFast(float& tf, int32_t& direction, float angle, BendyClamping clamping,
                                         float stepSize)
{
    return MoveByAngleWith<true>(tf, direction, angle, clamping, stepSize);
}

// Turns the up vector about the tangent by angle and goes radius along it. Angle 0 points straight
// along up; the offset equals radius only if the up vector has unit length.
Vector3 BendySplineBase::GetExtrusionPoint(float tf, float radius, float angle)
{
    const Vector3 position = Interpolate(tf);
    const Vector3 tangent = GetTangent(tf, position);
    return position + (Quaternion::AngleAxis(angle, tangent) * GetOrientationUpFast(tf)) * radius;
}

Vector3 BendySplineBase::GetExtrusionPointFast(float tf, float radius, float angle)
{
    const Vector3 position = InterpolateFast(tf);
    const Vector3 tangent = GetTangentFast(tf);
    return position + (Quaternion::AngleAxis(angle, tangent) * GetOrientationUpFast(tf)) * radius;
}

void BendySplineBase::Destroy()
{
    // The whole game object goes, not just this component.
    OrrinEngine::GameObject* owner = get_gameObject();
    if (OrrinEngine::Application::get_isPlaying())
        OrrinEngine::Object::Destroy(owner);
    else
        OrrinEngine::Object::DestroyImmediate(owner);
}

OrrinEngine::Bounds BendySplineBase::GetBounds(bool local)
{
    constexpr float kMax = 3.4028235e38f;
    // The corners start inverted, so the first point replaces both of them and no made-up origin
    // gets into the box.
    Vector3 low(kMax, kMax, kMax);
    Vector3 high(-kMax, -kMax, -kMax);
    ScriptRuntime::Ref<Vector3Array> points(GetApproximation(local));
    for (const Vector3& p : *points)
    {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    // Bounds takes centre and size: corners at 2 and 6 on an axis give centre 4 and size 4.
    return OrrinEngine::Bounds(low + (high - low) / 2.0f, high - low);
}

}

// A sealed delegate type nested in BendySplineBase by its script name; handlers receive the path
// that raised the event.
SCRIPT_DEFINE_CLASS_FLAGS(Game::RefreshEvent, System::MulticastDelegate, "", "BendySplineBase/RefreshEvent",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(Game::BendySplineBase*)>::DefineInvoke<Game::RefreshEvent>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::BendySplineBase, OrrinEngine::ScriptBehaviour, "", "BendySplineBase", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Game::BendySplineBase;
    using Game::BendyClamping;
    using Vector3 = OrrinEngine::Vector3;
    // These fields are marked as not serialized, so they are working state that has to be built up
    // again after loading.
    SCRIPT_FIELD(mNeedLengthRefresh, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mNeedOrientationRefresh, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mSkipRefreshIfInitialized, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mLength, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mTransform, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mIsInitialized, kFieldFamily | kFieldNotSerialized);
    builder.EventField<&BendySplineBase::OnRefresh>("OnRefresh");
    builder.EventField<&BendySplineBase::OnControlPointChange>("OnControlPointChange");
    SCRIPT_METHOD(get_IsInitialized);
    SCRIPT_METHOD(get_Length);
    SCRIPT_METHOD(get_Transform);
    SCRIPT_METHOD(add_OnRefresh);
    SCRIPT_METHOD(remove_OnRefresh);
    SCRIPT_METHOD(add_OnControlPointChange);
    SCRIPT_METHOD(remove_OnControlPointChange);
    // The raising methods are limited to the class family, while the add and remove methods above
    // carry no such limit.
    builder.Method<&BendySplineBase::OnRefreshEvent>("OnRefreshEvent", kMethodFamily);
    builder.Method<&BendySplineBase::OnControlPointChangeEvent>("OnControlPointChangeEvent", kMethodFamily);
    SCRIPT_METHOD(ExtrapolateDistanceToTF);
    SCRIPT_METHOD(ExtrapolateDistanceToTFFast);

    // The slots hold the Base bodies, not the public wrappers: a wrapper itself dispatches, so as
    // a slot's body it would call back into the slot. Bodies sharing a script name are told apart
    // by their parameters, so the names and signatures must stay in step with the CallVirtual
    // calls.
    builder.Virtual<&BendySplineBase::BaseInterpolate>("Interpolate");
    builder.Virtual<&BendySplineBase::BaseInterpolateWith>("Interpolate");
    builder.Virtual<&BendySplineBase::BaseInterpolateFast>("InterpolateFast");
    builder.Virtual<&BendySplineBase::BaseInterpolateUserValue>("InterpolateUserValue");
    builder.Virtual<&BendySplineBase::BaseInterpolateScale>("InterpolateScale");
    builder.Virtual<&BendySplineBase::BaseGetOrientationUpFast>("GetOrientationUpFast");
    builder.Virtual<&BendySplineBase::BaseGetOrientationFast>("GetOrientationFast");
    builder.Virtual<&BendySplineBase::BaseGetTangent>("GetTangent");
    builder.Virtual<&BendySplineBase::BaseGetTangentAt>("GetTangent");
    builder.Virtual<&BendySplineBase::BaseGetTangentFast>("GetTangentFast");
    builder.Virtual<&BendySplineBase::BaseTFToDistance>("TFToDistance");
    builder.Virtual<&BendySplineBase::BaseDistanceToTF>("DistanceToTF");
    builder.Virtual<&BendySplineBase::BaseGetNearestPointTF>("GetNearestPointTF");
    builder.Virtual<&BendySplineBase::BaseClear>("Clear");
    builder.Virtual<&BendySplineBase::BaseGetApproximation>("GetApproximation");
    builder.Virtual<&BendySplineBase::BaseGetApproximationLocal>("GetApproximation");
    builder.Virtual<&BendySplineBase::BaseGetApproximationT>("GetApproximationT");
    builder.Virtual<&BendySplineBase::BaseGetApproximationUpVectors>("GetApproximationUpVectors");
    builder.Virtual<static_cast<Vector3 (BendySplineBase::*)(float&, int32_t&, float, BendyClamping)>(
        &BendySplineBase::Move)>("Move");
    builder.Virtual<&BendySplineBase::MoveFast>("MoveFast");
    // The cast picks the four-argument overload; the five-argument one is registered through
    // BaseMoveBy.
    builder.Virtual<static_cast<Vector3 (BendySplineBase::*)(float&, int32_t&, float, BendyClamping)>(
        &BendySplineBase::MoveBy)>("MoveBy");
    builder.Virtual<&BendySplineBase::BaseMoveBy>("MoveBy");
    builder.Virtual<static_cast<Vector3 (BendySplineBase::*)(float&, int32_t&, float, BendyClamping)>(
        &BendySplineBase::MoveByFast)>("MoveByFast");
    builder.Virtual<&BendySplineBase::BaseMoveByFast>("MoveByFast");
    builder.Virtual<&BendySplineBase::MoveByLengthFast>("MoveByLengthFast");
    builder.Virtual<&BendySplineBase::MoveByAngle>("MoveByAngle");
    builder.Virtual<&BendySplineBase::MoveByAngleFast>("MoveByAngleFast");
    builder.Virtual<&BendySplineBase::GetExtrusionPoint>("GetExtrusionPoint");
    builder.Virtual<&BendySplineBase::GetExtrusionPointFast>("GetExtrusionPointFast");
    builder.Virtual<&BendySplineBase::GetTangentByDistance>("GetTangentByDistance");
    builder.Virtual<&BendySplineBase::GetTangentByDistanceFast>("GetTangentByDistanceFast");
    builder.Virtual<&BendySplineBase::InterpolateByDistance>("InterpolateByDistance");
    builder.Virtual<&BendySplineBase::InterpolateByDistanceFast>("InterpolateByDistanceFast");
    builder.Virtual<&BendySplineBase::Destroy>("Destroy");
    builder.Virtual<&BendySplineBase::GetBounds>("GetBounds");
    builder.Virtual<&BendySplineBase::BaseRefresh>("Refresh");
    // Registered directly, because this overload does its own work and does not dispatch.
    builder.Virtual<static_cast<void (BendySplineBase::*)(bool, bool, bool)>(&BendySplineBase::Refresh)>("Refresh");
    builder.Virtual<&BendySplineBase::BaseRefreshImmediately>("RefreshImmediately");
    builder.Virtual<&BendySplineBase::BaseRefreshImmediatelyWith>("RefreshImmediately");
    builder.Virtual<&BendySplineBase::ClampTF>("ClampTF", kMethodFamily);
}
