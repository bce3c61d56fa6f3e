#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdarg>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/GlobalManagerLoading.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectCloning.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Files/File.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Player/LevelLoadCompletion.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/Persistent/InstanceIDRemapper.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/SceneBuilders.h"
#include "Tests/Support/TempFolder.h"

// A level of 20,000 game objects with transforms read from disk, synchronously and on a loading thread,
// beside the floor: the same objects copied through in-memory serialization, without files or caches.
// The same level loaded as a level replacing the scene, through the preload manager's loading thread and, for
// comparison, with the same reads and completion on the main thread. And a 1,000-object hierarchy cloned.

namespace
{
constexpr int kLevelObjects = 20000;
constexpr int kCloneObjects = 1000;
const char* const kLevelPath = "level0";
// The same number of objects as one chain, each the only child of the one before.
const char* const kChainPath = "chain0";

struct Fixture
{
    Fixture()
    {
        EnsureEngineClassesRegistered();
        ClassRegistry::RunClassInitializations();

        folder = temp.Path();
        SetBaseDirectory(folder);

        levelRoot = MakeLevelHierarchy(kLevelObjects, 20);
        builder.AddHierarchy(kLevelPath, *levelRoot);
        chainRoot = MakeLevelHierarchy(kLevelObjects, 1);
        builder.AddHierarchy(kChainPath, *chainRoot);
        written = builder.WriteAll(folder);
        CollectSources(*levelRoot);
    }
    void CollectSources(Orrin::GameObject& gameObject)
    {
        sources.push_back(&gameObject);
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            sources.push_back(gameObject.GetComponentAtIndex(i));
        Transform* transform = gameObject.GetTransformComponent();
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            CollectSources(transform->GetChild(i)->GetGameObject());
    }

    TempFolder temp{"orrin-loading"};
    // It owns the written objects, which the in-memory floor copies from, and destroys them with the fixture.
    DataFileSet builder;
    std::string folder;
    bool written = false;
    Orrin::GameObject* levelRoot = nullptr;
    Orrin::GameObject* chainRoot = nullptr;
    std::vector<Object*> sources;
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

// The instance IDs of the level's objects in file order, named under the manager's lock.
std::vector<int> NameLevelObjects(PersistentManager& manager, const char* path = kLevelPath)
{
    std::vector<int> ids;
    manager.Lock();
    const int index = manager.InsertPathName(path, true);
    if (SerializedFile* file = manager.GetStream(index).file)
    {
        std::vector<int> localIDs;
        file->CollectLoadableObjectIDs(localIDs);
        ids.reserve(localIDs.size());
        for (int localID : localIDs)
            ids.push_back(manager.GetRemapper().IdentifierToInstanceID(index, localID));
    }
    manager.Unlock();
    return ids;
}

// The roots are found before any goes: destroying a root takes its children, which the list may still hold.
void DestroyLevel(const std::vector<Object*>& objects)
{
    std::vector<Orrin::GameObject*> roots;
    for (Object* object : objects)
    {
        auto* gameObject = dynamic_pptr_cast<Orrin::GameObject>(object);
        Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
        if (transform != nullptr && transform->GetParent() == nullptr)
            roots.push_back(gameObject);
    }
    for (Orrin::GameObject* root : roots)
        DestroyObjectImmediately(root, true);
}

void BM_LevelCopyInMemory_Floor(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    std::vector<Object*> copies;
    copies.reserve(fixture.sources.size());
    std::vector<uint8_t> buffer;
    for (auto _ : state)
    {
        for (Object* source : fixture.sources)
        {
            Object* copy =
                Object::CreateByClassID(source->GetClassIDOfInstance(), 0, kMemBaseObject, kCreateObjectRegistered);
            WriteObjectToBuffer(*source, buffer, 0);
            ReadObjectFromBuffer(*copy, buffer, 0);
            copy->AwakeFromLoad(kDidLoadFromDisk);
            copies.push_back(copy);
        }
        state.PauseTiming();
        // The copies point at the sources; they are freed without touching them.
        for (Object* copy : copies)
            DestroySingleObject(copy);
        copies.clear();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(fixture.sources.size());
}
BENCHMARK(BM_LevelCopyInMemory_Floor)->Unit(benchmark::kMillisecond);

// Every object of the file loaded on the main thread through its references, as scripts would reach them.
void LoadSynchronously(benchmark::State& state, const char* path)
{
    Fixture& fixture = GetFixture();
    if (!fixture.written)
    {
        state.SkipWithError("the level file could not be written");
        return;
    }
    std::vector<Object*> loaded;
    for (auto _ : state)
    {
        InitPersistentManager();
        PersistentManager& manager = *GetPersistentManager();
        const std::vector<int> ids = NameLevelObjects(manager, path);
        for (int id : ids)
            if (Object* object = ResolveObjectPPtr(id))
                loaded.push_back(object);
        state.PauseTiming();
        DestroyLevel(loaded);
        loaded.clear();
        DeletePersistentManager();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(fixture.sources.size());
}

void BM_LevelLoadFromDisk_Synchronous(benchmark::State& state)
{
    LoadSynchronously(state, kLevelPath);
}
BENCHMARK(BM_LevelLoadFromDisk_Synchronous)->Unit(benchmark::kMillisecond);

// The wide level's synchronous load beside the same count as one deep chain: loading costs the same per
// transform whatever the shape (each awake once walked its whole parent chain and subtree).
void BM_LevelLoadFromDisk_DeepChain(benchmark::State& state)
{
    LoadSynchronously(state, kChainPath);
}
BENCHMARK(BM_LevelLoadFromDisk_DeepChain)->Unit(benchmark::kMillisecond);

struct LoadingThreadWork
{
    PersistentManager* manager;
    LoadedObjectQueues* queues;
};

int32_t LoadLevelOnThread(void* userData)
{
    auto* work = static_cast<LoadingThreadWork*>(userData);
    work->manager->Lock();
    work->manager->LoadFileCompletelyThreaded(kLevelPath, nullptr, nullptr, -1, true, nullptr);
    work->manager->MovePendingToQueues(*work->queues);
    work->manager->Unlock();
    return 0;
}

void BM_LevelLoadFromDisk_LoadingThread(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!fixture.written)
    {
        state.SkipWithError("the level file could not be written");
        return;
    }
    std::vector<Object*> loaded;
    for (auto _ : state)
    {
        InitPersistentManager();
        PersistentManager& manager = *GetPersistentManager();
        LoadedObjectQueues queues;
        LoadingThreadWork work{&manager, &queues};
        Thread loader;
        loader.Start(&LoadLevelOnThread, &work);
        loader.Join(false);
        PersistentManager::RegisterLoadedObjectQueues(queues);
        manager.AwakeLoadedObjectQueues(queues);
        state.PauseTiming();
        for (int group = 0; group < LoadedObjectQueues::kGroupCount; ++group)
            for (const LoadedObjectQueues::Item& item : queues.GetGroup(group))
                loaded.push_back(item.object);
        DestroyLevel(loaded);
        loaded.clear();
        DeletePersistentManager();
        for (int group = 0; group < LoadedObjectQueues::kGroupCount; ++group)
            queues.ClearGroup(group);
        state.ResumeTiming();
    }
    state.counters["objects"] = double(fixture.sources.size());
}
// Real time: the reading happens on the loading thread, which the CPU time of the main thread leaves out.
BENCHMARK(BM_LevelLoadFromDisk_LoadingThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// Level loads replace the scene: each iteration's load destroys the level the one before it loaded. Only the
// level managers' slots are filled, so no global manager is made from code.
int Silent(int, const char*, va_list)
{
    return 0;
}

// The scene change prints its unload time and the unused-asset counts every time.
void PrepareLevelLoads()
{
    SetLogPrintHook(&Silent);
    InitializeManagerSlots();
    ManagerSlotTable& table = GetManagerSlotTable();
    for (int slot = 0; slot < kFirstLevelManagerSlot; ++slot)
        table.classIDs[slot] = -1;
    ResetLoadedLevel(0);
}

// False, with the benchmark skipped, when the level could not be written.
bool BeginLevelLoads(benchmark::State& state, Fixture& fixture)
{
    if (!fixture.written)
    {
        state.SkipWithError("the level file could not be written");
        return false;
    }
    InitPersistentManager();
    PrepareLevelLoads();
    return true;
}

void FinishLevelLoads()
{
    std::vector<Object*> loaded;
    Object::CollectObjectsOfClass(Orrin::GameObject::kClassID, &loaded, false);
    DestroyLevel(loaded);
    DestroyLevelManagers();
    ReleasePreloadManager();
    DeletePersistentManager();
    SetLogPrintHook(nullptr);
}

// The operation's reads and completion on the main thread, with no loading thread: what a level load cost
// before it moved to the thread.
void BM_LevelLoadReplacingTheScene_MainThread(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!BeginLevelLoads(state, fixture))
        return;
    PersistentManager& manager = *GetPersistentManager();
    using Clock = std::chrono::steady_clock;
    double completion = 0.0;
    for (auto _ : state)
    {
        LoadedObjectQueues queues;
        manager.Lock();
        manager.LoadFileCompletelyThreaded(kLevelPath, nullptr, nullptr, -1, true, nullptr);
        manager.MovePendingToQueues(queues);
        manager.Unlock();
        const Clock::time_point start = Clock::now();
        CompleteLevelLoad(1, kLevelPath, queues);
        completion += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["completion_ms"] = benchmark::Counter(completion, benchmark::Counter::kAvgIterations);
    FinishLevelLoads();
    state.counters["objects"] = double(fixture.sources.size());
}
BENCHMARK(BM_LevelLoadReplacingTheScene_MainThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// As a script's LoadLevelAsync: the operation is queued and the main thread steps the preload manager until it
// is done, a step every millisecond, with no frame work between steps. The longest step before the finishing one must stay within the
// integration budget (10 ms at the default priority) + 1 ms; the finishing step, the same completion as the
// main-thread load's, wakes the whole level.
void BM_LevelLoadReplacingTheScene_LoadingThread(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!BeginLevelLoads(state, fixture))
        return;
    using Clock = std::chrono::steady_clock;
    double longestStep = 0.0;
    double finishSteps = 0.0;
    double steps = 0.0;
    for (auto _ : state)
    {
        PreloadLevelOperation* operation =
            PreloadLevelOperation::Create(kLevelPath, "", 1, PreloadLevelOperation::kLoadLevel, false);
        while (!operation->IsDone())
        {
            const Clock::time_point start = Clock::now();
            GetPreloadManager().UpdateFrame();
            const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (operation->IsDone())
                finishSteps += took;
            else
                longestStep = std::max(longestStep, took);
            steps += 1.0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        operation->Release();
    }
    FinishLevelLoads();
    state.counters["objects"] = double(fixture.sources.size());
    state.counters["longest_step_ms"] = longestStep;
    state.counters["finish_step_ms"] = benchmark::Counter(finishSteps, benchmark::Counter::kAvgIterations);
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelLoadReplacingTheScene_LoadingThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// As Application.LoadLevel: the operation must complete, so the frame's update drains the manager.
void BM_LevelLoadReplacingTheScene_MustComplete(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!BeginLevelLoads(state, fixture))
        return;
    for (auto _ : state)
    {
        PreloadLevelOperation* operation =
            PreloadLevelOperation::Create(kLevelPath, "", 1, PreloadLevelOperation::kLoadLevel, true);
        GetPreloadManager().UpdateFrame();
        operation->Release();
    }
    FinishLevelLoads();
    state.counters["objects"] = double(fixture.sources.size());
}
BENCHMARK(BM_LevelLoadReplacingTheScene_MustComplete)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its own hierarchy: the level loads before it replace the scene and destroy every game object in it.
void BM_CloneHierarchy(benchmark::State& state)
{
    GetFixture();
    Orrin::GameObject* root = MakeLevelHierarchy(kCloneObjects, 10);
    for (auto _ : state)
    {
        Object* clone = CloneObject(*root);
        state.PauseTiming();
        DestroyObjectImmediately(clone, true);
        state.ResumeTiming();
    }
    DestroyObjectImmediately(root, true);
    state.counters["objects"] = double(2 * kCloneObjects);
}
BENCHMARK(BM_CloneHierarchy)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
