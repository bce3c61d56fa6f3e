/*
 * Checks arguments and raises script exceptions whose messages name the parameter and the calling
 * function. A check first resolves the member's name, and raises an ApplicationException if the
 * text is not a member expression or the type does not suit the check. Only then does it judge the
 * value, raising ArgumentNullException or ArgumentException. Types are told apart at compile time,
 * yet a call with an unsuitable type still compiles and raises when it runs.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/SourceLocation.h"

#include <cstdint>
#include <string>
#include <type_traits>

// Argument checks that name the member they were given, its type and the function that called them. A member is
// handed over as ARGUMENT_MEMBER(member), which keeps the text written, the member's declared type and its value;
// the caller's name comes from where the check is called.
//
//   void Loader::Open(System::String* path) { RevuRizad::Promise::Argument::StringNotNullOrEmpty(ARGUMENT_MEMBER(path)); }

namespace RevuRizad::Promise
{

// What a check knows of its parameter.
template <class T>
struct ArgumentMember
{
    // ARGUMENT_MEMBER fills this with a string literal, which lives as long as the program; text
    // supplied by hand must outlast the check.
    const char* text; // as written at the call
    T value;
};

// Removing const and the reference matters to the exact type tests below: a const int32_t&
// parameter becomes ArgumentMember<int32_t>, which ArrayIndex accepts.
#define ARGUMENT_MEMBER(member) \
    ::RevuRizad::Promise::ArgumentMember<std::remove_cvref_t<decltype(member)>> { #member, (member) }

namespace Detail
{
// The member's own name when the text names one (an identifier, or a path of them joined by '.' or "->"), else
// empty.
std::string ArgumentMemberName(const char* text);
// The function's bare name from a compiler's signature text ("void Game::Loader::Open(int)" gives "Open").
std::string ArgumentCallerName(const ScriptRuntime::SourceLocation& caller);
// The script type's short name ("String", "Int32").
std::string ArgumentTypeName(ScriptRuntime::Class* klass);

template <class T>
std::string ArgumentTypeNameOf()
{
    return ArgumentTypeName(ScriptRuntime::ClassOf<T>());
}

// Being noreturn, these let a check carry on after a failed test without an else: the length of a
// string is read only once the null case has thrown.
[[noreturn]] void RaiseArgumentMisuse(const std::string& message);
[[noreturn]] void RaiseArgument(const std::string& message, const std::string& parameterName);
[[noreturn]] void RaiseArgumentNull(const std::string& parameterName, const std::string& message);
} // namespace Detail

// Holds no state; the checks are static. Their caller argument defaults to the place of the call,
// so a helper that wraps a check should take a SourceLocation in the same way and pass it on, or
// the message will name the helper.
class Argument : public System::Object
{
    SCRIPT_CLASS(Argument)
public:
    Argument() {}

    // Null raises ArgumentNullException and a string of length 0 raises ArgumentException, so a
    // handler can tell the two apart.
    template <class T>
    static void StringNotNullOrEmpty(const ArgumentMember<T>& parameter,
                                     ScriptRuntime::SourceLocation caller = ScriptRuntime::SourceLocation::current())
    {
        const std::string name = Member(parameter, "StringNotNullOrEmpty");
        // This has to be if constexpr: the other branch calls get_Length on the value, which would
        // not compile for a type such as int32_t.
        if constexpr (!std::is_same_v<T, System::String*>)
            Detail::RaiseArgumentMisuse("StringNotNullOrEmpty can only be used with string arguments, type was " +
                                        Detail::ArgumentTypeNameOf<T>());
        else
        {
            if (!parameter.value)
                Detail::RaiseArgumentNull(name, "Parameter type: " + Detail::ArgumentTypeNameOf<T>() +
                                                    ", Function: " + Detail::ArgumentCallerName(caller));
            if (parameter.value->get_Length() == 0)
                Detail::RaiseArgument("Empty string parameter. Function: " + Detail::ArgumentCallerName(caller), name);
        }
    }

    // Tests the lower bound only: -1 raises, and 0 or any larger index passes.
    template <class T>
    static void ArrayIndex(const ArgumentMember<T>& parameter,
                           ScriptRuntime::SourceLocation caller = ScriptRuntime::SourceLocation::current())
    {
        const std::string name = IndexMember(parameter);
        // For other types IndexMember has already raised; leaving the comparison out keeps them
        // compiling.
        if constexpr (std::is_same_v<T, int32_t>)
            if (parameter.value < 0)
                Detail::RaiseArgument(
                    "Negative array index is invalid. Function: " + Detail::ArgumentCallerName(caller), name);
    }

    // The maximum is an element count, so it is itself out of range: with 4, index 3 passes and 4
    // raises. A count of 0 refuses any index.
    template <class T>
    static void ArrayIndex(const ArgumentMember<T>& parameter, int32_t maxArrayElements,
                           ScriptRuntime::SourceLocation caller = ScriptRuntime::SourceLocation::current())
    {
        const std::string name = IndexMember(parameter);
        if constexpr (std::is_same_v<T, int32_t>)
        {
            if (parameter.value < 0)
                Detail::RaiseArgument("Negative array index is invalid. Index: " + std::to_string(parameter.value) +
                                          ", Function: " + Detail::ArgumentCallerName(caller),
                                      name);
            if (parameter.value >= maxArrayElements)
                Detail::RaiseArgument(
                    "Array access out of bounds index is invalid. Max should be: " + std::to_string(maxArrayElements) +
                        ", Index is: " + std::to_string(parameter.value) +
                        ", Function: " + Detail::ArgumentCallerName(caller),
                    name);
        }
    }

    // Raises when condition() is false.
    template <class T, class Condition>
    static void Invariant(const ArgumentMember<T>& parameter, Condition condition,
                          ScriptRuntime::SourceLocation caller = ScriptRuntime::SourceLocation::current())
    {
        const std::string name = Member(parameter, "NotNull");
        // The condition runs once and is not given the value, so it has to capture what it tests.
        if (condition())
            return;
        Detail::RaiseArgument(Detail::ArgumentTypeNameOf<T>() + " parameter failed invariant condition, Function: " +
                                  Detail::ArgumentCallerName(caller),
                              name);
    }

    template <class T>
    static void NotNull(const ArgumentMember<T>& parameter,
                        ScriptRuntime::SourceLocation caller = ScriptRuntime::SourceLocation::current())
    {
        const std::string name = Member(parameter, "NotNull");
        // Only raw pointers are compared. A value of another type passes, though its text must
        // still name a member.
        if constexpr (std::is_pointer_v<T>)
            if (parameter.value == nullptr)
                Detail::RaiseArgumentNull(name, "Parameter type: " + Detail::ArgumentTypeNameOf<T>() +
                                                    ", Function: " + Detail::ArgumentCallerName(caller));
    }

private:
    // Never returns an empty name, so the checks can use the result in a message without testing
    // it.
    template <class T>
    static std::string Member(const ArgumentMember<T>& parameter, const char* check)
    {
        std::string name = Detail::ArgumentMemberName(parameter.text);
        if (name.empty())
            Detail::RaiseArgumentMisuse(std::string("Can only use a member expression with Argument.") + check + ".");
        return name;
    }
    // Both ArrayIndex overloads come through here before reading the value. The type must be
    // exactly int32_t; int64_t or uint32_t raises.
    template <class T>
    static std::string IndexMember(const ArgumentMember<T>& parameter)
    {
        std::string name = Member(parameter, "ArrayIndex");
        if constexpr (!std::is_same_v<T, int32_t>)
            Detail::RaiseArgumentMisuse("ArrayIndex can only be used with int arguments, type was " +
                                        Detail::ArgumentTypeNameOf<T>());
        return name;
    }
};

} // namespace RevuRizad::Promise
