/*
 * Keeps a per-thread linked list of the script methods being run and turns it into stack traces.
 * ScopedFrame objects link records that live inside them, holding just pointers and a line number.
 * The costly part, finding the method's metadata, waits until CaptureStack walks the list and
 * resolves each record. AppendFrameText then writes a resolved method as text.
 */
#include "Platform/ScriptRuntime/ShadowStack.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"

#include <cstring>
#include <string>

namespace ScriptRuntime
{

namespace Detail
{
// The innermost record of this thread, or null outside script code; previous leads outwards from
// it.
constinit thread_local FrameRecord* t_TopFrame = nullptr;
}

namespace
{

// The parameter count in a compiler signature such as "void Game::Player::Jump(float, bool)".
int32_t ParameterCountOf(const char* signature, const char* name)
{
    if (!signature || !name)
        return -1;
    const size_t nameLength = std::strlen(name);
    const char* open = nullptr;
    // The name counts only where '(' follows it directly. In "void Game::Jumper::Jump(float)" the
    // search for "Jump" first hits "Jumper", goes on, and stops at the method itself.
    for (const char* p = std::strstr(signature, name); p; p = std::strstr(p + 1, name))
    {
        if (p[nameLength] == '(')
        {
            open = p + nameLength;
            break;
        }
    }
    if (!open)
        return -1;
    // Only commas outside nested brackets separate parameters: "(float, bool)" has one and gives
    // 2, "(Map<int, float>)" has none at depth 0 and gives 1. The flag any tells one parameter
    // from an empty list, which gives 0.
    int depth = 0;
    int32_t count = 0;
    bool any = false;
    for (const char* p = open + 1; *p; ++p)
    {
        const char c = *p;
        if (c == '(' || c == '<' || c == '[')
            ++depth;
        else if (c == ')' || c == '>' || c == ']')
        {
            if (depth == 0)
                return any ? count + 1 : 0;
            --depth;
        }
        else if (c == ',' && depth == 0)
            ++count;
        else if (c != ' ')
            any = true;
    }
    return -1;
}

// "Ns::Sub::Class::Method(...)" in a compiler signature: the class by its script name and the method's name.
Class* ClassFromSignature(const char* signature, std::string& methodName)
{
    if (!signature)
        return nullptr;
    const char* open = std::strchr(signature, '(');
    if (!open)
        return nullptr;
    // Walks back from the parameter list to the end of the return type. "void
    // Game::Player::Jump(float, bool)" leaves "Game::Player::Jump", which splits into method
    // "Jump", class "Player" and namespace "Game".
    const char* start = open;
    while (start > signature && start[-1] != ' ' && start[-1] != '*' && start[-1] != '&')
        --start;
    std::string qualified(start, open);
    size_t last = qualified.rfind("::");
    // A free function in no namespace has no owner to look up.
    if (last == std::string::npos)
        return nullptr;
    methodName = qualified.substr(last + 2);
    std::string owner = qualified.substr(0, last);
    size_t classStart = owner.rfind("::");
    std::string className = classStart == std::string::npos ? owner : owner.substr(classStart + 2);
    // "Ns::Sub" is the script namespace "Ns.Sub".
    std::string nameSpace;
    if (classStart != std::string::npos)
        for (size_t i = 0; i < classStart; ++i)
        {
            if (owner[i] == ':' && i + 1 < classStart && owner[i + 1] == ':')
            {
                nameSpace += '.';
                ++i;
            }
            else
                nameSpace += owner[i];
        }
    // If several images have a class of this name, the first in the list is taken.
    for (Image* image : GetImages())
        if (Class* klass = image->FindClass(nameSpace.c_str(), className.c_str()))
            return klass;
    return nullptr;
}

// Tries the surest source first: the method stored by an invocation, then the class getter with
// the function name, and last the compiler signature alone. Null means that no metadata was found.
const MethodInfo* ResolveFrame(const FrameRecord& record)
{
    if (record.method)
        return record.method;
    if (record.classGetter && record.functionName)
    {
        Class* klass = record.classGetter();
        int32_t count = ParameterCountOf(record.signature, record.functionName);
        if (const MethodInfo* method = FindMethod(klass, record.functionName, count, kFindDeclaredOnly))
            return method;
        // No method has the counted number of parameters, so the name alone decides; -1 leaves the
        // count open.
        return FindMethod(klass, record.functionName, -1, kFindDeclaredOnly);
    }
    std::string methodName;
    if (Class* klass = ClassFromSignature(record.signature, methodName))
    {
        int32_t count = ParameterCountOf(record.signature, methodName.c_str());
        if (const MethodInfo* method = FindMethod(klass, methodName.c_str(), count, kFindDeclaredOnly))
            return method;
    }
    return nullptr;
}
}

ScopedFrame::ScopedFrame(Class* (*classGetter)(), const char* functionName, const SourceLocation& location)
{
    // The body of a method just invoked through the runtime adds its position to the invocation's frame.
    FrameRecord* top = Detail::t_TopFrame;
    // Without this merge an invoked method would appear twice in a trace. Once file is set the
    // test fails, so a recursive direct call gets a frame of its own. The names are compared
    // first, so the class getter runs only when they match.
    if (top && top->method && !top->file && std::strcmp(top->method->name, functionName) == 0 &&
        top->method->declaringClass == classGetter())
    {
        top->file = location.file_name();
        top->line = location.line();
        return;
    }
    m_Record.method = nullptr;
    m_Record.classGetter = classGetter;
    m_Record.functionName = functionName;
    m_Record.signature = location.function_name();
    m_Record.file = location.file_name();
    m_Record.line = location.line();
    // The record must point to the old top before it becomes the top, or the outer frames would be
    // lost from the list.
    m_Record.previous = top;
    Detail::t_TopFrame = &m_Record;
}

ScopedFrame::ScopedFrame(const SourceLocation& location)
{
    m_Record.method = nullptr;
    // With neither getter nor name, ResolveFrame has to work out class and method from the
    // signature.
    m_Record.classGetter = nullptr;
    m_Record.functionName = nullptr;
    m_Record.signature = location.function_name();
    m_Record.file = location.file_name();
    m_Record.line = location.line();
    m_Record.previous = Detail::t_TopFrame;
    Detail::t_TopFrame = &m_Record;
}

// The result runs from the innermost frame outwards; skip drops that many innermost frames, and a
// skip beyond the depth gives an empty result.
std::vector<CapturedFrame> CaptureStack(int skip)
{
    std::vector<CapturedFrame> frames;
    for (FrameRecord* record = Detail::t_TopFrame; record; record = record->previous)
    {
        if (skip > 0)
        {
            --skip;
            continue;
        }
        // A frame whose method cannot be resolved is kept with a null method, so the depth of the
        // trace stays right. Without a file the line is 0.
        frames.push_back(CapturedFrame{ResolveFrame(*record), record->file, record->file ? int32_t(record->line) : 0});
    }
    return frames;
}

int GetStackDepth()
{
    int depth = 0;
    for (FrameRecord* record = Detail::t_TopFrame; record; record = record->previous)
        ++depth;
    return depth;
}

void AppendFrameText(std::string& out, const MethodInfo* method)
{
    Class* klass = method->declaringClass;
    if (klass->nameSpace && *klass->nameSpace)
    {
        out += klass->nameSpace;
        out += '.';
    }
    out += klass->name;
    out += ':';
    out += method->name;
    out += '(';
    for (int32_t i = 0; i < method->parameterCount; ++i)
    {
        if (i)
            out += ", ";
        RuntimeType* type = method->GetParameterType(i);
        // A parameter without a known class adds no text, but its separator stays, so the number
        // of parameters can still be read.
        if (type && type->klass)
        {
            out += type->klass->name;
            if (type->byRef)
                out += '&';
        }
    }
    out += ')';
}

}
