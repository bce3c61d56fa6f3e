#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>
#include <string>

// Script exceptions and script call stacks into the engine log: the texts come from the script side
// (OrrinEngine.StackTraceUtility), the log entries from the engine's log.

struct ScriptExceptionLogRecord
{
    std::string message;
    std::string processedStackTrace;
    std::string stackTrace;
    int32_t errorNum = 0;
    std::string file;
    int32_t line = -1;
};

// The log's preprocessing hook: on the main thread, once scripts run, adds the current script stack trace.
void ExtractLogStackTrace(const std::string& message, std::string& processedStackTrace, std::string& stackTrace,
                          int errorNum, std::string& file, int& line, uint32_t mode, int instanceID);
// Cleans a raw script trace for display (the first call tells the script side the project folder).
void PostprocessStackTrace(const char* stackTrace, std::string& processed);
void ExtractExceptionInfo(ScriptingExceptionPtr exception, ScriptExceptionLogRecord& record);
// The one way a script exception reaches the log: an entry of type exception against the instance ID.
void LogScriptException(ScriptingExceptionPtr exception, int32_t instanceID, const char* prefix);

// Where LogScriptException hands its entry; the log's dispatch unless replaced (tools that record entries).
using ScriptExceptionDispatch = void (*)(const char* message, const char* processedStackTrace, const char* stackTrace,
                                         int errorNum, const char* file, int line, uint32_t mode, int instanceID,
                                         int identifier);
void SetScriptExceptionDispatch(ScriptExceptionDispatch dispatch);

// The placeholder handed to StackTraceUtility.SetProjectFolder: never the start of a real path.
constexpr const char* kScriptProjectFolderPlaceholder = "<orrin-no-project-folder>/";
// The file text of exception records on this runtime.
constexpr const char* kScriptExceptionFileUnavailable = "<file name is not available on this script runtime>";
