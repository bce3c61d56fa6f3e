#pragma once

#include "Runtime/Math/AnimationCurve.h"

// Polynomial forms of key-frame curves over normalised time, so particle loops evaluate a cubic instead of
// searching keys, and integrate a curve over a particle's age in closed form.

// Two cubic segments: [0, split] at x = t and (split, 1] at x = t - split; coefficients a, b, c, d of
// a x^3 + b x^2 + c x + d (after integration they stand for the integrated powers).
struct CurvePolynomial
{
    float segments[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    float split = 1.0f;
    // Set by DoubleIntegrate: the first integral of segment 0 over [0, split].
    float integralAtSplit = 0.0f;

    // Fewer than two keys, or two or three keys from time 0 to time 1 (within 1e-4).
    static bool IsSupported(const AnimationCurve& curve);
    // False (and unchanged) for an unsupported curve; otherwise the curve's segments times scale.
    bool Build(const AnimationCurve& curve, float scale);

    float Evaluate(float t) const
    {
        if (t <= split)
            return EvaluateSegment(segments[0], t);
        return EvaluateSegment(segments[1], t - split);
    }
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;

    static float EvaluateSegment(const float* s, float x) { return ((s[0] * x + s[1]) * x + s[2]) * x + s[3]; }
};

// Up to eight segments; the last ends at 1.01 so every t up to 1.01 falls into one.
struct PiecewisePolynomial
{
    static constexpr int kMaxSegments = 8;
    float segments[kMaxSegments][4] = {};
    float integrationConstants[kMaxSegments] = {};
    float doubleIntegrationConstants[kMaxSegments] = {};
    float ends[kMaxSegments] = {};
    int count = 1;

    // Segments a curve needs: its keys, less one when key 0 is at time 0, plus one when the last is not at 1.
    static int SegmentsNeeded(const AnimationCurve& curve);
    // The caller checks SegmentsNeeded(curve) <= kMaxSegments.
    void Build(const AnimationCurve& curve, float scale);
    float Evaluate(float t) const;
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;

private:
    int FindSegment(float t) const;
};

// The value range of a curve, widening (minimum, maximum): key 0, then per segment its end and every turning
// point inside it.
void GetCurveValueRange(const AnimationCurve& curve, float& minimum, float& maximum);
// Real roots of a x^3 + b x^2 + c x + d; returns how many were written (at most 3).
int SolveCubic(double a, double b, double c, double d, double roots[3]);
// The cubic of the segment between keys lhs and lhs + 1, in x measured from the left key.
void CurveSegmentCoefficients(const AnimationCurve& curve, int lhs, float out[4]);
