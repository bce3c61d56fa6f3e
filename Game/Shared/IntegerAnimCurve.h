#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/GenericInterfaces.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/ScriptAttributes.h"

// Stepped curves of integer keys, convertible to and from the engine's float curves (optionally reading the
// integers as fixed-point numbers), and operations on the engine's curves.

namespace Game
{

class IntegerKeyframe : public System::Object
{
    SCRIPT_CLASS(IntegerKeyframe)
public:
    IntegerKeyframe() {}
    IntegerKeyframe(int32_t inTime, int32_t inValue) : time(inTime), value(inValue) {}
    int32_t time = 0;
    int32_t value = 0;
};

// Keys in ascending time order, at most one per time; the curve is its keys' comparer (by time alone).
class IntegerAnimCurve : public System::Object, public System::Collections::Generic::IComparer<IntegerKeyframe*>
{
    SCRIPT_CLASS(IntegerAnimCurve)
public:
    using KeyList = System::Collections::Generic::List<IntegerKeyframe*>;

    IntegerAnimCurve();
    explicit IntegerAnimCurve(ScriptRuntime::ArrayOf<IntegerKeyframe*>* keys);
    explicit IntegerAnimCurve(OrrinEngine::AnimationCurve* curve);

    int32_t Compare(IntegerKeyframe* x, IntegerKeyframe* y);
    void SortKeys();
    int32_t AddKey(int32_t time, int32_t value);
    // Replaces a key of the same time in place; answers the index the key now has.
    int32_t AddKey(IntegerKeyframe* key);
    void RemoveKeyAtTime(int32_t time);
    // A step function: the key at or before the time; the first and last keys hold beyond the ends for the
    // clamping wrap modes, any other mode logs an error and answers 0.
    int32_t Evaluate(int32_t time);
    void ClearKeys();
    int32_t get_keyCount();
    int32_t GetKeyValue(int32_t index);
    int32_t GetKeyTime(int32_t index);
    void FromAnimationCurve(OrrinEngine::AnimationCurve* curve);
    OrrinEngine::AnimationCurve* ToAnimationCurve(bool fixedPoint);

    KeyList* keys = nullptr;
    OrrinEngine::WrapMode postWrapMode = OrrinEngine::WrapMode::Default;
    OrrinEngine::WrapMode preWrapMode = OrrinEngine::WrapMode::Default;

private:
    System::Collections::Generic::IComparer<IntegerKeyframe*>* AsComparer();
    int32_t FindTime(int32_t time);
};

// Editor colour and displayed ranges of an integer curve field.
class IntegerAnimCurveAttribute : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(IntegerAnimCurveAttribute)
public:
    IntegerAnimCurveAttribute(float r, float g, float b);
    IntegerAnimCurveAttribute(float xMin, float xMax, float yMin, float yMax);
    IntegerAnimCurveAttribute(float r, float g, float b, float xMin, float xMax, float yMin, float yMax);
    OrrinEngine::Color curveColor;
    OrrinEngine::Rect ranges;
};

// The same for a curve whose integers are fixed-point values.
class FxMathAnimCurveAttribute : public IntegerAnimCurveAttribute
{
    SCRIPT_CLASS(FxMathAnimCurveAttribute)
public:
    FxMathAnimCurveAttribute(float r, float g, float b) : IntegerAnimCurveAttribute(r, g, b) {}
    FxMathAnimCurveAttribute(float xMin, float xMax, float yMin, float yMax)
        : IntegerAnimCurveAttribute(xMin, xMax, yMin, yMax)
    {
    }
    FxMathAnimCurveAttribute(float r, float g, float b, float xMin, float xMax, float yMin, float yMax)
        : IntegerAnimCurveAttribute(r, g, b, xMin, xMax, yMin, yMax)
    {
    }
};

class AnimationCurveExtensions
{
public:
    // Every key moved by dt and dv, tangents kept; the new curve has the default wrap modes.
    static OrrinEngine::AnimationCurve* Offset(OrrinEngine::AnimationCurve* curve, float dt, float dv);
    static void SmoothAllTangents(OrrinEngine::AnimationCurve* curve);
    // Trapezoid rule over steps samples; 0 for fewer than one step.
    static float AreaUnderCurve(OrrinEngine::AnimationCurve* curve, float start, float length, int32_t steps);
    // Each key as a stepped bar of that width, dropping to 0 where the next key is more than a width away.
    static OrrinEngine::AnimationCurve* CreateBarChart(OrrinEngine::AnimationCurve* curve, float barWidth);
    // Values and finite tangents negated, wrap modes kept.
    static OrrinEngine::AnimationCurve* MirrorY(OrrinEngine::AnimationCurve* curve);
};

}
