/*
 * Declares the root of the script exception classes and the standard classes below it, as native
 * types that runtime code can create and throw. The root object holds the message, the inner
 * exception, the HRESULT and the script frames captured at the throw, and derived classes reuse
 * that storage through the protected Init. Classes that need nothing beyond the three usual
 * constructors come from a macro, while those with a parameter or object name are written out by
 * hand. The parent given to a class decides which script catch blocks take it, so changing a
 * parent changes what scripts catch.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

// System.Exception and the common exception classes of the core library.

namespace System
{

namespace Runtime::Serialization
{
// Forward declarations are enough for the constructor declared below, but code that calls it needs
// the full StreamingContext because that one is passed by value.
class SerializationInfo;
struct StreamingContext;
}

class Exception : public Object
{
    SCRIPT_CLASS(Exception)
public:
    Exception();
    explicit Exception(String* message);
    Exception(String* message, Exception* innerException);
    Exception(Runtime::Serialization::SerializationInfo* info, Runtime::Serialization::StreamingContext context);

    // Virtual.
    String* get_Message();
    String* get_StackTrace();

    Exception* get_InnerException() { return m_InnerException; }
    int32_t get_HResult() { return m_HResult; }
    void set_HResult(int32_t value) { m_HResult = value; }
    Exception* GetBaseException();

    // The stored message, null when none was given.
    String* GetStoredMessage() { return m_Message; }
    // The default message of the class when none is given ("Exception of type 'X' was thrown." for this one).
    static const char* DefaultMessage() { return nullptr; }

    // The script stack recorded when the exception was thrown.
    void SetCapturedFrames(const std::vector<ScriptRuntime::CapturedFrame>& frames);
    // The number of records behind GetCapturedFrames; read the two together, since the pointer
    // carries no length of its own.
    int32_t GetCapturedFrameCount() const { return m_FrameCount; }
    const ScriptRuntime::CapturedFrame* GetCapturedFrames() const
    {
        return static_cast<const ScriptRuntime::CapturedFrame*>(m_Frames);
    }

    String* MessageImpl();
    String* StackTraceImpl();
    String* ExceptionToString();

protected:
    // Takes the HRESULT as an argument so that a derived class can pass its own code while sharing
    // the rest of the setup.
    void Init(String* message, Exception* innerException, int32_t hresult);

private:
    String* m_Message;
    Exception* m_InnerException;
    String* m_StackTraceString;
    void* m_Frames; // collector memory holding CapturedFrame records
    int32_t m_FrameCount;
    int32_t m_HResult;
};

// Declares a standard exception class with the three usual constructors.
#define SCRIPT_DECLARE_EXCEPTION(Name, Parent)                     \
    class Name : public Parent                                     \
    {                                                              \
        SCRIPT_CLASS(Name)                                         \
    public:                                                        \
        Name();                                                    \
        explicit Name(String* message);                            \
        Name(String* message, Exception* innerException);          \
    }

// The macro leaves out the final semicolon, so the use supplies it. A parent must be fully defined
// above its children, which fixes the order of this list.
SCRIPT_DECLARE_EXCEPTION(SystemException, Exception);
SCRIPT_DECLARE_EXCEPTION(ApplicationException, Exception);
SCRIPT_DECLARE_EXCEPTION(NullReferenceException, SystemException);
SCRIPT_DECLARE_EXCEPTION(IndexOutOfRangeException, SystemException);
SCRIPT_DECLARE_EXCEPTION(InvalidCastException, SystemException);
SCRIPT_DECLARE_EXCEPTION(InvalidOperationException, SystemException);
SCRIPT_DECLARE_EXCEPTION(NotSupportedException, SystemException);
SCRIPT_DECLARE_EXCEPTION(NotImplementedException, SystemException);
SCRIPT_DECLARE_EXCEPTION(FormatException, SystemException);
SCRIPT_DECLARE_EXCEPTION(ArithmeticException, SystemException);
// A script handler for ArithmeticException also takes this class and DivideByZeroException.
SCRIPT_DECLARE_EXCEPTION(OverflowException, ArithmeticException);
SCRIPT_DECLARE_EXCEPTION(DivideByZeroException, ArithmeticException);
SCRIPT_DECLARE_EXCEPTION(OutOfMemoryException, SystemException);
SCRIPT_DECLARE_EXCEPTION(ArrayTypeMismatchException, SystemException);
SCRIPT_DECLARE_EXCEPTION(RankException, SystemException);
SCRIPT_DECLARE_EXCEPTION(MissingMethodException, SystemException);
SCRIPT_DECLARE_EXCEPTION(UnauthorizedAccessException, SystemException);
SCRIPT_DECLARE_EXCEPTION(TimeoutException, SystemException);
SCRIPT_DECLARE_EXCEPTION(MemberAccessException, SystemException);
SCRIPT_DECLARE_EXCEPTION(FieldAccessException, MemberAccessException);

// Written out instead of using the macro because it adds a field and a fourth constructor.
class ArgumentException : public SystemException
{
    SCRIPT_CLASS(ArgumentException)
public:
    ArgumentException();
    explicit ArgumentException(String* message);
    ArgumentException(String* message, Exception* innerException);
    // Differs from the constructor above only in the type of the second pointer, so a bare nullptr
    // there is ambiguous and has to be cast.
    ArgumentException(String* message, String* paramName);
    String* get_ParamName() { return m_ParamName; }

protected:
    String* m_ParamName;
};

// The single string here is the parameter name, not the message as in the parent, and the pair is
// in the reverse order of the parent's. Both are String*, so the compiler doesn't notice swapped
// arguments.
class ArgumentNullException : public ArgumentException
{
    SCRIPT_CLASS(ArgumentNullException)
public:
    ArgumentNullException();
    explicit ArgumentNullException(String* paramName);
    ArgumentNullException(String* paramName, String* message);
};

// Takes its strings in the same order as ArgumentNullException: parameter name first, then
// message.
class ArgumentOutOfRangeException : public ArgumentException
{
    SCRIPT_CLASS(ArgumentOutOfRangeException)
public:
    ArgumentOutOfRangeException();
    explicit ArgumentOutOfRangeException(String* paramName);
    ArgumentOutOfRangeException(String* paramName, String* message);
};

// The one constructor takes the name of the object, not a message. A handler for
// InvalidOperationException takes this class too.
class ObjectDisposedException : public InvalidOperationException
{
    SCRIPT_CLASS(ObjectDisposedException)
public:
    explicit ObjectDisposedException(String* objectName);
};

namespace Collections::Generic
{
SCRIPT_DECLARE_EXCEPTION(KeyNotFoundException, SystemException);
}
namespace Reflection
{
SCRIPT_DECLARE_EXCEPTION(TargetException, SystemException);
SCRIPT_DECLARE_EXCEPTION(TargetParameterCountException, SystemException);
SCRIPT_DECLARE_EXCEPTION(AmbiguousMatchException, SystemException);
}
namespace Security
{
SCRIPT_DECLARE_EXCEPTION(SecurityException, SystemException);
}
namespace IO
{
// The three classes below share this parent, so one handler for IOException covers them. A refused
// path raises UnauthorizedAccessException, which is not an IOException and needs its own handler.
SCRIPT_DECLARE_EXCEPTION(IOException, SystemException);
SCRIPT_DECLARE_EXCEPTION(FileNotFoundException, IOException);
SCRIPT_DECLARE_EXCEPTION(DirectoryNotFoundException, IOException);
SCRIPT_DECLARE_EXCEPTION(EndOfStreamException, IOException);
}
namespace Text::RegularExpressions
{
SCRIPT_DECLARE_EXCEPTION(RegexMatchTimeoutException, TimeoutException);
}

}
