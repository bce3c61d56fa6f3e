#pragma once

#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The sequencer's keyframe curve of one number: an editable list of keys, kept in time order, mirrored into an
// engine animation curve that does the evaluating. Two times within the engine's approximate equality are the
// same time.

namespace RevuRizad
{

class CsInternalCurve;

class CsInternalKeyframe : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(CsInternalKeyframe)
public:
    CsInternalKeyframe() {}

    float get_Value() { return value; }
    void set_Value(float newValue);
    // With a live curve: held at 0 or later, the curve's duration raised to reach it.
    float get_Time() { return time; }
    void set_Time(float newTime);
    float get_InTangent() { return inTangent; }
    void set_InTangent(float newTangent);
    float get_OutTangent() { return outTangent; }
    void set_OutTangent(float newTangent);
    bool get_BrokenTangents() { return brokenTangents; }
    void set_BrokenTangents(bool broken);
    // The engine key's four numbers, without rebuilding the curve.
    void ConvertFrom(OrrinEngine::Keyframe keyframe);

    void Smooth();
    void Flatten();
    void RightTangentLinear();
    void LeftTangentLinear();
    void BothTangentLinear();
    // A tangent of +infinity holds the left key's value over the segment.
    void RightTangentConstant();
    void LeftTangentConstant();
    void BothTangentConstant();
    void OnEnable() {}

    float value = 0.0f;
    float time = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    bool brokenTangents = false;
    CsInternalCurve* curve = nullptr;

private:
    bool HasCurve();
    void Rebuild();
};

class CsInternalCurve : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(CsInternalCurve)
public:
    using Keyframes = System::Collections::Generic::List<CsInternalKeyframe*>;
    CsInternalCurve() {}

    // Sets up a curve just made or loaded: a loaded curve's duration is its latest key's time.
    void OnEnable();
    OrrinEngine::AnimationCurve* get_OrrinAnimationCurve() { return animationCurve; }
    // Copies the engine curve's keys into one of its own, then into the keyframes.
    void set_OrrinAnimationCurve(OrrinEngine::AnimationCurve* value);
    Keyframes* get_Keys() { return internalKeyframes; }
    bool get_UseCurrentValue() { return useCurrentValue; }
    void set_UseCurrentValue(bool value)
    {
        useCurrentValue = value;
        ++s_EditVersion;
    }
    float get_Duration() { return duration; }
    void set_Duration(float value)
    {
        duration = value;
        ++m_Edits;
        ++s_EditVersion;
    }
    // 0 without keys.
    float get_FirstKeyframeTime();
    // The duration without keys.
    float get_LastKeyframeTime();

    // The keyframe holding the key: a new one, or the one already at that time with the new value and flat
    // tangents.
    CsInternalKeyframe* AddKeyframe(float time, float value);
    void RemoveKeyframe(CsInternalKeyframe* internalKeyframe);
    float Evaluate(float time);
    void BuildAnimationCurveFromInternalCurve();
    void BuildInternalCurveFromAnimationCurve();
    CsInternalKeyframe* GetNextKeyframe(CsInternalKeyframe* keyframe);
    CsInternalKeyframe* GetPrevKeyframe(CsInternalKeyframe* keyframe);
    bool Contains(CsInternalKeyframe* keyframe);
    // The earliest key time after the time and before the duration, else the duration.
    float FindNextKeyframeTime(float time);
    // The latest key time before the time and after 0, else 0.
    float FindPrevKeyframeTime(float time);
    bool CanSetKeyframeToTime(float newTime);
    // Of two keyframes at the same time, drops the earlier entry.
    void ValidateKeyframeTimes();
    static int32_t KeyframeComparer(CsInternalKeyframe* a, CsInternalKeyframe* b);
    // Moves whenever any curve is rebuilt (every change of its keys rebuilds it), so that what a property record
    // keeps of its curves holds while it stays the same.
    static int32_t GetEditVersion() { return s_EditVersion; }

    OrrinEngine::AnimationCurve* animationCurve = nullptr;
    Keyframes* internalKeyframes = nullptr;
    bool useCurrentValue = false;
    float duration = 10.0f;

private:
    void SortKeyframes();
    static bool SameTime(float a, float b);
    // The first and last key times, kept until the curve is next rebuilt: property records ask them at every
    // update, and every change of the keys (their setters, adding, removing, mirroring) rebuilds the curve.
    void KnowKeyTimes();

    float m_FirstTime = 0.0f;
    float m_LastTime = 0.0f;
    Keyframes* m_TimesOf = nullptr;
    int32_t m_TimesEdit = -1;
    int32_t m_Edits = 0;
    static int32_t s_EditVersion;
};

}
