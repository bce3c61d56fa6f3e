#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostInputScript.h"
#include "Platform/Host/HostKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace
{
// One line per event, so a whole expansion compares at once.
std::string Describe(const HostInputEvent& e)
{
    char buf[160];
    switch (e.type)
    {
    case HostInputEventType::kTouch:
        snprintf(buf, sizeof buf, "%.3f touch %d %d %g %g", e.time, (int)e.phase, e.touchId, e.x, e.y);
        break;
    case HostInputEventType::kKeyDown: snprintf(buf, sizeof buf, "%.3f keydown %d", e.time, e.keyCode); break;
    case HostInputEventType::kKeyUp: snprintf(buf, sizeof buf, "%.3f keyup %d", e.time, e.keyCode); break;
    case HostInputEventType::kText: snprintf(buf, sizeof buf, "%.3f text [%s]", e.time, e.text.c_str()); break;
    case HostInputEventType::kAcceleration:
        snprintf(buf, sizeof buf, "%.3f accel %g %g %g", e.time, e.values[0], e.values[1], e.values[2]);
        break;
    case HostInputEventType::kLocation:
        snprintf(buf, sizeof buf, "%.3f location %g %g %g %g %g", e.time, e.values[0], e.values[1], e.values[2],
                 e.values[3], e.values[4]);
        break;
    case HostInputEventType::kOrientation: snprintf(buf, sizeof buf, "%.3f rotate %d", e.time, e.orientation); break;
    case HostInputEventType::kFocusLost: snprintf(buf, sizeof buf, "%.3f focuslost", e.time); break;
    case HostInputEventType::kFocusGained: snprintf(buf, sizeof buf, "%.3f focusgained", e.time); break;
    case HostInputEventType::kEnterBackground: snprintf(buf, sizeof buf, "%.3f background", e.time); break;
    case HostInputEventType::kOpenURL:
        snprintf(buf, sizeof buf, "%.3f url [%s] [%s]", e.time, e.text.c_str(), e.source.c_str());
        break;
    case HostInputEventType::kQuit: snprintf(buf, sizeof buf, "%.3f quit", e.time); break;
    default: snprintf(buf, sizeof buf, "%.3f other %d", e.time, (int)e.type); break;
    }
    return buf;
}

// Each event handed over, with the clock's time when it came.
HostInputScriptSource::Handler RecordWithTime(std::vector<std::string>& seen, const HostClock& clock)
{
    return [&seen, &clock](const HostInputEvent& e) {
        char buf[64];
        snprintf(buf, sizeof buf, "%s@%.2f", Describe(e).c_str(), clock.Now());
        seen.push_back(buf);
    };
}

std::vector<std::string> DescribeAll(const std::vector<HostInputEvent>& events)
{
    std::vector<std::string> out;
    for (const HostInputEvent& e : events)
        out.push_back(Describe(e));
    return out;
}
} // namespace

// A script using every command expands to the exact events, in time order, with the lines' order kept for
// equal times; taps and swipes take the lowest free finger and gestures interleave correctly with later lines.
TEST(HostInputScriptTest, ExpandsEveryCommandInTimeOrder)
{
    const char* text = "# warm-up\n"
                       "0     touch down 3 10 20   # a held finger\n"
                       "0.5   tap 100 200\n"
                       "0.55  tap 50 60 0.2\n"
                       "0.6   touch move 3 11 21\n"
                       "0.65  key press escape\n"
                       "0.7   key down \"left shift\"\n"
                       "0.8   key up \"left shift\"\n"
                       "1     swipe 0 0 30 60 0.05\n"
                       "1     text \"h\\\"i\\n\"\n"
                       "1.25  accel 0 -1 0.5\n"
                       "1.25  location 52.5 13.4 34 5 10\n"
                       "1.5   rotate landscapeleft\n"
                       "1.5   focus lost\n"
                       "1.6   focus gained\n"
                       "1.7   background\n"
                       "1.8   url \"grum://level?id=2\" \"Mail App\"\n"
                       "2     touch up 3 12 22\n"
                       "3     quit\n";
    HostInputScript script = HostParseInputScript(text, "input.txt");
    ASSERT_TRUE(script.Ok()) << testing::PrintToString(script.errors);
    const std::vector<std::string> expected = {
        "0.000 touch 0 3 10 20",
        "0.500 touch 0 0 100 200",
        "0.550 touch 0 1 50 60",
        "0.600 touch 3 0 100 200",
        "0.600 touch 1 3 11 21",
        "0.650 keydown 27",
        "0.700 keydown 304",
        "0.750 touch 3 1 50 60",
        "0.750 keyup 27",
        "0.800 keyup 304",
        "1.000 touch 0 0 0 0",
        "1.000 text [h\"i\n]",
        "1.017 touch 1 0 10 20",
        "1.033 touch 1 0 20 40",
        "1.050 touch 1 0 30 60",
        "1.050 touch 3 0 30 60",
        "1.250 accel 0 -1 0.5",
        "1.250 location 52.5 13.4 34 5 10",
        "1.500 rotate 4",
        "1.500 focuslost",
        "1.600 focusgained",
        "1.700 background",
        "1.800 url [grum://level?id=2] [Mail App]",
        "2.000 touch 3 3 12 22",
        "3.000 quit",
    };
    EXPECT_EQ(DescribeAll(script.events), expected);
}

// Each rule of the format is enforced on its own line with a reason; one script reports every bad line, and
// the good lines around them do not hide them.
TEST(HostInputScriptTest, RejectsBadLinesWithLineNumbersAndReasons)
{
    struct Case
    {
        const char* line;
        const char* reason;
    } cases[] = {
        {"1", "expected 'TIME COMMAND ...'"},
        {"soon tap 1 2", "expected a number for time, got 'soon'"},
        {"-1 tap 1 2", "time -1 is out of range"},
        {"inf tap 1 2", "expected a number for time, got 'inf'"},
        {"1 tapp 1 2", "unknown command 'tapp'"},
        {"1 \"tap\" 1 2", "the command must not be quoted"},
        {"1 tap 1", "too few arguments; expected 'tap X Y [DURATION]'"},
        {"1 tap 1 2 0.1 9", "too many arguments"},
        {"1 tap 1 nan", "expected a number for a position, got 'nan'"},
        {"1 tap 1 2 0", "duration 0 is out of range (above 0, at most 60 s)"},
        {"1 tap 1 2 61", "duration 61 is out of range"},
        {"1 swipe 0 0 1 1", "too few arguments; expected 'swipe X1 Y1 X2 Y2 DURATION'"},
        {"1 touch press 0 1 1", "touch action must be down, move, up or cancel, not 'press'"},
        {"1 touch down 128 1 1", "finger id 128 is not a whole number from 0 to 127"},
        {"1 touch down 1.5 1 1", "finger id 1.5 is not a whole number"},
        {"1 touch move 9 1 1", "finger 9 is not down"},
        {"1 key down Escape", "unknown key name 'Escape'"},
        {"1 key up space", "key 'space' is not down"},
        {"1 key tap space", "key action must be down, up or press, not 'tap'"},
        {"1 key down space 0.5", "too many arguments; expected 'key down|up NAME'"},
        {"1 text \"\"", "text is empty"},
        {"1 text \"open", "quoted text has no closing quote"},
        {"1 text \"a\"b", "text right after a closing quote"},
        {"1 text a\"b", "quote inside a word"},
        {"1 text \"\\x\"", "unknown escape in quoted text"},
        {"1 accel 1 2", "too few arguments; expected 'accel X Y Z'"},
        {"1 rotate sideways", "unknown orientation 'sideways'"},
        {"1 focus away", "focus must be lost or gained, not 'away'"},
        {"1 quit now", "too many arguments; expected 'quit'"},
        {"1 url", "too few arguments"},
    };
    std::string text;
    for (const Case& c : cases)
        text += std::string(c.line) + "\n1 accel 0 0 0\n";
    HostInputScript script = HostParseInputScript(text, "bad.txt");
    ASSERT_EQ(script.errors.size(), std::size(cases)) << testing::PrintToString(script.errors);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        std::string prefix = "bad.txt:" + std::to_string(2 * i + 1) + ": ";
        EXPECT_EQ(script.errors[i].rfind(prefix, 0), 0u) << script.errors[i];
        EXPECT_NE(script.errors[i].find(cases[i].reason), std::string::npos)
            << cases[i].line << " gave: " << script.errors[i];
    }
}

// Fingers and keys are tracked through time: a line that needs a finger or key in another state is refused,
// including fingers held by a tap or swipe until their end, and times may not go backwards.
TEST(HostInputScriptTest, TracksFingerAndKeyStateAcrossLines)
{
    const char* text = "0   touch down 0 1 1\n"
                       "0   touch down 0 1 1\n"          // 2: already down
                       "0.1 tap 5 5 0.5\n"               // finger 1 until 0.6
                       "0.2 touch down 1 1 1\n"          // 4: held by the tap
                       "0.2 touch up 1 1 1\n"            // 5: held by the tap
                       "0.6 touch down 1 1 1\n"          // free again at 0.6
                       "0.7 key press a 1\n"             // until 1.7
                       "0.8 key down a\n"                // 8: held by the press
                       "0.9 key down b\n"
                       "1.0 key down b\n"                // 10: already down
                       "0.95 key up b\n";                // 11: earlier than the line before
    HostInputScript script = HostParseInputScript(text, "s");
    const std::vector<std::string> expected = {
        "s:2: finger 0 is already down (held by the touch down on line 1)",
        "s:4: finger 1 is already down (held by the tap on line 3 until 0.6 s)",
        "s:5: finger 1 is held by the tap on line 3 until 0.6 s",
        "s:8: key 'a' is already down (held by the key press on line 7 until 1.7 s)",
        "s:10: key 'b' is already down (held by the key down on line 9)",
        "s:11: time 0.95 is earlier than the line before (1)",
    };
    EXPECT_EQ(script.errors, expected);

    HostInputScript missing;
    EXPECT_FALSE(HostReadInputScript("/nonexistent/input.txt", missing));
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("input.txt': No such file or directory"), std::string::npos);
}

// Played on a virtual-clock loop, events arrive at their script times measured from when the source was
// added, and the clock stops at each of them (an event between two frames is not late).
TEST(HostInputScriptTest, SourcePlaysEventsAtTheirTimes)
{
    HostInputScript script = HostParseInputScript("0 accel 1 0 0\n0.5 tap 3 4\n2 quit\n", "s");
    ASSERT_TRUE(script.Ok());
    HostVirtualClock clock;
    clock.Advance(10);
    HostRunLoop loop(clock);
    std::vector<std::string> seen;
    HostInputScriptSource source(script.events, RecordWithTime(seen, clock));
    source.AddToRunLoop(loop);
    EXPECT_EQ(loop.Run(), HostRunLoop::kIdle);
    EXPECT_TRUE(source.IsFinished());
    EXPECT_EQ(seen, (std::vector<std::string>{"10.000 accel 1 0 0@10.00", "10.500 touch 0 0 3 4@10.50",
                                              "10.600 touch 3 0 3 4@10.60", "12.000 quit@12.00"}));
}

// The key names are the engine's: exact, case-sensitive, with gaps where the engine has none.
TEST(HostInputScriptTest, KeyNamesMatchTheEngineTable)
{
    struct Case
    {
        const char* name;
        int code;
    } cases[] = {{"space", 32}, {"Space", 0}, {"[5]", 261}, {"a", 97}, {"A", 0}, {"%", 0}, {"\\", 92},
                 {"f15", 296}, {"left shift", 304}, {"undo", 322}, {"world 95", 255}, {"mouse 0", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(HostKeyCodeFromName(c.name), c.code) << c.name;
    int named = 0;
    for (int code = 0; code <= 400; ++code)
    {
        std::string name = HostKeyName(code);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(HostKeyCodeFromName(name), code) << name;
    }
    EXPECT_EQ(named, 231); // the engine's 238 names below 330 less its seven mouse buttons
}

// A wait holds the lines after it until its state comes, then the rest keeps its spacing from that moment; a
// state that came before the wait's time changes nothing, and a malformed wait is an error of its line.
TEST(HostInputScriptTest, WaitHoldsTheLinesAfterItUntilItsStateComes)
{
    HostInputScript bad = HostParseInputScript("1 wait\n1 wait screen Menu\n1 wait log \"\"\n1 wait log a b\n", "s");
    EXPECT_EQ(bad.errors, (std::vector<std::string>{
                              "s:1: too few arguments; expected 'wait log \"TEXT\"'",
                              "s:2: wait needs 'log', not 'screen'",
                              "s:3: the awaited text is empty",
                              "s:4: too many arguments; expected 'wait log \"TEXT\"'",
                          }));

    struct Case
    {
        double stateAt; // when the awaited state comes, on the script's clock
        std::vector<std::string> expected;
    } cases[] = {
        {0.5, {"0.000 accel 1 0 0@0.00", "1.000 touch 0 0 3 4@1.00", "1.100 touch 3 0 3 4@1.10", "2.000 quit@2.00"}},
        {1.0, {"0.000 accel 1 0 0@0.00", "1.000 touch 0 0 3 4@1.00", "1.100 touch 3 0 3 4@1.10", "2.000 quit@2.00"}},
        {1.5, {"0.000 accel 1 0 0@0.00", "1.500 touch 0 0 3 4@1.50", "1.600 touch 3 0 3 4@1.60", "2.500 quit@2.50"}},
    };
    for (const Case& c : cases)
    {
        HostInputScript script =
            HostParseInputScript("0 accel 1 0 0\n1 wait log \"menu shown\"\n1 tap 3 4\n2 quit\n", "s");
        ASSERT_TRUE(script.Ok());
        ASSERT_EQ(script.events[1].type, HostInputEventType::kWait);
        EXPECT_EQ(script.events[1].text, "menu shown");
        HostVirtualClock clock;
        HostRunLoop loop(clock);
        std::vector<std::string> seen;
        HostInputScriptSource source(script.events, RecordWithTime(seen, clock));
        int asked = 0;
        source.SetWaitMet([&](const HostInputEvent& wait) {
            ++asked;
            EXPECT_EQ(wait.text, "menu shown");
            return clock.Now() >= c.stateAt - 1e-9;
        });
        // The frames that would log the state: the clock has to run on while the script waits.
        loop.AddTimer(0, 1.0 / 30.0, [] {});
        source.AddToRunLoop(loop);
        loop.RunUntil(4);
        EXPECT_TRUE(source.IsFinished()) << c.stateAt;
        EXPECT_EQ(source.GetPendingWait(), nullptr);
        EXPECT_EQ(source.GetWaitsPassed(), 1u);
        EXPECT_EQ(asked > 1, c.stateAt > 1.0) << c.stateAt;
        EXPECT_EQ(seen, c.expected) << c.stateAt;
    }

    // Never met: the script stays held and says at which wait.
    HostInputScript script = HostParseInputScript("1 wait log \"never\"\n1 tap 3 4\n", "s");
    HostVirtualClock clock;
    HostRunLoop loop(clock);
    int delivered = 0;
    HostInputScriptSource source(script.events, [&](const HostInputEvent&) { ++delivered; });
    source.SetWaitMet([](const HostInputEvent&) { return false; });
    source.AddToRunLoop(loop);
    loop.RunUntil(3);
    EXPECT_EQ(delivered, 0);
    ASSERT_NE(source.GetPendingWait(), nullptr);
    EXPECT_EQ(source.GetPendingWait()->text, "never");
}
