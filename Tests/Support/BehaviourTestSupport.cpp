/*
 * Supplies script classes that write their callbacks and coroutine steps into one shared log, and
 * a fixture that drives them through simulated frames. The definitions at the end bind C++ methods
 * to the script names the runtime knows them by. A test adds a behaviour with one of these
 * classes, calls Frame to advance the virtual clock and run the update passes, then compares the
 * log's order with what it expects. Log and hooks are static, so SetUp resets them before each
 * test.
 */
#include "Tests/Support/BehaviourTestSupport.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Support/VirtualClock.h"

#include <cstring>

namespace SR = ScriptRuntime;
using FakeEngine::WaitForSeconds;

namespace Game
{
namespace
{
// ClassOf is called for its effect alone and the results are dropped. The function is handed to
// the image definition below.
void Populate()
{
    SR::ClassOf<Game::LifecycleProbe>();
    SR::ClassOf<Game::StartOnly>();
    SR::ClassOf<Game::HostEntriesProbe>();
    SR::ClassOf<Game::ThrowingUpdate>();
    SR::ClassOf<Game::ThrowingAwake>();
    SR::ClassOf<Game::ThrowingStartAndLateUpdate>();
    SR::ClassOf<Game::CoroutineProbe>();
    SR::ClassOf<Game::StartMainCoroutines>();
    SR::ClassOf<Game::BadUpdate>();
    SR::ClassOf<Game::GoodForms>();
    SR::ClassOf<Game::HidingForms>();
    SR::ClassOf<Game::PlainClass>();
    SR::ClassOf<Game::AbstractBehaviour>();
}
} // namespace

SCRIPT_DEFINE_IMAGE(Image, "BehaviourGame.dll", Populate)

LifecycleProbe::Hook LifecycleProbe::s_Hook;
// Static, so a test can set it without holding the script object. It is empty by default and then
// has no effect.
std::function<void(CoroutineProbe&)> CoroutineProbe::s_OnUpdate;

// Writes "name:entry", for example "Player:Awake", with "(gone)" as the name once the native side
// no longer exists. The hook runs after the line is stored, so it sees its own entry in the log
// and can act on the object in the middle of the callback.
void LifecycleProbe::Log(const std::string& entry)
{
    ScriptBehaviour* native = Native();
    BehaviourLog().push_back(std::string(native ? native->GetName() : "(gone)") + ":" + entry);
    if (s_Hook)
        s_Hook(*this, entry);
}

void ThrowingUpdate::UpdateThrows()
{
    // The innermost frame of the script stack, which an exception's trace is taken from.
    std::vector<SR::CapturedFrame> stack = SR::CaptureStack();
    // Logged before raising, so the entry survives the exception. The method name is read from the
    // captured stack, not written out, which lets a test check the innermost frame; "?" means
    // there was no frame or it had no method.
    Log(std::string("Update in ") + (stack.empty() || !stack[0].method ? "?" : stack[0].method->name));
    SR::RaiseInvalidOperationException("update failed");
}

void ThrowingStartAndLateUpdate::StartThrows()
{
    // The entry goes in first because the raise leaves the method, and the log must still show
    // that the call took place.
    Log("Start");
    SR::RaiseInvalidOperationException("start failed");
}

void ThrowingStartAndLateUpdate::LateUpdateThrows()
{
    Log("LateUpdate");
    SR::RaiseInvalidOperationException("late update failed");
}

// Off by default, so OnGUI only logs until a test turns it on.
bool HostEntriesProbe::s_GUIThrows = false;

void HostEntriesProbe::OnGUI()
{
    Log("GUI");
    if (s_GUIThrows)
        SR::RaiseInvalidOperationException("gui failed");
}

void HostEntriesProbe::OnRenderImage(FakeEngine::RenderTexture* source, FakeEngine::RenderTexture* destination)
{
    // Records only whether each texture was passed: a source without a destination gives
    // "OnRenderImage:source,null".
    Log(std::string("OnRenderImage:") + (source ? "source" : "null") + "," + (destination ? "destination" : "null"));
}

void HostEntriesProbe::OnAudioFilterRead(ScriptRuntime::ArrayOf<float>* data, int32_t channels)
{
    // Array length, then channel count: 2048 samples in 2 channels give
    // "OnAudioFilterRead:2048x2". A null array shows as -1, which keeps it apart from an empty
    // one.
    Log("OnAudioFilterRead:" + std::to_string(data ? data->get_Length() : -1) + "x" + std::to_string(channels));
}

void StartOnly::Start()
{
    // A fixed text without the object's name, so several objects of this class can't be told apart
    // in the log.
    BehaviourLog().push_back("StartOnly:Start");
}

void ThrowingAwake::AwakeThrows()
{
    Log("Awake");
    SR::RaiseInvalidOperationException("awake failed");
}

namespace
{
// Coroutine entries have the form "routine:step", such as "WaitFor:2". The step number tells which
// stretch between yields has run; the object's name is left out.
void Step(const char* routine, const char* step)
{
    BehaviourLog().push_back(std::string(routine) + ":" + step);
}
} // namespace

void CoroutineProbe::Update()
{
    Step("probe", "Update");
    // Runs inside the script's Update, so a test can start or stop coroutines while the behaviour
    // pass is under way.
    if (s_OnUpdate)
        s_OnUpdate(*this);
}

SR::Enumerator CoroutineProbe::YieldNull()
{
    Step("YieldNull", "1");
    // Yields no wait object. "YieldNull:2" appears only once the routine has been resumed after
    // this point.
    co_yield nullptr;
    Step("YieldNull", "2");
}

SR::Enumerator CoroutineProbe::Immediate()
{
    Step("Immediate", "1");
    // Without a co_yield in the body, this statement is what makes the function a coroutine. It
    // covers a routine that finishes without ever suspending.
    co_return;
}

SR::Enumerator CoroutineProbe::WaitSeconds(float seconds)
{
    Step("WaitSeconds", "1");
    // The wait is measured on the virtual clock's time in tests, so step 2 depends on the deltas
    // given to Frame, not on real time.
    co_yield SR::New<WaitForSeconds>(seconds);
    Step("WaitSeconds", "2");
}

SR::Enumerator CoroutineProbe::EndOfFrame()
{
    Step("EndOfFrame", "1");
    // Set against the marks of FrameWithMarks, the position of step 2 in the log shows which pass
    // resumed the routine.
    co_yield SR::New<FakeEngine::WaitForEndOfFrame>();
    Step("EndOfFrame", "2");
}

SR::Enumerator CoroutineProbe::FixedStep()
{
    Step("FixedStep", "1");
    co_yield SR::New<FakeEngine::WaitForFixedUpdate>();
    Step("FixedStep", "2");
}

SR::Enumerator CoroutineProbe::Inner()
{
    Step("Inner", "1");
    co_yield nullptr;
    Step("Inner", "2");
}

SR::Enumerator CoroutineProbe::Outer()
{
    Step("Outer", "1");
    // Starts the nested routine by its registered script name, so this string must match the one
    // in the class definition below. Yielding the returned handle makes this routine wait on the
    // other: "Outer:2" is expected after "Inner:2".
    System::Object* inner = Native()->StartCoroutineManaged("Inner", nullptr);
    co_yield inner;
    Step("Outer", "2");
}

SR::Enumerator CoroutineProbe::WaitFor(System::Object* handle)
{
    Step("WaitFor", "1");
    // The test picks the handle, so it can offer one that is running, finished or null.
    co_yield handle;
    Step("WaitFor", "2");
}

SR::Enumerator CoroutineProbe::Forever()
{
    // Has no end condition and must be stopped from outside. The counter rises with each resume,
    // so the last "Forever:n" tells how many steps ran.
    for (int i = 1;; ++i)
    {
        Step("Forever", std::to_string(i).c_str());
        co_yield nullptr;
    }
}

SR::Enumerator CoroutineProbe::WaitOperation(System::Object* operation)
{
    Step("WaitOperation", "1");
    co_yield operation;
    Step("WaitOperation", "2");
}

SR::Enumerator CoroutineProbe::Throws()
{
    Step("Throws", "1");
    co_yield nullptr;
    // Raised after the yield, so the exception comes out of a later resume and not out of the
    // first step.
    SR::RaiseInvalidOperationException("step failed");
}

// Start itself is a coroutine here: "Start:1" is logged before its yield and "Start:2" only after
// a resume.
SR::Enumerator StartMainCoroutines::Start()
{
    BehaviourLog().push_back("Start:1");
    co_yield nullptr;
    BehaviourLog().push_back("Start:2");
}

SR::Enumerator StartMainCoroutines::Main()
{
    BehaviourLog().push_back("Main:1");
    co_yield nullptr;
    BehaviourLog().push_back("Main:2");
}

SR::Enumerator BadUpdate::OnEnable()
{
    // An empty body that still returns an enumerator; what matters is the return type of the
    // method, not what it does.
    co_return;
}
} // namespace Game

std::vector<std::string>& BehaviourLog()
{
    // Created on first use, which avoids any dependence on the order of static initialisation
    // between source files. Callers get a reference to the one log and may clear it halfway
    // through a test.
    static std::vector<std::string> log;
    return log;
}

// Keeps the order of the log. The prefix is plain text: "Wait" picks up "WaitSeconds:1" and
// "WaitFor:1" alike, so add the colon to select one routine. An empty prefix returns the whole
// log.
std::vector<std::string> BehaviourLogWith(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& line : BehaviourLog())
        if (line.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line);
    return out;
}

void ScriptBehaviourTest::SetUp()
{
    SceneTest::SetUp();
    RegisterTestClasses<ScriptBehaviour>();
    SR::Initialize();
    // The image list is set before the behaviour classes are reset; TearDown keeps the same order
    // when it empties the list.
    ScriptingSetAssemblyImages({FakeEngine::Image(), Game::Image()});
    ResetBehaviourScriptClasses();
    InstallScriptingWrapperHooks();
    // The scene fixture resolved its handlers already; the table is rebuilt with the script behaviour's pair.
    CreateMessageDispatchTable();
    // Has to come between the new table and the resolving, so that this class's handlers are there
    // when they are resolved.
    ScriptBehaviour::InitializeClass();
    ResolveClassMessageHandlers();
    // The clock is installed before the call manager is made and removed after it is destroyed, so
    // the manager spends its whole life on virtual time.
    VirtualClock::Install();
    m_Calls = CreateObjectFromCode<DelayedCallManager>();
    SetManagerInSlot(kDelayedCallManagerSlot, m_Calls);
    // Cleared near the end, so that anything logged during setup doesn't show up in the test's
    // expectations.
    BehaviourLog().clear();
    Game::LifecycleProbe::s_Hook = nullptr;
    Game::CoroutineProbe::s_OnUpdate = nullptr;
    Game::HostEntriesProbe::s_GUIThrows = false;
}

void ScriptBehaviourTest::TearDown()
{
    // Hooks go first: callbacks fired while the scene is torn down could otherwise call into
    // lambdas whose captured test locals are already gone.
    Game::LifecycleProbe::s_Hook = nullptr;
    Game::CoroutineProbe::s_OnUpdate = nullptr;
    // The scene goes down while the call manager is still in its slot, so behaviours being
    // destroyed can still reach it. Only then are leftover calls dropped, the slot emptied and the
    // manager destroyed.
    SceneTest::TearDown();
    m_Calls->ClearAll();
    SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
    DestroyObjectNow(m_Calls);
    VirtualClock::Uninstall();
    ScriptingSetAssemblyImages({});
    ResetBehaviourScriptClasses();
}

ScriptBehaviour* ScriptBehaviourTest::AddBehaviour(const char* name, SR::Class* klass, bool active,
                                             Orrin::GameObject* gameObject)
{
    // Name and active state count only when a new object is made; with an object passed in, both
    // are ignored.
    if (gameObject == nullptr)
        gameObject = Make(name, nullptr, active);
    auto* behaviour = Add<ScriptBehaviour>(gameObject);
    behaviour->SetScriptFromClass(klass);
    return behaviour;
}

// Plays one frame in a fixed order. There is exactly one fixed pass whatever the delta, so
// Frame(0.01) and Frame(0.1) both run FixedUpdate handlers once. The clock moves first, so every
// pass sees the new time.
void ScriptBehaviourTest::Frame(double deltaTime)
{
    VirtualClock::Advance(deltaTime);
    m_Calls->Update(kRunStartupFrame);
    GetFixedBehaviourManager().Update();
    m_Calls->Update(kRunFixedFrameRate);
    GetBehaviourManager().Update();
    m_Calls->Update(kRunDynamicFrameRate);
    GetLateBehaviourManager().Update();
    // The second dynamic pass of the frame: calls that became due during LateUpdate don't have to
    // wait for the next frame.
    m_Calls->Update(kRunDynamicFrameRate);
    m_Calls->Update(kEndOfFrame);
}

// Makes the same calls in the same order as Frame, with a mark before each stage; a change to one
// must be made in the other. "pass:Fixed" covers both the behaviours and the delayed calls of the
// fixed step, whereas the update and late stages have a separate mark for their delayed calls.
void ScriptBehaviourTest::FrameWithMarks(double deltaTime)
{
    VirtualClock::Advance(deltaTime);
    BehaviourLog().push_back("pass:FrameStart");
    m_Calls->Update(kRunStartupFrame);
    BehaviourLog().push_back("pass:Fixed");
    GetFixedBehaviourManager().Update();
    m_Calls->Update(kRunFixedFrameRate);
    BehaviourLog().push_back("pass:Update");
    GetBehaviourManager().Update();
    BehaviourLog().push_back("pass:AfterUpdate");
    m_Calls->Update(kRunDynamicFrameRate);
    BehaviourLog().push_back("pass:Late");
    GetLateBehaviourManager().Update();
    BehaviourLog().push_back("pass:AfterLate");
    m_Calls->Update(kRunDynamicFrameRate);
    BehaviourLog().push_back("pass:EndOfFrame");
    m_Calls->Update(kEndOfFrame);
}

SCRIPT_DEFINE_CLASS(Game::LifecycleProbe, FakeEngine::ScriptBehaviourBase, "Game", "LifecycleProbe",
                    Game::Image)
{
    using Game::LifecycleProbe;
    builder.Constructor<>();
    // The string is the name the script side looks up, so renaming the C++ method alone changes
    // nothing for callers.
    builder.Method<&LifecycleProbe::Awake>("Awake");
    builder.Method<&LifecycleProbe::OnEnable>("OnEnable");
    builder.Method<&LifecycleProbe::Start>("Start");
    builder.Method<&LifecycleProbe::FixedUpdate>("FixedUpdate");
    builder.Method<&LifecycleProbe::Update>("Update");
    builder.Method<&LifecycleProbe::LateUpdate>("LateUpdate");
    builder.Method<&LifecycleProbe::OnDisable>("OnDisable");
    builder.Method<&LifecycleProbe::OnDestroy>("OnDestroy");
    builder.Method<&LifecycleProbe::OnApplicationPause>("OnApplicationPause");
    builder.Method<&LifecycleProbe::Ping>("Ping");
    builder.Method<&LifecycleProbe::TakesInt>("TakesInt");
    builder.Method<&LifecycleProbe::TakesTwo>("TakesTwo");
}
// Registers only what it adds; the lifecycle methods come from the base class.
SCRIPT_DEFINE_CLASS(Game::AnimatorIKProbe, Game::LifecycleProbe, "Game", "AnimatorIKProbe", Game::Image)
{
    builder.Constructor<>();
    builder.Method<&Game::AnimatorIKProbe::OnAnimatorIK>("OnAnimatorIK");
}
SCRIPT_DEFINE_CLASS(Game::ThrowingUpdate, Game::LifecycleProbe, "Game", "ThrowingUpdate", Game::Image)
{
    builder.Constructor<>();
    // The C++ name differs from the script name. Registered as "Update", this method takes the
    // place of the logging one inherited from LifecycleProbe, while the other callbacks stay as
    // they are.
    builder.Method<&Game::ThrowingUpdate::UpdateThrows>("Update");
}
SCRIPT_DEFINE_CLASS(Game::ThrowingStartAndLateUpdate, Game::LifecycleProbe, "Game", "ThrowingStartAndLateUpdate",
                    Game::Image)
{
    builder.Constructor<>();
    builder.Method<&Game::ThrowingStartAndLateUpdate::StartThrows>("Start");
    builder.Method<&Game::ThrowingStartAndLateUpdate::LateUpdateThrows>("LateUpdate");
}
SCRIPT_DEFINE_CLASS(Game::HostEntriesProbe, Game::LifecycleProbe, "Game", "HostEntriesProbe", Game::Image)
{
    using Game::HostEntriesProbe;
    builder.Constructor<>();
    builder.Method<&HostEntriesProbe::OnGUI>("OnGUI");
    builder.Method<&HostEntriesProbe::OnRenderObject>("OnRenderObject");
    builder.Method<&HostEntriesProbe::OnRenderImage>("OnRenderImage");
    builder.Method<&HostEntriesProbe::OnAudioFilterRead>("OnAudioFilterRead");
}
SCRIPT_DEFINE_CLASS(Game::StartOnly, FakeEngine::ScriptBehaviourBase, "Game", "StartOnly", Game::Image)
{
    builder.Constructor<>();
    builder.Method<&Game::StartOnly::Start>("Start");
}
SCRIPT_DEFINE_CLASS(Game::ThrowingAwake, Game::LifecycleProbe, "Game", "ThrowingAwake", Game::Image)
{
    builder.Constructor<>();
    builder.Method<&Game::ThrowingAwake::AwakeThrows>("Awake");
}
SCRIPT_DEFINE_CLASS(Game::CoroutineProbe, FakeEngine::ScriptBehaviourBase, "Game", "CoroutineProbe",
                    Game::Image)
{
    using Game::CoroutineProbe;
    builder.Constructor<>();
    builder.Method<&CoroutineProbe::Update>("Update");
    builder.Method<&CoroutineProbe::YieldNull>("YieldNull");
    builder.Method<&CoroutineProbe::Immediate>("Immediate");
    builder.Method<&CoroutineProbe::WaitSeconds>("WaitSeconds");
    builder.Method<&CoroutineProbe::EndOfFrame>("EndOfFrame");
    builder.Method<&CoroutineProbe::FixedStep>("FixedStep");
    // Outer starts this routine through the string given here.
    builder.Method<&CoroutineProbe::Inner>("Inner");
    builder.Method<&CoroutineProbe::Outer>("Outer");
    builder.Method<&CoroutineProbe::WaitFor>("WaitFor");
    builder.Method<&CoroutineProbe::Forever>("Forever");
    builder.Method<&CoroutineProbe::WaitOperation>("WaitOperation");
    builder.Method<&CoroutineProbe::Throws>("Throws");
}
SCRIPT_DEFINE_CLASS(Game::StartMainCoroutines, FakeEngine::ScriptBehaviourBase, "Game", "StartMainCoroutines",
                    Game::Image)
{
    builder.Constructor<>();
    builder.Method<&Game::StartMainCoroutines::Start>("Start");
    builder.Method<&Game::StartMainCoroutines::Main>("Main");
}
// Callbacks registered under known message names; OnEnable, for one, returns an enumerator.
SCRIPT_DEFINE_CLASS(Game::BadUpdate, FakeEngine::ScriptBehaviourBase, "Game", "BadUpdate", Game::Image)
{
    using Game::BadUpdate;
    builder.Constructor<>();
    builder.Method<&BadUpdate::Update>("Update");
    builder.Method<&BadUpdate::OnEnable>("OnEnable");
    builder.Method<&BadUpdate::OnRenderImage>("OnRenderImage");
    builder.Method<&BadUpdate::OnCollisionEnter>("OnCollisionEnter");
    builder.Method<&BadUpdate::OnApplicationPause>("OnApplicationPause");
}
SCRIPT_DEFINE_CLASS(Game::GoodForms, FakeEngine::ScriptBehaviourBase, "Game", "GoodForms", Game::Image)
{
    using Game::GoodForms;
    builder.Constructor<>();
    builder.Method<&GoodForms::Update>("Update");
    builder.Method<&GoodForms::Start>("Start");
    builder.Method<&GoodForms::OnRenderImage>("OnRenderImage");
    builder.Method<&GoodForms::OnCollisionEnter>("OnCollisionEnter");
    builder.Method<&GoodForms::OnCollisionExit>("OnCollisionExit");
    builder.Method<&GoodForms::OnApplicationPause>("OnApplicationPause");
}
// Redefines two of the methods registered by GoodForms; the other four, such as Start and
// OnCollisionEnter, are found only through the base class.
SCRIPT_DEFINE_CLASS(Game::HidingForms, Game::GoodForms, "Game", "HidingForms", Game::Image)
{
    builder.Constructor<>();
    builder.Method<&Game::HidingForms::Update>("Update");
    builder.Method<&Game::HidingForms::OnRenderImage>("OnRenderImage");
}
// Derives from the root object and not from the behaviour base, and registers no constructor or
// methods.
SCRIPT_DEFINE_CLASS(Game::PlainClass, System::Object, "Game", "PlainClass", Game::Image)
{
}
// Derives from the behaviour base but is declared abstract, so it stands for a behaviour class
// that can't be instantiated.
SCRIPT_DEFINE_ABSTRACT_CLASS(Game::AbstractBehaviour, FakeEngine::ScriptBehaviourBase, "Game", "AbstractBehaviour",
                             Game::Image)
{
}
