/*
 * Verifies matrix inverses, projections, builders and strided transforms, then quaternion
 * conversions and interpolation, vector helpers and the half-float table. Results are mostly
 * checked against a property, such as a matrix times its inverse being the identity, or against a
 * second route to the same value. Matrices act on column vectors, with the translation in the last
 * column. Degenerate input gets special attention, since the functions answer it with fixed
 * fallbacks or a false return that callers can rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Math/HalfFloatTable.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/QuaternionMath.h"

namespace
{
void ExpectVectorNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Combines translation, rotation and unequal scale, so a shortcut that holds for pure rotations,
// such as using the transpose as inverse, would be caught.
Matrix4x4f SampleAffine()
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, -2, 3), Normalize(Quaternionf(0.2f, 0.4f, -0.1f, 0.9f)), Vector3f(2, 0.5f, 3));
    return m;
}
}

// Guards the singular-matrix contract: false and an all-zero result, for both inverses.
TEST(Matrix4x4, SingularMatricesInvertToZero)
{
    Matrix4x4f zeroRow = Matrix4x4f::identity;
    zeroRow.Get(1, 0) = zeroRow.Get(1, 1) = zeroRow.Get(1, 2) = zeroRow.Get(1, 3) = 0.0f;

    // Starting from the identity shows that a failed inversion really overwrites the output with
    // zeros; it is reset below for the second function.
    Matrix4x4f out = Matrix4x4f::identity;
    EXPECT_FALSE(Matrix4x4f::Invert(zeroRow, out));
    EXPECT_TRUE(CompareMatrices(out, Matrix4x4f().SetZero(), 1e-30f));

    out = Matrix4x4f::identity;
    EXPECT_FALSE(InvertAffineMatrix(zeroRow, out));
    EXPECT_TRUE(CompareMatrices(out, Matrix4x4f().SetZero(), 1e-30f));
}

TEST(Matrix4x4, InversesUndoTheMatrix)
{
    Matrix4x4f m = SampleAffine();
    m.Get(3, 0) = 0.1f; // not affine any more for the general inverse
    Matrix4x4f inv;
    ASSERT_TRUE(m.Invert(inv));
    EXPECT_TRUE((m * inv).IsIdentity(1e-5f));

    Matrix4x4f affine = SampleAffine(), affineInv;
    ASSERT_TRUE(InvertAffineMatrix(affine, affineInv));
    EXPECT_TRUE((affine * affineInv).IsIdentity(1e-5f));

    // The pivot search must cope with a zero on the diagonal.
    Matrix4x4f permutation(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0);
    ASSERT_TRUE(permutation.Invert(inv));
    EXPECT_TRUE((permutation * inv).IsIdentity(1e-6f));
    // The matrix swaps two pairs of rows, and two swaps cancel in sign, so the determinant is +1.
    EXPECT_NEAR(1.0, Determinant4x4Double(permutation), 1e-12);
    EXPECT_NEAR(24.0, Determinant4x4Double(Matrix4x4f().SetScale(Vector3f(2, 3, 4))), 1e-12);

    Matrix4x4f trInverse;
    Quaternionf q = Normalize(Quaternionf(0.3f, -0.2f, 0.5f, 0.7f));
    // Takes the same translation and rotation as SetTR but builds the inverse directly, so the
    // product of the two must be the identity.
    trInverse.SetTRInverse(Vector3f(4, 5, 6), q);
    EXPECT_TRUE((Matrix4x4f().SetTR(Vector3f(4, 5, 6), q) * trInverse).IsIdentity(1e-5f));
}

TEST(Matrix4x4, ProjectionElements)
{
    Matrix4x4f p;
    p.SetPerspective(60.0f, 2.0f, 1.0f, 100.0f);
    // The y element is the cotangent of half the field of view, cot(30 degrees) = 1.732; the x
    // element is divided by the aspect of 2.
    EXPECT_NEAR(1.7320508f, p.Get(1, 1), 1e-6f);
    EXPECT_NEAR(1.7320508f / 2.0f, p.Get(0, 0), 1e-6f);
    // This row makes w equal to -z, which is what makes distant points shrink after the divide.
    EXPECT_EQ(-1.0f, p.Get(3, 2));
    EXPECT_EQ(0.0f, p.Get(3, 3));
    Vector3f clip;
    // Depth runs from -1 at the near plane to 1 at the far plane, with the view direction along
    // negative z. The orthographic case below follows the same convention.
    ASSERT_TRUE(p.PerspectiveMultiplyPoint3(Vector3f(0, 0, -1), clip));
    EXPECT_NEAR(-1.0f, clip.z, 1e-5f);
    ASSERT_TRUE(p.PerspectiveMultiplyPoint3(Vector3f(0, 0, -100), clip));
    EXPECT_NEAR(1.0f, clip.z, 1e-5f);

    Matrix4x4f o;
    o.SetOrtho(-2, 2, -1, 1, 0.5f, 10.0f);
    ExpectVectorNear(Vector3f(1, 1, 1), o.MultiplyPoint3(Vector3f(2, 1, -10)));
    ExpectVectorNear(Vector3f(-1, -1, -1), o.MultiplyPoint3(Vector3f(-2, -1, -0.5f)));

    Matrix4x4f f;
    // Half extents of 1 at a near distance of 1 mean a cotangent of 1, so both builders must
    // produce the same matrix.
    f.SetFrustum(-1, 1, 1, -1, 1, 10);
    Matrix4x4f cot;
    cot.SetPerspectiveCotan(1.0f, 1, 10);
    EXPECT_TRUE(CompareMatrices(f, cot, 1e-6f));
}

TEST(Matrix4x4, BuildersAndColumnOperations)
{
    Matrix4x4f m;
    m.SetPositionAndAxes(Vector3f(1, 2, 3), Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0));
    // The axes are stored as columns, so (0,0,1) maps to the position plus the third axis: (1, 2 -
    // 1, 3).
    ExpectVectorNear(Vector3f(1, 1, 3), m.MultiplyPoint3(Vector3f(0, 0, 1)));

    Matrix4x4f axes;
    axes.SetAxes(Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0));
    // Unlike SetPositionAndAxes, SetAxes places the vectors in rows: row 1 is (0,0,1), so its last
    // element is 1. Stored as columns, this element would be -1.
    EXPECT_EQ(axes.Get(1, 2), 1.0f);

    Matrix4x4f t = Matrix4x4f::identity;
    // Both calls multiply on the right, so the translation passes through the earlier scale and
    // (1,1,1) becomes (2,3,4).
    t.Scale(Vector3f(2, 3, 4)).Translate(Vector3f(1, 1, 1));
    ExpectVectorNear(Vector3f(2, 3, 4), t.GetPosition());

    Matrix4x4f a = SampleAffine(), b = SampleAffine().Transpose(), affine;
    // Transposing moved the translation into the bottom row. It is restored to (0,0,0,1) because
    // the 3x4 product is compared with the full product for affine input.
    b.Get(3, 0) = b.Get(3, 1) = b.Get(3, 2) = 0.0f;
    b.Get(3, 3) = 1.0f;
    MultiplyMatrices3x4(a, b, affine);
    EXPECT_TRUE(CompareMatrices(a * b, affine, 1e-4f));

    Matrix4x4f self = a;
    // Operand and destination are the same object, so writing the result too early would corrupt
    // the elements still to be read.
    self.MultiplyInPlace(self);
    EXPECT_TRUE(CompareMatrices(a * a, self, 1e-6f));
}

TEST(Matrix4x4, ClassifyScale)
{
    // The factor is meaningful for uniform scale and is 1 otherwise. A zero scale has equal axes
    // yet counts as non-uniform.
    struct Case
    {
        Vector3f scale;
        MatrixScaleKind kind;
        float factor;
    } cases[] = {
        {Vector3f(1, 1, 1), kNoScale, 1.0f},
        {Vector3f(2, 2, 2), kUniformScale, 2.0f},
        {Vector3f(1, 2, 1), kNonUniformScale, 1.0f},
        {Vector3f(0, 0, 0), kNonUniformScale, 1.0f},
    };
    for (const Case& c : cases)
    {
        Matrix4x4f m;
        // The rotation keeps the scale from being readable straight off the diagonal.
        m.SetTRS(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.7f), c.scale);
        float factor = -1.0f;
        EXPECT_EQ(c.kind, ClassifyMatrixScale(m, 0.0001f, factor));
        EXPECT_NEAR(c.factor, factor, 1e-5f);
    }
}

TEST(Matrix4x4, StridedPointTransforms)
{
    Matrix4x4f m = SampleAffine();
    // With a stride of 16 bytes the fourth float is padding; the -7 in the output must survive the
    // writes.
    float in[8] = {1, 2, 3, 99, 4, 5, 6, 99};
    float out[8] = {0, 0, 0, -7, 0, 0, 0, -7};
    TransformPoints3x4(m, reinterpret_cast<Vector3f*>(in), 16, reinterpret_cast<Vector3f*>(out), 16, 2);
    ExpectVectorNear(m.MultiplyPoint3(Vector3f(4, 5, 6)), Vector3f(out + 4));
    EXPECT_EQ(-7.0f, out[3]);
    // Directions ignore the translation, and a count of 1 limits the call to the first vector.
    TransformDirections3x3(m, reinterpret_cast<Vector3f*>(in), 16, reinterpret_cast<Vector3f*>(out), 16, 1);
    ExpectVectorNear(m.MultiplyVector3(Vector3f(1, 2, 3)), Vector3f(out));
}

// Euler angles: the gimbal poles and the [0, 2pi) slack.
TEST(Quaternion, EulerAnglesAtPolesAndWrapSlack)
{
    // With x at 90 degrees, y and z turn about the same line, so many angle pairs describe one
    // rotation; zero is expected for both. A pitch of -90 degrees is reported as 270.
    Vector3f up = QuaternionToEuler(AxisAngleToQuaternion(Vector3f(1, 0, 0), kPI / 2));
    ExpectVectorNear(Vector3f(kPI / 2, 0, 0), up, 1e-4f);
    Vector3f down = QuaternionToEuler(AxisAngleToQuaternion(Vector3f(1, 0, 0), -kPI / 2));
    ExpectVectorNear(Vector3f(3 * kPI / 2, 0, 0), down, 1e-4f);

    // Angles slightly below zero stay as they are instead of jumping to nearly 2pi: -0.00005 is
    // kept, while -0.001 wraps round.
    struct Case
    {
        float angle;
        float expected;
    } cases[] = {{-0.00005f, -0.00005f}, {-0.001f, kTwoPI - 0.001f}, {0.5f, 0.5f}};
    for (const Case& c : cases)
    {
        Vector3f e = QuaternionToEuler(EulerToQuaternion(Vector3f(0, 0, c.angle)));
        EXPECT_NEAR(c.expected, e.z, 2e-5f) << c.angle;
    }

    Vector3f euler(0.3f, 1.1f, 2.0f);
    Quaternionf q = EulerToQuaternion(euler);
    ExpectVectorNear(euler, QuaternionToEuler(q), 1e-4f);
    // The convention is Ry * Rx * Rz.
    Quaternionf composed = AxisAngleToQuaternion(Vector3f(0, 1, 0), euler.y) * AxisAngleToQuaternion(Vector3f(1, 0, 0), euler.x) *
                           AxisAngleToQuaternion(Vector3f(0, 0, 1), euler.z);
    EXPECT_TRUE(CompareApproximately(composed, q, 1e-5f));
}

TEST(Quaternion, MatrixRoundTripInEveryBranch)
{
    // In turn w, x, y and z are the largest component, so the conversion back cannot rely on one
    // of them being big enough to divide by.
    const Quaternionf cases[] = {
        Quaternionf::identity(), Normalize(Quaternionf(1, 0.1f, 0.1f, 0.05f)), Normalize(Quaternionf(0.1f, 1, 0.1f, 0.05f)),
        Normalize(Quaternionf(0.1f, 0.1f, 1, 0.05f)), Normalize(Quaternionf(0.3f, -0.5f, 0.2f, 0.6f)),
    };
    for (const Quaternionf& q : cases)
    {
        Matrix3x3f m;
        QuaternionToMatrix(q, m);
        Quaternionf back;
        MatrixToQuaternion(m, back);
        EXPECT_TRUE(CompareApproximately(q, back, 1e-5f));
        // Rotating a vector both ways catches a transposed convention, which could pass the round
        // trip if both conversions shared it.
        ExpectVectorNear(q * Vector3f(1, 2, 3), m.MultiplyVector3(Vector3f(1, 2, 3)));
    }
}

TEST(Quaternion, SlerpTakesTheShortWayAndBlendsNearlyEqual)
{
    Quaternionf q = Normalize(Quaternionf(0.2f, 0.3f, 0.4f, 0.8f));
    // q and -q are the same rotation. Without flipping one sign, the halfway blend would cancel to
    // zero.
    EXPECT_TRUE(CompareApproximately(q, Slerp(q, -q, 0.5f), 1e-6f));
    Quaternionf near = Normalize(Quaternionf(0.21f, 0.3f, 0.4f, 0.8f));
    Quaternionf blended = Slerp(q, near, 0.5f);
    EXPECT_NEAR(1.0f, Magnitude(blended), 1e-6f);
    // For nearly equal inputs the midpoint must match a normalized linear blend, where dividing by
    // the sine of a tiny angle would lose precision.
    EXPECT_TRUE(CompareApproximately(Normalize(q + near), blended, 1e-6f));

    Quaternionf a = Quaternionf::identity();
    Quaternionf b = AxisAngleToQuaternion(Vector3f(0, 1, 0), 2.0f);
    EXPECT_NEAR(1.0f, QuaternionAngle(a, Slerp(a, b, 0.5f)), 1e-5f);
    EXPECT_NEAR(2.0f, QuaternionAngle(a, b), 1e-5f);
}

TEST(Quaternion, FromToRotationCases)
{
    // Opposite vectors have a zero cross product and so no natural axis; the other pairs cover
    // unequal lengths, a right angle and parallel input.
    struct Case
    {
        Vector3f from, to;
    } cases[] = {
        {Vector3f(1, 0, 0), Vector3f(-1, 0, 0)},
        {Vector3f(0, 0, 2), Vector3f(0, 0, -3)},
        {Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {Vector3f(1, 2, 3), Vector3f(-2, 0.5f, 1)},
        {Vector3f(0, 1, 0), Vector3f(0, 5, 0)},
    };
    for (const Case& c : cases)
    {
        Quaternionf q = FromToRotation(c.from, c.to);
        ExpectVectorNear(Normalize(c.to), q * Normalize(c.from), 1e-5f);
    }
    Quaternionf half = FromToRotation(Vector3f(1, 0, 0), Vector3f(-1, 0, 0));
    // A half turn has w = cos(90 degrees) = 0, and its axis must be perpendicular to x. A zero
    // vector gives the identity.
    EXPECT_NEAR(0.0f, half.w, 1e-6f);
    EXPECT_NEAR(0.0f, half.x, 1e-6f);
    EXPECT_EQ(Quaternionf::identity(), FromToRotation(Vector3f(0, 0, 0), Vector3f(1, 0, 0)));
}

TEST(Quaternion, LookRotation)
{
    Quaternionf q(0.1f, 0.2f, 0.3f, 0.4f);
    // A forward direction parallel to up leaves the sideways axis undefined. The call returns
    // false and keeps the caller's quaternion.
    EXPECT_FALSE(LookRotation(Vector3f(0, 2, 0), Vector3f(0, 1, 0), &q));
    EXPECT_EQ(Quaternionf(0.1f, 0.2f, 0.3f, 0.4f), q);
    EXPECT_FALSE(LookRotation(Vector3f(0, 0, 0), Vector3f(0, 1, 0), &q));

    ASSERT_TRUE(LookRotation(Vector3f(1, 0, 1), Vector3f(0, 1, 0), &q));
    ExpectVectorNear(Normalize(Vector3f(1, 0, 1)), q * Vector3f(0, 0, 1));
    ExpectVectorNear(Vector3f(0, 1, 0), q * Vector3f(0, 1, 0));
}

TEST(Vector3, OrthoNormalizeAndSlerp)
{
    Vector3f a(0, 0, 3), b(0, 0, 5);
    // The second vector is parallel to the first, so nothing remains after projection and a
    // perpendicular unit vector has to be substituted.
    OrthoNormalize(&a, &b);
    EXPECT_NEAR(1.0f, Magnitude(a), 1e-6f);
    EXPECT_NEAR(1.0f, Magnitude(b), 1e-6f);
    EXPECT_NEAR(0.0f, Dot(a, b), 1e-6f);

    Vector3f zero(0, 0, 0), c(1, 1, 0);
    OrthoNormalize(&zero, &c);
    // A zero first vector is replaced by the x axis; removing the x part of (1,1,0) then leaves
    // (0,1,0).
    EXPECT_EQ(Vector3f(1, 0, 0), zero);
    ExpectVectorNear(Vector3f(0, 1, 0), c);

    // Length and direction are interpolated separately: lengths 1 and 3 give 2, at 45 degrees.
    // Opposite directions must pass through a perpendicular one instead of through zero.
    Vector3f halfway = Vector3Slerp(Vector3f(1, 0, 0), Vector3f(0, 3, 0), 0.5f);
    EXPECT_NEAR(2.0f, Magnitude(halfway), 1e-5f);
    EXPECT_NEAR(halfway.x, halfway.y, 1e-5f);
    Vector3f opposite = Vector3Slerp(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5f);
    EXPECT_NEAR(0.0f, opposite.x, 1e-5f);
    EXPECT_NEAR(1.0f, Magnitude(opposite), 1e-5f);
}

TEST(Vector3, NormalizeRobustHandlesExtremes)
{
    float inv;
    // Squaring 3e30 overflows a float, so the length 5e30 cannot be computed naively. Too short a
    // vector falls back to the y axis with an inverse length of 0.
    ExpectVectorNear(Vector3f(0.6f, 0.8f, 0), NormalizeRobust(Vector3f(3e30f, 4e30f, 0), inv));
    EXPECT_NEAR(1.0f / 5e30f, inv, 1e-37f);
    ExpectVectorNear(Vector3f(0, 1, 0), NormalizeRobust(Vector3f(1e-7f, 0, 0), inv));
    EXPECT_EQ(0.0f, inv);
}

TEST(Matrix3x3, InvertTransposeAndAxisAngle)
{
    Matrix3x3f m;
    m.SetScale(Vector3f(2, 4, 8));
    ASSERT_TRUE(m.InvertTranspose());
    EXPECT_FLOAT_EQ(0.5f, m.Get(0, 0));
    EXPECT_FLOAT_EQ(0.125f, m.Get(2, 2));

    Matrix3x3f singular;
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.Invert());

    Matrix3x3f r;
    r.SetAxisAngle(Vector3f(0, 0, 1), kPI / 2);
    ExpectVectorNear(Vector3f(0, 1, 0), r.MultiplyVector3(Vector3f(1, 0, 0)));
}

TEST(HalfFloatTable, ConvertsRepresentativeValues)
{
    const HalfFloatTable& table = GetHalfFloatTable();
    ASSERT_TRUE(table.initialized);
    // 65504 is the largest finite half, and 1e6 becomes infinity. 2^-15 is a denormal, 512 steps
    // of 2^-24, hence 0x0200; 1e-10 is below the smallest step and gives zero.
    struct Case
    {
        float value;
        uint16_t half;
    } cases[] = {
        {0.0f, 0x0000}, {1.0f, 0x3C00}, {-2.0f, 0xC000}, {65504.0f, 0x7BFF}, {1e6f, 0x7C00},
        {std::numeric_limits<float>::infinity(), 0x7C00}, {std::ldexp(1.0f, -15), 0x0200}, {1e-10f, 0x0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.half, table.Convert(c.value)) << c.value;
    // The mask selects the mantissa: if it were zero, a NaN would turn into infinity.
    EXPECT_GT(table.Convert(std::numeric_limits<float>::quiet_NaN()) & 0x3FF, 0);
}
