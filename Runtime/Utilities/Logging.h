#pragma once

#include <cstdarg>
#include <cstdint>
#include <iosfwd>

// The engine's one log call and its console output.

enum LogType
{
    LogType_Error = 0,
    LogType_Assert = 1,
    LogType_Warning = 2,
    LogType_Log = 3,
    LogType_Exception = 4,
};

// Console type of plain printf-style text that is no log message.
constexpr int kConsolePlainText = 5;
// Plain text that differs from run to run (timings) or that a player's run need not show (device reports, where a
// message was logged from): printed with the errors, so the output of a run holds only what the run did.
constexpr int kConsoleDiagnostic = 6;

// Mode flags in common use.
enum LogMode : uint32_t
{
    kLogError = 0x1,
    kLogAssert = 0x2,
    kLogPlain = 0x4,
    kLogWarning = 0x200,
    kLogScriptCache = 0x804,
    kLogScriptingLog = 0x4400,
    kLogScriptingWarning = 0x4200,
    kLogScriptingError = 0x4100,
    kLogScriptingException = 0x20104,
    kLogDontExtractStacktrace = 0x40000,
    kLogDontAppendFileLine = 0x4000,
};

using LogPrintHook = int (*)(int consoleType, const char* format, va_list args);
using LogPreHook = void (*)(const std::string& message, std::string& listenerStackTrace,
                            std::string& consoleStackTrace, int errorNum, std::string& file, int& line,
                            uint32_t mode, int instanceID);
using LogMessageCallback = void (*)(const std::string& message, const std::string& stackTrace, LogType type);

void LogMessage(const char* message, int errorNum, const char* file, int line, uint32_t mode, int instanceID = 0,
                int identifier = 0);
void LogMessage(const std::string& message, int errorNum, const char* file, int line, uint32_t mode,
                int instanceID = 0, int identifier = 0);

// consoleStackTrace may be null (absent), which selects the one-line console form.
void LogMessageDispatch(const char* message, const char* listenerStackTrace, const char* consoleStackTrace,
                        int errorNum, const char* file, int line, uint32_t mode, int instanceID, int identifier);

LogType LogTypeFromMode(uint32_t mode);
int ConsoleTypeFromMode(uint32_t mode);

int LogPrintfV(int consoleType, const char* format, va_list args);
int LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int LogPrintfDiagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));
int LogPrintfError(const char* format, ...) __attribute__((format(printf, 1, 2)));
int LogPrintfAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));
int LogPrintfWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
int LogPrintfLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a long text line by line; maximum -1 means 1023 characters per line.
void PrintLongLogText(const char* text, int maximumLineLength = -1);

void SetLogPrintHook(LogPrintHook hook);
void SetLogPreHook(LogPreHook hook);
void SetLogMessageCallback(LogMessageCallback callback, bool threadSafe);
// The installed callback (null when none), so a caller can chain to it.
LogMessageCallback GetLogMessageCallback(bool* threadSafe = nullptr);

// See the text of every message logged on the main thread, whoever else listens (the shell's input script waits
// on it, the shell's frame log writes it down). A few at a time; adding one already there or past the last slot
// does nothing and answers false.
using LogLineObserver = void (*)(const char* message);
bool AddLogLineObserver(LogLineObserver observer);
void RemoveLogLineObserver(LogLineObserver observer);

// Chooses the thread on which a non-thread-safe log callback may run; the static initialiser's thread by default.
void SetLogMainThread();

#define ErrorString(msg) LogMessage((msg), 0, __FILE__, __LINE__, kLogError)
#define ErrorStringObject(msg, instanceID) LogMessage((msg), 0, __FILE__, __LINE__, kLogError, (instanceID))
#define WarningString(msg) LogMessage((msg), 0, __FILE__, __LINE__, kLogWarning)
#define WarningStringObject(msg, instanceID) LogMessage((msg), 0, __FILE__, __LINE__, kLogWarning, (instanceID))
#define LogString(msg) LogMessage((msg), 0, __FILE__, __LINE__, kLogPlain)
#define AssertString(msg) LogMessage((msg), 0, __FILE__, __LINE__, kLogAssert)
// Asserts are checked in every build: a failed one is logged and the caller goes on.
#define AssertMsg(cond, msg) \
    do { if (!(cond)) AssertString(msg); } while (0)
