#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/TweenFOV.h"
#include "UiToolkit/TweenOrthoSize.h"
#include "UiToolkit/TweenTransform.h"
#include "UiToolkit/TweenVolume.h"
#include "UiToolkit/TweenHeight.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/TweenWidth.h"
#include "UiToolkit/UIPanel.h"

#include <vector>

// Tweens advanced by the player's frames on the virtual clock. A position tween from x 0 to x 1 shows the
// sampled value as its object's x.

namespace TweenerTestsLocal
{
using OrrinEngine::Vector3;
using UiToolkit::EventDelegate;
using UiToolkit::TweenPosition;
using UiToolkit::UITweener;

struct FinishRecord
{
    std::vector<UITweener*> currents;
    std::vector<float> factors;
};
FinishRecord g_Finishes;

class TweenerTest : public UiToolkitSceneTest
{
protected:
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        g_Finishes = {};
    }
    // A tween of one second whose first frame (Start and Update) has run; the factor is then set by the test.
    TweenPosition* Tween(UiToolkit::TweenStyle style = UiToolkit::TweenStyle::Once)
    {
        TweenPosition* tween = AddComponentOn<TweenPosition>("Tweened");
        tween->to = Vector3(1, 0, 0);
        tween->style = style;
        tween->animationCurve = nullptr;
        return tween;
    }
    float X(TweenPosition* tween) { return tween->get_transform()->get_localPosition().x; }
    // Records the running tween and its factor on each call.
    static EventDelegate::Callback* Recorder()
    {
        return EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
            g_Finishes.currents.push_back(UITweener::current);
            g_Finishes.factors.push_back(UITweener::current ? UITweener::current->mFactor : -1.0f);
        });
    }
};

// A Once tween runs to its end, samples it exactly, tells its listener with `current` set to itself, clears
// `current` and disables itself.
TEST_F(TweenerTest, OnceRunsToItsEndNotifiesAndDisables)
{
    TweenPosition* tween = Tween();
    tween->AddOnFinished(Recorder());
    Step(1, 0.25);
    EXPECT_NEAR(X(tween), 0.25f, 1e-5f);
    Step(3, 0.25);
    EXPECT_EQ(X(tween), 1.0f);
    EXPECT_TRUE(g_Finishes.currents.empty());
    Step(1, 0.25);
    EXPECT_EQ(X(tween), 1.0f);
    ASSERT_EQ(g_Finishes.currents.size(), 1u);
    EXPECT_EQ(g_Finishes.currents[0], tween);
    EXPECT_EQ(UITweener::current, nullptr);
    EXPECT_FALSE(tween->get_enabled());
    Step(2, 0.5);
    EXPECT_EQ(g_Finishes.currents.size(), 1u);
}

// A zero duration finishes on the first update at the end of the direction and disables the tween either way;
// the direction survives the change of duration.
TEST_F(TweenerTest, ZeroDurationFinishesAtOnceInEitherDirection)
{
    for (bool forward : {true, false})
    {
        TweenPosition* tween = Tween();
        Step(1, 0.0);
        tween->duration = 0.0f;
        tween->mFactor = 0.5f;
        tween->mAmountPerDelta = forward ? 1.0f : -1.0f;
        Step();
        EXPECT_EQ(X(tween), forward ? 1.0f : 0.0f) << forward;
        EXPECT_FALSE(tween->get_enabled()) << forward;
        EXPECT_EQ(tween->get_amountPerDelta(), forward ? 1000.0f : -1000.0f) << forward;
    }
}

// Nothing moves while the delay runs; disabling clears the start, so re-enabling waits the whole delay again.
TEST_F(TweenerTest, DelayHoldsTheTweenAndRestartsAfterReenabling)
{
    TweenPosition* tween = Tween();
    tween->delay = 0.5f;
    Step(2, 0.2);
    EXPECT_EQ(X(tween), 0.0f);
    Step(2, 0.2);
    EXPECT_GT(X(tween), 0.0f);
    const float held = X(tween);
    tween->set_enabled(false);
    tween->set_enabled(true);
    Step(2, 0.2);
    EXPECT_EQ(X(tween), held);
    Step(2, 0.2);
    EXPECT_GT(X(tween), held);
}

// Loop keeps the fraction past 1 and never wraps below 0; PingPong reflects at both ends and turns around.
// Neither style ever finishes.
TEST_F(TweenerTest, LoopAndPingPongWrapTheFactor)
{
    struct Case
    {
        UiToolkit::TweenStyle style;
        float factor;
        float amountPerDelta;
        float expectedFactor;
        float expectedAmount;
    } cases[] = {
        {UiToolkit::TweenStyle::Loop, 0.9f, 1.0f, 0.2f, 1.0f},
        {UiToolkit::TweenStyle::Loop, 0.1f, -1.0f, -0.2f, -1.0f},
        {UiToolkit::TweenStyle::PingPong, 0.9f, 1.0f, 0.8f, -1.0f},
        {UiToolkit::TweenStyle::PingPong, 0.1f, -1.0f, 0.2f, 1.0f},
    };
    for (const Case& c : cases)
    {
        TweenPosition* tween = Tween(c.style);
        tween->AddOnFinished(Recorder());
        Step(1, 0.0);
        tween->mFactor = c.factor;
        tween->mAmountPerDelta = c.amountPerDelta;
        Step(1, 0.3);
        EXPECT_NEAR(tween->mFactor, c.expectedFactor, 1e-5f) << int(c.style) << " " << c.factor;
        EXPECT_EQ(tween->mAmountPerDelta, c.expectedAmount) << int(c.style) << " " << c.factor;
        EXPECT_TRUE(tween->get_enabled());
    }
    EXPECT_TRUE(g_Finishes.currents.empty());
}

// One-shot listeners run once, persistent ones on every finish; a listener that plays the tween back keeps it
// enabled, and it finishes again at 0.
TEST_F(TweenerTest, ListenersOneShotPersistentAndReplay)
{
    TweenPosition* tween = Tween();
    EventDelegate* once = EventDelegate::Add(tween->onFinished, Recorder(), true);
    ASSERT_TRUE(once->oneShot);
    static TweenPosition* s_Tween;
    s_Tween = tween;
    EventDelegate::Add(tween->onFinished, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           if (s_Tween->mFactor == 1.0f)
                               s_Tween->PlayReverse();
                       }));
    Step(5, 0.25);
    EXPECT_EQ(g_Finishes.currents.size(), 1u);
    EXPECT_TRUE(tween->get_enabled());
    EXPECT_EQ(tween->get_amountPerDelta(), -1.0f);
    EXPECT_EQ(tween->onFinished->get_Count(), 1);
    Step(4, 0.25);
    EXPECT_EQ(X(tween), 0.0f);
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_EQ(g_Finishes.currents.size(), 1u);
}

// The easings at known points, with and without the steeper variants, before any curve is applied.
TEST_F(TweenerTest, EasingMethods)
{
    using UiToolkit::TweenMethod;
    const struct
    {
        TweenMethod method;
        bool steeper;
        float factor;
        float expected;
    } cases[] = {
        {TweenMethod::Linear, false, 0.3f, 0.3f},      {TweenMethod::EaseIn, false, 0.5f, 0.29289f},
        {TweenMethod::EaseIn, true, 0.5f, 0.25f},      {TweenMethod::EaseOut, false, 0.5f, 0.70711f},
        {TweenMethod::EaseOut, true, 0.5f, 0.75f},     {TweenMethod::EaseInOut, false, 0.5f, 0.5f},
        {TweenMethod::EaseInOut, true, 0.5f, 0.5f},    {TweenMethod::EaseInOut, true, 0.25f, 0.125f},
        {TweenMethod::BounceIn, false, 0.2f, 0.30274f}, {TweenMethod::BounceIn, false, 1.0f, 1.0f},
        {TweenMethod::BounceOut, false, 0.0f, 0.0f},   {TweenMethod::Linear, false, 1.5f, 1.0f},
    };
    TweenPosition* tween = Tween();
    for (const auto& c : cases)
    {
        tween->method = c.method;
        tween->steeperCurves = c.steeper;
        tween->Sample(c.factor, false);
        EXPECT_NEAR(X(tween), c.expected, 1e-4f) << int(c.method) << " " << c.steeper << " " << c.factor;
    }
}

// The bounce's first segment has a factor of its own: it ends just above 1, where the second starts at 1.
TEST_F(TweenerTest, BounceFirstSegmentHasItsOwnFactor)
{
    EXPECT_NEAR(UITweener::BounceLogic(0.3636355f), 7.5685f * 0.3636355f * 0.3636355f, 1e-6f);
    EXPECT_NEAR(UITweener::BounceLogic(0.363637f), 1.0f, 1e-4f);
}

// ResetToBeginning goes back to the start of the current direction without telling anyone; PlayForward then
// enables the tween and moves it at once.
TEST_F(TweenerTest, ResetToBeginningAndPlayForward)
{
    TweenPosition* tween = Tween();
    tween->AddOnFinished(Recorder());
    Step(5, 0.25);
    ASSERT_FALSE(tween->get_enabled());
    tween->ResetToBeginning();
    EXPECT_EQ(X(tween), 0.0f);
    EXPECT_FALSE(tween->get_enabled());
    tween->PlayForward();
    EXPECT_TRUE(tween->get_enabled());
    EXPECT_NEAR(X(tween), 0.25f, 1e-5f);
    EXPECT_EQ(g_Finishes.currents.size(), 1u);
    tween->mAmountPerDelta = -1.0f;
    tween->ResetToBeginning();
    EXPECT_EQ(X(tween), 1.0f);
}

// Begin reuses the first tween of group 0 and adds one when the object only has tweens of other groups; a zero
// duration jumps to the target and leaves the tween disabled.
TEST_F(TweenerTest, BeginReusesGroupZeroAndJumpsForZeroDuration)
{
    TweenPosition* grouped = Tween();
    grouped->tweenGroup = 3;
    OrrinEngine::GameObject* go = grouped->get_gameObject().Get();
    TweenPosition* added = TweenPosition::Begin(go, 0.5f, Vector3(4, 0, 0));
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, grouped);
    EXPECT_EQ(added->duration, 0.5f);
    EXPECT_TRUE(added->get_enabled());
    EXPECT_EQ(TweenPosition::Begin(go, 0.0f, Vector3(2, 0, 0)), added);
    EXPECT_EQ(X(added), 2.0f);
    EXPECT_FALSE(added->get_enabled());
}

// Sizes are whole pixels, halves away from zero: 100 to 101 writes 101 at 0.5 and 100 at 0.49. Alpha stops at
// its end when an overshooting curve passes it; with no widget or renderer it reads 1.
TEST_F(TweenerTest, SizesRoundAndAlphaStopsAtItsEnd)
{
    UiToolkit::UIWidget* w = AddWidget("Sized", nullptr, 100, 100);
    UiToolkit::TweenHeight* height = UiToolkit::TweenHeight::Begin(w, 1.0f, 101);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->from, 100);
    height->SizeOnUpdate(0.5f, false);
    EXPECT_EQ(w->get_height(), 101);
    height->SizeOnUpdate(0.49f, false);
    EXPECT_EQ(w->get_height(), 100);
    UiToolkit::TweenWidth::Begin(w, 0.0f, 37);
    EXPECT_EQ(w->get_width(), 37);

    UiToolkit::TweenAlpha* alpha = UiToolkit::TweenAlpha::Begin(w->get_gameObject().Get(), 1.0f, 0.0f);
    ASSERT_NE(alpha, nullptr);
    alpha->AlphaOnUpdate(1.2f, false);
    EXPECT_EQ(w->get_alpha(), 0.0f);
    alpha->AlphaOnUpdate(0.25f, false);
    EXPECT_FLOAT_EQ(w->get_alpha(), 0.75f);
    auto* bare = AddComponentOn<UiToolkit::TweenAlpha>("Bare");
    EXPECT_EQ(bare->get_value(), 1.0f);
}

// A position tween on an anchored widget moves the widget and its anchors by whole units in x and y, so the
// anchors keep it where the tween put it; z stays.
TEST_F(TweenerTest, PositionTweenMovesAnAnchoredWidgetWithItsAnchors)
{
    OrrinEngine::Transform* panel = AddComponentOn<UiToolkit::UIPanel>("Panel")->get_transform().Get();
    UiToolkit::UIWidget* target = AddWidget("Target", panel, 200, 200);
    UiToolkit::UIWidget* w = AddWidget("Anchored", panel, 20, 20, UiToolkit::Pivot::Center, Vector3(0, 0, 5));
    w->SetAnchor(target->get_gameObject().Get(), -10, -10, 10, 10);
    auto* tween = w->get_gameObject()->AddComponent<TweenPosition>().Get();
    tween->set_enabled(false);
    tween->set_value(Vector3(30.4f, -20.6f, 9));
    EXPECT_EQ(w->get_transform()->get_localPosition(), Vector3(30, -21, 5));
    EXPECT_EQ(w->leftAnchor->absolute, 20);
    EXPECT_EQ(w->rightAnchor->absolute, 40);
    EXPECT_EQ(w->bottomAnchor->absolute, -31);
    EXPECT_EQ(w->topAnchor->absolute, -11);
    // The anchors' next update keeps it there.
    Step();
    EXPECT_EQ(w->get_transform()->get_localPosition(), Vector3(30, -21, 5));
}

// The camera tweens interpolate without limiting the factor, so a curve's overshoot carries through; the volume
// tween turns its source off once inaudible and, without a source, says so and stops.
TEST_F(TweenerTest, CameraAndVolumeTweens)
{
    auto* cam = AddComponentOn<OrrinEngine::Camera>("Cam");
    auto* fov = UiToolkit::TweenFOV::Begin(cam->get_gameObject().Get(), 1.0f, 65.0f);
    ASSERT_NE(fov, nullptr);
    EXPECT_FLOAT_EQ(fov->from, cam->get_fieldOfView());
    fov->from = 45.0f;
    fov->CameraOnUpdate(1.2f, false);
    EXPECT_FLOAT_EQ(cam->get_fieldOfView(), 69.0f);
    UiToolkit::TweenOrthoSize::Begin(cam->get_gameObject().Get(), 0.0f, 3.0f);
    EXPECT_FLOAT_EQ(cam->get_orthographicSize(), 3.0f);

    auto* source = AddComponentOn<OrrinEngine::AudioSource>("Speaker");
    auto* volume = UiToolkit::TweenVolume::Begin(source->get_gameObject().Get(), 1.0f, 0.0f);
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(volume->from, 1.0f);
    volume->VolumeOnUpdate(0.5f, false);
    EXPECT_TRUE(source->get_enabled());
    volume->VolumeOnUpdate(0.995f, false);
    EXPECT_FALSE(source->get_enabled());

    LogCapture log;
    auto* mute = AddComponentOn<UiToolkit::TweenVolume>("Mute");
    EXPECT_EQ(mute->get_value(), 0.0f);
    EXPECT_FALSE(mute->get_enabled());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"TweenVolume needs an AudioSource to work with"});
}

// A transform tween without `from` starts from its object's first pose, for good; it parents its object to the
// end transform only on the update that finishes.
TEST_F(TweenerTest, TransformTweenKeepsItsFirstPose)
{
    OrrinEngine::Transform* end = AddChild("End", nullptr);
    end->set_position(Vector3(10, 0, 0));
    end->set_localScale(Vector3(3, 3, 3));
    auto* tween = AddComponentOn<UiToolkit::TweenTransform>("Moved");
    OrrinEngine::Transform* t = tween->get_transform().Get();
    t->set_position(Vector3(2, 0, 0));
    tween->to = end;
    tween->parentWhenFinished = true;
    tween->TransformOnUpdate(0.5f, false);
    EXPECT_EQ(t->get_position(), Vector3(6, 0, 0));
    EXPECT_EQ(t->get_localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(t->get_parent(), nullptr);
    tween->TransformOnUpdate(0.25f, false);
    EXPECT_EQ(t->get_position(), Vector3(4, 0, 0));
    tween->TransformOnUpdate(1.0f, true);
    EXPECT_EQ(t->get_parent(), end);
}

}
