/*
 * Computes eased values for animation, along with a lookup from an enum value to the matching
 * function. The functions share one signature: t is the elapsed time, b the start value, c the
 * total change (not the end value) and d the duration, so a curve runs from b, or very near it, at
 * t = 0 to b + c at t = d. They keep no state and do not clamp t, and d must not be zero because
 * they divide by it. Many scale time to u = t / d, or to h, which runs from 0 to 2 so that 1 marks
 * the midpoint.
 */
#include "Game/Sequencer/DoubleEasing.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cmath>

namespace RevuRizad::Shared
{

namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

double Pow2(double x)
{
    return std::pow(2.0, x);
}

// Joins two curves, each squeezed into half the time and half the change: Out covers b to b + c/2,
// and In goes on from there. With the quadratic pair, t = d/4 gives b + 0.375c and t = 3d/4 gives
// b + 0.625c. Both are template arguments, so each pair becomes a plain function that fits the
// table below.
template <double (*Out)(double, double, double, double), double (*In)(double, double, double, double)>
double OutIn(double t, double b, double c, double d)
{
    if (t < d / 2)
        return Out(t * 2, b, c / 2, d);
    return In(t * 2 - d, b + c / 2, c / 2, d);
}
}

double DoubleEasing::Linear(double t, double b, double c, double d)
{
    return c * t / d + b;
}

double DoubleEasing::QuadraticEaseIn(double t, double b, double c, double d)
{
    const double u = t / d;
    return c * u * u + b;
}

double DoubleEasing::QuadraticEaseOut(double t, double b, double c, double d)
{
    const double u = t / d;
    return -c * u * (u - 2) + b;
}

// The halves meet at h = 1, where both formulas give b + c/2; at h = 2 the second bracket is -2,
// which yields b + c.
double DoubleEasing::QuadraticEaseInOut(double t, double b, double c, double d)
{
    const double h = t / (d / 2);
    if (h < 1)
        return c / 2 * h * h + b;
    return -c / 2 * ((h - 1) * (h - 3) - 1) + b;
}

double DoubleEasing::CubicEaseIn(double t, double b, double c, double d)
{
    const double u = t / d;
    return c * u * u * u + b;
}

// Shifting time by one makes w run from -1 to 0, so the ease-in's power is mirrored to slow down
// towards the end. Odd powers add 1 to it; the quartic version flips the sign instead, because an
// even power loses the minus.
double DoubleEasing::CubicEaseOut(double t, double b, double c, double d)
{
    const double w = t / d - 1;
    return c * (w * w * w + 1) + b;
}

double DoubleEasing::CubicEaseInOut(double t, double b, double c, double d)
{
    const double h = t / (d / 2);
    if (h < 1)
        return c / 2 * h * h * h + b;
    // For the second half w runs from -1 to 0, the same mirroring as in the ease-out; the added 2
    // lifts it to start at b + c/2.
    const double w = h - 2;
    return c / 2 * (w * w * w + 2) + b;
}

double DoubleEasing::QuarticEaseIn(double t, double b, double c, double d)
{
    const double u = t / d;
    return c * u * u * u * u + b;
}

double DoubleEasing::QuarticEaseOut(double t, double b, double c, double d)
{
    const double w = t / d - 1;
    return -c * (w * w * w * w - 1) + b;
}

double DoubleEasing::QuarticEaseInOut(double t, double b, double c, double d)
{
    const double h = t / (d / 2);
    if (h < 1)
        return c / 2 * h * h * h * h + b;
    const double w = h - 2;
    return -c / 2 * (w * w * w * w - 2) + b;
}

double DoubleEasing::QuinticEaseIn(double t, double b, double c, double d)
{
    const double u = t / d;
    return c * u * u * u * u * u + b;
}

double DoubleEasing::QuinticEaseOut(double t, double b, double c, double d)
{
    const double w = t / d - 1;
    return c * (w * w * w * w * w + 1) + b;
}

double DoubleEasing::QuinticEaseInOut(double t, double b, double c, double d)
{
    const double h = t / (d / 2);
    if (h < 1)
        return c / 2 * h * h * h * h * h + b;
    const double w = h - 2;
    return c / 2 * (w * w * w * w * w + 2) + b;
}

double DoubleEasing::SineEaseIn(double t, double b, double c, double d)
{
    return -c * std::cos(t / d * (kPi / 2)) + c + b;
}

double DoubleEasing::SineEaseOut(double t, double b, double c, double d)
{
    return c * std::sin(t / d * (kPi / 2)) + b;
}

double DoubleEasing::SineEaseInOut(double t, double b, double c, double d)
{
    const double h = t / (d / 2);
    if (h < 1)
        return c / 2 * std::sin(kPi * h / 2) + b;
    return -c / 2 * (std::cos(kPi * (h - 1) / 2) - 2) + b;
}

double DoubleEasing::ExponentialEaseIn(double t, double b, double c, double d)
{
    // The power never reaches zero: at t = 0 it would still give 2^-10, a jump of about 0.001c, so
    // the start is returned exactly.
    return t == 0 ? b : c * Pow2(10 * (t / d - 1)) + b;
}

double DoubleEasing::ExponentialEaseOut(double t, double b, double c, double d)
{
    // The same gap lies at the other end here, where the formula would stop at about 0.999c.
    return t == d ? b + c : c * (-Pow2(-10 * t / d) + 1) + b;
}

double DoubleEasing::ExponentialEaseInOut(double t, double b, double c, double d)
{
    // Both ends need the exact values, since the first half starts and the second half ends on a
    // power that is small but not zero.
    if (t == 0)
        return b;
    if (t == d)
        return b + c;
    const double h = t / (d / 2);
    if (h < 1)
        return c / 2 * Pow2(10 * (h - 1)) + b;
    return c / 2 * (-Pow2(-10 * (h - 1)) + 2) + b;
}

// Needs t no greater than d: beyond it the root's argument turns negative and the result is NaN.
double DoubleEasing::CirclicEaseIn(double t, double b, double c, double d)
{
    const double u = t / d;
    return -c * (std::sqrt(1 - u * u) - 1) + b;
}

double DoubleEasing::CirclicEaseOut(double t, double b, double c, double d)
{
    const double w = t / d - 1;
    return c * std::sqrt(1 - w * w) + b;
}

double DoubleEasing::CirclicEaseInOut(double t, double b, double c, double d)
{
    const double h = t / (d / 2);
    if (h < 1)
        return -c / 2 * (std::sqrt(1 - h * h) - 1) + b;
    const double w = h - 2;
    return c / 2 * (std::sqrt(1 - w * w) + 1) + b;
}

double DoubleEasing::ElasticEaseOut(double t, double b, double c, double d)
{
    const double u = t / d;
    // Without this the sine would leave about 0.0005c at the end, as the damping has only fallen
    // to 2^-10.
    if (u == 1)
        return b + c;
    const double p = d * 0.3;
    // A quarter period of shift puts the sine at -1 when t = 0, which cancels the added c and
    // starts the curve at b.
    const double s = p / 4;
    return c * Pow2(-10 * u) * std::sin((u * d - s) * kTwoPi / p) + c + b;
}

double DoubleEasing::ElasticEaseIn(double t, double b, double c, double d)
{
    const double u = t / d;
    if (u == 1)
        return b + c;
    const double p = d * 0.3;
    const double s = p / 4;
    const double v = u - 1;
    return -(c * Pow2(10 * v) * std::sin((v * d - s) * kTwoPi / p)) + b;
}

// Uses a period of 0.45d instead of 0.3d. At h = 1 the sine is -1 in both branches, so the halves
// meet at b + c/2.
double DoubleEasing::ElasticEaseInOut(double t, double b, double c, double d)
{
    const double h = t / (d / 2);
    if (h == 2)
        return b + c;
    const double p = d * (0.3 * 1.5);
    const double s = p / 4;
    const double v = h - 1;
    if (h < 1)
        return -0.5 * (c * Pow2(10 * v) * std::sin((v * d - s) * kTwoPi / p)) + b;
    return c * Pow2(-10 * v) * std::sin((v * d - s) * kTwoPi / p) * 0.5 + c + b;
}

// Four parabolas of equal steepness, each moved to its own centre and lifted so that neighbours
// meet at b + c. 7.5625 is 2.75 squared, so the first one reaches 1 at u = 1/2.75. At u = 0.5 the
// second applies: the shifted u is -0.125/2.75, its term 0.015625, and the result b + 0.765625c.
double DoubleEasing::BounceEaseOut(double t, double b, double c, double d)
{
    double u = t / d;
    if (u < 1 / 2.75)
        return c * (7.5625 * u * u) + b;
    if (u < 2 / 2.75)
    {
        u -= 1.5 / 2.75;
        return c * (7.5625 * u * u + 0.75) + b;
    }
    if (u < 2.5 / 2.75)
    {
        u -= 2.25 / 2.75;
        return c * (7.5625 * u * u + 0.9375) + b;
    }
    u -= 2.625 / 2.75;
    return c * (7.5625 * u * u + 0.984375) + b;
}

double DoubleEasing::BounceEaseIn(double t, double b, double c, double d)
{
    // The ease-out run backwards in time and turned upside down. It is called with a start of 0 so
    // that b is added only once.
    return c - BounceEaseOut(d - t, 0, c, d) + b;
}

double DoubleEasing::BounceEaseInOut(double t, double b, double c, double d)
{
    // Each half runs at double speed over the full change and is then halved; at t = 3d/4 this
    // gives 0.765625 * 0.5 + 0.5, about b + 0.883c.
    if (t < d / 2)
        return BounceEaseIn(t * 2, 0, c, d) * 0.5 + b;
    return BounceEaseOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

// Leaves the range on purpose of its shape: the bracket is negative for small u, so the value dips
// about 0.1c beyond b near u = 0.42 before it heads for b + c. The ease-out overshoots b + c by
// the same amount.
double DoubleEasing::BackEaseIn(double t, double b, double c, double d)
{
    const double u = t / d;
    return c * u * u * ((1.70158 + 1) * u - 1.70158) + b;
}

double DoubleEasing::BackEaseOut(double t, double b, double c, double d)
{
    const double w = t / d - 1;
    return c * (w * w * ((1.70158 + 1) * w + 1.70158) + 1) + b;
}

double DoubleEasing::BackEaseInOut(double t, double b, double c, double d)
{
    // Each half covers only c/2, so the larger factor is what keeps the overshoot at about 0.1c of
    // the whole change.
    const double s = 1.70158 * 1.525;
    const double h = t / (d / 2);
    if (h < 1)
        return c / 2 * (h * h * ((s + 1) * h - s)) + b;
    const double w = h - 2;
    return c / 2 * (w * w * ((s + 1) * w + s) + 2) + b;
}

double DoubleEasing::QuadraticEaseOutIn(double t, double b, double c, double d)
{
    return OutIn<QuadraticEaseOut, QuadraticEaseIn>(t, b, c, d);
}
double DoubleEasing::CubicEaseOutIn(double t, double b, double c, double d)
{
    return OutIn<CubicEaseOut, CubicEaseIn>(t, b, c, d);
}
double DoubleEasing::QuarticEaseOutIn(double t, double b, double c, double d)
{
    return OutIn<QuarticEaseOut, QuarticEaseIn>(t, b, c, d);
}
double DoubleEasing::QuinticEaseOutIn(double t, double b, double c, double d)
{
    return OutIn<QuinticEaseOut, QuinticEaseIn>(t, b, c, d);
}
double DoubleEasing::SineEaseOutIn(double t, double b, double c, double d)
{
    return OutIn<SineEaseOut, SineEaseIn>(t, b, c, d);
}
double DoubleEasing::ExponentialEaseOutIn(double t, double b, double c, double d)
{
    return OutIn<ExponentialEaseOut, ExponentialEaseIn>(t, b, c, d);
}
double DoubleEasing::CirclicEaseOutIn(double t, double b, double c, double d)
{
    return OutIn<CirclicEaseOut, CirclicEaseIn>(t, b, c, d);
}
double DoubleEasing::ElasticEaseOutIn(double t, double b, double c, double d)
{
    return OutIn<ElasticEaseOut, ElasticEaseIn>(t, b, c, d);
}
double DoubleEasing::BounceEaseOutIn(double t, double b, double c, double d)
{
    return OutIn<BounceEaseOut, BounceEaseIn>(t, b, c, d);
}
double DoubleEasing::BackEaseOutIn(double t, double b, double c, double d)
{
    return OutIn<BackEaseOut, BackEaseIn>(t, b, c, d);
}

// The table takes its order from the enum's own list and ignores the listed values, so those must
// count up from 0 without gaps for the index to fit. A new entry also needs a DoubleEasing
// function of the same name.
EasingFunction DoubleEasing::GetEasingFunctionFor(EasingType easingType)
{
    static constexpr EasingFunction kTable[] = {
#define GRUM_EASING_ENTRY(Name, Value) &DoubleEasing::Name,
        GRUM_ENUM_EasingType(GRUM_EASING_ENTRY)
#undef GRUM_EASING_ENTRY
    };
    // As an unsigned number a negative value becomes very large, so one comparison rejects both
    // ends.
    const auto index = static_cast<uint32_t>(easingType);
    if (index >= sizeof(kTable) / sizeof(kTable[0]))
        ScriptRuntime::RaiseByName(ScriptRuntime::GetCorlibImage(), "System", "Exception", "Easing type not implemented");
    return kTable[index];
}

}

SCRIPT_DEFINE_ENUM_TABLE(RevuRizad::Shared, EasingType, "RevuRizad.Shared", "EasingType", Game::GetScriptImage,
                         GRUM_ENUM_EasingType)
