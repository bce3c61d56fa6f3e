#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Tests/Support/SceneTestSupport.h"

#include <functional>
#include <string>
#include <vector>

// A small engine script assembly for the behaviour tests: the engine object classes down to ScriptBehaviour,
// the yield instructions, the coroutine handle and an asynchronous operation, and game behaviours that log
// what the engine calls.

namespace BehaviourFake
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

class Behaviour : public Component
{
    SCRIPT_CLASS(Behaviour)
};

class ScriptBehaviourBase : public Behaviour
{
    SCRIPT_CLASS(ScriptBehaviourBase)
public:
    ScriptBehaviourBase() {}
};

class ScriptableObject : public EngineObject
{
    SCRIPT_CLASS(ScriptableObject)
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

class SetupCoroutine : public System::Object
{
    SCRIPT_CLASS(SetupCoroutine)
public:
    static System::Object* InvokeMember(System::Object* target, System::String* name, System::Object* argument);
};

}

namespace Game
{

// Logs every entry point as "<game object>:<entry>"; the hook lets a test act inside one.
class LifecycleProbe : public BehaviourFake::ScriptBehaviourBase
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

// The entries the renderer, the GUI and the audio module call, logged like the others.
class HostEntriesProbe : public LifecycleProbe
{
    SCRIPT_CLASS(HostEntriesProbe)
public:
    HostEntriesProbe() {}
    void OnGUI();
    void OnRenderObject() { Log("OnRenderObject"); }
    void OnRenderImage(BehaviourFake::RenderTexture* source, BehaviourFake::RenderTexture* destination);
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

// Only Start: the delayed start call is what runs it.
class StartOnly : public BehaviourFake::ScriptBehaviourBase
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
class CoroutineProbe : public BehaviourFake::ScriptBehaviourBase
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
class StartMainCoroutines : public BehaviourFake::ScriptBehaviourBase
{
    SCRIPT_CLASS(StartMainCoroutines)
public:
    StartMainCoroutines() {}
    ScriptRuntime::Enumerator Start();
    ScriptRuntime::Enumerator Main();
};

// The forms the method cache refuses or accepts.
class BadUpdate : public BehaviourFake::ScriptBehaviourBase
{
    SCRIPT_CLASS(BadUpdate)
public:
    void Update(int32_t) {}
    ScriptRuntime::Enumerator OnEnable();
    void OnRenderImage(BehaviourFake::RenderTexture*) {}
    void OnCollisionEnter(int32_t) {}
    void OnApplicationPause(float) {}
};

class GoodForms : public BehaviourFake::ScriptBehaviourBase
{
    SCRIPT_CLASS(GoodForms)
public:
    void Update() {}
    void Start() {}
    void OnRenderImage(BehaviourFake::EngineObject*, System::Object*) {}
    void OnCollisionEnter(BehaviourFake::Collision*) {}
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

class AbstractBehaviour : public BehaviourFake::ScriptBehaviourBase
{
    SCRIPT_CLASS(AbstractBehaviour)
};

}

// The instance IDs that script exceptions were logged against while alive; keeps them off the console.
class ScriptExceptionRecorder
{
public:
    ScriptExceptionRecorder();
    ~ScriptExceptionRecorder();
    ScriptExceptionRecorder(const ScriptExceptionRecorder&) = delete;
    ScriptExceptionRecorder& operator=(const ScriptExceptionRecorder&) = delete;
    static std::vector<int>& InstanceIDs();
};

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
