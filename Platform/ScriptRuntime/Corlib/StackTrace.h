#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

// System.Diagnostics.StackTrace and StackFrame over the runtime's script call stack.

namespace System::Diagnostics
{

class StackFrame : public Object
{
    SCRIPT_CLASS(StackFrame)
public:
    Reflection::MethodBase* GetMethod();
    String* GetFileName() { return m_FileName; }
    int32_t GetFileLineNumber() { return m_Line; }

private:
    Reflection::MethodBase* m_Method;
    String* m_FileName;
    int32_t m_Line;
    friend class StackTrace;
};

class StackTrace : public Object
{
    SCRIPT_CLASS(StackTrace)
public:
    StackTrace();
    // The current thread's frames without the `skipFrames` innermost ones.
    StackTrace(int32_t skipFrames, bool needFileInfo);
    // The frames recorded when the exception was thrown.
    StackTrace(Exception* exception, bool needFileInfo);

    int32_t get_FrameCount() { return m_Frames ? m_Frames->get_Length() : 0; }
    StackFrame* GetFrame(int32_t index);

private:
    void Fill(const ScriptRuntime::CapturedFrame* frames, int32_t count, bool needFileInfo);
    ScriptRuntime::ArrayOf<StackFrame*>* m_Frames;
};

}
