#pragma once

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/PolynomialCurve.h"

// The once and twice integrated curve of one axis, from its polynomials or its key frames: what the curve adds
// from birth to a normalised age, for particles that are placed in closed form.
struct IntegratedMinMaxCurve
{
    CurvePolynomial upper1, lower1, upper2, lower2;
    PiecewisePolynomial pieceUpper1, pieceLower1, pieceUpper2, pieceLower2;
    bool polynomial = false;

    void Build(const MinMaxCurve& curve, bool usePolynomials, bool twice)
    {
        polynomial = usePolynomials;
        if (polynomial)
        {
            upper1 = upper2 = curve.polyMax;
            lower1 = lower2 = curve.polyMin;
            upper1.Integrate();
            lower1.Integrate();
            if (twice)
            {
                upper2.DoubleIntegrate();
                lower2.DoubleIntegrate();
            }
            return;
        }
        curve.BuildPiecewisePolynomials(pieceUpper1, pieceLower1);
        pieceUpper2 = pieceUpper1;
        pieceLower2 = pieceLower1;
        pieceUpper1.Integrate();
        pieceLower1.Integrate();
        if (twice)
        {
            pieceUpper2.DoubleIntegrate();
            pieceLower2.DoubleIntegrate();
        }
    }
    float Once(float a, float r) const
    {
        if (polynomial)
            return (1.0f - r) * lower1.EvaluateIntegrated(a) + r * upper1.EvaluateIntegrated(a);
        return (1.0f - r) * pieceLower1.EvaluateIntegrated(a) + r * pieceUpper1.EvaluateIntegrated(a);
    }
    float Twice(float a, float r) const
    {
        if (polynomial)
            return (1.0f - r) * lower2.EvaluateDoubleIntegrated(a) + r * upper2.EvaluateDoubleIntegrated(a);
        return (1.0f - r) * pieceLower2.EvaluateDoubleIntegrated(a) + r * pieceUpper2.EvaluateDoubleIntegrated(a);
    }
};
