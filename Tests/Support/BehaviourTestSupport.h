#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Tests/Support/FakeEngineAssembly.h"
#include "Tests/Support/SceneTestSupport.h"

#include <functional>
#include <string>
#include <vector>

// A game assembly ("BehaviourGame.dll") over the fake engine assembly, whose behaviours log what the engine
// calls.

namespace Game
{

ScriptRuntime::Image* Image();

// Logs every entry point as "<game object>:<entry>"; the hook lets a test act inside one.
class LifecycleProbe : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(LifecycleProbe)
public:
    LifecycleProbe() {}
    void Awake() { Log("Awake"); }
    void OnEnable() { Log("OnEnable"); }
    void Start() { Log("Start"); }
    void FixedUpdate() { Log("FixedUpdate"); }
    void Update() { Log("Update"); }
    void LateUpdate() { Log("LateUpdate"); }
    void OnDisable() { Log("OnDisable"); }
    void OnDestroy() { Log("OnDestroy"); }
    void OnApplicationPause(bool paused) { Log(paused ? "Pause:1" : "Pause:0"); }
    void Ping() { Log("Ping"); }
    void TakesInt(int32_t value) { Log("TakesInt:" + std::to_string(value)); }
    void TakesTwo(int32_t, int32_t) { Log("TakesTwo"); }

    void Log(const std::string& entry);

    using Hook = std::function<void(LifecycleProbe& probe, const std::string& entry)>;
    static Hook s_Hook;
};

// A probe answering the Animator's IK callback, logged as "OnAnimatorIK:<layer>".
class AnimatorIKProbe : public LifecycleProbe
{
    SCRIPT_CLASS(AnimatorIKProbe)
public:
    AnimatorIKProbe() {}
    void OnAnimatorIK(int32_t layer) { Log("OnAnimatorIK:" + std::to_string(layer)); }
};

// The entries the renderer, the GUI and the audio module call, logged like the others.
class HostEntriesProbe : public LifecycleProbe
{
    SCRIPT_CLASS(HostEntriesProbe)
public:
    HostEntriesProbe() {}
    void OnGUI();
    void OnRenderObject() { Log("OnRenderObject"); }
    void OnRenderImage(FakeEngine::RenderTexture* source, FakeEngine::RenderTexture* destination);
    void OnAudioFilterRead(ScriptRuntime::ArrayOf<float>* data, int32_t channels);

    static bool s_GUIThrows;
};

// Update throws after logging.
class ThrowingUpdate : public LifecycleProbe
{
    SCRIPT_CLASS(ThrowingUpdate)
public:
    ThrowingUpdate() {}
    void UpdateThrows();
};

// Start and LateUpdate throw after logging.
class ThrowingStartAndLateUpdate : public LifecycleProbe
{
    SCRIPT_CLASS(ThrowingStartAndLateUpdate)
public:
    ThrowingStartAndLateUpdate() {}
    void StartThrows();
    void LateUpdateThrows();
};

// Only Start: the delayed start call is what runs it.
class StartOnly : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(StartOnly)
public:
    StartOnly() {}
    void Start();
};

// Awake throws.
class ThrowingAwake : public LifecycleProbe
{
    SCRIPT_CLASS(ThrowingAwake)
public:
    ThrowingAwake() {}
    void AwakeThrows();
};

// Coroutines of each kind; each logs its steps as "<routine>:<step>".
class CoroutineProbe : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(CoroutineProbe)
public:
    CoroutineProbe() {}
    void Update();
    ScriptRuntime::Enumerator YieldNull();
    ScriptRuntime::Enumerator Immediate();
    ScriptRuntime::Enumerator WaitSeconds(float seconds);
    ScriptRuntime::Enumerator EndOfFrame();
    ScriptRuntime::Enumerator FixedStep();
    ScriptRuntime::Enumerator Inner();
    ScriptRuntime::Enumerator Outer();
    ScriptRuntime::Enumerator WaitFor(System::Object* handle);
    ScriptRuntime::Enumerator Forever();
    ScriptRuntime::Enumerator WaitOperation(System::Object* operation);
    ScriptRuntime::Enumerator Throws();

    static std::function<void(CoroutineProbe&)> s_OnUpdate;
};

// A Start coroutine and a Main coroutine.
class StartMainCoroutines : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(StartMainCoroutines)
public:
    StartMainCoroutines() {}
    ScriptRuntime::Enumerator Start();
    ScriptRuntime::Enumerator Main();
};

// The forms the method cache refuses or accepts.
class BadUpdate : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(BadUpdate)
public:
    void Update(int32_t) {}
    ScriptRuntime::Enumerator OnEnable();
    void OnRenderImage(FakeEngine::RenderTexture*) {}
    void OnCollisionEnter(int32_t) {}
    void OnApplicationPause(float) {}
};

class GoodForms : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(GoodForms)
public:
    void Update() {}
    void Start() {}
    void OnRenderImage(FakeEngine::EngineObject*, System::Object*) {}
    void OnCollisionEnter(FakeEngine::Collision*) {}
    void OnCollisionExit(System::Object*) {}
    void OnApplicationPause(bool) {}
};

class HidingForms : public GoodForms
{
    SCRIPT_CLASS(HidingForms)
public:
    void Update() {}
    void OnRenderImage(int32_t, int32_t) {}
};

class PlainClass : public System::Object
{
    SCRIPT_CLASS(PlainClass)
};

class AbstractBehaviour : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(AbstractBehaviour)
};

}

// What the game behaviours logged, in order.
std::vector<std::string>& BehaviourLog();
std::vector<std::string> BehaviourLogWith(const std::string& prefix);

// The scene fixture with the script runtime, the fake assembly, the wrapper hooks, the script behaviour class
// and its message handlers, a delayed-call manager and a virtual clock; Frame() runs the script passes of one
// player-loop frame in their order.
class ScriptBehaviourTest : public SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A script behaviour of the class on a new game object (inactive until the script is set, when asked).
    ScriptBehaviour* AddBehaviour(const char* name, ScriptRuntime::Class* klass, bool active = true,
                                  Orrin::GameObject* gameObject = nullptr);
    template <class T>
    static T* InstanceOf(ScriptBehaviour* behaviour);
    // One frame: frame start, one fixed step, Update, LateUpdate, end of frame; the clock advances first.
    void Frame(double deltaTime = 0.1);
    // The same, with the passes named in the log ("pass:<name>") so tests can see where a call ran.
    void FrameWithMarks(double deltaTime = 0.1);

    DelayedCallManager* m_Calls = nullptr;
};

template <class T>
T* ScriptBehaviourTest::InstanceOf(ScriptBehaviour* behaviour)
{
    return reinterpret_cast<T*>(behaviour->GetInstance());
}
