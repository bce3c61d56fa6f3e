/*
 * Works out the names that argument checks put in their messages, and throws the script
 * exceptions. Two parsers work on plain text, one on a member expression as written and one on a
 * function signature, and each cuts its input down to the last bare name. The Raise functions turn
 * the finished text into script strings, which keeps the throwing code out of the header's
 * templates.
 */
#include "Game/Sequencer/Kit/Argument.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cctype>

namespace RevuRizad::Promise::Detail
{

namespace
{
bool IsArgumentIdentifier(const std::string& part)
{
    // The character functions are undefined for negative values other than EOF, so a char is cast
    // to unsigned first.
    if (part.empty() || !(std::isalpha(static_cast<unsigned char>(part[0])) || part[0] == '_'))
        return false;
    for (char c : part)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}
} // namespace

// "this->loader.path" is checked as this, loader and path, and gives "path". "items[0]" or "Get()"
// has a segment that is no identifier and gives an empty string, as null does.
std::string ArgumentMemberName(const char* text)
{
    std::string path;
    for (const char* c = text ? text : ""; *c; ++c)
        if (!std::isspace(static_cast<unsigned char>(*c)))
            path += *c;
    std::string last;
    size_t start = 0;
    // The test includes equality so that an empty last segment, as in "loader.", is still looked
    // at and refused.
    while (start <= path.size())
    {
        size_t end = start;
        while (end < path.size() && path[end] != '.' && path.compare(end, 2, "->") != 0)
            ++end;
        last = path.substr(start, end - start);
        if (!IsArgumentIdentifier(last))
            return "";
        if (end == path.size())
            break;
        start = end + (path[end] == '.' ? 1 : 2);
    }
    return last;
}

// "void Game::Box<T>::Open<int>(int) const [with T = int]" loses the bracketed tail, then "(int)
// const", then "<int>", then everything up to the last "::", leaving "Open".
std::string ArgumentCallerName(const ScriptRuntime::SourceLocation& caller)
{
    // The name stands before the last parameter list; scopes, local classes and template arguments come before
    // it, and " [with ...]", qualifiers or a lambda after it.
    std::string name = caller.function_name();
    const size_t with = name.find(" [with ");
    if (with != std::string::npos)
        name.erase(with);
    // A lambda is named after the function it stands in.
    const size_t lambda = name.find("::<lambda");
    if (lambda != std::string::npos)
        name.erase(lambda);
    const size_t close = name.rfind(')');
    if (close != std::string::npos)
    {
        int depth = 0;
        // Counting depth backwards finds the bracket that opens the whole list, even when a
        // parameter has brackets of its own: "void Run(void (*)(int))" is cut to "void Run".
        for (size_t i = close + 1; i-- > 0;)
        {
            depth += name[i] == ')' ? 1 : name[i] == '(' ? -1 : 0;
            if (depth == 0)
            {
                name.erase(i);
                break;
            }
        }
    }
    // Template arguments have to go before the scope search, since "Open<Game::Loader>" holds a
    // "::" of its own.
    if (!name.empty() && name.back() == '>')
    {
        int depth = 0;
        for (size_t i = name.size(); i-- > 0;)
        {
            depth += name[i] == '>' ? 1 : name[i] == '<' ? -1 : 0;
            if (depth == 0)
            {
                name.erase(i);
                break;
            }
        }
    }
    const size_t scope = name.rfind("::");
    if (scope != std::string::npos)
        name.erase(0, scope + 2);
    // A function without a scope still has its return type in front.
    const size_t space = name.rfind(' ');
    if (space != std::string::npos)
        name.erase(0, space + 1);
    return name;
}

std::string ArgumentTypeName(ScriptRuntime::Class* klass)
{
    return klass && klass->name ? klass->name : "Object";
}

void RaiseArgumentMisuse(const std::string& message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::ApplicationException>(System::String::New(message)));
}

void RaiseArgument(const std::string& message, const std::string& parameterName)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::ArgumentException>(System::String::New(message),
                                                                       System::String::New(parameterName)));
}

// The two exceptions take their strings in opposite orders: the name comes first here, the message
// first in ArgumentException.
void RaiseArgumentNull(const std::string& parameterName, const std::string& message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::ArgumentNullException>(System::String::New(parameterName),
                                                                           System::String::New(message)));
}

} // namespace RevuRizad::Promise::Detail

// The checks are compiled where they are called, with the caller's member and name.
SCRIPT_DEFINE_CLASS(RevuRizad::Promise::Argument, System::Object, "RevuRizad.Promise", "Argument", Game::GetScriptImage)
{
}
