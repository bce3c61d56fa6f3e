#pragma once

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApiTest.h"

// The script runtime with the script API's bindings registered, as the player registers them at start-up.
class BindingTest : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        RegisterScriptApiBindings();
    }
};

// Captures the engine log while alive and keeps it off the console.
class LogCapture
{
public:
    LogCapture()
    {
        Entries().clear();
        SetLogMessageCallback(&Capture, true);
        SetLogPrintHook(&Silence);
    }
    ~LogCapture()
    {
        SetLogMessageCallback(nullptr, false);
        SetLogPrintHook(nullptr);
    }
    struct Entry
    {
        std::string message;
        LogType type;
        std::string stackTrace;
    };
    const std::vector<Entry>& entries() const { return Entries(); }
    bool Contains(const std::string& part) const
    {
        for (const Entry& e : Entries())
            if (e.message.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    static std::vector<Entry>& Entries()
    {
        static std::vector<Entry> entries;
        return entries;
    }
    static void Capture(const std::string& message, const std::string& stackTrace, LogType type)
    {
        Entries().push_back({message, type, stackTrace});
    }
    static int Silence(int, const char*, va_list) { return 0; }
};

// The message of the script exception that the call raises, "(nothing raised)" when it returns.
template <class F>
std::string RaisedMessage(F&& f)
{
    try
    {
        f();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return ScriptRuntime::ToUtf8(e.GetException()->get_Message());
    }
    return "(nothing raised)";
}

// The class name of the script exception that the call raises, empty when it returns.
template <class F>
std::string RaisedClass(F&& f)
{
    try
    {
        f();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return ScriptRuntime::ToUtf8(e.GetException()->GetType()->get_FullName());
    }
    return "";
}
