#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"

namespace
{
Keyframe Key(float time, float value, float inSlope, float outSlope)
{
    Keyframe key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

AnimationCurve CurveOf(const std::vector<Keyframe>& keys)
{
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    return curve;
}

// Keys evenly spaced from time 0 to time 1, a zig-zag of values.
AnimationCurve EvenKeys(int count)
{
    std::vector<Keyframe> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(Key(float(i) / float(count - 1), float(i % 2), 0.0f, 0.0f));
    return CurveOf(keys);
}

MinMaxCurve CurveMode(const AnimationCurve& curve, float scalar)
{
    MinMaxCurve minMax;
    minMax.minMaxState = kMinMaxCurve;
    minMax.maxCurve = curve;
    minMax.scalar = scalar;
    minMax.BuildPolynomials();
    return minMax;
}

// The polynomial and piecewise forms stand for the key frames they were built from: both agree with the
// curve's own evaluation (times the scalar) at 1,000 times over the cycle.
TEST(ParticleCurves, PolynomialFormsMatchTheKeyFrames)
{
    struct Case
    {
        const char* name;
        std::vector<Keyframe> keys;
        bool twoSegmentForm;
    };
    const Case cases[] = {
        {"rising line", {Key(0, 0, 1, 1), Key(1, 1, 1, 1)}, true},
        {"ease in and out", {Key(0, 0.2f, 0, 0), Key(1, 1.5f, 0, 0)}, true},
        {"hump with its peak at 0.4", {Key(0, 0, 3, 3), Key(0.4f, 1, 0, 0), Key(1, 0.3f, -2, -2)}, true},
        {"four keys", {Key(0, 1, 0, 0), Key(0.3f, 0, 0, 0), Key(0.6f, 2, 1, 1), Key(1, 0.5f, -1, -1)}, false},
        {"keys inside the cycle", {Key(0.2f, 1, 0, 0), Key(0.7f, 3, 0, 0)}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AnimationCurve keys = CurveOf(c.keys);
        MinMaxCurve curve = CurveMode(keys, 2.0f);
        EXPECT_EQ(curve.isOptimized, c.twoSegmentForm);
        PiecewisePolynomial upper, lower;
        curve.BuildPiecewisePolynomials(upper, lower);
        for (int i = 0; i <= 1000; ++i)
        {
            const float t = float(i) / 1000.0f;
            const float expected = 2.0f * keys.EvaluateClamp(t);
            if (c.twoSegmentForm)
            {
                ASSERT_NEAR(curve.polyMax.Evaluate(t), expected, 1e-4f) << "t " << t;
            }
            ASSERT_NEAR(upper.Evaluate(t), expected, 1e-4f) << "t " << t;
            ASSERT_NEAR(curve.Evaluate(t, 1.0f), expected, 1e-4f) << "t " << t;
        }
    }
}

// The two-segment form splits at the middle key, or covers the whole cycle with one segment; the piecewise
// form takes curves of up to nine keys over the cycle (eight segments), not ten.
TEST(ParticleCurves, SegmentLimits)
{
    CurvePolynomial polynomial;
    ASSERT_TRUE(polynomial.Build(CurveOf({Key(0, 0, 0, 0), Key(0.5f, 1, 0, 0), Key(1, 0, 0, 0)}), 1.0f));
    EXPECT_FLOAT_EQ(polynomial.split, 0.5f);
    ASSERT_TRUE(polynomial.Build(CurveOf({Key(0, 0, 0, 0), Key(1, 1, 0, 0)}), 1.0f));
    EXPECT_FLOAT_EQ(polynomial.split, 1.0f);

    EXPECT_TRUE(CurveMode(EvenKeys(9), 1.0f).SupportsPiecewisePolynomial());
    EXPECT_FALSE(CurveMode(EvenKeys(10), 1.0f).SupportsPiecewisePolynomial());
    // A key past time 0 costs a segment more.
    AnimationCurve late = EvenKeys(8);
    std::vector<Keyframe> keys;
    for (int i = 0; i < late.GetKeyCount(); ++i)
        keys.push_back(Key(0.1f + 0.9f * late.GetKey(i).time, late.GetKey(i).value, 0, 0));
    EXPECT_EQ(PiecewisePolynomial::SegmentsNeeded(CurveOf(keys)), 8);
    keys.insert(keys.begin(), Key(0.05f, 0, 0, 0));
    EXPECT_FALSE(CurveMode(CurveOf(keys), 1.0f).SupportsPiecewisePolynomial());
}

// A new curve answers 1 in every mode it starts in; random values weight the maximum; two constants read the
// first keys of both curves; the integrated ranges include the value 0 at birth.
TEST(ParticleCurves, ValueRuleAndRanges)
{
    MinMaxCurve fresh;
    EXPECT_EQ(fresh.Evaluate(0.3f, 0.7f), 1.0f);
    fresh.minMaxState = kMinMaxCurve;
    EXPECT_EQ(fresh.Evaluate(0.3f, 0.7f), 1.0f);

    MinMaxCurve constants;
    constants.minMaxState = kMinMaxTwoConstants;
    SetConstantCurve(constants.maxCurve, 20.0f);
    SetConstantCurve(constants.minCurve, 5.0f);
    constants.SetScalar(1.0f);
    EXPECT_FLOAT_EQ(constants.Evaluate(0.5f, 1.0f), 20.0f);
    EXPECT_FLOAT_EQ(constants.Evaluate(0.5f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(constants.Evaluate(0.5f, 0.25f), 8.75f);

    MinMaxCurve twoCurves;
    twoCurves.minMaxState = kMinMaxTwoCurves;
    twoCurves.maxCurve = CurveOf({Key(0, 0, 2, 2), Key(1, 2, 2, 2)});
    SetConstantCurve(twoCurves.minCurve, -1.0f);
    twoCurves.SetScalar(3.0f);
    ASSERT_TRUE(twoCurves.isOptimized);
    EXPECT_NEAR(twoCurves.Evaluate(0.5f, 0.5f), 0.5f * 3.0f + 0.5f * -3.0f, 1e-5f);
    const auto range = twoCurves.GetRange();
    EXPECT_FLOAT_EQ(range.first, -3.0f);
    EXPECT_FLOAT_EQ(range.second, 6.0f);
    // The upper integral is 3 t^2, the lower -3 t; twice, t^3 and -1.5 t^2.
    const auto integrated = twoCurves.GetIntegratedRange();
    EXPECT_NEAR(integrated.first, -3.0f, 1e-4f);
    EXPECT_NEAR(integrated.second, 3.0f, 1e-4f);
    const auto twice = twoCurves.GetDoubleIntegratedRange();
    EXPECT_NEAR(twice.first, -1.5f, 1e-4f);
    EXPECT_NEAR(twice.second, 1.0f, 1e-4f);
}

// Tinting multiplies per channel with (tint + 1) / 256, so white leaves a colour alone; gradients blend their
// keys in fixed point.
TEST(ParticleCurves, GradientsAndTint)
{
    EXPECT_EQ(TintColor(ColorRGBA32(128, 128, 128, 128), ColorRGBA32(200, 100, 50, 255)),
              ColorRGBA32(100, 50, 25, 128));
    EXPECT_EQ(TintColor(ColorRGBA32(255, 255, 255, 255), ColorRGBA32(200, 100, 50, 7)),
              ColorRGBA32(200, 100, 50, 7));

    Gradient fade;
    fade.m_Keys[0] = ColorRGBA32(0, 0, 255, 255);
    fade.m_Keys[1] = ColorRGBA32(255, 0, 0, 0);
    fade.m_ColorTimes[1] = 65535;
    fade.m_AlphaTimes[1] = 65535;
    const ColorRGBA32 middle = EvaluateGradient(fade, 0.5f);
    EXPECT_NEAR(middle.r, 127, 1);
    EXPECT_NEAR(middle.b, 128, 1);
    EXPECT_NEAR(middle.a, 128, 1);
    EXPECT_EQ(EvaluateGradient(fade, 0.0f), ColorRGBA32(0, 0, 255, 255));
    EXPECT_EQ(EvaluateGradient(fade, 1.0f), ColorRGBA32(255, 0, 0, 0));
    EXPECT_EQ(BlendColors(ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 255, 255, 255), 255),
              ColorRGBA32(254, 254, 254, 254));
}

// The colour modules read a gradient through its key table: the colour and alpha key times merged, a stored
// reciprocal per interval in place of the division. It agrees with the direct rule within one step of a
// channel (at an interval's end too), and the lower gradient's table is made only for two gradients.
TEST(ParticleCurves, GradientKeyTableFollowsTheDirectRule)
{
    MinMaxGradient g;
    g.minMaxState = kMinMaxGradientGradient;
    Gradient& upper = g.maxGradient;
    upper.m_NumColorKeys = 3;
    upper.m_Keys[0] = ColorRGBA32(0, 40, 255, 255);
    upper.m_Keys[1] = ColorRGBA32(200, 90, 10, 0);
    upper.m_Keys[2] = ColorRGBA32(30, 255, 120, 0);
    upper.m_ColorTimes[1] = 21000;
    upper.m_ColorTimes[2] = 65535;
    upper.m_NumAlphaKeys = 2;
    upper.m_Keys[1].a = 0;
    upper.m_AlphaTimes[1] = 47000;

    OptimizedGradient tables[2];
    tables[1].keyCount = -1;
    g.PrepareTables(tables);
    EXPECT_EQ(tables[0].keyCount, 4);
    EXPECT_EQ(tables[1].keyCount, -1);
    int offByOne = 0;
    for (int i = 0; i <= 200; ++i)
    {
        const float t = float(i) / 200.0f;
        const ColorRGBA32 direct = EvaluateGradient(upper, t);
        const ColorRGBA32 table = g.EvaluateFromTables(tables, t, 0);
        for (int c = 0; c < 4; ++c)
        {
            const int d = int((&direct.r)[c]) - int((&table.r)[c]);
            EXPECT_LE(std::abs(d), 1) << "t " << t << " channel " << c;
            offByOne += d != 0;
        }
    }
    EXPECT_GT(offByOne, 0) << "the table's weight is not the division's";
    EXPECT_EQ(g.EvaluateFromTables(tables, 0.0f, 0), ColorRGBA32(0, 40, 255, 255));

    g.minMaxState = kMinMaxGradientTwoGradients;
    g.PrepareTables(tables);
    EXPECT_EQ(tables[1].keyCount, 2);
    EXPECT_EQ(g.EvaluateFromTables(tables, 0.0f, 255), BlendColors(ColorRGBA32(255, 255, 255, 255),
                                                                   ColorRGBA32(0, 40, 255, 255), 255));
}
} // namespace
