#pragma once

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Tests/ScriptApi/ScriptApiTest.h"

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
