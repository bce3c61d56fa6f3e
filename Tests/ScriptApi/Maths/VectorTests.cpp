#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Vector4.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

using namespace OrrinEngine;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

namespace
{
const float kVectorNaN = std::numeric_limits<float>::quiet_NaN();

class VectorTest : public BindingTest
{
};


void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}

// Near-zero vectors normalise to zero rather than to a blown-up direction; the bound itself counts as zero.
TEST_F(VectorTest, NormalizeTinyVectors)
{
    const struct
    {
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{1e-6f, 0, 0}, {0, 0, 0}}, {{1e-5f, 0, 0}, {0, 0, 0}},
        {{2e-5f, 0, 0}, {1, 0, 0}}, {{0, 3, 4}, {0, 0.6f, 0.8f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.in.ToString(Str("E2"))));
        EXPECT_TRUE(Vector3::Normalize(c.in).Equals(c.out));
        Vector3 inPlace = c.in;
        inPlace.Normalize();
        EXPECT_TRUE(inPlace.Equals(c.out));
        if (c.in.z == 0)
        {
            Vector2 flat(c.in.x, c.in.y);
            flat.Normalize();
            EXPECT_TRUE(flat.Equals(Vector2(c.out.x, c.out.y)));
        }
    }
}

// == is approximate with a bound just below 1E-10 on the squared distance; Equals is exact, and NaN never ==.
TEST_F(VectorTest, ApproximateAndExactEquality)
{
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(0, 0, 1e-5f));
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(0, 0, 9.9e-6f));
    EXPECT_FALSE(Vector3(0, 0, 0).Equals(Vector3(0, 0, 9.9e-6f)));
    EXPECT_TRUE(Vector3(0, 0, 0) != Vector3(kVectorNaN, 0, 0));
    EXPECT_FALSE(Vector3(kVectorNaN, 0, 0) == Vector3(kVectorNaN, 0, 0));
    EXPECT_TRUE(Vector3(kVectorNaN, 0, 0).Equals(Vector3(kVectorNaN, 0, 0)));
    EXPECT_TRUE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 9.9e-6f));
    EXPECT_FALSE(Vector2(0, 0) == Vector2(1e-5f, 0));

    // +0 and -0 are Equal, but the hash reads the bit patterns.
    EXPECT_TRUE(Vector3(0, 0, 0).Equals(Vector3(-0.0f, 0, 0)));
    EXPECT_NE(Vector3(0, 0, 0).GetHashCode(), Vector3(-0.0f, 0, 0).GetHashCode());
    EXPECT_EQ(Vector3(1, 2, 3).GetHashCode(), Vector3(1, 2, 3).GetHashCode());
    EXPECT_EQ(Vector2(1, 2).GetHashCode(), 0x3f800000 ^ (0x40000000 << 2));

    // Boxed comparisons: another type is never equal.
    EXPECT_TRUE(Vector3(1, 2, 3).Equals(ScriptRuntime::Box(Vector3(1, 2, 3))));
    EXPECT_FALSE(Vector3(1, 2, 3).Equals(ScriptRuntime::Box(Vector4(1, 2, 3, 0))));
    EXPECT_FALSE(Vector3(1, 2, 3).Equals(static_cast<System::Object*>(nullptr)));
}

// Lerp clamps t (NaN to 0); the native slerp clamps too and keeps lengths along the arc.
TEST_F(VectorTest, InterpolationClamps)
{
    EXPECT_TRUE(Vector2::Lerp({0, 0}, {10, 10}, 1.5f).Equals(Vector2(10, 10)));
    EXPECT_TRUE(Vector2::Lerp({0, 0}, {10, 10}, kVectorNaN).Equals(Vector2(0, 0)));
    EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1).Equals(Vector3(0, 0, 0)));
    ExpectVector(Vector3::Slerp({1, 0, 0}, {0, 2, 0}, 2.0f), {0, 2, 0});
    ExpectVector(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.5f), {std::sqrt(2.f), std::sqrt(2.f), 0});
    // Opposite vectors turn right-handed about the perpendicular of the first, here the y axis.
    ExpectVector(Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f), {0, 0, -1});
    // A zero vector falls back to the straight blend.
    ExpectVector(Vector3::Slerp({0, 0, 0}, {0, 0, 4}, 0.25f), {0, 0, 1});
    // Blend and length are weighted sums, so the end lands on the target even from a much longer vector (as a
    // difference, 1 - 1E8 rounds to -1E8 and the end would be zero).
    EXPECT_TRUE(Vector3::Slerp({1e8f, 0, 0}, {1, 0, 0}, 1.0f).Equals(Vector3(1, 0, 0)));
    EXPECT_NEAR(Vector3::Slerp({1e8f, 0, 0}, {0, 1, 0}, 1.0f).get_magnitude(), 1.0f, 1e-6f);
}

// The native ortho-normalisation makes both unit and orthogonal, with fall-backs for degenerate inputs.
TEST_F(VectorTest, OrthoNormalize)
{
    Vector3 normal(0, 0, 5), tangent(1, 0, 1);
    Vector3::OrthoNormalize(normal, tangent);
    ExpectVector(normal, {0, 0, 1});
    ExpectVector(tangent, {1, 0, 0});
    Vector3 zero(0, 0, 0), parallel(3, 0, 0);
    Vector3::OrthoNormalize(zero, parallel);
    ExpectVector(zero, {1, 0, 0});
    ExpectVector(parallel, {0, 1, 0});
}

TEST_F(VectorTest, Angles)
{
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
}

// Indexers raise the index-out-of-range exception with their own message.
TEST_F(VectorTest, IndexersRaise)
{
    Vector4 v(1, 2, 3, 4);
    EXPECT_EQ(v.get_Item(3), 4.0f);
    EXPECT_EQ(RaisedMessage([&] { v.get_Item(4); }), "Invalid Vector4 index!");
    Vector3 w(1, 2, 3);
    w.set_Item(1, 7);
    EXPECT_EQ(w.y, 7.0f);
    EXPECT_EQ(RaisedMessage([&] { w.set_Item(-1, 0); }), "Invalid Vector3 index!");
    EXPECT_EQ(RaisedMessage([&] { Vector2(1, 2).get_Item(2); }), "Invalid Vector2 index!");
}

// The text forms: one decimal by default, rounding half away from zero; a format applies to each component.
TEST_F(VectorTest, TextForms)
{
    const struct
    {
        std::string actual;
        const char* expected;
    } cases[] = {
        {ToUtf8(Vector3(1.25f, -0.04f, 2).ToString()), "(1.3, 0.0, 2.0)"},
        {ToUtf8(Vector3(-1.55f, 1000, 0.05f).ToString()), "(-1.6, 1000.0, 0.1)"},
        {ToUtf8(Vector3(1, 2, 3).ToString(Str("F3"))), "(1.000, 2.000, 3.000)"},
        {ToUtf8(Vector3(0.5f, 2, 1234.5f).ToString(Str("0.00"))), "(0.50, 2.00, 1234.50)"},
        {ToUtf8(Vector3(0.1f, 1e7f, -2.5f).ToString(Str(""))), "(0.1, 1E+07, -2.5)"},
        {ToUtf8(Vector2(kVectorNaN, -std::numeric_limits<float>::infinity()).ToString()), "(NaN, -Infinity)"},
        {ToUtf8(Vector2(1234.5f, 0).ToString(Str("N1"))), "(1,234.5, 0.0)"},
        {ToUtf8(Vector4(1, 2, 3, 4.44f).ToString()), "(1.0, 2.0, 3.0, 4.4)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST_F(VectorTest, MathfScalars)
{
    EXPECT_EQ(Mathf::Round(2.5f), 3.0f);
    EXPECT_EQ(Mathf::Round(-2.5f), -3.0f);
    EXPECT_EQ(Mathf::RoundToInt(0.5f), 1);
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::CeilToInt(kVectorNaN), 0);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(kVectorNaN), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::Abs(-0.0f), 0.0f);
    EXPECT_FALSE(std::signbit(Mathf::Abs(-0.0f)));
    EXPECT_EQ(Mathf::Min(ScriptRuntime::ArrayOf<float>::New(0)), 0.0f);
    // A null array raises as any null script reference does, rather than being read.
    EXPECT_EQ(RaisedClass([] { Mathf::Max(static_cast<ScriptRuntime::ArrayOf<float>*>(nullptr)); }),
              "System.NullReferenceException");
    auto* values = ScriptRuntime::ArrayOf<float>::New(3);
    values->Data()[0] = 2, values->Data()[1] = -1, values->Data()[2] = 5;
    EXPECT_EQ(Mathf::Min(values), -1.0f);
    EXPECT_EQ(Mathf::Max(values), 5.0f);
    EXPECT_EQ(Mathf::Clamp(kVectorNaN, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(kVectorNaN), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, -1), 0.0f);
    EXPECT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    EXPECT_EQ(Mathf::PingPong(4, 3), 2.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-38f));
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    // Bases without a logarithm give NaN, not the quotient's infinity or zero.
    for (float base : {1.0f, 0.0f, std::numeric_limits<float>::infinity()})
        EXPECT_TRUE(std::isnan(Mathf::Log(8.0f, base))) << base;
}

TEST_F(VectorTest, NextPowerOfTwo)
{
    const int32_t cases[][2] = {{0, 0}, {1, 1}, {3, 4}, {4, 4}, {5, 8}, {1024, 1024}, {1025, 2048},
                                {-5, 0}, {(1 << 30) + 1, std::numeric_limits<int32_t>::min()}};
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::NextPowerOfTwo(c[0]), c[1]) << c[0];
}

// The spring never passes its target, and a zero smoothing time behaves as 0.0001.
TEST_F(VectorTest, SmoothDamp)
{
    for (float smoothTime : {0.0f, 0.0001f, 0.3f})
    {
        float velocity = 0.0f;
        float value = 0.0f;
        for (int i = 0; i < 200; ++i)
        {
            value = Mathf::SmoothDamp(value, 10.0f, velocity, smoothTime, 1000.0f, 1.0f / 60.0f);
            ASSERT_LE(value, 10.0f) << smoothTime;
        }
        EXPECT_NEAR(value, 10.0f, 1e-3f);
    }
    float a = 0, b = 0;
    EXPECT_EQ(Mathf::SmoothDamp(0, 10, a, 0.0f, 1000, 0.1f), Mathf::SmoothDamp(0, 10, b, 0.0001f, 1000, 0.1f));
    // The speed limit bounds each step's change.
    float velocity = 0.0f;
    EXPECT_LE(Mathf::SmoothDamp(0, 100, velocity, 1.0f, 2.0f, 0.1f), 2.0f);
    // The decay's square and cube are formed before their coefficients multiply them: coefficient times x times x
    // rounds this step otherwise.
    volatile float deltaTime = 0.139f;
    const float x = 2.0f * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * (x * x) + 0.235f * (x * x * x));
    const float temp = 2.0f * -10.0f * deltaTime;
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0, 10, velocity, 1.0f, 1000.0f, deltaTime), 10.0f + (-10.0f + temp) * decay);
    EXPECT_EQ(velocity, (0.0f - 2.0f * temp) * decay);
}

TEST_F(VectorTest, PerlinNoise)
{
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(-3.2f, 1.7f), Mathf::PerlinNoise(3.2f, 1.7f));
    EXPECT_NEAR(Mathf::PerlinNoise(0, 0), 0.69f / 1.483f, 1e-6f);
    // Integer lattice points are all zero noise.
    EXPECT_NEAR(Mathf::PerlinNoise(5, 9), 0.69f / 1.483f, 1e-6f);
    float low = 1, high = 0;
    for (int i = 0; i < 2000; ++i)
    {
        float n = Mathf::PerlinNoise(i * 0.137f, i * 0.071f + 0.3f);
        low = std::min(low, n);
        high = std::max(high, n);
    }
    EXPECT_GE(low, -0.05f);
    EXPECT_LE(high, 1.05f);
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
}
