/*
 * Implements the script Math class on top of the C++ math library and registers its methods and
 * constants with the script runtime. Most functions forward directly to their std counterpart. The
 * others add what the library call lacks: exceptions for results or arguments that are not
 * allowed, NaN handling in Max and Min, rounding to a number of digits, and special cases for
 * logarithms. The functions keep no state between calls, and the class is registered as abstract
 * and sealed, the metadata form of a static class.
 */
#include "Platform/ScriptRuntime/Corlib/Math.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cfenv>
#include <cmath>
#include <limits>

using namespace ScriptRuntime;

namespace System
{

// The smallest int32_t, -2147483648, has no positive counterpart, because the largest value is
// 2147483647. Negating it would overflow, so it raises instead.
int32_t Math::Abs(int32_t value)
{
    if (value == INT32_MIN)
        RaiseOverflowException("Negating the minimum value of a twos complement number is invalid.");
    return value < 0 ? -value : value;
}

int64_t Math::Abs(int64_t value)
{
    if (value == INT64_MIN)
        RaiseOverflowException("Negating the minimum value of a twos complement number is invalid.");
    return value < 0 ? -value : value;
}

// No overflow check is needed as in the integer forms: a floating-point sign can be cleared for
// any value, infinities included.
float Math::Abs(float value)
{
    return std::fabs(value);
}

double Math::Abs(double value)
{
    return std::fabs(value);
}

int32_t Math::Sign(double value)
{
    // NaN compares false with everything and would come out as 0 below, so it has to be caught
    // first.
    if (std::isnan(value))
        Throw(ScriptRuntime::New<ArithmeticException>(
            String::New("Function does not accept floating point Not-a-Number values.")));
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// NaN wins in Max and Min, as in the core library.
float Math::Max(float a, float b)
{
    // Only a needs an explicit test. If b is NaN, the comparison is false and b is returned. The
    // other Max and Min overloads here work the same way.
    return std::isnan(a) || a > b ? a : b;
}

double Math::Max(double a, double b)
{
    return std::isnan(a) || a > b ? a : b;
}

float Math::Min(float a, float b)
{
    return std::isnan(a) || a < b ? a : b;
}

double Math::Min(double a, double b)
{
    return std::isnan(a) || a < b ? a : b;
}

// Floor, Ceiling and Truncate differ in direction: -2.5 gives -3, -2 and -2, while 2.5 gives 2, 3
// and 2.
double Math::Floor(double value)
{
    return std::floor(value);
}

double Math::Ceiling(double value)
{
    return std::ceil(value);
}

double Math::Truncate(double value)
{
    return std::trunc(value);
}

// Without a mode, ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
double Math::Round(double value)
{
    return Round(value, 0, MidpointRounding::ToEven);
}

double Math::Round(double value, int32_t digits)
{
    return Round(value, digits, MidpointRounding::ToEven);
}

double Math::Round(double value, MidpointRounding mode)
{
    return Round(value, 0, mode);
}

// Scales the value so that the last wanted digit becomes the units digit, rounds to a whole number
// and scales back. For 1.25 with one digit, 12.5 becomes 12 with ToEven and 13 with AwayFromZero,
// giving 1.2 and 1.3.
double Math::Round(double value, int32_t digits, MidpointRounding mode)
{
    if (digits < 0 || digits > 15)
        RaiseArgumentOutOfRangeException("digits", "Rounding digits must be between 0 and 15, inclusive.");
    if (mode != MidpointRounding::ToEven && mode != MidpointRounding::AwayFromZero)
        RaiseArgumentException("The value is not a valid MidpointRounding value.\nParameter name: mode");
    // Beyond 1e16 a double has no fraction left to round.
    if (!(std::fabs(value) < 1e16))
        return value;
    // The negated comparison above is also true for NaN, which is returned unchanged like the
    // infinities. The product here therefore stays below 1e31, far inside the range of a double.
    const double power = std::pow(10.0, digits);
    double scaled = value * power;
    if (mode == MidpointRounding::ToEven)
    {
        // nearbyint follows the thread's current rounding mode, so round-to-nearest, which sends
        // ties to even, is set for this one call and the caller's mode is restored.
        const int previous = std::fegetround();
        std::fesetround(FE_TONEAREST);
        scaled = std::nearbyint(scaled);
        std::fesetround(previous);
    }
    else
    {
        double whole;
        // modf gives both parts the sign of the input, so the step away from zero follows the
        // fraction: -2.5 splits into -2 and -0.5 and becomes -3.
        const double fraction = std::modf(scaled, &whole);
        scaled = std::fabs(fraction) >= 0.5 ? whole + (fraction < 0 ? -1 : 1) : whole;
    }
    return scaled / power;
}

// A negative argument gives NaN and raises no script exception; Log behaves the same way for
// negative values.
double Math::Sqrt(double value)
{
    return std::sqrt(value);
}

double Math::Pow(double x, double y)
{
    return std::pow(x, y);
}

double Math::Exp(double value)
{
    return std::exp(value);
}

double Math::Log(double value)
{
    return std::log(value);
}

// The core library's special cases: a base of 1, 0 or infinity, or a NaN anywhere, gives NaN (Log(1, 0) too).
double Math::Log(double value, double newBase)
{
    if (std::isnan(value))
        return value;
    if (std::isnan(newBase))
        return newBase;
    // A base of 1 would divide by log(1), which is 0. A value of 1 skips the tests for 0 and
    // infinity, so with base 0 or positive infinity it reaches the division, where 0 over an
    // infinity is zero.
    if (newBase == 1 || (value != 1 && (newBase == 0 || std::isinf(newBase))))
        return std::numeric_limits<double>::quiet_NaN();
    // Change of base: Log(8, 2) is ln 8 / ln 2, about 2.079 / 0.693, or 3 up to rounding error.
    return std::log(value) / std::log(newBase);
}

double Math::Log10(double value)
{
    return std::log10(value);
}

double Math::Sin(double value)
{
    return std::sin(value);
}

double Math::Cos(double value)
{
    return std::cos(value);
}

double Math::Tan(double value)
{
    return std::tan(value);
}

double Math::Asin(double value)
{
    return std::asin(value);
}

double Math::Acos(double value)
{
    return std::acos(value);
}

double Math::Atan(double value)
{
    return std::atan(value);
}

// Takes y before x and uses both signs to find the quadrant: (1, -1) gives three quarters of pi,
// whereas Atan(1 / -1) gives minus a quarter.
double Math::Atan2(double y, double x)
{
    return std::atan2(y, x);
}

double Math::Sinh(double value)
{
    return std::sinh(value);
}

double Math::Cosh(double value)
{
    return std::cosh(value);
}

double Math::Tanh(double value)
{
    return std::tanh(value);
}

// The quotient is rounded to the nearest whole number, not truncated, so the result can be
// negative for positive arguments: 5 and 3 give 5 - 2 * 3 = -1, where fmod gives 2.
double Math::IEEERemainder(double x, double y)
{
    return std::remainder(x, y);
}

}

SCRIPT_DEFINE_ENUM_TABLE(System, MidpointRounding, "System", "MidpointRounding", ScriptRuntime::GetCorlibImage,
                         ORRIN_ENUM_MidpointRounding)

SCRIPT_DEFINE_CLASS_FLAGS(System::Math, System::Object, "System", "Math", ScriptRuntime::GetCorlibImage,
                          kTypePublic | kTypeAbstract | kTypeSealed)
{
    using System::Math;
    using System::MidpointRounding;
    builder.Constant("PI", Math::PI);
    builder.Constant("E", Math::E);
    // Overloads share one script name and are told apart by signature, so each needs a cast to
    // pick its function.
    builder.Method<static_cast<int32_t (*)(int32_t)>(&Math::Abs)>("Abs");
    builder.Method<static_cast<int64_t (*)(int64_t)>(&Math::Abs)>("Abs");
    builder.Method<static_cast<float (*)(float)>(&Math::Abs)>("Abs");
    builder.Method<static_cast<double (*)(double)>(&Math::Abs)>("Abs");
    builder.Method<static_cast<int32_t (*)(double)>(&Math::Sign)>("Sign");
    builder.Method<static_cast<int32_t (*)(int32_t)>(&Math::Sign)>("Sign");
    builder.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Math::Max)>("Max");
    builder.Method<static_cast<int64_t (*)(int64_t, int64_t)>(&Math::Max)>("Max");
    builder.Method<static_cast<float (*)(float, float)>(&Math::Max)>("Max");
    builder.Method<static_cast<double (*)(double, double)>(&Math::Max)>("Max");
    builder.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Math::Min)>("Min");
    builder.Method<static_cast<int64_t (*)(int64_t, int64_t)>(&Math::Min)>("Min");
    builder.Method<static_cast<float (*)(float, float)>(&Math::Min)>("Min");
    builder.Method<static_cast<double (*)(double, double)>(&Math::Min)>("Min");
    // Names with a single overload need no cast; adding a second one in C++ would make the plain
    // address ambiguous here.
    builder.Method<&Math::Floor>("Floor");
    builder.Method<&Math::Ceiling>("Ceiling");
    builder.Method<&Math::Truncate>("Truncate");
    builder.Method<static_cast<double (*)(double)>(&Math::Round)>("Round");
    builder.Method<static_cast<double (*)(double, int32_t)>(&Math::Round)>("Round");
    builder.Method<static_cast<double (*)(double, MidpointRounding)>(&Math::Round)>("Round");
    builder.Method<static_cast<double (*)(double, int32_t, MidpointRounding)>(&Math::Round)>("Round");
    builder.Method<&Math::Sqrt>("Sqrt");
    builder.Method<&Math::Pow>("Pow");
    builder.Method<&Math::Exp>("Exp");
    builder.Method<static_cast<double (*)(double)>(&Math::Log)>("Log");
    builder.Method<static_cast<double (*)(double, double)>(&Math::Log)>("Log");
    builder.Method<&Math::Log10>("Log10");
    builder.Method<&Math::Sin>("Sin");
    builder.Method<&Math::Cos>("Cos");
    builder.Method<&Math::Tan>("Tan");
    builder.Method<&Math::Asin>("Asin");
    builder.Method<&Math::Acos>("Acos");
    builder.Method<&Math::Atan>("Atan");
    builder.Method<&Math::Atan2>("Atan2");
    builder.Method<&Math::Sinh>("Sinh");
    builder.Method<&Math::Cosh>("Cosh");
    builder.Method<&Math::Tanh>("Tanh");
    builder.Method<&Math::IEEERemainder>("IEEERemainder");
}
