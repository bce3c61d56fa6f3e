/*
 * Checks keyframe curves: evaluation with and without a cache, wrapping of times outside the keys,
 * stepped segments, editing and memory labels. Most evaluation tests compare a cached result with
 * EvaluateWithoutCache or with a value worked out by hand. Evaluation order matters in several of
 * them, since a curve keeps its cache between calls and an earlier call decides which path the
 * next one takes. Infinite slopes and keys that share a time get their own cases, because plain
 * cubic arithmetic would turn them into NaN or a division by zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Math/AnimationCurve.h"

namespace
{
const float kCurveInf = std::numeric_limits<float>::infinity();

// Slopes default to zero, so the halfway point between two such keys is the plain average of their
// values.
Keyframe Key(float time, float value, float inSlope = 0.0f, float outSlope = 0.0f)
{
    Keyframe k(time, value);
    k.inSlope = inSlope;
    k.outSlope = outSlope;
    return k;
}

// Keys at 0 and 2 with a shape that tells times apart (not symmetric about 1).
AnimationCurve TwoKeyCurve(int preWrap, int postWrap)
{
    AnimationCurve curve;
    curve.AddKey(Key(0.0f, 0.0f, 0.0f, 3.0f));
    curve.AddKey(Key(2.0f, 1.0f, -1.0f, 0.0f));
    curve.SetPreWrapMode(preWrap);
    curve.SetPostWrapMode(postWrap);
    return curve;
}
}

TEST(AnimationCurve, FewerThanTwoKeys)
{
    AnimationCurve empty;
    EXPECT_EQ(0.0f, empty.Evaluate(3.0f));
    EXPECT_EQ(0.0f, empty.EvaluateClamp(3.0f));
    // With no keys the range is inverted, start at +infinity and end at -infinity, so no time
    // falls inside it.
    EXPECT_EQ(kCurveInf, empty.GetRange().first);
    EXPECT_EQ(-kCurveInf, empty.GetRange().second);

    AnimationCurve single;
    // The slopes of 5 must have no effect: a lone key holds its value at all times and is not
    // extrapolated.
    single.AddKey(Key(1.0f, 7.0f, 5.0f, 5.0f));
    for (float t : {-100.0f, 0.0f, 1.0f, 1.5f, 1e6f})
    {
        EXPECT_EQ(7.0f, single.Evaluate(t));
        EXPECT_EQ(7.0f, single.EvaluateClamp(t));
    }
}

// Wrap modes map each time onto the equivalent time inside the keys, cached or not.
TEST(AnimationCurve, WrapModes)
{
    // The keys span 2 time units. Loop repeats every 2, so 5 becomes 1 and -0.5 becomes 1.5.
    // Ping-pong repeats every 4 and runs backwards in the second half, so 3 becomes 1 and 2.5
    // becomes 1.5.
    struct Case
    {
        int wrap;
        float t;
        float equivalent;
    } cases[] = {
        {kWrapModeLoop, 5.0f, 1.0f}, {kWrapModeLoop, -0.5f, 1.5f}, {kWrapModeLoop, 2.0f, 0.0f},
        {kWrapModePingPong, 3.0f, 1.0f}, {kWrapModePingPong, 5.0f, 1.0f}, {kWrapModePingPong, -1.0f, 1.0f},
        {kWrapModePingPong, 2.5f, 1.5f},
        {kWrapModeClampForever, -3.0f, 0.0f}, {kWrapModeClampForever, 2.0f, 2.0f}, {kWrapModeOnce, 9.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        // A new curve for each case makes sure that the first Evaluate starts without a filled
        // cache.
        AnimationCurve curve = TwoKeyCurve(c.wrap, c.wrap);
        float expected = curve.EvaluateWithoutCache(c.equivalent);
        EXPECT_NEAR(expected, curve.Evaluate(c.t), 1e-5f) << "wrap " << c.wrap << " t " << c.t;
        // A second evaluation goes through the cache filled by the first.
        EXPECT_NEAR(expected, curve.Evaluate(c.t), 1e-5f) << "wrap " << c.wrap << " t " << c.t;
        // At the last key time itself the uncached form answers the last key, not the start of the next loop.
        if (c.t != 2.0f || c.wrap != kWrapModeLoop)
        {
            EXPECT_NEAR(expected, curve.EvaluateWithoutCache(c.t), 1e-5f) << "wrap " << c.wrap << " t " << c.t;
        }
    }
}

TEST(AnimationCurve, WrapModesReadBack)
{
    // Only 2 and 4 read back as themselves; the other values set here, even the unlisted 17, read
    // back as 8.
    struct Case
    {
        int set;
        int readBack;
    } cases[] = {{0, 8}, {1, 8}, {2, 2}, {4, 4}, {8, 8}, {17, 8}};
    for (const Case& c : cases)
    {
        AnimationCurve curve;
        curve.SetPreWrapMode(c.set);
        curve.SetPostWrapMode(c.set);
        EXPECT_EQ(c.readBack, curve.GetPreWrapMode());
        EXPECT_EQ(c.readBack, curve.GetPostWrapMode());
    }
}

// The cached cubic and the direct Hermite form must agree everywhere inside the keys.
TEST(AnimationCurve, CachedCubicMatchesHermite)
{
    AnimationCurve curve;
    curve.AddKey(Key(0.0f, 1.0f, 0.0f, 2.0f));
    curve.AddKey(Key(0.5f, -1.0f, 1.0f, -3.0f));
    curve.AddKey(Key(1.25f, 4.0f, 0.5f, 0.5f));
    curve.AddKey(Key(3.0f, 0.0f, -2.0f, 0.0f));
    // Stops short of the last key, whose exact value is checked separately below.
    for (float t = 0.0f; t < 3.0f; t += 0.01f)
    {
        EXPECT_NEAR(curve.EvaluateWithoutCache(t), curve.Evaluate(t), 1e-4f) << t;
        EXPECT_NEAR(curve.EvaluateWithoutCache(t), curve.EvaluateClamp(t), 1e-4f) << t;
    }
    // Backwards and jumping across segments exercise the local search and the binary search.
    for (float t : {2.9f, 0.1f, 1.3f, 1.2f, 0.6f, 0.4f, 2.0f})
        EXPECT_NEAR(curve.EvaluateWithoutCache(t), curve.Evaluate(t), 1e-4f) << t;
    // Exact equality is intended: at a key time the key's own value must come back without
    // rounding.
    EXPECT_EQ(1.0f, curve.Evaluate(0.0f));
    EXPECT_EQ(0.0f, curve.EvaluateClamp(3.0f));
}

TEST(AnimationCurve, SteppedKeyHoldsUntilNextKey)
{
    AnimationCurve curve;
    // An infinite slope on either side of a segment makes it stepped. Here the first segment is
    // stepped by the left key's outgoing slope, and the second by the right key's incoming slope.
    curve.AddKey(Key(0.0f, 2.0f, 0.0f, kCurveInf));
    curve.AddKey(Key(1.0f, 5.0f, 0.0f, 0.0f));
    curve.AddKey(Key(2.0f, 9.0f, kCurveInf, 0.0f));
    for (float t : {0.0f, 0.5f, 0.999f})
    {
        EXPECT_EQ(2.0f, curve.Evaluate(t));
        EXPECT_EQ(2.0f, curve.EvaluateWithoutCache(t));
    }
    // The hold ends at the next key's time itself, where the new value already applies.
    EXPECT_EQ(5.0f, curve.Evaluate(1.0f));
    EXPECT_EQ(5.0f, curve.Evaluate(1.7f));
    EXPECT_EQ(9.0f, curve.Evaluate(2.0f));

    // Both start with ordinary numbers so that the overwrite shows: the value becomes that of the
    // left key, and the slope becomes infinite.
    float value = 3.0f, slope = 1.0f;
    StepValueIfStepped(curve.GetKey(0), curve.GetKey(1), value);
    StepSlopeIfStepped(curve.GetKey(0), curve.GetKey(1), slope);
    EXPECT_EQ(2.0f, value);
    EXPECT_EQ(kCurveInf, slope);
}

TEST(AnimationCurve, DuplicateTimes)
{
    AnimationCurve curve;
    EXPECT_EQ(0, curve.AddKey(Key(1.0f, 1.0f)));
    // AddKey returns the sorted position, so an earlier time goes in at index 0 and pushes the
    // existing key to index 1.
    EXPECT_EQ(0, curve.AddKey(Key(0.0f, 0.0f)));
    EXPECT_EQ(2, curve.AddKey(Key(2.0f, 2.0f)));
    // A taken time is refused with -1, and the key already there keeps its value of 1.
    EXPECT_EQ(-1, curve.AddKey(Key(1.0f, 5.0f)));
    EXPECT_EQ(3, curve.GetKeyCount());
    EXPECT_EQ(1.0f, curve.GetKey(1).value);

    // Keys sharing a time (possible in loaded data) use the minimum segment length instead of dividing by zero.
    Keyframe keys[3] = {Key(0.0f, 0.0f), Key(1.0f, 1.0f), Key(1.0f, 3.0f)};
    // Assign, unlike AddKey, takes the keys as they are, which is how two keys can end up at time
    // 1.
    curve.Assign(keys, keys + 3);
    EXPECT_TRUE(std::isfinite(curve.EvaluateClamp(1.0f)));
    AnimationCurve::Cache cache;
    // Builds the cache directly for the zero-length segment between keys 1 and 2.
    curve.CalculateCacheData(cache, 1, 2, 0.0f);
    EXPECT_TRUE(std::isfinite(cache.coeff[0]));
    curve.SetPostWrapMode(kWrapModeLoop);
    // The looped range is 0 to 1, so time 1 wraps to the start and gives the first key's value.
    EXPECT_EQ(0.0f, curve.Evaluate(1.0f));

    // Now the whole curve has zero length, so wrapping has no period to divide by. One time on
    // each side covers both wrap modes.
    Keyframe same[2] = {Key(1.0f, 4.0f), Key(1.0f, 6.0f)};
    curve.Assign(same, same + 2);
    curve.SetPreWrapMode(kWrapModePingPong);
    curve.SetPostWrapMode(kWrapModeLoop);
    EXPECT_TRUE(std::isfinite(curve.Evaluate(5.0f)));
    EXPECT_TRUE(std::isfinite(curve.Evaluate(-5.0f)));
}

TEST(AnimationCurve, SegmentsRemovalAndTimeScale)
{
    AnimationCurve curve;
    for (int i = 0; i < 5; ++i)
        curve.AddKey(Key((float)i, (float)(i * i), 1.0f, 2.0f));
    // The search is for times strictly inside the curve: both end keys give -1, and a time on an
    // inner key belongs to the segment that ends there, so 2.0 gives 1.
    EXPECT_EQ(-1, curve.FindSegment(0.0f));
    EXPECT_EQ(0, curve.FindSegment(0.5f));
    EXPECT_EQ(1, curve.FindSegment(2.0f));
    EXPECT_EQ(-1, curve.FindSegment(4.0f));

    // This also fills the cache, so the check after ScaleTime would fail if data for the old times
    // were still used.
    float before = curve.Evaluate(1.5f);
    curve.ScaleTime(2.0f);
    EXPECT_NEAR(before, curve.Evaluate(3.0f), 1e-4f);
    // Stretching time by 2 halves the slopes, from 1 to 0.5, which keeps the shape of the curve.
    EXPECT_EQ(0.5f, curve.GetKey(1).inSlope);
    EXPECT_EQ(8.0f, curve.GetRange().second);

    // The end index is exclusive: keys 1 and 2 go, and the key with value 9 moves to index 1, at
    // its scaled time 3 * 2 = 6.
    curve.RemoveKeys(1, 3);
    EXPECT_EQ(3, curve.GetKeyCount());
    EXPECT_EQ(9.0f, curve.GetKey(1).value);
    EXPECT_EQ(9.0f, curve.Evaluate(6.0f));
}

TEST(AnimationCurve, VectorAndQuaternionKinds)
{
    Vector3Curve v;
    KeyframeTpl<Vector3f> a(0.0f, Vector3f(0, 0, 0)), b(1.0f, Vector3f(2, 4, 6));
    // Stepping works per component for vectors: x holds 0 while y and z still interpolate to their
    // halfway values, 2 and 3.
    a.outSlope = Vector3f(kCurveInf, 0, 0);
    v.AddKey(a);
    v.AddKey(b);
    Vector3f mid = v.EvaluateClamp(0.5f);
    EXPECT_EQ(0.0f, mid.x);
    EXPECT_NEAR(2.0f, mid.y, 1e-5f);
    EXPECT_NEAR(3.0f, mid.z, 1e-5f);
    EXPECT_EQ(Vector3f(2, 4, 6), v.EvaluateClamp(5.0f));

    QuaternionCurve q;
    KeyframeTpl<Quaternionf> qa(0.0f, Quaternionf(0, 0, 0, 1)), qb(1.0f, Quaternionf(1, 0, 0, 0));
    // For quaternions one infinite component holds the whole key, since stepping only some
    // components would give a mixed rotation.
    qa.outSlope = Quaternionf(0, 0, kCurveInf, 0);
    q.AddKey(qa);
    q.AddKey(qb);
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), q.EvaluateClamp(0.5f));
    EXPECT_EQ(Quaternionf(1, 0, 0, 0), q.EvaluateClamp(1.0f));
    QuaternionCurve none;
    // An empty rotation curve answers the identity, not the all-zero value that would be no
    // rotation.
    EXPECT_EQ(Quaternionf::identity(), none.EvaluateClamp(0.0f));
}

// A curve's keys stay under the label its owner chose: assigned or swapped keys move into the curve's memory.
TEST(AnimationCurve, KeysStayUnderTheOwnersLabel)
{
    AnimationCurve owned(kMemParticles);
    EXPECT_EQ(kMemParticles, owned.GetMemoryLabel());
    EXPECT_EQ(kMemAnimation, AnimationCurve().GetMemoryLabel());

    AnimationCurve::KeyframeContainer loose;
    loose.push_back(Key(0.0f, 1.0f));
    loose.push_back(Key(1.0f, 2.0f));
    // The two containers have different labels, so swapping their buffers outright would leave
    // each holding memory of the other's label. The loose one ends up empty because the curve had
    // no keys to give.
    owned.Swap(loose);
    EXPECT_EQ(kMemParticles, owned.GetMemoryLabel());
    EXPECT_EQ(kMemDynamicArray, loose.get_allocator().GetLabel());
    ASSERT_EQ(2, owned.GetKeyCount());
    EXPECT_TRUE(loose.empty());
    EXPECT_EQ(1.5f, owned.EvaluateClamp(0.5f));

    AnimationCurve other(kMemAudio);
    // Assignment copies the keys but leaves the target's label alone.
    other = owned;
    EXPECT_EQ(kMemAudio, other.GetMemoryLabel());
    EXPECT_EQ(2, other.GetKeyCount());
    // The braces are needed: with parentheses this line would declare a function. Here the labels
    // match, and the swap must still exchange the contents in both directions.
    AnimationCurve::KeyframeContainer same{LabelAllocator<Keyframe>(kMemAudio)};
    other.Swap(same);
    EXPECT_EQ(0, other.GetKeyCount());
    EXPECT_EQ(2u, same.size());
}
