/*
 * Declares the path timeline and the state it works with. The keyframes, the window, the modes and
 * the shake settings describe the movement; the spline, the shake object and the smoothed rotation
 * are working objects built from them or set up for a run. OnEnable provides the spline,
 * StartTimeline prepares a run, Process and SkipTimelineTo place the object for a given time, and
 * StopTimeline restores it. Writing to the keyframes field directly bypasses the rebuild that its
 * setter does.
 */
#pragma once

#include "Game/Sequencer/CsTimelineBase.h"
#include "Game/Sequencer/DoubleEasing.h"
#include "Game/Sequencer/LerpedQuaternion.h"
#include "Game/Sequencer/Shake.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}

// Moves its affected object along a spline through keyframe positions during a window of the sequence, eased,
// turned by one of three modes, optionally shaken, and put back where it was when the timeline stops.

namespace RevuRizad
{

class Spline;
class SplineKeyframe;

// One list feeds both the enum and the table registered in the .cpp, so the two cannot drift
// apart. A new mode also needs its own case in Process and in SetStartingOrientation.
#define GRUM_ENUM_SplineOrientationMode(ENTRY) \
    ENTRY(ManualOrientation, 0) \
    ENTRY(LookAtTransform, 1) \
    ENTRY(LookAhead, 2)
enum class SplineOrientationMode : int32_t
{
    GRUM_ENUM_SplineOrientationMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SplineOrientationMode);

class CsTimelineObjectPath : public CsTimelineBase
{
    SCRIPT_CLASS(CsTimelineObjectPath)
public:
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;
    using Keyframes = System::Collections::Generic::List<SplineKeyframe*>;
    CsTimelineObjectPath() {}

    // With no keyframes this ends in CreateEmpty, which also resets the start and end times.
    void OnEnable() { Build(); }
    void Build();
    void BuildCurveFromKeyframes();
    void SetKeyframes(Keyframes* newKeyframes);
    void CreateEmpty();
    void BuildShake();
    void AddKeyframe(SplineKeyframe* keyframe);
    void AddAfterKeyframe(SplineKeyframe* keyframe, int32_t index);
    void AddBeforeKeyframe(SplineKeyframe* keyframe, int32_t index);
    void AlterKeyframe(Vector3 position, int32_t keyframeIndex);
    void RemoveKeyframe(SplineKeyframe* keyframe);

    void StartTimeline();
    void StopTimeline();
    // A skip is one ordinary step at the given time, so a time outside the window does not move
    // the object.
    void SkipTimelineTo(float time) { Process(time, 1.0f); }
    void Process(float sequencerTime, float playbackRate);

    void FixupAdditionalObjects();
    void RecordAdditionalObjects();
    void SetStartingOrientation();
    void OnDrawGizmos();
    // Seconds over which the shake fades in: a tenth of the sequence, within [0.1, 1].
    static float ShakeBlendTime(float sequenceDuration);

    Shared::EasingType get_EasingType() { return easingType; }
    void set_EasingType(Shared::EasingType value) { easingType = value; }
    Shared::ShakeType get_ShakeType() { return shakeType; }
    void set_ShakeType(Shared::ShakeType value) { shakeType = value; }
    SplineOrientationMode get_SplineOrientationMode() { return splineOrientationMode; }
    void set_SplineOrientationMode(SplineOrientationMode value) { splineOrientationMode = value; }
    Vector3 get_SourcePosition() { return sourcePosition; }
    void set_SourcePosition(Vector3 value) { sourcePosition = value; }
    Quaternion get_SourceRotation() { return sourceRotation; }
    void set_SourceRotation(Quaternion value) { sourceRotation = value; }
    Spline* get_ObjectSpline() { return objectSpline; }
    // Leaves the keyframes untouched; the next rebuild fills the new spline from the list, or
    // creates one if this was null.
    void set_ObjectSpline(Spline* value) { objectSpline = value; }
    // The path's drawing settings live on its spline.
    OrrinEngine::Color get_PathColor();
    void set_PathColor(OrrinEngine::Color value);
    float get_DisplayResolution();
    void set_DisplayResolution(float value);
    OrrinEngine::Transform* get_LookAtTarget() { return lookAtTarget; }
    void set_LookAtTarget(OrrinEngine::Transform* value);
    float get_StartTime() { return startTime; }
    void set_StartTime(float value) { startTime = value; }
    float get_EndTime() { return endTime; }
    void set_EndTime(float value) { endTime = value; }
    Keyframes* get_Keyframes() { return keyframes; }
    void set_Keyframes(Keyframes* value) { SetKeyframes(value); }
    // First and last are read from the nodes of the spline, not from the keyframe list, so the
    // spline must have been built.
    SplineKeyframe* get_FirstNode();
    SplineKeyframe* get_LastNode();

    Shared::EasingType easingType = Shared::EasingType::Linear;
    Shared::ShakeType shakeType = Shared::ShakeType::None;
    SplineOrientationMode splineOrientationMode = SplineOrientationMode::LookAhead;
    OrrinEngine::Transform* lookAtTarget = nullptr;
    System::String* lookAtTargetPath = nullptr;
    // The world pose that StartTimeline records and StopTimeline writes back.
    Vector3 sourcePosition;
    Quaternion sourceRotation = Quaternion::get_identity();
    Spline* objectSpline = nullptr;
    float startTime = 0.0f;
    float endTime = 0.0f;
    Keyframes* keyframes = nullptr;
    Shared::Shake* Shake = nullptr;
    float shakeSpeedPosition = 0.38f;
    Vector3 shakeRangePosition = Vector3(0.4f, 0.4f, 0.4f);
    float shakeSpeedRotation = 0.38f;
    Vector3 shakeRangeRotation = Vector3(4.0f, 4.0f, 4.0f);
    // Carries the LookAhead rotation from one step to the next, so the result depends on the steps
    // before and not on the time alone.
    LerpedQuaternion SmoothedQuaternion;

private:
    Spline* EnsureSpline();
};

}
