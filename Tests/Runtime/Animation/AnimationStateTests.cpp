/*
 * Time, events and fades of a single AnimationState, driven directly without an Animation
 * component. MakeState prepares a state on a one-second clip, Step moves it to a global time, and
 * the events passed on the way reach a probe that logs their integers. Fired returns those entries
 * and empties the log, so each check sees only what happened since the one before. The wrap
 * function is tested apart, as a table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tests/Runtime/Animation/AnimationTestSupport.h"

namespace
{
using StringList = std::vector<std::string>;

struct WrapCase
{
    float t, start, stop;
    int mode;
    float expected;
};

TEST(AnimationWrapTime, MapsTheUnwrappedTimeByMode)
{
    // Modes 1 and 8 clamp to the range here, 2 repeats it, 4 runs back and forth and 0 leaves the
    // time alone. In the range 1 to 2, time 3.5 lies 2.5 past the start, and the remainder 0.5
    // gives 1.5. In mode 4 a time of 1.25 is on the way back, at 2 - 1.25 = 0.75.
    const WrapCase cases[] = {
        {0.5f, 0.0f, 1.0f, 2, 0.5f},   {1.5f, 0.0f, 1.0f, 1, 1.0f},  {-0.5f, 0.0f, 1.0f, 1, 0.0f},
        {1.5f, 0.0f, 1.0f, 8, 1.0f},   {2.25f, 0.0f, 1.0f, 2, 0.25f}, {-0.25f, 0.0f, 1.0f, 2, 0.75f},
        {1.25f, 0.0f, 1.0f, 4, 0.75f}, {2.25f, 0.0f, 1.0f, 4, 0.25f}, {1.5f, 0.0f, 1.0f, 0, 1.5f},
        {3.5f, 1.0f, 2.0f, 2, 1.5f},
        // An empty range rests at its start in every repeating mode.
        {5.0f, 2.0f, 2.0f, 2, 2.0f},   {5.0f, 2.0f, 2.0f, 4, 2.0f},  {-5.0f, 2.0f, 2.0f, 2, 2.0f},
    };
    for (const WrapCase& c : cases)
        EXPECT_FLOAT_EQ(WrapAnimationTime(c.t, c.start, c.stop, c.mode), c.expected)
            << c.t << " in [" << c.start << ", " << c.stop << "] mode " << c.mode;
}

// One state on a component of a game object whose probe logs the events' integers.
class AnimationStateTest : public AnimationTest
{
protected:
    // A state of a [0, 1] clip with events (time, value) on "Player", enabled at weight 1 at global time 0.
    AnimationState& MakeState(std::initializer_list<std::pair<float, int>> events, int wrapMode)
    {
        AnimationClip* clip = MakeClip("Clip");
        AddEvents(*clip, events);
        Orrin::GameObject* gameObject = Make("Player");
        AddBehaviour("Player", ScriptRuntime::ClassOf<Game::LifecycleProbe>(), true, gameObject);
        m_Component = gameObject->GetTransformComponent();
        // Starts at global time 0, so the first Step's argument is also the time elapsed.
        m_State.Init("Clip", clip, 0.0, wrapMode, false);
        m_State.SetEnabled(true);
        m_State.SetWeight(1.0f);
        // Drops whatever the probe logged while it was being created.
        BehaviourLog().clear();
        return m_State;
    }
    // Takes an absolute time; the state moves by the difference from its last update, so 0.2
    // followed by 0.7 advances it by 0.5 at speed 1.
    void Step(double globalTime) { m_State.UpdateTime(globalTime, *m_Component); }

    AnimationState m_State;
    Orrin::Component* m_Component = nullptr;
};

// The step goes from 0.9 to 1.1, so it passes 0.95, wraps at 1 and then passes 0 and 0.05. SetTime
// changes only the position and does not count as elapsed time.
TEST_F(AnimationStateTest, LoopingForwardFiresToTheStopThenFromTheStart)
{
    AnimationState& state = MakeState({{0.0f, 0}, {0.05f, 5}, {0.95f, 95}}, 2);
    state.SetTime(0.9f);
    Step(0.2);
    EXPECT_EQ(Fired("Player"), (StringList{"95", "0", "5"}));
    EXPECT_NEAR(state.GetTime(), 0.1f, 1e-5f);
    EXPECT_NEAR(state.GetUnwrappedTime(), 1.1, 1e-5);
}

// From 0.1 back to -0.1, which wraps to 0.9. The events come in the order met, so 5 precedes 0.
TEST_F(AnimationStateTest, LoopingBackwardFiresToTheStartThenFromTheLastEvent)
{
    AnimationState& state = MakeState({{0.0f, 0}, {0.05f, 5}, {0.95f, 95}}, 2);
    state.SetSpeed(-1.0f);
    state.SetTime(0.1f);
    Step(0.2);
    EXPECT_EQ(Fired("Player"), (StringList{"5", "0", "95"}));
    EXPECT_NEAR(state.GetTime(), 0.9f, 1e-5f);
}

// 1.1 folds back to 0.9, and the event at the turning point belongs to both directions but must
// fire once. The second step reaches 1.6, which folds to 0.4 and passes 0.5 on the way down.
TEST_F(AnimationStateTest, PingPongFiresTheEventAtTheStopOnce)
{
    AnimationState& state = MakeState({{0.5f, 50}, {1.0f, 100}}, 4);
    state.SetTime(0.9f);
    Step(0.2);
    EXPECT_EQ(Fired("Player"), (StringList{"100"}));
    EXPECT_NEAR(state.GetTime(), 0.9f, 1e-5f);
    Step(0.7);
    EXPECT_EQ(Fired("Player"), (StringList{"50"}));
    EXPECT_NEAR(state.GetTime(), 0.4f, 1e-5f);
}

// The time reaches 1.1 before it is clamped, which is why the event exactly at the end still
// fires.
TEST_F(AnimationStateTest, OnceFiresUpToTheUnclampedTimeAndStopsAtTheEnd)
{
    AnimationState& state = MakeState({{0.5f, 50}, {1.0f, 100}}, 1);
    state.SetTime(0.4f);
    Step(0.7);
    EXPECT_EQ(Fired("Player"), (StringList{"50", "100"}));
    EXPECT_FALSE(state.IsEnabled());
    Step(1.0);
    EXPECT_TRUE(Fired("Player").empty());
}

// The rest of the step is dropped once the handler moves the time, so events 0 and 5 do not fire
// and 0.3 is not advanced further.
TEST_F(AnimationStateTest, AHandlerSettingTheTimeEndsTheStep)
{
    AnimationState& state = MakeState({{0.0f, 0}, {0.05f, 5}, {0.95f, 95}}, 2);
    state.SetTime(0.9f);
    Game::LifecycleProbe::s_Hook = [&state](Game::LifecycleProbe&, const std::string& entry) {
        if (entry == "TakesInt:95")
            state.SetTime(0.3f);
    };
    Step(0.2);
    EXPECT_EQ(Fired("Player"), (StringList{"95"}));
    EXPECT_FLOAT_EQ(state.GetTime(), 0.3f);
    EXPECT_EQ(state.GetEventCursor(), AnimationState::kCursorSearch);
    // The hook is static and holds a reference to the state. Left in place it would also rewind
    // the next step, which runs from 0.3 to 0.97.
    Game::LifecycleProbe::s_Hook = nullptr;
    // The cursor is found again from the set time: 0.95 lies ahead of it.
    Step(0.87);
    EXPECT_EQ(Fired("Player"), (StringList{"95"}));
}

// Without the pause the step would reach 0.6. Speed 0 holds the state at the event's own time,
// 0.5, and the cursor remembers that this event has fired, so that resuming does not fire it
// twice.
TEST_F(AnimationStateTest, AHandlerPausingAtAnEventResumesWithTheNextOne)
{
    AnimationState& state = MakeState({{0.5f, 50}, {0.7f, 70}}, 2);
    state.SetTime(0.4f);
    Game::LifecycleProbe::s_Hook = [&state](Game::LifecycleProbe&, const std::string& entry) {
        if (entry == "TakesInt:50")
            state.SetSpeed(0.0f);
    };
    Step(0.2);
    EXPECT_EQ(Fired("Player"), (StringList{"50"}));
    EXPECT_FLOAT_EQ(state.GetTime(), 0.5f);
    EXPECT_EQ(state.GetEventCursor(), AnimationState::kCursorPaused);
    // Time spent paused is not made up later: the last step adds only 0.8 - 0.5 = 0.3.
    Step(0.5);
    EXPECT_FLOAT_EQ(state.GetTime(), 0.5f);
    Game::LifecycleProbe::s_Hook = nullptr;
    state.SetSpeed(1.0f);
    Step(0.8);
    EXPECT_EQ(Fired("Player"), (StringList{"70"}));
    EXPECT_NEAR(state.GetTime(), 0.8f, 1e-5f);
}

TEST_F(AnimationStateTest, GetTimeOfALoopKeepsTheUnwrappedTime)
{
    AnimationState& state = MakeState({}, 2);
    Step(3.5);
    EXPECT_NEAR(state.GetUnwrappedTime(), 3.5, 1e-6);
    EXPECT_NEAR(state.GetTime(), 0.5f, 1e-5f);
}

// The speed is the weight still to go divided by the length, 1 / 0.1 = 10. The slower fade after
// it, at speed 1, does not replace it. A length of 0.0005 would give 1000 for half a weight, but
// is treated as 0.00001, hence 50000.
TEST_F(AnimationStateTest, FadesKeepTheFasterSpeedAndTreatTinyLengthsAsImmediate)
{
    AnimationState& state = MakeState({}, 2);
    state.SetWeight(0.0f);
    state.StartFade(1.0f, 0.1f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 10.0f);
    state.StartFade(1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 10.0f);

    state.SetWeightImmediate(0.5f, false);
    state.StartFade(1.0f, 0.0005f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 50000.0f);

    // Toward the weight it already has: the fastest speed, done at the next step.
    state.SetWeightImmediate(0.5f, false);
    state.StartFade(0.5f, 1.0f, true);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 100000.0f);
    EXPECT_TRUE(state.UpdateFading(0.01f, false));
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.5f);
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(AnimationStateTest, EnablingStartsFromTheCurrentTime)
{
    AnimationState& state = MakeState({}, 2);
    state.SetEnabled(false);
    // AdvanceClock rounds the inverse of its step to a whole frame rate, so the five seconds are
    // made of one-second frames; a single step of 5 would round to a rate of 0.
    for (int i = 0; i < 5; ++i)
        AdvanceClock(1.0);
    state.SetEnabled(true);
    Step(5.25);
    EXPECT_NEAR(state.GetTime(), 0.25f, 1e-5f);
}

} // namespace
