#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineContainer.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <cmath>
#include <cstdio>
#include <limits>

using RevuRizad::CsSequencer;
using RevuRizad::CsTimelineEvent;
using SequencerTests::Calls;
using SequencerTests::RecordingEvent;
using Strings = std::vector<std::string>;

namespace
{
class SequencerPlaybackTest : public SequencerTest
{
protected:
    // A sequence with one event timeline on an affected object, and an event lasting to the end.
    CsSequencer* Built(float duration = 10.0f)
    {
        CsSequencer* sequence = Sequence(duration);
        m_Timeline = Timeline<CsTimelineEvent>(Container(sequence, Object("Hero")));
        return sequence;
    }
    // Writes each notification the sequence raises.
    static void Listen(CsSequencer* sequence)
    {
        for (auto [event, name] :
             {std::pair{&CsSequencer::PlaybackStarted, "started"}, std::pair{&CsSequencer::PlaybackStopped, "stopped"},
              std::pair{&CsSequencer::PlaybackFinished, "finished"}, std::pair{&CsSequencer::PlaybackPaused, "paused"}})
        {
            const char* text = name;
            (sequence->*event)
                .add(PlaybackDelegate::FromLambda<PlaybackDelegate>([text](RevuRizad::CsSequencer*)
                                                                    { Calls().push_back(text); }));
        }
        sequence->AfterUpdate.add(UpdateDelegate::FromLambda<UpdateDelegate>(
            [](RevuRizad::CsSequencer*, float time)
            {
                char number[32];
                std::snprintf(number, sizeof(number), "%.2f", time);
                Calls().push_back(std::string("after ") + number);
            }));
    }
    CsTimelineEvent* m_Timeline = nullptr;
};

// Lengths that are not positive become 0.1 and rates stay within the bounds; set times stay inside the
// sequence, and a time that is not a number counts as 0.
TEST_F(SequencerPlaybackTest, SettersKeepTimesAndRatesInRange)
{
    CsSequencer* sequence = Sequence();
    EXPECT_FLOAT_EQ(sequence->get_Duration(), 10.0f);
    EXPECT_FLOAT_EQ(sequence->get_PlaybackRate(), 1.0f);
    EXPECT_EQ(sequence->get_Version(), 2);
    EXPECT_FALSE(sequence->get_IsPlaying());
    EXPECT_FALSE(sequence->get_HasSequenceBeenStarted());
    for (auto [rate, stored] : {std::pair{250.0f, 100.0f}, {-250.0f, -100.0f}, {3.0f, 3.0f}})
    {
        sequence->set_PlaybackRate(rate);
        EXPECT_FLOAT_EQ(sequence->get_PlaybackRate(), stored) << rate;
    }
    sequence->set_PlaybackRate(1.0f);
    for (auto [time, stored] : {std::pair{15.0f, 10.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}, {4.0f, 4.0f}})
    {
        sequence->set_RunningTime(time);
        EXPECT_FLOAT_EQ(sequence->get_RunningTime(), stored) << time;
    }
    EXPECT_TRUE(sequence->get_HasSequenceBeenStarted());
    EXPECT_FALSE(sequence->get_IsPlaying());
    for (float duration : {0.0f, -3.0f})
    {
        sequence->set_Duration(duration);
        EXPECT_FLOAT_EQ(sequence->get_Duration(), 0.1f) << duration;
    }
}

// A step past the end processes at the end, reports the time it reached and finishes once; a looping
// sequence instead starts again with the time carried over, however many lengths the step covered.
TEST_F(SequencerPlaybackTest, EndsFinishOnceOrWrap)
{
    CsSequencer* sequence = Built();
    Event<RecordingEvent>(m_Timeline, "Last", 9.95f, 5.0f);
    Listen(sequence);
    sequence->Play();
    sequence->runningTime = 9.9f;
    Calls().clear();
    StepBy(sequence, 0.15f);
    EXPECT_EQ(Calls(), (Strings{"fire Last", "process Last 0.05", "after 10.05", "finished"}));
    EXPECT_TRUE(sequence->get_IsComplete());
    Calls().clear();
    StepBy(sequence, 0.15f);
    EXPECT_EQ(Calls(), Strings{});

    CsSequencer* looping = Built();
    looping->set_IsLopping(true);
    looping->Play();
    looping->runningTime = 9.0f;
    StepBy(looping, 26.0f);
    EXPECT_NEAR(looping->get_RunningTime(), 5.0f, 1e-4f);
    EXPECT_TRUE(looping->get_IsPlaying());
    Listen(looping);
    looping->runningTime = 9.9f;
    Calls().clear();
    StepBy(looping, 0.15f);
    EXPECT_NEAR(looping->get_RunningTime(), 0.05f, 1e-4f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "finished"), 0);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "stopped"), 1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "started"), 1);
}

// Ping-pong reflects the time at each end and turns the rate round.
TEST_F(SequencerPlaybackTest, PingPongReflectsAtBothEnds)
{
    CsSequencer* sequence = Built();
    sequence->set_IsPingPonging(true);
    sequence->Play();
    sequence->runningTime = 9.9f;
    StepBy(sequence, 0.4f);
    EXPECT_NEAR(sequence->get_RunningTime(), 9.7f, 1e-4f);
    EXPECT_FLOAT_EQ(sequence->get_PlaybackRate(), -1.0f);
    sequence->runningTime = 0.2f;
    StepBy(sequence, 0.3f);
    EXPECT_NEAR(sequence->get_RunningTime(), 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(sequence->get_PlaybackRate(), 1.0f);
}

// A skip to 0 or before is never applied; a skip on a fresh sequence starts it and lands at the next step.
TEST_F(SequencerPlaybackTest, SkipsApplyAtTheNextStep)
{
    CsSequencer* sequence = Built();
    sequence->SkipTimelineTo(0.0f);
    EXPECT_TRUE(sequence->get_IsPlaying());
    StepBy(sequence, 0.0f);
    EXPECT_FLOAT_EQ(sequence->get_RunningTime(), 0.0f);
    EXPECT_FLOAT_EQ(sequence->setSkipTime, 0.0f);
    sequence->SkipTimelineTo(8.0f);
    StepBy(sequence, 0.0f);
    EXPECT_FLOAT_EQ(sequence->get_RunningTime(), 8.0f);
    EXPECT_FLOAT_EQ(sequence->setSkipTime, -1.0f);
}

// Played through frames, the coroutine moves the time with the game clock, a pause holds it, and stop
// takes it back to 0.
TEST_F(SequencerPlaybackTest, CoroutineFollowsTheGameClock)
{
    CsSequencer* sequence = Built();
    Event<RecordingEvent>(m_Timeline, "At1", 1.0f);
    sequence->Stop();
    sequence->Play();
    Step(12, 0.1);
    EXPECT_NEAR(sequence->get_RunningTime(), 1.2f, 0.11f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "fire At1"), 1);
    sequence->Pause();
    const float paused = sequence->get_RunningTime();
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(sequence->get_RunningTime(), paused);
    sequence->Stop();
    EXPECT_FLOAT_EQ(sequence->get_RunningTime(), 0.0f);
    EXPECT_FALSE(sequence->get_HasSequenceBeenStarted());
}

} // namespace
