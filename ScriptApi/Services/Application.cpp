/*
 * Gives C++ code and scripts one static front to the engine's application services. Most methods
 * pass their arguments unchanged to the internal call of the same name and return its answer, so
 * no value is cached here. The level loaders all funnel into LoadLevelAsync with different
 * arguments. The one piece of state is the log callback: RegisterLogCallback stores it and tells
 * the engine whether to report, and the engine then reaches the handler through CallLogCallback.
 * Only a small part of the class is registered for scripts at the end.
 */
#include "ScriptApi/Services/Application.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

// A single slot, null while no handler is registered.
LogCallback* Application::s_LogCallback = nullptr;

void Application::Quit()
{
    SCRIPT_INTERNAL_CALL(void (*)(), "OrrinEngine.Application::Quit()")();
}

System::String* Application::get_loadedLevelName()
{
    // The string names the engine function by class, method and parameter types. It must match the
    // cast function type in front of it, since the compiler sees no link between them.
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.Application::get_loadedLevelName()")();
}

int32_t Application::get_levelCount()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Application::get_levelCount()")();
}

// The four short loaders differ in two choices. By index the name is null, so LoadLevel(2) passes
// (nullptr, 2, false, true); by name the index is -1, so "Arena" passes ("Arena", -1, false,
// true). The additive forms set the third argument to true. All ask for completion in the next
// frame and drop the returned object.
void Application::LoadLevel(int32_t index) { LoadLevelAsync(nullptr, index, false, true); }
void Application::LoadLevel(System::String* name) { LoadLevelAsync(name, -1, false, true); }
void Application::LoadLevelAdditive(int32_t index) { LoadLevelAsync(nullptr, index, true, true); }
void Application::LoadLevelAdditive(System::String* name) { LoadLevelAsync(name, -1, true, true); }

// Exactly one of name and index is meaningful in the calls above; the other holds null or -1.
// Unlike those loaders, it returns the engine's object to the caller.
System::Object* Application::LoadLevelAsync(System::String* monoLevelName, int32_t index, bool additive,
                                            bool mustCompleteNextFrame)
{
    using Fn = System::Object* (*)(System::String*, int32_t, bool, bool);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Application::LoadLevelAsync(System.String,System.Int32,"
                                    "System.Boolean,System.Boolean)")(monoLevelName, index, additive,
                                                                      mustCompleteNextFrame);
}

int32_t Application::get_streamedBytes()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Application::get_streamedBytes()")();
}

bool Application::get_isPlaying()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.Application::get_isPlaying()")();
}

bool Application::get_isEditor()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.Application::get_isEditor()")();
}

bool Application::get_isWebPlayer()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.Application::get_isWebPlayer()")();
}

bool Application::get_webSecurityEnabled()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.Application::get_webSecurityEnabled()")();
}

RuntimePlatform Application::get_platform()
{
    // The engine answers with a plain number that is cast as it stands, so the enumerators must
    // keep the engine's numbering. The language and reachability getters below work the same way.
    return RuntimePlatform(SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Application::get_platform()")());
}

void Application::CaptureScreenshot(System::String* filename, int32_t superSize)
{
    using Fn = void (*)(System::String*, int32_t);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Application::CaptureScreenshot(System.String,System.Int32)")(filename,
                                                                                                   superSize);
}

bool Application::get_runInBackground()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(), "OrrinEngine.Application::get_runInBackground()")();
}

System::String* Application::get_dataPath()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.Application::get_dataPath()")();
}

System::String* Application::get_persistentDataPath()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.Application::get_persistentDataPath()")();
}

System::String* Application::get_orrinVersion()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.Application::get_orrinVersion()")();
}

System::String* Application::get_bundleIdentifier()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.Application::get_bundleIdentifier()")();
}

void Application::OpenURL(System::String* url)
{
    SCRIPT_INTERNAL_CALL(void (*)(System::String*), "OrrinEngine.Application::OpenURL(System.String)")(url);
}

int32_t Application::get_targetFrameRate()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Application::get_targetFrameRate()")();
}

void Application::set_targetFrameRate(int32_t value)
{
    SCRIPT_INTERNAL_CALL(void (*)(int32_t), "OrrinEngine.Application::set_targetFrameRate(System.Int32)")(value);
}

SystemLanguage Application::get_systemLanguage()
{
    return SystemLanguage(SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Application::get_systemLanguage()")());
}

NetworkReachability Application::get_internetReachability()
{
    return NetworkReachability(
        SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Application::get_internetReachability()")());
}

// Replaces the former handler instead of adding to it. Passing null unregisters: the slot is
// emptied and the engine is told that no callback is defined.
void Application::RegisterLogCallback(LogCallback* handler)
{
    // Stored before the engine is told, so a message reported right after the switch already finds
    // the new handler.
    s_LogCallback = handler;
    // The second argument is threaded, which is false for each handler registered here.
    SetLogCallbackDefined(handler != nullptr, false);
}

void Application::SetLogCallbackDefined(bool defined, bool threaded)
{
    // The engine's hook finds CallLogCallback by name, so the class must be filed with the assembly first.
    ScriptRuntime::ClassOf<Application>()->EnsureReady();
    using Fn = void (*)(bool, bool);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Application::SetLogCallbackDefined(System.Boolean,System.Boolean)")(defined,
                                                                                                          threaded);
}

// Entry point for the engine, not for callers in C++ or scripts; it hands a message with its stack
// trace and type to the registered handler.
void Application::CallLogCallback(System::String* logString, System::String* stackTrace, LogType type)
{
    // The slot is read once into a local, so the pointer tested is the one invoked. With no
    // handler the message is simply not passed on.
    if (LogCallback* callback = s_LogCallback)
        callback->Invoke(logString, stackTrace, type);
}

void Application::ReplyToUserAuthorizationRequest(bool reply, bool remember)
{
    using Fn = void (*)(bool, bool);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Application::ReplyToUserAuthorizationRequest(System.Boolean,"
                             "System.Boolean)")(reply, remember);
}

int32_t Application::GetUserAuthorizationRequestMode()
{
    // The engine's name for this call ends in _Internal, unlike the method's own name, so the
    // string cannot be derived from it.
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Application::GetUserAuthorizationRequestMode_Internal()")();
}

}

// The tables give scripts the names and numbers of enums that cross this interface; LogType is
// also a parameter of the log delegate.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, LogType, "OrrinEngine", "LogType", OrrinEngine::GetScriptImage, ORRIN_ENUM_LogType)

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, RuntimePlatform, "OrrinEngine", "RuntimePlatform", OrrinEngine::GetScriptImage, ORRIN_ENUM_RuntimePlatform)

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, SystemLanguage, "OrrinEngine", "SystemLanguage", OrrinEngine::GetScriptImage, ORRIN_ENUM_SystemLanguage)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::LogCallback, System::MulticastDelegate, "OrrinEngine", "Application/LogCallback",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // The signature has to match the arguments that CallLogCallback passes: message, stack trace,
    // type.
    ScriptRuntime::DelegateOf<void(System::String*, System::String*, OrrinEngine::LogType)>::DefineInvoke<
        OrrinEngine::LogCallback>(builder.GetClass());
}

// Sealed and abstract together are how the runtime's metadata marks a static class: it can be
// neither instantiated nor derived from.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::Application, System::Object, "OrrinEngine", "Application",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed | ScriptRuntime::kTypeAbstract)
{
    using OrrinEngine::Application;
    builder.StaticField<&Application::s_LogCallback>("s_LogCallback", ScriptRuntime::kFieldPrivate);
    // The engine looks this method up by its registered name, so the string must stay as it is
    // even if the C++ method is renamed. Private access keeps it out of the scripts' reach.
    builder.Method<&Application::CallLogCallback>("CallLogCallback", ScriptRuntime::kMethodPrivate);
    // These entries are the public script surface; the remaining methods, such as the level
    // loaders, can be called from C++ but are not listed for scripts.
    builder.Method<&Application::RegisterLogCallback>("RegisterLogCallback");
    builder.Method<&Application::Quit>("Quit");
    builder.Method<&Application::get_platform>("get_platform");
    builder.Method<&Application::OpenURL>("OpenURL");
}
