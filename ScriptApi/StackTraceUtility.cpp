/*
 * Builds and cleans the text of script stack traces. ExtractFormattedStackTrace writes one line
 * for each frame that has a method and a declaring type, and serves both the current call stack
 * and the tail of exception reports. ExtractStringFromExceptionInternal joins a chain of inner
 * exceptions into one message and one trace, while PostprocessStacktrace rewrites trace text that
 * already exists. They share projectFolder, which SetProjectFolder stores and which is cut from
 * file names.
 */
#include "ScriptApi/StackTraceUtility.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/StackTrace.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "ScriptApi/OrrinEngineImage.h"

using ScriptRuntime::Str;
using System::String;
using System::Text::StringBuilder;

namespace OrrinEngine
{

String* StackTraceUtility::projectFolder = nullptr;

namespace
{
// SetProjectFolder stores whatever it is given, null included, so null is replaced on use and
// callers need no check of their own.
String* ProjectFolder()
{
    if (!StackTraceUtility::projectFolder)
        StackTraceUtility::projectFolder = String::GetEmpty();
    return StackTraceUtility::projectFolder;
}

bool Contains(String* line, const char* text)
{
    return line->Contains(Str(text));
}
}

void StackTraceUtility::SetProjectFolder(String* folder)
{
    SCRIPT_FRAME();
    projectFolder = folder;
}

String* StackTraceUtility::ExtractStackTrace()
{
    SCRIPT_FRAME();
    // The 1 skips a frame and true asks for file names and line numbers, without which no " (at
    // ...)" part could be written.
    auto* trace = ScriptRuntime::New<System::Diagnostics::StackTrace>(1, true);
    return ExtractFormattedStackTrace(trace);
}

String* StackTraceUtility::ExtractFormattedStackTrace(System::Diagnostics::StackTrace* stackTrace)
{
    StringBuilder* builder = ScriptRuntime::New<StringBuilder>(255);
    const int32_t count = ScriptRuntime::NullCheck(stackTrace)->get_FrameCount();
    for (int32_t i = 0; i < count; ++i)
    {
        System::Diagnostics::StackFrame* frame = stackTrace->GetFrame(i);
        System::Reflection::MethodBase* method = frame->GetMethod();
        // A frame without a method or declaring type has nothing to print and leaves no blank
        // line.
        if (!method)
            continue;
        System::Type* type = method->get_DeclaringType();
        if (!type)
            continue;
        String* nameSpace = type->get_Namespace();
        if (!String::IsNullOrEmpty(nameSpace))
        {
            builder->Append(nameSpace);
            builder->Append(Str("."));
        }
        builder->Append(type->get_Name());
        builder->Append(Str(":"));
        builder->Append(method->get_Name());
        builder->Append(Str("("));
        auto* parameters = method->GetParameters();
        for (int32_t p = 0; p < parameters->get_Length(); ++p)
        {
            if (p)
                builder->Append(Str(", "));
            builder->Append((*parameters)[p]->get_ParameterType()->get_Name());
        }
        builder->Append(Str(")"));
        String* fileName = frame->GetFileName();
        // No file name means no location; the line then ends after the parameter list.
        if (fileName)
        {
            // Frames of OrrinEngine.Debug are listed without their location. The newline is added
            // here because continue skips the one at the end of the loop.
            if (String::Equals(type->get_Name(), Str("Debug")) && String::Equals(type->get_Namespace(), Str("OrrinEngine")))
            {
                builder->Append(Str("\n"));
                continue;
            }
            builder->Append(Str(" (at "));
            String* folder = ProjectFolder();
            // Only a leading match is cut, so the folder's text further along a path stays.
            if (fileName->StartsWith(folder))
                fileName = fileName->Substring(folder->get_Length());
            builder->Append(fileName);
            builder->Append(Str(":"));
            builder->Append(frame->GetFileLineNumber());
            builder->Append(Str(")"));
        }
        builder->Append(Str("\n"));
    }
    return builder->BuilderToString();
}

// Gives the message, a newline and the trace as one text; the null and type checks are made by the
// internal method.
String* StackTraceUtility::ExtractStringFromException(System::Object* exception)
{
    SCRIPT_FRAME();
    String* message = String::GetEmpty();
    String* stackTrace = String::GetEmpty();
    ExtractStringFromExceptionInternal(exception, message, stackTrace);
    return String::Concat(message, Str("\n"), stackTrace);
}

// Walks from the outer exception to the innermost. For A wrapping B, the message ends as "B: msgB"
// and the trace reads: B's trace, "Rethrow as A: msgA", A's trace, then the current call stack.
// Both checks come before any assignment, so a bad argument leaves message and stackTrace
// untouched.
void StackTraceUtility::ExtractStringFromExceptionInternal(System::Object* exceptionObject, String*& message,
                                                           String*& stackTrace)
{
    SCRIPT_FRAME();
    if (!exceptionObject)
        ScriptRuntime::RaiseArgumentException("ExtractStringFromExceptionInternal called with null exception");
    auto* exception = ScriptRuntime::As<System::Exception>(exceptionObject);
    if (!exception)
        ScriptRuntime::RaiseArgumentException(
            "ExtractStringFromExceptionInternal called with an exceptoin that was not of type System.Exception");
    String* ownTrace = exception->get_StackTrace();
    // Only a starting capacity: a trace of 300 characters reserves 600, no trace reserves 512, and
    // the builder grows if needed.
    StringBuilder* builder = ScriptRuntime::New<StringBuilder>(ownTrace ? ownTrace->get_Length() * 2 : 512);
    message = String::GetEmpty();
    String* trace = String::GetEmpty();
    for (System::Exception* current = exception; current;)
    {
        String* currentTrace = current->get_StackTrace();
        String* t = currentTrace ? currentTrace : String::GetEmpty();
        // The trace gathered from the outer exceptions goes below this one's, which puts the
        // innermost at the top.
        if (trace->get_Length() > 0)
            t = String::Concat(t, Str("\n"), trace);
        String* name = current->GetType()->get_Name();
        String* text = current->get_Message();
        if (!text)
            text = String::GetEmpty();
        // A message of blanks alone counts as none, leaving just the type name without a colon.
        if (text->Trim()->get_Length() > 0)
            name = String::Concat(name, Str(": "), text);
        // Overwritten on each pass, so the innermost exception's text is the one returned.
        message = name;
        if (System::Exception* inner = current->get_InnerException())
        {
            trace = String::Concat(String::Concat(Str("Rethrow as "), name), Str("\n"), t);
            current = inner;
            continue;
        }
        // Reached only at the innermost exception, so stackTrace is assigned once, after the whole
        // chain has been joined.
        builder->Append(String::Concat(t, Str("\n")));
        builder->Append(ExtractFormattedStackTrace(ScriptRuntime::New<System::Diagnostics::StackTrace>(1, true)));
        stackTrace = builder->BuilderToString();
        break;
    }
}

// Works line by line: it drops lines, then reshapes those that stay. "at Game.Foo () [0x00012] in
// C:\p\Foo.cs:7" becomes "Game.Foo () (at C:/p/Foo.cs:7)", provided the project folder does not
// occur in it.
String* StackTraceUtility::PostprocessStacktrace(String* oldString, bool stripEngineInternalInformation)
{
    SCRIPT_FRAME();
    if (!oldString)
        return String::GetEmpty();
    auto* lines = static_cast<ScriptRuntime::ArrayOf<String*>*>(oldString->Split(u'\n'));
    // Taken by reference so the trimmed text goes back into the array; the look at the next line
    // further down relies on it being trimmed too.
    for (String*& line : *lines)
        line = line->Trim();
    StringBuilder* builder = ScriptRuntime::New<StringBuilder>(oldString->get_Length());
    const int32_t count = lines->get_Length();
    for (int32_t i = 0; i < count; ++i)
    {
        String* line = (*lines)[i];
        if (line->get_Length() == 0 || line->StartsWith(Str("\n")) || line->StartsWith(Str("in (unmanaged)")))
            continue;
        if (stripEngineInternalInformation)
        {
            // Ends the whole output here: this line and all below it are left out.
            if (line->StartsWith(Str("OrrinEditor.EditorGUIUtility:RenderGameViewCameras")))
                break;
            // Of a run of engine lines only the last is kept, without its location. Given
            // OrrinEngine.A, OrrinEngine.B and Game.C, A is dropped, B loses its " (at" part and C
            // stays whole. The index test keeps i + 1 inside the array, so the final line is never
            // treated this way.
            if (i < count - 1 && IsSystemStacktraceType(line))
            {
                if (IsSystemStacktraceType((*lines)[i + 1]))
                    continue;
                int32_t at = line->IndexOf(Str(" (at"));
                if (at != -1)
                    line = line->Substring(0, at);
            }
        }
        if (Contains(line, "(wrapper managed-to-native)") || Contains(line, "(wrapper delegate-invoke)") ||
            Contains(line, "at <0x00000> <unknown method>"))
            continue;
        // Lines wholly in square brackets go only when stripping is asked for; the wrapper lines
        // above go in either case.
        if (stripEngineInternalInformation && line->StartsWith(Str("[")) && line->EndsWith(Str("]")))
            continue;
        if (line->StartsWith(Str("at ")))
            line = line->Remove(0, 3);
        int32_t open = line->IndexOf(Str("[0x"));
        if (open != -1)
        {
            // The search starts at the opening bracket so that an earlier "]" is not taken. With
            // open 12 and close 20, 20 - 12 + 1 = 9 characters go, both brackets included. The
            // spaces on either side then meet, giving the double space that the "  in" searches
            // below look for.
            int32_t close = line->IndexOf(Str("]"), open);
            if (close != -1)
                line = line->Remove(open, close - open + 1);
        }
        // Has to run before the "  in " rewrite, which would otherwise turn the unknown file into
        // a location.
        line = line->Replace(Str("  in <filename unknown>:0"), String::GetEmpty());
        line = line->Replace(ProjectFolder(), String::GetEmpty());
        line = line->Replace(u'\\', u'/');
        // The last match is used, as the file part stands at the end. The 5 characters removed are
        // two spaces, "in" and a space; " (at " takes their place and the closing bracket goes to
        // the end of the line.
        int32_t in = line->LastIndexOf(Str("  in "));
        if (in != -1)
        {
            line = line->Remove(in, 5);
            line = line->Insert(in, Str(" (at "));
            line = String::Concat(line, Str(")"));
        }
        builder->Append(line);
        builder->Append(Str("\n"));
    }
    return builder->BuilderToString();
}

// Both null and an object that is not a string end in the null check. The dot in a prefix such as
// "System." keeps a name like "SystemsManager" from matching.
bool StackTraceUtility::IsSystemStacktraceType(System::Object* name)
{
    String* text = ScriptRuntime::NullCheck(ScriptRuntime::As<String>(name));
    for (const char* prefix : {"OrrinEditor.", "OrrinEngine.", "System.", "OrrinScript.Lang.", "OrrinLegacy.Lang.",
                               "OrrinEngine.SetupCoroutine"})
        if (text->StartsWith(Str(prefix)))
            return true;
    return false;
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::StackTraceUtility, System::Object, "OrrinEngine", "StackTraceUtility",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::StackTraceUtility;
    // Private to script code, which can change it only through SetProjectFolder.
    builder.StaticField<&StackTraceUtility::projectFolder>("projectFolder", ScriptRuntime::kFieldPrivate);
    builder.Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder");
    builder.Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace");
    builder.Method<&StackTraceUtility::ExtractFormattedStackTrace>("ExtractFormattedStackTrace");
    builder.Method<&StackTraceUtility::ExtractStringFromException>("ExtractStringFromException");
    builder.Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal");
    builder.Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace");
    builder.Method<&StackTraceUtility::IsSystemStacktraceType>("IsSystemStacktraceType");
}
