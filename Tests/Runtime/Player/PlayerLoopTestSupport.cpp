/*
 * Runs the player loop under a clock that moves only when a test moves it, and writes what happens
 * into one shared list of scene events. SetUp registers classes and message callbacks, then
 * creates the managers and a listening object; Frame advances the clock, empties the list and runs
 * one frame through the shell, after which a test reads the events and the fixed-step count.
 * Hooks, callbacks and the clock are global to the process, so TearDown has to take them back.
 */
#include "Tests/Runtime/Player/PlayerLoopTestSupport.h"

#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GlobalManagerLoading.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Player/ShellEntry.h"
#include "Runtime/Core/TimeManager.h"

using Orrin::GameObject;

namespace
{
int s_LastFixedSteps = 0;

// The slot is a template argument because a hook is a plain function without parameters: each
// instantiation carries its own number, so slot 20 records "hook20".
template <int Slot>
void RecordHook()
{
    RecordSceneEvent("hook" + std::to_string(Slot));
}

// The fold over the comma operator makes one registration per number in the sequence, from 0 up to
// the hook count less one.
template <int... Slots>
void FillHooks(std::integer_sequence<int, Slots...>)
{
    (SetPerFrameHook(Slots, &RecordHook<Slots>), ...);
}

void OnFocus(Object* receiver, int, MessagePayload& payload)
{
    RecordSceneEvent(static_cast<MessageRecorder*>(receiver)->Label() + ":Focus:" +
                     (payload.boolValue ? "1" : "0"));
}

void OnQuit(Object* receiver, int, MessagePayload&)
{
    RecordSceneEvent(static_cast<MessageRecorder*>(receiver)->Label() + ":Quit");
}

void OnPresent(const FrameTimings& timings)
{
    s_LastFixedSteps = timings.fixedSteps;
}

// Here self is the address of the fixture's clock member, read anew on each call, so an advance
// made in Frame shows at the next query.
double ReadClock(void* self)
{
    return *static_cast<double*>(self);
}

// Time reads as 0 without a time manager, as after a quit has released the managers while this
// source is still installed.
double DelayedTime()
{
    return GetTimeManager() != nullptr ? GetTimeManager()->GetCurTime() : 0.0;
}

int DelayedFrame()
{
    return GetTimeManager() != nullptr ? GetTimeManager()->GetFrameCount() : 0;
}

const DelayedCallTimeSource kClock = {&DelayedTime, &DelayedFrame};

template <class T>
T* MakeManager(int slot)
{
    auto* manager = static_cast<T*>(CreateManagerFromCode(T::kClassID));
    SetManagerInSlot(slot, manager);
    return manager;
}
} // namespace

void PlayerLoopTest::SetUp()
{
    RegisterTestClasses<GameObject, Orrin::Component, Transform, Behaviour, DelayedCallManager, TagManager,
                        NamedObject, MessageRecorder, DerivedRecorder, TestBehaviour, TestNamedAsset, TimeManager,
                        InputManager, BuildSettings, PlayerSettings>();
    InputManager::InitializeClass();
    GameObject::CreateActiveGameObjectLists();
    CreateBehaviourManagers();
    CreateMessageDispatchTable();
    const int recorder = MessageRecorder::kClassID;
    AddMessageCallback(recorder, kOnApplicationPause,
                       &MessageHandlerWithPayload<MessageRecorder, &MessageRecorder::OnApplicationPause>,
                       kMessageParameterBool);
    AddMessageCallback(recorder, kOnApplicationFocus, &OnFocus, kMessageParameterBool);
    AddMessageCallback(recorder, kOnApplicationQuit, &OnQuit, 0);
    ResolveClassMessageHandlers();
    InitializeManagerSlots();

    // The pointer leads into the fixture, so TearDown must withdraw it before the fixture is gone.
    TimeManager::SetRealtimeClock(&ReadClock, &clock);
    SetDelayedCallTimeSource(&kClock);
    time = MakeManager<TimeManager>(kTimeManagerSlot);
    input = MakeManager<InputManager>(kInputManagerSlot);
    build = MakeManager<BuildSettings>(kBuildSettingsSlot);
    // Data of this engine's version, as the data builder writes it.
    build->version = kEngineVersion;
    build->AwakeFromLoad(kDefaultAwakeFromLoad);
    settings = MakeManager<PlayerSettings>(kPlayerSettingsSlot);
    MakeManager<DelayedCallManager>(kDelayedCallManagerSlot);
    time->ResetTime();
    // A quit in an earlier test leaves the player paused.
    SetPlayerPause(kPlayerRunning);

    FillHooks(std::make_integer_sequence<int, kPerFrameHookCount>());
    SetPresentCallback(&OnPresent);
    ResetPlayerLoopTotals();

    listener = Make("Listener");
    AddRecorder(listener);
    behaviour = Add<TestBehaviour>(listener);
    behaviour->name = "b";
    behaviour->joinsFixed = true;
    behaviour->joinsLate = true;
    // Re-enter the managers with the fixed and late passes joined.
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    // Drops what the set-up itself recorded, such as events from enabling the behaviour.
    SceneEvents().clear();
}

void PlayerLoopTest::TearDown()
{
    SetPlayerPause(kPlayerRunning);
    ClearPerFrameHooks();
    ClearPlayerLoopServices();
    SetPresentCallback(nullptr);
    SetShellExitFunction(nullptr);
    SceneTest::DestroyAllGameObjects();
    // Empty slots are skipped, so a test that already released its managers by quitting tears down
    // the same way.
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        if (Object* manager = GetManagerFromSlot(slot))
            DestroyObjectNow(manager);
    SetDelayedCallTimeSource(nullptr);
    TimeManager::SetRealtimeClock(nullptr, nullptr);
    SceneTest::TearDown();
}

int PlayerLoopTest::Frame(double seconds)
{
    clock += seconds;
    SceneEvents().clear();
    // Stays at -1 when the frame never reaches OnPresent, which sets it apart from a presented
    // frame with 0 fixed steps.
    s_LastFixedSteps = -1;
    return ShellPlayerLoop();
}

std::vector<std::string> PlayerLoopTest::FrameEvents() const
{
    return SceneEvents();
}

void PlayerLoopTest::StartRunning()
{
    Frame(0.1);
    Frame(0.1);
}

int PlayerLoopTest::LastFixedSteps()
{
    return s_LastFixedSteps;
}
