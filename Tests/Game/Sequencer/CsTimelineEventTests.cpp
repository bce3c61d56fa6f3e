#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineContainer.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Support/LogCapture.h"

#include <algorithm>
#include <cstdio>
#include <random>

using RevuRizad::CsSequencer;
using RevuRizad::CsTimelineEvent;
using SequencerTests::Calls;
using SequencerTests::RecordingEvent;
using Strings = std::vector<std::string>;

namespace
{
class EventTimelineTest : public SequencerTest
{
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        m_Sequence = Sequence();
        m_Timeline = Timeline<CsTimelineEvent>(Container(m_Sequence, Object("Hero")));
    }
    // The timeline moved from one time to the next, as an update step moves it.
    void Move(float from, float to, float rate = 1.0f)
    {
        m_Timeline->elapsedTime = from;
        Calls().clear();
        m_Timeline->Process(to, rate);
    }
    CsSequencer* m_Sequence = nullptr;
    CsTimelineEvent* m_Timeline = nullptr;
};

// Which calls a move of the time gives the events it crosses: fire on reaching the fire time, process while
// inside, process and end on crossing the end, undo on going back before the fire time.
TEST_F(EventTimelineTest, MovesFireProcessEndAndUndo)
{
    struct Case
    {
        float fire, duration, from, to, rate;
        Strings calls;
    };
    const Case cases[] = {
        {2.0f, -1.0f, 1.9f, 2.0f, 1.0f, {"fire E"}},
        {2.0f, 3.0f, 1.0f, 6.0f, 1.0f, {"fire E", "process E 4", "end E"}},
        {2.0f, 3.0f, 3.0f, 4.0f, 1.0f, {"process E 2"}},
        {2.0f, -1.0f, 3.0f, 1.5f, -1.0f, {"undo E"}},
        {0.0f, -1.0f, 0.0f, 0.01f, 1.0f, {"fire E"}},
        {2.0f, -1.0f, 2.5f, 3.0f, -1.0f, {}},
    };
    for (const Case& c : cases)
    {
        RecordingEvent* event = Event<RecordingEvent>(m_Timeline, "E", c.fire, c.duration);
        Move(c.from, c.to, c.rate);
        EXPECT_EQ(Calls(), c.calls) << c.fire << " " << c.from << " -> " << c.to;
        OrrinEngine::Object::DestroyImmediate(event->get_gameObject().Get());
    }
}

// Going back undoes the events passed, latest first; stop stops those reached, last in the hierarchy first.
TEST_F(EventTimelineTest, BackwardsAndStopVisitLatestFirst)
{
    for (auto [name, fire] : {std::pair{"A", 3.0f}, {"B", 7.0f}, {"C", 5.0f}, {"D", 9.0f}})
        Event<RecordingEvent>(m_Timeline, name, fire);
    Move(8.0f, 2.0f, -1.0f);
    EXPECT_EQ(Calls(), (Strings{"undo B", "undo C", "undo A"}));
    m_Timeline->elapsedTime = 6.0f;
    Calls().clear();
    m_Timeline->StopTimeline();
    EXPECT_EQ(Calls(), (Strings{"stop C", "stop A"}));
    EXPECT_FLOAT_EQ(m_Timeline->elapsedTime, 0.0f);
}

// A skip fires the fire-and-forget events marked for it up to and including the target, and the next step
// from the target does not fire the one at the target again.
TEST_F(EventTimelineTest, SkipFiresTheEventAtItsTargetOnce)
{
    for (auto [name, fire] : {std::pair{"Before", 0.5f}, {"Between", 4.0f}, {"AtTarget", 8.0f}, {"After", 9.0f}})
        Event<RecordingEvent>(m_Timeline, name, fire)->fireOnSkip = true;
    Event<RecordingEvent>(m_Timeline, "Unmarked", 5.0f);
    m_Sequence->Play();
    m_Timeline->elapsedTime = 1.0f;
    Calls().clear();
    m_Timeline->SkipTimelineTo(8.0f);
    EXPECT_EQ(Calls(), (Strings{"fire Between", "fire AtTarget"}));
    Calls().clear();
    m_Timeline->Process(8.05f, 1.0f);
    EXPECT_EQ(Calls(), Strings{});
}

// Sorting leaves the event objects in the order they were made, which stop and skip walk, and says so.
TEST_F(EventTimelineTest, SortEventsKeepsTheHierarchyAndWarns)
{
    for (auto [name, fire] : {std::pair{"Late", 6.0f}, {"Early", 1.0f}, {"Middle", 3.0f}})
        Event<RecordingEvent>(m_Timeline, name, fire);
    LogCapture log;
    m_Timeline->SortEvents();
    Strings order;
    for (RevuRizad::CsEventBase* event : *m_Timeline->get_Events())
        order.push_back(ScriptRuntime::ToUtf8(event->get_name()));
    EXPECT_EQ(order, (Strings{"Late", "Early", "Middle"}));
    EXPECT_EQ(log.Warnings(), Strings{"Implement a sorting algorithm here!"});
}

// The timeline keeps its events between steps, yet an event added, switched off, moved in time or destroyed
// takes part as it now is from the next step on.
TEST_F(EventTimelineTest, EditsBetweenStepsTakePartAtOnce)
{
    Event<RecordingEvent>(m_Timeline, "A", 1.0f);
    Move(0.5f, 1.5f);
    EXPECT_EQ(Calls(), Strings{"fire A"});
    RecordingEvent* b = Event<RecordingEvent>(m_Timeline, "B", 2.0f);
    Move(1.5f, 2.5f);
    EXPECT_EQ(Calls(), Strings{"fire B"});
    RecordingEvent* c = Event<RecordingEvent>(m_Timeline, "C", 4.0f);
    b->get_gameObject()->SetActive(false);
    Move(1.5f, 2.5f);
    EXPECT_EQ(Calls(), Strings{});
    b->get_gameObject()->SetActive(true);
    // A new fire time reorders the events (fire-and-forget events only fire).
    c->set_FireTime(1.2f);
    Move(0.0f, 2.5f);
    EXPECT_EQ(Calls(), (Strings{"fire A", "fire C", "fire B"}));
    OrrinEngine::Object::DestroyImmediate(c->get_gameObject().Get());
    Move(0.0f, 2.5f);
    EXPECT_EQ(Calls(), (Strings{"fire A", "fire B"}));
}

// A step forward asks only the events near its window; whatever the events' times (fire-and-forget ones only
// fire and undo) and whatever the steps (from 0, forward, back, standing), it makes the calls a walk of
// every event by the rules would.
TEST_F(EventTimelineTest, StepsMakeTheCallsOfAFullWalk)
{
    struct Timing
    {
        std::string name;
        float fire, duration;
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> fireTime(0.0f, 10.0f), length(-2.0f, 3.0f);
    std::vector<Timing> timings;
    for (int i = 0; i < 60; ++i)
    {
        timings.push_back({"E" + std::to_string(i), fireTime(random), length(random)});
        Event<RecordingEvent>(m_Timeline, timings.back().name.c_str(), timings.back().fire, timings.back().duration);
    }
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.fire < b.fire; });
    char text[48];
    const auto number = [&](float value) {
        std::snprintf(text, sizeof(text), "%.4g", value);
        return std::string(text);
    };
    const auto expected = [&](float from, float to) {
        Strings calls;
        const bool forward = from < to;
        for (size_t n = 0; n < timings.size(); ++n)
        {
            const Timing& t = timings[forward ? n : timings.size() - 1 - n];
            const float end = t.fire + t.duration;
            if ((from < t.fire || from <= 0.0f) && to >= t.fire)
                calls.push_back("fire " + t.name);
            if (t.duration >= 0.0f && t.fire < to && to <= end)
                calls.push_back("process " + t.name + " " + number(to - t.fire));
            if (t.duration >= 0.0f && from < end && end <= to)
            {
                calls.push_back("process " + t.name + " " + number(to - t.fire));
                calls.push_back("end " + t.name);
            }
            if (to < t.fire && t.fire <= from)
                calls.push_back("undo " + t.name);
        }
        return calls;
    };
    std::uniform_real_distribution<float> stride(-1.5f, 2.5f);
    float time = 0.0f;
    for (int step = 0; step < 200; ++step)
    {
        const float from = step % 50 == 0 ? 0.0f : time;
        time = step % 37 == 0 ? from : std::clamp(from + stride(random), 0.0f, 10.0f);
        Move(from, time);
        ASSERT_EQ(Calls(), expected(from, time)) << from << " -> " << time;
    }
}

// A new event is fire-and-forget at -1; fire times are held inside the sequence.
TEST_F(EventTimelineTest, FireTimesStayInsideTheSequence)
{
    RecordingEvent* event = Event<RecordingEvent>(m_Timeline, "E", -1.0f);
    EXPECT_TRUE(event->get_IsFireAndForgetEvent());
    for (auto [time, stored] : {std::pair{-5.0f, 0.0f}, {20.0f, 10.0f}, {4.0f, 4.0f}})
    {
        event->set_FireTime(time);
        EXPECT_FLOAT_EQ(event->get_FireTime(), stored) << time;
    }
}

// A container whose reference is empty finds its object by the stored path once, and names itself after it.
TEST_F(EventTimelineTest, ContainerBindsByPathOnce)
{
    OrrinEngine::Transform* world = Object("World");
    OrrinEngine::Transform* hero = Object("Hero", world);
    RevuRizad::CsTimelineContainer* container = Container(m_Sequence, hero);
    Timeline<SequencerTests::RecordingTimeline>(container, "First");
    Timeline<SequencerTests::RecordingTimeline>(container, "Second");
    EXPECT_EQ(ScriptRuntime::ToUtf8(container->get_AffectedObjectPath()), "/World/Hero");
    EXPECT_EQ(ScriptRuntime::ToUtf8(container->get_name()), "Timelines for Hero");
    container->affectedObject = nullptr;
    Calls().clear();
    EXPECT_EQ(container->get_AffectedObject(), hero);
    EXPECT_EQ(container->get_AffectedObject(), hero);
    EXPECT_EQ(container->affectedObject, hero);
    EXPECT_EQ(Calls(), (Strings{"latebind First Hero", "latebind Second Hero"}));
    container->set_AffectedObject(nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(container->get_AffectedObjectPath()), "/World/Hero");
    EXPECT_EQ(ScriptRuntime::ToUtf8(container->get_name()), "Timelines for Hero");
}

} // namespace
