/*
 * Declares the static surface behind System.Math: small integer comparisons are inline, while the
 * floating-point functions are declared here and defined elsewhere. Overloads follow the argument
 * type, so a change to one numeric type must be weighed against its siblings. The shorter Round
 * forms are the one with digits and a mode with those arguments left out.
 */
#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Math: the double functions, Log with a base, and rounding with a midpoint mode (the default rounds
// halves to even, as the core library does).

namespace System
{

// The enumerators come from this one list, which the enum body expands with SCRIPT_ENUM_VALUE. A
// new mode is added here and nowhere in the enum itself. For 2.5, ToEven means 2 and AwayFromZero
// means 3.
#define ORRIN_ENUM_MidpointRounding(ENTRY) \
    ENTRY(ToEven, 0) \
    ENTRY(AwayFromZero, 1)
enum class MidpointRounding : int32_t
{
    ORRIN_ENUM_MidpointRounding(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(MidpointRounding);

class Math : public Object
{
    SCRIPT_CLASS(Math)
public:
    static constexpr double PI = 3.14159265358979323846;
    static constexpr double E = 2.7182818284590452354;

    // Abs of the smallest integer raises System.OverflowException; Sign of NaN System.ArithmeticException.
    static int32_t Abs(int32_t value);
    static int64_t Abs(int64_t value);
    static float Abs(float value);
    static double Abs(double value);
    static int32_t Sign(double value);
    static int32_t Sign(int32_t value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }
    // A plain comparison is enough for integers. With a floating-point NaN the same expression is
    // false and yields b, whichever side the NaN is on, so the float and double overloads are not
    // written inline this way.
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
    static float Max(float a, float b);
    static double Max(double a, double b);
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
    static float Min(float a, float b);
    static double Min(double a, double b);

    static double Floor(double value);
    static double Ceiling(double value);
    static double Truncate(double value);
    static double Round(double value);
    static double Round(double value, int32_t digits);
    static double Round(double value, MidpointRounding mode);
    // digits from 0 to 15, else System.ArgumentOutOfRangeException.
    static double Round(double value, int32_t digits, MidpointRounding mode);

    static double Sqrt(double value);
    static double Pow(double x, double y);
    static double Exp(double value);
    static double Log(double value);
    static double Log(double value, double newBase);
    static double Log10(double value);
    static double Sin(double value);
    static double Cos(double value);
    static double Tan(double value);
    static double Asin(double value);
    static double Acos(double value);
    static double Atan(double value);
    static double Atan2(double y, double x);
    static double Sinh(double value);
    static double Cosh(double value);
    static double Tanh(double value);
    static double IEEERemainder(double x, double y);
};

}
