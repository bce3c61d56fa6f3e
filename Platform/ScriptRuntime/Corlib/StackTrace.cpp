/*
 * Turns captured script call frames into StackFrame objects that scripts can read. The frames come
 * either from CaptureStack or from those an exception already holds, and both paths end in Fill,
 * which builds the m_Frames array that GetFrame reads. The macros at the end register the two
 * classes with the runtime.
 */
#include "Platform/ScriptRuntime/Corlib/StackTrace.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"

using namespace ScriptRuntime;

namespace System::Diagnostics
{

Reflection::MethodBase* StackFrame::GetMethod()
{
    return m_Method;
}

StackTrace::StackTrace() : StackTrace(0, false)
{
}

StackTrace::StackTrace(int32_t skipFrames, bool needFileInfo)
{
    // A negative skip count is treated as 0. The vector holds the captured frames only until this
    // constructor returns, so Fill has to copy what it needs.
    std::vector<CapturedFrame> frames = CaptureStack(skipFrames < 0 ? 0 : skipFrames);
    Fill(frames.data(), int32_t(frames.size()), needFileInfo);
}

StackTrace::StackTrace(Exception* exception, bool needFileInfo)
{
    if (!exception)
        RaiseArgumentNullException("e");
    Fill(exception->GetCapturedFrames(), exception->GetCapturedFrameCount(), needFileInfo);
}

void StackTrace::Fill(const CapturedFrame* frames, int32_t count, bool needFileInfo)
{
    m_Frames = ArrayOf<StackFrame*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        StackFrame* frame = New<StackFrame>();
        frame->m_Method = Reflection::MethodInfo::FromRecord(frames[i].method);
        // The file name stays null when the caller did not ask for file details or the frame has
        // none; the line is 0 when details were not asked for.
        frame->m_FileName = needFileInfo && frames[i].file ? String::New(frames[i].file) : nullptr;
        frame->m_Line = needFileInfo ? frames[i].line : 0;
        m_Frames->Data()[i] = frame;
    }
}

StackFrame* StackTrace::GetFrame(int32_t index)
{
    // The unsigned comparison covers both ends at once: -1 becomes 4294967295, which is beyond any
    // array length. An index out of range gives null instead of raising.
    if (!m_Frames || uint32_t(index) >= uint32_t(m_Frames->get_Length()))
        return nullptr;
    return m_Frames->Data()[index];
}

}

SCRIPT_DEFINE_CLASS(System::Diagnostics::StackFrame, System::Object, "System.Diagnostics", "StackFrame",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Diagnostics::StackFrame;
    builder.Field<&StackFrame::m_Method>("methodBase", kFieldPrivate);
    builder.Field<&StackFrame::m_FileName>("fileName", kFieldPrivate);
    builder.Field<&StackFrame::m_Line>("lineNumber", kFieldPrivate);
    builder.Method<&StackFrame::GetMethod>("GetMethod");
    builder.Method<&StackFrame::GetFileName>("GetFileName");
    builder.Method<&StackFrame::GetFileLineNumber>("GetFileLineNumber");
}

SCRIPT_DEFINE_CLASS(System::Diagnostics::StackTrace, System::Object, "System.Diagnostics", "StackTrace",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Diagnostics::StackTrace;
    builder.Field<&StackTrace::m_Frames>("frames", kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<int32_t, bool>();
    builder.Constructor<System::Exception*, bool>();
    builder.Method<&StackTrace::get_FrameCount>("get_FrameCount");
    builder.Method<&StackTrace::GetFrame>("GetFrame");
}
