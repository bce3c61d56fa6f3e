/*
 * Gives the "corlib.dll" image its content: PopulateCorlib is the function handed to the image
 * definition at the end. It first touches the classes that exist as C++ types through Declare,
 * then asks for the closure class, and last names the generic definitions, which have no C++ type
 * in these lists. A built-in class that should be listed without depending on other code to use it
 * gets its entry here, and its header among the includes.
 */
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/AsyncResult.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"
#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/Cryptography.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/Globalization.h"
#include "Platform/ScriptRuntime/Corlib/Guid.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Math.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/Regex.h"
#include "Platform/ScriptRuntime/Corlib/Serialization.h"
#include "Platform/ScriptRuntime/Corlib/Stack.h"
#include "Platform/ScriptRuntime/Corlib/StackTrace.h"
#include "Platform/ScriptRuntime/Corlib/Stream.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "Platform/ScriptRuntime/Corlib/StringComparer.h"
#include "Platform/ScriptRuntime/Corlib/TextReader.h"
#include "Platform/ScriptRuntime/Corlib/TimeSpan.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Image.h"

// The core class library's image and the list of its classes.

namespace ScriptRuntime
{

namespace
{
// Calls ClassOf for each type in the pack, from left to right, and drops the results; the calls
// are made for their effect alone. Naming a type here also makes the compiler instantiate ClassOf
// for it, so a type without a script class definition shows up when the program is built.
template <class... T>
void Declare()
{
    (ClassOf<T>(), ...);
}

// The lists are split by subject, and the split has no effect on the result. The using directive
// lets the entries leave out the leading System and keeps those names inside this function.
void PopulateCorlib()
{
    using namespace System;
    Declare<Object, ValueType, Enum, String, Array, Type, Attribute, Delegate, MulticastDelegate, System::Action<>,
            IDisposable, IComparable, IFormatProvider, Collections::IEnumerator, Collections::IEnumerable,
            Collections::ICollection, Collections::IList, Collections::IDictionary, Collections::IDictionaryEnumerator,
            Collections::DictionaryEntry, Collections::IComparer, Collections::Stack, Text::StringBuilder,
            FlagsAttribute, StringComparison, StringSplitOptions, Globalization::NumberStyles, Globalization::CultureInfo,
            Text::Encoding, Text::UTF8Encoding, Diagnostics::StackTrace, Diagnostics::StackFrame,
            Reflection::MemberInfo, Reflection::MethodBase, Reflection::MethodInfo, Reflection::ParameterInfo,
            Reflection::FieldInfo, Runtime::Serialization::SerializationInfo, Runtime::Serialization::StreamingContext,
            CoroutineEnumerator, IAsyncResult, AsyncCallback, Runtime::Remoting::Messaging::AsyncResult>();
    // Exceptions are not all in this list: those for input and output, regular expressions and
    // ambiguous matches stand beside the classes they belong to further down.
    Declare<Exception, SystemException, ApplicationException, ArgumentException, ArgumentNullException,
            ArgumentOutOfRangeException, NullReferenceException, IndexOutOfRangeException, InvalidCastException,
            InvalidOperationException, ObjectDisposedException, NotSupportedException, NotImplementedException,
            FormatException, ArithmeticException, OverflowException, DivideByZeroException, OutOfMemoryException,
            ArrayTypeMismatchException, RankException, MissingMethodException,
            Collections::Generic::KeyNotFoundException, Reflection::TargetException,
            Reflection::TargetParameterCountException, Security::SecurityException>();
    // C++ built-in types stand for the script primitives here, with char16_t as the UTF-16
    // character. The void entry works because Declare uses T only as a template argument and
    // creates no value of it.
    Declare<bool, char16_t, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double,
            void*, void>();
    // Both the abstract hash classes and the concrete ones are listed, since the Create functions
    // return objects of the concrete classes.
    Declare<Math, MidpointRounding, Random, TimeSpan, DateTime, DateTimeKind, DayOfWeek, DateTimeOffset,
            Globalization::DateTimeStyles, Guid, Convert, BitConverter, StringComparer, Text::ASCIIEncoding,
            Security::Cryptography::HashAlgorithm, Security::Cryptography::MD5, Security::Cryptography::SHA1,
            Security::Cryptography::SHA256, Security::Cryptography::MD5CryptoServiceProvider,
            Security::Cryptography::SHA1CryptoServiceProvider, Security::Cryptography::SHA1Managed,
            Security::Cryptography::SHA256Managed>();
    Declare<IO::Stream, IO::FileStream, IO::MemoryStream, IO::SeekOrigin, IO::FileMode, IO::FileAccess, IO::Path,
            IO::File, IO::Directory, IO::TextReader, IO::StringReader, IO::StreamReader, IO::IOException,
            IO::FileNotFoundException, IO::DirectoryNotFoundException, IO::EndOfStreamException,
            UnauthorizedAccessException, TimeoutException, MemberAccessException, FieldAccessException>();
    Declare<Text::RegularExpressions::Regex, Text::RegularExpressions::RegexOptions, Text::RegularExpressions::Match,
            Text::RegularExpressions::Group, Text::RegularExpressions::Capture,
            Text::RegularExpressions::GroupCollection, Text::RegularExpressions::MatchCollection,
            Text::RegularExpressions::MatchEvaluator, Text::RegularExpressions::RegexMatchTimeoutException,
            Reflection::BindingFlags, Reflection::PropertyInfo, Reflection::Assembly, Reflection::AmbiguousMatchException,
            AppDomain, Activator>();
    // Called for its effect like the entries above; the returned class is not needed here.
    GetClosureClass();
    // These two are the parents passed to the generic definitions below: Object for the
    // collections, MulticastDelegate for the delegates.
    Class* object = Object::GetScriptClass();
    Class* multicast = MulticastDelegate::GetScriptClass();
    // Generic definitions are listed even before C++ code uses an instance of them.
    for (const char* name : {"List`1", "Dictionary`2", "HashSet`1", "Queue`1", "Stack`1"})
        GetGenericDefinition("System.Collections.Generic", name, object);
    // .NET metadata marks an interface as abstract too, so both flags are set. They describe the
    // type to scripts, while kClassInterface is passed separately as a trait of the class.
    constexpr uint32_t kInterface = kTypePublic | kTypeInterface | kTypeAbstract;
    // The number after the backquote is the count of type parameters, as in .NET names, so it is
    // part of the name and must match in a lookup. The parent is null because an interface has no
    // base class.
    for (const char* name : {"IEnumerable`1", "IEnumerator`1", "IComparer`1", "IEqualityComparer`1"})
        GetGenericDefinition(&GetCorlibImage, "System.Collections.Generic", name, nullptr, kInterface, kClassInterface);
    GetGenericDefinition(&GetCorlibImage, "System", "IComparable`1", nullptr, kInterface, kClassInterface);
    // The pair is a value type, so it takes GetValueTypeClass as its parent and carries the
    // matching trait; with Object as its parent it would be described as a reference type.
    GetGenericDefinition(&GetCorlibImage, "System.Collections.Generic", "KeyValuePair`2", GetValueTypeClass(),
                         kTypePublic | kTypeSealed | kTypeSerializable, kClassValueType);
    // The number counts all type parameters, and for Func that includes the result: "Func`1" takes
    // no arguments and "Func`5" takes four. The Action without parameters is not generic and is
    // declared in the first list as System::Action<>.
    for (const char* name : {"Action`1", "Action`2", "Action`3", "Action`4", "Func`1", "Func`2", "Func`3", "Func`4",
                             "Func`5", "Comparison`1", "Predicate`1", "Converter`2"})
        GetGenericDefinition("System", name, multicast);
}
}

// Ties the image name to the function that fills it. GetCorlibImage is the same accessor that the
// class definitions and the longer GetGenericDefinition calls refer to.
SCRIPT_DEFINE_IMAGE(GetCorlibImage, "corlib.dll", PopulateCorlib)

}
