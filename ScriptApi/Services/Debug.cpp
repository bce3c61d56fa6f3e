/*
 * Turns the script's log calls into two engine entry points, one taking a level with finished text
 * and one taking an exception object. The message overloads first convert their argument to a
 * string, through one of two helpers that differ only in how they treat null, and then pass level
 * 0, 1 or 2 to Internal_Log. Forms without a context object send null in its place. Debug lines
 * take a separate path, which leads to an open gizmo capture or else to the engine.
 */
#include "ScriptApi/Services/Debug.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/Maths/GizmoCapture.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace OrrinEngine
{

namespace
{
System::String* TextOrNull(System::Object* message)
{
    return message ? message->ToString() : System::String::New("Null");
}

// The runtime's behaviour for a call on a null message.
System::String* TextOf(System::Object* message)
{
    // The test has to come before the call: calling through a null pointer is undefined in C++ and
    // would not by itself raise the script exception.
    if (!message)
        RaiseNullReferenceExceptionEmpty();
    return message->ToString();
}

void LogExceptionInternal(System::Exception* exception, System::Object* context)
{
    using Fn = void (*)(System::Exception*, System::Object*);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Debug::Internal_LogException(System.Exception,OrrinEngine.Object)")(exception,
                                                                                                          context);
}
}

void Debug::Internal_Log(int32_t level, System::String* msg, System::Object* obj)
{
    using Fn = void (*)(int32_t, System::String*, System::Object*);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Debug::Internal_Log(System.Int32,System.String,OrrinEngine.Object)")(level,
                                                                                                           msg, obj);
}

// The text is built before Internal_Log is entered, so a ToString that raises leaves nothing
// logged.
void Debug::Log(System::Object* message) { Internal_Log(0, TextOrNull(message), nullptr); }
void Debug::Log(System::Object* message, System::Object* context) { Internal_Log(0, TextOrNull(message), context); }
void Debug::LogError(System::Object* message) { Internal_Log(2, TextOrNull(message), nullptr); }
void Debug::LogError(System::Object* message, System::Object* context) { Internal_Log(2, TextOf(message), context); }
void Debug::LogWarning(System::Object* message) { Internal_Log(1, TextOf(message), nullptr); }
void Debug::LogWarning(System::Object* message, System::Object* context) { Internal_Log(1, TextOf(message), context); }
void Debug::LogException(System::Exception* exception) { LogExceptionInternal(exception, nullptr); }
void Debug::LogException(System::Exception* exception, System::Object* context)
{
    LogExceptionInternal(exception, context);
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color)
{
    // While a capture is open it takes the line and the engine call is skipped, so a line goes to
    // one of the two, not both.
    if (GizmoCapture::IsOpen())
        return GizmoCapture::AddLine(start, end, color, false);
    using Fn = void (*)(Vector3&, Vector3&, Color&, float, bool);
    // The engine function takes the vectors and the colour by reference. They refer to this
    // method's own copies, which live until the call returns.
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Debug::INTERNAL_CALL_DrawLine(OrrinEngine.Vector3&,OrrinEngine.Vector3&,"
                             "OrrinEngine.Color&,System.Single,System.Boolean)")(start, end, color, 0.0f, true);
}

bool Debug::get_isDebugBuild()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.Debug::get_isDebugBuild()")();
}

}
