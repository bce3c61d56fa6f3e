#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace System::Diagnostics
{
class StackTrace;
}

// The texts of script stack traces for the engine log: the current call stack one frame a line, exception
// messages with their traces, and raw traces cleaned for display.

namespace OrrinEngine
{

class StackTraceUtility : public System::Object
{
    SCRIPT_CLASS(StackTraceUtility)
public:
    // A path prefix removed from file names in traces; empty until set.
    static System::String* projectFolder;

    static void SetProjectFolder(System::String* folder);
    // The current call stack without this method's own frame.
    static System::String* ExtractStackTrace();
    static System::String* ExtractFormattedStackTrace(System::Diagnostics::StackTrace* stackTrace);
    static System::String* ExtractStringFromException(System::Object* exception);
    static void ExtractStringFromExceptionInternal(System::Object* exceptionObject, System::String*& message,
                                                   System::String*& stackTrace);
    static System::String* PostprocessStacktrace(System::String* oldString, bool stripEngineInternalInformation);
    static bool IsSystemStacktraceType(System::Object* name);
};

}
