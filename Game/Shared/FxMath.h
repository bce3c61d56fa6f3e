#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/ScriptAttributes.h"

#include <cstdint>

// Fixed-point arithmetic on signed 32-bit integers with 12 fractional bits (4096 is one). 64-bit steps use a
// signed 64-bit intermediate; right shifts go towards minus infinity, divisions truncate towards zero, and
// results keep their low 32 bits.

namespace Game
{

class FxMath
{
public:
    static constexpr int32_t SHIFT = 12;
    static constexpr int32_t Two = 8192;
    static constexpr int32_t One = 4096;
    static constexpr int32_t Half = 2048;
    static constexpr int32_t Quarter = 1024;
    static constexpr int32_t Eighth = 512;
    static constexpr int32_t Zero = 0;
    static constexpr int32_t MaxValueFx = 2147479551;
    static constexpr float MaxValueFloat = 524287.0f;
    static constexpr int32_t MinValueFx = -2147479552;
    static constexpr float MinValueFloat = -524287.0f;
    static constexpr int32_t RadToDeg = 234683;
    static constexpr int32_t PI = 12868;
    static constexpr int32_t PI_Half = 6434;
    static constexpr int32_t PI_2 = 25736;
    static constexpr int32_t PI_OneDotHalf = 19302;

    // The sine of each whole degree 0..90, scaled by 4096.
    static const int32_t SIN_TABLE[91];

    static float ToFloat(int32_t x);
    static int32_t ToInt(int32_t x) { return x >> SHIFT; }
    static int32_t ToFixed(float f);
    static int32_t FromParts(int32_t whole, int32_t thousandths);
    static int32_t Mul(int32_t a, int32_t b);
    // A zero divisor raises System.DivideByZeroException.
    static int32_t Div(int32_t a, int32_t b);
    static int32_t DegToRadians(int32_t degrees) { return Div(degrees, RadToDeg); }
    static int32_t RadToDegrees(int32_t radians) { return Mul(radians, RadToDeg); }
    // Newton steps from (x + 1) / 2; a negative x raises System.ArithmeticException.
    static int32_t Sqrt(int32_t x, int32_t iterations);
    // 8 steps up to 100.0, 16 above 1000.0, 12 between.
    static int32_t Sqrt(int32_t x);
    static int32_t Sin(int32_t a);
    static int32_t Cos(int32_t a);
    // MinValueFx where the cosine is zero.
    static int32_t Tan(int32_t a);
    // A magnitude above 1.0 raises System.ArithmeticException.
    static int32_t Asin(int32_t a);
    static int32_t Atan(int32_t a);
    static int32_t Atan2(int32_t y, int32_t x);
    static int32_t sin_lookup(int32_t i, int32_t t);
};

// Marks an integer field holding a fixed-point value, for the editor.
class FxMathFloat : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(FxMathFloat)
public:
    FxMathFloat() {}
};

class FxMathRange : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(FxMathRange)
public:
    FxMathRange(float left, float right) : leftValue(left), rightValue(right) {}
    float leftValue = 0;
    float rightValue = 0;
};

// Developer component: with `execute` set, the next update measures every operation against single-precision
// references with random inputs and logs one line per operation.
class FxMathTest : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(FxMathTest)
public:
    FxMathTest() {}

    // One run of a test: its name, the expected value, the tolerance and the measured value.
    using TestAction = void (*)(System::String*& name, float& expected, float& tolerance, float& value);
    struct TestInstance
    {
        TestAction action = nullptr;
        int32_t cycles = 0;
    };

    void Start() {}
    void Update();

    static void TestFloatConversion(System::String*& name, float& expected, float& tolerance, float& value);
    static void TestFloatMinValue(System::String*& name, float& expected, float& tolerance, float& value);
    static void TestFloatMaxValue(System::String*& name, float& expected, float& tolerance, float& value);
    static void TestDiv(System::String*& name, float& expected, float& tolerance, float& value);
    static void TestMul(System::String*& name, float& expected, float& tolerance, float& value);
    static void TestSqrt(System::String*& name, float& expected, float& tolerance, float& value);
    static void TestSin(System::String*& name, float& expected, float& tolerance, float& value);
    static void TestCos(System::String*& name, float& expected, float& tolerance, float& value);
    static void TestAsin(System::String*& name, float& expected, float& tolerance, float& value);
    static void TestAtan(System::String*& name, float& expected, float& tolerance, float& value);
    static void TestAtan2(System::String*& name, float& expected, float& tolerance, float& value);

    static void LogTestResult(System::String* name, int32_t failures, int32_t cycles, float totalError,
                              float minError, float maxError);
    static void LogTestFail(System::String* name, int32_t count1, int32_t count2, float error);

    bool execute = false;
};

}
