#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EditorExtension.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
constexpr int kLiveObjects = 50000;

void EnsureRegistered()
{
    // A static initialiser runs once however many fixtures ask for it, so no class is registered
    // twice. The engine's classes come first because the new chain hangs from class 18, and the
    // registrations are run only after the whole chain has been added.
    static const bool done = [] {
        EnsureEngineClassesRegistered();
        // A deeper chain like the engine's script components: 206 -> 204 -> ... -> 201 -> 18 -> 0 (205 is the
        // engine's level-of-detail group).
        ClassRegistry::RegisterClass(201, 18, "ChainLevel1", 8, nullptr, true);
        for (int id = 202; id <= 204; ++id)
            ClassRegistry::RegisterClass(id, id - 1, "ChainLevelN", 8, nullptr, true);
        ClassRegistry::RegisterClass(206, 204, "ChainLevel5", 8, nullptr, true);
        ClassRegistry::RunClassRegistrations();
        return true;
    }();
    (void)done;
}

// 50,000 live objects and their IDs in a shuffled lookup order.
struct LiveObjects
{
    LiveObjects()
    {
        EnsureRegistered();
        for (int i = 0; i < kLiveObjects; ++i)
        {
            Object* o = CreateObjectFromCode<EditorExtension>();
            objects.push_back(o);
            ids.push_back(o->GetInstanceID());
        }
        std::mt19937 random(7);
        // Only the IDs are shuffled, so lookups do not follow creation order and gain less from
        // neighbouring memory.
        std::shuffle(ids.begin(), ids.end(), random);
    }
    std::vector<Object*> objects;
    std::vector<int> ids;
};

LiveObjects& GetLiveObjects()
{
    static LiveObjects live;
    return live;
}

void BM_InstanceIDLookup_LoadedObjectMap(benchmark::State& state)
{
    LiveObjects& live = GetLiveObjects();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(FindLoadedObject(live.ids[i]));
        // 50,000 is not a power of two, so the index wraps by comparison; the map benchmark does
        // the same and bears the same overhead.
        if (++i == live.ids.size())
            i = 0;
    }
}
BENCHMARK(BM_InstanceIDLookup_LoadedObjectMap);

void BM_InstanceIDLookup_StdUnorderedMap(benchmark::State& state)
{
    LiveObjects& live = GetLiveObjects();
    std::unordered_map<int, Object*> map;
    // Room for all the entries is made at once, so the table does not rehash while it is filled.
    map.reserve(live.objects.size());
    for (Object* o : live.objects)
        map[o->GetInstanceID()] = o;
    size_t i = 0;
    for (auto _ : state)
    {
        auto it = map.find(live.ids[i]);
        benchmark::DoNotOptimize(it == map.end() ? nullptr : it->second);
        if (++i == live.ids.size())
            i = 0;
    }
}
BENCHMARK(BM_InstanceIDLookup_StdUnorderedMap);

// Queries like those of component lookups and casts: random (class, base) pairs over classes whose chains
// are 1 to 6 deep, hits and misses mixed. Enough of them that branch predictors cannot learn the sequence.
struct DerivationQueries
{
    DerivationQueries()
    {
        EnsureRegistered();
        const int classes[] = {0, 18, 3, 6, 9, 201, 202, 203, 204, 206};
        std::mt19937 random(11);
        // The distribution includes its upper bound, hence the - 1.
        std::uniform_int_distribution<size_t> pick(0, std::size(classes) - 1);
        for (int i = 0; i < 65536; ++i)
            pairs.push_back({classes[pick(random)], classes[pick(random)]});
        // The walk's reference starts from a table of records indexed by class ID, as an engine without
        // the matrix would keep them.
        recordsByID.assign(kClassIDCount, nullptr);
        for (int id = 0; id < kClassIDCount; ++id)
            recordsByID[size_t(id)] = ClassRegistry::FindClass(id);
    }
    std::vector<std::pair<int, int>> pairs;
    std::vector<const ClassRecord*> recordsByID;
};

DerivationQueries& GetDerivationQueries()
{
    static DerivationQueries queries;
    return queries;
}

void BM_IsDerivedFrom_Matrix(benchmark::State& state)
{
    DerivationQueries& queries = GetDerivationQueries();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ClassRegistry::IsDerivedFrom(queries.pairs[i].first, queries.pairs[i].second));
        // The mask wraps the index without a branch and works only while there are exactly 65,536
        // pairs.
        i = (i + 1) & 65535;
    }
}
BENCHMARK(BM_IsDerivedFrom_Matrix);

void BM_IsDerivedFrom_ChainWalk(benchmark::State& state)
{
    DerivationQueries& queries = GetDerivationQueries();
    size_t i = 0;
    for (auto _ : state)
    {
        const int base = queries.pairs[i].second;
        bool found = false;
        // The walk starts at the class itself, so a class counts as derived from itself. For (204,
        // 18) it visits 204, 203, 202, 201 and 18 and finds a hit on the fifth record; a miss runs
        // on until the base pointer is null.
        for (const ClassRecord* r = queries.recordsByID[size_t(queries.pairs[i].first)]; r != nullptr; r = r->base)
            if (r->classID == base)
            {
                found = true;
                break;
            }
        benchmark::DoNotOptimize(found);
        i = (i + 1) & 65535;
    }
}
BENCHMARK(BM_IsDerivedFrom_ChainWalk);
} // namespace

BENCHMARK_MAIN();
