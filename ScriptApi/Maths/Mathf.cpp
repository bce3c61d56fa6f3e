/*
 * Scalar math for scripts. Trigonometry, powers and logarithms are computed in double and narrowed
 * to float, the rest stays in float or int, and two functions are passed to the engine. The clamps
 * give NaN a defined result, which conversions to int do as well. SmoothDamp carries its motion
 * from one call to the next in the caller's velocity variable.
 */
#include "ScriptApi/Maths/Mathf.h"

#include <climits>
#include <cmath>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Math.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace OrrinEngine
{

float Mathf::Sin(float f) { return float(std::sin(double(f))); }
float Mathf::Cos(float f) { return float(std::cos(double(f))); }
float Mathf::Tan(float f) { return float(std::tan(double(f))); }
float Mathf::Asin(float f) { return float(std::asin(double(f))); }
float Mathf::Acos(float f) { return float(std::acos(double(f))); }
float Mathf::Atan(float f) { return float(std::atan(double(f))); }
// The signs of both arguments choose the quadrant: Atan2(1, -1) is about 2.356, while Atan(-1) is
// about -0.785.
float Mathf::Atan2(float y, float x) { return float(std::atan2(double(y), double(x))); }
float Mathf::Sqrt(float f) { return std::sqrt(f); }
float Mathf::Abs(float f) { return std::fabs(f); }

int32_t Mathf::Abs(int32_t value)
{
    // The smallest int stays itself, as two's complement negation leaves it.
    return value < 0 ? int32_t(0u - uint32_t(value)) : value;
}

float Mathf::Min(ScriptRuntime::ArrayOf<float>* values)
{
    int32_t count = ScriptRuntime::NullCheck(values)->get_Length();
    if (count == 0)
        return 0.0f;
    // A NaN in first place stays the result, as every comparison with it fails; a later NaN is
    // skipped.
    float result = values->Data()[0];
    for (int32_t i = 1; i < count; ++i)
        if (values->Data()[i] < result)
            result = values->Data()[i];
    return result;
}

float Mathf::Max(ScriptRuntime::ArrayOf<float>* values)
{
    int32_t count = ScriptRuntime::NullCheck(values)->get_Length();
    if (count == 0)
        return 0.0f;
    // Starting from the first element rather than 0 keeps all-negative arrays right: {-3, -1}
    // gives -1.
    float result = values->Data()[0];
    for (int32_t i = 1; i < count; ++i)
        if (values->Data()[i] > result)
            result = values->Data()[i];
    return result;
}

float Mathf::Pow(float f, float p) { return float(std::pow(double(f), double(p))); }
// The runtime's base-p logarithm: a base of 1, 0 or infinity gives NaN rather than a quotient of logarithms.
float Mathf::Log(float f, float p) { return float(System::Math::Log(double(f), double(p))); }
float Mathf::Log(float f) { return float(std::log(double(f))); }
float Mathf::Ceil(float f) { return std::ceil(f); }
float Mathf::Floor(float f) { return std::floor(f); }
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
float Mathf::Round(float f) { return std::round(f); }

namespace
{
// Float to int as the engine converts: saturating at the int limits, NaN gives 0.
int32_t SaturatingFloatToInt(float f)
{
    if (f != f)
        return 0;
    // The limit is 2 to the power 31, as a float cannot hold INT_MAX exactly. Casting a value
    // outside the int range would be undefined.
    if (f >= 2147483648.0f)
        return INT_MAX;
    if (f <= -2147483648.0f)
        return INT_MIN;
    return int32_t(f);
}
} // namespace

int32_t Mathf::CeilToInt(float f) { return SaturatingFloatToInt(std::ceil(f)); }
// Flooring before the cast matters for negatives: -1.5 gives -2, where the cast alone gives -1.
int32_t Mathf::FloorToInt(float f) { return SaturatingFloatToInt(std::floor(f)); }
int32_t Mathf::RoundToInt(float f) { return SaturatingFloatToInt(std::round(f)); }

float Mathf::Clamp(float value, float min, float max)
{
    // NaN counts as below the range. With min above max, min is tested first: Clamp(5, 10, 0)
    // gives 10.
    if (value < min || value != value)
        return min;
    if (value > max)
        return max;
    return value;
}

int32_t Mathf::Clamp(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Mathf::Clamp01(float value)
{
    if (value < 0.0f || value != value)
        return 0.0f;
    if (value > 1.0f)
        return 1.0f;
    return value;
}

float Mathf::InverseLerp(float from, float to, float value)
{
    if (from < to)
    {
        if (value < from)
            return 0.0f;
        if (value > to)
            return 1.0f;
        return (value - from) / (to - from);
    }
    if (from > to)
    {
        if (value < to)
            return 1.0f;
        if (value > from)
            return 0.0f;
        // For a falling range: from 10, to 0 and value 2.5 give 1 - 2.5 / 10 = 0.75.
        return 1.0f - (value - to) / (from - to);
    }
    // Equal ends land here, which avoids dividing by zero.
    return 0.0f;
}

float Mathf::Repeat(float t, float length)
{
    // Floor rounds down, so a negative t still wraps upwards: Repeat(-1, 3) is -1 + 3 = 2.
    return t - std::floor(t / length) * length;
}

float Mathf::PingPong(float t, float length)
{
    // Folds a sawtooth of twice the length into a triangle: PingPong(5, 3) is 3 - |5 - 3| = 1.
    return length - std::fabs(Repeat(t, length * 2.0f) - length);
}

bool Mathf::Approximately(float a, float b)
{
    float bound = 1E-06f * Max(std::fabs(a), std::fabs(b));
    // The tolerance grows with the larger value; the tiny constant takes over near zero, where the
    // relative bound would vanish.
    return std::fabs(b - a) < Max(bound, 9.403955E-38f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // Keeps the division below finite; a NaN fails the test and is replaced too.
    smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // The coefficients times the square and the cube, each power formed first.
    float decay = 1.0f / (1.0f + x + 0.48f * (x * x) + 0.235f * (x * x * x));
    float change = current - target;
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting the gap to close: maxSpeed 10 and smoothTime 0.5 allow at most 5.
    change = Clamp(change, -maxChange, maxChange);
    // Moves the target to match the limited gap; goal keeps the real one for the overshoot test.
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    // Must come after temp, which needs the old velocity.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the goal: moving from 0 to 10, an output of 10.2 is
    // pulled back to 10.
    if ((goal - current > 0.0f) == (output > goal))
    {
        output = goal;
        currentVelocity = (output - goal) / deltaTime;
    }
    return output;
}

int32_t Mathf::NextPowerOfTwo(int32_t value)
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(int32_t), "OrrinEngine.Mathf::NextPowerOfTwo(System.Int32)")(value);
}

float Mathf::PerlinNoise(float x, float y)
{
    return SCRIPT_INTERNAL_CALL(float (*)(float, float), "OrrinEngine.Mathf::PerlinNoise(System.Single,System.Single)")(
        x, y);
}

}
