/*
 * Checks how animation curves are cut to a time range and closed into a loop, first on single
 * curves and then on a whole clip. The plain tests feed small curves, often the straight ramp, to
 * the key-level functions and compare the resulting times, values and slopes with known numbers.
 * The last test runs CopyCurveRange from one clip into another, where the cut and the loop key
 * come together.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/Animation/ClipCurveRange.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"

namespace
{
AnimationCurve::Keyframe K(float time, float value, float inSlope, float outSlope)
{
    // The constructor takes just time and value, so the slopes are set afterwards. Separate in and
    // out slopes allow a key that is flat on one side and infinite on the other, as the stepped
    // case needs.
    AnimationCurve::Keyframe key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

// (0, 0), (1, 10), (2, 20) with slopes 10.
AnimationCurve Ramp()
{
    AnimationCurve curve;
    for (int i = 0; i < 3; ++i)
        curve.AddKey(K(float(i), 10.0f * float(i), 10.0f, 10.0f));
    return curve;
}

// An expected key. Slopes are not part of it; tests that care about them check them separately.
struct Key
{
    float time, value;
};

void ExpectKeys(const AnimationCurve& curve, std::initializer_list<Key> keys)
{
    // A wrong count leaves this helper before GetKey can run past the last key. ASSERT returns
    // from the helper alone, so the calling test still goes on.
    ASSERT_EQ(curve.GetKeyCount(), int(keys.size()));
    int i = 0;
    for (const Key& key : keys)
    {
        EXPECT_NEAR(curve.GetKey(i).time, key.time, 1e-5f) << i;
        EXPECT_NEAR(curve.GetKey(i).value, key.value, 1e-4f) << i;
        ++i;
    }
}

TEST(ExtractRange, CutsRelativeToTheRequestedStart)
{
    struct Case
    {
        float a, b;
        std::vector<Key> keys;
    };
    // A key's new time is its source time minus a. For 0.5 to 1.5, the split keys land at 0 and 1,
    // and the ramp's key at 1 lands between them at 0.5.
    const Case cases[] = {
        // Split keys at both ends.
        {0.5f, 1.5f, {{0.0f, 5.0f}, {0.5f, 10.0f}, {1.0f, 15.0f}}},
        // Ends within 0.001 of keys copy them, shifted by the requested start.
        {1.0004f, 2.0f, {{-0.0004f, 10.0f}, {0.9996f, 20.0f}}},
        // A start before the first key clamps to it, times still move by the requested start.
        {-1.0f, 0.5f, {{1.0f, 0.0f}, {1.5f, 5.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
        AnimationCurve cut;
        ASSERT_TRUE(ExtractRange(Ramp(), cut, c.a, c.b));
        // The comparison is written out here because ExpectKeys takes an initializer_list, which a
        // vector does not convert to.
        ASSERT_EQ(cut.GetKeyCount(), int(c.keys.size()));
        for (size_t i = 0; i < c.keys.size(); ++i)
        {
            EXPECT_NEAR(cut.GetKey(int(i)).time, c.keys[i].time, 1e-5f) << i;
            EXPECT_NEAR(cut.GetKey(int(i)).value, c.keys[i].value, 1e-4f) << i;
        }
    }
    // The range from 2.5 starts after the last key at 2 and is refused, and so is a curve with a
    // single key. Both calls share one output curve, so its zero keys at the end show that neither
    // refusal added any.
    AnimationCurve untouched;
    EXPECT_FALSE(ExtractRange(Ramp(), untouched, 2.5f, 3.0f));
    AnimationCurve single;
    single.AddKey(AnimationCurve::Keyframe(0.0f, 1.0f));
    EXPECT_FALSE(ExtractRange(single, untouched, 0.0f, 1.0f));
    EXPECT_EQ(untouched.GetKeyCount(), 0);
}

TEST(ClipCurveKeys, NearestKeysAndSplitKeys)
{
    const AnimationCurve ramp = Ramp();
    // 0.5 is equally far from keys 0 and 1, and the tie goes to the earlier one. Times outside the
    // curve give its first or last key.
    EXPECT_EQ(FindNearestKey(ramp, 0.5f), 0);
    EXPECT_EQ(FindNearestKey(ramp, 0.6f), 1);
    EXPECT_EQ(FindNearestKey(ramp, 5.0f), 2);
    EXPECT_EQ(FindNearestKey(ramp, -5.0f), 0);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite out slope on the left key makes the segment a step: the new key holds the left
    // value 3 instead of blending towards 7, and stays stepped on both sides.
    const AnimationCurve::Keyframe stepped = InterpolateKey(K(0.0f, 3.0f, 0.0f, inf),
                                                           K(1.0f, 7.0f, 0.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(stepped.value, 3.0f);
    EXPECT_EQ(stepped.inSlope, inf);
    EXPECT_EQ(stepped.outSlope, inf);

    // A rise of 1 over 1e-8 is an average slope of 1e8. The expected slope is far smaller, so a
    // very short segment gives a bounded number.
    const AnimationCurve::Keyframe tiny = InterpolateKey(K(0.0f, 0.0f, 0.0f, 0.0f),
                                                        K(1e-8f, 1.0f, 0.0f, 0.0f), 0.5e-8f);
    EXPECT_FLOAT_EQ(tiny.outSlope, 5729578.0f);
    // Outside the segment: the nearer key's value, flat.
    const AnimationCurve::Keyframe before = InterpolateKey(ramp.GetKey(0), ramp.GetKey(1), -1.0f);
    EXPECT_FLOAT_EQ(before.value, 0.0f);
    EXPECT_FLOAT_EQ(before.outSlope, 0.0f);
}

TEST(ClipCurveKeys, LoopKeysCopyTheFirstKeyAndSmoothTheSeam)
{
    AnimationCurve curve;
    curve.AddKey(K(0.0f, 0.0f, 2.0f, 2.0f));
    curve.AddKey(K(1.0f, 4.0f, 0.0f, 0.0f));
    AddLoopKey(curve, 2.0f);
    ExpectKeys(curve, {{0.0f, 0.0f}, {1.0f, 4.0f}, {2.0f, 0.0f}});
    // Both ends take key 1 as their neighbour on both sides, the time differences across the seam negative as
    // they are: slope 4 at the start, -4 at the loop key.
    EXPECT_FLOAT_EQ(curve.GetKey(0).inSlope, 4.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(0).outSlope, 4.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(2).inSlope, -4.0f);
    // The middle key keeps its slope of 0; smoothing the seam changes the two end keys.
    EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, 0.0f);
    // A key at the loop time already: refused.
    AddLoopKey(curve, 2.0f);
    EXPECT_EQ(curve.GetKeyCount(), 3);

    // A quaternion and its negative are the same rotation. The first key's w of 1 against key 1's
    // w of -0.8 has a dot product of -0.8, so the loop key ends up negated to w = -1, which makes
    // the dot product 0.8 and keeps the blend on the short way round.
    AnimationCurveTpl<Quaternionf> rotation;
    const Quaternionf q(0.0f, 0.0f, 0.0f, 1.0f);
    rotation.AddKey(KeyframeTpl<Quaternionf>(0.0f, q));
    rotation.AddKey(KeyframeTpl<Quaternionf>(1.0f, Quaternionf(0.0f, 0.6f, 0.0f, -0.8f)));
    AddLoopKey(rotation, 2.0f);
    EnsureLoopKeyContinuity(rotation);
    EXPECT_FLOAT_EQ(rotation.GetKey(2).value.w, -1.0f);
    EXPECT_GT(Dot(rotation.GetKey(1).value, rotation.GetKey(2).value), 0.0f);
}

class ClipCurveRangeTest : public AnimationTest
{
};

TEST_F(ClipCurveRangeTest, CopyingARangeCutsEveryCurveAndClosesTheLoop)
{
    AnimationClip* source = MakeClip("Source", 0.0f, 2.0f);
    source->SetSampleRate(60.0f);
    AddPositionCurve(*source, "Body", {{0.0f, Vector3f(0, 0, 0)}, {2.0f, Vector3f(2, 0, 0)}});
    // A reference curve holding one key; the copy is expected to end up without any reference
    // curve.
    AnimationClip::PPtrCurve objects;
    objects.curve.resize(1);
    source->GetPPtrCurves().push_back(objects);
    AnimationClip* copy = MakeClip("Copy");
    // Emptied first, so that the counts of 1 below are curves brought in by CopyCurveRange.
    copy->ClearCurves();

    // The larger number, 3, acts as the end although it is written first, and it lies beyond the
    // position curve's last key at 2.
    CopyCurveRange(*source, *copy, {3.0f, 0.0f}, true);
    EXPECT_TRUE(copy->GetPPtrCurves().empty());
    ASSERT_EQ(copy->GetFloatCurves().size(), 1u);
    ASSERT_EQ(copy->GetPositionCurves().size(), 1u);
    const AnimationCurve& floats = copy->GetFloatCurves()[0].curve;
    ASSERT_EQ(floats.GetKeyCount(), 3);
    // The loop key lies one sample after the requested end, not after the last key.
    EXPECT_FLOAT_EQ(floats.GetKey(2).time, 3.0f + 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(floats.GetKey(2).value, floats.GetKey(0).value);
    const auto& positions = copy->GetPositionCurves()[0].curve;
    // The two source keys plus the loop key, which repeats the first key's x of 0 rather than the
    // last key's 2.
    ASSERT_EQ(positions.GetKeyCount(), 3);
    EXPECT_EQ(copy->GetPositionCurves()[0].path, "Body");
    EXPECT_FLOAT_EQ(positions.GetKey(2).value.x, 0.0f);
}

} // namespace
