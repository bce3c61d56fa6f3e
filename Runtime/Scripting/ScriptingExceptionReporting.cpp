/*
 * Turns script exceptions and the current script call stack into text for the engine log by
 * calling static methods of the script side. LogScriptException has ExtractExceptionInfo fill a
 * record, whose trace passes through PostprocessStackTrace, and hands the result to the dispatch
 * function. ExtractLogStackTrace serves entries that come from the log itself and ends in the same
 * postprocessing. The calls made here keep automatic exception logging off, because that logging
 * leads back into this code.
 */
#include "Runtime/Scripting/ScriptingExceptionReporting.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Utilities/Logging.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace
{
std::atomic<bool> g_ProjectFolderSet{false};
// Never null, since the setter below swaps null for the log's own dispatch; LogScriptException can
// call it without a test.
std::atomic<ScriptExceptionDispatch> g_Dispatch{&LogMessageDispatch};

ScriptingMethodPtr StackTraceUtilityMethod(const char* name, int32_t parameterCount)
{
    ScriptingClassPtr klass = FindScriptingClass("OrrinEngine.dll", "OrrinEngine", "StackTraceUtility");
    return ScriptingClassFindMethod(klass, name, parameterCount, 0);
}
}

void SetScriptExceptionDispatch(ScriptExceptionDispatch dispatch)
{
    g_Dispatch.store(dispatch ? dispatch : &LogMessageDispatch);
}

void ExtractLogStackTrace(const std::string&, std::string& processedStackTrace, std::string& stackTrace, int,
                          std::string& file, int& line, uint32_t mode, int)
{
    // Off the main thread, on a thread without a script thread, or with extraction turned off by
    // the mode, the texts stay as the caller passed them.
    if (!ScriptingIsMainThread() || !ScriptingGetCurrentThread() || (mode & kLogDontExtractStacktrace))
        return;
    ScriptingMethodPtr extract = StackTraceUtilityMethod("ExtractStackTrace", 0);
    if (!extract)
        return;
    ScriptingInvocation invocation(extract);
    // With logging on, a failed extraction would create a new log entry from inside the log's own
    // hook.
    invocation.logException = false;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = invocation.InvokeWithException(&exception);
    if (exception)
    {
        LogPrintf("Failed to extract the script runtime's stack trace from the log message.\n");
        return;
    }
    ScriptingStringToStdString(stackTrace, reinterpret_cast<ScriptingStringPtr>(result));
    if (stackTrace.empty())
        return;
    if (!(mode & kLogDontAppendFileLine))
    {
        char position[64];
        std::snprintf(position, sizeof position, " line %d]", line);
        stackTrace = stackTrace + "\n[" + file + position;
    }
    PostprocessStackTrace(stackTrace.c_str(), processedStackTrace);
}

void PostprocessStackTrace(const char* stackTrace, std::string& processed)
{
    // The exchange lets one caller through and sets the flag before the script call.
    // LogScriptException below comes back into this function, and with the flag still clear it
    // would try the folder again. The flag stays set after a failure, so there is no second try.
    if (!g_ProjectFolderSet.exchange(true))
    {
        if (ScriptingMethodPtr setFolder = StackTraceUtilityMethod("SetProjectFolder", 1))
        {
            ScriptingInvocation invocation(setFolder);
            invocation.logException = false;
            invocation.arguments.AddString(kScriptProjectFolderPlaceholder);
            ScriptingExceptionPtr exception = nullptr;
            invocation.InvokeWithException(&exception);
            if (exception)
                LogScriptException(exception, 0, "");
        }
    }
    ScriptingMethodPtr postprocess = StackTraceUtilityMethod("PostprocessStacktrace", 2);
    if (!postprocess)
        return;
    ScriptingInvocation invocation(postprocess);
    invocation.logException = false;
    // Raw traces may hold bytes from anywhere; they are passed on leniently.
    invocation.arguments.AddObject(reinterpret_cast<ScriptingObjectPtr>(
        System::String::NewLenient(stackTrace, std::strlen(stackTrace))));
    invocation.arguments.AddBoolean(true);
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = invocation.InvokeWithException(&exception);
    // On failure the processed text keeps what it held before the call.
    if (exception)
    {
        LogPrintf("Failed to postprocess stacktrace\n");
        return;
    }
    ScriptingStringToStdString(processed, reinterpret_cast<ScriptingStringPtr>(result));
}

void ExtractExceptionInfo(ScriptingExceptionPtr exception, ScriptExceptionLogRecord& record)
{
    // The script method writes its two strings through the addresses of these slots. When the
    // method is not found they stay null and the record's texts are left alone.
    ScriptingObjectPtr messageSlot = nullptr;
    ScriptingObjectPtr traceSlot = nullptr;
    if (ScriptingMethodPtr extract = StackTraceUtilityMethod("ExtractStringFromExceptionInternal", 3))
    {
        void* arguments[3] = {exception, &messageSlot, &traceSlot};
        ScriptingExceptionPtr thrown = nullptr;
        // Invoked directly because the kind check of ScriptingInvocation accepts no by-reference
        // parameter of a reference type.
        ScriptingInvokeMethod(extract, nullptr, arguments, &thrown, 3);
        // Reported as a plain error message: LogScriptException would run this extraction again
        // and could fail the same way without end.
        if (thrown)
        {
            std::string text = "Couldn't extract exception string from exception (another exception of class '";
            text += ScriptingClassGetName(ScriptingObjectGetClass(reinterpret_cast<ScriptingObjectPtr>(thrown)));
            text += "' was thrown while processing the stack trace)";
            LogMessage(text, 0, "", 0, kLogError);
            return;
        }
    }
    if (messageSlot)
        ScriptingStringToStdString(record.message, reinterpret_cast<ScriptingStringPtr>(messageSlot));
    if (traceSlot)
        ScriptingStringToStdString(record.stackTrace, reinterpret_cast<ScriptingStringPtr>(traceSlot));
    PostprocessStackTrace(record.stackTrace.c_str(), record.processedStackTrace);
    record.errorNum = 0;
    record.file = kScriptExceptionFileUnavailable;
    record.line = -1;
}

void LogScriptException(ScriptingExceptionPtr exception, int32_t instanceID, const char* prefix)
{
    ScriptExceptionLogRecord record;
    ExtractExceptionInfo(exception, record);
    if (prefix && *prefix)
        record.message = prefix + record.message;
    // The pointers belong to the local record and are valid only during the call, so a dispatch
    // function that keeps the texts has to copy them.
    g_Dispatch.load()(record.message.c_str(), record.processedStackTrace.c_str(), record.stackTrace.c_str(),
                      record.errorNum, record.file.c_str(), record.line, kLogScriptingException, instanceID, 0);
}
