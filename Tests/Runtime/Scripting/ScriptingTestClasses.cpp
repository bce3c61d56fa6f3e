#include "ScriptingTestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingStartup.h"

using ScriptRuntime::Str;

namespace FakeEngine
{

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
    return System::String::Concat(Str("processed:"), raw);
}

void StackTraceUtility::ExtractStringFromExceptionInternal(System::Object* exception, System::String*& message,
                                                           System::String*& stackTrace)
{
    s_Calls.push_back("ExtractStringFromExceptionInternal");
    if (s_ExceptionInfoThrows)
        ScriptRuntime::Throw(ScriptRuntime::New<System::FormatException>());
    auto* script = ScriptRuntime::As<System::Exception>(exception);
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
void Populate()
{
    ScriptRuntime::ClassOf<EngineObject>();
    ScriptRuntime::ClassOf<Probe>();
    ScriptRuntime::ClassOf<ProbeChild>();
    ScriptRuntime::ClassOf<FakeString>();
    ScriptRuntime::ClassOf<OrrinException>();
    ScriptRuntime::ClassOf<StackTraceUtility>();
    ScriptRuntime::ClassOf<ReferenceData>();
}
}

SCRIPT_DEFINE_IMAGE(Image, "FakeEngine.dll", Populate)

}

void ScriptingTest::SetUp()
{
    ScriptRuntime::Initialize();
    ScriptingSetAssemblyImages({FakeEngine::Image()});
    FakeEngine::StackTraceUtility::Reset();
}

void ScriptingTest::TearDown()
{
    ScriptingSetAssemblyImages({});
}

SCRIPT_DEFINE_STRUCT(FakeEngine, ReferenceData, "OrrinEngine", "ReferenceData", FakeEngine::Image)
{
    builder.Field<&FakeEngine::ReferenceData::instanceID>("instanceID");
    builder.Field<&FakeEngine::ReferenceData::cachedPtr>("cachedPtr");
}

SCRIPT_DEFINE_CLASS(FakeEngine::EngineObject, System::Object, "OrrinEngine", "Object", FakeEngine::Image)
{
    builder.Field<&FakeEngine::EngineObject::m_OrrinRuntimeReferenceData>("m_OrrinRuntimeReferenceData",
                                                                          ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(FakeEngine::Probe, System::Object, "OrrinEngine", "Probe", FakeEngine::Image)
{
    using FakeEngine::Probe;
    builder.Constructor<>();
    builder.Method<&Probe::Sum>("Sum");
    builder.Method<&Probe::Describe>("Describe");
    builder.Method<&Probe::IsPositive>("IsPositive");
    builder.Method<&Probe::Throw>("Throw");
    builder.Method<&Probe::Pick>("Pick");
    builder.Method<&Probe::Twin>("Twin");
}

SCRIPT_DEFINE_CLASS(FakeEngine::ProbeChild, FakeEngine::Probe, "OrrinEngine", "ProbeChild", FakeEngine::Image)
{
    builder.Method<&FakeEngine::ProbeChild::Twin>("Twin");
}

SCRIPT_DEFINE_CLASS(FakeEngine::FakeString, System::Object, "System", "String", FakeEngine::Image)
{
}

SCRIPT_DEFINE_CLASS(FakeEngine::OrrinException, System::Exception, "OrrinEngine", "OrrinException", FakeEngine::Image)
{
    builder.Constructor<System::String*>();
}

SCRIPT_DEFINE_CLASS(FakeEngine::StackTraceUtility, System::Object, "OrrinEngine", "StackTraceUtility",
                    FakeEngine::Image)
{
    using FakeEngine::StackTraceUtility;
    builder.Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace");
    builder.Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder");
    builder.Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace");
    builder.Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal");
}
