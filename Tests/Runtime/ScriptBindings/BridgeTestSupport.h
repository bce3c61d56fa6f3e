#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Tests/Support/SceneTestSupport.h"

#include <functional>
#include <string>
#include <vector>

// A small engine script assembly for the bridge tests ("BridgeEngine.dll": the engine object classes, a
// transform and a game object) and a game assembly ("BridgeGame.dll") whose behaviours log the messages
// they receive.

namespace BridgeFake
{

ScriptRuntime::Image* Image();

struct ReferenceData
{
    int32_t instanceID;
    void* cachedPtr;
};
SCRIPT_STRUCT(ReferenceData);

class Object : public System::Object
{
    SCRIPT_CLASS(Object)
public:
    Object() {}
    ReferenceData m_OrrinRuntimeReferenceData;
};

class Component : public Object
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

class ScriptBehaviour : public Behaviour
{
    SCRIPT_CLASS(ScriptBehaviour)
public:
    ScriptBehaviour() {}
    // The game object's name, or "?" once the behaviour is gone.
    std::string OwnerName() const;
};

class ScriptableObject : public Object
{
    SCRIPT_CLASS(ScriptableObject)
};

class GameObject : public Object
{
    SCRIPT_CLASS(GameObject)
};

}

namespace BridgeGame
{

ScriptRuntime::Image* Image();

// Logs "<game object>:<method>" for each message it receives.
class Receiver : public BridgeFake::ScriptBehaviour
{
    SCRIPT_CLASS(Receiver)
public:
    Receiver() {}
    void OnPing();
    void OnValue(System::String* text);
};

class DerivedReceiver : public Receiver
{
    SCRIPT_CLASS(DerivedReceiver)
public:
    DerivedReceiver() {}
};

// Destroys its own game object when pinged.
class SelfDestroyer : public BridgeFake::ScriptBehaviour
{
    SCRIPT_CLASS(SelfDestroyer)
public:
    SelfDestroyer() {}
    void OnPing();
};

class Plain : public BridgeFake::ScriptBehaviour
{
    SCRIPT_CLASS(Plain)
public:
    Plain() {}
};

// Member initialisers on a serialized and an unserialized field, and no constructor of its own.
class Tuned : public BridgeFake::ScriptBehaviour
{
    SCRIPT_CLASS(Tuned)
public:
    int32_t speed = 5;
    int32_t cached = 7;
};

}

std::vector<std::string>& BridgeLog();

// The scene fixture with the script runtime, a script manager over the two assemblies, the wrapper hooks, the
// script behaviour class and the bridge's internal calls.
class BridgeTest : public SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A script behaviour running the class (its script asset made on first use) on the game object.
    ScriptBehaviour* AddScript(Orrin::GameObject* gameObject, ScriptRuntime::Class* klass);
    // An internal call by its registered name.
    template <class Fn>
    static Fn Call(const char* name)
    {
        return reinterpret_cast<Fn>(const_cast<void*>(ResolveCall(name)));
    }
    static const void* ResolveCall(const char* name);
    // "Namespace.Class: message" of the script exception the action raised, or "" when it raised none.
    static std::string Raised(const std::function<void()>& action);
    static ScriptingObjectPtr TypeOf(ScriptRuntime::Class* klass);

    ScriptingManager* m_Manager = nullptr;
    DelayedCallManager* m_Calls = nullptr;
};
