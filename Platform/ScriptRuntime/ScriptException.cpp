/*
 * Carries script exceptions through C++ code and raises the core library's exception classes. Each
 * raising helper creates a script exception object and passes it to Throw, which stores the
 * current script stack in it and throws a C++ wrapper. The wrapper keeps the object reachable
 * through a collector handle and has its own copy of the text for what().
 * CurrentExceptionAsScriptException goes the other way and turns a C++ exception in flight back
 * into a script object.
 */
#include "Platform/ScriptRuntime/ScriptException.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

#include <cstring>
#include <new>
#include <string>

namespace ScriptRuntime
{

namespace
{
// Messages may hold outside text: invalid UTF-8 must not turn into a different exception here.
System::String* Text(const char* message)
{
    // The length comes from strlen, so message must not be null; callers whose text is optional
    // test it first.
    return System::String::NewLenient(message, std::strlen(message));
}

// A class named FormatException with the message "Bad digit" gives "FormatException: Bad digit";
// without a stored message the class name stands alone.
std::string Describe(System::Exception* exception)
{
    if (!exception)
        return "null exception";
    std::string text = exception->GetClass()->name;
    if (System::String* message = exception->GetStoredMessage())
        text += ": " + message->ToUtf8();
    return text;
}

char* CopyText(const char* text, size_t length)
{
    char* copy = new char[length + 1];
    // The extra byte is the terminator, so the text must end with a zero at text[length].
    std::memcpy(copy, text, length + 1);
    return copy;
}
}

ScriptException::ScriptException(System::Exception* exception)
    : m_Handle(GCHandleNew(reinterpret_cast<System::Object*>(exception))), m_What(nullptr)
{
    const std::string text = Describe(exception);
    m_What = CopyText(text.c_str(), text.size());
}

// A copy gets its own handle to the same script object and its own text, because the destructor
// releases both; sharing them would release them twice.
ScriptException::ScriptException(const ScriptException& other)
    : std::exception(other),
      m_Handle(GCHandleNew(GCHandleGetTarget(other.m_Handle))),
      m_What(CopyText(other.m_What, std::strlen(other.m_What)))
{
}

ScriptException& ScriptException::operator=(const ScriptException& other)
{
    if (this != &other)
    {
        // Handle and text are each replaced only once the new one has been made, so the old one
        // stays in place if making it throws.
        GCHandle old = m_Handle;
        m_Handle = GCHandleNew(GCHandleGetTarget(other.m_Handle));
        GCHandleFree(old);
        char* oldWhat = m_What;
        m_What = CopyText(other.m_What, std::strlen(other.m_What));
        delete[] oldWhat;
    }
    return *this;
}

ScriptException::~ScriptException()
{
    GCHandleFree(m_Handle);
    delete[] m_What;
}

const char* ScriptException::what() const noexcept
{
    return m_What;
}

System::Exception* ScriptException::GetException() const
{
    return reinterpret_cast<System::Exception*>(GCHandleGetTarget(m_Handle));
}

void Throw(System::Exception* exception, const SourceLocation& location)
{
    // A null exception becomes a System.NullReferenceException, as throwing null does in C#.
    if (!exception)
        exception = New<System::NullReferenceException>();
    std::vector<CapturedFrame> frames = CaptureStack(0);
    // A frame holds the line where it was entered, so the innermost one is moved to the throwing
    // line. That is right only if both lie in the same file: the Raise helpers below call Throw
    // from this file, and their line numbers would mean nothing in the script method's file.
    if (!frames.empty() && frames[0].file && std::strcmp(frames[0].file, location.file_name()) == 0)
        frames[0].line = int32_t(location.line());
    exception->SetCapturedFrames(frames);
    throw ScriptException(exception);
}

void RaiseByName(Image* image, const char* nameSpace, const char* name, const char* message)
{
    // A null image, an unknown name or a class that is not an exception falls back to
    // System.Exception, so something catchable is still thrown.
    Class* klass = image ? image->FindClass(nameSpace, name) : nullptr;
    if (!klass || !IsSubclassOf(klass, System::Exception::GetScriptClass()))
        klass = System::Exception::GetScriptClass();
    auto* exception = reinterpret_cast<System::Exception*>(AllocateObject(klass));
    MethodInfo* constructor = FindMethod(klass, ".ctor", 1, kFindInstanceOnly | kFindDeclaredOnly);
    System::String* text = System::String::NewLenient(message ? message : "", message ? std::strlen(message) : 0);
    // The class's own constructor runs only if its single parameter is a string, since the
    // argument array holds exactly one string.
    if (constructor && constructor->GetParameterType(0)->klass == System::String::GetScriptClass())
    {
        void* arguments[1] = {text};
        constructor->invoker(constructor, exception, arguments);
    }
    else
    {
        // Set before the constructor runs: klass may be a derived class, while the C++ type
        // constructed in its memory is the base System::Exception.
        Detail::t_ConstructingClass = klass;
        ::new (static_cast<void*>(exception)) System::Exception(text);
    }
    Throw(exception);
}

void RaiseArgumentException(const char* message)
{
    Throw(New<System::ArgumentException>(Text(message)));
}

void RaiseArgumentNullException(const char* parameterName)
{
    // A null name is passed on as a null string, because Text cannot take null.
    Throw(New<System::ArgumentNullException>(parameterName ? Text(parameterName) : nullptr));
}

void RaiseArgumentOutOfRangeException(const char* parameterName, const char* message)
{
    Throw(New<System::ArgumentOutOfRangeException>(parameterName ? Text(parameterName) : nullptr,
                                                    message ? Text(message) : nullptr));
}

void RaiseNullReferenceException(const char* message)
{
    // Without a message the constructor without arguments is used, rather than one given a null
    // text.
    Throw(message ? New<System::NullReferenceException>(Text(message)) : New<System::NullReferenceException>());
}

void RaiseIndexOutOfRangeException()
{
    Throw(New<System::IndexOutOfRangeException>());
}

void RaiseInvalidCastException(const char* message)
{
    Throw(message ? New<System::InvalidCastException>(Text(message)) : New<System::InvalidCastException>());
}

void RaiseInvalidOperationException(const char* message)
{
    Throw(New<System::InvalidOperationException>(Text(message)));
}

void RaiseNotSupportedException(const char* message)
{
    Throw(message ? New<System::NotSupportedException>(Text(message)) : New<System::NotSupportedException>());
}

void RaiseKeyNotFoundException()
{
    Throw(New<System::Collections::Generic::KeyNotFoundException>());
}

void RaiseMissingMethodException(const char* message)
{
    Throw(New<System::MissingMethodException>(Text(message)));
}

void RaiseFormatException(const char* message)
{
    Throw(New<System::FormatException>(Text(message)));
}

void RaiseOverflowException(const char* message)
{
    Throw(New<System::OverflowException>(Text(message)));
}

System::Exception* CurrentExceptionAsScriptException()
{
    try
    {
        // Rethrows the exception being handled so that the handlers below can sort it by type.
        // With none in flight this ends the process through std::terminate.
        throw;
    }
    catch (const ScriptException& exception)
    {
        // This handler and the one for bad_alloc must precede the one for std::exception, their
        // base class, which would otherwise take both and lose the original script object.
        return exception.GetException();
    }
    catch (const std::bad_alloc&)
    {
        return New<System::OutOfMemoryException>();
    }
    catch (const std::exception& exception)
    {
        // A C++ failure inside script code: reported as a script exception with its text.
        return New<System::Exception>(System::String::NewLenient(exception.what(), std::strlen(exception.what())));
    }
    catch (...)
    {
        return New<System::Exception>(Text("An unknown native exception was thrown."));
    }
}

}
