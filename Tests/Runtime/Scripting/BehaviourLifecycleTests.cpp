#include "Tests/Support/BehaviourTestSupport.h"
#include "Tests/Support/ScriptExceptionRecorder.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Tests/Support/LogCapture.h"

using Orrin::GameObject;
using Log = std::vector<std::string>;

namespace
{
ScriptRuntime::Class* Probe()
{
    return ScriptRuntime::ClassOf<Game::LifecycleProbe>();
}
} // namespace

// The entry points run in the engine's order: Awake and OnEnable when the script is set on an active object,
// Start before the first frame's passes, then FixedUpdate, Update, LateUpdate every frame.
TEST_F(ScriptBehaviourTest, LifecycleRunsInOrder)
{
    AddBehaviour("a", Probe());
    EXPECT_EQ(BehaviourLog(), (Log{"a:Awake", "a:OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate",
                                   "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

// A behaviour disabled on an active object is awakened at load but not enabled; enabling it later runs
// OnEnable and then Start before its first Update. Disabling runs OnDisable and takes it out of the passes.
TEST_F(ScriptBehaviourTest, DisabledAtLoadThenEnabled)
{
    GameObject* g = Make("d", nullptr, false);
    ScriptBehaviour* b = AddBehaviour("d", Probe(), false, g);
    b->SetEnabled(false);
    g->Activate();
    EXPECT_EQ(BehaviourLog(), (Log{"d:Awake"}));
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"d:Awake"}));
    b->SetEnabled(true);
    Frame();
    b->SetEnabled(false);
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"d:Awake", "d:OnEnable", "d:Start", "d:FixedUpdate", "d:Update", "d:LateUpdate",
                                   "d:OnDisable"}));
}

// Activating a hierarchy wakes its behaviours of one execution order from the highest instance ID down.
TEST_F(ScriptBehaviourTest, ActivationWakesEqualOrdersFromTheHighestID)
{
    GameObject* root = Make("root", nullptr, false);
    ScriptBehaviour* a = AddBehaviour("a", Probe(), true, Make("a", root));
    ScriptBehaviour* b = AddBehaviour("b", Probe(), true, Make("b", root));
    const std::string first = a->GetInstanceID() > b->GetInstanceID() ? "a" : "b";
    const std::string second = first == "a" ? "b" : "a";
    root->Activate();
    EXPECT_EQ(BehaviourLog(), (Log{first + ":Awake", first + ":OnEnable", second + ":Awake", second + ":OnEnable"}));
}

// Inside a pass: a behaviour that disables a later one keeps it from running; one that destroys a later one's
// game object gets OnDestroy for it and the pass goes on; one re-enabled in the pass waits for the next pass
// and then runs after the members that stayed.
TEST_F(ScriptBehaviourTest, ChangesInTheMiddleOfAPass)
{
    ScriptBehaviour* first = AddBehaviour("first", Probe());
    ScriptBehaviour* disabled = AddBehaviour("disabled", Probe());
    AddBehaviour("destroyed", Probe());
    ScriptBehaviour* last = AddBehaviour("last", Probe());
    Frame();
    BehaviourLog().clear();
    (void)first;
    Game::LifecycleProbe::s_Hook = [&](Game::LifecycleProbe& probe, const std::string& entry) {
        if (entry != "Update" || probe.Native() != first)
            return;
        disabled->SetEnabled(false);
        LogCapture quiet;
        DestroyObjectImmediately(GameObject::FindByPath("destroyed")->GetGameObjectPtr());
    };
    GetBehaviourManager().Update();
    EXPECT_EQ(BehaviourLog(),
              (Log{"first:Update", "disabled:OnDisable", "destroyed:OnDisable", "destroyed:OnDestroy", "last:Update"}));

    BehaviourLog().clear();
    Game::LifecycleProbe::s_Hook = [&](Game::LifecycleProbe& probe, const std::string& entry) {
        if (entry == "Update" && probe.Native() == last)
            disabled->SetEnabled(true);
    };
    GetBehaviourManager().Update();
    GetBehaviourManager().Update();
    EXPECT_EQ(BehaviourLog(), (Log{"first:Update", "last:Update", "disabled:OnEnable", "first:Update",
                                   "last:Update", "disabled:Update"}));
}

// Objects created during Awake get their own Awake and OnEnable at once and join the next frame.
TEST_F(ScriptBehaviourTest, ObjectCreatedDuringAwake)
{
    bool spawned = false;
    Game::LifecycleProbe::s_Hook = [&](Game::LifecycleProbe&, const std::string& entry) {
        if (entry == "Awake" && !spawned)
        {
            spawned = true;
            AddBehaviour("child", Probe());
        }
    };
    AddBehaviour("parent", Probe());
    Frame();
    EXPECT_EQ(BehaviourLogWith("child"), (Log{"child:Awake", "child:OnEnable", "child:Start", "child:FixedUpdate",
                                              "child:Update", "child:LateUpdate"}));
    EXPECT_EQ(BehaviourLog()[0], "parent:Awake");
    EXPECT_EQ(BehaviourLog()[1], "child:Awake");
}

// A behaviour that destroys itself in OnEnable gets nothing more; one whose Awake throws is disabled (so it
// gets OnDisable) and never gets OnEnable, Start or Update; OnDisable and OnDestroy need Awake to have run.
TEST_F(ScriptBehaviourTest, SelfDestructionAndFailingAwake)
{
    Game::LifecycleProbe::s_Hook = [&](Game::LifecycleProbe& probe, const std::string& entry) {
        if (entry == "OnEnable")
        {
            LogCapture quiet;
            DestroyObjectImmediately(probe.Native()->GetGameObjectPtr());
        }
    };
    AddBehaviour("self", Probe());
    Game::LifecycleProbe::s_Hook = nullptr;
    {
        LogCapture quiet;
        AddBehaviour("throws", ScriptRuntime::ClassOf<Game::ThrowingAwake>());
    }
    GameObject* never = Make("never", nullptr, false);
    AddBehaviour("never", Probe(), false, never);
    DestroyObjectImmediately(never);
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"self:Awake", "self:OnEnable", "self:OnDisable", "self:OnDestroy", "throws:Awake",
                                   "throws:OnDisable"}));
}

// A script with Start and none of the per-frame methods still gets Start at the next delayed-call pass;
// disabling it before then cancels that call, and enabling it again schedules a new one.
TEST_F(ScriptBehaviourTest, StartWithoutFrameMethods)
{
    ScriptBehaviour* b = AddBehaviour("s", ScriptRuntime::ClassOf<Game::StartOnly>());
    b->SetEnabled(false);
    Frame();
    EXPECT_TRUE(BehaviourLog().empty());
    b->SetEnabled(true);
    Frame();
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"StartOnly:Start"}));
}

// Engine messages reach the script with their argument; a behaviour without the method does not answer.
TEST_F(ScriptBehaviourTest, EngineMessagesWithArguments)
{
    ScriptBehaviour* b = AddBehaviour("m", Probe());
    BehaviourLog().clear();
    MessagePayload paused = MessagePayload::Bool(true);
    b->GetGameObjectPtr()->SendEngineMessage(kOnApplicationPause, paused);
    EXPECT_EQ(BehaviourLog(), (Log{"m:Pause:1"}));
    EXPECT_TRUE(b->GetGameObjectPtr()->WillHandleMessage(kOnApplicationPause));
    EXPECT_FALSE(b->GetGameObjectPtr()->WillHandleMessage(kOnTransformParentChanged));
}

// The instance is detached when the behaviour goes, so scripts that kept it see a destroyed object.
TEST_F(ScriptBehaviourTest, DestroyDetachesInstance)
{
    ScriptBehaviour* b = AddBehaviour("x", Probe());
    Game::LifecycleProbe* instance = InstanceOf<Game::LifecycleProbe>(b);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Native(), b);
    DestroyObjectImmediately(b->GetGameObjectPtr());
    EXPECT_EQ(instance->Native(), nullptr);
}

// An Update that raises, on the managers' direct path, runs inside its own script stack frame (which the
// exception's trace is taken from), is logged against its behaviour, and the pass goes on to the next member,
// then and in later frames.
TEST_F(ScriptBehaviourTest, UpdateExceptionIsLoggedAndThePassGoesOn)
{
    ScriptExceptionRecorder exceptions;
    ScriptBehaviour* throws = AddBehaviour("throws", ScriptRuntime::ClassOf<Game::ThrowingUpdate>());
    AddBehaviour("next", Probe());
    Frame();
    Frame();
    EXPECT_EQ(BehaviourLogWith("throws:Update"), (Log{"throws:Update in Update", "throws:Update in Update"}));
    EXPECT_EQ(BehaviourLogWith("next:Update").size(), 2u);
    const int id = throws->GetInstanceID();
    EXPECT_EQ(exceptions.InstanceIDs(), (std::vector<int>{id, id}));
}

// Start and LateUpdate that raise are logged against their behaviour like Update, and the behaviour's other
// entries go on running.
TEST_F(ScriptBehaviourTest, StartAndLateUpdateExceptionsAreLogged)
{
    ScriptExceptionRecorder exceptions;
    ScriptBehaviour* throws = AddBehaviour("throws", ScriptRuntime::ClassOf<Game::ThrowingStartAndLateUpdate>());
    Frame();
    Frame();
    EXPECT_EQ(BehaviourLogWith("throws:"), (Log{"throws:Awake", "throws:OnEnable", "throws:Start",
                                               "throws:FixedUpdate", "throws:Update", "throws:LateUpdate",
                                               "throws:FixedUpdate", "throws:Update", "throws:LateUpdate"}));
    const int id = throws->GetInstanceID();
    EXPECT_EQ(exceptions.InstanceIDs(), (std::vector<int>{id, id, id}));
}
