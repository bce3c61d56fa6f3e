/*
 * Checks the integer curve's stepwise evaluation, its key editing and its conversions to and from
 * engine curves, then the curve attributes and the extension operations on engine curves. Two
 * helpers build the inputs: one turns a list of keyframes into an engine curve, the other gives a
 * small integer curve that the first two tests start from. Most expected values are small enough
 * to work out by hand from the keys. Failures are observed as captured log lines or as the class
 * name of the raised exception.
 */
#include "Game/Shared/IntegerAnimCurve.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <limits>

// The game's integer curves and the operations on the engine's curves, through the curve bindings.

namespace
{
using Game::AnimationCurveExtensions;
using Game::IntegerAnimCurve;
using OrrinEngine::AnimationCurve;
using OrrinEngine::Keyframe;
using OrrinEngine::WrapMode;

class IntegerAnimCurveTest : public BindingTest
{
protected:
    static AnimationCurve* Curve(std::initializer_list<Keyframe> keys)
    {
        // The engine curve's constructor takes a script array, so the keys are copied into one of
        // exactly their number.
        auto* array = AnimationCurve::KeyArray::New(int32_t(keys.size()));
        int32_t i = 0;
        for (const Keyframe& key : keys)
            (*array)[i++] = key;
        return ScriptRuntime::New<AnimationCurve>(array);
    }
    static IntegerAnimCurve* TwoKeys()
    {
        // Holds 10 from time 0 and 20 from time 10.
        auto* curve = ScriptRuntime::New<IntegerAnimCurve>();
        curve->AddKey(0, 10);
        curve->AddKey(10, 20);
        return curve;
    }
};

// A time between keys takes the earlier key's value without interpolation: time 5 gives 10, not
// 15. Times outside the keys take the nearest end, so -5 gives 10 and 100 gives 20.
TEST_F(IntegerAnimCurveTest, StepEvaluationWithClampedEnds)
{
    IntegerAnimCurve* curve = TwoKeys();
    const struct
    {
        int32_t time;
        int32_t value;
    } cases[] = {{0, 10}, {5, 10}, {10, 20}, {100, 20}, {-5, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(curve->Evaluate(c.time), c.value) << c.time;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(ScriptRuntime::New<IntegerAnimCurve>()->Evaluate(3), 0);

    LogCapture log;
    // Time 100 lies past the last key at 10, so the post mode decides: an unsupported one logs its
    // name and gives 0 instead of the clamped 20.
    curve->postWrapMode = WrapMode::Loop;
    EXPECT_EQ(curve->Evaluate(100), 0);
    EXPECT_TRUE(log.Contains("Unsupported postWrapMode: Loop"));
    // The post mode is still Loop here, yet time -1 lies before the first key and the message
    // names the pre mode.
    curve->preWrapMode = WrapMode::PingPong;
    EXPECT_EQ(curve->Evaluate(-1), 0);
    EXPECT_TRUE(log.Contains("Unsupported preWrapMode: PingPong"));
    EXPECT_EQ(curve->get_keyCount(), 2);
}

TEST_F(IntegerAnimCurveTest, KeysAreReplacedInsertedAndRemovedByTime)
{
    IntegerAnimCurve* curve = TwoKeys();
    // Time 10 is taken, so its value changes from 20 to 30 and the count stays 2; the result is
    // the key's index.
    EXPECT_EQ(curve->AddKey(10, 30), 1);
    EXPECT_EQ(curve->get_keyCount(), 2);
    EXPECT_EQ(curve->GetKeyValue(1), 30);
    // Time 5 falls between 0 and 10, so the new key gets index 1 and the old one there moves to 2.
    EXPECT_EQ(curve->AddKey(5, 7), 1);
    EXPECT_EQ(curve->get_keyCount(), 3);
    // Removal needs an exact time: 6 matches no key and changes nothing.
    curve->RemoveKeyAtTime(6);
    EXPECT_EQ(curve->get_keyCount(), 3);
    curve->RemoveKeyAtTime(5);
    EXPECT_EQ(curve->GetKeyTime(1), 10);

    // The times 4, 2, 4 come out sorted with the duplicate merged, the later entry winning: (2, 2)
    // and (4, 3). Index 2 is therefore out of range.
    auto* initial = ScriptRuntime::ArrayOf<Game::IntegerKeyframe*>::New(3);
    (*initial)[0] = ScriptRuntime::New<Game::IntegerKeyframe>(4, 1);
    (*initial)[1] = ScriptRuntime::New<Game::IntegerKeyframe>(2, 2);
    (*initial)[2] = ScriptRuntime::New<Game::IntegerKeyframe>(4, 3);
    auto* fromArray = ScriptRuntime::New<IntegerAnimCurve>(initial);
    ASSERT_EQ(fromArray->get_keyCount(), 2);
    EXPECT_EQ(fromArray->GetKeyTime(0), 2);
    EXPECT_EQ(fromArray->GetKeyValue(1), 3);
    EXPECT_EQ(RaisedClass([&] { fromArray->GetKeyValue(2); }), "System.ArgumentOutOfRangeException");
}

TEST_F(IntegerAnimCurveTest, ConversionsToAndFromEngineCurves)
{
    // The fractions round up: time 1.2 becomes 2, where the nearest integer would be 1, and value
    // -0.5 becomes 0.
    AnimationCurve* engine = Curve({{1.2f, -0.5f}, {3.0f, 2.0f}});
    engine->set_postWrapMode(WrapMode::Loop);
    auto* integer = ScriptRuntime::New<IntegerAnimCurve>(engine);
    ASSERT_EQ(integer->get_keyCount(), 2);
    EXPECT_EQ(integer->GetKeyTime(0), 2);
    EXPECT_EQ(integer->GetKeyValue(0), 0);
    EXPECT_EQ(integer->GetKeyTime(1), 3);
    EXPECT_EQ(integer->postWrapMode, WrapMode::Loop);
    EXPECT_EQ(integer->preWrapMode, WrapMode::ClampForever);

    auto* fixed = ScriptRuntime::New<IntegerAnimCurve>();
    // With true, 4096 counts as 1.0, so the key (4096, 2048) becomes (1.0, 0.5); with false the
    // numbers pass unscaled. The infinite in-tangent and flat out-tangent keep the steps of the
    // integer curve.
    fixed->AddKey(4096, 2048);
    Keyframe key = fixed->ToAnimationCurve(true)->get_Item(0);
    EXPECT_EQ(key.get_time(), 1.0f);
    EXPECT_EQ(key.get_value(), 0.5f);
    EXPECT_TRUE(std::isinf(key.get_inTangent()));
    EXPECT_EQ(key.get_outTangent(), 0.0f);
    key = fixed->ToAnimationCurve(false)->get_Item(0);
    EXPECT_EQ(key.get_time(), 4096.0f);
    EXPECT_EQ(key.get_value(), 2048.0f);
    EXPECT_EQ(RaisedClass([&] { ScriptRuntime::New<IntegerAnimCurve>()->FromAnimationCurve(nullptr); }),
              "System.NullReferenceException");
}

TEST_F(IntegerAnimCurveTest, AttributesStoreColourAndRanges)
{
    auto* colour = ScriptRuntime::New<Game::IntegerAnimCurveAttribute>(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(colour->curveColor.a, 1.0f);
    EXPECT_EQ(colour->ranges.get_width(), 0.0f);
    // The arguments run x from, x to, y from, y to, while the rectangle stores sizes: width 3 - 1
    // = 2, height 4 - (-1) = 5.
    auto* ranged = ScriptRuntime::New<Game::FxMathAnimCurveAttribute>(1.0f, 3.0f, -1.0f, 4.0f);
    EXPECT_EQ(ranged->curveColor.g, 1.0f);
    EXPECT_EQ(ranged->curveColor.r, 0.0f);
    EXPECT_EQ(ranged->ranges.get_x(), 1.0f);
    EXPECT_EQ(ranged->ranges.get_y(), -1.0f);
    EXPECT_EQ(ranged->ranges.get_width(), 2.0f);
    EXPECT_EQ(ranged->ranges.get_height(), 5.0f);
}

TEST_F(IntegerAnimCurveTest, EngineCurveExtensions)
{
    // A flat 2 over a span of 3 gives 6; a last argument of 0 gives 0.
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::AreaUnderCurve(Curve({{0, 2}, {3, 2}}), 0, 3, 3), 6.0f);
    EXPECT_EQ(AnimationCurveExtensions::AreaUnderCurve(Curve({{0, 2}}), 0, 3, 0), 0.0f);

    // Each key becomes a bar of width 1 centred on its time. The bars at 0 and 1 touch at 0.5 and
    // need no zero between them; the one at 1 ends at 1.5 with a drop to 0, as the next begins
    // only at 2.5.
    AnimationCurve* bars = AnimationCurveExtensions::CreateBarChart(Curve({{0, 1}, {1, 2}, {3, 3}}), 1.0f);
    // The curve sorts its keys by time, so the closing key at -0.51 comes first.
    const float expected[][2] = {{-0.51f, 0}, {-0.5f, 1}, {0.5f, 2}, {1.5f, 0}, {2.5f, 3}, {3.5f, 0}};
    ASSERT_EQ(bars->get_length(), 6);
    for (int32_t i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(bars->get_Item(i).get_time(), expected[i][0]) << i;
        EXPECT_EQ(bars->get_Item(i).get_value(), expected[i][1]) << i;
        EXPECT_TRUE(std::isinf(bars->get_Item(i).get_inTangent()));
    }

    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve* source = Curve({{0, 1, inf, 2}, {1, -3, 4, 0}});
    source->set_preWrapMode(WrapMode::PingPong);
    // Values and finite tangents change sign, but the infinite in-tangent stays positive, so the
    // step it marks is kept. The pre wrap mode is carried over.
    AnimationCurve* mirrored = AnimationCurveExtensions::MirrorY(source);
    EXPECT_EQ(mirrored->get_Item(0).get_value(), -1.0f);
    EXPECT_EQ(mirrored->get_Item(0).get_inTangent(), inf);
    EXPECT_EQ(mirrored->get_Item(0).get_outTangent(), -2.0f);
    EXPECT_EQ(mirrored->get_Item(1).get_value(), 3.0f);
    EXPECT_EQ(mirrored->get_Item(1).get_inTangent(), -4.0f);
    EXPECT_EQ(mirrored->get_preWrapMode(), WrapMode::PingPong);

    source->set_postWrapMode(WrapMode::Loop);
    // Key 1 moves from (1, -3) to (3, 7) with its tangent unchanged. The result is a new curve
    // that does not take over the source's Loop mode, and the source keeps its times.
    AnimationCurve* moved = AnimationCurveExtensions::Offset(source, 2, 10);
    EXPECT_EQ(moved->get_Item(1).get_time(), 3.0f);
    EXPECT_EQ(moved->get_Item(1).get_value(), 7.0f);
    EXPECT_EQ(moved->get_Item(1).get_inTangent(), 4.0f);
    EXPECT_EQ(moved->get_postWrapMode(), WrapMode::ClampForever);
    EXPECT_EQ(source->get_Item(1).get_time(), 1.0f);

    AnimationCurve* smooth = Curve({{0, 0}, {1, 1}, {2, 4}});
    // Works in place. The segments have slopes 1 and 3: each end key takes its only segment's
    // slope, and the middle key their mean, 2.
    AnimationCurveExtensions::SmoothAllTangents(smooth);
    EXPECT_FLOAT_EQ(smooth->get_Item(0).get_outTangent(), 1.0f);
    EXPECT_FLOAT_EQ(smooth->get_Item(1).get_outTangent(), 2.0f);
    EXPECT_FLOAT_EQ(smooth->get_Item(2).get_inTangent(), 3.0f);
}

}
