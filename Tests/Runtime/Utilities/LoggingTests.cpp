#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/LogHookQueries.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
struct Printed
{
    int type;
    std::string text;
};
std::vector<Printed> g_Printed;
int g_HookResult = 0;

int CapturePrint(int type, const char* format, va_list args)
{
    char buf[8192];
    vsnprintf(buf, sizeof buf, format, args);
    g_Printed.push_back({type, buf});
    return g_HookResult;
}

struct Callback
{
    std::string message;
    std::string trace;
    LogType type;
};
std::vector<Callback> g_Callbacks;
void CaptureCallback(const std::string& m, const std::string& t, LogType type) { g_Callbacks.push_back({m, t, type}); }

class LoggingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Printed.clear();
        g_Callbacks.clear();
        g_HookResult = 0;
        SetLogPrintHook(CapturePrint);
    }
    void TearDown() override
    {
        SetLogPrintHook(nullptr);
        SetLogPreHook(nullptr);
        SetLogMessageCallback(nullptr, false);
    }
};
} // namespace

// The console forms callers and log readers depend on.
TEST_F(LoggingTest, ConsoleFormsFollowErrorNumberAndNewlines)
{
    LogMessage("boom", 0, "", 12, kLogError);
    LogMessage("boom", 5, "a.cpp", 3, kLogError);
    LogMessageDispatch("one line", "", nullptr, 0, "f.cpp", 7, kLogError, 0, 0);
    LogMessageDispatch("two\nlines", "", nullptr, 0, "f.cpp", 8, kLogError, 0, 0);
    LogMessageDispatch("one line", "", nullptr, 9, "f.cpp", 7, kLogError, 0, 0);
    ASSERT_EQ(g_Printed.size(), 5u);
    EXPECT_EQ(g_Printed[0].type, 0);
    EXPECT_EQ(g_Printed[0].text, "boom\n \n(Filename:  Line: 12)\n\n");
    EXPECT_EQ(g_Printed[1].text, "boom\n \n(Error: 5 Filename: a.cpp Line: 3)\n\n");
    EXPECT_EQ(g_Printed[2].text, "one line (Filename: f.cpp Line: 7)\n");
    EXPECT_EQ(g_Printed[3].text, "two\nlines \n(Filename: f.cpp Line: 8)\n\n");
    EXPECT_EQ(g_Printed[4].text, "one line (Error: 9 Filename: f.cpp Line: 7)\n");
}

// The two classifications read different bits; a mix-up sends errors to the wrong printer.
TEST_F(LoggingTest, ModeClassification)
{
    struct Case
    {
        uint32_t mode;
        LogType type;
        int console;
    } cases[] = {
        {0x20104, LogType_Exception, 3}, {0x11, LogType_Error, 0}, {0x200, LogType_Warning, 2},
        {0x804, LogType_Error, 3},       {0x1000, LogType_Warning, 0}, {0x2, LogType_Assert, 1},
        {0x4, LogType_Log, 3},           {0x4100, LogType_Error, 0},   {0x4400, LogType_Log, 3},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LogTypeFromMode(c.mode), c.type) << std::hex << c.mode;
        EXPECT_EQ(ConsoleTypeFromMode(c.mode), c.console) << std::hex << c.mode;
    }
}

// A log call from inside the dispatcher on the same thread must not recurse.
TEST_F(LoggingTest, ReentrantMessageIsDropped)
{
    SetLogMessageCallback(
        [](const std::string& m, const std::string&, LogType) {
            if (m == "outer")
                LogMessage("inner", 0, "", 0, kLogError);
            g_Callbacks.push_back({m, "", LogType_Log});
        },
        false);
    LogMessage("outer", 0, "", 0, kLogError);
    ASSERT_EQ(g_Callbacks.size(), 1u);
    EXPECT_EQ(g_Callbacks[0].message, "outer");
    ASSERT_EQ(g_Printed.size(), 1u);
}

// A callback that is not thread-safe runs on the main thread only; the console still gets the text.
TEST_F(LoggingTest, NonThreadSafeCallbackSkipsWorkers)
{
    SetLogMessageCallback(CaptureCallback, false);
    std::thread([] { LogMessage("worker", 0, "", 0, kLogError); }).join();
    EXPECT_TRUE(g_Callbacks.empty());
    EXPECT_EQ(g_Printed.size(), 1u);
    SetLogMessageCallback(CaptureCallback, true);
    std::thread([] { LogMessage("worker", 0, "", 0, kLogWarning); }).join();
    ASSERT_EQ(g_Callbacks.size(), 1u);
    EXPECT_EQ(g_Callbacks[0].type, LogType_Warning);
}

// The pre-hook fills stack traces and may move the file and line; its message copy is ignored.
TEST_F(LoggingTest, PreHookSuppliesTraceAndLocation)
{
    SetLogMessageCallback(CaptureCallback, true);
    SetLogPreHook([](const std::string&, std::string& listener, std::string& console, int, std::string& file, int& line,
                     uint32_t, int) {
        listener = "at A()";
        console = "at A()";
        file = "Script.cs";
        line = 40;
    });
    LogMessage("msg", 0, "engine.cpp", 1, kLogError);
    ASSERT_EQ(g_Printed.size(), 1u);
    EXPECT_EQ(g_Printed[0].text, "msg\nat A() \n(Filename: Script.cs Line: 40)\n\n");
    ASSERT_EQ(g_Callbacks.size(), 1u);
    EXPECT_EQ(g_Callbacks[0].trace, "at A()");
}

// Long messages are neither cut by a fixed buffer nor lost.
TEST_F(LoggingTest, LongMessageIsPrintedWhole)
{
    std::string longText(50000, 'x');
    g_HookResult = 0;
    LogMessageDispatch(longText.c_str(), "", nullptr, 0, "", 0, kLogError, 0, 0);
    // The capture buffer is small; check through the hook's length instead.
    SetLogPrintHook([](int, const char* format, va_list args) {
        va_list copy;
        va_copy(copy, args);
        int n = vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        g_Printed.push_back({n, ""});
        return 0;
    });
    LogMessageDispatch(longText.c_str(), "", nullptr, 0, "", 0, kLogError, 0, 0);
    EXPECT_EQ(g_Printed.back().type, (int)(longText.size() + strlen(" (Filename:  Line: 0)\n")));
}

TEST_F(LoggingTest, PrintLongLogTextSplitsLines)
{
    std::string line(2500, 'a');
    PrintLongLogText(line.c_str());
    ASSERT_EQ(g_Printed.size(), 3u);
    EXPECT_EQ(g_Printed[0].text.size(), 1024u);
    EXPECT_EQ(g_Printed[1].text.size(), 1024u);
    EXPECT_EQ(g_Printed[2].text.size(), 455u);
    for (const Printed& p : g_Printed)
        EXPECT_EQ(p.type, kConsolePlainText);

    g_Printed.clear();
    PrintLongLogText("\n\nabc\r\n\n\ndef");
    ASSERT_EQ(g_Printed.size(), 2u);
    EXPECT_EQ(g_Printed[0].text, "abc\n");
    EXPECT_EQ(g_Printed[1].text, "def\n");

    g_Printed.clear();
    PrintLongLogText("");
    EXPECT_TRUE(g_Printed.empty());
}

// A test's capture must not break the hooks around it: a pre-hook installed before it (the script stack
// traces) keeps running, a nested capture sees only its own span while the outer one sees everything, and at
// the end every hook is back as it was.
TEST_F(LoggingTest, CaptureChainsNestsAndRestoresTheHooks)
{
    SetLogMessageCallback(CaptureCallback, false);
    LogPreHook traces = [](const std::string&, std::string& listener, std::string&, int, std::string&, int&, uint32_t,
                           int) { listener = "at A()"; };
    SetLogPreHook(traces);
    {
        LogCapture outer;
        LogMessage("first", 0, "", 0, kLogWarning, 7);
        {
            LogCapture inner;
            LogMessage("second", 0, "", 0, kLogError);
            EXPECT_EQ(inner.Messages(), std::vector<std::string>{"second"});
        }
        LogPrintf("plain %d\n", 3);
        const std::vector<LogCapture::Entry> all = outer.All();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].instanceID, 7);
        EXPECT_EQ(all[0].mode, uint32_t(kLogWarning));
        EXPECT_EQ(all[0].type, LogType_Warning);
        EXPECT_EQ(all[0].stackTrace, "at A()");
        EXPECT_EQ(outer.Errors(), std::vector<std::string>{"second"});
        EXPECT_EQ(outer.ConsoleLines().back(), "plain 3\n");
    }
    EXPECT_TRUE(g_Callbacks.empty());
    EXPECT_TRUE(g_Printed.empty());
    EXPECT_EQ(GetLogPreHook(), traces);
    EXPECT_EQ(GetLogPrintHook(), &CapturePrint);
    bool threadSafe = true;
    EXPECT_EQ(GetLogMessageCallback(&threadSafe), &CaptureCallback);
    EXPECT_FALSE(threadSafe);
    LogMessage("after", 0, "", 0, kLogError);
    EXPECT_EQ(g_Callbacks.size(), 1u);
}

// A plain log message or warning is the run's own line on standard output; its stack trace and source location are
// diagnostics, and an exception or a script cache error goes apart from the run's lines, whatever console its
// mode names. (Printed whole, the locations put absolute paths and blank lines among the run's lines.)
TEST_F(LoggingTest, PlainMessagesLeaveTheirLocationToTheDiagnostics)
{
    LogMessageDispatch("[UI] shown", "", "UI:Awake()\n", 0, "/src/Debug.cpp", 56, kLogScriptingLog, 0, 0);
    LogMessageDispatch("counted", "", nullptr, 3, "a.cpp", 2, kLogPlain, 0, 0);
    LogMessageDispatch("offline", "", "Start()\n", 0, "b.cpp", 4, kLogScriptingWarning, 0, 0);
    LogMessageDispatch("thrown", "", "at A()", 0, "", -1, kLogScriptingException, 0, 0);
    LogMessageDispatch("stale", "", nullptr, 0, "c.cpp", 1, kLogScriptCache, 0, 0);
    const std::vector<std::pair<int, std::string>> expected = {
        {LogType_Log, "[UI] shown\n"},
        {kConsoleDiagnostic, "UI:Awake()\n\n(Filename: /src/Debug.cpp Line: 56)\n"},
        {LogType_Log, "counted\n"},
        {kConsoleDiagnostic, "(Error: 3 Filename: a.cpp Line: 2)\n"},
        {LogType_Warning, "offline\n"},
        {kConsoleDiagnostic, "Start()\n\n(Filename: b.cpp Line: 4)\n"},
        {kConsoleDiagnostic, "thrown\nat A() \n(Filename:  Line: -1)\n\n"},
        {kConsoleDiagnostic, "stale (Filename: c.cpp Line: 1)\n"},
    };
    std::vector<std::pair<int, std::string>> printed;
    for (const Printed& p : g_Printed)
        printed.emplace_back(p.type, p.text);
    EXPECT_EQ(printed, expected);
}

namespace
{
std::vector<std::string> g_SeenFirst;
std::vector<std::string> g_SeenSecond;
void ObserveFirst(const char* message) { g_SeenFirst.push_back(message); }
void ObserveSecond(const char* message) { g_SeenSecond.push_back(message); }
} // namespace

// The input script's waits and the frame log watch the log side by side: each observer sees every main-thread
// line until it is removed, removing one leaves the other, and adding one twice does not double its lines.
TEST_F(LoggingTest, LineObserversWatchSideBySide)
{
    g_SeenFirst.clear();
    g_SeenSecond.clear();
    ASSERT_TRUE(AddLogLineObserver(ObserveFirst));
    ASSERT_TRUE(AddLogLineObserver(ObserveSecond));
    EXPECT_FALSE(AddLogLineObserver(ObserveFirst));
    LogMessage("both", 0, "", 0, kLogScriptingLog);
    std::thread([] { LogMessage("worker", 0, "", 0, kLogScriptingLog); }).join();
    RemoveLogLineObserver(ObserveFirst);
    LogMessage("second only", 0, "", 0, kLogScriptingLog);
    RemoveLogLineObserver(ObserveSecond);
    LogMessage("none", 0, "", 0, kLogScriptingLog);
    EXPECT_EQ(g_SeenFirst, (std::vector<std::string>{"both"}));
    EXPECT_EQ(g_SeenSecond, (std::vector<std::string>{"both", "second only"}));
}
