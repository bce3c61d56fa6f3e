#include "ScriptingTestClasses.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Utilities/Logging.h"

#include <thread>

namespace
{
struct Entry
{
    std::string message;
    std::string processed;
    std::string raw;
    int errorNum;
    std::string file;
    int line;
    int instanceID;
};
std::vector<Entry> g_Entries;
std::vector<std::string> g_Listener;
std::vector<std::string> g_Console;

void RecordDispatch(const char* message, const char* processed, const char* raw, int errorNum, const char* file,
                    int line, uint32_t, int instanceID, int)
{
    g_Entries.push_back({message, processed, raw, errorNum, file, line, instanceID});
}

void RecordListener(const std::string& message, const std::string& trace, LogType)
{
    g_Listener.push_back(message + "|" + trace);
}

int RecordConsole(int, const char* format, va_list arguments)
{
    char text[4096];
    vsnprintf(text, sizeof text, format, arguments);
    g_Console.push_back(text);
    return 0;
}
}

class ScriptingExceptionReportingTest : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        g_Entries.clear();
        g_Listener.clear();
        g_Console.clear();
        SetScriptExceptionDispatch(&RecordDispatch);
        SetLogPrintHook(&RecordConsole);
        SetLogMessageCallback(&RecordListener, true);
        SetLogPreHook(&ExtractLogStackTrace);
    }
    void TearDown() override
    {
        SetLogPreHook(nullptr);
        SetLogMessageCallback(nullptr, false);
        SetLogPrintHook(nullptr);
        SetScriptExceptionDispatch(nullptr);
        ScriptingTest::TearDown();
    }
    static int ProjectFolderCalls()
    {
        int calls = 0;
        for (const std::string& call : FakeEngine::StackTraceUtility::s_Calls)
            calls += call.rfind("SetProjectFolder", 0) == 0;
        return calls;
    }
};

// A log message on the main thread gets the script trace with the file and line appended; mode bits leave out
// the position or the whole trace. The first postprocessing tells the script side the project folder, once.
TEST_F(ScriptingExceptionReportingTest, LogMessagesGetTheScriptStackTrace)
{
    LogMessage("first", 0, "Source.cpp", 12, kLogError);
    ASSERT_EQ(g_Listener.size(), 1u);
    EXPECT_EQ(g_Listener[0], "first|processed:A\nB\n\n[Source.cpp line 12]");
    EXPECT_LE(ProjectFolderCalls(), 1); // once per process, possibly by an earlier test
    const std::vector<std::string>& calls = FakeEngine::StackTraceUtility::s_Calls;
    EXPECT_EQ(calls.back(), "PostprocessStacktrace strip");
    FakeEngine::StackTraceUtility::s_Calls.clear();

    LogMessage("second", 0, "Source.cpp", 12, kLogError | kLogDontAppendFileLine);
    EXPECT_EQ(g_Listener[1], "second|processed:A\nB\n");
    LogMessage("third", 0, "Source.cpp", 12, kLogError | kLogDontExtractStacktrace);
    EXPECT_EQ(g_Listener[2], "third|");
    EXPECT_EQ(ProjectFolderCalls(), 0);
}

// Messages from other threads get no trace, even when the thread is attached.
TEST_F(ScriptingExceptionReportingTest, OtherThreadsGetNoTrace)
{
    std::thread worker([] {
        ScriptingAttachCurrentThread();
        LogMessage("worker", 0, "W.cpp", 1, kLogError);
        ScriptingDetachThread(ScriptingGetCurrentThread());
    });
    worker.join();
    ASSERT_EQ(g_Listener.size(), 1u);
    EXPECT_EQ(g_Listener[0], "worker|");
    EXPECT_TRUE(FakeEngine::StackTraceUtility::s_Calls.empty());
}

// Failures of the script side are contained: one console line, and the message is still logged.
TEST_F(ScriptingExceptionReportingTest, ScriptSideFailuresAreContained)
{
    FakeEngine::StackTraceUtility::s_ExtractThrows = true;
    LogMessage("extract fails", 0, "", 0, kLogWarning);
    ASSERT_EQ(g_Listener.size(), 1u);
    EXPECT_EQ(g_Listener[0], "extract fails|");
    ASSERT_FALSE(g_Console.empty());
    EXPECT_EQ(g_Console[0], "Failed to extract the script runtime's stack trace from the log message.\n");

    FakeEngine::StackTraceUtility::s_ExtractThrows = false;
    FakeEngine::StackTraceUtility::s_PostprocessThrows = true;
    g_Console.clear();
    std::string processed = "untouched";
    PostprocessStackTrace("raw", processed);
    EXPECT_EQ(processed, "untouched");
    EXPECT_EQ(g_Console.at(0), "Failed to postprocess stacktrace\n");
}

// A script exception becomes one entry of type exception with its message, both traces, error 0 and line -1.
TEST_F(ScriptingExceptionReportingTest, LogScriptException)
{
    auto* exception = ScriptRuntime::New<System::InvalidOperationException>(ScriptRuntime::Str("bad state"));
    LogScriptException(exception, 77, "In Update: ");
    ASSERT_EQ(g_Entries.size(), 1u);
    const Entry& entry = g_Entries[0];
    EXPECT_EQ(entry.message, "In Update: InvalidOperationException: bad state");
    EXPECT_EQ(entry.raw, "raw trace");
    EXPECT_EQ(entry.processed, "processed:raw trace");
    EXPECT_EQ(entry.errorNum, 0);
    EXPECT_EQ(entry.line, -1);
    EXPECT_EQ(entry.file, kScriptExceptionFileUnavailable);
    EXPECT_EQ(entry.instanceID, 77);
}

// When extracting the exception's texts throws, an error names the new exception's class and the entry goes
// out with only the prefix.
TEST_F(ScriptingExceptionReportingTest, ExtractionThatThrows)
{
    FakeEngine::StackTraceUtility::s_ExceptionInfoThrows = true;
    LogScriptException(ScriptRuntime::New<System::Exception>(), 5, "Prefix: ");
    ASSERT_EQ(g_Listener.size(), 1u);
    EXPECT_EQ(g_Listener[0].substr(0, g_Listener[0].find('|')),
              "Couldn't extract exception string from exception (another exception of class 'FormatException' was "
              "thrown while processing the stack trace)");
    ASSERT_EQ(g_Entries.size(), 1u);
    EXPECT_EQ(g_Entries[0].message, "Prefix: ");
    EXPECT_EQ(g_Entries[0].errorNum, 0);
    EXPECT_EQ(g_Entries[0].line, -1);
}

// Without the script side's class, traces are simply absent.
TEST_F(ScriptingExceptionReportingTest, MissingScriptSide)
{
    ScriptingSetAssemblyImages({});
    LogMessage("plain", 0, "", 0, kLogPlain);
    EXPECT_EQ(g_Listener.at(0), "plain|");
    LogScriptException(ScriptRuntime::New<System::Exception>(ScriptRuntime::Str("x")), 0, "");
    ASSERT_EQ(g_Entries.size(), 1u);
    EXPECT_EQ(g_Entries[0].message, "");
    EXPECT_EQ(g_Entries[0].raw, "");
}
