/*
 * Holds the longer vector routines: building orthogonal unit vectors, spherical interpolation and
 * normalisation of extreme lengths. OrthoNormalVector supplies a perpendicular wherever the inputs
 * do not determine one, both in OrthoNormalize and for opposite directions in Vector3Slerp.
 * Lengths near zero are caught by comparison with kVectorEpsilon before a division.
 */
#include "Runtime/Math/Vector3.h"

#include "Runtime/Math/Matrix3x3.h"

// Gram-Schmidt: a is normalised first because the projection taken off b assumes unit length. With
// a = (2, 0, 0) and b = (3, 4, 0), b loses its 3 along a and ends as (0, 1, 0).
void OrthoNormalize(Vector3f* a, Vector3f* b)
{
    float aLength = Magnitude(*a);
    *a = aLength > kVectorEpsilon ? *a / aLength : Vector3f(1.0f, 0.0f, 0.0f);
    *b -= *a * Dot(*a, *b);
    float bLength = Magnitude(*b);
    *b = bLength < kVectorEpsilon ? OrthoNormalVector(*a) : *b / bLength;
}

// Expects a unit n. The branch picks the plane in which n has at least about half its squared
// length, so the divisor stays well above zero; (0, 0, 1) gives (0, -1, 0).
Vector3f OrthoNormalVector(const Vector3f& n)
{
    // Divided by the length, as every normalisation here is, not multiplied by its inverse.
    if (std::fabs(n.z) > 0.70710677f)
    {
        const float length = std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z / length, n.y / length);
    }
    const float length = std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y / length, n.x / length, 0.0f);
}

Vector3f Vector3Slerp(const Vector3f& a, const Vector3f& b, float t)
{
    // Weighted rather than a + (b - a) * t, so that t = 1 lands on b exactly.
    const float s = 1.0f - t;
    float aLength = Magnitude(a);
    float bLength = Magnitude(b);
    if (aLength < kVectorEpsilon || bLength < kVectorEpsilon)
        return a * s + b * t;

    float d = Dot(a, b) / (aLength * bLength);
    // For nearly parallel inputs the cross product is too short to give a reliable axis, and a
    // straight blend is practically the same.
    if (d > 0.99999f)
        return a * s + b * t;

    // Direction and length are interpolated separately: between (1, 0, 0) and (0, 2, 0), t = 0.5
    // turns by 45 degrees and gives length 1.5.
    float length = aLength * s + bLength * t;
    Vector3f unitA = a / aLength;
    Matrix3x3f m;
    if (d < -0.99999f)
        m.SetAxisAngle(OrthoNormalVector(unitA), t * kPI);
    else
        m.SetAxisAngle(Normalize(Cross(a, b)), t * std::acos(d));
    return m.MultiplyVector3(unitA) * length;
}

Vector3f NormalizeRobust(const Vector3f& v, float& invOriginalLength)
{
    float c[3];
    int largest = -1;
    float largestMagnitude = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        // Components no larger than kVectorEpsilon count as zero, so a vector made only of such
        // components takes the fallback below.
        c[i] = std::fabs(v[i]) <= kVectorEpsilon ? 0.0f : v[i];
        if (std::fabs(c[i]) > largestMagnitude)
        {
            largestMagnitude = std::fabs(c[i]);
            largest = i;
        }
    }
    if (largest < 0)
    {
        invOriginalLength = 0.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }
    // Dividing by the largest component first keeps the squares away from overflow and underflow.
    float sum = 1.0f;
    float scaled[3];
    for (int i = 0; i < 3; ++i)
    {
        scaled[i] = c[i] / largestMagnitude;
        if (i != largest)
            sum += scaled[i] * scaled[i];
    }
    // The largest component contributes exactly the 1 that sum starts with. For (3, 0, 4) the
    // scaled vector is (0.75, 0, 1), sum 1.5625 and the inverse 0.8, giving (0.6, 0, 0.8) and an
    // inverse original length of 0.2.
    float invScaledLength = 1.0f / std::sqrt(sum);
    invOriginalLength = invScaledLength / largestMagnitude;
    return Vector3f(scaled[0] * invScaledLength, scaled[1] * invScaledLength, scaled[2] * invScaledLength);
}

Vector3f NormalizeRobust(const Vector3f& v)
{
    float inv;
    return NormalizeRobust(v, inv);
}
