/*
 * Moves an object along a spline between a start and an end time, turns it, and adds a shake on
 * top. The keyframe list is the source and the spline is derived from it, so the editing methods
 * change the list and then rebuild the curve. StartTimeline records where the object stands and
 * creates the shake; Process needs both, and StopTimeline puts the recorded pose back. The look-at
 * target is kept as a reference and as a hierarchy path, so that it can be found again in a scene.
 * The last part registers the class and its enum with the script runtime.
 */
#include "Game/Sequencer/CsTimelineObjectPath.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Sequencer/Spline.h"
#include "Game/Sequencer/SplineSolvers.h"
#include "Game/Sequencer/TransformExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

namespace RevuRizad
{

using ScriptRuntime::Ref;

// Creates a spline only when there is none, so a rebuild refills the same object instead of
// dropping the one that holds the colour and display resolution.
Spline* CsTimelineObjectPath::EnsureSpline()
{
    if (!objectSpline)
        objectSpline = ScriptRuntime::New<Spline>();
    return objectSpline;
}

void CsTimelineObjectPath::Build()
{
    // The serializer reads an absent list as an empty one.
    if (keyframes && keyframes->get_Count() > 0)
        BuildCurveFromKeyframes();
    else
        CreateEmpty();
}

void CsTimelineObjectPath::BuildCurveFromKeyframes()
{
    EnsureSpline()->BuildFromKeyframes(keyframes);
}

// Keeps the caller's list itself, not a copy: AddKeyframe and the other editing methods later
// change that same list.
void CsTimelineObjectPath::SetKeyframes(Keyframes* newKeyframes)
{
    keyframes = newKeyframes;
    BuildCurveFromKeyframes();
}

// Gives a path without keyframes something to work with: a new spline, two keyframes and a window
// over the whole sequence. An earlier spline, with its drawing settings, and earlier start and end
// times are replaced. The affected object and the sequence must already be available.
void CsTimelineObjectPath::CreateEmpty()
{
    objectSpline = ScriptRuntime::New<Spline>();
    Ref<Keyframes> list(ScriptRuntime::New<Keyframes>());
    for (int32_t i = 0; i < 2; ++i)
        list->Add(reinterpret_cast<SplineKeyframe*>(
            OrrinEngine::ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<SplineKeyframe>())));
    SetKeyframes(list.Get());
    const Vector3 at = Ref<OrrinEngine::Transform>(get_AffectedObject())->get_position();
    // Both keyframes get the same point, so the path has no extent until one of them is moved.
    for (SplineKeyframe* keyframe : *list)
        keyframe->position = at;
    startTime = 0.0f;
    endTime = Ref<CsSequencer>(get_Sequence())->get_Duration();
}

void CsTimelineObjectPath::BuildShake()
{
    Shake = ScriptRuntime::New<Shared::Shake>();
}

void CsTimelineObjectPath::AddKeyframe(SplineKeyframe* keyframe)
{
    Ref<Keyframes>(keyframes)->Add(keyframe);
    BuildCurveFromKeyframes();
}

// Inserts at index + 1: after keyframe 0 of two, the new one lands at 1 and the old second one
// moves to 2. With the last index it is appended.
void CsTimelineObjectPath::AddAfterKeyframe(SplineKeyframe* keyframe, int32_t index)
{
    Ref<Keyframes>(keyframes)->Insert(index + 1, keyframe);
    BuildCurveFromKeyframes();
}

void CsTimelineObjectPath::AddBeforeKeyframe(SplineKeyframe* keyframe, int32_t index)
{
    // Before the keyframe at index is its own position; the list shifts it along.
    Ref<Keyframes>(keyframes)->Insert(index, keyframe);
    BuildCurveFromKeyframes();
}

// Changes the keyframe in place, then hands the whole list to the spline again so that the curve
// takes up the new position.
void CsTimelineObjectPath::AlterKeyframe(Vector3 position, int32_t keyframeIndex)
{
    Ref<SplineKeyframe>((*Ref<Keyframes>(keyframes))[keyframeIndex])->position = position;
    BuildCurveFromKeyframes();
}

// A keyframe that is not in the list leaves the list as it is; the rebuild runs either way.
void CsTimelineObjectPath::RemoveKeyframe(SplineKeyframe* keyframe)
{
    Ref<Keyframes>(keyframes)->Remove(keyframe);
    BuildCurveFromKeyframes();
}

// Clearing the target leaves the recorded path alone, so FixupAdditionalObjects can still look up
// the last target by it.
void CsTimelineObjectPath::set_LookAtTarget(OrrinEngine::Transform* value)
{
    lookAtTarget = value;
    if (Game::ObjectAlive(value))
        lookAtTargetPath = TransformExtensions::GetFullHierarchyPath(value);
}

OrrinEngine::Color CsTimelineObjectPath::get_PathColor()
{
    return Ref<Spline>(objectSpline)->get_SplineColor();
}

void CsTimelineObjectPath::set_PathColor(OrrinEngine::Color value)
{
    Ref<Spline>(objectSpline)->set_SplineColor(value);
}

float CsTimelineObjectPath::get_DisplayResolution()
{
    return Ref<Spline>(objectSpline)->get_DisplayResolution();
}

void CsTimelineObjectPath::set_DisplayResolution(float value)
{
    Ref<Spline>(objectSpline)->set_DisplayResolution(value);
}

SplineKeyframe* CsTimelineObjectPath::get_FirstNode()
{
    return (*Ref<Keyframes>(Ref<Spline>(objectSpline)->get_Nodes()))[0];
}

SplineKeyframe* CsTimelineObjectPath::get_LastNode()
{
    Keyframes* nodes = Ref<Keyframes>(Ref<Spline>(objectSpline)->get_Nodes()).Get();
    return (*nodes)[nodes->get_Count() - 1];
}

// Must run before Process or SkipTimelineTo, which use the shake object without creating it. The
// smoothing restarts from the current rotation, so LookAhead does not begin with a direction left
// over from an earlier run.
void CsTimelineObjectPath::StartTimeline()
{
    Ref<OrrinEngine::Transform> affected(get_AffectedObject());
    sourcePosition = affected->get_position();
    sourceRotation = affected->get_rotation();
    SmoothedQuaternion = LerpedQuaternion(sourceRotation);
    BuildShake();
}

void CsTimelineObjectPath::StopTimeline()
{
    Ref<OrrinEngine::Transform> affected(get_AffectedObject());
    affected->set_position(sourcePosition);
    affected->set_rotation(sourceRotation);
}

// Works in three stages: time to an eased path parameter, then position and rotation by mode, then
// the shake. Both ends of the window count as inside it; outside, the object stays where the last
// step left it. The rate parameter is unused, as the direction is read from the sequence.
void CsTimelineObjectPath::Process(float sequencerTime, float)
{
    OrrinEngine::Transform* affected = get_AffectedObject();
    if (!Game::ObjectAlive(affected) || sequencerTime < startTime || sequencerTime > endTime)
        return;
    if (splineOrientationMode == SplineOrientationMode::LookAtTransform && !Game::ObjectAlive(lookAtTarget))
        RaiseApplicationError("Spline Orientation Mode is look at object, but there is no LookAtTarget");
    Ref<Spline> spline(objectSpline);
    Ref<CsSequencer> sequence(get_Sequence());
    // A window of no length is at its end as soon as it is reached.
    const float window = endTime - startTime;
    // With a window from 2 to 6, time 3 gives (3 - 2) / 4 = 0.25 before easing.
    const float progress = window > 0.0f ? (sequencerTime - startTime) / window : 1.0f;
    const float t = float(Shared::DoubleEasing::GetEasingFunctionFor(easingType)(double(progress), 0.0, 1.0, 1.0));
    // The rotation that the shake is added to. Manual mode does not change it, so there the shake
    // turns around the rotation recorded at the start.
    Quaternion r = sourceRotation;
    switch (splineOrientationMode)
    {
        case SplineOrientationMode::ManualOrientation:
            affected->set_position(spline->GetPositionOnPath(t));
            break;
        case SplineOrientationMode::LookAtTransform:
            affected->set_position(spline->GetPositionOnPath(t));
            // The position has to be set first, because the direction to the target depends on
            // where the object stands.
            affected->LookAt(lookAtTarget, Vector3::get_up());
            r = affected->get_rotation();
            break;
        case SplineOrientationMode::LookAhead:
        {
            // The update rate serves here as a small step in the path parameter. The line from t -
            // x to t + x gives the direction of travel; in reverse the two are swapped, so the
            // object still faces the way it moves. A playback rate of zero counts as reverse. Near
            // the ends of the path one of the samples lies outside 0 to 1.
            const float x = CsSequencer::get_SequenceUpdateRate();
            const bool forward = sequence->get_PlaybackRate() > 0.0f;
            const Vector3 ahead = spline->GetPositionOnPath(forward ? t + x : t - x);
            const Vector3 behind = spline->GetPositionOnPath(forward ? t - x : t + x);
            // Two equal points have no direction to look along, so identity stands in. The default
            // keyframes, which share one position, lead here.
            const bool same = ahead.x == behind.x && ahead.y == behind.y && ahead.z == behind.z;
            const Quaternion look = same ? Quaternion::get_identity()
                                         : Quaternion::LookRotation((ahead - behind).get_normalized(), Vector3::get_up());
            SmoothedQuaternion.set_SmoothValue(look);
            affected->set_rotation(SmoothedQuaternion.get_SmoothValue());
            affected->set_position(spline->GetPositionOnPath(t));
            r = affected->get_rotation();
            break;
        }
    }
    Ref<Shared::Shake> shake(Shake);
    // The settings are copied at each step, so a change to the fields takes effect while the
    // sequence runs.
    shake->shakeType = shakeType;
    shake->shakeSpeedPosition = shakeSpeedPosition;
    shake->shakeRangePosition = shakeRangePosition;
    shake->shakeSpeedRotation = shakeSpeedRotation;
    shake->shakeRangeRotation = shakeRangeRotation;
    const float duration = sequence->get_Duration();
    shake->Process(sequencerTime, duration);
    const Quaternion shakeRotation = Quaternion::Euler(r.get_eulerAngles() + shake->EulerRotation);
    const float blend = ShakeBlendTime(duration);
    // The fade-in counts from the start of the sequence, not of the window. With a duration of 5
    // the blend is 0.5, so k is 0.5 at time 0.25 and 1 from time 0.5 on. A path that starts at 2
    // has its full shake at once, because the blend is at most 1.
    const float k = std::clamp(sequencerTime, 0.0f, blend) / blend;
    // Each mode has just set the position afresh from the spline, so this offset does not add up
    // from step to step.
    affected->set_localPosition(affected->get_localPosition() + Vector3::Slerp(Vector3(), shake->Position, k));
    // The orientation above is a world rotation: blended in world space, so a parented object keeps it.
    affected->set_rotation(Quaternion::Slerp(affected->get_rotation(), shakeRotation, k));
}

// The lower limit keeps the divisor in Process above zero: a sequence of 0.5 would give 0.05 and
// gets 0.1, while one of 30 would give 3 and gets 1.
float CsTimelineObjectPath::ShakeBlendTime(float sequenceDuration)
{
    return std::clamp(sequenceDuration * 0.1f, 0.1f, 1.0f);
}

// An object found by the path replaces the stored reference. If none is found, a reference that is
// still alive stays in use, and the warning comes only when there is a path but no live target.
void CsTimelineObjectPath::FixupAdditionalObjects()
{
    if (!System::String::IsNullOrEmpty(lookAtTargetPath))
    {
        Ref<OrrinEngine::GameObject> found = OrrinEngine::GameObject::Find(lookAtTargetPath);
        if (Game::ObjectAlive(found.Get()))
        {
            lookAtTarget = found->get_transform().Get();
            lookAtTargetPath = TransformExtensions::GetFullHierarchyPath(lookAtTarget);
        }
    }
    if (!Game::ObjectAlive(lookAtTarget) && !System::String::IsNullOrEmpty(lookAtTargetPath))
        Game::GameLogWarning(
            "Tried to fixup a lookat target for this object path timeline, but it doesn't exist in this "
            "scene. (Target = " +
                CsText(lookAtTargetPath) + ", ObjectPathTimeline = " + CsName(get_gameObject().Get()) +
                " (RevuRizad.CsTimelineObjectPath))",
            this);
}

void CsTimelineObjectPath::RecordAdditionalObjects()
{
    if (Game::ObjectAlive(lookAtTarget))
        lookAtTargetPath = TransformExtensions::GetFullHierarchyPath(lookAtTarget);
}

// Puts the object at the first node and turns it by mode, without easing, smoothing or shake. The
// position comes before each LookAt, which aims from where the object stands.
void CsTimelineObjectPath::SetStartingOrientation()
{
    Ref<OrrinEngine::Transform> affected(get_AffectedObject());
    const Vector3 first = Ref<SplineKeyframe>(get_FirstNode())->position;
    switch (splineOrientationMode)
    {
        case SplineOrientationMode::ManualOrientation:
            affected->set_position(first);
            break;
        case SplineOrientationMode::LookAhead:
        {
            const float x = CsSequencer::get_SequenceUpdateRate();
            // The point to look at lies one update step from the start of the path, with its sign
            // following the playback direction.
            const Vector3 p = Ref<Spline>(objectSpline)->GetPositionOnPath(
                Ref<CsSequencer>(get_Sequence())->get_PlaybackRate() > 0.0f ? x : -x);
            affected->set_position(first);
            affected->LookAt(p, Vector3::get_up());
            break;
        }
        case SplineOrientationMode::LookAtTransform:
            affected->set_position(first);
            affected->LookAt(lookAtTarget, Vector3::get_up());
            break;
    }
}

void CsTimelineObjectPath::OnDrawGizmos()
{
    if (get_ShouldRenderGizmos() && objectSpline)
        objectSpline->OnDrawGizmos();
}

}

SCRIPT_DEFINE_ENUM_TABLE(RevuRizad, SplineOrientationMode, "RevuRizad", "SplineOrientationMode", Game::GetScriptImage,
                         GRUM_ENUM_SplineOrientationMode)

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineObjectPath, RevuRizad::CsTimelineBase, "RevuRizad", "CsTimelineObjectPath",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::CsTimelineObjectPath;
    SCRIPT_FIELD(easingType);
    SCRIPT_FIELD(shakeType);
    SCRIPT_FIELD(splineOrientationMode);
    SCRIPT_FIELD(lookAtTarget);
    SCRIPT_FIELD(lookAtTargetPath);
    SCRIPT_FIELD(sourcePosition);
    SCRIPT_FIELD(sourceRotation);
    // Not serialized, because OnEnable builds it again from the keyframes.
    SCRIPT_FIELD(objectSpline, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(startTime);
    SCRIPT_FIELD(endTime);
    SCRIPT_FIELD(keyframes);
    SCRIPT_FIELD(Shake, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(shakeSpeedPosition);
    SCRIPT_FIELD(shakeRangePosition);
    SCRIPT_FIELD(shakeSpeedRotation);
    SCRIPT_FIELD(shakeRangeRotation);
    SCRIPT_FIELD(SmoothedQuaternion, kFieldPublic | kFieldNotSerialized);
    builder.Override<&Self::StartTimeline>("StartTimeline");
    builder.Override<&Self::StopTimeline>("StopTimeline");
    builder.Override<&Self::SkipTimelineTo>("SkipTimelineTo");
    builder.Override<&Self::Process>("Process");
    SCRIPT_METHOD(Build);
    SCRIPT_METHOD(SetKeyframes);
    SCRIPT_METHOD(CreateEmpty);
    SCRIPT_METHOD(AddKeyframe);
    SCRIPT_METHOD(AlterKeyframe);
    SCRIPT_METHOD(RemoveKeyframe);
    SCRIPT_METHOD(FixupAdditionalObjects);
    SCRIPT_METHOD(RecordAdditionalObjects);
    SCRIPT_METHOD(SetStartingOrientation);
}
