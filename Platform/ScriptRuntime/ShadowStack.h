#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

#include "Platform/ScriptRuntime/SourceLocation.h"
#include <iosfwd>
#include <vector>

// The script call stack of each thread, kept as a chain of records on the C++ stack: invocations through the
// runtime push one, and script method bodies push one with SCRIPT_FRAME() so that stack traces show them with
// their file and line.

namespace ScriptRuntime
{

// Fields are set by the frame that pushes the record, and only those its readers look at: a record with a
// method is resolved by it alone, and the line counts only when the file is set.
struct FrameRecord
{
    FrameRecord* previous;
    const MethodInfo* method;  // known for invocations
    Class* (*classGetter)();   // the enclosing script class, for method bodies
    const char* functionName;  // the bare method name
    const char* signature;     // the compiler's full signature text
    const char* file;
    unsigned line;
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
    // An invocation's frame: three stores and the link.
    explicit ScopedFrame(const MethodInfo* method)
    {
        m_Record.method = method;
        m_Record.file = nullptr;
        m_Record.previous = Detail::t_TopFrame;
        Detail::t_TopFrame = &m_Record;
    }
    ScopedFrame(Class* (*classGetter)(), const char* functionName, const SourceLocation& location);
    // A frame for code whose class is only known by its compiler signature (enumerator bodies).
    explicit ScopedFrame(const SourceLocation& location);
    ScopedFrame(const ScopedFrame&) = delete;
    ScopedFrame& operator=(const ScopedFrame&) = delete;
    ~ScopedFrame()
    {
        // Only the innermost frame pops: a frame left behind by a suspended coroutine body is skipped, and a
        // method body's frame that was merged into its invocation's record was never pushed.
        if (Detail::t_TopFrame == &m_Record)
            Detail::t_TopFrame = m_Record.previous;
    }

private:
    FrameRecord m_Record;
};

// An invocation's frame for the hot call paths: the caller owns the record, and the link to restore is kept
// here, apart from the record whose address the stack publishes, so it stays in a register across the call
// instead of being read back through memory (that round trip chains each call to the one before it).
// Popped on return and on unwind, with the same innermost-only rule as ScopedFrame.
class InvocationFrame
{
public:
    InvocationFrame(FrameRecord& record, const MethodInfo* method)
        : m_Record(&record), m_Previous(Detail::t_TopFrame)
    {
        record.method = method;
        record.file = nullptr;
        record.previous = m_Previous;
        Detail::t_TopFrame = &record;
    }
    InvocationFrame(const InvocationFrame&) = delete;
    InvocationFrame& operator=(const InvocationFrame&) = delete;
    ~InvocationFrame()
    {
        if (Detail::t_TopFrame == m_Record)
            Detail::t_TopFrame = m_Previous;
    }

private:
    FrameRecord* m_Record;
    FrameRecord* m_Previous;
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
