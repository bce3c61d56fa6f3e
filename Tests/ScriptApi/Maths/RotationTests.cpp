/*
 * Checks the script API's quaternions and 4x4 matrices against values worked out by hand or
 * recomputed by formula. Each test builds its inputs through the static factories, applies them to
 * a vector or reads them back, then compares. The helpers with a tolerance serve results that
 * carry rounding, while EXPECT_EQ on floats pins results to the last bit. Angles are in degrees,
 * and a product applies its right-hand operand first. Each test makes its own values, so none
 * needs another to have run before it.
 */
#include <cmath>

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace OrrinEngine;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

namespace
{
class RotationTest : public BindingTest
{
};

// Compares component by component, so the sign matters: q and -q are the same rotation but fail
// here.
void ExpectQuaternion(Quaternion actual, Quaternion expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Also used for Euler angles, where it does not wrap: 359.999 against 0 fails although the angles
// nearly agree.
void ExpectRotatedVector(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The sine and cosine of 45 degrees. A quaternion holds half the angle, so these are the
// components of a 90 degree turn.
const float kHalf = 0.70710677f;
}

TEST_F(RotationTest, AngleAxisAndFromTo)
{
    // A zero axis gives no direction to turn about, so the angle is ignored.
    EXPECT_TRUE(Quaternion::AngleAxis(90, {0, 0, 0}).Equals(Quaternion::get_identity()));
    // The axis has length 2 and is normalised first; otherwise y would come out as twice kHalf.
    ExpectQuaternion(Quaternion::AngleAxis(90, {0, 2, 0}), {0, kHalf, 0, kHalf});
    // Opposite directions: half turns about y and x.
    ExpectQuaternion(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}), {0, 1, 0, 0});
    // Any axis perpendicular to the vector would make a valid half turn, so these two checks pin
    // which one is picked. The w is cos(90) = 0.
    ExpectQuaternion(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}), {1, 0, 0, 0});
    EXPECT_TRUE(Quaternion::FromToRotation({0, 0, 0}, {1, 0, 0}).Equals(Quaternion::get_identity()));
    EXPECT_TRUE(Quaternion::FromToRotation({2, 0, 0}, {5, 0, 0}).Equals(Quaternion::get_identity()));
    // The target's length of 3 does not scale the result: only directions count.
    ExpectRotatedVector(Quaternion::FromToRotation({1, 0, 0}, {0, 3, 0}) * Vector3(1, 0, 0), {0, 1, 0});
}

// A forward parallel to up falls back to the from-to rotation; a zero forward logs and gives the identity.
TEST_F(RotationTest, LookRotation)
{
    // Forward is +y, the same as the default up, so the result is the shortest turn from +z to +y:
    // -90 degrees about x.
    ExpectQuaternion(Quaternion::LookRotation({0, 1, 0}), {-kHalf, 0, 0, kHalf});
    ExpectRotatedVector(Quaternion::LookRotation({1, 0, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    // With x given as up, the local y axis lands on x while forward stays on z.
    ExpectRotatedVector(Quaternion::LookRotation({0, 0, 1}, {1, 0, 0}) * Vector3(0, 1, 0), {1, 0, 0});
    // Capture starts after the valid calls, and the count of one then belongs to the zero forward
    // alone.
    LogCapture log;
    EXPECT_TRUE(Quaternion::LookRotation({0, 0, 0}).Equals(Quaternion::get_identity()));
    ASSERT_EQ(log.All().size(), 1u);
    EXPECT_EQ(log.All()[0].message, "Look rotation viewing vector is zero");
    EXPECT_EQ(log.All()[0].type, LogType_Log);
}

// Euler angles apply z, then x, then y, and read back in [0, 360).
TEST_F(RotationTest, EulerOrderAndRoundTrips)
{
    ExpectRotatedVector(Quaternion::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectRotatedVector(Quaternion::Euler(90, 0, 0) * Vector3(0, 0, 1), {0, -1, 0});
    // z first: a roll then a pitch differs from the other order.
    Quaternion q = Quaternion::Euler(30, 0, 40);
    // The right factor acts first, so this is the 40 degree roll followed by the 30 degree pitch.
    Quaternion zThenX = Quaternion::AngleAxis(30, {1, 0, 0}) * Quaternion::AngleAxis(40, {0, 0, 1});
    ExpectQuaternion(q, zThenX);
    const struct
    {
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{-10, -20, -30}, {350, 340, 330}},
        {{90, 30, 20}, {90, 10, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-90, 0, 0}, {270, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.in.ToString()));
        ExpectRotatedVector(Quaternion::Euler(c.in).get_eulerAngles(), c.out, 2e-3f);
    }
    Quaternion set;
    set.set_eulerAngles({0, 90, 0});
    ExpectQuaternion(set, Quaternion::Euler(0, 90, 0));
    // A non-unit quaternion is normalised first; a vanishing one reads as the identity.
    ExpectRotatedVector(Quaternion(0, 3 * kHalf, 0, 3 * kHalf).get_eulerAngles(), {0, 90, 0}, 2e-3f);
    ExpectRotatedVector(Quaternion(0, 0, 0, 0).get_eulerAngles(), {0, 0, 0});
}

TEST_F(RotationTest, InterpolationAndComparison)
{
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    // The parameter is clamped to 0..1, so 2 stops at b and -1 at a instead of extrapolating.
    ExpectQuaternion(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectQuaternion(Quaternion::Slerp(a, b, -1.0f), a);
    ExpectQuaternion(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectQuaternion(Quaternion::Lerp(a, b, 5.0f), b);
    // The far hemisphere is folded: a towards -a stays a, and the result is unit length.
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion minus(-q.x, -q.y, -q.z, -q.w);
    // Without the fold the halfway sum would be 0.5q - 0.5q = 0, which has no direction to
    // normalise.
    ExpectQuaternion(Quaternion::Lerp(q, minus, 0.5f), q);
    EXPECT_TRUE(q != minus);
    EXPECT_FALSE(q != q);
    // The arc cosine is steep near 1: a dot product one float step below 1 already reads as about
    // 0.04 degrees, hence the wide tolerance.
    EXPECT_NEAR(Quaternion::Angle(q, minus), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The inverse is the conjugate, not divided by the length.
    EXPECT_TRUE(Quaternion::Inverse({1, 2, 3, 4}).Equals(Quaternion(-1, -2, -3, 4)));
    ExpectQuaternion(Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(ToUtf8(Quaternion::get_identity().ToString()), "(0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(ToUtf8(Quaternion(0.5f, 0, 0, 1).ToString(Str("F2"))), "(0.50, 0.00, 0.00, 1.00)");
    // Indexes run from 0 to 3, so 4 is the first one rejected.
    EXPECT_EQ(RaisedMessage([&] { q.get_Item(4); }), "Invalid Quaternion index!");
}

// Slerp divides its weighted sum by sin(theta) and AngleAxis divides the axis times the sine by the axis length;
// multiplying by the reciprocals instead rounds these inputs one step apart.
TEST_F(RotationTest, SlerpAndAngleAxisDivideLast)
{
    // Volatile makes the values load at run time, so the compiler cannot fold the expected
    // expressions in advance with different rounding.
    volatile float degrees = 80.0f, t = 0.25f, angle = 10.0f, length = 3.0f;
    const float h = degrees * 0.5f * 3.1415927f / 180.0f;
    const Quaternion a = Quaternion::get_identity(), b(0, std::sin(h), 0, std::cos(h));
    const float theta = std::acos(Quaternion::Dot(a, b));
    const Quaternion s = Quaternion::Slerp(a, b, t);
    // The comparison is exact, so the grouping of the operations is part of the check. Here theta
    // is 40 degrees, half the turn, and a quarter of it gives y near sin(10) = 0.174.
    EXPECT_EQ(s.y, (b.y * std::sin(t * theta) + a.y * std::sin((1.0f - t) * theta)) / std::sin(theta));
    EXPECT_EQ(s.w, (b.w * std::sin(t * theta) + a.w * std::sin((1.0f - t) * theta)) / std::sin(theta));

    const float half = angle / 360.0f * 2.0f * 3.1415927f * 0.5f;
    const Quaternion q = Quaternion::AngleAxis(angle, Vector3(0, length, 0));
    // Multiplying and dividing by length looks redundant, but each step rounds; reducing it to
    // sin(half) could change the last bit.
    EXPECT_EQ(q.y, length * std::sin(half) / length);
    EXPECT_EQ(q.w, std::cos(half));
}

// A singular matrix inverts to zero and Invert reports it.
TEST_F(RotationTest, MatrixInverse)
{
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    Matrix4x4 product = m * m.get_inverse();
    // The matrix == allows for small rounding errors, which the product with a computed inverse
    // carries.
    EXPECT_TRUE(product == Matrix4x4::get_identity());
    EXPECT_TRUE(product.get_isIdentity());
    Matrix4x4 singular = Matrix4x4::get_identity();
    singular.SetColumn(1, Vector4(0, 0, 0, 0));
    EXPECT_TRUE(Matrix4x4::Inverse(singular).Equals(Matrix4x4::get_zero()));
    // Starting from the identity shows that a failed Invert overwrites its output with zeros.
    Matrix4x4 dest = Matrix4x4::get_identity();
    EXPECT_FALSE(Matrix4x4::Invert(singular, dest));
    EXPECT_TRUE(dest.Equals(Matrix4x4::get_zero()));
    EXPECT_TRUE(Matrix4x4::Invert(m, dest));
    // A pivot needs a row swap.
    Matrix4x4 swapped;
    // The first diagonal element is 0, so elimination cannot start without exchanging rows.
    // Swapping two axes undoes itself, which makes the matrix its own inverse.
    swapped.SetRow(0, {0, 1, 0, 0});
    swapped.SetRow(1, {1, 0, 0, 0});
    swapped.SetRow(2, {0, 0, 1, 0});
    swapped.SetRow(3, {0, 0, 0, 1});
    EXPECT_TRUE(Matrix4x4::Inverse(swapped) == swapped);
    Matrix4x4 t = Matrix4x4::Transpose(m);
    EXPECT_EQ(t.get_Item(0, 3), m.get_Item(3, 0));
    EXPECT_EQ(t.get_Item(2, 1), m.get_Item(1, 2));
}

TEST_F(RotationTest, MatrixElementsAndTransforms)
{
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    EXPECT_EQ(m.m03, 1.0f);
    // The flat index runs down the columns: 13 = 1 + 3 * 4 is row 1, column 3, the y translation.
    EXPECT_EQ(m.get_Item(13), 2.0f);
    // The yaw takes z to x, then the translation is added: (1, 0, 0) + (1, 2, 3) = (2, 2, 3).
    // MultiplyVector leaves the translation out.
    ExpectRotatedVector(m.MultiplyPoint3x4({0, 0, 1}), {2, 2, 3});
    ExpectRotatedVector(m.MultiplyVector({0, 0, 1}), {1, 0, 0});
    ExpectRotatedVector(m.MultiplyPoint({0, 0, 1}), {2, 2, 3});
    Vector4 column = m.GetColumn(3);
    EXPECT_TRUE(column.Equals(Vector4(1, 2, 3, 1)));
    EXPECT_EQ(m.GetRow(1).w, 2.0f);
    Vector4 v = m * Vector4(0, 0, 1, 1);
    EXPECT_NEAR(v.x, 2, 1e-5f);
    EXPECT_EQ(RaisedMessage([&] { m.get_Item(16); }), "Invalid matrix index!");
    EXPECT_EQ(RaisedMessage([&] { m.set_Item(-1, 0); }), "Invalid matrix index!");
    EXPECT_EQ(RaisedMessage([&] { m.GetRow(4); }), "Invalid matrix index!");
    // The identity test is strict at 1E-05 per element.
    Matrix4x4 nearly = Matrix4x4::get_identity();
    nearly.m12 = 1e-6f;
    EXPECT_TRUE(nearly.get_isIdentity());
    nearly.m12 = 2e-5f;
    EXPECT_FALSE(nearly.get_isIdentity());
    EXPECT_TRUE(Matrix4x4::Scale({2, 3, 4}).Equals(Matrix4x4::TRS({0, 0, 0}, Quaternion::get_identity(), {2, 3, 4})));
}

TEST_F(RotationTest, Projections)
{
    Matrix4x4 p = Matrix4x4::Perspective(60, 1, 1, 100);
    // The view looks down -z: the near plane at -1 maps to depth -1 and the far plane at -100 to
    // 1, after the divide by w.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
    // This is 1 / tan(30), from half the vertical field of view.
    EXPECT_NEAR(p.m11, 1.7320508f, 1e-5f);
    // This row makes w equal to -z, so the divide shrinks points by their distance.
    EXPECT_EQ(p.m32, -1.0f);
    EXPECT_EQ(p.m33, 0.0f);
    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10.5f);
    // The two opposite corners of the box, far top right and near bottom left, land on the corners
    // of the -1..1 cube.
    ExpectRotatedVector(o.MultiplyPoint({2, 1, -10.5f}), {1, 1, 1});
    ExpectRotatedVector(o.MultiplyPoint({-2, -1, -0.5f}), {-1, -1, -1});
}

TEST_F(RotationTest, MatrixTextAndHash)
{
    // Rows are written in order, with tabs between elements and a newline after each row,
    // including the last.
    EXPECT_EQ(ToUtf8(Matrix4x4::get_identity().ToString()),
              "1.00000\t0.00000\t0.00000\t0.00000\n0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t0.00000\n0.00000\t0.00000\t0.00000\t1.00000\n");
    Matrix4x4 t = Matrix4x4::TRS({1, 2, 3}, Quaternion::get_identity(), {1, 1, 1});
    EXPECT_EQ(ToUtf8(t.ToString(Str("F1"))),
              "1.0\t0.0\t0.0\t1.0\n0.0\t1.0\t0.0\t2.0\n0.0\t0.0\t1.0\t3.0\n0.0\t0.0\t0.0\t1.0\n");
    // The columns are shifted differently before the xor, so exchanging two of them generally
    // changes the hash.
    EXPECT_EQ(t.GetHashCode(), t.GetColumn(0).GetHashCode() ^ (t.GetColumn(1).GetHashCode() << 2) ^
                                   (t.GetColumn(2).GetHashCode() >> 2) ^ (t.GetColumn(3).GetHashCode() >> 1));
    Matrix4x4 nudged = t;
    // The step is several float steps at 1.0, so the element really changes: == tolerates it,
    // Equals does not.
    nudged.m03 += 1e-6f;
    EXPECT_TRUE(nudged == t);
    EXPECT_FALSE(nudged.Equals(t));
}
