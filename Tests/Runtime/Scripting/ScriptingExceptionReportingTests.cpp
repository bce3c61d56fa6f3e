#include "Tests/Runtime/Scripting/ScriptingTestClasses.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptExceptionRecorder.h"

#include <optional>
#include <thread>

class ScriptingExceptionReportingTest : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        m_Exceptions.emplace();
        // The capture runs behind the hook under test, as it would behind the scripting manager's.
        SetLogPreHook(&ExtractLogStackTrace);
        m_Log.emplace();
    }
    void TearDown() override
    {
        m_Log.reset();
        SetLogPreHook(nullptr);
        m_Exceptions.reset();
        ScriptingTest::TearDown();
    }
    // What the log's listener received, as "message|stack trace".
    std::vector<std::string> Listener() const
    {
        std::vector<std::string> out;
        for (const LogCapture::Entry& entry : m_Log->All())
            out.push_back(entry.message + "|" + entry.stackTrace);
        return out;
    }
    std::vector<std::string> Console() const { return m_Log->ConsoleLines(); }
    std::vector<ScriptExceptionRecorder::Entry> Reported() const { return m_Exceptions->All(); }
    static int ProjectFolderCalls()
    {
        int calls = 0;
        for (const std::string& call : BackendFake::StackTraceUtility::s_Calls)
            calls += call.rfind("SetProjectFolder", 0) == 0;
        return calls;
    }

    std::optional<ScriptExceptionRecorder> m_Exceptions;
    std::optional<LogCapture> m_Log;
};

// A log message on the main thread gets the script trace with the file and line appended; mode bits leave out
// the position or the whole trace. The first postprocessing tells the script side the project folder, once.
TEST_F(ScriptingExceptionReportingTest, LogMessagesGetTheScriptStackTrace)
{
    LogMessage("first", 0, "Source.cpp", 12, kLogError);
    ASSERT_EQ(Listener().size(), 1u);
    EXPECT_EQ(Listener()[0], "first|processed:A\nB\n\n[Source.cpp line 12]");
    EXPECT_LE(ProjectFolderCalls(), 1); // once per process, possibly by an earlier test
    const std::vector<std::string>& calls = BackendFake::StackTraceUtility::s_Calls;
    EXPECT_EQ(calls.back(), "PostprocessStacktrace strip");
    BackendFake::StackTraceUtility::s_Calls.clear();

    LogMessage("second", 0, "Source.cpp", 12, kLogError | kLogDontAppendFileLine);
    EXPECT_EQ(Listener()[1], "second|processed:A\nB\n");
    LogMessage("third", 0, "Source.cpp", 12, kLogError | kLogDontExtractStacktrace);
    EXPECT_EQ(Listener()[2], "third|");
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
    ASSERT_EQ(Listener().size(), 1u);
    EXPECT_EQ(Listener()[0], "worker|");
    EXPECT_TRUE(BackendFake::StackTraceUtility::s_Calls.empty());
}

// Failures of the script side are contained: one console line, and the message is still logged.
TEST_F(ScriptingExceptionReportingTest, ScriptSideFailuresAreContained)
{
    BackendFake::StackTraceUtility::s_ExtractThrows = true;
    LogMessage("extract fails", 0, "", 0, kLogWarning);
    ASSERT_EQ(Listener().size(), 1u);
    EXPECT_EQ(Listener()[0], "extract fails|");
    ASSERT_FALSE(Console().empty());
    EXPECT_EQ(Console()[0], "Failed to extract the script runtime's stack trace from the log message.\n");

    BackendFake::StackTraceUtility::s_ExtractThrows = false;
    BackendFake::StackTraceUtility::s_PostprocessThrows = true;
    m_Log->Clear();
    std::string processed = "untouched";
    PostprocessStackTrace("raw", processed);
    EXPECT_EQ(processed, "untouched");
    EXPECT_EQ(Console().at(0), "Failed to postprocess stacktrace\n");
}

// A script exception becomes one entry of type exception with its message, both traces, error 0 and line -1.
TEST_F(ScriptingExceptionReportingTest, LogScriptException)
{
    auto* exception = ScriptRuntime::New<System::InvalidOperationException>(ScriptRuntime::Str("bad state"));
    LogScriptException(exception, 77, "In Update: ");
    ASSERT_EQ(Reported().size(), 1u);
    const ScriptExceptionRecorder::Entry entry = Reported()[0];
    EXPECT_EQ(entry.message, "In Update: InvalidOperationException: bad state");
    EXPECT_EQ(entry.stackTrace, "raw trace");
    EXPECT_EQ(entry.processedStackTrace, "processed:raw trace");
    EXPECT_EQ(entry.errorNum, 0);
    EXPECT_EQ(entry.line, -1);
    EXPECT_EQ(entry.file, kScriptExceptionFileUnavailable);
    EXPECT_EQ(entry.instanceID, 77);
}

// When extracting the exception's texts throws, an error names the new exception's class and the entry goes
// out with only the prefix.
TEST_F(ScriptingExceptionReportingTest, ExtractionThatThrows)
{
    BackendFake::StackTraceUtility::s_ExceptionInfoThrows = true;
    LogScriptException(ScriptRuntime::New<System::Exception>(), 5, "Prefix: ");
    ASSERT_EQ(Listener().size(), 1u);
    EXPECT_EQ(Listener()[0].substr(0, Listener()[0].find('|')),
              "Couldn't extract exception string from exception (another exception of class 'FormatException' was "
              "thrown while processing the stack trace)");
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_EQ(Reported()[0].message, "Prefix: ");
    EXPECT_EQ(Reported()[0].errorNum, 0);
    EXPECT_EQ(Reported()[0].line, -1);
}

// Without the script side's class, traces are simply absent.
TEST_F(ScriptingExceptionReportingTest, MissingScriptSide)
{
    ScriptingSetAssemblyImages({});
    LogMessage("plain", 0, "", 0, kLogPlain);
    EXPECT_EQ(Listener().at(0), "plain|");
    LogScriptException(ScriptRuntime::New<System::Exception>(ScriptRuntime::Str("x")), 0, "");
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_EQ(Reported()[0].message, "");
    EXPECT_EQ(Reported()[0].stackTrace, "");
}
