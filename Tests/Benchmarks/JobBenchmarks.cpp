#include "Platform/System/PlatformThread.h"
#include "Runtime/Threads/JobScheduler.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

// A group of 10,000 tiny jobs against the same work in a plain loop on one thread: on 4 workers (the target:
// within 20 times the loop) and on the global scheduler's default count for the processors this process may use
// (0 in the argument). The workers stay from one group to the next, as they do over a frame.

namespace
{
constexpr int kJobCount = 10000;

struct Item
{
    float input;
    float output;
};

int32_t TinyWork(void* userData)
{
    Item* item = static_cast<Item*>(userData);
    item->output = std::sqrt(item->input) * 0.5f + 1.0f;
    return 0;
}

std::vector<Item>& Items()
{
    static std::vector<Item> items = [] {
        std::vector<Item> v(kJobCount);
        for (int i = 0; i < kJobCount; ++i)
            v[i].input = static_cast<float>(i);
        return v;
    }();
    return items;
}

void BM_PlainLoop10000(benchmark::State& state)
{
    std::vector<Item>& items = Items();
    for (auto _ : state)
    {
        for (Item& item : items)
            TinyWork(&item);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kJobCount);
}
BENCHMARK(BM_PlainLoop10000);

void BM_JobGroup10000(benchmark::State& state)
{
    std::vector<Item>& items = Items();
    const int workers =
        state.range(0) > 0 ? int(state.range(0)) : JobWorkerCountForProcessors(PlatformProcessorCount());
    JobScheduler scheduler(workers, 16, -1);
    for (auto _ : state)
    {
        int group = scheduler.OpenGroup(kJobCount);
        for (Item& item : items)
            scheduler.AddJob(group, &TinyWork, &item);
        scheduler.WaitGroup(group);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kJobCount);
    state.counters["workers"] = scheduler.GetWorkerCount();
}
BENCHMARK(BM_JobGroup10000)->ArgName("workers")->Arg(4)->Arg(0)->UseRealTime();
}

BENCHMARK_MAIN();
