#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Tests/Support/FakeEngineAssembly.h"
#include "Tests/Support/SceneTestSupport.h"

#include <functional>
#include <string>
#include <vector>

// A game assembly ("BridgeGame.dll") over the fake engine assembly, whose behaviours log the messages they
// receive.

namespace BridgeGame
{

ScriptRuntime::Image* Image();

// Logs "<game object>:<method>" for each message it receives.
class Receiver : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(Receiver)
public:
    Receiver() {}
    void OnPing();
    void OnValue(System::String* text);

    // Runs after OnValue logged, with the text; empty does nothing.
    static std::function<void(const std::string& text)> s_OnValueHook;
};

class DerivedReceiver : public Receiver
{
    SCRIPT_CLASS(DerivedReceiver)
public:
    DerivedReceiver() {}
};

// Destroys its own game object when pinged.
class SelfDestroyer : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(SelfDestroyer)
public:
    SelfDestroyer() {}
    void OnPing();
};

class Plain : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(Plain)
public:
    Plain() {}
};

// Member initialisers on a serialized and an unserialized field, and no constructor of its own.
class Tuned : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(Tuned)
public:
    int32_t speed = 5;
    int32_t cached = 7;
};

// A reference to another behaviour, for copies that must keep their links among themselves.
class Linked : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(Linked)
public:
    Linked* partner = nullptr;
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
