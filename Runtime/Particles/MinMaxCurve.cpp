/*
 * Keeps a scaled pair of curves together with polynomial forms of them, and finds the extremes of
 * their values and integrals. BuildPolynomials bakes the scalar into the polynomials and sets
 * isOptimized, so it has to run again after a change to the keys, the scalar or the state. The
 * integrated ranges work on copies, from the stored polynomials if isOptimized is set and
 * otherwise from piecewise ones built on the spot. They are expressed over normalised age, and
 * callers scale them to seconds.
 */
#include "Runtime/Particles/MinMaxCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Serialize/TransferFunctions/SerializeTraitsCurves.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Starts inverted, so the first value added becomes both minimum and maximum; if nothing was
// added, the result is 0 to 0.
struct RangeAccumulator
{
    float minimum = kInfinity;
    float maximum = -kInfinity;
    void Add(float value)
    {
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    }
    std::pair<float, float> Result() const
    {
        if (minimum > maximum)
            return {0.0f, 0.0f};
        return {minimum, maximum};
    }
};

// Values of a once integrated segment at the turning points in [0, length] (the roots of the segment before
// integration) and at its end.
template <class Evaluate>
void AddIntegratedSegment(RangeAccumulator& range, const float* integrated, float start, float length,
                          Evaluate evaluate)
{
    double roots[3];
    // The coefficients belong to t^4, t^3, t^2 and t, so the factors 4, 3, 2 and 1 give the
    // derivative. Its roots, at most three, are where the integral can turn.
    const int count = SolveCubic(4.0 * integrated[0], 3.0 * integrated[1], 2.0 * integrated[2], integrated[3], roots);
    // Roots count from the start of the segment, while evaluate takes the age on the whole curve,
    // hence the added start. Roots outside the length belong to the cubic but not to this segment.
    for (int i = 0; i < count; ++i)
        if (roots[i] >= 0.0 && roots[i] <= length)
            range.Add(evaluate(start + float(roots[i])));
    // The start needs no value of its own: it is the end of the previous segment, or age 0, for
    // which IntegratedRangeOf adds 0.
    range.Add(evaluate(start + length));
}

void AddIntegratedRange(RangeAccumulator& range, const CurvePolynomial& integrated)
{
    auto evaluate = [&](float t) { return integrated.EvaluateIntegrated(t); };
    AddIntegratedSegment(range, integrated.segments[0], 0.0f, integrated.split, evaluate);
    AddIntegratedSegment(range, integrated.segments[1], integrated.split, 1.0f - integrated.split, evaluate);
}

void AddIntegratedRange(RangeAccumulator& range, const PiecewisePolynomial& integrated)
{
    auto evaluate = [&](float t) { return integrated.EvaluateIntegrated(t); };
    float start = 0.0f;
    for (int i = 0; i < integrated.count; ++i)
    {
        // Segments may run past age 1. With ends 0.4 and 1.3, the pieces are 0 to 0.4 and 0.4 to
        // 1; a further segment would start at 1.3 and be skipped.
        const float end = std::min(integrated.ends[i], 1.0f);
        if (end > start)
            AddIntegratedSegment(range, integrated.segments[i], start, end - start, evaluate);
        start = integrated.ends[i];
    }
}

// The double integral is sampled at 20 ages from 0.05 to about 1 instead of being solved for its
// turning points, so an extreme between two samples is approximated.
template <class Polynomial>
void AddDoubleIntegratedSamples(RangeAccumulator& range, const Polynomial& integrated)
{
    float t = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        t += 0.05f;
        range.Add(integrated.EvaluateDoubleIntegrated(t));
    }
}
} // namespace

void SetConstantCurve(AnimationCurve& curve, float value)
{
    const Keyframe keys[2] = {Keyframe(0.0f, value), Keyframe(1.0f, value)};
    curve.Assign(keys, keys + 2);
    // Must follow Assign, so that nothing cached from the former keys is used.
    curve.InvalidateCache();
}

MinMaxCurve::MinMaxCurve()
{
    maxCurve.SetPreInfinityInternal(kInternalClamp);
    maxCurve.SetPostInfinityInternal(kInternalClamp);
    minCurve.SetPreInfinityInternal(kInternalClamp);
    minCurve.SetPostInfinityInternal(kInternalClamp);
    // With the upper curve at 1, the scalar alone sets the value; with the lower at 0, a random
    // blend runs from 0 to the scalar.
    SetConstantCurve(maxCurve, 1.0f);
    SetConstantCurve(minCurve, 0.0f);
    polyMax.Build(maxCurve, 1.0f);
    polyMin.Build(minCurve, 1.0f);
}

bool MinMaxCurve::BuildPolynomials()
{
    // Both builds run before the results are combined, so the lower polynomial is rebuilt even if
    // the upper one fails.
    const bool upper = polyMax.Build(maxCurve, scalar);
    // Without a lower curve, the upper one takes its place, so a blend gives the same value for
    // any r: (1 - r) * v + r * v = v.
    const bool lower = polyMin.Build(UsesMinCurve() ? minCurve : maxCurve, scalar);
    isOptimized = upper && lower;
    return isOptimized;
}

// BuildPiecewisePolynomials does not check the segment count itself, so this is the test to make
// first. An unused lower curve is not counted, as the build ignores it.
bool MinMaxCurve::SupportsPiecewisePolynomial() const
{
    if (PiecewisePolynomial::SegmentsNeeded(maxCurve) > PiecewisePolynomial::kMaxSegments)
        return false;
    return !UsesMinCurve() || PiecewisePolynomial::SegmentsNeeded(minCurve) <= PiecewisePolynomial::kMaxSegments;
}

void MinMaxCurve::BuildPiecewisePolynomials(PiecewisePolynomial& upper, PiecewisePolynomial& lower) const
{
    upper.Build(maxCurve, scalar);
    lower.Build(UsesMinCurve() ? minCurve : maxCurve, scalar);
}

std::pair<float, float> MinMaxCurve::GetRange() const
{
    RangeAccumulator range;
    // The range is taken from unscaled keys and multiplied afterwards: keys from 0.5 to 2 with
    // scalar 3 give 1.5 to 6.
    GetCurveValueRange(maxCurve, range.minimum, range.maximum);
    if (UsesMinCurve())
        GetCurveValueRange(minCurve, range.minimum, range.maximum);
    const std::pair<float, float> keys = range.Result();
    return {keys.first * scalar, keys.second * scalar};
}

namespace
{
// Both curves integrated once or twice, their extremes over [0, 1] together with 0 (the value at birth).
void IntegratePair(CurvePolynomial& upper, CurvePolynomial& lower, bool twice)
{
    if (twice)
        MinMaxCurve::DoubleIntegratePolynomials(upper, lower);
    else
        MinMaxCurve::IntegratePolynomials(upper, lower);
}

void IntegratePair(PiecewisePolynomial& upper, PiecewisePolynomial& lower, bool twice)
{
    if (twice)
        MinMaxCurve::DoubleIntegratePiecewise(upper, lower);
    else
        MinMaxCurve::IntegratePiecewise(upper, lower);
}

// The polynomials are taken by value because integration changes them in place, and the curve's
// own must stay as they are. A blend lies between the two at each age, so their extremes bound it
// too.
template <class Polynomial>
void AddIntegratedPair(RangeAccumulator& range, Polynomial upper, Polynomial lower, bool twice)
{
    IntegratePair(upper, lower, twice);
    for (Polynomial* polynomial : {&upper, &lower})
        if (twice)
            AddDoubleIntegratedSamples(range, *polynomial);
        else
            AddIntegratedRange(range, *polynomial);
}

std::pair<float, float> IntegratedRangeOf(const MinMaxCurve& curve, bool twice)
{
    RangeAccumulator range;
    // A particle has gained nothing at birth, so the range always includes 0: a constant curve of
    // 2 integrated once gives 0 to 2.
    range.Add(0.0f);
    if (curve.isOptimized)
        AddIntegratedPair(range, curve.polyMax, curve.polyMin, twice);
    else
    {
        PiecewisePolynomial upper, lower;
        curve.BuildPiecewisePolynomials(upper, lower);
        AddIntegratedPair(range, upper, lower, twice);
    }
    return range.Result();
}
} // namespace

std::pair<float, float> MinMaxCurve::GetIntegratedRange() const
{
    return IntegratedRangeOf(*this, false);
}

std::pair<float, float> MinMaxCurve::GetDoubleIntegratedRange() const
{
    return IntegratedRangeOf(*this, true);
}

template <class TransferFunction>
void MinMaxCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar, "scalar");
    transfer.Transfer(maxCurve, "maxCurve");
    transfer.Transfer(minCurve, "minCurve");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
    // The polynomials are not stored, so they are rebuilt once the scalar, both curves and the
    // state have been read.
    if (transfer.IsReading())
        BuildPolynomials();
}

INSTANTIATE_TEMPLATE_TRANSFER(MinMaxCurve)
