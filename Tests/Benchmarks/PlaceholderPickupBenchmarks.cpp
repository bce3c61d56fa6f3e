// The placeholder chooser's pick for one power-up slot, which jump paths and slots ask as their layers are laid
// on the track: four kinds registered, a slot offering all four, each candidate's kind found by its model path,
// its interval, the global interval, the minimum distance and the limits of the run tested before a weighted
// random pick; beside a plain loop over an array of the same kinds doing the same tests, each candidate found in
// a standard hash map of strings. Both answer 100,000 slots and choose alike. On top of the same work the chooser
// goes through the script dictionary and string hashing, the inventory and the animation curve's evaluation, so
// it should take at most 2 times the plain loop.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Game/Shared/PickupTypes.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Benchmarks/BenchSmoke.h"
#include "Tests/Support/BenchmarkEngine.h"

namespace
{
constexpr int kSlots = 100000;
const char* const kPaths[] = {"Pickups/Magnet", "Pickups/ScoreMultiplier", "Pickups/CoinMultiplier",
                              "Pickups/DoubleJump"};
constexpr int kKinds = 4;
const Game::ePickups kTypes[] = {Game::ePickups::Magnet, Game::ePickups::ScoreMultiplier,
                                 Game::ePickups::CoinMultiplier, Game::ePickups::DoubleJump};

struct Chooser
{
    ScriptRuntime::StrongRef<Game::PlaceholderPickupMgr> manager;
    ScriptRuntime::StrongRef<Game::PlaceholderPickupMgr::Candidates> candidates;
};

Chooser& ChooserForBenchmark()
{
    static Chooser chooser = [] {
        StartBenchmarkScriptEngine();
        Chooser made;
        OrrinEngine::Transform* object = BenchmarkObject("Placeholders", nullptr);
        auto* manager = object->get_gameObject()->AddComponent<Game::PlaceholderPickupMgr>().Get();
        auto* data = ScriptRuntime::New<Game::PlaceholderPickupMgrData>();
        data->globalMinimumPickupInterval = 40.0f;
        manager->Initialise(data, nullptr);
        auto* candidates = ScriptRuntime::New<Game::PlaceholderPickupMgr::Candidates>();
        for (int i = 0; i < kKinds; ++i)
        {
            auto* kind = ScriptRuntime::New<Game::PlaceholderPickupMgrPickupData>();
            kind->identifier = System::String::New(kPaths[i]);
            kind->modelPath = System::String::New(kPaths[i]);
            kind->type = kTypes[i];
            kind->maxInterval = 100 + 50 * i;
            kind->minDistance = 20 * i;
            kind->maxPickupsPerRun = i == 3 ? 2 : 0;
            auto* keys = OrrinEngine::AnimationCurve::KeyArray::New(2);
            (*keys)[0] = OrrinEngine::Keyframe(0.0f, 1.0f, -0.5f, -0.5f);
            (*keys)[1] = OrrinEngine::Keyframe(1.0f, 0.5f, -0.5f, -0.5f);
            kind->inventoryIntervalCurve = ScriptRuntime::New<OrrinEngine::AnimationCurve>(keys);
            manager->AddPickupData(kind);
            candidates->Add(System::String::New(kPaths[i]));
        }
        manager->ResetRun();
        made.manager = ScriptRuntime::StrongRef<Game::PlaceholderPickupMgr>(manager);
        made.candidates = ScriptRuntime::StrongRef<Game::PlaceholderPickupMgr::Candidates>(candidates);
        return made;
    }();
    return chooser;
}

// Slot distances spread over a long run, the same for both sides.
const std::vector<float>& SlotDistances()
{
    static const std::vector<float> distances = [] {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> along(0.0f, 3000.0f);
        std::vector<float> made(kSlots);
        for (float& d : made)
            d = along(random);
        return made;
    }();
    return distances;
}

void BM_PlaceholderChooser(benchmark::State& state)
{
    Chooser& chooser = ChooserForBenchmark();
    const std::vector<float>& distances = SlotDistances();
    const int slots = BenchCount(kSlots);
    int64_t chosen = 0;
    for (auto _ : state)
        for (int i = 0; i < slots; ++i)
        {
            int32_t index = Game::PlaceholderPickupMgr::kUseFallbackPickup;
            chooser.manager->globalPickupInterval = distances[size_t(i)];
            chooser.manager->SelectPickup(distances[size_t(i)], chooser.candidates.Get(), false, index);
            chosen += index >= 0;
        }
    benchmark::DoNotOptimize(chosen);
    state.counters["chosen"] = double(chosen) / double(state.iterations());
}
BENCHMARK(BM_PlaceholderChooser)->Unit(benchmark::kMillisecond);

// The same tests over a plain array, each candidate found by its path in a hash map of strings: the interval from
// the curve at no stock (its first key), the global interval, the minimum distance and the collected count, then
// the weighted pick.
void BM_PlaceholderChooser_Reference(benchmark::State& state)
{
    struct Kind
    {
        bool ignore = false;
        float pausedDistance = 0.0f;
        int32_t appearancesRemaining = -1;
        bool unaffectedByGlobal = false;
        int32_t minDistance = 0;
        int32_t maxPickupsPerRun = 0;
        int32_t collected = 0;
        float maxInterval = 0.0f;
        float intervalDistance = 0.0f;
    };
    Kind kinds[kKinds];
    for (int i = 0; i < kKinds; ++i)
    {
        kinds[i].maxInterval = float(100 + 50 * i);
        kinds[i].intervalDistance = kinds[i].maxInterval / 2.0f;
        kinds[i].minDistance = 20 * i;
        kinds[i].maxPickupsPerRun = i == 3 ? 2 : 0;
    }
    // The slot names its candidates by model path, as the chooser's records do.
    std::unordered_map<std::u16string, int> byPath;
    std::vector<std::u16string> candidates;
    for (int i = 0; i < kKinds; ++i)
    {
        const std::string path = kPaths[i];
        candidates.emplace_back(path.begin(), path.end());
        byPath.emplace(candidates.back(), i);
    }
    const std::vector<float>& distances = SlotDistances();
    const int slots = BenchCount(kSlots);
    std::mt19937 random(5);
    int64_t chosen = 0;
    for (auto _ : state)
        for (int i = 0; i < slots; ++i)
        {
            const float distance = distances[size_t(i)];
            const float global = distance;
            bool weights[kKinds];
            int sum = 0;
            for (int k = 0; k < kKinds; ++k)
            {
                const auto found = byPath.find(candidates[size_t(k)]);
                if (found == byPath.end())
                {
                    weights[k] = false;
                    continue;
                }
                const Kind& kind = kinds[found->second];
                bool ok = !kind.ignore && !(kind.pausedDistance > 0.0f) && kind.appearancesRemaining != 0;
                ok = ok && (kind.unaffectedByGlobal || !(global < 40.0f));
                ok = ok && !(float(kind.minDistance) > distance);
                ok = ok && !(kind.maxPickupsPerRun != 0 && kind.collected >= kind.maxPickupsPerRun);
                // The curve at no stock is its first key.
                ok = ok && !(1.0f * kind.maxInterval > distance + kind.intervalDistance);
                weights[k] = ok;
                sum += ok;
            }
            const float r = std::uniform_real_distribution<float>(0.0f, float(sum))(random);
            int index = -1;
            int total = 0;
            for (int k = 0; k < kKinds && index < 0; ++k)
                if (weights[k] && !(float(++total) < r))
                    index = k;
            chosen += index >= 0;
        }
    benchmark::DoNotOptimize(chosen);
    state.counters["chosen"] = double(chosen) / double(state.iterations());
}
BENCHMARK(BM_PlaceholderChooser_Reference)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
