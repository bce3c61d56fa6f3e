/*
 * Lists 41 easing curves in a single table, numbered 0 to 40, and expands it twice: into the
 * enumerators of EasingType and into one static function per entry on DoubleEasing.
 * GetEasingFunctionFor turns an enumerator into a function pointer, so a choice of curve can be
 * kept as a plain value and called later through EasingFunction.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The sequencer kit's easing curves in double precision, each f(t, b, c, d): b at t = 0 and b + c at t = d.

namespace RevuRizad::Shared
{

// An entry added here gains its enumerator and its function declaration together; a definition
// with that name and four doubles must also exist, or code that uses the curve will not link.
#define GRUM_ENUM_EasingType(ENTRY) \
    ENTRY(Linear, 0) \
    ENTRY(QuadraticEaseOut, 1) \
    ENTRY(QuadraticEaseIn, 2) \
    ENTRY(QuadraticEaseInOut, 3) \
    ENTRY(QuadraticEaseOutIn, 4) \
    ENTRY(SineEaseOut, 5) \
    ENTRY(SineEaseIn, 6) \
    ENTRY(SineEaseInOut, 7) \
    ENTRY(SineEaseOutIn, 8) \
    ENTRY(ExponentialEaseOut, 9) \
    ENTRY(ExponentialEaseIn, 10) \
    ENTRY(ExponentialEaseInOut, 11) \
    ENTRY(ExponentialEaseOutIn, 12) \
    ENTRY(CirclicEaseOut, 13) \
    ENTRY(CirclicEaseIn, 14) \
    ENTRY(CirclicEaseInOut, 15) \
    ENTRY(CirclicEaseOutIn, 16) \
    ENTRY(CubicEaseOut, 17) \
    ENTRY(CubicEaseIn, 18) \
    ENTRY(CubicEaseInOut, 19) \
    ENTRY(CubicEaseOutIn, 20) \
    ENTRY(QuarticEaseOut, 21) \
    ENTRY(QuarticEaseIn, 22) \
    ENTRY(QuarticEaseInOut, 23) \
    ENTRY(QuarticEaseOutIn, 24) \
    ENTRY(QuinticEaseOut, 25) \
    ENTRY(QuinticEaseIn, 26) \
    ENTRY(QuinticEaseInOut, 27) \
    ENTRY(QuinticEaseOutIn, 28) \
    ENTRY(ElasticEaseOut, 29) \
    ENTRY(ElasticEaseIn, 30) \
    ENTRY(ElasticEaseInOut, 31) \
    ENTRY(ElasticEaseOutIn, 32) \
    ENTRY(BounceEaseOut, 33) \
    ENTRY(BounceEaseIn, 34) \
    ENTRY(BounceEaseInOut, 35) \
    ENTRY(BounceEaseOutIn, 36) \
    ENTRY(BackEaseOut, 37) \
    ENTRY(BackEaseIn, 38) \
    ENTRY(BackEaseInOut, 39) \
    ENTRY(BackEaseOutIn, 40)
enum class EasingType : int32_t
{
    GRUM_ENUM_EasingType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EasingType);

using EasingFunction = double (*)(double currentTime, double startingValue, double finalValue, double duration);

class DoubleEasing
{
public:
    // Raises "Easing type not implemented" for a value outside the table.
    static EasingFunction GetEasingFunctionFor(EasingType easingType);

// The number goes unused in this expansion: ENTRY(Linear, 0) becomes static double Linear(double
// t, double b, double c, double d).
#define GRUM_EASING_DECLARE(Name, Value) static double Name(double t, double b, double c, double d);
    GRUM_ENUM_EasingType(GRUM_EASING_DECLARE)
#undef GRUM_EASING_DECLARE
};

}
