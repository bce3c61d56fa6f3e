/*
 * Builds the base script exception and the standard exception classes derived from it, then
 * describes them to the script runtime through class builders. The constructors of the base all go
 * through one initializer, and derived constructors overwrite the error code after their parent
 * has run, so the most derived class decides it. Captured stack frames are kept as raw records and
 * become text only when a trace is first asked for. Message and trace getters dispatch virtually,
 * so the full text of an exception includes what an overriding class supplies.
 */
#include "Platform/ScriptRuntime/Corlib/Exception.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Corlib/Serialization.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"

#include <cstring>
#include <string>

using namespace ScriptRuntime;

namespace System
{

namespace
{
// The literal does not fit a signed 32-bit integer, so the cast keeps the bits and gives
// -2146233088. It remains the code of an exception only when no derived constructor replaces it.
constexpr int32_t kHResultException = int32_t(0x80131500);

// Only null is replaced; an empty message counts as given and is kept.
String* MessageOrDefault(String* message, const char* fallback)
{
    return message ? message : String::New(fallback);
}
}

// The message stays null rather than getting a text here, so MessageImpl can later name the
// object's actual class.
Exception::Exception()
{
    Init(nullptr, nullptr, kHResultException);
}

Exception::Exception(String* message)
{
    Init(message, nullptr, kHResultException);
}

Exception::Exception(String* message, Exception* innerException)
{
    Init(message, innerException, kHResultException);
}

// Rebuilds an exception from serialized data. The message, inner exception and error code are read
// back; captured frames and the trace text stay null.
Exception::Exception(Runtime::Serialization::SerializationInfo* info, Runtime::Serialization::StreamingContext)
{
    // Runs before the null check so that the fields hold defined values even when the constructor
    // raises.
    Init(nullptr, nullptr, kHResultException);
    // The lines below dereference info, so this call must not return.
    if (!info)
        RaiseArgumentNullException("info");
    m_Message = info->GetString(String::New("Message"));
    m_InnerException = ScriptRuntime::As<Exception>(info->GetValue(String::New("InnerException")));
    // The code from Init survives unless the entry is present and unboxes as a 32-bit integer.
    if (Object* hresult = info->GetValue(String::New("HResult")))
        if (void* value = UnboxAddress(hresult, ClassOf<int32_t>()))
            m_HResult = *static_cast<int32_t*>(value);
}

// Sets the whole base state, with null frames and null trace text together meaning that nothing
// has been captured. It runs inside the base constructor, so a set_HResult call in a derived
// constructor body comes later and wins.
void Exception::Init(String* message, Exception* innerException, int32_t hresult)
{
    m_Message = message;
    m_InnerException = innerException;
    m_StackTraceString = nullptr;
    m_Frames = nullptr;
    m_FrameCount = 0;
    m_HResult = hresult;
}

// Goes through the virtual slot registered as "get_Message" so that C++ callers also get an
// override's text. Calling MessageImpl directly would bypass the override.
String* Exception::get_Message()
{
    return CallVirtual<&Exception::MessageImpl>(this);
}

// Dispatches like get_Message, with StackTraceImpl as the base implementation.
String* Exception::get_StackTrace()
{
    return CallVirtual<&Exception::StackTraceImpl>(this);
}

// Follows the inner exceptions to the innermost one: for A wrapping B wrapping C it returns C, and
// for an exception without an inner one it returns the object itself. The loop ends only at a null
// link, so the chain must not be circular.
Exception* Exception::GetBaseException()
{
    Exception* current = this;
    while (current->m_InnerException)
        current = current->m_InnerException;
    return current;
}

// Replaces the captured trace with a copy of the given records, so the caller's vector need not
// outlive the call.
void Exception::SetCapturedFrames(const std::vector<CapturedFrame>& frames)
{
    // Text built from earlier frames must go, or StackTraceImpl would keep returning it.
    m_StackTraceString = nullptr;
    m_FrameCount = int32_t(frames.size());
    if (frames.empty())
    {
        // A null pointer makes StackTraceImpl report no trace at all instead of an empty string.
        m_Frames = nullptr;
        return;
    }
    // The records point at metadata and static texts only.
    void* memory = AllocateMemory(sizeof(CapturedFrame) * frames.size(), true);
    // A bytewise copy requires CapturedFrame to stay trivially copyable. Giving it a member such
    // as std::string would break this.
    std::memcpy(memory, frames.data(), sizeof(CapturedFrame) * frames.size());
    // Stored after the copy, so the field never points at a new block whose records are still
    // unfilled.
    m_Frames = memory;
}

// Returns the stored message, even an empty one. For null it composes a text from the object's
// class: a class Game.LoadError gives "Exception of type 'Game.LoadError' was thrown." That text
// is not stored, so it is built again on each call.
String* Exception::MessageImpl()
{
    if (m_Message)
        return m_Message;
    std::string text = std::string("Exception of type '") + GetClassFullName(GetClass()) + "' was thrown.";
    return String::New(text);
}

// Formats the captured frames on first use and keeps the string for later calls, until
// SetCapturedFrames clears it.
String* Exception::StackTraceImpl()
{
    if (m_StackTraceString)
        return m_StackTraceString;
    // Null, not an empty string, tells ExceptionToString to leave out the trace section.
    if (!m_Frames)
        return nullptr;
    // The runtime's raw form, one frame a line: "  at Ns.Class:Method(Types) [0x00000] in file:line".
    std::string text;
    const CapturedFrame* frames = GetCapturedFrames();
    for (int32_t i = 0; i < m_FrameCount; ++i)
    {
        // A record without a method has nothing to print. If that holds for all records, the
        // result is an empty string, not null.
        if (!frames[i].method)
            continue;
        // The separator goes before a frame, and only once there is text, so skipped records leave
        // no blank lines and the trace has no trailing newline.
        if (!text.empty())
            text += '\n';
        text += "  at ";
        AppendFrameText(text, frames[i].method);
        // The offset is fixed text, not a value taken from the record.
        text += " [0x00000] in ";
        if (frames[i].file)
        {
            text += frames[i].file;
            text += ':';
            text += std::to_string(frames[i].line);
        }
        else
            text += "<filename unknown>:0";
    }
    m_StackTraceString = String::NewLenient(text.data(), text.size());
    return m_StackTraceString;
}

// Joins class name, message, inner exception and trace in that order. An IOException "Save failed"
// around a TimeoutException "Late", neither with a trace, gives "System.IO.IOException: Save
// failed ---> System.TimeoutException: Late", then the end marker on its own line.
String* Exception::ExceptionToString()
{
    std::string text = GetClassFullName(GetClass());
    String* message = get_Message();
    // With a null or empty message the class name stands alone, without a dangling colon.
    if (message && message->get_Length() > 0)
        text += ": " + message->ToUtf8();
    // The inner exception formats itself, including its own trace and any deeper inner exception,
    // so all of that appears before the end marker.
    if (m_InnerException)
        text += " ---> " + ToUtf8(m_InnerException->ToString()) + "\n  --- End of inner exception stack trace ---";
    // The outer trace comes after the marker, which separates it from the frames of the inner
    // exception.
    if (String* trace = get_StackTrace())
        text += "\n" + trace->ToUtf8();
    return String::NewLenient(text.data(), text.size());
}

ArgumentException::ArgumentException() : SystemException(String::New("Value does not fall within the expected range."))
{
    m_ParamName = nullptr;
    // The code changes as the constructors run: 0x80131500 from Exception, 0x80131501 from
    // SystemException, then this one. Setting it in the body is what makes it last.
    set_HResult(int32_t(0x80070057));
}

// A null message is passed on as null, so the reader sees the text with the class name from
// MessageImpl, not the default text of the parameterless form.
ArgumentException::ArgumentException(String* message) : SystemException(message)
{
    m_ParamName = nullptr;
    set_HResult(int32_t(0x80070057));
}

ArgumentException::ArgumentException(String* message, Exception* innerException)
    : SystemException(message, innerException)
{
    m_ParamName = nullptr;
    set_HResult(int32_t(0x80070057));
}

// The parameter name becomes part of the stored message, so no get_Message override is needed. A
// null message with "index" gives "Value does not fall within the expected range.\nParameter name:
// index". Without a parameter name the message is passed on unchanged, even when null.
ArgumentException::ArgumentException(String* message, String* paramName)
    : SystemException(paramName ? String::Concat(MessageOrDefault(message, "Value does not fall within the expected range."),
                                                 String::Concat(String::New("\nParameter name: "), paramName))
                                : message)
{
    // Kept separately as well, so get_ParamName need not take the message apart.
    m_ParamName = paramName;
    set_HResult(int32_t(0x80070057));
}

ArgumentNullException::ArgumentNullException() : ArgumentException(String::New("Value cannot be null."))
{
    // Replaces the code set by ArgumentException. NullReferenceException uses the same value, so
    // the code alone does not tell the two apart.
    set_HResult(int32_t(0x80004003));
}

// The single string is the parameter name, not the message as in ArgumentException. Passing "key"
// gives "Value cannot be null.\nParameter name: key".
ArgumentNullException::ArgumentNullException(String* paramName)
    : ArgumentException(String::New("Value cannot be null."), paramName)
{
    set_HResult(int32_t(0x80004003));
}

// Takes the name first and the message second, the reverse of ArgumentException, so the two are
// swapped when forwarded.
ArgumentNullException::ArgumentNullException(String* paramName, String* message) : ArgumentException(message, paramName)
{
    set_HResult(int32_t(0x80004003));
}

ArgumentOutOfRangeException::ArgumentOutOfRangeException()
    : ArgumentException(String::New("Specified argument was out of the range of valid values."))
{
    set_HResult(int32_t(0x80131502));
}

// As in ArgumentNullException, a lone string names the parameter.
ArgumentOutOfRangeException::ArgumentOutOfRangeException(String* paramName)
    : ArgumentException(String::New("Specified argument was out of the range of valid values."), paramName)
{
    set_HResult(int32_t(0x80131502));
}

// The default is filled in before forwarding; otherwise a null message would get the more general
// text of ArgumentException.
ArgumentOutOfRangeException::ArgumentOutOfRangeException(String* paramName, String* message)
    : ArgumentException(MessageOrDefault(message, "Specified argument was out of the range of valid values."), paramName)
{
    set_HResult(int32_t(0x80131502));
}

// The string is the name of the object and is only woven into the message: "Stream" gives "Object
// name: 'Stream'." on the second line.
ObjectDisposedException::ObjectDisposedException(String* objectName)
    : InvalidOperationException(String::Concat(String::New("Cannot access a disposed object.\nObject name: '"),
                                               String::Concat(objectName, String::New("'."))))
{
    set_HResult(int32_t(0x80131622));
}

}

// Defines the three usual constructors of an exception class that adds no state. Parent must be
// the direct base and offer the string and string-with-inner forms. DefaultText serves only the
// parameterless constructor; a null message passed to the others stays null. A class with fields
// of its own needs handwritten constructors, as ArgumentException has, because nothing here
// initializes them.
#define ORRIN_DEFINE_EXCEPTION(Type, Parent, HResult, DefaultText)                                                 \
    Type::Type() : Parent(String::New(DefaultText))                                                                \
    {                                                                                                              \
        set_HResult(int32_t(HResult));                                                                             \
    }                                                                                                              \
    Type::Type(String* message) : Parent(message)                                                                  \
    {                                                                                                              \
        set_HResult(int32_t(HResult));                                                                             \
    }                                                                                                              \
    Type::Type(String* message, Exception* innerException) : Parent(message, innerException)                       \
    {                                                                                                              \
        set_HResult(int32_t(HResult));                                                                             \
    }

namespace System
{
// Every level writes its code in turn. An OverflowException passes through 0x80131500, 0x80131501
// and 0x80070216 before ending at 0x80131516.
ORRIN_DEFINE_EXCEPTION(SystemException, Exception, 0x80131501, "System error.")
ORRIN_DEFINE_EXCEPTION(ApplicationException, Exception, 0x80131600, "Error in the application.")
ORRIN_DEFINE_EXCEPTION(NullReferenceException, SystemException, 0x80004003,
                       "Object reference not set to an instance of an object.")
ORRIN_DEFINE_EXCEPTION(IndexOutOfRangeException, SystemException, 0x80131508,
                       "Index was outside the bounds of the array.")
ORRIN_DEFINE_EXCEPTION(InvalidCastException, SystemException, 0x80004002, "Specified cast is not valid.")
ORRIN_DEFINE_EXCEPTION(InvalidOperationException, SystemException, 0x80131509,
                       "Operation is not valid due to the current state of the object.")
ORRIN_DEFINE_EXCEPTION(NotSupportedException, SystemException, 0x80131515, "Specified method is not supported.")
ORRIN_DEFINE_EXCEPTION(NotImplementedException, SystemException, 0x80004001,
                       "The method or operation is not implemented.")
ORRIN_DEFINE_EXCEPTION(FormatException, SystemException, 0x80131537,
                       "One of the identified items was in an invalid format.")
ORRIN_DEFINE_EXCEPTION(ArithmeticException, SystemException, 0x80070216, "Overflow or underflow in the arithmetic operation.")
ORRIN_DEFINE_EXCEPTION(OverflowException, ArithmeticException, 0x80131516, "Arithmetic operation resulted in an overflow.")
ORRIN_DEFINE_EXCEPTION(DivideByZeroException, ArithmeticException, 0x80020012, "Attempted to divide by zero.")
ORRIN_DEFINE_EXCEPTION(OutOfMemoryException, SystemException, 0x8007000E,
                       "Insufficient memory to continue the execution of the program.")
ORRIN_DEFINE_EXCEPTION(ArrayTypeMismatchException, SystemException, 0x80131503,
                       "Attempted to access an element as a type incompatible with the array.")
ORRIN_DEFINE_EXCEPTION(MissingMethodException, SystemException, 0x80131513, "Attempted to access a missing method.")
ORRIN_DEFINE_EXCEPTION(RankException, SystemException, 0x80131517,
                       "Attempted to operate on an array with the incorrect number of dimensions.")
ORRIN_DEFINE_EXCEPTION(UnauthorizedAccessException, SystemException, 0x80070005, "Attempted to perform an unauthorized operation.")
ORRIN_DEFINE_EXCEPTION(TimeoutException, SystemException, 0x80131505, "The operation has timed out.")
ORRIN_DEFINE_EXCEPTION(MemberAccessException, SystemException, 0x8013151A, "Cannot access member.")
ORRIN_DEFINE_EXCEPTION(FieldAccessException, MemberAccessException, 0x80131507, "Attempted to access a field that is not accessible by the caller.")
namespace Collections::Generic
{
// Expanded inside the namespace of the class because the macro takes an unqualified name;
// SystemException is still found through the enclosing System namespace.
ORRIN_DEFINE_EXCEPTION(KeyNotFoundException, SystemException, 0x80131577,
                       "The given key was not present in the dictionary.")
}
namespace Reflection
{
ORRIN_DEFINE_EXCEPTION(TargetException, SystemException, 0x80131603, "Non-static method requires a target.")
ORRIN_DEFINE_EXCEPTION(TargetParameterCountException, SystemException, 0x8002000E, "Parameter count mismatch.")
ORRIN_DEFINE_EXCEPTION(AmbiguousMatchException, SystemException, 0x8000211D, "Ambiguous match found.")
}
namespace Security
{
ORRIN_DEFINE_EXCEPTION(SecurityException, SystemException, 0x8013150A, "Security error.")
}
namespace IO
{
// The three classes after this one derive from it, so code that handles IOException also receives
// them, while each still carries its own error code.
ORRIN_DEFINE_EXCEPTION(IOException, SystemException, 0x80131620, "I/O error occurred.")
ORRIN_DEFINE_EXCEPTION(FileNotFoundException, IOException, 0x80070002, "Unable to find the specified file.")
ORRIN_DEFINE_EXCEPTION(DirectoryNotFoundException, IOException, 0x80070003,
                       "Attempted to access a path that is not on the disk.")
ORRIN_DEFINE_EXCEPTION(EndOfStreamException, IOException, 0x80070026, "Attempted to read past the end of the stream.")
}
namespace Text::RegularExpressions
{
// Has the same error code as its parent TimeoutException, so only the class distinguishes a regex
// timeout.
ORRIN_DEFINE_EXCEPTION(RegexMatchTimeoutException, TimeoutException, 0x80131505,
                       "The RegEx engine has timed out while trying to match a pattern to an input string.")
}
}

// Describes the base class to the runtime: its fields, constructors and methods under the names
// that scripts see, which differ from the C++ member names in several places.
SCRIPT_DEFINE_CLASS_FLAGS(System::Exception, System::Object, "System", "Exception", ScriptRuntime::GetCorlibImage,
                          kTypePublic | kTypeSerializable)
{
    using System::Exception;
    using System::String;
    builder.Field<&Exception::m_Message>("_message", kFieldPrivate);
    builder.Field<&Exception::m_InnerException>("_innerException", kFieldPrivate);
    builder.Field<&Exception::m_StackTraceString>("_stackTraceString", kFieldPrivate);
    // The block holds pointers that mean nothing outside this process, so it is kept out of
    // serialization, and the count that belongs to it is marked the same way.
    builder.Field<&Exception::m_Frames>("_trace", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Exception::m_FrameCount>("_traceFrameCount", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Exception::m_HResult>("_HResult", kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<String*>();
    builder.Constructor<String*, Exception*>();
    // Family access limits the deserialization constructor to this class and classes derived from
    // it.
    builder.Constructor<System::Runtime::Serialization::SerializationInfo*, System::Runtime::Serialization::StreamingContext>(
        kMethodFamily);
    // The slot is bound to MessageImpl, not to the C++ get_Message. That getter dispatches through
    // this slot, so binding it here would make it call itself.
    builder.Virtual<&Exception::MessageImpl>("get_Message");
    builder.Virtual<&Exception::StackTraceImpl>("get_StackTrace");
    // Fills the ToString slot inherited from System.Object, so generic code that prints an object
    // gets the full exception text.
    builder.Override<&Exception::ExceptionToString>("ToString");
    builder.Method<&Exception::get_InnerException>("get_InnerException");
    builder.Method<&Exception::get_HResult>("get_HResult");
    // Registered as a plain method, unlike the message and trace getters, so derived classes do
    // not override it.
    builder.Method<&Exception::GetBaseException>("GetBaseException");
}

// Registers a class whose constructors come from ORRIN_DEFINE_EXCEPTION, exposing the same three
// forms. It is expanded outside namespace System, so the C++ types must be fully qualified, while
// the script namespace is passed separately in dotted form.
#define ORRIN_REGISTER_EXCEPTION(Type, Parent, Namespace, Name)                                                   \
    SCRIPT_DEFINE_CLASS_FLAGS(Type, Parent, Namespace, Name, ScriptRuntime::GetCorlibImage,                      \
                              kTypePublic | kTypeSerializable)                                                   \
    {                                                                                                            \
        builder.Constructor<>();                                                                                 \
        builder.Constructor<System::String*>();                                                                  \
        builder.Constructor<System::String*, System::Exception*>();                                              \
    }

// Parent must name the same base as the C++ class, or script casts and catch clauses would
// disagree with the C++ hierarchy. A new exception of this kind needs an entry here as well as a
// constructor definition above.
ORRIN_REGISTER_EXCEPTION(System::SystemException, System::Exception, "System", "SystemException")
ORRIN_REGISTER_EXCEPTION(System::ApplicationException, System::Exception, "System", "ApplicationException")
ORRIN_REGISTER_EXCEPTION(System::NullReferenceException, System::SystemException, "System", "NullReferenceException")
ORRIN_REGISTER_EXCEPTION(System::IndexOutOfRangeException, System::SystemException, "System", "IndexOutOfRangeException")
ORRIN_REGISTER_EXCEPTION(System::InvalidCastException, System::SystemException, "System", "InvalidCastException")
ORRIN_REGISTER_EXCEPTION(System::InvalidOperationException, System::SystemException, "System", "InvalidOperationException")
ORRIN_REGISTER_EXCEPTION(System::NotSupportedException, System::SystemException, "System", "NotSupportedException")
ORRIN_REGISTER_EXCEPTION(System::NotImplementedException, System::SystemException, "System", "NotImplementedException")
ORRIN_REGISTER_EXCEPTION(System::FormatException, System::SystemException, "System", "FormatException")
ORRIN_REGISTER_EXCEPTION(System::ArithmeticException, System::SystemException, "System", "ArithmeticException")
ORRIN_REGISTER_EXCEPTION(System::OverflowException, System::ArithmeticException, "System", "OverflowException")
ORRIN_REGISTER_EXCEPTION(System::DivideByZeroException, System::ArithmeticException, "System", "DivideByZeroException")
ORRIN_REGISTER_EXCEPTION(System::OutOfMemoryException, System::SystemException, "System", "OutOfMemoryException")
ORRIN_REGISTER_EXCEPTION(System::ArrayTypeMismatchException, System::SystemException, "System", "ArrayTypeMismatchException")
ORRIN_REGISTER_EXCEPTION(System::RankException, System::SystemException, "System", "RankException")
ORRIN_REGISTER_EXCEPTION(System::MissingMethodException, System::SystemException, "System", "MissingMethodException")
ORRIN_REGISTER_EXCEPTION(System::Collections::Generic::KeyNotFoundException, System::SystemException,
                         "System.Collections.Generic", "KeyNotFoundException")
ORRIN_REGISTER_EXCEPTION(System::Reflection::TargetException, System::SystemException, "System.Reflection", "TargetException")
ORRIN_REGISTER_EXCEPTION(System::Reflection::TargetParameterCountException, System::SystemException, "System.Reflection",
                         "TargetParameterCountException")
ORRIN_REGISTER_EXCEPTION(System::Security::SecurityException, System::SystemException, "System.Security", "SecurityException")
ORRIN_REGISTER_EXCEPTION(System::UnauthorizedAccessException, System::SystemException, "System", "UnauthorizedAccessException")
ORRIN_REGISTER_EXCEPTION(System::TimeoutException, System::SystemException, "System", "TimeoutException")
ORRIN_REGISTER_EXCEPTION(System::MemberAccessException, System::SystemException, "System", "MemberAccessException")
ORRIN_REGISTER_EXCEPTION(System::FieldAccessException, System::MemberAccessException, "System", "FieldAccessException")
ORRIN_REGISTER_EXCEPTION(System::Reflection::AmbiguousMatchException, System::SystemException, "System.Reflection",
                         "AmbiguousMatchException")
ORRIN_REGISTER_EXCEPTION(System::IO::IOException, System::SystemException, "System.IO", "IOException")
ORRIN_REGISTER_EXCEPTION(System::IO::FileNotFoundException, System::IO::IOException, "System.IO", "FileNotFoundException")
ORRIN_REGISTER_EXCEPTION(System::IO::DirectoryNotFoundException, System::IO::IOException, "System.IO",
                         "DirectoryNotFoundException")
ORRIN_REGISTER_EXCEPTION(System::IO::EndOfStreamException, System::IO::IOException, "System.IO", "EndOfStreamException")
ORRIN_REGISTER_EXCEPTION(System::Text::RegularExpressions::RegexMatchTimeoutException, System::TimeoutException,
                         "System.Text.RegularExpressions", "RegexMatchTimeoutException")

SCRIPT_DEFINE_CLASS_FLAGS(System::ArgumentException, System::SystemException, "System", "ArgumentException",
                          ScriptRuntime::GetCorlibImage, kTypePublic | kTypeSerializable)
{
    using System::ArgumentException;
    using System::String;
    // The only field this class adds to the inherited exception state.
    builder.Field<&ArgumentException::m_ParamName>("m_paramName", kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<String*>();
    builder.Constructor<String*, System::Exception*>();
    // Here the order is message, then parameter name.
    builder.Constructor<String*, String*>();
    builder.Method<&ArgumentException::get_ParamName>("get_ParamName");
}

SCRIPT_DEFINE_CLASS_FLAGS(System::ArgumentNullException, System::ArgumentException, "System", "ArgumentNullException",
                          ScriptRuntime::GetCorlibImage, kTypePublic | kTypeSerializable)
{
    builder.Constructor<>();
    // Scripts pass the parameter name here, not a message.
    builder.Constructor<System::String*>();
    // Parameter name first, then message. The signature matches the two-string form of
    // ArgumentException, so the runtime cannot catch swapped arguments.
    builder.Constructor<System::String*, System::String*>();
}

SCRIPT_DEFINE_CLASS_FLAGS(System::ArgumentOutOfRangeException, System::ArgumentException, "System",
                          "ArgumentOutOfRangeException", ScriptRuntime::GetCorlibImage, kTypePublic | kTypeSerializable)
{
    builder.Constructor<>();
    builder.Constructor<System::String*>();
    // Uses the order of ArgumentNullException: parameter name, then message.
    builder.Constructor<System::String*, System::String*>();
}

SCRIPT_DEFINE_CLASS_FLAGS(System::ObjectDisposedException, System::InvalidOperationException, "System",
                          "ObjectDisposedException", ScriptRuntime::GetCorlibImage, kTypePublic | kTypeSerializable)
{
    // The sole registered constructor, so a script creating this exception has to pass an object
    // name argument.
    builder.Constructor<System::String*>();
}
