#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <string>

class ScriptBehaviour;

// A small engine script assembly ("FakeEngine.dll") for tests and benchmarks that run script code without the
// script API: the engine object classes down to ScriptBehaviour, the yield instructions, the coroutine handle
// and an asynchronous operation. A suite's own script classes live in an image of their own that comes after
// this one.

namespace FakeEngine
{

ScriptRuntime::Image* Image();

struct ReferenceData
{
    int32_t instanceID;
    void* cachedPtr;
};
SCRIPT_STRUCT(ReferenceData);

// The reference data is written by the engine before the constructor runs, so no constructor touches it.
class EngineObject : public System::Object
{
    SCRIPT_CLASS(EngineObject)
public:
    EngineObject() {}
    ReferenceData m_OrrinRuntimeReferenceData;
    // The behaviour this script instance belongs to; null once it is destroyed.
    ScriptBehaviour* Native() const;
};

class Component : public EngineObject
{
    SCRIPT_CLASS(Component)
};

class Transform : public Component
{
    SCRIPT_CLASS(Transform)
};

class Behaviour : public Component
{
    SCRIPT_CLASS(Behaviour)
};

class ScriptBehaviourBase : public Behaviour
{
    SCRIPT_CLASS(ScriptBehaviourBase)
public:
    ScriptBehaviourBase() {}
    // The game object's name, or "?" once the behaviour is gone.
    std::string OwnerName() const;
};

class ScriptableObject : public EngineObject
{
    SCRIPT_CLASS(ScriptableObject)
};

class GameObject : public EngineObject
{
    SCRIPT_CLASS(GameObject)
};

class YieldInstruction : public System::Object
{
    SCRIPT_CLASS(YieldInstruction)
};

class WaitForSeconds : public YieldInstruction
{
    SCRIPT_CLASS(WaitForSeconds)
public:
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}
    float m_Seconds;
};

class WaitForFixedUpdate : public YieldInstruction
{
    SCRIPT_CLASS(WaitForFixedUpdate)
};

class WaitForEndOfFrame : public YieldInstruction
{
    SCRIPT_CLASS(WaitForEndOfFrame)
};

class Coroutine : public YieldInstruction
{
    SCRIPT_CLASS(Coroutine)
public:
    void* m_Ptr;
};

class AsyncOperation : public YieldInstruction
{
    SCRIPT_CLASS(AsyncOperation)
public:
    void* m_Ptr;
};

class RenderTexture : public EngineObject
{
    SCRIPT_CLASS(RenderTexture)
};

class Collision : public System::Object
{
    SCRIPT_CLASS(Collision)
};

// Calls a one-argument method by name, as the script side's late binding does for coroutines started by name.
class SetupCoroutine : public System::Object
{
    SCRIPT_CLASS(SetupCoroutine)
public:
    static System::Object* InvokeMember(System::Object* target, System::String* name, System::Object* argument);
};

}
