#pragma once

#include <cstdint>
#include <utility>

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Particles/PolynomialCurve.h"

// How a MinMaxCurve answers at normalised time t with random value r in [0, 1].
enum MinMaxCurveState : int16_t
{
    kMinMaxScalar = 0,
    kMinMaxCurve = 1,
    kMinMaxTwoCurves = 2,
    kMinMaxTwoConstants = 3,
};

// A particle property: a constant, a curve over normalised time, or a random blend of two curves or two
// constants, all times `scalar`. Curves simple enough also keep two-segment polynomials (scaled), which the
// particle loops evaluate instead of the keys.
struct MinMaxCurve
{
    CurvePolynomial polyMax;
    CurvePolynomial polyMin;
    float scalar = 1.0f;
    int16_t minMaxState = kMinMaxScalar;
    // Both polynomials were built; the loops use them.
    bool isOptimized = false;
    AnimationCurve maxCurve{kMemParticles};
    AnimationCurve minCurve{kMemParticles};

    // Upper curve the constant 1, lower the constant 0, both clamped; not optimised until BuildPolynomials.
    MinMaxCurve();

    // Rebuilds both polynomials for the current scalar and mode and stores whether both could be built.
    bool BuildPolynomials();
    void SetScalar(float value)
    {
        scalar = value;
        BuildPolynomials();
    }
    bool UsesMinCurve() const { return minMaxState == kMinMaxTwoCurves || minMaxState == kMinMaxTwoConstants; }

    // The value rule of the modules: r weights the maximum.
    float Evaluate(float t, float r)
    {
        if (minMaxState == kMinMaxTwoConstants)
            return scalar * (r * FirstKeyValue(maxCurve) + (1.0f - r) * FirstKeyValue(minCurve));
        return EvaluateInLoop(t, r);
    }

    // The rule of the per-step and per-draw module loops: the scalar for a constant, the polynomials when
    // built, else the upper curve times the scalar, blended with the lower only in the two-curves mode (two
    // constants read their curves here, not their first keys).
    float EvaluateInLoop(float t, float r)
    {
        if (minMaxState == kMinMaxScalar)
            return scalar;
        if (isOptimized)
            return r * polyMax.Evaluate(t) + (1.0f - r) * polyMin.Evaluate(t);
        return EvaluateKeys(t, r);
    }

    // The key-frame rule: the upper curve times the scalar, blended with the lower only for two curves.
    float EvaluateKeys(float t, float r)
    {
        const float upper = maxCurve.Evaluate(t) * scalar;
        if (minMaxState != kMinMaxTwoCurves)
            return upper;
        return r * upper + (1.0f - r) * minCurve.Evaluate(t) * scalar;
    }

    // Whether the piecewise form can stand for the curves (at most eight segments each).
    bool SupportsPiecewisePolynomial() const;
    // (upper, lower) piecewise forms times the scalar.
    void BuildPiecewisePolynomials(PiecewisePolynomial& upper, PiecewisePolynomial& lower) const;

    // Both forms of a pair integrated once or twice, in place (callers pass copies).
    static void IntegratePolynomials(CurvePolynomial& upper, CurvePolynomial& lower)
    {
        upper.Integrate();
        lower.Integrate();
    }
    static void DoubleIntegratePolynomials(CurvePolynomial& upper, CurvePolynomial& lower)
    {
        upper.DoubleIntegrate();
        lower.DoubleIntegrate();
    }
    static void IntegratePiecewise(PiecewisePolynomial& upper, PiecewisePolynomial& lower)
    {
        upper.Integrate();
        lower.Integrate();
    }
    static void DoubleIntegratePiecewise(PiecewisePolynomial& upper, PiecewisePolynomial& lower)
    {
        upper.DoubleIntegrate();
        lower.DoubleIntegrate();
    }

    // (minimum, maximum) of the curves times the scalar; of the once and twice integrated curve over [0, 1].
    std::pair<float, float> GetRange() const;
    std::pair<float, float> GetIntegratedRange() const;
    std::pair<float, float> GetDoubleIntegratedRange() const;

    // "scalar", "maxCurve", "minCurve", "minMaxState" (SInt16), aligned; reading rebuilds the polynomials.
    static const char* GetTypeString() { return "MinMaxCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    static float FirstKeyValue(const AnimationCurve& curve)
    {
        return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
    }
};

// Makes the curve two keys of the value at times 0 and 1 with zero slopes.
void SetConstantCurve(AnimationCurve& curve, float value);
