/*
 * Turns key-frame curves into cubic coefficients that can be evaluated or integrated without going
 * back to the keys. CurvePolynomial holds two segments and PiecewisePolynomial up to eight; both
 * take the coefficients from CurveSegmentCoefficients and measure x from the start of the segment.
 * Build comes first, then at most one of Integrate or DoubleIntegrate, which overwrite the
 * coefficients in place, and then the evaluator that matches that state. The solvers find real
 * roots, which GetCurveValueRange uses to locate the turning points of a curve.
 */
#include "Runtime/Particles/PolynomialCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
// Slightly past 1, so a time that rounding has pushed over 1 still finds the last segment.
constexpr float kPiecewiseEnd = 1.01f;

bool NearTime(float time, float target)
{
    return std::fabs(time - target) <= 1e-4f;
}

void ScaleSegment(float* s, float scale)
{
    for (int i = 0; i < 4; ++i)
        s[i] *= scale;
}

void SetConstantSegment(float* s, float value)
{
    s[0] = s[1] = s[2] = 0.0f;
    s[3] = value;
}

// The integral of a segment over [0, x], from its coefficients before integration.
float IntegrateSegment(const float* s, float x)
{
    return x * (s[3] + x * (s[2] / 2.0f + x * (s[1] / 3.0f + x * s[0] / 4.0f)));
}

// The factor x that all four integrated terms share is not stored; EvaluateIntegratedSegment
// multiplies by it. That is why s[3] stays as it is.
void IntegrateCoefficients(float* s)
{
    s[0] /= 4.0f;
    s[1] /= 3.0f;
    s[2] /= 2.0f;
}

// Each divisor is the product of the two powers gained: x^3 becomes x^5 / (4 * 5), hence 20, and
// likewise 3 * 4, 2 * 3 and 1 * 2.
void DoubleIntegrateCoefficients(float* s)
{
    s[0] /= 20.0f;
    s[1] /= 12.0f;
    s[2] /= 6.0f;
    s[3] /= 2.0f;
}

// a x^4 + b x^3 + c x^2 + d x after one integration.
float EvaluateIntegratedSegment(const float* s, float x)
{
    return x * (s[3] + x * (s[2] + x * (s[1] + x * s[0])));
}

// a x^5 + b x^4 + c x^3 + d x^2 after two.
float EvaluateDoubleIntegratedSegment(const float* s, float x)
{
    return x * x * (s[3] + x * (s[2] + x * (s[1] + x * s[0])));
}

// Returns how many real roots were written. With a near zero it solves b x + c = 0 instead, which
// avoids dividing by a tiny number; a double root is written twice, and the roots come in no fixed
// order.
int SolveQuadratic(double a, double b, double c, double* roots)
{
    if (std::fabs(a) < 1e-5)
    {
        if (std::fabs(b) < 1e-5)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return 0;
    const double root = std::sqrt(discriminant);
    roots[0] = (-b + root) / (2.0 * a);
    roots[1] = (-b - root) / (2.0 * a);
    return 2;
}
} // namespace

void CurveSegmentCoefficients(const AnimationCurve& curve, int lhs, float out[4])
{
    AnimationCurve::Cache cache;
    curve.CalculateCacheData(cache, lhs, lhs + 1, 0.0f);
    for (int i = 0; i < 4; ++i)
        out[i] = cache.coeff[i];
}

bool CurvePolynomial::IsSupported(const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys < 2)
        return true;
    if (keys > 3)
        return false;
    // Segment 0 is evaluated at x = t with no offset, so the first key has to sit at time 0.
    return NearTime(curve.GetKey(0).time, 0.0f) && NearTime(curve.GetKey(keys - 1).time, 1.0f);
}

bool CurvePolynomial::Build(const AnimationCurve& curve, float scale)
{
    if (!IsSupported(curve))
        return false;
    *this = CurvePolynomial();
    const int keys = curve.GetKeyCount();
    // A curve without keys counts as built and is zero everywhere.
    if (keys == 0)
        return true;
    if (keys == 1)
    {
        SetConstantSegment(segments[0], scale * curve.GetKey(0).value);
        SetConstantSegment(segments[1], scale * curve.GetKey(0).value);
        return true;
    }
    CurveSegmentCoefficients(curve, 0, segments[0]);
    if (keys > 2)
        CurveSegmentCoefficients(curve, 1, segments[1]);
    else
        std::copy(segments[0], segments[0] + 4, segments[1]);
    // With two keys the split is 1: times up to 1 stay in segment 0, and the copy in segment 1
    // adds nothing to the integrals because its x is 0.
    split = keys == 3 ? curve.GetKey(1).time : 1.0f;
    ScaleSegment(segments[0], scale);
    ScaleSegment(segments[1], scale);
    return true;
}

void CurvePolynomial::Integrate()
{
    IntegrateCoefficients(segments[0]);
    IntegrateCoefficients(segments[1]);
}

void CurvePolynomial::DoubleIntegrate()
{
    // Has to come first, since it needs the coefficients that the next two calls overwrite.
    integralAtSplit = IntegrateSegment(segments[0], split);
    DoubleIntegrateCoefficients(segments[0]);
    DoubleIntegrateCoefficients(segments[1]);
}

float CurvePolynomial::EvaluateIntegrated(float t) const
{
    return EvaluateIntegratedSegment(segments[0], std::min(t, split)) +
           EvaluateIntegratedSegment(segments[1], std::max(t - split, 0.0f));
}

float CurvePolynomial::EvaluateDoubleIntegrated(float t) const
{
    const float m = std::min(t, split);
    const float u = std::max(t - split, 0.0f);
    // Past the split, the first integral already gathered keeps adding up linearly over u. For a
    // constant 2 with split 0.5 and t = 1: 1 * 0.5 + 0.25 + 0.25 = 1, which is 2 * t^2 / 2.
    return integralAtSplit * u + EvaluateDoubleIntegratedSegment(segments[0], m) +
           EvaluateDoubleIntegratedSegment(segments[1], u);
}

int PiecewisePolynomial::SegmentsNeeded(const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys < 2)
        return 1;
    // Two keys at 0.2 and 0.8 need 2 + 1 = 3 segments: a constant before, the cubic between, and a
    // constant after.
    return keys - (curve.GetKey(0).time == 0.0f ? 1 : 0) + (curve.GetKey(keys - 1).time != 1.0f ? 1 : 0);
}

void PiecewisePolynomial::Build(const AnimationCurve& curve, float scale)
{
    *this = PiecewisePolynomial();
    ends[0] = kPiecewiseEnd;
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return;
    if (keys == 1)
    {
        SetConstantSegment(segments[0], scale * curve.GetKey(0).value);
        return;
    }
    count = 0;
    if (curve.GetKey(0).time != 0.0f)
    {
        // The curve holds its first value until the first key. The value goes in unscaled because
        // the loop at the end scales every segment; only the one-key case above, which returns
        // early, scales by itself.
        SetConstantSegment(segments[0], curve.GetKey(0).value);
        ends[0] = curve.GetKey(0).time;
        count = 1;
    }
    for (int i = 0; i + 1 < keys && count < kMaxSegments; ++i, ++count)
    {
        CurveSegmentCoefficients(curve, i, segments[count]);
        ends[count] = curve.GetKey(i + 1).time;
    }
    if (curve.GetKey(keys - 1).time != 1.0f && count < kMaxSegments)
    {
        SetConstantSegment(segments[count], curve.GetKey(keys - 1).value);
        ends[count] = 1.0f;
        ++count;
    }
    ends[count - 1] = kPiecewiseEnd;
    for (int i = 0; i < count; ++i)
        ScaleSegment(segments[i], scale);
}

// A time exactly on a boundary belongs to the earlier segment, and a negative time to segment 0.
// Returns -1 past the last end.
int PiecewisePolynomial::FindSegment(float t) const
{
    for (int i = 0; i < count; ++i)
        if (ends[i] >= t)
            return i;
    return -1;
}

float PiecewisePolynomial::Evaluate(float t) const
{
    // Past the last end, the last segment is simply continued.
    int i = FindSegment(t);
    if (i < 0)
        i = count - 1;
    const float start = i > 0 ? ends[i - 1] : 0.0f;
    return CurvePolynomial::EvaluateSegment(segments[i], t - start);
}

void PiecewisePolynomial::Integrate()
{
    // Each constant is the integral of everything before its segment, summed while the
    // coefficients are still the original ones. With 2 up to 0.5 and 4 after it, constant 1 is 2 *
    // 0.5 = 1, and the integral at t = 1 is 1 + 4 * 0.5 = 3.
    integrationConstants[0] = 0.0f;
    for (int i = 1; i < count; ++i)
    {
        const float start = i > 1 ? ends[i - 2] : 0.0f;
        integrationConstants[i] = integrationConstants[i - 1] + IntegrateSegment(segments[i - 1], ends[i - 1] - start);
    }
    for (int i = 0; i < count; ++i)
        IntegrateCoefficients(segments[i]);
}

void PiecewisePolynomial::DoubleIntegrate()
{
    integrationConstants[0] = 0.0f;
    for (int i = 1; i < count; ++i)
    {
        const float start = i > 1 ? ends[i - 2] : 0.0f;
        integrationConstants[i] = integrationConstants[i - 1] + IntegrateSegment(segments[i - 1], ends[i - 1] - start);
    }
    for (int i = 0; i < count; ++i)
        DoubleIntegrateCoefficients(segments[i]);
    // The order of the passes matters: the first integrals need the original coefficients, this
    // pass the twice-integrated ones. For the same 2 and 4 curve, constant 1 is 0.25, and the
    // value at t = 1 is 0.25 + 1 * 0.5 + 2 * 0.25 = 1.25.
    doubleIntegrationConstants[0] = 0.0f;
    for (int i = 1; i < count; ++i)
    {
        const float start = i > 1 ? ends[i - 2] : 0.0f;
        const float dt = ends[i - 1] - start;
        doubleIntegrationConstants[i] = doubleIntegrationConstants[i - 1] + integrationConstants[i - 1] * dt +
                                        EvaluateDoubleIntegratedSegment(segments[i - 1], dt);
    }
}

float PiecewisePolynomial::EvaluateIntegrated(float t) const
{
    const int i = FindSegment(t);
    if (i < 0)
        return 1.0f;
    const float x = t - (i > 0 ? ends[i - 1] : 0.0f);
    return integrationConstants[i] + EvaluateIntegratedSegment(segments[i], x);
}

float PiecewisePolynomial::EvaluateDoubleIntegrated(float t) const
{
    const int i = FindSegment(t);
    if (i < 0)
        return 1.0f;
    const float x = t - (i > 0 ? ends[i - 1] : 0.0f);
    return doubleIntegrationConstants[i] + integrationConstants[i] * x + EvaluateDoubleIntegratedSegment(segments[i], x);
}

// Only widens, so the caller has to set both limits beforehand; a curve without keys leaves them
// untouched.
void GetCurveValueRange(const AnimationCurve& curve, float& minimum, float& maximum)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return;
    auto widen = [&](float value) {
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    };
    widen(curve.GetKey(0).value);
    for (int i = 0; i + 1 < keys; ++i)
    {
        float s[4];
        CurveSegmentCoefficients(curve, i, s);
        const float duration = curve.GetKey(i + 1).time - curve.GetKey(i).time;
        widen(CurvePolynomial::EvaluateSegment(s, duration));
        // Turning points: roots of the derivative 3a x^2 + 2b x + c inside the segment.
        double roots[2];
        int count = 0;
        const double a3 = 3.0 * s[0];
        const double b2 = 2.0 * s[1];
        if (std::fabs(a3) < 1e-5)
        {
            if (std::fabs(b2) > 1e-5)
            {
                roots[0] = -double(s[2]) / b2;
                count = 1;
            }
        }
        else
            count = SolveQuadratic(a3, b2, s[2], roots);
        // Key values alone can miss a peak: 4x - 4x^2 over a duration of 1 is 0 at both ends, but
        // its derivative is zero at 0.5, where the value is 1.
        for (int r = 0; r < count; ++r)
            if (roots[r] >= 0.0 && roots[r] < duration)
                widen(CurvePolynomial::EvaluateSegment(s, float(roots[r])));
    }
}

int SolveCubic(double a, double b, double c, double d, double roots[3])
{
    if (std::fabs(a) < 1e-4)
    {
        if (std::fabs(b) < 1e-5)
        {
            if (std::fabs(c) > 1e-5)
            {
                roots[0] = -d / c;
                return 1;
            }
            return 0;
        }
        return SolveQuadratic(b, c, d, roots);
    }
    // Divides by a and substitutes x = y - B / 3, which removes the square term and leaves y^3 + p
    // y + q = 0. One root of that is enough; the others come from the quadratic left over.
    const double B = b / a, C = c / a, D = d / a;
    const double p = C - B * B / 3.0;
    const double q = 2.0 * B * B * B / 27.0 - B * C / 3.0 + D;
    const double discriminant = q * q / 4.0 + p * p * p / 27.0;
    double y;
    if (discriminant >= 0.0)
    {
        const double root = std::sqrt(discriminant);
        y = std::cbrt(-q / 2.0 + root) + std::cbrt(-q / 2.0 - root);
    }
    else
    {
        // A negative discriminant means three real roots and implies p < 0, so both square roots
        // here are real. The clamp keeps rounding from handing acos a value outside -1 to 1.
        const double argument = std::clamp((3.0 * q / (2.0 * p)) * std::sqrt(-3.0 / p), -1.0, 1.0);
        y = 2.0 * std::sqrt(-p / 3.0) * std::cos(std::acos(argument) / 3.0);
    }
    roots[0] = y - B / 3.0;
    // Dividing out (x - root) leaves a x^2 + (b + a r) x + (c + (b + a r) r).
    const double linear = b + a * roots[0];
    // For x^3 - 6x^2 + 11x - 6, p = -1 and q = 0 give y = 1 and the root 3; linear is then -3 and
    // constant 2, and the quadratic adds 2 and 1.
    const double constant = c + linear * roots[0];
    return 1 + SolveQuadratic(a, linear, constant, roots + 1);
}
