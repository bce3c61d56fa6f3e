#pragma once

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Tests/Support/FakeEngineAssembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Engine-namespace classes for the backend's tests, beside the fake engine assembly: classes to invoke, and a
// stand-in for the script side's stack trace utility whose answers the tests choose.

namespace BackendFake
{

ScriptRuntime::Image* Image();

class Probe : public System::Object
{
    SCRIPT_CLASS(Probe)
public:
    static int32_t Sum(int32_t a, int32_t b) { return a + b; }
    System::String* Describe(System::String* text, bool flag, float value);
    static bool IsPositive(int32_t value) { return value > 0; }
    static void Throw();
    static int32_t Pick(System::Object* object) { return object ? 1 : 0; }
    void Twin(int32_t) {}
    static int32_t s_Constructed;
    Probe() { ++s_Constructed; }
};

class ProbeChild : public Probe
{
    SCRIPT_CLASS(ProbeChild)
public:
    void Twin(int32_t, int32_t) {}
};

// The same name as a core-library class, to check the search order.
class FakeString : public System::Object
{
    SCRIPT_CLASS(FakeString)
};

class OrrinException : public System::Exception
{
    SCRIPT_CLASS(OrrinException)
public:
    explicit OrrinException(System::String* message) : System::Exception(message) {}
};

class StackTraceUtility : public System::Object
{
    SCRIPT_CLASS(StackTraceUtility)
public:
    static System::String* ExtractStackTrace();
    static void SetProjectFolder(System::String* folder);
    static System::String* PostprocessStacktrace(System::String* raw, bool strip);
    static void ExtractStringFromExceptionInternal(System::Object* exception, System::String*& message,
                                                   System::String*& stackTrace);

    // What the stand-in answers, and what it was asked.
    static std::string s_Trace;
    static bool s_ExtractThrows;
    static bool s_PostprocessThrows;
    static bool s_ExceptionInfoThrows;
    static std::vector<std::string> s_Calls;
    static void Reset();
};

}

// Starts the runtime with the probes and the fake engine assembly as the assembly images.
class ScriptingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};
