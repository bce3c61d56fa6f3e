#pragma once

#include <utility>

#include "Runtime/Math/AABB.h"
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
            MinMaxCurve::IntegratePolynomials(upper1, lower1);
            if (twice)
                MinMaxCurve::DoubleIntegratePolynomials(upper2, lower2);
            return;
        }
        curve.BuildPiecewisePolynomials(pieceUpper1, pieceLower1);
        pieceUpper2 = pieceUpper1;
        pieceLower2 = pieceLower1;
        MinMaxCurve::IntegratePiecewise(pieceUpper1, pieceLower1);
        if (twice)
            MinMaxCurve::DoubleIntegratePiecewise(pieceUpper2, pieceLower2);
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

// The box of displacements three curves (x, y, z) can cause within time, from the extremes of each integral over
// normalised age 0 to 1 times scale; curves in world space are brought into the system's own space through the
// corners of the box.
inline void CurveDisplacementBox(const MinMaxCurve* const curves[3], bool twice, float scale, bool inWorldSpace,
                                 const Matrix4x4f& localToWorld, Vector3f& minimum, Vector3f& maximum)
{
    for (int k = 0; k < 3; ++k)
    {
        const std::pair<float, float> range =
            twice ? curves[k]->GetDoubleIntegratedRange() : curves[k]->GetIntegratedRange();
        (&minimum.x)[k] = scale * range.first;
        (&maximum.x)[k] = scale * range.second;
    }
    if (!inWorldSpace)
        return;
    Matrix4x4f worldToLocal;
    InvertAffineMatrix(localToWorld, worldToLocal);
    const AABB box = TransformBoxByCorners(AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f), worldToLocal);
    minimum = box.GetMin();
    maximum = box.GetMax();
}
