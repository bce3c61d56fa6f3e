/*
 * Sends each logged message to its listeners and then to stdout or stderr. LogMessage lets the
 * pre-hook supply stack traces and change the file and line, then passes everything to
 * LogMessageDispatch, which calls the callback and the line observers before it prints. Console
 * text goes through LogPrintfV, where the print hook can take it over. The hooks, the callback and
 * the observers are globals shared by all threads, while the guard against nested dispatch is kept
 * per thread.
 */
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/LogHookQueries.h"

#include "Platform/System/PlatformThread.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
LogPrintHook g_PrintHook = nullptr;
LogPreHook g_PreHook = nullptr;
LogMessageCallback g_LogCallback = nullptr;
constexpr int kLineObserverSlots = 4;
LogLineObserver g_LineObservers[kLineObserverSlots] = {};
bool g_CallbackThreadSafe = false;
PlatformThreadID g_MainThread = PlatformThreadSelf();
// 1 while this thread is inside LogMessageDispatch; other threads can dispatch meanwhile.
thread_local int t_InsideDispatch = 0;

bool IsStandardError(int consoleType)
{
    return consoleType == LogType_Error || consoleType == LogType_Assert || consoleType == LogType_Exception ||
           consoleType == kConsoleDiagnostic;
}

int ConsolePrintf(int type, const char* format, ...) __attribute__((format(printf, 2, 3)));
int ConsolePrintf(int type, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = LogPrintfV(type, format, ap);
    va_end(ap);
    return r;
}

// Error number 0 means there is none and leaves that part out. A null or empty trace adds no line
// of its own.
void PrintLocation(const char* consoleStackTrace, int errorNum, const char* file, int line)
{
    const char* trace = consoleStackTrace ? consoleStackTrace : "";
    const char* gap = *trace ? "\n" : "";
    if (errorNum != 0)
        ConsolePrintf(kConsoleDiagnostic, "%s%s(Error: %li Filename: %s Line: %li)\n", trace, gap, (long)errorNum, file,
                      (long)line);
    else
        ConsolePrintf(kConsoleDiagnostic, "%s%s(Filename: %s Line: %li)\n", trace, gap, file, (long)line);
}
} // namespace

// The first match wins, so the order matters: kLogScriptingException (0x20104) also has the error
// bit 0x100 and is an exception only because 0x20000 is tested first.
LogType LogTypeFromMode(uint32_t mode)
{
    if (mode & 0x20000)
        return LogType_Exception;
    if (mode & 0x102951)
        return LogType_Error;
    if (mode & 0x2)
        return LogType_Assert;
    if (mode & 0x1280)
        return LogType_Warning;
    return LogType_Log;
}

// Tests the log bits first and falls back to error, so it can disagree with LogTypeFromMode:
// kLogScriptCache (0x804) is an error there but a log here, and mode 0 is a log there but an error
// here.
int ConsoleTypeFromMode(uint32_t mode)
{
    if (mode & 0x404)
        return LogType_Log;
    if (mode & 0x280)
        return LogType_Warning;
    if (mode & 0x2)
        return LogType_Assert;
    return LogType_Error;
}

void LogMessage(const std::string& message, int errorNum, const char* file, int line, uint32_t mode, int instanceID,
                int identifier)
{
    LogMessage(message.c_str(), errorNum, file, line, mode, instanceID, identifier);
}

void LogMessage(const char* message, int errorNum, const char* file, int line, uint32_t mode, int instanceID,
                int identifier)
{
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";
    std::string listenerTrace, consoleTrace;
    // The hook takes the file by reference, so it works on a copy that it may replace. The message
    // is const to it and is dispatched unchanged.
    std::string fileName = file;
    if (g_PreHook)
    {
        std::string copy = message;
        g_PreHook(copy, listenerTrace, consoleTrace, errorNum, fileName, line, mode, instanceID);
    }
    // Without a hook both traces are empty rather than null, so an error still gets a newline
    // appended and takes the multi-line form.
    LogMessageDispatch(message, listenerTrace.c_str(), consoleTrace.c_str(), errorNum, fileName.c_str(), line, mode,
                       instanceID, identifier);
}

void LogMessageDispatch(const char* message, const char* listenerStackTrace, const char* consoleStackTrace,
                        int errorNum, const char* file, int line, uint32_t mode, int instanceID, int identifier)
{
    (void)instanceID;
    (void)identifier;
    LogType type = LogTypeFromMode(mode);
    // A message logged by a callback, observer or print hook during dispatch is dropped, which
    // prevents endless recursion. Both exits below reset the flag; a new return path must do so
    // too, or this thread would dispatch nothing more.
    if (t_InsideDispatch == 1)
        return;
    t_InsideDispatch = 1;

    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";
    // Off the main thread a callback not marked thread-safe is skipped, but the message still
    // reaches the console. A null trace becomes "" because a std::string cannot be built from
    // null.
    if (g_LogCallback && (g_CallbackThreadSafe || PlatformThreadEqual(PlatformThreadSelf(), g_MainThread)))
        g_LogCallback(message, listenerStackTrace ? listenerStackTrace : "", type);
    if (PlatformThreadEqual(PlatformThreadSelf(), g_MainThread))
        for (LogLineObserver observer : g_LineObservers)
            if (observer)
                observer(message);

    // Only a message that is a log or warning by both classifications takes the short form.
    // kLogScriptingException is a log by console type but an exception by type, so it goes on to
    // the error form.
    const int consoleType = ConsoleTypeFromMode(mode);
    const bool runLine = type == LogType_Log || type == LogType_Warning;
    if (runLine && !IsStandardError(consoleType))
    {
        // A log message or warning is the run's own line; its stack trace and source location are diagnostics.
        ConsolePrintf(consoleType, "%s\n", message);
        PrintLocation(consoleStackTrace, errorNum, file, line);
        t_InsideDispatch = 0;
        return;
    }
    std::string text = message;
    if (consoleStackTrace)
    {
        text += "\n";
        text += consoleStackTrace;
    }
    // A newline in the message itself also selects the multi-line form, which puts the location on
    // its own line and ends with a blank one.
    const bool multiLine = text.find('\n') != std::string::npos;
    // Errors and exceptions go apart from the run's lines, whatever console their mode names.
    const int errorType = IsStandardError(consoleType) ? consoleType : kConsoleDiagnostic;
    if (errorNum != 0)
    {
        if (multiLine)
            ConsolePrintf(errorType, "%s \n(Error: %li Filename: %s Line: %li)\n\n", text.c_str(), (long)errorNum,
                          file, (long)line);
        else
            ConsolePrintf(errorType, "%s (Error: %li Filename: %s Line: %li)\n", text.c_str(), (long)errorNum, file,
                          (long)line);
    }
    else
    {
        if (multiLine)
            ConsolePrintf(errorType, "%s \n(Filename: %s Line: %li)\n\n", text.c_str(), file, (long)line);
        else
            ConsolePrintf(errorType, "%s (Filename: %s Line: %li)\n", text.c_str(), file, (long)line);
    }
    t_InsideDispatch = 0;
}

// The print hook sees the text first. It returns 1 to let the normal output go ahead; another
// value suppresses it and becomes the result.
int LogPrintfV(int consoleType, const char* format, va_list args)
{
    if (g_PrintHook)
    {
        // Reading a va_list uses it up, so the hook gets a copy and vfprintf still has the
        // original.
        va_list copy;
        va_copy(copy, args);
        int r = g_PrintHook(consoleType, format, copy);
        va_end(copy);
        if (r != 1)
            return r;
    }
    // Errors and diagnostics go apart from the log, so the output of a run holds only what the run did.
    const bool error = IsStandardError(consoleType);
    FILE* stream = error ? stderr : stdout;
    // Flushing stdout first keeps the two streams in order when both lead to the same terminal or
    // file.
    if (error)
        fflush(stdout);
    int r = vfprintf(stream, format, args);
    // Flushed at once, so text already printed is not lost in a buffer if the process crashes.
    fflush(stream);
    return r;
}

// A variadic function cannot forward its "..." directly, so each wrapper builds a va_list. These
// calls bypass LogMessageDispatch, so the callback and the observers do not see their text.
#define GRUM_LOG_PRINTF(name, type)             \
    int name(const char* format, ...)           \
    {                                           \
        va_list ap;                             \
        va_start(ap, format);                   \
        int r = LogPrintfV((type), format, ap); \
        va_end(ap);                             \
        return r;                               \
    }

GRUM_LOG_PRINTF(LogPrintf, kConsolePlainText)
GRUM_LOG_PRINTF(LogPrintfDiagnostic, kConsoleDiagnostic)
GRUM_LOG_PRINTF(LogPrintfError, LogType_Error)
GRUM_LOG_PRINTF(LogPrintfAssert, LogType_Assert)
GRUM_LOG_PRINTF(LogPrintfWarning, LogType_Warning)
GRUM_LOG_PRINTF(LogPrintfLog, LogType_Log)
#undef GRUM_LOG_PRINTF

void PrintLongLogText(const char* text, int maximumLineLength)
{
    if (text == nullptr)
        return;
    // Zero and every negative length select the default too.
    const size_t limit = maximumLineLength == -1 || maximumLineLength <= 0 ? 1023 : (size_t)maximumLineLength;
    const char* p = text;
    // Line breaks are skipped here and in runs after each line, so blank lines are not printed.
    while (*p == '\n' || *p == '\r')
        ++p;
    // One element more than the limit, for the terminating NUL.
    std::vector<char> run(limit + 1);
    while (*p != '\0')
    {
        // A line over the limit is printed in pieces, each on its own line: with limit 4,
        // "abcdefghij" gives "abcd", "efgh" and "ij".
        size_t n = strcspn(p, "\n\r");
        bool cut = n > limit;
        if (cut)
            n = limit;
        memcpy(run.data(), p, n);
        run[n] = '\0';
        LogPrintf("%s\n", run.data());
        p += n;
        if (!cut)
            while (*p == '\n' || *p == '\r')
                ++p;
    }
}

void SetLogPrintHook(LogPrintHook hook) { g_PrintHook = hook; }
void SetLogPreHook(LogPreHook hook) { g_PreHook = hook; }
void SetLogMessageCallback(LogMessageCallback callback, bool threadSafe)
{
    g_LogCallback = callback;
    g_CallbackThreadSafe = threadSafe;
}
LogPrintHook GetLogPrintHook() { return g_PrintHook; }
LogPreHook GetLogPreHook() { return g_PreHook; }
LogMessageCallback GetLogMessageCallback(bool* threadSafe)
{
    if (threadSafe != nullptr)
        *threadSafe = g_CallbackThreadSafe;
    return g_LogCallback;
}
bool AddLogLineObserver(LogLineObserver observer)
{
    // Null marks a free slot, so it cannot be registered.
    if (!observer)
        return false;
    for (LogLineObserver present : g_LineObservers)
        if (present == observer)
            return false;
    // Takes the first free slot, so observers run in slot order, which after a removal may differ
    // from the order of adding.
    for (LogLineObserver& slot : g_LineObservers)
        if (!slot)
        {
            slot = observer;
            return true;
        }
    return false;
}

// Clears the slot without moving the others, so an observer that removes itself does not disturb
// the loop in LogMessageDispatch.
void RemoveLogLineObserver(LogLineObserver observer)
{
    for (LogLineObserver& slot : g_LineObservers)
        if (slot == observer)
            slot = nullptr;
}
void SetLogMainThread() { g_MainThread = PlatformThreadSelf(); }
