// Script behaviour dispatch beside a plain virtual call over the same objects, and the cost of starting and
// finishing coroutines.

#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Support/FakeEngineAssembly.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/VirtualClock.h"

namespace Bench
{
ScriptRuntime::Image* BehaviourImage();

class EmptyUpdate : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(EmptyUpdate)
public:
    EmptyUpdate() {}
    __attribute__((noinline)) void Update() { benchmark::ClobberMemory(); }
    ScriptRuntime::Enumerator YieldOnce()
    {
        co_yield nullptr;
    }
};

namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<EmptyUpdate>();
}
} // namespace
SCRIPT_DEFINE_IMAGE(BehaviourImage, "BenchBehaviours.dll", Populate)
} // namespace Bench

SCRIPT_DEFINE_CLASS(Bench::EmptyUpdate, FakeEngine::ScriptBehaviourBase, "Game", "EmptyUpdate", Bench::BehaviourImage)
{
    builder.Constructor<>();
    builder.Method<&Bench::EmptyUpdate::Update>("Update");
    builder.Method<&Bench::EmptyUpdate::YieldOnce>("YieldOnce");
}

namespace
{
constexpr int kBehaviours = 10000;

// A native behaviour with an empty Update: the behaviour manager's own cost per member.
class NativeEmptyBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(NativeEmptyBehaviour, Behaviour, 221)
public:
    NativeEmptyBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), node(this) {}
    __attribute__((noinline)) void Update() override { benchmark::ClobberMemory(); }
    void AddToManager() override { GetLateBehaviourManager().InsertIntoOrderList(0, node); }
    void RemoveFromManager() override { node.RemoveFromList(); }
    BehaviourListNode node;
};

} // namespace
IMPLEMENT_OBJECT_CLASS(NativeEmptyBehaviour)
namespace
{

struct World
{
    std::vector<ScriptBehaviour*> behaviours;
    DelayedCallManager* calls = nullptr;
};

World& GetWorld()
{
    static World world = [] {
        World w;
        RegisterTestClasses<NativeEmptyBehaviour>();
        Orrin::GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        ScriptBehaviour::InitializeClass();
        ResolveClassMessageHandlers();
        ScriptRuntime::Initialize();
        ScriptingSetAssemblyImages({FakeEngine::Image(), Bench::BehaviourImage()});
        ResetBehaviourScriptClasses();
        InstallScriptingWrapperHooks();
        VirtualClock::Install();
        w.calls = CreateObjectFromCode<DelayedCallManager>();
        SetManagerInSlot(kDelayedCallManagerSlot, w.calls);
        ScriptRuntime::Class* klass = ScriptRuntime::ClassOf<Bench::EmptyUpdate>();
        for (int i = 0; i < kBehaviours; ++i)
        {
            Orrin::GameObject* g = CreateGameObjectWithTransform("b");
            auto* b = static_cast<ScriptBehaviour*>(AddComponentToGameObject(g, ScriptBehaviour::kClassID));
            b->SetScriptFromClass(klass);
            w.behaviours.push_back(b);
            // The native reference lives in the late manager, so the two passes do not mix.
            AddComponentToGameObject(g, NativeEmptyBehaviour::kClassID);
        }
        // The first pass runs Start once for everyone.
        GetBehaviourManager().Update();
        return w;
    }();
    return world;
}

void NextFrame()
{
    VirtualClock::Advance(0.016);
}
} // namespace

// The behaviour manager's pass over 10,000 script behaviours with an empty Update.
static void BM_ScriptUpdateDispatch(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state)
        GetBehaviourManager().Update();
    state.SetItemsProcessed(state.iterations() * int64_t(world.behaviours.size()));
}
BENCHMARK(BM_ScriptUpdateDispatch);

// The same manager pass over 10,000 native behaviours with an empty virtual Update (the pass's own share).
static void BM_NativeBehaviourPass(benchmark::State& state)
{
    GetWorld();
    for (auto _ : state)
        GetLateBehaviourManager().Update();
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_NativeBehaviourPass);

// The reference: one plain virtual call on each of the same objects.
static void BM_PlainVirtualCallLoop(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state)
    {
        int sum = 0;
        for (ScriptBehaviour* b : world.behaviours)
        {
            Object* object = b;
            benchmark::DoNotOptimize(object);
            sum += object->GetOwnedMemorySize();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(world.behaviours.size()));
}
BENCHMARK(BM_PlainVirtualCallLoop);

// The same objects' virtual Update called from a plain loop: the path outside the managers' direct calls.
static void BM_ScriptUpdateLoop(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state)
        for (ScriptBehaviour* b : world.behaviours)
        {
            Behaviour* behaviour = b;
            benchmark::DoNotOptimize(behaviour);
            behaviour->Update();
        }
    state.SetItemsProcessed(state.iterations() * int64_t(world.behaviours.size()));
}
BENCHMARK(BM_ScriptUpdateLoop);

// 10,000 coroutines started (each runs to its yield) and finished by the next frame's pass, with the frame's
// end as the player loop runs it (end-of-frame calls, finalisers, coroutine clean-ups), so the heap is what
// a running game keeps and the figure does not depend on how long the run is. The heap size is reported.
static void BM_StartAndFinishCoroutines(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state)
    {
        for (ScriptBehaviour* b : world.behaviours)
            b->StartCoroutineByName("YieldOnce", nullptr);
        NextFrame();
        world.calls->Update(kRunDynamicFrameRate);
        world.calls->Update(kEndOfFrame);
        ScriptingRunPendingFinalizers();
        ProcessPendingCoroutineCleanups();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(world.behaviours.size()));
    state.counters["heapMB"] = double(ScriptRuntime::GetHeapSize()) / double(1 << 20);
}
BENCHMARK(BM_StartAndFinishCoroutines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
