#include "Tests/Runtime/Scripting/ScriptingTestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingStartup.h"

using ScriptRuntime::Str;

namespace BackendFake
{

// Raised by every Probe constructor; neither SetUp nor Reset clears it, so it carries over between
// tests in one process.
int32_t Probe::s_Constructed = 0;
std::string StackTraceUtility::s_Trace;
bool StackTraceUtility::s_ExtractThrows = false;
bool StackTraceUtility::s_PostprocessThrows = false;
bool StackTraceUtility::s_ExceptionInfoThrows = false;
std::vector<std::string> StackTraceUtility::s_Calls;

System::String* Probe::Describe(System::String* text, bool flag, float value)
{
    std::string result = ScriptRuntime::ToUtf8(text) + (flag ? " yes " : " no ") + std::to_string(int(value));
    return Str(result.c_str());
}

void Probe::Throw()
{
    SCRIPT_FRAME();
    ScriptRuntime::RaiseInvalidOperationException("probe failed");
}

System::String* StackTraceUtility::ExtractStackTrace()
{
    // Recorded before the switch is checked, so a call that throws still appears in the record.
    // The other recording methods keep the same order.
    s_Calls.push_back("ExtractStackTrace");
    if (s_ExtractThrows)
        ScriptRuntime::RaiseInvalidOperationException("extract");
    return Str(s_Trace.c_str());
}

void StackTraceUtility::SetProjectFolder(System::String* folder)
{
    s_Calls.push_back("SetProjectFolder " + ScriptRuntime::ToUtf8(folder));
}

System::String* StackTraceUtility::PostprocessStacktrace(System::String* raw, bool strip)
{
    s_Calls.push_back(std::string("PostprocessStacktrace ") + (strip ? "strip" : "keep"));
    if (s_PostprocessThrows)
        ScriptRuntime::RaiseInvalidOperationException("postprocess");
    // With the default trace "A\nB\n" this gives "processed:A\nB\n", so a test can tell a
    // processed trace from a raw one.
    return System::String::Concat(Str("processed:"), raw);
}

void StackTraceUtility::ExtractStringFromExceptionInternal(System::Object* exception, System::String*& message,
                                                           System::String*& stackTrace)
{
    s_Calls.push_back("ExtractStringFromExceptionInternal");
    // Throws before either output is assigned, so the caller's message and stack trace keep the
    // values they had.
    if (s_ExceptionInfoThrows)
        ScriptRuntime::Throw(ScriptRuntime::New<System::FormatException>());
    // The result is used without a null check, so callers must pass a System::Exception.
    auto* script = ScriptRuntime::As<System::Exception>(exception);
    // Uses the class name without its namespace: an InvalidOperationException with the text "bad
    // state" gives "InvalidOperationException: bad state".
    message = System::String::Concat(Str(script->GetClass()->name), Str(": "), script->get_Message());
    stackTrace = Str("raw trace");
}

void StackTraceUtility::Reset()
{
    s_Trace = "A\nB\n";
    s_ExtractThrows = s_PostprocessThrows = s_ExceptionInfoThrows = false;
    s_Calls.clear();
}

namespace
{
// The returned classes are dropped; the calls are made for their effect alone. A new probe class
// needs a line here as well as its own definition below.
void Populate()
{
    ScriptRuntime::ClassOf<Probe>();
    ScriptRuntime::ClassOf<ProbeChild>();
    ScriptRuntime::ClassOf<FakeString>();
    ScriptRuntime::ClassOf<OrrinException>();
    ScriptRuntime::ClassOf<StackTraceUtility>();
}
}

SCRIPT_DEFINE_IMAGE(Image, "BackendProbes.dll", Populate)

}

void ScriptingTest::SetUp()
{
    // Runs before every test while TearDown does not shut the runtime down, so this has to
    // tolerate repeated calls in one process.
    ScriptRuntime::Initialize();
    // The probes come first: engine classes are looked up by name in the first image.
    ScriptingSetAssemblyImages({BackendFake::Image(), FakeEngine::Image()});
    BackendFake::StackTraceUtility::Reset();
}

void ScriptingTest::TearDown()
{
    ScriptingSetAssemblyImages({});
}

// Scripts see this class as OrrinEngine.Probe, whatever its C++ namespace; that is the name error
// messages carry.
SCRIPT_DEFINE_CLASS(BackendFake::Probe, System::Object, "OrrinEngine", "Probe", BackendFake::Image)
{
    using BackendFake::Probe;
    builder.Constructor<>();
    builder.Method<&Probe::Sum>("Sum");
    builder.Method<&Probe::Describe>("Describe");
    builder.Method<&Probe::IsPositive>("IsPositive");
    builder.Method<&Probe::Throw>("Throw");
    builder.Method<&Probe::Pick>("Pick");
    builder.Method<&Probe::Twin>("Twin");
}

SCRIPT_DEFINE_CLASS(BackendFake::ProbeChild, BackendFake::Probe, "OrrinEngine", "ProbeChild", BackendFake::Image)
{
    // Shares its name with the base class's Twin but takes two parameters instead of one, so a
    // lookup has to look at the count to tell them apart.
    builder.Method<&BackendFake::ProbeChild::Twin>("Twin");
}

// Has no members because only its name, System.String, matters.
SCRIPT_DEFINE_CLASS(BackendFake::FakeString, System::Object, "System", "String", BackendFake::Image)
{
}

SCRIPT_DEFINE_CLASS(BackendFake::OrrinException, System::Exception, "OrrinEngine", "OrrinException", BackendFake::Image)
{
    builder.Constructor<System::String*>();
}

SCRIPT_DEFINE_CLASS(BackendFake::StackTraceUtility, System::Object, "OrrinEngine", "StackTraceUtility",
                    BackendFake::Image)
{
    using BackendFake::StackTraceUtility;
    builder.Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace");
    builder.Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder");
    builder.Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace");
    builder.Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal");
}
