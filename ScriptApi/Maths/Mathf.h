/*
 * Declares stateless scalar maths as static functions, some with both float and int32_t overloads.
 * The two-argument Min and Max, Sign and Lerp are computed inline, and the rest are declarations.
 * Lerp depends on Clamp01 to limit its factor. SmoothDamp takes currentVelocity by non-const
 * reference, so the caller supplies the storage for it.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// Scalar maths of the script API. All static; NextPowerOfTwo and PerlinNoise are engine calls.

namespace OrrinEngine
{

class Mathf
{
public:
    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Sqrt(float f);
    static float Abs(float f);
    static int32_t Abs(int32_t value);
    // The comparison is false when either argument is NaN, so b is returned: a NaN in a is dropped
    // and a NaN in b comes through. Max behaves the same way.
    static float Min(float a, float b) { return a < b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static float Min(ScriptRuntime::ArrayOf<float>* values);
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static float Max(ScriptRuntime::ArrayOf<float>* values);
    static float Pow(float f, float p);
    static float Log(float f, float p);
    static float Log(float f);
    static float Ceil(float f);
    static float Floor(float f);
    static float Round(float f);
    static int32_t CeilToInt(float f);
    static int32_t FloorToInt(float f);
    static int32_t RoundToInt(float f);
    // Zero, negative zero and NaN all fail the test and give 1, so the result is never 0.
    static float Sign(float f) { return f < 0.0f ? -1.0f : 1.0f; }
    static float Clamp(float value, float min, float max);
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    static float Clamp01(float value);
    // A quarter of the way from 10 to 20 is 10 + 10 * 0.25 = 12.5.
    static float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
    static float InverseLerp(float from, float to, float value);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static bool Approximately(float a, float b);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static int32_t NextPowerOfTwo(int32_t value);
    static float PerlinNoise(float x, float y);
};

}
