#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
}
namespace OrrinEngine
{
class Component;
class GameObject;
class Object;
}

// Assertion and log entry points over the engine log, the watch component that does nothing, and content
// checks that report a problem by throwing ValidationException naming the offending object.

namespace Game
{

class DebugUtil
{
public:
    static void Assert(bool, System::String*, OrrinEngine::Object*) {}
    // Logs "Assert Failed: " and the exception's message at error level, then throws it, when the condition
    // is false.
    static void Assert(bool condition, System::Exception* failureException, OrrinEngine::Object* context);
    static void Assert(OrrinEngine::GameObject*, bool, System::String*, OrrinEngine::Object*) {}
    static void Assert(OrrinEngine::Component*, bool, System::String*, OrrinEngine::Object*) {}
    static void Log(System::String* message, OrrinEngine::Object* context);
    static void LogWarning(System::String* message, OrrinEngine::Object* context);
    static void LogError(System::String* message, OrrinEngine::Object* context);
    // Always throws "TODO " and the message.
    [[noreturn]] static void Todo(System::String* message);
    static void Todo(bool, System::String*) {}
    // Debug-only paths (the track layer's) stay off in every build.
    static bool get_enabled() { return false; }
};

class DebugWatch : public SingletonScriptBehaviour<DebugWatch>
{
    SCRIPT_CLASS(DebugWatch)
public:
    DebugWatch() {}
    void AddWatch(System::Object*, System::String*) {}
    void Trace(System::Object*, System::String*) {}
    void SpawnInstance() {}
};

class ValidationException : public System::Exception
{
    SCRIPT_CLASS(ValidationException)
public:
    ValidationException(System::String* pMessage, OrrinEngine::Object* pSourceObject,
                        ValidationException* pInnerException);

    OrrinEngine::Object* get_sourceObject() { return m_SourceObject; }
    void set_sourceObject(OrrinEngine::Object* value) { m_SourceObject = value; }
    ValidationException* get_innerValidationException();

    OrrinEngine::Object* m_SourceObject = nullptr;
};

// A component that can check its own set-up; a problem is reported by throwing ValidationException.
struct IValidatable
{
    SCRIPT_INTERFACE(IValidatable)
    void RunValidation();
};

class ValidationUtility
{
public:
    // Throws a ValidationException naming the hierarchy's mesh filters and skinned mesh renderers whose mesh is
    // missing or has no vertices.
    static void CheckMissingMeshes(OrrinEngine::GameObject* pGameObj);
    // Throws a ValidationException when an object of the hierarchy has a component whose script is missing.
    static void CheckMissingScriptBehaviours(OrrinEngine::GameObject* pGameObject);
    // Appends the names of the objects of the hierarchy with a missing script component, parents first.
    static void CalculateMissingScriptBehaviours(OrrinEngine::GameObject* pGameObject,
                                                 System::Collections::Generic::List<System::String*>*& pMissing);
};

}
