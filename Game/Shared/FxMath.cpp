/*
 * Does arithmetic on 32-bit integers that hold 12 fractional bits, and carries a component that
 * measures its accuracy. Mul, Div and the square root are the base of the rest: Sin reads a degree
 * table, Cos shifts into Sin, and Tan divides the two. Atan turns its argument into an arcsine,
 * and together with Atan2 it uses FxAtanOfQuotient for quotients too large to square. Intermediate
 * steps are widened to 64 bits and then cut back to 32, so an oversized result wraps instead of
 * raising. FxMathTest runs random inputs through these functions and logs their distance from the
 * floating-point library.
 */
#include "Game/Shared/FxMath.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace Game
{

// There are 91 entries, not 90, so that interpolation from 89 degrees still has a right-hand
// neighbour.
const int32_t FxMath::SIN_TABLE[91] = {
    0,    71,   142,  214,  285,  357,  428,  499,  570,  641,  711,  781,  851,  921,  990,  1060,
    1128, 1197, 1265, 1333, 1400, 1468, 1534, 1600, 1665, 1730, 1795, 1859, 1922, 1985, 2048, 2109,
    2170, 2230, 2290, 2349, 2407, 2464, 2521, 2577, 2632, 2686, 2740, 2793, 2845, 2896, 2946, 2995,
    3043, 3091, 3137, 3183, 3227, 3271, 3313, 3355, 3395, 3434, 3473, 3510, 3547, 3582, 3616, 3649,
    3681, 3712, 3741, 3770, 3797, 3823, 3849, 3872, 3895, 3917, 3937, 3956, 3974, 3991, 4006, 4020,
    4033, 4045, 4056, 4065, 4073, 4080, 4086, 4090, 4093, 4095, 4096};

namespace
{
// Results keep the low 32 bits, as the 64-bit steps of the arithmetic are defined.
int32_t FxLow32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Adds as unsigned because signed overflow is undefined in C++, while unsigned arithmetic wraps.
// FxNegate32 subtracts from 0u for the same reason.
int32_t FxAdd32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t FxNegate32(int32_t a)
{
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}

// The nearest integer, halves away from zero; values past the 64-bit range saturate before the low 32 bits
// are kept, and NaN gives 0.
int32_t FxRoundToFixed(double scaled)
{
    if (std::isnan(scaled))
        return 0;
    // The limit is 2^62, well inside what llround can return; a result outside the 64-bit range
    // would be unspecified. The low 32 bits of 2^62 are zero, so an infinite input ends as 0.
    constexpr double kLimit = 4611686018427387904.0;
    if (scaled > kLimit)
        scaled = kLimit;
    else if (scaled < -kLimit)
        scaled = -kLimit;
    return FxLow32(std::llround(scaled));
}

int64_t FxDivide64(int64_t numerator, int64_t divisor)
{
    // An integer division by zero would end the process; the script runtime's contract is an exception.
    if (divisor == 0)
        ScriptRuntime::Throw(ScriptRuntime::New<System::DivideByZeroException>());
    return numerator / divisor;
}

// Marked noreturn, so the callers' code after a failed check is reached with valid input only.
[[noreturn]] void FxRaiseArithmetic(const std::string& message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::ArithmeticException>(System::String::New(message)));
}

// Beyond this magnitude Mul(a, a) + One passes the 32-bit range, so the arctangent's square root would read a
// wrapped value; such arguments go through atan(a) = ±π/2 − atan(1/a) instead.
constexpr int64_t kFxAtanDirectLimit = 2965504;

// Takes a quotient in 64 bits, with 12 fractional bits, because Atan2 can produce one that does
// not fit in 32. The narrowing cast happens only after the range check.
int32_t FxAtanOfQuotient(int64_t q)
{
    if (q >= -kFxAtanDirectLimit && q <= kFxAtanDirectLimit)
        return FxMath::Atan(static_cast<int32_t>(q));
    // One << SHIFT is 1.0 with 24 fractional bits, so dividing by q leaves 1/q with 12. As q is
    // beyond the limit here, the reciprocal is at most 5 in magnitude, so the call to Atan takes
    // its direct path and the two functions cannot keep calling each other.
    const int32_t reciprocal = static_cast<int32_t>((int64_t(FxMath::One) << FxMath::SHIFT) / q);
    return q > 0 ? FxMath::PI_Half - FxMath::Atan(reciprocal) : -FxMath::PI_Half - FxMath::Atan(reciprocal);
}
}

// A 32-bit integer is exact in a double, so the only rounding is the final one to float.
float FxMath::ToFloat(int32_t x)
{
    return static_cast<float>(static_cast<double>(x) * (1.0 / 4096.0));
}

// Widening to double first makes the scaling by 4096 exact, leaving one rounding step: 1.5 becomes
// 6144.
int32_t FxMath::ToFixed(float f)
{
    return FxRoundToFixed(static_cast<double>(f) * 4096.0);
}

// Builds a constant from a whole part and thousandths: FromParts(1, 500) is 4096 + 2048000 / 1000
// = 6144, which is 1.5. The division truncates, so one thousandth becomes 4.
int32_t FxMath::FromParts(int32_t whole, int32_t thousandths)
{
    const int32_t w = FxRoundToFixed(static_cast<double>(static_cast<float>(whole)) * 4096.0);
    if (thousandths == 0)
        return w;
    const int32_t f = FxRoundToFixed(static_cast<double>(static_cast<float>(thousandths)) * 4096.0);
    // The fraction carries its own sign: FromParts(-1, 500) is -0.5.
    return FxAdd32(w, f / 1000);
}

// The product has 24 fractional bits and the shift brings it back to 12: 1.5 * 2.5 is 6144 * 10240
// = 62914560, shifted to 15360, or 3.75. The shift rounds down, so Mul(-1, 1) is -1 although
// Mul(1, 1) is 0.
int32_t FxMath::Mul(int32_t a, int32_t b)
{
    return FxLow32((int64_t(a) * int64_t(b)) >> SHIFT);
}

// Scaling the numerator first keeps the fraction that an integer division would lose: 1.0 / 3.0 is
// 16777216 / 12288 = 1365. The product needs 64 bits.
int32_t FxMath::Div(int32_t a, int32_t b)
{
    return FxLow32(FxDivide64(int64_t(a) * One, b));
}

int32_t FxMath::Sqrt(int32_t x, int32_t iterations)
{
    if (x < 0)
        FxRaiseArithmetic("Input Error - less than zero");
    if (x == 0)
        return 0;
    // The start value, the mean of x and 1.0, is not below the root. Each step averages r with x /
    // r: for 4.0 (16384), r goes 10240, 8396, 8194, 8192, which is 2.0. Zero was returned earlier,
    // so the first divisor is at least 2048.
    int32_t r = FxAdd32(x, One) >> 1;
    for (int32_t i = 0; i < iterations; ++i)
        r = FxAdd32(FxLow32(FxDivide64(int64_t(x) * One, r)), r) >> 1;
    return r;
}

// Far above the root a step only about halves the estimate, so larger inputs need more steps
// before the fast convergence sets in.
int32_t FxMath::Sqrt(int32_t x)
{
    if (x <= 409600)
        return Sqrt(x, 8);
    if (x > 4096000)
        return Sqrt(x, 16);
    return Sqrt(x, 12);
}

// Interpolates between whole degree i and the next one by t tenths. For i = 30 and t = 5 the table
// gives 2048 and 2109, the step is 61 * 4096 / 10 = 24985, and the result is 2048 + 30 = 2078. i
// must lie in 0..90, as nothing here checks its lower end.
int32_t FxMath::sin_lookup(int32_t i, int32_t t)
{
    if (t < 1 || t > 9 || i > 89)
        return SIN_TABLE[i];
    // The step keeps 12 extra fractional bits, because the difference between neighbours is small
    // and dividing it by 10 directly would lose most of it.
    const int64_t step = (int64_t(SIN_TABLE[i + 1] - SIN_TABLE[i]) << SHIFT) / 10;
    return SIN_TABLE[i] + FxLow32((int64_t(t) * step) >> SHIFT);
}

int32_t FxMath::Sin(int32_t a)
{
    int64_t angle = a;
    // Adds as many full turns as bring the angle to zero or above: -6434 gains one turn of 25736
    // and becomes 19302, which is 270 degrees and gives -4096. Working in 64 bits lets even the
    // smallest 32-bit value be negated.
    if (angle < 0)
        angle += ((-angle + PI_2 - 1) / PI_2) * PI_2;
    // Exactly one full turn is left alone; it becomes 360 degrees, whose table index is 360 - 360
    // = 0.
    if (angle > PI_2)
        angle %= PI_2;
    // Whole degrees and the tenths digit of the rest; the multiples of π/2 land on 0, 90, 180, 270 and 360.
    const int32_t degrees = Mul(static_cast<int32_t>(angle), RadToDeg);
    const int32_t d = degrees >> SHIFT;
    const int32_t t = ((degrees & (One - 1)) * 10) >> SHIFT;
    if (d <= 90)
        return sin_lookup(d, t);
    if (d <= 180)
        return sin_lookup(180 - d, t);
    if (d <= 270)
        return -sin_lookup(d - 180, t);
    return -sin_lookup(360 - d, t);
}

// Uses cos(a) = sin(a + π/2): Cos(0) is Sin(6434), the 90 degree entry, 4096.
int32_t FxMath::Cos(int32_t a)
{
    return Sin(FxAdd32(a, PI_Half));
}

// The zero check keeps Div from raising. Tan(PI_Half) takes this path, because its cosine reads
// the table at 180 degrees, entry 0.
int32_t FxMath::Tan(int32_t a)
{
    const int32_t c = Cos(a);
    if (c == 0)
        return MinValueFx;
    return Div(Sin(a), c);
}

// Computes the arcsine of the magnitude as π/2 - sqrt(1 - b) * p(b), with p a polynomial of degree
// four, and restores the sign at the end. At b = 1.0 the root is 0, so the result is exactly
// PI_Half.
int32_t FxMath::Asin(int32_t a)
{
    const int32_t b = a < 0 ? FxNegate32(a) : a;
    if (b > One)
    {
        System::String* text = ScriptRuntime::NumberToString(ToFloat(b));
        FxRaiseArithmetic("Bad Asin Input:" + text->ToUtf8());
    }
    // Evaluates the polynomial from the highest power down. Its coefficients have 24 fractional
    // bits; each shift reduces p to 12 so that multiplying by b, which has 12, returns to 24
    // before the next coefficient is added.
    int32_t p = 35 * b - 599880;
    p = (p >> SHIFT) * b + 1420468;
    p = (p >> SHIFT) * b - 3592413;
    p = (p >> SHIFT) * b + 26353447;
    p = p >> SHIFT;
    const int32_t s = Sqrt(One - b);
    const int32_t r = Mul(s, p);
    const int32_t result = PI_Half - r;
    return a < 0 ? -result : result;
}

// Uses atan(a) = asin(a / sqrt(a² + 1)). The direct path ends at 724.0, where a² + 1 is 524177,
// still below the 524288 at which 32 bits run out. For 1.0 the root is 5792, the quotient 2896 and
// the result 3218, about π/4.
int32_t FxMath::Atan(int32_t a)
{
    if (a < -kFxAtanDirectLimit || a > kFxAtanDirectLimit)
        return FxAtanOfQuotient(a);
    return Asin(Div(a, Sqrt(Mul(a, a) + One)));
}

int32_t FxMath::Atan2(int32_t y, int32_t x)
{
    if (y == 0 && x == 0)
        return 0;
    // On the vertical axis there is no quotient to take, so the sign of y alone picks the angle.
    if (x == 0)
        return y < 0 ? -PI_Half : PI_Half;
    // The quotient is taken in 64 bits: a small abscissa would wrap it in 32.
    const int64_t q = (int64_t(y) * One) / x;
    if (x > 0)
        return FxAtanOfQuotient(q);
    // Left of the vertical axis the angle is measured back from π, using the size of the quotient,
    // and y decides the sign. For y = 1.0 and x = -1.0 the magnitude is 4096, its arctangent 3218
    // and the result 12868 - 3218 = 9650, about 3π/4.
    const int64_t magnitude = q < 0 ? -q : q;
    return y >= 0 ? PI - FxAtanOfQuotient(magnitude) : FxAtanOfQuotient(magnitude) - PI;
}

namespace
{
void FxTestSet(System::String*& name, const char* text, float& tolerance, float value)
{
    name = System::String::New(text);
    tolerance = value;
}
}

void FxMathTest::Update()
{
    if (!execute)
        return;
    // Cleared before the tests run, so one request gives one run even if a test raises.
    execute = false;
    // The two limit tests use a fixed input, so one cycle is enough; the others draw new random
    // input on every cycle.
    const TestInstance tests[] = {
        {&TestFloatConversion, 1000}, {&TestFloatMinValue, 1}, {&TestFloatMaxValue, 1}, {&TestMul, 1000},
        {&TestDiv, 1000},  {&TestSqrt, 1000}, {&TestSin, 1000}, {&TestCos, 1000},
        {&TestAsin, 1000}, {&TestAtan, 1000}, {&TestAtan2, 1000}};
    for (const TestInstance& test : tests)
    {
        System::String* name = System::String::New("none");
        int32_t failures = 0;
        // The extremes start at opposite ends of the float range so that the first error replaces
        // both.
        float minError = FLT_MAX;
        float maxError = -FLT_MAX;
        float total = 0;
        for (int32_t i = 0; i < test.cycles; ++i)
        {
            float expected = 0, tolerance = 0, value = 0;
            test.action(name, expected, tolerance, value);
            // The reference is limited to the range the format can represent before it is
            // compared, as a quotient of random operands can exceed it.
            const float clamped = expected < FxMath::MinValueFloat   ? FxMath::MinValueFloat
                                  : expected > FxMath::MaxValueFloat ? FxMath::MaxValueFloat
                                                                     : expected;
            const float error = std::fabs(value - clamped);
            // Written as a negated comparison so that a NaN error counts as a failure; error >
            // tolerance would be false for it.
            if (!(error <= tolerance))
                ++failures;
            total += error;
            minError = std::fmin(minError, error);
            maxError = std::fmax(maxError, error);
        }
        LogTestResult(name, failures, test.cycles, total, minError, maxError);
    }
}

// Rounding to the nearest 1/4096 moves a value by at most about 0.000122, which the tolerance of
// 0.0002 covers.
void FxMathTest::TestFloatConversion(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "FloatConversion", tolerance, 0.0002f);
    expected = OrrinEngine::Random::Range(-524287.0f, 524287.0f);
    value = FxMath::ToFloat(FxMath::ToFixed(expected));
}

void FxMathTest::TestFloatMinValue(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "MinValueFloat", tolerance, 0.0002f);
    expected = FxMath::MinValueFloat;
    value = FxMath::ToFloat(FxMath::ToFixed(FxMath::MinValueFloat));
}

void FxMathTest::TestFloatMaxValue(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "MaxValueFloat", tolerance, 0.0002f);
    expected = FxMath::MaxValueFloat;
    value = FxMath::ToFloat(FxMath::ToFixed(FxMath::MaxValueFloat));
}

// 724.076 squared is about 524286, so no product leaves the representable range of ±524287.
void FxMathTest::TestMul(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "Mul", tolerance, 0.2f);
    const float a = OrrinEngine::Random::Range(-724.076f, 724.076f);
    const float b = OrrinEngine::Random::Range(-724.076f, 724.076f);
    expected = a * b;
    value = FxMath::ToFloat(FxMath::Mul(FxMath::ToFixed(a), FxMath::ToFixed(b)));
}

void FxMathTest::TestDiv(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "Div", tolerance, 0.2f);
    const float a = OrrinEngine::Random::Range(-524287.0f, 524287.0f);
    const float b = OrrinEngine::Random::Range(-524287.0f, 524287.0f);
    expected = a / b;
    value = FxMath::ToFloat(FxMath::Div(FxMath::ToFixed(a), FxMath::ToFixed(b)));
}

void FxMathTest::TestSqrt(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "Sqrt", tolerance, 0.02f);
    const float v = OrrinEngine::Random::Range(0.0f, 524287.0f);
    expected = std::sqrt(v);
    value = FxMath::ToFloat(FxMath::Sqrt(FxMath::ToFixed(v)));
}

// The inputs span three half-turns to either side, about ±3π, so both the negative and the
// over-one-turn reductions in Sin are exercised.
void FxMathTest::TestSin(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "Sin", tolerance, 0.15f);
    const float v = OrrinEngine::Random::Range(-9.424778f, 9.424778f);
    expected = std::sin(v);
    value = FxMath::ToFloat(FxMath::Sin(FxMath::ToFixed(v)));
}

void FxMathTest::TestCos(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "Cos", tolerance, 0.15f);
    const float v = OrrinEngine::Random::Range(-9.424778f, 9.424778f);
    expected = std::cos(v);
    value = FxMath::ToFloat(FxMath::Cos(FxMath::ToFixed(v)));
}

void FxMathTest::TestAsin(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "Asin", tolerance, 0.1f);
    const float v = OrrinEngine::Random::Range(-1.0f, 1.0f);
    expected = std::asin(v);
    value = FxMath::ToFloat(FxMath::Asin(FxMath::ToFixed(v)));
}

void FxMathTest::TestAtan(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "Atan", tolerance, 0.1f);
    const float v = OrrinEngine::Random::Range(-1.0f, 1.0f);
    expected = std::atan(v);
    value = FxMath::ToFloat(FxMath::Atan(FxMath::ToFixed(v)));
}

// Both signs of both operands occur, so every quadrant is reached. b is the ordinate and a the
// abscissa, in the library call and in Atan2 alike.
void FxMathTest::TestAtan2(System::String*& name, float& expected, float& tolerance, float& value)
{
    FxTestSet(name, "Atan2", tolerance, 0.1f);
    const float a = OrrinEngine::Random::Range(-524287.0f, 524287.0f);
    const float b = OrrinEngine::Random::Range(-524287.0f, 524287.0f);
    expected = std::atan2(b, a);
    value = FxMath::ToFloat(FxMath::Atan2(FxMath::ToFixed(b), FxMath::ToFixed(a)));
}

namespace
{
std::string FxFloatText(float value)
{
    return ScriptRuntime::NumberToString(value)->ToUtf8();
}
}

// Divides the total by cycles for the average, so cycles must not be zero; Update's table has at
// least 1 for each test.
void FxMathTest::LogTestResult(System::String* name, int32_t failures, int32_t cycles, float totalError,
                               float minError, float maxError)
{
    const std::string text = std::string(failures == 0 ? "Passed" : "FAILED") + " Test '" +
                             ScriptRuntime::NullCheck(name)->ToUtf8() + "'  Failure rate: " +
                             std::to_string(failures) + "/" + std::to_string(cycles) +
                             " average error: " + FxFloatText(totalError / float(cycles)) +
                             " minError: " + FxFloatText(minError) + " maxError: " + FxFloatText(maxError) +
                             " errorRange: " + FxFloatText(maxError - minError) +
                             " total error: " + FxFloatText(totalError);
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::New(text)));
}

void FxMathTest::LogTestFail(System::String* name, int32_t count1, int32_t count2, float error)
{
    const std::string text = "Test '" + ScriptRuntime::NullCheck(name)->ToUtf8() + "' " + std::to_string(count2) +
                             "/" + std::to_string(count1) + " failed by: " + FxFloatText(error);
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::New(text)));
}

}

SCRIPT_DEFINE_CLASS(Game::FxMathFloat, OrrinEngine::PropertyAttribute, "", "FxMathFloat", Game::GetScriptImage)
{
    builder.Constructor<>();
}

// The constructor's parameter types here have to agree with FxMathRange(float left, float right).
SCRIPT_DEFINE_CLASS(Game::FxMathRange, OrrinEngine::PropertyAttribute, "", "FxMathRange", Game::GetScriptImage)
{
    SCRIPT_FIELD(leftValue);
    SCRIPT_FIELD(rightValue);
    builder.Constructor<float, float>();
}

SCRIPT_DEFINE_CLASS(Game::FxMathTest, OrrinEngine::ScriptBehaviour, "", "FxMathTest", Game::GetScriptImage)
{
    SCRIPT_FIELD(execute);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
