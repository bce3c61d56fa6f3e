#pragma once

#include "Platform/ScriptRuntime/GCHandle.h"

#include <exception>
#include "Platform/ScriptRuntime/SourceLocation.h"

// Script exceptions travel through C++ code as ScriptException, which holds the script exception object
// through a garbage-collector handle (C++ exception objects live in memory the collector does not scan).

namespace ScriptRuntime
{

class ScriptException : public std::exception
{
public:
    explicit ScriptException(System::Exception* exception);
    ScriptException(const ScriptException& other);
    ScriptException& operator=(const ScriptException& other);
    ~ScriptException() override;

    System::Exception* GetException() const;
    // "ClassName: message", made when the exception is thrown.
    const char* what() const noexcept override;

    template <class T>
    T* As() const;
    template <class T>
    bool Is() const
    {
        return As<T>() != nullptr;
    }

private:
    GCHandle m_Handle = 0;
    // Owned, never null; a plain array keeps <string> out of the many units that raise script exceptions.
    char* m_What = nullptr;
};

// Records the current script stack in the exception and throws it. The location names the throwing line
// for the innermost frame of the same file.
[[noreturn]] void Throw(System::Exception* exception,
                        const SourceLocation& location = SourceLocation::current());

// Creates an exception of the named core-library (or other image's) class with the message and throws it.
[[noreturn]] void RaiseByName(Image* image, const char* nameSpace, const char* name, const char* message);
[[noreturn]] void RaiseArgumentException(const char* message);
[[noreturn]] void RaiseArgumentNullException(const char* parameterName);
[[noreturn]] void RaiseArgumentOutOfRangeException(const char* parameterName, const char* message = nullptr);
[[noreturn]] void RaiseNullReferenceException(const char* message = nullptr);
[[noreturn]] void RaiseIndexOutOfRangeException();
[[noreturn]] void RaiseInvalidCastException(const char* message = nullptr);
[[noreturn]] void RaiseInvalidOperationException(const char* message);
[[noreturn]] void RaiseNotSupportedException(const char* message = nullptr);
[[noreturn]] void RaiseKeyNotFoundException();
[[noreturn]] void RaiseMissingMethodException(const char* message);
[[noreturn]] void RaiseFormatException(const char* message);
[[noreturn]] void RaiseOverflowException(const char* message);

// Returns the pointer, or raises System.NullReferenceException for null.
template <class T>
T* NullCheck(T* pointer)
{
    if (!pointer)
        RaiseNullReferenceException();
    return pointer;
}

// Turns whatever C++ exception is in flight into a script exception object (for boundaries where script
// exceptions are caught: invocations, finalisers). Call from inside a catch handler.
System::Exception* CurrentExceptionAsScriptException();

}

#include "Platform/ScriptRuntime/Heap.h"

namespace ScriptRuntime
{
template <class T>
T* ScriptException::As() const
{
    return ScriptRuntime::As<T>(reinterpret_cast<System::Object*>(GetException()));
}
}
