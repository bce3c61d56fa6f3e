#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"

namespace System
{
class String;
class Type;
namespace Reflection
{
class MethodInfo;
}
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

// The stored listeners of a serialized event: a target object, a method name, how the method is called and, for
// some modes, the argument value stored with it. They are resolved to invokable calls when the event is first
// raised after it was made or read.

namespace OrrinEngine
{
class Object;
}

namespace OrrinEngine::Events
{
class BaseInvokableCall;
class InvokableCallList;
class OrrinEventBase;

#define ORRIN_ENUM_PersistentListenerMode(ENTRY) \
    ENTRY(EventDefined, 0) ENTRY(Void, 1) ENTRY(Object, 2) ENTRY(Int, 3) ENTRY(Float, 4) ENTRY(String, 5) ENTRY(Bool, 6)
enum class PersistentListenerMode : int32_t
{
    ORRIN_ENUM_PersistentListenerMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PersistentListenerMode);

#define ORRIN_ENUM_OrrinEventCallState(ENTRY) ENTRY(Off, 0) ENTRY(EditorAndRuntime, 1) ENTRY(RuntimeOnly, 2)
enum class OrrinEventCallState : int32_t
{
    ORRIN_ENUM_OrrinEventCallState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(OrrinEventCallState);

// The argument stored with a persistent call.
class ArgumentCache : public System::Object
{
    SCRIPT_CLASS(ArgumentCache)
public:
    ArgumentCache() {}

    OrrinEngine::Object* get_orrinObjectArgument() { return m_ObjectArgument; }
    System::String* get_orrinObjectArgumentAssemblyTypeName() { return m_ObjectArgumentAssemblyTypeName; }
    int32_t get_intArgument() { return m_IntArgument; }
    float get_floatArgument() { return m_FloatArgument; }
    System::String* get_stringArgument() { return m_StringArgument; }
    bool get_boolArgument() { return m_BoolArgument; }
    // The parameter type of an Object-mode call: the named type, or OrrinEngine.Object when the name is empty or
    // names no type.
    System::Type* ObjectArgumentType();

    OrrinEngine::Object* m_ObjectArgument = nullptr;
    System::String* m_ObjectArgumentAssemblyTypeName = nullptr;
    int32_t m_IntArgument = 0;
    float m_FloatArgument = 0;
    System::String* m_StringArgument = nullptr;
    bool m_BoolArgument = false;
};

class PersistentCall : public System::Object
{
    SCRIPT_CLASS(PersistentCall)
public:
    PersistentCall();

    OrrinEngine::Object* get_target() { return m_Target; }
    System::String* get_methodName() { return m_MethodName; }
    PersistentListenerMode get_mode() { return m_Mode; }
    ArgumentCache* get_arguments() { return m_Arguments; }
    // A live target and a method name.
    bool IsValid();
    // Null when switched off, when the method cannot be found or the mode is unknown.
    BaseInvokableCall* GetRuntimeCall(OrrinEventBase* theEvent);

    OrrinEngine::Object* m_Target = nullptr;
    System::String* m_MethodName = nullptr;
    PersistentListenerMode m_Mode = PersistentListenerMode::EventDefined;
    ArgumentCache* m_Arguments = nullptr;
    OrrinEventCallState m_CallState = OrrinEventCallState::RuntimeOnly;

private:
    static BaseInvokableCall* GetObjectCall(OrrinEngine::Object* target, System::Reflection::MethodInfo* method,
                                            ArgumentCache* arguments);
};

class PersistentCallGroup : public System::Object
{
    SCRIPT_CLASS(PersistentCallGroup)
public:
    PersistentCallGroup();

    // Builds the valid calls, in order, into the list's persistent calls.
    void Initialize(InvokableCallList* invokableList, OrrinEventBase* orrinEventBase);

    System::Collections::Generic::List<PersistentCall*>* m_Calls = nullptr;
};
} // namespace OrrinEngine::Events
