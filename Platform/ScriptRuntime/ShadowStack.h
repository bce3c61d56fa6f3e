#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

#include "Platform/ScriptRuntime/SourceLocation.h"
#include <string>
#include <vector>

// The script call stack of each thread, kept as a chain of records on the C++ stack: invocations through the
// runtime push one, and script method bodies push one with SCRIPT_FRAME() so that stack traces show them with
// their file and line.

namespace ScriptRuntime
{

struct FrameRecord
{
    FrameRecord* previous = nullptr;
    const MethodInfo* method = nullptr; // known for invocations
    Class* (*classGetter)() = nullptr;  // the enclosing script class, for method bodies
    const char* functionName = nullptr; // the bare method name
    const char* signature = nullptr;    // the compiler's full signature text
    const char* file = nullptr;
    unsigned line = 0;
};

// A frame as a stack trace reports it.
struct CapturedFrame
{
    const MethodInfo* method; // null when the frame's method is not registered
    const char* file;         // null when unknown
    int32_t line;
};

namespace Detail
{
extern thread_local constinit FrameRecord* t_TopFrame;
}

class ScopedFrame
{
public:
    explicit ScopedFrame(const MethodInfo* method)
    {
        m_Record.method = method;
        m_Record.previous = Detail::t_TopFrame;
        Detail::t_TopFrame = &m_Record;
        m_Pushed = true;
    }
    ScopedFrame(Class* (*classGetter)(), const char* functionName, const SourceLocation& location);
    // A frame for code whose class is only known by its compiler signature (enumerator bodies).
    explicit ScopedFrame(const SourceLocation& location);
    ScopedFrame(const ScopedFrame&) = delete;
    ScopedFrame& operator=(const ScopedFrame&) = delete;
    ~ScopedFrame()
    {
        // Only the innermost frame pops; a frame left behind by a suspended coroutine body is skipped.
        if (m_Pushed && Detail::t_TopFrame == &m_Record)
            Detail::t_TopFrame = m_Record.previous;
    }

private:
    FrameRecord m_Record;
    bool m_Pushed = false;
};

// The frames of the calling thread, innermost first, leaving out the `skip` innermost ones.
std::vector<CapturedFrame> CaptureStack(int skip = 0);
int GetStackDepth();

// "Namespace.Class:Method(Type, Type)" for a frame's method.
void AppendFrameText(std::string& out, const MethodInfo* method);

}

// First statement of a script method body; pushes the method's frame with this file and line.
#define SCRIPT_FRAME() \
    ::ScriptRuntime::ScopedFrame scriptFrame_(&ScriptSelf::GetScriptClass, __func__, SCRIPT_CURRENT_LOCATION())
